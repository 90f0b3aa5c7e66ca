#pragma once

// TLDrawingShape: the shape that has a figure, a list of nodes (model points) that it owns, and a pen and a
// brush. It paints itself in two passes (the figure, then the selection mark), moves, scales, mirrors and
// turns its nodes, takes the style appliers, carries the error mark that the simulation checks set on
// faulty parts, and offers grab handles for editing. The figure classes override DrawShape, GetOwnRect,
// HitTest and CreateGrabHandles.
//
// Painting goes through a QPainter on any paint device; pixel positions come from the draft. While Paint
// runs, the pen that was set before a dashed pen replaced it is kept, so figures that draw arrow heads can
// put it back (RestoreSavedPen) and draw the heads solid.

#include "cad/core/Node.h"
#include "cad/core/Shape.h"

#include <QPen>
#include <QRect>
#include <optional>

class QPainter;
class TLGrabHandle;

using TLNodeList = QList<TLNode*>;

class TLDrawingShape : public TLShape, public ILNodeOwner {
    Q_OBJECT
    Q_PROPERTY(TColor BrushColor READ GetBrushColor WRITE SetBrushColor)
    Q_PROPERTY(Cad::TBrushStyle BrushStyle READ GetBrushStyle WRITE SetBrushStyle)
    Q_PROPERTY(TColor PenColor READ GetPenColor WRITE SetPenColor)
    Q_PROPERTY(Cad::TPenMode PenMode READ GetPenMode WRITE SetPenMode)
    Q_PROPERTY(Cad::TPenStyle PenStyle READ GetPenStyle WRITE SetPenStyle)
    Q_PROPERTY(int PenWidth READ GetPenWidth WRITE SetPenWidth)
public:
    // The default pen width: 0.3 mm.
    static constexpr int DefaultPenWidth = 300000;

    // Create(AOwner, ADraft, AName): white brush (bsClear), black solid pen in pmCopy, 0.3 mm wide, no
    // nodes, no error mark.
    TLDrawingShape(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

    bool IsDrawingShape() const override { return true; }

    // --- Nodes: the figure's points, owned; each node's owner is this shape ---
    const TLNodeList& GetNodes() const { return m_nodes; }
    int NodeCount() const { return static_cast<int>(m_nodes.size()); }
    TLNode* GetNode(int index) const { return m_nodes.at(index); }
    // The position of node index.
    TPoint NodePoint(int index) const { return m_nodes.at(index)->GetPoint(); }
    // Appends a node and takes it over (the reader appends the nodes it reads).
    void AddNode(TLNode* node) override;
    // Appends a new TLNode at point.
    TLNode* AddNodeAt(TPoint point);
    // Inserts a node at index (0 .. count) and takes it over.
    void InsertNode(int index, TLNode* node);
    // Takes the node out of the list and frees it; ignores an index outside the list.
    void DeleteNode(int index);
    // Frees every node.
    void ClearNodes();

    // --- Style (every assignment ends with a change report) ---
    TColor GetBrushColor() const { return m_brushColor; }
    // Assigns the colour and sets BrushStyle to bsClear for clNone, bsSolid otherwise; nothing when the
    // colour is unchanged and the style already matches.
    virtual void SetBrushColor(TColor value);
    Cad::TBrushStyle GetBrushStyle() const { return m_brushStyle; }
    virtual void SetBrushStyle(Cad::TBrushStyle value);
    TColor GetPenColor() const { return m_penColor; }
    virtual void SetPenColor(TColor value);
    Cad::TPenMode GetPenMode() const { return m_penMode; }
    virtual void SetPenMode(Cad::TPenMode value);
    Cad::TPenStyle GetPenStyle() const { return m_penStyle; }
    virtual void SetPenStyle(Cad::TPenStyle value);
    int GetPenWidth() const { return m_penWidth; }
    virtual void SetPenWidth(int value);

    // --- Error mark ---
    bool GetErrorMarked() const { return m_errorMarked; }
    // Sets the mark here and on every drawing-shape child, recursively; clearing also empties ErrorText.
    void SetErrorMarked(bool value);
    QString GetErrorText() const { return m_errorText; }
    // Appends a line (CR LF between lines).
    void AddErrorText(const QString& line);
    // ErrorText while marked and the text is not empty; else the inherited hint.
    QString GetHint() const override;

    // --- Grab handles ---
    // The grab-handle child whose Index is index; empty when none.
    TLGrabHandle* FindGrabHandle(int index) const;
    // Nothing when already selected; else selected and, unless locked, CreateGrabHandles.
    void Select() override;

    // --- Node operations (nothing for a locked shape; none reports a change) ---
    virtual void OffsetNodes(int dx, int dy);
    virtual void SetAllNodes(int x, int y);
    void SetAllNodes(TPoint point) { SetAllNodes(point.x, point.y); }
    // Draws the figure with the pen and brush that Paint prepared; selectionPass draws the selection
    // mark. The base draws nothing.
    virtual void DrawShape(QPainter& canvas, bool selectionPass);
    // Maps from to to with origin fixed; nothing when from lies on the vertical or horizontal line through
    // origin.
    virtual void ScaleNodes(TPoint origin, TPoint from, TPoint to);
    // The base adds none.
    virtual void CreateGrabHandles();
    // x' = 2 axis - x.
    virtual void MirrorNodesX(int axis);
    // y' = 2 axis - y.
    virtual void MirrorNodesY(int axis);
    // A quarter turn counter-clockwise on the screen (Y down) about (cx, cy).
    virtual void RotateNodesLeft(int cx, int cy);
    // A quarter turn clockwise on the screen about (cx, cy).
    virtual void RotateNodesRight(int cx, int cy);

    // --- Geometry overrides: the children as inherited, then the nodes, then UpdateBounds ---
    void DoMoveBy(int dx, int dy) override;
    void DoMoveTo(int x, int y) override;
    void DoResize(TPoint origin, TPoint from, TPoint to) override;
    void FlipHorizontal(int axis) override;
    void FlipVertical(int axis) override;
    void RotateLeft(int cx, int cy) override;
    void RotateRight(int cx, int cy) override;
    // A corner handle was dragged: resizes about the opposite corner handle ((Index + 2) mod 4).
    void MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) override;

    // --- Style appliers: the inherited pass, then the own setter unless locked or fixed ---
    void ApplyBrushColor(TColor value) override;
    void ApplyPenColor(TColor value) override;
    void ApplyPenStyle(Cad::TPenStyle value) override;
    void ApplyPenWidth(int value) override;

    // --- Life cycle and writing ---
    // Inherited, then the node list is emptied: the text supplies the nodes.
    void BeginLoad() override;
    // Every node first, then the inherited children (user data, child shapes).
    void ForEachChild(const TLChildProc& proc) override;
    // Inherited, then "BrushColor", "BrushStyle", "PenColor", "PenMode", "PenStyle", "PenWidth".
    void WriteCustomProperties(TLCadWriter& writer) override;
    // The inherited clone, then as many new TLNode objects at the same positions, the bounds and the six
    // style properties.
    TLShape* Clone(TLShape* owner, bool deep) override;

    // --- Painting ---
    // The two passes: the figure with the shape's pen and brush, then, for a selected shape, the
    // selection mark. Nothing when the pixel bounds miss the canvas clip rectangle.
    // The painter keeps the figure's pen, brush and pen mode (and a text's font) afterwards.
    void Paint(QPainter& canvas, bool secondPass) override;
    // The model rectangle that Paint may draw into, by which it decides whether the shape is on the canvas:
    // the bounds; a figure drawn outside its bounds widens it.
    virtual TRect PaintedBounds() const;
    // The inherited hints, then the node list and the nodes.
    void PrefetchForDraw(TDrawData data) const override;
    // A line from p1 to p2 (model points) in pixels; when they share X or Y the line runs from the smaller
    // to the larger coordinate.
    void DrawSegment(QPainter& canvas, TPoint p1, TPoint p2) const;

    // The QRect that QPainter strokes over the normalised pixel rectangle with its right and bottom edge
    // one pixel further out (pixels left .. right and top .. bottom, both included).
    static QRect PaintRect(const TRect& pixelRect);
    // A model point as pixels of the draft.
    QPoint ToPixels(TPoint point) const;
    // The normalised pixel box of two model points.
    TRect PixelBox(TPoint a, TPoint b) const;

protected:
    // The figures whose handles sit on their own nodes: the node of the handle's index and the handle move
    // to the point, then the bounds follow and a change is reported.
    void MoveNodeOfGrabHandle(TLShape* handle, TPoint to);
    // Frees the nodes, then the inherited teardown.
    void BeforeDestruction() override;

    // Puts back the pen that a dashed pen replaced during the current pass (arrow heads are solid).
    void RestoreSavedPen(QPainter& canvas);
    // Whether the node operations act (the shape is not locked).
    bool NodesMovable() const { return !GetLocked(); }

private:
    void paintFirstPass(QPainter& canvas);
    void paintSelectionPass(QPainter& canvas);

    TLNodeList m_nodes;
    TColor m_brushColor = clWhite;
    Cad::TBrushStyle m_brushStyle = Cad::bsClear;
    TColor m_penColor = clBlack;
    Cad::TPenMode m_penMode = Cad::pmCopy;
    Cad::TPenStyle m_penStyle = Cad::psSolid;
    int m_penWidth = DefaultPenWidth;
    bool m_errorMarked = false;
    QString m_errorText;
    std::optional<QPen> m_savedPen;
};

// The painter state of one pen mode: the composition mode that gives the raster operation where the device
// supports raster operations, copy elsewhere.
void ApplyPenMode(QPainter& canvas, Cad::TPenMode mode);
// Sets brush unless the painter already has an equal one (a brush change costs a new fill setup).
void SetBrushIfChanged(QPainter& canvas, const QBrush& brush);
// The Qt brush style of a brush style.
Qt::BrushStyle ToQtBrushStyle(Cad::TBrushStyle style);
