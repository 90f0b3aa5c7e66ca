// The end node's grab handle of a link line.

#include "cad/links/LinkLineNode.h"
#include "cad/shapes/PolyShape.h"
#include "tests/support/cad/PaintProbe.h"

#include <gtest/gtest.h>

namespace {

// Creates a grab handle for a registered node of a polyline and checks that it starts at the node,
// takes over the node's new place on UpdatePosition, and keeps its last position once the node is
// gone.
class LinkLineNodeTest : public testing::Test {
protected:
    // root is created without an owner, so the fixture has to free it.
    void TearDown() override { FreeAndNil(root); }

    ScaledDraft draft;
    TLTestBox* root = TLBase::Create<TLTestBox>(nullptr, &draft, QString());
};

} // namespace

TEST_F(LinkLineNodeTest, RegisteredNodeHandleFollowsItsNode) {
    auto* line = TLBase::Create<TLPolyLine>(root, &draft, QString());
    auto* node = TLBase::Create<TLRegisteredNode>(line, 10, 20);
    line->AddNode(node);
    TLRegisteredNodeGrabHandle* handle = TLRegisteredNodeGrabHandle::CreateForNode(line, &draft, 0, 0, node);
    EXPECT_EQ(handle->GetRegisteredNode(), node);
    EXPECT_EQ(handle->GetPosition(), (TPoint{10, 20}));
    node->SetPoint({70, -30});
    handle->UpdatePosition();
    EXPECT_EQ(handle->GetPosition(), (TPoint{70, -30}));
    // The handle outlives its node, so it must give up its pointer here.
    line->DeleteNode(0);
    EXPECT_EQ(handle->GetRegisteredNode(), nullptr);
    handle->UpdatePosition(); // nothing to follow
    EXPECT_EQ(handle->GetPosition(), (TPoint{70, -30}));
}
