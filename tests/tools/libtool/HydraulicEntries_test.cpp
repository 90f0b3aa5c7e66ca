// The shipped hydraulic entries piped as a trainer pipes them, each family doing what its symbol
// promises: a directional valve passes the supply to its working port when its solenoid is operated, a
// cylinder driven through a valve by the power unit runs out and back, the telescope runs out stage by
// stage, pressure valves hold their setting, check valves open backwards only with pilot pressure, the
// motor shows both directions, the power unit delivers at P and takes oil back at T, shut-off valves
// toggle under the mouse while running, and the pressure switch switches at its pressure.

#include "tests/support/cad/TestMouse.h"
#include "tests/tools/libtool/EntryDocumentTest.h"
#include "tests/tools/libtool/LibraryData.h"

#include "cad/shapes/Arc.h"
#include "model/document/ZelDraft.h"
#include "model/electric/MagneticControlElement.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicMotor.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class HydraulicEntries : public EntryDocumentTest {
protected:
    TLShape* drop(const char* german) { return dropInRow(german, 60); }
    // The port below element that carries the label, or its index-th direct port when no label is given;
    // empty when there is none.
    static TLConnector* findPort(TLShape* element, const QString& label, int index = 0) {
        TLShapeList ports;
        element->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        for (TLShape* shape : ports) {
            auto* connector = static_cast<TLConnector*>(shape);
            if (!label.isEmpty() && connector->GetConnectionText() == label)
                return connector;
            if (label.isEmpty() && connector->GetOwner() == element && index-- == 0)
                return connector;
        }
        return nullptr;
    }
    static TLConnector* port(TLShape* element, const QString& label, int index = 0) {
        TLConnector* found = findPort(element, label, index);
        EXPECT_NE(found, nullptr) << "no port " << label.toStdString() << " " << index;
        return found;
    }
    static TLConnector* port(TLShape* element, const char* label) {
        return port(element, QString::fromUtf8(label));
    }
    // A hydraulic pressure source on the port.
    TLHySource* feed(TLConnector* to) {
        TLShape* source = drop("Druckquelle hydraulisch");
        circuit->join(to, port(source, QString()));
        return qobject_cast<TLHySource*>(source);
    }
    void drain(TLConnector* from) { circuit->join(from, port(drop("Tank"), QString())); }
    void gauge(TLConnector* at) { circuit->join(at, port(drop("Manometer hydraulisch"), QString())); }
    // What a gauge on the port's pipe reads: display bar above the atmosphere.
    static double bar(const TLConnector* at) { return HydraulicPressureToDisplay(at->GetPressure()) - 1; }
    // The stroke of the cylinder as a share of its whole travel.
    static double stroke(const TLCylinder* cylinder) {
        return cylinder->GetChamberLength(0) / cylinder->GetTotalLen();
    }
    static TLMagneticControlElement* solenoid(TLShape* valve, const QString& partNumber) {
        for (TLShape* child : valve->GetChildren()) {
            auto* magnet = qobject_cast<TLMagneticControlElement*>(child);
            if (magnet && magnet->GetPartNumber() == partNumber)
                return magnet;
        }
        ADD_FAILURE() << "no solenoid " << partNumber.toStdString();
        return nullptr;
    }
    // A left click on the middle of the element in the running drawing.
    void click(TLShape* element) {
        const TRect bounds = element->GetBoundsRect();
        const QPoint at(draft->ModelToScreenX((bounds.left + bounds.right) / 2),
                        draft->ModelToScreenY((bounds.top + bounds.bottom) / 2));
        TestMouse(draft).click(at);
    }
    // Steps until done() holds, at most `limit` steps; whether it held.
    template <class Done> bool stepUntil(int limit, Done done) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            circuit->step();
        }
        return done();
    }
};

// --- directional valves ---

struct TValveCase {
    const char* name;
    const char* valve;
    const char* solenoid;
    const char* working; // the port the operated valve feeds from P
};

class ShippedHydraulicValve : public HydraulicEntries, public testing::WithParamInterface<TValveCase> {};

TEST_P(ShippedHydraulicValve, FeedsItsWorkingPortWhenTheSolenoidIsOperated) {
    const TValveCase& c = GetParam();
    TLShape* valve = drop(c.valve);
    ASSERT_NE(valve, nullptr);
    feed(port(valve, "P"));
    drain(port(valve, "T"));
    for (const char* working : {"A", "B"}) {
        if (TLConnector* at = findPort(valve, QString::fromUtf8(working)))
            gauge(at);
    }
    TLConnector* working = port(valve, c.working);
    start();
    circuit->step(10);
    EXPECT_LT(bar(working), 0.5) << "at rest";
    solenoid(valve, QString::fromUtf8(c.solenoid))->SetBoolValue(true);
    EXPECT_TRUE(stepUntil(5, [&] { return bar(working) > 3; })) << bar(working) << " bar when operated";
    circuit->stop();
}

std::string valveCaseName(const testing::TestParamInfo<TValveCase>& param) {
    return param.param.name;
}

const TValveCase valveCases[] = {
    {"ClosedCentreLeftSolenoid", "4/3-Wegeventil, Elektromagnet, federzentriert, Mitte gesperrt", "1M1", "A"},
    {"ClosedCentreRightSolenoid", "4/3-Wegeventil, Elektromagnet, federzentriert, Mitte gesperrt", "1M2",
     "B"},
    {"FloatCentreLeftSolenoid", "4/3-Wegeventil, Elektromagnet, Schwimmstellung", "1M1", "A"},
    {"FloatCentreRightSolenoid", "4/3-Wegeventil, Elektromagnet, Schwimmstellung", "1M2", "B"},
    {"FourTwoSolenoid", "4/2-Wegeventil, Elektromagnet, Federrückstellung", "1M1", "B"},
    {"ThreeTwoSolenoid", "3/2-Wegeventil hydraulisch, Elektromagnet, Federrückstellung", "1M1", "A"},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedHydraulicValve, testing::ValuesIn(valveCases), valveCaseName);

// --- cylinders ---

struct TCylinderCase {
    const char* name;
    const char* cylinder;
};

class ShippedHydraulicCylinder : public HydraulicEntries,
                                 public testing::WithParamInterface<TCylinderCase> {};

// Power unit, 4/3-way solenoid valve, cylinder: 1M1 runs it out to the end, 1M2 back to the start.
TEST_P(ShippedHydraulicCylinder, RunsOutAndBackThroughAValveFromThePowerUnit) {
    auto* cylinder = qobject_cast<TLHyCylinder*>(drop(GetParam().cylinder));
    TLShape* valve = drop("4/3-Wegeventil, Elektromagnet, federzentriert, Mitte gesperrt");
    TLShape* unit = drop("Hydraulikaggregat");
    ASSERT_NE(cylinder, nullptr);
    circuit->join(port(unit, "P"), port(valve, "P"));
    circuit->join(port(valve, "T"), port(unit, "T"));
    circuit->join(port(valve, "A"), port(cylinder, QString(), 0));
    circuit->join(port(valve, "B"), port(cylinder, QString(), 1));
    start();
    circuit->step(20);
    EXPECT_LT(stroke(cylinder), 0.02) << "at rest";
    solenoid(valve, QStringLiteral("1M1"))->SetBoolValue(true);
    EXPECT_TRUE(stepUntil(5000, [&] { return stroke(cylinder) > 0.98; })) << stroke(cylinder) << " out";
    solenoid(valve, QStringLiteral("1M1"))->SetBoolValue(false);
    solenoid(valve, QStringLiteral("1M2"))->SetBoolValue(true);
    EXPECT_TRUE(stepUntil(5000, [&] { return stroke(cylinder) < 0.02; })) << stroke(cylinder) << " back";
    circuit->stop();
}

std::string cylinderCaseName(const testing::TestParamInfo<TCylinderCase>& param) {
    return param.param.name;
}

const TCylinderCase cylinderCases[] = {
    {"DoubleActing", "Doppeltwirkender Zylinder hydraulisch"},
    {"ThroughRod", "Gleichgangzylinder"},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedHydraulicCylinder, testing::ValuesIn(cylinderCases),
                         cylinderCaseName);

// The sleeve carries the rod with it until it is out to its own stroke; only then does the rod go on.
TEST_F(HydraulicEntries, TheTelescopicCylinderRunsOutItsSleeveFirstThenItsRod) {
    auto* cylinder = qobject_cast<TLHyCylinder*>(drop("Teleskopzylinder, einfachwirkend"));
    ASSERT_NE(cylinder, nullptr);
    auto* sleeve = qobject_cast<TLTelescopePiston*>(cylinder->GetPiston());
    ASSERT_NE(sleeve, nullptr);
    TLTelescopePiston* rod = sleeve->GetInner();
    ASSERT_NE(rod, nullptr);
    feed(port(cylinder, QString(), 0));
    start();
    const auto travel = [](const TLTelescopePiston* stage) {
        return stage->GetStartPosition().y - stage->GetBoundsRect().top;
    };
    bool rodAhead = false;
    const bool out = stepUntil(5000, [&] {
        if (travel(sleeve) < sleeve->GetSimulationStroke() && travel(rod) > travel(sleeve) + Mm / 10)
            rodAhead = true;
        return stroke(cylinder) > 0.99;
    });
    circuit->step(10); // the drawing follows every tenth step
    EXPECT_TRUE(out) << stroke(cylinder);
    EXPECT_FALSE(rodAhead) << "the rod left the sleeve before the sleeve was out";
    EXPECT_EQ(travel(sleeve), sleeve->GetSimulationStroke());
    EXPECT_EQ(travel(rod), rod->GetSimulationStroke());
    EXPECT_GT(rod->GetSimulationStroke(), sleeve->GetSimulationStroke());
    circuit->stop();
}

// --- pressure valves ---

struct TPressureCase {
    const char* name;
    const char* valve;
    const char* held; // the port whose pressure the valve holds
    double setting;   // what a gauge there reads at the response pressure
};

class ShippedPressureValve : public HydraulicEntries, public testing::WithParamInterface<TPressureCase> {};

TEST_P(ShippedPressureValve, HoldsItsPortAtTheSettingWhileTheSourceKeepsPumping) {
    const TPressureCase& c = GetParam();
    TLShape* valve = drop(c.valve);
    ASSERT_NE(valve, nullptr);
    feed(port(valve, "P"));
    drain(port(valve, "T"));
    TLConnector* held = port(valve, c.held);
    if (QString::fromUtf8(c.held) != QStringLiteral("P"))
        gauge(held);
    start();
    double highest = 0;
    for (int i = 0; i < 400; ++i) {
        circuit->step();
        highest = std::max(highest, bar(held));
    }
    EXPECT_NEAR(bar(held), c.setting, 2);
    EXPECT_LE(highest, c.setting + 2) << "the opening overshoot stays within 2 bar";
    circuit->stop();
}

std::string pressureCaseName(const testing::TestParamInfo<TPressureCase>& param) {
    return param.param.name;
}

const TPressureCase pressureCases[] = {
    {"Relief", "Druckbegrenzungsventil", "P", 30},
    {"Reducing", "Druckminderventil", "A", 30},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedPressureValve, testing::ValuesIn(pressureCases), pressureCaseName);

// --- check and cartridge valves ---

struct TPilotCase {
    const char* name;
    const char* valve;
    const char* supply;
    const char* watched;
    const char* pilot;
    bool piloted; // a source on the pilot, else a tank
    bool passes;
};

class ShippedPilotedValve : public HydraulicEntries, public testing::WithParamInterface<TPilotCase> {};

TEST_P(ShippedPilotedValve, PassesOilOnlyAsItsPilotAllows) {
    const TPilotCase& c = GetParam();
    TLShape* valve = drop(c.valve);
    ASSERT_NE(valve, nullptr);
    feed(port(valve, c.supply));
    TLConnector* watched = port(valve, c.watched);
    gauge(watched);
    if (c.piloted)
        feed(port(valve, c.pilot));
    else
        drain(port(valve, c.pilot));
    start();
    circuit->step(40);
    if (c.passes) {
        EXPECT_GT(bar(watched), 3);
    } else {
        EXPECT_LT(bar(watched), 0.5);
    }
    circuit->stop();
}

std::string pilotCaseName(const testing::TestParamInfo<TPilotCase>& param) {
    return param.param.name;
}

const TPilotCase pilotCases[] = {
    {"CheckFreeFromAToB", "Rückschlagventil, entsperrbar", "A", "B", "X", false, true},
    {"CheckHoldsBWithoutPilot", "Rückschlagventil, entsperrbar", "B", "A", "X", false, false},
    {"CheckOpensBToAWithPilot", "Rückschlagventil, entsperrbar", "B", "A", "X", true, true},
    {"DoubleHoldsB1WithoutA2", "Rückschlagventil, doppelt entsperrbar", "B1", "A1", "A2", false, false},
    {"DoubleOpensB1ToA1ByA2", "Rückschlagventil, doppelt entsperrbar", "B1", "A1", "A2", true, true},
    {"DoubleOpensB2ToA2ByA1", "Rückschlagventil, doppelt entsperrbar", "B2", "A2", "A1", true, true},
    {"CartridgeOpensWithPilotAtTank", "2-Wege-Einbauventil", "A", "B", "X", false, true},
    {"CartridgeHeldShutByPilot", "2-Wege-Einbauventil", "A", "B", "X", true, false},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedPilotedValve, testing::ValuesIn(pilotCases), pilotCaseName);

// --- flow control valves ---

class ShippedFlowControlValve : public HydraulicEntries, public testing::WithParamInterface<std::string> {
protected:
    // The level drop across the valve after 20 steps of a strong source on the port `from` (0 the left,
    // 1 the right) feeding a gauge behind the valve.
    double dropAfter20Steps(int from) {
        TLShape* valve = drop(GetParam().c_str());
        EXPECT_NE(valve, nullptr);
        TLConnector* in = port(valve, QString(), from);
        TLConnector* out = port(valve, QString(), 1 - from);
        feed(in)->SetVolumeFlowRate(100);
        gauge(out);
        start();
        circuit->step(20);
        EXPECT_GT(bar(out), 3) << "from " << from << ": oil passes either way";
        const double drop = in->GetLevel() - out->GetLevel();
        circuit->stop();
        return drop;
    }
};

// Left to right the ball lifts and the gauge behind keeps up with the source; right to left the oil must
// pass the throttle, and the pressure before it runs far ahead.
TEST_P(ShippedFlowControlValve, PassesFreelyOneWayAndThrottledTheOther) {
    const double free = dropAfter20Steps(0);
    const double throttled = dropAfter20Steps(1);
    EXPECT_GT(throttled, 3 * free) << free << " freely";
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedFlowControlValve,
                         testing::Values("Drosselrückschlagventil hydraulisch",
                                         "Stromregelventil mit Rückschlagventil"),
                         EntryCaseName);

// --- motor ---

struct TMotorCase {
    const char* name;
    const char* supply;
    const char* back;
    Cad::TArrowStyle arrow;
};

class ShippedMotor : public HydraulicEntries, public testing::WithParamInterface<TMotorCase> {};

TEST_P(ShippedMotor, ShowsItsDirectionOfRotationWhileOilDrivesIt) {
    const TMotorCase& c = GetParam();
    TLShape* motor = drop("Hydromotor, zwei Drehrichtungen");
    ASSERT_NE(motor, nullptr);
    feed(port(motor, c.supply));
    drain(port(motor, c.back));
    auto* arc = static_cast<TLArc*>(motor->FindShape(&TLArc::staticMetaObject, -1));
    ASSERT_NE(arc, nullptr);
    start();
    circuit->step(5);
    EXPECT_TRUE(arc->GetVisible());
    EXPECT_EQ(arc->GetArrowStyle(), c.arrow);
    circuit->stop();
    EXPECT_FALSE(motor->FindShape(&TLRotationDisplay::staticMetaObject, -1)->GetVisible()) << "after the run";
}

std::string motorCaseName(const testing::TestParamInfo<TMotorCase>& param) {
    return param.param.name;
}

const TMotorCase motorCases[] = {
    {"FromAToB", "A", "B", Cad::asRight},
    {"FromBToA", "B", "A", Cad::asLeft},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedMotor, testing::ValuesIn(motorCases), motorCaseName);

// --- supply ---

// A gauge on P climbs to the unit's pressure and stays there; oil pumped into T runs off to its tank.
TEST_F(HydraulicEntries, ThePowerUnitDeliversItsPressureAtPAndTakesOilAtT) {
    TLShape* unit = drop("Hydraulikaggregat");
    ASSERT_NE(unit, nullptr);
    TLConnector* p = port(unit, "P");
    TLConnector* t = port(unit, "T");
    gauge(p);
    feed(t);
    start();
    double highest = 0;
    double highestReturn = 0;
    for (int i = 0; i < 400; ++i) {
        circuit->step();
        highest = std::max(highest, bar(p));
        highestReturn = std::max(highestReturn, bar(t));
    }
    // The relief valve lets off what the source pumps in just above its setting of 51 bar absolute.
    EXPECT_NEAR(bar(p), 51, 2);
    EXPECT_LT(highest, 54);
    // Into a closed end the source would have pumped T up by 2 bar a step.
    EXPECT_LT(highestReturn, 10);
    circuit->stop();
}

TEST_F(HydraulicEntries, AClickOnTheShutOffValveWhileRunningClosesAndOpensIt) {
    auto* valve = qobject_cast<TLHyShutOffValve*>(drop("Absperrventil"));
    ASSERT_NE(valve, nullptr);
    feed(port(valve, QString(), 0));
    TLConnector* out = port(valve, QString(), 1);
    gauge(out);
    document->StartSimulation();
    circuit->step(10);
    const double flowing = bar(out);
    EXPECT_GT(flowing, 3);
    click(valve);
    EXPECT_TRUE(valve->GetClosed());
    circuit->step(2);
    const double shut = bar(out);
    circuit->step(10);
    EXPECT_NEAR(bar(out), shut, 0.01) << "nothing passes while closed";
    click(valve);
    EXPECT_FALSE(valve->GetClosed());
    circuit->step(10);
    EXPECT_GT(bar(out), shut + 3);
    document->StopSimulation();
    EXPECT_FALSE(valve->GetClosed()) << "back as drawn";
}

// The drain valve of the block is shut as shipped: the supply charges the accumulator, and opening the
// drain with a click empties it into T.
TEST_F(HydraulicEntries, TheAccumulatorControlBlockChargesTheAccumulatorAndDrainsItOnAClick) {
    TLShape* block = drop("Speichersteuerblock");
    auto* accumulator = qobject_cast<TLHyTank*>(drop("Hydrospeicher"));
    ASSERT_NE(block, nullptr);
    ASSERT_NE(accumulator, nullptr);
    feed(port(block, "P"));
    circuit->join(port(block, "A"), port(accumulator, QString()));
    drain(port(block, "T"));
    TLShapeList valves;
    block->CollectShapesOfClass(valves, &TLHyShutOffValve::staticMetaObject, true);
    ASSERT_EQ(valves.size(), 2);
    auto* drainValve = static_cast<TLHyShutOffValve*>(valves.last());
    document->StartSimulation();
    circuit->step(100);
    const double charged = accumulator->GetOil();
    EXPECT_GT(charged, 0);
    click(drainValve);
    EXPECT_FALSE(drainValve->GetClosed());
    circuit->step(100);
    EXPECT_LT(accumulator->GetOil(), charged);
    document->StopSimulation();
}

TEST_F(HydraulicEntries, TheHydraulicPressureSwitchSwitchesAtItsPressure) {
    auto* pressureSwitch = qobject_cast<TLHyPressureSwitch*>(drop("Druckschalter hydraulisch"));
    ASSERT_NE(pressureSwitch, nullptr);
    TLConnector* at = port(pressureSwitch, QString(), 0);
    feed(at);
    start();
    for (int i = 0; i < 40; ++i) {
        circuit->step();
        const double absolute = HydraulicPressureToDisplay(at->GetPressure());
        if (absolute < pressureSwitch->GetSwitchingPressure() - 1) {
            EXPECT_FALSE(pressureSwitch->GetSwitched()) << absolute << " bar";
        }
        if (absolute > pressureSwitch->GetSwitchingPressure() + 3) {
            EXPECT_TRUE(pressureSwitch->GetSwitched()) << absolute << " bar";
        }
    }
    EXPECT_TRUE(pressureSwitch->GetSwitched());
    circuit->stop();
}

} // namespace
