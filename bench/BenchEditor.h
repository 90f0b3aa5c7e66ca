#pragma once

#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/widgets/Cad.h"
#include "cad/widgets/Draft.h"

#include <memory>

// An editor whose draft holds the two fixed layers of a document's draft, which files never contain.
inline std::unique_ptr<TLCad> makeBenchEditor() {
    std::unique_ptr<TLCad> editor(TLCad::Create<TLCad>());
    editor->resize(1000, 700);
    for (const char* name : {"Frame", "Textbox"})
        editor->GetDraft()->AddLayer(TLClass::Of<TLLayer>(), QString::fromLatin1(name));
    return editor;
}
