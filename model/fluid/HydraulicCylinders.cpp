/*
 * Adds telescope stages and two special steps to the shared piston and cylinder model. A telescope
 * stage passes stroke questions down its chain of inner stages, so the innermost one answers for
 * all. For trapped oil, the cylinder searches for a pipe level that balances the forces and then
 * runs the normal step on it; for the differential circuit, it runs the normal step first and then
 * shifts oil between the chambers. Both work on the chamber amounts and the port levels.
 */
#include "model/fluid/HydraulicCylinders.h"

#include "model/fluid/Connector.h"
#include "model/fluid/HydraulicPressureScale.h"
#include "model/fluid/ShapeSearch.h"

#include <algorithm>
#include <cmath>

namespace {

// The locked-port search gives up after this many passes.
constexpr int LockedPortPasses = 10;
// The first trial step of a locked pipe's level.
constexpr double LockedPortStep = 10;
// The most oil that the differential circuit moves between the chambers in a step.
constexpr double DifferentialFeedLimit = 20;

// The value doubles as the index of the port whose level the search raises, so 0 and 1 have to
// remain the port numbers.
enum class TStrongerSide { Undecided = -1, Chamber0Weaker = 0, Chamber1Weaker = 1 };

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLTelescopePiston

TLTelescopePiston* TLTelescopePiston::GetInner() const {
    return FirstBelow<TLTelescopePiston>(this);
}

int TLTelescopePiston::GetMaxStroke() const {
    const TLTelescopePiston* inner = GetInner();
    return inner ? inner->GetMaxStroke() : GetOwnMaxStroke();
}

TPoint TLTelescopePiston::GetOffsetForStroke(double stroke) const {
    const TLTelescopePiston* inner = GetInner();
    return inner ? inner->GetOffsetForStroke(stroke) : ownOffsetForStroke(stroke);
}

// With an inner stage the given offset is not used; each stage derives its own from the stroke. If
// this stage's own limit is 100 and the stroke is 180, this stage stops at its offset for 100 and
// the inner stage is sent on to 180.
double TLTelescopePiston::MovePiston(TPoint offset, double stroke) {
    TLTelescopePiston* inner = GetInner();
    if (!inner)
        return moveOwnPiston(offset);
    // Moving this stage carries the inner stages along; the inner stage then takes its own place.
    moveOwnPiston(ownOffsetForStroke(std::min(stroke, double(GetOwnMaxStroke()))));
    return inner->MovePiston(inner->GetOffsetForStroke(stroke), stroke);
}

bool TLTelescopePiston::HasUsableStroke() const {
    const TLTelescopePiston* inner = GetInner();
    return TLPiston::HasUsableStroke() && (!inner || inner->HasUsableStroke());
}

// ---------------------------------------------------------------------------------------------------------
// TLHyCylinder

TLHyCylinder::TLHyCylinder(TLShape* owner, ILDraft* draft, const QString& name)
    : TLCylinder(owner, draft, name) {
    SetElementType(Cad::etHydraulic);
}

double TLHyCylinder::GetPortQuotient(int index) const {
    return HydraulicPressureToDisplay(TLCylinder::GetPortQuotient(index));
}

// Each trial starts from the same saved amounts, so the mixing of one pass does not carry over
// into the next and only the tried level differs. The arrays hold two entries, which limits the
// cylinder to two ports here.
void TLHyCylinder::tryLevels(const std::array<double, 2>& levels, const std::array<double, 2>& amounts) {
    const QList<TLConnector*>& ports = GetConnectors();
    for (int i = 0; i < ports.size(); ++i) {
        amount(i) = amounts[i];
        ports[i]->SetLevel(levels[i]);
    }
    mixChambers();
    ComputeForces();
}

void TLHyCylinder::SimulateWithLockedPorts(const QList<TLConnector*>& lockedConnectors) {
    if (!IsReady())
        return;
    const QList<TLConnector*>& ports = GetConnectors();
    std::array<double, 2> levels{};
    std::array<double, 2> amounts{};
    for (int i = 0; i < ports.size(); ++i) {
        levels[i] = ports[i]->GetLevel();
        amounts[i] = GetChamberAmount(i);
    }
    // The side is fixed in the first unbalanced pass and kept, so later passes adjust the same
    // port even after the forces have changed over.
    auto side = TStrongerSide::Undecided;
    double step = LockedPortStep;
    for (int pass = 1; pass <= LockedPortPasses; ++pass) {
        tryLevels(levels, amounts);
        const double f0 = GetForce(0);
        const double f1 = GetForce(1);
        // A piston that is already at its end and pressed further that way needs no search. This
        // counts only before a side is chosen, since later forces come from raised trial levels.
        if (side == TStrongerSide::Undecided && ((f0 > f1 && GetChamberLength(0) >= 0.999 * GetTotalLen()) ||
                                                 (f1 > f0 && GetChamberLength(0) <= 1.001 * MinLen)))
            break; // end position
        // Without force on side 1 (no area) there is nothing to balance: the search stops as balanced.
        if (f1 == 0 || (0.99 < f0 / f1 && f0 / f1 < 1.01) || f0 == f1)
            break;
        // The step stays at 10 while the side is still weaker. Once it has turned stronger, the
        // step is halved downward: a level of 20 goes to 30 and 40, then to 35 and 32.5 while it
        // is still too strong. If it gets weaker again, it climbs by the last step size.
        const auto weaker = f1 < f0 ? TStrongerSide::Chamber1Weaker : TStrongerSide::Chamber0Weaker;
        if (side == TStrongerSide::Undecided)
            side = weaker;
        // Raise the weaker side's level until it turns stronger, then halve back.
        step = side == weaker ? std::abs(step) : -std::abs(step / 2);
        const int raised = static_cast<int>(side);
        // Only trapped oil can build up pressure. If the weaker side's port is missing or not
        // locked, the search ends with the levels unchanged and the normal step follows.
        if (pass == 1 && (raised >= ports.size() || !lockedConnectors.contains(ports[raised])))
            break;
        levels[raised] += step;
    }
    // The found level stays in the pipe, while the amounts go back to their saved values, so that
    // the normal step does not start from chambers already mixed by a trial.
    for (int i = 0; i < ports.size(); ++i) {
        ports[i]->SetLevel(levels[i]);
        amount(i) = amounts[i];
    }
    Simulate();
}

void TLHyCylinder::SimulateDifferential() {
    // The lengths have to be read before the normal step, because comparing them afterwards shows
    // which chamber shrank.
    const double length0 = GetChamberLength(0);
    const double length1 = GetChamberLength(1);
    Simulate();
    if (!IsReady() || !bothChambers())
        return;
    if (GetChamberLength(0) < length0)
        feedOtherChamber(0);
    else if (GetChamberLength(1) < length1)
        feedOtherChamber(1);
}

void TLHyCylinder::feedOtherChamber(int from) {
    // Area times length is the amount the chamber holds at 1 bar. With 130 in it and 100 at 1 bar,
    // the excess is 30, of which 20 moves and 110 stays. The sum of both chambers is kept.
    const double excess = std::min(GetChamberAmount(from) - GetChamberArea(from) * GetChamberLength(from),
                                   DifferentialFeedLimit);
    if (excess <= 0)
        return;
    amount(from) -= excess;
    amount(1 - from) += excess;
}
