// Pipe levels in circuits on a real document, stepped in drawing order: each element reads the levels as
// the elements before it left them, the flow sum counts only the remembered port, and a drawing of old
// files with the former port class names simulates unchanged.

#include "cad/routines/Units.h"
#include "model/document/ZelLinkLine.h"
#include "model/fluid/Connector.h"
#include "tests/model/fluid/FluidDocumentTest.h"
#include "tests/model/fluid/FluidTolerance.h"
#include "tests/support/model/TestFluidElements.h"

#include <gtest/gtest.h>

using namespace Cad;

namespace {

// The helpers place elements and ports by coordinates, and the order in which a test calls them is
// the order in which the elements are stepped.
class LineLevels : public FluidDocumentTest {
protected:
    void SetUp() override {
        FluidDocumentTest::SetUp();
        // Registered for each test before its drawing is built; the last test names
        // TLTestExchanger only in the text it reads.
        RegisterTestFluidElements();
    }

    // A level holder with one port at (x, y).
    TLTestLevelHolder* holder(double level, int x, int y) {
        // Each step the holder writes its level into the pipe at its port, whatever the pipe held
        // before.
        auto* created = circuit->addElement<TLTestLevelHolder>();
        created->level = level;
        circuit->addPort<TLPneumaticConnector>(created, {x, y}, ldRight);
        return created;
    }
    // The index counts in the order of collection, which for an exchanger built here gives the
    // port at y first and the one 20 mm below it second. It must be within the number of ports, as
    // it is not checked.
    static TLConnector* portOf(TlSimulateableFluidElement* element, int index = 0) {
        TLShapeList ports;
        element->CollectShapesOfClass(ports, &TLConnector::staticMetaObject, true);
        return static_cast<TLConnector*>(ports.at(index));
    }
    // A port on the layer at (0, y) that belongs to no element, so nothing writes through it.
    TLConnector* farEnd(int y) { return closedEnd({0, y}, ldRight); }
    // An exchanger whose two ports lie at (40 mm, y) and (40 mm, y + 20 mm).
    TLTestExchanger* exchanger(int y) {
        auto* created = circuit->addElement<TLTestExchanger>();
        circuit->addPort<TLPneumaticConnector>(created, {40 * kMillimetre, y}, ldLeft);
        circuit->addPort<TLPneumaticConnector>(created, {40 * kMillimetre, y + 20 * kMillimetre}, ldLeft);
        return created;
    }
};

} // namespace

TEST_F(LineLevels, APipeBetweenTwoSinksStaysAtTheAtmosphere) {
    TLTestLevelHolder* left = holder(10, 0, 0);
    TLTestLevelHolder* right = holder(10, 50 * kMillimetre, 0);
    TLZELLinkLine* pipe = circuit->join(portOf(left), portOf(right));
    circuit->start();
    circuit->step(5);
    EXPECT_EQ(pipe->GetLevel(), 10);
    EXPECT_EQ(pipe->GetFlowSum(), 0);
    // Five steps make 50, so one step advances the time by 10.
    EXPECT_EQ(circuit->time(), 50);
}

// With the source first, it lifts the pipe from 10 to 70 and the sink then writes 10; with the
// sink first, 70 remains. The flow sum is 60 per step either way: the sink's drop from 70 to 10
// goes through the port the pipe does not remember and is not counted.
TEST_F(LineLevels, TheLastElementToWriteAPipeDecidesWhatTheStepLeaves) {
    const struct {
        bool sourceFirst;
        double levelAfterStep;
    } cases[] = {{true, 10}, {false, 70}};
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTestLevelHolder* source = nullptr;
        TLTestLevelHolder* sink = nullptr;
        if (c.sourceFirst) {
            source = holder(70, 0, 0);
            sink = holder(10, 50 * kMillimetre, 0);
        } else {
            // Only the order of creation is swapped; the positions and the direction of the pipe
            // stay the same, so the result can differ by the stepping order alone.
            sink = holder(10, 50 * kMillimetre, 0);
            source = holder(70, 0, 0);
        }
        // The source's port is the pipe's start: it alone counts the flow, 60 per step.
        TLZELLinkLine* pipe = circuit->join(portOf(source), portOf(sink));
        circuit->start();
        for (int step = 1; step <= 3; ++step) {
            circuit->step();
            EXPECT_EQ(pipe->GetLevel(), c.levelAfterStep) << c.sourceFirst << " step " << step;
            EXPECT_EQ(pipe->GetFlowSum(), 60 * step) << c.sourceFirst << " step " << step;
        }
        circuit->stop();
    }
}

// One step moves 60 / 1.1 and turns the difference of 60 into -49.09, which is -9/11 of it. The
// second step turns the sign again, giving 60 * 81 / 121, about 40.17.
TEST_F(LineLevels, TwoPipesExchangedByAnElementSwapSidesAndKeepTheirSum) {
    TLTestExchanger* element = exchanger(0);
    // The far ends belong to no element, so the exchanger is the only one that changes the two
    // pipes during a step.
    TLZELLinkLine* a = circuit->join(farEnd(0), portOf(element, 0));
    TLZELLinkLine* b = circuit->join(farEnd(20 * kMillimetre), portOf(element, 1));
    circuit->start();
    // Set after the start; the other pipe is left at the 10 it starts with, which makes the sum
    // 80.
    a->SetLevel(nullptr, 70);
    circuit->step();
    EXPECT_NEAR(a->GetLevel(), 15.454545454545, 1e-9);
    EXPECT_NEAR(b->GetLevel(), 64.545454545454, 1e-9);
    circuit->step();
    EXPECT_NEAR(a->GetLevel() - b->GetLevel(), 60 * 81.0 / 121, Tolerance);
    EXPECT_NEAR(a->GetLevel() + b->GetLevel(), 80, Tolerance);
    EXPECT_EQ(element->workedSteps, 2);
    circuit->stop();
    // Readiness belongs to the run and is gone after stop().
    EXPECT_FALSE(element->IsReady());
}

// The former names must come back as the present port classes, TLConnector as TLPneumaticConnector
// and TLCylinderConnector as TLDirectedConnector, with the stored action direction kept. Reading
// them is not enough: the ports must also carry pipes and exchange as new ones do.
TEST_F(LineLevels, ADrawingWithTheOldPortNamesSimulatesUnchanged) {
    layer->GetReaderClass()(false)->ReadFromText(layer, QStringLiteral("object E: TLTestExchanger\r\n"
                                                                       "  object A: TLConnector\r\n"
                                                                       "    ElementType = etPneumatic\r\n"
                                                                       "  end\r\n"
                                                                       "  object B: TLCylinderConnector\r\n"
                                                                       "    ElementType = etPneumatic\r\n"
                                                                       "    ActionDirection = mdLeft\r\n"
                                                                       "  end\r\n"
                                                                       "end\r\n"));
    // Stops the test here if the text was not read as one element, before GetChild(0) is used.
    ASSERT_EQ(layer->ChildCount(), 1);
    auto* element = qobject_cast<TLTestExchanger*>(layer->GetChild(0));
    ASSERT_NE(element, nullptr);
    auto* a = qobject_cast<TLPneumaticConnector*>(portOf(element, 0));
    auto* b = qobject_cast<TLDirectedConnector*>(portOf(element, 1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetActionDirection(), mdLeft);
    // The text holds no link points, so the ports get theirs here, at the places the exchanger
    // helper uses, before pipes can be joined to them.
    TLLinkPoint::CreateAt(a, draft, 40 * kMillimetre, 0, ldLeft);
    TLLinkPoint::CreateAt(b, draft, 40 * kMillimetre, 20 * kMillimetre, ldLeft);
    TLZELLinkLine* pipeA = circuit->join(farEnd(0), a);
    TLZELLinkLine* pipeB = circuit->join(farEnd(20 * kMillimetre), b);
    circuit->start();
    pipeA->SetLevel(nullptr, 70);
    circuit->step();
    // The same values as with ports created directly: 70 and 10 become 70 - 60 / 1.1 and 10 + 60 /
    // 1.1.
    EXPECT_NEAR(pipeA->GetLevel(), 15.454545454545, 1e-9);
    EXPECT_NEAR(pipeB->GetLevel(), 64.545454545454, 1e-9);
}
