/*
 * Keeps the potential of each electrical connector for a simulation step and answers which
 * connectors of an element are joined, so that a potential can spread through it. A connector
 * holds its potential itself or in a place lent by a run, and one count shared by all elements
 * tells them when the addresses they remember are stale. A reset must come before the steps, since
 * it fills the connector list and the owner that later calls read. The remaining functions deal
 * with partners: passing on an operated state and recognising or dropping partners by class.
 */
#include "model/electric/ElectricalElement.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "cad/shapes/Text.h"

#include <QVarLengthArray>

namespace {

// Counts the potentials that moved into or out of a run, so that an element knows when to look up again
// where its terminals hold theirs. Drawings live on the thread of the user interface only.
quint64 potentialMoves = 0;

} // namespace

// --- TLElectricalConnector ---

void TLElectricalConnector::SetPotential(double value) {
    TPotentialState& held = state();
    held.potential = value;
    held.floating = false;
}

void TLElectricalConnector::SharePotential(TPotentialState* shared) {
    if (shared == m_shared)
        return;
    // Copied out before the pointer changes, because state() follows m_shared: the assignment
    // below already writes to the new place. Potential and floating flag thus survive a move in
    // either direction.
    const TPotentialState current = state();
    m_shared = shared;
    state() = current;
    ++potentialMoves;
}

void TLElectricalConnector::GetConnectedConnectors(QList<TLElectricalConnector*>& list) {
    if (m_ownerElement)
        m_ownerElement->GetConnectedConnectors(this, list);
}

void TLElectricalConnector::ResetSimulation() {
    TLBaseConnector::ResetSimulation();
    m_ownerElement = qobject_cast<TLElectricalElement*>(GetOwner());
}

void TLElectricalConnector::BeginStep() {
    TLBaseConnector::BeginStep();
    state().floating = true;
}

// --- TLSwitchConnector ---

// --- TLElectricalElement ---

QList<TLElectricalConnector*> TLElectricalElement::CollectConnectors() const {
    QList<TLElectricalConnector*> connectors;
    for (TLShape* child : GetChildren()) {
        if (auto* connector = qobject_cast<TLElectricalConnector*>(child))
            connectors.append(connector);
    }
    return connectors;
}

void TLElectricalElement::GetConnectedConnectors(TLElectricalConnector*,
                                                 QList<TLElectricalConnector*>& list) {
    list.clear();
}

void TLElectricalElement::ResetSimulation() {
    TLSimulatableElement::ResetSimulation();
    m_connectors = CollectConnectors();
    // The rebuilt list may hold other connectors while potentialMoves stands unchanged, so the
    // remembered addresses are marked stale here.
    m_terminalPotentialsFor = ~quint64(0);
}

TPotentialState& TLElectricalElement::TerminalPotential(int index) const {
    // A move in any element changes the count and costs one new lookup here. The index is not
    // checked and must lie within GetConnectors().
    if (m_terminalPotentialsFor != potentialMoves) {
        m_terminalPotentials.clear();
        for (TLElectricalConnector* connector : m_connectors)
            m_terminalPotentials.append(&connector->PotentialState());
        m_terminalPotentialsFor = potentialMoves;
    }
    return *m_terminalPotentials[index];
}

void TLElectricalElement::OperatePartners(bool value) {
    // A partner may change the links meanwhile, so they are copied first; onto the stack, as this runs in
    // every step.
    QVarLengthArray<TLZelElement*, 8> partners;
    for (const auto& link : GetPartnerList())
        partners.append(link->GetPartner());
    for (TLZelElement* partner : partners)
        partner->Operate(this, value);
}

// --- TLElectricalJoint ---

void TLElectricalJoint::GetConnectedConnectors(TLElectricalConnector* connector,
                                               QList<TLElectricalConnector*>& list) {
    list.clear();
    // Works on the list of the last reset: with connectors A, B and C, asking for B gives A and C.
    for (TLElectricalConnector* other : GetConnectors()) {
        if (other != connector)
            list.append(other);
    }
}

// --- TLTerminalBlockPart ---

void TLTerminalBlockPart::SetPartNumber(const QString& value) {
    // The base runs first, so that the centring measures the label as it stands after the change.
    TLElectricalJoint::SetPartNumber(value);
    if (TLText* label = GetPartNumberLabel())
        label->MoveTo(GetLeft() + (GetWidth() - label->GetWidth()) / 2,
                      GetTop() + (GetHeight() - label->GetHeight()) / 2);
}

// --- Partner rules ---

bool InheritsClassNamed(const QObject* object, const char* className) {
    // Climbs from the object's own class to the root, comparing names; a null object skips the
    // loop and gives false.
    for (const QMetaObject* meta = object ? object->metaObject() : nullptr; meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

bool IsIOChannel(const TLZelElement* element, bool output) {
    const auto* channel = dynamic_cast<const IOChannelPartner*>(element);
    return channel && (!output || !channel->IsInputChannel());
}

void DropPartnersOfSameClass(TLZelElement* self, const TLZelElement* partner) {
    // An existing link to this partner must stay, and detaching by class would break it too.
    if (!self->HasPartner(partner))
        self->DetachPartnersOfClass(partner->metaObject());
}

void ShowPartNumberOnly(TLSimulatableElement* element, const QString& text) {
    if (TLText* label = element->GetPartNumberLabel())
        label->SetText(text);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareElectricalElementProperties() {
    TLDeclaredProperties::Declare<TLSwitchConnector>({
        {"ReferenceConnection", &TLSwitchConnector::GetReferenceConnection,
         &TLSwitchConnector::SetReferenceConnection, -1},
    });
}
