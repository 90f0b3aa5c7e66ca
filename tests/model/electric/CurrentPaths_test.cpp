// The current-path display: paths formed from the vertical wires inside it, numbered from the left; relay
// contacts numbered with their path (at any depth); the contact tables under the paths of relay coils; and
// the command that runs it.

#include "cad/links/LinkLine.h"
#include "cad/links/LinkLineNode.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/electric/Contacts.h"
#include "model/electric/CurrentPaths.h"
#include "model/electric/Relays.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

constexpr int Top = 5 * kMillimetre;
constexpr int Bottom = 30 * kMillimetre;

// A generated text: what it says, its centre X and its top, in micrometres.
using TextAt = std::tuple<QString, int, int>;

class CurrentPathsTest : public ElectricTest {
protected:
    void SetUp() override {
        ElectricTest::SetUp();
        display->SetBoundsRect({0, 0, 100 * kMillimetre, 80 * kMillimetre});
        // A corner bracket at the bottom right, a drawn child of its own: it stays.
        bracket = element<TLPolyLine>(display);
        bracket->AddNodeAt({100 * kMillimetre, 76 * kMillimetre});
        bracket->AddNodeAt({100 * kMillimetre, 80 * kMillimetre});
        bracket->AddNodeAt({96 * kMillimetre, 80 * kMillimetre});
        bracket->UpdateBounds();
    }

    // A connector of owner whose link point lies at (x, y).
    TLElectricalConnector* portAt(TLShape* owner, int x, int y) {
        auto* created = element<TLElectricalConnector>(owner);
        TLLinkPoint::CreateAt(created, &draft, x, y, Cad::ldTop);
        return created;
    }
    // A wire on the layer from the link point of from to that of to, straight between them.
    TLZELLinkLine* wireBetween(TLElectricalConnector* from, TLElectricalConnector* to) {
        auto* line = TLBase::Create<TLZELLinkLine>(layer, &draft, QString());
        const TPoint a = from->GetLinkPoint()->GetPosition();
        const TPoint b = to->GetLinkPoint()->GetPosition();
        auto* start = TLBase::Create<TLRegisteredNode>(line, a.x, a.y);
        auto* end = TLBase::Create<TLRegisteredNode>(line, b.x, b.y);
        line->AddNode(start);
        line->AddNode(end);
        line->SetStartsVertical(a.x == b.x);
        start->AttachTo(from->GetLinkPoint());
        end->AttachTo(to->GetLinkPoint());
        line->UpdateBounds();
        return line;
    }
    // A vertical wire at x from a rail terminal down to a terminal of element.
    TLZELLinkLine* pathTo(TLShape* element, int x, int top = Top, int bottom = Bottom) {
        return wireBetween(portAt(rail, x, top), portAt(element, x, bottom));
    }
    // A relay contact of kind 0 (normally open), 1 (normally closed) or 2 (changeover), linked to relay.
    TLContact* contactOf(TLRelay* relay, int kind, TLShape* owner = nullptr) {
        auto* created = element<TLContact>(owner);
        label(created, QString());
        state(created, kind == 1, true);
        if (kind == 2) { // the wire of the test adds the third terminal
            connector(created);
            connector(created);
        }
        created->AttachTo(relay);
        return created;
    }

    std::vector<TextAt> texts() const {
        std::vector<TextAt> result;
        for (TLShape* child : display->GetChildren())
            if (auto* text = qobject_cast<TLText*>(child))
                result.emplace_back(text->GetText(), (text->GetLeft() + text->GetWidth() / 2) / 1000,
                                    text->GetTop() / 1000);
        std::sort(result.begin(), result.end());
        return result;
    }
    int lineCount() const {
        return static_cast<int>(
            std::count_if(display->GetChildren().begin(), display->GetChildren().end(),
                          [](TLShape* c) { return qobject_cast<TLLine*>(c) != nullptr; }));
    }

    TLCurrentPathsDisplay* display = element<TLCurrentPathsDisplay>();
    TLPolyLine* bracket = nullptr;
    TLElectricalJoint* rail = element<TLElectricalJoint>();
};

} // namespace

TEST_F(CurrentPathsTest, NumbersThePathsAndContactsAndTabulatesTheContactsUnderTheirRelay) {
    auto* relay = element<TLRelay>();
    label(relay, "K1");
    pathTo(relay, 10 * kMillimetre);
    TLContact* onFive = contactOf(relay, 0); // linked first, listed last
    TLContact* onTwo = contactOf(relay, 0);
    TLContact* closedOnTwo = contactOf(relay, 1);
    TLContact* changeover = contactOf(relay, 2);
    pathTo(onFive, 70 * kMillimetre);
    pathTo(onTwo, 30 * kMillimetre);
    pathTo(closedOnTwo, 30 * kMillimetre + 800000); // 0.8 mm from the path at 30 mm: the same path
    pathTo(changeover, 40 * kMillimetre);           // 10 mm further: a path of its own
    TLElectricalJoint* other = element<TLElectricalJoint>();
    pathTo(other, 41 * kMillimetre + 200000);               // 1.2 mm from 40 mm: a path of its own
    pathTo(other, 60 * kMillimetre, Top, 90 * kMillimetre); // partly outside the display
    wireBetween(portAt(rail, 20 * kMillimetre, Top), portAt(other, 25 * kMillimetre, Top)); // horizontal only

    display->UpdateCurrentPaths();
    EXPECT_EQ(onTwo->GetPathNumber(), 2);
    EXPECT_EQ(closedOnTwo->GetPathNumber(), 2);
    EXPECT_EQ(changeover->GetPathNumber(), 3);
    EXPECT_EQ(onFive->GetPathNumber(), 5);
    ASSERT_EQ(display->GetPaths().size(), 5u);
    // Rows: 1 + the longest column (two normally open contacts); the table's top b = 80 - 3 x 3.5 mm.
    const int b = 69500;
    const std::vector<TextAt> expected = [&] {
        std::vector<TextAt> list{{"1", 10000, 0},       {"2", 30000, 0},       {"3", 40000, 0},
                                 {"4", 41200, 0},       {"5", 70000, 0},       {"2", 7500, b + 3500},
                                 {"5", 7500, b + 7000}, {"2", 12500, b + 3500}};
        std::sort(list.begin(), list.end());
        return list;
    }();
    const std::vector<TextAt> shown = texts();
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(std::get<0>(shown[i]), std::get<0>(expected[i]));
        EXPECT_NEAR(std::get<1>(shown[i]), std::get<1>(expected[i]), 1);
        EXPECT_EQ(std::get<2>(shown[i]), std::get<2>(expected[i]));
    }
    EXPECT_EQ(lineCount(), 9) << "one table: its two rules and seven strokes of the two signs";

    display->UpdateCurrentPaths();
    EXPECT_EQ(texts(), shown) << "the old numbers and tables are removed first";
    EXPECT_EQ(lineCount(), 9);
    EXPECT_EQ(display->ChildCount(), 1 + 8 + 9) << "the bracket stays";
}

TEST_F(CurrentPathsTest, AGroupedContactIsNumberedWhileAPathReachesItAndClearedOnceNoneDoes) {
    auto* relay = element<TLRelay>();
    pathTo(relay, 10 * kMillimetre);
    TLRectangle* group = element<TLRectangle>();
    TLContact* grouped = contactOf(relay, 0, group);
    TLContact* unreached = contactOf(relay, 0, group);
    EXPECT_EQ(unreached->GetPathNumber(), 1) << "a new contact stands on path 1";
    TLZELLinkLine* wire = pathTo(grouped, 30 * kMillimetre);
    display->UpdateCurrentPaths();
    EXPECT_EQ(grouped->GetPathNumber(), 2);
    EXPECT_EQ(unreached->GetPathNumber(), -1);
    wire->Free();
    display->UpdateCurrentPaths();
    EXPECT_EQ(grouped->GetPathNumber(), -1) << "a stale number would show in the tables";
}

TEST_F(CurrentPathsTest, ARelaysTableListsOnlyItsContactsOnACurrentPath) {
    auto* relay = element<TLRelay>();
    pathTo(relay, 10 * kMillimetre);
    TLContact* reached = contactOf(relay, 0);
    contactOf(relay, 0); // on no path: unnumbered
    contactOf(relay, 1);
    pathTo(reached, 30 * kMillimetre);
    display->UpdateCurrentPaths();
    ASSERT_EQ(reached->GetPathNumber(), 2);
    // The path numbers along the top, then a table of two rows (its head and the one contact) whose top
    // is 80 - 2 x 3.5 mm.
    const int b = 73000;
    std::vector<TextAt> expected{{"1", 10000, 0}, {"2", 30000, 0}, {"2", 7500, b + 3500}};
    std::sort(expected.begin(), expected.end());
    const std::vector<TextAt> shown = texts();
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(std::get<0>(shown[i]), std::get<0>(expected[i]));
        EXPECT_NEAR(std::get<1>(shown[i]), std::get<1>(expected[i]), 1);
        EXPECT_EQ(std::get<2>(shown[i]), std::get<2>(expected[i]));
    }
}

TEST_F(CurrentPathsTest, ADisplayWithoutWiresShowsNothingAndOneOutsideALayerDoesNothing) {
    display->UpdateCurrentPaths();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(lineCount(), 0);
    const TLOwned<TLCurrentPathsDisplay> loose =
        CreateOwned<TLCurrentPathsDisplay>(nullptr, &draft, QString());
    loose->UpdateCurrentPaths();
    EXPECT_TRUE(loose->GetPaths().empty());
}

TEST_F(CurrentPathsTest, OffersOneCommandThatUpdatesThePaths) {
    pathTo(element<TLRelay>(), 10 * kMillimetre);
    IShapeCommands* commands = display;
    EXPECT_EQ(commands->GetCommandCount(), 1);
    QString caption;
    commands->GetCommandCaption(0, caption);
    EXPECT_EQ(caption, QStringLiteral("Strompfade aktualisieren"));
    commands->GetCommandCaption(1, caption);
    EXPECT_EQ(caption, QString());
    commands->ExecuteCommand(nullptr, 1, 0, 0);
    EXPECT_TRUE(texts().empty());
    commands->ExecuteCommand(nullptr, 0, 0, 0);
    EXPECT_EQ(texts().size(), 1u);
}

TEST_F(CurrentPathsTest, OnlyItsChildrenCatchTheMouse) {
    EXPECT_TRUE(display->HitTest(100 * kMillimetre, 78 * kMillimetre)) << "on the bracket";
    EXPECT_FALSE(display->HitTest(50 * kMillimetre, 40 * kMillimetre)) << "the empty inside";
}

TEST_F(CurrentPathsTest, AResizeKeepsTheBracketLegsFourMillimetresLong) {
    display->Resize({0, 0}, {100 * kMillimetre, 80 * kMillimetre}, {200 * kMillimetre, 160 * kMillimetre});
    EXPECT_EQ(display->GetBoundsRect(), (TRect{0, 0, 200 * kMillimetre, 160 * kMillimetre}));
    EXPECT_EQ(bracket->NodePoint(1), (TPoint{200 * kMillimetre, 160 * kMillimetre}));
    EXPECT_EQ(bracket->NodePoint(0), (TPoint{200 * kMillimetre, 156 * kMillimetre}));
    EXPECT_EQ(bracket->NodePoint(2), (TPoint{196 * kMillimetre, 160 * kMillimetre}));
}
