/*
 * Shows an I/O block's settings in combo boxes and stores them back. The constructor creates the
 * boxes and lists the drivers; loading then shows the block's names and offers each channel the
 * elements found in its drawing. Choosing a driver refills the device list, so a device name has
 * to be shown after the driver. On acceptance the choices are checked for duplicates first, then
 * the names are stored and the links rebuilt from nothing.
 */
#include "ui/dialogs/IOBlockEditorDialog.h"

#include "cad/editing/Layer.h"
#include "model/electric/IOBlock.h"
#include "model/elements/ElementInterfaces.h"
#include "model/hardware/HardwareManager.h"
#include "ui/MessageBoxService.h"
#include "ui/dialogs/ElectricalEditorDialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// These names join two places: buildChannelGroup gives them to the boxes and the constructor finds
// the boxes by them. Input channel 3 gives InComboBox3, output channel 3 OutComboBox3.
QString channelBoxName(bool isInput, int channel) {
    return (isInput ? QStringLiteral("InComboBox") : QStringLiteral("OutComboBox")) +
           QString::number(channel);
}

// Whether shape lies inside owner's subtree.
bool liesInside(const TLShape* shape, const TLShape* owner) {
    // The walk starts at shape itself, so a shape counts as lying inside itself. A null shape
    // gives false.
    for (const TLShape* each = shape; each; each = each->GetOwner())
        if (each == owner)
            return true;
    return false;
}

// Where the block's channel elements are searched: its layer, else the topmost shape above it.
TLShape* searchRoot(const TLIOBlock& block) {
    if (TLLayer* layer = block.GetLayer())
        return layer;
    // The cast is needed because the root is returned for a search on a mutable shape. A block
    // without an owner is its own root, so only its own subtree is searched.
    TLShape* root = const_cast<TLIOBlock*>(&block);
    while (root->GetOwner())
        root = root->GetOwner();
    return root;
}

QComboBox* editableBox(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    // Without this, pressing Enter would add the typed text as an item without a number in its
    // data, and DriverComboBoxChange would read that as driver 0.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Selects the item whose text is exactly name (none when there is none) and shows name as the text.
void showName(QComboBox* box, const QString& name) {
    // With no match the index becomes -1, which also clears the text of an editable box. The text
    // therefore has to be set after the index.
    box->setCurrentIndex(box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(name);
}

} // namespace

TIOBlockEditorDialogForm::TIOBlockEditorDialogForm(QWidget* owner) : TSimulatableEditorDialogForm(owner) {
    setWindowTitle(tr("IO-Interface-Konfigurator"));
    PaintBoxPanel()->hide();
    m_driverComboBox = editableBox(QStringLiteral("DriverComboBox"));
    AddPropertyRow(tr("Geräteklasse"), m_driverComboBox);
    m_deviceComboBox = editableBox(QStringLiteral("DeviceComboBox"));
    AddPropertyRow(tr("Gerät"), m_deviceComboBox);
    AddPropertyRow(QString(), buildChannelGroup());
    for (int channel = 0; channel < ChannelCount; ++channel) {
        // findChild sees only descendants of the dialog, so the group must already sit in a row. A
        // box that is not found would leave a null pointer, which loadChannels dereferences.
        m_inComboBoxes[channel] = findChild<QComboBox*>(channelBoxName(true, channel));
        m_outComboBoxes[channel] = findChild<QComboBox*>(channelBoxName(false, channel));
    }
    fillDrivers();
    connect(m_driverComboBox, &QComboBox::currentIndexChanged, this,
            &TIOBlockEditorDialogForm::DriverComboBoxChange);
    DriverComboBoxChange();
}

QWidget* TIOBlockEditorDialogForm::buildChannelGroup() {
    auto* group = new QGroupBox(tr("Zuordnung der Kanäle"));
    auto* grid = new QGridLayout(group);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        for (const bool isInput : {true, false}) {
            auto* box = new QComboBox;
            box->setObjectName(channelBoxName(isInput, channel));
            ElementChooser::Reset(box);
            const QString caption =
                (isInput ? QStringLiteral("In %1") : QStringLiteral("Out %1")).arg(channel);
            const int column = isInput ? 0 : 2;
            // Each channel has its own row: inputs use columns 0 and 1, outputs 2 and 3. Output 5
            // has its label at row 5, column 2, and its box at column 3.
            grid->addWidget(new QLabel(caption), channel, column);
            grid->addWidget(box, channel, column + 1);
        }
    }
    return group;
}

void TIOBlockEditorDialogForm::fillDrivers() {
    // Adding the first item to an empty combo box selects it. The blocker hides that passing
    // selection from listeners, and the index is set back to -1 below.
    const QSignalBlocker blocker(m_driverComboBox);
    m_driverComboBox->clear();
    if (!HardwareManager)
        return;
    for (int driver = 0; driver < HardwareManager->GetDriverCount(); ++driver)
        m_driverComboBox->addItem(HardwareManager->GetDriverName(driver), driver);
    m_driverComboBox->setCurrentIndex(-1);
    m_driverComboBox->setEditText(QString());
}

void TIOBlockEditorDialogForm::DriverComboBoxChange() {
    // Clearing comes before the early return, so units of the previous driver cannot remain when
    // the new text matches no driver.
    m_deviceComboBox->clear();
    const int index = m_driverComboBox->currentIndex();
    if (index < 0 || !HardwareManager)
        return;
    const int driver = m_driverComboBox->itemData(index).toInt();
    for (int unit = 0; unit < HardwareManager->GetUnitCount(driver); ++unit)
        m_deviceComboBox->addItem(HardwareManager->GetUnitName(driver, unit), unit);
    // The first unit added was selected by the box itself. Left so, Apply would store its name
    // although nobody had picked it.
    m_deviceComboBox->setCurrentIndex(-1);
    m_deviceComboBox->setEditText(QString());
}

void TIOBlockEditorDialogForm::LoadShape(TLShape* shape) {
    TSimulatableEditorDialogForm::LoadShape(shape);
    const auto* block = qobject_cast<const TLIOBlock*>(shape);
    if (!block)
        return;
    loadNames(*block);
    loadChannels(*block, true);
    loadChannels(*block, false);
}

void TIOBlockEditorDialogForm::loadNames(const TLIOBlock& block) {
    if (!block.GetDriverName().isEmpty()) {
        {
            // An unknown name may leave the index at -1 and so cause no signal. With signals
            // blocked and the refill called by hand, the device list is rebuilt exactly once in
            // either case.
            const QSignalBlocker blocker(m_driverComboBox);
            showName(m_driverComboBox, block.GetDriverName());
        }
        DriverComboBoxChange();
    }
    if (!block.GetDeviceName().isEmpty())
        showName(m_deviceComboBox, block.GetDeviceName());
}

QList<TLZelElement*> TIOBlockEditorDialogForm::freeElements(const TLIOBlock& block, bool isInput) const {
    TLShapeList shapes;
    const TLInterfaceId kind =
        isInput ? TLInterfaceId::Of<IIOInputElement>() : TLInterfaceId::Of<IIOOutputElement>();
    searchRoot(block)->CollectShapesWithInterface(shapes, kind, true);
    QList<TLZelElement*> elements;
    for (TLShape* shape : shapes) {
        // The result is used unchecked, so every shape collected for kind must also implement
        // IIOElement.
        auto* io = dynamic_cast<IIOElement*>(shape);
        const TLZelElement* channel = io->GetIOBlockPart();
        // Elements bound to this block's own channels stay in the list. Otherwise the current
        // binding could not be selected, nor two channels exchange their elements.
        if (channel && !liesInside(channel, &block))
            continue; // bound to a channel of another block
        if (TLZelElement* element = io->GetElement(); element && !elements.contains(element))
            elements.append(element);
    }
    TPartNumberComparer::Sort(elements);
    return elements;
}

void TIOBlockEditorDialogForm::loadChannels(const TLIOBlock& block, bool isInput) {
    const QList<TLZelElement*> elements = freeElements(block, isInput);
    for (int channel = 0; channel < ChannelCount; ++channel) {
        QComboBox* box = boxes(isInput)[channel];
        ElementChooser::Reset(box);
        const TLIOBlockPart* part = block.FindChannel(isInput, channel);
        box->setEnabled(part != nullptr);
        if (!part)
            continue;
        // The list is filled before the selection, so that the registered element can be found in
        // it.
        for (TLZelElement* element : elements)
            ElementChooser::Add(box, element);
        ElementChooser::Select(box, part->GetRegisteredElement());
    }
}

bool TIOBlockEditorDialogForm::choosesAnElementTwice(const TChannelBoxes& boxes) {
    // Called once per direction: A on In 0 and In 3 is reported when box 3 is reached, while A on
    // In 0 and Out 0 passes. Boxes without an element are skipped, so many channels may stay
    // unlinked.
    QList<const TLZelElement*> chosen;
    for (const QComboBox* box : boxes) {
        const TLZelElement* element = ElementChooser::Chosen(box);
        if (!element)
            continue;
        if (chosen.contains(element))
            return true;
        chosen.append(element);
    }
    return false;
}

bool TIOBlockEditorDialogForm::Validate() {
    if (!TSimulatableEditorDialogForm::Validate())
        return false;
    if (choosesAnElementTwice(m_inComboBoxes) || choosesAnElementTwice(m_outComboBoxes)) {
        MessageBoxes().Inform(this, tr("Ein Element kann nur einmal verknüpft werden"));
        return false;
    }
    return true;
}

void TIOBlockEditorDialogForm::unlinkChannels(const TLIOBlock& block, bool isInput) const {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        TLIOBlockPart* part = block.FindChannel(isInput, channel);
        if (!part)
            continue;
        if (TLZelElement* registered = part->GetRegisteredElement())
            part->DetachFrom(registered);
    }
}

void TIOBlockEditorDialogForm::linkChannels(const TLIOBlock& block, bool isInput) const {
    for (int channel = 0; channel < ChannelCount; ++channel) {
        TLIOBlockPart* part = block.FindChannel(isInput, channel);
        // A channel without a chosen element is left as unlinkChannels made it, which is how a
        // binding is removed.
        TLZelElement* chosen = ElementChooser::Chosen(boxes(isInput)[channel]);
        if (part && chosen)
            part->AttachTo(chosen);
    }
}

void TIOBlockEditorDialogForm::Apply() {
    TSimulatableEditorDialogForm::Apply();
    auto* block = qobject_cast<TLIOBlock*>(Shape());
    if (!block)
        return;
    block->SetDriverName(m_driverComboBox->currentText());
    block->SetDeviceName(m_deviceComboBox->currentText());
    // Both directions are released before anything is linked. If In 0 holds A and In 1 holds B and
    // the user swaps them, B is then no longer held by In 1 when In 0 takes it.
    unlinkChannels(*block, true);
    unlinkChannels(*block, false);
    linkChannels(*block, true);
    linkChannels(*block, false);
}
