#include "model/fluid/Connector.h"

#include "model/document/ZelLinkLine.h"

TLZELLinkLine* TLConnector::GetLine() const {
    return m_line.data();
}

double TLConnector::GetLevel() const {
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
    m_line = qobject_cast<TLZELLinkLine*>(GetConnectedLine());
}
