/*
 * Creates, hit-tests and draws rectangles and ellipses spanned by two corner nodes. Both types are
 * built by one template and differ only in their hit test, drawing and description. Hit tests use
 * the normalised model box and drawing uses the pixel box, so the nodes may be any two opposite
 * corners.
 */
#include "cad/shapes/Rectangle.h"

#include "cad/routines/Geometry.h"

#include <QPainter>
#include <algorithm>

namespace {

template <class T> T* createBox(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2) {
    return TLBase::CreateWith<T>(
        [&](T* shape) {
            shape->AddNodeAt({x1, y1});
            shape->AddNodeAt({x2, y2});
            shape->UpdateBounds();
        },
        owner, draft, QString());
}

} // namespace

bool PointInBoxEllipse(const TRect& box, int x, int y) {
    const TRect r = NormalizeRect(box);
    // Widening before the subtraction avoids integer overflow on very large boxes, and the minimum
    // of 1 keeps a flat box from causing a division by zero below.
    const long double a = std::max<long double>(1, (static_cast<long double>(r.right) - r.left) / 2);
    const long double b = std::max<long double>(1, (static_cast<long double>(r.bottom) - r.top) / 2);
    const long double dx = (x - (r.left + a)) / a;
    const long double dy = (y - (r.top + b)) / b;
    // For the box {0, 0, 10, 4} the half axes are 5 and 2 and the centre is (5, 2). Point (8, 3)
    // gives 0.36 + 0.25 and is inside; (9, 4) gives 0.64 + 1 and is outside.
    return dx * dx + dy * dy <= 1;
}

// --- TLRectangle ---

TLRectangle* TLRectangle::CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2) {
    return createBox<TLRectangle>(owner, draft, x1, y1, x2, y2);
}

QString TLRectangle::GetDescription() const {
    return tr("Rechteck");
}

bool TLRectangle::HitTest(int x, int y) const {
    return PointInRect({x, y}, GetOwnRect());
}

void TLRectangle::DrawShape(QPainter& canvas, bool) {
    canvas.drawRect(PaintRect(PixelBoxOfNodes()));
}

// --- TLEllipse ---

TLEllipse* TLEllipse::CreateAt(TLShape* owner, ILDraft* draft, int x1, int y1, int x2, int y2) {
    return createBox<TLEllipse>(owner, draft, x1, y1, x2, y2);
}

QString TLEllipse::GetDescription() const {
    return tr("Kreis/Ellipse");
}

bool TLEllipse::HitTest(int x, int y) const {
    return PointInBoxEllipse(GetOwnRect(), x, y);
}

void TLEllipse::DrawShape(QPainter& canvas, bool) {
    canvas.drawEllipse(PaintRect(PixelBoxOfNodes()));
}
