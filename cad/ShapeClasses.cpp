// The shape module's start-up: its readable classes join the registry in this fixed order. The shape
// kinds that are not built yet join at their place in the order when they are: TLGroupedShape after
// TLRegisteredNode; TLLinkLine, TLText, TLLine, TLPolyLine, TLPolygone, TLRectangle, TLEllipse, TLArc and
// TLBitMap after TLLinkPoint; TLSymbolText and TLSymbolTextLine after TLUserData; then the editor
// module's TLDraft and TLPaperSize. Abstract bases and grab handles are not registered, so a text cannot
// create them.

#include "cad/ClassList.h"
#include "cad/Layer.h"
#include "cad/LinkPoint.h"
#include "cad/Node.h"
#include "cad/UserData.h"

void RegisterShapeModuleClasses(TLClassList& list) {
    list.Add(TLClass::Of<TLNode>());
    list.Add(TLClass::Of<TLLinkLineNode>());
    list.Add(TLClass::Of<TLRegisteredNode>());
    list.Add(TLClass::Of<TLLinkPoint>());
    list.Add(TLClass::Of<TLLayer>());
    list.Add(TLClass::Of<TLUserData>());
}
