// The pneumatic cylinder on a real document: piston geometry, the chambers at reset, the balance search,
// the drawing and markers every tenth step, and cylinders that the model cannot take (never Ready, the run
// goes on, nothing moves and no pipe turns NaN).

#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/StrokeMarkers.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/model/fluid/CylinderTestCircuit.h"
#include "tests/support/model/RecordableTestShape.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Cad;
using namespace Elements;

namespace {

// The expected areas are rounded to three decimals and so may be off by up to 0.0005, which this
// tolerance covers.
constexpr double AreaTolerance = 1e-3;

// Fixes the cylinder class, and gives the parameterised fixtures below a common base.
class Cylinders : public CylinderTestCircuit<TLCylinder> {};

} // namespace

// --- Piston geometry ---

struct AreaCase {
    TRodPosition rod;
    // The direction in which the pressure pushes the piston. The pressure therefore acts on the
    // opposite face: pushing mdLeft means pressure on the right face.
    TMoveDirection push;
    bool doubleRod;
    double area;
};

void PrintTo(const AreaCase& areaCase, std::ostream* out) {
    *out << RodPositionToStr(areaCase.rod).toStdString() << " "
         << MoveDirectionToStr(areaCase.push).toStdString() << (areaCase.doubleRod ? " double" : "");
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one Cylinders already has.
class PistonAreas : public Cylinders, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(PistonAreas, TheRodSideHasTheAnnulus) {
    TLPiston& piston = *TLBase::Create<TLPiston>(layer, draft, QString());
    piston.SetRodPosition(GetParam().rod);
    piston.SetDoubleRod(GetParam().doubleRod);
    EXPECT_NEAR(piston.GetEffectiveArea(GetParam().push), GetParam().area, AreaTolerance);
}

// The full face is 63 * 63 * pi / 4 = 3117.245 and the rod takes away 20 * 20 * pi / 4 = 314.159,
// which leaves an annulus of 2803.086. With rpRight, pushing right uses the full face and pushing
// left the annulus; with rpLeftRight both faces are annuli. A double rod counts the annulus twice:
// 5606.172.
INSTANTIATE_TEST_SUITE_P(
    DefaultPiston, PistonAreas,
    ::testing::Values(AreaCase{rpRight, mdRight, false, 3117.245}, AreaCase{rpRight, mdLeft, false, 2803.086},
                      AreaCase{rpLeft, mdRight, false, 2803.086}, AreaCase{rpTop, mdBottom, false, 2803.086},
                      AreaCase{rpBottom, mdTop, false, 2803.086},
                      AreaCase{rpBottom, mdBottom, false, 3117.245},
                      AreaCase{rpLeftRight, mdRight, false, 2803.086},
                      AreaCase{rpTopBottom, mdTop, false, 2803.086},
                      AreaCase{rpNone, mdLeft, false, 3117.245}, AreaCase{rpRight, mdLeft, true, 5606.172}));

TEST_F(Cylinders, PistonSettersTurnNegativeValuesIntoZero) {
    TLPiston& piston = *TLBase::Create<TLPiston>(layer, draft, QString());
    piston.SetMaxStroke(-5);
    piston.SetPistonDiameter(-1);
    piston.SetRodDiameter(-3);
    EXPECT_EQ(piston.GetOwnMaxStroke(), 0);
    EXPECT_EQ(piston.GetPistonDiameter(), 0);
    EXPECT_EQ(piston.GetRodDiameter(), 0);
    // With both diameters at zero the area is exactly zero, not negative.
    EXPECT_EQ(piston.GetEffectiveArea(mdRight), 0);
}

struct RodTurnCase {
    // A pointer to the member function, so that one test body serves both directions of rotation.
    void (TLPiston::*turn)(int, int);
    TRodPosition before;
    TRodPosition after;
};

void PrintTo(const RodTurnCase& turnCase, std::ostream* out) {
    *out << RodPositionToStr(turnCase.before).toStdString() << " to "
         << RodPositionToStr(turnCase.after).toStdString();
}

class PistonRodTurns : public Cylinders, public ::testing::WithParamInterface<RodTurnCase> {};

TEST_P(PistonRodTurns, TheRodSideFollowsTheShape) {
    TLPiston& piston = *TLBase::Create<TLPiston>(layer, draft, QString());
    piston.SetRodPosition(GetParam().before);
    (piston.*GetParam().turn)(0, 0);
    EXPECT_EQ(piston.GetRodPosition(), GetParam().after);
}

// Left is counter-clockwise: a rod at the left goes to the bottom, one at the top to the left. A
// rod on both sides changes only its axis, and a piston without a rod stays without one.
INSTANTIATE_TEST_SUITE_P(Turns, PistonRodTurns,
                         ::testing::Values(RodTurnCase{&TLPiston::RotateNodesLeft, rpLeft, rpBottom},
                                           RodTurnCase{&TLPiston::RotateNodesLeft, rpTop, rpLeft},
                                           RodTurnCase{&TLPiston::RotateNodesRight, rpLeft, rpTop},
                                           RodTurnCase{&TLPiston::RotateNodesRight, rpBottom, rpLeft},
                                           RodTurnCase{&TLPiston::RotateNodesLeft, rpLeftRight, rpTopBottom},
                                           RodTurnCase{&TLPiston::RotateNodesRight, rpTopBottom, rpLeftRight},
                                           RodTurnCase{&TLPiston::RotateNodesRight, rpNone, rpNone}));

// Mirroring in X exchanges left and right, mirroring in Y top and bottom. A rod through both sides
// looks the same afterwards, so its value must not change.
TEST_F(Cylinders, MirroringSwapsTheRodSidesOfItsAxisOnly) {
    TLPiston& piston = *TLBase::Create<TLPiston>(layer, draft, QString());
    piston.SetRodPosition(rpLeft);
    piston.MirrorNodesX(0);
    EXPECT_EQ(piston.GetRodPosition(), rpRight);
    piston.SetRodPosition(rpTop);
    piston.MirrorNodesY(0);
    EXPECT_EQ(piston.GetRodPosition(), rpBottom);
    piston.SetRodPosition(rpLeftRight);
    piston.MirrorNodesY(0);
    EXPECT_EQ(piston.GetRodPosition(), rpLeftRight);
}

// --- Chambers at reset and the balance ---

TEST_F(Cylinders, ResetGivesTheChambersOfTheRetractedPiston) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    start();
    ASSERT_TRUE(cylinder->IsReady());
    // The chambers count in tenths of the piston's units: a stroke of 50 becomes 5, plus a dead
    // length of 0.1. Retracted, chamber 0 has only the dead length and chamber 1 has the total.
    // Areas shrink by a hundred accordingly, from 3117.245 to 31.17245.
    EXPECT_NEAR(cylinder->GetTotalLen(), 5.1, 1e-12);
    EXPECT_NEAR(cylinder->GetChamberLength(0), 0.1, 1e-12);
    EXPECT_NEAR(cylinder->GetChamberLength(1), 5.1, 1e-12);
    EXPECT_NEAR(cylinder->GetChamberArea(0), 31.17245, 1e-5);
    EXPECT_NEAR(cylinder->GetChamberArea(1), 28.03086, 1e-5);
}

TEST_F(Cylinders, TwoChambersAtOneBarRestWithTheSmallerAreaCompensated) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    start();
    EXPECT_NEAR(cylinder->GetCompensation(0), 0, 1e-12);
    // The compensation is the area that the smaller side lacks: 31.17245 - 28.03086 = 3.14159.
    // Both ports are vented at level 10, so either force is 10 * 31.17245 = 311.7245 and the
    // piston has no reason to move.
    EXPECT_NEAR(cylinder->GetCompensation(1), 3.14159, 1e-5);
    cylinder->ComputeForces();
    EXPECT_NEAR(cylinder->GetForce(0), 311.7245, 1e-3);
    EXPECT_NEAR(cylinder->GetForce(1), 311.7245, 1e-3);
    // Thirty steps include the drawing updates at steps 1, 11 and 21, so a drift would reach the
    // drawn position too.
    circuit->step(30);
    EXPECT_NEAR(cylinder->GetChamberLength(0), 0.1, 1e-12);
    EXPECT_EQ(piston(cylinder)->GetLeft(), piston(cylinder)->GetStartPosition().x);
}

TEST_F(Cylinders, PressureOnTheExtendingPortDrivesThePistonToTheEnd) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    feed(cylinder, 0, 70);
    vent(cylinder, 1);
    QList<double> reported;
    // Set before the run starts, so that no report is missed.
    cylinder->SetOnStateChange([&](TLBase*, double value) { reported.append(value); });
    start();
    // Taken after the start, which places the piston at its retracted position. From here on the
    // name hides the fixture's start().
    const int start = piston(cylinder)->GetLeft();
    int steps = 0;
    // The limit on the steps turns a piston that gets stuck into a failed test instead of an
    // endless loop.
    while (cylinder->GetChamberLength(0) < cylinder->GetTotalLen() && steps < 200) {
        circuit->step();
        ++steps;
    }
    EXPECT_LT(steps, 200);
    EXPECT_EQ(cylinder->GetChamberLength(0), cylinder->GetTotalLen()); // snapped to the end
    // The drawing is updated on every tenth step only, so ten more steps are sure to contain one
    // update after the end has been reached.
    circuit->step(10);
    EXPECT_EQ(piston(cylinder)->GetLeft() - start, piston(cylinder)->GetSimulationStroke());
    ASSERT_FALSE(reported.isEmpty());
    EXPECT_DOUBLE_EQ(reported.last(), 100);
}

TEST_F(Cylinders, AtEitherEndBothChambersShareTheWholeStroke) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    feed(cylinder, 0, 70);
    vent(cylinder, 1);
    // The order follows from the calls above: feed adds its holder to the layer before vent does.
    QList<TLTestLevelHolder*> holders; // port 0's, then port 1's
    for (TLShape* shape : layer->GetChildren())
        if (auto* holder = qobject_cast<TLTestLevelHolder*>(shape))
            holders.append(holder);
    ASSERT_EQ(holders.size(), 2);
    start();
    const double total = cylinder->GetTotalLen();
    const double dead = 0.1;
    // Out to the end, then back to the start with the pressures swapped.
    const struct {
        double level0;
        double level1;
        double chamber0;
        double chamber1;
    } ends[] = {{70, 10, total, dead}, {10, 70, dead, total}};
    // The second row continues from where the first one stopped, so the rows cannot be exchanged.
    // The holders write their level at each step, and a new value takes effect while the run goes
    // on.
    for (const auto& end : ends) {
        SCOPED_TRACE(end.chamber0);
        holders[0]->level = end.level0;
        holders[1]->level = end.level1;
        int steps = 0;
        // Compares without a tolerance, because the model sets the chamber to exactly the end
        // value. The other chamber must then hold the counterpart: 5.1 and 0.1, or 0.1 and 5.1.
        while (cylinder->GetChamberLength(0) != end.chamber0 && steps < 400) {
            circuit->step();
            ++steps;
        }
        EXPECT_LT(steps, 400);
        EXPECT_EQ(cylinder->GetChamberLength(0), end.chamber0);
        EXPECT_EQ(cylinder->GetChamberLength(1), end.chamber1);
    }
}

TEST_F(Cylinders, ASingleVentedPortIsBalancedByTheCompensation) {
    TLCylinder* cylinder = build({mdRight});
    start();
    // Nothing is connected on the other side, so the compensation has to stand in for the whole
    // area of chamber 0, not just for a difference.
    EXPECT_NEAR(cylinder->GetCompensation(1), 31.17245, 1e-5);
    circuit->step(20);
    EXPECT_NEAR(cylinder->GetChamberLength(0), 0.1, 1e-12);
}

TEST_F(Cylinders, AWeightOnAPistonExtendingDownAddsToTheExtendingForce) {
    TLCylinder* cylinder = build({mdBottom, mdTop});
    start();
    cylinder->ComputeForces();
    const double unloaded = cylinder->GetForce(0);
    addWeight(cylinder, 10);
    // Started afresh with the weight in place, so both forces are taken from the same retracted
    // position. Ten kilograms add 10 * 9.81 = 98.1.
    circuit->stop();
    start();
    cylinder->ComputeForces();
    EXPECT_NEAR(cylinder->GetForce(0) - unloaded, 98.1, 1e-9);
}

TEST_F(Cylinders, ASpringPushingAgainstPort0GrowsWithItsCompression) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    auto* spring = TLBase::Create<TLReturnSpring>(cylinder, draft, QString());
    spring->SetAnchor(akRight); // pushes left, against port 0
    spring->SetForce(20);
    start();
    cylinder->ComputeForces();
    const double retracted = cylinder->GetForce(1);
    // 311.7245 is the force of this side at level 10 without a spring. The spring adds its 20
    // times 1 + 10 * 0.1 / 5.1, where 0.1 is the length of chamber 0 and 5.1 the total, which
    // makes about 23.92.
    EXPECT_NEAR(retracted - 311.7245, 20 * (1 + 10 * 0.1 / 5.1), 1e-3);
}

// --- The drawing and the markers ---

TEST_F(Cylinders, TheDrawingFollowsAtSteps1And11And21Only) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    feed(cylinder, 0, 70);
    vent(cylinder, 1);
    TLBaseMarker* marker = addMarker(cylinder, 0, mtBoth);
    QList<int> updates;
    // Records the time during the update itself. It advances by 10 a step, so steps 1, 11 and 21
    // see 0, 100 and 200.
    cylinder->SetOnStateChange([&](TLBase*, double) { updates.append(circuit->time()); });
    start();
    QList<int> pistonMoves;
    QList<int> markerOperations;
    int left = piston(cylinder)->GetLeft();
    for (int step = 1; step <= 25; ++step) {
        // The marker reports to the partner at each update, so a grown list tells in which step
        // the markers were served.
        const int before = static_cast<int>(partner->operations.size());
        circuit->step();
        if (piston(cylinder)->GetLeft() != left)
            pistonMoves.append(step);
        if (partner->operations.size() != before)
            markerOperations.append(step);
        left = piston(cylinder)->GetLeft();
    }
    // The simulated time while steps 1, 11 and 21 run.
    EXPECT_EQ(updates, (QList<int>{0, 100, 200}));
    EXPECT_EQ(markerOperations, (QList<int>{1, 11, 21}));
    // An update need not shift the piston, so the moves may be fewer than the updates; they must
    // only fall on no other step, and at least one must occur.
    for (int step : pistonMoves)
        EXPECT_TRUE(step == 1 || step == 11 || step == 21) << step;
    EXPECT_FALSE(pistonMoves.isEmpty());
    (void)marker;
}

// Strokes and hits run in parallel: hits[i] is the state expected after strokes[i]. Strokes are
// given in percent, 100 being the extended end.
struct MarkerCase {
    TMarkerType type;
    QList<double> strokes;
    QList<bool> hits;
};

void PrintTo(const MarkerCase& markerCase, std::ostream* out) {
    *out << MarkerTypeToStr(markerCase.type).toStdString();
}

class MarkerTracking : public Cylinders, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTracking, AMarkerAt100ActsInItsDirectionsOnly) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    TLBaseMarker* marker = addMarker(cylinder, 100, GetParam().type);
    QList<bool> hits;
    for (double stroke : GetParam().strokes) {
        // The marker judges a stroke against the one before it, so the order and the repeated 100
        // matter. mtForward hits on arrival and at rest; mtBackward misses the arrival but hits at
        // rest and again at 40, when the piston has left the marker behind on its way back.
        marker->TrackStroke(stroke);
        hits.append(marker->GetHit());
    }
    EXPECT_EQ(hits, GetParam().hits);
    // One operation is expected for each stroke, also when the state stays the same. Stops the
    // test on a mismatch, since the loop below indexes the operations.
    ASSERT_EQ(partner->operations.size(), GetParam().hits.size());
    for (int i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(partner->operations[i].sender, marker);
        EXPECT_EQ(partner->operations[i].value, GetParam().hits[i]);
    }
}

// The piston extends to the end, rests there, and retracts past the marker.
INSTANTIATE_TEST_SUITE_P(
    ExtendRestRetract, MarkerTracking,
    ::testing::Values(MarkerCase{mtForward, {50, 100, 100, 40, 0}, {false, true, true, false, false}},
                      MarkerCase{mtBackward, {50, 100, 100, 40, 0}, {false, false, true, true, false}},
                      MarkerCase{mtBoth, {50, 100, 100, 40, 0}, {false, true, true, true, false}}));

TEST_F(Cylinders, AMarkerWithoutPartnersDoesNothing) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    auto* marker = TLBase::Create<TLControlElementMarker>(cylinder, draft, QString());
    marker->SetPosition(0);
    // The stroke lies exactly on the marker's position, yet with no partner attached there is no
    // hit.
    marker->TrackStroke(0);
    EXPECT_FALSE(marker->GetHit());
}

TEST_F(Cylinders, MarkerPositionsAreClampedToTheStroke) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    TLBaseMarker* marker = addMarker(cylinder, 130, mtBoth);
    EXPECT_EQ(marker->GetPosition(), 100);
    marker->SetPosition(-4);
    EXPECT_EQ(marker->GetPosition(), 0);
}

TEST_F(Cylinders, AfterPasteKeepsOnlyTheMarkersLinkedToPastedPartners) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    addMarker(cylinder, 20, mtBoth);
    // This marker is never attached to a partner, so it is the one that AfterPaste has to remove.
    TLBase::Create<TLControlElementMarker>(cylinder, draft, QString());
    EXPECT_EQ(cylinder->GetMarkerCount(), 2);
    cylinder->AfterPaste();
    EXPECT_EQ(cylinder->GetMarkerCount(), 1);
    EXPECT_TRUE(cylinder->HasMarkerFor(partner));
}

// --- Pistons ---

TEST_F(Cylinders, AHorizontalPistonRestingAtItsEndReportsItsStroke) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    start();
    TLPiston* rod = piston(cylinder);
    EXPECT_DOUBLE_EQ(rod->MovePiston(rod->GetOffsetForStroke(50), 50), 100);
    // A zero offset with the full stroke must still report 100, so that a piston at rest is not
    // taken for a retracted one.
    EXPECT_DOUBLE_EQ(rod->MovePiston({0, 0}, 50), 100);
}

TEST_F(Cylinders, AVerticalPistonReportsItsYTravel) {
    TLCylinder* cylinder = build({mdBottom, mdTop});
    start();
    TLPiston* rod = piston(cylinder);
    EXPECT_DOUBLE_EQ(rod->MovePiston(rod->GetOffsetForStroke(25), 25), 50);
    // 25 is half of the stroke of 50, so the report is 50 percent and the drawing moves by half of
    // the simulation stroke, the distance that the drawn piston covers.
    EXPECT_EQ(rod->GetTop() - rod->GetStartPosition().y, rod->GetSimulationStroke() / 2);
}

TEST_F(Cylinders, APistonShownExtendedStartsTheRunRetractedAndIsShownExtendedAfter) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    TLPiston* rod = piston(cylinder);
    // Read before the extended display is switched on, as the reference for the three positions
    // checked below.
    const int retracted = rod->GetLeft();
    cylinder->SetShowActivated(true);
    EXPECT_TRUE(cylinder->GetShowActivated());
    EXPECT_EQ(rod->GetLeft(), retracted + rod->GetSimulationStroke());
    start();
    EXPECT_EQ(rod->GetLeft(), retracted);
    circuit->step(3);
    circuit->stop();
    EXPECT_EQ(rod->GetLeft(), retracted + rod->GetSimulationStroke());
    EXPECT_TRUE(rod->GetShowActivated());
}

// --- Cylinders the model cannot take ---

struct DegenerateCase {
    const char* name;
    // Damages a cylinder that has already been built and is called before the run starts. It also
    // gets the fixture, for cases that have to add ports.
    std::function<void(TLCylinder*, CylinderTestCircuit<TLCylinder>&)> spoil;
};

std::string degenerateCaseName(const ::testing::TestParamInfo<DegenerateCase>& caseInfo) {
    return caseInfo.param.name;
}

class DegenerateCylinders : public Cylinders, public ::testing::WithParamInterface<DegenerateCase> {};

TEST_P(DegenerateCylinders, AreNotReadyAndStayStillWhileTheRunGoesOn) {
    TLCylinder* cylinder = build({mdRight, mdLeft});
    GetParam().spoil(cylinder, *this);
    TLZELLinkLine* pipe = feed(cylinder, 0, 70);
    // The NoPiston case has freed the piston, so it is checked for null here and again after the
    // run.
    const int left = piston(cylinder) ? piston(cylinder)->GetLeft() : 0;
    start();
    EXPECT_FALSE(cylinder->IsReady());
    circuit->step(25);
    // A zero area, stroke or annulus could end up as a divisor; the fed pipe is where an undefined
    // result would reach the rest of the circuit.
    EXPECT_FALSE(std::isnan(pipe->GetLevel()));
    if (piston(cylinder)) {
        EXPECT_EQ(piston(cylinder)->GetLeft(), left);
    }
}

// One fault a case. The rod diameter of 63 equals the piston's and leaves no annulus, and build()
// has already added two directed ports, so a single further one makes three.
INSTANTIATE_TEST_SUITE_P(
    Spoilt, DegenerateCylinders,
    ::testing::Values(
        DegenerateCase{"NoPiston",
                       [](TLCylinder* c, auto&) { CylinderTestCircuit<TLCylinder>::piston(c)->Free(); }},
        DegenerateCase{
            "PistonDiameter0",
            [](TLCylinder* c, auto&) { CylinderTestCircuit<TLCylinder>::piston(c)->SetPistonDiameter(0); }},
        DegenerateCase{
            "MaxStroke0",
            [](TLCylinder* c, auto&) { CylinderTestCircuit<TLCylinder>::piston(c)->SetMaxStroke(0); }},
        DegenerateCase{
            "SimulationStroke0",
            [](TLCylinder* c, auto&) { CylinderTestCircuit<TLCylinder>::piston(c)->SetSimulationStroke(0); }},
        DegenerateCase{
            "RodAsWideAsThePiston",
            [](TLCylinder* c, auto&) { CylinderTestCircuit<TLCylinder>::piston(c)->SetRodDiameter(63); }},
        DegenerateCase{"ThreeDirectedPorts",
                       [](TLCylinder* c, auto& fixture) { fixture.addDirectedPort(c, mdRight); }},
        DegenerateCase{"AnUndirectedPort",
                       [](TLCylinder* c, auto& fixture) {
                           // The fixture's type is deduced from auto&, so the compiler needs the
                           // word template to read addPort<...> as a template call.
                           fixture.circuit->template addPort<TLPneumaticConnector>(c, {0, 0}, ldLeft);
                       }}),
    degenerateCaseName);
