/*
 * Builds the rows for a cylinder's piston dimensions, its load and a check box, and copies the
 * numbers between the fields and the shapes below the cylinder. LoadShape has to run before Apply,
 * because it sets m_onLayer, which Apply uses to decide whether the piston may be written. Both
 * look up the piston and its weight afresh from Shape() instead of keeping pointers to them.
 */
#include "ui/dialogs/fluid/CylinderEditorDialog.h"

#include "cad/editing/Layer.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Cylinders.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/fluid/FluidEditorDialogs.h"

#include <QCheckBox>
#include <QLabel>

using namespace FluidDialogFields;

namespace {

// The upper bound 0 leaves the integer kind's own range, so the typed length is the limit: three
// characters, hence 999 at most.
constexpr TFieldFormat wholeNumber{tfInteger, 0, 0, 3, "0"};

} // namespace

TCylinderPropertyEditorDialogForm::TCylinderPropertyEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Zylinderkonfigurator"));
    const auto addDimension = [this](const QString& name, const QString& caption) {
        TFormatEdit* field = CreateField(name, wholeNumber);
        AddPropertyRow(caption,
                       DialogFields::WithUnit(field, DialogFields::NamedLabel(QStringLiteral("mm"))));
        return field;
    };
    m_pistonDiameterEdit = addDimension(QStringLiteral("PistonDiameterEdit"), tr("Kolbenseite Durchmesser"));
    m_rodDiameterEdit = addDimension(QStringLiteral("RodDiameterEdit"), tr("Stangenseite Durchmesser"));
    m_maxStrokeEdit = addDimension(QStringLiteral("MaxStrokeEdit"), tr("Maximaler Hub"));

    m_showActivatedCheckBox = new QCheckBox(tr("In Arbeitsstellung"));
    m_showActivatedCheckBox->setObjectName(QStringLiteral("ShowActivatedCheckBox"));
    m_showActivatedCheckBox->setLayoutDirection(Qt::RightToLeft);
    // The row caption stays empty because the check box carries its own text.
    AddPropertyRow(QString(), m_showActivatedCheckBox);

    m_weightEdit = CreateField(QStringLiteral("WeightEdit"), wholeNumber);
    m_kgLabel = DialogFields::NamedLabel(QStringLiteral("kg"), QStringLiteral("kgLabel"));
    m_weightLabel = AddPropertyRow(tr("Masse"), DialogFields::WithUnit(m_weightEdit, m_kgLabel));
    m_weightLabel->setObjectName(QStringLiteral("WeightLabel"));
}

TLPiston* TCylinderPropertyEditorDialogForm::piston() const {
    const auto* cylinder = qobject_cast<const TLCylinder*>(Shape());
    return cylinder ? cylinder->GetPiston() : nullptr;
}

// Null without a piston or without a weight below it. The static_cast relies on FindShape
// returning only shapes of the class asked for.
TLWeight* TCylinderPropertyEditorDialogForm::weight() const {
    TLPiston* found = piston();
    return found ? static_cast<TLWeight*>(found->FindShape(&TLWeight::staticMetaObject, -1)) : nullptr;
}

void TCylinderPropertyEditorDialogForm::setWeightEnabled(bool enabled) {
    m_weightLabel->setEnabled(enabled);
    m_weightEdit->setEnabled(enabled);
    m_kgLabel->setEnabled(enabled);
}

void TCylinderPropertyEditorDialogForm::setDimensionsEnabled(bool enabled) {
    for (TFormatEdit* field : {m_pistonDiameterEdit, m_rodDiameterEdit, m_maxStrokeEdit})
        field->setEnabled(enabled);
}

void TCylinderPropertyEditorDialogForm::loadField(TFormatEdit* field, double value) {
    field->SetAsFloat(value);
    MarkFieldLoaded(field, value);
}

int TCylinderPropertyEditorDialogForm::integerToWrite(const TFormatEdit* field, int current) const {
    return ValueToWrite(field, int(field->GetAsInteger()), current);
}

void TCylinderPropertyEditorDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    // Only the direct owner counts: a cylinder whose owner is some other shape is not on a layer,
    // even if that shape lies on one.
    m_onLayer = qobject_cast<TLCylinder*>(shape) && shape->GetOwner() && shape->GetOwner()->AsLayer();
    // Disabled first, so that the early return and a piston without a weight both leave the weight
    // row disabled.
    setWeightEnabled(false);
    const TLPiston* loaded = m_onLayer ? piston() : nullptr;
    setDimensionsEnabled(loaded != nullptr);
    if (!loaded)
        return;
    loadField(m_pistonDiameterEdit, loaded->GetPistonDiameter());
    loadField(m_rodDiameterEdit, loaded->GetRodDiameter());
    loadField(m_maxStrokeEdit, loaded->GetOwnMaxStroke());
    if (const TLWeight* load = weight()) {
        setWeightEnabled(true);
        loadField(m_weightEdit, load->GetWeight());
    }
}

void TCylinderPropertyEditorDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    TLPiston* target = m_onLayer ? piston() : nullptr;
    if (!target)
        return;
    // The fallback value is read just before its setter runs, so an unedited field keeps whatever
    // an earlier setter may have made of that dimension.
    target->SetPistonDiameter(integerToWrite(m_pistonDiameterEdit, target->GetPistonDiameter()));
    target->SetRodDiameter(integerToWrite(m_rodDiameterEdit, target->GetRodDiameter()));
    target->SetMaxStroke(integerToWrite(m_maxStrokeEdit, target->GetOwnMaxStroke()));
    // An unedited weight goes back as the stored double: 12.5 stays 12.5, while a typed 12 is
    // written as 12.0.
    if (TLWeight* load = weight())
        load->SetWeight(ValueToWrite(m_weightEdit, double(m_weightEdit->GetAsInteger()), load->GetWeight()));
}
