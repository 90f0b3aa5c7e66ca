#include "model/document/SupportingFramePolyline.h"
