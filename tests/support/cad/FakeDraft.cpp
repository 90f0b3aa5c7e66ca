/*
 * Creates test boxes with a given own rectangle and collects a drawing shape's node positions for
 * comparison.
 */
#include "FakeDraft.h"
#include "cad/shapes/DrawingShape.h"

TLTestBox* TLTestBox::CreateAt(TLShape* owner, ILDraft* draft, const TRect& rect) {
    return TLBase::CreateWith<TLTestBox>([&](TLTestBox* box) { box->SetOwnRect(rect); }, owner, draft,
                                         QString());
}

void TLTestBox::SetOwnRect(const TRect& rect) {
    m_ownRect = rect;
    // Must follow the assignment, because the bounds are worked out from the own rectangle.
    UpdateBounds();
}

QList<TPoint> NodePoints(const TLDrawingShape& shape) {
    QList<TPoint> points;
    for (const TLNode* node : shape.GetNodes())
        points.append(node->GetPoint());
    return points;
}
