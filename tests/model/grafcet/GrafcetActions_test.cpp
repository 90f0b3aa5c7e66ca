// The actions of a chart, run by the simulation manager: when continuous actions hold their variable,
// the delayed and limited ones, the stored actions at activation, deactivation, event and clearing, and
// the checks of each action kind.

#include "model/grafcet/GrafcetVariables.h"
#include "model/sim/SimulationLists.h"
#include "tests/model/grafcet/GrafcetChartTest.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Draws small charts, lets the real simulation manager run them cycle by cycle and reads back
// variables, step states and error texts. The loop of two steps is the base for most runs: a test
// hangs actions on it, calls start(), then sets provider values between cycles to move the chart
// on. Variables are looked up in the manager's list after the start. The check tests need no run
// and call the structure checks directly on a drawn action. The forcing tests extend the loop with
// a second grafcet that an order on step 2 controls.
class GrafcetActions : public GrafcetChartTest {
protected:
    // Initial step 1, transition on a, step 2, transition on b back to step 1.
    void buildLoop() {
        a = variable("a");
        b = variable("b");
        x1 = step<TLGrafcetInitialStep>("1", 0, 0);
        auto* t1 = transition("a", 0, 20);
        x2 = step<TLGrafcetStep>("2", 0, 40);
        auto* t2 = transition("b", 0, 60);
        flow(x1, t1);
        flow(t1, x2);
        flow(x2, t2);
        line(port(t2, ciTO), port(x1, ciSI));
    }
    // One cycle; the value that the variable holds after it.
    QString traceOf(TLGrafcetVariable* const* variable, int cycles,
                    const std::function<void(int)>& before = {}) {
        QString trace;
        for (int i = 0; i < cycles; ++i) {
            if (before)
                before(i);
            cycle();
            trace += (*variable)->GetBoolValue() ? QLatin1Char('1') : QLatin1Char('0');
        }
        return trace;
    }
    TLGrafcetVariable* find(const QString& name) {
        return manager().GetLists().Grafcet().GetVariables()->Find(name);
    }

    TLTestVariableProvider* a = nullptr;
    TLTestVariableProvider* b = nullptr;
    TLGrafcetBaseStep* x1 = nullptr;
    TLGrafcetBaseStep* x2 = nullptr;
};

TEST_F(GrafcetActions, AContinuousActionHoldsItsVariableFromTheSecondCycleOfItsStep) {
    buildLoop();
    action<TLGrafcetContinuousAction>(x2, "Y1");
    start();
    TLGrafcetVariable* y1 = find("Y1");
    ASSERT_NE(y1, nullptr);
    // a in cycle 0: X2 active from the commit of cycle 1; b in cycle 4: X2 ends at the commit of cycle 4.
    const QString trace = traceOf(&y1, 7, [this](int i) {
        a->value = i == 0;
        b->value = i == 4;
    });
    // Cycle 2 is the first full cycle of X2 and still shows 0; Y1 follows in cycle 3. In cycle 4
    // the action still holds Y1 because X2 ends only at that cycle's commit, so the 0 returns at
    // index 5.
    EXPECT_EQ(trace, "0001100");
}

TEST_F(GrafcetActions, TwoActionsOnOneVariableDoNotDropItWhileOneStillHoldsIt) {
    buildLoop();
    // A second chart beside the loop, with no line between them, so x1 and x3 can end
    // independently. Step 4 has no way out, so x3 does not come back.
    auto* x3 = step<TLGrafcetInitialStep>("3", 100, 0);
    auto* t3 = transition("c", 100, 20);
    auto* x4 = step<TLGrafcetStep>("4", 100, 40);
    flow(x3, t3);
    flow(t3, x4);
    TLTestVariableProvider* c = variable("c");
    // H1 gets a provider because its list of writes shows a brief false that the value after a
    // cycle could hide.
    TLTestVariableProvider* lamp = variable("H1");
    action<TLGrafcetContinuousAction>(x1, "H1");
    action<TLGrafcetContinuousAction>(x3, "H1");
    start();
    cycle(2);
    EXPECT_EQ(lamp->value, 1);
    // Drops the writes made so far, so the check below covers just the time in which x1 ends.
    lamp->writes.clear();
    a->value = 1; // x1 ends while x3 still holds H1
    cycle(3);
    EXPECT_FALSE(lamp->writes.contains(0)) << "no false between two holders";
    c->value = 1; // x3 ends too
    cycle(2);
    EXPECT_EQ(lamp->value, 0);
}

TEST_F(GrafcetActions, ADelayedActionWaitsAndALimitedActionEndsAfterItsTime) {
    buildLoop();
    auto* delayed = action<TLGrafcetActionTimeDelayed>(x1, "D", "1s/X1");
    // Chained to the right side of the delayed action, not to the step itself, yet its time still
    // counts from X1.
    action<TLGrafcetActionTimeLimited>(delayed, "L", "1s/X1");
    start();
    TLGrafcetVariable* d = find("D");
    TLGrafcetVariable* l = find("L");
    QString delayedTrace;
    QString limitedTrace;
    // a stays false, so X1 is active throughout. At 10 ms a cycle, 1 s is 100 cycles; the 4
    // further cycles make room for the switch at index 100.
    for (int i = 0; i < 104; ++i) {
        cycle();
        delayedTrace += d->GetBoolValue() ? '1' : '0';
        limitedTrace += l->GetBoolValue() ? '1' : '0';
    }
    const int firstDelayed = static_cast<int>(delayedTrace.indexOf('1'));
    EXPECT_EQ(firstDelayed, 100) << "X1 was seen true from cycle 0, for 1 s at cycle 100";
    EXPECT_EQ(limitedTrace.indexOf('1'), 1) << "from the second cycle, like every continuous action";
    // The search starts at index 1 to skip the 0 of the first cycle. The limited action ends in
    // the same cycle in which the delayed one begins.
    EXPECT_EQ(limitedTrace.indexOf('0', 1), firstDelayed);
}

TEST_F(GrafcetActions, StoredActionsRunOncePerActivationDeactivationAndEvent) {
    buildLoop();
    TLTestVariableProvider* s1 = variable("S1");
    action<TLGrafcetActionOnActivation>(x2, "Z:=Z+1");
    auto* leaving = action<TLGrafcetActionOnDeactivation>(x1, "W:=W+1");
    // Hangs on the other action of x1, so its event counts while X1 is active.
    action<TLGrafcetActionOnEvent>(leaving, "E:=E+1", QStringLiteral("↑S1"));
    start();
    // Each round starts in X1, gives S1 two rising edges, goes to X2 on a and back on b. S1 stays
    // true during the changes of step, so these add no edge; a and b are reset so that the next
    // round waits in X1 again.
    for (int round = 0; round < 3; ++round) {
        s1->value = 0;
        cycle();
        s1->value = 1;
        cycle();
        s1->value = 0;
        cycle();
        s1->value = 1;
        cycle();
        a->value = 1;
        cycle(2);
        a->value = 0;
        b->value = 1;
        cycle(2);
        b->value = 0;
    }
    // Lets the effects of the last round take place before the counts are read.
    cycle(2);
    EXPECT_EQ(find("Z")->GetIntValue(), 3);
    EXPECT_EQ(find("W")->GetIntValue(), 3);
    EXPECT_EQ(find("E")->GetIntValue(), 6) << "two rising edges of S1 per round while X1 is active";
}

TEST_F(GrafcetActions, AnActionAtTheClearingRunsWhenItsTransitionIsCleared) {
    auto* first = step<TLGrafcetInitialStep>("1", 0, 0);
    // The constant condition "1" is true without a provider, so the transition can clear as soon
    // as its step allows.
    auto* t = transition<TLGrafcetTransitionWithAction>("1", 0, 20);
    auto* clearing = TLBase::Create<TLGrafcetActionAtTheClearing>(t, draft, QString());
    // The action sits inside the transition and has no connector, so it is built by hand. Its text
    // shape is created before SetAction, and GetAction below reads the assignment back through the
    // transition.
    TLText::CreateAt<TLGrafcetActionText>(clearing, draft, 12 * mm, 20 * mm);
    t->SetAction("N:=5");
    auto* second = step<TLGrafcetStep>("2", 0, 40);
    flow(first, t);
    flow(t, second);
    EXPECT_EQ(t->GetAction(), "N:=5");
    start();
    cycle();
    EXPECT_EQ(find("N")->GetIntValue(), 0);
    cycle();
    EXPECT_EQ(find("N")->GetIntValue(), 5);
}

TEST_F(GrafcetActions, AStoredActionWrittenEmptyKeepsItsTemplateAndFailsItsCheck) {
    auto* only = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* stored = action<TLGrafcetActionOnActivation>(only, "");
    EXPECT_EQ(childOf<TLGrafcetActionText>(stored)->GetText(), "*:=#");
    // The template is shown in the drawing but reads back as an empty action.
    EXPECT_EQ(stored->GetAction(), "");
    EXPECT_FALSE(stored->CheckStructure());
    // Parsing the same template here supplies the expected message, so the test does not repeat
    // the parser's wording.
    TAssignment probe;
    probe.SetText("*:=#");
    try {
        probe.Parse();
        // Reached only if Parse does not throw; without it the test would pass with no text
        // compared.
        ADD_FAILURE() << "the template parsed";
    } catch (const EExpressionError& error) {
        EXPECT_EQ(stored->GetErrorText(), "Zuweisung: " + error.message());
    }
}

// One row of the check table. The name becomes part of the test name, so it must be unique and
// alphanumeric; the condition is used for kind 1 only, and an empty message means that the check
// must pass.
struct ActionCheckCase {
    const char* name;
    int kind; // 0 continuous, 1 delayed
    const char* action;
    const char* condition;
    const char* message;
};

class ActionChecks : public GrafcetChartTest, public testing::WithParamInterface<ActionCheckCase> {};

TEST_P(ActionChecks, ReportTheirFindingOnTheAction) {
    const ActionCheckCase& c = GetParam();
    // Named "4" so that its step variable is X4, the one that the delay conditions in the table
    // refer to.
    auto* x4 = step<TLGrafcetInitialStep>("4", 0, 0);
    // The cast gives both branches of the conditional one common pointer type.
    TLGrafcetBaseAction* shape =
        c.kind == 0 ? static_cast<TLGrafcetBaseAction*>(action<TLGrafcetContinuousAction>(x4, c.action))
                    : action<TLGrafcetActionTimeDelayed>(x4, c.action, QString::fromUtf8(c.condition));
    const QString message = QString::fromUtf8(c.message);
    EXPECT_EQ(shape->CheckStructure(), message.isEmpty());
    EXPECT_EQ(shape->GetErrorText(), message);
}

// Both "2s/X4/1s" (a second time after the variable) and "X4" (no time) get the same message,
// while "2s/X3" has the right form but names a step other than the connected one.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionChecks,
    testing::Values(
        ActionCheckCase{"Valid", 0, "Y1", "", ""}, ActionCheckCase{"Empty", 0, "", "", "Aktion ist leer"},
        ActionCheckCase{"BadCharacter", 0, "Y-1", "", "Ungültiges Zeichen \"-\" in Aktion \"Y-1\""},
        ActionCheckCase{"DelayOnOwnStep", 1, "Y", "2s/X4", ""},
        ActionCheckCase{"DelayOnOtherStep", 1, "Y", "2s/X3",
                        "Die Verzögerung muss sich auf den verbundenen Schritt \"X4\" beziehen"},
        ActionCheckCase{"DelayWithHold", 1, "Y", "2s/X4/1s",
                        "Als Bedingung ist nur eine Schrittvariable mit Verzögerungszeit möglich"},
        ActionCheckCase{"NoDelay", 1, "Y", "X4",
                        "Als Bedingung ist nur eine Schrittvariable mit Verzögerungszeit möglich"}),
    [](const testing::TestParamInfo<ActionCheckCase>& each) { return each.param.name; });

TEST_F(GrafcetActions, AnActionWithoutStepIsReported) {
    // Created directly because the action helper would draw the line to a step, which is what must
    // be absent here.
    auto* shape = TLBase::Create<TLGrafcetContinuousAction>(layer, draft, QString());
    TLText::CreateAt<TLGrafcetActionText>(shape, draft, 0, 0);
    shape->SetAction("Y");
    EXPECT_FALSE(shape->CheckConnections());
    EXPECT_FALSE(shape->CheckStructure());
    // The message stands there once, although two checks have failed.
    EXPECT_EQ(shape->GetErrorText(), "Eine Aktion muss mit einem Schritt verbunden sein");
}

} // namespace

namespace {

// Step 1 (initial) leads on f to step 2, which carries a forcing order on G1 and returns to step 1 on r.
// G1 holds initial step 10, which leads on "go" to step 11, and the steps "a" and "A" (a macro step,
// expanded outside G1).
class GrafcetForcing : public GrafcetActions {
protected:
    void build(TLGrafcetSituation situation, const QString& steps = {}) {
        // Must come first, since the order is attached to x2. The loop lies left of the frame,
        // which starts at 100 mm, so forcing G1 does not freeze the step that carries the order.
        buildLoop();
        part = frame<TLGrafcetPart>("1", 100, 0, 200, 100);
        x10 = step<TLGrafcetInitialStep>("10", 110, 10);
        auto* t10 = transition("go", 110, 30);
        x11 = step<TLGrafcetStep>("11", 110, 50);
        flow(x10, t10);
        flow(t10, x11);
        lower = step<TLGrafcetStep>("a", 150, 10);
        // No provider sets "never", so steps a and A change by forcing alone.
        auto* toUpper = transition("never", 150, 30);
        upper = step<TLGrafcetMacroStep>("A", 150, 50);
        flow(lower, toUpper);
        flow(toUpper, upper);
        auto* entry = step<TLGrafcetEnterMacroStep>("A", 250, 10);
        auto* inside = transition("never", 250, 30);
        auto* leave = step<TLGrafcetExitMacroStep>("A", 250, 50);
        flow(entry, inside);
        flow(inside, leave);
        go = variable("go");
        // Created with no text; the three setters below make up the shown text, for example "1",
        // gsDefined and "a,10" give "G1{a,10}".
        order = action<TLGrafcetActionWithForcingOrder>(x2, QString());
        order->SetPartGrafcetName("1");
        order->SetSituation(situation);
        order->SetDefinedSteps(steps);
    }
    // Steps 10 and 11 are switched by go; step 2 becomes active and forces G1 in the cycle after.
    void runToForcing() {
        start();
        go->value = 1;
        cycle(2);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(states({x10, x11}), "01");
        // Reset so that a forced step 10 is not left at once when its transition is free again.
        go->value = 0;
        a->value = 1;
        cycle(2); // x2 becomes active
        a->value = 0;
    }
    // The order is 10, 11, a, A, so "0100" means that step 11 alone is active.
    QString g1() const { return states({x10, x11, lower, upper}); }

    TLGrafcetPart* part = nullptr;
    TLGrafcetBaseStep* x10 = nullptr;
    TLGrafcetBaseStep* x11 = nullptr;
    TLGrafcetBaseStep* lower = nullptr;
    TLGrafcetBaseStep* upper = nullptr;
    TLTestVariableProvider* go = nullptr;
    TLGrafcetActionWithForcingOrder* order = nullptr;
};

TEST_F(GrafcetForcing, InitActivatesTheInitialStepsAndHoldsTheGrafcetFrozenUntilTheStepEnds) {
    build(gsInit);
    EXPECT_EQ(childOf<TLGrafcetActionText>(order)->GetText(), "G1{INIT}");
    runToForcing();
    EXPECT_EQ(g1(), "0100");
    cycle();
    EXPECT_EQ(g1(), "1000") << "one cycle after the step became active";
    EXPECT_TRUE(x10->GetFrozen());
    // The condition after step 10 now holds, so only the freezing keeps it active. It stays true
    // to the end, which lets the released chart move on to step 11.
    go->value = 1;
    cycle(3);
    EXPECT_EQ(g1(), "1000") << "frozen steps are not cleared";
    b->value = 1;
    cycle(2); // x2 ends, then the order releases G1
    b->value = 0;
    EXPECT_FALSE(x10->GetFrozen());
    cycle(2);
    EXPECT_EQ(g1(), "0100");
}

TEST_F(GrafcetForcing, CurrentOnlyFreezesAndEmptyEmpties) {
    build(gsCurrent);
    EXPECT_EQ(childOf<TLGrafcetActionText>(order)->GetText(), "G1{*}");
    runToForcing();
    cycle();
    EXPECT_EQ(g1(), "0100");
    EXPECT_TRUE(x11->GetFrozen());
    // Checks the shown text only; no cycle follows, so the new situation is not carried out here.
    order->SetSituation(gsEmpty);
    EXPECT_EQ(childOf<TLGrafcetActionText>(order)->GetText(), "G1{}");
}

TEST_F(GrafcetForcing, EmptyDeactivatesEveryStep) {
    build(gsEmpty);
    runToForcing();
    cycle();
    EXPECT_EQ(g1(), "0000");
}

TEST_F(GrafcetForcing, DefinedStepsCompareWithCase) {
    build(gsDefined, "a,10");
    EXPECT_EQ(childOf<TLGrafcetActionText>(order)->GetText(), "G1{a,10}");
    EXPECT_TRUE(order->CheckStructure()) << order->GetErrorText().toStdString();
    runToForcing();
    cycle();
    // Steps 10 and a are active and 11 is not: the list replaces the whole situation. Unlike
    // variable names, step names differ by case.
    EXPECT_EQ(g1(), "1010") << "the macro step A is not the step a";
}

TEST_F(GrafcetForcing, ChecksReportAMissingGrafcetAndMissingOrBadStepNames) {
    // Step a exists in G1, so the message lists only B and C.
    build(gsDefined, "a,B,C");
    EXPECT_FALSE(order->CheckStructure());
    EXPECT_EQ(order->GetErrorText(),
              "Schritt(e) \"B,C\" der Situation \"a,B,C\" im Teilgrafcet nicht gefunden");
    // Clears the earlier finding, so that the next text holds that of the following check alone.
    order->SetErrorMarked(false);
    order->SetDefinedSteps("a;b");
    EXPECT_FALSE(order->CheckStructure());
    EXPECT_EQ(order->GetErrorText(), "Ungültiges Zeichen \";\" in Situation \"a;b\"");
    order->SetErrorMarked(false);
    // With no G7 and a bad character, both findings appear, the missing grafcet first, joined by a
    // line break.
    order->SetPartGrafcetName("7");
    EXPECT_FALSE(order->CheckStructure());
    EXPECT_EQ(order->GetErrorText(),
              "Teilgrafcet \"G7\" nicht gefunden\r\nUngültiges Zeichen \";\" in Situation \"a;b\"");
    order->SetErrorMarked(false);
    order->SetDefinedSteps("X");
    EXPECT_FALSE(order->CheckStructure());
    EXPECT_EQ(order->GetErrorText(), "Teilgrafcet \"G7\" nicht gefunden") << "no step list is tested";
}

} // namespace
