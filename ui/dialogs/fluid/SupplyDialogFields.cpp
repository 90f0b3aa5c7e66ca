/*
 * Builds the number fields and check boxes of the fluid dialogs; both kinds of number field go
 * through one helper, so they share the range 0 to 100 and differ only in decimals, first text and
 * typed length.
 */
#include "ui/dialogs/fluid/SupplyDialogFields.h"

#include "cad/widgets/FormatEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int WholeNumberLength = 7;
constexpr long double FieldMax = 100;

TFormatEdit* createFixedEdit(const QString& name, int decimals, const QString& initialText) {
    auto* edit = new TFormatEdit;
    edit->setObjectName(name);
    // The format and limits are set before the first text, all within one load bracket.
    edit->BeginLoad();
    edit->SetTypeFormat(tfFixed);
    edit->SetDecimalPlaces(decimals);
    edit->SetMin(0);
    edit->SetMax(FieldMax);
    edit->SetText(initialText);
    edit->EndLoad();
    return edit;
}

} // namespace

TFormatEdit* SupplyDialogFields::CreateWholeNumberEdit(const QString& name) {
    TFormatEdit* edit = createFixedEdit(name, 0, QStringLiteral("0"));
    edit->SetMaxLength(WholeNumberLength);
    return edit;
}

TFormatEdit* SupplyDialogFields::CreateOpeningEdit(const QString& name) {
    return createFixedEdit(name, 2, QStringLiteral("0,00"));
}

QCheckBox* SupplyDialogFields::CreateCheckBox(const QString& name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(name);
    // Qt mirrors the check box in this direction, which moves the box to the right of its caption.
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}
