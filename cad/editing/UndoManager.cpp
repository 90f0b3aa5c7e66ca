/*
 * Turns recorded drawing text back into the state of a live drawing, one undo step at a time. A
 * record takes its snapshots when it is made; the stack later pops it and runs its Undo. The base
 * Undo reads the texts into help shapes, finds the drawn shapes by name, and calls RestoreShape
 * for each shape found and LayerRestored for each layer. Deletion, ungrouping and the group
 * markers replace that path with an Undo of their own. The markers change a depth counter kept by
 * the manager, which lets one call run through several entries before link lines are reconnected
 * and the change handler is told.
 */
#include "cad/editing/UndoManager.h"
#include "cad/editing/UndoChange.h"

#include "cad/core/ClassList.h"
#include "cad/core/ShapeInterfaces.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/shapes/DrawingShape.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Text.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

namespace {

// Both shapes are of class T and the copy keeps no fixed look (when fixedMatters).
template <class T> std::pair<T*, T*> styleTargets(TLShape* target, TLShape* copy, bool fixedMatters) {
    // The interface is asked of the copy, not of the target. With fixedMatters false, shapes that
    // have it are restored like the others.
    if (fixedMatters && Supports<ILFixedShape>(copy))
        return {nullptr, nullptr};
    auto* typedTarget = qobject_cast<T*>(target);
    auto* typedCopy = qobject_cast<T*>(copy);
    if (!typedTarget || !typedCopy)
        return {nullptr, nullptr};
    return {typedTarget, typedCopy};
}

// Puts one style value of the copy onto the target when both are of class T.
template <class T, class Getter, class Setter>
void restoreStyle(TLShape* target, TLShape* copy, bool fixedMatters, Getter get, Setter set) {
    // styleTargets answers either both pointers or neither, so testing one of them is enough.
    auto [typedTarget, typedCopy] = styleTargets<T>(target, copy, fixedMatters);
    if (typedTarget)
        (typedTarget->*set)((typedCopy->*get)());
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TShapeObj

TShapeObj::TShapeObj(const QString& layerName, TLHelpShapeClass helpShapeClass, TLShape* shape)
    : LayerName(layerName), ShapeName(shape->GetName()), Text(shape->SaveToString()),
      m_helpShapeClass(helpShapeClass) {
    // The place is taken now because the edit may change it; TUndoBringToFront needs the old one.
    if (TLShape* owner = shape->GetOwner())
        Index = owner->IndexOfChild(shape);
}

TShapeObj::~TShapeObj() = default;

TLShape* TShapeObj::ReadCopy() {
    if (!m_helpShape)
        m_helpShape.reset(m_helpShapeClass());
    // Emptying the help shape first keeps copies of an earlier read from piling up beside the new
    // one. A pointer from the previous call must not be used after this.
    m_helpShape->ClearChildren();
    return InsertShapesFromText(m_helpShape.get(), 0, 0, Text);
}

// ---------------------------------------------------------------------------------------------------------
// TUndoObject

TUndoObject::TUndoObject(ILUndoDraft* draft) : m_draft(draft) {}
TUndoObject::~TUndoObject() = default;

void TUndoObject::Record(TLShape* shape) {
    if (shape)
        RecordShape(shape);
    else
        RecordSelection();
}

void TUndoObject::RecordSelection() {
    for (int i = 0; i < m_draft->LayerCount(); ++i) {
        TLLayer* layer = m_draft->GetLayer(i);
        recordSelectionIn(layer, layer);
    }
}

// Walks down from the layer until it meets a selected shape. That shape's text already holds its
// children, so going further would record them twice.
void TUndoObject::recordSelectionIn(const TLLayer* layer, TLShape* parent) {
    for (TLShape* child : parent->GetChildren()) {
        if (child->GetSelected())
            AddSnapshot(layer, child);
        else
            recordSelectionIn(layer, child);
    }
}

void TUndoObject::RecordShape(TLShape* shape) {
    if (const TLLayer* layer = shape->GetLayer())
        AddSnapshot(layer, shape);
}

// Keeps m_layerNames sorted and free of duplicates by a binary search that ignores case. Shapes
// recorded in layers "B", "a" and "b" leave the list "a", "B": the third name is found equal to
// "B" and not inserted. SnapshotsOf must compare the same way, or snapshots would be missed.
TShapeObj& TUndoObject::AddSnapshot(const TLLayer* layer, TLShape* shape, const QString& parentName) {
    const QString layerName = layer->GetName();
    const auto at = std::lower_bound(
        m_layerNames.begin(), m_layerNames.end(), layerName,
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    if (at == m_layerNames.end() || at->compare(layerName, Qt::CaseInsensitive) != 0)
        m_layerNames.insert(at, layerName);
    m_snapshots.push_back(std::make_unique<TShapeObj>(layerName, m_draft->GetHelpShapeClass(), shape));
    m_snapshots.back()->ParentName = parentName;
    // The reference stays good when more snapshots are added, because the vector moves owning
    // pointers and not the snapshots themselves.
    return *m_snapshots.back();
}

void TUndoObject::LayerRestored(const QString&) {}
void TUndoObject::RestoreShape(TShapeObj&, TLShape*&, TLShape*) {}

std::vector<TShapeObj*> TUndoObject::SnapshotsOf(const QString& layerName) const {
    std::vector<TShapeObj*> result;
    for (const auto& snapshot : m_snapshots)
        if (snapshot->LayerName.compare(layerName, Qt::CaseInsensitive) == 0)
            result.push_back(snapshot.get());
    return result;
}

// Works layer by layer in two passes over the snapshots, newest first. The first pass restores
// through RestoreShape and leaves the restored shapes selected, which is the selection
// LayerRestored then acts on. The second pass puts node positions back. A layer that is no longer
// found by name is skipped.
void TUndoObject::Undo() {
    const bool subObjects = dynamic_cast<TUndoSubObjects*>(this) != nullptr;
    for (const QString& layerName : std::as_const(m_layerNames)) {
        TLLayer* layer = m_draft->FindLayer(layerName);
        if (!layer)
            continue;
        layer->Deselect();
        const std::vector<TShapeObj*> snapshots = SnapshotsOf(layerName);
        for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it)
            if (TLShape* copy = (*it)->ReadCopy())
                RestoreFromCopy(layer, **it, copy, true);
        LayerRestored(layerName);
        // Style records stop here, so undoing a colour does not move nodes. Other records that use
        // this Undo go on, locking and reordering included.
        if (subObjects)
            continue;
        for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
            TLShape* copy = (*it)->ReadCopy();
            if (!copy)
                continue;
            // The target is looked up again because the first pass may have deleted it, as
            // TUndoInsert does, or given it another owner.
            if (TLShape* target = layer->FindShapeByName(copy->GetName()))
                RestoreGeometry(layer, target, copy);
        }
    }
    m_draft->Repaint();
}

void TUndoObject::RestoreFromCopy(TLLayer* layer, TShapeObj& snapshot, TLShape* copy, bool select) {
    // RestoreShape may destroy the target, so it is held by a guarded pointer that turns null with
    // the object. The plain pointer beside it is what RestoreShape may set to null to report the
    // same.
    QPointer<TLShape> target = layer->FindShapeByName(copy->GetName());
    if (target) {
        target->Select();
        TLShape* restored = target;
        RestoreShape(snapshot, restored, copy);
        if (!restored)
            target = nullptr;
        else if (target)
            target->Deselect();
    }
    // Children are looked up by their own names, even when the parent was not found. They pass
    // select as false, so only the shape recorded in the snapshot ends up selected.
    if (dynamic_cast<TUndoSubObjects*>(this)) {
        for (TLShape* child : copy->GetChildren())
            RestoreFromCopy(layer, snapshot, child, false);
    }
    if (select && target)
        target->Select();
}

// Goes through the children before the shape itself, so a differing node count in a parent does
// not keep its children from being restored. Pairs in which either side is not a drawing shape are
// left alone.
void TUndoObject::RestoreGeometry(TLLayer* layer, TLShape* target, TLShape* copy) {
    auto* drawingTarget = qobject_cast<TLDrawingShape*>(target);
    auto* drawingCopy = qobject_cast<TLDrawingShape*>(copy);
    if (!drawingTarget || !drawingCopy)
        return;
    for (TLShape* child : copy->GetChildren()) {
        if (!qobject_cast<TLDrawingShape*>(child))
            continue;
        if (TLShape* childTarget = layer->FindShapeByName(child->GetName()))
            RestoreGeometry(layer, childTarget, child);
    }
    // Nodes are matched by index, which has a meaning only when both shapes have equally many.
    if (drawingTarget->NodeCount() != drawingCopy->NodeCount())
        return;
    for (int i = 0; i < drawingCopy->NodeCount(); ++i)
        drawingTarget->GetNode(i)->SetPoint(drawingCopy->NodePoint(i));
    drawingTarget->UpdateBounds();
    // Selecting anew comes after the nodes and bounds are set; the shape ends selected as before.
    if (drawingTarget->GetSelected()) {
        drawingTarget->Deselect();
        drawingTarget->Select();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Markers

void TBeginObject::Undo() {
    GetManager()->IncGroupDepth();
}

void TEndObject::Undo() {
    GetManager()->DecGroupDepth();
}

// ---------------------------------------------------------------------------------------------------------
// Records

void TUndoDelete::Undo() {
    // The text goes straight into the layer, without a help shape or a search by name, since the
    // shapes are gone from the drawing. Recording order is kept, so shapes return in the order
    // they were recorded.
    for (const auto& snapshot : GetSnapshots())
        if (TLLayer* layer = GetDraft()->FindLayer(snapshot->LayerName))
            InsertShapesFromText(layer, 0, 0, snapshot->Text);
    GetDraft()->Repaint();
}

void TUndoInsert::RestoreShape(TShapeObj&, TLShape*& target, TLShape*) {
    // Setting the reference to null tells RestoreFromCopy not to deselect or select the shape
    // afterwards.
    FreeAndNil(target);
}

void TUndoMove::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    // Moves by the top left corner; the second pass of the base Undo then sets the nodes
    // themselves.
    target->MoveTo(copy->GetLeft(), copy->GetTop());
}

void TUndoFlipHorizontal::LayerRestored(const QString& layerName) {
    // RestoreShape does nothing here, but the base has left the recorded shapes selected. A second
    // flip of that selection cancels the first.
    if (TLLayer* layer = GetDraft()->FindLayer(layerName))
        layer->FlipSelectionHorizontal();
}

void TUndoFlipVertical::LayerRestored(const QString& layerName) {
    if (TLLayer* layer = GetDraft()->FindLayer(layerName))
        layer->FlipSelectionVertical();
}

void TUndoRotateLeft::LayerRestored(const QString& layerName) {
    // The opposite turn takes the edit back: a rotation to the left is undone by one to the right.
    if (TLLayer* layer = GetDraft()->FindLayer(layerName))
        layer->RotateSelectionRight();
}

void TUndoRotateRight::LayerRestored(const QString& layerName) {
    if (TLLayer* layer = GetDraft()->FindLayer(layerName))
        layer->RotateSelectionLeft();
}

void TUndoBrushColor::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLDrawingShape>(target, copy, true, &TLDrawingShape::GetBrushColor,
                                 &TLDrawingShape::SetBrushColor);
}

void TUndoPenColor::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLDrawingShape>(target, copy, true, &TLDrawingShape::GetPenColor,
                                 &TLDrawingShape::SetPenColor);
}

void TUndoPenStyle::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLDrawingShape>(target, copy, true, &TLDrawingShape::GetPenStyle,
                                 &TLDrawingShape::SetPenStyle);
}

void TUndoArrowStyle::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLLine>(target, copy, true, &TLLine::GetArrowStyle, &TLLine::SetArrowStyle);
}

void TUndoPenWidth::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLDrawingShape>(target, copy, false, &TLDrawingShape::GetPenWidth,
                                 &TLDrawingShape::SetPenWidth);
}

void TUndoFontName::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLText>(target, copy, false, &TLText::GetFontName, &TLText::SetFontName);
}

void TUndoTextColor::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLText>(target, copy, false, &TLText::GetTextColor, &TLText::SetTextColor);
}

void TUndoTextHeight::RestoreShape(TShapeObj&, TLShape*& target, TLShape* copy) {
    restoreStyle<TLText>(target, copy, false, &TLText::GetTextHeight, &TLText::SetTextHeight);
}

// The snapshots were taken before grouping, so the targets now lie inside the new group. The first
// target's owner is noted and the others are compared with it; one that differs, for example a
// member since moved elsewhere, keeps LayerRestored from ungrouping.
void TUndoGroup::RestoreShape(TShapeObj&, TLShape*& target, TLShape*) {
    if (!m_noted) {
        m_owner = target->GetOwner();
        m_sameOwner = true;
        m_noted = true;
    } else if (target->GetOwner() != m_owner) {
        m_sameOwner = false;
    }
}

void TUndoGroup::LayerRestored(const QString& layerName) {
    TLLayer* layer = GetDraft()->FindLayer(layerName);
    // The cast gives null when no target was noted, or when the common owner is not a group, as
    // with shapes that lie directly in the layer. Then nothing is ungrouped.
    auto* group = qobject_cast<TLGroupedShape*>(m_owner);
    if (layer && m_noted && m_sameOwner) {
        layer->Deselect();
        if (group) {
            group->Select();
            layer->UngroupSelection();
        }
    }
    // The same record may go on to another layer, whose first target must be noted afresh.
    m_owner = nullptr;
    m_sameOwner = false;
    m_noted = false;
}

void TUndoUnGroup::RecordSelection() {
    for (int i = 0; i < GetDraft()->LayerCount(); ++i) {
        TLLayer* layer = GetDraft()->GetLayer(i);
        for (TLShape* child : layer->GetChildren()) {
            if (!child->GetSelected() || !qobject_cast<TLGroupedShape*>(child))
                continue;
            for (TLShape* member : child->GetChildren())
                if (!member->IsGrabHandle())
                    AddSnapshot(layer, member, child->GetName());
        }
    }
}

// Reads the snapshots backwards as runs with the same layer and group name, selecting the members
// of a run and grouping them when the run ends. With a, b recorded from G1 and c, d from G2, it
// selects d and c, forms G2 on meeting b, selects b and a, and forms G1 after the loop.
void TUndoUnGroup::Undo() {
    TLLayer* layer = nullptr;
    QString groupName;
    QList<QPointer<TLShape>> groups;
    // The pending group: the layer's selection grouped again under the recorded name.
    const auto formPendingGroup = [&] {
        if (!layer || groupName.isEmpty())
            return;
        TLShape* group = layer->Group();
        if (!group)
            return;
        TLShapeNameProvider& names = TLShapeNameProvider::Instance();
        // The name the new group was given is released before it takes the recorded one through
        // the name provider.
        names.ReleaseName(group, group->GetName());
        group->SetName(names.UniqueName(group, groupName));
        groups.append(group);
    };
    const auto& snapshots = GetSnapshots();
    for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it) {
        TShapeObj& snapshot = **it;
        // The copy itself is not used; the read only leaves out snapshots whose text yields no
        // shape.
        if (!snapshot.ReadCopy())
            continue;
        if (!layer || snapshot.LayerName.compare(layer->GetName(), Qt::CaseInsensitive) != 0) {
            formPendingGroup();
            // Clearing the name starts a new run even if the next layer has a group of the same
            // name.
            groupName.clear();
            layer = GetDraft()->FindLayer(snapshot.LayerName);
            if (layer)
                layer->Deselect();
        }
        if (!layer)
            continue;
        if (snapshot.ParentName != groupName) {
            formPendingGroup();
            groupName = snapshot.ParentName;
            layer->Deselect();
        }
        if (TLShape* member = layer->FindShapeByName(snapshot.ShapeName))
            member->Select();
    }
    // The last run has no following snapshot to end it.
    formPendingGroup();
    // Selecting waits until all groups exist, because starting each run deselects the layer.
    for (const QPointer<TLShape>& group : std::as_const(groups))
        if (group)
            group->Select();
    GetDraft()->Repaint();
}

void TUndoLock::RestoreShape(TShapeObj&, TLShape*& target, TLShape*) {
    target->UnlockAll();
}

void TUndoUnLock::RestoreShape(TShapeObj&, TLShape*& target, TLShape*) {
    target->Lock();
}

void TUndoBringToFront::RestoreShape(TShapeObj& snapshot, TLShape*& target, TLShape*) {
    // Only notes the shape; inserting it now would shift the places of the others still to come.
    m_moves.append({target, snapshot.Index});
}

void TUndoBringToFront::LayerRestored(const QString&) {
    // All shapes leave their owners first and go back in the order of their recorded places: then every
    // recorded place is right, whichever end of the children they had been moved to.
    std::stable_sort(m_moves.begin(), m_moves.end(),
                     [](const Move& a, const Move& b) { return a.index < b.index; });
    // Runs parallel to m_moves, with null for a shape that is gone or has no owner, so that one
    // index serves both lists. The owner is read before the shape is removed from it.
    QList<QPointer<TLShape>> owners;
    for (const Move& move : std::as_const(m_moves)) {
        owners.append(move.shape ? move.shape->GetOwner() : nullptr);
        if (move.shape && owners.last())
            owners.last()->RemoveChild(move.shape);
    }
    for (qsizetype i = 0; i < m_moves.size(); ++i) {
        // With children A B C D, bringing A and C to the front gives B D A C. Taking both out
        // leaves B D; A goes in at 0 and C at 2, which gives A B C D. The limit puts a shape at
        // the end when siblings have vanished and its old place lies beyond the last child.
        if (m_moves[i].shape && owners[i])
            owners[i]->InsertChild(std::min(m_moves[i].index, owners[i]->ChildCount()), m_moves[i].shape);
    }
    // Each layer starts with an empty list, or the next one would move these shapes again.
    m_moves.clear();
}

// ---------------------------------------------------------------------------------------------------------
// TLCadUndoManager

namespace {

// The change handlers by undo stack.
QHash<const TLCadUndoManager*, std::function<void()>>& changeHandlers() {
    static QHash<const TLCadUndoManager*, std::function<void()>> handlers;
    return handlers;
}

void notifyChange(const TLCadUndoManager* manager) {
    const auto found = changeHandlers().constFind(manager);
    if (found != changeHandlers().constEnd() && *found)
        (*found)();
}

} // namespace

void SetUndoChangeHandler(const TLCadUndoManager* manager, std::function<void()> handler) {
    if (handler)
        changeHandlers().insert(manager, std::move(handler));
    else
        changeHandlers().remove(manager);
}

TLCadUndoManager::TLCadUndoManager(ILUndoDraft* draft) : m_draft(draft) {}

TLCadUndoManager::~TLCadUndoManager() {
    // The handler goes first, so the table keeps no entry under the address of a destroyed stack.
    // The records then go newest first.
    changeHandlers().remove(this);
    while (!m_stack.empty())
        m_stack.pop_back();
}

void TLCadUndoManager::pushEntry(std::unique_ptr<TUndoObject> undo) {
    // The markers reach the group depth through this pointer, so it must be set before a record is
    // undone. Trimming and notifying are left to the callers.
    undo->m_manager = this;
    m_stack.push_back(std::move(undo));
}

void TLCadUndoManager::Push(std::unique_ptr<TUndoObject> undo) {
    // Markers hold no snapshots and would be dropped here, which is why BeginGroup and EndGroup
    // use pushEntry directly.
    if (!undo || undo->IsEmpty())
        return;
    pushEntry(std::move(undo));
    trim();
    notifyChange(this);
}

// Drops entries from the oldest end, and goes on below the limit while a group is only partly
// removed. With 21 entries whose oldest are a TEndObject, a record and a TBeginObject, open goes
// to -1, stays there and returns to 0, so all three go and 18 remain.
void TLCadUndoManager::trim() {
    int open = 0;
    while (!m_stack.empty() && (static_cast<int>(m_stack.size()) > MaxEntries || open < 0)) {
        const TUndoObject* oldest = m_stack.front().get();
        if (dynamic_cast<const TBeginObject*>(oldest))
            ++open;
        else if (dynamic_cast<const TEndObject*>(oldest))
            --open;
        m_stack.erase(m_stack.begin());
    }
}

void TLCadUndoManager::BeginGroup() {
    // The names follow the order of undoing, which runs from the top down: the marker pushed first
    // is met last.
    pushEntry(TUndoObject::Create<TEndObject>(m_draft));
    notifyChange(this);
}

void TLCadUndoManager::EndGroup() {
    // A step in which nothing was recorded leaves nothing, not an empty pair of markers.
    if (!m_stack.empty() && dynamic_cast<const TEndObject*>(m_stack.back().get())) {
        m_stack.pop_back();
        notifyChange(this);
        return;
    }
    pushEntry(TUndoObject::Create<TBeginObject>(m_draft));
    notifyChange(this);
}

void TLCadUndoManager::Undo() {
    if (m_stack.empty())
        return;
    // A failing record leaves the stack without it and no step half open.
    struct DepthReset {
        const TLCadUndoManager* manager;
        int& depth;
        // Runs on a normal return and also when a record raises, so the handler sees the final
        // stack and a depth of 0.
        ~DepthReset() {
            depth = 0;
            notifyChange(manager);
        }
    } reset{this, m_groupDepth};
    // A plain record leaves the depth at 0, so the loop runs once. For a group, TBeginObject
    // raises it to 1 and the records follow until TEndObject brings it back to 0. Nested groups
    // count to 2 and end with the outermost marker.
    do {
        std::unique_ptr<TUndoObject> undo = std::move(m_stack.back());
        m_stack.pop_back();
        undo->Undo();
    } while (m_groupDepth > 0 && !m_stack.empty());
    // Runs once for the whole step, after all its records, because link points connect by position
    // and the shapes must be in their final places.
    RelinkAfterUndo();
}

void TLCadUndoManager::RelinkAfterUndo() {
    for (int i = 0; i < m_draft->LayerCount(); ++i) {
        TLLayer* layer = m_draft->GetLayer(i);
        // The lines are gathered before any is detached, so the child list is not walked while
        // links change. The guarded pointer is tested again for each end.
        QList<QPointer<TLLinkLine>> lines;
        for (TLShape* child : layer->GetChildren())
            if (auto* line = qobject_cast<TLLinkLine*>(child))
                lines.append(line);
        for (const QPointer<TLLinkLine>& line : std::as_const(lines)) {
            for (bool atStart : {true, false})
                if (TLLinkPoint* point = line ? line->GetLinkPoint(atStart) : nullptr)
                    point->Detach();
        }
    }
    // A separate loop, so that no layer connects before the lines in all layers have let go.
    for (int i = 0; i < m_draft->LayerCount(); ++i)
        m_draft->GetLayer(i)->ConnectLinkPoints();
}
