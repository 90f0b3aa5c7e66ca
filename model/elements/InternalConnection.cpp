/*
 * Binds an internal path to the connectors at its two ends, writes its indices to the drawing text
 * and supplies the maker with which the reader creates such paths. The indices must be set before
 * connectors are offered for binding, since only a match of numbers fills an end.
 */
#include "model/elements/InternalConnection.h"

#include "cad/core/Shape.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/document/ZelReader.h"
#include "model/elements/ElementInterfaces.h"
#include "model/elements/ModelServices.h"

void TLInternalConnection::BindConnector(IReferenceConnector* connector) {
    if (!connector)
        return;
    const int number = connector->GetReferenceConnection();
    // Two separate tests, because one connector may serve both ends. A later connector with the
    // same number replaces the earlier one.
    if (number == m_fromIndex)
        m_from = connector;
    if (number == m_toIndex)
        m_to = connector;
}

void TLInternalConnection::WriteCustomProperties(TLCadWriter& writer) {
    TLBaseShape::WriteCustomProperties(writer);
    writer.WritePropName(QStringLiteral("FromIndex"));
    writer.WriteInteger(m_fromIndex);
    writer.WritePropName(QStringLiteral("ToIndex"));
    writer.WriteInteger(m_toIndex);
}

void RegisterInternalConnectionReading() {
    ModelServices().InternalConnections = {
        &TLInternalConnection::staticMetaObject, [](const TLClass& connectionClass, QObject* anchor) {
            // Only this exact class is made here; a derived class gets the empty pair.
            if (connectionClass.metaObject != &TLInternalConnection::staticMetaObject)
                return TLMadeConnection{};
            // An anchor that is not a TLShape casts to null, and the connection then has no owner.
            auto* connection = TLBase::Create<TLInternalConnection>(qobject_cast<TLShape*>(anchor));
            return TLMadeConnection{connection, connection};
        }};
}
