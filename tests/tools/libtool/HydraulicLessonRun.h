#pragma once

// Textbook hydraulic exercises drawn from the shipped library with the sample builder, saved, opened as the
// program opens files and run step by step: a power unit, a 4/3 lever valve with closed centre and an
// upright cylinder lifting a load, fed through a throttle, a flow control valve or a plain pipe, with a
// pressure reducing valve and a second working cylinder where the lesson needs them.

#include "tests/tools/libtool/SampleRun.h"

#include "tests/tools/libtool/LibraryData.h"

#include "cad/links/LinkPoint.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicCheckValves.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/SupplyUnits.h"
#include "tools/libtool/SampleBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

// Steps of 10 ms in which a circuit at rest settles before the lever is moved.
inline constexpr int AtRest = 300;

// What stands in the line from the valve's port A to the cap side.
enum class TMeteringElement { Pipe, Throttle, FlowControl };

struct TLessonCircuit {
    TMeteringElement metering = TMeteringElement::Pipe;
    double load = 100;
    // The power unit's pressure (bar gauge); its relief valve is set 1 bar above it, absolute.
    double unitPressure = 50;
    // The pump's flow; 0 keeps the entry's.
    double pumpFlow = 0;
    // A second cylinder on its own lever valve fed straight from the pump line through a T-connector.
    bool workingCylinder = false;
    // A reducing valve between the pump line and the first cylinder's valve (with the working cylinder).
    bool reducer = false;
    // A check valve after the pump that keeps the oil in the line when the pump stops, with a gauge or the
    // accumulator on the line behind it (without the working cylinder).
    bool checkValve = false;
    bool accumulator = false;
};

class HydraulicLessonRun : public SampleRun {
protected:
    // Draws the circuit, saves it and opens it as the program opens files.
    void open(const TLessonCircuit& circuit) {
        const QByteArray bytes = draw(circuit);
        ASSERT_TRUE(m_folder.isValid());
        const QString path = m_folder.filePath(QStringLiteral("lesson.Zel2"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        document->LoadFromFile(path);
        m_lift = element<TLCylinder>(QStringLiteral("1A1"));
        m_work = element<TLCylinder>(QStringLiteral("2A1"));
        m_unit = element<TLHydraulicUnit>();
        ASSERT_TRUE(m_lift && m_unit);
    }

    // The cylinder's stroke from its chambers, 0 to 1.
    static double strokeOf(const TLCylinder* cylinder) {
        return (cylinder->GetChamberLength(0) - TLCylinder::MinLen) /
               (cylinder->GetTotalLen() - TLCylinder::MinLen);
    }
    double stroke() const { return strokeOf(m_lift); }
    // The lever of the valve that extends its cylinder.
    TLShape* liftLever(const QString& valve = QStringLiteral("1V1")) const {
        return lever(element<TLSimulatableElement>(valve), true);
    }
    // The display pressure (bar absolute) of the pipe at the first port with that text of the element with
    // the part number.
    double displayAt(const QString& partNumber, const QString& port) const {
        TLShapeList connectors;
        element<TLSimulatableElement>(partNumber)
            ->CollectShapesOfClass(connectors, &TLConnector::staticMetaObject, true);
        for (TLShape* shape : connectors) {
            auto* connector = static_cast<TLConnector*>(shape);
            if (connector->GetConnectionText() == port)
                return HydraulicPressureToDisplay(connector->GetPressure());
        }
        ADD_FAILURE() << "no port " << port.toStdString();
        return 0;
    }
    // The display pressure of a cylinder chamber (0 cap side, 1 rod side).
    static double chamberDisplay(const TLCylinder* cylinder, int chamber) {
        return cylinder->GetPortQuotient(chamber);
    }

    // Steps until the lifting cylinder has run its whole stroke: the steps from 10 % to 90 %, or -1 when it
    // does not get there within the bound.
    int liftTime(int bound) const {
        int from = -1;
        for (int step = 0; step < bound; ++step) {
            steps(1);
            if (from < 0 && stroke() >= 0.1)
                from = step;
            if (stroke() >= 0.9)
                return from < 0 ? 0 : step - from;
        }
        return -1;
    }

    TLCylinder* m_lift = nullptr;
    TLCylinder* m_work = nullptr;
    TLHydraulicUnit* m_unit = nullptr;

private:
    using TSample = TSampleBuilder;

    static TLLinkPoint* port(TLShape* element, Cad::TLinkDirection direction, const QString& text = {}) {
        return TSample::Port(element, direction, text);
    }
    // A two-port element standing upright in a rising line, its port below at (x, bottom); reversed, the
    // element is turned the other way round.
    static TLShape* upright(TSample& sample, TEntryHandle entry, double x, double bottom, bool reversed,
                            const QString& partNumber) {
        TLShape* element = sample.Drop(entry, partNumber);
        TSample::TurnLeft(element, reversed ? 3 : 1);
        TSample::PlaceAt(element, Cad::ldBottom, x, bottom);
        return element;
    }
    // An upright cylinder carrying the load, its lever valve below; the cap side's line from A holds the
    // metering element. Returns the valve.
    static TLShape* liftingBranch(TSample& sample, const TLessonCircuit& circuit, double x,
                                  const QString& group, TMeteringElement metering) {
        TLShape* cylinder = sample.Drop(Entry::HydraulikZylinderDoppeltwirkend, group + "A1");
        TSample::TurnLeft(cylinder);
        static_cast<TLWeight*>(sample.CarryLoad(cylinder))->SetWeight(circuit.load);
        TLLinkPoint* capSide = TSample::PlaceAt(cylinder, Cad::ldRight, x, 0);
        TLLinkPoint* rodSide = TSample::Ports(cylinder, Cad::ldRight).value(1);
        TLShape* valve = sample.Drop(Entry::HydraulikWegeventile43HandhebelGesperrt, group + "V1");
        TSample::PlaceAt(valve, Cad::ldTop, x + 20, 38, QStringLiteral("A"));
        TLLinkPoint* a = port(valve, Cad::ldTop, QStringLiteral("A"));
        if (metering == TMeteringElement::Pipe) {
            sample.Pipe(a, capSide);
        } else {
            // The flow control valve turned so that its check valve closes toward the cylinder: the lift
            // passes through the flow control.
            const bool flowControl = metering == TMeteringElement::FlowControl;
            TLShape* meter = upright(sample,
                                     flowControl ? Entry::HydraulikStromventileStromregelventil
                                                 : Entry::HydraulikStromventileDrosselventil,
                                     x + 12, 30, flowControl, group + "V2");
            sample.Pipe(a, port(meter, Cad::ldBottom));
            sample.Pipe(port(meter, Cad::ldTop), capSide);
        }
        sample.Pipe(port(valve, Cad::ldTop, QStringLiteral("B")), rodSide);
        return valve;
    }

    // The pump line through a check valve to the valve's P, a gauge or the accumulator on its branch.
    static void storingLine(TSample& sample, const TLessonCircuit& circuit, TLLinkPoint* pump,
                            TLLinkPoint* valveP) {
        TLShape* check = upright(sample, Entry::HydraulikSperrventileRueckschlagventil, 20, 76, false,
                                 QStringLiteral("0V2"));
        TLShape* joint = sample.Drop(Entry::HydraulikVerbindungenTVerbinder);
        TSample::TurnLeft(joint, 3);
        TSample::PlaceAt(joint, Cad::ldRight, 21, 58);
        TLShape* branch = circuit.accumulator
                              ? sample.Drop(Entry::HydraulikVersorgungHydrospeicher, QStringLiteral("0Z1"))
                              : sample.Drop(Entry::HydraulikMessgeraeteManometer, QStringLiteral("0Z1"));
        TLLinkPoint* branchPort = TSample::PlaceAt(branch, Cad::ldBottom, 34, 54);
        sample.Pipe(pump, port(check, Cad::ldBottom));
        sample.Pipe(port(check, Cad::ldTop), port(joint, Cad::ldBottom));
        sample.Pipe(port(joint, Cad::ldTop), valveP);
        sample.Pipe(port(joint, Cad::ldRight), branchPort);
    }

    QByteArray draw(const TLessonCircuit& circuit) {
        TSample sample(ShippedManifest());
        TLShape* valve = liftingBranch(sample, circuit, 0, QStringLiteral("1"), circuit.metering);
        auto* unit =
            static_cast<TLHydraulicUnit*>(sample.Drop(Entry::HydraulikVersorgungHydraulikaggregat, "0P1"));
        unit->SetPressure(circuit.unitPressure);
        if (circuit.pumpFlow > 0)
            unit->SetVolumeFlowRate(circuit.pumpFlow);
        TLLinkPoint* pump = TSample::PlaceAt(unit, Cad::ldTop, 20, 80, QStringLiteral("P"));
        sample.Pipe(port(unit, Cad::ldTop, QStringLiteral("T")),
                    port(valve, Cad::ldBottom, QStringLiteral("T")));
        if (circuit.checkValve) {
            storingLine(sample, circuit, pump, port(valve, Cad::ldBottom, QStringLiteral("P")));
            return sample.Save();
        }
        if (!circuit.workingCylinder) {
            sample.Pipe(pump, port(valve, Cad::ldBottom, QStringLiteral("P")));
            return sample.Save();
        }
        TLShape* joint = sample.Drop(Entry::HydraulikVerbindungenTVerbinder);
        TSample::TurnLeft(joint, 3);
        TSample::PlaceAt(joint, Cad::ldRight, 21, 70);
        sample.Pipe(pump, port(joint, Cad::ldBottom));
        if (circuit.reducer) {
            auto* reducing = static_cast<TLHyPressureReducingValve*>(
                sample.Drop(Entry::HydraulikDruckventileDruckminderventil, QStringLiteral("1V3")));
            reducing->SetResponsePressure(m_reducingSetting);
            TSample::PlaceAt(reducing, Cad::ldTop, 20, 50, QStringLiteral("A"));
            TLLinkPoint* tank =
                TSample::PlaceAt(sample.Drop(Entry::HydraulikVersorgungTank), Cad::ldTop, 5, 66);
            sample.Pipe(port(reducing, Cad::ldTop, QStringLiteral("A")), port(valve, Cad::ldBottom, "P"));
            sample.Pipe(port(reducing, Cad::ldBottom, QStringLiteral("T")), tank);
            sample.Pipe(port(joint, Cad::ldTop), port(reducing, Cad::ldBottom, QStringLiteral("P")));
        } else {
            sample.Pipe(port(joint, Cad::ldTop), port(valve, Cad::ldBottom, QStringLiteral("P")));
        }
        TLShape* work = liftingBranch(sample, circuit, 80, QStringLiteral("2"), TMeteringElement::Pipe);
        sample.Pipe(port(joint, Cad::ldRight), port(work, Cad::ldBottom, QStringLiteral("P")));
        TLLinkPoint* workTank =
            TSample::PlaceAt(sample.Drop(Entry::HydraulikVersorgungTank), Cad::ldTop, 110, 66);
        sample.Pipe(port(work, Cad::ldBottom, QStringLiteral("T")), workTank);
        return sample.Save();
    }

protected:
    // The reducing valve's setting, when the circuit has one (stored value, display bar absolute).
    double m_reducingSetting = 30;

private:
    QTemporaryDir m_folder;
};
