/*
 * Creates the typed number fields shared by the fluid dialogs and uses one for the single row of
 * the pressure switch dialog.
 */
#include "ui/dialogs/fluid/FluidEditorDialogs.h"

#include "ui/dialogs/DialogFields.h"

#include <QHBoxLayout>
#include <QLabel>

// --- FluidDialogFields ---

TFormatEdit* FluidDialogFields::CreateField(const QString& name, const TFieldFormat& format) {
    auto* field = new TFormatEdit;
    field->setObjectName(name);
    field->BeginLoad();
    field->SetTypeFormat(format.type);
    field->SetDecimalPlaces(static_cast<uint16_t>(format.decimals));
    // The lower bound is fixed, so a field that must accept negative numbers cannot come from here
    // unchanged.
    field->SetMin(0);
    field->SetMax(format.max);
    field->SetMaxLength(format.maxLength);
    field->SetText(QString::fromUtf8(format.text));
    field->EndLoad();
    return field;
}

// --- TPressureSwitchEditorDialogForm ---

TPressureSwitchEditorDialogForm::TPressureSwitchEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Druckschalterkonfigurator"));
    // Two decimals, at most 100 bar, any typed length. The object name is what binds the field to
    // its property.
    m_switchingPressureEdit =
        FluidDialogFields::CreateField(QStringLiteral("SwitchingPressureEdit"), {tfFixed, 2, 100, 0, "0,00"});
    AddPropertyRow(
        tr("Schaltdruck"),
        DialogFields::WithUnit(m_switchingPressureEdit, DialogFields::NamedLabel(QStringLiteral("bar"))));
}
