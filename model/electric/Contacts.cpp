/*
 * Links contacts to the elements that operate them and keeps the displayed part number in step
 * with the link. Attach filters candidates through the virtual AcceptsPartner, which the relay and
 * pressure-switch contacts answer by the partner's class. When written, a contact adds a reference
 * to its operator after the inherited properties.
 */
#include "model/electric/Contacts.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/electric/Relays.h"

namespace {

// The pressure switch lives with the fluid elements, which this module does not depend on.
constexpr const char* PressureSwitchClassName = "TLPressureSwitch";

void writeReference(TLCadWriter& writer, const QString& name, TLZelElement* partner) {
    // Without a partner the property is left out altogether, name included.
    if (!partner)
        return;
    writer.WritePropName(name);
    writer.WriteReference(partner);
}

} // namespace

// --- TLBaseContact ---

bool TLBaseContact::AcceptsPartner(const TLZelElement*) const {
    return false;
}

void TLBaseContact::Attach(TLBaseShape* partner) {
    auto* element = qobject_cast<TLZelElement*>(partner);
    if (!element || !AcceptsPartner(element))
        return;
    // Must come before the inherited Attach, or the new partner would be among those dropped.
    DropPartnersOfSameClass(this, element);
    TLBaseSwitch::Attach(partner);
    // The inherited Attach may not have made the link; the part number then stays as it is.
    if (!HasPartner(element))
        return;
    for (TLZelElement* linked : GetPartners()) {
        if (auto* simulatable = qobject_cast<TLSimulatableElement*>(linked)) {
            SetPartNumber(simulatable->GetPartNumber());
            return;
        }
    }
}

void TLBaseContact::DetachFrom(TLBaseShape* partner) {
    TLBaseSwitch::DetachFrom(partner);
    showUnlinked();
}

void TLBaseContact::Detach() {
    TLBaseSwitch::Detach();
    showUnlinked();
}

void TLBaseContact::EndLoad() {
    // Sets the text directly, without the state checks of showUnlinked.
    TLBaseSwitch::EndLoad();
    ShowPartNumberOnly(this, UnlinkedPartNumber);
}

void TLBaseContact::showUnlinked() {
    if (!IsCreating() && !IsGoingAway())
        ShowPartNumberOnly(this, UnlinkedPartNumber);
}

// --- TLBaseRelayContact ---

TLZelElement* TLBaseRelayContact::GetRelay() const {
    return FindPartner<TLBaseRelay>();
}

bool TLBaseRelayContact::AcceptsPartner(const TLZelElement* partner) const {
    // Also true for classes derived from the relay class. The partner must not be null; Attach
    // ensures that.
    return partner->metaObject()->inherits(GetRelayClass());
}

void TLBaseRelayContact::WriteCustomProperties(TLCadWriter& writer) {
    TLBaseContact::WriteCustomProperties(writer);
    writeReference(writer, QStringLiteral("#Relay"), GetRelay());
}

const QMetaObject* TLContact::GetRelayClass() const {
    return &TLRelay::staticMetaObject;
}

const QMetaObject* TLResponseLagContact::GetRelayClass() const {
    return &TLResponseLagRelay::staticMetaObject;
}

const QMetaObject* TLTimeDelayedContact::GetRelayClass() const {
    return &TLTimeDelayedRelay::staticMetaObject;
}

// --- TLPressureSwitchContact ---

TLZelElement* TLPressureSwitchContact::GetPressureSwitch() const {
    for (TLZelElement* partner : GetPartners()) {
        if (InheritsClassNamed(partner, PressureSwitchClassName))
            return partner;
    }
    return nullptr;
}

bool TLPressureSwitchContact::AcceptsPartner(const TLZelElement* partner) const {
    // An I/O channel is accepted too, but GetPressureSwitch passes over it, so it is not written
    // as "#PressureSwitch".
    return InheritsClassNamed(partner, PressureSwitchClassName) || IsIOChannel(partner);
}

void TLPressureSwitchContact::WriteCustomProperties(TLCadWriter& writer) {
    TLBaseContact::WriteCustomProperties(writer);
    writeReference(writer, QStringLiteral("#PressureSwitch"), GetPressureSwitch());
}
