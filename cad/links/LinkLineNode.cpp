/*
 * Ties the end nodes of a link line to link points and keeps the end handles on those nodes. When
 * a point moves, LinkPointMoved passes its new position to the owning line, which shifts the end,
 * and then has the line's handles updated. A free end finds its point through a search of the
 * layer at its own position.
 */
#include "cad/links/LinkLineNode.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"

// --- TLRegisteredNode ---

TLLinkPoint* TLRegisteredNode::GetLinkPoint() const {
    return qobject_cast<TLLinkPoint*>(GetPartner());
}

void TLRegisteredNode::AttachTo(TLBaseShape* partner) {
    // A partner of another type is turned away before anything changes, so an existing attachment
    // remains; null is passed on to the inherited method.
    if (partner && !qobject_cast<TLLinkPoint*>(partner))
        return;
    TLLinkLineNode::AttachTo(partner);
}

void TLRegisteredNode::WriteCustomProperties(TLCadWriter& writer) {
    TLLinkLineNode::WriteCustomProperties(writer);
    if (IsAttached()) {
        writer.WritePropName(QStringLiteral("#LinkPoint"));
        writer.WriteReference(GetPartner());
    }
}

// --- TLRegisteredNode: following the link point ---

void TLRegisteredNode::LinkPointMoved(TLLinkPoint* point) {
    auto* line = qobject_cast<TLLinkLine*>(GetOwner());
    if (!line)
        return;
    bool broken = false;
    line->MoveEnd(this, point->GetX(), point->GetY(), broken);
    if (!broken)
        line->UpdateGrabHandles();
}

void TLRegisteredNode::AttachToLinkPointAtPosition() {
    TLShape* owner = GetOwner();
    TLLayer* layer = owner ? owner->GetLayer() : nullptr;
    if (IsAttached() || !layer)
        return;
    auto* line = qobject_cast<TLLinkLine*>(owner);
    TLShapeList hits;
    layer->CollectShapesAt(hits, &TLLinkPoint::staticMetaObject, GetX(), GetY());
    for (TLShape* hit : std::as_const(hits)) {
        auto* point = static_cast<TLLinkPoint*>(hit);
        if (point->IsAttached())
            continue;
        // Read again for each hit, since an attachment made in an earlier pass may have bound this
        // very end. When the start is unbound, the point at the other end decides.
        TLLinkPoint* lineStart = line ? line->GetLinkPoint(true) : nullptr;
        if (!lineStart && line)
            lineStart = line->GetLinkPoint(false);
        if (!lineStart || point->CanLinkTo(lineStart))
            AttachTo(point);
    }
}

// --- TLRegisteredNodeGrabHandle ---

TLRegisteredNodeGrabHandle* TLRegisteredNodeGrabHandle::CreateForNode(TLShape* owner, ILDraft* draft,
                                                                      int kind, int index,
                                                                      TLRegisteredNode* node) {
    return TLBase::CreateWith<TLRegisteredNodeGrabHandle>(
        [&](TLRegisteredNodeGrabHandle* handle) {
            handle->m_registeredNode = node;
            handle->InitHandle(kind, index, node->GetPoint());
        },
        owner, draft, QString());
}

void TLRegisteredNodeGrabHandle::UpdatePosition() {
    // The QPointer becomes null when the node is destroyed, so a handle that outlives its node
    // stays put.
    if (m_registeredNode)
        MoveTo(m_registeredNode->GetX(), m_registeredNode->GetY());
}
