// The units drawn around parts that step themselves: the service unit and the power unit forward their
// settings to their parts, the power unit holds its line at the relief valve's pressure, and no unit hands
// the run's begin and end down to its parts a second time.

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/PolyShape.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/SupplyUnits.h"
#include "tests/model/fluid/HydraulicCircuitTest.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

using namespace Elements;

namespace {

constexpr TColor Red{0x0000FFu};

class SupplyUnits : public HydraulicCircuitTest {
protected:
    // A power unit with a source of flowRate, a relief valve, a tank and a gauge, joined as in the
    // library's unit: the source's line, the relief valve's P and the gauge meet at a joint; the relief
    // valve's T goes to the tank.
    TLHydraulicUnit* powerUnit(double flowRate) {
        auto* unit = element<TLHydraulicUnit>();
        source = part<TLHySource>(unit);
        source->SetVolumeFlowRate(flowRate);
        relief = part<TLHyPressureReliefValve>(unit);
        part<TLHyValveSlide>(relief);
        auto* tank = part<TLHySink>(unit);
        gauge = part<TLHyPressureGauge>(unit);
        addDisplay(gauge);
        auto* reliefP = addPort<TLHydraulicConnector>(relief, Cad::etHydraulic);
        reliefP->SetConnectIdent(ciP);
        auto* reliefT = addPort<TLHydraulicConnector>(relief, Cad::etHydraulic);
        reliefT->SetConnectIdent(ciT);
        auto* joint = part<TLJoint>(unit);
        const auto jointPort = [&] { return addPort<TLHydraulicConnector>(joint, Cad::etHydraulic); };
        supplyLine = circuit->join(addPort<TLHydraulicConnector>(source, Cad::etHydraulic), jointPort());
        circuit->join(jointPort(), reliefP);
        gaugeLine = circuit->join(jointPort(), addPort<TLHydraulicConnector>(gauge, Cad::etHydraulic));
        circuit->join(reliefT, addPort<TLHydraulicConnector>(tank, Cad::etHydraulic));
        return unit;
    }

    TLHySource* source = nullptr;
    TLHyPressureReliefValve* relief = nullptr;
    TLHyPressureGauge* gauge = nullptr;
    TLZELLinkLine* supplyLine = nullptr;
    TLZELLinkLine* gaugeLine = nullptr;
};

// The object's own lines of its drawing text, without those of its children.
QString ownText(TLShape* shape) {
    TLCadWriter writer;
    writer.WriteObject(shape);
    static const QRegularExpression ownLine(QStringLiteral("^  \\w+ = "));
    QStringList lines;
    for (const QString& line : writer.GetText().split(QStringLiteral("\r\n")))
        if (ownLine.match(line).hasMatch())
            lines.append(line);
    return lines.join(QLatin1Char('\n'));
}

template <class T> TlSimulateableFluidElement* createOn(TLShape* owner, ILDraft* draft) {
    return TLBase::Create<T>(owner, draft, QString());
}

} // namespace

TEST_F(SupplyUnits, TheServiceUnitForwardsItsResponsePressureToItsControlValve) {
    auto* unit = element<TLServiceUnit>();
    EXPECT_EQ(unit->GetResponsePressure(), 0);
    unit->SetResponsePressure(4);
    auto* group = part<TLDisplay>(unit);
    auto* valve = part<TLPressureControlValve>(group);
    valve->SetResponsePressure(3);
    EXPECT_EQ(unit->GetResponsePressure(), 3);
    unit->SetResponsePressure(0.5);
    EXPECT_EQ(valve->GetResponsePressure(), 1.0) << "through the valve's setter";
    EXPECT_FALSE(ownText(unit).contains(QStringLiteral("ResponsePressure")));
}

TEST_F(SupplyUnits, APowerUnitForwardsItsSettingsAndSetsItsReliefValveJustAbove) {
    auto* empty = element<TLHydraulicUnit>();
    empty->SetPressure(50);
    empty->SetActive(true);
    EXPECT_FALSE(empty->GetActive());
    EXPECT_EQ(empty->GetPressure(), 0);
    EXPECT_EQ(empty->GetVolumeFlowRate(), 0);

    TLHydraulicUnit* unit = powerUnit(10);
    unit->SetPressure(50);
    EXPECT_EQ(source->GetPressure(), 50);
    EXPECT_EQ(relief->GetResponsePressure(), 51);
    unit->SetVolumeFlowRate(100);
    EXPECT_EQ(source->GetVolumeFlowRate(), 100);
    EXPECT_EQ(unit->GetVolumeFlowRate(), 100);
    unit->SetActive(false);
    EXPECT_FALSE(source->GetActive());
    EXPECT_FALSE(unit->GetActive());
    relief->SetResponsePressure(70);
    unit->SetPressure(50); // the pressure it has: the relief valve keeps its own setting
    EXPECT_EQ(relief->GetResponsePressure(), 70);
    unit->SetPressure(-5);
    EXPECT_EQ(source->GetPressure(), 0) << "through the source's setter";
    EXPECT_FALSE(ownText(unit).contains(QStringLiteral("Pressure")));
}

TEST_F(SupplyUnits, APowerUnitHoldsItsLineAtTheReliefValvesPressure) {
    TLHydraulicUnit* unit = powerUnit(100);
    unit->SetPressure(50);
    startNested();
    EXPECT_TRUE(unit->IsReady());
    // The source adds 10 a step; the line rises until the relief valve, at level 60 (display 51 bar
    // absolute), takes what the source delivers beyond it.
    double previous = gaugeLine->GetLevel();
    for (int step = 1; step <= 12; ++step) {
        stepNested();
        EXPECT_GT(gaugeLine->GetLevel(), previous) << step;
        previous = gaugeLine->GetLevel();
    }
    stepNested(400);
    double sum = 0;
    for (int step = 0; step < 20; ++step) {
        stepNested();
        sum += gaugeLine->GetLevel();
    }
    EXPECT_NEAR(sum / 20, 60.0, 1.5) << "the gauge's line stands at the setting";
    stopNested();
}

TEST_F(SupplyUnits, APowerUnitWithoutTankSourceReliefValveOrGaugeIsNotReady) {
    for (const QMetaObject* missing :
         {&TLHySink::staticMetaObject, &TLHySource::staticMetaObject,
          &TLHyPressureReliefValve::staticMetaObject, &TLHyPressureGauge::staticMetaObject}) {
        layer->ClearChildren();
        TLHydraulicUnit* unit = powerUnit(10);
        unit->FindShape(missing, -1)->Free();
        startNested();
        EXPECT_FALSE(unit->IsReady()) << missing->className();
        stopNested();
    }
}

TEST_F(SupplyUnits, NoContainerBeginsOrEndsItsPartsASecondTime) {
    const struct {
        const char* name;
        TlSimulateableFluidElement* (*create)(TLShape* owner, ILDraft* draft);
    } containers[] = {
        {"service unit", &createOn<TLServiceUnit>},
        {"power unit", &createOn<TLHydraulicUnit>},
        {"accumulator control block", &createOn<TLHyAccumulatorControlBlock>},
        {"double pilot-operated check valve", &createOn<TLHyDoublePilotOperatedNoReturnValve>},
    };
    for (const auto& c : containers) {
        layer->ClearChildren();
        TlSimulateableFluidElement* container = c.create(layer, draft);
        auto* valve = part<TLHyShutOffValve>(container);
        auto* symbol = part<TLPolyLine>(valve);
        symbol->SetPenColor(Red);
        valve->SetClosed(true);
        oilPipe(valve);
        oilPipe(valve);
        startNested();
        EXPECT_FALSE(container->GetRunning()) << c.name;
        valve->SimulationMouseDown(0, 0, Qt::NoModifier);
        stepNested();
        stopNested();
        EXPECT_TRUE(valve->GetClosed()) << c.name;
        EXPECT_EQ(symbol->GetPenColor(), Red) << c.name;
    }
}

TEST_F(SupplyUnits, TheAccumulatorControlBlockNeverSteps) {
    auto* block = element<TLHyAccumulatorControlBlock>();
    auto* valve = part<TLHyShutOffValve>(block);
    TLZELLinkLine* a = oilPipe(valve);
    TLZELLinkLine* b = oilPipe(valve);
    startNested();
    EXPECT_FALSE(block->IsReady());
    a->SetLevel(nullptr, 70);
    stepNested();
    EXPECT_GT(b->GetLevel(), 10) << "its valve steps itself";
}
