// The two-pass cycle of a chart, run by the simulation manager: a firing takes two cycles, steps flagged
// both ways end inactive, macro steps pass through their entry and exit steps, parallel bars divide and
// join the flow, and enclosing steps switch their enclosures.

#include "tests/model/grafcet/GrafcetChartTest.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Runs small charts cycle by cycle and compares which steps are active after each one. A test
// draws steps, transitions and lines, calls start(), then alternates between changing a variable's
// value and calling cycle(). The expected strings hold one digit per step, in the order of the
// list passed to states(). The timing is the same throughout: a transition that fires switches off
// the steps before it in one cycle and switches on those after it in the next. The enclosure tests
// share one chart through build().
class GrafcetCycle : public GrafcetChartTest {};

TEST_F(GrafcetCycle, AFiringTakesTwoCyclesWithNeitherStepActiveBetween) {
    TLTestVariableProvider* a = variable("a");
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t = transition("a", 0, 20);
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    flow(x1, t);
    flow(t, x2);
    start();
    EXPECT_EQ(states({x1, x2}), "10");
    cycle();
    EXPECT_EQ(states({x1, x2}), "10") << "a is false";
    // The value is changed between two cycles, so the next one is the first to see it: that cycle
    // ends x1, and the one after it starts x2.
    a->value = 1;
    cycle();
    EXPECT_EQ(states({x1, x2}), "00");
    EXPECT_TRUE(x1->GetFallingEdge());
    cycle();
    EXPECT_EQ(states({x1, x2}), "01");
    EXPECT_TRUE(x2->GetRisingEdge());
    cycle();
    EXPECT_FALSE(x2->GetRisingEdge()) << "an edge lasts one cycle";
}

TEST_F(GrafcetCycle, StepsReportTheirStateEveryCycleSoX2RisesTenMillisecondsAfterX1Falls) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t = transition("1", 0, 20);
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    flow(x1, t);
    flow(t, x2);
    // The step is addressed through the interface here, so the test covers what a state diagram
    // would read: part number, number of states and digital display.
    IStateDiagram* diagram = x1;
    EXPECT_EQ(diagram->GetPartNumber(), "X1");
    EXPECT_EQ(diagram->GetStateCount(), 2);
    EXPECT_TRUE(diagram->IsDigital());
    QStringList trace;
    // The cast to the step class is unchecked. It holds because the callback is set on x1 and x2
    // alone.
    const auto record = [&trace](TLBase* sender, double value) {
        trace.append(
            QStringLiteral("%1=%2").arg(static_cast<TLGrafcetBaseStep*>(sender)->GetVarName()).arg(value));
    };
    x1->SetOnStateChange(record);
    x2->SetOnStateChange(record);
    // Writes the time ahead of the reports of the same cycle, so each number in the trace starts a
    // group. The trace is captured by reference and must exist while the run can call back.
    manager().OnBeforeStep = [&trace](TLSimulationManager*, int time) {
        trace.append(QString::number(time));
    };
    start();
    cycle(3);
    // The reports show the state at the beginning of a cycle, before its changes take effect. x1
    // goes off during the cycle at 0 and is reported as 0 at 10; x2 comes on during the cycle at
    // 10 and is reported as 1 at 20.
    EXPECT_EQ(trace.join(' '), "0 X1=1 X2=0 10 X1=0 X2=0 20 X1=0 X2=1");
}

TEST_F(GrafcetCycle, AStepWithAHoldingLoopTransitionAlternates) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t = transition("1", 0, 20);
    line(port(x1, ciSO), port(t, ciTI));
    // The transition leads back to the step it leaves. Each firing ends x1, and x1 returns a cycle
    // later, which gives 0, 1, 0, 1 and so on.
    line(port(t, ciTO), port(x1, ciSI));
    start();
    QString trace;
    for (int i = 0; i < 6; ++i) {
        cycle();
        trace += x1->GetActive() ? '1' : '0';
    }
    EXPECT_EQ(trace, "010101");
}

TEST_F(GrafcetCycle, AStepFlaggedBothWaysInOneCycleEndsInactive) {
    TLTestVariableProvider* c = variable("c");
    auto* x0 = step<TLGrafcetInitialStep>("0", 0, 0);
    auto* t0 = transition("1", 0, 20);
    // A second initial step right behind the first transition. After one cycle x0 has ended while
    // x1 is still active from the start, and that sets up the collision in the second cycle.
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 40);
    auto* t1 = transition("c", 0, 60);
    auto* x2 = step<TLGrafcetStep>("2", 0, 80);
    flow(x0, t0);
    flow(t0, x1);
    flow(x1, t1);
    flow(t1, x2);
    start();
    cycle();
    EXPECT_EQ(states({x0, x1, x2}), "010");
    c->value = 1;
    cycle(); // t0 is cleared (x1 flagged on) while t1 fires (x1 flagged off)
    EXPECT_EQ(states({x0, x1, x2}), "000");
    EXPECT_TRUE(x1->GetFallingEdge());
    cycle();
    // The activation coming from x0 is absorbed, not postponed: x1 stays off while x2 takes over
    // from t1.
    EXPECT_EQ(states({x0, x1, x2}), "001");
}

TEST_F(GrafcetCycle, ATransitionWithoutStepsBeforeItFiresWheneverItsConditionHolds) {
    TLTestVariableProvider* a = variable("a");
    auto* t = transition<TLGrafcetStartTransition>("a", 0, 0);
    // The port has to go before the start; a free input would otherwise be left on the chart.
    port(t, ciTI)->Free(); // a start transition has no input
    auto* x2 = step<TLGrafcetStep>("2", 0, 20);
    flow(t, x2);
    start();
    cycle(2);
    EXPECT_FALSE(x2->GetActive());
    a->value = 1;
    cycle();
    // The transition already counts as cleared one cycle before its step becomes active.
    EXPECT_TRUE(t->GetCleared());
    EXPECT_FALSE(x2->GetActive());
    cycle();
    EXPECT_TRUE(x2->GetActive());
    EXPECT_TRUE(t->GetStepsBefore().isEmpty());
}

TEST_F(GrafcetCycle, AMacroStepActivatesItsEntryStepAndIsLeftThroughItsExitStep) {
    TLTestVariableProvider* done = variable("done");
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t1 = transition("1", 0, 20);
    auto* m5 = step<TLGrafcetMacroStep>("5", 0, 40);
    auto* t2 = transition("1", 0, 60);
    auto* x6 = step<TLGrafcetStep>("6", 0, 80);
    auto* e5 = step<TLGrafcetEnterMacroStep>("5", 50, 0);
    auto* t3 = transition("done", 50, 20);
    // No line joins M5 to E5 or S5. The shared number 5 ties them together, and the variable names
    // XM5, XE5 and XS5 keep them apart.
    auto* s5 = step<TLGrafcetExitMacroStep>("5", 50, 40);
    flow(x1, t1);
    flow(t1, m5);
    flow(m5, t2);
    flow(t2, x6);
    flow(e5, t3);
    flow(t3, s5);
    EXPECT_EQ(m5->GetVarName(), "XM5");
    EXPECT_EQ(e5->GetVarName(), "XE5");
    EXPECT_EQ(s5->GetVarName(), "XS5");
    start();
    cycle(2);
    EXPECT_EQ(states({x1, m5, e5, s5, x6}), "01100") << "M5 and E5 at the same commit";
    // The condition of t2 is constantly true, so the missing S5 is what holds M5 here. E5 in turn
    // waits for "done".
    cycle(3);
    EXPECT_EQ(states({x1, m5, e5, s5, x6}), "01100") << "the transition after M5 waits for S5";
    done->value = 1;
    // The first cycle ends E5 and the second starts S5, with M5 active throughout. Two more cycles
    // fire t2, which ends M5 and S5 together and then starts x6.
    cycle(2);
    EXPECT_EQ(states({x1, m5, e5, s5, x6}), "01010");
    cycle(2);
    EXPECT_EQ(states({x1, m5, e5, s5, x6}), "00001") << "leaving M5 deactivates S5 as well";
}

TEST_F(GrafcetCycle, ParallelBarsActivateEveryBranchAndWaitForAll) {
    TLTestVariableProvider* a = variable("a");
    TLTestVariableProvider* b = variable("b");
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t1 = transition("1", 0, 20);
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 30, 2);
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    auto* x3 = step<TLGrafcetStep>("3", 30, 40);
    auto* t2 = transition("a", 0, 60);
    auto* t3 = transition("b", 30, 60);
    auto* x4 = step<TLGrafcetStep>("4", 0, 80);
    auto* x5 = step<TLGrafcetStep>("5", 30, 80);
    auto* convergence = bar<TLGrafcetParallelSynchronisation>(0, 100, 2);
    auto* t4 = transition("1", 0, 110);
    auto* x6 = step<TLGrafcetStep>("6", 0, 130);
    flow(x1, t1);
    line(port(t1, ciTO), port(divergence, ciPI));
    const QList<TLGrafcetConnector*> out = divergence->GetGrafcetConnectors();
    line(out.at(1), port(x2, ciSI));
    line(out.at(2), port(x3, ciSI));
    flow(x2, t2);
    flow(x3, t3);
    flow(t2, x4);
    flow(t3, x5);
    const QList<TLGrafcetConnector*> in = convergence->GetGrafcetConnectors();
    line(port(x4, ciSO), in.at(1));
    line(port(x5, ciSO), in.at(2));
    line(port(convergence, ciPO), port(t4, ciTI));
    flow(t4, x6);
    start();
    cycle(2);
    EXPECT_EQ(states({x1, x2, x3, x4, x5, x6}), "011000");
    a->value = 1;
    // Two cycles would bring the flow from x2 to x4. The other two show that t4 stays blocked
    // while the second branch is still at x3.
    cycle(4);
    EXPECT_EQ(states({x1, x2, x3, x4, x5, x6}), "001100") << "x6 waits for both branches";
    b->value = 1;
    cycle(2);
    EXPECT_EQ(states({x1, x2, x3, x4, x5, x6}), "000110");
    cycle(2);
    EXPECT_EQ(states({x1, x2, x3, x4, x5, x6}), "000001");
    // The bar is transparent for t4: both branch steps count as its steps before, and so it waits
    // for both.
    EXPECT_EQ(t4->GetStepsBefore().size(), 2);
}

// --- Enclosures ---

class GrafcetEnclosures : public GrafcetChartTest {
protected:
    // Enclosing step 5 with a transition on x to step 6; its enclosure G7 holds step 11, marked for
    // activation, and step 12, not marked. The enclosure comes first or last in the stepping order.
    void build(bool enclosureFirst, bool initial) {
        x = variable("x");
        if (enclosureFirst)
            enclosure = frame<TLGrafcetEnclosure>("7", 100, 0, 160, 60);
        // The two classes have no common type for the conditional operator, so one side is cast to
        // their shared base.
        x5 = initial ? static_cast<TLGrafcetBaseStep*>(step<TLGrafcetInitialEnclosingStep>("5", 0, 0))
                     : step<TLGrafcetEnclosingStep>("5", 0, 0);
        auto* t = transition("x", 0, 20);
        x6 = step<TLGrafcetStep>("6", 0, 40);
        flow(x5, t);
        flow(t, x6);
        if (!enclosureFirst)
            enclosure = frame<TLGrafcetEnclosure>("7", 100, 0, 160, 60);
        TLText::CreateAt(enclosure, draft, 102 * mm, 1 * mm)->SetText("*");
        // The enclosure has two numbers: 7 is its own name, 5 names the enclosing step that
        // switches it.
        enclosure->SetStepSerialNumberText("5");
        x11 = step<TLGrafcetStep>("11", 110, 10);
        x11->SetActivationCircuit(true);
        x12 = step<TLGrafcetStep>("12", 110, 30);
        // The variable "never" is not set by anyone and reads as false. x11 can therefore not be
        // left through this transition, and x12 cannot be reached through it.
        auto* inner = transition("never", 110, 22);
        flow(x11, inner);
        flow(inner, x12);
    }
    // The pointers are null until build() has run, so a test has to call it first.
    TLTestVariableProvider* x = nullptr;
    TLGrafcetEnclosure* enclosure = nullptr;
    TLGrafcetBaseStep* x5 = nullptr;
    TLGrafcetBaseStep* x6 = nullptr;
    TLGrafcetBaseStep* x11 = nullptr;
    TLGrafcetBaseStep* x12 = nullptr;
};

class GrafcetInitialEnclosure : public GrafcetEnclosures, public testing::WithParamInterface<bool> {};

TEST_P(GrafcetInitialEnclosure, IsActiveFromTheFirstCommitWhateverTheOrder) {
    build(GetParam(), true);
    start();
    // The enclosure is not yet active after the start. The first cycle switches it on and the
    // second its marked step, one cycle of delay just as behind a transition.
    EXPECT_FALSE(enclosure->GetBoolValue());
    cycle();
    EXPECT_TRUE(enclosure->GetBoolValue());
    EXPECT_EQ(states({x11, x12}), "00");
    cycle();
    EXPECT_EQ(states({x11, x12}), "10") << "only the marked step";
}

INSTANTIATE_TEST_SUITE_P(Order, GrafcetInitialEnclosure, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& order) {
                             return order.param ? "EnclosureFirst" : "EnclosureLast";
                         });

TEST_F(GrafcetEnclosures, FollowItsEnclosingStepAndAPlainPartialGrafcetStaysFalse) {
    build(false, true);
    // Spans 200 to 260, clear of the other frames, and contains no step. It has no enclosing step
    // that could switch it on.
    auto* plain = frame<TLGrafcetPart>("9", 200, 0, 260, 60);
    EXPECT_EQ(enclosure->GetVarName(), "XG7");
    start();
    cycle(2);
    EXPECT_EQ(states({x5, x11}), "11");
    x->value = 1;
    cycle(); // x5 falls at this commit, and the enclosure, committed after it, in the same pass
    EXPECT_FALSE(x5->GetActive());
    EXPECT_FALSE(enclosure->GetBoolValue());
    EXPECT_TRUE(x11->GetActive());
    cycle();
    EXPECT_FALSE(x11->GetActive()) << "every step of the enclosure ends";
    EXPECT_FALSE(plain->GetBoolValue());
    EXPECT_EQ(plain->GetSteps().size(), 0);
    EXPECT_EQ(x11->GetPartialGrafcet(), enclosure);
    manager().Stop();
    EXPECT_EQ(x11->GetPartialGrafcet(), nullptr) << "a run's end forgets the frame";
}

TEST_F(GrafcetEnclosures, StaysInactiveWhileItsEnclosingStepIsInactive) {
    // Not an initial step this time, and no transition leads to step 5, so it can never become
    // active and the marked step must stay off.
    build(false, false);
    start();
    cycle(3);
    EXPECT_FALSE(enclosure->GetBoolValue());
    EXPECT_EQ(states({x11, x12}), "00");
}

} // namespace
