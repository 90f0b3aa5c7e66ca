// Whole circuits run by the document's simulation manager: a pneumatic cylinder driven through a valve and a
// throttle, the hydraulic trace choosing the cylinder's step (trapped oil, open to the tank, differential
// circuit), a two-stage telescope, and the markers that operate the rollers of a valve.

#include "cad/editing/Layer.h"
#include "cad/shapes/Text.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "model/fluid/HydraulicSupply.h"
#include "model/fluid/Joints.h"
#include "model/fluid/SourcesAndSinks.h"
#include "model/fluid/StrokeMarkers.h"
#include "model/fluid/ValveControls.h"
#include "tests/model/fluid/ValveTestCircuit.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Cad;
using namespace Elements;

namespace {

// A hydraulic cylinder that counts which of its steps the hydraulic trace chose.
class TLTracedHyCylinder : public TLHyCylinder {
    Q_OBJECT
public:
    using TLHyCylinder::TLHyCylinder;

    // Each override counts first and then hands the step to TLHyCylinder, so the counting leaves
    // the cylinder's behaviour alone. lockedPorts is overwritten and not summed: after 40 steps
    // with two locked ports lockedSteps is 40 and lockedPorts is 2.
    void SimulateWithLockedPorts(const QList<TLConnector*>& lockedConnectors) override {
        ++lockedSteps;
        lockedPorts = static_cast<int>(lockedConnectors.size());
        TLHyCylinder::SimulateWithLockedPorts(lockedConnectors);
    }
    void SimulateDifferential() override {
        ++differentialSteps;
        TLHyCylinder::SimulateDifferential();
    }
    void SimulateAt(int time) override {
        ++normalSteps;
        TLHyCylinder::SimulateAt(time);
    }

    int lockedSteps = 0;
    int lockedPorts = 0;
    int differentialSteps = 0;
    int normalSteps = 0;
};

class FluidCircuits : public ValveCircuitTest {
protected:
    // A cylinder of class C whose piston extends along port 0's direction; port 1 acts the other way.
    template <class C = TLCylinder> C* cylinder(TMoveDirection extend, TElementType medium = etPneumatic) {
        // The start order matters to callers: the rod is made here with its direction, so tests
        // can use GetPiston() at once, and the telescope test has to free it before building its
        // own stages.
        auto* created = circuit->addElement<C>();
        auto* rod = TLBase::Create<TLPiston>(created, draft, QString());
        rod->SetMoveDirection(extend);
        // The order of this loop fixes the indices the tests pass to portOf(). The first round
        // makes port 0, acting along extend, the second port 1. For mdRight that is port 0 to the
        // right and port 1 to the left; swapped, feeding port 0 would draw the piston back in.
        for (const TMoveDirection direction : {extend, OppositeDirection(extend)}) {
            auto* port = circuit->addPort<TLCylinderConnector>(created, nextPlace(), ldBottom, medium);
            port->SetActionDirection(direction);
        }
        return created;
    }
    // A new element of class T with one port of medium.
    template <class T> T* singlePort(TElementType medium) {
        auto* created = circuit->addElement<T>();
        // Both the element and its port are given the medium, so neither is left at a default that
        // differs from the other.
        created->SetElementType(medium);
        circuit->addPort<TLConnector>(created, nextPlace(), ldTop, medium);
        return created;
    }
    TLHySource* pump(double volumeFlowRate) {
        auto* created = singlePort<TLHySource>(etHydraulic);
        created->SetVolumeFlowRate(volumeFlowRate);
        return created;
    }
    // A joint whose ports are piped to the given ports.
    TLJoint* joint(const QList<TLConnector*>& ends, TElementType medium) {
        auto* created = circuit->addElement<TLJoint>();
        created->SetElementType(medium);
        // Each end gets a joint port of its own at the next place, so three ends make a joint with
        // three pipes.
        for (TLConnector* end : ends)
            circuit->join(circuit->addPort<TLConnector>(created, nextPlace(), ldTop, medium), end);
        return created;
    }
    // A hydraulic valve whose two positions have the given paths, with ports 1 to 4; port 1 is piped to a
    // pump that pumps nothing.
    TLHyValve* hydraulicValve(const QString& paths) {
        // Both positions get the same paths, so the result of a test does not depend on which of
        // them is active.
        auto* created = valve<TLHyValve>(2, {paths, paths});
        // The port that already exists at this point is switched to hydraulic among the valve's
        // direct children; ports 2 to 4 follow in the loop below, which sets the medium on each as
        // it is made.
        for (TLShape* child : created->GetChildren())
            if (auto* port = qobject_cast<TLConnector*>(child))
                port->SetElementType(etHydraulic);
        // A volume flow of 0 gives port 1 its pipe without feeding oil, so a cylinder on this
        // valve is moved by its load alone.
        circuit->join(portOf(created), portOf(pump(0)));
        for (int number = 2; number <= 4; ++number) {
            auto* port = valvePort(created, number, nextPlace());
            port->SetElementType(etHydraulic);
        }
        return created;
    }
    // Finds a port by its connection number and not by its index, searching everything below the
    // valve. It returns nullptr when no port has the number, so callers may ask only for ports
    // they have created.
    static TLConnector* valvePortNumbered(TLValve* owner, int number) {
        TLShapeList ports;
        owner->CollectShapesOfClass(ports, &TLValveConnector::staticMetaObject, true);
        for (TLShape* port : ports)
            if (static_cast<TLValveConnector*>(port)->GetReferenceConnection() == number)
                return static_cast<TLConnector*>(port);
        return nullptr;
    }
    // The distance of the piston's left edge from its start, in drawing units and without sign: 4
    // mm to either side gives 4000000. Only x is compared, so a piston that moves up or down
    // always reads 0 here.
    static double travel(const TLPiston* piston) {
        return std::abs(double(piston->GetLeft()) - piston->GetStartPosition().x);
    }
    // Steps until done answers true, at most limit steps; the steps taken.
    template <class Done> int stepUntil(Done done, int limit) {
        // The condition is asked before each step, so a state already reached costs 0 steps. A
        // result equal to limit counts as not reached, which is why the callers expect a number
        // below the limit they pass.
        int steps = 0;
        while (!done() && steps < limit) {
            circuit->step();
            ++steps;
        }
        return steps;
    }

private:
    // Gives every port a spot of its own in a column at x = 200 mm: the first call returns y = 0,
    // the second 10 mm, the third 20 mm. The counter is shared by all helpers, so their ports do
    // not coincide.
    TPoint nextPlace() { return {200 * M, (m_places++) * 10 * M}; }
    int m_places = 0;
};

} // namespace

// --- Pneumatics: source, valve, throttle, cylinder ---

TEST_F(FluidCircuits, AValveDrivesACylinderThroughAThrottleOutAndBack) {
    // Position 1 (left, shifted) feeds port 4 and vents port 2, the rest position 0 the other way round.
    TLValve* shown = valve(2, {QStringLiteral("1-4,2-3"), QStringLiteral("1-2,4-3")});
    valvePort(shown, 2, {2 * M, Pitch});
    valvePort(shown, 4, {5 * M, Pitch});
    valvePort<TLSinkConnector>(shown, 3, {8 * M, Pitch});
    TLTestActuator* extend = actuator(shown, 0, mdRight);
    actuator(shown, 1, mdLeft);
    auto* source = singlePort<TLSource>(etPneumatic);
    auto* throttle = circuit->addElement<TLThrottleValve>();
    throttle->SetThrottleOpening(80);
    auto* throttleIn = circuit->addPort<TLPneumaticConnector>(throttle, {100 * M, 0}, ldLeft);
    auto* throttleOut = circuit->addPort<TLPneumaticConnector>(throttle, {110 * M, 0}, ldRight);
    TLCylinder* drive = cylinder(mdRight);
    // The source feeds port 1. Port 4 reaches the extending side of the cylinder through the
    // throttle, while port 2 goes to the retracting side directly. Port 3 is a sink port and gets
    // no pipe.
    circuit->join(portOf(source), portOf(shown));
    circuit->join(valvePortNumbered(shown, 4), throttleIn);
    circuit->join(throttleOut, portOf(drive, 0));
    circuit->join(valvePortNumbered(shown, 2), portOf(drive, 1));
    QList<double> strokes;
    // The callback fills a list that outlives the steps, so the loops below can wait for a stroke
    // value. It captures by reference, hence strokes is declared before the run starts.
    drive->SetOnStateChange([&](TLBase*, double percent) { strokes.append(percent); });
    circuit->start();
    ASSERT_TRUE(drive->IsReady());
    TLPiston* rod = drive->GetPiston();

    // Thirty steps with the valve at rest: path 1-2 puts the source on port 1 of the cylinder,
    // which pushes the piston against its retracted end.
    circuit->step(30);
    EXPECT_EQ(travel(rod), 0) << "the rest position holds the piston back";
    extend->force = 2;
    // The list may still be empty here, and last() needs an element, so emptiness is tested first.
    // The wait ends when the last reported stroke is exactly 100 percent.
    const int out = stepUntil([&] { return !strokes.isEmpty() && strokes.last() == 100; }, 2000);
    EXPECT_LT(out, 2000);
    EXPECT_EQ(activeNumber(shown), 1);
    EXPECT_EQ(travel(rod), rod->GetSimulationStroke());
    EXPECT_GT(out, 10) << "the throttle slows the piston";

    // Without the force the valve is expected back at position 0, where 1-2 feeds the retracting
    // side and 4-3 lets the extending side empty through the throttle to the sink.
    extend->force = 0;
    const int back = stepUntil([&] { return strokes.last() == 0; }, 2000);
    EXPECT_LT(back, 2000);
    EXPECT_EQ(activeNumber(shown), 0);
    EXPECT_EQ(travel(rod), 0);
    circuit->stop();
}

// --- Hydraulics: the trace chooses the cylinder's step ---

struct TraceCase {
    // Becomes the last part of the test's name through the lambda in the instantiation.
    const char* name;
    // The paths of the valve's one position between the cylinder's ports (2, 4) and the tank port 3.
    const char* paths;
    // Whether the oil is expected to stay trapped and carry the weight; it selects the branch of
    // checks in the test.
    bool heldUp;
};

// Joins the circuit helpers with the parameter, so each TEST_P below runs once for every TraceCase
// on a fresh circuit.
class HydraulicTrace : public FluidCircuits, public ::testing::WithParamInterface<TraceCase> {};

TEST_P(HydraulicTrace, AWeightedCylinderIsHeldByTrappedOilOnly) {
    TLHyValve* shown = hydraulicValve(QString::fromLatin1(GetParam().paths));
    // The piston extends downwards, so the weight pulls it out. For that chamber 0 has to grow and
    // the oil on the other side has to leave through port 1 of the cylinder, which is valve port
    // 4.
    auto* lifted = cylinder<TLTracedHyCylinder>(mdBottom, etHydraulic);
    TLBase::Create<TLWeight>(lifted->GetPiston(), draft, QString())->SetWeight(10);
    circuit->join(valvePortNumbered(shown, 2), portOf(lifted, 0));
    circuit->join(valvePortNumbered(shown, 4), portOf(lifted, 1));
    circuit->join(valvePortNumbered(shown, 3), portOf(singlePort<TLHySink>(etHydraulic)));
    circuit->start();
    ASSERT_TRUE(lifted->IsReady());
    circuit->step(40);
    // The counters are compared with the full 40 steps, so the trace has to choose the same kind
    // of step from the very first one on. The movement is read from the chamber length, because
    // travel() sees sideways movement only.
    if (GetParam().heldUp) {
        EXPECT_EQ(lifted->lockedSteps, 40);
        EXPECT_EQ(lifted->lockedPorts, 2);
        EXPECT_LT(lifted->GetChamberLength(0), 0.2);
        EXPECT_GT(portOf(lifted, 1)->GetLevel(), 10) << "the trapped oil under the load carries it";
    } else {
        EXPECT_EQ(lifted->lockedSteps, 0);
        EXPECT_EQ(lifted->normalSteps, 40);
        EXPECT_GT(lifted->GetChamberLength(0), 0.2) << "the load pushes the oil to the tank";
    }
    // With OpenToTheTank both cylinder ports meet at valve port 3, yet no path leads from port 1,
    // the pump. Sharing the tank line must not be taken for a differential circuit.
    EXPECT_EQ(lifted->differentialSteps, 0);
}

// GoogleTest needs names that are unique within the suite and free of spaces and punctuation, so a
// new TraceCase has to follow that in its name.
INSTANTIATE_TEST_SUITE_P(Valve, HydraulicTrace,
                         ::testing::Values(TraceCase{"Closed", "", true},
                                           TraceCase{"OpenToTheTank", "2-3,3-2,4-3,3-4", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(FluidCircuits, ACylinderWithBothPortsOnThePumpLineRunsTheDifferentialStep) {
    auto* drive = cylinder<TLTracedHyCylinder>(mdRight, etHydraulic);
    TLHySource* source = pump(100);
    // The joint puts both cylinder ports and the pump on one line, so oil pushed out of one
    // chamber can flow into the other while the pump adds its own.
    joint({portOf(drive, 0), portOf(drive, 1), portOf(source)}, etHydraulic);
    QList<double> strokes;
    drive->SetOnStateChange([&](TLBase*, double percent) { strokes.append(percent); });
    circuit->start();
    ASSERT_TRUE(drive->IsReady());
    const int steps = stepUntil([&] { return !strokes.isEmpty() && strokes.last() == 100; }, 1000);
    EXPECT_LT(steps, 1000);
    EXPECT_GT(drive->differentialSteps, 0);
    // Every step has to be counted exactly once, as normal or as differential. If the differential
    // step also ran SimulateAt(), the sum below would exceed the steps taken.
    EXPECT_EQ(drive->lockedSteps, 0);
    // Below 2.5 bar at the pump the normal step runs.
    EXPECT_EQ(drive->normalSteps + drive->differentialSteps, steps);
    EXPECT_GT(drive->normalSteps, 0);
    EXPECT_FALSE(std::isnan(portOf(source)->GetLevel()));
}

// --- The telescope ---

TEST_F(FluidCircuits, AnExtendingTelescopeHasItsOuterStageFullyOutFrom40mmOn) {
    auto* lift = cylinder<TLHyCylinder>(mdRight, etHydraulic);
    // The plain rod made by cylinder() has to go first, so that the telescope stages are the only
    // pistons of the cylinder.
    lift->GetPiston()->Free();
    auto* outer = TLBase::Create<TLTelescopePiston>(lift, draft, QString());
    // The inner stage is a child of the outer one, not of the cylinder; this nesting makes it the
    // innermost stage, to whose stroke the reported percentage refers.
    auto* inner = TLBase::Create<TLTelescopePiston>(outer, draft, QString());
    outer->SetMaxStroke(40);
    inner->SetMaxStroke(100);
    outer->SetMoveDirection(mdRight);
    inner->SetMoveDirection(mdRight);
    circuit->join(portOf(lift, 0), portOf(pump(50)));
    circuit->join(portOf(lift, 1), portOf(singlePort<TLHySink>(etHydraulic)));
    QList<double> strokes;
    int checkedBeyond60 = 0;
    lift->SetOnStateChange([&](TLBase*, double percent) {
        strokes.append(percent);
        // The stroke is percent of the innermost stage's 100 mm.
        const double outerTravel = travel(outer);
        // The outer stage has 40 of the 100 mm, so it is fully out from 40 percent on. The small
        // margin sends a value that rounding puts just above 40 to the tolerant branch.
        if (percent >= 40.0001) {
            EXPECT_EQ(outerTravel, outer->GetSimulationStroke()) << percent;
            checkedBeyond60 += percent >= 60 ? 1 : 0;
        } else {
            // On the way out the outer stage moves in proportion: at 20 percent it has done 20 /
            // 40, half of its stroke. The tolerance of 2 is in drawing units, millionths of a
            // millimetre, and only absorbs rounding.
            EXPECT_NEAR(outerTravel, percent / 40 * outer->GetSimulationStroke(), 2) << percent;
        }
    });
    circuit->start();
    ASSERT_TRUE(lift->IsReady());
    const int steps = stepUntil([&] { return !strokes.isEmpty() && strokes.last() == 100; }, 3000);
    EXPECT_LT(steps, 3000);
    // The checks on the outer stage sit in the callback and would pass unnoticed if it never ran
    // in that range. This count and the search for a stroke between 0 and 40 prove that both
    // branches were used.
    EXPECT_GT(checkedBeyond60, 0);
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [](double s) { return s > 0 && s < 40; }))
        << "the outer stage was seen on its way out";
    circuit->stop();
    EXPECT_EQ(travel(outer), 0);
}

// --- Markers and rollers ---

class MarkedCircuits : public FluidCircuits {
protected:
    // A cylinder extending right, with a roller valve whose roller is linked to a new marker at position.
    TLControlElementMarker* markedRoller(TLCylinder* drive, TLValve* rollerValve, double position,
                                         TMarkerType type) {
        auto* roller = control<TLRollerShaftControlElement>(rollerValve, mdRight);
        // The cast relies on the class passed in: CreateOnCylinder() makes an object of that class
        // but returns it as the base marker. position is in percent of the stroke.
        auto* marker = static_cast<TLControlElementMarker*>(TLBaseMarker::CreateOnCylinder(
            TLClass::Of<TLControlElementMarker>(), drive, type, position, draft));
        marker->AttachTo(roller);
        return marker;
    }
};

TEST_F(MarkedCircuits, AMarkerIsPlacedAtTheRodEndAlongTheStroke) {
    TLCylinder* drive = cylinder(mdRight);
    TLPiston* rod = drive->GetPiston();
    // The piston covers x from 10 to 20 mm and y from 0 to 4 mm. Extending right, its rod end is
    // the upper right corner, (20, 0) mm.
    rod->SetBoundsRect({10 * M, 0, 20 * M, 4 * M});
    auto* marker = static_cast<TLControlElementMarker*>(
        TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), drive, mtForward, 50, draft));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetOwner(), drive);
    EXPECT_EQ(marker->GetRodEndPoint(), (TPoint{20 * M, 0}));
    // Half the drawn stroke of 10 mm along, 4 mm back and 6 mm up from the rod end.
    EXPECT_EQ(marker->GetOwnRect(), (TRect{21 * M, -6 * M, 27 * M, M}));
    ASSERT_NE(marker->GetLabel(), nullptr);
    // This marker is linked to no roller, so there is no valve whose part number it could show,
    // and the label keeps this text.
    EXPECT_EQ(marker->GetLabel()->GetText(), QStringLiteral("xxx"));
    EXPECT_EQ(marker->GetMarkerType(), mtForward);
    EXPECT_EQ(marker->GetPosition(), 50);
}

TEST_F(MarkedCircuits, AMarkerLabelTakesTheStyleOfTheCylindersPartNumber) {
    TLCylinder* drive = cylinder(mdRight);
    // The text and its style have to exist before the marker is created, since the label takes
    // over font, height and colour from it.
    TLText* partNumber = TLText::CreateAt(drive, draft, 0, -5 * M);
    partNumber->SetFontName(QStringLiteral("Arial"));
    partNumber->SetTextHeight(3 * M);
    partNumber->SetTextColor(TColor{0x0000FFu});
    drive->SetPartNumberFramed(true);
    TLBaseMarker* marker =
        TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), drive, mtBoth, 0, draft);
    const TLText* label = marker->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(label->GetTextHeight(), 3 * M);
    EXPECT_EQ(label->GetTextColor().value, 0x0000FFu);
    EXPECT_TRUE(label->GetFramed());
    // The frame is not just taken over at creation: changing it on the cylinder reaches the label
    // of a marker that already exists.
    drive->SetPartNumberFramed(false);
    EXPECT_FALSE(label->GetFramed());
    EXPECT_EQ(TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPiston>(), drive, mtBoth, 0, draft), nullptr)
        << "no marker class";
}

TEST_F(MarkedCircuits, AMarkerOnAPistonExtendingUpIsTurnedAQuarterLeft) {
    TLCylinder* drive = cylinder(mdTop);
    drive->GetPiston()->SetBoundsRect({0, 10 * M, 4 * M, 20 * M});
    auto* marker =
        TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), drive, mtBoth, 0, draft);
    // Extending up, the rod end is the upper left corner of the piston, and position 0 adds no
    // shift along the stroke.
    EXPECT_EQ(marker->GetRodEndPoint(), (TPoint{0, 10 * M}));
    // The rightward box (-4 .. 2, 4 .. 11 mm) turned a quarter left about the rod end.
    const TRect box = marker->GetOwnRect();
    // The quarter turn swaps the sides: 6 mm wide and 7 mm high becomes 7 by 6.
    EXPECT_EQ(box.width(), 7 * M);
    EXPECT_EQ(box.height(), 6 * M);
}

TEST_F(MarkedCircuits, ALinkedMarkerShowsTheValvesPartNumberAndAcceptsRollersOnly) {
    TLCylinder* drive = cylinder(mdRight);
    TLValve* rollerValve = valve(2);
    TLText::CreateAt(rollerValve, draft, 0, -5 * M); // the part-number label
    // Set before the marker is linked, so the first label check shows that linking alone fetches
    // the number; the later change to 1V3 tests the update of an existing link.
    rollerValve->SetPartNumber(QStringLiteral("1V2"));
    TLControlElementMarker* marker = markedRoller(drive, rollerValve, 100, mtBoth);
    auto* roller = marker->GetRollerControlElement();
    ASSERT_NE(roller, nullptr);
    EXPECT_EQ(roller->GetMarker(), marker);
    EXPECT_EQ(marker->GetLabel()->GetText(), QStringLiteral("1V2"));
    EXPECT_TRUE(drive->HasMarkerFor(roller));
    rollerValve->SetPartNumber(QStringLiteral("1V3"));
    EXPECT_EQ(marker->GetLabel()->GetText(), QStringLiteral("1V3")) << "a renamed valve relabels its marker";
    EXPECT_EQ(roller->GetMarker(), marker);

    TLTestActuator* other = actuator(rollerValve, 0, mdLeft);
    // The link is tried from both ends, because either side could accept it on its own. An
    // actuator that is no roller must be refused by both.
    marker->AttachTo(other);
    other->AttachTo(marker);
    EXPECT_FALSE(marker->HasPartner(other));
    auto* stray = TLBase::Create<TLBaseMarker>(drive, draft, QString());
    roller->AttachTo(stray);
    EXPECT_FALSE(roller->HasPartner(stray));

    roller->Free();
    // The one marker left is stray, which was created on the same cylinder but never linked.
    EXPECT_EQ(drive->GetMarkerCount(), 1) << "the roller's marker went with it";
}

TEST_F(MarkedCircuits, ARollerOperatedByItsMarkerSwitchesItsValve) {
    TLCylinder* drive = cylinder(mdRight);
    // The holder given 70 sits on the extending side and the one given 10 on the other, so the
    // piston runs out to the marker at 100 percent.
    circuit->join(portOf(drive, 0), portOf(holder(70, 0, 80 * M)));
    circuit->join(portOf(drive, 1), portOf(holder(10, 0, 90 * M)));
    // The roller valve's left position is pushed in while the roller is operated; the rest is 0.
    TLValve* rollerValve = valve(2);
    circuit->join(portOf(rollerValve), farEnd(70 * M));
    actuator(rollerValve, 1, mdLeft);
    TLControlElementMarker* marker = markedRoller(drive, rollerValve, 100, mtForward);
    TLRollerControlElement* roller = marker->GetRollerControlElement();
    QList<int> operatedAt;
    QList<int> shiftedAt;
    circuit->start();
    // Steps are counted from 1, and the loop ends at the first shift or after 400 steps. Each list
    // receives at most one entry, the first step at which its event was seen.
    for (int step = 1; step <= 400 && shiftedAt.isEmpty(); ++step) {
        circuit->step();
        if (roller->GetOperated() && operatedAt.isEmpty())
            operatedAt.append(step);
        if (activeNumber(rollerValve) == 1)
            shiftedAt.append(step);
    }
    // Has to stop the test on failure, as first() below needs an element.
    ASSERT_EQ(operatedAt.size(), 1) << "the piston reached the marker";
    // Allowed are steps 1, 11, 21 and so on: 231 % 10 is 1, while 230 would fail.
    EXPECT_EQ(operatedAt.first() % 10, 1) << "markers act at drawing updates only";
    ASSERT_EQ(shiftedAt.size(), 1);
    EXPECT_EQ(shiftedAt.first(), operatedAt.first())
        << "drawn after the cylinder, the valve shifts in its step";
    circuit->stop();
    EXPECT_FALSE(roller->GetOperated());
}

TEST_F(MarkedCircuits, APastedCylinderKeepsOnlyTheMarkersOfPastedRollers) {
    TLCylinder* drive = cylinder(mdRight);
    TLValve* rollerValve = valve(2);
    markedRoller(drive, rollerValve, 20, mtBoth);
    // The second marker has no roller at all, so it is expected to be dropped in both cases. The
    // first one survives only when the valve with its roller is copied too.
    TLBaseMarker::CreateOnCylinder(TLClass::Of<TLControlElementMarker>(), drive, mtBoth, 80, draft);
    ASSERT_EQ(drive->GetMarkerCount(), 2);
    struct PasteCase {
        bool withValve;
        int markers;
    };
    for (const PasteCase& c : {PasteCase{true, 1}, PasteCase{false, 0}}) {
        SCOPED_TRACE(c.withValve);
        // Clears the selection of the previous pass; otherwise the valve selected in the first
        // case could be copied again in the second.
        layer->Deselect();
        drive->Select();
        if (c.withValve)
            rollerValve->Select();
        const QString text = layer->GetSelectionText();
        // A copy of the list from before the paste, taken anew in each pass. The pasted cylinder
        // is the one missing from it, so the cylinder pasted in the first pass is not found again
        // in the second.
        const QList<TLShape*> before = layer->GetChildren();
        InsertShapesFromText(layer, 0, 100 * M, text);
        TLCylinder* pasted = nullptr;
        for (TLShape* shape : layer->GetChildren())
            if (!before.contains(shape) && qobject_cast<TLCylinder*>(shape))
                pasted = static_cast<TLCylinder*>(shape);
        ASSERT_NE(pasted, nullptr);
        EXPECT_EQ(pasted->GetMarkerCount(), c.markers);
        EXPECT_EQ(drive->GetMarkerCount(), 2) << "the original keeps its markers";
        TLShapeList pastedMarkers;
        pasted->CollectShapesOfClass(pastedMarkers, &TLControlElementMarker::staticMetaObject, true);
        // Runs only in the case with the valve, as the other leaves no marker. A link still
        // pointing at the original's roller would show rollerValve as the owner.
        for (TLShape* each : pastedMarkers) {
            TLRollerControlElement* roller =
                static_cast<TLControlElementMarker*>(each)->GetRollerControlElement();
            ASSERT_NE(roller, nullptr);
            EXPECT_FALSE(roller->GetOwner() == rollerValve) << "linked to the pasted roller";
        }
    }
}

#include "FluidCircuits_test.moc"
