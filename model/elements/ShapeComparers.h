#pragma once

// Orderings of shapes by their position on the sheet. Each comparer answers -1, 0 or 1; LessBy turns one
// into the predicate that std::sort takes.

class TLShape;

// By the left edge of the bounds.
class TLShapeComparerXPosition {
public:
    int operator()(const TLShape* left, const TLShape* right) const;
};

// By the left edge of the bounds, then by the top edge.
class TLShapeComparerXYPosition {
public:
    int operator()(const TLShape* left, const TLShape* right) const;
};

// The "comes before" predicate of a comparer.
template <class Comparer> auto LessBy(Comparer comparer) {
    return [comparer](const TLShape* left, const TLShape* right) { return comparer(left, right) < 0; };
}
