#!/usr/bin/env python3
"""Writes the two test documents of the content viewers.

outline.pdf: eight pages of 200 x 300 points, each with its number in a grey square that moves down the
page; an outline of three levels whose items show at pages 1, 3, 3 and 7 (the second title holds a tab);
page 1 carries six links, one above the other, 40 points high, from the top: "URI:Ventile", "URI:Fehlt",
"http://example.com/zel", "file:///etc/passwd", a jump to page 5 and
"mailto:trainer@example.com?attach=/etc/passwd".
late.pdf: four pages whose outline begins at page 3, no links.
plain.pdf: three pages without outline or links.
"""
import sys

PAGE_WIDTH, PAGE_HEIGHT = 200, 300
LINKS = ["(URI:Ventile)", "(URI:Fehlt)", "(http://example.com/zel)", "(file:///etc/passwd)", None,
         "(mailto:trainer@example.com?attach=/etc/passwd)"]
OUTLINE = [  # title, level, page
    ("Kapitel 1", 1, 1),
    ("Abschnitt\\t1.1", 2, 3),
    ("Unterabschnitt 1.1.1", 3, 3),
    ("Kapitel 2", 1, 7),
]


class Writer:
    def __init__(self):
        self.objects = []

    def reserve(self):
        self.objects.append(None)
        return len(self.objects)

    def set(self, number, body):
        self.objects[number - 1] = body

    def add(self, body):
        number = self.reserve()
        self.set(number, body)
        return number

    def data(self, root):
        out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
        offsets = []
        for number, body in enumerate(self.objects, 1):
            offsets.append(len(out))
            out += b"%d 0 obj\n" % number + body.encode("latin-1") + b"\nendobj\n"
        start = len(out)
        out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(self.objects) + 1)
        for offset in offsets:
            out += b"%010d 00000 n \n" % offset
        out += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(self.objects) + 1, root,
                                                                                    start)
        return bytes(out)


def page_content(number):
    y = PAGE_HEIGHT - 30 * number
    text = "BT /F1 14 Tf 90 %d Td (%d) Tj ET" % (y + 4, number)
    return "0.5 g 80 %d 40 20 re f 0 g %s" % (y, text)


def document(pages, items, links):
    writer = Writer()
    catalog = writer.reserve()
    tree = writer.reserve()
    font = writer.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
    page_numbers = [writer.reserve() for _ in range(pages)]
    for index, number in enumerate(page_numbers, 1):
        stream = page_content(index)
        content = writer.add("<< /Length %d >>\nstream\n%s\nendstream" % (len(stream), stream))
        annots = ""
        if links and index == 1:
            annotations = []
            for row, uri in enumerate(links):
                top = PAGE_HEIGHT - 40 * row
                action = "/A << /S /URI /URI %s >>" % uri if uri else "/Dest [%d 0 R /Fit]" % page_numbers[4]
                annotations.append(writer.add("<< /Type /Annot /Subtype /Link /Rect [0 %d %d %d] /Border [0 0 0] %s >>" %
                                        (top - 40, PAGE_WIDTH, top, action)))
            annots = " /Annots [%s]" % " ".join("%d 0 R" % link for link in annotations)
        writer.set(number, "<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R "
                           "/Resources << /Font << /F1 %d 0 R >> >>%s >>" %
                   (tree, PAGE_WIDTH, PAGE_HEIGHT, content, font, annots))
    writer.set(tree, "<< /Type /Pages /Kids [%s] /Count %d >>" %
               (" ".join("%d 0 R" % number for number in page_numbers), pages))
    outlines = ""
    if items:
        outlines = " /Outlines %d 0 R /PageMode /UseOutlines" % outline(writer, page_numbers, items)
    writer.set(catalog, "<< /Type /Catalog /Pages %d 0 R%s >>" % (tree, outlines))
    return writer.data(catalog)


def outline(writer, page_numbers, entries):
    root = writer.reserve()
    items = [writer.reserve() for _ in entries]
    parents = {}
    children = {root: []}
    stack = [(0, root)]
    for item, (_, level, _) in zip(items, entries):
        while stack[-1][0] >= level:
            stack.pop()
        parents[item] = stack[-1][1]
        children[stack[-1][1]].append(item)
        children[item] = []
        stack.append((level, item))

    def links(number):
        kids = children[number]
        if not kids:
            return ""
        return " /First %d 0 R /Last %d 0 R /Count %d" % (kids[0], kids[-1], len(kids))

    for item, (title, _, page) in zip(items, entries):
        siblings = children[parents[item]]
        position = siblings.index(item)
        neighbours = ""
        if position > 0:
            neighbours += " /Prev %d 0 R" % siblings[position - 1]
        if position + 1 < len(siblings):
            neighbours += " /Next %d 0 R" % siblings[position + 1]
        writer.set(item, "<< /Title (%s) /Parent %d 0 R /Dest [%d 0 R /XYZ 0 %d 0]%s%s >>" %
                   (title, parents[item], page_numbers[page - 1], PAGE_HEIGHT, neighbours, links(item)))
    writer.set(root, "<< /Type /Outlines%s >>" % links(root))
    return root


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    with open(folder + "/outline.pdf", "wb") as file:
        file.write(document(8, OUTLINE, LINKS))
    with open(folder + "/late.pdf", "wb") as file:
        file.write(document(4, [("Anhang", 1, 3)], []))
    with open(folder + "/plain.pdf", "wb") as file:
        file.write(document(3, [], []))
