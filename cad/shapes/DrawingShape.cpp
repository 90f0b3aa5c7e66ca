/*
 * Draws, edits, copies and writes out a shape made of owned nodes plus a pen and a brush. Paint
 * tests the clip and then picks one of two pass methods, which set up the painter and call the
 * virtual DrawShape, where a figure class does its drawing. Geometry edits run the inherited step,
 * then a node operation, then UpdateBounds; the node operations refuse to act on a locked shape
 * and leave bounds and change reports to their callers. Style appliers end in the setters, which
 * skip equal values and report a change otherwise. The last pen and brush are cached per thread
 * and shared by the shapes painted there, while m_savedPen links the first pass with
 * RestoreSavedPen.
 */
#include "cad/shapes/DrawingShape.h"

#include "cad/core/Prefetch.h"
#include "cad/core/ShapeInterfaces.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace {

// Dash patterns in model units: psDash 1.4 mm dash, 0.5 mm gap; psDot 0.5 mm dot, 0.5 mm gap; psDashDot
// 2.5 mm dash, 0.5 mm gap, 0.5 mm dot, 0.5 mm gap.
QList<int> dashPatternLengths(Cad::TPenStyle style) {
    // Lengths alternate between dash and gap, so a list must have an even count; 1400000 units are
    // 1.4 mm. An empty list tells paintFirstPass to use the plain Qt pen style, which is the path
    // for psSolid, psClear, psAlternate and psDashDotDot.
    switch (style) {
    case Cad::psDash:
        return {1400000, 500000};
    case Cad::psDot:
        return {500000, 500000};
    case Cad::psDashDot:
        return {2500000, 500000, 500000, 500000};
    default:
        return {};
    }
}

// The cosmetic Qt pen style of a pen style that is not replaced by a geometric dash pattern.
Qt::PenStyle toQtPenStyle(Cad::TPenStyle style) {
    switch (style) {
    case Cad::psDash:
        return Qt::DashLine;
    case Cad::psDot:
    case Cad::psAlternate:
        return Qt::DotLine;
    case Cad::psDashDot:
        return Qt::DashDotLine;
    case Cad::psDashDotDot:
        return Qt::DashDotDotLine;
    case Cad::psClear:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// The round-capped figure pen of a colour, width and style. Most figures share one pen: the last one is
// kept, so that the painter sees the very same pen again and a new pen is not built for every figure. A
// plain colour is recognised by its value; a system colour and clDefault follow the palette, so they are
// looked up each time.
const QPen& figurePen(TColor color, int width, Qt::PenStyle style) {
    // One pen per thread, so painting on several threads needs no lock. The returned reference
    // points at this object and changes with the next call on the same thread; copy the pen to
    // keep it or to modify it.
    thread_local QPen last(QColor(Qt::black), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    thread_local std::optional<TColor> lastPlainColor;
    // An empty lastPlainColor never equals a colour, so after a palette colour this shortcut fails
    // and the colour is resolved again.
    if (lastPlainColor == color && last.width() == width && last.style() == style)
        return last;
    const QColor qtColor = ColorToQColor(color, ColorUse::Foreground);
    // A palette colour that still resolves to the same QColor keeps the existing pen object, so
    // even then no new pen is built.
    if (last.color() != qtColor || last.width() != width || last.style() != style)
        last = QPen(qtColor, width, style, Qt::RoundCap, Qt::RoundJoin);
    // The key is dropped first and set again only for values up to and including clNone. Leaving
    // the old key in place after a palette colour would later return the pen with the wrong
    // colour.
    lastPlainColor.reset();
    if (color.value <= clNone.value)
        lastPlainColor = color;
    return last;
}

// The figure brush of a colour and style. A new brush allocates, and the painter compares a brush that is
// not the very one it holds in full: like the pen, the last brush is kept. A system colour and clDefault
// follow the palette, so their brush is built afresh each time.
const QBrush& figureBrush(TColor color, Cad::TBrushStyle style) {
    thread_local QBrush last;
    thread_local std::optional<std::pair<TColor, Cad::TBrushStyle>> lastKey;
    // Values above clNone are the ones looked up in the palette; clNone itself counts as plain and
    // can be cached.
    const bool followsPalette = color.value > clNone.value;
    // An empty lastKey compares unequal to any pair, so the first call on a thread builds the
    // brush.
    if (followsPalette || lastKey != std::pair{color, style}) {
        last = QBrush(ColorToQColor(color, ColorUse::Background), ToQtBrushStyle(style));
        lastKey.reset();
        if (!followsPalette)
            lastKey = std::pair{color, style};
    }
    return last;
}

// Scales one coordinate about origin so that from lands on to. With origin 100, from 200 and to
// 300, value 150 has factor 0.5 and gives 100 + 200 * 0.5 = 200. The caller must ensure that from
// differs from origin, since their difference is the divisor; ScaleNodes checks this.
int32_t scaleCoordinate(int32_t value, int32_t origin, int32_t from, int32_t to) {
    // Widening before the subtraction keeps the difference of two distant int32 coordinates from
    // overflowing.
    const long double factor =
        (static_cast<long double>(value) - origin) / (static_cast<long double>(from) - origin);
    return static_cast<int32_t>(origin + roundHalfEven((static_cast<long double>(to) - origin) * factor));
}

} // namespace

// --- Free painting helpers ---

void ApplyPenMode(QPainter& canvas, Cad::TPenMode mode) {
    using CM = QPainter::CompositionMode;
    // The engine pointer is null while the painter is not active, hence the test before asking for
    // the feature.
    const QPaintEngine* engine = canvas.paintEngine();
    const bool rasterOps = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
    CM composition = QPainter::CompositionMode_SourceOver;
    // Handled before the raster operations because keeping the destination is an ordinary
    // composition mode and does not depend on RasterOpModes.
    if (mode == Cad::pmNop) {
        composition = QPainter::CompositionMode_Destination;
    } else if (rasterOps) {
        switch (mode) {
        case Cad::pmBlack:
            composition = QPainter::RasterOp_ClearDestination;
            break;
        case Cad::pmWhite:
            composition = QPainter::RasterOp_SetDestination;
            break;
        case Cad::pmNot:
            composition = QPainter::RasterOp_NotDestination;
            break;
        case Cad::pmNotCopy:
            composition = QPainter::RasterOp_NotSource;
            break;
        case Cad::pmMergePenNot:
            composition = QPainter::RasterOp_SourceOrNotDestination;
            break;
        case Cad::pmMaskPenNot:
            composition = QPainter::RasterOp_SourceAndNotDestination;
            break;
        case Cad::pmMergeNotPen:
            composition = QPainter::RasterOp_NotSourceOrDestination;
            break;
        case Cad::pmMaskNotPen:
            composition = QPainter::RasterOp_NotSourceAndDestination;
            break;
        case Cad::pmMerge:
            composition = QPainter::RasterOp_SourceOrDestination;
            break;
        case Cad::pmNotMerge:
            composition = QPainter::RasterOp_NotSourceAndNotDestination;
            break;
        case Cad::pmMask:
            composition = QPainter::RasterOp_SourceAndDestination;
            break;
        case Cad::pmNotMask:
            composition = QPainter::RasterOp_NotSourceOrNotDestination;
            break;
        case Cad::pmXor:
            composition = QPainter::RasterOp_SourceXorDestination;
            break;
        case Cad::pmNotXor:
            composition = QPainter::RasterOp_NotSourceXorDestination;
            break;
        // pmCopy and any mode not listed keep SourceOver, the same result that every mode but
        // pmNop gets on an engine without raster operations.
        default:
            break;
        }
    }
    canvas.setCompositionMode(composition);
}

void SetBrushIfChanged(QPainter& canvas, const QBrush& brush) {
    // QPainter takes a new brush as a change unless it is the very same brush object.
    if (canvas.brush() != brush)
        canvas.setBrush(brush);
}

Qt::BrushStyle ToQtBrushStyle(Cad::TBrushStyle style) {
    switch (style) {
    case Cad::bsSolid:
        return Qt::SolidPattern;
    case Cad::bsHorizontal:
        return Qt::HorPattern;
    case Cad::bsVertical:
        return Qt::VerPattern;
    case Cad::bsFDiagonal:
        return Qt::FDiagPattern;
    case Cad::bsBDiagonal:
        return Qt::BDiagPattern;
    case Cad::bsCross:
        return Qt::CrossPattern;
    case Cad::bsDiagCross:
        return Qt::DiagCrossPattern;
    // bsClear and unlisted styles end up here and leave the figure unfilled.
    default:
        return Qt::NoBrush;
    }
}

// --- Nodes ---

void TLDrawingShape::AddNode(TLNode* node) {
    InsertNode(NodeCount(), node);
}

TLNode* TLDrawingShape::AddNodeAt(TPoint point) {
    TLNode* node = TLBase::Create<TLNode>(this, point.x, point.y);
    AddNode(node);
    return node;
}

// Nodes enter the list only through this method, AddNode included, which is how each of them gets
// this shape as its owner. Neither UpdateBounds nor ReportChange is called here, so a caller that
// adds nodes to a finished shape does that itself, as Clone does with the bounds.
void TLDrawingShape::InsertNode(int index, TLNode* node) {
    node->SetOwner(this);
    m_nodes.insert(index, node);
}

void TLDrawingShape::DeleteNode(int index) {
    if (index < 0 || index >= NodeCount())
        return;
    // The node leaves the list before it is freed, so the list never holds a pointer to a dead
    // node.
    m_nodes.takeAt(index)->Free();
}

void TLDrawingShape::ClearNodes() {
    // The member is emptied before the first Free, so code that runs during the freeing and looks
    // at the nodes sees an empty list.
    const TLNodeList nodes = std::exchange(m_nodes, {});
    for (TLNode* node : nodes)
        node->Free();
}

// --- Style ---

void TLDrawingShape::SetBrushColor(TColor value) {
    const Cad::TBrushStyle style = value == clNone ? Cad::bsClear : Cad::bsSolid;
    // Both values are compared because the colour also decides the style: assigning the same
    // colour to a shape with bsCross still turns the style into bsSolid.
    if (value == m_brushColor && style == m_brushStyle)
        return;
    // Both fields are written directly, so one assignment gives one change report instead of two.
    // A pattern style must therefore be set after the colour.
    m_brushColor = value;
    m_brushStyle = style;
    ReportChange();
}

void TLDrawingShape::SetBrushStyle(Cad::TBrushStyle value) {
    if (value == m_brushStyle)
        return;
    m_brushStyle = value;
    ReportChange();
}

void TLDrawingShape::SetPenColor(TColor value) {
    if (value == m_penColor)
        return;
    m_penColor = value;
    ReportChange();
}

void TLDrawingShape::SetPenMode(Cad::TPenMode value) {
    if (value == m_penMode)
        return;
    m_penMode = value;
    ReportChange();
}

void TLDrawingShape::SetPenStyle(Cad::TPenStyle value) {
    if (value == m_penStyle)
        return;
    m_penStyle = value;
    ReportChange();
}

void TLDrawingShape::SetPenWidth(int value) {
    if (value == m_penWidth)
        return;
    m_penWidth = value;
    ReportChange();
}

// --- Error mark ---

void TLDrawingShape::SetErrorMarked(bool value) {
    m_errorMarked = value;
    // Setting the mark leaves the text alone, so AddErrorText may be called before or after
    // marking. The text shows up in GetHint only while the mark is set.
    if (!value)
        m_errorText.clear();
    for (TLShape* child : GetChildren())
        if (auto* drawingShape = qobject_cast<TLDrawingShape*>(child))
            drawingShape->SetErrorMarked(value);
}

void TLDrawingShape::AddErrorText(const QString& line) {
    // The separator goes in front of every line but the first, so the text never ends with a line
    // break because of it.
    if (!m_errorText.isEmpty())
        m_errorText += QStringLiteral("\r\n");
    m_errorText += line;
}

QString TLDrawingShape::GetHint() const {
    if (m_errorMarked && !m_errorText.isEmpty())
        return m_errorText;
    return TLShape::GetHint();
}

// --- Grab handles ---

TLGrabHandle* TLDrawingShape::FindGrabHandle(int index) const {
    for (TLShape* child : GetChildren())
        if (auto* handle = qobject_cast<TLGrabHandle*>(child); handle && handle->GetIndex() == index)
            return handle;
    return nullptr;
}

void TLDrawingShape::Select() {
    // A second call would otherwise create another set of grab handles on top of the first.
    if (GetSelected())
        return;
    TLShape::Select();
    // A locked shape is still selected and gets its selection mark, only without handles to drag.
    if (!GetLocked())
        CreateGrabHandles();
}

void TLDrawingShape::CreateGrabHandles() {}

// --- Node operations ---

void TLDrawingShape::OffsetNodes(int dx, int dy) {
    if (!NodesMovable())
        return;
    for (TLNode* node : std::as_const(m_nodes))
        node->SetPoint({node->GetX() + dx, node->GetY() + dy});
}

void TLDrawingShape::SetAllNodes(int x, int y) {
    if (!NodesMovable())
        return;
    for (TLNode* node : std::as_const(m_nodes))
        node->SetPoint({x, y});
}

void TLDrawingShape::ScaleNodes(TPoint origin, TPoint from, TPoint to) {
    // Equality on either axis would make the divisor in scaleCoordinate zero. The whole operation
    // is skipped then, not just the affected axis.
    if (!NodesMovable() || from.x == origin.x || from.y == origin.y)
        return;
    // The axes scale independently, and a target on the other side of origin mirrors the nodes:
    // with origin 0, from 100 and to -50, a node at 40 moves to -20.
    for (TLNode* node : std::as_const(m_nodes))
        node->SetPoint({scaleCoordinate(node->GetX(), origin.x, from.x, to.x),
                        scaleCoordinate(node->GetY(), origin.y, from.y, to.y)});
}

void TLDrawingShape::MirrorNodesX(int axis) {
    if (!NodesMovable())
        return;
    // Twice the axis can exceed int32 although the result fits, so the sum is formed in 64 bits.
    // With axis 100, x 30 becomes 170.
    for (TLNode* node : std::as_const(m_nodes))
        node->SetX(static_cast<int32_t>(2 * int64_t(axis) - node->GetX()));
}

void TLDrawingShape::MirrorNodesY(int axis) {
    if (!NodesMovable())
        return;
    for (TLNode* node : std::as_const(m_nodes))
        node->SetY(static_cast<int32_t>(2 * int64_t(axis) - node->GetY()));
}

void TLDrawingShape::RotateNodesLeft(int cx, int cy) {
    if (!NodesMovable())
        return;
    for (TLNode* node : std::as_const(m_nodes)) {
        // The new x comes from the old y and the new y from the old x, so both are read before the
        // node changes. About (0, 0), the point (10, 0) goes to (0, -10), which is up on the
        // screen.
        const TPoint p = node->GetPoint();
        node->SetPoint(
            {static_cast<int32_t>(cx + (int64_t(p.y) - cy)), static_cast<int32_t>(cy - (int64_t(p.x) - cx))});
    }
}

void TLDrawingShape::RotateNodesRight(int cx, int cy) {
    if (!NodesMovable())
        return;
    for (TLNode* node : std::as_const(m_nodes)) {
        // The inverse of RotateNodesLeft: about (0, 0), the point (0, -10) goes back to (10, 0).
        const TPoint p = node->GetPoint();
        node->SetPoint(
            {static_cast<int32_t>(cx - (int64_t(p.y) - cy)), static_cast<int32_t>(cy + (int64_t(p.x) - cx))});
    }
}

// --- Geometry overrides ---

void TLDrawingShape::DoMoveBy(int dx, int dy) {
    TLShape::DoMoveBy(dx, dy);
    OffsetNodes(dx, dy);
    // The bounds come last, when children and nodes have both reached their new positions; the
    // other geometry overrides keep the same order.
    UpdateBounds();
}

void TLDrawingShape::DoMoveTo(int x, int y) {
    TLShape::DoMoveTo(x, y);
    UpdateBounds();
}

void TLDrawingShape::DoResize(TPoint origin, TPoint from, TPoint to) {
    TLShape::DoResize(origin, from, to);
    ScaleNodes(origin, from, to);
    UpdateBounds();
}

void TLDrawingShape::FlipHorizontal(int axis) {
    TLShape::FlipHorizontal(axis);
    MirrorNodesX(axis);
    UpdateBounds();
}

void TLDrawingShape::FlipVertical(int axis) {
    TLShape::FlipVertical(axis);
    MirrorNodesY(axis);
    UpdateBounds();
}

void TLDrawingShape::RotateLeft(int cx, int cy) {
    TLShape::RotateLeft(cx, cy);
    RotateNodesLeft(cx, cy);
    UpdateBounds();
}

void TLDrawingShape::RotateRight(int cx, int cy) {
    TLShape::RotateRight(cx, cy);
    RotateNodesRight(cx, cy);
    UpdateBounds();
}

void TLDrawingShape::MoveNodeOfGrabHandle(TLShape* handle, TPoint to) {
    if (auto* grabHandle = qobject_cast<TLGrabHandle*>(handle)) {
        // The handle's index doubles as the node index here. It is checked because GetNode
        // requires an index inside the list. The node is set directly, without the lock test of
        // the node operations.
        if (grabHandle->GetIndex() >= 0 && grabHandle->GetIndex() < NodeCount())
            GetNode(grabHandle->GetIndex())->SetPoint(to);
        // The handle is a shape with a node of its own, which has to follow the dragged point as
        // well, or the handle would stay behind.
        if (grabHandle->NodeCount() > 0)
            grabHandle->GetNode(0)->SetPoint(to);
        grabHandle->UpdateBounds();
    }
    UpdateBounds();
    ReportChange();
}

void TLDrawingShape::MoveGrabHandle(TLShape* handle, TPoint from, TPoint to) {
    ReportChange();
    auto* grabHandle = qobject_cast<TLGrabHandle*>(handle);
    if (!grabHandle)
        return;
    // Corner handles are numbered 0 to 3 around the shape, so adding 2 modulo 4 gives the diagonal
    // one: 0 pairs with 2, and 3 gives 5 % 4 = 1.
    const TLGrabHandle* opposite = FindGrabHandle((grabHandle->GetIndex() + 2) % 4);
    if (!opposite || opposite->NodeCount() == 0)
        return;
    const TPoint origin = opposite->NodePoint(0);
    // A target level with the fixed corner would give every node the same x or y. The figure would
    // be flat, and ScaleNodes could not stretch it again because from would then equal origin on
    // that axis.
    if (origin.x == to.x || origin.y == to.y)
        return;
    DoResize(origin, from, to);
}

// --- Style appliers ---

void TLDrawingShape::ApplyBrushColor(TColor value) {
    TLShape::ApplyBrushColor(value);
    // The inherited pass above runs in any case; only this shape's own colour is protected by the
    // lock or by ILFixedShape. SetBrushColor also adjusts the brush style, so applying clNone
    // removes the fill.
    if (!GetLocked() && !SupportsInterface<ILFixedShape>())
        SetBrushColor(value);
}

void TLDrawingShape::ApplyPenColor(TColor value) {
    TLShape::ApplyPenColor(value);
    if (!GetLocked() && !SupportsInterface<ILFixedShape>())
        SetPenColor(value);
}

void TLDrawingShape::ApplyPenStyle(Cad::TPenStyle value) {
    TLShape::ApplyPenStyle(value);
    if (!GetLocked() && !SupportsInterface<ILFixedShape>())
        SetPenStyle(value);
}

void TLDrawingShape::ApplyPenWidth(int value) {
    TLShape::ApplyPenWidth(value);
    if (!GetLocked() && !SupportsInterface<ILFixedShape>())
        SetPenWidth(value);
}

// --- Life cycle and writing ---

void TLDrawingShape::BeginLoad() {
    TLShape::BeginLoad();
    // AddNode only appends, so nodes that exist already would stay in front of the ones being
    // read.
    ClearNodes();
}

void TLDrawingShape::ForEachChild(const TLChildProc& proc) {
    // This walks the live list, so proc must not add or remove nodes of this shape.
    for (TLNode* node : std::as_const(m_nodes))
        proc(node);
    TLShape::ForEachChild(proc);
}

void TLDrawingShape::WriteCustomProperties(TLCadWriter& writer) {
    TLShape::WriteCustomProperties(writer);
    // Each name must be followed directly by its value. All six properties are written, including
    // those that hold their default.
    writer.WritePropName(QStringLiteral("BrushColor"));
    writer.WriteColor(m_brushColor);
    writer.WritePropName(QStringLiteral("BrushStyle"));
    writer.WriteIdent(BrushStyleToStr(m_brushStyle));
    writer.WritePropName(QStringLiteral("PenColor"));
    writer.WriteColor(m_penColor);
    writer.WritePropName(QStringLiteral("PenMode"));
    writer.WriteIdent(PenModeToStr(m_penMode));
    writer.WritePropName(QStringLiteral("PenStyle"));
    writer.WriteIdent(PenStyleToStr(m_penStyle));
    writer.WritePropName(QStringLiteral("PenWidth"));
    writer.WriteInteger(m_penWidth);
}

TLShape* TLDrawingShape::Clone(TLShape* owner, bool deep) {
    TLShape* clone = TLShape::Clone(owner, deep);
    auto* drawingClone = qobject_cast<TLDrawingShape*>(clone);
    if (!drawingClone)
        return clone;
    // The inherited clone may already have nodes, so the count is matched first; at most one of
    // the two loops does anything. Only positions are copied afterwards, never node pointers,
    // because each shape frees its own nodes.
    while (drawingClone->NodeCount() > NodeCount())
        drawingClone->DeleteNode(drawingClone->NodeCount() - 1);
    while (drawingClone->NodeCount() < NodeCount())
        drawingClone->AddNodeAt({});
    for (int i = 0; i < NodeCount(); ++i)
        drawingClone->GetNode(i)->SetPoint(NodePoint(i));
    drawingClone->UpdateBounds();
    // The fields are assigned directly because SetBrushColor would overwrite the brush style, and
    // each setter could report a change. The error mark and its text are not copied here.
    drawingClone->m_brushColor = m_brushColor;
    drawingClone->m_brushStyle = m_brushStyle;
    drawingClone->m_penColor = m_penColor;
    drawingClone->m_penMode = m_penMode;
    drawingClone->m_penStyle = m_penStyle;
    drawingClone->m_penWidth = m_penWidth;
    return clone;
}

void TLDrawingShape::BeforeDestruction() {
    ClearNodes();
    TLShape::BeforeDestruction();
}

// --- Painting ---

void TLDrawingShape::Paint(QPainter& canvas, bool secondPass) {
    // Only a selected shape has a mark to show in the selection pass.
    if (secondPass && !GetSelected())
        return;
    if (!MeetsDrawClip(canvas, *GetDraft(), PaintedBounds()))
        return;
    // No save and restore: every figure sets the pen, brush and pen mode it draws with, and whatever else
    // it changes it puts back itself.
    if (!secondPass)
        paintFirstPass(canvas);
    else
        paintSelectionPass(canvas);
}

TRect TLDrawingShape::PaintedBounds() const {
    return GetBoundsRect();
}

void TLDrawingShape::PrefetchForDraw(TDrawData data) const {
    TLShape::PrefetchForDraw(data);
    // Works in two stages: the Lists call fetches the array of node pointers, and a later call
    // with other data reads those pointers to fetch the nodes themselves. Without the first stage,
    // the second would wait for the array.
    if (data == TDrawData::Lists) {
        PrefetchMemory(m_nodes.constData(), m_nodes.size() * sizeof(TLNode*));
        return;
    }
    // The figures read a few nodes; a long polyline's later nodes come in while its first ones draw.
    constexpr qsizetype kPrefetchedNodes = 4;
    const qsizetype count = std::min(m_nodes.size(), kPrefetchedNodes);
    for (qsizetype i = 0; i < count; ++i)
        PrefetchMemory(m_nodes.at(i), sizeof(TLNode));
}

void TLDrawingShape::paintFirstPass(QPainter& canvas) {
    SetBrushIfChanged(canvas, figureBrush(m_brushColor, m_brushStyle));
    const TColor penColor = m_errorMarked ? TColor(0x0000FFu) : m_penColor;
    // The test uses the shape's own pen colour, not the error colour, so a shape with pen colour
    // clNone stays without an outline even while marked.
    const Cad::TPenStyle penStyle = m_penColor == clNone ? Cad::psClear : m_penStyle;
    // At least one pixel, because the dash lengths below are divided by this width and a thin pen
    // rounds to 0 when zoomed out.
    const int width = std::max(1, GetDraft()->LengthToPixelsX(m_penWidth));
    const QPen& solidPen = figurePen(penColor, width, toQtPenStyle(penStyle));
    ApplyPenMode(canvas, m_penMode);
    const QList<int> pattern = dashPatternLengths(penStyle);
    if (pattern.isEmpty()) {
        canvas.setPen(solidPen);
        DrawShape(canvas, false);
        return;
    }
    // A geometric pen whose dashes are model lengths, so they scale with the zoom; Qt measures dash patterns
    // in pen widths.
    m_savedPen = solidPen;
    // A copy, since solidPen refers to the pen cached in figurePen and changing that one would
    // affect later figures.
    QPen pen = solidPen;
    QList<qreal> dashes;
    // At 10 pixels per mm, a 0.3 mm pen is 3 pixels wide and the 1.4 mm dash is 14 pixels, so the
    // entry is 14 / 3, which Qt multiplies by 3 again. The minimum of one pixel keeps dashes and
    // gaps from vanishing at small zoom.
    for (int length : pattern)
        dashes.append(std::max(1, GetDraft()->LengthToPixelsX(length)) / static_cast<qreal>(width));
    pen.setDashPattern(dashes);
    // A round cap adds half the pen width to both ends of each dash, which would shrink a 5 pixel
    // gap to 2 pixels with a 3 pixel pen.
    pen.setCapStyle(Qt::FlatCap);
    canvas.setPen(pen);
    DrawShape(canvas, false);
    if (m_savedPen)
        canvas.setPen(*m_savedPen);
    // The saved pen exists only during a dashed DrawShape call, so RestoreSavedPen does nothing
    // for undashed pens and in the selection pass.
    m_savedPen.reset();
}

void TLDrawingShape::paintSelectionPass(QPainter& canvas) {
    // Without a brush the mark is only an outline and does not cover the figure drawn in the first
    // pass.
    SetBrushIfChanged(canvas, Qt::NoBrush);
    const QColor color = GetLocked() ? QColor(Qt::yellow) : QColor(0, 255, 0);
    canvas.setPen(QPen(color, 1, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin));
    // The painter still holds the mode of whatever was drawn before, and a mode such as pmNop
    // would make the mark invisible.
    ApplyPenMode(canvas, Cad::pmCopy);
    DrawShape(canvas, true);
}

void TLDrawingShape::RestoreSavedPen(QPainter& canvas) {
    if (m_savedPen)
        canvas.setPen(*m_savedPen);
}

void TLDrawingShape::DrawShape(QPainter&, bool) {}

void TLDrawingShape::DrawSegment(QPainter& canvas, TPoint p1, TPoint p2) const {
    // Qt starts a dash pattern at the first point of a line, so a fixed direction makes
    // overlapping horizontal or vertical segments show their dashes in the same places. A segment
    // from (5, 9) to (5, 2) is drawn from y 2 to y 9; slanted ones keep their direction.
    if (p1.x == p2.x || p1.y == p2.y) {
        if (p2.x < p1.x || p2.y < p1.y)
            std::swap(p1, p2);
    }
    canvas.drawLine(ToPixels(p1), ToPixels(p2));
}

QRect TLDrawingShape::PaintRect(const TRect& pixelRect) {
    const TRect r = NormalizeRect(pixelRect);
    // Width and height are plain differences because stroking a QRect with a one pixel pen covers
    // one pixel more each way: left 10 and right 20 give width 10 and touch columns 10 to 20.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

QPoint TLDrawingShape::ToPixels(TPoint point) const {
    const TPoint pixels = GetDraft()->ModelToScreenPoint(point);
    return {pixels.x, pixels.y};
}

TRect TLDrawingShape::PixelBox(TPoint a, TPoint b) const {
    const QPoint pa = ToPixels(a);
    const QPoint pb = ToPixels(b);
    // Normalising lets a and b be any two opposite corners in either order.
    return NormalizeRect({pa.x(), pa.y(), pb.x(), pb.y()});
}
