/*
 * Builds the supply dialogs from number and check box rows and registers them together with the
 * throttle and pressure-valve dialogs. Most forms consist of a constructor only and leave loading
 * and applying to their base class. The control block form does its own: LoadShape finds the
 * valves inside the block, fills the fields and notes each loaded value with MarkFieldLoaded, and
 * Apply finds the valves again and passes each field through ValueToWrite. Its relief pressure is
 * stored absolute but shown as gauge pressure, so it is converted in both directions.
 */
#include "ui/dialogs/fluid/SupplyEditorDialogs.h"

#include "cad/widgets/FormatEdit.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/EditorDialogs.h"
#include "ui/dialogs/fluid/PressureValveEditorDialogs.h"
#include "ui/dialogs/fluid/SupplyDialogFields.h"
#include "ui/dialogs/fluid/ThrottleEditorDialog.h"

#include <QCheckBox>

namespace {

// Adds the row "caption field unit" to dialog and answers field.
TFormatEdit* addNumberRow(TPropertyEditorDialogForm* dialog, const QString& name, const QString& caption,
                          const QString& unit) {
    // The name given here becomes the field's object name, by which the bound dialogs match it to
    // a property, so it cannot be changed on its own.
    TFormatEdit* edit = SupplyDialogFields::CreateWholeNumberEdit(name);
    dialog->AddPropertyRow(caption, DialogFields::WithUnit(edit, unit));
    return edit;
}

QCheckBox* addCheckBoxRow(TPropertyEditorDialogForm* dialog, const QString& name, const QString& caption) {
    QCheckBox* box = SupplyDialogFields::CreateCheckBox(name, caption);
    // The check box carries its own caption, so the caption column of the row stays empty.
    dialog->AddPropertyRow(QString(), box);
    return box;
}

} // namespace

// --- TSourceEditorDialogForm ---

TSourceEditorDialogForm::TSourceEditorDialogForm(QWidget* owner) : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Druckluftquellenkonfigurator"));
    m_pressureEdit = addNumberRow(this, QStringLiteral("PressureEdit"), tr("Druck"), QStringLiteral("bar"));
    m_volumeFlowRateEdit =
        addNumberRow(this, QStringLiteral("VolumeFlowRateEdit"), tr("Durchfluss"), QStringLiteral("l/min"));
}

// --- THydraulicSourceEditorDialogForm ---

THydraulicSourceEditorDialogForm::THydraulicSourceEditorDialogForm(QWidget* owner)
    : TSourceEditorDialogForm(owner) {
    // The base constructor has already set its own title and added the pressure and flow rate
    // rows; this replaces the title and adds one more row.
    setWindowTitle(tr("Hydraulikpumpenkonfigurator"));
    m_activeCheckBox = addCheckBoxRow(this, QStringLiteral("ActiveCheckBox"), tr("Aktiv"));
}

// --- TShutOffValveEditorDialogForm ---

TShutOffValveEditorDialogForm::TShutOffValveEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Absperrventilkonfigurator"));
    m_closedCheckBox = addCheckBoxRow(this, QStringLiteral("ClosedCheckBox"), tr("Gesperrt"));
}

// --- THydraulicAccumulatorEditorDialogForm ---

THydraulicAccumulatorEditorDialogForm::THydraulicAccumulatorEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Hydraulikspeicherkonfigurator"));
    m_pressureEdit = addNumberRow(this, QStringLiteral("PressureEdit"), tr("Druck"), QStringLiteral("bar"));
    m_volumeEdit = addNumberRow(this, QStringLiteral("VolumeEdit"), tr("Volumen"), QStringLiteral("l"));
}

// --- THydraulicAccumulatorControlBlockPropertyEditorForm ---

THydraulicAccumulatorControlBlockPropertyEditorForm::THydraulicAccumulatorControlBlockPropertyEditorForm(
    QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Speichersteuerblockkonfigurator"));
    // The index ties a box to a valve: box i shows and writes the valve at position i of
    // ShutOffValves.
    m_valveCheckBoxes[0] =
        addCheckBoxRow(this, QStringLiteral("ShutOffValve1ClosedCheckBox"), tr("Ventil 1 gesperrt"));
    m_valveCheckBoxes[1] =
        addCheckBoxRow(this, QStringLiteral("ShutOffValve2ClosedCheckBox"), tr("Ventil 2 gesperrt"));
    m_responsePressureEdit = addNumberRow(this, QStringLiteral("ResponsePressureEdit"), tr("Ansprechdruck"),
                                          TSpecialPressureValveDialogForm::GaugeUnit());
}

QList<TLHyShutOffValve*> THydraulicAccumulatorControlBlockPropertyEditorForm::ShutOffValves(TLShape* block) {
    TLShapeList shapes;
    // For a null block the list stays empty, so the loops in LoadShape and Apply simply do not
    // run.
    if (block)
        block->CollectShapesOfClass(shapes, &TLHyShutOffValve::staticMetaObject, true);
    QList<TLHyShutOffValve*> valves;
    // The unchecked cast relies on the class filter given to the collection above.
    for (TLShape* shape : shapes)
        valves.append(static_cast<TLHyShutOffValve*>(shape));
    return valves;
}

TLHyPressureReliefValve* THydraulicAccumulatorControlBlockPropertyEditorForm::ReliefValve(TLShape* block) {
    return block ? static_cast<TLHyPressureReliefValve*>(
                       block->FindShape(&TLHyPressureReliefValve::staticMetaObject, -1))
                 : nullptr;
}

void THydraulicAccumulatorControlBlockPropertyEditorForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    const QList<TLHyShutOffValve*> valves = ShutOffValves(shape);
    // Both limits are needed: with one valve the second box is left untouched, and a third valve
    // has no box and is ignored.
    for (int i = 0; i < ValveCount && i < valves.size(); ++i) {
        m_valveCheckBoxes[i]->setChecked(valves.at(i)->GetClosed());
        MarkFieldLoaded(m_valveCheckBoxes[i], valves.at(i)->GetClosed());
    }
    if (const TLHyPressureReliefValve* relief = ReliefValve(shape)) {
        m_responsePressureEdit->SetAsFloat(
            TSpecialPressureValveDialogForm::GaugeFromStored(relief->GetResponsePressure()));
        // The value noted is the stored absolute pressure, not the displayed one: a stored 51 bar
        // appears as 50 in the field, but 51 is recorded.
        MarkFieldLoaded(m_responsePressureEdit, relief->GetResponsePressure());
    }
}

void THydraulicAccumulatorControlBlockPropertyEditorForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    const QList<TLHyShutOffValve*> valves = ShutOffValves(Shape());
    // The lookup uses the same order as in LoadShape, so box i meets the same valve again as long
    // as the block's parts have not been rearranged.
    for (int i = 0; i < ValveCount && i < valves.size(); ++i) {
        TLHyShutOffValve* valve = valves.at(i);
        valve->SetClosed(
            ValueToWrite(m_valveCheckBoxes[i], m_valveCheckBoxes[i]->isChecked(), valve->GetClosed()));
    }
    if (TLHyPressureReliefValve* relief = ReliefValve(Shape())) {
        // Holds the field's content converted back to absolute pressure, the unit of the value it
        // is paired with below: 50 in the field gives 51.
        const double shown = TSpecialPressureValveDialogForm::StoredFromGauge(
            static_cast<double>(m_responsePressureEdit->GetAsFloat()));
        // The field shows whole numbers, so writing it back unedited could drop a fraction; an
        // unedited field yields the relief valve's current pressure instead.
        relief->SetResponsePressure(
            ValueToWrite(m_responsePressureEdit, shown, relief->GetResponsePressure()));
    }
}

// --- Registration ---

void RegisterSupplyEditorDialogs() {
    // The string is written out separately from the template argument, so the compiler does not
    // notice when the two stop matching after a class is renamed.
    RegisterEditorDialogClass<TThrottleEditorDialogForm>(QStringLiteral("TThrottleEditorDialogForm"));
    RegisterEditorDialogClass<TSourceEditorDialogForm>(QStringLiteral("TSourceEditorDialogForm"));
    RegisterEditorDialogClass<THydraulicSourceEditorDialogForm>(
        QStringLiteral("THydraulicSourceEditorDialogForm"));
    RegisterEditorDialogClass<TShutOffValveEditorDialogForm>(QStringLiteral("TShutOffValveEditorDialogForm"));
    RegisterEditorDialogClass<TSpecialPressureValveDialogForm>(
        QStringLiteral("TSpecialPressureValveDialogForm"));
    RegisterEditorDialogClass<TPilotOperatedNoReturnValveEditorDialogForm>(
        QStringLiteral("TPilotOperatedNoReturnValveEditorDialogForm"));
    RegisterEditorDialogClass<THydraulicAccumulatorEditorDialogForm>(
        QStringLiteral("THydraulicAccumulatorEditorDialogForm"));
    RegisterEditorDialogClass<THydraulicAccumulatorControlBlockPropertyEditorForm>(
        QStringLiteral("THydraulicAccumulatorControlBlockPropertyEditorForm"));
}
