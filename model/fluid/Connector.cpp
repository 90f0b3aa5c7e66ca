/*
 * Lets the ports of fluid elements read and change the pipe attached to them, and keeps the push
 * direction of directed ports in step with the drawing. A reset binds the pipe, and the level and
 * pressure calls then go through that one pointer until the next reset.
 */
#include "model/fluid/Connector.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/document/ZelLinkLine.h"

TLZELLinkLine* TLConnector::GetLine() const {
    // The pointer is a QPointer, so it turns null by itself if the pipe is destroyed.
    return m_line.data();
}

double TLConnector::GetLevel() const {
    // A port without a pipe reads 0, which is below the 10 of the atmosphere, so valves see it as
    // the weakest side.
    return m_line ? m_line->GetLevel() : 0.0;
}

double TLConnector::GetPressure() const {
    return m_line ? m_line->GetPressure() : 0.0;
}

void TLConnector::SetLevel(double value) {
    if (m_line)
        m_line->SetLevel(this, value);
}

double TLConnector::LevelFromPressure(double pressure) {
    return TLZELLinkLine::LevelFromPressure(pressure);
}

void TLConnector::SetAuxiliaryValue(double value) {
    if (m_line)
        m_line->SetAuxiliaryValue(value);
}

void TLConnector::ResetSimulation() {
    TLBaseConnector::ResetSimulation();
    // A pipe attached later stays unknown until the next reset. The cast also gives null for a
    // line of another class.
    m_line = qobject_cast<TLZELLinkLine*>(GetConnectedLine());
}

// ---------------------------------------------------------------------------------------------------------
// TLValveConnector

// ---------------------------------------------------------------------------------------------------------
// TLDirectedConnector

void TLDirectedConnector::MirrorNodesX(int axis) {
    TLPneumaticConnector::MirrorNodesX(axis);
    // A direction turned on a shape that stayed in place would push the moving part the wrong way.
    if (NodesMovable())
        MirrorDirectionHorizontal(m_actionDirection);
}

void TLDirectedConnector::MirrorNodesY(int axis) {
    TLPneumaticConnector::MirrorNodesY(axis);
    if (NodesMovable())
        MirrorDirectionVertical(m_actionDirection);
}

void TLDirectedConnector::RotateNodesLeft(int cx, int cy) {
    TLPneumaticConnector::RotateNodesLeft(cx, cy);
    if (NodesMovable())
        RotateDirectionLeft(m_actionDirection);
}

void TLDirectedConnector::RotateNodesRight(int cx, int cy) {
    TLPneumaticConnector::RotateNodesRight(cx, cy);
    if (NodesMovable())
        RotateDirectionRight(m_actionDirection);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareConnectorProperties() {
    TLDeclaredProperties::Declare<TLValveConnector>({
        {"ReferenceConnection", &TLValveConnector::GetReferenceConnection,
         &TLValveConnector::SetReferenceConnection, -1},
    });

    TLDeclaredProperties::Declare<TLDirectedConnector>({
        {"ActionDirection", &TLDirectedConnector::GetActionDirection,
         &TLDirectedConnector::SetActionDirection, Cad::mdRight},
    });
}
