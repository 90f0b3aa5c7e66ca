/*
 * Shows the values and partner links of electrical elements in dialogs and writes the user's
 * choices back on Ok. The constructors build the rows; where a dialog overrides LoadShape or
 * Apply, the base version runs first and the dialog's own field follows. Partner choosers keep raw
 * element pointers in their combo box items, so the listed elements must stay alive until Apply
 * has read the choice. LoadShape also sets m_onLayer, and Apply changes partner links only when
 * that flag is true, so loading must come before applying.
 */
#include "ui/dialogs/ElectricalEditorDialogs.h"

#include "ui/dialogs/DialogFields.h"

#include "cad/routines/Colors.h"
#include "cad/widgets/FormatEdit.h"
#include "model/electric/Contacts.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/Valves.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The element lies directly on a layer, where its partners are searched.
bool liesOnLayer(const TLShape* shape) {
    // The direct owner decides: an element in a group has the group as owner, so the answer is
    // false even if that group lies on a layer.
    return shape && shape->GetOwner() && shape->GetOwner()->AsLayer();
}

// Every shape of class shapeClass below root (root included), in the framework's tree order.
QList<TLZelElement*> elementsOfClass(TLShape* root, const QMetaObject* shapeClass) {
    TLShapeList shapes;
    root->CollectShapesOfClass(shapes, shapeClass, true);
    QList<TLZelElement*> elements;
    // Shapes that are no TLZelElement are dropped here, so callers get a list without null
    // entries.
    for (TLShape* shape : shapes)
        if (auto* element = qobject_cast<TLZelElement*>(shape))
            elements.append(element);
    return elements;
}

} // namespace

// --- ElementChooser ---

void ElementChooser::Reset(QComboBox* box) {
    box->clear();
    // The null is stored as a QObject* like the pointers of the other items, so Select and Chosen
    // can read every item in the same way.
    box->addItem(QString::fromLatin1(NoneCaption), QVariant::fromValue<QObject*>(nullptr));
    box->setCurrentIndex(0);
}

void ElementChooser::Add(QComboBox* box, TLZelElement* element) {
    // The pointer is stored as QObject*, not as TLZelElement*; readers must ask for exactly that
    // type, or the QVariant gives them null.
    box->addItem(TPartNumberComparer::PartNumberOf(element), QVariant::fromValue<QObject*>(element));
}

void ElementChooser::Select(QComboBox* box, const TLZelElement* element) {
    // Without an element the current item stays, which is "kein" right after Reset.
    if (!element)
        return;
    // The search goes on after a match, so if an element were listed twice, its last item would
    // end up selected.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).value<QObject*>() == element)
            box->setCurrentIndex(i);
}

TLZelElement* ElementChooser::Chosen(const QComboBox* box) {
    // With no selection currentData is an invalid QVariant that yields a null pointer, and
    // qobject_cast passes null on, so "kein" and no selection give the same result.
    return qobject_cast<TLZelElement*>(box->currentData().value<QObject*>());
}

// --- TPositionSwitchDialogEditorForm ---

TPositionSwitchDialogEditorForm::TPositionSwitchDialogEditorForm(QWidget* owner)
    : TMarkerReferenceEditorDialogForm(owner) {
    m_cylinderComboBox = DialogFields::DropDownList(QStringLiteral("CylinderComboBox"));
    AddPropertyRow(tr("Auslösender Zylinder"), m_cylinderComboBox);
    m_positionEdit = new TFormatEdit;
    m_positionEdit->setObjectName(QStringLiteral("PositionEdit"));
    m_positionEdit->BeginLoad();
    m_positionEdit->SetTypeFormat(tfInteger);
    m_positionEdit->SetDecimalPlaces(0);
    m_positionEdit->SetMin(0);
    m_positionEdit->SetMax(100);
    m_positionEdit->SetText(QStringLiteral("0"));
    m_positionEdit->EndLoad();
    AddPropertyRow(tr("Position"), DialogFields::WithUnit(m_positionEdit, QStringLiteral("%")));
    // Gives the chooser its "kein" item even before a shape is loaded.
    ElementChooser::Reset(m_cylinderComboBox);
}

const TLClass* TPositionSwitchDialogEditorForm::GetMarkerClass() const {
    // A null class makes Apply return before it frees the old marker, so a dialog that does not
    // override this leaves the marker alone.
    return nullptr;
}

void TPositionSwitchDialogEditorForm::LoadShape(TLShape* shape) {
    TMarkerReferenceEditorDialogForm::LoadShape(shape);
    auto* positionSwitch = qobject_cast<TLPositionSwitch*>(shape);
    // Apply relies on this flag too: a shape that is no position switch counts as not on a layer,
    // and its marker is never replaced.
    m_onLayer = positionSwitch && liesOnLayer(shape);
    if (m_onLayer)
        FillCylinderComboBox(m_cylinderComboBox, positionSwitch);
    m_cylinderComboBox->setEnabled(m_onLayer);
    m_positionEdit->setEnabled(m_onLayer);
    // The marker is read off a layer as well, so the disabled field still shows the position
    // there.
    const auto* marker = positionSwitch ? qobject_cast<TLBaseMarker*>(positionSwitch->GetMarker()) : nullptr;
    if (!marker)
        return;
    m_positionEdit->SetAsInteger(static_cast<int32_t>(roundHalfEven(marker->GetPosition())));
    // The exact position is recorded beside the rounded text. A marker at 33.4 shows as 33, and as
    // long as the field is not edited, positionToApply takes 33.4 from the marker again.
    MarkFieldLoaded(m_positionEdit, marker->GetPosition());
}

// Keeps a fractional position from being rounded by an Ok alone. An old marker at 33.4 with an
// unedited field gives 33.4; typing 40 gives 40. Without an old marker the field's number counts
// even when unedited, which is the constructor's 0 if nothing else was entered.
double TPositionSwitchDialogEditorForm::positionToApply(const TLZelElement* oldMarker) const {
    const auto* marker = qobject_cast<const TLBaseMarker*>(oldMarker);
    if (marker && !IsFieldEdited(m_positionEdit))
        return marker->GetPosition();
    return m_positionEdit->GetAsInteger();
}

// On a layer the marker is made anew on each Ok, even when neither cylinder nor position changed,
// so pointers to the old marker must not be kept across this call.
void TPositionSwitchDialogEditorForm::Apply() {
    TMarkerReferenceEditorDialogForm::Apply();
    auto* positionSwitch = qobject_cast<TLPositionSwitch*>(Shape());
    const TLClass* markerClass = GetMarkerClass();
    if (!m_onLayer || !positionSwitch || !markerClass)
        return;
    TLZelElement* oldMarker = positionSwitch->GetMarker();
    // The position must be read before FreeAndNil, because for an unedited field it comes from the
    // old marker itself.
    const double position = positionToApply(oldMarker);
    auto* cylinder = qobject_cast<TLCylinder*>(SelectedCylinder(m_cylinderComboBox));
    FreeAndNil(oldMarker);
    // The old marker is already freed at this point, so choosing "kein" leaves the switch without
    // one.
    if (!cylinder)
        return;
    // The marker is created in the cylinder's draft, with the class that the derived dialog names.
    TLBaseMarker* marker = TLBaseMarker::CreateOnCylinder(*markerClass, cylinder, Elements::mtBoth, position,
                                                          cylinder->GetDraft());
    if (marker)
        positionSwitch->AttachTo(marker);
}

TPistonPositionSwitchDialogEditorForm::TPistonPositionSwitchDialogEditorForm(QWidget* owner)
    : TPositionSwitchDialogEditorForm(owner) {
    setWindowTitle(tr("Grenztasterkonfigurator"));
}

const TLClass* TPistonPositionSwitchDialogEditorForm::GetMarkerClass() const {
    // The marker class and the window title are all that sets this dialog apart from the cylinder
    // switch dialog; loading and applying are shared in the base.
    return &TLClass::Of<TLPistonSwitchMarker>();
}

TCylinderPositionSwitchDialogForm::TCylinderPositionSwitchDialogForm(QWidget* owner)
    : TPositionSwitchDialogEditorForm(owner) {
    setWindowTitle(tr("Zylinderschalterkonfigurator"));
}

const TLClass* TCylinderPositionSwitchDialogForm::GetMarkerClass() const {
    return &TLClass::Of<TLCylinderSwitchMarker>();
}

// --- TPartnerEditorDialogForm ---

TPartnerEditorDialogForm::TPartnerEditorDialogForm(QWidget* owner, const QString& boxName,
                                                   const QString& caption)
    : TSimulatableEditorDialogForm(owner) {
    m_partnerComboBox = DialogFields::DropDownList(boxName);
    AddPropertyRow(caption, m_partnerComboBox);
    ElementChooser::Reset(m_partnerComboBox);
}

void TPartnerEditorDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    // Element() is used only after the inherited LoadShape has taken over the shape.
    m_onLayer = Element() && liesOnLayer(shape);
    // The reset comes before the early return, so an element off a layer never shows candidates
    // left from an earlier load.
    ElementChooser::Reset(m_partnerComboBox);
    m_partnerComboBox->setEnabled(m_onLayer);
    if (!m_onLayer)
        return;
    // The candidates follow "kein" in the order in which Candidates returns them; they are not
    // sorted here.
    for (TLZelElement* candidate : Candidates(shape->GetOwner()))
        ElementChooser::Add(m_partnerComboBox, candidate);
    ElementChooser::Select(m_partnerComboBox, CurrentPartner());
}

void TPartnerEditorDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    if (!m_onLayer)
        return;
    TLZelElement* current = CurrentPartner();
    TLZelElement* chosen = ElementChooser::Chosen(m_partnerComboBox);
    // An unchanged choice skips Relink, so an Ok alone leaves the existing link untouched.
    if (chosen != current)
        Relink(current, chosen);
}

// Detaching comes first, so the element is not linked to both partners in between. Either side may
// be null: from none to a relay only attaches, from a relay to "kein" only detaches.
void TPartnerEditorDialogForm::Relink(TLZelElement* current, TLZelElement* chosen) {
    if (current)
        Element()->DetachFrom(current);
    if (chosen)
        Element()->AttachTo(chosen);
}

// --- The contacts ---

TContactPropertyEditorDialogForm::TContactPropertyEditorDialogForm(QWidget* owner)
    : TPartnerEditorDialogForm(owner, QStringLiteral("RelayComboBox"), tr("Relaiszuordnung")) {
    setWindowTitle(tr("Kontaktkonfigurator"));
}

QList<TLZelElement*> TContactPropertyEditorDialogForm::Candidates(TLShape* layer) const {
    const auto* contact = qobject_cast<const TLBaseRelayContact*>(Element());
    // The contact itself names the class of its relays, so this one dialog serves contacts of
    // different kinds. An element that is no relay contact gets an empty list, and the chooser
    // keeps only "kein".
    return contact ? elementsOfClass(layer, contact->GetRelayClass()) : QList<TLZelElement*>();
}

TLZelElement* TContactPropertyEditorDialogForm::CurrentPartner() const {
    const auto* contact = qobject_cast<const TLBaseRelayContact*>(Element());
    return contact ? contact->GetRelay() : nullptr;
}

TPressureSwitchContactPropertyEditorDialogForm::TPressureSwitchContactPropertyEditorDialogForm(QWidget* owner)
    : TPartnerEditorDialogForm(owner, QStringLiteral("PressureSwitchComboBox"),
                               tr("Druckschalter-\nzuordnung")) {
    setWindowTitle(tr("Druckschalterkontaktkonfigurator"));
}

QList<TLZelElement*> TPressureSwitchContactPropertyEditorDialogForm::Candidates(TLShape* layer) const {
    return elementsOfClass(layer, &TLPressureSwitch::staticMetaObject);
}

TLZelElement* TPressureSwitchContactPropertyEditorDialogForm::CurrentPartner() const {
    const auto* contact = qobject_cast<const TLPressureSwitchContact*>(Element());
    return contact ? contact->GetPressureSwitch() : nullptr;
}

// --- TSolenoidEditorDialogForm ---

TSolenoidEditorDialogForm::TSolenoidEditorDialogForm(QWidget* owner)
    : TPartnerEditorDialogForm(owner, QStringLiteral("MagneticControlElementComboBox"),
                               tr("Zuordnung \nMagnetbetätigung")) {
    setWindowTitle(tr("Magnetspulenkonfigurator"));
}

// Searches in two steps, first the valves on the layer and then the actuators inside each valve,
// so an actuator outside a valve is not offered.
QList<TLZelElement*> TSolenoidEditorDialogForm::Candidates(TLShape* layer) const {
    QList<TLZelElement*> actuators;
    for (TLZelElement* valve : elementsOfClass(layer, &TLValve::staticMetaObject)) {
        for (TLZelElement* element : elementsOfClass(valve, &TLMagneticControlElement::staticMetaObject)) {
            // The static_cast relies on the search above having collected only shapes of class
            // TLMagneticControlElement.
            const TLSolenoid* solenoid = static_cast<TLMagneticControlElement*>(element)->GetSolenoid();
            // The solenoid's own actuator must stay in the list, or Select could not show the
            // current partner; actuators held by another solenoid are left out. The contains test
            // keeps an actuator from being listed twice if one valve lies inside another.
            if ((!solenoid || solenoid == Element()) && !actuators.contains(element))
                actuators.append(element);
        }
    }
    return actuators;
}

TLZelElement* TSolenoidEditorDialogForm::CurrentPartner() const {
    const auto* solenoid = qobject_cast<const TLSolenoid*>(Element());
    return solenoid ? solenoid->GetMagneticControlElement() : nullptr;
}

void TSolenoidEditorDialogForm::Relink(TLZelElement* current, TLZelElement* chosen) {
    // The "kein" case goes to the base version, which only detaches the current partner; the code
    // below needs an actuator to call Detach on.
    if (!chosen) {
        TPartnerEditorDialogForm::Relink(current, chosen);
        return;
    }
    // The actuator is cleared before the new link is made; in the opposite order Detach would
    // remove the new link as well.
    chosen->Detach();
    Element()->AttachTo(chosen);
}

// --- TSignalLampEditorDialogForm ---

TSignalLampEditorDialogForm::TSignalLampEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Signallampenkonfigurator"));
    m_colorBox = DialogFields::DropDownList(QStringLiteral("SignalLampColorColorBox"));
    for (const ColorIdentifier& identifier : ColorIdentifiers()) {
        // The limit itself still gets an item: 0xFFFFFF is added, and the first larger value ends
        // the loop. A plain colour placed after such an entry in the table would not be offered.
        if (identifier.value > 0xFFFFFFu)
            break; // the plain colours come first in the table
        addColorItem(QString::fromLatin1(identifier.name), identifier.value);
    }
    AddPropertyRow(tr("Farbe"), m_colorBox);
}

void TSignalLampEditorDialogForm::addColorItem(const QString& caption, uint32_t value) {
    QPixmap swatch(16, 16);
    swatch.fill(ColorToQColor(TColor(value)));
    // The value is stored as uint32_t, the type that findData in LoadShape and value<uint32_t> in
    // Apply use; all three must stay alike.
    m_colorBox->addItem(QIcon(swatch), caption, QVariant::fromValue(value));
}

void TSignalLampEditorDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    const auto* lamp = qobject_cast<const TLSignalLamp*>(shape);
    if (!lamp)
        return;
    const uint32_t color = lamp->GetLampColor().value;
    int index = m_colorBox->findData(QVariant::fromValue(color));
    // A colour missing from the list is appended, so its index is the new count minus one: with 16
    // items before, it becomes item 16 of 17. Without this the box could not show the lamp's own
    // colour.
    if (index < 0) {
        addColorItem(ColorToString(lamp->GetLampColor()), color);
        index = m_colorBox->count() - 1;
    }
    m_colorBox->setCurrentIndex(index);
    // Marked after the index is set, so the selection made by loading is the state that later
    // edits are compared with.
    MarkFieldLoaded(m_colorBox, color);
}

void TSignalLampEditorDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    auto* lamp = qobject_cast<TLSignalLamp*>(Shape());
    if (!lamp || m_colorBox->currentIndex() < 0)
        return;
    const uint32_t shown = m_colorBox->currentData().value<uint32_t>();
    lamp->SetLampColor(TColor(ValueToWrite(m_colorBox, shown, lamp->GetLampColor().value)));
}

// --- TRelayEditorDialogForm ---

TRelayEditorDialogForm::TRelayEditorDialogForm(QWidget* owner) : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Relaiskonfigurator"));
    m_delayEdit = new TFormatEdit;
    // The delay is bound to the element by this object name, so there is no LoadShape or Apply
    // here, and renaming the field would break the binding.
    m_delayEdit->setObjectName(QStringLiteral("DelayEdit"));
    m_delayEdit->BeginLoad();
    m_delayEdit->SetTypeFormat(tfFixed);
    m_delayEdit->SetDecimalPlaces(1);
    m_delayEdit->SetMin(0);
    m_delayEdit->SetMax(1000);
    m_delayEdit->EndLoad();
    AddPropertyRow(tr("Verzögerung"), DialogFields::WithUnit(m_delayEdit, QStringLiteral("s")));
}

// --- TProximitySwitchEditorDialogForm ---

TProximitySwitchEditorDialogForm::TProximitySwitchEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("Näherungsschalterkonfigurator"));
    // The order is fixed: an entry's index becomes its button id and is passed to SetSwitchType,
    // so index 1 stands for "I (induktiv)". Reordering the texts would change the type that a
    // button sets.
    static const char* const types[] = {QT_TR_NOOP("C (kapazitiv)"),
                                        QT_TR_NOOP("I (induktiv)"),
                                        QT_TR_NOOP("U (Ultraschall)"),
                                        QT_TR_NOOP("R (fotoelektrisch reflektierend)"),
                                        QT_TR_NOOP("D (fotoelektrisch diffus reflektierend)"),
                                        QT_TR_NOOP("M (nichtmechanisch)"),
                                        QT_TR_NOOP("- (magnetisch)")};
    auto* group = new QGroupBox(tr("Typ"));
    group->setObjectName(QStringLiteral("TypeRadioGroup"));
    auto* layout = new QVBoxLayout(group);
    m_typeButtons = new QButtonGroup(group);
    for (int type = 0; type < int(std::size(types)); ++type) {
        // QT_TR_NOOP only marks the texts for translation; the translated text is looked up here.
        auto* button = new QRadioButton(tr(types[type]));
        layout->addWidget(button);
        m_typeButtons->addButton(button, type);
    }
    // The row has no caption because the group box carries its own title.
    AddPropertyRow(QString(), group);
}

void TProximitySwitchEditorDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    const auto* proximitySwitch = qobject_cast<const TLProximitySwitch*>(shape);
    if (!proximitySwitch)
        return;
    // button() returns null for a type that has no button, and then no button is checked here.
    if (QAbstractButton* button = m_typeButtons->button(proximitySwitch->GetSwitchType()))
        button->setChecked(true);
    // Every button is marked, because the user may pick any of them, and only after the check
    // above, so that loading does not count as a pick.
    for (QAbstractButton* button : m_typeButtons->buttons())
        MarkFieldLoaded(button);
}

bool TProximitySwitchEditorDialogForm::typePicked() const {
    const QList<QAbstractButton*> buttons = m_typeButtons->buttons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [this](const QAbstractButton* button) { return IsFieldEdited(button); });
}

void TProximitySwitchEditorDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    auto* proximitySwitch = qobject_cast<TLProximitySwitch*>(Shape());
    // checkedId is -1 while no button is checked, and that must not reach SetSwitchType. The
    // typePicked test keeps a type without a button unchanged until the user chooses another.
    if (proximitySwitch && m_typeButtons->checkedId() >= 0 && typePicked())
        proximitySwitch->SetSwitchType(m_typeButtons->checkedId());
}

// --- TTerminalBlockEditorDialogForm ---

TTerminalBlockEditorDialogForm::TTerminalBlockEditorDialogForm(QWidget* owner)
    : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(QStringLiteral("TerminalBlockEditorDialogForm"));
    m_countEdit = new QSpinBox;
    // This name binds the field to the element's terminal count, so it must not change on its own.
    m_countEdit->setObjectName(QStringLiteral("CountOfBlockPartsEdit"));
    // QSpinBox holds its value within this range, so the field cannot yield 0 or more than 20
    // terminals.
    m_countEdit->setRange(1, 20);
    AddPropertyRow(tr("Anzahl Klemmen"), m_countEdit);
}
