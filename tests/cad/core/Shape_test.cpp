// The shape protocol: bounds, the tree operations, lock inheritance, style appliers, geometry passes,
// the life cycle with its change reports, writing and user data.

#include "cad/core/ClassList.h"
#include "cad/core/ShapeInterfaces.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/GrabHandle.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

namespace {

// Shared by the logging classes below, which are created through the factory and so have no place
// to be handed a log. Entries stand in the order of the calls, and the cases compare whole lists.
QStringList callLog;

} // namespace

// Logs the operations that reach it, each with its name.
class TLRecordingShape : public TLTestBox {
    Q_OBJECT
public:
    using TLTestBox::TLTestBox;

    // The overrides log first and then call the base, which passes the operation on to the
    // children. An owner's entry therefore comes before those of its children, and a call is
    // logged even when the base then refuses it.
    void ApplyArrowStyle(Cad::TArrowStyle value) override {
        log("arrow");
        TLTestBox::ApplyArrowStyle(value);
    }
    void ApplyBrushColor(TColor value) override {
        log("brush");
        TLTestBox::ApplyBrushColor(value);
    }
    void ApplyPenColor(TColor value) override {
        log("pen colour");
        TLTestBox::ApplyPenColor(value);
    }
    void ApplyPenStyle(Cad::TPenStyle value) override {
        log("pen style");
        TLTestBox::ApplyPenStyle(value);
    }
    void ApplyPenWidth(int value) override {
        log("pen width");
        TLTestBox::ApplyPenWidth(value);
    }
    void ApplyFontName(const QString& value) override {
        log("font");
        TLTestBox::ApplyFontName(value);
    }
    void ApplyTextColor(TColor value) override {
        log("text colour");
        TLTestBox::ApplyTextColor(value);
    }
    void ApplyTextHeight(int value) override {
        log("text height");
        TLTestBox::ApplyTextHeight(value);
    }
    void FlipHorizontal(int axis) override {
        log("flip");
        TLTestBox::FlipHorizontal(axis);
    }
    void RotateLeft(int cx, int cy) override {
        log("rotate");
        TLTestBox::RotateLeft(cx, cy);
    }
    void DoMoveBy(int dx, int dy) override {
        log("move");
        TLTestBox::DoMoveBy(dx, dy);
    }
    void PositionChanged(int reroute) override {
        log("position");
        TLTestBox::PositionChanged(reroute);
    }
    // Loaded decides the order in which shapes get this call, so here a child's entry can come
    // before its owner's.
    void EndLoad() override {
        log("end load");
        TLTestBox::EndLoad();
    }

protected:
    // Logged before the base runs, so that a shape's entry comes before those of the children
    // freed with it.
    void BeforeDestruction() override {
        log("freed");
        TLTestBox::BeforeDestruction();
    }

private:
    // An entry is the name, a blank and the operation, such as "Outer freed". Cases that compare
    // the log therefore give their shapes fixed names.
    void log(const char* operation) const {
        callLog << GetName() + QLatin1Char(' ') + QLatin1String(operation);
    }
};

// Logs that it heard of a destruction.
class TLNotifiedObject : public TLBase {
    Q_OBJECT
public:
    // Called when an object this one was registered with through FreeNotification is being freed.
    void Notification(TLBase* object) override {
        callLog << QStringLiteral("partner notified");
        TLBase::Notification(object);
    }
};

// A shape that keeps its own look.
class TLFixedTestShape : public TLRecordingShape, public ILFixedShape {
    Q_OBJECT
public:
    using TLRecordingShape::TLRecordingShape;
};

namespace {

class ShapeTest : public testing::Test {
protected:
    // The shapes of the previous case were freed after its body had ended and logged that too, so
    // the log has to be emptied before each case.
    void SetUp() override { callLog.clear(); }

    TLTestBox* box(TLShape* owner, const TRect& rect) { return TLTestBox::CreateAt(owner, &draft, rect); }
    // Makes a logging shape unless another class is asked for, and returns the exact type so that
    // its own members can be reached.
    template <class T = TLRecordingShape> T* named(TLShape* owner, const QString& name) {
        return TLBase::Create<T>(owner, &draft, name);
    }

    // Declared before rootOwner so that it is destroyed after it: freeing shapes reports changes
    // to the draft.
    FakeDraft draft;
    const TLOwned<TLShape> rootOwner = CreateOwned<TLShape>(nullptr, &draft, QString());
    TLShape* root = rootOwner.get();
};

// --- Bounds ---

struct BoundsCase {
    const char* what;
    TRect own;
    QList<TRect> children;
    TRect expected;
};

TEST_F(ShapeTest, BoundsCoverTheOwnRectangleAndTheChildren) {
    // In the last row left is the smallest of 0, -5 and 4, top the smallest of 0, 2 and -8, right
    // the largest of 1, 0 and 9, and bottom the largest of 1, 3 and 0, which gives (-5, -8, 9, 3).
    // The first row shows that an empty own rectangle still counts as the point (0, 0), while the
    // second shows that a child without extent does not count.
    const BoundsCase cases[] = {
        {"empty container keeps the origin", {}, {{10, 10, 20, 20}}, {0, 0, 20, 20}},
        {"a point child adds nothing", {0, 0, 5, 5}, {{50, 50, 50, 50}}, {0, 0, 5, 5}},
        {"own rectangle is normalised", {20, 20, 10, 10}, {}, {10, 10, 20, 20}},
        {"children of both sides", {0, 0, 1, 1}, {{-5, 2, 0, 3}, {4, -8, 9, 0}}, {-5, -8, 9, 3}},
    };
    for (const BoundsCase& c : cases) {
        TLTestBox* container = box(root, c.own);
        for (const TRect& child : c.children)
            box(container, child);
        EXPECT_EQ(container->GetBoundsRect(), c.expected) << c.what;
    }
}

TEST_F(ShapeTest, AChildsChangeClimbsToTheRoot) {
    TLTestBox* group = box(root, {0, 0, 10, 10});
    TLTestBox* inner = box(group, {0, 0, 10, 10});
    TLTestBox* leaf = box(inner, {0, 0, 10, 10});
    // No UpdateBounds follows here: setting the rectangle has to refresh the bounds of all three
    // owners by itself.
    leaf->SetOwnRect({100, 100, 200, 300});
    EXPECT_EQ(inner->GetBoundsRect(), (TRect{0, 0, 200, 300}));
    EXPECT_EQ(group->GetBoundsRect(), (TRect{0, 0, 200, 300}));
    EXPECT_EQ(root->GetBoundsRect(), (TRect{0, 0, 200, 300}));
    EXPECT_EQ(root->GetWidth(), 200);
    EXPECT_EQ(root->GetBottom(), 300);
}

// --- Tree ---

TEST_F(ShapeTest, InsertChildAcceptsOnlyMinusOneToCount) {
    TLTestBox* first = box(root, {});
    // Has no owner and no TLOwned. It ends up below root, which then frees it.
    TLTestBox* stray = box(nullptr, {});
    // With one child, -1, 0 and 1 would be accepted. A refused index leaves both the list and the
    // stray shape as they were.
    for (int index : {-2, 2, 5}) {
        root->InsertChild(index, stray);
        EXPECT_EQ(root->ChildCount(), 1) << index;
    }
    root->InsertChild(0, stray);
    EXPECT_EQ(root->GetChildren(), (TLShapeList{stray, first}));
    EXPECT_EQ(stray->GetOwner(), root);
    // RemoveChild hands the shape back without freeing it, so it can be inserted again.
    root->RemoveChild(stray);
    root->InsertChild(1, stray); // count appends
    EXPECT_EQ(root->GetChildren(), (TLShapeList{first, stray}));
    // A null child is ignored even though the index is valid.
    root->InsertChild(0, nullptr);
    EXPECT_EQ(root->ChildCount(), 2);
}

TEST_F(ShapeTest, AChildThatLeftItsOwnerNeverReportsToItAgain) {
    struct Case {
        const char* what;
        bool takenOutFirst; // else moved by InsertChild alone
        bool joinsAnother;
    };
    const Case cases[] = {
        {"taken out, then inserted elsewhere", true, true},
        {"inserted elsewhere directly", false, true},
        {"taken out only", true, false},
    };
    for (const Case& c : cases) {
        // Held by a TLOwned of its own and not placed below root, so that it can be freed in the
        // middle of the case while its former child lives on.
        TLOwned<TLTestBox> former(box(nullptr, {0, 0, 10, 10}));
        const TLOwned<TLTestBox> next(box(nullptr, {100, 100, 110, 110}));
        TLTestBox* child = box(former.get(), {0, 0, 20, 20});
        // A child without an owner is freed by nobody else, so it is kept here until the end of
        // the round.
        TLOwned<TLTestBox> orphan; // owns the child when no shape does
        if (c.takenOutFirst)
            former->RemoveChild(child);
        // When the child was not taken out first, InsertChild itself has to remove it from its
        // former owner; otherwise two shapes would list it and both would free it.
        if (c.joinsAnother)
            next->InsertChild(-1, child);
        else
            orphan.reset(child);
        EXPECT_EQ(former->ChildCount(), 0) << c.what;
        EXPECT_EQ(child->GetOwner(), c.joinsAnother ? next.get() : nullptr) << c.what;

        // Recomputes from what is left, the own rectangle (0, 0, 10, 10). A change of the child
        // after this must not alter it.
        former->UpdateBounds();
        child->SetOwnRect({-50, -50, 0, 0});
        EXPECT_EQ(former->GetBoundsRect(), (TRect{0, 0, 10, 10})) << c.what;
        if (c.joinsAnother) {
            // The union of (100, 100, 110, 110) and the child's (-50, -50, 0, 0).
            EXPECT_EQ(next->GetBoundsRect(), (TRect{-50, -50, 110, 110})) << c.what;
        }

        // With the former owner gone, a change or the freeing of the child reaches nothing freed.
        former.reset();
        child->SetOwnRect({200, 200, 300, 300});
        if (c.joinsAnother) {
            // The child left the edges at -50, so the bounds shrink back to 100 there and grow to
            // 300 on the other side.
            EXPECT_EQ(next->GetBoundsRect(), (TRect{100, 100, 300, 300})) << c.what;
        }
    }
}

TEST_F(ShapeTest, DeleteChildIgnoresIndicesOutsideTheList) {
    box(root, {0, 0, 10, 10});
    box(root, {0, 0, 30, 30});
    // With two children, 0 and 1 are the valid indices. Unlike InsertChild, -1 has no special
    // meaning here.
    for (int index : {-1, -5, 2}) {
        root->DeleteChild(index);
        EXPECT_EQ(root->ChildCount(), 2) << index;
    }
    root->DeleteChild(1);
    EXPECT_EQ(root->ChildCount(), 1);
    // Deleting the larger child has to shrink the bounds as well; a union alone would leave them
    // at 30.
    EXPECT_EQ(root->GetBoundsRect(), (TRect{0, 0, 10, 10}));
}

TEST_F(ShapeTest, ClearChildrenEmptiesTheBounds) {
    box(root, {5, 5, 10, 10});
    // Creating the box already reported a change of root, which would spoil the count below.
    draft.ClearReports();
    root->ClearChildren();
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(root->GetBoundsRect(), TRect{});
    EXPECT_EQ(draft.ChangeCount(root), 1);
}

// --- Life cycle ---

TEST_F(ShapeTest, CreationAndInsertionAreReported) {
    draft.ClearReports();
    TLShape* shape = named<TLShape>(root, QString());
    // the owner for the insertion, then the new shape
    EXPECT_EQ(draft.changed, (QList<const TLBase*>{root, shape}));

    draft.ClearReports();
    // A grab handle is an ordinary child of its shape, so its insertion would report the owner too
    // if handles were not exempt.
    auto* handle = named<TLGrabHandle>(shape, QString());
    EXPECT_TRUE(draft.changed.isEmpty()); // grab handles come and go silently
    handle->Free();
    EXPECT_TRUE(draft.changed.isEmpty());
}

TEST_F(ShapeTest, FreeingRemovesFreesChildrenDetachesAndNotifiesInOrder) {
    auto* shape = named(root, "Outer");
    named(shape, "Inner");
    // The partner and the listener are owned by the case and outlive the shape, so both still
    // exist when the freeing reaches them.
    const TLOwned<TLBaseShape> partner = CreateOwned<TLBaseShape>(nullptr);
    shape->AttachTo(partner.get());
    // Set after AttachTo, so that the one entry in the log comes from the freeing.
    partner->OnDetach = [](TLBaseShape*) { callLog << QStringLiteral("partner detached"); };
    const TLOwned<TLNotifiedObject> listener = CreateOwned<TLNotifiedObject>();
    shape->FreeNotification(listener.get());
    draft.ClearReports();

    // The order matters to whoever listens: the children are already gone when the attached
    // partner is released, and the notification comes last.
    shape->Free();
    EXPECT_EQ(callLog, QStringList({"Outer freed", "Inner freed", "partner detached", "partner notified"}));
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_EQ(draft.changed.size(), 2); // the child, then the shape itself
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("Outer"));
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("Inner"));
}

TEST_F(ShapeTest, LoadedRunsChildrenFirstAndReportsEachShape) {
    auto* outer = named(root, "LoadOuter");
    auto* inner = named(outer, "LoadInner");
    // Sets the loading state that Loaded ends again, so the two calls belong together.
    outer->BeginLoad();
    EXPECT_TRUE(outer->GetLoading());
    outer->Loaded();
    EXPECT_FALSE(outer->GetLoading());
    EXPECT_EQ(callLog, QStringList({"LoadInner end load", "LoadOuter end load"}));
    // The draft hears of each shape in the same order, a child before its owner.
    EXPECT_EQ(draft.loaded, (QList<TLShape*>{inner, outer}));
}

TEST_F(ShapeTest, CloneMakesTheSameClassWithFreshNames) {
    auto* original = named(root, "CloneSource");
    // A plain box as the child shows that the deep copy keeps the class of each child and does not
    // reuse that of the copied shape.
    box(original, {0, 0, 4, 4});
    TLShape* shallow = original->Clone(root, false);
    TLShape* deep = original->Clone(root, true);

    for (TLShape* clone : {shallow, deep}) {
        EXPECT_EQ(clone->metaObject(), &TLRecordingShape::staticMetaObject);
        // The original still holds its name, so a copy cannot have it and gets a new one.
        EXPECT_NE(clone->GetName(), original->GetName());
        EXPECT_EQ(clone->GetDraft(), &draft);
        EXPECT_EQ(clone->GetOwner(), root);
    }
    EXPECT_EQ(shallow->ChildCount(), 0);
    ASSERT_EQ(deep->ChildCount(), 1);
    EXPECT_EQ(deep->GetChild(0)->metaObject(), &TLTestBox::staticMetaObject);
}

TEST_F(ShapeTest, SetNameAcceptsANameUsedElsewhere) {
    auto* first = named(root, "TakenName");
    auto* second = named(root, QString());
    // Creating a shape with a taken name yields a counted name instead. SetName stores the name as
    // given, so two shapes of a drawing can share one.
    second->SetName("TakenName");
    EXPECT_EQ(second->GetName(), "TakenName");
    EXPECT_EQ(first->GetName(), "TakenName");
}

// --- Lock ---

TEST_F(ShapeTest, AChildOfALockedShapeIsLockedAndWrittenSo) {
    auto* group = named(root, "LockedGroup");
    auto* child = named(group, "LockedChild");
    group->Lock();
    EXPECT_TRUE(child->GetLocked());
    // GetLocked also takes the owners into account, while GetOwnLocked shows the flag of the shape
    // itself. Locking the group leaves the child's flag alone.
    EXPECT_FALSE(child->GetOwnLocked());
    // The inherited state is what gets written, not the shape's own flag.
    EXPECT_TRUE(child->SaveToString().contains("Locked = True"));

    group->UnlockAll();
    EXPECT_FALSE(child->GetLocked());
    EXPECT_TRUE(child->SaveToString().contains("Locked = False"));
}

TEST_F(ShapeTest, UnlockAllClearsEveryOwnFlagOfTheSubtree) {
    auto* group = named(root, "G");
    auto* child = named(group, "C");
    child->Lock();
    group->Lock();
    // The child's own flag has to go too, or the child would stay locked inside an unlocked group.
    group->UnlockAll();
    EXPECT_FALSE(group->GetOwnLocked());
    EXPECT_FALSE(child->GetOwnLocked());
}

TEST_F(ShapeTest, FlippingTurningOrStylingALockedShapeDoesNothing) {
    auto* group = named(root, "Group");
    named(group, "Child");
    group->Lock();
    // Locking may itself have reported or logged something, so both records are emptied before the
    // calls under test.
    draft.ClearReports();
    callLog.clear();

    group->FlipHorizontal(0);
    group->RotateLeft(0, 0);
    group->ApplyBrushColor(clBlack);
    group->ApplyArrowStyle(Cad::asBoth);
    group->ApplyFontName("Tahoma");
    group->ApplyTextHeight(3);
    // Only the group's own entries: nothing reached the child.
    EXPECT_EQ(callLog, QStringList({"Group flip", "Group rotate", "Group brush", "Group arrow", "Group font",
                                    "Group text height"}));
    // A refused operation must not mark the drawing as changed.
    EXPECT_TRUE(draft.changed.isEmpty());
}

// --- Style appliers ---

struct StyleCase {
    // Has to be the very word that the matching override logs, because the expected entries are
    // built from it.
    const char* operation;
    std::function<void(TLShape*)> apply;
    // Tells whether the operation is passed on to the children of a fixed shape.
    bool reachesFixedShapes;
};

TEST_F(ShapeTest, AFixedShapeTakesOnlyTextStyles) {
    auto* fixed = named<TLFixedTestShape>(root, "Fixed");
    named(fixed, "Inside");
    const StyleCase cases[] = {
        {"brush", [](TLShape* s) { s->ApplyBrushColor(clWhite); }, false},
        {"pen colour", [](TLShape* s) { s->ApplyPenColor(clWhite); }, false},
        {"pen style", [](TLShape* s) { s->ApplyPenStyle(Cad::psDash); }, false},
        {"pen width", [](TLShape* s) { s->ApplyPenWidth(1); }, false},
        {"arrow", [](TLShape* s) { s->ApplyArrowStyle(Cad::asLeft); }, false},
        {"font", [](TLShape* s) { s->ApplyFontName("Symbol"); }, true},
        {"text colour", [](TLShape* s) { s->ApplyTextColor(clWhite); }, true},
        {"text height", [](TLShape* s) { s->ApplyTextHeight(5); }, true},
    };
    for (const StyleCase& c : cases) {
        callLog.clear();
        c.apply(fixed);
        const QString op = QLatin1String(c.operation);
        // The fixed shape's own entry appears either way, since its override logs before the base
        // decides. The entry of the child shows whether the style was passed on.
        const QStringList expected =
            c.reachesFixedShapes ? QStringList{"Fixed " + op, "Inside " + op} : QStringList{"Fixed " + op};
        EXPECT_EQ(callLog, expected) << c.operation;
    }
}

TEST_F(ShapeTest, OnlyTheArrowStyleIsReported) {
    auto* shape = named(root, "Styled");
    draft.ClearReports();
    shape->ApplyBrushColor(clBlack);
    shape->ApplyPenWidth(2);
    // Brush and pen appliers change the look without a report, so a caller that needs one has to
    // see to it.
    EXPECT_EQ(draft.ChangeCount(shape), 0);
    shape->ApplyArrowStyle(Cad::asRight);
    EXPECT_EQ(draft.ChangeCount(shape), 1);
}

// --- Geometry passes ---

TEST_F(ShapeTest, MoveByMovesTheSubtreeThenSignalsThePosition) {
    auto* shape = named(root, "Mover");
    named(shape, "Rider");
    // A move by nothing ends before the shape is touched, so neither a move nor a position entry
    // appears.
    shape->MoveBy(0, 0);
    EXPECT_TRUE(callLog.isEmpty());
    shape->MoveBy(3, 4);
    // Two passes run one after the other. By the time a shape hears that its position changed, the
    // whole subtree has been moved, so it does not see a mixture of old and new places.
    EXPECT_EQ(callLog, QStringList({"Mover move", "Rider move", "Mover position", "Rider position"}));
}

TEST_F(ShapeTest, MoveSelectedMovesSelectedShapesAndSearchesTheOthers) {
    auto* group = named(root, "Unselected");
    named(group, "Deep");
    auto* top = named(root, "Top");
    group->GetChild(0)->Select();
    top->Select();
    root->MoveSelected(1, 1);
    // The search goes through the unselected group, which is not moved itself. No position entries
    // follow: MoveSelected leaves that signal out, unlike MoveBy.
    EXPECT_EQ(callLog, QStringList({"Deep move", "Top move"}));
}

// --- Selection ---

TEST_F(ShapeTest, DeselectFreesGrabHandlesAndDeselectsTheSubtree) {
    TLTestBox* shape = box(root, {0, 0, 10, 10});
    TLTestBox* child = box(shape, {0, 0, 5, 5});
    // Grab handles are children of the shape they belong to, so deselecting has to remove them
    // from the same list that holds the real child.
    named<TLGrabHandle>(shape, QString());
    named<TLGrabHandle>(shape, QString());
    shape->Select();
    child->Select();
    shape->Deselect();
    EXPECT_FALSE(shape->GetSelected());
    EXPECT_FALSE(child->GetSelected());
    EXPECT_EQ(shape->GetChildren(), (TLShapeList{child}));
}

TEST_F(ShapeTest, SelectInRectNeedsBothCornersInside) {
    TLTestBox* shape = box(root, {10, 10, 20, 20});
    // The shape's right edge at 20 lies beyond 15, so overlapping is not enough.
    shape->SelectInRect({0, 0, 15, 30});
    EXPECT_FALSE(shape->GetSelected());
    shape->SelectInRect({10, 10, 20, 20}); // edges included
    EXPECT_TRUE(shape->GetSelected());
}

TEST_F(ShapeTest, LockingASelectedShapeRebuildsItsSelection) {
    auto* shape = named(root, "Sel");
    // Stands for a handle of the earlier selection. It has to disappear when locking selects the
    // shape anew.
    named<TLGrabHandle>(shape, QString());
    shape->Select();
    shape->Lock();
    EXPECT_TRUE(shape->GetSelected());
    EXPECT_EQ(shape->ChildCount(), 0); // deselecting freed the old handles
}

// --- Writing and user data ---

TEST_F(ShapeTest, UserDataLooksUpNamesWithoutCaseAndReportsChanges) {
    TLShape* shape = named(root, "WithData");
    TLUserData* data = shape->GetUserData();
    draft.ClearReports();
    data->SetValue("Colour", "red");
    data->SetValue("COLOUR", "blue");
    data->SetValue("Size", "");
    // The second call found the first line despite the different case and replaced all of it, so
    // the key has the newer spelling. An empty value keeps its line.
    EXPECT_EQ(data->GetLines(), QStringList({"COLOUR=blue", "Size="}));
    EXPECT_EQ(data->GetValue("colour"), "blue");
    EXPECT_EQ(data->GetValue("missing"), "");
    // The reports name the user data object and not the shape, one for each SetValue call, also
    // when a line was replaced.
    EXPECT_EQ(draft.ChangeCount(data), 3);
    EXPECT_EQ(data->GetDraft(), &draft);
}

TEST_F(ShapeTest, ChildrenAreWrittenAfterTheUserDataWithoutGrabHandles) {
    TLShape* shape = named(root, "Parent");
    TLShape* child = named<TLShape>(shape, "Kid");
    named<TLGrabHandle>(shape, QString());
    QList<ILBase*> written;
    shape->ForEachChild([&](ILBase* object) { written.append(object); });
    // Nothing has been added to the user data yet, so it is left out. The handle is skipped
    // because it belongs to the selection and not to the drawing.
    EXPECT_EQ(written, (QList<ILBase*>{child}));

    shape->GetUserData()->Add("Key=Value");
    written.clear();
    shape->ForEachChild([&](ILBase* object) { written.append(object); });
    EXPECT_EQ(written, (QList<ILBase*>{shape->GetUserData(), child}));
}

TEST_F(ShapeTest, SaveToStringWritesTheSubtree) {
    TLShape* shape = named(root, "Saved");
    named<TLShape>(shape, "SavedChild");
    shape->GetUserData()->Add("A=1");
    const QString text = shape->SaveToString();
    // Each level of nesting indents by two blanks. The user data has no name, so its header line
    // consists of the class alone, and its lines are quoted between the angle brackets.
    const QStringList expected = {"object Saved: TLRecordingShape",
                                  "  Locked = False",
                                  "  Visible = True",
                                  "  object TLUserData",
                                  "    <",
                                  "      'A=1'",
                                  "    >",
                                  "  end",
                                  "  object SavedChild: TLShape",
                                  "    Locked = False",
                                  "    Visible = True",
                                  "  end",
                                  "end",
                                  ""};
    // Joining puts a line break between entries, so the empty last entry gives the text its
    // closing line break.
    EXPECT_EQ(text, expected.join("\r\n"));
}

TEST_F(ShapeTest, PropertiesAreReachableByName) {
    TLShape* shape = named(root, "Props");
    // setProperty returns true for declared properties alone; an undeclared name would be stored
    // as a dynamic property and return false. The check therefore covers the spelling of the name
    // as well.
    EXPECT_TRUE(shape->setProperty("Locked", true));
    EXPECT_TRUE(shape->GetOwnLocked());
    EXPECT_TRUE(shape->setProperty("Visible", false));
    EXPECT_FALSE(shape->GetVisible());
    EXPECT_EQ(shape->property("UserData").value<TLUserData*>(), shape->GetUserData());
}

TEST_F(ShapeTest, LayerAndTopShape) {
    auto* layer = TLBase::Create<TLLayer>(root, &draft, QString());
    TLShape* top = named<TLShape>(layer, QString());
    TLShape* inner = named<TLShape>(top, QString());
    EXPECT_EQ(inner->GetLayer(), layer);
    // The top shape is the ancestor that lies directly in the layer, so inner leads to top and top
    // to itself.
    EXPECT_EQ(inner->GetTopShape(), top);
    EXPECT_EQ(top->GetTopShape(), top);
    EXPECT_EQ(root->GetLayer(), nullptr);
    // With no layer above it, the walk ends at the root.
    EXPECT_EQ(root->GetTopShape(), root);
}

} // namespace

#include "Shape_test.moc"

// The bounds are kept up to date by uniting inserted and grown children; every step must give exactly what
// a full recomputation gives, also after a child shrank, moved away or was taken out.
TEST(ShapeBounds, QuickUnionsAgreeWithAFullRecomputation) {
    FakeDraft draft;
    const TLOwned<TLTestBox> rootOwner(TLTestBox::CreateAt(nullptr, &draft, {0, 0, 0, 0}));
    TLTestBox* root = rootOwner.get();
    TLTestBox* group = TLTestBox::CreateAt(root, &draft, {5, 5, 5, 5});
    // Reads the bounds kept by unions first, then recomputes them and compares. The group is
    // recomputed before the root because the root's bounds are built from the group's. Each step
    // thus also starts from exact bounds.
    const auto expectExact = [&](const char* step) {
        const TRect quick = root->GetBoundsRect();
        const TRect quickGroup = group->GetBoundsRect();
        group->UpdateBounds();
        root->UpdateBounds();
        EXPECT_EQ(quick, root->GetBoundsRect()) << step;
        EXPECT_EQ(quickGroup, group->GetBoundsRect()) << step;
    };
    TLTestBox* a = TLTestBox::CreateAt(group, &draft, {10, 10, 20, 20});
    TLTestBox* b = TLTestBox::CreateAt(group, &draft, {-30, 40, -10, 60});
    expectExact("inserted");
    a->SetOwnRect({0, 0, 50, 50});
    expectExact("grown");
    // The child held the right edge at 50, and uniting would leave it there. The exact edge is 5,
    // from the group's own point.
    a->SetOwnRect({1, 1, 2, 2});
    expectExact("shrunk");
    TLTestBox* frame = TLTestBox::CreateAt(group, &draft, {-200, -200, 200, 200});
    a->SetOwnRect({30, 30, 40, 40});
    expectExact("moved inside the others");
    // The frame alone holds the left and top edges, so both have to move from -200 to -100.
    frame->SetOwnRect({-100, -100, 200, 200});
    expectExact("the child holding two edges shrank");
    frame->SetOwnRect({-100, -100, 200, 199});
    a->SetOwnRect({150, 150, 200, 199});
    expectExact("moved onto an edge");
    // The frame still holds the right edge at 200 and the bottom at 199, so the bounds stay as
    // they are although a child left those edges.
    a->SetOwnRect({1, 1, 2, 2});
    expectExact("moved off the edge it shares");
    frame->SetOwnRect({0, 0, 0, 0});
    expectExact("the frame became a point");
    a->SetOwnRect({0, 0, 1, 1});
    expectExact("the one child at two edges moved inward");
    // A child without extent no longer counts, so the left edge at -30 and the bottom at 60, which
    // it held, must be given up.
    b->SetOwnRect({7, 7, 7, 7});
    expectExact("became a point");
    group->RemoveChild(a);
    // Taken out, the child has no owner to free it, so the case takes over. It stays alive for the
    // last step.
    const TLOwned<TLTestBox> takenOut(a);
    b->SetOwnRect({-3, -3, 100, 100});
    expectExact("taken out, then another grew");
    // Its rectangle would cover everything, but the link to the former group is cut, so the bounds
    // of the group and the root must not move.
    a->SetOwnRect({-500, -500, 500, 500});
    expectExact("a child taken out grew");
}
