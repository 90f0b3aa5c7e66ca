// The text shape: the walk over marked text (display text, arrow glyphs, over- and underlined runs), the
// box that follows the measured text, the placement of glyphs and lines, quarter turns, handle drags, the
// setters, cloning, the drawing-text keys with reading back, and painting. Widths are never hard-coded:
// every expectation is measured with the routine the shape measures with.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/TextRoutines.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/Text.h"
#include "tests/support/TestData.h"
#include "tests/support/cad/PaintProbe.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The marks and arrows are single characters placed inside the text. They are held as QString so
// that they can be joined to literals with +, as in "A" + kOver + "B".
const QString kTahoma = QStringLiteral("Tahoma");
const QString kSymbol = QStringLiteral("Symbol");
constexpr int kHeight = TLText::DefaultTextHeight;
const QString kOver = QString(QChar(kOverlineMark));
const QString kUnder = QString(QChar(kUnderlineMark));
const QString kUp = QString(QChar(kArrowUp));
const QString kDown = QString(QChar(kArrowDown));

// The painting probes' draft at 10 pixels per mm, so a 3 mm text is 30 pixels high.
int pixels(int length) {
    // The temporary draft makes the scale available outside the fixture too: 1000000 model units
    // are 10 pixels.
    return ScaledDraft().ModelToScreenX(length);
}

// Returns model units. With vertical set, the height is the length along the text and the width
// its extent across, which is why the tests of upward text subtract heights.
QSize measure(const QString& text, bool vertical = false, int height = kHeight,
              const QString& face = kTahoma) {
    return GetTextExtentModel(text, height, vertical, 96, face);
}

// The number of blanks that stand in for one arrow: the arrow's width in Symbol over a blank's
// width in Tahoma, rounded up. Both widths depend on the height, so a test that changes the text
// height has to pass the new one. The up arrow's width serves for down arrows as well.
int blanksPerArrow(int height = kHeight) {
    return ArrowBlankCount(measure(QString(QChar(kSymbolArrowUp)), false, height, kSymbol).width(),
                           measure(" ", false, height).width());
}

// Looks at direct children only and keeps their order, so an index in the result follows the order
// of creation or of the file. Derived classes match too, which the load test with counting glyphs
// relies on.
template <class T> QList<T*> childrenOf(const TLShape* shape) {
    QList<T*> found;
    for (TLShape* child : shape->GetChildren())
        if (auto* typed = qobject_cast<T*>(child))
            found.append(typed);
    return found;
}

TPoint nodePoint(const TLDrawingShape* shape, int index) {
    return shape->NodePoint(index);
}

// The keys of the first object's own property lines, in writing order.
QStringList ownKeys(const QString& text) {
    QStringList keys;
    for (const QString& line : text.split(QRegularExpression("\r?\n"))) {
        // Nested objects start with "  object" and their contents are indented by four blanks or
        // more; both are left out, so that only the keys of the outer object remain.
        if (line.startsWith("  object") || line.startsWith("    "))
            continue;
        // Also filters out "end" lines, which hold no " = ". From "  PenWidth = 300000" the part
        // before the first " = " is kept, giving "PenWidth".
        if (line.startsWith("  ") && line.contains(" = "))
            keys.append(line.trimmed().section(" = ", 0, 0));
    }
    return keys;
}

class TextTest : public testing::Test {
protected:
    // The shape is created without a parent, so the fixture's list owns it and the returned
    // pointer stays valid to the end of the test. The text is set after creation and so goes
    // through the same setter as a later edit.
    TLText* createText(const QString& text, int x = 1000000, int y = 2000000) {
        TLText* shape = TLText::CreateAt(nullptr, &draft, x, y);
        shape->SetText(text);
        owned.emplace_back(shape);
        return shape;
    }

    // Declared before the list of shapes, so that it is destroyed after the shapes that refer to
    // it.
    ScaledDraft draft;
    std::vector<TLOwned<TLShape>> owned;
};

} // namespace

// --- The walk over marked text ---

TEST(TextLayout, MarkParsingTable) {
    using K = TTextPart::Kind;
    // The fields of a part are kind, row, start column, end column and glyph character. Columns
    // and rows count from 1, and the end column is the one after the last character covered: in
    // "A", overline, "B" the run is 1 to 2 and covers only "A". Neighbouring marks of one kind
    // join into one run. A glyph has no end column; its column is the one after its blanks, so
    // behind "A" and three blanks it is 5.
    const struct {
        QString text;
        QString display;
        QList<TTextPart> parts;
    } cases[] = {
        {"AB", "AB", {}},
        {"A" + kOver + "B", "AB", {{K::Overline, 1, 1, 2, 0}}},
        {"AB" + kOver, "AB", {{K::Overline, 1, 2, 3, 0}}},
        {"A" + kUnder + "B" + kUnder + "C", "ABC", {{K::Underline, 1, 1, 3, 0}}},
        // Only the first mark after a character counts.
        {"A" + kOver + kUnder + "B", "AB", {{K::Overline, 1, 1, 2, 0}}},
        // A mark that follows no character is dropped.
        {kOver + "A", "A", {}},
        {"A\r\n" + kUnder + "B", "A\r\nB", {}},
        // An underline next to an overline, in either order: each covers only its own characters.
        {"A" + kOver + "B" + kUnder + "C", "ABC", {{K::Overline, 1, 1, 2, 0}, {K::Underline, 1, 2, 3, 0}}},
        {"A" + kUnder + "B" + kOver, "AB", {{K::Underline, 1, 1, 2, 0}, {K::Overline, 1, 2, 3, 0}}},
        {"A" + kOver + "B" + kOver + "C" + kUnder + "D" + kOver,
         "ABCD",
         {{K::Overline, 1, 1, 3, 0}, {K::Underline, 1, 3, 4, 0}, {K::Overline, 1, 4, 5, 0}}},
        // A line break ends the run; rows count from 1.
        {"A" + kOver + "\r\nB" + kUnder, "A\r\nB", {{K::Overline, 1, 1, 2, 0}, {K::Underline, 2, 1, 2, 0}}},
        // Every kind of line break becomes CR LF; LF CR is one break, LF LF two.
        {"A\nB\rC\n\rD\r\nE\n\nF", "A\r\nB\r\nC\r\nD\r\nE\r\n\r\nF", {}},
        // An arrow becomes the blanks and a glyph after them; a mark on it covers the blanks.
        {"A" + kUp + "B", "A   B", {{K::Glyph, 1, 5, 0, kSymbolArrowUp}}},
        {kDown + kOver, "   ", {{K::Glyph, 1, 4, 0, kSymbolArrowDown}, {K::Overline, 1, 1, 4, 0}}},
        {"X\r\n" + kUp, "X\r\n   ", {{K::Glyph, 2, 4, 0, kSymbolArrowUp}}},
    };
    for (const auto& c : cases) {
        // A fixed answer of three blanks per arrow keeps this table free of fonts and makes its
        // columns exact.
        const TTextLayout layout = LayoutMarkedText(c.text, [] { return 3; });
        EXPECT_EQ(layout.displayText, c.display) << c.text.toStdString();
        EXPECT_EQ(layout.parts, c.parts) << c.text.toStdString();
    }
}

TEST(TextLayout, ArrowWidthIsAskedOnceAndOnlyForArrows) {
    int asked = 0;
    const auto blanks = [&asked] {
        ++asked;
        return 2;
    };
    // Marks and line breaks alone must not trigger the callback, because in real use it costs font
    // measurements.
    LayoutMarkedText("AB" + kOver + "\r\nC", blanks);
    EXPECT_EQ(asked, 0);
    // Three arrows on two rows share one answer: the count is kept for the whole text, not asked
    // again on a new line.
    const TTextLayout layout = LayoutMarkedText(kUp + "x" + kDown + "\r\n" + kUp, blanks);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(layout.displayText, "  x  \r\n  ");
}

TEST(TextLayout, ArrowBlankCountRoundsUpAndNeverDividesByZero) {
    // Any remainder adds a blank, so 11 / 5 gives 3 and the arrow still fits its gap. An arrow
    // without width needs no blanks, but a blank without width gives 1 whatever the arrow
    // measures.
    const struct {
        int arrow;
        int blank;
        int count;
    } cases[] = {
        {10, 5, 2}, {11, 5, 3}, {4, 5, 1}, {0, 5, 0}, {10, 0, 1}, {0, 0, 1}, {2000000000, 3, 666666667}};
    for (const auto& c : cases)
        EXPECT_EQ(ArrowBlankCount(c.arrow, c.blank), c.count) << c.arrow << "/" << c.blank;
}

// --- Creation, setters and the box ---

TEST_F(TextTest, CreateAtGivesTheDefaultsAndTheCommonConstructorNone) {
    TLText* text = createText(QString());
    EXPECT_EQ(text->GetFontName(), kTahoma);
    EXPECT_EQ(text->GetTextHeight(), 3000000);
    EXPECT_EQ(text->GetTextColor(), clBlack);
    EXPECT_EQ(text->GetTextDirection(), Cad::tdLeftRight);
    EXPECT_FALSE(text->GetFramed());
    // The two nodes are opposite corners of the text's box: node 0 the upper left and node 1 the
    // lower right.
    ASSERT_EQ(text->NodeCount(), 2);
    // An empty text measures nothing: both corners lie on the point given.
    EXPECT_EQ(nodePoint(text, 0), (TPoint{1000000, 2000000}));
    EXPECT_EQ(nodePoint(text, 1), (TPoint{1000000, 2000000}));
    EXPECT_EQ(text->GetTextOrigin(), (TPoint{1000000, 2000000}));
    EXPECT_EQ(text->GetDescription(), "Text");

    // The common constructor leaves font and height unset; only CreateAt fills in the defaults.
    // Code that creates a text this way has to set both itself.
    auto* plain = TLBase::Create<TLText>(nullptr, &draft, QString());
    owned.emplace_back(plain);
    EXPECT_EQ(plain->GetFontName(), QString());
    EXPECT_EQ(plain->GetTextHeight(), 0);
    EXPECT_EQ(plain->GetText(), QString());
    EXPECT_FALSE(plain->GetFramed());

    TLSymbolText* glyph = TLSymbolText::CreateAt(nullptr, &draft, 0, 0);
    owned.emplace_back(glyph);
    EXPECT_EQ(glyph->GetFontName(), kSymbol);
}

TEST_F(TextTest, TextSetterDropsOneTrailingLineBreakAndIgnoresTheSameText) {
    TLText* text = createText("AB\r\n");
    EXPECT_EQ(text->GetText(), "AB");
    draft.ClearReports();
    text->SetText("AB");
    // The trailing break is dropped before the comparison with the current text, so this counts as
    // the same text and reports nothing.
    text->SetText("AB\r\n");
    EXPECT_EQ(draft.ChangeCount(text), 0);
    // Only one break is dropped, so a text can still end in an empty line: of two breaks one
    // remains.
    text->SetText("AB\r\n\r\n");
    EXPECT_EQ(text->GetText(), "AB\r\n");
    EXPECT_GT(draft.ChangeCount(text), 0);
}

TEST_F(TextTest, BoxFollowsTheMeasuredDisplayText) {
    TLText* text = createText("Ventil 1V1" + kOver + "\nZylinder", 5000000, 7000000);
    EXPECT_EQ(text->GetDisplayText(), "Ventil 1V1\r\nZylinder");
    // The display text is measured, not the raw text: the overline mark takes no width, and the
    // single LF has already become CR LF.
    const QSize extent = measure(text->GetDisplayText());
    EXPECT_EQ(nodePoint(text, 0), (TPoint{5000000, 7000000}));
    EXPECT_EQ(nodePoint(text, 1), (TPoint{5000000 + extent.width(), 7000000 + extent.height()}));
    const TRect box{5000000, 7000000, 5000000 + extent.width(), 7000000 + extent.height()};
    EXPECT_EQ(text->GetOwnRect(), box);

    // A change of height or font remeasures the box. Node 0 stays where it is and node 1 moves, so
    // the text grows to the right and downwards.
    text->SetTextHeight(5000000);
    const QSize larger = measure(text->GetDisplayText(), false, 5000000);
    EXPECT_EQ(nodePoint(text, 1), (TPoint{5000000 + larger.width(), 7000000 + larger.height()}));
    text->SetFontName("Times New Roman");
    const QSize serif = GetTextExtentModel(text->GetDisplayText(), 5000000, false, 96, "Times New Roman");
    EXPECT_EQ(nodePoint(text, 1), (TPoint{5000000 + serif.width(), 7000000 + serif.height()}));
}

TEST_F(TextTest, TextSizeSetsTheHeight) {
    TLText* text = createText("A");
    text->SetTextSize(12);
    EXPECT_EQ(text->GetTextSize(), 12);
    EXPECT_EQ(text->GetTextHeight(), 16);
}

TEST_F(TextTest, SelectedTextGetsHandlesOnItsNewBox) {
    TLText* text = createText("A");
    text->Select();
    text->SetText("A much longer text");
    // Handle 2 sits on node 1, the corner that moves when the text grows. Handle 0 would stay in
    // place and show nothing.
    TLGrabHandle* corner = text->FindGrabHandle(2);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPosition(), nodePoint(text, 1));
    // Handles are children of the shape like glyphs and lines. Rebuilding the box must leave four
    // of them, neither losing the old set nor adding a second one.
    EXPECT_EQ(childrenOf<TLGrabHandle>(text).size(), 4);
}

// --- Over- and underlines ---

TEST_F(TextTest, OverAndUnderlinesLieOverTheirOwnCharacters) {
    // Three runs result: an overline on "A", an underline on "B" and, in row 2, an underline on
    // "D". "C" has no mark and so no line.
    TLText* text = createText("A" + kOver + "B" + kUnder + "C\r\nD" + kUnder);
    // Set after the text, so the colour has to reach lines that already exist or are built anew.
    text->SetTextColor(TColor(0x0000FF));
    const QList<TLSymbolTextLine*> lines = childrenOf<TLSymbolTextLine>(text);
    ASSERT_EQ(lines.size(), 3);
    const TPoint o = text->GetTextOrigin();
    EXPECT_EQ(o, nodePoint(text, 0));
    const int wA = measure("A").width();
    // The end of "B" comes from measuring the whole prefix "AB", not from adding the widths of
    // single letters, which need not give the same sum.
    const int wAB = measure("AB").width();
    const int wD = measure("D").width();
    // An overline lies at the top of its row and an underline one text height below it. Row 2
    // starts LineAdvance(kHeight) lower, so its underline lies at that distance plus kHeight.
    const struct {
        bool underline;
        int row, start, end;
        TPoint p0, p1;
    } expected[] = {
        {false, 1, 1, 2, {o.x, o.y}, {o.x + wA, o.y}},
        {true, 1, 2, 3, {o.x + wA, o.y + kHeight}, {o.x + wAB, o.y + kHeight}},
        {true,
         2,
         1,
         2,
         {o.x, o.y + LineAdvance(kHeight) + kHeight},
         {o.x + wD, o.y + LineAdvance(kHeight) + kHeight}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]->GetIsUnderline(), expected[i].underline);
        EXPECT_EQ(lines[i]->GetRow(), expected[i].row);
        EXPECT_EQ(lines[i]->GetStartColumn(), expected[i].start);
        EXPECT_EQ(lines[i]->GetEndColumn(), expected[i].end);
        EXPECT_EQ(nodePoint(lines[i], 0), expected[i].p0);
        EXPECT_EQ(nodePoint(lines[i], 1), expected[i].p1);
        // The stroke grows with the text: 3000000 / 20 = 150000, or 0.15 mm.
        EXPECT_EQ(lines[i]->GetPenWidth(), kHeight / 20);
        EXPECT_EQ(lines[i]->GetPenColor(), TColor(0x0000FF));
        EXPECT_EQ(lines[i]->GetArrowStyle(), Cad::asNone);
    }
}

TEST_F(TextTest, EditingTheTextReplacesItsLinesAndGlyphs) {
    TLText* text = createText("A" + kOver + kUp);
    // One overline and one glyph. The text is not selected, so no handles are counted among the
    // children.
    EXPECT_EQ(text->ChildCount(), 2);
    text->SetText("plain");
    EXPECT_EQ(text->ChildCount(), 0);
    // Two arrows in a row stay two glyphs, whereas marks on neighbouring characters would join
    // into one line.
    text->SetText(kDown + kDown + "x" + kUnder);
    EXPECT_EQ(childrenOf<TLSymbolText>(text).size(), 2);
    EXPECT_EQ(childrenOf<TLSymbolTextLine>(text).size(), 1);
}

// --- Arrow glyphs ---

TEST_F(TextTest, ArrowLeavesAGapAndItsGlyphSitsOverIt) {
    TLText* text = createText("A" + kUp + "B" + kDown);
    const int n = blanksPerArrow();
    const QString gap(n, u' ');
    EXPECT_EQ(text->GetDisplayText(), "A" + gap + "B" + gap);
    const QList<TLSymbolText*> glyphs = childrenOf<TLSymbolText>(text);
    ASSERT_EQ(glyphs.size(), 2);
    EXPECT_EQ(glyphs[0]->GetText(), QString(QChar(kSymbolArrowUp)));
    EXPECT_EQ(glyphs[1]->GetText(), QString(QChar(kSymbolArrowDown)));
    // A glyph's column is the one after its gap. With n = 3, "A" is column 1, the gap 2 to 4 and
    // the glyph's column 5; "B" stands there, its gap fills 6 to 8, and the second glyph gets
    // column 9.
    EXPECT_EQ(glyphs[0]->GetColumn(), 2 + n);
    EXPECT_EQ(glyphs[1]->GetColumn(), 3 + 2 * n);

    const TPoint o = text->GetTextOrigin();
    const int arrowWidth = measure(QString(QChar(kSymbolArrowUp)), false, kHeight, kSymbol).width();
    // Both ends of the gap are measured as prefixes of the display text, the way the text itself
    // is laid out.
    const int gapStart = o.x + measure("A").width();
    const int gapEnd = o.x + measure("A" + gap).width();
    // Holds because the number of blanks is rounded up; it is what keeps the glyph from touching
    // the letter before it.
    EXPECT_GE(gapEnd - gapStart, arrowWidth);
    const TLSymbolText* glyph = glyphs[0];
    EXPECT_EQ(glyph->GetFontName(), kSymbol);
    EXPECT_EQ(glyph->GetTextHeight(), kHeight);
    EXPECT_EQ(glyph->GetOwnRect().width(), arrowWidth);
    // The glyph ends where the gap ends and so lies inside it.
    EXPECT_EQ(glyph->GetTextOrigin().x + arrowWidth, gapEnd);
    EXPECT_GE(glyph->GetTextOrigin().x, gapStart);
    EXPECT_EQ(glyph->GetTextOrigin().y, o.y);
}

TEST_F(TextTest, ArrowOnTheSecondLineLiesOneLineAdvanceLower) {
    TLText* text = createText(kUp + "\r\n" + kUp);
    const QList<TLSymbolText*> glyphs = childrenOf<TLSymbolText>(text);
    ASSERT_EQ(glyphs.size(), 2);
    EXPECT_EQ(glyphs[1]->GetRow(), 2);
    // The text in front of the second glyph within its own row. Only the current row counts for X,
    // so both glyphs start at the same X.
    const QSize prefix = measure(QString(blanksPerArrow(), u' '));
    EXPECT_EQ(glyphs[1]->GetTextOrigin().x, glyphs[0]->GetTextOrigin().x);
    EXPECT_EQ(glyphs[1]->GetTextOrigin().y - glyphs[0]->GetTextOrigin().y, LineAdvance(prefix.height()));
}

TEST_F(TextTest, GlyphsFollowTheLookOfTheirText) {
    TLText* text = createText("x" + kUp);
    text->SetTextColor(TColor(0x00FF00));
    TLSymbolText* glyph = childrenOf<TLSymbolText>(text).value(0);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetTextColor(), TColor(0x00FF00));
    text->SetTextHeight(6000000);
    // Fetched again because a change of the text's look may replace its glyphs, and the pointer
    // from before could then refer to a deleted object.
    glyph = childrenOf<TLSymbolText>(text).value(0);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetTextHeight(), 6000000);
    // The gap is counted anew for the new height, since the arrow and the blank need not grow in
    // exact proportion.
    EXPECT_EQ(text->GetDisplayText(), "x" + QString(blanksPerArrow(6000000), u' '));
    // The glyph's box stays at the text's corner, whatever the glyph shows.
    EXPECT_EQ(nodePoint(glyph, 0), nodePoint(text, 0));
    // A glyph keeps the Symbol face.
    glyph->ApplyFontName("Arial");
    EXPECT_EQ(glyph->GetFontName(), kSymbol);
}

// --- Direction and quarter turns ---

TEST_F(TextTest, QuarterTurnMakesTheTextRunUpwardsAndBack) {
    TLText* text = createText("AB" + kOver + "C" + kUp);
    // A QPointer becomes null when its object is deleted, so it can show later that the turn
    // replaced the glyph rather than moved it.
    const QPointer<TLSymbolText> before = childrenOf<TLSymbolText>(text).value(0);
    ASSERT_FALSE(before.isNull());
    text->RotateLeft(0, 0);
    EXPECT_EQ(text->GetTextDirection(), Cad::tdBottomTop);
    EXPECT_EQ(text->GetEscapement(), 90);
    const QSize upright = measure(text->GetDisplayText(), true);
    const TRect box = text->GetOwnRect();
    EXPECT_EQ(box.width(), upright.width());
    EXPECT_EQ(box.height(), upright.height());
    const TPoint o = text->GetTextOrigin();
    // Upward text starts at the lower left corner of its box and runs towards smaller Y.
    EXPECT_EQ(o, (TPoint{box.left, box.bottom}));

    // Its parts were rebuilt for the upward direction.
    const QList<TLSymbolText*> glyphs = childrenOf<TLSymbolText>(text);
    ASSERT_EQ(glyphs.size(), 1);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(glyphs[0]->GetTextDirection(), Cad::tdBottomTop);
    // The text up to the end of the gap. In a vertical measurement its height is the distance run
    // upwards from the origin.
    const QSize prefix = measure("ABC" + QString(blanksPerArrow(), u' '), true);
    const QSize arrow = measure(QString(QChar(kSymbolArrowUp)), true, kHeight, kSymbol);
    // The same rule as for horizontal text, turned: the glyph ends where the gap ends. Its own
    // start therefore lies one arrow length back from there, which upwards means a larger Y.
    EXPECT_EQ(glyphs[0]->GetTextOrigin(), (TPoint{o.x, o.y - prefix.height() + arrow.height()}));
    const QList<TLSymbolTextLine*> lines = childrenOf<TLSymbolTextLine>(text);
    ASSERT_EQ(lines.size(), 1);
    // The overline of "B" runs from the end of "A" to the end of "AB". It lies at the X of the
    // origin, because the tops of the letters now face left.
    EXPECT_EQ(nodePoint(lines[0], 0), (TPoint{o.x, o.y - measure("A", true).height()}));
    EXPECT_EQ(nodePoint(lines[0], 1), (TPoint{o.x, o.y - measure("AB", true).height()}));

    // A locked text must ignore the turn completely, direction and box alike; after unlocking, the
    // same call works.
    text->SetLocked(true);
    text->RotateRight(0, 0);
    EXPECT_EQ(text->GetTextDirection(), Cad::tdBottomTop);
    EXPECT_EQ(text->GetOwnRect(), box);
    text->SetLocked(false);
    text->RotateRight(0, 0);
    EXPECT_EQ(text->GetTextDirection(), Cad::tdLeftRight);
    // Only the size is compared after the way back. The box is measured afresh for horizontal
    // text, and that size is what it must have.
    const QSize across = measure(text->GetDisplayText());
    EXPECT_EQ(text->GetOwnRect().width(), across.width());
    EXPECT_EQ(text->GetOwnRect().height(), across.height());
}

TEST_F(TextTest, UnderlineOfUpwardTextLiesOnTheRightOfItsLine) {
    TLText* text = createText("A\r\nB" + kUnder);
    text->SetTextDirection(Cad::tdBottomTop);
    text->UpdateBounds();
    const TPoint o = text->GetTextOrigin();
    const TLSymbolTextLine* line = childrenOf<TLSymbolTextLine>(text).value(0);
    ASSERT_NE(line, nullptr);
    // In upward text further rows lie to the right, so row 2 starts one line advance from the
    // origin. Its underline lies one text height beyond, on the side where the feet of the letters
    // are.
    const int x = o.x + LineAdvance(kHeight) + kHeight;
    EXPECT_EQ(nodePoint(line, 0), (TPoint{x, o.y}));
    // Only "B" counts for the length. The "A" belongs to the first row, so the line starts at the
    // Y of the origin.
    EXPECT_EQ(nodePoint(line, 1), (TPoint{x, o.y - measure("B", true).height()}));
}

// --- Handles, style appliers, the pen colour of frames, cloning ---

TEST_F(TextTest, DraggingAHandleMovesTheWholeText) {
    TLText* text = createText("Ab" + kOver + kUp);
    text->Select();
    const TRect box = text->GetOwnRect();
    const TPoint lineStart = nodePoint(childrenOf<TLSymbolTextLine>(text).value(0), 0);
    TLGrabHandle* handle = text->FindGrabHandle(2);
    ASSERT_NE(handle, nullptr);
    // Handle 2 is a corner, but dragging it must not resize the text, whose size follows from its
    // content and font. The whole box moves by the distance dragged.
    handle->DragTo({handle->GetPosition().x + 3000000, handle->GetPosition().y - 1000000});
    EXPECT_EQ(text->GetOwnRect(),
              (TRect{box.left + 3000000, box.top - 1000000, box.right + 3000000, box.bottom - 1000000}));
    // The line is a separate child with nodes of its own, so it has to be carried along by the
    // same distance.
    EXPECT_EQ(nodePoint(childrenOf<TLSymbolTextLine>(text).value(0), 0),
              (TPoint{lineStart.x + 3000000, lineStart.y - 1000000}));
    // The handles that were not dragged must follow as well.
    EXPECT_EQ(text->FindGrabHandle(0)->GetPosition(), nodePoint(text, 0));
}

TEST_F(TextTest, StyleAppliersReachUnlockedTextsOnly) {
    TLText* text = createText("Abc");
    // The Apply methods respect the lock; the second round with a locked text must leave the
    // values of the first in place.
    text->ApplyTextHeight(4000000);
    text->ApplyTextColor(TColor(0x0000FF));
    text->ApplyFontName("Arial");
    EXPECT_EQ(text->GetTextHeight(), 4000000);
    EXPECT_EQ(text->GetTextColor(), TColor(0x0000FF));
    EXPECT_EQ(text->GetFontName(), "Arial");
    text->SetLocked(true);
    text->ApplyTextHeight(5000000);
    text->ApplyTextColor(clBlack);
    text->ApplyFontName("Tahoma");
    EXPECT_EQ(text->GetTextHeight(), 4000000);
    EXPECT_EQ(text->GetTextColor(), TColor(0x0000FF));
    EXPECT_EQ(text->GetFontName(), "Arial");
}

TEST_F(TextTest, FramedSetsTheDefaultPenColourExceptWhileLoading) {
    TLText* text = createText("A");
    text->SetPenColor(TColor(0x0000FF));
    text->SetFramed(true);
    // Switching the frame on discards the pen colour set before, so a caller who wants a coloured
    // frame has to set the colour afterwards.
    EXPECT_EQ(text->GetPenColor(), clDefault);

    text->SetPenColor(TColor(0x0000FF));
    // While loading, the colour must survive: PenColor is written ahead of Framed, so the colour
    // from the file is already in place when the frame is read.
    text->BeginLoad();
    text->SetFramed(true);
    text->SetFramed(false);
    EXPECT_EQ(text->GetPenColor(), TColor(0x0000FF));
}

TEST_F(TextTest, CloneCopiesTheTextAndKeepsThePenColour) {
    TLText* text = createText("Sensor" + kUp + "1" + kOver, 3000000, 4000000);
    text->SetTextHeight(4000000);
    text->SetTextColor(TColor(0x008000));
    text->SetFramed(true);
    // Has to come after SetFramed, which would replace the colour by clDefault. Cloning faces the
    // same order problem when it copies the frame.
    text->SetPenColor(TColor(0x0000FF));
    text->SetTextDirection(Cad::tdBottomTop);
    // A shallow clone needs its glyph and line just as a deep one does. Exactly one of each is
    // expected, so copying the children and building them from the text must not add up to two.
    for (bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        auto* clone = qobject_cast<TLText*>(text->Clone(nullptr, deep));
        ASSERT_NE(clone, nullptr);
        owned.emplace_back(clone);
        EXPECT_EQ(clone->GetText(), text->GetText());
        EXPECT_EQ(clone->GetFontName(), kTahoma);
        EXPECT_EQ(clone->GetTextHeight(), 4000000);
        EXPECT_EQ(clone->GetTextColor(), TColor(0x008000));
        EXPECT_EQ(clone->GetTextDirection(), Cad::tdBottomTop);
        EXPECT_TRUE(clone->GetFramed());
        EXPECT_EQ(clone->GetPenColor(), TColor(0x0000FF));
        EXPECT_EQ(clone->GetOwnRect(), text->GetOwnRect());
        EXPECT_EQ(childrenOf<TLSymbolText>(clone).size(), 1);
        EXPECT_EQ(childrenOf<TLSymbolTextLine>(clone).size(), 1);
    }
}

// --- Drawing text ---

TEST_F(TextTest, WritesItsKeysInOrder) {
    TLText* text = createText("x" + kOver + kUp);
    // The keys come in layers: those common to drawing shapes first, then those of the text, then
    // those of the glyph. The order is compared too, not just the set.
    const QStringList drawingShapeKeys{"Locked",   "Visible", "BrushColor", "BrushStyle",
                                       "PenColor", "PenMode", "PenStyle",   "PenWidth"};
    const QStringList textKeys = drawingShapeKeys + QStringList{"FontName",  "TextHeight",    "Text",
                                                                "TextColor", "TextDirection", "Framed"};
    EXPECT_EQ(ownKeys(text->SaveToString()), textKeys);
    TLSymbolText* glyph = childrenOf<TLSymbolText>(text).value(0);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(ownKeys(glyph->SaveToString()), textKeys + QStringList({"Column", "Row"}));
    TLSymbolTextLine* line = childrenOf<TLSymbolTextLine>(text).value(0);
    ASSERT_NE(line, nullptr);
    // A line writes neither row nor columns, so these cannot come back from a file; the reading
    // test below expects row 0 for that reason.
    EXPECT_EQ(ownKeys(line->SaveToString()),
              drawingShapeKeys + QStringList({"ArrowStyle", "ArrowHeadLength"}));

    const QString written = text->SaveToString();
    EXPECT_TRUE(written.contains("  TextDirection = tdLeftRight\r\n"));
    EXPECT_TRUE(written.contains("  TextColor = clBlack\r\n"));
    EXPECT_TRUE(written.contains("  Framed = False\r\n"));
    // Nodes first, then the glyph and the line as nested objects.
    EXPECT_LT(written.indexOf("object TLNode"), written.indexOf(": TLSymbolTextLine"));
    // The line break in the second search is needed because ": TLSymbolText" alone would also
    // match the start of ": TLSymbolTextLine".
    EXPECT_LT(written.indexOf(": TLSymbolTextLine"), written.indexOf(": TLSymbolText\r\n"));
}

TEST(TextReading, ReadTextKeepsTheChildrenOfTheFileAndItsPenColour) {
    // The file's line lies elsewhere than a rebuild would put it, and the text holds no arrow although a
    // glyph is there: reading keeps both as they are.
    const QString file = "object LText1: TLText\r\n"
                         "  PenColor = clRed\r\n"
                         "  FontName = 'Tahoma'\r\n"
                         "  TextHeight = 3000000\r\n"
                         "  Text = 'A" +
                         kOver +
                         "B'\r\n"
                         "  TextColor = clBlue\r\n"
                         "  TextDirection = tdLeftRight\r\n"
                         "  Framed = True\r\n"
                         "  object TLNode\r\n    X = 0\r\n    Y = 0\r\n  end\r\n"
                         "  object TLNode\r\n    X = 1\r\n    Y = 1\r\n  end\r\n"
                         "  object LSymbolTextLine1: TLSymbolTextLine\r\n"
                         "    object TLNode\r\n      X = 7\r\n      Y = 8\r\n    end\r\n"
                         "    object TLNode\r\n      X = 900\r\n      Y = 8\r\n    end\r\n"
                         "  end\r\n"
                         "  object LSymbolText1: TLSymbolText\r\n"
                         "    FontName = 'Symbol'\r\n"
                         "    Text = '" +
                         QString(QChar(kSymbolArrowUp)) +
                         "'\r\n"
                         "    Column = 2\r\n"
                         "    Row = 1\r\n"
                         "  end\r\n"
                         "end\r\n";
    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
    root->GetReaderClass()(false)->ReadFromText(root.get(), file);
    auto* text = qobject_cast<TLText*>(root->GetChildren().value(0));
    ASSERT_NE(text, nullptr);
    // Colour values hold red in the lowest byte, so clRed is 0x0000FF. Framed = True comes later
    // in the file and must not replace the colour.
    EXPECT_EQ(text->GetPenColor(), TColor(0x0000FF));
    EXPECT_TRUE(text->GetFramed());
    EXPECT_EQ(text->GetDisplayText(), "AB");
    const QSize extent = GetTextExtentModel("AB", kHeight, false, root->GetDPIX(), kTahoma);
    // The file puts node 1 at (1, 1), but the box is not taken from there: after loading it has
    // the measured size of "AB".
    EXPECT_EQ(text->GetOwnRect(), (TRect{0, 0, extent.width(), extent.height()}));
    // Building the parts from the text would give one overline and no glyph. Two children show
    // that those of the file were kept.
    ASSERT_EQ(text->ChildCount(), 2);
    auto* line = qobject_cast<TLSymbolTextLine*>(text->GetChild(0));
    ASSERT_NE(line, nullptr);
    // The row is not part of the file, so a line that was read keeps 0. Lines built from the text
    // count rows from 1, which makes the two kinds distinguishable.
    EXPECT_EQ(line->GetRow(), 0);
    EXPECT_EQ(line->NodePoint(0), (TPoint{7, 8}));
    EXPECT_EQ(line->NodePoint(1), (TPoint{900, 8}));
    auto* glyph = qobject_cast<TLSymbolText*>(text->GetChild(1));
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->GetColumn(), 2);
    EXPECT_EQ(glyph->GetTextHeight(), kHeight); // taken over from the text
    // clBlue of the text: the glyph has no TextColor key of its own either.
    EXPECT_EQ(glyph->GetTextColor(), TColor(0xFF0000));

    // Editing the text afterwards replaces them.
    text->SetText("A" + kUnder + "B" + kOver);
    ASSERT_EQ(text->ChildCount(), 2);
    EXPECT_EQ(childrenOf<TLSymbolTextLine>(text).size(), 2);
    EXPECT_EQ(childrenOf<TLSymbolTextLine>(text).value(0)->GetRow(), 1);
}

namespace {

// A glyph that counts how often it lays itself out.
class TLCountingSymbolText : public TLSymbolText {
    Q_OBJECT
public:
    using TLSymbolText::TLSymbolText;
    // Counts and then does the normal layout, so the shapes read in the test end up with real
    // positions that can be compared.
    void UpdateLayout() override {
        ++s_layouts;
        TLSymbolText::UpdateLayout();
    }
    // One counter for the whole class, since the reader creates the objects itself. It outlives a
    // test, so it has to be reset before each measurement.
    static inline int s_layouts = 0;
};

// The shapes of a shape text read into a fresh help shape.
class ReadShapes {
public:
    // Keeps the root alive for as long as the shapes are looked at. The destructor frees it, so a
    // pointer from text() must not be used after this object is gone.
    explicit ReadShapes(const QString& text) : m_root(TLBase::Create<TLHelpShape>()) {
        m_root->GetReaderClass()(false)->ReadFromText(m_root, text);
    }
    ~ReadShapes() { m_root->Free(); }
    // Null when nothing was read or when the first shape is not a text; callers check this before
    // going on.
    TLText* text() const { return qobject_cast<TLText*>(m_root->GetChildren().value(0)); }

private:
    TLHelpShape* m_root;
};

} // namespace

TEST(TextReading, ManyGlyphsLoadWithOneLayoutAtTheEndOfTheLoad) {
    // The reader finds classes by the name in the file, so the counting class must be registered
    // before the changed text is read.
    TLClassList::RegisterClass<TLCountingSymbolText>();
    constexpr int glyphCount = 300;
    auto* source = TLBase::Create<TLHelpShape>();
    // The help shape serves as parent and as draft, so freeing it at the end also covers the
    // original text.
    TLText* original = TLText::CreateAt(source, source, 1000000, 2000000);
    original->SetText("A" + kUp.repeated(glyphCount / 2) + "\r\n" + kDown.repeated(glyphCount / 2) + "B");
    const QList<TLSymbolText*> originalGlyphs = childrenOf<TLSymbolText>(original);
    ASSERT_EQ(originalGlyphs.size(), glyphCount);
    QString written = original->SaveToString();
    ASSERT_EQ(written.count("object TLSymbolText\r\n"), glyphCount);
    // Glyphs are written without a name, so the class follows "object " directly. The line break
    // in the pattern keeps TLSymbolTextLine from matching, and the count checked above shows that
    // the replacement reaches all 300 glyphs.
    written.replace("object TLSymbolText\r\n", "object TLCountingSymbolText\r\n");

    TLCountingSymbolText::s_layouts = 0;
    const ReadShapes read(written);
    // A few layouts a glyph at most, not one for every change of every other glyph.
    EXPECT_GE(TLCountingSymbolText::s_layouts, glyphCount);
    // The limit is 1200 for 300 glyphs. If each glyph caused a layout of all the others, the count
    // would be about 300 * 300 = 90000.
    EXPECT_LE(TLCountingSymbolText::s_layouts, 4 * glyphCount);
    TLText* text = read.text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDisplayText(), original->GetDisplayText());
    EXPECT_EQ(text->GetOwnRect(), original->GetOwnRect());
    const QList<TLSymbolText*> glyphs = childrenOf<TLSymbolText>(text);
    ASSERT_EQ(glyphs.size(), glyphCount);
    for (int i = 0; i < glyphCount; ++i) {
        // Few layouts are worth nothing if the result is wrong, so the positions are compared with
        // those of the original, which was built by SetText and not read.
        EXPECT_EQ(glyphs[i]->GetTextOrigin(), originalGlyphs[i]->GetTextOrigin()) << i;
        EXPECT_EQ(glyphs[i]->GetOwnRect(), originalGlyphs[i]->GetOwnRect()) << i;
    }
    source->Free();
}

// Values at the edges of 32 bits are read and kept; what is computed from them stays defined.
TEST(TextReading, ValuesAtTheEdgesOf32BitsAreKeptAsRead) {
    const struct {
        const char* file;
        // The checks are functions returning nothing, as ASSERT needs. A failed ASSERT leaves only
        // its own check, and the loop goes on with the next file.
        std::function<void(const TLText&)> check;
    } cases[] = {
        {"fuzz/symboltext-row-column-smallest.txt",
         [](const TLText& text) {
             const TLSymbolText* glyph = childrenOf<TLSymbolText>(&text).value(0);
             ASSERT_NE(glyph, nullptr);
             // Row and column are expected unchanged, although a layout counts both from 1; such a
             // value must not be corrected on reading.
             EXPECT_EQ(glyph->GetRow(), INT32_MIN);
             EXPECT_EQ(glyph->GetColumn(), INT32_MIN);
         }},
        {"fuzz/symboltext-nodes-far-apart.txt",
         [](const TLText& text) {
             const TLSymbolText* glyph = childrenOf<TLSymbolText>(&text).value(0);
             ASSERT_NE(glyph, nullptr);
             EXPECT_EQ(glyph->NodePoint(0), (TPoint{-2000000000, -2000000000}));
             EXPECT_EQ(glyph->GetColumn(), 5);
         }},
        {"fuzz/text-line-count-times-height.txt",
         [](const TLText& text) {
             // The height is kept too, although 4 * 2000000000 = 8000000000 is far above the
             // 32-bit limit of 2147483647. Only the box computed from it is limited.
             EXPECT_EQ(text.GetTextHeight(), 2000000000);
             EXPECT_EQ(text.GetDisplayText(), "a\r\nb\r\nc\r\nd");
             // Four lines of this height pass 32 bits: the box ends where the model ends.
             EXPECT_EQ(text.GetOwnRect().bottom, INT32_MAX);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadShapes read(QString::fromUtf8(readTestData(c.file)));
        ASSERT_NE(read.text(), nullptr);
        c.check(*read.text());
    }
}

// --- Painting ---

namespace {

const QRgb kWhite = qRgb(255, 255, 255);

// Paints on a fresh white image, so that any other colour comes from the shape. The second pass
// goes on top of the first and adds what belongs to the selection.
QImage paintShape(TLShape* shape, bool secondPass = false, QSize size = {400, 300}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    shape->Draw(painter, false);
    if (secondPass)
        shape->Draw(painter, true);
    // Ends painting before the image is returned, so that no painter is still active on it.
    painter.end();
    return image;
}

// The bounding box of every pixel that is not white within area.
QRect inkBounds(const QImage& image, QRect area = {}) {
    if (area.isNull())
        area = image.rect();
    // Cuts the area down to the image, because callers pass strips that may reach past its edge
    // and pixel() needs valid coordinates.
    area &= image.rect();
    // Starts as a null rectangle, and uniting with one gives the other operand. Without any ink it
    // stays null, and callers test that with isEmpty().
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kWhite)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A QRect made from two points includes both, so the result is one pixel wider and higher than the
// difference of the edges.
QRect pixelRect(const TRect& r) {
    return QRect(QPoint(pixels(r.left), pixels(r.top)), QPoint(pixels(r.right), pixels(r.bottom)));
}

} // namespace

TEST_F(TextTest, PaintsTheTextInsideItsBoxInItsColour) {
    TLText* text = createText("HgH\r\nH", 5000000, 5000000);
    text->SetTextColor(TColor(0x0000FF));
    const QImage image = paintShape(text);
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    // One pixel of tolerance on each side allows for rounding and for the soft edges of the
    // letters.
    EXPECT_TRUE(pixelRect(text->GetOwnRect()).adjusted(-1, -1, 1, 1).contains(ink));
    // The second line starts one line advance (of the font height in pixels) lower.
    EXPECT_GE(ink.bottom(), 50 + LineAdvance(30) + 15);
    bool red = false;
    // One strongly red pixel is enough. The limits leave out the pale edge pixels, where the
    // colour is mixed with white.
    for (int y = ink.top(); y <= ink.bottom() && !red; ++y)
        for (int x = ink.left(); x <= ink.right() && !red; ++x)
            red = qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
    EXPECT_TRUE(red);
}

TEST_F(TextTest, PaintsUpwardTextInItsTurnedBox) {
    TLText* text = createText("HHHH", 5000000, 5000000);
    // Turning about (10, 10) mm takes the start of the text from (5, 5) to (5, 15) mm. It then
    // runs upwards from there and stays inside the image, which a turn about the origin would not
    // achieve.
    text->RotateLeft(10000000, 10000000);
    const QRect box = pixelRect(text->GetOwnRect());
    ASSERT_GT(box.height(), box.width());
    const QRect ink = inkBounds(paintShape(text));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(ink));
    EXPECT_GT(ink.height(), ink.width());
}

TEST_F(TextTest, PaintsArrowGlyphsOverTheirGap) {
    TLText* text = createText("H" + kUp + "H", 5000000, 5000000);
    const TLSymbolText* glyph = childrenOf<TLSymbolText>(text).value(0);
    ASSERT_NE(glyph, nullptr);
    const int gapLeft = pixels(text->GetTextOrigin().x + measure("H").width());
    const int gapRight =
        pixels(text->GetTextOrigin().x + measure("H" + QString(blanksPerArrow(), u' ')).width());
    // A strip over the full image height, one pixel narrower on either side, so that the edges of
    // the neighbouring letters do not count as ink of the glyph.
    const QRect gap(QPoint(gapLeft + 1, 0), QPoint(gapRight - 1, 299));
    EXPECT_FALSE(inkBounds(paintShape(text), gap).isEmpty());
    // Without its glyph the gap stays empty.
    text->DeleteChild(text->IndexOfChild(const_cast<TLSymbolText*>(glyph)));
    EXPECT_TRUE(inkBounds(paintShape(text), gap).isEmpty());
}

// The box of an arrow glyph stays at its text's top-left corner while the glyph is drawn over its gap: with
// that corner scrolled out of the canvas's clip, the glyph is still drawn wherever its line is visible.
struct ScrolledGlyphCase {
    const char* name;
    QString text;
    bool upward;
    bool clipBelowFirstLine; // else the clip starts at the glyph's left edge
};

// gtest finds this overload by argument lookup and prints the case name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const ScrolledGlyphCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrolledGlyph : public TextTest, public testing::WithParamInterface<ScrolledGlyphCase> {};

TEST_P(ScrolledGlyph, IsPaintedWhileItsLineIsVisible) {
    const ScrolledGlyphCase& c = GetParam();
    TLText* text = createText(c.text);
    if (c.upward)
        text->SetTextDirection(Cad::tdBottomTop);
    const TLSymbolText* glyph = childrenOf<TLSymbolText>(text).value(0);
    ASSERT_NE(glyph, nullptr);
    // The two differ on purpose: the box stays at the corner of the text, while the second point
    // is where the glyph is drawn. The clip is laid between them.
    const TRect box = draft.ModelToScreenRect(glyph->GetBoundsRect());
    const TPoint drawn = draft.ModelToScreenPoint(glyph->GetTextOrigin());
    // Starts exactly at the glyph, above or to the left of which the box then lies. Upward text
    // needs the cut by X, because its second line lies to the right of the first.
    const QRect clip =
        c.clipBelowFirstLine ? QRect(0, drawn.y, 500, 300 - drawn.y) : QRect(drawn.x, 0, 500 - drawn.x, 300);
    // The glyph's box lies wholly outside the clip.
    ASSERT_TRUE(c.clipBelowFirstLine ? box.bottom < clip.top() : box.right < clip.left());

    QImage image(500, 300, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        // The braces end the painter before the image is examined.
        QPainter painter(&image);
        painter.setClipRect(clip);
        text->Draw(painter, false);
    }
    EXPECT_FALSE(inkBounds(image, clip).isEmpty());
}

// In the long word the glyph is far to the right of the box, on the second line it is below it,
// and in upward text to the right again, this time by one line advance.
INSTANTIATE_TEST_SUITE_P(Texts, ScrolledGlyph,
                         testing::Values(ScrolledGlyphCase{"AfterALongWord", "MMMMMMMM" + kUp, false, false},
                                         ScrolledGlyphCase{"OnTheSecondLine", "A\r\n" + kDown, false, true},
                                         ScrolledGlyphCase{"UpwardOnTheSecondLine", "A\r\n" + kUp, true,
                                                           false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(TextTest, PaintsOverlinesAtTheTopOfTheirCharacters) {
    TLText* text = createText("HH" + kOver + "H", 5000000, 5000000);
    // At 60 pixels the overline is 6000000 / 20 = 300000 units or 3 pixels thick, and the letters
    // are large enough for its ends to be told apart from its neighbours.
    text->SetTextHeight(6000000);
    const QImage image = paintShape(text);
    const int top = pixels(text->GetTextOrigin().y);
    const int from = pixels(text->GetTextOrigin().x + measure("H", false, 6000000).width());
    const int to = pixels(text->GetTextOrigin().x + measure("HH", false, 6000000).width());
    // The overline runs over the second letter only; above the others nothing is drawn.
    const QRect over = inkBounds(image, QRect(QPoint(0, top - 2), QPoint(399, top + 1)));
    ASSERT_FALSE(over.isEmpty());
    // Two pixels of tolerance at the ends allow for the width and rounding of the stroke.
    EXPECT_GE(over.left(), from - 2);
    EXPECT_LE(over.right(), to + 2);
    // The limits for left and right would also hold for a single dot, so the line must cover at
    // least three quarters of its letter.
    EXPECT_GE(over.width(), (to - from) * 3 / 4);
}

TEST_F(TextTest, TinyTextDrawsNoGlyphsButItsFrame) {
    TLText* text = createText("HHHH", 5000000, 5000000);
    text->SetTextHeight(100000); // a font of 1 pixel
    // At this size the letters are left out, although the text is not empty and still has a box.
    EXPECT_TRUE(inkBounds(paintShape(text)).isEmpty());
    text->SetFramed(true);
    const QRect ink = inkBounds(paintShape(text));
    ASSERT_FALSE(ink.isEmpty());
    // The frame's left and right edges lie 0.2 mm (2 pixels) beside the text, its top and bottom on it
    // (a stroke 2 pixels wide about each edge).
    const QRect box = pixelRect(text->GetOwnRect());
    // The frame is expected outside the box on the left and right, so the distances are taken from
    // the box's own edges. The tolerance of one pixel covers where the wide stroke falls.
    EXPECT_NEAR(ink.left(), box.left() - 2, 1);
    EXPECT_NEAR(ink.right(), box.right() + 2 - 1, 1);
    EXPECT_NEAR(ink.top(), box.top(), 1);

    // An empty text draws nothing, framed or not.
    text->SetText(QString());
    // The frame is still switched on here, so it is the empty text that suppresses it.
    EXPECT_TRUE(inkBounds(paintShape(text)).isEmpty());
}

TEST_F(TextTest, FrameIsDrawnWithThePenColourAndAWidthOf015Millimetres) {
    TLText* text = createText("HHHH", 5000000, 5000000);
    text->SetFramed(true);
    text->SetPenColor(TColor(0xFF0000)); // blue
    const QImage image = paintShape(text);
    const QRect box = pixelRect(text->GetOwnRect());
    // Halfway down the box, away from the top and bottom edges of the frame, only the left edge
    // crosses the columns examined.
    const int y = box.center().y();
    // 0.15 mm is 2 pixels (halves to even): a blue stroke about the frame's left edge.
    int blue = 0;
    // Looks at the five columns left of the box. The frame's edge lies 2 pixels out, so the whole
    // stroke falls within them, while the text itself lies further right.
    for (int x = box.left() - 5; x < box.left(); ++x)
        blue += qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_EQ(blue, 2);
}

TEST_F(TextTest, SelectionPassOutlinesTheBox) {
    TLText* text = createText("HHHH", 5000000, 5000000);
    // Also painted with the second pass, so that the comparison shows the effect of the selection
    // and not that of the pass.
    QImage unselected = paintShape(text, true);
    text->Select();
    for (int i = text->ChildCount() - 1; i >= 0; --i) // the handles paint themselves; look at the outline
        if (text->GetChild(i)->IsGrabHandle())
            text->GetChild(i)->SetVisible(false);
    const QImage selected = paintShape(text, true);
    const QRect box = pixelRect(text->GetOwnRect());
    bool lime = false;
    // A single pixel in the outline colour on the top edge is enough, which leaves the test
    // independent of how the line is dashed.
    for (int x = box.left(); x <= box.right() && !lime; ++x)
        lime = selected.pixel(x, box.top()) == qRgb(0, 255, 0);
    EXPECT_TRUE(lime);
    EXPECT_EQ(unselected.pixel(box.left(), box.top()), kWhite);
}

TEST_F(TextTest, ARepaintAfterAColourChangeShowsTheNewColour) {
    // Texts share their pen while the colour stays; each change must reach the next paint, and painting in
    // one colour again gives exactly the pixels of before.
    TLText* text = createText("HgH", 5000000, 5000000);
    const QImage black = paintShape(text);
    text->SetTextColor(TColor(0x0000FF)); // red
    const QImage red = paintShape(text);
    ASSERT_FALSE(inkBounds(red).isEmpty());
    // Same extent in both colours: a change of colour must not shift or resize the letters.
    EXPECT_EQ(inkBounds(red), inkBounds(black));
    // Black over white gives only greys, with equal channels, even at soft edges. A coloured pixel
    // would mean that the pen of another colour was used.
    int colouredInBlack = 0;
    // Green and blue fall together as red covers white. With half coverage a pixel is about (255,
    // 127, 127), so unequal green and blue or a lower red channel reveals another colour.
    int notRedInRed = 0; // red over white keeps the red channel full
    bool redInk = false;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            const QRgb blackPixel = black.pixel(x, y);
            const QRgb redPixel = red.pixel(x, y);
            colouredInBlack +=
                qRed(blackPixel) != qGreen(blackPixel) || qGreen(blackPixel) != qBlue(blackPixel);
            notRedInRed += qRed(redPixel) != 255 || qGreen(redPixel) != qBlue(redPixel);
            // The two counts would also be zero on a white image; this makes sure that strong red
            // is present.
            redInk = redInk || qGreen(redPixel) < 80;
        }
    }
    EXPECT_EQ(colouredInBlack, 0);
    EXPECT_EQ(notRedInRed, 0);
    EXPECT_TRUE(redInk);
    text->SetTextColor(clBlack);
    // Compares whole images. Going back to black and then to red again must not leave traces of
    // the colour used in between.
    EXPECT_EQ(paintShape(text), black);
    text->SetTextColor(TColor(0x0000FF));
    EXPECT_EQ(paintShape(text), red);
}

#include "Text_test.moc"
