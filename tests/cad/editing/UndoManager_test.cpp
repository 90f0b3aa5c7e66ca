// The undo manager: each kind of record undone, groups undone whole, the 20-entry limit counted with the
// group markers, empty steps dropped, link lines reconnected after an undo, and a failing undo.

#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/editing/UndoManager.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "tests/support/cad/FakeDraft.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

// A rectangle whose class is not registered: its drawing text cannot be read back.
class TLUnreadableBox : public TLRectangle {
    Q_OBJECT
public:
    using TLRectangle::TLRectangle;
};

namespace {

// The undo manager's view of a draft: layers over a fake drawing surface.
class UndoDraft : public ILUndoDraft {
public:
    // The layers are created without an owner, so the draft frees them. This body runs before the
    // members are destroyed, so the surface the layers point to still exists.
    ~UndoDraft() override {
        for (TLLayer* layer : std::as_const(layers))
            layer->Free();
    }
    TLLayer* AddLayer(const QString& name) {
        auto* layer = TLBase::Create<TLLayer>(nullptr, &surface, name);
        layer->SetName(name);
        layers.append(layer);
        return layer;
    }
    int LayerCount() const override { return static_cast<int>(layers.size()); }
    TLLayer* GetLayer(int index) const override { return layers.at(index); }
    // Ignores case and returns null when no layer has the name.
    TLLayer* FindLayer(const QString& name) const override {
        for (TLLayer* layer : layers)
            if (layer->GetName().compare(name, Qt::CaseInsensitive) == 0)
                return layer;
        return nullptr;
    }
    TLHelpShapeClass GetHelpShapeClass() const override { return helpShapeClassOf<TLHelpShape>(); }
    // Only counts, so that a test can tell whether an undo asked for a repaint.
    void Repaint() override { ++repaints; }

    FakeDraft surface;
    QList<TLLayer*> layers;
    int repaints = 0;
};

class UndoTest : public testing::Test {
protected:
    void SetUp() override { layer = draft.AddLayer(QStringLiteral("Drawing")); }

    // Takes millimetres and scales them to drawing units. Without an owner the rectangle goes
    // straight onto the layer.
    TLRectangle* rect(int left, int top, int right, int bottom, TLShape* owner = nullptr) {
        return TLRectangle::CreateAt(owner ? owner : layer, &draft.surface, left * kMillimetre,
                                     top * kMillimetre, right * kMillimetre, bottom * kMillimetre);
    }
    // Creates a record and puts it on the stack. Without a shape the record works from the current
    // selection, so select first, then push, then change the drawing; an insertion is the
    // exception and is pushed afterwards.
    template <class T> void push(TLShape* shape = nullptr) {
        undo.Push(TUndoObject::Create<T>(&draft, shape));
    }
    // Clears the old selection first, so that exactly the given shapes are selected.
    void select(std::initializer_list<TLShape*> shapes) {
        layer->Deselect();
        for (TLShape* shape : shapes)
            shape->Select();
    }
    // A flip or turn as one step: the record inside a pair of markers.
    template <class T> void group(const std::function<void()>& act) {
        undo.BeginGroup();
        push<T>();
        act();
        undo.EndGroup();
    }
    // Leaves out grab handles, which can stand in the same child list as the shapes and would
    // upset comparisons of order and count.
    QStringList childNames(const TLShape* parent) const {
        QStringList names;
        for (TLShape* child : parent->GetChildren())
            if (!child->IsGrabHandle())
                names.append(child->GetName());
        return names;
    }

    // The order of these members matters: the undo manager keeps a pointer to the draft, so the
    // draft is built before it and destroyed after it.
    UndoDraft draft;
    TLCadUndoManager undo{&draft};
    TLLayer* layer = nullptr;
};

TEST_F(UndoTest, AMoveComesBackAndTheShapeEndsSelected) {
    TLRectangle* box = rect(0, 0, 10, 10);
    select({box});
    push<TUndoMove>();
    layer->MoveSelected(5 * kMillimetre, 7 * kMillimetre);
    ASSERT_EQ(box->GetLeft(), 5 * kMillimetre);
    undo.Undo();
    // Read through the old pointer, so the undo has to restore the existing rectangle and not put
    // a new one in its place.
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 10 * kMillimetre}));
    EXPECT_TRUE(box->GetSelected());
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_GT(draft.repaints, 0);
}

TEST_F(UndoTest, AResizeBringsTheNodesBack) {
    TLRectangle* box = rect(0, 0, 10, 10);
    // The shape is passed to the record explicitly; nothing is selected in this test.
    push<TUndoResize>(box);
    box->Resize({0, 0}, {10 * kMillimetre, 10 * kMillimetre}, {20 * kMillimetre, 30 * kMillimetre});
    ASSERT_NE(NodePoints(*box), (QList<TPoint>{{0, 0}, {10 * kMillimetre, 10 * kMillimetre}}));
    undo.Undo();
    EXPECT_EQ(NodePoints(*box), (QList<TPoint>{{0, 0}, {10 * kMillimetre, 10 * kMillimetre}}));
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 10 * kMillimetre}));
}

TEST_F(UndoTest, ADeletedShapeComesBackWithItsNameAtTheEndOfTheLayer) {
    TLRectangle* first = rect(0, 0, 10, 10);
    // The name is copied because the deletion ends the life of this shape. What comes back is
    // another object, to be found by name only.
    const QString name = first->GetName();
    TLRectangle* second = rect(20, 0, 30, 10);
    select({first});
    push<TUndoDelete>();
    layer->DeleteSelection();
    ASSERT_EQ(layer->FindShapeByName(name), nullptr);
    undo.Undo();
    // The deleted shape was the first child and returns as the last, so its old place in the
    // stacking order is not restored.
    EXPECT_EQ(childNames(layer), (QStringList{second->GetName(), name}));
    EXPECT_EQ(layer->FindShapeByName(name)->GetBoundsRect(),
              (TRect{0, 0, 10 * kMillimetre, 10 * kMillimetre}));
}

TEST_F(UndoTest, InsertedShapesVanish) {
    TLRectangle* kept = rect(0, 0, 10, 10);
    TLRectangle* source = rect(20, 0, 30, 10);
    // The shape is turned into text and freed, which leaves only the kept one on the layer.
    // Inserting the text then adds the second child.
    const QString text = source->SaveToString();
    source->Free();
    InsertShapesFromText(layer, 5 * kMillimetre, 0, text);
    // Pushed after the insertion, because the record is about shapes that must already exist.
    push<TUndoInsert>();
    ASSERT_EQ(layer->ChildCount(), 2);
    undo.Undo();
    EXPECT_EQ(childNames(layer), (QStringList{kept->GetName()}));
}

// Each flip and turn is undone by the opposite operation of the layer and leaves no entry behind.
struct TransformCase {
    const char* name;
    std::function<void(TLCadUndoManager&, UndoDraft&)> record;
    std::function<void(TLLayer&)> act;
};

class UndoTransformTest : public UndoTest, public testing::WithParamInterface<TransformCase> {};

TEST_P(UndoTransformTest, IsOneStepThatRestoresTheShapes) {
    // A slanted line and a box that is not square, placed apart, so that a flip or a quarter turn
    // shows in the node positions.
    TLLine* line = TLLine::CreateAt(layer, &draft.surface, 0, 0, 10 * kMillimetre, 4 * kMillimetre);
    TLRectangle* box = rect(30, 10, 45, 14);
    const QList<TPoint> lineBefore = NodePoints(*line);
    const QList<TPoint> boxBefore = NodePoints(*box);
    select({line, box});
    undo.BeginGroup();
    GetParam().record(undo, draft);
    GetParam().act(*layer);
    undo.EndGroup();
    // The three entries are the opening marker, the record and the closing marker. A single undo
    // has to remove them all.
    ASSERT_EQ(undo.Count(), 3);
    // Makes sure the operation did something; otherwise the comparison after the undo would hold
    // without proving anything.
    ASSERT_NE(NodePoints(*line), lineBefore);
    undo.Undo();
    EXPECT_EQ(NodePoints(*line), lineBefore);
    EXPECT_EQ(NodePoints(*box), boxBefore);
    EXPECT_EQ(undo.Count(), 0);
}

// Wraps the record type in a function, so that a table row can hold it. The record is created when
// the function is called, and so sees the selection of the running test, not the state when the
// table was built.
template <class T> std::function<void(TLCadUndoManager&, UndoDraft&)> recordOf() {
    return [](TLCadUndoManager& manager, UndoDraft& draft) { manager.Push(TUndoObject::Create<T>(&draft)); };
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndoTransformTest,
                         testing::Values(TransformCase{"FlipHorizontal", recordOf<TUndoFlipHorizontal>(),
                                                       [](TLLayer& l) { l.FlipSelectionHorizontal(); }},
                                         TransformCase{"FlipVertical", recordOf<TUndoFlipVertical>(),
                                                       [](TLLayer& l) { l.FlipSelectionVertical(); }},
                                         TransformCase{"RotateLeft", recordOf<TUndoRotateLeft>(),
                                                       [](TLLayer& l) { l.RotateSelectionLeft(); }},
                                         TransformCase{"RotateRight", recordOf<TUndoRotateRight>(),
                                                       [](TLLayer& l) { l.RotateSelectionRight(); }}),
                         [](const testing::TestParamInfo<TransformCase>& paramInfo) {
                             // The name becomes the last part of the test's name, so it must be
                             // unique in the table and contain no spaces.
                             return std::string(paramInfo.param.name);
                         });

// Each style record puts its own value back, also on the members of a selected group.
struct StyleCase {
    const char* name;
    std::function<TLDrawingShape*(TLShape* owner, ILDraft* surface)> make;
    std::function<void(TLCadUndoManager&, UndoDraft&)> record;
    std::function<void(TLLayer*)> apply;
    // Gives the value as a string, so that colours, widths, styles and font names can all go
    // through the same comparison.
    std::function<QString(const TLDrawingShape*)> value;
};

class UndoStyleTest : public UndoTest, public testing::WithParamInterface<StyleCase> {};

TEST_P(UndoStyleTest, RestoresTheValueOfEveryGroupMember) {
    const StyleCase& style = GetParam();
    TLDrawingShape* single = style.make(layer, &draft.surface);
    // The members belong to this group and not to the layer. Only the group itself gets selected,
    // so both the change and the undo have to reach down into it.
    auto* grouped = TLBase::Create<TLGroupedShape>(layer, &draft.surface, QString());
    TLDrawingShape* memberA = style.make(grouped, &draft.surface);
    TLDrawingShape* memberB = style.make(grouped, &draft.surface);
    // One value serves for all three shapes, since the same function makes them with the same
    // defaults.
    const QString before = style.value(single);
    select({single, grouped});
    style.record(undo, draft);
    style.apply(layer);
    // Fails when a row applies a value equal to the default, in which case the undo would have
    // nothing to show.
    for (const TLDrawingShape* shape : {single, memberA, memberB})
        ASSERT_NE(style.value(shape), before);
    undo.Undo();
    for (const TLDrawingShape* shape : {single, memberA, memberB})
        EXPECT_EQ(style.value(shape), before);
}

TLDrawingShape* makeRect(TLShape* owner, ILDraft* surface) {
    return TLRectangle::CreateAt(owner, surface, 0, 0, 10 * kMillimetre, 10 * kMillimetre);
}
TLDrawingShape* makeLine(TLShape* owner, ILDraft* surface) {
    return TLLine::CreateAt(owner, surface, 0, 0, 10 * kMillimetre, 10 * kMillimetre);
}
TLDrawingShape* makeText(TLShape* owner, ILDraft* surface) {
    TLText* text = TLText::CreateAt(owner, surface, 0, 0);
    text->SetText(QStringLiteral("Abc"));
    return text;
}
// Null for a shape that is not a text, so only rows that build their shapes with makeText may use
// it.
const TLText* asText(const TLDrawingShape* shape) {
    return qobject_cast<const TLText*>(shape);
}

// Each row must fit together: the maker has to produce a shape that has the property which the
// other functions record, change and read. Arrow styles therefore use lines, and font name, text
// colour and text height use texts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, UndoStyleTest,
    testing::Values(
        StyleCase{"BrushColor", makeRect, recordOf<TUndoBrushColor>(),
                  [](TLLayer* l) { l->ApplyBrushColorToSelection(TColor{0x0000FFu}); },
                  [](const TLDrawingShape* s) { return QString::number(s->GetBrushColor().value); }},
        StyleCase{"PenColor", makeRect, recordOf<TUndoPenColor>(),
                  [](TLLayer* l) { l->ApplyPenColorToSelection(TColor{0x0000FFu}); },
                  [](const TLDrawingShape* s) { return QString::number(s->GetPenColor().value); }},
        StyleCase{"PenStyle", makeRect, recordOf<TUndoPenStyle>(),
                  [](TLLayer* l) { l->ApplyPenStyleToSelection(Cad::psDot); },
                  [](const TLDrawingShape* s) { return QString::number(s->GetPenStyle()); }},
        StyleCase{"PenWidth", makeRect, recordOf<TUndoPenWidth>(),
                  [](TLLayer* l) { l->ApplyPenWidthToSelection(2 * kMillimetre); },
                  [](const TLDrawingShape* s) { return QString::number(s->GetPenWidth()); }},
        StyleCase{"ArrowStyle", makeLine, recordOf<TUndoArrowStyle>(),
                  [](TLLayer* l) { l->ApplyArrowStyleToSelection(Cad::asBoth); },
                  [](const TLDrawingShape* s) {
                      return QString::number(qobject_cast<const TLLine*>(s)->GetArrowStyle());
                  }},
        StyleCase{"FontName", makeText, recordOf<TUndoFontName>(),
                  [](TLLayer* l) { l->ApplyFontNameToSelection(QStringLiteral("Arial")); },
                  [](const TLDrawingShape* s) { return asText(s)->GetFontName(); }},
        StyleCase{"TextColor", makeText, recordOf<TUndoTextColor>(),
                  [](TLLayer* l) { l->ApplyTextColorToSelection(TColor{0xFF0000u}); },
                  [](const TLDrawingShape* s) { return QString::number(asText(s)->GetTextColor().value); }},
        StyleCase{"TextHeight", makeText, recordOf<TUndoTextHeight>(),
                  [](TLLayer* l) { l->ApplyTextHeightToSelection(7 * kMillimetre); },
                  [](const TLDrawingShape* s) { return QString::number(asText(s)->GetTextHeight()); }}),
    [](const testing::TestParamInfo<StyleCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(UndoTest, UndoingAGroupDissolvesItAndLeavesTheMembersSelected) {
    TLRectangle* a = rect(0, 0, 10, 10);
    TLRectangle* b = rect(20, 0, 30, 10);
    select({a, b});
    // The record goes in before the group exists, so it cannot be given the group at this point.
    push<TUndoGroup>();
    TLShape* grouped = layer->Group();
    ASSERT_EQ(a->GetOwner(), grouped);
    undo.Undo();
    EXPECT_EQ(a->GetOwner(), layer);
    EXPECT_EQ(b->GetOwner(), layer);
    // A group left behind, even an empty one, would make this three.
    EXPECT_EQ(childNames(layer).size(), 2);
    for (TLShape* child : layer->GetChildren())
        EXPECT_FALSE(qobject_cast<TLGroupedShape*>(child));
    EXPECT_TRUE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
}

TEST_F(UndoTest, UndoingAnUngroupFormsTheGroupsAgainUnderTheirNames) {
    // Builds a group of two boxes, one above the other, at the given left edge. The selection is
    // replaced first, so the second call does not draw the first group into the new one.
    const auto makeGroup = [&](int left) {
        TLRectangle* first = rect(left, 0, left + 10, 10);
        TLRectangle* second = rect(left, 20, left + 10, 30);
        select({first, second});
        return layer->Group();
    };
    TLShape* groupA = makeGroup(0);
    TLShape* groupB = makeGroup(50);
    // Names and member lists are kept as strings, because ungrouping does away with the group
    // objects. The pointers must not be used after that.
    const QString nameA = groupA->GetName(), nameB = groupB->GetName();
    const QStringList membersA = childNames(groupA), membersB = childNames(groupB);
    // Both groups are dissolved in one step, so the record has to keep the members of each apart.
    select({groupA, groupB});
    push<TUndoUnGroup>();
    layer->UngroupSelection();
    ASSERT_EQ(layer->FindShapeByName(nameA), nullptr);
    undo.Undo();
    for (const auto& [name, members] : {std::pair{nameA, membersA}, std::pair{nameB, membersB}}) {
        auto* regrouped = qobject_cast<TLGroupedShape*>(layer->FindShapeByName(name));
        ASSERT_NE(regrouped, nullptr) << name.toStdString();
        EXPECT_EQ(regrouped->GetOwner(), layer);
        // Compares the order of the members as well as their names.
        EXPECT_EQ(childNames(regrouped), members);
        EXPECT_TRUE(regrouped->GetSelected());
    }
}

TEST_F(UndoTest, LockAndUnlockAreUndone) {
    TLRectangle* box = rect(0, 0, 10, 10);
    select({box});
    push<TUndoLock>();
    layer->LockSelection();
    ASSERT_TRUE(box->GetLocked());
    undo.Undo();
    EXPECT_FALSE(box->GetLocked());

    select({box});
    // Locked directly, without a record, so the stack holds just the unlock and the undo must lead
    // back to a locked box.
    box->Lock();
    push<TUndoUnLock>();
    layer->UnlockSelection();
    ASSERT_FALSE(box->GetLocked());
    undo.Undo();
    EXPECT_TRUE(box->GetLocked());
}

// Shapes 2 and 3 of five go to the front or the back; the undo restores 1, 2, 3, 4, 5.
TEST_F(UndoTest, TheStackingOrderComesBack) {
    QList<TLShape*> boxes;
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        boxes.append(rect(i * 20, 0, i * 20 + 10, 10));
        names.append(boxes.last()->GetName());
    }
    // Both rounds use the same five boxes, so the second one relies on the order that the first
    // undo restored.
    for (bool toFront : {true, false}) {
        select({boxes[1], boxes[2]});
        if (toFront) {
            push<TUndoBringToFront>();
            layer->BringToFront();
            // The two moved boxes keep their order among themselves: 1, 2, 3, 4, 5 becomes 1, 4,
            // 5, 2, 3 here, and 2, 3, 1, 4, 5 when they are sent to the back.
            ASSERT_EQ(childNames(layer), (QStringList{names[0], names[3], names[4], names[1], names[2]}));
        } else {
            push<TUndoSendToBack>();
            layer->SendToBack();
            ASSERT_EQ(childNames(layer), (QStringList{names[1], names[2], names[0], names[3], names[4]}));
        }
        undo.Undo();
        EXPECT_EQ(childNames(layer), names) << (toFront ? "to front" : "to back");
    }
}

TEST_F(UndoTest, AGroupIsUndoneWhole) {
    TLRectangle* box = rect(0, 0, 10, 10);
    select({box});
    push<TUndoMove>();
    layer->MoveSelected(kMillimetre, 0);
    undo.BeginGroup();
    push<TUndoMove>();
    layer->MoveSelected(kMillimetre, 0);
    push<TUndoMove>();
    layer->MoveSelected(kMillimetre, 0);
    undo.EndGroup();
    // One single move, the opening marker, two moves and the closing marker. The first undo takes
    // the last four and leaves the box at 1 mm; the second takes it back to 0.
    ASSERT_EQ(undo.Count(), 5);
    undo.Undo();
    EXPECT_EQ(box->GetLeft(), kMillimetre);
    EXPECT_EQ(undo.Count(), 1);
    undo.Undo();
    EXPECT_EQ(box->GetLeft(), 0);
}

TEST_F(UndoTest, TwentyOneMovesLeaveTwentySteps) {
    TLRectangle* box = rect(0, 0, 10, 10);
    select({box});
    for (int i = 0; i < 21; ++i) {
        push<TUndoMove>();
        layer->MoveSelected(kMillimetre, 0);
    }
    // The 21st push drops the oldest record. Undoing the other 20 takes the box from 21 mm back to
    // 1 mm, not to 0.
    EXPECT_EQ(undo.Count(), 20);
    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(box->GetLeft(), kMillimetre) << "the oldest move is gone";
}

TEST_F(UndoTest, AFlipAfterTwentyMovesDropsTheTwoOldestMoves) {
    TLRectangle* box = rect(0, 0, 10, 10);
    rect(20, 0, 30, 10)->Select();
    box->Select();
    for (int i = 0; i < 20; ++i) {
        push<TUndoMove>();
        layer->MoveSelected(kMillimetre, 0);
    }
    // The stack is full with 20 moves. Making room for the opening marker and the flip record
    // costs the two oldest moves, and the closing marker then brings the count to 18 + 3 = 21.
    group<TUndoFlipHorizontal>([&] { layer->FlipSelectionHorizontal(); });
    EXPECT_EQ(undo.Count(), 21) << "the closing marker is pushed without trimming";
    push<TUndoMove>();
    layer->MoveSelected(kMillimetre, 0);
    // The new record would be the 22nd entry, so two more moves go: 16 moves, 3 entries of the
    // flip and the last move make 20.
    EXPECT_EQ(undo.Count(), 20);
    int steps = 0;
    for (; undo.CanUndo(); ++steps)
        undo.Undo();
    EXPECT_EQ(steps, 1 + 1 + 16) << "the last move, the flip, the moves from the fifth on";
    // Four moves of 1 mm were dropped and can no longer be undone.
    EXPECT_EQ(box->GetLeft(), 4 * kMillimetre);
}

TEST_F(UndoTest, AGroupAtTheBottomIsTrimmedWhole) {
    TLRectangle* box = rect(0, 0, 10, 10);
    select({box});
    group<TUndoFlipHorizontal>([&] { layer->FlipSelectionHorizontal(); });
    // The layer is not moved here, as only the number of records matters: 3 for the flip and 17
    // moves fill the stack exactly.
    for (int i = 0; i < 17; ++i)
        push<TUndoMove>();
    ASSERT_EQ(undo.Count(), 20);
    push<TUndoMove>();
    // Room for one entry is needed, but removing just the opening marker would tear the group
    // apart. All three of its entries go, which leaves 17 + 1 = 18.
    EXPECT_EQ(undo.Count(), 18);
    // No marker and no flip record may remain among the entries.
    for (int i = 0; i < undo.Count(); ++i)
        EXPECT_EQ(dynamic_cast<const TUndoMove*>(undo.At(i)) != nullptr, true) << i;
}

// A flip or turn with nothing selected leaves no step, and no pair of empty markers either.
TEST_F(UndoTest, AnEmptyStepLeavesNothing) {
    rect(0, 0, 10, 10);
    layer->Deselect();
    // The opening marker is pushed before it is known that the record will be empty, so closing
    // the group has to take that marker off again.
    group<TUndoFlipHorizontal>([&] { layer->FlipSelectionHorizontal(); });
    EXPECT_EQ(undo.Count(), 0);
    push<TUndoPenColor>();
    EXPECT_FALSE(undo.CanUndo()) << "a style change with nothing selected adds no step";
}

TEST_F(UndoTest, AnUndoWithNothingOnTheStackDoesNothing) {
    TLRectangle* box = rect(0, 0, 10, 10);
    undo.Undo();
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 10 * kMillimetre}));
    // An undo that finds no step must not ask for a repaint either.
    EXPECT_EQ(draft.repaints, 0);
}

class UndoLinkTest : public UndoTest {
protected:
    // A 10 mm box at (left, top) mm with a link point in the middle of its right or left edge.
    TLRectangle* element(int left, int top, Cad::TLinkDirection direction) {
        TLRectangle* box = rect(left, top, left + 10, top + 10);
        // The box owns the point, so the point moves along with it. For a box at (40, 0) with
        // direction ldLeft the point lies at (40, 5) mm, with ldRight at (50, 5).
        TLLinkPoint::CreateAt(box, &draft.surface,
                              (left + (direction == Cad::ldRight ? 10 : 0)) * kMillimetre,
                              (top + 5) * kMillimetre, direction);
        return box;
    }
    // Returns the first link point among the children, or null; a box from element() has exactly
    // one.
    static TLLinkPoint* pointOf(const TLShape* shape) {
        for (TLShape* child : shape->GetChildren())
            if (auto* point = qobject_cast<TLLinkPoint*>(child))
                return point;
        return nullptr;
    }
};

TEST_F(UndoLinkTest, AMovedShapeKeepsItsLineAfterTheUndo) {
    TLRectangle* a = element(0, 0, Cad::ldRight);
    TLRectangle* b = element(40, 0, Cad::ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft.surface, pointOf(a), pointOf(b));
    // Only the box is selected, so the line is not part of the move but has to follow its link
    // point both ways.
    select({b});
    push<TUndoMove>();
    layer->MoveSelected(0, 20 * kMillimetre);
    undo.Undo();
    EXPECT_EQ(b->GetTop(), 0);
    EXPECT_EQ(line->GetLinkPoint(true), pointOf(a));
    EXPECT_EQ(line->GetLinkPoint(false), pointOf(b));
    // The last node must lie on the point of b again, which is back at (40, 5) mm; being connected
    // is not enough.
    EXPECT_EQ(line->NodePoint(line->NodeCount() - 1), pointOf(b)->GetPosition());
}

TEST_F(UndoLinkTest, ADeletedLineIsConnectedAgainByPosition) {
    TLRectangle* a = element(0, 0, Cad::ldRight);
    TLRectangle* b = element(40, 30, Cad::ldLeft);
    TLLinkLine* line = TLLinkLine::CreateBetween(layer, &draft.surface, pointOf(a), pointOf(b));
    // The points lie at different heights, (10, 5) and (40, 35) mm, so the line has bends. The
    // case goes beyond a straight line of two nodes.
    ASSERT_GT(line->NodeCount(), 2);
    const QString name = line->GetName();
    select({line});
    push<TUndoDelete>();
    layer->DeleteSelection();
    undo.Undo();
    auto* restored = qobject_cast<TLLinkLine*>(layer->FindShapeByName(name));
    ASSERT_NE(restored, nullptr);
    // The restored line is a new object, while both boxes and their points were never deleted. It
    // must find these same points again.
    EXPECT_EQ(restored->GetLinkPoint(true), pointOf(a));
    EXPECT_EQ(restored->GetLinkPoint(false), pointOf(b));
}

// A snapshot that cannot be read: the error goes on, the record is off the stack, no step stays open.
TEST_F(UndoTest, AFailingUndoLeavesTheStackWithoutTheRecord) {
    TLRectangle* box = rect(0, 0, 10, 10);
    auto* unreadable = TLBase::Create<TLUnreadableBox>(layer, &draft.surface, QString());
    select({box});
    push<TUndoMove>();
    // The group holds a record of the unreadable shape and lies above a normal move, so the undo
    // meets the failure in the middle of a step.
    undo.BeginGroup();
    select({unreadable});
    push<TUndoMove>();
    undo.EndGroup();
    ASSERT_EQ(undo.Count(), 4);
    EXPECT_THROW(undo.Undo(), EReadError);
    // Of the four entries, the closing marker and the failed record are gone.
    EXPECT_EQ(undo.Count(), 2);
    // A depth of 0 means that the manager no longer regards a group as open after the error.
    EXPECT_EQ(undo.GetGroupDepth(), 0);
}

} // namespace

#include "UndoManager_test.moc"
