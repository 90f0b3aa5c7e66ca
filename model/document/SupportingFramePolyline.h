#pragma once

// TLSupportingFramePolyline: a polyline class of its own, registered so that library symbols can hold
// the supporting frame of a part apart from their other lines; it draws like a polyline.

#include "cad/shapes/PolyShape.h"

class TLSupportingFramePolyline : public TLPolyLine {
    Q_OBJECT
public:
    using TLPolyLine::TLPolyLine;
};
