// The flow arrows of GRAFCET lines, painted into an image and probed beside the line: a line whose flow
// climbs (from a step's output up to a transition's input above it) carries a head pointing up on each
// segment that climbs more than 4 mm, whichever end the line was drawn from; a downward line and a line
// between connectors of no role carry none.

#include "tests/model/grafcet/GrafcetChartTest.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

enum class Layout { StepBelowTransition, StepAboveTransition, BetweenJoints };

struct FlowCase {
    const char* name;
    Layout layout;
    bool drawnFromItsEnd;
    bool arrows;
};

void PrintTo(const FlowCase& row, std::ostream* out) {
    *out << row.name;
}

class GrafcetLinkLinePaint : public GrafcetChartTest, public testing::WithParamInterface<FlowCase> {
protected:
    void SetUp() override {
        GrafcetChartTest::SetUp();
        draft->SetZoom(4.0);
        ASSERT_GE(draft->LengthToPixelsX(mm), 10) << "a millimetre needs several pixels for the probes";
    }

    // The line of the layout from its start to its end (the flow's start first unless drawn from its end).
    TLZELLinkLine* build(const FlowCase& row, TPoint& flowStart) {
        TLBaseConnector* from = nullptr;
        TLBaseConnector* to = nullptr;
        if (row.layout == Layout::BetweenJoints) {
            from = joint({{25, 90}})->GetGrafcetConnectors().front();
            to = joint({{25, 20}})->GetGrafcetConnectors().front();
        } else {
            const bool below = row.layout == Layout::StepBelowTransition;
            auto* x = step<TLGrafcetStep>("1", 20, below ? 80 : 20);
            auto* t = transition("a", 20, below ? 20 : 50);
            from = port(x, ciSO);
            to = port(t, ciTI);
        }
        flowStart = from->GetLinkPoint()->GetPosition();
        return row.drawnFromItsEnd ? line(to, from) : line(from, to);
    }

    // The ink in the strip 0.35 .. 0.55 mm right of x between the model Ys top and bottom.
    int inkBeside(int x, int top, int bottom) const {
        const int left = draft->ModelToScreenX(x + 35 * mm / 100);
        const int right = draft->ModelToScreenX(x + 55 * mm / 100);
        return CountInk(image, QRect(QPoint(left, draft->ModelToScreenY(top)),
                                     QPoint(right, draft->ModelToScreenY(bottom))));
    }

    // The line of the layout, selected, painted in one pass into image; its nodes in the order of the flow.
    void paintLine(const FlowCase& row, bool selectionPass) {
        TPoint flowStart;
        TLZELLinkLine* drawn = build(row, flowStart);
        nodes.clear();
        for (int index = 0; index < drawn->NodeCount(); ++index)
            nodes.append(drawn->NodePoint(index));
        if (nodes.back() == flowStart)
            std::reverse(nodes.begin(), nodes.end());
        ASSERT_EQ(nodes.front(), flowStart);
        drawn->Select();
        image = WhiteCanvas(draft->ModelToScreenX(80 * mm), draft->ModelToScreenY(120 * mm));
        ASSERT_GE(draft->ModelToScreenX(drawn->GetLeft() - mm), 0);
        ASSERT_GE(draft->ModelToScreenY(drawn->GetTop() - mm), 0);
        PaintPass(*drawn, image, selectionPass);
    }
    // Expects a head pointing up on every vertical segment that the flow climbs by more than 4 mm when
    // arrows, and nothing beside any vertical segment otherwise; the number of such segments.
    int expectHeads(bool arrows) const {
        int climbs = 0;
        for (int index = 0; index + 1 < nodes.size(); ++index) {
            const TPoint from = nodes.at(index);
            const TPoint to = nodes.at(index + 1);
            if (from.x != to.x)
                continue;
            const int middle = (from.y + to.y) / 2;
            if (arrows && from.y - to.y > 4 * mm) {
                ++climbs;
                EXPECT_GT(inkBeside(from.x, middle + 9 * mm / 10, middle + 14 * mm / 10), 0)
                    << "the base of the head, 1.5 mm below the middle, segment " << index;
                EXPECT_EQ(inkBeside(from.x, middle - 15 * mm / 10, middle - 10 * mm / 10), 0)
                    << "the head narrows to its tip 1.5 mm above the middle, segment " << index;
            } else {
                EXPECT_EQ(inkBeside(from.x, std::min(from.y, to.y) + mm, std::max(from.y, to.y) - mm), 0)
                    << "no head, segment " << index;
            }
        }
        return climbs;
    }

    QImage image;
    QList<TPoint> nodes;
};

TEST_P(GrafcetLinkLinePaint, DrawsAHeadOnEverySegmentThatTheFlowClimbsByMoreThan4Millimetres) {
    const FlowCase& row = GetParam();
    paintLine(row, false);
    const int climbs = expectHeads(row.arrows);
    if (row.arrows) {
        EXPECT_GT(climbs, 0) << "the route climbs somewhere";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GrafcetLinkLinePaint,
    testing::Values(FlowCase{"UpFromAStepToATransitionAbove", Layout::StepBelowTransition, false, true},
                    FlowCase{"UpDrawnFromTheTransition", Layout::StepBelowTransition, true, true},
                    FlowCase{"DownFromAStepToATransitionBelow", Layout::StepAboveTransition, false, false},
                    FlowCase{"UpBetweenConnectorsOfNoRole", Layout::BetweenJoints, false, false}),
    [](const testing::TestParamInfo<FlowCase>& each) { return std::string(each.param.name); });

TEST_F(GrafcetLinkLinePaint, TheSelectionPassDrawsNoHead) {
    paintLine({"Up", Layout::StepBelowTransition, false, true}, true);
    expectHeads(false);
}

} // namespace
