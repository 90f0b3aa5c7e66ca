/*
 * Orders shapes by comparing the edges of their bounds. Both pointers must be valid, as they are
 * dereferenced without a test.
 */
#include "model/elements/ShapeComparers.h"

#include "cad/core/Shape.h"

namespace {

// Compares instead of subtracting, since the difference of two distant coordinates may not fit in
// an int.
int compareValues(int left, int right) {
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace

int TLShapeComparerXPosition::operator()(const TLShape* left, const TLShape* right) const {
    return compareValues(left->GetLeft(), right->GetLeft());
}

int TLShapeComparerXYPosition::operator()(const TLShape* left, const TLShape* right) const {
    const int byX = compareValues(left->GetLeft(), right->GetLeft());
    // The top edge decides only between equal left edges: (10, 5) comes before (10, 8).
    return byX != 0 ? byX : compareValues(left->GetTop(), right->GetTop());
}
