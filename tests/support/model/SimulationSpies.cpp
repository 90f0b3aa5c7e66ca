/*
 * Spy calls reach the log through one file-wide pointer to the SpyRecording constructed last, and
 * nothing is logged while it is null. RecordSpyCall() logs first and raises second, while the
 * overrides here answer from settable fields such as flowing, paths and connectionsOk. SpyCircuit
 * gives ports separate link points and draws lines between them.
 */
#include "tests/support/model/SimulationSpies.h"

#include "cad/links/LinkPoint.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelLinkLine.h"

namespace {

SpyRecording* runningRecording = nullptr;

QString identifications(const QList<TLConnector*>& connectors) {
    QStringList names;
    for (const TLConnector* connector : connectors)
        names.append(connector ? connector->GetIdentification() : QStringLiteral("-"));
    return names.join(QLatin1Char(','));
}

} // namespace

SpyRecording::SpyRecording() {
    runningRecording = this;
}

SpyRecording::~SpyRecording() {
    // A newer recording may have taken over, and ending an older one must not stop it. The older
    // one does not resume when the newer one ends.
    if (runningRecording == this)
        runningRecording = nullptr;
}

QStringList SpyRecording::Calls(const QString& call) const {
    QStringList calls;
    for (const QString& entry : m_log) {
        // The dot makes the match start at the call name: "Simulation" does not find
        // "V1.BeginSimulation".
        if (entry.endsWith(QLatin1Char('.') + call))
            calls.append(entry);
    }
    return calls;
}

bool SpyRecording::Running() {
    return runningRecording != nullptr;
}

void SpyRecording::Note(const QString& entry) {
    if (runningRecording)
        runningRecording->m_log.append(entry);
}

void RecordSpyCall(const TLZelElement* element, const QString& call, const QString& raiseOn) {
    if (SpyRecording::Running())
        SpyRecording::Note(element->GetIdentification() + QLatin1Char('.') + call);
    // Compared with the full text of the call, so a locked step needs "Locked(A,B)", not just
    // "Locked".
    if (!raiseOn.isEmpty() && raiseOn == call)
        throw SpyFailure();
}

bool TSpyValve::HasFlowPath(const TLConnector*, const TLConnector*) const {
    return flowing;
}

void TSpyHyCylinder::SimulateWithLockedPorts(const QList<TLConnector*>& lockedConnectors) {
    RecordSpyCall(this, QStringLiteral("Locked(%1)").arg(identifications(lockedConnectors)), raiseOn);
}

void TSpyHyCylinder::SimulateDifferential() {
    record("Differential");
}

void TSpySwitch::GetConnectedConnectors(TLElectricalConnector* connector,
                                        QList<TLElectricalConnector*>& list) {
    // Noted directly, not through RecordSpyCall(), so raiseOn has no effect here.
    if (SpyRecording::Running())
        SpyRecording::Note(GetIdentification() +
                           QStringLiteral(".Joined(%1)").arg(connector->GetIdentification()));
    list.clear();
    for (const auto& path : std::as_const(paths)) {
        // Paths are not chained: with {A,B} and {B,C}, asking for B gives A and C, but asking for
        // A gives only B.
        if (!path.contains(connector))
            continue;
        for (TLElectricalConnector* other : path) {
            if (other != connector && !list.contains(other))
                list.append(other);
        }
    }
}

void TSpyVoltage::GetConnectedConnectors(TLElectricalConnector* connector,
                                         QList<TLElectricalConnector*>& list) {
    if (SpyRecording::Running())
        SpyRecording::Note(GetIdentification() +
                           QStringLiteral(".Joined(%1)").arg(connector->GetIdentification()));
    list.clear();
}

bool TSpyGrafcetElement::CheckConnections() {
    record("CheckConnections");
    return connectionsOk;
}

bool TSpyGrafcetElement::CheckStructure() {
    record("CheckStructure");
    return structureOk;
}

void TSpyGrafcetElement::Prepare(TLGrafcetVariableList* variables) {
    // A raise here leaves the base class unprepared.
    record("Prepare");
    SpyOf::Prepare(variables);
}

TLLinkPoint* SpyCircuit::addLinkPoint(TLShape* owner) {
    constexpr int spacing = 10000000; // 10 mm
    const int place = m_places++;
    // Fills rows of 100 places: place 101 lies at column 1, row 1, which is x = 10000000, y =
    // 10000000.
    return TLLinkPoint::CreateAt(owner, m_draft, (place % 100) * spacing, (place / 100) * spacing,
                                 Cad::ldRight);
}

TLZELLinkLine* SpyCircuit::Line(TLBaseConnector* from, TLBaseConnector* to) {
    return TLZELLinkLine::CreateBetween(m_layer, m_draft, from->GetLinkPoint(), to->GetLinkPoint());
}

TLZELLinkLine* SpyCircuit::OpenLine(TLBaseConnector* from) {
    // The far link point needs an owner, and a plain rectangle gives it one that is no connector.
    auto* box = TLBase::Create<TLRectangle>(m_layer, m_draft, QString());
    return TLZELLinkLine::CreateBetween(m_layer, m_draft, from->GetLinkPoint(), addLinkPoint(box));
}
