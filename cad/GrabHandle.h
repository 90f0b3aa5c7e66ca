#pragma once

// TLGrabHandle: a child that a selected shape adds to show a handle. It is never written to a file, and its
// creation and destruction send no change report. Its figure, cursor kinds and dragging come with the
// drawing shapes.

#include "cad/DrawingShape.h"

class TLGrabHandle : public TLDrawingShape {
    Q_OBJECT
public:
    using TLDrawingShape::TLDrawingShape;
};
