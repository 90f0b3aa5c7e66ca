// The I/O block dialog over two fake plug-ins: the driver and unit lists, stored names kept also when no
// plug-in offers them, the channel lists (free elements of the channel's kind, sorted by part number, the
// binding preselected), the check against one element on two channels, the binding on Ok, and a block
// that lacks a channel part.

#include "ElectricalDialogTestEnvironment.h"
#include "FakePluginState.h"
#include "PluginFiles.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/fluid/Valves.h"
#include "model/hardware/HardwareManager.h"
#include "ui/dialogs/IOBlockEditorDialog.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// Runs the dialog tests against a real hardware manager that sits over a temporary folder holding
// two fake plug-ins. The members are declared so that the manager is destroyed before the folder
// it was built on, should TearDown not have released it already.
class IOBlockDialog : public ElectricalDialogTest {
protected:
    void SetUp() override {
        ElectricalDialogTest::SetUp();
        ResetFakePlugins();
        // An ASSERT that fails here leaves SetUp at once, so no plug-in is installed and no
        // manager is built on a folder that does not exist.
        ASSERT_TRUE(folder.isValid());
        // Both plug-ins are in the folder before the manager is constructed over it. The tests
        // rely on the resulting order: KARVO has index 0 and MEMPIO index 1 in the driver list.
        plugin("ZEL_IO_A.so", "KARVO", {"box-a", "box-b"});
        plugin("ZEL_IO_B.so", "MEMPIO", {"m1"});
        manager = std::make_unique<TLHardwareManager>(folder.path());
        // The global is a plain pointer to the object the fixture owns; the dialog's driver and
        // unit lists depend on it.
        HardwareManager = manager.get();
    }
    void TearDown() override {
        // The global is cleared before the manager goes, so nothing can reach a destroyed object
        // through it. The fake plug-in state is reset last, once no manager is left that might use
        // it.
        HardwareManager = nullptr;
        manager.reset();
        ResetFakePlugins();
    }

    // Records the driver and its units under the file name first and then copies the fake plug-in
    // into the folder under that same name. The name is the link between the two, so both calls
    // must get the same one.
    void plugin(const char* fileName, const char* driver, std::vector<std::string> units) {
        FakePluginSetup setup;
        setup.driverName = driver;
        setup.units = std::move(units);
        SetUpFakePlugin(fileName, setup);
        installPlugin(fakePluginFile(), folder.path(), QString::fromLatin1(fileName));
    }

    // A block "A1" with the input channels "I0".."I7" and the output channels "O0".."O7", except missing.
    TLIOBlock* block(const QString& driver = QString(), const QString& device = QString(),
                     const QStringList& missing = {}) {
        // Each call makes a new block with the same label, so two blocks in one test are both
        // called "A1" and differ only as objects.
        auto* created = labelled<TLIOBlock>("A1");
        created->SetDriverName(driver);
        created->SetDeviceName(device);
        for (int channel = 0; channel < TLIOBlock::ChannelCount; ++channel) {
            const QString in = QStringLiteral("I%1").arg(channel);
            const QString out = QStringLiteral("O%1").arg(channel);
            // A name in the missing list suppresses just that one part: {"I5", "O2"} gives a block
            // with seven inputs and seven outputs, while the remaining channels keep their
            // numbers.
            if (!missing.contains(in))
                labelled<TLIOInBlockPart>(in, created);
            if (!missing.contains(out))
                labelled<TLIOOutBlockPart>(out, created);
        }
        return created;
    }

    QTemporaryDir folder;
    std::unique_ptr<TLHardwareManager> manager;
};

// An index of -1 beside a non-empty text is the point here: the box shows a name that is not among
// its entries, and Ok has to store the shown text, not the selected entry.
TEST_F(IOBlockDialog, StoredNamesAreShownAndKeptAlsoWhenNoPlugInOffersThem) {
    // "not connected" is a unit its known driver does not offer, so the list is still filled. With
    // "NOPE" the driver itself is unknown, so there are no units to list, yet both names must come
    // back unchanged.
    const struct {
        const char* driver;
        const char* device;
        int driverIndex;
        QStringList devices;
        int deviceIndex;
    } cases[] = {
        {"KARVO", "box-b", 0, {"box-a", "box-b"}, 1},
        {"KARVO", "not connected", 0, {"box-a", "box-b"}, -1},
        {"MEMPIO", "", 1, {"m1"}, -1},
        {"NOPE", "somewhere", -1, {}, -1},
        {"", "", -1, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.driver) + "/" + c.device);
        auto* shape = block(c.driver, c.device);
        auto dialog = open<TIOBlockEditorDialogForm>(shape);
        EXPECT_EQ(items(dialog->DriverComboBox()), (QStringList{"KARVO", "MEMPIO"}));
        EXPECT_EQ(dialog->DriverComboBox()->currentIndex(), c.driverIndex);
        EXPECT_EQ(dialog->DriverComboBox()->currentText(), c.driver);
        EXPECT_EQ(items(dialog->DeviceComboBox()), c.devices);
        EXPECT_EQ(dialog->DeviceComboBox()->currentIndex(), c.deviceIndex);
        EXPECT_EQ(dialog->DeviceComboBox()->currentText(), c.device);
        ASSERT_TRUE(ok(*dialog));
        EXPECT_EQ(shape->GetDriverName(), c.driver);
        EXPECT_EQ(shape->GetDeviceName(), c.device);
    }
}

// The old unit "box-a" belongs to KARVO and must vanish with it. MEMPIO offers a single unit, and
// even that one is not chosen on the user's behalf: the index stays -1 until "m1" is picked.
TEST_F(IOBlockDialog, ChoosingADriverListsItsUnitsWithoutSelectingOne) {
    auto* shape = block("KARVO", "box-a");
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    pick(dialog->DriverComboBox(), "MEMPIO");
    EXPECT_EQ(items(dialog->DeviceComboBox()), QStringList{"m1"});
    EXPECT_EQ(dialog->DeviceComboBox()->currentIndex(), -1);
    pick(dialog->DeviceComboBox(), "m1");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(shape->GetDriverName(), "MEMPIO");
    EXPECT_EQ(shape->GetDeviceName(), "m1");
}

TEST_F(IOBlockDialog, WithoutPlugInsTheListsAreEmptyAndChannelsCanStillBeBound) {
    // Replaces the manager that SetUp installed by none at all. The fixture still owns the object,
    // so TearDown releases it as usual.
    HardwareManager = nullptr;
    auto* shape = block("KARVO", "box-a");
    auto* button = labelled<TLFeeler>("S1");
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    EXPECT_EQ(dialog->DriverComboBox()->count(), 0);
    EXPECT_EQ(dialog->DeviceComboBox()->count(), 0);
    pick(dialog->InComboBox(0), "S1");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(shape->FindChannel(true, 0)->GetRegisteredElement(), button);
    // With no list to choose from, the stored names must still survive the Ok.
    EXPECT_EQ(shape->GetDriverName(), "KARVO");
    EXPECT_EQ(shape->GetDeviceName(), "box-a");
}

// The labels mix upper and lower case on purpose: comparing character codes would put "S2" before
// "s1" and "K3" before "k2". "1Y1" leads the outputs because digits sort before letters, and
// "kein" stands ahead of the sorted part as the entry for an unbound channel.
TEST_F(IOBlockDialog, ChannelListsOfferTheFreeElementsOfTheirKindByPartNumberIgnoringCase) {
    auto* shape = block();
    labelled<TLSwitch>("S2");
    labelled<TLSwitch>("s1");
    labelled<TLSignalLamp>("H1");
    labelled<TLRelay>("K3");
    labelled<TLRelay>("k2");
    // The magnetic control element is created as a part of the valve, so the output list also has
    // to find elements that lie inside another element.
    auto* valve = element<TLValve>();
    labelled<TLMagneticControlElement>("1Y1", valve);
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    for (int channel = 0; channel < TLIOBlock::ChannelCount; ++channel) {
        EXPECT_EQ(items(dialog->InComboBox(channel)), (QStringList{"kein", "s1", "S2"})) << channel;
        EXPECT_EQ(items(dialog->OutComboBox(channel)), (QStringList{"kein", "1Y1", "H1", "k2", "K3"}))
            << channel;
        EXPECT_EQ(dialog->InComboBox(channel)->currentText(), "kein");
    }
}

// Both blocks carry the label "A1", so the dialog must tell them apart by the object a channel
// belongs to and not by name.
TEST_F(IOBlockDialog, AnElementBoundToAnotherBlockIsNotOfferedAndOneBoundHereIsPreselected) {
    auto* shape = block();
    auto* other = block();
    auto* elsewhere = labelled<TLSwitch>("S1");
    auto* here = labelled<TLSwitch>("S2");
    other->FindChannel(true, 3)->AttachTo(elsewhere);
    shape->FindChannel(true, 5)->AttachTo(here);
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    for (int channel = 0; channel < TLIOBlock::ChannelCount; ++channel) {
        // S2 is bound to channel 5 but offered on all inputs, so that it can be moved to another
        // channel without being released first. That is also why the same element can be chosen
        // twice.
        EXPECT_EQ(items(dialog->InComboBox(channel)), (QStringList{"kein", "S2"})) << channel;
        EXPECT_EQ(dialog->InComboBox(channel)->currentText(), channel == 5 ? "S2" : "kein") << channel;
    }
}

// The driver is changed along with the faulty channels to show that the check comes before any
// storing: a refused Ok must leave the driver name as untouched as the bindings.
TEST_F(IOBlockDialog, OneElementOnTwoOutputChannelsIsRefusedAndNothingIsStored) {
    auto* shape = block("KARVO", "box-a");
    auto* lamp = labelled<TLSignalLamp>("H1");
    labelled<TLSwitch>("S1");
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    EXPECT_EQ(dialog->InComboBox(4)->findText("H1"), -1) << "input lists hold input elements only";
    pick(dialog->OutComboBox(1), "H1");
    pick(dialog->OutComboBox(4), "H1");
    pick(dialog->DriverComboBox(), "MEMPIO");
    EXPECT_FALSE(ok(*dialog));
    EXPECT_EQ(boxes->Texts("Inform"), QStringList{"Ein Element kann nur einmal verknüpft werden"});
    EXPECT_EQ(shape->FindChannel(false, 1)->GetRegisteredElement(), nullptr);
    EXPECT_EQ(shape->GetDriverName(), "KARVO");

    // The same dialog stays usable after the refusal. Freeing channel 4 leaves H1 on channel 1
    // alone, and the count of one message shows that the second Ok raised no further complaint.
    pick(dialog->OutComboBox(4), "kein");
    EXPECT_TRUE(ok(*dialog));
    EXPECT_EQ(shape->FindChannel(false, 1)->GetRegisteredElement(), lamp);
    EXPECT_EQ(boxes->Texts("Inform").size(), 1);
}

// The choices form a chain: S1 moves from input 0 to 1, which S2 held until now, and S2 moves on
// to 6. Storing must not let the release of an old channel undo a binding just made.
TEST_F(IOBlockDialog, OkBindsTheChosenElementsAndUnbindsEveryOtherChannel) {
    auto* shape = block();
    auto* first = labelled<TLSwitch>("S1");
    auto* second = labelled<TLSwitch>("S2");
    auto* lamp = labelled<TLSignalLamp>("H1");
    shape->FindChannel(true, 0)->AttachTo(first);
    shape->FindChannel(true, 1)->AttachTo(second);
    shape->FindChannel(false, 7)->AttachTo(lamp);
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    pick(dialog->InComboBox(0), "kein");
    pick(dialog->InComboBox(1), "S1");
    pick(dialog->InComboBox(6), "S2");
    pick(dialog->OutComboBox(7), "kein");
    ASSERT_TRUE(ok(*dialog));
    for (int channel = 0; channel < TLIOBlock::ChannelCount; ++channel) {
        // Input 1 expects S1, input 6 expects S2 and the remaining inputs expect nothing; no
        // output may stay bound.
        const TLZelElement* in = channel == 1 ? first : channel == 6 ? second : nullptr;
        EXPECT_EQ(shape->FindChannel(true, channel)->GetRegisteredElement(), in) << channel;
        EXPECT_EQ(shape->FindChannel(false, channel)->GetRegisteredElement(), nullptr) << channel;
    }
    // A binding is kept at both ends, so the element's own reference has to follow the move to
    // channel 1 and become null for the released lamp.
    EXPECT_EQ(first->GetIOBlockPart(), shape->FindChannel(true, 1));
    EXPECT_EQ(lamp->GetIOBlockPart(), nullptr);
}

// S1 is free and would normally be offered on the inputs, but the box for the absent "I5" must
// still list "kein" alone. The neighbouring channel 4 shows that the gap does not shift or disable
// other channels.
TEST_F(IOBlockDialog, AMissingChannelPartLeavesItsBoxDisabledWithKein) {
    auto* shape = block(QString(), QString(), {"I5", "O2"});
    auto* button = labelled<TLSwitch>("S1");
    auto dialog = open<TIOBlockEditorDialogForm>(shape);
    for (QComboBox* box : {dialog->InComboBox(5), dialog->OutComboBox(2)}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_EQ(items(box), QStringList{"kein"}) << box->objectName().toStdString();
    }
    EXPECT_TRUE(dialog->InComboBox(4)->isEnabled());
    pick(dialog->InComboBox(4), "S1");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(shape->FindChannel(true, 4)->GetRegisteredElement(), button);
    // FindChannel returns null for an absent part, and Ok must not have created one.
    EXPECT_EQ(shape->FindChannel(true, 5), nullptr);
}

} // namespace
