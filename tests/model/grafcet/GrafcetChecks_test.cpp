// The checks before a chart runs: the connection check of every element kind and the structure rules,
// each finding written onto the shape that is wrong, and the run refused.

#include "model/sim/SimulationManager.h"
#include "tests/model/grafcet/GrafcetChartTest.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Builds small charts from shapes placed by coordinates and asks what the checks report about
// them. Some tests call CheckConnections or CheckStructure on one shape, which examines that shape
// without a run. Others go through expectRefused, which starts the simulation and requires the
// manager to throw. In both styles the findings are read back from the shapes with GetErrorText
// and compared as whole German sentences. The lines between the shapes must be drawn before a
// check, because its result depends on the neighbours found through them.
class GrafcetChecks : public GrafcetChartTest {
protected:
    // Starts the run and expects it to be refused with the chart's finding (and open ports when asked).
    void expectRefused(bool openPorts = false) {
        // If start() returns, ADD_FAILURE records the failure without leaving the method, so the
        // state of the manager is still tested below. An exception of another type is not caught
        // here and fails the test by itself.
        try {
            start();
            ADD_FAILURE() << "the chart was accepted";
        } catch (const ESimulationError& error) {
            // The message is compared as a whole, so the run must be refused with exactly this one
            // finding. With a single entry join() adds no separator; a second finding from the
            // manager would break the equality.
            QStringList findings;
            if (openPorts)
                findings.append("Es gibt offene Anschlüsse");
            else
                findings.append("Der Grafcet-Plan kann nicht simuliert werden");
            EXPECT_EQ(error.message(), findings.join("\r\n"));
        }
        // Reached on both paths: a refused start must leave the manager inactive, not half
        // started.
        EXPECT_FALSE(manager().IsActive());
    }
};

// These sentences are repeated here as literals instead of being taken from the model, so a
// changed wording or a changed quotation mark there makes the tests fail.
const QString beforeStep =
    "Vor einem Schritt muss eine Transition oder eine \"Aktivierung parallele Ablaufkette\" kommen";
const QString afterStep =
    "Nach einem Schritt muss eine Transition oder eine \"Synchronisierung parallele Ablaufkette\" kommen";
const QString beforeTransition =
    "Vor einer Transition muss ein Schritt oder eine \"Synchronisierung parallele Ablaufkette\" kommen";
const QString afterTransition =
    "Nach einer Transition muss ein Schritt oder eine \"Aktivierung parallele Ablaufkette\" kommen";
const QString containment = "Grafcet-Elemente müssen komplett im Teilgrafcet liegen";

TEST_F(GrafcetChecks, AStepNeedsOneSideConnected) {
    auto* t = transition("1", 0, 0);
    auto* x2 = step<TLGrafcetStep>("2", 0, 20);
    flow(t, x2);
    // x3 gets no line at all, while x2 has its input joined to the transition. One joined side is
    // enough for a step, so the two differ in just the point being tested.
    auto* x3 = step<TLGrafcetStep>("3", 40, 20);
    EXPECT_TRUE(x2->CheckConnections()) << "input connected, output free";
    EXPECT_FALSE(x3->CheckConnections());
    expectRefused(true);
    EXPECT_EQ(x3->GetErrorText(), "Offene Anschlüsse");
    // The finding is written to the failing step alone; x2 is in the same refused chart and keeps
    // an empty text.
    EXPECT_EQ(x2->GetErrorText(), "");
}

TEST_F(GrafcetChecks, ATransitionNeedsBothSidesConnected) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t = transition("1", 0, 20);
    flow(x1, t);
    // Asked a first time with the output still free and again after x2 is joined. The answer
    // follows the lines present at the moment of the call, so no earlier result may be kept.
    EXPECT_FALSE(t->CheckConnections());
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    flow(t, x2);
    EXPECT_TRUE(t->CheckConnections());
}

TEST_F(GrafcetChecks, ATransitionFollowedByATransitionFailsOnBoth) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t1 = transition("1", 0, 20);
    auto* t2 = transition("1", 0, 40);
    auto* x2 = step<TLGrafcetStep>("2", 0, 60);
    flow(x1, t1);
    // This single line breaks two rules at once: t1 has a transition after it and t2 has one
    // before it. Each end therefore gets its own sentence, and x1, whose own neighbour is correct,
    // gets none.
    line(port(t1, ciTO), port(t2, ciTI));
    flow(t2, x2);
    expectRefused();
    EXPECT_EQ(t1->GetErrorText(), afterTransition);
    EXPECT_EQ(t2->GetErrorText(), beforeTransition);
    EXPECT_TRUE(t1->GetErrorMarked());
    EXPECT_EQ(x1->GetErrorText(), "");
}

TEST_F(GrafcetChecks, TwoStepsThroughAJointIntoOneTransitionPass) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* x2 = step<TLGrafcetStep>("2", 30, 0);
    auto* join = joint({{5, 15}, {35, 15}, {5, 18}});
    auto* t = transition("1", 0, 20);
    auto* x3 = step<TLGrafcetStep>("3", 0, 40);
    // The ends are used in the order in which the points were given to joint(): 0 and 1 lie below
    // the two steps and 2 lies above the transition.
    const QList<TLGrafcetConnector*> ends = join->GetGrafcetConnectors();
    line(port(x1, ciSO), ends.at(0));
    line(port(x2, ciSO), ends.at(1));
    line(ends.at(2), port(t, ciTI));
    flow(t, x3);
    // The structure check has to look through the joint. If it took the joint itself for the
    // neighbour, it would find no step before the transition.
    EXPECT_TRUE(t->CheckStructure()) << t->GetErrorText().toStdString();
    EXPECT_TRUE(x1->CheckStructure());
    start();
    EXPECT_EQ(t->GetStepsBefore().size(), 2);
}

TEST_F(GrafcetChecks, StepsNeedTransitionsOnBothSidesAndActionsOnTheRight) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* x2 = step<TLGrafcetStep>("2", 0, 20);
    auto* x3 = step<TLGrafcetStep>("3", 30, 0);
    // A step directly after a step: x1 lacks a transition behind it and x2 lacks one in front of
    // it. The same line thus gives a different sentence on each side.
    flow(x1, x2);
    // Joins the action ports of two steps. x3 has no other line and still passes, so neither this
    // neighbour nor its free flow ports count as structure findings; free ports belong to
    // CheckConnections.
    line(port(x3, ciSA), port(x1, ciSA));
    EXPECT_FALSE(x1->CheckStructure());
    EXPECT_EQ(x1->GetErrorText(), afterStep);
    EXPECT_FALSE(x2->CheckStructure());
    EXPECT_EQ(x2->GetErrorText(), beforeStep);
    EXPECT_TRUE(x3->CheckStructure()) << "a neighbour of the same role is ignored";
}

TEST_F(GrafcetChecks, AConditionThatDoesNotCompileIsReportedWithItsPrefix) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t = transition("a+", 0, 20);
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    flow(x1, t);
    flow(t, x2);
    expectRefused();
    EXPECT_TRUE(t->GetErrorText().startsWith("Transitionsbedingung: ")) << t->GetErrorText().toStdString();
    // The same text is compiled separately to obtain the compiler's own message. This ties the
    // transition to prefix plus that message, without fixing the wording of the compiler here.
    TExpression probe;
    probe.SetText("a+");
    try {
        probe.Compile();
    } catch (const EExpressionError& error) {
        EXPECT_EQ(t->GetErrorText(), "Transitionsbedingung: " + error.message());
    }
}

TEST_F(GrafcetChecks, AnEmptyConditionIsRefusedBeforeTheRun) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    // The ports of the chart are joined as in a valid one, so the empty condition is what remains
    // to refuse. It must be found before the run and not by evaluating it in the first cycle.
    auto* t = transition("", 0, 20);
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    flow(x1, t);
    flow(t, x2);
    EXPECT_EQ(t->GetCondition(), "");
    expectRefused();
    EXPECT_TRUE(t->GetErrorText().startsWith("Transitionsbedingung: "));
}

TEST_F(GrafcetChecks, MacroStepsNeedTheirEntryAndExitAndTheseTheirMacroStep) {
    // Macro steps and their entry and exit steps are paired by number, not by lines. M5 finds
    // neither E5 nor S5, although E6 and S6 exist, and those two look for an M6 in vain.
    auto* m5 = step<TLGrafcetMacroStep>("5", 0, 0);
    auto* e6 = step<TLGrafcetEnterMacroStep>("6", 30, 0);
    auto* s6 = step<TLGrafcetExitMacroStep>("6", 60, 0);
    EXPECT_FALSE(m5->CheckStructure());
    // Both missing partners are reported, entry before exit, joined by a line break. The check
    // does not stop at the first.
    EXPECT_EQ(m5->GetErrorText(), "Makro-Eingangsschritt \"E5\" der Makrofeinstruktur fehlt\r\n"
                                  "Makro-Ausgangsschritt \"S5\" der Makrofeinstruktur fehlt");
    EXPECT_FALSE(e6->CheckStructure());
    EXPECT_EQ(e6->GetErrorText(), "Makro-Schritt \"M6\" fehlt");
    EXPECT_FALSE(s6->CheckStructure());
}

TEST_F(GrafcetChecks, ParallelBarsAcceptOnlyTheirNeighbours) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 20, 2);
    auto* t = transition("1", 0, 30);
    auto* x2 = step<TLGrafcetStep>("2", 30, 30);
    line(port(x1, ciSO), port(divergence, ciPI));
    // The branches are used from index 1 on, while the single input is reached by its name ciPI.
    const QList<TLGrafcetConnector*> out = divergence->GetGrafcetConnectors();
    // One wrong branch is enough: the transition on branch 1 causes the finding although branch 2
    // leads to a step as it should.
    line(out.at(1), port(t, ciTI));
    line(out.at(2), port(x2, ciSI));
    EXPECT_FALSE(divergence->CheckStructure());
    EXPECT_EQ(divergence->GetErrorText(),
              "Vor einer \"Aktivierung parallele Ablaufkette\" muss eine Transition kommen\r\n"
              "Nach einer \"Aktivierung parallele Ablaufkette\" dürfen nur Schritte kommen");
    // The mirrored case reuses x2 and t: x2 is a correct input, t a wrong one, and the step x3
    // follows where a transition belongs.
    auto* convergence = bar<TLGrafcetParallelSynchronisation>(0, 60, 2);
    auto* x3 = step<TLGrafcetStep>("3", 0, 70);
    const QList<TLGrafcetConnector*> in = convergence->GetGrafcetConnectors();
    line(port(x2, ciSO), in.at(1));
    line(port(t, ciTO), in.at(2));
    line(port(convergence, ciPO), port(x3, ciSI));
    EXPECT_FALSE(convergence->CheckStructure());
    EXPECT_EQ(convergence->GetErrorText(),
              "Vor einer \"Synchronisierung parallele Ablaufkette\" dürfen nur Schritte kommen\r\n"
              "Nach einer \"Synchronisierung parallele Ablaufkette\" muss eine Transition kommen");
}

TEST_F(GrafcetChecks, ShapesHalfInsideAFrameAreReportedOnBothAndTheCheckGoesOn) {
    // The four numbers are the left, top, right and bottom edges, so the frame spans 0 to 60 in
    // both directions. The step at 55 reaches over the right edge, and the one at 100 lies clear
    // of it.
    auto* part = frame<TLGrafcetPart>("1", 0, 0, 60, 60);
    auto* inside = step<TLGrafcetStep>("1", 10, 10);
    auto* across = step<TLGrafcetStep>("2", 55, 10);
    auto* outside = step<TLGrafcetStep>("3", 100, 10);
    auto* t = transition("1", 100, 40);
    TLZELLinkLine* crossing = line(port(inside, ciSO), port(t, ciTI));
    EXPECT_FALSE(part->CheckStructure());
    // The same sentence appears twice, once for the crossing line and once for the crossing step.
    // The step inside is not blamed for the line that starts at it.
    EXPECT_EQ(part->GetErrorText(), containment + "\r\n" + containment);
    EXPECT_EQ(crossing->GetErrorText(), containment);
    EXPECT_EQ(across->GetErrorText(), containment);
    EXPECT_EQ(inside->GetErrorText(), "");
    EXPECT_EQ(outside->GetErrorText(), "");
}

TEST_F(GrafcetChecks, FramesNeedANameAndEnclosuresTheirEnclosingStepOutside) {
    auto* unnamed = frame<TLGrafcetPart>("", 0, 0, 60, 60);
    EXPECT_FALSE(unnamed->CheckStructure());
    EXPECT_EQ(unnamed->GetErrorText(), "Der Name des Teilgrafcets bzw. der Einschließung fehlt");

    auto* enclosure = frame<TLGrafcetEnclosure>("2", 100, 0, 160, 60);
    TLText::CreateAt(enclosure, draft, 102 * mm, 1 * mm)->SetText("*");
    EXPECT_FALSE(enclosure->CheckStructure());
    EXPECT_EQ(enclosure->GetErrorText(), "Der Name des einschließenden Schrittes fehlt");
    // The mark is reset before the next check, so the comparison after it can expect the new
    // finding alone.
    enclosure->SetErrorMarked(false);
    enclosure->SetStepSerialNumberText("4");
    EXPECT_FALSE(enclosure->CheckStructure());
    EXPECT_EQ(enclosure->GetErrorText(), "Der einschließende Schritt \"4\" fehlt");
    enclosure->SetErrorMarked(false);
    // The position 110, 10 lies inside the enclosure, which spans 100 to 160. The step is now
    // found by its number, but in a forbidden place, and both shapes get the sentence.
    auto* x4 = step<TLGrafcetEnclosingStep>("4", 110, 10);
    EXPECT_FALSE(enclosure->CheckStructure());
    const QString insideMessage = "Der einschließende Schritt \"4\" kann nicht Teil der Einschließung sein";
    EXPECT_EQ(enclosure->GetErrorText(), insideMessage);
    EXPECT_EQ(x4->GetErrorText(), insideMessage);

    // The search also runs from the step to its enclosure. Step 8 stands outside the frame, and no
    // enclosure names it.
    auto* x8 = step<TLGrafcetEnclosingStep>("8", 200, 0);
    EXPECT_FALSE(x8->CheckStructure());
    EXPECT_EQ(x8->GetErrorText(), "Die Einschließung \"G8\" fehlt");
}

} // namespace
