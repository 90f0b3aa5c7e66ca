// The document's draft and its elements: presses and releases reach the elements while the drawing runs,
// an Alt-click picks an element up for a drag, and the drawing's part-number frame reaches every element.

#include "DocumentTestEnvironment.h"

#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelLayer.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ZelElement.h"

#include "tests/support/cad/TestMouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

// An element that records the mouse reports of a run.
class TLRecordingTestElement : public TLSimulatableElement {
    Q_OBJECT
public:
    struct Press {
        int x;
        int y;
        Qt::KeyboardModifiers shift;
        // Lets whole lists of presses be compared, position and modifier keys together.
        bool operator==(const Press&) const = default;
        // A friend defined inside the class is found by gtest through its argument, so failed
        // comparisons print readable presses.
        friend void PrintTo(const Press& press, std::ostream* out) {
            *out << "(" << press.x << ", " << press.y << ", " << press.shift.toInt() << ")";
        }
    };

    using TLSimulatableElement::TLSimulatableElement;

    void SimulationMouseDown(int x, int y, Qt::KeyboardModifiers shift) override {
        // Keeps the coordinates as they arrive. The tests compare them with model coordinates, not
        // with the client pixels of the mouse.
        presses.append({x, y, shift});
    }
    void SimulationMouseUp() override { ++releases; }

    QList<Press> presses;
    int releases = 0;
};

// The same element as the user operates it with the mouse.
class TLManualTestElement : public TLRecordingTestElement, public IManualOperable {
    Q_OBJECT
public:
    using TLRecordingTestElement::TLRecordingTestElement;
};

namespace {

class DraftElements : public DrawingDocumentTest {
protected:
    // An element of class T over the given client pixels of the draft, in owner (the drawing layer when
    // empty).
    template <class T> T* element(int left, int top, int right, int bottom, TLShape* owner = nullptr) {
        T* shape = TLBase::Create<T>(owner ? owner : layer, draft, QString());
        // Tests place elements and mouse in the same client pixels. The conversion here turns them
        // into the model units that shapes are kept in.
        shape->SetBoundsRect(draft->ScreenToModelRect({left, top, right, bottom}));
        return shape;
    }
    // Gives the model position that a press at this client pixel should report.
    TPoint model(QPoint p) const { return {draft->ScreenToModelX(p.x()), draft->ScreenToModelY(p.y())}; }
};

// --- A press during a run ---

struct PressCase {
    std::string name;
    // Chooses the class that implements IManualOperable, the only difference between the two test
    // elements.
    bool manual;
    bool running;
    Qt::MouseButton button;
    Qt::KeyboardModifiers shift;
    // Whether the element should receive the press.
    bool reaches;
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

// The first case is the one that works. Each later case changes one thing from it: the modifier,
// the element's kind, the mode or the button, so a failure points at a single condition.
const PressCase pressCases[] = {
    {"ManualElementInRunMode", true, true, Qt::LeftButton, Qt::NoModifier, true},
    {"ShiftReachesTheElement", true, true, Qt::LeftButton, Qt::ShiftModifier, true},
    {"ElementNotOperatedByHand", false, true, Qt::LeftButton, Qt::NoModifier, false},
    {"EditMode", true, false, Qt::LeftButton, Qt::NoModifier, false},
    {"RightButton", true, true, Qt::RightButton, Qt::NoModifier, false},
};

class RunModePress : public DraftElements, public testing::WithParamInterface<PressCase> {};

TEST_P(RunModePress, ReachesOnlyAManualElementWithTheLeftButton) {
    const PressCase& c = GetParam();
    // The two branches give different pointer types, so shape becomes a pointer to the common
    // base, which holds the recorded presses.
    auto* shape = c.manual ? element<TLManualTestElement>(100, 100, 200, 200)
                           : element<TLRecordingTestElement>(100, 100, 200, 200);
    if (c.running)
        draft->SetMouseMode(TLDraft::mmRunning);
    // The two coordinates differ, so an exchange of x and y would show in the comparison.
    TestMouse(draft).press({130, 160}, c.shift, c.button);
    const QList<TLRecordingTestElement::Press> expected =
        c.reaches ? QList<TLRecordingTestElement::Press>{{model({130, 160}).x, model({130, 160}).y, c.shift}}
                  : QList<TLRecordingTestElement::Press>{};
    EXPECT_EQ(shape->presses, expected);
    // Checked only for a run, since outside one a press may well select the element.
    if (c.running) {
        EXPECT_FALSE(shape->GetSelected()) << "a press during a run selects nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Presses, RunModePress, testing::ValuesIn(pressCases), CaseName());

TEST_F(DraftElements, PressReachesTheTopmostManualElementOnly) {
    auto* below = element<TLManualTestElement>(100, 100, 200, 200);
    // Created later, so it lies on top. The two overlap from 150 to 200 in both directions, and
    // the press at 170 falls inside both.
    auto* above = element<TLManualTestElement>(150, 150, 250, 250);
    draft->SetMouseMode(TLDraft::mmRunning);
    TestMouse(draft).press({170, 170});
    EXPECT_EQ(above->presses.size(), 1);
    EXPECT_TRUE(below->presses.isEmpty());
}

// --- The release during a run ---

TEST_F(DraftElements, ReleaseReachesEveryElementOfTheDrawingLayers) {
    auto* manual = element<TLManualTestElement>(100, 100, 200, 200);
    auto* plain = element<TLRecordingTestElement>(300, 100, 400, 200);
    TLLayer* other = draft->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Other"));
    auto* inOtherLayer = element<TLRecordingTestElement>(300, 300, 400, 400, other);
    // Of class TLLayer instead of TLZelLayer, which is what keeps its element from hearing of the
    // release.
    TLLayer* plainLayer = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Plain"));
    auto* inPlainLayer = element<TLRecordingTestElement>(500, 300, 600, 400, plainLayer);
    draft->SetMouseMode(TLDraft::mmRunning);
    TestMouse(draft).press({130, 130});
    // The point lies outside all four elements, so a release reaches them wherever the mouse is.
    // An element pressed and then left by the pointer is still let go.
    TestMouse(draft).release({700, 500});
    EXPECT_EQ(manual->releases, 1);
    EXPECT_EQ(plain->releases, 1);
    EXPECT_EQ(inOtherLayer->releases, 1);
    EXPECT_EQ(inPlainLayer->releases, 0) << "only the drawing's own layers release their elements";
}

TEST_F(DraftElements, ReleaseInEditModeOrOfTheRightButtonReachesNoElement) {
    auto* manual = element<TLManualTestElement>(100, 100, 200, 200);
    // The first pair of press and release happens in edit mode, the second in a run but with the
    // right button. The count at the end covers both.
    TestMouse(draft).press({130, 130});
    TestMouse(draft).release({130, 130});
    draft->SetMouseMode(TLDraft::mmRunning);
    TestMouse(draft).press({130, 130}, Qt::NoModifier, Qt::RightButton);
    TestMouse(draft).release({130, 130}, Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(manual->releases, 0);
}

// --- The Alt-click ---

TEST_F(DraftElements, AltClickSelectsTheElementAloneAndArmsItsDrag) {
    auto* picked = element<TLRecordingTestElement>(100, 100, 200, 200);
    // Selected beforehand, so that the test can tell picking an element alone from adding it to
    // the selection.
    TLRectangle* other = TLRectangle::CreateAt(layer, draft, 0, 0, 1000000, 1000000);
    other->Select();
    int drags = 0;
    draft->OnElementDrag = [&drags](TLZelDraft*) { ++drags; };
    TestMouse mouseOnDraft(draft);
    mouseOnDraft.press({150, 150}, Qt::AltModifier);
    EXPECT_TRUE(picked->GetSelected());
    EXPECT_FALSE(other->GetSelected());
    EXPECT_TRUE(draft->IsElementDragPending());
    EXPECT_EQ(drags, 0) << "the drag waits for the mouse to move";
    // One pixel past the platform's drag distance, measured from the press, is enough to start the
    // drag.
    mouseOnDraft.move({150 + QApplication::startDragDistance() + 1, 150});
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(draft->IsElementDragPending());
    mouseOnDraft.release({160, 150});
    // The drag was used up when it started, so the release brings no second one.
    EXPECT_EQ(drags, 1);
}

// The drag takes the button's release with it: the drawing neither moved the element before the drag nor
// moves it with the mouse afterwards.
TEST_F(DraftElements, AnElementDraggedOutStaysWhereItWas) {
    auto* picked = element<TLRecordingTestElement>(100, 100, 200, 200);
    const TRect before = picked->GetBoundsRect();
    // Does nothing, which leaves any movement of the element to the draft's own mouse handling.
    draft->OnElementDrag = [](TLZelDraft*) {};
    TestMouse mouseOnDraft(draft);
    mouseOnDraft.press({150, 150}, Qt::AltModifier);
    // A small move with the button down must not shift the element as an ordinary drag in the
    // drawing would.
    mouseOnDraft.move({153, 151}, Qt::AltModifier);
    EXPECT_EQ(picked->GetBoundsRect(), before);
    mouseOnDraft.move({150 + QApplication::startDragDistance() + 30, 180}, Qt::AltModifier);
    // Moves on after the drag, with no release sent before it. The draft must be idle by then, or
    // the element would follow the pointer.
    TestMouse(draft).move({300, 300});
    EXPECT_EQ(picked->GetBoundsRect(), before);
    EXPECT_EQ(draft->GetMouseMode(), TLDraft::mmIdle);
    // A move by the draft could have left an undo step behind; the drag out must leave none.
    EXPECT_FALSE(draft->GetUndoManager()->CanUndo());
}

TEST_F(DraftElements, AltClickBesideAnElementOrOnAPlainShapeArmsNothing) {
    element<TLRecordingTestElement>(100, 100, 200, 200);
    TLRectangle::CreateAt(layer, draft, model({300, 300}).x, model({300, 300}).y, model({400, 400}).x,
                          model({400, 400}).y);
    TestMouse mouseOnDraft(draft);
    // The first point lies in the gap between the element, which ends at 200, and the rectangle,
    // which starts at 300. The second lies inside the rectangle, which is no element.
    for (QPoint point : {QPoint(250, 250), QPoint(350, 350)}) {
        mouseOnDraft.press(point, Qt::AltModifier);
        EXPECT_FALSE(draft->IsElementDragPending()) << point.x();
        mouseOnDraft.release(point);
    }
}

TEST_F(DraftElements, ReleaseBeforeTheDragDistanceStartsNoDrag) {
    element<TLRecordingTestElement>(100, 100, 200, 200);
    int drags = 0;
    draft->OnElementDrag = [&drags](TLZelDraft*) { ++drags; };
    TestMouse mouseOnDraft(draft);
    mouseOnDraft.press({150, 150}, Qt::AltModifier);
    // One pixel from the press. The release has to disarm the drag, so the later move, 40 pixels
    // away in both directions, finds nothing pending.
    mouseOnDraft.release({151, 150});
    mouseOnDraft.move({190, 190});
    EXPECT_EQ(drags, 0);
}

// --- The part-number frame ---

TEST_F(DraftElements, PartNumberFrameReachesTheElementsDirectlyUnderEveryLayer) {
    // Sets a known start, so that setting true below is a real change and gets passed on.
    draft->SetPartNumberFramed(false);
    auto* inDrawing = element<TLRecordingTestElement>(100, 100, 200, 200);
    // A plain TLLayer is enough here, unlike for the release of the mouse, which reaches only the
    // elements of TLZelLayer layers.
    TLLayer* other = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Other"));
    auto* inOtherLayer = element<TLRecordingTestElement>(300, 100, 400, 200, other);
    // The group is the layer's direct child, so the element inside it lies one level too deep to
    // be reached.
    TLShape* group = TLBase::Create<TLGroupedShape>(layer, draft, QString());
    auto* nested = element<TLRecordingTestElement>(500, 100, 600, 200, group);

    draft->SetPartNumberFramed(true);
    EXPECT_TRUE(inDrawing->GetPartNumberFramed());
    EXPECT_TRUE(inOtherLayer->GetPartNumberFramed());
    EXPECT_FALSE(nested->GetPartNumberFramed());

    // Makes this element differ from the draft, so a second passing on of the same value would
    // show as true again.
    inDrawing->SetPartNumberFramed(false);
    draft->SetPartNumberFramed(true);
    EXPECT_FALSE(inDrawing->GetPartNumberFramed()) << "an unchanged value is not passed on";
}

} // namespace

#include "ZelDraftElements_test.moc"
