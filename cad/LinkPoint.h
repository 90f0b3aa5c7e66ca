#pragma once

// TLLinkPoint: a port of a shape, a point with the direction in which a line leaves it, bound one-to-one to
// the end node of a link line. The shape tree needs the class for the partner rule and the hit search; its
// node, direction and line handling come with the link lines.

#include "cad/DrawingShape.h"

class TLLinkPoint : public TLDrawingShape {
    Q_OBJECT
public:
    TLLinkPoint(TLShape* owner, ILDraft* draft, const QString& name) : TLDrawingShape(owner, draft, name) {}

    // Accepts only a registered node as partner (or empty); others are ignored.
    void AttachTo(TLBaseShape* partner) override;
};
