#include "model/document/ZelLayer.h"

#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ElementReader.h"
#include "model/elements/ZelElement.h"

TLZelLayer::TLZelLayer(TLShape* owner, ILDraft* draft, const QString& name) : TLLayer(owner, draft, name) {}

TLReaderClass TLZelLayer::GetReaderClass() const {
    return ZelReaderClass();
}

TLLinkLine* TLZelLayer::CreateLinkLine(TLLinkPoint* start, TLLinkPoint* end) {
    if (!start || !end || !start->CanLinkTo(end))
        return nullptr;
    TLZELLinkLine* line = TLZELLinkLine::CreateBetween(this, GetDraft(), start, end);
    line->SetPenWidth(0);
    return line;
}

void TLZelLayer::SimulationMouseUpAll() {
    const TLShapeList children = GetChildren(); // an element may change the children
    for (TLShape* child : children)
        if (auto* element = qobject_cast<TLZelElement*>(child))
            element->SimulationMouseUp();
}
