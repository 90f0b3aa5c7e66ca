#pragma once

// TLChangedRegion: the part of a drawing surface that the changes of one simulation step touched, so that
// only that part is painted again. A shape that reports a change, or whose bounds move, marks its top
// shape (the element it belongs to) with everything drawn under it: where it was drawn when the change was
// heard and where it is drawn when the region is taken. A change of anything that is not a shape of a
// layer (the user data, the title block, a layer itself) and a step that touches very many shapes ask for
// the whole surface instead. Collecting reuses the room of the first step: a running drawing hears its
// changes during the steps, which allocate nothing.

#include "cad/core/Types.h"

#include <QPointer>
#include <QRegion>
#include <optional>
#include <vector>

class ILDraft;
class TLBase;
class TLShape;

class TLChangedRegion {
public:
    explicit TLChangedRegion(const ILDraft& draft);

    // object reported a change.
    void AddChange(TLBase* object);
    // shape's bounds changed from oldBounds.
    void AddMove(TLShape* shape, const TRect& oldBounds);
    // The next region is the whole surface.
    void AddWhole() { m_whole = true; }
    // The touched region in client pixels, the shapes' present places included, or nothing when the
    // whole surface is to be painted; forgets what was collected.
    std::optional<QRegion> Take();

private:
    // Beyond this many top shapes a step changed most of a small drawing: one whole paint is cheaper than
    // walking the shapes again.
    static constexpr int MaxShapes = 64;
    // The places noted before the region is taken: where changed shapes were drawn.
    static constexpr int MaxRects = 4 * MaxShapes;

    // Remembers the top shape of shape; false when it is not a shape under a layer.
    bool noteTopShape(TLShape* shape);
    void addPixels(const TRect& modelRect, int margin);
    // The model rectangle drawn by shape with everything under it, and the widest pen in pixels.
    void addSubtree(const TLShape* shape);

    const ILDraft& m_draft;
    std::vector<QRect> m_rects;
    bool m_whole = false;
    // The noted top shapes; a freed one's pointer is empty.
    std::vector<QPointer<TLShape>> m_shapes;
};
