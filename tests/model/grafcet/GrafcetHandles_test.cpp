// Dragging the grab handles of the chart's frames and parallel bars: a corner resizes about the opposite
// corner within the limits of each kind (a frame keeps at least 52 x 40 mm, a bar is never shortened past
// its connectors), a frame's name text and line follow the dragged corner, and a bar's branch connector
// is dragged sideways only within the bar.

#include "cad/shapes/GrabHandle.h"
#include "cad/shapes/PolyShape.h"
#include "tests/model/grafcet/GrafcetChartTest.h"

#include <gtest/gtest.h>

using namespace Elements;

namespace {

// Corner handles: 0 top left, 1 top right, 2 bottom right, 3 bottom left.
struct HandleCase {
    const char* name;
    int handle;
    // Where the handle is dropped, an absolute position in the chart and not an offset from the
    // corner.
    TPoint to;      // mm
    TRect expected; // mm
};

// GoogleTest finds this by argument-dependent lookup, so a failing row is reported by its name
// instead of a dump of its bytes.
void PrintTo(const HandleCase& row, std::ostream* out) {
    *out << row.name;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within a suite, so a new row must keep to that.
std::string caseName(const testing::TestParamInfo<HandleCase>& row) {
    return row.param.name;
}

class GrafcetHandles : public GrafcetChartTest {
protected:
    // Turns a rectangle in model units into millimetres, so that the tables and failure messages
    // stay readable.
    static TRect inMillimetres(const TRect& rect) {
        return {rect.left / mm, rect.top / mm, rect.right / mm, rect.bottom / mm};
    }
    // Returns void because ASSERT_NE requires it. A missing handle ends only this helper: the test
    // is marked failed, but the calling test body carries on.
    static void drag(TLDrawingShape* shape, int handle, TPoint to) {
        shape->Select();
        TLGrabHandle* grabbed = shape->FindGrabHandle(handle);
        ASSERT_NE(grabbed, nullptr) << handle;
        grabbed->DragTo({to.x * mm, to.y * mm});
    }
};

// A frame of 100 x 60 mm at (100, 100) mm.
class FrameHandle : public GrafcetHandles, public testing::WithParamInterface<HandleCase> {};

// The handle positions are checked in the refused rows too, so after a drag that changes nothing
// each handle must still sit on its unchanged corner.
TEST_P(FrameHandle, ResizesAboutTheOppositeCornerToNoLessThan52By40Millimetres) {
    const HandleCase& row = GetParam();
    // The four numbers are left, top, right and bottom, not a position and a size.
    auto* part = frame<TLGrafcetPart>("1", 100, 100, 200, 160);
    drag(part, row.handle, row.to);
    EXPECT_EQ(inMillimetres(part->GetBoundsRect()), row.expected);
    const TRect bounds = part->GetBoundsRect();
    const TPoint corners[] = {{bounds.left, bounds.top},
                              {bounds.right, bounds.top},
                              {bounds.right, bounds.bottom},
                              {bounds.left, bounds.bottom}};
    // The corner's index doubles as the handle number, so the order of the array above must match
    // the numbering of the handles.
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(part->FindGrabHandle(corner)->GetPosition(), corners[corner]) << "handle " << corner;
}

// Width and height are judged separately, and a refused one keeps its old value instead of
// stopping at the limit: dropping handle 2 at (130, 180) would give a width of 30, so right stays
// 200 while bottom moves to 180. The limits themselves are allowed, as 152 - 100 = 52 and 140 -
// 100 = 40 show. A drop level with the opposite corner in x or y refuses the whole drag, even
// where the other direction alone would fit.
INSTANTIATE_TEST_SUITE_P(
    Drags, FrameHandle,
    testing::Values(HandleCase{"Wider", 2, {230, 180}, {100, 100, 230, 180}},
                    HandleCase{"To30MillimetresWidthKeepsTheWidth", 2, {130, 180}, {100, 100, 200, 180}},
                    HandleCase{"To30MillimetresHeightKeepsTheHeight", 2, {160, 130}, {100, 100, 160, 160}},
                    HandleCase{"BothTooSmallChangesNothing", 2, {120, 110}, {100, 100, 200, 160}},
                    HandleCase{"ExactlyTheSmallestSize", 2, {152, 140}, {100, 100, 152, 140}},
                    HandleCase{"TopLeftAboutTheBottomRight", 0, {120, 90}, {120, 90, 200, 160}},
                    HandleCase{"TopLeftTooFarIn", 0, {160, 130}, {100, 100, 200, 160}},
                    HandleCase{"ToTheOppositeCornersX", 2, {100, 180}, {100, 100, 200, 160}},
                    HandleCase{"ToTheOppositeCornersY", 1, {230, 160}, {100, 100, 200, 160}}),
    caseName);

TEST_F(GrafcetHandles, AFramesNameTextAndLineFollowTheDraggedCorner) {
    auto* part = frame<TLGrafcetPart>("1", 100, 100, 200, 160);
    auto* outline = TLBase::Create<TLPolyLine>(part, draft, QString());
    // The line runs from beside the name along the bottom, right and top edges and ends on the
    // left edge 10 mm above the bottom left corner, which leaves that corner open for the name.
    for (TPoint p :
         {TPoint{120, 160}, TPoint{200, 160}, TPoint{200, 100}, TPoint{100, 100}, TPoint{100, 150}})
        outline->AddNodeAt({p.x * mm, p.y * mm});
    outline->UpdateBounds();
    TLText* name = part->NameText();
    // Noted before the first drag, because the checks below measure the name's shift and not its
    // absolute place.
    const TPoint nameAt{name->GetLeft(), name->GetTop()};
    drag(part, 3, {90, 170}); // bottom left, 10 mm out each way
    EXPECT_EQ(inMillimetres(part->GetBoundsRect()), (TRect{90, 100, 200, 170}));
    EXPECT_EQ(name->GetLeft(), nameAt.x - 10 * mm);
    EXPECT_EQ(name->GetTop(), nameAt.y + 10 * mm);
    EXPECT_EQ(outline->NodePoint(0), (TPoint{110 * mm, 170 * mm})) << "beside the name, on the bottom edge";
    EXPECT_EQ(outline->NodePoint(1), (TPoint{200 * mm, 170 * mm})) << "on the right edge: only down";
    EXPECT_EQ(outline->NodePoint(2), (TPoint{200 * mm, 100 * mm})) << "the fixed corner";
    EXPECT_EQ(outline->NodePoint(3), (TPoint{90 * mm, 100 * mm}));
    EXPECT_EQ(outline->NodePoint(4), (TPoint{90 * mm, 150 * mm})) << "more than 3 mm above the corner";

    // Starts from the result of the first drag, so the expected values add up: left 90 and bottom
    // 170 remain, right goes from 200 to 210 and top from 100 to 95.
    drag(part, 1, {210, 95}); // top right, 10 mm right and 5 mm up
    EXPECT_EQ(inMillimetres(part->GetBoundsRect()), (TRect{90, 95, 210, 170}));
    EXPECT_EQ(name->GetLeft(), nameAt.x - 10 * mm) << "far from the dragged corner";
    EXPECT_EQ(outline->NodePoint(0), (TPoint{110 * mm, 170 * mm}));
    EXPECT_EQ(outline->NodePoint(1), (TPoint{210 * mm, 170 * mm})) << "on the right edge: only right";
    EXPECT_EQ(outline->NodePoint(2), (TPoint{210 * mm, 95 * mm})) << "the dragged corner";
    EXPECT_EQ(outline->NodePoint(3), (TPoint{90 * mm, 95 * mm})) << "off the right edge: only up";
    EXPECT_EQ(outline->NodePoint(4), (TPoint{90 * mm, 150 * mm}));
}

// An activation bar from (0, 0) to (20, 2) mm; its connectors span 4 .. 16 mm.
class BarHandle : public GrafcetHandles, public testing::WithParamInterface<HandleCase> {};

TEST_P(BarHandle, ResizesAboutTheOppositeCornerButNeverPastItsConnectors) {
    const HandleCase& row = GetParam();
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 0, 2);
    // Holds copies of the rectangles, since the drag works on the same connector objects and
    // pointers would show only the later state.
    QList<TRect> connectorsBefore;
    for (const TLGrafcetConnector* each : divergence->GetGrafcetConnectors())
        connectorsBefore.append(each->GetBoundsRect());
    drag(divergence, row.handle, row.to);
    EXPECT_EQ(inMillimetres(divergence->GetBoundsRect()), row.expected);
    QList<TRect> connectorsAfter;
    for (const TLGrafcetConnector* each : divergence->GetGrafcetConnectors())
        connectorsAfter.append(each->GetBoundsRect());
    EXPECT_EQ(connectorsAfter, connectorsBefore) << "the connectors stay where they are";
}

// A refused length is not cut to the nearest allowed one: with the last connector ending at 16, a
// drop at 16 is taken, but one at 10 leaves the right edge at 20. The left edge likewise may reach
// 4 but not 5. In the last row y equals the top edge, so the length of 30 is not applied either.
INSTANTIATE_TEST_SUITE_P(Drags, BarHandle,
                         testing::Values(HandleCase{"Longer", 2, {30, 2}, {0, 0, 30, 2}},
                                         HandleCase{"ShorterToTheLastConnector", 2, {16, 2}, {0, 0, 16, 2}},
                                         HandleCase{"PastTheLastConnector", 2, {10, 2}, {0, 0, 20, 2}},
                                         HandleCase{"LeftEdgeOut", 0, {-10, 0}, {-10, 0, 20, 2}},
                                         HandleCase{"LeftEdgeToTheFirstConnector", 0, {4, 0}, {4, 0, 20, 2}},
                                         HandleCase{
                                             "LeftEdgePastTheFirstConnector", 0, {5, 0}, {0, 0, 20, 2}},
                                         HandleCase{"ToTheOppositeCornersY", 2, {30, 0}, {0, 0, 20, 2}}),
                         caseName);

TEST_F(GrafcetHandles, ABarHasAHandleAtEveryConnectorAndABranchMovesOnlyWithinTheBar) {
    auto* divergence = bar<TLGrafcetParallelActivation>(0, 0, 2);
    divergence->Select();
    const QList<TLGrafcetConnector*> connectors = divergence->GetGrafcetConnectors();
    // Fatal, because the code below reads the connector at index 2.
    ASSERT_EQ(connectors.size(), 3);
    for (int index = 0; index < connectors.size(); ++index) {
        // Handles 0 to 3 are the corners; those of the connectors follow in list order, so the
        // third connector has handle 6.
        const TLGrabHandle* handle = divergence->FindGrabHandle(4 + index);
        ASSERT_NE(handle, nullptr) << index;
        EXPECT_EQ(handle->GetPosition(), connectors.at(index)->GetLinkPoint()->GetPosition());
    }
    TLGrafcetConnector* last = connectors.at(2); // its link point at (15, 2) mm
    drag(divergence, 6, {18, 5});
    EXPECT_EQ(last->GetLinkPoint()->GetPosition(), (TPoint{18 * mm, 2 * mm})) << "sideways only";
    EXPECT_EQ(divergence->FindGrabHandle(6)->GetPosition(), last->GetLinkPoint()->GetPosition());
    // One millimetre beyond the right edge at 20: the connector keeps its 18 and does not slide on
    // to the edge.
    drag(divergence, 6, {21, 2});
    EXPECT_EQ(last->GetLinkPoint()->GetPosition(), (TPoint{18 * mm, 2 * mm})) << "past the bar's right";
    drag(divergence, 6, {20, 2});
    EXPECT_EQ(last->GetLinkPoint()->GetPosition(), (TPoint{20 * mm, 2 * mm})) << "onto the bar's right";
}

} // namespace
