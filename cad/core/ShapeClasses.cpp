// The shape module's start-up: its readable classes join the registry in this fixed order, followed by
// the editor module's TLDraft and TLPaperSize. Abstract bases and grab handles are not registered, so a
// text cannot create them. The draft class lives in the widget library, which hands it in at start-up
// (SetEditorDraftClass); a program without the widget library has no draft to read into.

#include "cad/shapes/Arc.h"
#include "cad/shapes/BitMap.h"
#include "cad/core/ClassList.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/Line.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/core/Node.h"
#include "cad/editing/PaperSize.h"
#include "cad/shapes/PolyShape.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/core/UserData.h"

namespace {
const TLClass* g_editorDraftClass = nullptr;
bool g_shapeModuleRegistered = false;
} // namespace

void SetEditorDraftClass(const TLClass& draftClass) {
    if (g_shapeModuleRegistered)
        TLClassList::RegisterClass(draftClass);
    else
        g_editorDraftClass = &draftClass;
}

void RegisterShapeModuleClasses(TLClassList& list) {
    list.Add(TLClass::Of<TLNode>());
    list.Add(TLClass::Of<TLLinkLineNode>());
    list.Add(TLClass::Of<TLRegisteredNode>());
    list.Add(TLClass::Of<TLGroupedShape>());
    list.Add(TLClass::Of<TLLinkPoint>());
    list.Add(TLClass::Of<TLLinkLine>());
    list.Add(TLClass::Of<TLText>());
    list.Add(TLClass::Of<TLLine>());
    list.Add(TLClass::Of<TLPolyLine>());
    list.Add(TLClass::Of<TLPolygone>());
    list.Add(TLClass::Of<TLRectangle>());
    list.Add(TLClass::Of<TLEllipse>());
    list.Add(TLClass::Of<TLArc>());
    list.Add(TLClass::Of<TLBitMap>());
    list.Add(TLClass::Of<TLLayer>());
    list.Add(TLClass::Of<TLUserData>());
    list.Add(TLClass::Of<TLSymbolText>());
    list.Add(TLClass::Of<TLSymbolTextLine>());
    if (g_editorDraftClass)
        list.Add(*g_editorDraftClass);
    list.Add(TLClass::Of<TLPaperSize>());
    g_shapeModuleRegistered = true;
}
