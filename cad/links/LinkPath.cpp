#include "cad/links/LinkPath.h"

#include "cad/links/LinkLine.h"

#include <utility>

using Cad::TLinkDirection;

namespace {

bool isHorizontal(TLinkDirection direction) {
    return direction == Cad::ldLeft || direction == Cad::ldRight;
}

// -1 towards smaller coordinates (left, up on the screen), +1 towards larger ones.
int directionSign(TLinkDirection direction) {
    return direction == Cad::ldLeft || direction == Cad::ldTop ? -1 : 1;
}

// a div 2 + b div 2, the midpoint as the drawing computes it (not (a + b) div 2).
int32_t halfSum(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<int64_t>(a) / 2 + static_cast<int64_t>(b) / 2);
}

template <class Node> void insertNode(TLLinkLine* line, int index, TPoint point) {
    line->InsertNode(index, TLBase::Create<Node>(line, point.x, point.y));
}

} // namespace

TLinkPath::TLinkPath(TLLinkLine* line, TPoint first, TPoint second, TLinkDirection firstDirection,
                     TLinkDirection secondDirection)
    : m_line(line), m_a{first, firstDirection}, m_b{second, secondDirection} {}

void TLinkPath::Step(TPoint& point, TLinkDirection& direction, bool few, TLinkDirection other,
                     TPoint target) {
    const int64_t dx = static_cast<int64_t>(target.x) - point.x;
    const int64_t dy = static_cast<int64_t>(target.y) - point.y;
    const bool horizontal = isHorizontal(direction);
    // Along the axis of the move and across it, as seen from the moving end.
    const int64_t along = horizontal ? dx : dy;
    const int64_t across = horizontal ? dy : dx;
    const int64_t from = horizontal ? point.x : point.y;
    const int64_t to = horizontal ? target.x : target.y;
    const int sign = directionSign(direction);

    int64_t moved;
    if (sign * along <= 0 || (few && sign * along <= UnitStep))
        moved = from + sign * UnitStep; // the target lies behind or too close: 1 mm outwards first
    else if (other == direction)
        moved = to + sign * UnitStep; // both leave the same way: pass the target by 1 mm
    else if (other == OppositeDirection(direction))
        moved = across == 0 ? to : from + along / 2; // facing each other: meet, or turn half-way
    else // the other end leaves across: go to its line when it lies on the side it leaves from
        moved = -directionSign(other) * across >= UnitStep ? to : from + along / 2;

    if (horizontal) {
        point.x = static_cast<int32_t>(moved);
        direction = dy <= 0 ? Cad::ldTop : Cad::ldBottom;
    } else {
        point.y = static_cast<int32_t>(moved);
        direction = dx <= 0 ? Cad::ldLeft : Cad::ldRight;
    }
}

void TLinkPath::Route() {
    m_line->AddNode(TLBase::Create<TLRegisteredNode>(m_line, m_a.point.x, m_a.point.y));
    m_line->AddNode(TLBase::Create<TLRegisteredNode>(m_line, m_b.point.x, m_b.point.y));
    int index = 1;
    End* moving = &m_a;
    End* other = &m_b;
    bool met = false;
    for (;;) {
        const End before = *moving;
        Step(moving->point, moving->direction, m_line->NodeCount() < 4, other->direction, other->point);
        if (moving->point == other->point) {
            met = true;
            break;
        }
        if (m_line->NodeCount() >= NodeCap) {
            *moving = before; // the move that found no room is dropped; the join below replaces it
            break;
        }
        insertNode<TLLinkLineNode>(m_line, index, moving->point);
        std::swap(moving, other);
        index = (m_line->NodeCount() + 1) / 2;
    }

    if (m_line->NodeCount() == 2) {
        // The ends met at once: a middle segment of length 0 that the user can drag.
        const TPoint first = m_line->NodePoint(0), second = m_line->NodePoint(1);
        const TPoint mid{halfSum(first.x, second.x), halfSum(first.y, second.y)};
        insertNode<TLLinkLineNode>(m_line, 1, mid);
        insertNode<TLLinkLineNode>(m_line, 1, mid);
    } else if (!met) {
        joinAxisParallel(index, m_a.point, m_a.direction, m_b.point, m_b.direction);
    }
}

// The cap stopped the ends apart. Each end's last node is joined to the other's by corners so that every
// segment stays axis-parallel and the segments keep alternating: the join leaves the first end's last
// node along the axis of that end's next move and enters the second end's last node along the axis of
// that end's next move. Perpendicular axes need one corner, parallel ones two (across at the midpoint).
void TLinkPath::joinAxisParallel(int index, TPoint from, TLinkDirection fromDirection, TPoint to,
                                 TLinkDirection toDirection) {
    const bool fromHorizontal = isHorizontal(fromDirection);
    if (fromHorizontal != isHorizontal(toDirection)) {
        const TPoint corner = fromHorizontal ? TPoint{to.x, from.y} : TPoint{from.x, to.y};
        insertNode<TLLinkLineNode>(m_line, index, corner);
        return;
    }
    if (fromHorizontal) {
        const int32_t x = halfSum(from.x, to.x);
        insertNode<TLLinkLineNode>(m_line, index, {x, to.y});
        insertNode<TLLinkLineNode>(m_line, index, {x, from.y});
    } else {
        const int32_t y = halfSum(from.y, to.y);
        insertNode<TLLinkLineNode>(m_line, index, {to.x, y});
        insertNode<TLLinkLineNode>(m_line, index, {from.x, y});
    }
}
