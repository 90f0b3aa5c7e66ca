// The base of the fluid elements: its list of ports rebuilt at every reset (children before their owner,
// in child order), its Ready flag, and no flow path.

#include "cad/links/LinkPoint.h"
#include "model/elements/BaseConnector.h"
#include "model/fluid/Connector.h"
#include "model/fluid/FluidElement.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/TestFluidElements.h"

#include <gtest/gtest.h>

namespace {

class FluidElementTest : public testing::Test {
protected:
    template <class T> T* portIn(TLShape* owner) { return TLBase::Create<T>(owner, &draft, QString()); }

    // Declared before element, which is created with its address: members are destroyed in reverse
    // order, so the draft outlives the element.
    FakeDraft draft;
    const TLOwned<TLTestExchanger> element = CreateOwned<TLTestExchanger>(nullptr, &draft, QString());
};

// Turns pointers to different port classes into one list of the type GetConnectors() returns, so
// that EXPECT_EQ can compare content and order.
QList<TLConnector*> asPorts(std::initializer_list<TLConnector*> ports) {
    return QList<TLConnector*>(ports);
}

} // namespace

TEST_F(FluidElementTest, ListsEveryFluidPortOfItsSubtreeChildrenBeforeTheirOwner) {
    auto* first = portIn<TLValveConnector>(element.get());
    portIn<TLBaseConnector>(element.get()); // no fluid port
    auto* inner = portIn<TLTestExchanger>(element.get());
    // This port lies one level deeper, in an element of its own, and is expected at that element's
    // place among the children, between first and last.
    auto* innerPort = portIn<TLHydraulicConnector>(inner);
    auto* last = portIn<TLDirectedConnector>(element.get());
    // Adding ports does not fill the list; only the reset collects them.
    EXPECT_TRUE(element->GetConnectors().isEmpty());
    element->ResetSimulation();
    EXPECT_EQ(element->GetConnectors(), asPorts({first, innerPort, last}));
}

TEST_F(FluidElementTest, EveryResetRebuildsTheList) {
    auto* first = portIn<TLPneumaticConnector>(element.get());
    auto* second = portIn<TLPneumaticConnector>(element.get());
    element->ResetSimulation();
    ASSERT_EQ(element->GetConnectors().size(), 2);
    // The list still holds the freed port at this point, so it must not be read before the next
    // reset.
    second->Free();
    auto* added = portIn<TLSinkConnector>(element.get());
    element->ResetSimulation();
    EXPECT_EQ(element->GetConnectors(), asPorts({first, added}));
}

TEST_F(FluidElementTest, TheResetBindsThePortsOfTheElement) {
    auto* port = portIn<TLPneumaticConnector>(element.get());
    // The port has a link point, but no pipe is joined to it.
    TLLinkPoint::CreateAt(port, &draft, 0, 0, Cad::ldLeft);
    element->ResetSimulation();
    EXPECT_EQ(port->GetLine(), nullptr);
    EXPECT_EQ(port->GetLevel(), 0); // no pipe: reads 0 without failing
}

TEST_F(FluidElementTest, IsReadyFromItsOwnResetUntilTheRunStops) {
    portIn<TLPneumaticConnector>(element.get());
    element->ResetSimulation();
    EXPECT_FALSE(element->IsReady()); // one port is not enough for the exchanger
    portIn<TLPneumaticConnector>(element.get());
    element->ResetSimulation();
    EXPECT_TRUE(element->IsReady());
    // Both ports are still there, so it is the stop alone that ends the Ready state.
    element->StopSimulation();
    EXPECT_FALSE(element->IsReady());
    element->SimulateAt(10);
    EXPECT_EQ(element->workedSteps, 0); // a step while not Ready does nothing
}

TEST_F(FluidElementTest, TheBaseIsNeverReadyAndHasNoFlowPath) {
    const TLOwned<TlSimulateableFluidElement> base =
        CreateOwned<TlSimulateableFluidElement>(nullptr, &draft, QString());
    // Two ports make the exchanger of the test above Ready; the base stays not Ready with the same
    // two, though it lists them.
    auto* a = portIn<TLPneumaticConnector>(base.get());
    auto* b = portIn<TLPneumaticConnector>(base.get());
    base->ResetSimulation();
    EXPECT_FALSE(base->IsReady());
    EXPECT_EQ(base->GetConnectors(), asPorts({a, b}));
    // Asked in both directions, since a path may be open one way only.
    EXPECT_FALSE(base->HasFlowPath(a, b));
    EXPECT_FALSE(base->HasFlowPath(b, a));
}
