#include "cad/core/Node.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/links/LinkPoint.h"

void TLNode::SetPoint(TPoint point) {
    if (point.x != m_x || point.y != m_y) {
        m_x = point.x;
        m_y = point.y;
    }
}

TLLinkPoint* TLNode::GetLinkPoint() const {
    return qobject_cast<TLLinkPoint*>(GetPartner());
}

void TLNode::WriteProperties(TLCadWriter& writer) {
    TLBaseShape::WriteProperties(writer);
    writer.WritePropName(QStringLiteral("X"));
    writer.WriteInteger(m_x);
    writer.WritePropName(QStringLiteral("Y"));
    writer.WriteInteger(m_y);
}

void TLRegisteredNode::AttachTo(TLBaseShape* partner) {
    if (partner && !qobject_cast<TLLinkPoint*>(partner))
        return;
    TLLinkLineNode::AttachTo(partner);
}

void TLRegisteredNode::WriteProperties(TLCadWriter& writer) {
    TLLinkLineNode::WriteProperties(writer);
    if (IsAttached()) {
        writer.WritePropName(QStringLiteral("#LinkPoint"));
        writer.WriteReference(GetPartner());
    }
}
