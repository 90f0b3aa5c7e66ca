// The hydraulic sample drawings run as a trainer runs them, by mouse clicks on the drawing: the vertical
// cylinder lifts its load, holds it in the valve's centre position and lowers it, with the relief pressure
// on the gauge at the end; the differential circuit runs out faster than the same cylinder whose rod side
// drains to the tank and the pressure switch lights the lamp at its pressure; beside another pump the
// accumulator charges and the shut-off valve stops and starts the motor.

#include "tests/tools/libtool/LibraryData.h"
#include "tests/tools/libtool/SampleRun.h"

#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Arc.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Loads.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicMotor.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Meters.h"
#include "model/fluid/SupplyUnits.h"

namespace {

const QString loadHolding = QStringLiteral("05-hydraulikzylinder-lasthaltung.Zel2");
const QString differential = QStringLiteral("06-eilgang-differentialschaltung.Zel2");
const QString accumulatorAndMotor = QStringLiteral("14-hydrospeicher-hydromotor.Zel2");

class HydraulicSampleRun : public SampleRun {
protected:
    // The only element of the class that stands on the drawing's layer itself (not inside an assembly).
    template <class Element> Element* onLayer() const {
        QList<Element*> found;
        for (TLLayer* layer : draft->GetLayers()) {
            for (TLShape* shape : layer->GetChildren()) {
                if (auto* element = qobject_cast<Element*>(shape))
                    found.append(element);
            }
        }
        EXPECT_EQ(found.size(), 1) << Element::staticMetaObject.className();
        return found.size() == 1 ? found.first() : nullptr;
    }
    // The entry dropped onto the drawing's layer.
    TLShape* drop(const char* german) const {
        const TManifestEntry* entry = ShippedManifest().FindEntry(QString::fromUtf8(german));
        TLLayer* layer = draft->GetLayers().value(draft->GetLayers().size() - 1);
        return entry ? draft->InsertFromText(layer->GetName(), QString::fromUtf8(ShippedEntryBytes(*entry)),
                                             false, 0, 0)
                     : nullptr;
    }
    // A new pipe between two ports, on the layer of the first one's element.
    void pipe(TLLinkPoint* from, TLLinkPoint* to) const {
        TLShape* owner = from->GetOwner();
        while (owner->GetOwner() && !qobject_cast<TLLayer*>(owner))
            owner = owner->GetOwner();
        TLZELLinkLine::CreateBetween(owner, draft, from, to);
    }
    // The first port of the element (of its own, not of a part inside it).
    static TLLinkPoint* portOf(TLShape* element, int index = 0) {
        for (TLShape* child : element->GetChildren()) {
            if (auto* connector = qobject_cast<TLBaseConnector*>(child); connector && index-- == 0)
                return connector->GetLinkPoint();
        }
        return nullptr;
    }
    // What a hydraulic port's pipe reads on the gauge's scale, bar absolute.
    static double absoluteBar(TLShape* element) {
        auto* connector = static_cast<TLConnector*>(portOf(element)->GetOwner());
        return HydraulicPressureToDisplay(connector->GetPressure());
    }
};

TEST_F(HydraulicSampleRun, VerticalCylinderLiftsItsLoadHoldsItInTheCentreAndLowersIt) {
    double stroke = 0;
    const QStringList row = load(loadHolding, stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> found = valves(row);
    ASSERT_EQ(found.size(), 1);
    TLShape* lift = lever(found[0], true);
    TLShape* lower = lever(found[0], false);
    auto* gauge = onLayer<TLHyPressureGauge>();
    auto* unit = onLayer<TLHydraulicUnit>();
    ASSERT_TRUE(lift && lower && gauge && unit);
    const auto partway = [&stroke] { return stroke >= 50; };
    const auto up = [&stroke] { return stroke == 100; };
    const auto down = [&stroke] { return stroke == 0; };

    ASSERT_NO_THROW(document->StartSimulation());
    steps(count);
    EXPECT_EQ(stroke, 0) << "the load rests below while the valve is centred";
    mouse(lift, true);
    EXPECT_NE(stepsUntil(partway, count), -1) << "the left lever lifts the load";
    mouse(lift, false);
    const double held = stroke;
    steps(count);
    EXPECT_NEAR(stroke, held, 1) << "centred, the pilot-operated check valve holds the load";
    mouse(lift, true);
    EXPECT_NE(stepsUntil(up, count), -1);
    steps(count / 10);
    EXPECT_NEAR(shownBar(gauge), unit->GetPressure(), 0.5) << "at the end the relief valve sets the pressure";
    mouse(lift, false);
    steps(count);
    EXPECT_EQ(stroke, 100) << "held at the top";
    mouse(lower, true);
    EXPECT_NE(stepsUntil(down, count), -1) << "the right lever lowers it";
    mouse(lower, false);
    document->StopSimulation();
}

TEST_F(HydraulicSampleRun, DifferentialConnectionRunsOutFasterThanNormalExtension) {
    double stroke = 0;
    const QStringList row = load(differential, stroke);
    const int count = row.value(1).toInt();
    const QList<TLShape*> buttons = valves(row);
    ASSERT_EQ(buttons.size(), 1);
    const auto out = [&stroke] { return stroke == 100; };
    const auto back = [&stroke] { return stroke == 0; };
    // The steps it needs to run out while S1 is held; then, let go, whether it returns.
    const auto runOut = [&](bool returns) {
        EXPECT_NO_THROW(document->StartSimulation());
        steps(count / 10);
        EXPECT_EQ(stroke, 0) << "at rest";
        mouse(buttons[0], true);
        const int needed = stepsUntil(out, count);
        mouse(buttons[0], false);
        EXPECT_EQ(stepsUntil(back, count) != -1, returns) << "let go, at " << stroke;
        document->StopSimulation();
        return needed;
    };
    const int rapid = runOut(true);
    EXPECT_NE(rapid, -1) << "S1 runs it out; let go, the rod side on the pump line pulls it back";

    // The same cylinder with its rod side drained to a tank, the branch of the pump line closed by a gauge.
    auto* cylinder = element<TLCylinder>(row.value(3));
    ASSERT_NE(cylinder, nullptr);
    TLLinkPoint* rodSide = portOf(cylinder, 1);
    TLLinkLine* line = nullptr;
    bool atStart = false;
    ASSERT_TRUE(rodSide->GetLinkLine(line, atStart));
    TLLinkPoint* branch = line->GetLinkPoint(!atStart);
    line->Free();
    pipe(rodSide, portOf(drop("Tank")));
    pipe(branch, portOf(drop("Manometer hydraulisch")));
    const int normal = runOut(false);
    EXPECT_NE(normal, -1);
    EXPECT_LT(rapid * 3, normal * 2) << "the differential connection is much faster: " << rapid
                                     << " steps, else " << normal;
}

TEST_F(HydraulicSampleRun, TheAccumulatorChargesAndTheShutOffValveStopsAndStartsTheMotor) {
    // A drawing without a cylinder: its row names the valve the trainer clicks and no cylinder.
    const QStringList row = expectations(accumulatorAndMotor);
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row.value(3), QStringLiteral("-"));
    document->LoadFromFile(samplePath(accumulatorAndMotor));
    EXPECT_TRUE(document->IsSystemFile());
    const int count = row.value(1).toInt();
    auto* accumulator = onLayer<TLHyTank>();
    auto* shutOff = element<TLHyShutOffValve>(row.value(2));
    auto* motor = onLayer<TLHyMotor>();
    auto* meter = onLayer<TLHyFlowMeter>();
    ASSERT_TRUE(accumulator && shutOff && motor && meter);
    auto* arc = static_cast<TLArc*>(motor->FindShape(&TLArc::staticMetaObject, -1));
    ASSERT_NE(arc, nullptr);
    const auto turning = [arc] { return arc->GetVisible(); };
    const auto standing = [arc] { return !arc->GetVisible(); };

    ASSERT_NO_THROW(document->StartSimulation());
    steps(count / 10);
    const double early = shownValue(accumulator, QStringLiteral("%"));
    steps(count);
    const double charged = shownValue(accumulator, QStringLiteral("%"));
    EXPECT_GT(charged, early) << "the accumulator takes oil while the pressure rises";
    EXPECT_GT(charged, 10);
    EXPECT_TRUE(turning()) << "oil from A to B turns the motor";
    EXPECT_EQ(arc->GetArrowStyle(), Cad::asRight);
    EXPECT_GT(shownValue(meter, QStringLiteral("l/min")), 0);
    click(shutOff);
    EXPECT_TRUE(shutOff->GetClosed());
    EXPECT_NE(stepsUntil(standing, count), -1) << "closed, the motor stops";
    click(shutOff);
    EXPECT_FALSE(shutOff->GetClosed());
    EXPECT_NE(stepsUntil(turning, count), -1) << "opened again, it turns again";
    document->StopSimulation();
}

TEST_F(HydraulicSampleRun, ThePressureSwitchLightsTheLampAtItsPressure) {
    double stroke = 0;
    const QStringList row = load(differential, stroke);
    const int count = row.value(1).toInt();
    auto* pressureSwitch = onLayer<TLHyPressureSwitch>();
    auto* lamp = onLayer<TLSignalLamp>();
    ASSERT_TRUE(pressureSwitch && lamp);
    const double setting = pressureSwitch->GetSwitchingPressure();

    ASSERT_NO_THROW(document->StartSimulation());
    // Until the line first reaches the setting the lamp stays dark; a few steps after it, it is lit.
    double pressure = absoluteBar(pressureSwitch);
    int step = 0;
    for (; step < count && pressure <= setting; ++step) {
        EXPECT_FALSE(lamp->GetBoolValue()) << pressure << " bar";
        steps(1);
        pressure = absoluteBar(pressureSwitch);
    }
    ASSERT_LT(step, count) << "the line reaches " << setting << " bar, not only " << pressure;
    EXPECT_GT(step, 10) << "the pressure takes a while to build up";
    steps(5);
    EXPECT_TRUE(lamp->GetBoolValue()) << absoluteBar(pressureSwitch) << " bar";
    document->StopSimulation();
    EXPECT_FALSE(lamp->GetBoolValue()) << "dark after the run";
}

} // namespace
