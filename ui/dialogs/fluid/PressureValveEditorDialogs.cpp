#include "ui/dialogs/fluid/PressureValveEditorDialogs.h"

#include "cad/widgets/FormatEdit.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SupplyUnits.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/fluid/SupplyDialogFields.h"

// --- TSpecialPressureValveDialogForm ---

TSpecialPressureValveDialogForm::TSpecialPressureValveDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(QStringLiteral("Druckbegrenzungs-/Druckminderventilkonfigurator"));
    m_responsePressureEdit =
        SupplyDialogFields::CreateWholeNumberEdit(QStringLiteral("ResponsePressureEdit"));
    AddPropertyRow(QStringLiteral("Ansprechdruck"),
                   DialogFields::WithUnit(m_responsePressureEdit, QStringLiteral("bar")));
}

QString TSpecialPressureValveDialogForm::CaptionForClass(const TLShape* shape) {
    static const struct {
        const QMetaObject* shapeClass;
        const char* caption;
    } captions[] = {
        {&TLPressureControlValve::staticMetaObject, "Druckregelventil-Konfigurator"},
        {&TLServiceUnit::staticMetaObject, "Wartungseinheit-Konfigurator"},
        {&TLHyPressureReliefValve::staticMetaObject, "Druckbegrenzungsventil-Konfigurator"},
        {&TLHyPressureReducingValve::staticMetaObject, "Druckminderventil-Konfigurator"},
    };
    if (!shape)
        return {};
    for (const auto& entry : captions)
        if (shape->metaObject()->inherits(entry.shapeClass))
            return QString::fromUtf8(entry.caption);
    return {};
}

void TSpecialPressureValveDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    const QString caption = CaptionForClass(shape);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

// --- TPilotOperatedNoReturnValveEditorDialogForm ---

TPilotOperatedNoReturnValveEditorDialogForm::TPilotOperatedNoReturnValveEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(QStringLiteral("Konfigurator entsperrbares Rückschlagventil"));
    m_switchingPressureEdit =
        SupplyDialogFields::CreateWholeNumberEdit(QStringLiteral("SwitchingPressureEdit"));
    AddPropertyRow(QStringLiteral("Schaltdruck"),
                   DialogFields::WithUnit(m_switchingPressureEdit, QStringLiteral("bar")));
}
