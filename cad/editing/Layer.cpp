/*
 * Runs the edit commands of one drawing layer on its selected shapes and reads pasted text into a
 * container. Many commands share one path: test visibility and lock, take a guarded snapshot of
 * the children or of the topmost selected shapes, then call the matching method of each shape. The
 * snapshot matters because freeing, grouping or moving a shape can change the child list and the
 * link lists during the loop. Commands that move shapes finish by telling the layer or its link
 * points about the new positions, and some then connect link points. The recorded selection and
 * its in-use flag steer MoveSelected between two ways of moving.
 */
#include "cad/editing/Layer.h"

#include "cad/core/HelpShape.h"
#include "cad/core/ShapeInterfaces.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/DrawingShape.h"
#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Text.h"

#include <algorithm>
#include <memory>

namespace {

// A caption sits this far above its group and is this high.
constexpr int captionDistance = 4000000;
// With captionDistance at 4 mm, one millimetre is 1000000 units, so this height is about 3.33 mm.
constexpr int captionTextHeight = 3333333;

// Shapes that an operation on one of them may free (a moved link point frees the direct lines it leaves
// open, a freed group takes its children along): each is looked at only while it still exists.
template <class T> using TLGuardedList = QList<QPointer<T>>;

// A QPointer turns null when its object is destroyed, so a later loop can tell freed shapes from
// living ones. The result is also independent of the live list: removing or inserting children
// while looping over it neither skips nor repeats an item.
template <class T> TLGuardedList<T> guarded(const QList<T*>& list) {
    TLGuardedList<T> result;
    result.reserve(list.size());
    for (T* item : list)
        result.append(item);
    return result;
}

// Calls visit with every item of the snapshot that still exists, in order.
template <class T, class Visit> void forEachAlive(const TLGuardedList<T>& list, Visit&& visit) {
    for (const QPointer<T>& item : list) {
        if (item)
            visit(item.data());
    }
}

// A selected child inside a selected group is not listed. A command that the group hands on to its
// children therefore does not reach that child a second time.
void collectTopmostSelected(const TLShape* parent, TLShapeList& list) {
    for (TLShape* child : parent->GetChildren()) {
        if (child->GetSelected())
            list.append(child);
        else
            collectTopmostSelected(child, list);
    }
}

// Frees the selected shapes below parent at any depth, from the last child to the first.
void freeSelectedBelow(TLShape* parent) {
    // Freeing one child may free others of the same list, so each entry is tested again when its
    // turn comes.
    const TLGuardedList<TLShape> children = guarded(parent->GetChildren());
    bool freed = false;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        TLShape* child = children.at(i);
        if (!child)
            continue;
        // Free takes the subtree along, so the walk goes deeper just under unselected children.
        if (child->GetSelected()) {
            child->Free();
            freed = true;
        } else {
            freeSelectedBelow(child);
        }
    }
    // Bounds are refreshed once after the loop and only on a parent that lost a direct child. When
    // the freed shape lay deeper, the recursive call has done this for its own parent.
    if (freed)
        parent->UpdateBounds();
}

// Deselects every selected shape below parent (with its subtree).
void deselectBelow(TLShape* parent) {
    // Deselect covers the subtree of a selected child, so the recursion is needed only below
    // unselected ones.
    forEachAlive(guarded(parent->GetChildren()), [](TLShape* child) {
        if (child->GetSelected())
            child->Deselect();
        else
            deselectBelow(child);
    });
}

// The first free link point hit at (x, y) in the order of the hit searches (children from the last,
// invisible subtrees skipped).
TLLinkPoint* findFreeLinkPointAt(TLShape* shape, int x, int y) {
    // An invisible shape ends the search for its whole subtree, so a visible link point inside a
    // hidden group is not found.
    if (!shape->GetVisible())
        return nullptr;
    // The shape itself is tested before its children. An attached point does not end the search;
    // its children are still looked at.
    if (auto* point = qobject_cast<TLLinkPoint*>(shape);
        point && !point->IsAttached() && point->HitTest(x, y))
        return point;
    const TLShapeList& children = shape->GetChildren();
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (TLLinkPoint* found = findFreeLinkPointAt(children.at(i), x, y))
            return found;
    }
    return nullptr;
}

// The union of the bounds of the shapes; every rectangle counts, also a single point.
TRect unionOfBounds(const TLShapeList& shapes) {
    // The list must not be empty, since constFirst has no element to return then; MoveSelected
    // checks this before the call. Starting from the first shape rather than from a zero rectangle
    // keeps the origin out of the union.
    TRect area = NormalizeRect(shapes.constFirst()->GetBoundsRect());
    for (const TLShape* shape : shapes)
        area = UnionRects(area, shape->GetBoundsRect());
    return area;
}

// The group takes the template's rectangle and, between two drawing shapes, its pen and brush. The brush
// colour goes first: its setter also picks a brush style, which the template's style then replaces.
void takeTemplate(TLShape* group, TLShape* templ) {
    group->SetBoundsRect(templ->GetOwnRect());
    auto* target = qobject_cast<TLDrawingShape*>(group);
    auto* source = qobject_cast<TLDrawingShape*>(templ);
    if (!target || !source)
        return;
    target->SetPenStyle(source->GetPenStyle());
    target->SetPenColor(source->GetPenColor());
    target->SetPenWidth(source->GetPenWidth());
    target->SetBrushColor(source->GetBrushColor());
    target->SetBrushStyle(source->GetBrushStyle());
}

// An empty text 4 mm above the group, as its first child.
void addCaption(TLShape* group) {
    // The caption is placed from the group's current Left and Top, so the group's rectangle has to
    // be set before this call. With the group's top at 10000000 the caption gets 6000000.
    TLText* caption =
        TLText::CreateAt(group, group->GetDraft(), group->GetLeft(), group->GetTop() - captionDistance);
    caption->SetTextHeight(captionTextHeight);
    caption->SetFontName(QStringLiteral("Tahoma"));
    caption->SetText(QString());
    group->RemoveChild(caption);
    group->InsertChild(0, caption);
}

} // namespace

TLLayer::TLLayer(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

// The lists are emptied before the inherited step. A link line or point that unregisters
// afterwards finds nothing to remove, which removeOne accepts.
void TLLayer::BeforeDestruction() {
    m_linkLines.clear();
    m_linkPoints.clear();
    TLShape::BeforeDestruction();
}

// The common gate of the commands. The hit searches and DeleteSelection do not use it: they test
// the lock alone, so they still work on an invisible layer.
bool TLLayer::acceptsCommands() const {
    return GetVisible() && !GetLocked();
}

TLShapeList TLLayer::topmostSelected() {
    return GetTopmostSelectedShapes(this);
}

TRect TLLayer::GetSelectionBounds() const {
    TRect rect;
    GetSelectionRect(SelectionRectStart, rect);
    return rect;
}

// --- Shape protocol ---

TLShape* TLLayer::FindShapeAt(const QMetaObject* shapeClass, int x, int y, bool deep) {
    return GetLocked() ? nullptr : TLShape::FindShapeAt(shapeClass, x, y, deep);
}

TLShape* TLLayer::FindDrawingShapeAt(int x, int y, bool deep) {
    return GetLocked() ? nullptr : TLShape::FindDrawingShapeAt(x, y, deep);
}

TLShape* TLLayer::FindShapeWithInterfaceAt(const TLInterfaceId& iid, int x, int y) {
    return GetLocked() ? nullptr : TLShape::FindShapeWithInterfaceAt(iid, x, y);
}

TLShape* TLLayer::FindNextShapeAt(int x, int y, TLShape*& selected) {
    if (GetLocked()) {
        selected = nullptr;
        return nullptr;
    }
    TLShape* found = TLShape::FindNextShapeAt(x, y, selected);
    if (selected && selected->GetOwner() == this)
        selected = nullptr;
    return found;
}

// The call does not reach the children; SelectAll is the method that selects those.
void TLLayer::Select() {
    SetSelectedField(false);
}

void TLLayer::SelectInRect(const TRect& rect) {
    if (!acceptsCommands())
        return;
    forEachAlive(guarded(GetChildren()), [&](TLShape* child) { child->SelectInRect(rect); });
}

void TLLayer::MoveSelected(int dx, int dy) {
    if (!acceptsCommands())
        return;
    // Without a recorded selection the inherited move finds the selected shapes itself, and link
    // points are connected over the whole layer. With one, only the recorded shapes move and
    // connecting is limited to the area they end up in.
    if (!m_selectionInUse) {
        TLShape::MoveSelected(dx, dy);
        PositionChanged(0);
        ConnectLinkPoints();
        return;
    }
    // The flag and the list are separate: a selection recorded while nothing was selected is in
    // use but empty, and the move then ends here instead of falling back to the inherited one.
    const TLGuardedList<TLShape> recorded = guarded(GetRecordedSelection());
    if (recorded.isEmpty())
        return;
    forEachAlive(recorded, [&](TLShape* shape) { shape->DoMoveBy(dx, dy); });
    // This runs after the last shape has moved, so a line between two moved shapes is adjusted to
    // the final place of both ends. It goes to every registered link point, not just to those of
    // the moved shapes.
    forEachAlive(guarded(m_linkPoints), [](TLLinkPoint* point) { point->PositionChanged(0); });
    // The list is fetched again because the moves may have freed recorded shapes. The rectangle is
    // built from the positions after the move.
    const TLShapeList moved = GetRecordedSelection();
    if (!moved.isEmpty())
        ConnectLinkPointsInRect(unionOfBounds(moved));
}

// --- Link lists ---

void TLLayer::PaperSizeChanged(TLPaperSize*) {}

TLLinkLine* TLLayer::CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) {
    return TLLinkLine::CreateBetween(this, GetDraft(), start, end);
}

// Null and a second registration are ignored, so one removeOne is enough to take a line out again.
void TLLayer::RegisterLinkLine(TLLinkLine* line) {
    if (line && !m_linkLines.contains(line))
        m_linkLines.append(line);
}

void TLLayer::UnregisterLinkLine(TLLinkLine* line) {
    m_linkLines.removeOne(line);
}

void TLLayer::RegisterLinkPoint(TLLinkPoint* point) {
    if (point && !m_linkPoints.contains(point))
        m_linkPoints.append(point);
}

void TLLayer::UnregisterLinkPoint(TLLinkPoint* point) {
    m_linkPoints.removeOne(point);
}

TLLinkLine* TLLayer::FindLinkLineAt(int x, int y) const {
    if (GetLocked())
        return nullptr;
    // Where two lines cross, the one registered first wins. findFreeLinkPointAt works the other
    // way round and takes the last child first.
    for (TLLinkLine* line : m_linkLines) {
        if (line->HitTest(x, y))
            return line;
    }
    return nullptr;
}

void TLLayer::FreeOpenDirectLinkLines() {
    // Freeing a line takes it out of m_linkLines, so the loop runs over a copy.
    const TLGuardedList<TLLinkLine> lines = guarded(m_linkLines);
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (TLLinkLine* line = lines.at(i); line && line->IsOpenDirect())
            line->Free();
    }
}

// --- Selection ---

void TLLayer::RecordSelection() {
    // Calling it again replaces the earlier record. The topmost shapes are taken, so a selected
    // group stands for its members and these are not moved on their own.
    m_recordedSelection = guarded(topmostSelected());
    m_selectionInUse = true;
}

void TLLayer::ForgetSelection() {
    m_selectionInUse = false;
    m_recordedSelection.clear();
}

// The result holds plain pointers, valid only until one of the shapes is freed; take a new list
// after any step that can do that.
TLShapeList TLLayer::GetRecordedSelection() const {
    TLShapeList shapes;
    forEachAlive(m_recordedSelection, [&](TLShape* shape) { shapes.append(shape); });
    return shapes;
}

void TLLayer::SelectAll() {
    if (!acceptsCommands())
        return;
    forEachAlive(guarded(GetChildren()), [](TLShape* child) { child->Select(); });
}

void TLLayer::DeselectNested() {
    // The walk starts below each direct child, so the direct children keep their own selection
    // state.
    forEachAlive(guarded(GetChildren()), [](TLShape* child) { deselectBelow(child); });
}

void TLLayer::LockSelection() {
    if (!acceptsCommands())
        return;
    forEachAlive(guarded(GetChildren()), [](TLShape* child) {
        if (child->GetSelected())
            child->Lock();
    });
}

void TLLayer::UnlockSelection() {
    if (!acceptsCommands())
        return;
    forEachAlive(guarded(GetChildren()), [](TLShape* child) {
        if (child->GetSelected() && child->GetLocked())
            child->UnlockAll();
    });
}

void TLLayer::DeleteSelection() {
    if (GetLocked())
        return;
    // The selected shapes go first because freeing them can leave direct lines with an unbound
    // end; the call after it then removes those lines.
    freeSelectedBelow(this);
    FreeOpenDirectLinkLines();
}

void TLLayer::ClearErrorMarks() {
    forEachAlive(guarded(GetChildren()), [](TLShape* child) {
        if (auto* drawingShape = qobject_cast<TLDrawingShape*>(child))
            drawingShape->SetErrorMarked(false);
    });
}

void TLLayer::IncrementVersionOfSelection() {
    forEachAlive(guarded(GetChildren()), [](TLShape* child) {
        if (child->GetSelected())
            child->IncrementVersion();
    });
}

void TLLayer::RestoreVersionOfSelection() {
    forEachAlive(guarded(GetChildren()), [](TLShape* child) {
        if (child->GetSelected())
            child->RestoreVersion();
    });
}

QString TLLayer::GetSelectionText() {
    QString text;
    // A direct line between two selected shapes is written although it is not selected itself, so
    // copied shapes keep their connection. The single condition writes a line once even when both
    // cases hold. Nothing is changed here, so a locked layer can be copied from too.
    for (TLShape* child : GetChildren()) {
        const auto* line = qobject_cast<const TLLinkLine*>(child);
        if (child->GetSelected() || (line && line->IsDirect() && line->EndPointsSelected()))
            text += child->SaveToString();
    }
    return text;
}

Qt::CursorShape TLLayer::GetCursorAtPoint(Qt::CursorShape def, int x, int y) {
    if (!acceptsCommands())
        return def;
    // The order sets the priority: a grab handle lying over a link point wins, and a link point
    // wins over the drawing shape beneath it.
    if (TLShape* handle = FindShapeAt(&TLGrabHandle::staticMetaObject, x, y, false))
        return handle->GetCursorAt(x, y);
    if (TLLinkPoint* point = findFreeLinkPointAt(this, x, y))
        return point->GetCursorAt(x, y);
    if (TLShape* shape = FindDrawingShapeAt(x, y, false))
        return shape->GetCursorAt(x, y);
    return def;
}

// --- Style commands ---

template <class Apply> void TLLayer::applyToSelection(Apply&& apply) {
    if (!acceptsCommands())
        return;
    // Only the topmost selected shapes get the call; whether a group passes the value on to its
    // children is decided by its own Apply method.
    forEachAlive(guarded(topmostSelected()), apply);
}

void TLLayer::ApplyArrowStyleToSelection(Cad::TArrowStyle value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyArrowStyle(value); });
}

void TLLayer::ApplyBrushColorToSelection(TColor value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyBrushColor(value); });
}

void TLLayer::ApplyFontNameToSelection(const QString& value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyFontName(value); });
}

void TLLayer::ApplyTextHeightToSelection(int value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyTextHeight(value); });
}

void TLLayer::ApplyTextColorToSelection(TColor value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyTextColor(value); });
}

void TLLayer::ApplyPenColorToSelection(TColor value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyPenColor(value); });
}

void TLLayer::ApplyPenStyleToSelection(Cad::TPenStyle value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyPenStyle(value); });
}

void TLLayer::ApplyPenWidthToSelection(int value) {
    applyToSelection([&](TLShape* shape) { shape->ApplyPenWidth(value); });
}

// --- Grouping ---

TLShape* TLLayer::GroupSelection(const TLClass& groupClass, TLShape* templ, bool withCaption) {
    // Locked children stay outside the group even when selected. The test runs before anything is
    // created, so a call that returns null leaves the layer as it was.
    const auto groupable = [](const TLShape* child) { return child->GetSelected() && !child->GetLocked(); };
    const TLShapeList& children = GetChildren();
    if (std::none_of(children.cbegin(), children.cend(), groupable) || !groupClass.createShape)
        return nullptr;
    TLShape* group = groupClass.createShape(this, GetDraft(), QString());
    if (templ)
        takeTemplate(group, templ);

    // The children reference shows the live list, which can now hold the new group, hence the test
    // against group. The members are collected first because RemoveChild changes that list.
    // Walking backwards and prepending keeps their order.
    TLShapeList members;
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        if (TLShape* child = children.at(i); child != group && groupable(child))
            members.prepend(child);
    }
    // The earlier test found at least one groupable child, which is what constLast relies on.
    TRect area = NormalizeRect(members.constLast()->GetOwnRect());
    // Going from the last member to the first and inserting each at index 0 keeps the order: A, B,
    // C go in as C, then B, then A, and end as A, B, C.
    for (qsizetype i = members.size() - 1; i >= 0; --i) {
        TLShape* child = members.at(i);
        RemoveChild(child);
        group->InsertChild(0, child);
        area = UnionRects(area, child->GetOwnRect());
    }
    // The united rectangle is used only for a group class that is not a TLGroupedShape and has no
    // template; a template has already given the group its rectangle.
    if (!qobject_cast<TLGroupedShape*>(group) && !templ)
        group->SetBoundsRect(area);
    if (withCaption)
        addCaption(group);
    // The template is freed only now, after its rectangle and style have been copied.
    if (templ)
        templ->Free();
    group->UpdateBounds();
    // The members arrive still selected. Deselect clears them together with the group, and Select
    // then marks the group.
    group->Deselect();
    group->Select();
    return group;
}

TLShape* TLLayer::Group() {
    return GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, false);
}

void TLLayer::UngroupSelection() {
    if (!acceptsCommands())
        return;
    // The snapshot is taken before any group is opened, so a group nested in a selected one is
    // moved out and selected but not ungrouped in the same call. Groups are handled from the last:
    // G1 with a, b and G2 with c, d leave c, d, a, b at the front.
    const TLGuardedList<TLShape> children = guarded(GetChildren());
    for (qsizetype i = children.size() - 1; i >= 0; --i) {
        auto* group = qobject_cast<TLGroupedShape*>(children.at(i).data());
        if (!group || !group->GetSelected())
            continue;
        group->Deselect();
        const TLGuardedList<TLShape> members = guarded(group->GetChildren());
        // Freeing a group frees its children, so each member is handed to the layer before
        // group->Free() runs.
        forEachAlive(members, [&](TLShape* member) {
            group->RemoveChild(member);
            AddChild(member);
            member->Select();
        });
        group->Free();
    }
}

// --- Arranging ---

void TLLayer::AlignSelection(int horizontal, int vertical) {
    if (!acceptsCommands())
        return;
    const TRect r = GetSelectionBounds();
    // Halving before adding keeps the sum inside the integer range for large coordinates. The
    // price is a possible rounding by one unit: edges 3 and 5 give 1 + 2 = 3.
    const int cx = r.left / 2 + r.right / 2;
    const int cy = r.top / 2 + r.bottom / 2;
    // Returns how far a shape has to move on one axis. For a selection from 1000 to 5000 and a
    // shape from 1000 to 2000, mode 2 gives 3000 - 500 - 1000 = 1500, so the shape ends at 2500 to
    // 3500. Any mode other than 1, 2 or 3 gives 0.
    const auto offset = [](int mode, int low, int centre, int high, int shapeLow, int shapeHigh) {
        switch (mode) {
        case 1:
            return low - shapeLow;
        case 2:
            return centre - shapeLow / 2 - shapeHigh / 2;
        case 3:
            return high - shapeHigh;
        default:
            return 0;
        }
    };
    // The rectangle r was taken before the loop, so shapes moved earlier do not shift the target
    // of later ones.
    forEachAlive(guarded(GetChildren()), [&](TLShape* child) {
        if (!child->GetSelected())
            return;
        const int dx = offset(horizontal, r.left, cx, r.right, child->GetLeft(), child->GetRight());
        const int dy = offset(vertical, r.top, cy, r.bottom, child->GetTop(), child->GetBottom());
        child->MoveBy(dx, dy);
    });
    PositionChanged(0);
}

void TLLayer::moveToEnd(bool toFront) {
    // The shapes are collected first because the loop below reorders the child list. With children
    // A, B, C, D and B, D selected, sending to the back gives B, D, A, C and bringing to the front
    // gives A, C, B, D.
    TLShapeList moving;
    for (TLShape* child : GetChildren()) {
        if (child->GetSelected() && !child->GetLocked())
            moving.append(child);
    }
    if (moving.isEmpty())
        return;
    for (qsizetype i = 0; i < moving.size(); ++i) {
        RemoveChild(moving.at(i));
        // For the back, the growing index puts each shape behind the ones already placed there; a
        // fixed 0 would reverse their order. For the front, -1 stands for the end of the list.
        InsertChild(toFront ? -1 : static_cast<int>(i), moving.at(i));
    }
    ReportChange();
}

void TLLayer::BringToFront() {
    moveToEnd(true);
}

void TLLayer::SendToBack() {
    moveToEnd(false);
}

template <class Transform> void TLLayer::transformSelection(Transform&& transform) {
    if (!acceptsCommands())
        return;
    // The centre is computed once, so every shape turns about the same point although the
    // selection's bounds change during the loop.
    const TRect r = GetSelectionBounds();
    const int cx = r.left / 2 + r.right / 2;
    const int cy = r.top / 2 + r.bottom / 2;
    {
        // The suspension lasts until the closing brace. It has to end before PositionChanged,
        // which is where the lines are brought into line with the finished transformation.
        const TLLinkRerouteSuspension suspension;
        forEachAlive(guarded(topmostSelected()), [&](TLShape* shape) { transform(shape, cx, cy); });
    }
    PositionChanged(1);
    ConnectLinkPoints();
}

void TLLayer::FlipSelectionHorizontal() {
    transformSelection([](TLShape* shape, int cx, int) { shape->FlipHorizontal(cx); });
}

void TLLayer::FlipSelectionVertical() {
    transformSelection([](TLShape* shape, int, int cy) { shape->FlipVertical(cy); });
}

void TLLayer::RotateSelectionLeft() {
    transformSelection([](TLShape* shape, int cx, int cy) { shape->RotateLeft(cx, cy); });
}

void TLLayer::RotateSelectionRight() {
    transformSelection([](TLShape* shape, int cx, int cy) { shape->RotateRight(cx, cy); });
}

// --- Selection routines of the shape module ---

TLShapeList GetTopmostSelectedShapes(TLShape* parent) {
    TLShapeList list;
    collectTopmostSelected(parent, list);
    return list;
}

TLShape* GetFirstSelectedShape(TLShape* parent) {
    for (TLShape* child : parent->GetChildren()) {
        if (child->GetSelected())
            return child;
    }
    return nullptr;
}

// Unlike GetTopmostSelectedShapes, this looks at direct children only; a selected shape inside an
// unselected group is missed.
void GetSelectedShapes(TLShape* parent, TLShapeList& list) {
    list.clear();
    for (TLShape* child : parent->GetChildren()) {
        if (child->GetSelected())
            list.append(child);
    }
}

// The two minima are independent: shapes at (300, 900) and (700, 200) give (300, 200), a point
// where neither has its corner. A caller that calculates with the result must first know that
// something is selected, since arithmetic on the start value can overflow.
void GetSelectionTopLeft(TLShape* parent, TPoint& point) {
    point = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
    for (const TLShape* child : parent->GetChildren()) {
        if (!child->GetSelected())
            continue;
        point.x = std::min(point.x, child->GetLeft());
        point.y = std::min(point.y, child->GetTop());
    }
}

// --- Inserting text ---

namespace {

// The pasted top-level shapes are moved and selected, link lines first, so that the shapes moved afterwards
// find their line ends already in place.
void placePasted(const TLShapeList& pasted, int dx, int dy, bool select) {
    const auto place = [&](TLShape* shape) {
        if (dx != 0 || dy != 0)
            shape->MoveBy(dx, dy);
        if (select)
            shape->Select();
    };
    // Moving a line or a shape may free another pasted one, so both passes run over the same
    // guarded list.
    const TLGuardedList<TLShape> shapes = guarded(pasted);
    forEachAlive(shapes, [&](TLShape* shape) {
        if (qobject_cast<TLLinkLine*>(shape))
            place(shape);
    });
    forEachAlive(shapes, [&](TLShape* shape) {
        if (!qobject_cast<TLLinkLine*>(shape))
            place(shape);
    });
}

// After a failed read: the shapes that the read put into target go again (nested ones with them).
void freePasted(const TLCadReader* reader, const TLShape* target) {
    // Without a TLCadReader there is no record of what was created, so nothing can be taken back.
    if (!reader)
        return;
    const QList<TLCadReader::CreatedShape> created = reader->CreatedShapes();
    for (const TLCadReader::CreatedShape& entry : created) {
        // Only direct children of target are freed here; freeing the nested shapes goes through
        // their owner.
        if (entry.shape && entry.shape->GetOwner() == target)
            entry.shape->Free();
    }
}

} // namespace

TLShape* InsertShapesFromText(TLShape* target, int dx, int dy, const QString& text) {
    // The old selection is cleared first so that only the pasted shapes are selected afterwards.
    // This is not undone when the read fails.
    target->Deselect();
    const std::unique_ptr<TLReader> reader = target->GetReaderClass()(false);
    // cadReader points into the object that reader owns and is null when the target supplies
    // another reader class.
    const auto* cadReader = dynamic_cast<const TLCadReader*>(reader.get());
    try {
        reader->ReadFromText(target, text);
    } catch (...) {
        // The new shapes are removed before the same exception is passed on to the caller.
        freePasted(cadReader, target);
        throw;
    }
    // For another reader class the text has been read, but without a list of new shapes nothing is
    // moved, selected or returned.
    if (!cadReader)
        return nullptr;

    TLShape* result = nullptr;
    TLShapeList pasted;
    QList<QPointer<TLShape>> pasteHandlers;
    // Two lists come out of one pass: pasted holds the direct children of target, which carry
    // their subtrees when moved, while pasteHandlers also takes nested shapes.
    for (const TLCadReader::CreatedShape& entry : cadReader->CreatedShapes()) {
        TLShape* shape = entry.shape;
        if (!shape)
            continue;
        if (shape->GetOwner() == target) {
            if (!result)
                result = shape;
            pasted.append(shape);
        }
        if (Supports<ILPasteHandler>(shape))
            pasteHandlers.append(shape);
    }
    placePasted(pasted, dx, dy, !qobject_cast<TLHelpShape*>(target));
    // AfterPaste runs last, when the shapes are in their final place and selected. The list is
    // guarded because the moves and the handlers themselves may free shapes.
    forEachAlive(pasteHandlers, [](TLShape* shape) { Supports<ILPasteHandler>(shape)->AfterPaste(); });
    return result;
}
