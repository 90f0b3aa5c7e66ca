#include "cad/widgets/CadWidgetClasses.h"

#include "cad/core/ClassList.h"
#include "cad/editing/PaperSize.h"
#include "cad/widgets/Draft.h"

void RegisterCadWidgetClasses() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TLClassList::RegisterClass<TLDraft>();
    TLClassList::RegisterClass<TLPaperSize>();
}
