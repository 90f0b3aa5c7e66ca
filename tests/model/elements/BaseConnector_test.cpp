// Connectors: the label that ConnectionText creates beside the link point by its direction, the role
// derived from the label after reading, and the link test that joins only ports of one medium.

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Text.h"
#include "model/elements/BaseConnector.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/TestElements.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Cad;

namespace {

// Half a millimetre, the gap by which the expected label position is moved off the link point for
// the directions top and bottom.
constexpr int H = kMillimetre / 2;

class ConnectorTest : public testing::Test {
protected:
    // Creates a connector of 5 by 5 mm in the layer. Its corner at (10, 20) mm differs from the
    // link point at (12, 22) mm, so a label placed by the corner is distinguishable from one
    // placed by the point.
    TLBaseConnector* connector(TElementType medium = etPneumatic) {
        auto* created = TLBase::Create<TLBaseConnector>(layer, &draft, QString());
        created->SetBoundsRect({10 * kMillimetre, 20 * kMillimetre, 15 * kMillimetre, 25 * kMillimetre});
        created->SetElementType(medium);
        return created;
    }

    // The owner may be a connector or the layer itself. With the layer as owner the point belongs
    // to no connector, which the acceptance cases use for BarePoint.
    TLLinkPoint* linkPoint(TLShape* owner, TLinkDirection direction = ldTop) {
        return TLLinkPoint::CreateAt(owner, &draft, 12 * kMillimetre, 22 * kMillimetre, direction);
    }

    FakeDraft draft;
    // The initializer of layer reads layerOwner, so layerOwner must stay declared before it, and
    // draft before both. The raw pointer is only a shorthand and owns nothing.
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
};

// --- The label ---

struct LabelCase {
    const char* name;
    std::optional<TLinkDirection> direction; // empty: no link point
    // The label's (left, top) from the link point's (left, top) and the label's size.
    std::function<TPoint(TPoint point, int width, int height)> position;
};

std::ostream& operator<<(std::ostream& out, const LabelCase& c) {
    return out << c.name;
}

// With the point at (12, 22) mm and a label of 3 by 2 mm, Top gives (8.5, 21.5), Right gives (9,
// 22), Bottom gives (8.5, 20.5) and Left gives the point itself.
const LabelCase labelCases[] = {
    {"NoLinkPoint", std::nullopt,
     [](TPoint, int, int) {
         // Without a link point the label falls back to the top left corner of the connector's
         // bounds.
         return TPoint{10 * kMillimetre, 20 * kMillimetre};
     }},
    {"Left", ldLeft, [](TPoint p, int, int) { return p; }},
    {"Top", ldTop,
     [](TPoint p, int w, int) {
         return TPoint{p.x - w - H, p.y - H};
     }},
    {"Right", ldRight,
     [](TPoint p, int w, int) {
         return TPoint{p.x - w, p.y};
     }},
    {"Bottom", ldBottom,
     [](TPoint p, int w, int h) {
         return TPoint{p.x - w - H, p.y - h + H};
     }},
};

class ConnectorLabel : public ConnectorTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(ConnectorLabel, IsCreatedBesideTheLinkPointByItsDirection) {
    TLBaseConnector* port = connector();
    // The link point must exist before the text is set, because the label gets its place when the
    // setter creates it.
    if (GetParam().direction)
        linkPoint(port, *GetParam().direction);
    port->SetConnectionText("P");
    // The label is the last child: it follows the link point when there is one and is the only
    // child otherwise.
    TLText* label = qobject_cast<TLText*>(port->GetChild(port->ChildCount() - 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "P");
    EXPECT_EQ(label->GetTextHeight(), TLBaseConnector::LabelTextHeight);
    // A label of width 0 would make the expected positions for Left and Right equal, so the test
    // insists on a real width before it compares places.
    EXPECT_GT(label->GetWidth(), 0);
    const TPoint expected =
        GetParam().position({12 * kMillimetre, 22 * kMillimetre}, label->GetWidth(), label->GetHeight());
    EXPECT_EQ((TPoint{label->GetLeft(), label->GetTop()}), expected);
    EXPECT_EQ(port->GetConnectionText(), "P");
}

INSTANTIATE_TEST_SUITE_P(Directions, ConnectorLabel, testing::ValuesIn(labelCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ConnectorTest, AnExistingLabelTakesTheTextAndAnEmptyTextMakesNoLabel) {
    TLBaseConnector* port = connector();
    // An empty text creates no label, but it does not remove one either. After "A", "B" and "" the
    // same single label remains and holds the empty text.
    port->SetConnectionText("");
    EXPECT_EQ(port->ChildCount(), 0);
    port->SetConnectionText("A");
    port->SetConnectionText("B");
    port->SetConnectionText("");
    ASSERT_EQ(port->ChildCount(), 1);
    EXPECT_EQ(port->GetConnectionText(), "");
}

TEST_F(ConnectorTest, AConnectorBeingReadGetsNoLabelFromTheSetter) {
    TLBaseConnector* port = connector();
    // No EndLoad follows, so the connector is still being read when the setter runs. The setter
    // then leaves the children alone, and the connector reports an empty text because it has no
    // label.
    port->BeginLoad();
    port->SetConnectionText("P");
    EXPECT_EQ(port->ChildCount(), 0);
    EXPECT_EQ(port->GetConnectionText(), "");
}

// --- The role after reading ---

class ConnectorReading : public testing::Test {
protected:
    // The reader has to know the class TLTestConnector by the name that connectorText writes, so
    // the test elements are registered before any text is read.
    void SetUp() override { RegisterTestElements(); }

    // Reads the text into root and gives the connector only if root then has exactly one child. A
    // second read without clearing root first would therefore give null.
    TLBaseConnector* read(const QString& text) {
        root->GetReaderClass()(false)->ReadFromText(root.get(), text);
        return root->ChildCount() == 1 ? qobject_cast<TLBaseConnector*>(root->GetChild(0)) : nullptr;
    }

    // A connector with the given lines of its own and, when label is given, a label with that text.
    static QString connectorText(const QString& ownLines, const std::optional<QString>& label) {
        // For the label "A" and no own lines this builds an object C that encloses a TLText with
        // Text = 'A', each closed by its own end. The label is put between the quotes unchanged,
        // so it must not contain a quote itself.
        QString text = "object C: TLTestConnector\r\n" + ownLines;
        if (label)
            text += "  object TLText\r\n    Text = '" + *label + "'\r\n  end\r\n";
        return text + "end\r\n";
    }

    const TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
};

TEST_F(ConnectorReading, TheRoleFollowsTheLabelWhenItIsUndefined) {
    using Elements::TLConnectIdent;
    // Only the exact single capital letters name a role: "p", "PA" and " P" leave it undefined. A
    // role read from the text wins over the label, as with ciT beside "A", unless it is
    // ciUndefined, which is then derived from the label.
    const struct {
        std::optional<QString> label;
        QString ownLines;
        TLConnectIdent expected;
    } cases[] = {
        {"A", "", Elements::ciA},
        {"B", "", Elements::ciB},
        {"P", "", Elements::ciP},
        {"T", "", Elements::ciT},
        {"X", "", Elements::ciX},
        {"p", "", Elements::ciUndefined},
        {"PA", "", Elements::ciUndefined},
        {" P", "", Elements::ciUndefined},
        {std::nullopt, "", Elements::ciUndefined},
        {"A", "  ConnectIdent = ciUndefined\r\n", Elements::ciA},
        {"A", "  ConnectIdent = ciT\r\n", Elements::ciT},
    };
    for (const auto& c : cases) {
        // The connector of the previous case must go first, since read accepts only a single
        // child.
        root->ClearChildren();
        TLBaseConnector* port = read(connectorText(c.ownLines, c.label));
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetConnectIdent(), c.expected) << c.label.value_or("(none)").toStdString();
    }
}

// The text property alone neither creates a label nor sets a role: "P" would give ciP if it came
// from a label.
TEST_F(ConnectorReading, AReadTextWithoutALabelCreatesNone) {
    TLBaseConnector* port = read(connectorText("  ConnectionText = 'P'\r\n", std::nullopt));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->ChildCount(), 0);
    EXPECT_EQ(port->GetConnectIdent(), Elements::ciUndefined);
}

// --- Link acceptance ---

enum class OtherPoint { PneumaticPort, HydraulicPort, PortWithoutMedium, BarePoint, Itself };

struct AcceptanceCase {
    const char* name;
    TElementType medium;
    OtherPoint other;
    bool occupied; // this connector's point has a line already
    bool accepted;
};

std::ostream& operator<<(std::ostream& out, const AcceptanceCase& c) {
    return out << c.name;
}

// Two ports match when their media are equal, which includes etNone on both sides, while
// etPneumatic against etNone is refused. A point outside any connector is accepted whatever the
// port's medium in the hydraulic case shown. The last case has equal media and fails only because
// the own point is occupied.
const AcceptanceCase acceptanceCases[] = {
    {"SameMedium", etPneumatic, OtherPoint::PneumaticPort, false, true},
    {"PneumaticToHydraulic", etPneumatic, OtherPoint::HydraulicPort, false, false},
    {"HydraulicToPneumatic", etHydraulic, OtherPoint::PneumaticPort, false, false},
    {"PneumaticToNoMedium", etPneumatic, OtherPoint::PortWithoutMedium, false, false},
    {"BothWithoutMedium", etNone, OtherPoint::PortWithoutMedium, false, true},
    {"PointOfNoConnector", etHydraulic, OtherPoint::BarePoint, false, true},
    {"Itself", etPneumatic, OtherPoint::Itself, false, false},
    {"Occupied", etPneumatic, OtherPoint::PneumaticPort, true, false},
};

class LinkAcceptance : public ConnectorTest, public testing::WithParamInterface<AcceptanceCase> {
protected:
    // Each port kind creates a second connector in the same layer, so the two points have
    // different owners. Only Itself hands back the point under test.
    TLLinkPoint* otherPoint(OtherPoint kind, TLLinkPoint* own) {
        switch (kind) {
        case OtherPoint::PneumaticPort:
            return linkPoint(connector(etPneumatic));
        case OtherPoint::HydraulicPort:
            return linkPoint(connector(etHydraulic));
        case OtherPoint::PortWithoutMedium:
            return linkPoint(connector(etNone));
        case OtherPoint::BarePoint:
            return linkPoint(layer);
        case OtherPoint::Itself:
            return own;
        }
        // Each enumerator returns inside the switch; this line gives the function a value for the
        // compiler on the path after it.
        return nullptr;
    }

    // Binds point to the start of a new line in the layer; the line.
    TLLinkLine* attachLine(TLLinkPoint* point) {
        auto* line = TLBase::Create<TLLinkLine>(layer, &draft, QString());
        // The line gets both of its nodes before the start is attached, so it is a complete line
        // when the connector looks it up through its point.
        auto* start = TLBase::Create<TLRegisteredNode>(line, 0, 0);
        line->AddNode(start);
        line->AddNode(TLBase::Create<TLRegisteredNode>(line, 5 * kMillimetre, 5 * kMillimetre));
        start->AttachTo(point);
        return line;
    }
};

TEST_P(LinkAcceptance, JoinsOnlyPortsOfOneMediumOrPointsOfNoConnector) {
    const AcceptanceCase& c = GetParam();
    TLBaseConnector* port = connector(c.medium);
    TLLinkPoint* own = linkPoint(port);
    TLLinkPoint* other = otherPoint(c.other, own);
    // The line is attached before the link question is asked, because being occupied is a state of
    // the own point and not of the other one.
    if (c.occupied) {
        TLLinkLine* line = attachLine(own);
        EXPECT_TRUE(port->IsConnected());
        EXPECT_EQ(port->GetConnectedLine(), line);
    } else {
        EXPECT_FALSE(port->IsConnected());
    }
    // The handler must be set before the next line calls it directly. The handler and CanLinkTo
    // are asked separately and must give the same answer.
    ASSERT_TRUE(own->OnCanLink);
    EXPECT_EQ(own->OnCanLink(own, other), c.accepted);
    EXPECT_EQ(own->CanLinkTo(other), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Media, LinkAcceptance, testing::ValuesIn(acceptanceCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(ConnectorTest, APointThatLeavesTheConnectorNoLongerAsksIt) {
    TLBaseConnector* port = connector(etPneumatic);
    TLLinkPoint* own = linkPoint(port);
    TLLinkPoint* hydraulic = linkPoint(connector(etHydraulic));
    EXPECT_EQ(GetLinkPointConnector(own), port);
    EXPECT_EQ(port->GetLinkPoint(), own);
    // Adding the point to the layer takes it away from the connector, which has to clear its
    // handler from the point. The pneumatic connector would have refused the hydraulic point, so
    // the acceptance below shows that it is no longer asked.
    layer->AddChild(own);
    EXPECT_FALSE(own->OnCanLink);
    EXPECT_TRUE(own->CanLinkTo(hydraulic));
    EXPECT_EQ(port->GetLinkPoint(), nullptr);
    EXPECT_EQ(GetLinkPointConnector(own), nullptr);
    EXPECT_EQ(GetLinkPointElementType(own), etNone);
    EXPECT_EQ(GetLinkPointElementType(hydraulic), etHydraulic);
}

} // namespace
