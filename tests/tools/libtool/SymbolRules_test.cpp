// Drawing rules the shipped symbols keep, each checked on every entry it concerns: a contact's blade moves
// to the right when operated and a delay arc brakes the movement toward its centre; a pressure regulator
// has its ports on its box and its control line from port 2 to the side opposite the spring; an enclosing
// step marks its corners; the stand-alone relief valve is drawn as the one in the power unit; a
// spring-centred actuator of the wizards has its spring against the box; the pneumatic throttles ship
// nearly open while the class keeps its default.

#include "tests/tools/libtool/LibraryData.h"

#include "tests/support/cad/FakeDraft.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelHelpShape.h"
#include "model/electric/SwitchState.h"
#include "model/elements/BaseConnector.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/CheckValves.h"
#include "model/fluid/HydraulicPressureValves.h"
#include "model/fluid/Joints.h"
#include "model/fluid/PressureValves.h"
#include "model/grafcet/GrafcetSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The entry read into a help shape of its own, which owns it.
class ReadEntry {
public:
    explicit ReadEntry(const std::string& german) : m_root(CreateOwned<TLZelHelpShape>()) {
        m_root->GetReaderClass()(false)->ReadFromText(
            m_root.get(), QString::fromUtf8(ShippedEntryBytes(::ShippedEntry(german))));
    }
    TLShape* Element() const { return m_root->ChildCount() == 1 ? m_root->GetChild(0) : nullptr; }

private:
    TLOwned<TLZelHelpShape> m_root;
};

template <class T> QList<T*> childrenOf(const TLShape* owner) {
    QList<T*> found;
    for (TLShape* child : owner->GetChildren()) {
        if (auto* shape = qobject_cast<T*>(child))
            found.append(shape);
    }
    return found;
}

template <class T> T* descendant(TLShape* owner) {
    return static_cast<T*>(owner->FindShape(&T::staticMetaObject, -1));
}

bool dashed(const TLShape* shape) {
    const auto* drawing = qobject_cast<const TLDrawingShape*>(shape);
    return drawing && drawing->GetPenStyle() != Cad::psSolid;
}

// --- contacts ---

// The top end of a state's blade, the first line drawn in it.
TPoint bladeTip(const TLShape* state) {
    const TLLine* blade = childrenOf<TLLine>(state).value(0);
    EXPECT_NE(blade, nullptr);
    if (!blade)
        return {};
    return blade->NodePoint(0).y < blade->NodePoint(1).y ? blade->NodePoint(0) : blade->NodePoint(1);
}

// The state shown at rest and the one shown when operated.
std::pair<TLSwitchState*, TLSwitchState*> restAndOperated(TLShape* contact) {
    TLSwitchState* rest = nullptr;
    TLSwitchState* operated = nullptr;
    for (TLSwitchState* state : childrenOf<TLSwitchState>(contact))
        (state->GetVisible() ? rest : operated) = state;
    return {rest, operated};
}

std::vector<std::string> contactEntries() {
    std::vector<std::string> names;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        // A changeover's blade swings between its two fixed contacts, not sideways past a hook.
        if (ShippedEntryBytes(entry).contains(": TLSwitchState") &&
            !entry.german.contains(QLatin1String("Wechsler")))
            names.push_back(entry.german.toStdString());
    }
    return names;
}

class ShippedContactBlade : public testing::TestWithParam<std::string> {};

TEST_P(ShippedContactBlade, MovesToTheRightWhenOperated) {
    const ReadEntry entry(GetParam());
    ASSERT_NE(entry.Element(), nullptr);
    const auto [rest, operated] = restAndOperated(entry.Element());
    ASSERT_TRUE(rest && operated);
    EXPECT_GT(bladeTip(operated).x, bladeTip(rest).x);
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedContactBlade, testing::ValuesIn(contactEntries()), EntryCaseName);

struct TDelayCase {
    const char* entry;
    bool brakesOperating; // the delay on operating (else on returning)
};

class ShippedTimedContact : public testing::TestWithParam<TDelayCase> {};

// The arc's centre lies on its chord, through its two ends; the arc brakes the movement toward it.
TEST_P(ShippedTimedContact, BrakesTheMovementTowardTheCentreOfItsArc) {
    const ReadEntry entry(GetParam().entry);
    ASSERT_NE(entry.Element(), nullptr);
    const auto [rest, operated] = restAndOperated(entry.Element());
    ASSERT_TRUE(rest && operated);
    const int operating = bladeTip(operated).x > bladeTip(rest).x ? 1 : -1;
    const int braked = GetParam().brakesOperating ? operating : -operating;
    for (TLSwitchState* state : {rest, operated}) {
        const TLPolyLine* arc = childrenOf<TLPolyLine>(state).value(0);
        ASSERT_NE(arc, nullptr);
        const int chord = arc->NodePoint(0).x;
        const int apex = arc->NodePoint(arc->NodeCount() / 2).x;
        EXPECT_EQ(chord > apex ? 1 : -1, braked) << state->GetIdentification().toStdString();
    }
}

const TDelayCase delayCases[] = {
    {"Kontakt anzugsverzögert, Schließer", true},
    {"Kontakt anzugsverzögert, Öffner", true},
    {"Kontakt abfallverzögert, Schließer", false},
    {"Kontakt abfallverzögert, Öffner", false},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedTimedContact, testing::ValuesIn(delayCases),
                         [](const testing::TestParamInfo<TDelayCase>& param) {
                             return EntryCaseName({param.param.entry, param.index});
                         });

// --- enclosing steps ---

class ShippedEnclosingStep : public testing::TestWithParam<std::string> {};

TEST_P(ShippedEnclosingStep, MarksEachCornerOfItsSquareWithAStroke) {
    const ReadEntry entry(GetParam());
    ASSERT_NE(entry.Element(), nullptr);
    const TRect square = childrenOf<TLRectangle>(entry.Element()).value(0)->GetBoundsRect();
    int corners = 0;
    for (const TLLine* line : childrenOf<TLLine>(entry.Element())) {
        const TPoint a = line->NodePoint(0);
        const TPoint b = line->NodePoint(1);
        const bool onSides =
            (a.x == square.left || a.x == square.right) && (b.y == square.top || b.y == square.bottom);
        const bool onSidesReversed =
            (b.x == square.left || b.x == square.right) && (a.y == square.top || a.y == square.bottom);
        corners += onSides || onSidesReversed ? 1 : 0;
    }
    EXPECT_EQ(corners, 4);
    TLShapeList shapes;
    entry.Element()->CollectShapesOfClass(shapes, &TLDrawingShape::staticMetaObject, true);
    EXPECT_TRUE(std::none_of(shapes.begin(), shapes.end(), dashed)) << "no dashed inner frame";
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedEnclosingStep,
                         testing::Values("Einschließender Schritt", "Einschließender Anfangsschritt"),
                         EntryCaseName);

// --- pressure regulators ---

// The corners of a rectangle as drawn: its two nodes, whatever the pen adds to its bounds.
TRect outline(const TLRectangle* box) {
    const TPoint a = box->NodePoint(0);
    const TPoint b = box->NodePoint(1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The regulator's parts as its drawing shows them: the box round the slide, the adjustable spring, the
// dashed control line and its ports by role.
struct TRegulatorDrawing {
    TRect box{};
    const TLPolyLine* spring = nullptr;
    const TLPolyLine* control = nullptr;
    QList<const TLBaseConnector*> ports;
    const TLBaseConnector* outlet = nullptr;
};

TRegulatorDrawing regulatorDrawing(TLShape* regulator) {
    TRegulatorDrawing drawing;
    const auto* slide = descendant<TLValveSlide>(regulator);
    EXPECT_NE(slide, nullptr);
    for (const TLRectangle* rectangle : childrenOf<TLRectangle>(regulator)) {
        // The slide is an element of its own, not a drawn rectangle.
        if (qobject_cast<const TLZelElement*>(rectangle))
            continue;
        const TRect box = outline(rectangle);
        if (slide && box.left <= slide->GetLeft() && box.right >= slide->GetRight() &&
            box.top <= slide->GetTop() && box.bottom >= slide->GetBottom())
            drawing.box = box;
    }
    for (const TLPolyLine* line : childrenOf<TLPolyLine>(regulator))
        (dashed(line) ? drawing.control : drawing.spring) = line;
    for (const TLBaseConnector* port : childrenOf<TLBaseConnector>(regulator)) {
        drawing.ports.append(port);
        if (port->GetConnectIdent() == Elements::ciA)
            drawing.outlet = port;
    }
    return drawing;
}

class ShippedRegulator : public testing::TestWithParam<std::string> {};

// ISO 1219-1 draws the pressure regulator as one box whose ports 1 and 2 meet its sides, the adjustable
// spring on one side, and the pressure at 2 fed back by a dashed control line to the opposite side, where
// it pushes the path shut against the spring.
TEST_P(ShippedRegulator, HasItsPortsOnTheBoxAndItsControlLineFromTwoOppositeTheSpring) {
    const ReadEntry entry(GetParam());
    ASSERT_NE(entry.Element(), nullptr);
    TLShape* regulator = qobject_cast<TLPressureControlValve*>(entry.Element())
                             ? entry.Element()
                             : descendant<TLPressureControlValve>(entry.Element());
    ASSERT_NE(regulator, nullptr);
    const TRegulatorDrawing drawing = regulatorDrawing(regulator);
    const TRect& box = drawing.box;
    ASSERT_GT(box.right, box.left) << "a box round the slide";
    ASSERT_TRUE(drawing.spring && drawing.control && drawing.outlet);
    ASSERT_EQ(drawing.ports.size(), 2);

    // Each port's pipe stub, or the unit's pipe that the port feeds, ends on a side of the box.
    TLShapeList lines;
    entry.Element()->CollectShapesOfClass(lines, &TLLine::staticMetaObject, true);
    for (const TLBaseConnector* port : drawing.ports) {
        const int y = port->GetLinkPoint()->GetPosition().y;
        const int side = port->GetLinkPoint()->GetPosition().x < box.left ? box.left : box.right;
        ASSERT_TRUE(y > box.top && y < box.bottom) << "the port's line runs into the box";
        const bool reachesBox = std::any_of(lines.begin(), lines.end(), [&](TLShape* shape) {
            const auto* line = static_cast<TLLine*>(shape);
            return line->NodePoint(0).y == y && line->NodePoint(1).y == y &&
                   (line->NodePoint(0).x == side || line->NodePoint(1).x == side);
        });
        EXPECT_TRUE(reachesBox) << "port " << port->GetConnectionText().toStdString();
    }

    // The spring stands on the top or the bottom side, in its middle, and outside the box.
    const TPoint springFoot = drawing.spring->NodePoint(0);
    ASSERT_TRUE(springFoot.y == box.top || springFoot.y == box.bottom)
        << "spring at " << springFoot.x << ", " << springFoot.y << "; box " << box.left << ", " << box.top
        << " to " << box.right << ", " << box.bottom;
    EXPECT_EQ(springFoot.x, (box.left + box.right) / 2);
    const bool springOnTop = springFoot.y == box.top;
    for (int node = 1; node < drawing.spring->NodeCount(); ++node) {
        const int y = drawing.spring->NodePoint(node).y;
        EXPECT_TRUE(springOnTop ? y < box.top : y > box.bottom);
    }

    // The control line leaves the line of port 2 downstream of the box and ends on the opposite side.
    const TPoint from = drawing.control->NodePoint(0);
    const TPoint to = drawing.control->NodePoint(drawing.control->NodeCount() - 1);
    EXPECT_EQ(from.y, drawing.outlet->GetLinkPoint()->GetPosition().y);
    EXPECT_GT(from.x, box.right);
    EXPECT_LE(from.x, drawing.outlet->GetLinkPoint()->GetPosition().x);
    EXPECT_EQ(to.y, springOnTop ? box.bottom : box.top);
    EXPECT_TRUE(to.x > box.left && to.x < box.right);
    for (int node = 1; node + 1 < drawing.control->NodeCount(); ++node) {
        const TPoint corner = drawing.control->NodePoint(node);
        EXPECT_FALSE(corner.x > box.left && corner.x < box.right && corner.y > box.top &&
                     corner.y < box.bottom)
            << "the control line runs outside the box";
    }
}

INSTANTIATE_TEST_SUITE_P(Library, ShippedRegulator, testing::Values("Druckregelventil", "Wartungseinheit"),
                         EntryCaseName);

// --- relief valve ---

// Every drawn shape below the element but texts: its class and its bounds from the element's top left.
QStringList drawingOf(TLShape* element) {
    const TRect origin = element->GetBoundsRect();
    TLShapeList shapes;
    element->CollectShapesOfClass(shapes, &TLShape::staticMetaObject, true);
    QStringList drawing;
    for (const TLShape* shape : shapes) {
        if (qobject_cast<const TLText*>(shape))
            continue;
        const TRect r = shape->GetBoundsRect();
        drawing.append(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(QString::fromUtf8(shape->metaObject()->className()))
                           .arg(r.left - origin.left)
                           .arg(r.top - origin.top)
                           .arg(r.right - origin.left)
                           .arg(r.bottom - origin.top));
    }
    return drawing;
}

TEST(ShippedReliefValve, IsDrawnAsTheOneInThePowerUnit) {
    const ReadEntry alone("Druckbegrenzungsventil");
    const ReadEntry unit("Hydraulikaggregat");
    ASSERT_TRUE(alone.Element() && unit.Element());
    const auto* inUnit = descendant<TLHyPressureReliefValve>(unit.Element());
    ASSERT_NE(inUnit, nullptr);
    EXPECT_EQ(drawingOf(alone.Element()), drawingOf(const_cast<TLHyPressureReliefValve*>(inUnit)));
}

// --- actuators ---

class SpringCentredActuator : public testing::TestWithParam<std::string> {};

// The wizard's groups list their actuators from the valve outward, as the ready valves stack them.
TEST_P(SpringCentredActuator, HasItsSpringAgainstTheBox) {
    const ReadEntry entry(GetParam());
    ASSERT_NE(entry.Element(), nullptr);
    const QList<TLControlElement*> actuators = childrenOf<TLControlElement>(entry.Element());
    ASSERT_EQ(actuators.size(), 2);
    EXPECT_NE(qobject_cast<TLSpringControlElement*>(actuators.first()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Library, SpringCentredActuator,
                         testing::Values("Elektromagnet mit Federzentrierung, links",
                                         "Elektromagnet mit Federzentrierung, rechts",
                                         "Handhebel mit Federzentrierung, links",
                                         "Handhebel mit Federzentrierung, rechts"),
                         EntryCaseName);

TEST(ShippedPilotOperatedValve, NumbersItsExternalPilotSupply) {
    const ReadEntry entry(
        "5/2-Wegeventil, Elektromagnet vorgesteuert, Handhilfsbetätigung, Federrückstellung");
    ASSERT_NE(entry.Element(), nullptr);
    TLShapeList ports;
    entry.Element()->CollectShapesOfClass(ports, &TLBaseConnector::staticMetaObject, true);
    const auto supply = std::find_if(ports.begin(), ports.end(), [](TLShape* port) {
        return static_cast<TLBaseConnector*>(port)->GetConnectIdent() == Elements::ciX;
    });
    ASSERT_NE(supply, ports.end());
    EXPECT_EQ(static_cast<TLBaseConnector*>(*supply)->GetConnectionText(), QStringLiteral("12/14"));
}

// --- throttles ---

struct TOpeningCase {
    const char* entry;
    double opening;
};

class ShippedThrottleOpening : public testing::TestWithParam<TOpeningCase> {};

// A first speed-control circuit with the pneumatic throttles as shipped runs at the speed a trainer expects;
// the hydraulic ones keep the class default.
TEST_P(ShippedThrottleOpening, IsAsShipped) {
    const ReadEntry entry(GetParam().entry);
    ASSERT_NE(entry.Element(), nullptr);
    const QVariant opening = entry.Element()->property("ThrottleOpening");
    ASSERT_TRUE(opening.isValid());
    EXPECT_EQ(opening.toDouble(), GetParam().opening);
}

const TOpeningCase openingCases[] = {
    {"Drosselventil, einstellbar", 90},
    {"Drosselrückschlagventil", 90},
    {"Drosselventil", 50},
    {"Drosselrückschlagventil hydraulisch", 50},
};

INSTANTIATE_TEST_SUITE_P(Library, ShippedThrottleOpening, testing::ValuesIn(openingCases),
                         [](const testing::TestParamInfo<TOpeningCase>& param) {
                             return EntryCaseName({param.param.entry, param.index});
                         });

TEST(ThrottleClasses, KeepTheirDefaultOpeningOfHalf) {
    FakeDraft draft;
    const auto throttle = CreateOwned<TLThrottleValve>(nullptr, &draft, QString());
    const auto throttleCheck = CreateOwned<TLThrottleCheckValve>(nullptr, &draft, QString());
    EXPECT_EQ(throttle->GetThrottleOpening(), 50);
    EXPECT_EQ(throttleCheck->GetThrottleOpening(), 50);
}

} // namespace
