// The draft's commands on the selection: each records its undo step before it acts, lets every layer act
// through the layer's own operation in list order, and repaints. Beside them: select and deselect all,
// the selection as drawing text, and the insertion of drawing text.

#include "cad/widgets/Draft.h"

#include <QScopeGuard>

namespace {

// Pushes a record of class Record (a snapshot of the current selection), lets every layer act, repaints.
template <class Record, class Act> void actOnLayers(TLDraft* draft, Act&& act) {
    // The record is built and pushed before the first layer acts, so it captures the state that
    // the operation is about to change. Built afterwards, it would see the result instead.
    draft->GetUndoManager()->Push(TUndoObject::Create<Record>(draft));
    // The loop runs over its own copy of the list, so a layer operation that alters the draft's
    // list cannot disturb the iteration. QList shares its data until one side changes, which keeps
    // the copy cheap.
    const QList<TLLayer*> layers = draft->GetLayers();
    for (TLLayer* layer : layers)
        act(layer);
    draft->update();
}

// The same inside an undo group, which is closed also when a layer's operation fails.
template <class Record, class Act> void actOnLayersInGroup(TLDraft* draft, Act&& act) {
    TLCadUndoManager* undo = draft->GetUndoManager();
    undo->BeginGroup();
    // The guard calls EndGroup when the scope is left, also when the push or a layer's operation
    // throws, so a failure cannot leave the group open. It has to be set up after BeginGroup and
    // before the work starts.
    const auto close = qScopeGuard([undo] { undo->EndGroup(); });
    actOnLayers<Record>(draft, std::forward<Act>(act));
}

} // namespace

void TLDraft::AlignSelection(int horizontal, int vertical) {
    // Each layer gets its own call with the same two values, so nothing here combines the
    // selections of several layers into one alignment.
    actOnLayers<TUndoMove>(this, [=](TLLayer* layer) { layer->AlignSelection(horizontal, vertical); });
}

void TLDraft::BringSelectionToFront() {
    actOnLayers<TUndoBringToFront>(this, [](TLLayer* layer) { layer->BringToFront(); });
}

void TLDraft::SendSelectionToBack() {
    actOnLayers<TUndoSendToBack>(this, [](TLLayer* layer) { layer->SendToBack(); });
}

void TLDraft::DeleteSelection() {
    // The order inside actOnLayers matters most here: the record is created while the shapes are
    // still present and selected in their layers.
    actOnLayers<TUndoDelete>(this, [](TLLayer* layer) { layer->DeleteSelection(); });
}

void TLDraft::GroupSelection() {
    actOnLayers<TUndoGroup>(this, [](TLLayer* layer) { layer->Group(); });
}

void TLDraft::UngroupSelection() {
    actOnLayers<TUndoUnGroup>(this, [](TLLayer* layer) { layer->UngroupSelection(); });
}

void TLDraft::LockSelection() {
    actOnLayers<TUndoLock>(this, [](TLLayer* layer) { layer->LockSelection(); });
}

void TLDraft::UnlockSelection() {
    actOnLayers<TUndoUnLock>(this, [](TLLayer* layer) { layer->UnlockSelection(); });
}

void TLDraft::FlipSelectionHorizontal() {
    // Whatever a layer itself pushes while flipping falls into the same group as the flip record.
    // The other flip and the two rotations work the same way.
    actOnLayersInGroup<TUndoFlipHorizontal>(this, [](TLLayer* layer) { layer->FlipSelectionHorizontal(); });
}

void TLDraft::FlipSelectionVertical() {
    actOnLayersInGroup<TUndoFlipVertical>(this, [](TLLayer* layer) { layer->FlipSelectionVertical(); });
}

void TLDraft::RotateSelectionLeft() {
    actOnLayersInGroup<TUndoRotateLeft>(this, [](TLLayer* layer) { layer->RotateSelectionLeft(); });
}

void TLDraft::RotateSelectionRight() {
    actOnLayersInGroup<TUndoRotateRight>(this, [](TLLayer* layer) { layer->RotateSelectionRight(); });
}

void TLDraft::SetSelectionArrowStyle(Cad::TArrowStyle style) {
    actOnLayers<TUndoArrowStyle>(this, [=](TLLayer* layer) { layer->ApplyArrowStyleToSelection(style); });
}

void TLDraft::SetSelectionBrushColor(TColor color) {
    actOnLayers<TUndoBrushColor>(this, [=](TLLayer* layer) { layer->ApplyBrushColorToSelection(color); });
}

void TLDraft::SetSelectionFontName(const QString& name) {
    // The name can be captured by reference because the lambda has finished its last call before
    // this method returns.
    actOnLayers<TUndoFontName>(this, [&](TLLayer* layer) { layer->ApplyFontNameToSelection(name); });
}

void TLDraft::SetSelectionTextHeight(int height) {
    actOnLayers<TUndoTextHeight>(this, [=](TLLayer* layer) { layer->ApplyTextHeightToSelection(height); });
}

void TLDraft::SetSelectionTextColor(TColor color) {
    actOnLayers<TUndoTextColor>(this, [=](TLLayer* layer) { layer->ApplyTextColorToSelection(color); });
}

void TLDraft::SetSelectionPenColor(TColor color) {
    actOnLayers<TUndoPenColor>(this, [=](TLLayer* layer) { layer->ApplyPenColorToSelection(color); });
}

void TLDraft::SetSelectionPenStyle(Cad::TPenStyle style) {
    actOnLayers<TUndoPenStyle>(this, [=](TLLayer* layer) { layer->ApplyPenStyleToSelection(style); });
}

void TLDraft::SetSelectionPenWidth(int width) {
    actOnLayers<TUndoPenWidth>(this, [=](TLLayer* layer) { layer->ApplyPenWidthToSelection(width); });
}

void TLDraft::SelectAll() {
    // Changing the selection leaves no undo step, here and in DeselectAll. std::as_const keeps the
    // range loop from detaching the shared list.
    for (TLLayer* layer : std::as_const(m_layers))
        layer->SelectAll();
    update();
}

void TLDraft::DeselectAll() {
    for (TLLayer* layer : std::as_const(m_layers))
        layer->Deselect();
    update();
}

QString TLDraft::GetSelectionAsText() {
    QString text;
    // The layers' texts are joined in list order with no separator added; a draft without layers
    // gives an empty string.
    for (TLLayer* layer : std::as_const(m_layers))
        text += layer->GetSelectionText();
    return text;
}

TLShape* TLDraft::InsertFromText(const QString& layerName, const QString& text, bool snap, int x, int y) {
    TLLayer* layer = FindLayer(layerName);
    if (!layer)
        return nullptr; // no such layer: nothing inserted, no undo step
    const TPoint offset = snap ? SnapModelPoint({x, y}) : TPoint{x, y};
    TLShape* first = InsertShapesFromText(layer, offset.x, offset.y, text);
    // Unlike the commands above, the record is created after the change, when the inserted shapes
    // already exist in the layer.
    GetUndoManager()->Push(TUndoObject::Create<TUndoInsert>(this));
    update();
    return first;
}
