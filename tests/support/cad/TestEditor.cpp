#include "tests/support/cad/TestEditor.h"

#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"

TLTestEditor* TLTestEditor::CreateSized(int w, int h) {
    auto* editor = TLCad::Create<TLTestEditor>();
    editor->resize(w, h);
    // A hidden widget hears of its new size only when it is shown.
    editor->Relayout();
    return editor;
}

TLDraft* TLTestEditor::CreateDraft(QWidget* owner, int dpiX, int dpiY) {
    TLDraft* draft = TLCad::CreateDraft(owner, dpiX, dpiY);
    draft->AddLayer(TLClass::Of<TLLayer>(), QString::fromLatin1(FrameLayerName));
    draft->AddLayer(TLClass::Of<TLLayer>(), QString::fromLatin1(TextboxLayerName));
    return draft;
}
