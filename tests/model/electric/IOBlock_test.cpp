// The I/O block and its channels: channel numbers from part numbers, the link labels, the GRAFCET names,
// a block without hardware, and a block over the KV plug-in and a simulated box, whose inputs the block
// reads in its step and whose outputs it writes at its next step.

#include "DeviceStandIn.h"
#include "PluginFiles.h"
#include "cad/routines/Units.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/hardware/HardwareManager.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

#include <QTemporaryDir>

#include <memory>

namespace {

using namespace std::chrono_literals;

// Follows signals through an I/O block, between its channels and a device. Preparing a run binds
// the channels by their part numbers and tries to open the device. After that the block passes
// inputs and outputs on only in its own SimulateAt. Tests with the simulated box therefore change
// a signal, wait for the polling thread, step the block and then look at the result. The tests on
// IOBlockTest need no device and cover naming, binding, labels and the behaviour when nothing can
// be opened.
constexpr int Box = 1;
constexpr TColor clGreen{0x008000u};
constexpr TColor clRed{0x0000FFu};
constexpr TColor clYellow{0x00FFFFu};
constexpr TColor clBlue{0xFF0000u}; // the simulated box, listed by the KV plug-in as "mempiousb:1"

class IOBlockTest : public ElectricTest {
protected:
    void TearDown() override {
        // The pointer is global and may still hold a manager that was local to a test, so it must
        // not be carried over into the next one.
        HardwareManager = nullptr;
        ElectricTest::TearDown();
    }

    // A block with its indicator, "A1" as part number.
    TLIOBlock* block(const QString& driver = QString(), const QString& device = QString()) {
        auto* created = element<TLIOBlock>();
        label(created, "A1");
        created->SetBoundsRect({0, 0, 20 * kMillimetre, 40 * kMillimetre});
        // The fixture remembers the indicator of the latest block only. It starts yellow, which is
        // the colour expected again once a run has stopped.
        indicator = element<TLDisplayRect>(created);
        indicator->SetBrushColor(clYellow);
        created->SetDriverName(driver);
        created->SetDeviceName(device);
        return created;
    }

    // A channel of owner named partNumber, with its link label and its indicator.
    template <class T> T* channel(TLShape* owner, const QString& partNumber) {
        auto* created = element<T>(owner);
        created->SetBoundsRect({0, 0, 5 * kMillimetre, 5 * kMillimetre});
        label(created, partNumber);
        auto* link = element<TLRegPartNumberText>(created);
        link->SetBoundsRect({0, 0, 6 * kMillimetre, 3 * kMillimetre});
        element<TLRectangle>(created);
        return created;
    }

    static TLRectangle* indicatorOf(TLIOBlockPart* part) {
        // The class is compared exactly, because a cast would also accept classes derived from
        // TLRectangle. A channel without a plain rectangle gives null.
        for (TLShape* child : part->GetChildren())
            if (child->metaObject() == &TLRectangle::staticMetaObject)
                return static_cast<TLRectangle*>(child);
        return nullptr;
    }

    TLDisplayRect* indicator = nullptr;
};

// A test folder holding the KV plug-in, whose manager is the program's one, and box 1 present.
class IOBlockOnBox : public IOBlockTest {
protected:
    void SetUp() override {
        IOBlockTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        Libad4StandIn().Reset();
        Libad4StandIn().SetPresent(Box, true);
        Libad4StandIn().SetInput(Box, 0xFF); // the box reads its inputs inverted: all off
        installPlugin(kvPluginFile(), folder.path(), QStringLiteral("ZEL_IO_KV.so"));
        manager = std::make_unique<TLHardwareManager>(folder.path());
        HardwareManager = manager.get();
    }
    void TearDown() override {
        // The base clears the global pointer before the manager is destroyed, so the pointer never
        // refers to a manager that is gone.
        IOBlockTest::TearDown();
        manager.reset();
    }

    // Waits until the plug-in's polling thread has read the box at least twice more.
    static void awaitPolls() {
        // One read may already have been under way when the test changed the input. The second
        // further read must have begun later, so it sees the new level.
        ASSERT_TRUE(Libad4StandIn().WaitForReads(Box, Libad4StandIn().Reads(Box) + 2, 10s));
    }

    QTemporaryDir folder;
    std::unique_ptr<TLHardwareManager> manager;
};

} // namespace

TEST_F(IOBlockTest, AChannelIsBoundByTheNumberOfItsPartNumber) {
    const struct {
        const char* partNumber;
        int channel;
    } cases[] = {{"I3", 3},  {"i5", 5},   {"o0", 0}, {"O7", 7}, {"4", 4},  {"X2", -1},
                 {"I9", -1}, {"I-1", -1}, {"I", -1}, {"", -1},  {"Ix", -1}};
    TLIOBlock* owner = block();
    for (const auto& c : cases) {
        auto* part = channel<TLIOInBlockPart>(owner, c.partNumber);
        prepare({owner});
        EXPECT_EQ(part->GetChannel(), c.channel) << c.partNumber;
        EXPECT_EQ(part->GetBound(), c.channel != -1) << c.partNumber;
    }
    // The part number is a valid one, so only the place outside a block can keep this channel
    // unbound.
    auto* stray = channel<TLIOInBlockPart>(layer, "I1");
    prepare({stray});
    EXPECT_FALSE(stray->GetBound()) << "a channel outside a block";
}

TEST_F(IOBlockTest, WithoutHardwareTheBlockShowsRedReadsFalseAndDropsItsOutputs) {
    QTemporaryDir emptyFolder;
    TLHardwareManager emptyManager(emptyFolder.path());
    const struct {
        const char* title;
        TLHardwareManager* manager;
        const char* driver;
        const char* device;
    } cases[] = {
        {"no manager", nullptr, "KARVO", "mempiousb:1"},
        {"no plug-in", &emptyManager, "KARVO", "mempiousb:1"},
        {"no names", &emptyManager, "", ""},
    };
    for (const auto& c : cases) {
        // Frees the block and channels of the previous case, so each case starts with new shapes.
        layer->ClearChildren();
        HardwareManager = c.manager;
        TLIOBlock* owner = block(c.driver, c.device);
        auto* input = channel<TLIOInBlockPart>(owner, "I0");
        auto* output = channel<TLIOOutBlockPart>(owner, "O0");
        prepare({owner});
        EXPECT_FALSE(owner->GetOpened()) << c.title;
        EXPECT_EQ(indicator->GetBrushColor(), clRed) << c.title;
        owner->SimulateAt(0);
        // Asks for every channel number, including those that have no channel shape in the block.
        for (int i = 0; i < TLIOBlock::ChannelCount; ++i)
            EXPECT_FALSE(owner->GetInput(i)) << c.title;
        EXPECT_FALSE(input->GetBoolValue());
        output->SetBoolValue(true);
        EXPECT_TRUE(output->GetState()) << "the state is kept even when it goes nowhere";
        owner->EndSimulation();
        owner->StopSimulation();
        EXPECT_EQ(indicator->GetBrushColor(), clYellow) << c.title;
    }
}

TEST_F(IOBlockTest, AnOutputChannelChangesOnlyWhenBoundAndOnlyOnAChange) {
    TLIOBlock* owner = block();
    auto* bound = channel<TLIOOutBlockPart>(owner, "O2");
    auto* unbound = channel<TLIOOutBlockPart>(owner, "X2");
    auto* bare = element<TLIOOutBlockPart>(owner); // no indicator: only the colouring is skipped
    label(bare, "O3");
    prepare({owner});
    unbound->SetBoolValue(true);
    EXPECT_FALSE(unbound->GetState());
    TLRectangle* lamp = indicatorOf(bound);
    // Blue is a colour that no state of the channel uses, so it survives only if the next call
    // leaves the indicator alone.
    lamp->SetBrushColor(clBlue);
    bound->SetBoolValue(false);
    EXPECT_EQ(lamp->GetBrushColor(), clBlue) << "setting the current state touches nothing";
    // Any value but 0 counts as on, here 5.
    bound->SetIntegerValue(5);
    EXPECT_TRUE(bound->GetState());
    EXPECT_EQ(lamp->GetBrushColor(), clGreen);
    EXPECT_EQ(lamp->GetBrushStyle(), Cad::bsSolid);
    bound->SetBoolValue(false);
    EXPECT_EQ(lamp->GetBrushStyle(), Cad::bsClear);
    bare->SetBoolValue(true);
    EXPECT_TRUE(bare->GetState());
    owner->EndSimulation();
    EXPECT_EQ(lamp->GetBrushColor(), clNone);
    // Switched on between two runs, so that a state kept into the next run would show. Setting the
    // current state does nothing, so an output still on from before would swallow the first on of
    // the new run.
    bound->SetBoolValue(true);
    prepare({owner});
    EXPECT_FALSE(bound->GetState()) << "a run starts with every output off, so the first on reaches the unit";
}

TEST_F(IOBlockTest, ChannelsAreGrafcetVariablesNamedByBlockAndChannel) {
    TLIOBlock* owner = block();
    auto* input = channel<TLIOInBlockPart>(owner, "I3");
    auto* output = channel<TLIOOutBlockPart>(owner, "O0");
    EXPECT_EQ(input->GetVarName(), QStringLiteral("A1I3"));
    EXPECT_EQ(output->GetVarName(), QStringLiteral("A1O0"));
    EXPECT_EQ(input->GetPreName(), QStringLiteral("A1"));
    // The first argument chooses inputs (true) or outputs (false). Channel 3 exists only as an
    // input and 0 only as an output, so the crossed searches below find nothing.
    EXPECT_EQ(owner->FindChannel(true, 3), input);
    EXPECT_EQ(owner->FindChannel(false, 0), output);
    EXPECT_EQ(owner->FindChannel(false, 3), nullptr);
    EXPECT_EQ(owner->FindChannel(true, 0), nullptr);
    auto* lowerCase = channel<TLIOInBlockPart>(owner, "i2");
    EXPECT_EQ(owner->FindChannel(true, 2), nullptr) << "the dialog looks for upper-case names only";
    prepare({owner});
    EXPECT_EQ(lowerCase->GetChannel(), 2) << "while a run binds either case";
}

TEST_F(IOBlockTest, TheLinkLabelShowsTheBoundElementOnItsSideOfTheChannel) {
    TLIOBlock* owner = block();
    auto* output = channel<TLIOOutBlockPart>(owner, "O1");
    auto* input = channel<TLIOInBlockPart>(owner, "I1");
    auto* relay = element<TLRelay>();
    label(relay, "K7");
    auto* button = element<TLFeeler>();
    label(button, "S2");
    // The link is made from the element's side, and the channel must show the partner's part
    // number without a run being prepared.
    relay->AttachTo(output);
    button->AttachTo(input);
    ASSERT_EQ(output->GetRegisteredElement(), relay);
    EXPECT_EQ(output->GetLinkLabel()->GetText(), QStringLiteral("K7"));
    EXPECT_EQ(output->GetLinkLabel()->GetLeft(), output->GetRight() + 2 * kMillimetre);
    EXPECT_EQ(input->GetLinkLabel()->GetText(), QStringLiteral("S2"));
    EXPECT_EQ(input->GetLinkLabel()->GetLeft(),
              input->GetLeft() - input->GetLinkLabel()->GetWidth() - 2 * kMillimetre);
    // Renaming a linked element has to reach the channel's label at once, without attaching it
    // again.
    relay->SetPartNumber("K8");
    EXPECT_EQ(output->GetLinkLabel()->GetText(), QStringLiteral("K8"));

    // The block is written first, so it is child 0 of the root after reading. The relay and the
    // button must be in the same text, or the channels' references would have nothing to point to.
    const QString written = owner->SaveToString() + relay->SaveToString() + button->SaveToString();
    EXPECT_TRUE(written.contains("#RegisteredElement"));
    // Reading frees the layer's shapes first, so owner, relay, button and both channels must not
    // be used below this line.
    const TLOwned<TLHelpShape> root = readAfresh(written);
    auto* readBlock = qobject_cast<TLIOBlock*>(root->GetChild(0));
    ASSERT_TRUE(readBlock);
    TLIOBlockPart* readOutput = readBlock->FindChannel(false, 1);
    ASSERT_TRUE(readOutput);
    EXPECT_EQ(readOutput->GetLinkLabel()->GetText(), QStringLiteral("K8")) << "linked again after reading";
    // A channel without a partner shows an empty label.
    readOutput->Detach();
    EXPECT_EQ(readOutput->GetLinkLabel()->GetText(), QString());
    EXPECT_EQ(readOutput->GetRegisteredElement(), nullptr);
}

TEST_F(IOBlockOnBox, TheBlockReadsTheBoxInItsStepAndWritesAnOutputAtItsNextStep) {
    TLIOBlock* owner = block(QStringLiteral("KARVO"), QStringLiteral("mempiousb:1"));
    auto* input = channel<TLIOInBlockPart>(owner, "I3");
    auto* output = channel<TLIOOutBlockPart>(owner, "O0");
    prepare({owner});
    ASSERT_TRUE(owner->GetOpened());
    EXPECT_EQ(indicator->GetBrushColor(), clGreen);
    ASSERT_TRUE(Libad4StandIn().WaitForOutput(Box, 0xFF, 10s)) << "all outputs start off";

    // The levels are inverted, so a cleared bit means on: ~(1 << 3) is 0xF7 and switches on input
    // 3 alone.
    Libad4StandIn().SetInput(Box, static_cast<uint8_t>(~(1u << 3)));
    awaitPolls();
    EXPECT_FALSE(input->GetBoolValue()) << "read only in the block's step";
    // The block has to step before its channel. It fetches the inputs from the device, and the
    // channel then takes its value and colour from the block.
    owner->SimulateAt(10);
    input->SimulateAt(10);
    EXPECT_TRUE(input->GetBoolValue());
    EXPECT_EQ(input->GetIntValue(), 1);
    EXPECT_EQ(indicatorOf(input)->GetBrushColor(), clGreen);

    output->SetBoolValue(true);
    awaitPolls();
    EXPECT_EQ(Libad4StandIn().Output(Box), 0xFF) << "the output waits for the block's next step";
    owner->SimulateAt(20);
    // Output 0 on clears bit 0, which turns 0xFF into 0xFE. The wait is needed because the box may
    // receive the value only after SimulateAt has returned.
    ASSERT_TRUE(Libad4StandIn().WaitForOutput(Box, 0xFE, 10s));

    owner->EndSimulation();
    owner->StopSimulation();
    EXPECT_FALSE(owner->GetOpened());
    // Read without waiting, so the outputs must already be off when the calls that end the run
    // return.
    EXPECT_EQ(Libad4StandIn().Output(Box), 0xFF) << "closing turns every output off";
    EXPECT_EQ(indicator->GetBrushColor(), clYellow);
}

TEST_F(IOBlockOnBox, AnUnknownDeviceOfAKnownDriverShowsRedAndReadsFalse) {
    // With inverted levels 0x00 means that all inputs are on. The false values expected below can
    // therefore not come from the box.
    Libad4StandIn().SetInput(Box, 0x00);
    TLIOBlock* owner = block(QStringLiteral("KARVO"), QStringLiteral("nothing:9"));
    prepare({owner});
    owner->SimulateAt(10);
    EXPECT_FALSE(owner->GetOpened());
    EXPECT_EQ(indicator->GetBrushColor(), clRed);
    for (int i = 0; i < TLIOBlock::ChannelCount; ++i)
        EXPECT_FALSE(owner->GetInput(i));
}

TEST_F(IOBlockOnBox, ARelayDrivesItsOutputChannelAndAnInputChannelDrivesItsSwitch) {
    TLIOBlock* owner = block(QStringLiteral("KARVO"), QStringLiteral("mempiousb:1"));
    auto* input = channel<TLIOInBlockPart>(owner, "I0");
    auto* output = channel<TLIOOutBlockPart>(owner, "O5");
    auto* relay = element<TLRelay>();
    auto* button = element<TLFeeler>();
    state(button, false, true);
    relay->AttachTo(output);
    button->AttachTo(input);
    prepare({owner, relay, button});

    relay->SetBoolValue(true); // unwired: the coil follows its GRAFCET value
    // The relay's own step hands the coil's state to the linked channel. The block's step after it
    // sends it out, as 0xDF for output 5.
    relay->SimulateAt(10);
    EXPECT_TRUE(output->GetState());
    owner->SimulateAt(20);
    ASSERT_TRUE(Libad4StandIn().WaitForOutput(Box, static_cast<uint8_t>(~(1u << 5)), 10s));

    Libad4StandIn().SetInput(Box, 0xFE);
    awaitPolls();
    // Stepped before the button, so that the button finds input 0, on at level 0xFE, already
    // fetched.
    owner->SimulateAt(30);
    // Pressing and releasing leaves the button up as far as the mouse goes, so it can be active
    // only through its channel.
    button->SimulationMouseDown(0, 0, Qt::NoModifier);
    button->SimulationMouseUp();
    button->SimulateAt(30);
    EXPECT_TRUE(button->GetActive()) << "the switch follows its channel, not the mouse";
    owner->EndSimulation();
    owner->StopSimulation();
}
