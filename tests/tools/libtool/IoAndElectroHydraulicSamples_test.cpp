// The electrically controlled samples, loaded as the program opens files and run step by step: the I/O
// block sample without any box (red indicator, the drawing still runs) and over the KV plug-in with a
// simulated box (its input bits operate the push buttons, the circuit's states reach its output bits);
// the tipping device, whose push buttons tip the load out stage by stage and back, which holds the load
// in between and lights the lamp of its pressure switch at the end of the stroke.

#include "DeviceStandIn.h"
#include "PluginFiles.h"
#include "tests/tools/libtool/SampleRun.h"
#include "tools/libtool/samples/IoAndElectroHydraulicSamples.h"

#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCartridgeValve.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/hardware/HardwareManager.h"
#include "model/sim/SimulationManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;

constexpr TColor red{0x0000FFu};
constexpr TColor green{0x008000u};
// The box the sample's unit name stands for: the first unit the KV plug-in finds.
constexpr int Box = 0;

class ControlledSample : public SampleRun {
protected:
    void TearDown() override {
        HardwareManager = nullptr;
        SampleRun::TearDown();
    }

    // The sample loaded as the program opens files; its row of expectations.tsv, the cylinder's stroke
    // followed in percent.
    QStringList load(const QString& name) { return SampleRun::load(name + QStringLiteral(".Zel2"), stroke); }
    // Whether the condition holds now or within the bound of steps.
    template <class Condition> bool holdsWithin(Condition condition, int bound) const {
        for (int step = 0; step < bound; ++step) {
            if (condition())
                return true;
            steps(1);
        }
        return condition();
    }
    // The status indicator in the block's header.
    static TLDisplayRect* indicatorOf(TLIOBlock* block) {
        TLShapeList found;
        block->CollectShapesOfClass(found, &TLDisplayRect::staticMetaObject, true);
        return found.isEmpty() ? nullptr : static_cast<TLDisplayRect*>(found.first());
    }

    double stroke = 0;
};

const QString ioSample = QStringLiteral("11-ea-baustein");
const QString tippingSample = QStringLiteral("12-elektrohydraulik-kippvorrichtung");

// The I/O block sample: its block, the elements its channels are bound to, as the sample shows them.
class IOBlockSample : public ControlledSample {
protected:
    void loadSample() {
        row = load(ioSample);
        block = element<TLIOBlock>();
        ASSERT_NE(block, nullptr);
        indicator = indicatorOf(block);
        ASSERT_NE(indicator, nullptr);
        const QStringList buttons = row.value(2).split(QLatin1Char(','));
        ASSERT_EQ(buttons.size(), 2);
        start = element<TLFeeler>(buttons[0]);
        signal = element<TLFeeler>(buttons[1]);
        relay = element<TLRelay>(QStringLiteral("K1"));
        lamp = element<TLSignalLamp>(QStringLiteral("H1"));
        ASSERT_TRUE(start && signal && relay && lamp);
    }

    QStringList row;
    TLIOBlock* block = nullptr;
    TLDisplayRect* indicator = nullptr;
    TLFeeler* start = nullptr;
    TLFeeler* signal = nullptr;
    TLRelay* relay = nullptr;
    TLSignalLamp* lamp = nullptr;
};

TEST_F(IOBlockSample, BindsItsChannelsToTheButtonsTheRelayTheLampAndTheSolenoid) {
    loadSample();
    EXPECT_EQ(block->GetDriverName(), QString::fromLatin1(SampleIODriverName));
    EXPECT_EQ(block->GetDeviceName(), QString::fromLatin1(SampleIOUnitName));
    const struct {
        bool input;
        int channel;
        const char* shown;
    } channels[] = {{true, 0, "S1"}, {true, 1, "S2"}, {false, 0, "K1"}, {false, 1, "H1"}, {false, 2, "1M1"}};
    for (const auto& c : channels) {
        TLIOBlockPart* part = block->FindChannel(c.input, c.channel);
        ASSERT_NE(part, nullptr) << c.shown;
        ASSERT_NE(part->GetRegisteredElement(), nullptr) << c.shown;
        EXPECT_EQ(part->GetLinkLabel()->GetText(), QString::fromLatin1(c.shown));
    }
    EXPECT_NE(qobject_cast<TLMagneticControlElement*>(block->FindChannel(false, 2)->GetRegisteredElement()),
              nullptr)
        << "the valve's solenoid reports to the box";
}

// No plug-in folder with a box: the block cannot open its unit, shows red and the drawing runs on; the
// buttons follow their channels, which read nothing, so a click on one does not close it.
TEST_F(IOBlockSample, WithoutTheBoxShowsRedAndStillRuns) {
    QTemporaryDir emptyFolder;
    TLHardwareManager noPlugins(emptyFolder.path());
    for (TLHardwareManager* manager : {static_cast<TLHardwareManager*>(nullptr), &noPlugins}) {
        HardwareManager = manager;
        loadSample();
        const TColor drawn = indicator->GetBrushColor();
        ASSERT_NO_THROW(document->StartSimulation()) << "starts without a finding";
        steps(50);
        EXPECT_FALSE(block->GetOpened());
        EXPECT_EQ(indicator->GetBrushColor(), red);
        mouse(start, true);
        steps(50);
        EXPECT_FALSE(start->GetActive()) << "the box's input, not the mouse, operates the button";
        EXPECT_FALSE(relay->IsEnergised());
        mouse(start, false);
        EXPECT_EQ(stroke, 0);
        document->StopSimulation();
        EXPECT_EQ(indicator->GetBrushColor(), drawn);
    }
}

// The program folder as the build lays it out: both I/O plug-ins, and one box at the KV plug-in's first
// unit number.
class IOBlockSampleOnBox : public IOBlockSample {
protected:
    void SetUp() override {
        IOBlockSample::SetUp();
        ASSERT_TRUE(folder.isValid());
        Libad4StandIn().Reset();
        Libad4StandIn().SetPresent(Box, true);
        Libad4StandIn().SetInput(Box, 0xFF); // inputs read inverted: all off
        installPlugin(kvPluginFile(), folder.path(), QStringLiteral("ZEL_IO_KV.so"));
        installPlugin(qmPluginFile(), folder.path(), QStringLiteral("ZEL_IO_QM.so"));
        manager = std::make_unique<TLHardwareManager>(folder.path());
        HardwareManager = manager.get();
    }
    void TearDown() override {
        IOBlockSample::TearDown();
        manager.reset();
    }

    // The box's inputs set (on bits given as they are meant, the box reads them inverted), and steps until
    // the block has read them.
    void press(uint8_t bits) {
        Libad4StandIn().SetInput(Box, static_cast<uint8_t>(~bits));
        ASSERT_TRUE(Libad4StandIn().WaitForReads(Box, Libad4StandIn().Reads(Box) + 2, 10s));
        steps(5);
    }
    // Whether the box's outputs come to show the bits (written inverted) within the bound.
    static bool outputsShow(uint8_t bits) {
        return Libad4StandIn().WaitForOutput(Box, static_cast<uint8_t>(~bits), 10s);
    }

    // The colour the channel's indicator square shows; none while it is off.
    static TColor channelLight(TLIOBlockPart* channel) {
        for (TLShape* child : channel->GetChildren()) {
            if (child->metaObject() != &TLRectangle::staticMetaObject)
                continue;
            const auto* square = static_cast<TLRectangle*>(child);
            return square->GetBrushStyle() == Cad::bsSolid ? square->GetBrushColor() : clNone;
        }
        return clNone;
    }

    QTemporaryDir folder;
    std::unique_ptr<TLHardwareManager> manager;
};

TEST_F(IOBlockSampleOnBox, NamesTheFirstDriverAndItsFirstUnit) {
    ASSERT_GE(manager->GetDriverCount(), 2);
    EXPECT_EQ(manager->GetDriverName(0), QString::fromLatin1(SampleIODriverName));
    ASSERT_GE(manager->GetUnitCount(0), 1);
    EXPECT_EQ(manager->GetUnitName(0, 0), QString::fromLatin1(SampleIOUnitName));
}

TEST_F(IOBlockSampleOnBox, TheBoxsInputsOperateTheButtonsAndTheCircuitReachesItsOutputs) {
    loadSample();
    const int count = row.value(1).toInt();
    ASSERT_NO_THROW(document->StartSimulation());
    steps(5);
    ASSERT_TRUE(block->GetOpened());
    EXPECT_EQ(indicator->GetBrushColor(), green);
    EXPECT_TRUE(outputsShow(0x00)) << "all outputs off at rest";

    press(0x01);
    EXPECT_TRUE(start->GetActive());
    EXPECT_EQ(channelLight(block->FindChannel(true, 0)), green) << "the block shows the input that is on";
    EXPECT_EQ(channelLight(block->FindChannel(true, 1)), clNone);
    EXPECT_TRUE(relay->IsEnergised());
    // K1 on output 0; its contact energises the valve's solenoid, output 2.
    EXPECT_TRUE(outputsShow(0x05));
    EXPECT_TRUE(holdsWithin([this] { return stroke == 100; }, count)) << "the valve extends the cylinder";
    EXPECT_FALSE(lamp->IsEnergised());

    press(0x02);
    EXPECT_TRUE(lamp->IsEnergised());
    EXPECT_FALSE(relay->IsEnergised());
    EXPECT_TRUE(outputsShow(0x02)) << "only the lamp, output 1";
    EXPECT_TRUE(holdsWithin([this] { return stroke == 0; }, count)) << "the spring returns the valve";

    press(0x00);
    EXPECT_TRUE(outputsShow(0x00));
    document->StopSimulation();
    EXPECT_FALSE(block->GetOpened());
}

// --- the tipping device ---

class TippingDevice : public ControlledSample {
protected:
    void loadSample() {
        const QStringList row = load(tippingSample);
        count = row.value(1).toInt();
        const QStringList buttons = row.value(2).split(QLatin1Char(','));
        ASSERT_EQ(buttons.size(), 2);
        out = element<TLFeeler>(buttons[0]);
        back = element<TLFeeler>(buttons[1]);
        lamp = element<TLSignalLamp>(QStringLiteral("H1"));
        cartridge = element<TlHyCartridgeValve>();
        ASSERT_TRUE(out && back && lamp && cartridge);
        TLShapeList found;
        element<TLCylinder>(row.value(3))
            ->CollectShapesOfClass(found, &TLTelescopePiston::staticMetaObject, true);
        ASSERT_EQ(found.size(), 2);
        const bool firstIsOuter = static_cast<TLTelescopePiston*>(found[0])->GetInner() == found[1];
        sleeve = found[firstIsOuter ? 0 : 1];
        rod = found[firstIsOuter ? 1 : 0];
    }
    // How far the sleeve and the rod inside it stand out of their rest places, in model units; measured at
    // their lower ends, as a stage's bounds reach up over the stages and the load it carries.
    std::pair<int, int> travel() const {
        return {m_sleeveEnd - sleeve->GetBoundsRect().bottom, m_rodEnd - rod->GetBoundsRect().bottom};
    }
    void remember() {
        m_sleeveEnd = sleeve->GetBoundsRect().bottom;
        m_rodEnd = rod->GetBoundsRect().bottom;
    }

    int count = 0;
    TLFeeler* out = nullptr;
    TLFeeler* back = nullptr;
    TLSignalLamp* lamp = nullptr;
    TlHyCartridgeValve* cartridge = nullptr;
    TLShape* sleeve = nullptr;
    TLShape* rod = nullptr;

private:
    int m_sleeveEnd = 0;
    int m_rodEnd = 0;
};

TEST_F(TippingDevice, TipsOutStageByStageHoldsTheLoadAndLightsTheLampAtTheEnd) {
    loadSample();
    remember();
    ASSERT_NO_THROW(document->StartSimulation());
    steps(count / 10);
    EXPECT_EQ(stroke, 0) << "at rest";

    EXPECT_FALSE(cartridge->IsOpen()) << "the pump's oil stands at the closed valve";

    // Out with S1 held: the sleeve first, then the rod out of the sleeve.
    mouse(out, true);
    bool cartridgeOpened = false;
    bool rodBeforeSleeve = false;
    bool sleeveAfterRod = false;
    std::pair<int, int> last = travel();
    ASSERT_TRUE(holdsWithin(
        [&] {
            const std::pair<int, int> now = travel();
            const bool sleeveMoved = now.first != last.first;
            const bool rodMoved = now.second - now.first != last.second - last.first;
            rodBeforeSleeve = rodBeforeSleeve || (rodMoved && now.first == 0);
            cartridgeOpened = cartridgeOpened || cartridge->IsOpen();
            sleeveAfterRod = sleeveAfterRod || (sleeveMoved && last.second - last.first != 0);
            last = now;
            return stroke >= 70;
        },
        count))
        << "tipping out";
    EXPECT_FALSE(rodBeforeSleeve) << "the rod left the sleeve before the sleeve moved";
    EXPECT_FALSE(sleeveAfterRod) << "the sleeve moved after the rod had left it";
    EXPECT_TRUE(cartridgeOpened) << "the cartridge valve lets the pump's oil through";
    EXPECT_GT(travel().first, 0);
    EXPECT_GT(travel().second, travel().first);
    EXPECT_FALSE(lamp->IsEnergised()) << "not yet at the end";

    // Let go half way: the check valve holds the load.
    mouse(out, false);
    steps(count / 10);
    const double held = stroke;
    steps(count / 2);
    EXPECT_NEAR(stroke, held, 0.5) << "the load holds";
    EXPECT_FALSE(cartridge->IsOpen()) << "its pilot X joined to B closes it once B stands still";
    EXPECT_LT(stroke, 100);
    EXPECT_FALSE(lamp->IsEnergised());

    mouse(out, true);
    EXPECT_TRUE(holdsWithin([this] { return stroke == 100; }, count)) << "out to the end";
    EXPECT_TRUE(holdsWithin([this] { return lamp->IsEnergised(); }, count / 2))
        << "the pressure rises at the end and the pressure switch lights the lamp";
    mouse(out, false);
    steps(count / 10);
    EXPECT_EQ(stroke, 100) << "held at the end";

    // Back with S2 held.
    mouse(back, true);
    EXPECT_TRUE(holdsWithin([this] { return stroke == 0; }, count)) << "tipped back";
    EXPECT_FALSE(lamp->IsEnergised());
    mouse(back, false);
    EXPECT_EQ(travel(), std::make_pair(0, 0));
    document->StopSimulation();
}

// Each relay's break contact lies in the other relay's coil path: while one button is held, the other one
// leaves its relay off, so the valve's two solenoids are never energised together.
TEST_F(TippingDevice, TheRelaysLockEachOtherOut) {
    loadSample();
    auto* outRelay = element<TLRelay>(QStringLiteral("K1"));
    auto* backRelay = element<TLRelay>(QStringLiteral("K2"));
    ASSERT_TRUE(outRelay && backRelay);
    ASSERT_NO_THROW(document->StartSimulation());
    const std::pair<TLFeeler*, TLFeeler*> orders[] = {{out, back}, {back, out}};
    for (const auto& [first, second] : orders) {
        TLRelay* firstRelay = first == out ? outRelay : backRelay;
        mouse(first, true);
        EXPECT_TRUE(holdsWithin([firstRelay] { return firstRelay->IsEnergised(); }, count / 10));
        mouse(second, true);
        steps(count / 10);
        EXPECT_TRUE(firstRelay->IsEnergised());
        EXPECT_FALSE(outRelay->IsEnergised() && backRelay->IsEnergised()) << "both relays at once";
        mouse(second, false);
        mouse(first, false);
        steps(count / 10);
    }
    document->StopSimulation();
}

} // namespace
