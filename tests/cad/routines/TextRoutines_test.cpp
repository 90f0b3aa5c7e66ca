/*
 * Checks how text is split, measured, drawn and converted between marked plain text and a rich
 * text document. Drawing is judged by its ink: text is painted on a white image and the box or
 * number of non-white pixels is compared with the measured extent or with another painting. The
 * conversion tests fill a document from marked text, read its character formats back by position,
 * and finally turn it into marked text again. Several expectations depend on the fonts installed
 * where the tests run.
 */
#include "cad/routines/TextRoutines.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

// The bounding box of every pixel that is not white; empty when nothing was drawn.
QRect inkBounds(const QImage& image, const QRect& area = {}) {
    // A null area, the default, means the whole image; any other is clipped so that no pixel
    // outside is read.
    const QRect scan = area.isNull() ? image.rect() : area.intersected(image.rect());
    // Starts as a null rectangle, which uniting with the first pixel's rectangle replaces.
    QRect bounds;
    for (int y = scan.top(); y <= scan.bottom(); ++y)
        for (int x = scan.left(); x <= scan.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Antialiased edge pixels count in full, so results are good for comparing paintings, not as exact
// areas.
int inkCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

QImage paintText(const TCanvasFont& font, int x, int y, const QString& text, int angle,
                 QSize size = {400, 300}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawMultiLineText(painter, font, x, y, text, angle);
    return image;
}

// Colour and styles keep the defaults of TCanvasFont, so a test can change one of them and compare
// with this font.
TCanvasFont blackFont(int height, const QString& name = kTahoma) {
    TCanvasFont font;
    font.name = name;
    font.height = height;
    return font;
}

// The row (relative to the ink box) where the ink is widest.
int widestInkRow(const QImage& image) {
    const QRect ink = inkBounds(image);
    // Stays -1 for an image without ink, as the empty box gives the loop no rows.
    int bestRow = -1;
    int bestWidth = -1;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const QRect row = inkBounds(image, QRect(ink.left(), y, ink.width(), 1));
        // A row's width runs from its first to its last ink pixel, gaps included. The strict
        // comparison keeps the topmost of equally wide rows.
        if (row.width() > bestWidth) {
            bestWidth = row.width();
            bestRow = y - ink.top();
        }
    }
    return bestRow;
}

} // namespace

TEST(TextRoutines, LineAdvanceIsSevenSixthsRoundedHalfToEven) {
    // The heights 3, 9 and 15 give the halves 3.5, 10.5 and 17.5, which go to the even neighbours
    // 4, 10 and 18; rounding halves up would turn 9 into 11.
    const struct {
        int height;
        int advance;
    } cases[] = {{12, 14}, {30, 35}, {18, 21}, {6, 7}, {3, 4}, {9, 10}, {15, 18}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LineAdvance(c.height), c.advance) << c.height;
}

TEST(TextRoutines, SplitTextLinesAcceptsEveryLineBreak) {
    // CR LF is one break, but LF CR is two and leaves an empty line between. A break at the end
    // closes its line without opening another, so "A\r\n" has one line and the empty text has
    // none.
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\nB", {"A", "B"}},
        {"A\rB\nC", {"A", "B", "C"}},
        {"A\r\n", {"A"}},
        {"A\r\n\r\n", {"A", ""}},
        {"\r\nB", {"", "B"}},
        {"A\n\rB", {"A", "", "B"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTextLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextRoutines, CellHeightMappingGivesFontsOfThatCellHeight) {
    for (const QString& face : {kTahoma, QStringLiteral("Times New Roman"), QStringLiteral("Symbol")}) {
        for (int height : {7, 10, 18, 30, 100, 1134}) {
            // A QFont's pixel size is a whole number, so the scale carries the rest: ascent plus
            // descent times scale must meet the requested cell height, and pixel size times scale
            // the exact em size.
            const TRotatedFont font = CreateCellHeightFont(face, height);
            const QFontMetricsF metrics(font.font);
            EXPECT_NEAR((metrics.ascent() + metrics.descent()) * font.scale, height, 0.05 + height * 0.001)
                << face.toStdString() << " " << height;
            EXPECT_DOUBLE_EQ(font.font.pixelSize() * font.scale, FontEmPixels(face, height));
        }
    }
    // Height 0 still gives an em of one pixel rather than zero.
    EXPECT_EQ(FontEmPixels(kTahoma, 0), 1.0);
    EXPECT_DOUBLE_EQ(FontEmPixels(kTahoma, 3000), 100 * FontEmPixels(kTahoma, 30));
}

TEST(TextRoutines, TextWidthScalesLinearlyWithTheHeight) {
    // Drawing at a zoom must match what was measured at the hundredfold size.
    const QString text = "Zylinder 1A1 schaltet WMW";
    for (int height : {7, 8, 11, 15, 23}) {
        const QSize small = GetTextExtent(text, height, false, 96, kTahoma);
        const QSize large = GetTextExtent(text, height * 100, false, 96, kTahoma);
        // The extents are whole pixels, so one pixel of rounding is allowed.
        EXPECT_NEAR(small.width(), large.width() / 100.0, 1.0) << height;
    }
}

TEST(TextRoutines, WindowsFaceNamesPaintWithInstalledFonts) {
    const struct {
        const char* stored;
        const char* painted;
    } cases[] = {{"Tahoma", "DejaVu Sans"},
                 {"Symbol", "DejaVu Sans"},
                 {"Lucida Sans Unicode", "DejaVu Sans"},
                 {"Arial", "DejaVu Sans"},
                 {"Times New Roman", "DejaVu Serif"}};
    for (const auto& c : cases) {
        const QFont font = CreateCellHeightFont(c.stored, 20).font;
        // The font keeps the requested name, while QFontInfo tells which installed face is really
        // used. The test therefore needs the DejaVu fonts and the substitutions to them.
        EXPECT_EQ(font.family(), c.stored);
        EXPECT_EQ(QFontInfo(font).family(), c.painted) << c.stored;
    }
}

TEST(TextRoutines, RotatedFontCarriesStyleAndEscapement) {
    const TRotatedFont rotated = CreateRotatedFont(30, 90, 700, kTahoma, true, true, true);
    // The escapement is in tenths of a degree, so 90 degrees become 900.
    EXPECT_EQ(rotated.escapement, 900);
    EXPECT_EQ(rotated.font.weight(), QFont::Bold);
    EXPECT_TRUE(rotated.font.strikeOut());
    EXPECT_TRUE(rotated.font.underline());
    EXPECT_TRUE(rotated.font.italic());
    // Weight and styles must not change the size: scale and pixel size equal those of the plain
    // font of the same height.
    EXPECT_EQ(rotated.font.pixelSize(), CreateCellHeightFont(kTahoma, 30).font.pixelSize());
    EXPECT_EQ(rotated.scale, CreateCellHeightFont(kTahoma, 30).scale);
    EXPECT_EQ(CreateRotatedFont(30, 0, 400, kTahoma, false, false, false).font.weight(), QFont::Normal);
}

TEST(TextRoutines, TextExtentIsWidestLineBySummedLineHeights) {
    const QSize first = GetTextExtent("Wide line", 18, false, 96, kTahoma);
    const QSize second = GetTextExtent("i", 18, false, 96, kTahoma);
    EXPECT_EQ(first.height(), 18);
    EXPECT_GT(first.width(), second.width());

    const QSize both = GetTextExtent("i\r\nWide line", 18, false, 96, kTahoma);
    // The gap of 3 is the line advance of 21 less the height of 18. The last line adds only its
    // own height, not a full advance.
    EXPECT_EQ(both, QSize(first.width(), 18 + 3 + 18));
    // The turned extent swaps the axes: the summed heights, 39, become the width.
    EXPECT_EQ(GetTextExtent("i\r\nWide line", 18, true, 96, kTahoma), QSize(39, first.width()));
    EXPECT_EQ(GetTextExtent("a\nb\rc", 30, false, 96, kTahoma).height(), 30 + 5 + 30 + 5 + 30);
    EXPECT_EQ(GetTextExtent("", 18, false, 96, kTahoma), QSize(0, 0));
    // Pixel heights do not depend on the resolution.
    EXPECT_EQ(GetTextExtent("Wide line", 18, false, 300, kTahoma), first);
}

TEST(TextRoutines, SymbolFaceMeasuresItsArrowCharactersAsArrows) {
    const QString up{QChar(kSymbolArrowUp)};
    const QString down{QChar(kSymbolArrowDown)};
    const QSize arrow = GetTextExtent(up, 30, false, 96, "Symbol");
    EXPECT_GT(arrow.width(), 0);
    // The Symbol face's own arrow codes must measure like the Unicode arrows they stand for.
    EXPECT_EQ(arrow, GetTextExtent(QString(QChar(kArrowUp)), 30, false, 96, "Symbol"));
    EXPECT_EQ(GetTextExtent(down, 30, false, 96, "Symbol"),
              GetTextExtent(QString(QChar(kArrowDown)), 30, false, 96, "Symbol"));
    // The face name is compared without regard to case, and under another face the same codes stay
    // as they are.
    EXPECT_EQ(SymbolTextForDisplay(up + down, "symbol"), QString(QChar(kArrowUp)) + QChar(kArrowDown));
    EXPECT_EQ(SymbolTextForDisplay(up + down, kTahoma), up + down);
}

TEST(TextRoutines, ModelExtentIsMeasuredAtHundredfoldSize) {
    // 3 mm at 96 dpi is 1133.86 pixels at the hundredfold size, measured as 1134.
    const int height = 3000000;
    // 25400000 model units make an inch, so 3000000 are 3 mm. The rounded 1134 pixels go back as
    // 1134 / 100 / 96 x 25400000 = 3000375, so the result exceeds the requested height by 375
    // units.
    EXPECT_EQ(GetTextExtentModel("Ag", height, false, 96, kTahoma).height(), 3000375);
    const QSize pixels = GetTextExtent("Ag\r\nWider", 1134, false, 96, kTahoma);
    const QSize model = GetTextExtentModel("Ag\r\nWider", height, false, 96, kTahoma);
    EXPECT_NEAR(model.width(), pixels.width() / 100.0 / 96 * 25400000, 1);
    EXPECT_NEAR(model.height(), pixels.height() / 100.0 / 96 * 25400000, 1);
    EXPECT_EQ(GetTextExtentModel("Ag\r\nWider", height, true, 96, kTahoma), model.transposed());
}

TEST(TextRoutines, DrawnTextStaysInsideItsMeasuredExtent) {
    const QString text = "HHgH\r\nHH";
    const int height = 30;
    const QSize extent = GetTextExtent(text, height, false, 96, kTahoma);
    const QImage image = paintText(blackFont(height), 20, 40, text, 0);
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(20, 40, extent.width(), extent.height()).contains(ink)) << ink.x() << "," << ink.y();
    // Containment alone would also accept text drawn far too small, so the ink must reach near the
    // right edge and, at 40 + 35 + 15 = 90, well into the second line.
    EXPECT_GE(ink.right(), 20 + extent.width() - height / 3);
    EXPECT_GE(ink.bottom(), 40 + LineAdvance(height) + height / 2);

    // The second line is the first line's "HH" one line advance lower.
    const QImage firstLine = paintText(blackFont(height), 20, 40, "HH", 0);
    // The scan starts at row 75, below the first line's cell of rows 40 to 69, so the descender of
    // its "g" cannot mix in. "HH" has no descender and can be compared exactly.
    const QRect secondInk = inkBounds(image, QRect(0, 40 + LineAdvance(height), 400, 300));
    EXPECT_EQ(secondInk, inkBounds(firstLine).translated(0, LineAdvance(height)));
}

TEST(TextRoutines, TurnedTextReadsUpwardsAndItsLinesFollowToTheRight) {
    const QString text = "HHgH\r\nHH";
    const int height = 30;
    const QSize extent = GetTextExtent(text, height, true, 96, kTahoma);
    const QImage image = paintText(blackFont(height), 40, 260, text, 90);
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // The start point is the lower left corner: the text runs up from row 260, so its length is
    // subtracted from there. One extra row is allowed at the bottom.
    EXPECT_TRUE(QRect(40, 260 - extent.height(), extent.width(), extent.height() + 1).contains(ink));
    EXPECT_LE(ink.top(), 260 - extent.height() + height / 3);

    // The second line lies one line advance to the right of where the first line's "HH" lies.
    const QImage firstLine = paintText(blackFont(height), 40, 260, "HH", 90);
    // Scanning from column 75 leaves out the first line, whose cell takes columns 40 to 69.
    const QRect secondInk = inkBounds(image, QRect(40 + LineAdvance(height), 0, 400, 300));
    EXPECT_EQ(secondInk, inkBounds(firstLine).translated(LineAdvance(height), 0));

    // Reading upwards: a full stop after the letters lies above them, on the baseline side (right).
    const QRect letters = inkBounds(paintText(blackFont(height), 40, 260, "HH", 90));
    const QRect withStop = inkBounds(paintText(blackFont(height), 40, 260, "HH.", 90));
    EXPECT_LT(withStop.top(), letters.top());
    // Only rows above the letters are scanned, so the ink found is the full stop alone. Its centre
    // must lie right of column 55, the middle of the 30 pixel wide line.
    const QRect stop =
        inkBounds(paintText(blackFont(height), 40, 260, "HH.", 90), QRect(0, 0, 400, letters.top()));
    EXPECT_GT(stop.center().x(), 40 + height / 2);
}

TEST(TextRoutines, DrawMultiLineTextDrawsNothingWhenItShouldNot) {
    TCanvasFont transparent = blackFont(30);
    transparent.color = Qt::transparent;
    TCanvasFont invalid = blackFont(30);
    invalid.color = QColor();
    EXPECT_EQ(inkCount(paintText(blackFont(30), 100, 100, "", 0)), 0);
    // Angles other than 0 and 90 tried here, 45 and 180, draw nothing instead of something askew.
    EXPECT_EQ(inkCount(paintText(blackFont(30), 100, 100, "HH", 45)), 0);
    EXPECT_EQ(inkCount(paintText(blackFont(30), 100, 100, "HH", 180)), 0);
    EXPECT_EQ(inkCount(paintText(transparent, 100, 100, "HH", 0)), 0);
    EXPECT_EQ(inkCount(paintText(invalid, 100, 100, "HH", 0)), 0);
}

TEST(TextRoutines, DrawMultiLineTextUsesTheFontColourAndLeavesThePainterAsItWas) {
    TCanvasFont red = blackFont(30);
    red.color = Qt::red;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFont before("DejaVu Serif", 7);
    painter.setFont(before);
    painter.setPen(Qt::blue);
    // The painter gets a font, pen and shift of its own first, so that a state not restored after
    // drawing would show.
    painter.translate(3, 4);
    // With the shift the text starts at row 14 and runs upwards past the top edge, so only its
    // beginning is visible. That is enough, as a single pure red pixel is looked for below;
    // blended edge pixels do not count.
    DrawMultiLineText(painter, red, 10, 10, "HH", 90);
    EXPECT_EQ(painter.font(), before);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    EXPECT_EQ(painter.transform(), QTransform::fromTranslate(3, 4));
    painter.end();
    bool redInk = false;
    for (int y = 0; y < image.height() && !redInk; ++y)
        for (int x = 0; x < image.width() && !redInk; ++x)
            redInk = image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_TRUE(redInk);
}

TEST(TextRoutines, FontStylesChangeWhatIsDrawn) {
    const QImage plain = paintText(blackFont(30), 20, 20, "HHHH", 0);
    const int plainInk = inkCount(plain);
    TCanvasFont bold = blackFont(30);
    bold.bold = true;
    // Each style needs its own measure. Bold and strike-out add ink within the letters' height, so
    // pixels are counted; an underline lies below letters without descenders, so the lowest row
    // must move down; italic may add or lose ink, so only a difference is asked for.
    EXPECT_GT(inkCount(paintText(bold, 20, 20, "HHHH", 0)), plainInk);
    TCanvasFont underline = blackFont(30);
    underline.underline = true;
    EXPECT_GT(inkBounds(paintText(underline, 20, 20, "HHHH", 0)).bottom(), inkBounds(plain).bottom());
    TCanvasFont strikeOut = blackFont(30);
    strikeOut.strikeOut = true;
    EXPECT_GT(inkCount(paintText(strikeOut, 20, 20, "HHHH", 0)), plainInk);
    TCanvasFont italic = blackFont(30);
    italic.italic = true;
    EXPECT_NE(paintText(italic, 20, 20, "HHHH", 0), plain);
}

TEST(TextRoutines, SymbolFaceDrawsItsArrowCharactersAsArrows) {
    const int height = 60;
    const QImage up = paintText(blackFont(height, "Symbol"), 50, 50, QString(QChar(kSymbolArrowUp)), 0);
    const QImage down = paintText(blackFont(height, "Symbol"), 50, 50, QString(QChar(kSymbolArrowDown)), 0);
    ASSERT_GT(inkCount(up), 0);
    ASSERT_GT(inkCount(down), 0);
    // The arrow head is the widest part of the glyph.
    EXPECT_LT(widestInkRow(up), inkBounds(up).height() / 2);
    EXPECT_GT(widestInkRow(down), inkBounds(down).height() / 2);
}

TEST(TextRoutines, OverlineFontShowsTheCombiningOverline) {
    const QString face = FindOverlineFont();
    const QStringList candidates{"Lucida Sans Unicode",  "Arial",  "Arial Unicode MS",
                                 "Microsoft Sans Serif", "Tahoma", "Times New Roman"};
    EXPECT_TRUE(candidates.contains(face)) << face.toStdString();
    // QRawFont looks at the one font itself, so a glyph borrowed from a fallback font would not
    // satisfy this.
    EXPECT_TRUE(QRawFont::fromFont(CreateCellHeightFont(face, 20).font).supportsCharacter(kOverlineMark));
    EXPECT_EQ(FindOverlineFont(), face);
}

namespace {

// Positions count UTF-16 units of the plain text, with one for each paragraph separator, so "A\nB"
// has B at 2. The flag starts true and is cleared by the first character that breaks the rule.
struct CharMarks {
    std::set<int> underlined;
    std::set<int> symbols;
    bool plainStyleInOverlineFont = true;
};

// The marks of every character of the document, counted over its plain text.
CharMarks marksOf(const QTextDocument& document) {
    CharMarks marks;
    int index = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString family = format.fontFamilies().toStringList().value(0);
            // A fragment shares one format, but its characters are entered singly so that the sets
            // do not depend on how the text is split into fragments.
            for (qsizetype i = 0; i < it.fragment().length(); ++i, ++index) {
                if (format.fontUnderline())
                    marks.underlined.insert(index);
                // Symbol characters are excused from the overline font only; the check for weight,
                // italics and strike-out below applies to them too.
                if (family == "Symbol")
                    marks.symbols.insert(index);
                else if (family != FindOverlineFont())
                    marks.plainStyleInOverlineFont = false;
                if (format.fontWeight() != QFont::Normal || format.fontItalic() || format.fontStrikeOut())
                    marks.plainStyleInOverlineFont = false;
            }
        }
        ++index; // the paragraph separator
    }
    return marks;
}

} // namespace

TEST(TextRoutines, MarkedTextFillsTheRichText) {
    // U+0332 underlines the character before it and vanishes from the text; a second one changes
    // nothing, and one at the start of a line has nothing to mark and is dropped. Arrows get the
    // Symbol font, while U+0305 and U+2227 stay ordinary text. Outer blanks and a final line break
    // are cut off, so the underlined A of "  A" ends up at position 0.
    const struct {
        QString marked;
        QString plain;
        std::set<int> underlined;
        std::set<int> symbols;
    } cases[] = {
        {u"A\u0332B\u0332"_s, "AB", {0, 1}, {}},
        {u"A\u0332\u2191"_s, u"A\u2191"_s, {0}, {1}},
        {u"\u2193\u0332x"_s, u"\u2193x"_s, {0}, {0}},
        {u"  A\u0332B \r\n"_s, "AB", {0}, {}},
        {u"\u0332A"_s, "A", {}, {}},
        {u"A\r\n\u0332B\u0332"_s, "A\nB", {2}, {}},
        {u"X\u0305 \u2227 Y"_s, u"X\u0305 \u2227 Y"_s, {}, {}},
        {u"A\u0332\u0332B"_s, "AB", {0}, {}},
        {"", "", {}, {}},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        MarkedTextToRichEdit(document, c.marked);
        EXPECT_EQ(document.toPlainText(), c.plain) << c.marked.toStdString();
        const CharMarks marks = marksOf(document);
        EXPECT_EQ(marks.underlined, c.underlined) << c.marked.toStdString();
        EXPECT_EQ(marks.symbols, c.symbols) << c.marked.toStdString();
        EXPECT_TRUE(marks.plainStyleInOverlineFont) << c.marked.toStdString();
    }
}

TEST(TextRoutines, MarkedTextReplacesTheDocumentInOneUndoStep) {
    QTextDocument document;
    document.setPlainText("old");
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The old text is made bold so that a format surviving the replacement would be noticed.
    cursor.mergeCharFormat(bold);

    MarkedTextToRichEdit(document, u"N\u0332ew"_s);
    EXPECT_EQ(document.toPlainText(), "New");
    EXPECT_TRUE(marksOf(document).plainStyleInOverlineFont);
    // A single undo must bring back the old text, so deleting and inserting have to form one edit
    // block.
    document.undo();
    EXPECT_EQ(document.toPlainText(), "old");
}

TEST(TextRoutines, RichTextGivesMarkedText) {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    cursor.insertText("A");
    cursor.insertText("B", underlined);
    EXPECT_EQ(RichEditToMarkedText(document), u"AB\u0332"_s);

    cursor.insertBlock();
    // The empty format is passed explicitly, since the cursor would otherwise go on with the
    // underlining of "B". U+2028 is a line break inside a paragraph and must come out as CR LF,
    // just like a new paragraph.
    cursor.insertText(u"C\u2028"_s, QTextCharFormat());
    cursor.insertText("D", underlined);
    EXPECT_EQ(RichEditToMarkedText(document), u"AB\u0332\r\nC\r\nD\u0332"_s);
    EXPECT_EQ(RichEditToMarkedText(QTextDocument()), "");
}

TEST(TextRoutines, MarkedTextSurvivesTheRoundTripThroughRichText) {
    // The inputs are already in the form the way back produces: CR LF breaks, no outer blanks, one
    // mark per underlined character. U+1D538 takes two UTF-16 units, and B with its overline is
    // two characters, yet each must get a single underline mark, placed after the whole.
    const QString cases[] = {
        u"X\u0305 \u2227 1\u0332"_s, u"A\u0332B\u0332\r\nC"_s, u"\u2191S1\u0332 \u2193S2"_s,
        u"\u2191\u0332"_s,           u"\U0001D538\u0332b"_s,   u"A\r\n\r\nB\u0305\u0332"_s,
    };
    for (const QString& marked : cases) {
        QTextDocument document;
        MarkedTextToRichEdit(document, marked);
        EXPECT_EQ(RichEditToMarkedText(document), marked) << marked.toStdString();
    }
}
