#include "model/document/ZelLayer.h"

#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"

TLZelLayer::TLZelLayer(TLShape* owner, ILDraft* draft, const QString& name) : TLLayer(owner, draft, name) {}

TLLinkLine* TLZelLayer::CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) {
    if (!start || !end || !start->CanLinkTo(end))
        return nullptr;
    return TLLayer::CreateLinkLine(start, end);
}

void TLZelLayer::SimulationMouseUpAll() {}
