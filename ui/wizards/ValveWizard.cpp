/*
 * Runs a dialog in which a valve is specified by positions, connections, connector types, valve
 * parts and the actuators on both sides. Lists depend on each other: medium and number of
 * positions decide which connection counts are offered, and the count in turn filters the valve
 * parts. The handlers therefore refill the dependent lists from the top down with signals blocked,
 * and finish with one ControlChange. ControlChange copies the selected part texts into members,
 * shows only the pages and fields that apply, and updates the preview. RegisterValveWizard makes
 * the dialog reachable through a hook of the main window.
 */
#include "ui/wizards/ValveWizard.h"

#include "cad/widgets/FormatEdit.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/Connector.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/wizards/ValveWizardTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The actuator properties the choices look at, alike for a control element and a grouped actuator.
struct ActuatorTraits {
    Elements::TControlType controlType;
    Elements::TFluidElementType elementType;
    Cad::TMoveDirection direction;
};

// Reads the same three properties from either class, as the two are tested by separate casts. For
// any other shape, or null, it answers false and leaves traits untouched, so callers must check
// the result first.
bool actuatorTraits(TLShape* shape, ActuatorTraits& traits) {
    if (auto* control = qobject_cast<TLControlElement*>(shape)) {
        traits = {control->GetControlType(), control->GetControlElementType(), control->GetMoveDirection()};
        return true;
    }
    if (auto* group = qobject_cast<TLZelGroupedShape*>(shape)) {
        traits = {group->GetControlType(), group->GetControlElementType(), group->GetMoveDirection()};
        return true;
    }
    return false;
}

// The fluid type that belongs to the other medium: a part of that type is not offered.
Elements::TFluidElementType otherMediumType(int medium) {
    return medium == TBaseWizzardForm::MediumHydraulic ? Elements::cePneumatic : Elements::ceHydraulic;
}

// Whether the subtree of shape holds a shape of class T that passes test.
template <class T> bool contains(TLShape* shape, const std::function<bool(T*)>& test = {}) {
    TLShapeList found;
    // Collecting by the meta object of T is what makes the static_cast below valid. An empty test
    // accepts the first shape found.
    shape->CollectShapesOfClass(found, &T::staticMetaObject, true);
    for (TLShape* each : std::as_const(found)) {
        if (!test || test(static_cast<T*>(each)))
            return true;
    }
    return false;
}

TFormatEdit* createNumberEdit(QWidget* parent, double value) {
    auto* edit = new TFormatEdit(parent);
    edit->BeginLoad();
    edit->SetTypeFormat(tfDouble);
    edit->EndLoad();
    // The value follows the format, so that it is set on a field already switched to tfDouble.
    edit->SetAsFloat(value);
    return edit;
}

} // namespace

// The order matters: the connection counts depend on the number of positions, the valve parts on
// the connection count and the loaded lists, and the control elements on the chosen control types.
// Handlers are connected only after the lists are filled, so the set-up does not trigger them; the
// closing ControlChange then does their work once.
TValveWizzardForm::TValveWizzardForm(QWidget* owner) : TBaseWizzardForm(owner) {
    setWindowTitle(tr("Ventil-Wizard"));
    SetElementTypeTexts(tr("Wählen Sie den Typ des Ventils aus!"), tr("Ventiltyp"));
    SetReadyHint(tr("das Ventil"));
    buildPages();
    fillNumberOfWays();
    fillControlTypes();
    loadPartLists();
    fillConnectorLists();
    fillNumberOfConnections();
    fillControlElements(true);
    fillControlElements(false);
    fillValveParts(true);
    connectHandlers();
    ControlChange();
}

// --- layout ---

void TValveWizzardForm::buildPages() {
    m_valveDetailsPage =
        AddPage(QStringLiteral("ValveDetailsTabSheet"), tr("Spezifizieren Sie das Ventil genauer!"));
    auto* details = new QFormLayout;
    m_numberOfWays = new QComboBox(m_valveDetailsPage);
    m_numberOfWays->setObjectName(QStringLiteral("NumberOfWaysComboBox"));
    m_numberOfConnections = new QComboBox(m_valveDetailsPage);
    m_numberOfConnections->setObjectName(QStringLiteral("NumberOfConnectionsComboBox"));
    m_proportional = new QCheckBox(tr("Proportionalventil"), m_valveDetailsPage);
    m_proportional->setObjectName(QStringLiteral("ProportionalValveCheckbox"));
    details->addRow(tr("A&nzahl Wege"), m_numberOfWays);
    details->addRow(tr("Anza&hl Anschlüsse"), m_numberOfConnections);
    details->addRow(m_proportional);
    PageLayout(m_valveDetailsPage)->addLayout(details);

    m_connector3Page = buildPartPage(QStringLiteral("Connector3TabSheet"),
                                     tr("Wählen Sie den Typ des Anschlusses 3 aus!"), m_connector3);
    m_connector5Page = buildPartPage(QStringLiteral("Connector5TabSheet"),
                                     tr("Wählen Sie den Typ des Anschlusses 5 aus!"), m_connector5);
    m_leftValvePartPage = buildPartPage(QStringLiteral("LeftValvePartTabSheet"),
                                        tr("Wählen Sie die linke Schaltstellung aus!"), m_leftValvePart);
    m_middleValvePartPage =
        buildPartPage(QStringLiteral("MiddleValvePartTabSheet"),
                      tr("Wählen Sie die mittlere Schaltstellung aus!"), m_middleValvePart);
    m_rightValvePartPage = buildPartPage(QStringLiteral("RightValvePartTabSheet"),
                                         tr("Wählen Sie die rechte Schaltstellung aus!"), m_rightValvePart);
    m_leftControlPage = buildControlPage(
        QStringLiteral("LeftControlElementTabSheet"), tr("Wählen Sie die linke Betätigung aus!"),
        tr("Art linke &Betätigung"), m_leftControlType, m_leftControlElement);
    m_rightControlPage = buildControlPage(
        QStringLiteral("RightControlelementTabSheet"), tr("Wählen Sie die rechte Betätigung aus!"),
        tr("Art rechte &Betätigung"), m_rightControlType, m_rightControlElement);

    m_valveDataPage =
        AddPage(QStringLiteral("ValveDataTabSheet"), tr("Geben Sie noch die fehlenden Daten ein!"));
    auto* dataFields = new QFormLayout;
    m_description = new QLineEdit(tr("Ventil"), m_valveDataPage);
    m_description->setObjectName(QStringLiteral("DescriptionEdit"));
    m_partNumber = new QLineEdit(QStringLiteral("1V1"), m_valveDataPage);
    m_partNumber->setObjectName(QStringLiteral("PartNumberEdit"));
    dataFields->addRow(tr("&Bezeichnung"), m_description);
    dataFields->addRow(tr("Bauteil&nummer"), m_partNumber);
    QVBoxLayout* dataLayout = PageLayout(m_valveDataPage);
    dataLayout->addLayout(dataFields);
    dataLayout->addWidget(buildSideGroup(tr("Betätigung links"), m_left, QStringLiteral("1M1")));
    dataLayout->addWidget(buildSideGroup(tr("Betätigung rechts"), m_right, QStringLiteral("1M2")));
    // buildSideGroup serves both sides and has no object name to go by, so the names that tell
    // left from right are set here.
    m_left.springForce->setObjectName(QStringLiteral("SpringForceLeftEdit"));
    m_left.switchingPressure->setObjectName(QStringLiteral("SwitchingPressureLeftEdit"));
    m_left.identification->setObjectName(QStringLiteral("ControlELementIdentificationLeftEdit"));
    m_right.springForce->setObjectName(QStringLiteral("SpringForceRightEdit"));
    m_right.switchingPressure->setObjectName(QStringLiteral("SwitchingPressureRightEdit"));
    m_right.identification->setObjectName(QStringLiteral("ControlELementIdentificationRightEdit"));
}

// combo is a reference to the member pointer; the member is set here, and must not be used before
// its page is built.
QWidget* TValveWizzardForm::buildPartPage(const QString& objectName, const QString& heading,
                                          TPartComboBox*& combo) {
    QWidget* page = AddPage(objectName, heading);
    combo = new TPartComboBox(page);
    PageLayout(page)->addWidget(combo);
    return page;
}

QWidget* TValveWizzardForm::buildControlPage(const QString& objectName, const QString& heading,
                                             const QString& typeCaption, QComboBox*& typeCombo,
                                             TPartComboBox*& combo) {
    QWidget* page = buildPartPage(objectName, heading, combo);
    typeCombo = new QComboBox(page);
    auto* typeRow = new QFormLayout;
    typeRow->addRow(typeCaption, typeCombo);
    // Inserting at the index of the part combo box pushes that box down, so the control type
    // stands above the list it filters.
    PageLayout(page)->insertLayout(PageLayout(page)->indexOf(combo), typeRow);
    return page;
}

QGroupBox* TValveWizzardForm::buildSideGroup(const QString& title, SideFields& fields,
                                             const QString& identification) {
    auto* group = new QGroupBox(title, m_valveDataPage);
    auto* layout = new QFormLayout(group);
    fields.springForce = createNumberEdit(group, 1);
    // The starting pressure of 2 agrees with the pneumatic value in setSwitchingPressures.
    fields.switchingPressure = createNumberEdit(group, 2);
    fields.identification = new QLineEdit(identification, group);
    layout->addRow(tr("&Federkraft"), fields.springForce);
    layout->addRow(tr("&Schaltdruck"), fields.switchingPressure);
    layout->addRow(tr("Ansc&hlusskennung"), fields.identification);
    return group;
}

// Combo boxes that other lists depend on get their own handler, which refills those lists first.
// The remaining controls change no list and go straight to ControlChange.
void TValveWizzardForm::connectHandlers() {
    const auto onIndex = [this](QComboBox* combo, auto handler) {
        connect(combo, &QComboBox::currentIndexChanged, this, handler);
    };
    onIndex(m_numberOfWays, [this] { NumberOfWaysComboBoxChange(); });
    onIndex(m_numberOfConnections, [this] { NumberOfConnectionsComboBoxChange(); });
    onIndex(m_leftControlType, [this] { ControlTypeComboBoxChange(true); });
    onIndex(m_rightControlType, [this] { ControlTypeComboBoxChange(false); });
    for (TPartComboBox* combo : {m_connector3, m_connector5, m_leftValvePart, m_middleValvePart,
                                 m_rightValvePart, m_leftControlElement, m_rightControlElement})
        onIndex(combo, [this] { ControlChange(); });
    connect(m_proportional, &QCheckBox::toggled, this, [this] { ControlChange(); });
    // The number fields fit in this list because TFormatEdit is a QLineEdit; textChanged fires on
    // each edit, so the preview follows the typing.
    const QList<QLineEdit*> edits{
        m_description,         m_partNumber,        m_left.springForce,        m_left.switchingPressure,
        m_left.identification, m_right.springForce, m_right.switchingPressure, m_right.identification};
    for (QLineEdit* edit : edits)
        connect(edit, &QLineEdit::textChanged, this, [this] { ControlChange(); });
}

// --- choices ---

int TValveWizzardForm::NumberOfPositions() const {
    // Index 1 means three positions; any other index, even -1 for no selection, counts as two.
    return m_numberOfWays->currentIndex() == 1 ? 3 : 2;
}

int TValveWizzardForm::NumberOfConnections() const {
    // The count is stored as item data, because the index of a given count shifts with medium and
    // positions.
    return m_numberOfConnections->currentData().toInt();
}

void TValveWizzardForm::fillNumberOfWays() {
    const QSignalBlocker blocker(m_numberOfWays);
    m_numberOfWays->clear();
    m_numberOfWays->addItems({tr("2 Schaltstellungen"), tr("3 Schaltstellungen")});
    m_numberOfWays->setCurrentIndex(0);
}

// Only the right side can go without an actuator, so its list starts with an extra entry and is
// shifted by one: index 0 on the left and index 1 on the right both mean manual.
// fillControlElements uses these indexes in LeftControlTypes() and RightControlTypes(), so the
// order here must match those tables.
void TValveWizzardForm::fillControlTypes() {
    const QSignalBlocker leftBlocker(m_leftControlType);
    const QSignalBlocker rightBlocker(m_rightControlType);
    const QStringList types{tr("manuell"), tr("mechanisch"), tr("pneumatisch/hydraulisch"), tr("elektrisch")};
    m_leftControlType->clear();
    m_leftControlType->addItems(types);
    m_leftControlType->setCurrentIndex(0);
    m_rightControlType->clear();
    m_rightControlType->addItem(tr("keine"));
    m_rightControlType->addItems(types);
    m_rightControlType->setCurrentIndex(1);
}

void TValveWizzardForm::loadPartLists() {
    m_valveConnectors = LoadPartList(QStringLiteral("VC"));
    m_valveParts = LoadPartList(QStringLiteral("VP"));
    m_controlElements = LoadPartList(QStringLiteral("VO"));
}

// Both lists hold pneumatic connectors only, so a change of medium does not refill them. A
// connection text that is not a number converts to 0 and matches neither 3 nor 5.
void TValveWizzardForm::fillConnectorLists() {
    const auto pneumaticNumbered = [this](int number) {
        return SelectParts(m_valveConnectors, [number](TLShape* first) {
            auto* connector = qobject_cast<TLValveConnector*>(first);
            return connector && connector->GetElementType() == Cad::etPneumatic &&
                   connector->GetConnectionText().toInt() == number;
        });
    };
    const QSignalBlocker blocker3(m_connector3);
    const QSignalBlocker blocker5(m_connector5);
    m_connector3->SetParts(pneumaticNumbered(3));
    m_connector5->SetParts(pneumaticNumbered(5));
}

// Offers 2, 3, 4 and 5 connections for pneumatic and 2, 3, 4 and 6 for hydraulic; with three
// positions the 2 is dropped. The previous text is read before clear() so that the choice can be
// restored.
void TValveWizzardForm::fillNumberOfConnections() {
    const QSignalBlocker blocker(m_numberOfConnections);
    const QString previous = m_numberOfConnections->currentText();
    const bool hydraulic = GetMedium() == MediumHydraulic;
    m_numberOfConnections->clear();
    for (int count = 2; count <= 6; ++count) {
        const bool offered = (count != 2 || NumberOfPositions() == 2) && (count != 5 || !hydraulic) &&
                             (count != 6 || hydraulic);
        if (offered)
            m_numberOfConnections->addItem(tr("%1 Anschlüsse").arg(count), count);
    }
    // A count that is no longer offered gives findText -1, which becomes the first entry:
    // switching from pneumatic with 5 connections and two positions to hydraulic selects 2.
    m_numberOfConnections->setCurrentIndex(std::max(0, m_numberOfConnections->findText(previous)));
}

// An actuator is offered if its control type is the chosen one, it does not belong to the other
// medium and it points towards the valve: right for the left side, left for the right side. Types
// bound to neither medium pass for both.
void TValveWizzardForm::fillControlElements(bool left) {
    QComboBox* typeCombo = left ? m_leftControlType : m_rightControlType;
    const QList<Elements::TControlType>& types = left ? LeftControlTypes() : RightControlTypes();
    const int index = typeCombo->currentIndex();
    // An index outside the table, such as -1 for no selection, falls back to ctNone instead of
    // reading past the list.
    const Elements::TControlType type =
        index >= 0 && index < types.size() ? types.at(index) : Elements::ctNone;
    const Cad::TMoveDirection direction = left ? Cad::mdRight : Cad::mdLeft;
    const Elements::TFluidElementType excluded = otherMediumType(GetMedium());
    TPartComboBox* combo = left ? m_leftControlElement : m_rightControlElement;
    const QSignalBlocker blocker(combo);
    combo->SetParts(SelectParts(m_controlElements, [&](TLShape* first) {
        ActuatorTraits traits{};
        return actuatorTraits(first, traits) && traits.elementType != excluded &&
               traits.direction == direction && traits.controlType == type;
    }));
}

// The three positions share one list of parts, filtered by port count and medium, but each has its
// own selection. With keepChoices a selection survives if it is still in the list; otherwise, and
// always without keepChoices, the default for positions, connections and side is looked up.
void TValveWizzardForm::fillValveParts(bool keepChoices) {
    const int connections = NumberOfConnections();
    const Elements::TFluidElementType excluded = otherMediumType(GetMedium());
    const QStringList parts = SelectParts(m_valveParts, [&](TLShape* first) {
        auto* part = qobject_cast<TLValvePart*>(first);
        return part && part->GetPortCount() == connections && part->GetFluidElementType() != excluded;
    });
    const auto fill = [&](TPartComboBox* combo, TValvePosition position) {
        const QSignalBlocker blocker(combo);
        QString choice = keepChoices ? combo->SelectedPart() : QString();
        if (choice.isEmpty() || !parts.contains(choice)) {
            const QString identification =
                DefaultValvePartIdentification(NumberOfPositions(), connections, position);
            choice.clear();
            // Takes the first part with the default identification. If there is no default or no
            // part carries it, choice stays empty.
            for (const QString& text : parts) {
                if (!identification.isEmpty() &&
                    InspectPartAs<TLZelElement>(text, [&](TLZelElement* element) {
                        return element->GetIdentification() == identification;
                    })) {
                    choice = text;
                    break;
                }
            }
        }
        combo->SetParts(parts, choice);
    };
    fill(m_leftValvePart, TValvePosition::Left);
    fill(m_middleValvePart, TValvePosition::Middle);
    fill(m_rightValvePart, TValvePosition::Right);
}

// Puts both sides back to the usual value for the medium, 10 for hydraulic and 2 for pneumatic,
// overwriting what was typed. Signals are blocked because the caller runs ControlChange itself.
void TValveWizzardForm::setSwitchingPressures() {
    const double pressure = GetMedium() == MediumHydraulic ? 10 : 2;
    const QSignalBlocker leftBlocker(m_left.switchingPressure);
    const QSignalBlocker rightBlocker(m_right.switchingPressure);
    m_left.switchingPressure->SetAsFloat(pressure);
    m_right.switchingPressure->SetAsFloat(pressure);
}

// --- handlers ---

void TValveWizzardForm::NumberOfWaysComboBoxChange() {
    // Refilling the counts is silent, so NumberOfConnectionsComboBoxChange does not run; the valve
    // parts must be refilled here, after the counts, or they would match the old number of ports.
    fillNumberOfConnections();
    fillValveParts(false);
    ControlChange();
}

void TValveWizzardForm::NumberOfConnectionsComboBoxChange() {
    fillValveParts(false);
    ControlChange();
}

void TValveWizzardForm::ControlTypeComboBoxChange(bool left) {
    fillControlElements(left);
    ControlChange();
}

// Reacts to a change of medium. The connection counts come first because the valve parts are
// filtered by them. Valve parts that also fit the new medium stay selected, whereas changing
// positions or connections goes back to the defaults.
void TValveWizzardForm::ElementTypeRadioGroupClick() {
    fillNumberOfConnections();
    fillValveParts(true);
    fillControlElements(true);
    fillControlElements(false);
    setSwitchingPressures();
    ControlChange();
}

void TValveWizzardForm::ControlChange() {
    // Stops a signal raised by the work below from starting it again; the rollback object resets
    // the flag on every way out.
    if (m_inControlChange)
        return;
    const QScopedValueRollback<bool> guard(m_inControlChange, true);
    const bool pneumatic = GetMedium() == MediumPneumatic;
    const bool threePositions = NumberOfPositions() == 3;
    // With 4 pneumatic connections only the page for connector 3 shows, with 5 both do, and
    // hydraulic shows neither.
    SetPageVisible(m_connector3Page, pneumatic && NumberOfConnections() > 2);
    SetPageVisible(m_connector5Page, pneumatic && NumberOfConnections() > 4);
    SetPageVisible(m_middleValvePartPage, threePositions);
    m_connector3Text = m_connector3->SelectedPart();
    m_connector5Text = m_connector5->SelectedPart();
    m_leftValvePartText = m_leftValvePart->SelectedPart();
    // The combo box of the hidden page keeps its selection, so the text is emptied here for two
    // positions.
    m_middleValvePartText = threePositions ? m_middleValvePart->SelectedPart() : QString();
    m_rightValvePartText = m_rightValvePart->SelectedPart();
    m_leftControlElementText = m_leftControlElement->SelectedPart();
    m_rightControlElementText = m_rightControlElement->SelectedPart();
    // Needs the actuator texts stored just above, as it looks inside the part they hold.
    enableSideFields(m_leftControlElementText, m_left);
    enableSideFields(m_rightControlElementText, m_right);
    UpdatePreview();
}

// Looks for shapes at any depth in the actuator, so one grouped from several elements can enable
// more than one field. The flags start as false, which leaves all three fields disabled if the
// callback does not run.
void TValveWizzardForm::enableSideFields(const QString& actuator, const SideFields& fields) {
    bool spring = false;
    bool automatic = false;
    bool magnetic = false;
    InspectPart(actuator, [&](TLShape* first) {
        // A spring counts only if its element type is ceFluid; springs of another type leave the
        // force field disabled.
        spring = contains<TLSpringControlElement>(first, [](TLSpringControlElement* element) {
            return element->GetControlElementType() == Elements::ceFluid;
        });
        automatic = contains<TLAutomaticControlElement>(first);
        magnetic = contains<TLMagneticControlElement>(first);
        return true;
    });
    fields.springForce->setEnabled(spring);
    fields.switchingPressure->setEnabled(automatic);
    fields.identification->setEnabled(magnetic);
}

// --- registration ---

void RegisterValveWizard() {
    // Each call builds a new form, which the unique_ptr deletes on return, so no choices carry
    // over to the next call. On cancel partText is left unchanged.
    UiServices().MainWindow.ValveWizard = [](QWidget* owner, QString& partText) {
        std::unique_ptr<TValveWizzardForm> form(TBaseForm::Create<TValveWizzardForm>(owner));
        if (form->exec() != QDialog::Accepted)
            return false;
        partText = form->GetSymbolText();
        return true;
    };
}
