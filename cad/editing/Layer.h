#pragma once

// TLLayer: a top-level container of a drawing; every shape of a drawing lies in one. The layer keeps the
// lists of its link points and link lines (each registers itself when created and leaves when freed), and
// carries the selection commands that the editing surface runs on every layer: moving, aligning, grouping
// and ungrouping, ordering, flipping and turning, locking, deleting, styling, copying as text and
// inserting text. A locked layer answers every hit search with nothing and ignores the commands that
// would change its shapes or their selection.
//
// "The topmost selected shapes" of a container: for each child in list order, a selected child is taken
// (its subtree is not looked at), an unselected child is walked in the same way.
//
// Beside the class: the selection routines of the shape module that take the container as argument, and
// InsertShapesFromText (paste, drop of a library part, rebuilding an undo snapshot).

#include "cad/core/Shape.h"
#include "cad/core/ShapeInterfaces.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <limits>

class TLLinkLine;
class TLLinkPoint;
class TLPaperSize;

// The start of a selection rectangle: any selected shape replaces every edge, also one whose right or
// bottom edge is negative.
inline constexpr TRect SelectionRectStart{
    std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
    std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};

class TLLayer : public TLShape, public ILLayer {
    Q_OBJECT
public:
    TLLayer(TLShape* owner, ILDraft* draft, const QString& name);

    TLLayer* AsLayer() override { return this; }

    // --- Shape protocol ---
    // Empty while the layer is locked, else inherited.
    TLShape* FindShapeAt(const QMetaObject* shapeClass, int x, int y, bool deep) override;
    TLShape* FindDrawingShapeAt(int x, int y, bool deep) override;
    TLShape* FindShapeWithInterfaceAt(const TLInterfaceId& iid, int x, int y) override;
    // Empty (and selected empty) while locked; else inherited, and selected is cleared when it is a
    // direct child of the layer.
    TLShape* FindNextShapeAt(int x, int y, TLShape*& selected) override;
    // A layer is never selected.
    void Select() override;
    // When visible and not locked: every direct child's SelectInRect.
    void SelectInRect(const TRect& rect) override;
    // Nothing when invisible or locked. With the recorded selection in use: the recorded shapes move,
    // the lines of every link point follow, and link points in the moved area connect. Otherwise the
    // inherited move, then PositionChanged(0) and ConnectLinkPoints of the layer.
    void MoveSelected(int dx, int dy) override;

    // --- Operations the layer adds ---
    // The draft calls it on every layer after a change of the paper size; this layer does nothing.
    virtual void PaperSizeChanged(TLPaperSize* paperSize);
    // A new link line in this layer between start and end.
    virtual TLLinkLine* CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end);

    // The link lines and link points that lie in this layer, in registration order (not owned).
    void RegisterLinkLine(TLLinkLine* line);
    void UnregisterLinkLine(TLLinkLine* line);
    void RegisterLinkPoint(TLLinkPoint* point);
    void UnregisterLinkPoint(TLLinkPoint* point);
    const QList<TLLinkLine*>& GetLinkLines() const { return m_linkLines; }
    const QList<TLLinkPoint*>& GetLinkPoints() const { return m_linkPoints; }
    // Empty while locked; else the first registered link line hit at (x, y).
    TLLinkLine* FindLinkLineAt(int x, int y) const;
    // Frees every registered direct line with an unbound end, from the last.
    void FreeOpenDirectLinkLines();

    // The recorded selection: the topmost selected shapes, taken at mouse-down and moved by MoveSelected
    // while in use; forgotten at mouse-up. Shapes freed meanwhile drop out.
    void RecordSelection();
    void ForgetSelection();
    bool IsSelectionRecorded() const { return m_selectionInUse; }
    TLShapeList GetRecordedSelection() const;

    // When visible and not locked, every direct child Select.
    void SelectAll();
    // Deselects every selected shape that is not a direct child of the layer (with its subtree).
    void DeselectNested();
    // When visible and not locked: every selected direct child Lock / UnlockAll (the locked ones).
    void LockSelection();
    void UnlockSelection();
    // Nothing while locked; else frees every selected shape at any depth, then the open direct lines.
    void DeleteSelection();
    // Clears the error mark of every direct child that is a drawing shape.
    void ClearErrorMarks();
    // Every selected direct child IncrementVersion / RestoreVersion.
    void IncrementVersionOfSelection();
    void RestoreVersionOfSelection();
    // The drawing text of every selected direct child and of every direct link line whose two link
    // points are selected or lie under selected shapes, in child order.
    QString GetSelectionText();
    // The cursor over (x, y): a grab handle's, a free link point's, a drawing shape's, else def.
    Qt::CursorShape GetCursorAtPoint(Qt::CursorShape def, int x, int y);

    // --- Style commands: when visible and not locked, to the topmost selected shapes ---
    void ApplyArrowStyleToSelection(Cad::TArrowStyle value);
    void ApplyBrushColorToSelection(TColor value);
    void ApplyFontNameToSelection(const QString& value);
    void ApplyTextHeightToSelection(int value);
    void ApplyTextColorToSelection(TColor value);
    void ApplyPenColorToSelection(TColor value);
    void ApplyPenStyleToSelection(Cad::TPenStyle value);
    void ApplyPenWidthToSelection(int value);

    // --- Grouping ---
    // Puts the unlocked selected direct children into a new shape of groupClass (keeping their order);
    // with a template the group takes its rectangle and style, and the template is freed; with a caption
    // an empty text 4 mm above the group becomes its first child. The group ends selected. Empty when no
    // direct child is unlocked and selected.
    TLShape* GroupSelection(const TLClass& groupClass, TLShape* templ, bool withCaption);
    // GroupSelection(TLGroupedShape, no template, no caption).
    TLShape* Group();
    // Every selected group's children go, selected, to the front of the layer; the groups are freed.
    void UngroupSelection();

    // --- Arranging ---
    // horizontal / vertical: 0 no change, 1 left / top, 2 centre, 3 right / bottom of the selection.
    void AlignSelection(int horizontal, int vertical);
    // The unlocked selected direct children go, in their order, in front of / behind all others.
    void BringToFront();
    void SendToBack();
    // Mirror or turn the topmost selected shapes about the selection's centre lines; lines are not
    // re-routed while the shapes change, and afterwards only where their end segments no longer fit.
    void FlipSelectionHorizontal();
    void FlipSelectionVertical();
    void RotateSelectionLeft();
    void RotateSelectionRight();

    // The selection rectangle of the layer, started at SelectionRectStart.
    TRect GetSelectionBounds() const;

protected:
    // Forgets the link lines and points at once before the children go, so that none of the thousands
    // of them searches the registries on its way out.
    void BeforeDestruction() override;

private:
    bool acceptsCommands() const;
    TLShapeList topmostSelected();
    template <class Apply> void applyToSelection(Apply&& apply);
    template <class Transform> void transformSelection(Transform&& transform);
    void moveToEnd(bool toFront);

    QList<QPointer<TLShape>> m_recordedSelection;
    bool m_selectionInUse = false;
    QList<TLLinkLine*> m_linkLines;
    QList<TLLinkPoint*> m_linkPoints;
};

// --- Selection routines of the shape module ---

// The topmost selected shapes under parent (see above).
TLShapeList GetTopmostSelectedShapes(TLShape* parent);
// The first direct child of parent that is selected, or empty.
TLShape* GetFirstSelectedShape(TLShape* parent);
// list is cleared and gets every selected direct child of parent.
void GetSelectedShapes(TLShape* parent, TLShapeList& list);
// The smallest Left and Top of the selected direct children's bounds; (largest integer, largest integer)
// when none is selected.
void GetSelectionTopLeft(TLShape* parent, TPoint& point);

// Reads text into target (a layer or a help shape) in paste mode and moves the new top-level shapes by
// (dx, dy), link lines first; they end selected unless the target is a help shape. Calls AfterPaste of
// every pasted shape that has ILPasteHandler. Returns the first new top-level shape by the names of the
// text (empty when the text held none). A text that fails to read leaves no new shape in the target.
TLShape* InsertShapesFromText(TLShape* target, int dx, int dy, const QString& text);
