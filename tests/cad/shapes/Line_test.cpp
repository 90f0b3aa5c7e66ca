// The line: constructors and defaults, drawing-text keys, hit test, handles, SetBoundsRect, transforms and
// arrow heads probed in an image.

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/Line.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

namespace {

// Tests a two-node line from creation to painting, with node 0 as its start and node 1 as its end.
// The nodes keep the order and direction they were given, while the bounds are sorted, and several
// tests rely on that difference. Handles 0 and 1 drag the matching nodes, and the arrow style
// decides which end carries a head. Each test gets a fresh draft and root box.
class LineTest : public testing::Test {
protected:
    ScaledDraft draft; // 0.1 mm a pixel
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

// Returns the keys of the shape's own properties in the order they are written. Only lines
// indented by exactly two spaces that contain " = " count, so deeper nested lines are left out,
// and the text before the first " = " is kept.
QStringList propertyLines(TLShape& shape) {
    QStringList lines;
    for (const QString& line : shape.SaveToString().split("\r\n"))
        if (line.startsWith("  ") && !line.startsWith("    ") && line.contains(" = "))
            lines.append(line.trimmed().section(" = ", 0, 0));
    return lines;
}

} // namespace

TEST_F(LineTest, ConstructorsGiveTheirDefaults) {
    TLLine* drawn = TLLine::CreateAt(root, &draft, 50, 10, 0, 30);
    EXPECT_EQ(drawn->GetArrowStyle(), Cad::asNone);
    EXPECT_EQ(drawn->GetArrowHeadLength(), 8000000);
    EXPECT_EQ(drawn->NodePoint(0), (TPoint{50, 10}));
    EXPECT_EQ(drawn->NodePoint(1), (TPoint{0, 30}));
    // The line runs from right to left, so its nodes stay as given while the bounds swap the x
    // values to 0 and 50.
    EXPECT_EQ(drawn->GetBoundsRect(), (TRect{0, 10, 50, 30}));
    EXPECT_FALSE(drawn->GetName().isEmpty());
    auto* read = TLBase::Create<TLLine>(root, &draft, QString());
    // A line made without coordinates starts with no head length and an empty rectangle, unlike
    // the 8000000 units that CreateAt sets.
    EXPECT_EQ(read->GetArrowHeadLength(), 0);
    EXPECT_EQ(read->GetOwnRect(), (TRect{}));
    EXPECT_EQ(read->GetDescription(), "Linie");
}

TEST_F(LineTest, WritesItsKeysAfterThoseOfTheDrawingShape) {
    TLLine* line = TLLine::CreateAt(root, &draft, 0, 0, 10, 10);
    EXPECT_EQ(propertyLines(*line),
              (QStringList{"Locked", "Visible", "BrushColor", "BrushStyle", "PenColor", "PenMode", "PenStyle",
                           "PenWidth", "ArrowStyle", "ArrowHeadLength"}));
}

TEST_F(LineTest, HitsWithinOneMillimetre) {
    TLLine* line = TLLine::CreateAt(root, &draft, 0, 0, 10000000, 0);
    EXPECT_TRUE(line->HitTest(5000000, 900000));
    EXPECT_TRUE(line->HitTest(5000000, -999999));
    // The limit of 1000000 units is exclusive, as 999999 still hits. Distance is measured to the
    // segment and not to the endless line, so past the end at 10000000 a point 500000 away hits
    // and one 1000000 away misses.
    EXPECT_FALSE(line->HitTest(5000000, 1000000));
    EXPECT_FALSE(line->HitTest(11000000, 0)) << "beyond the end";
    EXPECT_TRUE(line->HitTest(10500000, 0));
}

TEST_F(LineTest, HandlesSitOnTheEndsAndMoveThem) {
    TLLine* line = TLLine::CreateAt(root, &draft, 0, 0, 100, 50);
    line->Select();
    TLGrabHandle* start = line->FindGrabHandle(0);
    TLGrabHandle* end = line->FindGrabHandle(1);
    ASSERT_TRUE(start && end);
    EXPECT_EQ(start->GetPosition(), (TPoint{0, 0}));
    EXPECT_EQ(end->GetPosition(), (TPoint{100, 50}));
    EXPECT_EQ(start->GetKind(), 0);
    draft.ClearReports();
    end->DragTo({300, -20});
    EXPECT_EQ(line->NodePoint(1), (TPoint{300, -20}));
    // The handle fetched before the drag is still usable and has moved along with its node.
    EXPECT_EQ(end->GetPosition(), (TPoint{300, -20}));
    EXPECT_EQ(line->GetBoundsRect(), (TRect{0, -20, 300, 0}));
    EXPECT_GE(draft.ChangeCount(line), 1);
}

TEST_F(LineTest, SetBoundsRectKeepsTheDirectionAsGiven) {
    TLLine* line = TLLine::CreateAt(root, &draft, 0, 0, 100, 50);
    // Left is greater than right here on purpose: node 0 takes (200, 10) and node 1 takes (20, 90)
    // without sorting, so the line keeps its slant.
    line->SetBoundsRect({200, 10, 20, 90});
    EXPECT_EQ(line->NodePoint(0), (TPoint{200, 10}));
    EXPECT_EQ(line->NodePoint(1), (TPoint{20, 90}));
    line->SetBoundsRect({5, 5, 5, 5});
    EXPECT_EQ(line->NodePoint(0), (TPoint{200, 10})) << "a single point changes nothing";
}

TEST_F(LineTest, ApplyArrowStyleUnlessLocked) {
    TLLine* line = TLLine::CreateAt(root, &draft, 0, 0, 100, 50);
    line->ApplyArrowStyle(Cad::asBoth);
    EXPECT_EQ(line->GetArrowStyle(), Cad::asBoth);
    line->Lock();
    line->ApplyArrowStyle(Cad::asLeft);
    EXPECT_EQ(line->GetArrowStyle(), Cad::asBoth);
}

TEST_F(LineTest, ArrowHeadsSitAtTheEndsTheStyleNamesAndAreSolid) {
    struct Case {
        Cad::TArrowStyle style;
        bool atStart;
        bool atEnd;
    };
    // A dashed line from right to left: node 0 at x = 90 px, node 1 at x = 10 px.
    for (const Case c : {Case{Cad::asNone, false, false}, Case{Cad::asRight, false, true},
                         Case{Cad::asLeft, true, false}, Case{Cad::asBoth, true, true}}) {
        TLLine* line = TLLine::CreateAt(root, &draft, 9000000, 3000000, 1000000, 3000000);
        line->SetPenWidth(100000);
        // A dotted pen leaves gaps in the shaft, which lets the last check tell a solid head from
        // the line beneath it.
        line->SetPenStyle(Cad::psDot);
        line->SetArrowStyle(c.style);
        line->SetArrowHeadLength(2000000); // 20 pixels long, 5 pixels to either side
        QImage image = WhiteCanvas(100, 60);
        PaintPass(*line, image, false);
        // Beside the line near each end lies the head's filled body (the dotted line alone is one pixel).
        const int nearEnd = CountInk(image, QRect(14, 26, 8, 9));
        const int nearStart = CountInk(image, QRect(78, 26, 8, 9));
        EXPECT_EQ(nearEnd > 30, c.atEnd) << c.style << " " << nearEnd;
        EXPECT_EQ(nearStart > 30, c.atStart) << c.style << " " << nearStart;
        if (c.atEnd) {
            // Row 30 is the line's own row, and all 10 pixels from 12 to 21 must be inked, leaving
            // no room for a dot gap.
            EXPECT_EQ(CountInk(image, QRect(12, 30, 10, 1)), 10) << "the head is solid over the dotted line";
        }
        line->Free();
    }
}
