// The line's context-menu command: a T-connector (a junction part of the line's medium, given as drawing
// text by the named-object provider) is inserted at the clicked point, turned to the line's course there,
// and the line is split so that both halves end on the junction.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "model/document/ZelLinkLine.h"
#include "model/fluid/Connector.h"
#include "tests/model/document/ZelLinkLineTestSupport.h"
#include "tests/support/cad/FakeDraft.h"

#include <QHash>
#include <gtest/gtest.h>
#include <map>

using namespace Cad;
using namespace ZelLinkLineTests;

namespace {

// Model units per client pixel. A click at x = 10000 becomes 10,000,000 units, which is 10 *
// kMillimetre, so the click columns in the tables below read as micrometres.
constexpr int32_t PixelLength = 1000;

// A junction part: a 4 mm box around its reference point with arms to the left and right and a stem up.
class TLTestJunction : public TLTypedZelElement {
    Q_OBJECT
public:
    using TLTypedZelElement::TLTypedZelElement;
};

// A draft whose client pixels are 1 µm each.
class PixelDraft : public FakeDraft {
public:
    // Scales only and does no snapping, so a click off the line stays off it in model coordinates:
    // (10000, 1000) arrives as 1 mm below a line at y = 0. Bringing the point onto the route is
    // left to the line.
    TPoint ScreenToModelSnapped(TPoint point) const override {
        return {point.x * PixelLength, point.y * PixelLength};
    }
};

class FakeProvider : public INamedObjectProvider {
public:
    // The name is logged before the lookup, so a request for an unknown name is recorded too.
    // QHash::value gives a null pointer for a missing key, which makes an absent entry and an
    // entry holding nullptr look the same to the caller.
    QObject* GetNamedObject(const QString& name) override {
        asked.append(name);
        return objects.value(name);
    }

    // Borrowed pointers: the objects belong to the fixture or to the running test and must live
    // until the command has returned.
    QHash<QString, QObject*> objects;
    QStringList asked;
};

// The drawing text of a junction of the medium.
QString junctionText(TElementType medium) {
    // The help shape is both owner and draft of the junction. It lives only for this call; what
    // leaves the function is the text.
    const TLOwned<TLHelpShape> help = CreateOwned<TLHelpShape>();
    auto* junction = TLBase::Create<TLTestJunction>(help.get(), help.get(), QStringLiteral("Junction"));
    junction->SetBoundsRect({0, 0, 4 * kMillimetre, 4 * kMillimetre});
    // The reference is the centre of the box, so both arms and the stem end 2 mm from it. With the
    // reference on (10 mm, 0), the unturned arms end at x = 8 mm and 12 mm.
    junction->SetReferenceX(2 * kMillimetre);
    junction->SetReferenceY(2 * kMillimetre);
    junction->SetElementType(medium);
    // The order of these three calls is the child order that the expected linkPoints follow: left,
    // right, stem. Swapping them breaks the rows of InsertCase.
    TLLinkPoint::CreateAt(junction, help.get(), 0, 2 * kMillimetre, ldLeft);
    TLLinkPoint::CreateAt(junction, help.get(), 4 * kMillimetre, 2 * kMillimetre, ldRight);
    TLLinkPoint::CreateAt(junction, help.get(), 2 * kMillimetre, 0, ldTop);
    return junction->SaveToString();
}

// Right, down, right between two pneumatic connectors.
const QList<TPoint> Route{{0, 0},
                          {20 * kMillimetre, 0},
                          {20 * kMillimetre, 20 * kMillimetre},
                          {40 * kMillimetre, 20 * kMillimetre}};

// Sets up a pneumatic line attached to a connector at both ends, and a provider that offers one
// junction text per medium. Tests that need other conditions change the provider's entry or detach
// an end before running the command.
class TConnectorTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The junction reaches the line as text, so its class must be registered before it can be
        // created from its name. GoogleTest runs this once per suite, the derived ones included,
        // so the registration is repeated under the same module name.
        TLClassList::RegisterModule("T-connector test", {&TLClass::Of<TLTestJunction>()});
    }

    void SetUp() override {
        // The directions fit the route: it leaves the start to the right and reaches the end from
        // the left.
        start = connector(Route.first(), ldRight);
        end = connector(Route.last(), ldLeft);
        line = LineThrough(layer, &draft, Route);
        // LineThrough leaves the ends free, so the ports have to exist before this call can attach
        // them. If either assertion after it fails, GoogleTest skips the test body.
        line->ConnectEnds();
        ASSERT_EQ(line->GetLinkPoint(true), start);
        ASSERT_EQ(line->GetLinkPoint(false), end);
        provider.objects.insert(QStringLiteral("CONNECTIONLIST"), &parts);
    }

    TLLinkPoint* connector(TPoint at, TLinkDirection direction) {
        auto* port = TLBase::Create<TLConnector>(layer, &draft, QString());
        port->SetElementType(etPneumatic);
        return TLLinkPoint::CreateAt(port, &draft, at.x, at.y, direction);
    }

    // Looks at the direct children of the layer only, where an inserted junction is expected.
    QList<TLTestJunction*> junctions() const {
        QList<TLTestJunction*> found;
        for (TLShape* child : layer->GetChildren()) {
            if (auto* junction = qobject_cast<TLTestJunction*>(child))
                found.append(junction);
        }
        return found;
    }

    static QList<TPoint> linkPointPositions(TLShape* shape) {
        QList<TPoint> positions;
        for (TLShape* child : shape->GetChildren()) {
            if (auto* point = qobject_cast<TLLinkPoint*>(child))
                positions.append(point->GetPosition());
        }
        return positions;
    }

    // The member order matters: the layer is built with the draft's address, so the draft must
    // come first and is then destroyed last.
    PixelDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
    TLLinkPoint* start = nullptr;
    TLLinkPoint* end = nullptr;
    TLZELLinkLine* line = nullptr;
    // The hydraulic part comes first: the pneumatic line must pass it over.
    TLNamedStringList parts{{junctionText(etHydraulic), junctionText(etPneumatic)}};
    FakeProvider provider;
};

// One click that inserts a junction, with the geometry expected afterwards. The gap between
// lineEnd and secondStart is bridged by the junction, as with 8 mm and 12 mm in the horizontal
// row.
struct InsertCase : NamedCase {
    TPoint click; // in pixels
    TPoint reference;
    // The junction's link points in child order (left arm, right arm, stem as written) after the turn.
    QList<TPoint> linkPoints;
    TPoint lineEnd;
    TPoint secondStart;
};

class InsertTConnectorTest : public TConnectorTest, public testing::WithParamInterface<InsertCase> {};

} // namespace

// The clicked line object keeps the start connector and is shortened to the junction; a new line
// runs from there to the old end connector.
TEST_P(InsertTConnectorTest, SplitsTheLineOntoATurnedJunction) {
    const InsertCase& c = GetParam();
    line->ExecuteCommand(&provider, 0, c.click.x, c.click.y);
    EXPECT_EQ(provider.asked, QStringList{QStringLiteral("CONNECTIONLIST")});

    const QList<TLTestJunction*> inserted = junctions();
    // Has to be fatal, because first() may not be called on an empty list.
    ASSERT_EQ(inserted.size(), 1);
    TLTestJunction* junction = inserted.first();
    // Both offered parts have the same shape, so the medium alone shows that the hydraulic one was
    // passed over.
    EXPECT_EQ(junction->GetElementType(), etPneumatic);
    EXPECT_EQ(junction->GetReference(), c.reference);
    EXPECT_EQ(linkPointPositions(junction), c.linkPoints);

    // The new line is looked up at index 1, behind the original.
    ASSERT_EQ(layer->GetLinkLines().size(), 2);
    auto* second = qobject_cast<TLZELLinkLine*>(layer->GetLinkLines().at(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(line->GetLinkPoint(true), start);
    EXPECT_EQ(second->GetLinkPoint(false), end);
    ASSERT_NE(line->GetLinkPoint(false), nullptr);
    ASSERT_NE(second->GetLinkPoint(true), nullptr);
    EXPECT_EQ(line->GetLinkPoint(false)->GetOwner(), junction);
    EXPECT_EQ(second->GetLinkPoint(true)->GetOwner(), junction);
    // The attachments alone don't prove the geometry, so the end nodes are compared with the
    // positions of the link points too.
    EXPECT_EQ(line->NodePoint(line->NodeCount() - 1), c.lineEnd);
    EXPECT_EQ(second->NodePoint(0), c.secondStart);
}

// A quarter turn to the right takes an offset (x, y) from the reference to (-y, x): the stem (0,
// -2) goes to (2, 0), hence x = 22 mm at x = 20 mm. At the corners one arm stays free, since the
// line uses the other arm and the stem. The click (19000, 21000) lies 1 mm off the corner on both
// axes and still lands on it.
INSTANTIATE_TEST_SUITE_P(
    Clicks, InsertTConnectorTest,
    testing::Values(
        // Inside a horizontal run: not turned.
        InsertCase{"HorizontalRun",
                   {10000, 1000},
                   {10 * kMillimetre, 0},
                   {{8 * kMillimetre, 0}, {12 * kMillimetre, 0}, {10 * kMillimetre, -2 * kMillimetre}},
                   {8 * kMillimetre, 0},
                   {12 * kMillimetre, 0}},
        // Inside a vertical run: a quarter turn to the right, the arms up and down.
        InsertCase{"VerticalRun",
                   {21000, 10000},
                   {20 * kMillimetre, 10 * kMillimetre},
                   {{20 * kMillimetre, 8 * kMillimetre},
                    {20 * kMillimetre, 12 * kMillimetre},
                    {22 * kMillimetre, 10 * kMillimetre}},
                   {20 * kMillimetre, 8 * kMillimetre},
                   {20 * kMillimetre, 12 * kMillimetre}},
        // A corner from the left turning down: half a turn, the stem down.
        InsertCase{"CornerLeftAndDown",
                   {20000, 0},
                   {20 * kMillimetre, 0},
                   {{22 * kMillimetre, 0}, {18 * kMillimetre, 0}, {20 * kMillimetre, 2 * kMillimetre}},
                   {18 * kMillimetre, 0},
                   {20 * kMillimetre, 2 * kMillimetre}},
        // A corner from above turning right: a quarter turn, the stem right.
        InsertCase{"CornerUpAndRight",
                   {19000, 21000},
                   {20 * kMillimetre, 20 * kMillimetre},
                   {{20 * kMillimetre, 18 * kMillimetre},
                    {20 * kMillimetre, 22 * kMillimetre},
                    {22 * kMillimetre, 20 * kMillimetre}},
                   {20 * kMillimetre, 18 * kMillimetre},
                   {22 * kMillimetre, 20 * kMillimetre}}),
    CaseName());

namespace {

// What the provider returns for the list: the fixture's parts, an empty list, an object of another
// class, a null pointer, or a list without a pneumatic part.
enum class Offer { Parts, EmptyList, NoList, Nothing, OnlyHydraulic };

struct NoInsertCase : NamedCase {
    Offer offer;
    int index;
    TPoint click; // in pixels
    bool freeEnd;
};

class NoTConnectorTest : public TConnectorTest, public testing::WithParamInterface<NoInsertCase> {};

} // namespace

// A refused command must leave no trace: no junction, no second line and no changed node.
TEST_P(NoTConnectorTest, LeavesTheDrawingAsItWas) {
    const NoInsertCase& c = GetParam();
    TLNamedStringList empty;
    TLNamedStringList hydraulic{{junctionText(etHydraulic)}};
    QObject notAList;
    const std::map<Offer, QObject*> offered{{Offer::Parts, &parts},
                                            {Offer::EmptyList, &empty},
                                            {Offer::NoList, &notAList},
                                            {Offer::Nothing, nullptr},
                                            {Offer::OnlyHydraulic, &hydraulic}};
    // Replaces the entry made in SetUp, as QHash::insert overwrites the value of an existing key.
    provider.objects.insert(QStringLiteral("CONNECTIONLIST"), offered.at(c.offer));
    // Frees the end after SetUp has attached it. For this reason the checks below look at the
    // start's link point only.
    if (c.freeEnd)
        line->GetNode(line->NodeCount() - 1)->DetachFrom(nullptr);
    const int children = layer->ChildCount();

    line->ExecuteCommand(&provider, c.index, c.click.x, c.click.y);
    EXPECT_EQ(layer->ChildCount(), children);
    EXPECT_EQ(layer->GetLinkLines(), QList<TLLinkLine*>{line});
    EXPECT_EQ(NodePoints(*line), Route);
    EXPECT_EQ(line->GetLinkPoint(true), start);
}

// The first two rows click about 1 mm beyond an end of the route. The others click at (10 mm, 0),
// where an insertion would succeed, so only the offer, the command index or the free end can be
// the cause of the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoTConnectorTest,
    testing::Values(NoInsertCase{"OnTheStart", Offer::Parts, 0, {-1000, -500}, false},
                    NoInsertCase{"OnTheEnd", Offer::Parts, 0, {41000, 20000}, false},
                    NoInsertCase{"EmptyList", Offer::EmptyList, 0, {10000, 0}, false},
                    NoInsertCase{"ObjectThatIsNoList", Offer::NoList, 0, {10000, 0}, false},
                    NoInsertCase{"NoObject", Offer::Nothing, 0, {10000, 0}, false},
                    NoInsertCase{"NoPartOfTheLinesMedium", Offer::OnlyHydraulic, 0, {10000, 0}, false},
                    NoInsertCase{"AnotherCommand", Offer::Parts, 1, {10000, 0}, false},
                    NoInsertCase{"ALineWithAFreeEnd", Offer::Parts, 0, {10000, 0}, true}),
    CaseName());

TEST_F(TConnectorTest, NoProviderDoesNothing) {
    line->ExecuteCommand(nullptr, 0, 10000, 0);
    EXPECT_TRUE(junctions().isEmpty());
    EXPECT_EQ(layer->GetLinkLines(), QList<TLLinkLine*>{line});
}

#include "ZelLinkLineTConnector_test.moc"
