#pragma once

// TIOBlockEditorDialogForm ("IO-Interface-Konfigurator"): the property dialog of the I/O block. It chooses
// the driver (a loaded plug-in) and the unit the block talks to, and the element of the drawing that each
// of the eight input and eight output channels drives or reports. The drivers and units come from the
// program's hardware manager; without one, or without plug-ins, both lists are empty and names can still
// be typed.
//
// A stored driver or device name that no loaded plug-in offers stays in its box as text, so Ok keeps it
// unless the user changes it. A channel whose part is missing from the block has a disabled box holding
// only "kein"; loading, checking and applying skip it.

#include "ui/dialogs/ZelElementEditorDialog.h"

#include <array>

class QComboBox;
class TLIOBlock;
class TLIOBlockPart;

class TIOBlockEditorDialogForm : public TSimulatableEditorDialogForm {
    Q_OBJECT
public:
    static constexpr int ChannelCount = 8;

    explicit TIOBlockEditorDialogForm(QWidget* owner = nullptr);

    // Inherited, then the driver and device names, and every channel's list of free elements of its kind
    // with the current binding selected.
    void LoadShape(TLShape* shape) override;

    // The device list is refilled with the units of the selected driver (emptied without one).
    void DriverComboBoxChange();

    QComboBox* DriverComboBox() const { return m_driverComboBox; }
    QComboBox* DeviceComboBox() const { return m_deviceComboBox; }
    QComboBox* InComboBox(int channel) const { return m_inComboBoxes.at(channel); }
    QComboBox* OutComboBox(int channel) const { return m_outComboBoxes.at(channel); }

protected:
    // Inherited; then no element may be chosen for two channels of one direction: "Ein Element kann nur
    // einmal verknüpft werden".
    bool Validate() override;
    // Inherited; the names as shown; every channel unlinked, then linked to its chosen element.
    void Apply() override;

private:
    using TChannelBoxes = std::array<QComboBox*, ChannelCount>;

    QWidget* buildChannelGroup();
    void fillDrivers();
    void loadNames(const TLIOBlock& block);
    // The elements of the block's drawing that can serve a channel of the direction and are not bound to
    // a channel of another block, sorted by part number.
    QList<TLZelElement*> freeElements(const TLIOBlock& block, bool isInput) const;
    void loadChannels(const TLIOBlock& block, bool isInput);
    static bool choosesAnElementTwice(const TChannelBoxes& boxes);
    void unlinkChannels(const TLIOBlock& block, bool isInput) const;
    void linkChannels(const TLIOBlock& block, bool isInput) const;
    const TChannelBoxes& boxes(bool isInput) const { return isInput ? m_inComboBoxes : m_outComboBoxes; }

    QComboBox* m_driverComboBox = nullptr;
    QComboBox* m_deviceComboBox = nullptr;
    TChannelBoxes m_inComboBoxes{};
    TChannelBoxes m_outComboBoxes{};
};
