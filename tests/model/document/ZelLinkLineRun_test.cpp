// Pipe and wire lines during a run: the values a reset gives, which end's fluid connector counts the
// flow, the flow sum, and the pen colour kept across a run.

#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "model/document/ZelLinkLine.h"
#include "model/fluid/Connector.h"
#include "tests/model/document/ZelLinkLineTestSupport.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

using namespace Cad;
using namespace ZelLinkLineTests;

namespace {

// What sits at a line end.
enum class Port { Fluid, OtherConnector, PlainBox, Nothing };

// Sets a line between two ports of chosen kinds and keeps their link points, so a test can compare
// what the line found with what was placed there. Build the line through lineBetween first: until
// then startPoint and endPoint are null.
class ZelLinkLineRunTest : public testing::Test {
protected:
    // A port at (x, 0) with its link point leaving in direction; empty for Port::Nothing.
    TLLinkPoint* port(Port kind, int x, TLinkDirection direction) {
        TLShape* owner = nullptr;
        switch (kind) {
        case Port::Fluid:
            owner = TLBase::Create<TLConnector>(layer, &draft, QString());
            break;
        case Port::OtherConnector:
            owner = TLBase::Create<TLBaseConnector>(layer, &draft, QString());
            break;
        case Port::PlainBox:
            owner = TLBase::Create<TLTestBox>(layer, &draft, QString());
            break;
        // Without an owner there is nothing to carry a link point, so this leaves before one is
        // created.
        case Port::Nothing:
            return nullptr;
        }
        // For an owner that is not a TLTypedZelElement the cast gives null, and the element type
        // is skipped.
        if (auto* element = qobject_cast<TLTypedZelElement*>(owner))
            element->SetElementType(etPneumatic);
        return TLLinkPoint::CreateAt(owner, &draft, x, 0, direction);
    }

    // A horizontal line from (0, 0) to (20 mm, 0) between the two ports; an end without a port is free.
    TLZELLinkLine* lineBetween(Port start, Port end) {
        // Both ports must exist before the points are added. Nothing here connects the ends
        // explicitly; the tests expect them to be bound once AddPoints has run.
        startPoint = port(start, 0, ldRight);
        endPoint = port(end, 20 * kMillimetre, ldLeft);
        auto* line = TLBase::Create<TLZELLinkLine>(layer, &draft, QString());
        line->AddPoints({{0, 0}, {20 * kMillimetre, 0}});
        return line;
    }

    // Gives null for a free end as well as for an owner that is no TLConnector, so the tests need
    // not tell the two apart.
    static TLConnector* connectorOf(TLLinkPoint* point) {
        return point ? qobject_cast<TLConnector*>(point->GetOwner()) : nullptr;
    }

    // Declared before the layer, which is created with its address and has to be destroyed first.
    FakeDraft draft;
    const TLOwned<TLLayer> layerOwner = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("Drawing"));
    TLLayer* layer = layerOwner.get();
    TLLinkPoint* startPoint = nullptr;
    TLLinkPoint* endPoint = nullptr;
};

// At most one flag is true, since a single end counts the flow; with both false no connector is
// expected.
struct FirstConnectorCase : NamedCase {
    Port start;
    Port end;
    bool startCounts;
    bool endCounts;
};

class FirstConnectorTest : public ZelLinkLineRunTest,
                           public testing::WithParamInterface<FirstConnectorCase> {};

} // namespace

TEST_F(ZelLinkLineRunTest, AFreshLineHoldsZeroUntilAResetGivesTheAtmosphere) {
    TLZELLinkLine* line = lineBetween(Port::Fluid, Port::Fluid);
    EXPECT_EQ(line->GetLevel(), 0);
    EXPECT_EQ(line->GetFlowSum(), 0);
    EXPECT_EQ(line->GetAuxiliaryValue(), 0);
    EXPECT_EQ(line->GetFirstConnector(), nullptr);

    // Moves the values away from those of a reset, so the checks below show that the reset puts
    // them back. Before it the line has no first connector either.
    line->SetLevel(connectorOf(startPoint), 40);
    line->SetAuxiliaryValue(3);
    line->ResetSimulationValues();
    EXPECT_EQ(line->GetLevel(), 10.0);
    EXPECT_EQ(line->GetPressure(), 1.0);
    EXPECT_EQ(line->GetFlowSum(), 0);
    EXPECT_EQ(line->GetAuxiliaryValue(), 1.0);

    // The level is ten times the pressure: 70 gives 7.0, and back again 6.5 gives 65.0. A null
    // connector still sets the level.
    line->SetLevel(nullptr, 70);
    EXPECT_EQ(line->GetPressure(), 7.0);
    EXPECT_EQ(TLZELLinkLine::LevelFromPressure(6.5), 65.0);
}

TEST_P(FirstConnectorTest, TheFirstEndWithAFluidConnectorCountsTheFlow) {
    const FirstConnectorCase& c = GetParam();
    TLZELLinkLine* line = lineBetween(c.start, c.end);
    ASSERT_EQ(line->GetLinkPoint(true), startPoint);
    ASSERT_EQ(line->GetLinkPoint(false), endPoint);
    // The first connector is looked up during the reset, so this has to come before asking for it.
    line->ResetSimulationValues();
    TLConnector* expected = c.startCounts ? connectorOf(startPoint)
                            : c.endCounts ? connectorOf(endPoint)
                                          : nullptr;
    EXPECT_EQ(line->GetFirstConnector(), expected);

    // Through the first connector 10 -> 25 adds 15; through anything else the sum stays.
    const QList<TLConnector*> ends{connectorOf(startPoint), connectorOf(endPoint), nullptr};
    // The list may hold null more than once, for a free end or another kind of owner. When no
    // connector is expected, each entry is tried; otherwise the expected one is left for the steps
    // below. The level changes in any case, only the sum does not.
    for (TLConnector* other : ends) {
        if (other != expected || !expected) {
            line->SetLevel(other, 40);
            EXPECT_EQ(line->GetFlowSum(), 0);
            EXPECT_EQ(line->GetLevel(), 40);
        }
    }
    if (!expected)
        return;
    // The loop may have left the level at 40. The reset returns it to 10 and the sum to 0, from
    // which the differences below are counted.
    line->ResetSimulationValues();
    line->SetLevel(expected, 25);
    EXPECT_EQ(line->GetFlowSum(), 15);
    // Falling levels count negatively: 20 - 25 = -5 takes the sum from 15 to 10.
    line->SetLevel(expected, 20);
    EXPECT_EQ(line->GetFlowSum(), 10);
}

// With two fluid ends the start wins. Any other kind of start, or none, passes the role on to the
// end.
INSTANTIATE_TEST_SUITE_P(
    Ends, FirstConnectorTest,
    testing::Values(FirstConnectorCase{"BothFluid", Port::Fluid, Port::Fluid, true, false},
                    FirstConnectorCase{"OnlyTheEndIsFluid", Port::OtherConnector, Port::Fluid, false, true},
                    FirstConnectorCase{"PlainStart", Port::PlainBox, Port::Fluid, false, true},
                    FirstConnectorCase{"FreeStart", Port::Nothing, Port::Fluid, false, true},
                    FirstConnectorCase{"NoFluidEnd", Port::OtherConnector, Port::PlainBox, false, false}),
    CaseName());

TEST_F(ZelLinkLineRunTest, AFreedFirstConnectorNoLongerCounts) {
    TLZELLinkLine* line = lineBetween(Port::Fluid, Port::Fluid);
    line->ResetSimulationValues();
    TLConnector* first = connectorOf(startPoint);
    ASSERT_EQ(line->GetFirstConnector(), first);
    // From here on the pointer dangles, so only the line is asked, and it must have dropped its
    // own reference.
    first->Free();
    EXPECT_EQ(line->GetFirstConnector(), nullptr);
    // The line's connector and the argument are now both null. That must not pass for a match, or
    // the rise from 10 to 30 would be added to the sum.
    line->SetLevel(nullptr, 30);
    EXPECT_EQ(line->GetFlowSum(), 0);
}

TEST_F(ZelLinkLineRunTest, ThePenColourComesBackAfterARun) {
    TLZELLinkLine* line = lineBetween(Port::Fluid, Port::Fluid);
    line->SetPenColor(TColor(0x00FF00));
    // Saving must come before the colour changes, since restoring brings back the colour held at
    // this moment.
    line->SavePenColor();
    line->SetPenColor(TColor(0x0000FF));
    EXPECT_EQ(line->GetSavedPenColor(), TColor(0x00FF00));
    line->RestorePenColor();
    EXPECT_EQ(line->GetPenColor(), TColor(0x00FF00));
}
