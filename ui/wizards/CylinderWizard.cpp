/*
 * Runs a dialog that turns a few choices into a cylinder drawing put together from library parts.
 * The constructor builds the pages, loads the part lists and calls ControlChange, which later
 * changes to the combo and check boxes run again. ControlChange settles which boxes are allowed,
 * refilters the pistons if needed, stores the matching spring and connector texts in members and
 * refreshes the preview. BuildSymbol inserts the parts named by those members and reads the data
 * page, so it relies on ControlChange having run after the last choice.
 */
#include "ui/wizards/CylinderWizard.h"

#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace Cad;
using namespace Elements;

// The parts are inserted at this point, which is also the top left corner of the first body
// rectangle in addBody; changing only one of them would pull parts and body apart.
constexpr TPoint PartOrigin{40 * kMillimetre, 15 * kMillimetre};
constexpr int PenWidth = 200000;
// Equals the height of one body rectangle, 23 - 15 = 8 mm, so shifted connectors sit at the second
// body as they sat at the first.
constexpr int DoubleRodShift = 8 * kMillimetre;

bool hasRod(const TLPiston* piston) {
    return piston->GetRodPosition() != rpNone;
}

bool isThroughRod(TRodPosition position) {
    return position == rpLeftRight || position == rpTopBottom;
}

// Smallest rectangle around both: {40, 15, 58, 23} and {50, 12, 70, 20} give {40, 12, 70, 23}.
TRect unite(const TRect& a, const TRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace

// The pages come first because the later calls read and fill their controls. fillRodChoices has to
// precede ControlChange, which takes the rod count from that combo box.
TCylinderWizzardForm::TCylinderWizzardForm(QWidget* owner) : TBaseWizzardForm(owner) {
    setObjectName(QStringLiteral("CylinderWizzardForm"));
    setWindowTitle(tr("Zylinder-Wizard"));
    SetElementTypeTexts(tr("Wählen Sie den Typ des Zylinders aus!"), tr("Zylindertyp"));
    SetReadyHint(tr("den Zylinder"));
    buildPistonPropertiesPage();
    buildPistonSelectionPage();
    buildCylinderDataPage();

    m_connectorParts = LoadPartList(QStringLiteral("CC"));
    m_pistonParts = LoadPartList(QStringLiteral("CP"));
    m_springParts = LoadPartList(QStringLiteral("CS"));
    // value(0) yields an empty string when the list has no entries.
    m_weightPart = LoadPartList(QStringLiteral("CW")).value(0);
    fillRodChoices();
    ControlChange();
}

// --- Pages ---

void TCylinderWizzardForm::buildPistonPropertiesPage() {
    m_pistonPropertiesPage = AddPage(QStringLiteral("PistonPropertiesTabSheet"),
                                     tr("Wählen Sie die Eigenschaften des Kolbens / der Kolbenstange aus!"));
    auto* form = new QFormLayout;
    PageLayout(m_pistonPropertiesPage)->addLayout(form);
    m_pistonTypeComboBox = new QComboBox(m_pistonPropertiesPage);
    m_pistonTypeComboBox->setObjectName(QStringLiteral("PistonTypeComboBox"));
    // The type travels as item data because the item order differs from the enum: index 0 carries
    // ptSingleRetracting = 1, index 1 carries ptSingleExtending = 0.
    m_pistonTypeComboBox->addItem(tr("einfachwirkend (einfahrend)"), ptSingleRetracting);
    m_pistonTypeComboBox->addItem(tr("einfachwirkend (ausfahrend)"), ptSingleExtending);
    m_pistonTypeComboBox->addItem(tr("doppeltwirkend"), ptDoubleActing);
    m_pistonTypeComboBox->setCurrentIndex(1);
    form->addRow(tr("&Kolben"), m_pistonTypeComboBox);
    m_rodComboBox = new QComboBox(m_pistonPropertiesPage);
    m_rodComboBox->setObjectName(QStringLiteral("RodComboBox"));
    form->addRow(tr("Kolben&stange"), m_rodComboBox);
    const std::pair<QCheckBox**, std::pair<const char*, QString>> boxes[] = {
        {&m_throughGoingCheckBox, {"ThroughGoingCheckBox", tr("&durchgehend")}},
        {&m_springCheckBox, {"SpringCheckBox", tr("&Federrückstellung")}},
        {&m_weightCheckBox, {"WeightCheckBox", tr("&Masse")}}};
    for (const auto& [box, names] : boxes) {
        *box = new QCheckBox(names.second, m_pistonPropertiesPage);
        (*box)->setObjectName(QLatin1String(names.first));
        form->addRow(*box);
        connect(*box, &QCheckBox::toggled, this, &TCylinderWizzardForm::ControlChange);
    }
    // Connected only after items and index are set, because ControlChange touches controls of
    // pages built later, such as m_pistonComboBox.
    for (QComboBox* box : {m_pistonTypeComboBox, m_rodComboBox})
        connect(box, &QComboBox::currentIndexChanged, this, &TCylinderWizzardForm::ControlChange);
    PageLayout(m_pistonPropertiesPage)->addStretch(1);
}

void TCylinderWizzardForm::buildPistonSelectionPage() {
    m_pistonSelectionPage =
        AddPage(QStringLiteral("PistonSelectionTabSheet"), tr("Wählen Sie einen Kolben aus!"));
    auto* form = new QFormLayout;
    PageLayout(m_pistonSelectionPage)->addLayout(form);
    m_pistonComboBox = new TPartComboBox(m_pistonSelectionPage);
    m_pistonComboBox->setObjectName(QStringLiteral("PistonComboBox"));
    form->addRow(tr("A&uswahl"), m_pistonComboBox);
    connect(m_pistonComboBox, &QComboBox::currentIndexChanged, this, &TCylinderWizzardForm::ControlChange);
    PageLayout(m_pistonSelectionPage)->addStretch(1);
}

void TCylinderWizzardForm::buildCylinderDataPage() {
    m_cylinderDataPage =
        AddPage(QStringLiteral("CylinderDataTabSheet"), tr("Geben Sie noch die fehlenden Daten ein!"));
    auto* form = new QFormLayout;
    // The form joins the page layout before the number fields are made, because addNumberField
    // takes their parent from form->parentWidget().
    PageLayout(m_cylinderDataPage)->addLayout(form);
    m_descriptionEdit = new QLineEdit(tr("Zylinder"), m_cylinderDataPage);
    m_descriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    form->addRow(tr("&Bezeichnung"), m_descriptionEdit);
    m_partNumberEdit = new QLineEdit(QStringLiteral("1A1"), m_cylinderDataPage);
    m_partNumberEdit->setObjectName(QStringLiteral("PartNumberEdit"));
    form->addRow(tr("Bauteil&nummer"), m_partNumberEdit);
    m_pistonDiameterEdit =
        addNumberField(form, QStringLiteral("PistonDiameterEdit"), tr("&Kolbenseite Durchmesser"), 63);
    m_rodDiameterEdit =
        addNumberField(form, QStringLiteral("RodDiameterEdit"), tr("&Stangenseite Durchmesser"), 20);
    m_maxStrokeEdit = addNumberField(form, QStringLiteral("MaxStrokeEdit"), tr("Maximaler &Hub"), 50);
    m_forceEdit = addNumberField(form, QStringLiteral("ForceEdit"), tr("&Federkraft"), 50);
    m_weightEdit = addNumberField(form, QStringLiteral("WeightEdit"), tr("&Masse"), 100);
    PageLayout(m_cylinderDataPage)->addStretch(1);
}

TFormatEdit* TCylinderWizzardForm::addNumberField(QFormLayout* form, const QString& objectName,
                                                  const QString& label, int value) {
    auto* edit = new TFormatEdit(form->parentWidget());
    edit->setObjectName(objectName);
    edit->SetTypeFormat(tfInteger);
    edit->SetMaxLength(3);
    edit->SetAsInteger(value);
    form->addRow(label, edit);
    return edit;
}

// --- Choices ---

TCylinderWizzardForm::TPistonType TCylinderWizzardForm::PistonType() const {
    return static_cast<TPistonType>(m_pistonTypeComboBox->currentData().toInt());
}

int TCylinderWizzardForm::RodCount() const {
    return m_rodComboBox->currentData().toInt();
}

void TCylinderWizzardForm::ElementTypeRadioGroupClick() {
    fillRodChoices();
    ControlChange();
}

void TCylinderWizzardForm::fillRodChoices() {
    // Filling the list would otherwise emit index changes and run ControlChange on a half-filled
    // combo box.
    const QSignalBlocker blocker(m_rodComboBox);
    m_rodComboBox->clear();
    if (GetMedium() == MediumPneumatic)
        m_rodComboBox->addItem(tr("keine"), 0);
    m_rodComboBox->addItem(tr("eine"), 1);
    m_rodComboBox->addItem(tr("zwei"), 2);
    // Looked up by data because the position of one rod varies: index 1 for pneumatic, index 0 for
    // hydraulic.
    m_rodComboBox->setCurrentIndex(m_rodComboBox->findData(1));
}

void TCylinderWizzardForm::ControlChange() {
    // Unticking a box in enableChoices emits toggled, which leads straight back here; the flag
    // ends that inner call and the outer one finishes the work.
    if (m_changing)
        return;
    m_changing = true;
    // The destructor clears the flag on every way out, exceptions included; a flag left set would
    // silence all later changes.
    struct EndOnExit {
        bool& flag;
        ~EndOnExit() { flag = false; }
    } endOnExit{m_changing};
    // Has to come first: it may untick boxes whose state the list test, the spring choice and the
    // mass field below read.
    enableChoices();
    // The pistons are inspected again only when a filter key changed, so ticking the mass box
    // leaves the list alone. The initial -1 values force the first fill.
    if (GetMedium() != m_listMedium || RodCount() != m_listRods ||
        m_throughGoingCheckBox->isChecked() != m_listThroughGoing)
        fillPistonList();
    chooseSpring();
    chooseConnectors();
    // Follows the spring actually found, not the check box: with no matching library part the
    // force field stays disabled.
    m_forceEdit->setEnabled(!m_springText.isEmpty());
    m_rodDiameterEdit->setEnabled(RodCount() > 0);
    m_weightEdit->setEnabled(m_weightCheckBox->isChecked());
    UpdatePreview();
}

void TCylinderWizzardForm::enableChoices() {
    // A box that is not allowed is also unticked, so later steps can rely on isChecked() alone.
    const auto enable = [](QCheckBox* box, bool enabled) {
        box->setEnabled(enabled);
        if (!enabled)
            box->setChecked(false);
    };
    enable(m_springCheckBox, GetMedium() == MediumPneumatic && PistonType() != ptDoubleActing);
    // Choosing 0 rods therefore clears both the through rod and the mass.
    enable(m_throughGoingCheckBox, RodCount() > 0);
    enable(m_weightCheckBox, RodCount() > 0);
}

void TCylinderWizzardForm::fillPistonList() {
    m_listMedium = GetMedium();
    m_listRods = RodCount();
    m_listThroughGoing = m_throughGoingCheckBox->isChecked();
    const QStringList pistons = SelectParts(m_pistonParts, [this](TLShape* first) {
        auto* piston = qobject_cast<TLPiston*>(first);
        return piston && pistonMatches(piston);
    });
    const QSignalBlocker blocker(m_pistonComboBox);
    m_pistonComboBox->SetParts(pistons);
}

// Medium, rod count and through rod must all fit. With 1 rod chosen and the through box clear, a
// piston passes if it has a rod, GetDoubleRod() is false and its rod position is neither of the
// two through positions.
bool TCylinderWizzardForm::pistonMatches(const TLPiston* piston) const {
    if (GetMedium() == MediumHydraulic && !hasRod(piston))
        return false;
    const int rods = RodCount();
    const bool rodMatches =
        rods == 0 ? !hasRod(piston) : hasRod(piston) && piston->GetDoubleRod() == (rods == 2);
    return rodMatches && isThroughRod(piston->GetRodPosition()) == m_throughGoingCheckBox->isChecked();
}

// Takes the first spring whose anchor side and double flag fit the piston type and rod count. The
// text stays empty if none is wanted or none fits.
void TCylinderWizzardForm::chooseSpring() {
    m_springText.clear();
    if (!m_springCheckBox->isChecked() || PistonType() == ptDoubleActing)
        return;
    const TAnchorKind anchor = PistonType() == ptSingleExtending ? akRight : akLeft;
    const bool doubleSpring = RodCount() == 2;
    for (const QString& text : m_springParts) {
        const bool matches = InspectPartAs<TLReturnSpring>(text, [&](TLReturnSpring* spring) {
            return spring->GetAnchor() == anchor && spring->GetDoubleSpring() == doubleSpring;
        });
        if (matches) {
            m_springText = text;
            return;
        }
    }
}

// Keeps at most one connector per direction. The loop has no early exit, so if several parts of
// the medium share a direction, the last one in the list wins.
void TCylinderWizzardForm::chooseConnectors() {
    m_rightConnectorText.clear();
    m_leftConnectorText.clear();
    // The element media codes are the wizard's medium codes.
    const auto medium = static_cast<TElementType>(GetMedium());
    for (const QString& text : m_connectorParts) {
        TMoveDirection direction = mdTop;
        const bool ofMedium = InspectPartAs<TLDirectedConnector>(text, [&](TLDirectedConnector* connector) {
            direction = connector->GetActionDirection();
            return connector->GetElementType() == medium;
        });
        if (!ofMedium)
            continue;
        if (direction == mdRight)
            m_rightConnectorText = text;
        else if (direction == mdLeft)
            m_leftConnectorText = text;
    }
    // A single-acting cylinder keeps one connector: the right-directed one when extending, the
    // left-directed one when retracting. A double-acting one keeps both.
    if (PistonType() == ptSingleExtending)
        m_leftConnectorText.clear();
    else if (PistonType() == ptSingleRetracting)
        m_rightConnectorText.clear();
}

// --- Building ---

TLZelElement* TCylinderWizzardForm::BuildSymbol() {
    ClearPreview();
    TLZelHelpShape* root = PreviewRoot();
    TLCylinder* cylinder = GetMedium() == MediumHydraulic
                               ? TLBase::Create<TLHyCylinder>(root, root, QString())
                               : TLBase::Create<TLCylinder>(root, root, QString());
    cylinder->SetIdentification(m_descriptionEdit->text());

    // qobject_cast passes null through, so a part of another class leaves piston null and the
    // steps below go on without it.
    auto* piston = qobject_cast<TLPiston*>(
        InsertPartAt<TLZelElement>(cylinder, m_pistonComboBox->SelectedPart(), PartOrigin));
    if (piston) {
        if (PistonType() == ptSingleRetracting) {
            piston->SetMoveDirection(mdLeft);
            piston->MoveBy(10 * kMillimetre, 0);
        }
        piston->SetRodDiameter(m_rodDiameterEdit->GetAsInteger());
        piston->SetPistonDiameter(m_pistonDiameterEdit->GetAsInteger());
        piston->SetMaxStroke(m_maxStrokeEdit->GetAsInteger());
        if (m_weightCheckBox->isChecked())
            insertMass(piston);
    }
    auto* spring =
        qobject_cast<TLReturnSpring*>(InsertPartAt<TLZelElement>(cylinder, m_springText, PartOrigin));
    if (spring)
        spring->SetForce(m_forceEdit->GetAsInteger());
    QList<TLShape*> connectors;
    for (const QString& text : {m_rightConnectorText, m_leftConnectorText}) {
        if (TLShape* connector = InsertPartAt<TLZelElement>(cylinder, text, PartOrigin))
            connectors.append(connector);
    }
    addBody(cylinder, piston, connectors);
    // Taking a child out and adding it again moves it behind the body that addBody has just added;
    // the spring follows the piston and so ends up last.
    for (TLShape* drawnLast : {static_cast<TLShape*>(piston), static_cast<TLShape*>(spring)}) {
        if (drawnLast) {
            cylinder->RemoveChild(drawnLast);
            cylinder->AddChild(drawnLast);
        }
    }
    FitToParts(cylinder);
    return cylinder;
}

// The mass becomes a child of the piston, not of the cylinder. Without a usable weight part the
// piston stays as it is.
void TCylinderWizzardForm::insertMass(TLPiston* piston) {
    auto* mass = qobject_cast<TLWeight*>(InsertPartAt<TLZelElement>(piston, m_weightPart, PartOrigin));
    if (!mass)
        return;
    mass->SetWeight(m_weightEdit->GetAsInteger());
    if (piston->GetDoubleRod())
        mass->MoveBy(2 * kMillimetre, 4 * kMillimetre);
    // Done after the move above, so that the piston's bounds take in the mass at its final
    // position.
    piston->SetBoundsRect(unite(piston->GetBoundsRect(), mass->GetBoundsRect()));
}

// Draws an 18 by 8 mm body and, for a double rod, a second one directly below it. The decision
// goes by the inserted piston, not by RodCount(), so without a piston there is one body.
void TCylinderWizzardForm::addBody(TLShape* cylinder, TLPiston* piston, const QList<TLShape*>& connectors) {
    auto* draft = PreviewRoot();
    TLRectangle::CreateAt(cylinder, draft, 40 * kMillimetre, 15 * kMillimetre, 58 * kMillimetre,
                          23 * kMillimetre)
        ->SetPenWidth(PenWidth);
    if (piston && hasRod(piston) && piston->GetDoubleRod()) {
        TLRectangle::CreateAt(cylinder, draft, 40 * kMillimetre, 23 * kMillimetre, 58 * kMillimetre,
                              31 * kMillimetre)
            ->SetPenWidth(PenWidth);
        for (TLShape* connector : connectors)
            connector->MoveBy(0, DoubleRodShift);
    }
    TLText* label = TLText::CreateAt(cylinder, draft, 40 * kMillimetre, 11 * kMillimetre);
    label->SetTextHeight(3 * kMillimetre);
    label->SetPenWidth(PenWidth);
    label->SetText(m_partNumberEdit->text());
}

// On cancel partText keeps its old value. An accepted dialog with an empty text also answers
// false, but has then overwritten partText.
bool ExecuteCylinderWizard(QWidget* owner, QString& partText) {
    std::unique_ptr<TCylinderWizzardForm> wizard(TBaseForm::Create<TCylinderWizzardForm>(owner));
    if (wizard->exec() != QDialog::Accepted)
        return false;
    partText = wizard->GetSymbolText();
    return !partText.isEmpty();
}
