// The shape module's readable classes join the registry in this fixed order; the editor module's TLDraft
// and TLPaperSize follow (RegisterCadWidgetClasses). Abstract bases and grab handles are not registered,
// so a text cannot create them.

#include "cad/editing/CadClasses.h"

#include "cad/core/ClassList.h"
#include "cad/core/UserData.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/shapes/Arc.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"

void RegisterCadClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TLClassList::RegisterClass<TLNode>();
    TLClassList::RegisterClass<TLLinkLineNode>();
    TLClassList::RegisterClass<TLRegisteredNode>();
    TLClassList::RegisterClass<TLGroupedShape>();
    TLClassList::RegisterClass<TLLinkPoint>();
    TLClassList::RegisterClass<TLLinkLine>();
    TLClassList::RegisterClass<TLText>();
    TLClassList::RegisterClass<TLLine>();
    TLClassList::RegisterClass<TLPolyLine>();
    TLClassList::RegisterClass<TLPolygone>();
    TLClassList::RegisterClass<TLRectangle>();
    TLClassList::RegisterClass<TLEllipse>();
    TLClassList::RegisterClass<TLArc>();
    TLClassList::RegisterClass<TLBitMap>();
    TLClassList::RegisterClass<TLLayer>();
    TLClassList::RegisterClass<TLUserData>();
    TLClassList::RegisterClass<TLSymbolText>();
    TLClassList::RegisterClass<TLSymbolTextLine>();
}
