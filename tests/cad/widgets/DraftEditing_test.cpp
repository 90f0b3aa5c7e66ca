// The draft's mouse editing driven by synthetic Qt mouse, key and wheel events on an offscreen draft
// (96 DPI, zoom 1, no scroll unless a test scrolls): selecting, moving, resizing, inserting, linking, the
// arrow keys, the double click, the wheel, and the commands on the selection with their undo records.

#include "cad/routines/Units.h"
#include "cad/widgets/Draft.h"

#include "cad/links/LinkLine.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/utils/ScopedValue.h"
#include "cad/widgets/Cad.h"
#include "cad/widgets/CadServices.h"
#include "tests/support/cad/BoundsCheck.h"
#include "tests/support/cad/TestMouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace {

// Processes events until the condition holds or two seconds have passed; answers the condition.
bool waitFor(const std::function<bool()>& condition) {
    // The condition is tested before any events are processed, so one that already holds returns
    // at once. Each pass then handles events for up to 20 ms. The condition is evaluated again for
    // the result, so one that turns true in the last pass still counts. It can run many times and
    // should have no side effects.
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// typeid on the dereferenced pointer gives the dynamic type, and the match is exact: a record of a
// class derived from T does not count. A null record, such as undoTop() returns for an empty
// stack, answers false before it is dereferenced.
template <class T> bool isA(const TUndoObject* record) {
    return record && typeid(*record) == typeid(T);
}

// Fixture with a visible 800 by 600 draft and one layer. The layer's name matters: the handle drag
// test on a layer called "Other" gets a different result, and InsertFromText finds its target
// layer by name.
class DraftEditing : public testing::Test {
protected:
    DraftEditing() {
        draft.resize(800, 600);
        draft.show();
        layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
    }

    // Uses the draft's own conversion, so expected model coordinates carry the same rounding as
    // those the draft derives from a mouse event.
    TPoint model(QPoint p) const { return {draft.ScreenToModelX(p.x()), draft.ScreenToModelY(p.y())}; }
    // A rectangle over the given client pixels.
    TLRectangle* box(int left, int top, int right, int bottom, TLShape* owner = nullptr) {
        // The pixels are converted with the scale and scroll in force at the time of the call, so
        // a test that changes either must create its boxes with that in mind. An explicit owner
        // puts the rectangle inside another shape or on another layer.
        const TRect r = draft.ScreenToModelRect({left, top, right, bottom});
        return TLRectangle::CreateAt(owner ? owner : layer, &draft, r.left, r.top, r.right, r.bottom);
    }
    int undoCount() const { return draft.GetUndoManager()->Count(); }
    const TUndoObject* undoTop() const {
        return undoCount() ? draft.GetUndoManager()->At(undoCount() - 1) : nullptr;
    }
    // Looks only at the direct children of the fixture's layer, in child order. Selected shapes
    // inside a group or on another layer do not appear, and expected lists must follow the order
    // of creation, not the order of the clicks.
    QList<TLShape*> selected() const {
        QList<TLShape*> list;
        for (TLShape* shape : layer->GetChildren())
            if (shape->GetSelected())
                list.append(shape);
        return list;
    }

    // The draft is declared before the mouse because the mouse is constructed with its address;
    // members are destroyed in reverse, so the draft also outlives the mouse.
    TLDraft draft{nullptr, 96, 96};
    TLLayer* layer = nullptr;
    TestMouse mouse{&draft};
};

// --- Selecting ---

TEST_F(DraftEditing, ClickSelectsTheShapeUnderTheMouseAndAClickBesideDeselects) {
    TLRectangle* a = box(100, 100, 200, 200);
    TLRectangle* b = box(300, 100, 400, 200);
    mouse.click({150, 150});
    EXPECT_EQ(selected(), QList<TLShape*>({a}));
    mouse.click({350, 150});
    EXPECT_EQ(selected(), QList<TLShape*>({b}));
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    // (250, 400) lies below and between the two boxes, so this click hits no shape.
    mouse.click({250, 400});
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(undoCount(), 0) << "a click without movement records nothing";
}

TEST_F(DraftEditing, ShiftClickAddsAndRemovesOneShapeAndKeepsTheRest) {
    TLRectangle* a = box(100, 100, 200, 200);
    TLRectangle* b = box(300, 100, 400, 200);
    TLRectangle* c = box(500, 100, 600, 200);
    mouse.click({150, 150});
    mouse.click({350, 150}, Qt::ShiftModifier);
    mouse.click({550, 150}, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<TLShape*>({a, b, c}));
    // A Shift click on a shape that is already selected takes it out again, while b and c stay as
    // they were.
    mouse.click({150, 150}, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<TLShape*>({b, c}));
}

TEST_F(DraftEditing, RubberBandSelectsWhatLiesWhollyInsideInEitherDirection) {
    TLRectangle* a = box(100, 100, 200, 200);
    TLRectangle* b = box(250, 100, 350, 200);
    TLRectangle* c = box(400, 100, 500, 200);
    mouse.drag({380, 250}, {50, 50}); // right to left; c only partly inside
    EXPECT_EQ(selected(), QList<TLShape*>({a, b}));

    mouse.click({450, 150});
    // This band covers x 50 to 220 and y 50 to 250, which encloses a (100 to 200) but not b, which
    // starts at 250. With Shift, a joins the selected c; the same band without Shift replaces the
    // selection, so c drops out.
    mouse.drag({220, 50}, {50, 250}, Qt::ShiftModifier);
    EXPECT_EQ(selected(), QList<TLShape*>({a, c})) << "with Shift the earlier selection stays";
    mouse.drag({220, 50}, {50, 250});
    EXPECT_EQ(selected(), QList<TLShape*>({a}));
}

TEST_F(DraftEditing, RubberBandIsDrawnOnlyWhileTheButtonIsDown) {
    // Renders the widget and counts the pixels that have exactly the band's colour. The conversion
    // to RGB32 makes each pixel opaque, as qRgb's result is, so the values can be compared
    // directly; a blended pixel would not count.
    const auto greenPixels = [this] {
        const QImage image = draft.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(0, 0xC0, 0);
        return count;
    };
    mouse.press({100, 100});
    mouse.move({300, 250});
    // The band is 200 by 150 pixels, so its outline is about 700 pixels long. The limit of 100
    // leaves ample room for a broken line.
    EXPECT_GT(greenPixels(), 100);
    mouse.release({300, 250});
    EXPECT_EQ(greenPixels(), 0);
}

TEST_F(DraftEditing, CtrlClicksCycleThroughStackedShapes) {
    TLRectangle* below = box(100, 100, 200, 200);
    TLRectangle* above = box(150, 150, 250, 250);
    // (175, 175) lies in the overlap of both boxes, 150 to 200. The first click takes the upper
    // shape, which was created later, the second the one beneath it, and the third wraps round to
    // the top.
    for (TLShape* expected : {above, below, above}) {
        mouse.click({175, 175}, Qt::ControlModifier);
        EXPECT_EQ(selected(), QList<TLShape*>({expected}));
        EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    }
}

TEST_F(DraftEditing, CtrlClicksReachShapesInsideAGroupAndAPressThenMovesThatShapeAlone) {
    TLRectangle* below = box(100, 100, 200, 200);
    TLRectangle* above = box(150, 150, 250, 250);
    draft.SelectAll();
    draft.GroupSelection();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    TLShape* group = layer->GetChild(0);
    ASSERT_TRUE(qobject_cast<TLGroupedShape*>(group));
    draft.DeselectAll();
    // With a group the cycle has three stations: the group itself, its upper child, its lower
    // child, and then the group again. The count of 1 in each round shows that the selection moves
    // on instead of growing.
    for (TLShape* expected : {group, static_cast<TLShape*>(above), static_cast<TLShape*>(below), group}) {
        mouse.click({175, 175}, Qt::ControlModifier);
        EXPECT_TRUE(expected->GetSelected());
        EXPECT_EQ(group->CountSelected(-1), 1);
    }
    // The loop's fourth click left the group selected, so two more clicks are needed to get to the
    // lower child.
    mouse.click({175, 175}, Qt::ControlModifier); // the group's upper shape
    mouse.click({175, 175}, Qt::ControlModifier); // its lower shape
    ASSERT_TRUE(below->GetSelected());
    const int belowLeft = below->GetLeft(), aboveLeft = above->GetLeft();
    // The press carries no modifier and lands where the upper shape covers the lower one. It must
    // keep the selected child rather than pick the shape on top, or the wrong one would move.
    mouse.drag({175, 175}, {195, 175});
    EXPECT_EQ(below->GetLeft(), belowLeft + draft.PixelsToLengthX(20));
    EXPECT_EQ(above->GetLeft(), aboveLeft);
}

TEST_F(DraftEditing, HoveringShowsTheCursorHintAndPositionOfWhatIsUnderTheMouse) {
    // The scale decides the unit of the reported mouse position, so the expected values further
    // down are in millimetres.
    draft.SetScale(Cad::scMM);
    TLRectangle* a = box(100, 100, 200, 200);
    // The link point sits in the middle of the right edge of a, at the pixel where the pointing
    // hand is expected later.
    const TPoint p = model({200, 150});
    TLLinkPoint::CreateAt(a, &draft, p.x, p.y, Cad::ldRight);
    QList<QPointF> positions;
    draft.OnMousePosition = [&](TLDraft*, double x, double y) { positions.append({x, y}); };
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(draft.mapToGlobal(QPoint(10, 10))));
    QCoreApplication::sendEvent(&draft, &enter);

    mouse.move({96, 48});
    EXPECT_EQ(draft.cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(QToolTip::isVisible());
    // One move gives one report; the enter event sent before it adds none. As an assertion it also
    // guards the access to positions[0].
    ASSERT_EQ(positions.size(), 1);
    // At 96 DPI and zoom 1, 96 pixels are one inch, which is 25.4 mm, and 48 pixels are half of
    // that, 12.7 mm.
    EXPECT_DOUBLE_EQ(positions[0].x(), 25.4);
    EXPECT_DOUBLE_EQ(positions[0].y(), 12.7);

    mouse.move({150, 150});
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), a->GetHint());
    mouse.move({200, 150});
    EXPECT_EQ(draft.cursor().shape(), Qt::PointingHandCursor) << "over a free link point";
    mouse.move({300, 300});
    // QToolTip hides its label by a timer a moment after being told to, so the event loop has to
    // run before isVisible() turns false. A direct check after the move could still see the old
    // hint.
    EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); })) << "no shape hides the hint";
}

// --- Moving ---

TEST_F(DraftEditing, DragMovesTheSelectionByTheMouseDistanceAsOneUndoStep) {
    TLRectangle* a = box(100, 100, 200, 200);
    const TRect before = a->GetBoundsRect();
    mouse.drag({150, 150}, {180, 170});
    // The expected shift uses PixelsToLengthX and PixelsToLengthY on the whole distance, because
    // the drag has to match the draft's own rounding to the unit.
    EXPECT_EQ(a->GetLeft(), before.left + draft.PixelsToLengthX(30));
    EXPECT_EQ(a->GetTop(), before.top + draft.PixelsToLengthY(20));
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    ASSERT_EQ(undoCount(), 1);
    EXPECT_TRUE(isA<TUndoMove>(undoTop()));
    draft.GetUndoManager()->Undo();
    EXPECT_EQ(a->GetBoundsRect(), before);
}

TEST_F(DraftEditing, PressAndReleaseWithoutMovingRecordsNothing) {
    TLRectangle* a = box(100, 100, 200, 200);
    const TRect before = a->GetBoundsRect();
    // A drag with equal end points still sends a press and a release on the shape, so this covers
    // a press that prepares a move which then never happens.
    mouse.drag({150, 150}, {150, 150});
    EXPECT_EQ(a->GetBoundsRect(), before);
    EXPECT_EQ(undoCount(), 0);
}

TEST_F(DraftEditing, WithSnapTheTopLeftCornerLandsOnTheSnapGridWhereverTheShapeWasGrabbed) {
    draft.SetScale(Cad::scMM); // snap size 2.5 mm
    draft.SetSnapToGrid(true);
    // 2.5 mm are 2500000 model units, so one millimetre is 1000000 units. The remainder checks
    // below rely on this.
    const int snap = 2500000;
    // The corner starts off the grid by a different amount on each axis: 10300000 leaves 300000
    // and 20700000 leaves 700000. Snapping only the distance moved would carry these offsets
    // along, so the checks pass only if the corner itself is snapped.
    TLRectangle* a = TLRectangle::CreateAt(layer, &draft, 10300000, 20700000, 40300000, 45700000);
    // A point well inside the shape, 14.7 mm right of and 12.3 mm below its corner, so the place
    // of the grab is off the grid relative to the corner too.
    const QPoint grab(draft.ModelToScreenX(25 * kMillimetre), draft.ModelToScreenY(33 * kMillimetre));
    mouse.press(grab);
    // The corner is checked after every step, not just at the end: it must be on the grid during
    // the drag as well. Five steps of (7, 3) add up to the (35, 15) of the release.
    for (int step = 1; step <= 5; ++step) {
        mouse.move(grab + QPoint(7 * step, 3 * step));
        EXPECT_EQ(a->GetLeft() % snap, 0);
        EXPECT_EQ(a->GetTop() % snap, 0);
    }
    mouse.release(grab + QPoint(35, 15));
    // The corner still follows the mouse, to within a snap step.
    EXPECT_NEAR(a->GetLeft(), 10300000 + draft.PixelsToLengthX(35), snap);
    EXPECT_NEAR(a->GetTop(), 20700000 + draft.PixelsToLengthY(15), snap);
}

TEST_F(DraftEditing, CtrlWhileMovingLocksTheMainAxisOfTheDrag) {
    TLRectangle* a = box(100, 100, 200, 200);
    const TRect before = a->GetBoundsRect();
    mouse.press({150, 150});
    // The step of (20, 3) runs mainly sideways, so its vertical part is dropped; the next step of
    // (20, 2) is treated the same way.
    mouse.move({170, 153}, Qt::ControlModifier);
    mouse.move({190, 155}, Qt::ControlModifier);
    mouse.release({190, 155}, Qt::ControlModifier);
    EXPECT_EQ(a->GetTop(), before.top);
    // Two conversions of 20 pixels, not one of 40: each mouse step is converted by itself. At 96
    // DPI 20 pixels are 5291666.67 units, so rounding twice can differ by one unit from rounding
    // the sum.
    EXPECT_EQ(a->GetLeft(), before.left + 2 * draft.PixelsToLengthX(20));

    const TRect second = a->GetBoundsRect();
    // The shape now covers x 140 to 240, so the press still hits it. This time the step is (-4,
    // 40), so the horizontal part is the one to be dropped.
    mouse.press({170, 150});
    mouse.move({166, 190}, Qt::ControlModifier);
    mouse.release({166, 190}, Qt::ControlModifier);
    EXPECT_EQ(a->GetLeft(), second.left);
    EXPECT_EQ(a->GetTop(), second.top + draft.PixelsToLengthY(40));
}

// --- Resizing ---

TEST_F(DraftEditing, DraggingACornerHandleResizesTheShapeAsOneUndoStep) {
    TLRectangle* a = box(100, 100, 200, 200);
    const TRect before = a->GetBoundsRect();
    // The shape must be selected first; only then does a press on its corner take hold of a grab
    // handle.
    mouse.click({150, 150});
    mouse.press({200, 200}); // grab handle 2, bottom right
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmResizing);
    // The record is already on the stack after the press, before the size has changed. The moves
    // that follow add none, and undoing goes back to the bounds from before the press.
    ASSERT_EQ(undoCount(), 1);
    EXPECT_TRUE(isA<TUndoResize>(undoTop()));
    mouse.move({250, 260});
    mouse.release({250, 260});
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    EXPECT_EQ(a->GetBoundsRect(),
              (TRect{before.left, before.top, draft.ScreenToModelX(250), draft.ScreenToModelY(260)}));
    draft.GetUndoManager()->Undo();
    EXPECT_EQ(a->GetBoundsRect(), before);
}

TEST_F(DraftEditing, AHandleDragWithSnapPutsTheCornerOnTheGrid) {
    draft.SetScale(Cad::scMM);
    draft.SetSnapToGrid(true);
    TLRectangle* a = TLRectangle::CreateAt(layer, &draft, 10 * kMillimetre, 10 * kMillimetre,
                                           30 * kMillimetre, 30 * kMillimetre);
    const QPoint corner(draft.ModelToScreenX(30 * kMillimetre), draft.ModelToScreenY(30 * kMillimetre));
    mouse.click(QPoint(draft.ModelToScreenX(20 * kMillimetre), draft.ModelToScreenY(20 * kMillimetre)));
    // 23 and 31 pixels are about 6.09 mm and 8.20 mm, which would put the corner near (36.09,
    // 38.20) mm. Neither lies on a multiple of 2.5 mm, so the remainder checks fail if the handle
    // is not snapped.
    mouse.drag(corner, corner + QPoint(23, 31));
    EXPECT_EQ(a->GetLeft(), 10 * kMillimetre);
    EXPECT_EQ(a->GetRight() % 2500000, 0);
    EXPECT_EQ(a->GetBottom() % 2500000, 0);
    EXPECT_GT(a->GetRight(), 30 * kMillimetre);
}

// Repeats the corner drag on a draft whose only layer is called "Other". The drag must change
// neither size nor position, and the draft must be idle afterwards instead of staying in the
// middle of a resize.
TEST(DraftEditingWithoutDrawingLayer, AHandleDragForgetsTheHandle) {
    TLDraft draft(nullptr, 96, 96);
    draft.resize(400, 400);
    TLLayer* layer = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Other"));
    const TRect r = draft.ScreenToModelRect({100, 100, 200, 200});
    TLRectangle* a = TLRectangle::CreateAt(layer, &draft, r.left, r.top, r.right, r.bottom);
    TestMouse mouse(&draft);
    mouse.click({150, 150});
    mouse.drag({200, 200}, {250, 250});
    EXPECT_EQ(a->GetBoundsRect(), r);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
}

// --- Inserting ---

struct InsertCall {
    TPoint at;
    int kind = -1;
    QList<TPoint> points;
};

// Adds the two insertion callbacks to the fixture. The insert callback logs its arguments and
// leaves the creation of the shape to makeShape, which each test sets as it needs; left empty, it
// yields null, which the draft takes as a cancelled insertion.
class DraftInserting : public DraftEditing {
protected:
    DraftInserting() {
        draft.OnInsertShape = [this](TLDraft*, int x, int y, int kind,
                                     const QList<TPoint>& points) -> TLShape* {
            // The call is logged before makeShape runs, so it is counted even when makeShape
            // throws or returns null.
            calls.append({{x, y}, kind, points});
            return makeShape ? makeShape(kind, points) : nullptr;
        };
        draft.OnInsertFinished = [this](TLDraft*) { ++finished; };
    }
    // Inserting needs both the kind and the mode. A completed or cancelled insertion puts the mode
    // back to idle, so a test has to arm the tool again for each shape.
    void arm(int kind) {
        draft.SetInsertKind(kind);
        draft.SetMouseMode(TLDraft::mmInserting);
    }

    QList<InsertCall> calls;
    int finished = 0;
    std::function<TLShape*(int kind, const QList<TPoint>& points)> makeShape;
};

TEST_F(DraftInserting, PolyLineTakesTheClickedPointsAndEndsWithTheDoubleClick) {
    makeShape = [this](int, const QList<TPoint>& points) {
        // The callback only creates the line and gives it its nodes. Selecting it and pushing the
        // undo record are left to the draft, which is what the checks at the end of this test look
        // at.
        auto* line = TLBase::Create<TLPolyLine>(layer, &draft, QString());
        line->AddPoints(points);
        return line;
    };
    arm(TLDraft::ikPolyLine);
    const QPoint a(100, 100), b(200, 120), c(250, 300);
    mouse.move(a);
    mouse.click(a);
    mouse.move(b);
    // Only a has been clicked so far; b is the provisional last point, which each move replaces
    // until a click fixes it.
    EXPECT_EQ(draft.GetClickedPoints(), QList<QPoint>({a, b})) << "the rubber point follows the mouse";
    mouse.click(b);
    mouse.move(c);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmInserting);
    EXPECT_TRUE(calls.isEmpty());
    // The double click both sets the last point and ends the tool. Although it consists of two
    // presses at c, the point must be handed over once, which the list of three points below
    // confirms.
    mouse.doubleClick(c);

    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, TLDraft::ikPolyLine);
    // The position passed to the callback is that of the last click, not of the first.
    EXPECT_EQ(calls[0].at, model(c));
    EXPECT_EQ(calls[0].points, QList<TPoint>({model(a), model(b), model(c)}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    EXPECT_TRUE(draft.GetClickedPoints().isEmpty());
    ASSERT_EQ(layer->ChildCount(), 1);
    auto* line = qobject_cast<TLPolyLine*>(layer->GetChild(0));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->NodeCount(), 3);
    EXPECT_TRUE(line->GetSelected());
    ASSERT_EQ(undoCount(), 1);
    EXPECT_TRUE(isA<TUndoInsert>(undoTop()));
    draft.GetUndoManager()->Undo();
    EXPECT_EQ(layer->ChildCount(), 0);
}

TEST_F(DraftInserting, ManualLinkLinePointsRunAxisParallel) {
    struct Case {
        QPoint click, stored;
    };
    // The larger distance from the previous point (10, 10) decides the direction, and the other
    // coordinate is taken over from that point. (12, 80) is 2 across and 70 down, so x becomes 10;
    // (100, 14) is 90 across and 4 down, so y becomes 10. At (14, 14) both are 4, and the tie goes
    // to the vertical line, giving (10, 14).
    for (const Case& c : {Case{{100, 10}, {100, 10}}, Case{{12, 80}, {10, 80}}, Case{{100, 14}, {100, 10}},
                          Case{{14, 14}, {10, 14}}}) {
        arm(TLDraft::ikManualLinkLine);
        mouse.click({10, 10});
        mouse.move(c.click);
        EXPECT_EQ(draft.GetClickedPoints().last(), c.stored)
            << "rubber point at " << c.click.x() << "," << c.click.y();
        mouse.click(c.click);
        // A further provisional point may follow the clicked ones, so only the first two entries
        // are compared.
        EXPECT_EQ(draft.GetClickedPoints().mid(0, 2), QList<QPoint>({{10, 10}, c.stored}));
        // Leaves the tool before it is finished. The points clicked so far must be dropped with
        // it, or the next case would not start at (10, 10).
        draft.SetMouseMode(TLDraft::mmIdle);
    }
}

TEST_F(DraftInserting, ASingleDragToolGetsTheDraggedBoxAndEndsOnRelease) {
    makeShape = [this](int, const QList<TPoint>&) {
        // The shape is made with bounds unrelated to the drag, so the dragged box checked below
        // can only have been set by the draft.
        return TLRectangle::CreateAt(layer, &draft, 0, 0, kMillimetre, kMillimetre);
    };
    arm(TLDraft::ikRectangle);
    mouse.press({100, 100});
    mouse.move({150, 130});
    mouse.release({200, 150});
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].kind, TLDraft::ikRectangle);
    // The position passed on is that of the release, not of the press.
    EXPECT_EQ(calls[0].at, model({200, 150}));
    EXPECT_TRUE(calls[0].points.isEmpty());
    ASSERT_EQ(layer->ChildCount(), 1);
    // The box runs from the press to the release; the move to (150, 130) in between leaves no
    // trace.
    EXPECT_EQ(layer->GetChild(0)->GetBoundsRect(), draft.ScreenToModelRect({100, 100, 200, 150}));
    EXPECT_TRUE(layer->GetChild(0)->GetSelected());
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
}

TEST_F(DraftInserting, ACancelledToolLeavesNoShapeNoUndoStepAndModeZero) {
    // makeShape stays empty here, so the callback returns null. The selected box gives the press a
    // selection to clear, and it is the one child counted below.
    box(300, 300, 400, 400)->Select();
    arm(TLDraft::ikPicture);
    mouse.drag({100, 100}, {200, 200});
    EXPECT_EQ(calls.size(), 1);
    EXPECT_EQ(layer->ChildCount(), 1);
    EXPECT_EQ(undoCount(), 0);
    // The finished event is raised for a cancelled insertion too, unlike the case without an
    // insert handler, where it stays silent.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    EXPECT_TRUE(selected().isEmpty()) << "a press of a drawing tool clears the selection";
}

TEST_F(DraftInserting, WithoutAHandlerTheInsertionJustEnds) {
    draft.OnInsertShape = nullptr;
    arm(TLDraft::ikLine);
    mouse.drag({100, 100}, {200, 200});
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    EXPECT_EQ(finished, 0);
}

// --- Failures at the event boundary ---

// A host whose focus request fails while the flag is set.
class FailingHost : public ILDraftHost {
public:
    // Nothing is scrolled here; the start point is simply moved on to the target.
    void ScrollBy(QPoint& from, const QPoint& to) override { from = to; }
    void DraftScaleChanged(Cad::TScale) override {}
    void DraftMouseMoved(int, int) override {}
    void DraftMouseLeft() override {}
    void FocusEditor() override {
        if (fails)
            throw std::runtime_error("Fokus fehlgeschlagen");
    }
    bool fails = false;
};

// The exception handler is a fake that collects the messages.
class DraftFailing : public DraftInserting {
protected:
    QStringList messages;
    FailingHost host;

private:
    // Declared after messages and therefore destroyed before it, so the list still exists for as
    // long as the handler that appends to it is held here.
    TScopedValue<TExceptionHandler> m_handler{
        CadServices().ExceptionHandler,
        [this](const std::exception& error) { messages << QString::fromUtf8(error.what()); }};
};

TEST_F(DraftFailing, AFailedMouseStepIsReportedAndTheDraftStaysUsable) {
    // The target lies away from the points used by the insertion cases, so only the first two
    // cases press on it.
    TLRectangle* target = box(400, 300, 500, 400);
    const TRect targetBounds = target->GetBoundsRect();
    const auto failingInsert = [](int, const QList<TPoint>&) -> TLShape* {
        throw std::runtime_error("Einfügen fehlgeschlagen");
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
        int modeAfter;
    };
    // Each case makes a different kind of event fail: press, move, release and double click. After
    // the first two the draft has to be idle; after the two tool failures it stays in inserting
    // mode, so the user can try again.
    const Case cases[] = {
        {"press",
         [&] {
             // A press asks the host for the focus, so a host that throws there makes the press
             // itself fail.
             draft.SetHost(&host);
             host.fails = true;
             mouse.press({450, 350});
         },
         "Fokus fehlgeschlagen", TLDraft::mmIdle},
        {"move while dragging the selection",
         [&] {
             // The press selects the target and starts the drag, and the move then throws. The
             // target must nevertheless be at its old place when the bounds are compared below.
             draft.OnMouseMove = [](TLDraft*, Qt::KeyboardModifiers, int, int) {
                 throw std::runtime_error("Bewegen fehlgeschlagen");
             };
             mouse.press({450, 350});
             mouse.move({470, 370});
         },
         "Bewegen fehlgeschlagen", TLDraft::mmIdle},
        {"release of a drag tool",
         [&] {
             makeShape = failingInsert;
             arm(TLDraft::ikRectangle);
             mouse.drag({100, 100}, {200, 150});
         },
         "Einfügen fehlgeschlagen", TLDraft::mmInserting},
        {"double click ending a multi-click tool",
         [&] {
             makeShape = failingInsert;
             arm(TLDraft::ikPolyLine);
             mouse.click({100, 100});
             mouse.click({200, 120});
             // The grab is confirmed here so that the check for no mouse grabber after the failure
             // has something to prove. ASSERT_EQ leaves only this lambda; the loop goes on with
             // its checks.
             ASSERT_EQ(QWidget::mouseGrabber(), &draft) << "the tool holds the mouse between its clicks";
             mouse.doubleClick({250, 300});
         },
         "Einfügen fehlgeschlagen", TLDraft::mmInserting},
    };
    for (const Case& c : cases) {
        messages.clear();
        // No exception may reach this call: Qt does not support exceptions passing through its
        // event delivery, so the draft has to catch them and hand them to the handler.
        c.act();
        // The whole list is compared, so a failure that is reported twice breaks the test just as
        // one that is not reported.
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)}) << c.what;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << c.what;
        EXPECT_EQ(draft.GetMouseMode(), c.modeAfter) << c.what;
        EXPECT_LE(draft.GetClickedPoints().size(), 1) << c.what << ": the tool starts over";

        // The button counts as up: moving does not drag the selection.
        host.fails = false;
        draft.OnMouseMove = nullptr;
        mouse.release({470, 370});
        mouse.move({480, 390});
        EXPECT_EQ(target->GetBoundsRect(), targetBounds) << c.what;

        // The next mouse action works.
        draft.SetMouseMode(TLDraft::mmIdle);
        // A click on empty space clears the selection left from the case, so the target can only
        // be selected because of the click after it.
        mouse.click({50, 500});
        mouse.click({450, 350});
        EXPECT_EQ(selected(), QList<TLShape*>({target})) << c.what;
        // The host belongs to this fixture and is destroyed before the draft in the base class, so
        // the draft must not keep a pointer to it. It also keeps the next case free of the focus
        // request.
        draft.SetHost(nullptr);
    }
}

// --- Linking ---

class DraftLinking : public DraftEditing {
protected:
    // Places the link points on the facing edges of the two boxes, at the same height, so that a
    // straight drag from (200, 150) to (300, 150) runs from one to the other. The callback logs
    // the pair and creates the line.
    DraftLinking() {
        a = box(100, 100, 200, 200);
        b = box(300, 100, 400, 200);
        const TPoint pa = model({200, 150}), pb = model({300, 150});
        start = TLLinkPoint::CreateAt(a, &draft, pa.x, pa.y, Cad::ldRight);
        end = TLLinkPoint::CreateAt(b, &draft, pb.x, pb.y, Cad::ldLeft);
        draft.OnCreateLinkLine = [this](TLDraft*, TLLinkPoint* from, TLLinkPoint* to) -> TLShape* {
            requests.append(qMakePair(from, to));
            return TLLinkLine::CreateBetween(layer, &draft, from, to);
        };
    }

    TLRectangle* a = nullptr;
    TLRectangle* b = nullptr;
    TLLinkPoint* start = nullptr;
    TLLinkPoint* end = nullptr;
    QList<QPair<TLLinkPoint*, TLLinkPoint*>> requests;
};

TEST_F(DraftLinking, DragFromAFreeLinkPointToAnotherJoinsThemWithALinkLine) {
    const TRect aBefore = a->GetBoundsRect();
    mouse.press({200, 150});
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmLinking) << "a press on a free link point starts a link";
    mouse.move({260, 150});
    mouse.move({300, 150});
    mouse.release({300, 150});
    EXPECT_EQ(a->GetBoundsRect(), aBefore) << "the link point's shape does not move";
    ASSERT_EQ(requests.size(), 1);
    // The order of the pair follows the drag: the point pressed comes first, the one under the
    // release second.
    EXPECT_EQ(requests[0].first, start);
    EXPECT_EQ(requests[0].second, end);
    ASSERT_EQ(layer->GetLinkLines().size(), 1);
    TLLinkLine* line = layer->GetLinkLines().first();
    EXPECT_TRUE(start->IsAttached());
    EXPECT_TRUE(end->IsAttached());
    EXPECT_TRUE(line->GetSelected());
    ASSERT_EQ(undoCount(), 1);
    EXPECT_TRUE(isA<TUndoInsert>(undoTop()));
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
}

TEST_F(DraftLinking, AReleaseOverTheSameOrOverNoLinkPointCreatesNothing) {
    // One pixel away the mouse is still over the link point it started from, so there is no second
    // point to join. The next drag ends on empty space. The first must leave the draft idle for
    // the second to start properly.
    mouse.drag({200, 150}, {201, 151});
    mouse.drag({200, 150}, {250, 300});
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_TRUE(layer->GetLinkLines().isEmpty());
    EXPECT_EQ(undoCount(), 0);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
}

// A shape inside a container, reached by Ctrl+click cycling and deleted: the container and the layer keep
// the bounds of what is left, so a click on the remaining child still finds it.
TEST_F(DraftEditing, DeletingAShapeReachedByClickCyclingKeepsTheBoundsOfTheRest) {
    // The two children lie outside the container's own 40 by 40 rectangle, and its bounds grow to
    // take them in. That is why a click at (100, 100) finds the container first.
    TLRectangle* container = box(0, 0, 40, 40);
    TLRectangle* kept = box(160, 160, 200, 200, container);
    // QPointer turns null when the object is destroyed, so the test can tell that the command
    // really deleted the shape without touching a dangling pointer.
    const QPointer<TLRectangle> doomed = box(80, 80, 120, 120, container);
    // The kept child at 160 to 200 and the container's corner at 0 span the bounds, and the doomed
    // shape lies strictly between them. The bounds must therefore be the same before and after the
    // deletion.
    const TRect all = NormalizeRect(layer->GetBoundsRect());
    mouse.click({100, 100}, Qt::ControlModifier); // the container
    mouse.click({100, 100}, Qt::ControlModifier); // the shape in it
    ASSERT_TRUE(doomed->GetSelected());

    draft.DeleteSelection();
    ASSERT_TRUE(doomed.isNull());
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(layer->GetBoundsRect(), all);
    EXPECT_EQ(container->GetBoundsRect(), all);
    const TPoint inKept = model({180, 180});
    EXPECT_EQ(layer->FindDrawingShapeAt(inKept.x, inKept.y, true), kept);
}

// --- Double click ---

TEST_F(DraftEditing, DoubleClickOpensATextInsideAGroupElseTheShapeElseRaisesTheControlsEvent) {
    box(300, 100, 400, 200);
    auto* text = TLText::CreateAt(layer, &draft, draft.ScreenToModelX(100), draft.ScreenToModelY(100));
    text->SetText(QStringLiteral("Hallo"));
    draft.SelectAll();
    draft.GroupSelection();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    TLShape* group = layer->GetChild(0);
    // The size of the text depends on the font, so the point to click is worked out from its
    // actual bounds instead of being a fixed pixel.
    const TRect t = draft.ModelToScreenRect(text->GetBoundsRect());
    const QPoint onText((t.left + t.right) / 2, (t.top + t.bottom) / 2);

    QList<TLShape*> opened;
    int controlDoubleClicks = 0;
    draft.OnShapeDblClick = [&](TLDraft*, TLShape* shape) { opened.append(shape); };
    draft.OnDblClick = [&](TLDraft*) { ++controlDoubleClicks; };
    const int steps = undoCount(); // the grouping
    // The three double clicks hit the text in the group, the rectangle in the same group and empty
    // space. Only the text is opened itself; for the rectangle the group is reported, and the last
    // one raises the event of the draft.
    mouse.doubleClick(onText);
    mouse.doubleClick({350, 150});
    mouse.doubleClick({600, 400});
    EXPECT_EQ(opened, QList<TLShape*>({text, group}));
    EXPECT_EQ(controlDoubleClicks, 1);
    EXPECT_EQ(undoCount(), steps);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
}

TEST_F(DraftEditing, TheSecondPressOfADoubleClickStartsNoMove) {
    TLRectangle* a = box(100, 100, 200, 200);
    draft.OnShapeDblClick = [](TLDraft*, TLShape*) {};
    mouse.click({150, 150});
    // The double click event is sent by itself, without its release, so the button is still down
    // during the move that follows. This is the situation in which a drag could start by mistake.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(150, 150),
                       QPointF(draft.mapToGlobal(QPoint(150, 150))), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(&draft, &second);
    EXPECT_EQ(draft.GetMouseMode(), TLDraft::mmIdle);
    mouse.move({170, 170});
    mouse.release({170, 170});
    EXPECT_EQ(a->GetLeft(), draft.ScreenToModelX(100));
    EXPECT_EQ(undoCount(), 0);
}

// --- Commands ---

struct CommandCase {
    // One row of the command table. The command takes the draft as a parameter because each row
    // runs on a draft of its own, and isRecord is the isA instantiation for the record expected.
    const char* name;
    std::function<void(TLDraft&)> run;
    std::function<bool(const TUndoObject*)> isRecord;
    int entries; // stack entries one step takes (a flip or turn adds its two markers)
};

TEST_F(DraftEditing, EachCommandPushesItsRecordOnlyWhenSomethingIsSelected) {
    const QList<CommandCase> cases = {
        {"align", [](TLDraft& d) { d.AlignSelection(1, 1); }, isA<TUndoMove>, 1},
        {"front", [](TLDraft& d) { d.BringSelectionToFront(); }, isA<TUndoBringToFront>, 1},
        {"back", [](TLDraft& d) { d.SendSelectionToBack(); }, isA<TUndoSendToBack>, 1},
        {"group", [](TLDraft& d) { d.GroupSelection(); }, isA<TUndoGroup>, 1},
        {"lock", [](TLDraft& d) { d.LockSelection(); }, isA<TUndoLock>, 1},
        {"unlock", [](TLDraft& d) { d.UnlockSelection(); }, isA<TUndoUnLock>, 1},
        {"flip h", [](TLDraft& d) { d.FlipSelectionHorizontal(); }, isA<TUndoFlipHorizontal>, 3},
        {"flip v", [](TLDraft& d) { d.FlipSelectionVertical(); }, isA<TUndoFlipVertical>, 3},
        {"rotate l", [](TLDraft& d) { d.RotateSelectionLeft(); }, isA<TUndoRotateLeft>, 3},
        {"rotate r", [](TLDraft& d) { d.RotateSelectionRight(); }, isA<TUndoRotateRight>, 3},
        {"arrow", [](TLDraft& d) { d.SetSelectionArrowStyle(Cad::asNone); }, isA<TUndoArrowStyle>, 1},
        {"brush", [](TLDraft& d) { d.SetSelectionBrushColor(TColor(0xFF)); }, isA<TUndoBrushColor>, 1},
        {"font", [](TLDraft& d) { d.SetSelectionFontName(QStringLiteral("Arial")); }, isA<TUndoFontName>, 1},
        {"height", [](TLDraft& d) { d.SetSelectionTextHeight(kMillimetre); }, isA<TUndoTextHeight>, 1},
        {"text colour", [](TLDraft& d) { d.SetSelectionTextColor(TColor(0xFF)); }, isA<TUndoTextColor>, 1},
        {"pen colour", [](TLDraft& d) { d.SetSelectionPenColor(TColor(0xFF)); }, isA<TUndoPenColor>, 1},
        {"pen style", [](TLDraft& d) { d.SetSelectionPenStyle(Cad::psDash); }, isA<TUndoPenStyle>, 1},
        {"pen width", [](TLDraft& d) { d.SetSelectionPenWidth(kMillimetre); }, isA<TUndoPenWidth>, 1},
        {"delete", [](TLDraft& d) { d.DeleteSelection(); }, isA<TUndoDelete>, 1},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        TLDraft fresh(nullptr, 96, 96); // a fresh undo stack per case
        TLLayer* freshLayer = fresh.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        // Two separate shapes, so that commands that relate shapes to each other, such as grouping
        // and aligning, have something to work on.
        TLRectangle::CreateAt(freshLayer, &fresh, 0, 0, 10 * kMillimetre, 10 * kMillimetre);
        TLRectangle::CreateAt(freshLayer, &fresh, 20 * kMillimetre, 0, 30 * kMillimetre, 10 * kMillimetre);
        // The same command runs twice: first without a selection, where it must leave the stack
        // empty, then with both shapes selected.
        c.run(fresh);
        EXPECT_EQ(fresh.GetUndoManager()->Count(), 0) << "nothing selected";
        fresh.SelectAll();
        c.run(fresh);
        EXPECT_TRUE(BoundsAreConsistent(freshLayer));
        TLCadUndoManager* undo = fresh.GetUndoManager();
        // An assertion, because the access by index below needs these entries to exist.
        ASSERT_EQ(undo->Count(), c.entries);
        // With three entries the two markers enclose the record, so it is at index 1; otherwise it
        // is the only entry, at index 0.
        EXPECT_TRUE(c.isRecord(undo->At(c.entries == 3 ? 1 : 0)));
    }
}

TEST_F(DraftEditing, CommandsActOnEveryLayerAndUndoAsOneStep) {
    TLLayer* other = draft.AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Other"));
    TLRectangle* a = box(100, 100, 200, 200);
    TLRectangle* b = box(300, 100, 400, 200, other);
    // The selection spans both layers, so the colour change has to reach both while pushing a
    // single record.
    draft.SelectAll();
    draft.SetSelectionPenColor(TColor(0xFF));
    EXPECT_EQ(a->GetPenColor(), TColor(0xFF));
    EXPECT_EQ(b->GetPenColor(), TColor(0xFF));
    ASSERT_EQ(undoCount(), 1);
    draft.GetUndoManager()->Undo();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_TRUE(BoundsAreConsistent(other));
    // Black is the pen colour the boxes were created with, so the one undo step must have restored
    // the shapes of both layers.
    EXPECT_EQ(a->GetPenColor(), clBlack);
    EXPECT_EQ(b->GetPenColor(), clBlack);
}

TEST_F(DraftEditing, InsertFromTextPastesAtTheSnappedOffsetWithOneUndoStep) {
    draft.SetScale(Cad::scMM);
    draft.SetSnapToGrid(true);
    TLRectangle* a = TLRectangle::CreateAt(layer, &draft, 10 * kMillimetre, 10 * kMillimetre,
                                           20 * kMillimetre, 20 * kMillimetre);
    a->Select();
    const QString text = draft.GetSelectionAsText();
    ASSERT_FALSE(text.isEmpty());

    // No layer has this name, so nothing is pasted, null is returned and the undo stack stays
    // empty.
    EXPECT_EQ(draft.InsertFromText(QStringLiteral("Elsewhere"), text, true, kMillimetre, kMillimetre),
              nullptr);
    EXPECT_EQ(undoCount(), 0);

    // The layer was added as "Drawing", so the name is matched without regard to case.
    TLShape* pasted = draft.InsertFromText(QStringLiteral("drawing"), text, true, 1300000, 2600000);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    ASSERT_TRUE(pasted);
    EXPECT_NE(pasted, a);
    // The original corner is at 10 mm. Adding 1.3 mm gives 11.3 mm and adding 2.6 mm gives 12.6
    // mm; the nearest multiple of 2.5 mm is 12.5 mm for both.
    EXPECT_EQ(pasted->GetLeft(), 12500000);
    EXPECT_EQ(pasted->GetTop(), 12500000);
    EXPECT_TRUE(pasted->GetSelected());
    ASSERT_EQ(undoCount(), 1);
    EXPECT_TRUE(isA<TUndoInsert>(undoTop()));
}

// --- In an editor: arrow keys, auto-scroll, panning, the wheel ---

class DraftInEditor : public testing::Test {
protected:
    // Builds a whole editor, since scrolling and zooming need one around the draft. The draft is
    // the editor's own, so the mouse can be created only after it has been fetched, which is why
    // it is held by a pointer.
    DraftInEditor() : cad(TLCad::Create<TLCad>(nullptr)) {
        cad->resize(800, 600);
        cad->show();
        cad->Relayout();
        draft = cad->GetDraft();
        layer = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        mouse = std::make_unique<TestMouse>(draft);
    }
    TLRectangle* box(int left, int top, int right, int bottom) {
        const TRect r = draft->ScreenToModelRect({left, top, right, bottom});
        return TLRectangle::CreateAt(layer, draft, r.left, r.top, r.right, r.bottom);
    }
    // Sends the release as well, so each call is one complete key stroke and the next one starts a
    // new undo step.
    void key(Qt::Key k, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QCoreApplication::sendEvent(draft, &press);
        QKeyEvent release(QEvent::KeyRelease, k, mods);
        QCoreApplication::sendEvent(draft, &release);
    }
    // A wheel turn over the draft at (x, y). Qt passes only a spontaneous wheel event on from the draft to
    // the editor, so a synthetic one goes to the editor at the same place.
    void wheel(int delta, QPoint at = {100, 100}) {
        const QPoint pos = draft->pos() + at;
        // The turn is passed as the vertical angle delta, with no pixel delta. Qt counts it in
        // eighths of a degree, so the usual wheel notch of 15 degrees is 120.
        QWheelEvent event(QPointF(pos), QPointF(cad->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(cad.get(), &event);
    }

    std::unique_ptr<TLCad> cad;
    TLDraft* draft = nullptr;
    TLLayer* layer = nullptr;
    std::unique_ptr<TestMouse> mouse;
};

TEST_F(DraftInEditor, ArrowKeysMoveTheSelectionOneUndoStepPerPress) {
    TLRectangle* a = box(100, 100, 200, 200);
    key(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(draft->GetUndoManager()->Count(), 0) << "nothing selected, no undo step";

    a->Select();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int dx, dy;
    };
    // A plain arrow key moves by 1 mm and one with Ctrl by 100000 units, which is 0.1 mm. The four
    // cases run on the same shape, so the bounds and the count are read anew before each.
    for (const Case& c : {Case{Qt::Key_Left, Qt::NoModifier, -kMillimetre, 0},
                          Case{Qt::Key_Up, Qt::ControlModifier, 0, -100000},
                          Case{Qt::Key_Right, Qt::ControlModifier, 100000, 0},
                          Case{Qt::Key_Down, Qt::NoModifier, 0, kMillimetre}}) {
        const TRect before = a->GetBoundsRect();
        const int count = draft->GetUndoManager()->Count();
        key(c.key, c.mods);
        EXPECT_EQ(a->GetLeft(), before.left + c.dx);
        EXPECT_EQ(a->GetTop(), before.top + c.dy);
        EXPECT_EQ(draft->GetUndoManager()->Count(), count + 1);
    }
}

TEST_F(DraftInEditor, DraggingPastTheRightEdgeScrollsAndTheSelectionKeepsFollowingTheMouse) {
    ASSERT_GT(draft->width(), 0);
    // The x coordinate of the last pixel column inside the draft.
    const int edge = draft->width() - 1;
    TLRectangle* a = box(100, 100, 200, 200);
    const int left = a->GetLeft();
    mouse->press({150, 150});
    mouse->move({edge + 31, 150});
    // The view scrolls by just as many pixels as the mouse is past the last column.
    EXPECT_EQ(draft->GetScrollX(), 31);
    mouse->release({edge, 150});
    // The grabbed point is under the mouse again: it moved by the mouse distance plus the scroll.
    EXPECT_NEAR(a->GetLeft(), left + draft->PixelsToLengthX(edge + 31 - 150), 2);
}

TEST_F(DraftInEditor, TheHandToolDragsThePaper) {
    draft->SetMouseMode(TLDraft::mmPanning);
    mouse->press({300, 300});
    EXPECT_EQ(draft->cursor().shape(), Qt::ClosedHandCursor);
    mouse->move({250, 280});
    // The paper follows the hand: the mouse goes 50 pixels left and 20 up, so the scroll position
    // grows by (50, 20).
    EXPECT_EQ(cad->GetScrollPosition(), QPoint(50, 20));
    mouse->release({250, 280});
    EXPECT_EQ(draft->GetMouseMode(), TLDraft::mmPanning) << "the hand tool stays armed";
}

TEST_F(DraftInEditor, WheelInputAccumulatesToWholeNotchesEachOneZoomStep) {
    // One full notch takes the zoom from 100 to 106. The values in this test fit a factor of 1.06
    // per step, rounded to a whole percent each time: 106, 112, 119, 126, 134.
    wheel(120);
    EXPECT_DOUBLE_EQ(cad->GetZoomPercent(), 106);
    // Half a notch changes nothing yet; it is kept, and the next half completes the step.
    wheel(60);
    EXPECT_DOUBLE_EQ(cad->GetZoomPercent(), 106);
    wheel(60);
    EXPECT_DOUBLE_EQ(cad->GetZoomPercent(), 112);
    // 40 + 40 - 40 + 80 make 120, so these four turns give one step, from 112 to 119. The turn
    // backwards is subtracted from the amount collected and does not reset it.
    wheel(40);
    wheel(40);
    wheel(-40);
    wheel(80);
    EXPECT_DOUBLE_EQ(cad->GetZoomPercent(), 119);
    wheel(240);
    EXPECT_DOUBLE_EQ(cad->GetZoomPercent(), 134) << "two notches, two steps: 119 -> 126 -> 134";
    wheel(-120);
    EXPECT_DOUBLE_EQ(cad->GetZoomPercent(), 126);
}

} // namespace
