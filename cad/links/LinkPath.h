#pragma once

// TLinkPath: lays out the nodes of a link line between two link points as an orthogonal polyline. The
// two ends move towards each other one segment at a time, each leaving its point in the point's
// direction and turning after every move, until they meet; the nodes of the two ends grow from both
// sides towards the middle of the node list. Alive for one routing.

#include "cad/core/Types.h"
#include "cad/routines/Enumerations.h"

class TLLinkLine;

class TLinkPath {
public:
    // The unit step (1 mm).
    static constexpr int32_t UnitStep = 1000000;
    // The node count at which the ends stop moving towards each other.
    static constexpr int NodeCap = 10;
    // The most nodes a route has: when the cap stops the ends apart, up to two corners join them.
    static constexpr int MaxNodes = NodeCap + 2;

    // Create(ALine, first point, second point, first direction, second direction); the line is not owned.
    TLinkPath(TLLinkLine* line, TPoint first, TPoint second, Cad::TLinkDirection firstDirection,
              Cad::TLinkDirection secondDirection);

    // Fills the line's node list (expected empty): a registered node at each end, link-line nodes between,
    // two middle nodes at the midpoint when the ends meet at once; every segment axis-parallel.
    void Route();

    // Moves one end (point, direction) by one segment towards target, whose end has direction other; few
    // while the line has fewer than 4 nodes. The end turns after the move.
    static void Step(TPoint& point, Cad::TLinkDirection& direction, bool few, Cad::TLinkDirection other,
                     TPoint target);

private:
    struct End {
        TPoint point;
        Cad::TLinkDirection direction;
    };

    void joinAxisParallel(int index, TPoint from, Cad::TLinkDirection fromDirection, TPoint to,
                          Cad::TLinkDirection toDirection);

    TLLinkLine* m_line;
    End m_a;
    End m_b;
};
