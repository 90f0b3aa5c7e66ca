#include "BoundsCheck.h"

#include "cad/core/Shape.h"
#include "cad/routines/Geometry.h"

namespace {

std::string describe(const TRect& rect) {
    return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " +
           std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

// The bounds as a full recomputation gives them: the own rectangle (always counted) united with the
// bounds of every child that is more than a single point.
TRect recomputedBounds(const TLShape* shape) {
    TRect bounds = NormalizeRect(shape->GetOwnRect());
    for (const TLShape* child : shape->GetChildren())
        bounds = UnionRects(bounds, child->GetBoundsRect());
    return bounds;
}

} // namespace

testing::AssertionResult BoundsAreConsistent(const TLShape* root) {
    for (const TLShape* child : root->GetChildren()) {
        if (testing::AssertionResult result = BoundsAreConsistent(child); !result)
            return result;
    }
    const TRect expected = recomputedBounds(root);
    if (root->GetBoundsRect() == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << root->GetClassName().toStdString() << " " << root->GetName().toStdString() << " has bounds "
           << describe(root->GetBoundsRect()) << " instead of " << describe(expected);
}
