"""Tests of tools/content/make_pdf.py: the PDF it writes is read back object by object.

The reader below knows just enough of the PDF syntax reportlab writes (plain objects, no object streams) to
follow the outline tree, the pages and their link annotations; it does not share code with the builder, so
a fault in the builder cannot hide itself in the test.
"""

import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_PDF = os.environ.get("ZEL_MAKE_PDF",
                          os.path.join(HERE, "..", "..", "..", "tools", "content", "make_pdf.py"))
# A run renders the fonts and the document twice; two minutes is far beyond a normal run.
RUN_TIMEOUT = 120


def tiny_png(width: int, height: int) -> bytes:
    """A grey PNG of the given size, written by hand so the tests need no imaging package."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x80" * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def pdf_string(raw: bytes) -> bytes:
    """The bytes of a PDF literal string without its escapes."""
    out = bytearray()
    index = 0
    while index < len(raw):
        char = raw[index]
        if char == 0x5C:  # backslash
            octal = re.match(rb"[0-7]{1,3}", raw[index + 1:index + 4])
            if octal:
                out.append(int(octal.group(0), 8))
                index += 1 + len(octal.group(0))
                continue
            escaped = raw[index + 1:index + 2]
            out += {b"n": b"\n", b"r": b"\r", b"t": b"\t", b"b": b"\b", b"f": b"\f"}.get(escaped, escaped)
            index += 2
        else:
            out.append(char)
            index += 1
    return bytes(out)


def text_of(raw: bytes) -> str:
    value = pdf_string(raw)
    if value.startswith(b"\xfe\xff"):
        return value[2:].decode("utf-16-be")
    return value.decode("latin-1")


class PdfFile:
    """The objects of a PDF file, its pages in order, its outline and its link annotations."""

    STRING = rb"\(((?:\\.|[^\\)])*)\)"

    def __init__(self, data: bytes):
        self.data = data
        self.objects = {int(number): body for number, body in
                        re.findall(rb"(\d+) 0 obj\s*(.*?)\s*endobj", data, re.S)}
        catalog = next(body for body in self.objects.values() if re.search(rb"/Type\s*/Catalog", body))
        self.catalog = catalog
        pages = self.objects[self.ref(catalog, b"Pages")]
        self.pages = [int(number) for number in re.findall(rb"(\d+) 0 R", re.search(rb"/Kids\s*\[(.*?)\]", pages,
                                                                                      re.S).group(1))]

    @staticmethod
    def ref(body: bytes, key: bytes):
        match = re.search(rb"/" + key + rb"\s+(\d+) 0 R", body)
        return int(match.group(1)) if match else None

    def page_of_dest(self, body: bytes):
        match = re.search(rb"/Dest\s*\[\s*(\d+) 0 R", body)
        return self.pages.index(int(match.group(1))) + 1 if match else None

    def outline(self):
        """(level, title, page) of every outline entry, depth first."""
        entries = []

        def walk(number, level):
            while number is not None:
                item = self.objects[number]
                title = text_of(re.search(rb"/Title\s*" + self.STRING, item, re.S).group(1))
                entries.append((level, title, self.page_of_dest(item)))
                walk(self.ref(item, b"First"), level + 1)
                number = self.ref(item, b"Next")

        root = self.ref(self.catalog, b"Outlines")
        if root is not None:
            walk(self.ref(self.objects[root], b"First"), 1)
        return entries

    def links(self, page: int):
        """The link annotations of a page (counted from 1): ("uri", bytes) or ("page", number)."""
        body = self.objects[self.pages[page - 1]]
        annots = re.search(rb"/Annots\s*\[(.*?)\]", body, re.S)
        result = []
        for number in re.findall(rb"(\d+) 0 R", annots.group(1) if annots else b""):
            annotation = self.objects[int(number)]
            uri = re.search(rb"/URI\s*" + self.STRING, annotation, re.S)
            if uri:
                result.append(("uri", pdf_string(uri.group(1))))
            elif b"/Dest" in annotation:
                result.append(("page", self.page_of_dest(annotation)))
        return result


GUIDE = """% title: Probe
% lang: de

[TOC]

# Anfang

Siehe [die Übersicht](content:Symbolübersicht Pneumatik), [den Film](content:Film Zylinder direkt ansteuern)
und [den Schluss](#schluss).

## Mitte

Text.

### Tiefe

![Ein Bild](figure.png){width=40%}

# Schluss

Ende.
"""


class MakePdfTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.figures = os.path.join(self.folder.name, "figures")
        os.mkdir(self.figures)
        with open(os.path.join(self.figures, "figure.png"), "wb") as figure:
            figure.write(tiny_png(40, 20))

    def run_tool(self, text: str, name: str = "doc"):
        source = os.path.join(self.folder.name, name + ".md")
        with open(source, "w", encoding="utf-8") as out:
            out.write(text)
        pdf = os.path.join(self.folder.name, name + ".pdf")
        done = subprocess.run([sys.executable, MAKE_PDF, "--source", source, "--figures", self.figures, "--out", pdf],
                              capture_output=True, text=True, timeout=RUN_TIMEOUT, check=False)
        return done, source, pdf

    def build(self, text: str, name: str = "doc") -> PdfFile:
        done, _, pdf = self.run_tool(text, name)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(pdf, "rb") as out:
            return PdfFile(out.read())

    def test_outline_has_the_heading_levels_and_their_pages(self):
        pdf = self.build(GUIDE)
        # Page 1 is the title page, page 2 the contents, each "#" chapter begins a page.
        self.assertEqual(pdf.outline(), [(1, "Anfang", 3), (2, "Mitte", 3), (3, "Tiefe", 3), (1, "Schluss", 4)])
        self.assertIn(b"/UseOutlines", pdf.catalog)

    def test_document_without_outline_has_no_outline_entries(self):
        pdf = self.build(GUIDE.replace("% lang: de", "% lang: de\n% outline: no"))
        self.assertEqual(pdf.outline(), [])
        self.assertNotIn(b"/UseOutlines", pdf.catalog)

    def test_content_links_carry_the_exact_name_in_utf8(self):
        pdf = self.build(GUIDE)
        uris = [target for kind, target in pdf.links(3) if kind == "uri"]
        self.assertEqual(uris, ["URI:Symbolübersicht Pneumatik".encode("utf-8"), b"URI:Film Zylinder direkt ansteuern"])

    def test_contents_and_internal_links_lead_to_the_heading_pages(self):
        pdf = self.build(GUIDE)
        # The contents list the first two heading levels; each entry links to its page by the title and by the
        # page number.
        self.assertEqual(pdf.links(2), [("page", 3)] * 4 + [("page", 4)] * 2)
        self.assertIn(("page", 4), pdf.links(3))

    def test_two_runs_give_identical_bytes(self):
        first, _, pdf = self.run_tool(GUIDE, "first")
        with open(pdf, "rb") as out:
            first_bytes = out.read()
        second, _, pdf = self.run_tool(GUIDE, "second")
        with open(pdf, "rb") as out:
            second_bytes = out.read()
        self.assertEqual((first.returncode, second.returncode), (0, 0))
        self.assertEqual(first_bytes, second_bytes)

    def test_fonts_are_embedded(self):
        pdf = self.build(GUIDE)
        self.assertTrue(any(b"/FontFile2" in body for body in pdf.objects.values()))
        self.assertFalse(any(re.search(rb"/BaseFont\s*/Helvetica", body) for body in pdf.objects.values()))

    def test_faults_name_file_and_line_and_write_nothing(self):
        head = "% title: Probe\n% lang: de\n\n"
        cases = [
            ("missing figure", head + "Text.\n\n![Fehlt](nirgends.png)\n", 6, "nirgends.png"),
            ("unclosed bold", head + "# Kapitel\n\nEin **fetter Text.\n", 6, "**"),
            ("unclosed italic on a later line", head + "Erste Zeile,\nzweite *Zeile,\ndritte.\n", 5, "*"),
            ("unclosed code in a list item", head + "- eins\n- zwei\n  `drei\n", 6, "`"),
            ("fourth heading level", head + "# A\n\n## B\n\n### C\n\n#### D\n", 10, "Ebenen"),
            ("skipped heading level", head + "# A\n\n### C\n", 6, "Ebene 3"),
            ("table without separator", head + "| a | b |\n| 1 | 2 |\n", 4, "Trennzeile"),
            ("table row of other width", head + "| a | b |\n|---|---|\n| 1 |\n", 6, "Spalten"),
            ("web link", head + "Siehe [hier](http://example.org).\n", 4, "content:"),
            ("unknown heading", head + "# A\n\nSiehe [dort](#nirgends).\n", 6, "#nirgends"),
            ("figure not alone", head + "![Bild](figure.png) mit Text\n", 4, "allein"),
            ("wrong language", "% title: Probe\n% lang: fr\n", 2, "lang"),
            ("no title", "% lang: de\n\nText.\n", 1, "title"),
            ("metadata after text", head + "Text.\n\n% title: Noch einer\n", 6, "Anfang"),
        ]
        for name, text, line, words in cases:
            with self.subTest(name):
                done, source, pdf = self.run_tool(text, "fault")
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertIn(f"{source}:{line}: ", done.stderr)
                self.assertIn(words, done.stderr)
                self.assertFalse(os.path.exists(pdf))

    def test_inline_marks_and_blocks_are_accepted(self):
        text = ("% title: Probe\n% lang: en\n% subtitle: Alles\n\n# One\n\n**bold** *italic* `code` \\*star\\*\n\n"
                "- a\n- b\n  more\n\n1. x\n2. y\n\n| h | i |\n|---|---|\n| *1* | `2` |\n\n> note\n> two lines\n")
        pdf = self.build(text)
        self.assertEqual(len(pdf.pages), 2)
        self.assertEqual(pdf.outline(), [(1, "One", 2)])


if __name__ == "__main__":
    unittest.main()
