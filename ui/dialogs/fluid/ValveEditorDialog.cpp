/*
 * Edits the actuators on a valve's two sides and the switching position it shows. The constructor
 * builds two like groups of controls whose object names end in Left or Right. Loading sorts the
 * valve's actuators into these groups by the direction they push, remembers them in m_sides, fills
 * their fields and enables what can be edited. Apply writes back through the remembered pointers,
 * so the actuators must still exist then, and finally sets the switching position. For a valve
 * whose owner is not a layer the dialog's own controls are disabled and nothing of its own is
 * written.
 */
#include "ui/dialogs/fluid/ValveEditorDialog.h"

#include "cad/editing/Layer.h"
#include "cad/widgets/FormatEdit.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ElementEnumerations.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "ui/dialogs/DialogFields.h"
#include "ui/dialogs/fluid/FluidEditorDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace FluidDialogFields;

namespace {

// Base names from which the object names are put together as base, kind and side: "SpringForce",
// "Edit" and "Left" give "SpringForceEditLeft". The same constants serve for building and for
// finding the controls, so the two cannot drift apart.
const QString springForce = QStringLiteral("SpringForce");
const QString switchingPressure = QStringLiteral("SwitchingPressure");
const QString identification = QStringLiteral("ControlELementIdentification");
const QString cylinder = QStringLiteral("Cylinder");
const QString position = QStringLiteral("Position");
const QString markerType = QStringLiteral("MarkerType");

QString sideSuffix(bool left) {
    return left ? QStringLiteral("Left") : QStringLiteral("Right");
}

// The actuator pushes the valve to the right or up, so it sits on the left.
bool pushesFromLeft(const TLControlElement* element) {
    // Any direction other than right or up counts as the right side, so an actuator pushing left
    // or down is shown there.
    const Cad::TMoveDirection direction = element->GetMoveDirection();
    return direction == Cad::mdRight || direction == Cad::mdTop;
}

} // namespace

TValveEditorDialogForm::TValveEditorDialogForm(QWidget* owner) : TMarkerReferenceEditorDialogForm(owner) {
    setWindowTitle(tr("Ventilkonfigurator"));
    AddPropertyRow(tr("Aktive Schaltstellung"), buildSwitchingPosition());
    auto* sides = new QWidget;
    auto* layout = new QHBoxLayout(sides);
    layout->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the left group and index 1 the right one; FindSideControl and sideControls rely
    // on this order.
    m_groups[0] = buildSideGroup(tr("Betätigung links"), sideSuffix(true));
    m_groups[0]->setObjectName(QStringLiteral("ControlElementLeftGroupBox"));
    m_groups[1] = buildSideGroup(tr("Betätigung rechts"), sideSuffix(false));
    m_groups[1]->setObjectName(QStringLiteral("ControlElementRightGroupBox"));
    layout->addWidget(m_groups[0]);
    layout->addWidget(m_groups[1]);
    PropertiesLayout()->addWidget(sides);
}

QWidget* TValveEditorDialogForm::buildSwitchingPosition() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout places the buttons in one common parent, which makes Qt treat them as an
    // exclusive group: checking one unchecks the others.
    const auto addButton = [layout](const QString& name, const QString& caption) {
        auto* button = new QRadioButton(caption);
        button->setObjectName(name);
        layout->addWidget(button);
        return button;
    };
    m_leftPartRadioButton = addButton(QStringLiteral("LeftPartRadioButton"), tr("links"));
    m_middlePartRadioButton = addButton(QStringLiteral("MiddlePartRadioButton"), tr("mitte"));
    m_rightPartRadioButton = addButton(QStringLiteral("RightPartRadioButton"), tr("rechts"));
    m_rightPartRadioButton->setChecked(true);
    layout->addStretch();
    return row;
}

QGroupBox* TValveEditorDialogForm::buildSideGroup(const QString& caption, const QString& suffix) {
    auto* group = new QGroupBox(caption);
    auto* grid = new QGridLayout(group);
    int row = 0;
    // Names the field itself, which is why the CreateField calls below pass an empty name. It also
    // advances the row counter, so the order of the calls is the order on screen.
    const auto addRow = [&](const QString& labelText, const QString& baseName, QWidget* field, QLabel* unit) {
        field->setObjectName(baseName + QStringLiteral("Edit") + suffix);
        grid->addWidget(DialogFields::NamedLabel(labelText, baseName + QStringLiteral("Label") + suffix), row,
                        0);
        grid->addWidget(DialogFields::WithUnit(field, unit), row, 1);
        ++row;
    };
    addRow(tr("Federkraft"), springForce, CreateField(QString(), {tfExtended, 0, 0, 0, "0"}), nullptr);
    addRow(tr("Schaltdruck"), switchingPressure, CreateField(QString(), {tfFixed, 1, 0, 0, "0,0"}), nullptr);
    addRow(tr("Anschlusskennung"), identification, new QLineEdit, nullptr);
    grid->addWidget(
        DialogFields::NamedLabel(tr("Auslösender Zylinder"), cylinder + QStringLiteral("Label") + suffix),
        row, 0);
    // The label above used the same row number; it is advanced only here, once both cells are
    // filled.
    grid->addWidget(DialogFields::DropDownList(cylinder + QStringLiteral("ComboBox") + suffix), row++, 1);
    addRow(tr("Position"), position, CreateField(QString(), {tfFixed, 0, 100, 7, "0"}),
           DialogFields::NamedLabel(QStringLiteral("%"), QStringLiteral("PercentLabel") + suffix));
    grid->addWidget(
        DialogFields::NamedLabel(tr("Betätigungsrichtung"), markerType + QStringLiteral("Label") + suffix),
        row, 0);
    grid->addWidget(DialogFields::DropDownList(markerType + QStringLiteral("ComboBox") + suffix), row++, 1);
    return group;
}

QWidget* TValveEditorDialogForm::FindSideControl(const QString& baseName, bool left) const {
    const QString name = baseName + sideSuffix(left);
    // The search covers nested children too, which is needed because a field may sit inside the
    // container made by WithUnit. Upper and lower case do not matter, and null is returned when no
    // name fits.
    for (QWidget* control : m_groups[left ? 0 : 1]->findChildren<QWidget*>())
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

void TValveEditorDialogForm::enableSideControls(const QStringList& baseNames, bool left) {
    // A name without a matching control is skipped silently, so a misspelt base name shows up only
    // as a control that stays disabled.
    for (const QString& baseName : baseNames)
        if (QWidget* control = FindSideControl(baseName, left))
            control->setEnabled(true);
}

QList<QWidget*> TValveEditorDialogForm::sideControls() const {
    QList<QWidget*> controls;
    // Picks controls by the side suffix in their name, here with exact case. Widgets without the
    // suffix are left out; in Qt, disabling a parent would also disable the children that the
    // loaders enable later.
    for (const bool left : {true, false})
        for (QWidget* control : m_groups[left ? 0 : 1]->findChildren<QWidget*>())
            if (control->objectName().endsWith(sideSuffix(left)))
                controls.append(control);
    return controls;
}

void TValveEditorDialogForm::setOwnControlsEnabled(bool enabled) {
    for (QWidget* control : sideControls())
        control->setEnabled(enabled);
    for (QRadioButton* button : {m_leftPartRadioButton, m_middlePartRadioButton, m_rightPartRadioButton})
        button->setEnabled(enabled);
}

void TValveEditorDialogForm::loadSideValue(const QString& baseName, bool left, double value) {
    // The result is used without a null check, so baseName must be one of the rows that
    // buildSideGroup creates with a TFormatEdit.
    auto* field = SideControl<TFormatEdit>(baseName + QStringLiteral("Edit"), left);
    field->SetAsFloat(value);
    MarkFieldLoaded(field, value);
}

double TValveEditorDialogForm::sideValueToWrite(const QString& baseName, bool left, double current) const {
    const auto* field = SideControl<TFormatEdit>(baseName + QStringLiteral("Edit"), left);
    // For a field the user has not edited this gives back current, so the rounding of the
    // displayed text does not reach the model.
    return ValueToWrite(field, double(field->GetAsFloat()), current);
}

// --- Loading ---

void TValveEditorDialogForm::LoadShape(TLShape* shape) {
    TMarkerReferenceEditorDialogForm::LoadShape(shape);
    // Drops the pointers of the previously loaded shape, so that Apply cannot reach actuators of
    // another valve.
    m_sides = {};
    auto* valve = qobject_cast<TLValve*>(shape);
    // False as well when the shape is null or no valve, since the test stops at the first null;
    // Apply checks the result again.
    m_onLayer = valve && shape->GetOwner() && shape->GetOwner()->AsLayer();
    // Everything on both sides starts disabled, and the loaders then enable only the controls of
    // actuators that are present. A side without actuators therefore stays grey.
    for (QWidget* control : sideControls())
        control->setEnabled(false);
    if (!m_onLayer) {
        setOwnControlsEnabled(false);
        return;
    }
    loadActuators(valve);
    loadSwitchingPosition(valve);
}

void TValveEditorDialogForm::loadActuators(TLValve* valve) {
    TLShapeList actuators;
    valve->CollectShapesOfClasses(
        actuators, {&TLSpringControlElement::staticMetaObject, &TLAutomaticControlElement::staticMetaObject,
                    &TLPilotControlElement::staticMetaObject, &TLMagneticControlElement::staticMetaObject,
                    &TLRollerControlElement::staticMetaObject});
    for (TLShape* shape : actuators) {
        // Kind and side together select one slot. When a side has two actuators of the same kind,
        // the one collected later takes the slot and the fields, and the earlier one is not
        // written by Apply.
        const bool left = pushesFromLeft(static_cast<TLControlElement*>(shape));
        if (auto* spring = qobject_cast<TLSpringControlElement*>(shape))
            LoadSpringControl(spring, left);
        else if (auto* automatic = qobject_cast<TLAutomaticControlElement*>(shape))
            LoadAutomaticControl(automatic, left);
        else if (auto* pilot = qobject_cast<TLPilotControlElement*>(shape))
            LoadPilotControl(pilot, left);
        else if (auto* magnetic = qobject_cast<TLMagneticControlElement*>(shape))
            LoadMagneticControl(magnetic, left);
        else if (auto* roller = qobject_cast<TLRollerControlElement*>(shape))
            LoadRollerControl(roller, left);
    }
    // The pressure-operated actuator wins the side's one pressure field over a pilot.
    for (const bool left : {true, false}) {
        TSide& shown = side(left);
        if (shown.automatic && shown.pilot) {
            // Which of the two filled the field last depends on the collection order. With 3.0
            // from the actuator and then 2.0 from the pilot, the field would show 2.0, so the
            // actuator is loaded again and 3.0 returns.
            shown.pilot = nullptr;
            LoadAutomaticControl(shown.automatic, left);
        }
    }
}

void TValveEditorDialogForm::LoadSpringControl(TLSpringControlElement* element, bool left) {
    side(left).spring = element;
    loadSideValue(springForce, left, element->GetSpringForce());
    // The force is displayed for other types too, but only a spring of type ceFluid can be edited;
    // for the rest the disabled field is still passed through ValueToWrite on Apply.
    const bool editable = element->GetControlElementType() == Elements::ceFluid;
    for (const QString& suffix : {QStringLiteral("Edit"), QStringLiteral("Label")})
        FindSideControl(springForce + suffix, left)->setEnabled(editable);
}

void TValveEditorDialogForm::LoadAutomaticControl(TLAutomaticControlElement* element, bool left) {
    side(left).automatic = element;
    loadSideValue(switchingPressure, left, element->GetSwitchingPressure());
    enableSideControls(
        {switchingPressure + QStringLiteral("Edit"), switchingPressure + QStringLiteral("Label")}, left);
}

void TValveEditorDialogForm::LoadPilotControl(TLPilotControlElement* element, bool left) {
    side(left).pilot = element;
    // Uses the same field as the pressure-operated actuator; loadActuators settles the case in
    // which a side has both.
    loadSideValue(switchingPressure, left, element->GetSwitchingPressure());
    enableSideControls(
        {switchingPressure + QStringLiteral("Edit"), switchingPressure + QStringLiteral("Label")}, left);
}

void TValveEditorDialogForm::LoadMagneticControl(TLMagneticControlElement* element, bool left) {
    side(left).magnetic = element;
    auto* field = SideControl<QLineEdit>(identification + QStringLiteral("Edit"), left);
    field->setText(element->GetPartNumber());
    // The text is noted as loaded, so that applySide can tell a typed identification from an
    // untouched one.
    MarkFieldLoaded(field, element->GetPartNumber());
    enableSideControls({identification + QStringLiteral("Edit"), identification + QStringLiteral("Label")},
                       left);
}

void TValveEditorDialogForm::LoadRollerControl(TLRollerControlElement* element, bool left) {
    side(left).roller = element;
    enableSideControls({cylinder + QStringLiteral("ComboBox"), cylinder + QStringLiteral("Label"),
                        position + QStringLiteral("Edit"), position + QStringLiteral("Label"),
                        QStringLiteral("PercentLabel")},
                       left);
    FillCylinderComboBox(SideControl<QComboBox>(cylinder + QStringLiteral("ComboBox"), left), element);
    auto* directions = SideControl<QComboBox>(markerType + QStringLiteral("ComboBox"), left);
    // The lists are filled anew at each load, because the choices depend on the kind of roller.
    directions->clear();
    // Only a roller lever lets the user choose between forward and backward. Another roller gets
    // the single entry for both directions, and its combo box stays disabled.
    if (qobject_cast<TLRollerLeverControlElement*>(element)) {
        directions->addItems(
            {MarkerTypeToDisplayStr(Elements::mtForward), MarkerTypeToDisplayStr(Elements::mtBackward)});
        enableSideControls({markerType + QStringLiteral("ComboBox"), markerType + QStringLiteral("Label")},
                           left);
    } else {
        directions->addItem(MarkerTypeToDisplayStr(Elements::mtBoth));
    }
    directions->setCurrentIndex(0);
    // Without a marker the first direction stays selected and the position field is not touched,
    // so nothing is noted as loaded for it.
    const TLControlElementMarker* marker = element->GetMarker();
    if (!marker)
        return;
    // Selects by display text, so the entries above and this lookup must both come from
    // MarkerTypeToDisplayStr.
    directions->setCurrentIndex(directions->findText(MarkerTypeToDisplayStr(marker->GetMarkerType())));
    loadSideValue(position, left, marker->GetPosition());
}

void TValveEditorDialogForm::loadSwitchingPosition(const TLValve* valve) {
    const int count = valve->GetValvePartCount();
    const int shown = valve->GetShowValvePart();
    // The numbers depend on the part count: with two parts 0 is right and 1 is left, with three
    // parts -1 is right, 0 is middle and 1 is left. Other values leave the selection as it was,
    // and applySwitchingPosition must use the same mapping.
    if (count == 2) {
        m_middlePartRadioButton->setEnabled(false);
        if (shown == 0)
            m_rightPartRadioButton->setChecked(true);
        else if (shown == 1)
            m_leftPartRadioButton->setChecked(true);
    } else if (count == 3) {
        if (shown == -1)
            m_rightPartRadioButton->setChecked(true);
        else if (shown == 0)
            m_middlePartRadioButton->setChecked(true);
        else if (shown == 1)
            m_leftPartRadioButton->setChecked(true);
    }
}

// --- Applying ---

void TValveEditorDialogForm::Apply() {
    TMarkerReferenceEditorDialogForm::Apply();
    auto* valve = qobject_cast<TLValve*>(Shape());
    // Repeats the condition of LoadShape: off a layer m_sides is empty and the radio buttons do
    // not reflect the valve, so writing them would change its position.
    if (!m_onLayer || !valve)
        return;
    for (const bool left : {true, false})
        applySide(left);
    applySwitchingPosition(valve);
}

void TValveEditorDialogForm::applySide(bool left) {
    const TSide& shown = side(left);
    // The kinds are handled independently, so a side with a spring and a magnet writes both. Only
    // the pressure is exclusive, because actuator and pilot share one field.
    if (shown.spring)
        shown.spring->SetSpringForce(sideValueToWrite(springForce, left, shown.spring->GetSpringForce()));
    if (shown.automatic)
        shown.automatic->SetSwitchingPressure(
            sideValueToWrite(switchingPressure, left, shown.automatic->GetSwitchingPressure()));
    else if (shown.pilot)
        shown.pilot->SetSwitchingPressure(
            sideValueToWrite(switchingPressure, left, shown.pilot->GetSwitchingPressure()));
    if (shown.magnetic) {
        const auto* field = SideControl<QLineEdit>(identification + QStringLiteral("Edit"), left);
        shown.magnetic->SetPartNumber(ValueToWrite(field, field->text(), shown.magnetic->GetPartNumber()));
    }
    if (shown.roller)
        ApplyRollerMarker(shown.roller, SideControl<QComboBox>(cylinder + QStringLiteral("ComboBox"), left),
                          SideControl<QComboBox>(markerType + QStringLiteral("ComboBox"), left),
                          SideControl<TFormatEdit>(position + QStringLiteral("Edit"), left));
}

double TValveEditorDialogForm::markerPosition(const TLRollerControlElement* roller,
                                              const TFormatEdit* positionEdit) const {
    // An unedited field yields the marker's own position instead of the displayed number. Without
    // a marker there is nothing to preserve, so the field's content counts even when unedited.
    const TLControlElementMarker* marker = roller->GetMarker();
    if (marker && !IsFieldEdited(positionEdit))
        return marker->GetPosition();
    return positionEdit->GetAsFloat();
}

void TValveEditorDialogForm::ApplyRollerMarker(TLRollerControlElement* roller, QComboBox* cylinderCombo,
                                               QComboBox* markerTypeCombo, TFormatEdit* positionEdit) {
    // Has to be read before the old marker is freed, because markerPosition may take the value
    // from that marker.
    const double newPosition = markerPosition(roller, positionEdit);
    TLControlElementMarker* oldMarker = roller->GetMarker();
    // The marker is replaced rather than changed, since cylinder, direction and position may all
    // differ. It is freed before the selection is checked, so choosing no cylinder removes the
    // existing marker.
    FreeAndNil(oldMarker);
    auto* chosen = qobject_cast<TLCylinder*>(SelectedCylinder(cylinderCombo));
    // Index 0 counts as no cylinder, as does -1, Qt's value for an empty selection; the roller
    // then ends up without a new marker.
    if (cylinderCombo->currentIndex() <= 0 || !chosen)
        return;
    TLBaseMarker* marker = TLBaseMarker::CreateOnCylinder(
        TLClass::Of<TLControlElementMarker>(), chosen, DisplayStrToMarkerType(markerTypeCombo->currentText()),
        newPosition, chosen->GetDraft());
    // Creation can yield null; the roller is attached only to a marker that exists.
    if (marker)
        roller->AttachTo(marker);
}

void TValveEditorDialogForm::applySwitchingPosition(TLValve* valve) {
    const int count = valve->GetValvePartCount();
    // Reverses loadSwitchingPosition. With two parts anything but left gives 0; with three, left
    // gives 1, middle 0 and right -1. For other part counts the valve keeps its position.
    if (count == 2)
        valve->SetShowValvePart(m_leftPartRadioButton->isChecked() ? 1 : 0);
    else if (count == 3)
        valve->SetShowValvePart(m_leftPartRadioButton->isChecked()     ? 1
                                : m_middlePartRadioButton->isChecked() ? 0
                                                                       : -1);
}
