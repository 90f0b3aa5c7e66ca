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
    TLClassList::RegisterModule(
        "cad", {&TLClass::Of<TLNode>(), &TLClass::Of<TLLinkLineNode>(), &TLClass::Of<TLRegisteredNode>(),
                &TLClass::Of<TLGroupedShape>(), &TLClass::Of<TLLinkPoint>(), &TLClass::Of<TLLinkLine>(),
                &TLClass::Of<TLText>(), &TLClass::Of<TLLine>(), &TLClass::Of<TLPolyLine>(),
                &TLClass::Of<TLPolygone>(), &TLClass::Of<TLRectangle>(), &TLClass::Of<TLEllipse>(),
                &TLClass::Of<TLArc>(), &TLClass::Of<TLBitMap>(), &TLClass::Of<TLLayer>(),
                &TLClass::Of<TLUserData>(), &TLClass::Of<TLSymbolText>(), &TLClass::Of<TLSymbolTextLine>()});
}
