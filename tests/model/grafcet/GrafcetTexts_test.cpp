// The published texts of the chart elements: names with a letter in front, the comment in „…“, the
// transition name in (…), the empty condition, the frames' names; the direction sign that follows the
// transition's output; the bars' branch count; the layer's renumbering; the dialogs the elements name.

#include "cad/shapes/PolyShape.h"
#include "tests/model/grafcet/GrafcetChartTest.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Elements;

namespace {

// One row follows a text both ways: written goes through WithLetterInFront and must give stored,
// and stored goes through WithoutLetterInFront and must give read. written and read may differ, as
// with "G7", which comes back as "7".
struct LetterCase {
    const char* name;
    QChar letter;
    const char* written;
    const char* stored;
    const char* read;
};

class TextWithLetter : public testing::TestWithParam<LetterCase> {};

// The second check starts from the row's stored text and not from the result of the first, so a
// fault in one direction does not hide or cause one in the other.
TEST_P(TextWithLetter, IsStoredWithItsLetterAndReadWithout) {
    const LetterCase& c = GetParam();
    EXPECT_EQ(WithLetterInFront(QString::fromUtf8(c.written), c.letter), QString::fromUtf8(c.stored));
    EXPECT_EQ(WithoutLetterInFront(QString::fromUtf8(c.stored), c.letter), QString::fromUtf8(c.read));
}

// Nothing, the letter alone and a star all end as the letter with a star and read back as empty:
// "e" with 'E' gives "E*", then "". A letter already there is not doubled but made a capital, so
// "g7" becomes "G7". '#' counts as ordinary text here and is read back; it is the frame that takes
// "G#" for an empty name.
INSTANTIATE_TEST_SUITE_P(Texts, TextWithLetter,
                         testing::Values(LetterCase{"Empty", 'M', "", "M*", ""},
                                         LetterCase{"LetterAlone", 'E', "e", "E*", ""},
                                         LetterCase{"Star", 'S', "*", "S*", ""},
                                         LetterCase{"Name", 'M', "5", "M5", "5"},
                                         LetterCase{"LetterThere", 'G', "G7", "G7", "7"},
                                         LetterCase{"LowerLetterThere", 'G', "g7", "G7", "7"},
                                         LetterCase{"OtherLetter", 'S', "ab", "Sab", "ab"},
                                         LetterCase{"Hash", 'G', "#", "G#", "#"}),
                         [](const testing::TestParamInfo<LetterCase>& each) { return each.param.name; });

class GrafcetTexts : public GrafcetChartTest {};

TEST_F(GrafcetTexts, StepNamesCarryTheLetterOfTheirKind) {
    auto* x = step<TLGrafcetStep>("", 0, 0);
    // An unnamed step shows a bare star without a letter, so its sheet text is not the same as its
    // variable name.
    EXPECT_EQ(childOf<TLGrafcetSerialNumberText>(x)->GetText(), "*");
    auto* m = step<TLGrafcetMacroStep>("m3", 30, 0);
    EXPECT_EQ(m->GetSerialNumberText(), "3");
    auto* s = step<TLGrafcetExitMacroStep>("", 60, 0);
    // The star that stands for an empty number must not leak out: the number reads as empty and
    // the variable name is the bare prefix "XS", not "XS*".
    EXPECT_EQ(s->GetSerialNumberText(), "");
    EXPECT_EQ(s->GetVarName(), "XS");
    // Variable name and part number are both asked for after the change, so neither may keep what
    // it had while the step was unnamed.
    x->SetSerialNumberText("12");
    EXPECT_EQ(x->GetVarName(), "X12");
    EXPECT_EQ(x->GetPartNumber(), "X12") << "the recorded diagram names a step by its variable";
}

TEST_F(GrafcetTexts, TheCommentIsEnclosedInLowAndHighQuotes) {
    auto* x = step<TLGrafcetStep>("1", 0, 0);
    auto* comment = TLText::CreateAt<TLGrafcetCommentText>(x, draft, 0, 0);
    // One quote at either end is enough for the text to be stored unchanged; its partner is not
    // added, and reading strips just the one that is there. An empty comment gets no quotes at
    // all, and blanks at the ends survive both ways.
    struct {
        QString written, stored, read;
    } cases[] = {{"Füllen", "„Füllen“", "Füllen"},
                 {"", "", ""},
                 {"„schon", "„schon", "schon"},
                 {"offen“", "offen“", "offen"},
                 {" Rand ", "„ Rand “", " Rand "}};
    for (const auto& c : cases) {
        x->SetComment(c.written);
        EXPECT_EQ(comment->GetText(), c.stored) << c.written.toStdString();
        EXPECT_EQ(x->GetComment(), c.read) << c.written.toStdString();
    }
    // The text was created at 0, 0, so the place checked below does not come from its creation:
    // its left edge lies 14 mm right of the step's reference point and its middle 5 mm below it.
    // The middle is computed from the current height, whatever the font makes of it.
    x->SetComment("Mitte");
    EXPECT_EQ(comment->GetLeft(), x->GetReferenceX() + 14 * mm);
    EXPECT_EQ(comment->GetTop() + comment->GetHeight() / 2, x->GetReferenceY() + 5 * mm);
}

TEST_F(GrafcetTexts, TransitionNamesAreEnclosedInBracketsAndConditionsNeverEmpty) {
    auto* t = transition("a", 0, 0);
    auto* name = TLText::CreateAt<TLGrafcetNameText>(t, draft, 0, 0);
    // The three lists belong together by index. As with the comment's quotes, one bracket already
    // present stops the other from being added: "(T2" is stored as it is and read as "T2".
    const QStringList written{"T1", "", "(T2", "T3)"};
    const QStringList stored{"(T1)", "", "(T2", "T3)"};
    const QStringList read{"T1", "", "T2", "T3"};
    for (int i = 0; i < written.size(); ++i) {
        t->SetTransitionName(written.at(i));
        EXPECT_EQ(name->GetText(), stored.at(i));
        EXPECT_EQ(t->GetTransitionName(), read.at(i));
    }
    // Holds for the last name of the loop, "T3)": the text is centred on the transition's
    // reference point, so a name of another width needs another left edge.
    EXPECT_EQ(name->GetLeft() + name->GetWidth() / 2, t->GetReferenceX());
    // The star is for the sheet alone. A caller that reads the condition gets the empty string
    // back and must not meet the star as part of an expression.
    t->SetCondition("");
    EXPECT_EQ(t->GetCondition(), "");
    EXPECT_EQ(childOf<TLGrafcetConditionText>(t)->GetText(), "*");
}

TEST_F(GrafcetTexts, TheNegationLineOfALimitedActionIsAsWideAsItsCondition) {
    auto* owner = step<TLGrafcetStep>("1", 0, 0);
    auto* limited = action<TLGrafcetActionTimeLimited>(owner, "A");
    auto* bar = TLBase::Create<TLNegationLine>(limited, draft, QString());
    // The line starts 1 mm wide and a fifth of a millimetre high, a width that is not taken from
    // any condition text.
    const TRect start{22 * mm, -6 * mm, 23 * mm, -6 * mm + mm / 5};
    bar->SetBoundsRect(start);
    const TLGrafcetConditionText* text = childOf<TLGrafcetConditionText>(limited);
    // Short, longer, then empty: the line has to grow and to shrink again. With an empty condition
    // the text still has a width, so the line does not collapse to nothing.
    for (const char* condition : {"2s/X1", "12345s/X1", ""}) {
        limited->SetCondition(condition);
        EXPECT_GT(text->GetWidth(), 0) << condition;
        // The right edge alone may move. Left, top and bottom are compared with the start
        // rectangle, so a shift that crept in from one condition to the next would show.
        EXPECT_EQ(bar->GetBoundsRect(),
                  (TRect{start.left, start.top, start.left + text->GetWidth(), start.bottom}))
            << condition;
    }
}

TEST_F(GrafcetTexts, RotatingATransitionSwitchesItsOrientationAndLeavesItWhereItStands) {
    auto* t = transition("a", 10, 10);
    const TRect bounds = t->GetBoundsRect();
    // Left and right turns alternate below, yet each one flips the orientation: the direction of
    // the turn makes no difference, and the third turn gives the same as the first.
    const QList<Cad::TOrientation> expected{Cad::orVertical, Cad::orHorizontal, Cad::orVertical};
    for (int turn = 0; turn < expected.size(); ++turn) {
        // The turns are asked for about 0, 0 while the transition stands elsewhere. A true
        // rotation about that point would carry it away; the bounds must stay exactly the same.
        if (turn % 2 == 0)
            t->RotateLeft(0, 0);
        else
            t->RotateRight(0, 0);
        EXPECT_EQ(t->GetOrientation(), expected.at(turn)) << turn;
        EXPECT_EQ(t->GetBoundsRect(), bounds) << turn;
    }
}

// The frame line beside a frame's name text (the frame's only poly line, given by its nodes in mm) ends
// 1 mm right of the text, never closer than 1 mm to the frame's right.
struct FrameLineCase {
    const char* name;
    // Whole millimetres, scaled to drawing units in the test body before they reach the line.
    QList<TPoint> nodes;
    int movedNode; // -1: none moves
    const char* frameName;
};

// The chart fixture already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second testing::Test base.
class FrameLine : public GrafcetChartTest, public testing::WithParamInterface<FrameLineCase> {};

TEST_P(FrameLine, EndsBesideTheNameText) {
    const FrameLineCase& param = GetParam();
    auto* part = frame<TLGrafcetPart>("1", 0, 0, 60, 60);
    auto* line = TLBase::Create<TLPolyLine>(part, draft, QString());
    QList<TPoint> nodes;
    for (TPoint node : param.nodes)
        nodes.append({node.x * mm, node.y * mm});
    line->AddPoints(nodes);
    // The name is set after the line has its nodes, because it is the naming that has to fit the
    // line. Done the other way round, the line would not yet exist in its shape when the text
    // changes.
    part->SetEnclosureIdentification(param.frameName);
    // Taken after the name is set, since the text's right edge depends on it. The frame reaches
    // from 0 to 60 mm, so the limit 1 mm inside it is 59 mm.
    const int expectedX = std::min(part->NameText()->GetRight() + mm, 59 * mm);
    for (int i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(line->NodePoint(i), (i == param.movedNode ? TPoint{expectedX, nodes.at(i).y} : nodes.at(i)))
            << i;
}

// The node that moves can be the last or the first of the line, and it changes its x alone; the
// others keep their places. The line at 20 to 30 mm down is away from the name and must keep both
// nodes. The 52 letters of the last row are there to reach the 59 mm limit.
INSTANTIATE_TEST_SUITE_P(
    Frames, FrameLine,
    testing::Values(FrameLineCase{"LeftToRightMovesItsEnd", {{0, 55}, {20, 55}}, 1, "12"},
                    FrameLineCase{"UpAndLeftMovesItsStart", {{20, 60}, {20, 55}, {0, 55}}, 0, "12"},
                    FrameLineCase{"FarFromTheTextStaysPut", {{20, 20}, {20, 30}}, -1, "12"},
                    FrameLineCase{"StopsInsideTheFrame",
                                  {{0, 55}, {20, 55}},
                                  1,
                                  "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GrafcetTexts, AnEnclosureFitsItsLineToTheStepText) {
    auto* enclosure = frame<TLGrafcetEnclosure>("1", 0, 0, 60, 60);
    auto* stepText = TLText::CreateAt(enclosure, draft, 2 * mm, 1 * mm);
    stepText->SetText("*");
    auto* line = TLBase::Create<TLPolyLine>(enclosure, draft, QString());
    line->AddPoints({{0, 5 * mm}, {20 * mm, 5 * mm}});
    enclosure->SetStepSerialNumberText("Schritt12");
    // The step text's right edge is read after the new text is in, so the line, 20 mm long before,
    // is measured against "Schritt12" and not against the star.
    EXPECT_EQ(line->NodePoint(1), (TPoint{stepText->GetRight() + mm, 5 * mm}));
}

TEST_F(GrafcetTexts, AFrameNameIsStoredWithGAndAnEmptyOneAsGHash) {
    auto* part = frame<TLGrafcetPart>("3", 0, 0, 60, 60);
    EXPECT_EQ(part->NameText()->GetText(), "G3");
    EXPECT_EQ(part->GetVarName(), "XG3");
    part->SetEnclosureIdentification("");
    EXPECT_EQ(part->NameText()->GetText(), "G#");
    EXPECT_EQ(part->GetEnclosureIdentification(), "");
    // These are put into the text directly, past the setter, which itself writes "G#" for an empty
    // name. All three spellings must read as empty.
    for (const char* stored : {"G", "G*", "G#"}) {
        part->NameText()->SetText(stored);
        EXPECT_EQ(part->GetEnclosureIdentification(), "") << stored;
    }
    auto* enclosure = frame<TLGrafcetEnclosure>("4", 100, 0, 160, 60);
    // A plain text placed inside the enclosure, 2 mm from its left and 1 mm from its top, is taken
    // as its step text. Its empty form is a star without a letter, unlike the "G#" of the frame's
    // name.
    TLText::CreateAt(enclosure, draft, 102 * mm, 1 * mm)->SetText("x");
    enclosure->SetStepSerialNumberText("");
    EXPECT_EQ(enclosure->StepText()->GetText(), "*");
    EXPECT_EQ(enclosure->GetStepSerialNumberText(), "");
}

TEST_F(GrafcetTexts, TheDirectionSignShowsWhileTheOutputIsFree) {
    auto* x1 = step<TLGrafcetInitialStep>("1", 0, 0);
    auto* t = transition("1", 0, 20);
    auto* x2 = step<TLGrafcetStep>("2", 0, 40);
    // The input is linked before the sign is looked at, so a sign that reacted to any link at all
    // would already be hidden at the first check.
    flow(x1, t);
    auto* sign = childOf<TLDirectionDisplay>(t);
    t->HookOutputLinkPoint();
    EXPECT_TRUE(sign->GetVisible());
    TLZELLinkLine* out = flow(t, x2);
    EXPECT_FALSE(sign->GetVisible());
    // Freeing the line must bring the sign back, and a second line must hide it again: the hook is
    // set once and has to outlast the links that come and go.
    out->Free();
    EXPECT_TRUE(sign->GetVisible());
    flow(t, x2);
    EXPECT_FALSE(sign->GetVisible());
}

TEST_F(GrafcetTexts, FreeingTransitionOrConnectorFirstIsSafe) {
    auto* first = transition("1", 0, 0);
    first->HookOutputLinkPoint();
    // The hooked connector goes first and the transition after it; the second half frees the
    // transition with the connector still in place. Each order must undo the hook without reaching
    // for the half that is gone.
    port(first, ciTO)->Free();
    first->Free();
    auto* second = transition("1", 30, 0);
    second->HookOutputLinkPoint();
    TLLinkPoint* point = port(second, ciTO)->GetLinkPoint();
    second->Free();
    // The pointer is printed as an address and not followed. No value is compared in this test; a
    // wrong order would show as a crash or in a memory checker.
    SUCCEED() << point; // the link point went with its transition; nothing was called on a freed object
}

struct BranchCase {
    const char* name;
    int written;
    int branches;
};

class ParallelBranches : public GrafcetChartTest, public testing::WithParamInterface<BranchCase> {};

TEST_P(ParallelBranches, AreClampedAndTheBarEndsBehindTheLast) {
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 0, 2);
    const int width = port(divergence, ciPO)->GetWidth();
    // Index 0 is the connector on the single side, which is there even when the bar has no
    // branches, so index 2 is the second branch. It is the fixed point from which the added ones
    // are measured.
    const int secondLeft = divergence->GetGrafcetConnectors().at(2)->GetLeft();
    divergence->SetNumberOfParallelBranches(GetParam().written);
    ASSERT_EQ(divergence->GetNumberOfParallelBranches(), GetParam().branches);
    QList<int> lefts;
    for (TLGrafcetConnector* each : divergence->GetGrafcetConnectors())
        if (each->GetConnectIdent() == ciPO)
            lefts.append(each->GetLeft());
    // Sorted by place, because the spacing below is checked from left to right and must not depend
    // on the order of the connector list.
    std::sort(lefts.begin(), lefts.end());
    // Starts at the third branch. Each further one lies a connector width plus 2 mm on: with four
    // branches, index 2 is one such step right of the second branch and index 3 is two.
    for (int copy = 2; copy < lefts.size(); ++copy)
        EXPECT_EQ(lefts.at(copy), secondLeft + (copy - 1) * (width + 2 * mm));
    EXPECT_EQ(divergence->GetRight(), lefts.back() + width + mm);
}

// 25 is cut to the upper limit of 20. The lower limit of 2 is checked with the stretched bar.
INSTANTIATE_TEST_SUITE_P(Counts, ParallelBranches,
                         testing::Values(BranchCase{"Four", 4, 4}, BranchCase{"TwentyFive", 25, 20}),
                         [](const testing::TestParamInfo<BranchCase>& each) { return each.param.name; });

TEST_F(GrafcetTexts, TheCountItHasLeavesAStretchedBarAlone) {
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 0, 3);
    TRect stretched = divergence->GetBoundsRect();
    // The extra 15 mm stand for a width set by hand. Asking for the count the bar already has must
    // not compute the right edge anew, or that width would be lost.
    stretched.right += 15 * mm;
    divergence->SetBoundsRect(stretched);
    divergence->SetNumberOfParallelBranches(3);
    EXPECT_EQ(divergence->GetBoundsRect(), stretched);
    divergence->SetNumberOfParallelBranches(1); // clamped to 2: one branch fewer, so the bar ends anew
    EXPECT_EQ(divergence->GetNumberOfParallelBranches(), 2);
    EXPECT_EQ(divergence->GetRight(), 17 * mm); // the second branch's right edge (16 mm) + 1 mm
}

TEST_F(GrafcetTexts, ABarWithoutBranchConnectorKeepsItsBranches) {
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 0, 0);
    divergence->SetNumberOfParallelBranches(4);
    // The request for 4 is ignored instead of being clamped or filled up; the one connector left
    // is the one that is not a branch.
    EXPECT_EQ(divergence->GetNumberOfParallelBranches(), 0);
    EXPECT_EQ(divergence->GetGrafcetConnectors().size(), 1);
}

TEST_F(GrafcetTexts, TheLayerNumbersRealStepsTopToBottomAtOneLeftEdge) {
    // The old numbers run against the order on the sheet: 7 is the lower step and 9 the upper.
    // Sorting by old number would swap the two results.
    auto* lower = step<TLGrafcetStep>("7", 0, 40);
    auto* upper = step<TLGrafcetInitialStep>("9", 0, 0);
    auto* macro = step<TLGrafcetMacroStep>("1", 50, 0);
    layer->RenumberGrafcetSteps();
    EXPECT_EQ(upper->GetSerialNumberText(), "1");
    EXPECT_EQ(lower->GetSerialNumberText(), "2");
    // The macro step is as high as the upper step but 50 mm to the right, and it comes last. Steps
    // at one left edge are numbered through before the next edge begins.
    EXPECT_EQ(macro->GetVarName(), "XM3");
    QString caption;
    // Command 0 still answers with its caption although the count below is 0, so the caption must
    // not be made to depend on the count.
    upper->GetCommandCaption(0, caption);
    EXPECT_EQ(caption, "Schritte neu nummerieren");
    EXPECT_EQ(upper->GetCommandCount(), 0);
}

} // namespace
