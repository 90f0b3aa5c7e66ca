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
    setWindowTitle(tr("Druckbegrenzungs-/Druckminderventilkonfigurator"));
    m_responsePressureEdit =
        SupplyDialogFields::CreateWholeNumberEdit(QStringLiteral("ResponsePressureEdit"));
    AddPropertyRow(tr("Ansprechdruck"),
                   DialogFields::WithUnit(m_responsePressureEdit, QStringLiteral("bar")));
}

QString TSpecialPressureValveDialogForm::CaptionForClass(const TLShape* shape) {
    static const struct {
        const QMetaObject* shapeClass;
        const char* caption;
    } captions[] = {
        {&TLPressureControlValve::staticMetaObject,
         QT_TRANSLATE_NOOP("TSpecialPressureValveDialogForm", "Druckregelventil-Konfigurator")},
        {&TLServiceUnit::staticMetaObject,
         QT_TRANSLATE_NOOP("TSpecialPressureValveDialogForm", "Wartungseinheit-Konfigurator")},
        {&TLHyPressureReliefValve::staticMetaObject,
         QT_TRANSLATE_NOOP("TSpecialPressureValveDialogForm", "Druckbegrenzungsventil-Konfigurator")},
        {&TLHyPressureReducingValve::staticMetaObject,
         QT_TRANSLATE_NOOP("TSpecialPressureValveDialogForm", "Druckminderventil-Konfigurator")},
    };
    if (!shape)
        return {};
    for (const auto& entry : captions)
        if (shape->metaObject()->inherits(entry.shapeClass))
            return tr(entry.caption);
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
    setWindowTitle(tr("Konfigurator entsperrbares Rückschlagventil"));
    m_switchingPressureEdit =
        SupplyDialogFields::CreateWholeNumberEdit(QStringLiteral("SwitchingPressureEdit"));
    AddPropertyRow(tr("Schaltdruck"), DialogFields::WithUnit(m_switchingPressureEdit, QStringLiteral("bar")));
}
