/*
 * Puts the draft and the paper size into TLClassList as one module.
 */
#include "cad/widgets/CadWidgetClasses.h"

#include "cad/core/ClassList.h"
#include "cad/editing/PaperSize.h"
#include "cad/widgets/Draft.h"

void RegisterCadWidgetClasses() {
    TLClassList::RegisterModule("cad widgets", {&TLClass::Of<TLDraft>(), &TLClass::Of<TLPaperSize>()});
}
