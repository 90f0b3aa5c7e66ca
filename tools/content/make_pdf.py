#!/usr/bin/python3
"""Turns one of the teaching documents in data/content/docs (our small Markdown dialect) into a PDF.

    /usr/bin/python3 tools/content/make_pdf.py --source <doc.md> --figures <dir> [--figures <dir2>] --out <x.pdf>

The PDF is A4 with the DejaVu fonts embedded, a title page, page numbers in the footer, an outline of up to
three levels (left out with "% outline: no"), an optional table of contents, figures with numbered captions,
tables and note boxes. Links of the form [text](content:Name) become URI actions whose string is "URI:Name":
the program's PDF viewer takes a link whose text begins with "URI" as content and opens the item named after
the first colon. Two runs give the same bytes, so the
content database built from the PDFs only changes when a text does.

A missing figure or a construct the dialect does not know stops the build with "file:line: message" on
stderr and exit code 1. The script has two halves: the parser turns the text into blocks and inline nodes
(and finds every syntax fault), the layout turns those into reportlab flowables.
"""

import argparse
import dataclasses
import os
import re
import sys
from typing import List, Optional, Tuple, Union

from reportlab import rl_config

# Fixed document id and dates: without this, every build differs in its first and last bytes.
rl_config.invariant = 1

# pylint: disable=wrong-import-position
from reportlab.lib import colors
from reportlab.lib.enums import TA_CENTER
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.units import mm
from reportlab.lib.utils import ImageReader
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.pdfdoc import PDFArray, PDFDictionary, PDFName, PDFString
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen.canvas import Canvas
from reportlab.platypus import (BaseDocTemplate, Frame, Image, ListFlowable, ListItem,
                                NextPageTemplate, PageBreak, PageTemplate, Paragraph, Spacer, Table,
                                TableStyle)
from reportlab.platypus.tableofcontents import TableOfContents

FONT_DIR = os.environ.get("ZEL_DEJAVU_DIR", "/usr/share/fonts/truetype/dejavu")
MAX_HEADING_LEVEL = 3
TOC_LEVELS = 2
# Tables with at most this many rows (header included) are not split across pages.
SHORT_TABLE_ROWS = 12
CONTENT_SCHEME = "content:"
# What the viewer looks for at the start of a link's text to open a content item rather than a web page.
CONTENT_URI_PREFIX = "URI:"


class SourceError(Exception):
    """A fault in a document, reported with the file and line where it is."""

    def __init__(self, path: str, line: int, message: str):
        super().__init__(f"{path}:{line}: {message}")


@dataclasses.dataclass
class Origin:
    """Where a piece of text stands in its source, for error messages. Text joined from several lines keeps
    the offsets at which its second, third ... line begin, so a fault is reported at its own line."""
    path: str
    line: int
    breaks: Tuple[int, ...] = ()

    def at(self, offset: int) -> "Origin":
        return Origin(self.path, self.line + sum(1 for start in self.breaks if start <= offset))

    def error(self, message: str) -> SourceError:
        return SourceError(self.path, self.line, message)


def join_lines(parts: List[str], origin: Origin) -> Tuple[str, Origin]:
    """The lines joined by blanks, with the origin that finds each line again."""
    breaks = []
    length = 0
    for part in parts[:-1]:
        length += len(part) + 1
        breaks.append(length)
    return " ".join(parts), Origin(origin.path, origin.line, tuple(breaks))


# ---------------------------------------------------------------------------------------------------------
# Inline nodes: what a line of running text is made of.
# ---------------------------------------------------------------------------------------------------------

@dataclasses.dataclass
class Text:
    text: str


@dataclasses.dataclass
class Code:
    text: str


@dataclasses.dataclass
class Styled:
    tag: str  # "b" or "i"
    children: list


@dataclasses.dataclass
class ContentLink:
    name: str
    children: list


@dataclasses.dataclass
class InternalLink:
    anchor: str
    children: list
    origin: Origin


Inline = Union[Text, Code, Styled, ContentLink, InternalLink]

# [text](target): the text may not contain "]", the target neither ")" nor a line break.
LINK_RE = re.compile(r"\[([^\]]*)\]\(([^)]*)\)")


class InlineParser:
    """Parses **bold**, *italic*, `code` and [links](target) into nodes; a backslash takes the next
    character literally. An opened mark without its closing one is an error, so a typo never silently
    turns the rest of a paragraph bold."""

    def __init__(self, text: str, origin: Origin):
        self.text = text
        self.origin = origin
        self.pos = 0
        self.opened: List[int] = []  # where each mark that is still open begins

    def parse(self) -> List[Inline]:
        return self.parse_until(None)

    def parse_until(self, closer: Optional[str]) -> List[Inline]:
        nodes: List[Inline] = []
        plain = []

        def flush():
            if plain:
                nodes.append(Text("".join(plain)))
                plain.clear()

        while self.pos < len(self.text):
            rest = self.text[self.pos:]
            if rest.startswith("\\") and len(rest) > 1:
                plain.append(rest[1])
                self.pos += 2
            elif rest.startswith("`"):
                flush()
                end = self.text.find("`", self.pos + 1)
                if end < 0:
                    raise self.origin.at(self.pos).error("` ohne schließendes `")
                nodes.append(Code(self.text[self.pos + 1:end]))
                self.pos = end + 1
            elif closer and rest.startswith(closer) and not (closer == "*" and rest.startswith("**")):
                flush()
                self.pos += len(closer)
                return nodes
            elif rest.startswith("**") or rest.startswith("*"):
                flush()
                mark = "**" if rest.startswith("**") else "*"
                self.opened.append(self.pos)
                self.pos += len(mark)
                nodes.append(Styled("b" if mark == "**" else "i", self.parse_until(mark)))
                self.opened.pop()
            elif rest.startswith("[") and LINK_RE.match(rest):
                flush()
                nodes.append(self.link(LINK_RE.match(rest)))
            elif rest.startswith("](") or (rest.startswith("[") and "](" in rest):
                raise self.origin.at(self.pos).error("Verweis ohne schließende Klammer: " + rest)
            else:
                plain.append(rest[0])
                self.pos += 1
        flush()
        if closer:
            raise self.origin.at(self.opened[-1]).error(f"{closer} ohne schließendes {closer}")
        return nodes

    def link(self, match: re.Match) -> Inline:
        origin = self.origin.at(self.pos)
        self.pos += match.end()
        label = InlineParser(match.group(1), origin).parse()
        target = match.group(2).strip()
        if not label:
            raise origin.error("Verweis ohne Text")
        if target.startswith(CONTENT_SCHEME) and target[len(CONTENT_SCHEME):].strip():
            return ContentLink(target[len(CONTENT_SCHEME):].strip(), label)
        if target.startswith("#") and len(target) > 1:
            return InternalLink(target[1:], label, origin)
        raise origin.error(f"Verweisziel \"{target}\": erlaubt sind content:<Name> und #<Überschrift>")


def parse_inline(text: str, origin: Origin) -> List[Inline]:
    return InlineParser(text, origin).parse()


def plain_text(nodes: List[Inline]) -> str:
    """The text without marks: for the outline and for matching links to headings."""
    parts = []
    for node in nodes:
        if isinstance(node, (Text, Code)):
            parts.append(node.text)
        else:
            parts.append(plain_text(node.children))
    return "".join(parts)


def anchor_of(text: str) -> str:
    """The anchor a heading is linked by: lower case, every run of other characters than letters and
    digits one hyphen ("Die Simulation starten" -> "die-simulation-starten")."""
    return re.sub(r"[\W_]+", "-", text.lower()).strip("-")


# ---------------------------------------------------------------------------------------------------------
# Blocks: the document's structure.
# ---------------------------------------------------------------------------------------------------------

@dataclasses.dataclass
class Heading:
    level: int
    content: List[Inline]
    origin: Origin


@dataclasses.dataclass
class TocBlock:
    origin: Origin


@dataclasses.dataclass
class ParagraphBlock:
    content: List[Inline]


@dataclasses.dataclass
class ListBlock:
    numbered: bool
    start: int
    items: List[List[Inline]]


@dataclasses.dataclass
class Figure:
    caption: List[Inline]
    file: str
    width_percent: Optional[int]
    origin: Origin


@dataclasses.dataclass
class TableBlock:
    header: List[List[Inline]]
    rows: List[List[List[Inline]]]


@dataclasses.dataclass
class Note:
    content: List[Inline]


Block = Union[Heading, TocBlock, ParagraphBlock, ListBlock, Figure, TableBlock, Note]


@dataclasses.dataclass
class Document:
    path: str
    title: str
    lang: str
    outline: bool
    subtitle: str
    blocks: List[Block]


HEADING_RE = re.compile(r"^(#+) +(.*\S)\s*$")
BULLET_RE = re.compile(r"^- +(.*)$")
NUMBERED_RE = re.compile(r"^(\d+)\. +(.*)$")
FIGURE_RE = re.compile(r"^!\[([^\]]*)\]\(([^)\s]+)\)(?:\{width=(\d+)%\})?\s*$")
SEPARATOR_RE = re.compile(r"^\|(\s*:?-+:?\s*\|)+\s*$")
META_RE = re.compile(r"^% *(\w+): *(.*?)\s*$")
META_KEYS = ("title", "lang", "outline", "subtitle")


def split_row(line: str) -> List[str]:
    inner = line.strip()
    if not inner.endswith("|") or len(inner) < 2:
        return []
    return [cell.strip() for cell in inner[1:-1].split("|")]


class BlockParser:
    """Reads the lines of a document into metadata and blocks."""

    def __init__(self, path: str, lines: List[str]):
        self.path = path
        self.lines = lines
        self.index = 0
        self.meta = {}
        self.blocks: List[Block] = []
        self.last_level = 0

    def origin(self, index: Optional[int] = None) -> Origin:
        return Origin(self.path, (self.index if index is None else index) + 1)

    def current(self) -> str:
        return self.lines[self.index].rstrip("\n").rstrip()

    def parse(self) -> Document:
        self.parse_metadata()
        while self.index < len(self.lines):
            line = self.current()
            if not line.strip():
                self.index += 1
            elif line.startswith("%"):
                raise self.origin().error("Kopfzeilen mit % stehen nur am Anfang")
            else:
                self.blocks.append(self.parse_block(line))
        return self.document()

    def parse_metadata(self):
        while self.index < len(self.lines) and self.current().startswith("%"):
            match = META_RE.match(self.current())
            if not match or match.group(1) not in META_KEYS:
                raise self.origin().error("unbekannte Kopfzeile (erlaubt: % title:, % lang:, % outline:, "
                                          "% subtitle:)")
            self.meta[match.group(1)] = (match.group(2), self.origin())
            self.index += 1

    def document(self) -> Document:
        first = Origin(self.path, 1)
        title = self.meta.get("title", ("", first))[0]
        if not title:
            raise first.error("% title: fehlt")
        lang, lang_origin = self.meta.get("lang", ("", first))
        if lang not in ("de", "en"):
            raise lang_origin.error("% lang: muss de oder en sein")
        outline, outline_origin = self.meta.get("outline", ("yes", first))
        if outline not in ("yes", "no"):
            raise outline_origin.error("% outline: muss yes oder no sein")
        return Document(self.path, title, lang, outline == "yes", self.meta.get("subtitle", ("", first))[0],
                        self.blocks)

    def parse_block(self, line: str) -> Block:
        if line.startswith("#"):
            return self.parse_heading(line)
        if line.strip() == "[TOC]":
            self.index += 1
            return TocBlock(self.origin(self.index - 1))
        if line.startswith("!["):
            return self.parse_figure(line)
        if BULLET_RE.match(line) or NUMBERED_RE.match(line):
            return self.parse_list()
        if line.startswith("|"):
            return self.parse_table()
        if line.startswith(">"):
            return self.parse_note()
        return self.parse_paragraph()

    def parse_heading(self, line: str) -> Block:
        match = HEADING_RE.match(line)
        origin = self.origin()
        if not match:
            raise origin.error("eine Überschrift braucht ein Leerzeichen nach # und einen Text")
        level = len(match.group(1))
        if level > MAX_HEADING_LEVEL:
            raise origin.error(f"höchstens {MAX_HEADING_LEVEL} Ebenen von Überschriften")
        if level > self.last_level + 1:
            raise origin.error(f"Überschrift der Ebene {level} ohne Überschrift der Ebene {level - 1} davor")
        self.last_level = level
        self.index += 1
        return Heading(level, parse_inline(match.group(2), origin), origin)

    def parse_figure(self, line: str) -> Block:
        match = FIGURE_RE.match(line)
        origin = self.origin()
        if not match:
            raise origin.error("ein Bild steht allein als ![Unterschrift](datei.png) oder mit {width=60%}")
        width = int(match.group(3)) if match.group(3) else None
        if width is not None and not 1 <= width <= 100:
            raise origin.error("die Breite eines Bildes liegt zwischen 1% und 100%")
        self.index += 1
        return Figure(parse_inline(match.group(1), origin), match.group(2), width, origin)

    def parse_list(self) -> Block:
        numbered = bool(NUMBERED_RE.match(self.current()))
        pattern = NUMBERED_RE if numbered else BULLET_RE
        start = int(NUMBERED_RE.match(self.current()).group(1)) if numbered else 1
        items = []  # (lines, origin) of each item: its first line and the indented continuation lines
        while self.index < len(self.lines):
            line = self.current()
            match = pattern.match(line)
            if match:
                items.append(([match.group(match.lastindex)], self.origin()))
            elif line.startswith("  ") and line.strip() and items:
                items[-1][0].append(line.strip())
            else:
                break
            self.index += 1
        return ListBlock(numbered, start, [parse_inline(*join_lines(parts, origin)) for parts, origin in items])

    def parse_table(self) -> Block:
        origin = self.origin()
        header = split_row(self.current())
        if not header:
            raise origin.error("eine Tabellenzeile beginnt und endet mit |")
        self.index += 1
        if self.index >= len(self.lines) or not SEPARATOR_RE.match(self.current()):
            raise origin.error("nach der Kopfzeile einer Tabelle folgt die Trennzeile |---|---|")
        if len(split_row(self.current())) != len(header):
            raise self.origin().error("die Trennzeile hat eine andere Zahl von Spalten als die Kopfzeile")
        self.index += 1
        rows = []
        while self.index < len(self.lines) and self.current().startswith("|"):
            cells = split_row(self.current())
            if len(cells) != len(header):
                raise self.origin().error(f"die Zeile hat {len(cells)} Spalten, die Kopfzeile {len(header)}")
            rows.append([parse_inline(cell, self.origin()) for cell in cells])
            self.index += 1
        return TableBlock([parse_inline(cell, origin) for cell in header], rows)

    def parse_note(self) -> Block:
        origin = self.origin()
        parts = []
        while self.index < len(self.lines) and self.current().startswith(">"):
            parts.append(self.current()[1:].strip())
            self.index += 1
        return Note(parse_inline(*join_lines(parts, origin)))

    def parse_paragraph(self) -> Block:
        origin = self.origin()
        parts = []
        while self.index < len(self.lines):
            line = self.current()
            if not line.strip() or (parts and self.starts_block(line)):
                break
            parts.append(line.strip())
            self.index += 1
        return ParagraphBlock(parse_inline(*join_lines(parts, origin)))

    @staticmethod
    def starts_block(line: str) -> bool:
        return bool(line.startswith(("#", "![", "|", ">")) or line.strip() == "[TOC]" or BULLET_RE.match(line)
                    or NUMBERED_RE.match(line))


def parse_document(path: str) -> Document:
    try:
        with open(path, encoding="utf-8") as source:
            lines = source.readlines()
    except (OSError, UnicodeDecodeError) as fault:
        raise SourceError(path, 1, f"die Datei kann nicht gelesen werden ({fault})") from fault
    return BlockParser(path, lines).parse()


# ---------------------------------------------------------------------------------------------------------
# Layout: blocks to reportlab flowables.
# ---------------------------------------------------------------------------------------------------------

WORDS = {
    "de": {"figure": "Bild", "page": "Seite", "contents": "Inhalt"},
    "en": {"figure": "Figure", "page": "Page", "contents": "Contents"},
}
PAGE_WIDTH, PAGE_HEIGHT = A4
MARGIN = 22 * mm
FRAME_WIDTH = PAGE_WIDTH - 2 * MARGIN
FRAME_HEIGHT = PAGE_HEIGHT - 2 * MARGIN
# Pixels of a figure without a width are shown at 96 dpi, the size the screens have on a monitor.
POINTS_PER_PIXEL = 72 / 96
ACCENT = colors.HexColor("#1f4e79")
NOTE_BACKGROUND = colors.HexColor("#eef4fa")
# A table sets its cell font even where the cells are paragraphs; reportlab's default would name Helvetica,
# which is not embedded.
TABLE_FONT = ("FONTNAME", (0, 0), (-1, -1), "DejaVuSerif")
# reportlab's default padding left and right of a table cell.
CELL_PADDING = 6
# A figure without a width takes at most this share of the text width, so screens leave room for text.
FIGURE_SHARE = 0.7
# ... and at most this share of the page height, so a tall dialog does not fill a page by itself.
FIGURE_HEIGHT_SHARE = 0.45

FONT_FAMILIES = {
    "DejaVuSerif": ("DejaVuSerif", "DejaVuSerif-Bold", "DejaVuSerif-Italic", "DejaVuSerif-BoldItalic"),
    "DejaVuSans": ("DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-Oblique", "DejaVuSans-BoldOblique"),
    "DejaVuSansMono": ("DejaVuSansMono", "DejaVuSansMono-Bold", "DejaVuSansMono-Oblique",
                       "DejaVuSansMono-BoldOblique"),
}


def register_fonts():
    for family, faces in FONT_FAMILIES.items():
        for face in faces:
            path = os.path.join(FONT_DIR, face + ".ttf")
            if not os.path.isfile(path):
                raise SystemExit(f"make_pdf: Schrift {path} fehlt (Paket fonts-dejavu-core)")
            pdfmetrics.registerFont(TTFont(face, path))
        pdfmetrics.registerFontFamily(family, normal=faces[0], bold=faces[1], italic=faces[2], boldItalic=faces[3])


def make_styles() -> dict:
    body = ParagraphStyle("body", fontName="DejaVuSerif", fontSize=10, leading=14, spaceAfter=5)
    heading = ParagraphStyle("heading", fontName="DejaVuSans-Bold", textColor=ACCENT, keepWithNext=1)
    return {
        "body": body,
        "h1": ParagraphStyle("h1", heading, fontSize=20, leading=25, spaceAfter=12),
        "h2": ParagraphStyle("h2", heading, fontSize=14, leading=18, spaceBefore=12, spaceAfter=6),
        "h3": ParagraphStyle("h3", heading, fontSize=11.5, leading=15, spaceBefore=8, spaceAfter=4),
        "title": ParagraphStyle("title", fontName="DejaVuSans-Bold", fontSize=28, leading=34, alignment=TA_CENTER,
                                textColor=ACCENT),
        "subtitle": ParagraphStyle("subtitle", fontName="DejaVuSans", fontSize=15, leading=20, alignment=TA_CENTER),
        "caption": ParagraphStyle("caption", body, fontName="DejaVuSans-Oblique", fontSize=9, leading=12,
                                  alignment=TA_CENTER, spaceBefore=3, spaceAfter=10),
        "cell": ParagraphStyle("cell", body, fontSize=9.5, leading=12.5, spaceAfter=0),
        "note": ParagraphStyle("note", body, spaceAfter=0),
        "toc1": ParagraphStyle("toc1", body, fontName="DejaVuSans-Bold", leftIndent=0, spaceBefore=5, spaceAfter=1),
        "toc2": ParagraphStyle("toc2", body, fontName="DejaVuSans", leftIndent=14, spaceAfter=1),
    }


def escape(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


class HeadingParagraph(Paragraph):
    """A heading: the template gives it a bookmark, an outline entry and a table-of-contents line."""

    def __init__(self, text, style, level: int, title: str, key: str):
        super().__init__(text, style)
        self.level = level
        self.title = title
        self.key = key


class ShortTable(Table):
    """A table short enough to move to the next page whole instead of being split: a split of a few rows reads
    badly, and a KeepTogether around it would part the table from the heading above."""

    def split(self, availWidth, availHeight):
        return []


class LinkCanvas(Canvas):
    """Writes the URI of a content link as UTF-8 bytes: the program's PDF reader (poppler) hands the URI on as
    UTF-8, so a name such as "Symbolübersicht Pneumatik" must not be written in PDFDocEncoding or UTF-16."""

    def linkURL(self, url, rect, relative=0, thickness=0, color=None, dashArray=None, kind="URI", **kw):
        if kind != "URI" or not url.startswith(CONTENT_SCHEME):
            super().linkURL(url, rect, relative, thickness, color, dashArray, kind, **kw)
            return
        action = PDFDictionary()
        action["Type"] = PDFName("Action")
        action["S"] = PDFName("URI")
        action["URI"] = PDFString((CONTENT_URI_PREFIX + url[len(CONTENT_SCHEME):]).encode("utf-8"), enc="raw")
        annotation = PDFDictionary()
        annotation["Type"] = PDFName("Annot")
        annotation["Subtype"] = PDFName("Link")
        annotation["Rect"] = PDFArray(self._absRect(rect, relative))
        annotation["Border"] = PDFArray([0, 0, 0])
        annotation["A"] = action
        self._addAnnotation(annotation)


class Layout:
    """Builds the flowables of a parsed document."""

    def __init__(self, document: Document, figure_dirs: List[str]):
        self.document = document
        self.figure_dirs = figure_dirs
        self.words = WORDS[document.lang]
        self.styles = make_styles()
        self.anchors = self.heading_anchors()
        self.figure_count = 0

    def heading_anchors(self) -> dict:
        """Anchor -> bookmark key of every heading. A repeated heading gets "-2", "-3" ... as on the web."""
        anchors = {}
        headings = [block for block in self.document.blocks if isinstance(block, Heading)]
        for number, heading in enumerate(headings, 1):
            anchor = base = anchor_of(plain_text(heading.content))
            repeat = 1
            while anchor in anchors:
                repeat += 1
                anchor = f"{base}-{repeat}"
            anchors[anchor] = f"section{number}"
        return anchors

    def markup(self, nodes: List[Inline]) -> str:
        out = []
        for node in nodes:
            if isinstance(node, Text):
                out.append(escape(node.text))
            elif isinstance(node, Code):
                out.append(f'<font face="DejaVuSansMono">{escape(node.text)}</font>')
            elif isinstance(node, Styled):
                out.append(f"<{node.tag}>{self.markup(node.children)}</{node.tag}>")
            elif isinstance(node, ContentLink):
                href = escape(CONTENT_SCHEME + node.name)
                out.append(f'<a href="{href}" color="#1f4e79"><u>{self.markup(node.children)}</u></a>')
            else:
                key = self.anchors.get(node.anchor)
                if key is None:
                    raise node.origin.error(f"keine Überschrift zum Verweis #{node.anchor}")
                out.append(f'<a href="#{key}" color="#1f4e79">{self.markup(node.children)}</a>')
        return "".join(out)

    def flowables(self) -> list:
        story = []
        heading_number = 0
        for block in self.document.blocks:
            if isinstance(block, Heading):
                heading_number += 1
                story += self.heading(block, heading_number, first=not story)
            else:
                story += self.block(block)
        return self.title_page() + story

    def title_page(self) -> list:
        story = [Spacer(1, 70 * mm), Paragraph(escape(self.document.title), self.styles["title"])]
        if self.document.subtitle:
            story += [Spacer(1, 8 * mm), Paragraph(escape(self.document.subtitle), self.styles["subtitle"])]
        return story + [NextPageTemplate("body"), PageBreak()]

    def heading(self, block: Heading, number: int, first: bool) -> list:
        title = plain_text(block.content)
        paragraph = HeadingParagraph(self.markup(block.content), self.styles[f"h{block.level}"], block.level,
                                     title, f"section{number}")
        # A chapter begins on a new page; the table of contents before the first one gets its own page too.
        return ([PageBreak()] if block.level == 1 and not first else []) + [paragraph]

    def block(self, block: Block) -> list:
        if isinstance(block, ParagraphBlock):
            return [Paragraph(self.markup(block.content), self.styles["body"])]
        if isinstance(block, TocBlock):
            return self.table_of_contents()
        if isinstance(block, ListBlock):
            return [self.list_flowable(block)]
        if isinstance(block, Figure):
            return self.figure(block)
        if isinstance(block, TableBlock):
            return [self.table(block)]
        return [self.note(block)]

    def table_of_contents(self) -> list:
        toc = TableOfContents(tableStyle=TableStyle([
            ("FONTNAME", (0, 0), (-1, -1), "DejaVuSans"),
            ("VALIGN", (0, 0), (-1, -1), "TOP"),
            ("LEFTPADDING", (0, 0), (-1, -1), 0),
            ("RIGHTPADDING", (0, 0), (-1, -1), 0),
        ]))
        toc.levelStyles = [self.styles["toc1"], self.styles["toc2"]]
        toc.dotsMinLevel = 0
        return [Paragraph(self.words["contents"], self.styles["h1"]), toc]

    def list_flowable(self, block: ListBlock) -> ListFlowable:
        items = [ListItem(Paragraph(self.markup(item), self.styles["body"])) for item in block.items]
        if block.numbered:
            return ListFlowable(items, bulletType="1", start=block.start, bulletFormat="%s.", bulletFontName="DejaVuSerif",
                                bulletFontSize=10.5, leftIndent=18)
        return ListFlowable(items, bulletType="bullet", start="•", bulletFontName="DejaVuSerif",
                            bulletFontSize=10.5, leftIndent=14)

    def figure_path(self, block: Figure) -> str:
        for folder in self.figure_dirs:
            path = os.path.join(folder, block.file)
            if os.path.isfile(path):
                return path
        raise block.origin.error(f"Bild {block.file} nicht gefunden in {', '.join(self.figure_dirs)}")

    def figure(self, block: Figure) -> list:
        path = self.figure_path(block)
        try:
            pixel_width, pixel_height = ImageReader(path).getSize()
        except Exception as fault:  # reportlab reports unreadable images with assorted exception types
            raise block.origin.error(f"Bild {block.file} kann nicht gelesen werden ({fault})") from fault
        if block.width_percent:
            width = FRAME_WIDTH * block.width_percent / 100
        else:
            width = min(FRAME_WIDTH * FIGURE_SHARE, pixel_width * POINTS_PER_PIXEL)
        height = width * pixel_height / pixel_width
        # A tall picture must leave room for its caption on the page.
        limit = FRAME_HEIGHT * FIGURE_HEIGHT_SHARE
        if height > limit:
            width, height = width * limit / height, limit
        self.figure_count += 1
        caption = f"{self.words['figure']} {self.figure_count}: {self.markup(block.caption)}"
        # Chained by keepWithNext rather than wrapped in KeepTogether: reportlab keeps a heading only with a
        # plain flowable, so a heading right above a figure would otherwise stay behind at a page's foot.
        image = Image(path, width, height)
        image.spaceBefore = 4
        image.keepWithNext = True
        return [image, Paragraph(caption, self.styles["caption"])]

    def table(self, block: TableBlock) -> Table:
        rows = [block.header] + block.rows
        cells = [[Paragraph(self.markup(cell), self.styles["cell"]) for cell in row] for row in block.rows]
        cells.insert(0, [Paragraph(f"<b>{self.markup(cell)}</b>", self.styles["cell"]) for cell in block.header])
        widths = self.column_widths(rows)
        kind = Table if len(cells) > SHORT_TABLE_ROWS else ShortTable
        table = kind(cells, colWidths=widths, repeatRows=1, hAlign="LEFT")
        table.setStyle(TableStyle([
            TABLE_FONT,
            ("GRID", (0, 0), (-1, -1), 0.5, colors.HexColor("#8a9bb0")),
            ("BACKGROUND", (0, 0), (-1, 0), NOTE_BACKGROUND),
            ("VALIGN", (0, 0), (-1, -1), "TOP"),
            ("TOPPADDING", (0, 0), (-1, -1), 3),
            ("BOTTOMPADDING", (0, 0), (-1, -1), 4),
        ]))
        table.spaceAfter = 8
        return table

    def column_widths(self, rows: List[List[List[Inline]]]) -> List[float]:
        """Every column gets the width of its longest word, so no word is broken; the rest of the text width
        is shared by the length of each column's longest text."""
        style = self.styles["cell"]
        columns = range(len(rows[0]))
        texts = [[plain_text(row[column]) for row in rows] for column in columns]
        least = [max(pdfmetrics.stringWidth(word, "DejaVuSerif-Bold", style.fontSize)
                     for text in column for word in text.split() or [""]) + 2 * CELL_PADDING for column in texts]
        lengths = [max(len(text) for text in column) + 1 for column in texts]
        spare = max(0.0, FRAME_WIDTH - sum(least))
        return [width + spare * length / sum(lengths) for width, length in zip(least, lengths)]

    def note(self, block: Note) -> Table:
        box = Table([[Paragraph(self.markup(block.content), self.styles["note"])]], colWidths=[FRAME_WIDTH])
        box.setStyle(TableStyle([
            TABLE_FONT,
            ("BACKGROUND", (0, 0), (-1, -1), NOTE_BACKGROUND),
            ("LINEBEFORE", (0, 0), (0, -1), 3, ACCENT),
            ("LEFTPADDING", (0, 0), (-1, -1), 10),
            ("TOPPADDING", (0, 0), (-1, -1), 6),
            ("BOTTOMPADDING", (0, 0), (-1, -1), 7),
        ]))
        box.spaceBefore, box.spaceAfter = 4, 10
        return box


class GuideTemplate(BaseDocTemplate):
    """The page frame: a title page, then body pages with the page number at the foot. Headings become
    bookmarks, outline entries and table-of-contents entries as they are laid out."""

    def __init__(self, out: str, document: Document):
        super().__init__(out, pagesize=A4, leftMargin=MARGIN, rightMargin=MARGIN, topMargin=MARGIN,
                         bottomMargin=MARGIN, title=document.title, author="ZEL", subject=document.subtitle,
                         creator="ZEL make_pdf", lang=document.lang,
                         # Each page starts in this font; reportlab's default would name Helvetica, which
                         # is not embedded.
                         initialFontName="DejaVuSans")
        self.with_outline = document.outline
        self.page_word = WORDS[document.lang]["page"]
        # No inner padding: tables and figures may take the whole text width.
        frame = Frame(MARGIN, MARGIN, FRAME_WIDTH, FRAME_HEIGHT, id="text", leftPadding=0, rightPadding=0,
                      topPadding=0, bottomPadding=0)
        self.addPageTemplates([PageTemplate("title", [frame]),
                               PageTemplate("body", [frame], onPage=self.footer)])

    def footer(self, canvas, _doc):
        canvas.saveState()
        canvas.setFont("DejaVuSans", 9)
        canvas.setFillColor(colors.HexColor("#555555"))
        canvas.drawCentredString(PAGE_WIDTH / 2, MARGIN / 2, f"{self.page_word} {canvas.getPageNumber()}")
        canvas.restoreState()

    def afterFlowable(self, flowable):
        if not isinstance(flowable, HeadingParagraph):
            return
        self.canv.bookmarkPage(flowable.key)
        if self.with_outline:
            self.canv.addOutlineEntry(flowable.title, flowable.key, level=flowable.level - 1, closed=False)
        # The contents list chapters and sections; the outline beside the page goes down to the third level.
        if flowable.level <= TOC_LEVELS:
            self.notify("TOCEntry", (flowable.level - 1, escape(flowable.title), self.page, flowable.key))

    def handle_documentBegin(self):
        super().handle_documentBegin()
        if self.with_outline:
            self.canv.showOutline()


def build_pdf(document: Document, figure_dirs: List[str], out: str):
    register_fonts()
    story = Layout(document, figure_dirs).flowables()
    template = GuideTemplate(out, document)
    template.multiBuild(story, canvasmaker=LinkCanvas)


def main(argv: List[str]) -> int:
    parser = argparse.ArgumentParser(description="Builds a PDF from a ZEL teaching document.")
    parser.add_argument("--source", required=True, help="the document (.md)")
    parser.add_argument("--figures", action="append", default=[], help="folder of the figures (repeatable)")
    parser.add_argument("--out", required=True, help="the PDF to write")
    args = parser.parse_args(argv)
    try:
        document = parse_document(args.source)
        build_pdf(document, args.figures, args.out)
    except SourceError as fault:
        print(fault, file=sys.stderr)
        if os.path.exists(args.out):
            os.remove(args.out)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
