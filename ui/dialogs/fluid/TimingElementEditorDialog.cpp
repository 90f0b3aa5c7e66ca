/*
 * Edits two values that belong to parts nested inside the shape, a throttle opening and a
 * switching pressure. throttle() and actuator() search the current shape anew at each call, and
 * LoadShape and Apply both go through them, so no pointer to a part is kept in between. Loading
 * notes each value with MarkFieldLoaded; applying asks ValueToWrite whether the field or the
 * part's present value counts.
 */
#include "ui/dialogs/fluid/TimingElementEditorDialog.h"

#include "model/fluid/CheckValves.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/fluid/FluidEditorDialogs.h"

using namespace FluidDialogFields;

TTimingElementPropertyEditorDialogForm::TTimingElementPropertyEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Zeitgliedkonfigurator"));
    m_throttleOpeningEdit = CreateField(QStringLiteral("ThrottleOpeningEdit"), {tfInteger, 0, 100, 7, "0"});
    AddPropertyRow(tr("Öffnungsgrad"), DialogFields::WithUnit(m_throttleOpeningEdit,
                                                              DialogFields::NamedLabel(QStringLiteral("%"))));
    m_switchingPressureEdit = CreateField(QStringLiteral("SwitchingPressureEdit"), {tfFixed, 1, 0, 0, "0,0"});
    AddPropertyRow(
        tr("Schaltdruck"),
        DialogFields::WithUnit(m_switchingPressureEdit, DialogFields::NamedLabel(QStringLiteral("bar"))));
}

TLThrottleCheckValve* TTimingElementPropertyEditorDialogForm::throttle() const {
    TLShape* shape = Shape();
    return shape ? static_cast<TLThrottleCheckValve*>(
                       shape->FindShape(&TLThrottleCheckValve::staticMetaObject, -1))
                 : nullptr;
}

TLAutomaticControlElement* TTimingElementPropertyEditorDialogForm::actuator() const {
    TLShape* shape = Shape();
    // The search has two stages, so an actuator that lies outside the first valve is not picked
    // up.
    TLShape* valve = shape ? shape->FindShape(&TLValve::staticMetaObject, -1) : nullptr;
    return valve ? static_cast<TLAutomaticControlElement*>(
                       valve->FindShape(&TLAutomaticControlElement::staticMetaObject, -1))
                 : nullptr;
}

void TTimingElementPropertyEditorDialogForm::LoadShape(TLShape* shape) {
    // Must come first: throttle() and actuator() read Shape(), not the parameter.
    TSimulatableEditorDialogForm::LoadShape(shape);
    if (const TLThrottleCheckValve* found = throttle()) {
        m_throttleOpeningEdit->SetAsFloat(found->GetThrottleOpening());
        MarkFieldLoaded(m_throttleOpeningEdit, found->GetThrottleOpening());
    }
    if (const TLAutomaticControlElement* found = actuator()) {
        m_switchingPressureEdit->SetAsFloat(found->GetSwitchingPressure());
        MarkFieldLoaded(m_switchingPressureEdit, found->GetSwitchingPressure());
    }
}

void TTimingElementPropertyEditorDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    // The field holds whole percents, so an opening of 33.4 would lose its fraction if the
    // displayed number were written without an edit. The two parts are tested separately, so a
    // missing throttle does not stop the pressure from being written.
    if (TLThrottleCheckValve* found = throttle())
        found->SetThrottleOpening(ValueToWrite(
            m_throttleOpeningEdit, double(m_throttleOpeningEdit->GetAsFloat()), found->GetThrottleOpening()));
    if (TLAutomaticControlElement* found = actuator())
        found->SetSwitchingPressure(ValueToWrite(m_switchingPressureEdit,
                                                 double(m_switchingPressureEdit->GetAsFloat()),
                                                 found->GetSwitchingPressure()));
}
