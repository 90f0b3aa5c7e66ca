/*
 * Builds the throttle dialog's single percent row; the field's object name binds it to the shape,
 * so no loading or applying code is needed here.
 */
#include "ui/dialogs/fluid/ThrottleEditorDialog.h"

#include "cad/widgets/FormatEdit.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/fluid/SupplyDialogFields.h"

TThrottleEditorDialogForm::TThrottleEditorDialogForm(QWidget* owner) : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Drosselventilkonfigurator"));
    m_throttleOpeningEdit = SupplyDialogFields::CreateOpeningEdit(QStringLiteral("ThrottleOpeningEdit"));
    AddPropertyRow(tr("Öffnungsgrad"), DialogFields::WithUnit(m_throttleOpeningEdit, QStringLiteral("%")));
}
