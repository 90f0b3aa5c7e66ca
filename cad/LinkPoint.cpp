/*
 * Filters partners before the inherited attach; a refused one leaves the existing link untouched.
 */
#include "cad/LinkPoint.h"

void TLLinkPoint::AttachTo(TLBaseShape* partner) {
    if (partner && !qobject_cast<TLRegisteredNode*>(partner))
        return;
    TLDrawingShape::AttachTo(partner);
}
