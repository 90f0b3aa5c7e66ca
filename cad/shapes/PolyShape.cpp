/*
 * Provides figures that run through a list of nodes, either as open polylines or as filled
 * polygons. Bounds and the distance test for lines work in model coordinates, while drawing and
 * the polygon's hit test first convert the nodes to pixels. Each handle carries the index of its
 * node, which is how a drag finds the node to move.
 */
#include "cad/shapes/PolyShape.h"

#include "cad/routines/Geometry.h"
#include "cad/shapes/GrabHandle.h"

#include <QPainter>

// --- TLPolyShape ---

void TLPolyShape::AddPoints(const QList<TPoint>& points) {
    for (const TPoint& point : points)
        AddNodeAt(point);
    UpdateBounds();
}

TRect TLPolyShape::GetOwnRect() const {
    if (NodeCount() == 0)
        return {};
    const TPoint first = NodePoint(0);
    // The rectangle starts at the first node because an empty one would pull in the origin: nodes
    // (5, 5) and (9, 7) give {5, 5, 9, 7}.
    TRect rect{first.x, first.y, first.x, first.y};
    for (const TLNode* node : GetNodes())
        rect = ExtendRect(rect, node->GetPoint());
    return rect;
}

bool TLPolyShape::HitTest(int x, int y) const {
    // Each pass tests the segment that ends at node i. The last node is not joined to the first,
    // and a single node has no segment to hit.
    for (int i = 1; i < NodeCount(); ++i)
        if (DistanceToSegment({x, y}, NodePoint(i - 1), NodePoint(i)) < kLineHitDistance)
            return true;
    return false;
}

void TLPolyShape::CreateGrabHandles() {
    for (int i = 0; i < NodeCount(); ++i)
        TLGrabHandle::CreateAtNodes(this, GetDraft(), 0, i, i, i);
}

void TLPolyShape::MoveGrabHandle(TLShape* handle, TPoint, TPoint to) {
    MoveNodeOfGrabHandle(handle, to);
}

TLPolyShape::TPixelPoints TLPolyShape::PixelPoints() const {
    TPixelPoints points;
    points.reserve(NodeCount());
    for (const TLNode* node : GetNodes())
        points.append(ToPixels(node->GetPoint()));
    return points;
}

QPolygon TLPolyShape::PixelPolygon() const {
    const TPixelPoints points = PixelPoints();
    // QPolygon takes a QList, so the points are copied here; drawing avoids the copy by passing
    // the array directly.
    return QPolygon(QList<QPoint>(points.cbegin(), points.cend()));
}

void TLPolyShape::DrawShape(QPainter& canvas, bool) {
    const TPixelPoints points = PixelPoints();
    canvas.drawPolyline(points.constData(), static_cast<int>(points.size()));
}

// --- TLPolyLine ---

QString TLPolyLine::GetDescription() const {
    return tr("Linienfolge");
}

// --- TLPolygone ---

QString TLPolygone::GetDescription() const {
    return tr("Vieleck");
}

bool TLPolygone::HitTest(int x, int y) const {
    if (NodeCount() < 3)
        return false;
    // The fill rule is the one DrawShape uses, so an area that a self-crossing outline leaves
    // unfilled is not hit either.
    return PixelPolygon().containsPoint(ToPixels({x, y}), Qt::OddEvenFill);
}

void TLPolygone::DrawShape(QPainter& canvas, bool) {
    const TPixelPoints points = PixelPoints();
    canvas.drawPolygon(points.constData(), static_cast<int>(points.size()), Qt::OddEvenFill);
}
