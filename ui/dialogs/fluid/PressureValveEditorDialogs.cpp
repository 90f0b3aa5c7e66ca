/*
 * Holds two pressure dialogs, the first of which serves several valve classes and the service
 * unit. That form picks its title by class and, for the two hydraulic valves, converts between the
 * stored absolute pressure and the gauge pressure on show. LoadShape sets m_gaugePressure and
 * Apply relies on it; for the other classes the field is left to the inherited loading and
 * applying.
 */
#include "ui/dialogs/fluid/PressureValveEditorDialogs.h"

#include "cad/widgets/FormatEdit.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SupplyUnits.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/fluid/SupplyDialogFields.h"

#include <QLabel>

// --- TSpecialPressureValveDialogForm ---

TSpecialPressureValveDialogForm::TSpecialPressureValveDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Druckbegrenzungs-/Druckminderventilkonfigurator"));
    m_responsePressureEdit =
        SupplyDialogFields::CreateWholeNumberEdit(QStringLiteral("ResponsePressureEdit"));
    m_unitLabel = new QLabel(QStringLiteral("bar"));
    AddPropertyRow(tr("Ansprechdruck"), DialogFields::WithUnit(m_responsePressureEdit, m_unitLabel));
}

// Also true for subclasses of the two valves; false for null.
bool TSpecialPressureValveDialogForm::ShowsGaugePressure(const TLShape* shape) {
    return qobject_cast<const TLHyPressureReliefValve*>(shape) ||
           qobject_cast<const TLHyPressureReducingValve*>(shape);
}

// Takes off 1 bar of atmospheric pressure: 51 stored shows as 50. StoredFromGauge is the exact
// reverse and has to change with it.
double TSpecialPressureValveDialogForm::GaugeFromStored(double stored) {
    return stored - 1;
}

double TSpecialPressureValveDialogForm::StoredFromGauge(double gauge) {
    return gauge + 1;
}

QString TSpecialPressureValveDialogForm::GaugeUnit() {
    return tr("bar (Überdruck)");
}

QString TSpecialPressureValveDialogForm::CaptionForClass(const TLShape* shape) {
    // The table holds untranslated text that tr() looks up on use, so the context in each
    // QT_TRANSLATE_NOOP must stay the class name.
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
    // The first match wins and subclasses match too, so an entry for a derived class would have to
    // stand before its base.
    for (const auto& entry : captions)
        if (shape->metaObject()->inherits(entry.shapeClass))
            return tr(entry.caption);
    // Empty for an unlisted class; LoadShape then keeps the title it has.
    return {};
}

void TSpecialPressureValveDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    const QString caption = CaptionForClass(shape);
    if (!caption.isEmpty())
        setWindowTitle(caption);
    // A hydraulic valve stores its response pressure absolute, as the pipes are compared with it; gauges
    // show gauge pressure, so its field does too.
    m_gaugePressure = ShowsGaugePressure(shape);
    if (!m_gaugePressure)
        return;
    const double stored = shape->property("ResponsePressure").toDouble();
    // Comes after the inherited loading, so the gauge value is the one left on show.
    m_responsePressureEdit->SetAsFloat(GaugeFromStored(stored));
    // Marked with the absolute value the property holds, not the one displayed: 51 while the field
    // reads 50.
    MarkFieldLoaded(m_responsePressureEdit, stored);
    m_unitLabel->setText(GaugeUnit());
}

void TSpecialPressureValveDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    // Runs after the inherited Apply so that the converted pressure is written last. An unedited
    // field writes nothing here, which avoids storing a value rounded for display.
    if (m_gaugePressure && IsFieldEdited(m_responsePressureEdit))
        Shape()->setProperty("ResponsePressure",
                             StoredFromGauge(static_cast<double>(m_responsePressureEdit->GetAsFloat())));
}

// --- TPilotOperatedNoReturnValveEditorDialogForm ---

TPilotOperatedNoReturnValveEditorDialogForm::TPilotOperatedNoReturnValveEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Konfigurator entsperrbares Rückschlagventil"));
    // This pressure is not converted, unlike the hydraulic response pressure above, hence the
    // plain unit.
    m_switchingPressureEdit =
        SupplyDialogFields::CreateWholeNumberEdit(QStringLiteral("SwitchingPressureEdit"));
    AddPropertyRow(tr("Schaltdruck"), DialogFields::WithUnit(m_switchingPressureEdit, QStringLiteral("bar")));
}
