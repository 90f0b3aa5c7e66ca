// The shape module's start-up: its readable classes join the registry in this fixed order, followed by
// the editor module's TLDraft and TLPaperSize. Abstract bases and grab handles are not registered, so a
// text cannot create them. The draft class lives in the widget library, which hands it in at start-up
// (SetEditorDraftClass); a program without the widget library has no draft to read into.

#include "cad/Arc.h"
#include "cad/BitMap.h"
#include "cad/ClassList.h"
#include "cad/GroupedShape.h"
#include "cad/Layer.h"
#include "cad/Line.h"
#include "cad/LinkLine.h"
#include "cad/LinkPoint.h"
#include "cad/Node.h"
#include "cad/PaperSize.h"
#include "cad/PolyShape.h"
#include "cad/Rectangle.h"
#include "cad/Text.h"
#include "cad/UserData.h"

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
