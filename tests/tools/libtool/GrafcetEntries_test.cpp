// The shipped GRAFCET entries built into small charts as a trainer draws them: dropped from the library,
// named, given their conditions and actions, joined by GRAFCET lines. Each chart passes the chart's checks
// and runs: steps follow each other when a condition changes, every action kind writes its variable as its
// kind says, source and sink transitions, parallel branches, macro steps, enclosures and forcing orders
// work, and the variable display shows its variable. The texts the user edits stay in their boxes.

#include "tests/model/grafcet/GrafcetChartTest.h"
#include "tests/tools/libtool/LibraryData.h"

#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/ZelDraft.h"
#include "model/grafcet/GrafcetVariableDisplay.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

// The fixture turns entry texts from the shipped manifest into shapes in the draft, and the tests
// below wire these into charts or measure them as they stand. The drop helpers insert an entry and
// set its texts, the join helpers draw lines between ports, and loop() combines both into the
// two-step chart that several tests share. Tests that run finish all texts and lines before
// startChart(), then alternate between setting variable values and advancing cycles, and read step
// states or written values in between. The helpers report a failure without ending the test and
// answer null, so tests assert the pointers before using them. The tests on texts never start a
// run; they compare rectangles.
class GrafcetEntry : public GrafcetChartTest {
protected:
    // The entry as the library's drop inserts it, its top left at (x, y) mm.
    template <class T = TLGrafcetSimulatableElement> T* drop(const char* german, int x, int y) {
        // Entry names contain umlauts, so the literal has to be decoded as UTF-8; any other
        // decoding would not match the name in the manifest.
        const TManifestEntry* entry = ShippedManifest().FindEntry(QString::fromUtf8(german));
        EXPECT_NE(entry, nullptr) << german;
        if (!entry)
            return nullptr;
        // Callers give whole millimetres and the draft takes model units, hence the factor. The
        // cast yields null when the first inserted shape is not a T, and the message after it then
        // names the class that was expected.
        auto* shape = qobject_cast<T*>(draft->InsertFromText(
            layer->GetName(), QString::fromUtf8(ShippedEntryBytes(*entry)), false, x * mm, y * mm));
        EXPECT_NE(shape, nullptr) << german << " is no " << T::staticMetaObject.className();
        return shape;
    }
    template <class T = TLGrafcetBaseStep>
    T* dropStep(const char* german, const QString& name, int x, int y) {
        T* shape = drop<T>(german, x, y);
        // A null shape is passed on rather than asserted here, because ASSERT macros cannot be
        // used in a function that returns a value. The caller's own ASSERT ends the test.
        if (shape)
            shape->SetSerialNumberText(name);
        return shape;
    }
    TLGrafcetBaseTransition* dropTransition(const char* german, const QString& condition, int x, int y) {
        auto* shape = drop<TLGrafcetBaseTransition>(german, x, y);
        if (shape)
            shape->SetCondition(condition);
        return shape;
    }
    // An action entry right of step, joined to its action side.
    template <class T = TLGrafcetBaseAction>
    T* attachAction(const char* german, TLGrafcetBaseStep* step, const QString& action,
                    const QString& condition = {}) {
        // The step's edges are in model units, while drop() takes whole millimetres, so the
        // division cuts off fractions: a right edge at 10.4 mm puts the action at 15 mm, not 15.4.
        T* shape = drop<T>(german, step->GetRight() / mm + 5, step->GetTop() / mm);
        if (!shape)
            return nullptr;
        shape->SetAction(action);
        // This is set even when no condition was passed, so an empty string replaces whatever
        // condition text the entry came with.
        shape->SetCondition(condition);
        // If either port is missing, joinPorts() records the failure, but the action is still
        // returned. A non-null result therefore proves that the entry was dropped, not that it was
        // joined.
        joinPorts(port(step, ciSA), port(shape, ciAC));
        return shape;
    }

    // A GRAFCET line between two ports; a port an entry lacks fails the test instead of the line.
    void joinPorts(TLGrafcetConnector* from, TLGrafcetConnector* to) {
        EXPECT_TRUE(from && to) << "an entry lacks the port to join";
        if (from && to)
            line(from, to);
    }
    // A line from the output of from (a step or a transition) to the input of to.
    void joinFlow(const TLGrafcetSimulatableElement* from, const TLGrafcetSimulatableElement* to) {
        // Steps and transitions use different port kinds (ciSO and ciSI against ciTO and ciTI).
        // The step's kind is tried first and the transition's kind is the fallback, so one helper
        // joins in both directions without knowing which element is which. Parallel bars have
        // neither kind and need joinPorts().
        TLGrafcetConnector* output = port(from, ciSO);
        TLGrafcetConnector* input = port(to, ciSI);
        joinPorts(output ? output : port(from, ciTO), input ? input : port(to, ciTI));
    }

    // Step 1, transition "B1", step 2, transition "!B1" and back to step 1, the steps of the given
    // entries; the first transition of the given entry.
    struct TLoop {
        TLGrafcetBaseStep* first;
        TLGrafcetBaseTransition* forward;
        TLGrafcetBaseStep* second;
        TLGrafcetBaseTransition* back;
    };
    TLoop loop(const char* firstStep = "Anfangsschritt", const char* secondStep = "Schritt",
               const char* forward = "Transition") {
        // Braced initialisers are evaluated from left to right, so the four entries are dropped
        // from top to bottom, 20 mm apart.
        TLoop chart{dropStep(firstStep, "1", 0, 0), dropTransition(forward, "B1", 0, 20),
                    dropStep(secondStep, "2", 0, 40), dropTransition("Transition", "!B1", 0, 60)};
        // One missing element leaves the chart unjoined but still returns it, so a caller has to
        // check the pointers before it relies on the loop.
        if (!chart.first || !chart.forward || !chart.second || !chart.back)
            return chart;
        // The transitions are moved before any line is drawn, so that the lines are made between
        // the final link positions. Both are aligned to the first step, which serves for the
        // second as well, since both steps are dropped at x = 0.
        alignUnder(chart.forward, chart.first);
        alignUnder(chart.back, chart.first);
        joinFlow(chart.first, chart.forward);
        joinFlow(chart.forward, chart.second);
        joinFlow(chart.second, chart.back);
        joinFlow(chart.back, chart.first);
        return chart;
    }
    // Moves transition sideways so that its link runs on step's axis.
    static void alignUnder(TLGrafcetBaseTransition* transition, const TLGrafcetBaseStep* step) {
        // The shift is the distance between the two link points: with the step's link at x = 5 mm
        // and the transition's at x = 2 mm, the transition moves 3 mm to the right. The height
        // stays as dropped.
        transition->MoveBy(linkX(step, ciSI) - linkX(transition, ciTO), 0);
    }
    static int linkX(const TLGrafcetSimulatableElement* element, TLConnectIdent kind) {
        const TLGrafcetConnector* found = port(element, kind);
        // A missing port or link point counts as x = 0, which only misplaces the transition. The
        // missing port itself is reported later, when joinFlow() needs it.
        return found && found->GetLinkPoint() ? found->GetLinkPoint()->GetPosition().x : 0;
    }

    // Starts the run; a refusal fails the test with the findings of the chart's elements.
    bool startChart() {
        // The exception is caught here because its message alone does not say which element was
        // refused. Each shape marked with an error adds a line with its class name and its error
        // text. The false result lets the caller's ASSERT_TRUE end the test before any cycle runs.
        try {
            start();
            return true;
        } catch (const EZelError& error) {
            QString findings = error.message();
            TLShapeList elements;
            layer->CollectShapesOfClass(elements, &TLDrawingShape::staticMetaObject, true);
            for (TLShape* shape : std::as_const(elements))
                if (auto* element = qobject_cast<TLDrawingShape*>(shape);
                    element && element->GetErrorMarked())
                    findings += QStringLiteral("\n%1: %2")
                                    .arg(QString::fromLatin1(element->metaObject()->className()),
                                         element->GetErrorText());
            ADD_FAILURE() << findings.toStdString();
            return false;
        }
    }
};

// The states string has one digit per step in the order listed, 1 for active. A handover takes two
// cycles: after the first, step 1 has ended and step 2 has not begun ("00"), and after the second,
// step 2 is active ("01"). It then stays there, because "!B1" is false while B1 is 1. The other
// tests allow for this delay in their cycle counts.
TEST_F(GrafcetEntry, TheInitialStepAndTheStepTakeTurnsAsTheConditionChanges) {
    TLTestVariableProvider* b1 = variable("B1");
    const TLoop chart = loop();
    ASSERT_TRUE(chart.first && chart.forward && chart.second && chart.back);
    EXPECT_EQ(chart.first->GetVarName(), "X1");
    ASSERT_TRUE(startChart());
    cycle(3);
    EXPECT_EQ(states({chart.first, chart.second}), "10");
    b1->value = 1;
    cycle();
    EXPECT_EQ(states({chart.first, chart.second}), "00");
    cycle();
    EXPECT_EQ(states({chart.first, chart.second}), "01");
    cycle(3);
    EXPECT_EQ(states({chart.first, chart.second}), "01");
    b1->value = 0;
    cycle(2);
    EXPECT_EQ(states({chart.first, chart.second}), "10");
}

// Each row describes one run of the two-step loop. The expected string holds one digit for each of
// four samples, which works only while every written value is a single digit, such as the 7 in
// "0777".
struct TActionCase {
    const char* name;
    const char* entry; // the German entry name of the action, or of the first transition for its action
    const char* action;
    const char* condition;
    int c1;              // the value of C1, which conditions and events read
    const char* written; // Y1 before step 2, early in step 2, 500 ms into step 2, after step 2
};

// GoogleTest finds this overload through the type's namespace and prints the row with it in
// failure messages; without it, it would print the raw bytes of the struct.
void PrintTo(const TActionCase& c, std::ostream* os) {
    *os << c.entry << " " << c.action;
}

class GrafcetActionEntry : public GrafcetEntry, public testing::WithParamInterface<TActionCase> {};

TEST_P(GrafcetActionEntry, WritesItsVariableAsItsKindSays) {
    const TActionCase& c = GetParam();
    TLTestVariableProvider* b1 = variable("B1");
    variable("C1")->value = c.c1;
    TLTestVariableProvider* y1 = variable("Y1");
    // The prefix decides where the action goes: onto the loop's first transition, or onto a
    // separate entry beside step 2. The unchecked cast below depends on it, so a row whose entry
    // starts with "Transition" must name a transition that carries an action.
    const bool atClearing = QString::fromUtf8(c.entry).startsWith("Transition");
    const TLoop chart = atClearing ? loop("Anfangsschritt", "Schritt", c.entry) : loop();
    ASSERT_TRUE(chart.first && chart.forward && chart.second && chart.back);
    if (atClearing)
        static_cast<TLGrafcetTransitionWithAction*>(chart.forward)->SetAction(c.action);
    else
        ASSERT_NE(attachAction(c.entry, chart.second, c.action, c.condition), nullptr);
    ASSERT_TRUE(startChart());
    QStringList written;
    cycle(2);
    written.append(QString::number(y1->value));
    b1->value = 1;
    // Five cycles cover the two-cycle handover and leave a few cycles within step 2, well short of
    // the 300 ms used by the timed rows. The 50 cycles after them are the 500 ms of the second
    // sample, well past that limit.
    cycle(5);
    written.append(QString::number(y1->value));
    cycle(50);
    written.append(QString::number(y1->value));
    // This confirms that the sample was taken while step 2 was still active; otherwise a 0 for the
    // limited action could simply mean that the step had ended.
    EXPECT_TRUE(chart.second->GetActive());
    b1->value = 0;
    cycle(5);
    written.append(QString::number(y1->value));
    EXPECT_EQ(written.join(""), c.written);
}

// The samples tell the kinds apart. A continuous action falls back to 0 with its step ("0110"),
// while a stored value stays after it ("0111"). With "300ms/X2", the delayed action is still 0 at
// the early sample and 1 at the later one ("0010"), and the limited one is the reverse ("0100").
// C1 keeps its value for the whole run, so "0777" also says that a condition already true when
// step 2 begins counts as the event.
const TActionCase actionCases[] = {
    {"Continuous", "Kontinuierlich wirkende Aktion", "Y1", "", 0, "0110"},
    {"ConditionHolds", "Aktion mit Zuweisungsbedingung", "Y1", "C1", 1, "0110"},
    {"ConditionFails", "Aktion mit Zuweisungsbedingung", "Y1", "C1", 0, "0000"},
    {"Delayed", "Verzögerte Aktion", "Y1", "300ms/X2", 0, "0010"},
    {"Limited", "Zeitbegrenzte Aktion", "Y1", "300ms/X2", 0, "0100"},
    {"OnActivation", "Speichernd wirkende Aktion bei Aktivierung", "Y1:=1", "", 0, "0111"},
    {"OnDeactivation", "Speichernd wirkende Aktion bei Deaktivierung", "Y1:=1", "", 0, "0001"},
    {"OnEvent", "Speichernd wirkende Aktion bei Ereignis", "Y1:=7", "C1", 1, "0777"},
    {"OnNoEvent", "Speichernd wirkende Aktion bei Ereignis", "Y1:=7", "C1", 0, "0000"},
    {"AtClearing", "Transition mit Aktion bei Auslösung", "Y1:=1", "", 0, "0111"},
};

// Test names may hold only ASCII letters, digits and underscores, and must be unique, so each row
// has its own short name instead of using the German entry name.
INSTANTIATE_TEST_SUITE_P(Library, GrafcetActionEntry, testing::ValuesIn(actionCases),
                         [](const testing::TestParamInfo<TActionCase>& row) { return row.param.name; });

// The chart has no initial step, so B1 alone starts step 2. The two conditions are opposites and
// are never true together; otherwise the source could start the step again while the sink ends it.
TEST_F(GrafcetEntry, ASourceTransitionStartsAStepAndASinkTransitionEndsIt) {
    TLTestVariableProvider* b1 = variable("B1");
    auto* source = dropTransition("Quelltransition", "B1", 5, 0);
    auto* x2 = dropStep("Schritt", "2", 0, 12);
    auto* sink = dropTransition("Senkentransition", "!B1", 5, 30);
    ASSERT_TRUE(source && x2 && sink);
    joinFlow(source, x2);
    joinFlow(x2, sink);
    ASSERT_TRUE(startChart());
    cycle(3);
    EXPECT_FALSE(x2->GetActive());
    b1->value = 1;
    cycle(2);
    EXPECT_TRUE(x2->GetActive());
    b1->value = 0;
    cycle(2);
    EXPECT_FALSE(x2->GetActive());
}

// The branches differ in length on purpose: step 2 leads straight to the lower bar, while the
// other branch must pass C1 to get from step 3 to step 4. When B1 returns to 0, the last
// transition's condition is already true, yet "0110" remains because step 4 is not active. C1 then
// lets step 3 hand over to step 4, and after that both branches end together in step 1.
TEST_F(GrafcetEntry, ParallelBarsStartBothBranchesAndWaitForBoth) {
    TLTestVariableProvider* b1 = variable("B1");
    TLTestVariableProvider* c1 = variable("C1");
    auto* x1 = dropStep("Anfangsschritt", "1", 20, 0);
    auto* t1 = dropTransition("Transition", "B1", 25, 20);
    auto* divergence = drop<TLGrafcetParallelActivation>("Aktivierung parallele Ablaufkette", 8, 32);
    auto* x2 = dropStep("Schritt", "2", 10, 40);
    auto* x3 = dropStep("Schritt", "3", 30, 40);
    auto* t3 = dropTransition("Transition", "C1", 35, 57);
    auto* x4 = dropStep("Schritt", "4", 30, 70);
    auto* convergence =
        drop<TLGrafcetParallelSynchronisation>("Synchronisierung parallele Ablaufkette", 8, 88);
    auto* t2 = dropTransition("Transition", "!B1", 25, 96);
    ASSERT_TRUE(x1 && t1 && divergence && x2 && x3 && t3 && x4 && convergence && t2);
    EXPECT_EQ(divergence->GetNumberOfParallelBranches(), 2);
    EXPECT_EQ(convergence->GetNumberOfParallelBranches(), 2);
    joinFlow(x1, t1);
    joinPorts(port(t1, ciTO), port(divergence, ciPI));
    // Both outputs of the bar have the same kind, so asking port() for that kind cannot tell them
    // apart. They are collected from the connector list instead, and their number is asserted
    // before they are indexed.
    QList<TLGrafcetConnector*> branches;
    for (TLGrafcetConnector* each : divergence->GetGrafcetConnectors())
        if (each->GetConnectIdent() == ciPO)
            branches.append(each);
    ASSERT_EQ(branches.size(), 2);
    joinPorts(branches[0], port(x2, ciSI));
    joinPorts(branches[1], port(x3, ciSI));
    joinFlow(x3, t3);
    joinFlow(t3, x4);
    // On the lower bar the roles are swapped: ciPI now marks the two branch ends and ciPO the
    // single way out.
    branches.clear();
    for (TLGrafcetConnector* each : convergence->GetGrafcetConnectors())
        if (each->GetConnectIdent() == ciPI)
            branches.append(each);
    ASSERT_EQ(branches.size(), 2);
    joinPorts(port(x2, ciSO), branches[0]);
    joinPorts(port(x4, ciSO), branches[1]);
    joinPorts(port(convergence, ciPO), port(t2, ciTI));
    joinFlow(t2, x1);
    ASSERT_TRUE(startChart());
    cycle(2);
    EXPECT_EQ(states({x1, x2, x3, x4}), "1000");
    b1->value = 1;
    cycle(3);
    EXPECT_EQ(states({x1, x2, x3, x4}), "0110");
    b1->value = 0;
    cycle(4);
    EXPECT_EQ(states({x1, x2, x3, x4}), "0110") << "the convergence waits for the second branch's end";
    c1->value = 1;
    cycle(6);
    EXPECT_EQ(states({x1, x2, x3, x4}), "1000");
}

// No line joins the macro step to its expansion; they have only the number 2 in common, as XM2,
// XE2 and XS2 show. The transition after the macro step is true as soon as B1 is 0, but the macro
// step stays active until C1 has brought the exit step in ("0101"). Leaving the macro step then
// ends the exit step too ("1000").
TEST_F(GrafcetEntry, AMacroStepRunsItsExpansionFromEntryToExit) {
    TLTestVariableProvider* b1 = variable("B1");
    TLTestVariableProvider* c1 = variable("C1");
    const TLoop chart = loop("Anfangsschritt", "Makroschritt");
    auto* entry = dropStep("Makro-Eingangsschritt", "2", 60, 0);
    auto* inside = dropTransition("Transition", "C1", 65, 20);
    auto* exit = dropStep("Makro-Ausgangsschritt", "2", 60, 40);
    ASSERT_TRUE(chart.first && chart.second && entry && inside && exit);
    EXPECT_EQ(chart.second->GetVarName(), "XM2");
    EXPECT_EQ(entry->GetVarName(), "XE2");
    EXPECT_EQ(exit->GetVarName(), "XS2");
    joinFlow(entry, inside);
    joinFlow(inside, exit);
    ASSERT_TRUE(startChart());
    b1->value = 1;
    cycle(3);
    EXPECT_EQ(states({chart.first, chart.second, entry, exit}), "0110");
    b1->value = 0;
    cycle(4);
    EXPECT_EQ(states({chart.first, chart.second, entry, exit}), "0110")
        << "the way out waits for the exit step";
    c1->value = 1;
    cycle(2);
    EXPECT_EQ(states({chart.first, chart.second, entry, exit}), "0101");
    cycle(3);
    EXPECT_EQ(states({chart.first, chart.second, entry, exit}), "1000");
}

// D1 is never set, so step 4 cannot hand over to step 5 by itself and "01" can only come from the
// order. Step 5 is frozen while step 2 is active. When step 2 ends, the freeze goes but the
// situation stays: step 5 remains active and step 4 does not return.
TEST_F(GrafcetEntry, AForcingOrderPutsThePartialGrafcetIntoItsSituationAndHoldsIt) {
    TLTestVariableProvider* b1 = variable("B1");
    const TLoop chart = loop();
    ASSERT_TRUE(chart.second);
    auto* order = attachAction<TLGrafcetActionWithForcingOrder>("Zwangssteuernder Befehl", chart.second, "");
    auto* frame = drop<TLGrafcetPart>("Teilgrafcet", 100, 0);
    auto* x4 = dropStep("Anfangsschritt", "4", 105, 3);
    auto* t4 = dropTransition("Transition", "D1", 110, 18);
    auto* x5 = dropStep("Schritt", "5", 105, 29);
    ASSERT_TRUE(order && frame && x4 && t4 && x5);
    frame->SetEnclosureIdentification("1");
    EXPECT_EQ(frame->GetVarName(), "XG1");
    // These follow attachAction(), which has just set an empty action. The order composes its
    // action text from the two parts, "1" and "5" giving "G1{5}".
    order->SetPartGrafcetName("1");
    order->SetDefinedSteps("5");
    EXPECT_EQ(order->GetAction(), "G1{5}");
    joinFlow(x4, t4);
    joinFlow(t4, x5);
    ASSERT_TRUE(startChart());
    cycle(2);
    EXPECT_EQ(states({x4, x5}), "10");
    b1->value = 1;
    cycle(4);
    EXPECT_EQ(states({x4, x5}), "01");
    EXPECT_TRUE(x5->GetFrozen());
    b1->value = 0;
    cycle(3);
    EXPECT_FALSE(chart.second->GetActive());
    EXPECT_FALSE(x5->GetFrozen());
    EXPECT_EQ(states({x4, x5}), "01");
}

// The enclosing step's name must be the number loop() gives to the step under test: "1" for the
// first, "2" for the second.
struct TEnclosureCase {
    const char* name;
    const char* firstStep;
    const char* secondStep;
    const char* enclosingStepName;
    const char* enclosed; // the enclosed step at the start, in step 2, back in step 1
};

void PrintTo(const TEnclosureCase& c, std::ostream* os) {
    *os << c.name;
}

class GrafcetEnclosureEntry : public GrafcetEntry, public testing::WithParamInterface<TEnclosureCase> {};

// Step 6 has no transition before it, so only the enclosure can start it, and its sink waits for
// D1, which is never set, so only the enclosure can end it. Each digit is sampled several cycles
// after B1 changes, which leaves time for the loop's handover and for the enclosed step to follow.
TEST_P(GrafcetEnclosureEntry, ActivatesItsMarkedStepsWhileTheEnclosingStepIsActive) {
    const TEnclosureCase& c = GetParam();
    TLTestVariableProvider* b1 = variable("B1");
    const TLoop chart = loop(c.firstStep, c.secondStep);
    auto* enclosure = drop<TLGrafcetEnclosure>("Einschließung", 100, 0);
    auto* x6 = dropStep("Schritt", "6", 105, 5);
    auto* end = dropTransition("Senkentransition", "D1", 110, 22);
    ASSERT_TRUE(chart.first && chart.second && enclosure && x6 && end);
    enclosure->SetEnclosureIdentification("1");
    enclosure->SetStepSerialNumberText(c.enclosingStepName);
    x6->SetActivationCircuit(true);
    joinFlow(x6, end);
    ASSERT_TRUE(startChart());
    QString enclosed;
    cycle(4);
    enclosed += x6->GetActive() ? '1' : '0';
    b1->value = 1;
    cycle(6);
    enclosed += x6->GetActive() ? '1' : '0';
    b1->value = 0;
    cycle(6);
    enclosed += x6->GetActive() ? '1' : '0';
    EXPECT_EQ(enclosed, c.enclosed);
}

// The rows mirror each other: enclosed by step 2, step 6 is active only in the middle sample
// ("010"); enclosed by the initial step, it is active from the start and again after the return
// ("101").
const TEnclosureCase enclosureCases[] = {
    {"EnclosingStep", "Anfangsschritt", "Einschließender Schritt", "2", "010"},
    {"InitialEnclosingStep", "Einschließender Anfangsschritt", "Schritt", "1", "101"},
};

INSTANTIATE_TEST_SUITE_P(Library, GrafcetEnclosureEntry, testing::ValuesIn(enclosureCases),
                         [](const testing::TestParamInfo<TEnclosureCase>& row) { return row.param.name; });

// B1 is 1 before the start, so the loop leaves step 1 without further input and six cycles are
// enough to reach step 2 and write Y1. The display must read "0" before the first cycle and again
// after the stop, not keep the last value of the run.
TEST_F(GrafcetEntry, TheVariableDisplayShowsItsVariableWhileTheChartRuns) {
    variable("B1")->value = 1;
    const TLoop chart = loop();
    ASSERT_TRUE(chart.second);
    ASSERT_NE(attachAction("Kontinuierlich wirkende Aktion", chart.second, "Y1"), nullptr);
    auto* display = drop<TLGrafcetVariableDisplay>("Variablenanzeige", 60, 40);
    ASSERT_NE(display, nullptr);
    display->SetPartNumber("Y1");
    ASSERT_TRUE(startChart());
    ASSERT_NE(display->GetNumberText(), nullptr);
    EXPECT_EQ(display->GetNumberText()->GetText(), "0");
    cycle(6);
    EXPECT_EQ(display->GetNumberText()->GetText(), "1");
    manager().Stop();
    EXPECT_EQ(display->GetNumberText()->GetText(), "0");
}

// --- Texts the user edits stay in their boxes ---

// The first rectangle or filled outline the element draws itself: a step's square, an action's box, a
// transition's bar.
TRect ownBox(const TLShape* element) {
    // The first match in child order counts, so a shape that draws another rectangle or filled
    // outline before its main one would be measured by the wrong box.
    for (TLShape* child : element->GetChildren())
        if (qobject_cast<TLRectangle*>(child) || qobject_cast<TLPolygone*>(child))
            return child->GetBoundsRect();
    return {};
}

// Shared edges count as inside, so a text may touch its box. Top is the smaller value, as y grows
// downwards.
bool inside(const TRect& inner, const TRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one ending at x = 10
// and one starting at x = 10 are apart.
bool overlap(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct TStepText {
    const char* entry;
    const char* name;
};

void PrintTo(const TStepText& c, std::ostream* os) {
    *os << c.entry << " " << c.name;
}

class GrafcetStepEntryText : public GrafcetEntry, public testing::WithParamInterface<TStepText> {};

TEST_P(GrafcetStepEntryText, ANameOfThreeCharactersStaysInTheSquare) {
    auto* step = dropStep(GetParam().entry, GetParam().name, 10, 10);
    ASSERT_NE(step, nullptr);
    const TLGrafcetSerialNumberText* text = childOf<TLGrafcetSerialNumberText>(step);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(inside(text->GetBoundsRect(), ownBox(step))) << text->GetText().toStdString();
}

// The macro entries get two digits where the others get three; their variable names also carry a
// letter of their own, as in XM2.
const TStepText stepTexts[] = {
    {"Anfangsschritt", "123"},
    {"Schritt", "123"},
    {"Einschließender Schritt", "123"},
    {"Einschließender Anfangsschritt", "123"},
    {"Makroschritt", "12"},
    {"Makro-Eingangsschritt", "12"},
    {"Makro-Ausgangsschritt", "12"},
};

INSTANTIATE_TEST_SUITE_P(Library, GrafcetStepEntryText, testing::ValuesIn(stepTexts),
                         [](const testing::TestParamInfo<TStepText>& row) {
                             // EntryCaseName expects the parameter info of a plain string, so one
                             // is built from the row's entry and index to reuse the same naming.
                             return EntryCaseName({row.param.entry, row.index});
                         });

class GrafcetActionEntryText : public GrafcetEntry, public testing::WithParamInterface<std::string> {};

TEST_P(GrafcetActionEntryText, AnActionOfAFewCharactersStaysInTheBox) {
    auto* action = drop<TLGrafcetBaseAction>(GetParam().c_str(), 10, 10);
    ASSERT_NE(action, nullptr);
    // A continuous action names just the variable it holds, while a stored one needs an
    // assignment, so the class decides which text is a realistic one to fit.
    action->SetAction(qobject_cast<TLGrafcetContinuousAction*>(action) ? "Y12" : "Y12:=Y12+1");
    const TLGrafcetActionText* text = childOf<TLGrafcetActionText>(action);
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(inside(text->GetBoundsRect(), ownBox(action))) << text->GetText().toStdString();
    // A time limit's condition is negated: the bar over it spans the condition as written.
    if (qobject_cast<TLGrafcetActionTimeLimited*>(action)) {
        action->SetCondition("12s/X12");
        // The bar and the condition are looked up after the condition is set, so the sizes
        // compared belong to "12s/X12" and not to the entry's own text.
        const TLNegationLine* bar = childOf<TLNegationLine>(action);
        const TLGrafcetConditionText* condition = childOf<TLGrafcetConditionText>(action);
        ASSERT_TRUE(bar && condition);
        EXPECT_EQ(bar->GetWidth(), condition->GetWidth());
        EXPECT_LE(bar->GetBottom(), condition->GetTop());
    }
}

INSTANTIATE_TEST_SUITE_P(Library, GrafcetActionEntryText,
                         testing::Values("Kontinuierlich wirkende Aktion", "Aktion mit Zuweisungsbedingung",
                                         "Verzögerte Aktion", "Zeitbegrenzte Aktion",
                                         "Speichernd wirkende Aktion bei Aktivierung",
                                         "Speichernd wirkende Aktion bei Deaktivierung",
                                         "Speichernd wirkende Aktion bei Ereignis"),
                         EntryCaseName);

class GrafcetTransitionEntryText : public GrafcetEntry, public testing::WithParamInterface<std::string> {};

TEST_P(GrafcetTransitionEntryText, TheConditionAndTheCommentStayRightOfTheBarApart) {
    auto* transition = dropTransition(GetParam().c_str(), "B1*!B2", 10, 10);
    ASSERT_NE(transition, nullptr);
    transition->SetComment("Teil da");
    const TRect bar = ownBox(transition);
    const TLGrafcetConditionText* condition = childOf<TLGrafcetConditionText>(transition);
    ASSERT_NE(condition, nullptr);
    EXPECT_GT(condition->GetLeft(), bar.right);
    // A transition with an action passes its comment to the action, whose box holds the action's text.
    const TLShape* commented = transition;
    if (auto* withAction = qobject_cast<TLGrafcetTransitionWithAction*>(transition)) {
        // The action is set after the comment, so the checks below also show that setting it does
        // not lose the comment.
        withAction->SetAction("Z:=Z+1");
        commented = withAction->GetClearingAction();
        const TLGrafcetActionText* action = childOf<TLGrafcetActionText>(commented);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(inside(action->GetBoundsRect(), ownBox(commented)));
    }
    const TLGrafcetCommentText* comment = childOf<TLGrafcetCommentText>(commented);
    ASSERT_NE(comment, nullptr);
    // The comment is read through the transition even when the action displays it, so both kinds
    // must answer the same text here.
    EXPECT_EQ(transition->GetComment(), "Teil da");
    EXPECT_GT(comment->GetLeft(), bar.right);
    EXPECT_FALSE(overlap(comment->GetBoundsRect(), condition->GetBoundsRect()));
}

INSTANTIATE_TEST_SUITE_P(Library, GrafcetTransitionEntryText,
                         testing::Values("Transition", "Quelltransition", "Senkentransition",
                                         "Transition mit Aktion bei Auslösung"),
                         EntryCaseName);

// The frame's line leaves a gap for its name, and for an enclosure's step name, that follows the name.
TEST_F(GrafcetEntry, TheFramesEdgesMakeRoomForTheirLongerNames) {
    auto* part = drop<TLGrafcetPart>("Teilgrafcet", 0, 0);
    auto* enclosure = drop<TLGrafcetEnclosure>("Einschließung", 100, 0);
    ASSERT_TRUE(part && enclosure);
    part->SetEnclosureIdentification("Hauptablauf");
    enclosure->SetEnclosureIdentification("Hauptablauf");
    enclosure->SetStepSerialNumberText("123");
    // Both kinds of frame are checked with the same loop, which requires the enclosure to be a
    // TLGrafcetPart as well; the cast below asserts this for the owner of each text.
    for (TLText* text : {part->NameText(), enclosure->NameText(), enclosure->StepText()}) {
        ASSERT_NE(text, nullptr);
        const auto* frame = qobject_cast<TLGrafcetPart*>(text->GetOwner());
        ASSERT_NE(frame, nullptr);
        // An enclosure's step name sits on the top edge, and the names of both frames sit on the
        // bottom edge.
        const int edge = text == enclosure->StepText() ? frame->GetTop() : frame->GetBottom();
        // The search starts at the frame's right corner and keeps the leftmost line node on that
        // edge beyond the text's left side. With a text from 3 to 25 mm and nodes at 2 and 26 mm,
        // the node at 2 is skipped and 26 is kept, which is the text's right side plus the 1 mm
        // gap. A line that did not move for the longer name would have a node under the text and
        // give a smaller value.
        int edgeStart = frame->GetRight();
        for (TLShape* child : frame->GetChildren())
            if (auto* line = qobject_cast<TLPolyLine*>(child))
                for (int index = 0; index < line->NodeCount(); ++index)
                    if (const TPoint node = line->NodePoint(index);
                        node.y == edge && node.x > text->GetLeft())
                        edgeStart = std::min(edgeStart, node.x);
        EXPECT_EQ(edgeStart, text->GetRight() + mm) << text->GetText().toStdString();
    }
}

} // namespace
