/*
 * Builds the conversion dialogs as a class tree in which a constructor adds its own controls below
 * or between those its bases have already put in one shared column. Small helpers make the grids,
 * number fields and radio groups, and fixed tables tie the position of a radio button to the
 * enumeration value it stands for. Control runs from construction through presetting, such as
 * SetElementTypes or SetConnectors, to the user's input, then Validate, then the getters. The
 * getters read the widgets directly, so what they return follows the current state of the
 * controls. The port matrix of a valve body exists only after BuildConnectionGrid has run, and its
 * validation counts the rows of that matrix.
 */
#include "ui/partcreation/CreatePartDialogs.h"

#include "cad/widgets/FormatEdit.h"
#include "model/fluid/Connector.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Cad;

namespace {

constexpr int matrixColumnWidth = 50;
constexpr int connectorColumnWidth = 100;
// Lengths in characters for SetMaxLength, unlike the column widths above; the permitted values are
// bounded separately through SetMin and SetMax.
constexpr int portCountLength = 7;
constexpr int strokeLength = 7;
// The item role under which SetConnectors stores a row's port and connectorOfRow finds it again;
// both have to use the same role.
constexpr int connectorRole = Qt::UserRole;

// Pairs an element type with the untranslated source text of its radio button.
struct ElementTypeItem {
    TElementType type;
    const char* text;
};

// QT_TRANSLATE_NOOP merely marks the texts for extraction; SetElementTypes translates them with
// tr() at run time. The context given here must stay the name of the class that calls tr(), or the
// lookup finds no translation.
const ElementTypeItem elementTypeItems[] = {
    {etNone, QT_TRANSLATE_NOOP("TCreateTypedPartDialogForm", "kein")},
    {etPneumatic, QT_TRANSLATE_NOOP("TCreateTypedPartDialogForm", "pneumatisch")},
    {etHydraulic, QT_TRANSLATE_NOOP("TCreateTypedPartDialogForm", "hydraulisch")},
    {etElectric, QT_TRANSLATE_NOOP("TCreateTypedPartDialogForm", "elektrisch")},
};

// The directions in the order of the group's items.
const TMoveDirection moveDirectionItems[] = {mdRight, mdBottom, mdLeft, mdTop};

// The row header is hidden because in both grids made here the first column names the row.
QTableWidget* newGrid(const QString& name, QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// A cell that shows a text and cannot be edited.
QTableWidgetItem* newTextItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Assigning the flags replaces the default set, which includes ItemIsEditable; leaving that
    // flag out is what blocks editing.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Returns the field with BeginLoad still open. The caller sets its limits, then has to call
// EndLoad, and sets the starting text after that.
TFormatEdit* newNumberEdit(const QString& name, TTypeFormat format, QWidget* parent) {
    auto* edit = new TFormatEdit(parent);
    edit->setObjectName(name);
    edit->BeginLoad();
    edit->SetTypeFormat(format);
    return edit;
}

} // namespace

// --- TCreatePartRadioGroup ---

TCreatePartRadioGroup::TCreatePartRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this)), m_layout(new QVBoxLayout(this)) {
    // Runs after both the button group and the layout exist, because SetItems fills the two
    // together.
    SetItems(items);
}

void TCreatePartRadioGroup::SetItems(const QStringList& items) {
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop. Deleting a button also removes it from the layout.
    for (QAbstractButton* button : m_buttons->buttons()) {
        m_buttons->removeButton(button);
        delete button;
    }
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items.at(index), this);
        // The id is the item's position, which lets checkedId() serve directly as the item index.
        // Without an explicit id the group would hand out negative ones.
        m_buttons->addButton(button, index);
        m_layout->addWidget(button);
    }
    // The new buttons start unchecked, so the first is chosen here; an empty list leaves the index
    // at -1.
    SetItemIndex(items.isEmpty() ? -1 : 0);
}

QStringList TCreatePartRadioGroup::Items() const {
    QStringList items;
    for (const QAbstractButton* button : m_buttons->buttons())
        items.append(button->text());
    return items;
}

int TCreatePartRadioGroup::ItemIndex() const {
    return m_buttons->checkedId();
}

void TCreatePartRadioGroup::SetItemIndex(int index) {
    // Ids run from 0 to the item count less one, so -1 finds no button and falls through to
    // clearing. Other unknown indexes do the same: 7 in a group of four clears the choice.
    if (QAbstractButton* button = m_buttons->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps its last choice; clearing it needs the exclusion lifted for a moment.
    if (QAbstractButton* checked = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
}

// --- TCreatePartDialogForm ---

TCreatePartDialogForm::TCreatePartDialogForm(QWidget* owner)
    : TBaseDialogForm(owner), m_controls(new QVBoxLayout(MainPanel())),
      m_identificationEdit(new QLineEdit(this)) {
    // Base constructors run first, so the object name and title set here are replaced by those of
    // each subclass in turn, and the leaf's values remain.
    setObjectName(QStringLiteral("CreatePartDialogForm"));
    setWindowTitle(tr("Auswahl wandeln"));
    m_identificationEdit->setObjectName(QStringLiteral("IdentificationEdit"));
    AddLabelled(tr("Bezeichnung"), m_identificationEdit);
}

void TCreatePartDialogForm::AddLabelled(const QString& label, QWidget* control, int index) {
    auto* caption = new QLabel(label, MainPanel());
    caption->setBuddy(control);
    // The position is fixed before the caption goes in, since that insertion changes count(). With
    // two widgets in the column and no index, the caption lands at 2 and the control at 3. With an
    // index, the widget that stood there moves down by two.
    const int at = index < 0 ? m_controls->count() : index;
    m_controls->insertWidget(at, caption);
    m_controls->insertWidget(at + 1, control);
}

QString TCreatePartDialogForm::GetIdentification() const {
    return m_identificationEdit->text();
}

bool TCreatePartDialogForm::Validate() {
    if (!GetIdentification().isEmpty())
        return true;
    MessageBoxes().Inform(this, tr("Geben Sie bitte eine Bezeichnung ein"));
    return false;
}

// --- TCreateValvePartDialogForm ---

// The port count takes 0..99 whatever is typed: a larger count would build a matrix of millions of cells.
TCreateValvePartDialogForm::TCreateValvePartDialogForm(QWidget* owner)
    : TCreatePartDialogForm(owner),
      m_portCountEdit(newNumberEdit(QStringLiteral("PortCountEdit"), tfInteger, this)),
      m_buildButton(new QPushButton(tr("Einträge erzeugen"), this)),
      m_connectionGrid(newGrid(QStringLiteral("NextGrid1"), this)) {
    // The limits are set while the loading state opened by newNumberEdit still lasts; EndLoad
    // closes it before the starting text 0 is entered.
    setObjectName(QStringLiteral("CreateValvePartDialogForm"));
    setWindowTitle(tr("Auswahl in Ventilgrundkörper wandeln"));
    m_portCountEdit->SetMaxLength(portCountLength);
    m_portCountEdit->SetMin(0);
    m_portCountEdit->SetMax(MaxPortCount);
    m_portCountEdit->EndLoad();
    m_portCountEdit->SetText(QStringLiteral("0"));
    AddLabelled(tr("Anzahl Anschlüsse"), m_portCountEdit);
    m_buildButton->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a dialog are auto-default unless told otherwise. Enter could then trigger
    // this one and rebuild the matrix, losing the checks made so far.
    m_buildButton->setAutoDefault(false);
    Controls()->addWidget(m_buildButton);
    Controls()->addWidget(m_connectionGrid, 1);
    // The constructor builds no matrix itself, so the grid stays without rows until this button is
    // clicked or a caller invokes BuildConnectionGrid.
    connect(m_buildButton, &QPushButton::clicked, this, &TCreateValvePartDialogForm::BuildConnectionGrid);
}

int TCreateValvePartDialogForm::GetPortCount() const {
    return m_portCountEdit->GetAsInteger();
}

void TCreateValvePartDialogForm::BuildConnectionGrid() {
    // clear() drops the header items as well as the cells, so the headers are made anew below. Old
    // checks are lost even when the port count is unchanged.
    m_connectionGrid->clear();
    m_connectionGrid->setRowCount(0);
    const int ports = std::max(GetPortCount(), 0);
    // Column 0 holds the row captions, which makes column n the target port Pn. Three ports give
    // four columns and three rows; zero ports leave just the caption column and no rows.
    m_connectionGrid->setColumnCount(1 + ports);
    m_connectionGrid->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    for (int column = 0; column <= ports; ++column)
        m_connectionGrid->setColumnWidth(column, matrixColumnWidth);
    for (int port = 1; port <= ports; ++port)
        m_connectionGrid->setHorizontalHeaderItem(
            port, new QTableWidgetItem(tr("nach") + QStringLiteral(" P%1").arg(port)));
    m_connectionGrid->setRowCount(ports);
    for (int row = 0; row < ports; ++row) {
        m_connectionGrid->setItem(row, 0, newTextItem(tr("von") + QStringLiteral(" P%1").arg(row + 1)));
        for (int port = 1; port <= ports; ++port) {
            auto* cell = new QTableWidgetItem;
            // Without ItemIsEditable a cell can be ticked but takes no text. The check state must
            // be set explicitly, because Qt draws no check box for an item that has none.
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            cell->setCheckState(Qt::Unchecked);
            m_connectionGrid->setItem(row, port, cell);
        }
    }
}

QString TCreateValvePartDialogForm::GetConnections() const {
    QStringList paths;
    // Rows count from 0 but ports from 1, while the column already equals its port because of the
    // caption column. Ticks at row 0, column 2 and row 1, column 1 give "1-2,2-1"; no ticks give
    // an empty string.
    for (int row = 0; row < m_connectionGrid->rowCount(); ++row)
        for (int column = 1; column < m_connectionGrid->columnCount(); ++column) {
            const QTableWidgetItem* cell = m_connectionGrid->item(row, column);
            if (cell && cell->checkState() == Qt::Checked)
                paths.append(QStringLiteral("%1-%2").arg(row + 1).arg(column));
        }
    return paths.join(QLatin1Char(','));
}

bool TCreateValvePartDialogForm::Validate() {
    // The base check comes first and ends the validation when it fails, so the user gets one
    // message at a time.
    if (!TCreatePartDialogForm::Validate())
        return false;
    // Counts the rows that were built, not the number typed: entering 4 without building the
    // matrix is still refused.
    if (m_connectionGrid->rowCount() >= 2)
        return true;
    MessageBoxes().Inform(this, tr("Ein Ventilgrundkörper benötigt mindestens 2 Anschlüsse"));
    return false;
}

// --- TCreateTypedPartDialogForm ---

TCreateTypedPartDialogForm::TCreateTypedPartDialogForm(QWidget* owner)
    : TCreatePartDialogForm(owner), m_elementTypeGroup(new TCreatePartRadioGroup(tr("Typ"), {}, this)) {
    setObjectName(QStringLiteral("CreateTypedPartDialogForm"));
    setWindowTitle(tr("Auswahl in typisiertes Element wandeln"));
    m_elementTypeGroup->setObjectName(QStringLiteral("ElementTypeRadioGroup"));
    // The group is still empty at this point, with no item chosen; SetElementTypes fills it next.
    Controls()->addWidget(m_elementTypeGroup);
    SetElementTypes({etNone, etPneumatic, etHydraulic, etElectric});
}

void TCreateTypedPartDialogForm::SetElementTypes(const QList<TElementType>& types) {
    QStringList items;
    for (TElementType type : types) {
        const auto* item = std::find_if(std::begin(elementTypeItems), std::end(elementTypeItems),
                                        [type](const ElementTypeItem& entry) { return entry.type == type; });
        // A type missing from the table still gets a button, with an empty caption. Skipping it
        // would shift the later buttons against m_elementTypes and make GetElementType return the
        // wrong type.
        items.append(item != std::end(elementTypeItems) ? tr(item->text) : QString());
    }
    // The list is kept in the order of the buttons, as GetElementType uses the chosen index to
    // look up the type here.
    m_elementTypes = types;
    m_elementTypeGroup->SetItems(items);
}

TElementType TCreateTypedPartDialogForm::GetElementType() const {
    const int index = m_elementTypeGroup->ItemIndex();
    // With no button chosen the index is -1 and the answer is etNone. In the fluid dialogs, which
    // offer two types, index 1 means etHydraulic rather than etPneumatic.
    return index >= 0 && index < m_elementTypes.size() ? m_elementTypes.at(index) : etNone;
}

// --- TCreateSimulatableElementDialogForm ---

TCreateSimulatableElementDialogForm::TCreateSimulatableElementDialogForm(QWidget* owner)
    : TCreateTypedPartDialogForm(owner), m_partNumberEdit(new QLineEdit(this)) {
    setObjectName(QStringLiteral("CreateSimulatableElementDialogForm"));
    setWindowTitle(tr("Auswahl in ZEL-Element wandeln"));
    m_partNumberEdit->setObjectName(QStringLiteral("PartNumberEdit"));
    // The column holds the caption at 0, the identification field at 1 and the type group at 2.
    // Inserting at the group's index puts the new caption at 2 and the field at 3, and moves the
    // group to 4.
    AddLabelled(tr("Bauteilenummer"), m_partNumberEdit, Controls()->indexOf(ElementTypeRadioGroup()));
}

QString TCreateSimulatableElementDialogForm::GetPartNumber() const {
    return m_partNumberEdit->text();
}

void TCreateSimulatableElementDialogForm::SetPartNumber(const QString& value) {
    m_partNumberEdit->setText(value);
}

// --- TCreatePHSimulatableElementDialogForm ---

TCreatePHSimulatableElementDialogForm::TCreatePHSimulatableElementDialogForm(QWidget* owner)
    : TCreateSimulatableElementDialogForm(owner) {
    setObjectName(QStringLiteral("CreatePHSimulatableElementDialogForm"));
    setWindowTitle(tr("Auswahl in pneum./hydr. Element wandeln"));
    // Replaces the four types offered by the base constructor, so etNone and etElectric can no
    // longer be chosen.
    SetElementTypes({etPneumatic, etHydraulic});
}

// --- TCreateValveDialogForm ---

TCreateValveDialogForm::TCreateValveDialogForm(QWidget* owner)
    : TCreatePHSimulatableElementDialogForm(owner),
      m_connectorGrid(newGrid(QStringLiteral("AssignConnectorGrid"), this)),
      m_orientationGroup(
          new TCreatePartRadioGroup(tr("Ausrichtung"), {tr("links-rechts"), tr("oben-unten")}, this)) {
    setObjectName(QStringLiteral("CreateValveDialogForm"));
    setWindowTitle(tr("Auswahl in Ventil wandeln"));
    m_connectorGrid->setColumnCount(2);
    m_connectorGrid->setHorizontalHeaderLabels({tr("Anschluss"), tr("interner Anschluss")});
    // The header labels are set before this loop because FittedColumnWidth is given the header
    // they belong to.
    for (int column : {ConnectorColumn, InternalConnectorColumn})
        m_connectorGrid->setColumnWidth(
            column, FittedColumnWidth(m_connectorGrid->horizontalHeader(), column, connectorColumnWidth));
    AddLabelled(tr("Anschlüsse zuordnen"), m_connectorGrid);
    m_orientationGroup->setObjectName(QStringLiteral("OrientationRadioGroup"));
    m_orientationGroup->setToolTip(tr("in welcher Richtung findet die Bewegung statt"));
    Controls()->addWidget(m_orientationGroup);
}

int TCreateValveDialogForm::internalNumberOfLabel(const QString& label) {
    // The position in this table gives the number, and an entry lists the characters accepted for
    // it: "P" and "1" both give 1, "A" gives 4. The comparison respects case, so "a" gives 0.
    static const QString labels[] = {QStringLiteral("1P"), QStringLiteral("2B"), QStringLiteral("3T"),
                                     QStringLiteral("4A"), QStringLiteral("5")};
    // Excludes the empty label, which has no first character to read, and longer ones: "1P" as a
    // whole label gives 0.
    if (label.size() != 1)
        return 0;
    for (int number = 1; number <= 5; ++number)
        if (labels[number - 1].contains(label.at(0)))
            return number;
    return 0;
}

// The grid's own list is a sorted copy; the rows follow it, each keeping its port in its first cell.
void TCreateValveDialogForm::SetConnectors(const QList<TConnectorOffer>& connectors) {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_connectors = connectors;
    // A stable sort keeps ports whose texts compare equal, for instance those differing only in
    // case, in the order in which they were offered.
    std::stable_sort(m_connectors.begin(), m_connectors.end(),
                     [&](const TConnectorOffer& a, const TConnectorOffer& b) {
                         return collator.compare(a.text, b.text) < 0;
                     });
    m_connectorGrid->setRowCount(int(m_connectors.size()));
    for (int row = 0; row < m_connectors.size(); ++row) {
        const TConnectorOffer& offer = m_connectors.at(row);
        QTableWidgetItem* port = newTextItem(offer.text);
        port->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The pointer is stored as a plain QObject*, the type connectorOfRow reads back. The item
        // neither owns nor tracks the port, so the ports must still exist when the assignments are
        // read.
        port->setData(connectorRole, QVariant::fromValue(static_cast<QObject*>(offer.connector)));
        m_connectorGrid->setItem(row, ConnectorColumn, port);
        // An integer cell is edited in a spin box (whole numbers, step 1).
        auto* number = new QTableWidgetItem;
        // Stored as an int, not as text, which is what selects the spin box and lets
        // GetAssignments read the number back. An offer without a connector starts at 0.
        number->setData(
            Qt::EditRole,
            internalNumberOfLabel(offer.connector ? offer.connector->GetConnectionText() : QString()));
        m_connectorGrid->setItem(row, InternalConnectorColumn, number);
    }
}

// Goes by the pointer in the row's first cell, not by m_connectors. The result is null when the
// cell is missing or holds no TLValveConnector.
TLValveConnector* TCreateValveDialogForm::connectorOfRow(int row) const {
    const QTableWidgetItem* port = m_connectorGrid->item(row, ConnectorColumn);
    return port ? qobject_cast<TLValveConnector*>(port->data(connectorRole).value<QObject*>()) : nullptr;
}

QList<TConnectorAssignment> TCreateValveDialogForm::GetAssignments() const {
    QList<TConnectorAssignment> assignments;
    for (int row = 0; row < m_connectorGrid->rowCount(); ++row) {
        const QTableWidgetItem* number = m_connectorGrid->item(row, InternalConnectorColumn);
        // Rows without a port are left out, so the list can be shorter than the grid and its
        // indexes need not match the row numbers. A missing number cell counts as 0.
        if (TLValveConnector* connector = connectorOfRow(row))
            assignments.append({connector, number ? number->data(Qt::EditRole).toInt() : 0});
    }
    return assignments;
}

// Changes the ports themselves, using the numbers as they stand in the grid at this moment. A 0 is
// written like any other number and so replaces an earlier reference.
void TCreateValveDialogForm::ApplyConnectors() {
    for (const TConnectorAssignment& assignment : GetAssignments())
        assignment.connector->SetReferenceConnection(assignment.referenceConnection);
}

TOrientation TCreateValveDialogForm::GetOrientation() const {
    // Item 1 is the up-down entry; the other item, and also no choice at all, gives orHorizontal.
    // Reordering the captions in the constructor would require a change here.
    return m_orientationGroup->ItemIndex() == 1 ? orVertical : orHorizontal;
}

// --- TCreateControlElementDialogForm and its leaves ---

TCreateControlElementDialogForm::TCreateControlElementDialogForm(QWidget* owner)
    : TCreatePartDialogForm(owner),
      m_moveDirectionGroup(new TCreatePartRadioGroup(
          tr("Betätigungsrichtung"), {tr("nach rechts"), tr("nach unten"), tr("nach links"), tr("nach oben")},
          this)) {
    setObjectName(QStringLiteral("CreateControlElementDialogForm"));
    setWindowTitle(tr("Auswahl in Betätigung wandeln"));
    m_moveDirectionGroup->setObjectName(QStringLiteral("MoveDirectionRadioGroup"));
    // The four captions stand in the same order as moveDirectionItems, which GetMoveDirection
    // indexes with the chosen position.
    Controls()->addWidget(m_moveDirectionGroup);
}

TMoveDirection TCreateControlElementDialogForm::GetMoveDirection() const {
    const int index = m_moveDirectionGroup->ItemIndex();
    // Index 2, for example, yields mdLeft. Without a choice the index is -1 and the result falls
    // back to mdRight.
    return index >= 0 && index < int(std::size(moveDirectionItems)) ? moveDirectionItems[index] : mdRight;
}

TCreateManualControlElementDialogForm::TCreateManualControlElementDialogForm(QWidget* owner)
    : TCreateControlElementDialogForm(owner) {
    setObjectName(QStringLiteral("CreateManualControlElementDialogForm"));
    setWindowTitle(tr("Auswahl in manuelle Betätigung wandeln"));
}

TCreateAutomaticControlElementDialogForm::TCreateAutomaticControlElementDialogForm(QWidget* owner)
    : TCreateControlElementDialogForm(owner),
      m_switchingPressureEdit(newNumberEdit(QStringLiteral("SwitchingPressureEdit"), tfExtended, this)) {
    setObjectName(QStringLiteral("CreateAutomaticControlElementDialogForm"));
    setWindowTitle(tr("Auswahl in pneu./hydr. Betätigung wandeln"));
    // This field gets no limits of its own, so loading ends at once, again before the starting
    // text is entered.
    m_switchingPressureEdit->EndLoad();
    m_switchingPressureEdit->SetText(QStringLiteral("0"));
    AddLabelled(tr("Schaltdruck"), m_switchingPressureEdit);
}

double TCreateAutomaticControlElementDialogForm::GetSwitchingPressure() const {
    return double(m_switchingPressureEdit->GetAsFloat());
}

// --- TCreatePistonDialogForm ---

TCreatePistonDialogForm::TCreatePistonDialogForm(QWidget* owner)
    : TCreatePartDialogForm(owner), m_leftCheckBox(new QCheckBox(tr("Dämpfung links"), this)),
      m_rightCheckBox(new QCheckBox(tr("Dämpfung rechts"), this)) {
    setObjectName(QStringLiteral("CreatePistonDialogForm"));
    setWindowTitle(tr("Auswahl in Kolbenstange wandeln"));
    m_leftCheckBox->setObjectName(QStringLiteral("ShockAbsorptionLeftCheckBox"));
    m_rightCheckBox->setObjectName(QStringLiteral("ShockAbsorptionRightCheckBox"));
    // Check boxes carry their own captions, so they go straight into the column instead of through
    // AddLabelled. Both start unchecked.
    Controls()->addWidget(m_leftCheckBox);
    Controls()->addWidget(m_rightCheckBox);
}

bool TCreatePistonDialogForm::GetShockAbsorptionLeft() const {
    return m_leftCheckBox->isChecked();
}

bool TCreatePistonDialogForm::GetShockAbsorptionRight() const {
    return m_rightCheckBox->isChecked();
}

// --- TCreateCylinderDialogForm ---

TCreateCylinderDialogForm::TCreateCylinderDialogForm(QWidget* owner)
    : TCreatePHSimulatableElementDialogForm(owner),
      m_simulationStrokeEdit(newNumberEdit(QStringLiteral("SimulationStrokeEdit"), tfFixed, this)) {
    setObjectName(QStringLiteral("CreateCylinderDialogForm"));
    setWindowTitle(tr("Auswahl in Zylinder wandeln"));
    // Whole numbers from 0 to MaxSimulationStroke are set up before EndLoad; the starting text of
    // 10 lies within that range.
    m_simulationStrokeEdit->SetDecimalPlaces(0);
    m_simulationStrokeEdit->SetMin(0);
    m_simulationStrokeEdit->SetMax(MaxSimulationStroke);
    m_simulationStrokeEdit->SetMaxLength(strokeLength);
    m_simulationStrokeEdit->EndLoad();
    m_simulationStrokeEdit->SetText(QStringLiteral("10"));
    // AddLabelled takes a single widget, so the field and its unit are wrapped in one. Its margins
    // are zero to keep the field in line with the others in the column, and the stretch of 1 gives
    // the field the spare width.
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_simulationStrokeEdit, 1);
    rowLayout->addWidget(new QLabel(tr("mm"), row));
    AddLabelled(tr("Kolbenhub (Simulation)"), row);
}

int TCreateCylinderDialogForm::GetSimulationStroke() const {
    return m_simulationStrokeEdit->GetAsInteger();
}
