// The position comparers: by the left edge, then (XY) by the top edge; -1, 0 or 1 either way round.

#include "model/elements/ShapeComparers.h"
#include "tests/support/cad/FakeDraft.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks two position comparers on boxes placed by their left and top edges, first called directly
// on pairs from a table, then wrapped in LessBy as the order for std::sort.
class ShapeComparers : public testing::Test {
protected:
    TLTestBox* box(int left, int top) {
        return TLTestBox::CreateAt(root, &draft, {left, top, left + 5, top + 5});
    }

    FakeDraft draft;
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

// In the last row the left edge outranks the top: -3 lies before 7, so both give -1 although 100
// is greater than -100.
TEST_F(ShapeComparers, CompareByLeftThenTop) {
    const struct {
        TPoint left, right;
        int byX, byXY;
    } cases[] = {
        {{0, 0}, {10, 0}, -1, -1}, {{10, 0}, {0, 0}, 1, 1}, {{0, 5}, {0, 0}, 0, 1},
        {{0, 0}, {0, 5}, 0, -1},   {{3, 4}, {3, 4}, 0, 0},  {{-3, 100}, {7, -100}, -1, -1},
    };
    for (const auto& c : cases) {
        const TLShape* left = box(c.left.x, c.left.y);
        const TLShape* right = box(c.right.x, c.right.y);
        EXPECT_EQ(TLShapeComparerXPosition()(left, right), c.byX) << c.left.x << "," << c.left.y;
        EXPECT_EQ(TLShapeComparerXYPosition()(left, right), c.byXY) << c.left.x << "," << c.left.y;
    }
}

TEST_F(ShapeComparers, SortByPosition) {
    QList<TLShape*> shapes{box(20, 0), box(10, 30), box(10, 10), box(0, 50)};
    // Copied before the sort, so the indexes still follow the order of creation: left 0, then the
    // two at left 10 by their tops 10 and 30, then left 20.
    const QList<TLShape*> unsorted = shapes;
    std::sort(shapes.begin(), shapes.end(), LessBy(TLShapeComparerXYPosition()));
    EXPECT_EQ(shapes, (QList<TLShape*>{unsorted[3], unsorted[2], unsorted[1], unsorted[0]}));
}

} // namespace
