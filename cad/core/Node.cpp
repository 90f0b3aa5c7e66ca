/*
 * Assigns a node's coordinates without telling owner or draft, and writes them as integers, X
 * before Y, after the inherited property lines.
 */
#include "cad/core/Node.h"

#include "cad/drawingtext/CadWriter.h"

void TLNode::SetPoint(TPoint point) {
    if (point.x != m_x || point.y != m_y) {
        m_x = point.x;
        m_y = point.y;
    }
}

void TLNode::WriteCustomProperties(TLCadWriter& writer) {
    TLBaseShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("X"));
    writer.WriteInteger(m_x);
    writer.WritePropName(QStringLiteral("Y"));
    writer.WriteInteger(m_y);
}
