// The shipped junction parts in use: in the real main window, with the built library loaded as the program
// loads it, "T-Verbinder einfügen" from a line's context menu puts the medium's junction on a pipe, wire or
// chart link in each of its courses (a horizontal or vertical run, the four corners), splits the line onto
// it and leaves one free port, where a third line makes a drawing that starts.

#include "cad/routines/Units.h"
#include "tests/tools/libtool/LibraryData.h"
#include "tests/ui/library/PanelTestEnvironment.h"
#include "tools/libtool/LibraryDatabase.h"

#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Text.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/BaseConnector.h"
#include "model/grafcet/GrafcetElement.h"
#include "model/grafcet/GrafcetSteps.h"
#include "model/grafcet/GrafcetTransitions.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

enum class Medium { Pneumatic, Hydraulic, Electric, Grafcet };

// A line's course at the click point C = (80, 100) mm: its ends and corners, and how OrientationAt reads
// the course there (-1: a straight line of the program's own making, whose inner nodes lie at its middle,
// clicked there, which reads as a corner).
struct Course {
    const char* name;
    int orientation;
    QList<TPoint> points;
};

const TPoint clickPoint{80 * kMillimetre, 100 * kMillimetre};

const Course courses[] = {
    {"HorizontalRun", 0, {{40 * kMillimetre, 100 * kMillimetre}, {140 * kMillimetre, 100 * kMillimetre}}},
    {"VerticalRun", 1, {{80 * kMillimetre, 60 * kMillimetre}, {80 * kMillimetre, 160 * kMillimetre}}},
    {"MiddleOfALineDrawnRightToLeft",
     -1,
     {{120 * kMillimetre, 100 * kMillimetre}, {40 * kMillimetre, 100 * kMillimetre}}},
    {"MiddleOfALineDrawnLeftToRight",
     -1,
     {{40 * kMillimetre, 100 * kMillimetre}, {120 * kMillimetre, 100 * kMillimetre}}},
    {"MiddleOfALineDrawnUpwards",
     -1,
     {{80 * kMillimetre, 140 * kMillimetre}, {80 * kMillimetre, 60 * kMillimetre}}},
    {"MiddleOfALineDrawnDownwards",
     -1,
     {{80 * kMillimetre, 60 * kMillimetre}, {80 * kMillimetre, 140 * kMillimetre}}},
    {"CornerLeftUp",
     2,
     {{40 * kMillimetre, 100 * kMillimetre}, clickPoint, {80 * kMillimetre, 60 * kMillimetre}}},
    {"CornerRightUp",
     3,
     {{120 * kMillimetre, 100 * kMillimetre}, clickPoint, {80 * kMillimetre, 60 * kMillimetre}}},
    {"CornerLeftDown",
     4,
     {{40 * kMillimetre, 100 * kMillimetre}, clickPoint, {80 * kMillimetre, 140 * kMillimetre}}},
    {"CornerRightDown",
     5,
     {{120 * kMillimetre, 100 * kMillimetre}, clickPoint, {80 * kMillimetre, 140 * kMillimetre}}},
};

struct JunctionCase {
    Medium medium;
    const char* mediumName;
    Course course;
};

void PrintTo(const JunctionCase& row, std::ostream* out) {
    *out << row.mediumName << ' ' << row.course.name;
}

std::vector<JunctionCase> junctionCases() {
    const std::pair<Medium, const char*> media[] = {{Medium::Pneumatic, "Pneumatic"},
                                                    {Medium::Hydraulic, "Hydraulic"},
                                                    {Medium::Electric, "Electric"},
                                                    {Medium::Grafcet, "Grafcet"}};
    std::vector<JunctionCase> cases;
    for (const auto& [medium, name] : media)
        for (const Course& course : courses)
            cases.push_back({medium, name, course});
    return cases;
}

// The ports a test joins: the line's two ends and the port the third line goes to.
struct Circuit {
    TLLinkPoint* start = nullptr;
    TLLinkPoint* end = nullptr;
    TLLinkPoint* third = nullptr;
    // Moves the element of the third port so that the port lies at the target.
    std::function<void(TPoint)> placeThird;
};

class Junctions : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        WriteLibraryDatabase(ShippedManifest(), systemFile());
        m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        ZelSystemLibraryDataModule = m_system.get();
        ASSERT_TRUE(m_system->Open(false));
        openWindow();
    }
    TLZelDraft* draft() const { return window->ActiveDraft(); }
    TLLayer* drawing() const { return draft()->FindLayer(QStringLiteral("Drawing")); }

    // The shipped entry, dropped on the drawing with the port facing the direction at the place.
    TLShape* drop(const char* german, Cad::TLinkDirection direction, TPoint at, TLLinkPoint** portOut) {
        TLShape* element = draft()->InsertFromText(
            drawing()->GetName(), QString::fromUtf8(ShippedEntryBytes(ShippedEntry(german))), false, 0, 0);
        EXPECT_NE(element, nullptr) << german;
        *portOut = element ? port(element, direction) : nullptr;
        EXPECT_NE(*portOut, nullptr) << german;
        if (*portOut)
            moveTo(element, *portOut, at);
        return element;
    }
    static TLLinkPoint* port(TLShape* element, Cad::TLinkDirection direction) {
        TLShapeList connectors;
        element->CollectShapesOfClass(connectors, &TLBaseConnector::staticMetaObject, true);
        for (TLShape* shape : connectors) {
            TLLinkPoint* point = static_cast<TLBaseConnector*>(shape)->GetLinkPoint();
            if (point && point->GetLinkDirection() == direction && !point->IsAttached())
                return point;
        }
        return nullptr;
    }
    static void moveTo(TLShape* element, TLLinkPoint* point, TPoint at) {
        element->MoveBy(at.x - point->GetX(), at.y - point->GetY());
    }
    // Moves the element so that its port lies at the point given.
    static std::function<void(TPoint)> mover(TLShape* element, TLLinkPoint* point) {
        return [element, point](TPoint at) { moveTo(element, point, at); };
    }

    // A fluid circuit: a supply whose pipe leads to a gauge, and a second gauge for the branch.
    Circuit fluidCircuit(bool hydraulic, TPoint from, TPoint to) {
        Circuit circuit;
        drop(hydraulic ? "Druckquelle hydraulisch" : "Druckluftquelle", Cad::ldTop, from, &circuit.start);
        const char* gauge = hydraulic ? "Manometer hydraulisch" : "Manometer";
        drop(gauge, Cad::ldBottom, to, &circuit.end);
        TLShape* branch = drop(gauge, Cad::ldBottom, {0, 0}, &circuit.third);
        circuit.placeThird = mover(branch, circuit.third);
        return circuit;
    }
    // A lamp fed from +24 V above it whose lower wire leads to 0 V; a second 0 V for the branch.
    Circuit electricCircuit(TPoint from, TPoint to) {
        Circuit circuit;
        TLShape* lamp = drop("Signalleuchte", Cad::ldBottom, from, &circuit.start);
        TLLinkPoint* lampTop = lamp ? port(lamp, Cad::ldTop) : nullptr;
        if (!lampTop)
            return {};
        TLLinkPoint* supply = nullptr;
        drop("Spannungsversorgung +24 V", Cad::ldBottom,
             {lampTop->GetX(), lampTop->GetY() - 20 * kMillimetre}, &supply);
        if (supply)
            TLZELLinkLine::CreateBetween(drawing(), draft(), supply, lampTop);
        drop("Masse 0 V", Cad::ldTop, to, &circuit.end);
        TLShape* branch = drop("Masse 0 V", Cad::ldTop, {0, 0}, &circuit.third);
        circuit.placeThird = mover(branch, circuit.third);
        return circuit;
    }
    // A chart: the initial step's link leads to a transition into a second step; the branch goes to a
    // second transition into a third step.
    Circuit grafcetCircuit(TPoint from, TPoint to) {
        auto* initial = step<TLGrafcetInitialStep>(QStringLiteral("1"), from.x - 5 * kMillimetre,
                                                   from.y - 10 * kMillimetre);
        auto* output = chartPort(initial, Elements::ciSO, from, Cad::ldBottom);
        auto* input = transitionInto(QStringLiteral("2"), {to.x - 5 * kMillimetre, to.y}, 200);
        auto* branchInput = transitionInto(QStringLiteral("3"), {0, 0}, 300);
        auto* branch = branchInput->GetOwner();
        Circuit circuit{output->GetLinkPoint(), input->GetLinkPoint(), branchInput->GetLinkPoint(), {}};
        circuit.placeThird = mover(branch, circuit.third);
        return circuit;
    }
    // A step of class T named name with its 10 mm box's top left at (left, top), and its texts and displays.
    template <class T> T* step(const QString& name, int left, int top) {
        T* shape = chartBox<T>(left, top, 10, 10);
        TLText::CreateAt<TLGrafcetSerialNumberText>(shape, draft(), left + 2 * kMillimetre,
                                                    top + 2 * kMillimetre)
            ->SetText("*");
        TLBase::Create<TLGrafcetActionDisplay>(shape, draft(), QString())->SetVisible(false);
        TLText::CreateAt<TLGrafcetActivationDisplay>(shape, draft(), left - 3 * kMillimetre, top)
            ->SetVisible(false);
        shape->SetSerialNumberText(name);
        return shape;
    }
    // A transition with the condition "1" at topLeft whose output leads to the input of step name, placed
    // far below at x stepX mm; answers the transition's input.
    TLGrafcetConnector* transitionInto(const QString& name, TPoint topLeft, int stepX) {
        auto* transition = chartBox<TLGrafcetTransition>(topLeft.x, topLeft.y, 10, 2);
        TLText::CreateAt<TLGrafcetConditionText>(transition, draft(), topLeft.x + 12 * kMillimetre,
                                                 topLeft.y);
        TLBase::Create<TLDirectionDisplay>(transition, draft(), QString());
        auto* input =
            chartPort(transition, Elements::ciTI, {topLeft.x + 5 * kMillimetre, topLeft.y}, Cad::ldTop);
        auto* output = chartPort(transition, Elements::ciTO,
                                 {topLeft.x + 5 * kMillimetre, topLeft.y + 2 * kMillimetre}, Cad::ldBottom);
        transition->SetCondition(QStringLiteral("1"));
        auto* next = step<TLGrafcetStep>(name, stepX * kMillimetre, 200 * kMillimetre);
        auto* nextInput = chartPort(next, Elements::ciSI,
                                    {stepX * kMillimetre + 5 * kMillimetre, 200 * kMillimetre}, Cad::ldTop);
        chartLine(output->GetLinkPoint(), nextInput->GetLinkPoint(), {});
        return input;
    }
    template <class T> T* chartBox(int left, int top, int width, int height) {
        T* shape = TLBase::Create<T>(drawing(), draft(), QString());
        shape->SetBoundsRect({left, top, left + width * kMillimetre, top + height * kMillimetre});
        shape->SetReferenceX(left + width * kMillimetre / 2);
        shape->SetReferenceY(top + height * kMillimetre / 2);
        return shape;
    }
    TLGrafcetConnector* chartPort(TLShape* owner, Elements::TLConnectIdent role, TPoint at,
                                  Cad::TLinkDirection direction) {
        auto* connector = TLBase::Create<TLGrafcetConnector>(owner, draft(), QString());
        connector->SetConnectIdent(role);
        connector->SetBoundsRect(
            {at.x - kMillimetre / 2, at.y - kMillimetre / 2, at.x + kMillimetre / 2, at.y + kMillimetre / 2});
        TLLinkPoint::CreateAt(connector, draft(), at.x, at.y, direction);
        return connector;
    }
    TLZELLinkLine* chartLine(TLLinkPoint* from, TLLinkPoint* to, const QList<TPoint>& inner) {
        return lineThrough(TLBase::Create<TLGrafcetLinkLine>(drawing(), draft(), QString()), from, to, inner);
    }

    Circuit circuit(Medium medium, TPoint from, TPoint to) {
        switch (medium) {
        case Medium::Pneumatic:
        case Medium::Hydraulic:
            return fluidCircuit(medium == Medium::Hydraulic, from, to);
        case Medium::Electric:
            return electricCircuit(from, to);
        case Medium::Grafcet:
            return grafcetCircuit(from, to);
        }
        return {};
    }

    // The line from one port to the other through the course's inner points, its ends bound to the ports.
    static TLZELLinkLine* lineThrough(TLZELLinkLine* line, TLLinkPoint* from, TLLinkPoint* to,
                                      const QList<TPoint>& inner) {
        line->AddNode(TLBase::Create<TLRegisteredNode>(line, from->GetX(), from->GetY()));
        for (TPoint point : inner)
            line->AddNodeAt(point);
        line->AddNode(TLBase::Create<TLRegisteredNode>(line, to->GetX(), to->GetY()));
        line->EnsureMinimumNodes();
        line->GetNode(0)->AttachTo(from);
        line->GetNode(line->NodeCount() - 1)->AttachTo(to);
        line->UpdateBounds();
        return line;
    }
    TLZELLinkLine* courseLine(Medium medium, const Circuit& ports, const Course& course) {
        const QList<TPoint> inner = course.points.mid(1, course.points.size() - 2);
        if (medium == Medium::Grafcet)
            return chartLine(ports.start, ports.end, inner);
        return lineThrough(TLBase::Create<TLZELLinkLine>(drawing(), draft(), QString()), ports.start,
                           ports.end, inner);
    }

    // Opens the drawing's context menu at the model point and chooses "T-Verbinder einfügen" when the
    // shape there offers it; false when it does not.
    bool insertJunctionAt(TPoint at) {
        const QPoint pixel(draft()->ModelToScreenX(at.x), draft()->ModelToScreenY(at.y));
        QCursor::setPos(draft()->mapToGlobal(pixel));
        window->CadPopupMenuPopup();
        for (QAction* item : window->CadPopupMenu()->actions()) {
            if (item->text() == QStringLiteral("T-Verbinder einfügen")) {
                item->trigger();
                return true;
            }
        }
        return false;
    }

    QList<TLZELLinkLine*> lines() const {
        QList<TLZELLinkLine*> found;
        for (TLShape* shape : drawing()->GetChildren())
            if (auto* line = qobject_cast<TLZELLinkLine*>(shape))
                found.append(line);
        return found;
    }
    QList<TLTypedZelElement*> junctions() const {
        QList<TLTypedZelElement*> found;
        for (TLShape* shape : drawing()->GetChildren()) {
            const QByteArray name = shape->metaObject()->className();
            if (name == "TLTJoint" || name == "TLElectricalJoint" || name == "TLGrafcetJoint")
                found.append(qobject_cast<TLTypedZelElement*>(shape));
        }
        return found;
    }
    static QList<TLLinkPoint*> linkPointsOf(TLShape* shape) {
        TLShapeList points;
        shape->CollectShapesOfClass(points, &TLLinkPoint::staticMetaObject, true);
        QList<TLLinkPoint*> result;
        for (TLShape* point : points)
            result.append(static_cast<TLLinkPoint*>(point));
        return result;
    }
};

class JunctionOnALine : public Junctions, public ::testing::WithParamInterface<JunctionCase> {};

TEST_P(JunctionOnALine, SplitsItOntoTheJunctionAndItsFreePortTakesABranchThatRuns) {
    const JunctionCase& c = GetParam();
    const Circuit ports = circuit(c.medium, c.course.points.first(), c.course.points.last());
    ASSERT_TRUE(ports.start && ports.end && ports.third);
    TLZELLinkLine* line = courseLine(c.medium, ports, c.course);
    if (c.course.orientation >= 0) {
        ASSERT_EQ(line->OrientationAt(clickPoint.x, clickPoint.y), c.course.orientation);
    }
    const int linesBefore = int(lines().size());
    ASSERT_TRUE(insertJunctionAt(clickPoint));

    const QList<TLTypedZelElement*> placed = junctions();
    ASSERT_EQ(placed.size(), 1);
    TLTypedZelElement* junction = placed.first();
    EXPECT_EQ(junction->GetReferenceX(), clickPoint.x);
    EXPECT_EQ(junction->GetReferenceY(), clickPoint.y);
    EXPECT_EQ(int(lines().size()), linesBefore + 1);
    QList<TLLinkPoint*> free;
    for (TLLinkPoint* point : linkPointsOf(junction))
        if (!point->IsAttached())
            free.append(point);
    ASSERT_EQ(free.size(), 1);
    // Both pieces run from their old ends onto the junction.
    QList<TLLinkLine*> pieces;
    for (TLLinkPoint* end : {ports.start, ports.end}) {
        TLLinkLine* piece = nullptr;
        bool isStart = false;
        ASSERT_TRUE(end->GetLinkLine(piece, isStart));
        TLLinkPoint* onJunction = piece->GetLinkPoint(!isStart);
        ASSERT_NE(onJunction, nullptr);
        EXPECT_TRUE(linkPointsOf(junction).contains(onJunction));
        pieces.append(piece);
    }
    EXPECT_NE(pieces.first(), pieces.last());

    // The free port points away from the line: the branch goes 30 mm further that way.
    const TPoint out = free.first()->GetPosition();
    ports.placeThird({out.x + 30 * (out.x - clickPoint.x), out.y + 30 * (out.y - clickPoint.y)});
    TLZELLinkLine* branch = c.medium == Medium::Grafcet
                                ? chartLine(free.first(), ports.third, {})
                                : TLZELLinkLine::CreateBetween(drawing(), draft(), free.first(), ports.third);
    ASSERT_NE(branch, nullptr);
    action("StartAction")->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList());
    EXPECT_TRUE(window->ActiveDocument()->IsSimulating());
    action("StopAction")->trigger();
}

INSTANTIATE_TEST_SUITE_P(Shipped, JunctionOnALine, ::testing::ValuesIn(junctionCases()),
                         [](const ::testing::TestParamInfo<JunctionCase>& row) {
                             return std::string(row.param.mediumName) + row.param.course.name;
                         });

struct EndCase {
    Medium medium;
    const char* name;
};

void PrintTo(const EndCase& row, std::ostream* out) {
    *out << row.name;
}

class JunctionAtALineEnd : public Junctions, public ::testing::WithParamInterface<EndCase> {};

TEST_P(JunctionAtALineEnd, IsNotInserted) {
    const Course& course = courses[0];
    const Circuit ports = circuit(GetParam().medium, course.points.first(), course.points.last());
    ASSERT_TRUE(ports.start && ports.end);
    courseLine(GetParam().medium, ports, course);
    const int shapesBefore = int(drawing()->GetChildren().size());
    const int linesBefore = int(lines().size());
    for (const TPoint end : {course.points.first(), course.points.last()})
        EXPECT_TRUE(insertJunctionAt(end)) << "the line offers the command at its end";
    EXPECT_TRUE(junctions().isEmpty());
    EXPECT_EQ(int(lines().size()), linesBefore);
    EXPECT_EQ(int(drawing()->GetChildren().size()), shapesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, JunctionAtALineEnd,
    ::testing::Values(EndCase{Medium::Pneumatic, "Pneumatic"}, EndCase{Medium::Hydraulic, "Hydraulic"},
                      EndCase{Medium::Electric, "Electric"}, EndCase{Medium::Grafcet, "Grafcet"}),
    [](const ::testing::TestParamInfo<EndCase>& row) { return std::string(row.param.name); });

} // namespace
