// The wizards' symbol parts. The wizards place a part by its reference point: the cylinder wizard puts the
// reference of every cylinder part on the top left of its body, the valve wizard the reference of a
// position on the top left of its box, of a port on the top left of the port's 4 mm cell beside the box,
// and of an actuator on the top of the box at the side it acts on. Each part is therefore drawn in the
// coordinates of that layout with its reference at the layout's origin, and then moved as a whole so
// that its own rectangle begins at the origin; the reference moves along.

#include "tools/libtool/symbols/WizardParts.h"

#include "model/electric/MagneticControlElement.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/Valves.h"
#include "tools/libtool/symbols/FluidParts.h"

#include <array>

namespace Symbols {

namespace {

using namespace Cad;
using namespace Elements;

// The body of the wizard's cylinder is 18 by 8 mm; a double piston gets a second body below the first.
constexpr double bodyWidth = 18;
constexpr double bodyHeight = 8;
// The piston plate at the left end of the body, the rod's end 6 mm out of it.
constexpr double plateLeft = 3;
constexpr double plateRight = 4.5;
constexpr double rodEnd = 24;
// A double piston's two rods meet in a yoke as far out as the wizard shifts the mass on it.
constexpr double yokeEnd = 26;
constexpr double throughRodEnd = -6;
// The wizard shifts the piston of a cylinder that retracts by this much to the right.
constexpr double retractingShift = 10;
// The top of a valve position box in the actuator drawings.
constexpr double actuatorBoxTop = 2;

// Moves part so that its own rectangle begins at the origin.
void toOrigin(TLShape* part) {
    const TRect bounds = part->GetBoundsRect();
    part->MoveBy(-bounds.left, -bounds.top);
}

void setReference(TLZelElement* element, double x, double y) {
    element->SetReferenceX(mm(x));
    element->SetReferenceY(mm(y));
}

// The row of a family table that draws the entry named german; none when the table has no such row.
template <class Row, size_t N> const Row* rowNamed(const std::array<Row, N>& rows, const QString& german) {
    for (const Row& row : rows) {
        if (QString::fromUtf8(row.german) == german)
            return &row;
    }
    return nullptr;
}

// --- cylinder ports ---

struct TCylinderPortRow {
    const char* code;
    const char* german;
    TElementType medium;
    TMoveDirection direction;
};

constexpr std::array<TCylinderPortRow, 4> cylinderPortRows{{
    {"CC1", "Zylinderanschluss pneumatisch, rechtswirkend", etPneumatic, mdRight},
    {"CC2", "Zylinderanschluss pneumatisch, linkswirkend", etPneumatic, mdLeft},
    {"CC3", "Zylinderanschluss hydraulisch, rechtswirkend", etHydraulic, mdRight},
    {"CC4", "Zylinderanschluss hydraulisch, linkswirkend", etHydraulic, mdLeft},
}};

// A port under the body: under its left end when it pushes the piston right, else under its right end.
void cylinderPort(TSymbolBuilder& s, const QString& name) {
    const TCylinderPortRow* row = rowNamed(cylinderPortRows, name);
    if (!row)
        return;
    const double x = row->direction == mdRight ? 2 : bodyWidth - 2;
    auto* port = s.Port<TLDirectedConnector>(nullptr, x, bodyHeight + 4, ldBottom, row->medium, QString(), 4);
    port->SetActionDirection(row->direction);
    port->SetIdentification(name);
    setReference(port, 0, 0);
    toOrigin(port);
}

// --- pistons ---

struct TPistonRow {
    const char* code;
    const char* german;
    TRodPosition rod;
    bool doubleRod;
    bool cushions;
};

constexpr std::array<TPistonRow, 6> pistonRows{{
    {"CP1", "Kolben ohne Kolbenstange", rpNone, false, false},
    {"CP2", "Kolben mit Kolbenstange", rpRight, false, false},
    {"CP3", "Kolben mit Kolbenstange und Endlagendämpfung", rpRight, false, true},
    {"CP4", "Kolben mit durchgehender Kolbenstange", rpLeftRight, false, false},
    {"CP5", "Doppelkolben mit Kolbenstange", rpRight, true, false},
    {"CP6", "Doppelkolben mit durchgehender Kolbenstange", rpLeftRight, true, false},
}};

// One plate with its rod (and cushions) in the body whose top is at y = top.
void drawPistonPlate(TSymbolBuilder& s, TLPiston* piston, const TPistonRow& row, double top) {
    const double rodY = top + bodyHeight / 2;
    s.Rect(piston, plateLeft, top + 0.5, plateRight, top + bodyHeight - 0.5);
    if (row.rod != rpNone)
        s.Line(piston, plateRight, rodY, row.doubleRod ? yokeEnd : rodEnd, rodY);
    if (row.rod == rpLeftRight)
        s.Line(piston, throughRodEnd, rodY, plateLeft, rodY);
    if (row.cushions) {
        s.Rect(piston, plateLeft - 1.5, rodY - 1, plateLeft, rodY + 1);
        s.Rect(piston, plateRight, rodY - 1, plateRight + 1.5, rodY + 1);
    }
}

// A piston retracted at the left of the body; a double piston has a plate in each body and its rods
// joined by a yoke.
void piston(TSymbolBuilder& s, const QString& name) {
    const TPistonRow* row = rowNamed(pistonRows, name);
    if (!row)
        return;
    const double bottom = row->doubleRod ? 2 * bodyHeight - 0.5 : bodyHeight - 0.5;
    auto* element = s.Element<TLPiston>(nullptr, name, plateLeft, 0.5, plateRight, bottom);
    element->SetMoveDirection(mdRight);
    element->SetRodPosition(row->rod);
    element->SetDoubleRod(row->doubleRod);
    element->SetSimulationStroke(mm(retractingShift));
    element->SetShockAbsorptionLeft(row->cushions);
    element->SetShockAbsorptionRight(row->cushions);
    setReference(element, 0, 0);
    drawPistonPlate(s, element, *row, 0);
    if (row->doubleRod) {
        drawPistonPlate(s, element, *row, bodyHeight);
        const double upper = bodyHeight / 2;
        const double lower = bodyHeight + upper;
        s.Line(element, yokeEnd, upper, yokeEnd, lower);
        if (row->rod == rpLeftRight)
            s.Line(element, throughRodEnd, upper, throughRodEnd, lower);
    }
    toOrigin(element);
}

// --- return springs ---

struct TSpringRow {
    const char* code;
    const char* german;
    TAnchorKind anchor;
    bool doubleSpring;
};

constexpr std::array<TSpringRow, 4> springRows{{
    {"CS1", "Rückstellfeder rechts", akRight, false},
    {"CS2", "Rückstellfeder links", akLeft, false},
    {"CS3", "Doppelfeder rechts", akRight, true},
    {"CS4", "Doppelfeder links", akLeft, true},
}};

// A spring between the piston face and the body's end wall: the right wall for a cylinder that extends,
// the left wall for one that retracts (whose piston the wizard shifts to the right); a double spring
// has one in each body.
void returnSpring(TSymbolBuilder& s, const QString& name) {
    const TSpringRow* row = rowNamed(springRows, name);
    if (!row)
        return;
    const double from = row->anchor == akRight ? plateRight : 0;
    const double to = row->anchor == akRight ? bodyWidth : plateLeft + retractingShift;
    const double bottom = row->doubleSpring ? 2 * bodyHeight - 1 : bodyHeight - 1;
    auto* spring = s.Element<TLReturnSpring>(nullptr, name, from, 1, to, bottom);
    spring->SetAnchor(row->anchor);
    spring->SetDoubleSpring(row->doubleSpring);
    spring->SetForce(50);
    spring->SetSimulationStroke(mm(retractingShift));
    setReference(spring, 0, 0);
    s.SpringH(spring, from, to, 2.5, 4, 1.2);
    if (row->doubleSpring)
        s.SpringH(spring, from, to, bodyHeight + 2.5, 4, 1.2);
    toOrigin(spring);
}

// --- the mass ---

struct TMassRow {
    const char* code;
    const char* german;
};

constexpr std::array<TMassRow, 1> massRows{{{"CW1", "Masse"}}};

// A load block "m" on the rod's end.
void mass(TSymbolBuilder& s, const QString& name) {
    if (!rowNamed(massRows, name))
        return;
    auto* weight = s.Element<TLWeight>(nullptr, name, rodEnd, 1, rodEnd + 6, bodyHeight - 1);
    weight->SetWeight(100);
    setReference(weight, 0, 0);
    s.Rect(weight, rodEnd, 1, rodEnd + 6, bodyHeight - 1);
    s.Text(weight, rodEnd + 2, 2.2, QStringLiteral("m"));
    toOrigin(weight);
}

// --- valve ports ---

struct TValvePortRow {
    const char* code;
    const char* german;
    TElementType medium;
    TLinkDirection direction;
    const char* label;
    bool exhaust;
};

constexpr std::array<TValvePortRow, 8> valvePortRows{{
    {"VC1", "Ventilanschluss pneumatisch unten", etPneumatic, ldBottom, "", false},
    {"VC2", "Ventilanschluss pneumatisch oben", etPneumatic, ldTop, "", false},
    {"VC3", "Ventilanschluss hydraulisch unten", etHydraulic, ldBottom, "", false},
    {"VC4", "Ventilanschluss hydraulisch oben", etHydraulic, ldTop, "", false},
    {"VC5", "Anschluss 3, Leitung", etPneumatic, ldBottom, "3", false},
    {"VC6", "Anschluss 3, Entlüftung mit Schalldämpfer", etPneumatic, ldBottom, "3", true},
    {"VC7", "Anschluss 5, Leitung", etPneumatic, ldBottom, "5", false},
    {"VC8", "Anschluss 5, Entlüftung mit Schalldämpfer", etPneumatic, ldBottom, "5", true},
}};

// A port in its 4 by 4 mm cell under or over a position box: a stub down the middle from the box edge.
// An exhaust ends in a silencer and needs no pipe.
void valvePort(TSymbolBuilder& s, const QString& name) {
    const TValvePortRow* row = rowNamed(valvePortRows, name);
    if (!row)
        return;
    const double y = row->direction == ldBottom ? 4 : 0;
    const QString label = QString::fromUtf8(row->label);
    TLValveConnector* port =
        row->exhaust ? s.Port<TLSinkConnector>(nullptr, 2, y, row->direction, row->medium, label, 4)
                     : s.Port<TLValveConnector>(nullptr, 2, y, row->direction, row->medium, label, 4);
    port->SetIdentification(name);
    setReference(port, 0, 0);
    if (row->exhaust) {
        s.Triangle(port, 2, y + 2, ldBottom, 2, false);
        s.Rect(port, 1, y + 2, 3, y + 2.7);
    }
    toOrigin(port);
}

// --- switching positions ---

struct TPositionRow {
    const char* code;
    const char* german;
    int ports;
    TFluidElementType medium;
    const char* paths;
};

constexpr std::array<TPositionRow, 20> positionRows{{
    {"VP1", "2-Ventil-A", 2, ceFluid, "1-2,2-1"},
    {"VP2", "2-Ventil-C", 2, ceFluid, ""},
    {"VP3", "3-Ventil-A", 3, ceFluid, "1-2,2-1"},
    {"VP4", "3-Ventil-C", 3, ceFluid, "2-3,3-2"},
    {"VP5", "3-Ventil-E", 3, ceFluid, ""},
    {"VP6", "4-Ventil-A", 4, ceFluid, "1-4,4-1,2-3,3-2"},
    {"VP7", "4-Ventil-C", 4, ceFluid, "1-2,2-1,4-3,3-4"},
    {"VP8", "4-Ventil-E", 4, ceFluid, ""},
    {"VP9", "4-Ventil-F", 4, ceFluid, "4-3,3-4,2-3,3-2"},
    {"VP10", "4-Ventil-G", 4, ceFluid, "1-3,3-1"},
    {"VP11", "5-Ventil-B", 5, cePneumatic, "1-2,2-1,4-5,5-4"},
    {"VP12", "5-Ventil-D", 5, cePneumatic, "1-4,4-1,2-3,3-2"},
    {"VP13", "5-Ventil-A", 5, cePneumatic, "1-2,2-1,4-5,5-4"},
    {"VP14", "5-Ventil-C", 5, cePneumatic, "1-4,4-1,2-3,3-2"},
    {"VP15", "5-Ventil-H", 5, cePneumatic, ""},
    {"VP16", "5-Ventil-F", 5, cePneumatic, "2-3,3-2,4-5,5-4"},
    {"VP17", "6-Ventil-H", 6, ceHydraulic, "1-4,4-1,2-3,3-2"},
    {"VP18", "6-Ventil-I", 6, ceHydraulic, "1-2,2-1,4-3,3-4"},
    {"VP19", "6-Ventil-J", 6, ceHydraulic, "1-2,2-1,4-3,3-4"},
    {"VP20", "6-Ventil-K", 6, ceHydraulic, "5-6,6-5"},
}};

// A position box, 8 mm wide for up to four ports and 12 mm for five or six, with its paths and blocked
// ports; the box's width is the valve's pitch.
void position(TSymbolBuilder& s, const QString& name) {
    const TPositionRow* row = rowNamed(positionRows, name);
    if (!row)
        return;
    const double width = row->ports >= 5 ? 12 : 8;
    auto* part = s.Element<TLValvePart>(nullptr, name, 0, actuatorBoxTop, width, actuatorBoxTop + 8);
    part->SetPortCount(row->ports);
    part->SetFluidElementType(row->medium);
    part->AddInternalConnections(QString::fromUtf8(row->paths));
    DrawPosition(s, part, 0, width, row->ports, QString::fromUtf8(row->paths));
    toOrigin(part);
}

// --- actuators ---

struct TActuatorRow {
    const char* code;   // the left entry's; the right one's ends in "R" instead of "L"
    const char* german; // without the side
    // One actuator, or a group of them from the valve outward.
    std::array<TActuator, 2> kinds;
    int count;
    TControlType controlType;
    TFluidElementType medium;
};

constexpr std::array<TActuatorRow, 13> actuatorRows{{
    {"VO1", "Handbetätigung, Drucktaster", {TActuator::PushButton}, 1, ctManual, ceFluid},
    {"VO2", "Handhebel", {TActuator::Lever}, 1, ctManual, ceFluid},
    {"VO3", "Feder", {TActuator::Spring}, 1, ctMechanic, ceFluid},
    {"VO4", "Rolle", {TActuator::Roller}, 1, ctMechanic, ceFluid},
    {"VO5", "Leerlaufrolle", {TActuator::IdleRoller}, 1, ctMechanic, ceFluid},
    {"VO6", "Druckbetätigung pneumatisch", {TActuator::Pilot}, 1, ctFluid, cePneumatic},
    {"VO7", "Druckbetätigung hydraulisch", {TActuator::Pilot}, 1, ctFluid, ceHydraulic},
    {"VO8", "Elektromagnet", {TActuator::Solenoid}, 1, ctMagnetic, ceFluid},
    {"VO9",
     "Elektromagnet mit Handhilfsbetätigung",
     {TActuator::Solenoid, TActuator::PushButton},
     2,
     ctMagnetic,
     ceFluid},
    {"VO10",
     "Elektromagnet, pneumatisch vorgesteuert",
     {TActuator::PilotSolenoid, TActuator::Solenoid},
     2,
     ctMagnetic,
     cePneumatic},
    {"VO11",
     "Elektromagnet, hydraulisch vorgesteuert",
     {TActuator::PilotSolenoid, TActuator::Solenoid},
     2,
     ctMagnetic,
     ceHydraulic},
    {"VO12",
     "Elektromagnet mit Federzentrierung",
     {TActuator::Spring, TActuator::Solenoid},
     2,
     ctMagnetic,
     ceFluid},
    {"VO13", "Handhebel mit Federzentrierung", {TActuator::Spring, TActuator::Lever}, 2, ctManual, ceFluid},
}};

const QString leftSuffix = QStringLiteral(", links");
const QString rightSuffix = QStringLiteral(", rechts");

// The row and side of an actuator entry's German name.
const TActuatorRow* actuatorRowNamed(const QString& german, bool& left) {
    for (const TActuatorRow& row : actuatorRows) {
        const QString base = QString::fromUtf8(row.german);
        if (german == base + leftSuffix || german == base + rightSuffix) {
            left = german.endsWith(leftSuffix);
            return &row;
        }
    }
    return nullptr;
}

TActuatorDesign actuatorDesign(const TActuatorRow& row, TActuator kind, bool left) {
    TActuatorDesign design{kind, QString()};
    design.medium = row.medium == ceHydraulic ? etHydraulic : etPneumatic;
    if (kind == TActuator::Solenoid)
        design.label = left ? QStringLiteral("1M1") : QStringLiteral("1M2");
    else if (kind == TActuator::PilotSolenoid)
        // The external pilot supply: "12/14" on a pneumatic valve, "X" on a hydraulic one.
        design.label = row.medium == ceHydraulic ? QStringLiteral("X") : QStringLiteral("12/14");
    return design;
}

// An actuator for the left side (pushing right, reaching out to the left of the box) or the right side
// (pushing left), its reference at the top of the box on the side it acts on. A combined actuator is a
// group of actuators from the valve outward, which finds that reference itself; it holds no text of its
// own, which would become the valve's part-number label when the wizard dissolves the group.
void actuator(TSymbolBuilder& s, const QString& name) {
    bool left = true;
    const TActuatorRow* row = actuatorRowNamed(name, left);
    if (!row)
        return;
    TLZelGroupedShape* group = nullptr;
    if (row->count > 1) {
        group = s.Shape<TLZelGroupedShape>(nullptr, 0, 0, 0, 0);
        group->SetControlType(row->controlType);
        group->SetControlElementType(row->medium);
    }
    const int outward = left ? -1 : 1;
    double inner = 0;
    TLControlElement* first = nullptr;
    for (int i = 0; i < row->count; ++i) {
        const TActuatorDesign design = actuatorDesign(*row, row->kinds.at(size_t(i)), left);
        TLControlElement* control = BuildActuator(s, group, design, inner, outward, i + 1 < row->count);
        inner += outward * control->GetWidth() / 1e6;
        if (!first)
            first = control;
    }
    if (group) {
        group->UpdateBounds();
        toOrigin(group);
        return;
    }
    first->SetIdentification(name);
    setReference(first, 0, actuatorBoxTop);
    toOrigin(first);
}

template <class Row, size_t N>
void addRows(TGeneratorTable& table, const std::array<Row, N>& rows, TEntryGenerator generator) {
    for (const Row& row : rows)
        table.append({QString::fromUtf8(row.code), generator});
}

TGeneratorTable buildTable() {
    TGeneratorTable table;
    addRows(table, cylinderPortRows, cylinderPort);
    addRows(table, pistonRows, piston);
    addRows(table, springRows, returnSpring);
    addRows(table, massRows, mass);
    addRows(table, valvePortRows, valvePort);
    addRows(table, positionRows, position);
    for (const TActuatorRow& row : actuatorRows) {
        const QString code = QString::fromUtf8(row.code);
        table.append({code + QLatin1Char('L'), actuator});
        table.append({code + QLatin1Char('R'), actuator});
    }
    return table;
}

} // namespace

const TGeneratorTable& WizardPartGenerators() {
    static const TGeneratorTable generators = buildTable();
    return generators;
}

} // namespace Symbols
