/*
 * Simulates a cylinder as one or two chambers divided by a movable boundary and lets the drawn
 * piston follow it. The reset derives lengths, areas and amounts of medium from the piston, plus a
 * compensating force that keeps the cylinder at rest at 1 bar. Each step first mixes the chambers
 * with their pipes, then shifts the boundary until the forces on both sides balance; at a longer
 * interval the piston, markers and spring are redrawn. Slot 0 belongs to the first port, whose
 * direction counts as extending.
 */
#include "model/fluid/Cylinders.h"

#include "cad/core/Types.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/drawingtext/DeclaredProperties.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/LevelExchange.h"
#include "model/fluid/ShapeSearch.h"
#include "model/fluid/StrokeMarkers.h"

#include <algorithm>
#include <cmath>

using namespace Cad;
using namespace Elements;

namespace {

constexpr double QuarterPi = 0.78539816339744830963;
constexpr double Gravity = 9.81;
// The drawing follows the chambers every tenth step (100 ms).
constexpr int DrawingInterval = 10;
// The balance search gives up after this many rounds.
constexpr int SearchRounds = 16;

// A negative length moves the opposite way, which SetShowActivated uses to take the piston back.
TPoint offsetAlong(TMoveDirection direction, int length) {
    switch (direction) {
    case mdLeft:
        return {-length, 0};
    case mdTop:
        return {0, -length};
    case mdRight:
        return {length, 0};
    case mdBottom:
        return {0, length};
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TLPiston

TLPiston::TLPiston(TLShape* owner, ILDraft* draft, const QString& name)
    : TLMovingZelElement(owner, draft, name) {
    // The default diameters reach the areas only through this call, since no setter has run yet.
    updateAreas();
}

void TLPiston::SetMaxStroke(int value) {
    m_maxStroke = std::max(value, 0);
}

void TLPiston::SetPistonDiameter(int value) {
    m_pistonDiameter = std::max(value, 0);
    updateAreas();
}

void TLPiston::SetRodDiameter(int value) {
    m_rodDiameter = std::max(value, 0);
    updateAreas();
}

void TLPiston::SetRodPosition(TRodPosition value) {
    m_rodPosition = value;
    updateAreas();
}

void TLPiston::updateAreas() {
    // The conversion to double comes before the product, so large diameters do not overflow an
    // int. Diameters of 63 and 20 give a piston area of 3117.2, a rod area of 314.2 and a ring of
    // 2803.1. A rod wider than the piston makes the ring negative, and resetChambers refuses such
    // an area.
    const double pistonArea = double(m_pistonDiameter) * m_pistonDiameter * QuarterPi;
    const double rodArea = double(m_rodDiameter) * m_rodDiameter * QuarterPi;
    switch (m_rodPosition) {
    case rpLeftRight:
    case rpTopBottom:
        m_fullArea = m_annulusArea = pistonArea - rodArea;
        break;
    case rpNone:
        m_fullArea = m_annulusArea = pistonArea;
        break;
    default:
        m_fullArea = pistonArea;
        m_annulusArea = pistonArea - rodArea;
    }
}

void TLPiston::SetShowActivated(bool value) {
    // The move is relative, so setting the same value twice would otherwise shift the piston by
    // two strokes.
    if (value == m_showActivated)
        return;
    m_showActivated = value;
    if (GetLoading())
        return;
    const TPoint offset = offsetAlong(GetMoveDirection(), value ? m_simulationStroke : -m_simulationStroke);
    MoveBy(offset.x, offset.y);
}

double TLPiston::GetEffectiveArea(TMoveDirection direction) const {
    // Pressure pushing toward a side acts on the face opposite it, which carries the rod on that side.
    bool annulus = false;
    // With the default sizes and the rod on the right, pressure toward the right acts on the full
    // 3117.2 and pressure toward the left on the ring of 2803.1.
    switch (direction) {
    case mdLeft:
        annulus = m_rodPosition == rpRight || m_rodPosition == rpLeftRight;
        break;
    case mdTop:
        annulus = m_rodPosition == rpBottom || m_rodPosition == rpTopBottom;
        break;
    case mdRight:
        annulus = m_rodPosition == rpLeft || m_rodPosition == rpLeftRight;
        break;
    case mdBottom:
        annulus = m_rodPosition == rpTop || m_rodPosition == rpTopBottom;
        break;
    default:
        return 0;
    }
    const double area = annulus ? m_annulusArea : m_fullArea;
    return m_doubleRod ? 2 * area : area;
}

double TLPiston::GetChamberLength(TMoveDirection direction) const {
    const TPoint start = GetStartPosition();
    double travel = 0;
    switch (GetMoveDirection()) {
    case mdLeft:
        travel = double(start.x) - GetLeft();
        break;
    case mdRight:
        travel = double(GetLeft()) - start.x;
        break;
    case mdTop:
        travel = double(start.y) - GetTop();
        break;
    case mdBottom:
        travel = double(GetTop()) - start.y;
        break;
    }
    // The share of the drawn stroke is carried over to the real one. The 1 added below keeps a
    // chamber from having length 0, by which the pressure would be divided: at the start, a stroke
    // of 50 gives 1 in the move direction and 51 against it.
    const double fraction = m_simulationStroke > 0 ? travel / m_simulationStroke : 0;
    const double maxStroke = GetMaxStroke();
    if (direction == GetMoveDirection())
        return maxStroke * fraction + 1;
    if (direction == OppositeDirection(GetMoveDirection()))
        return maxStroke * (1 - fraction) + 1;
    return 1;
}

TPoint TLPiston::GetOffsetForStroke(double stroke) const {
    return ownOffsetForStroke(stroke);
}

TPoint TLPiston::ownOffsetForStroke(double stroke) const {
    // The result is relative to where the piston stands now, but its target is counted from the
    // start, so rounding errors do not add up over a run. For a stroke of 25 out of 50 and a drawn
    // stroke of 10000000, a piston at its start that moves right gets (5000000, 0).
    const double fraction = m_maxStroke > 0 ? stroke / m_maxStroke : 0;
    const auto travel = static_cast<int>(roundHalfEven(fraction * m_simulationStroke));
    const TPoint start = GetStartPosition();
    const TPoint along = offsetAlong(GetMoveDirection(), travel);
    return {start.x + along.x - GetLeft(), start.y + along.y - GetTop()};
}

double TLPiston::MovePiston(TPoint offset, double) {
    return moveOwnPiston(offset);
}

double TLPiston::moveOwnPiston(TPoint offset) {
    MoveBy(offset.x, offset.y);
    // The percentage needs the drawn stroke as divisor; without one the piston has been moved and
    // 0 is reported.
    if (m_simulationStroke <= 0)
        return 0;
    const TPoint start = GetStartPosition();
    // The travel along the axis that moved from the start: X, else Y (a piston resting at its start reads 0
    // either way, a vertical piston reads Y).
    double travel = std::abs(double(start.x) - GetLeft());
    if (travel == 0)
        travel = std::abs(double(start.y) - GetTop());
    return travel / m_simulationStroke * 100;
}

bool TLPiston::HasUsableStroke() const {
    return m_maxStroke > 0 && m_simulationStroke > 0;
}

void TLPiston::BeginSimulation() {
    // The flag is saved before the next call overwrites it. The piston goes back before the
    // inherited start and is shown activated again only after the inherited end, so the base class
    // handles both with the piston not activated.
    m_showActivatedBeforeRun = m_showActivated;
    SetShowActivated(false);
    TLMovingZelElement::BeginSimulation();
}

void TLPiston::EndSimulation() {
    TLMovingZelElement::EndSimulation();
    SetShowActivated(m_showActivatedBeforeRun);
}

void TLPiston::ResetSimulation() {
    TLMovingZelElement::ResetSimulation();
    m_weight = FirstBelow<TLWeight>(this);
}

void TLPiston::turnRodPosition(int (*turn)(int), bool quarterTurn) {
    if (!NodesMovable())
        return;
    // The values up to rpBottom are single sides and go through the turning function. A rod
    // through both ends looks the same after mirroring, so only a quarter turn changes its axis.
    // The areas need no update, because a turn keeps the kind of rod.
    if (m_rodPosition <= rpBottom)
        m_rodPosition = static_cast<TRodPosition>(turn(m_rodPosition));
    else if (quarterTurn && m_rodPosition != rpNone)
        m_rodPosition = m_rodPosition == rpLeftRight ? rpTopBottom : rpLeftRight;
}

void TLPiston::MirrorNodesX(int axis) {
    TLMovingZelElement::MirrorNodesX(axis);
    turnRodPosition(DirectionDetail::mirrorHorizontal, false);
}

void TLPiston::MirrorNodesY(int axis) {
    TLMovingZelElement::MirrorNodesY(axis);
    turnRodPosition(DirectionDetail::mirrorVertical, false);
}

void TLPiston::RotateNodesLeft(int cx, int cy) {
    TLMovingZelElement::RotateNodesLeft(cx, cy);
    turnRodPosition(DirectionDetail::rotateLeft, true);
}

void TLPiston::RotateNodesRight(int cx, int cy) {
    TLMovingZelElement::RotateNodesRight(cx, cy);
    turnRodPosition(DirectionDetail::rotateRight, true);
}

// ---------------------------------------------------------------------------------------------------------
// TLCylinder

TLCylinder::TLCylinder(TLShape* owner, ILDraft* draft, const QString& name)
    : TlSimulateableFluidElement(owner, draft, name) {
    SetElementType(etPneumatic);
}

bool TLCylinder::GetShowActivated() const {
    const QList<TLPiston*> pistons = DirectChildren<TLPiston>(this);
    // With several pistons the last one answers here, whereas the setter below changes them all
    // and the stroke is taken from the first.
    return !pistons.isEmpty() && pistons.last()->GetShowActivated();
}

void TLCylinder::SetShowActivated(bool value) {
    for (TLPiston* piston : DirectChildren<TLPiston>(this))
        piston->SetShowActivated(value);
    for (TLReturnSpring* spring : DirectChildren<TLReturnSpring>(this))
        spring->SetShowActivated(value);
}

TLPiston* TLCylinder::GetPiston() const {
    return FirstBelow<TLPiston>(this);
}

int TLCylinder::GetSimulationStroke() const {
    const QList<TLPiston*> pistons = DirectChildren<TLPiston>(this);
    return pistons.isEmpty() ? 0 : pistons.first()->GetSimulationStroke();
}

void TLCylinder::SetSimulationStroke(int value) {
    const QList<TLPiston*> pistons = DirectChildren<TLPiston>(this);
    if (!pistons.isEmpty())
        pistons.first()->SetSimulationStroke(value);
}

int TLCylinder::GetMarkerCount() const {
    TLShapeList markers;
    const_cast<TLCylinder*>(this)->CollectShapesOfClass(markers, &TLBaseMarker::staticMetaObject, true);
    return static_cast<int>(markers.size());
}

bool TLCylinder::HasMarkerFor(const TLZelElement* element) const {
    TLShapeList markers;
    const_cast<TLCylinder*>(this)->CollectShapesOfClass(markers, &TLBaseMarker::staticMetaObject, true);
    return std::any_of(markers.begin(), markers.end(), [&](TLShape* marker) {
        return static_cast<TLBaseMarker*>(marker)->HasPartner(element);
    });
}

double TLCylinder::GetPortQuotient(int index) const {
    // Amount over volume is the chamber's pressure, 1 after a reset. The second slot of a
    // single-port cylinder keeps area 0, so ComputeForces asks for it only when there are two
    // chambers.
    return m_amount[index] / m_area[index] / m_length[index];
}

void TLCylinder::SetPartNumberFramed(bool value) {
    TlSimulateableFluidElement::SetPartNumberFramed(value);
    for (TLBaseMarker* marker : DirectChildren<TLBaseMarker>(this))
        marker->SetLabelFramed(value);
}

void TLCylinder::AfterPaste() {
    TLShapeList markers;
    CollectShapesOfClass(markers, &TLBaseMarker::staticMetaObject, true);
    // The markers are gathered before the first one is freed, so that the search does not run over
    // shapes that are being removed.
    for (auto marker = markers.rbegin(); marker != markers.rend(); ++marker)
        if (!static_cast<TLBaseMarker*>(*marker)->IsAttached())
            (*marker)->Free();
}

// ---------------------------------------------------------------------------------------------------------
// TLCylinder: reset

void TLCylinder::ResetSimulation() {
    TlSimulateableFluidElement::ResetSimulation();
    m_spring = FirstBelow<TLReturnSpring>(this);
    m_piston = GetPiston();
    // The first step counts this down to 0 and draws at once; after that the drawing interval
    // applies.
    m_countdown = 1;
    SetReady(resetChambers());
}

bool TLCylinder::resetChambers() {
    const QList<TLConnector*>& ports = GetConnectors();
    // The model has two chamber slots; a piston without a usable stroke would divide by zero.
    if (!m_piston || ports.isEmpty() || ports.size() > 2 || !m_piston->HasUsableStroke())
        return false;
    // Dividing lengths by 10 and areas by 100 turns mm into cm and cm2. The arrays are refilled
    // because an earlier reset or run has left its values in them.
    m_totalLen = m_piston->GetMaxStroke() / 10.0 + MinLen;
    m_length.fill(MinLen);
    m_area.fill(0);
    m_amount.fill(0);
    m_compensation.fill(0);
    m_force.fill(0);
    for (int i = 0; i < ports.size(); ++i) {
        const auto* port = qobject_cast<const TLDirectedConnector*>(ports[i]);
        if (!port)
            return false;
        const TMoveDirection direction = port->GetActionDirection();
        if (i == 0)
            m_extendDirection = direction;
        // With the default piston at its start, the rod on the right and the first port pushing
        // right, the lengths are 0.1 and 5.1 and the areas 31.17 and 28.03.
        m_length[i] = m_piston->GetChamberLength(direction) / 10;
        m_area[i] = m_piston->GetEffectiveArea(direction) / 100;
        // A chamber without area has no pressure (amount / area).
        if (m_area[i] <= 0)
            return false;
        // An amount equal to the volume means a pressure of 1 bar, the state that compensateRest
        // starts from.
        m_amount[i] = m_area[i] * m_length[i];
    }
    compensateRest();
    return true;
}

void TLCylinder::compensateRest() {
    // The cylinder rests while both chambers are at 1 bar: the smaller area (or the vented side of a
    // single port) gets the difference of the forces.
    if (!bothChambers()) {
        // Amount over length is the area here, so the vented side gets the same force as the
        // chamber has at 1 bar.
        m_compensation[1] = m_amount[0] / m_length[0];
        return;
    }
    // For areas of 31.17 and 28.03 the difference of 3.14 goes to slot 1, and both sides then
    // press with 311.7 at 1 bar.
    const double difference = std::abs(m_amount[0] / m_length[0] - m_amount[1] / m_length[1]);
    m_compensation[m_area[1] >= m_area[0] ? 0 : 1] = difference;
}

// ---------------------------------------------------------------------------------------------------------
// TLCylinder: forces and step

void TLCylinder::ComputeForces() {
    // The factor 10 turns bar times cm2 into newtons, so that spring and weight can be added. The
    // forces are built anew from the present lengths on each call, which lets the search see the
    // effect of its last shift.
    if (bothChambers()) {
        for (int i = 0; i < 2; ++i)
            m_force[i] = (GetPortQuotient(i) * m_area[i] + m_compensation[i]) * 10;
    } else {
        m_force[0] = GetPortQuotient(0) * m_area[0] * 10;
        m_force[1] = m_compensation[1] * 10;
    }
    addSpringForce();
    addWeightForce();
}

void TLCylinder::addSpringForce() {
    if (!m_spring)
        return;
    // The spring force grows from k to 11 k as the spring is compressed.
    const double k = m_spring->GetForce();
    const TMoveDirection push = m_spring->GetPushDirection();
    // A spring that pushes the extending way is relaxed at full length of chamber 0 and gives k
    // there; one that pushes back gives its largest force at that point. With k at 20 the forces
    // run from about 20 to 220.
    if (push == m_extendDirection)
        m_force[0] += k * (1 + 10 * (m_totalLen - m_length[0]) / m_totalLen);
    else if (push == OppositeDirection(m_extendDirection))
        m_force[1] += k * (1 + 10 * m_length[0] / m_totalLen);
}

void TLCylinder::addWeightForce() {
    const TLWeight* weight = m_piston->GetWeight();
    if (!weight)
        return;
    // The weight helps a cylinder that extends downward and resists one that extends upward; a
    // horizontal one does not feel it.
    if (m_extendDirection == mdBottom)
        m_force[0] += weight->GetWeight() * Gravity;
    else if (m_extendDirection == mdTop)
        m_force[1] += weight->GetWeight() * Gravity;
}

void TLCylinder::Simulate() {
    if (!IsReady())
        return;
    // Mixing uses the volumes the last step left. The search then changes only the lengths, so a
    // chamber that grows loses pressure and the other gains it, which is what leads to a balance.
    mixChambers();
    searchBalance();
    if (--m_countdown > 0)
        return;
    m_countdown = DrawingInterval;
    updateDrawing();
}

void TLCylinder::mixChambers() {
    const QList<TLConnector*>& ports = GetConnectors();
    for (int i = 0; i < ports.size(); ++i)
        LevelExchange::MixWithVolume(*ports[i], m_length[i] * m_area[i], m_amount[i]);
}

void TLCylinder::searchBalance() {
    // The first shift may cover the whole stroke, and each round halves it. For a stroke of 5 cm
    // the sixteenth round moves at most 5 / 32768, about 0.00015 cm.
    double step = m_totalLen - MinLen;
    for (int round = 0; round < SearchRounds; ++round) {
        ComputeForces();
        // Forces within 1 percent of each other count as balanced. The test for zero guards the
        // division.
        if (m_force[1] != 0 && std::abs(1 - m_force[0] / m_force[1]) < 0.01)
            return;
        if (m_force[0] > m_force[1]) {
            // A piston pressed against its end would otherwise creep toward it in ever smaller
            // shifts, so within 0.1 percent it is set exactly to the end. The other branch does
            // the same at the retracted end.
            if (m_length[0] >= 0.999 * m_totalLen) {
                m_length = {m_totalLen, MinLen};
                return;
            }
            // Cutting the shift to the room that is left keeps chamber 0 at or below its full
            // length. The shortened value is also what gets halved, so the shift does not grow
            // again.
            step = std::min(step, m_totalLen - m_length[0]);
            moveBoundary(step);
        } else {
            if (m_length[0] <= 1.001 * MinLen) {
                m_length = {MinLen, m_totalLen};
                return;
            }
            step = std::min(step, m_length[0] - MinLen);
            moveBoundary(-step);
        }
        step /= 2;
    }
}

void TLCylinder::moveBoundary(double step) {
    m_length[0] += step;
    // What one chamber gains the other loses, so the sum of both lengths stays constant.
    m_length[1] -= step;
}

void TLCylinder::updateDrawing() {
    // Undoes the division by 10 of the reset, giving the stroke in the unit of MaxStroke again.
    const double stroke = (m_length[0] - MinLen) * 10;
    // The offset has to be taken before the piston moves, as it is relative to the present
    // position; the spring then follows by the same offset.
    const TPoint offset = m_piston->GetOffsetForStroke(stroke);
    const double percent = m_piston->MovePiston(offset, stroke);
    updateMarkers(percent);
    if (m_spring)
        m_spring->Stretch(offset.x, offset.y);
    if (m_onStateChange)
        m_onStateChange(this, percent);
}

void TLCylinder::updateMarkers(double stroke) {
    if (stroke < 0)
        return;
    for (TLBaseMarker* marker : DirectChildren<TLBaseMarker>(this))
        marker->TrackStroke(stroke);
}

// ---------------------------------------------------------------------------------------------------------
// The properties the drawing text holds, in its order

void DeclareCylindersProperties() {
    // MaxStroke is stored from the piston's own value, whereas the simulation asks GetMaxStroke;
    // the two getters must not be exchanged here.
    TLDeclaredProperties::Declare<TLPiston>({
        {"DoubleRod", &TLPiston::GetDoubleRod, &TLPiston::SetDoubleRod, false},
        {"MaxStroke", &TLPiston::GetOwnMaxStroke, &TLPiston::SetMaxStroke, 50},
        {"PistonDiameter", &TLPiston::GetPistonDiameter, &TLPiston::SetPistonDiameter, 63},
        {"RodDiameter", &TLPiston::GetRodDiameter, &TLPiston::SetRodDiameter, 20},
        {"RodPosition", &TLPiston::GetRodPosition, &TLPiston::SetRodPosition, Elements::rpRight},
        {"SimulationStroke", &TLPiston::GetSimulationStroke, &TLPiston::SetSimulationStroke, 10000000},
        {"ShockAbsorptionLeft", &TLPiston::GetShockAbsorptionLeft, &TLPiston::SetShockAbsorptionLeft, false},
        {"ShockAbsorptionRight", &TLPiston::GetShockAbsorptionRight, &TLPiston::SetShockAbsorptionRight,
         false},
        {"ShowActivated", &TLPiston::GetShowActivated, &TLPiston::SetShowActivated, false},
    });
}
