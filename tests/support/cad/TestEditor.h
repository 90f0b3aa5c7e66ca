#pragma once

// A test editor: a TLCad whose draft starts with two fixed layers, "Frame" and "Textbox", as the
// program's document draft does. Drafts never write their first two layers, so whole drawing files read
// into this editor append their layers after the fixed ones and write back exactly as they were read.

#include "cad/widgets/Cad.h"

class TLTestEditor : public TLCad {
    Q_OBJECT
public:
    static constexpr const char* FrameLayerName = "Frame";
    static constexpr const char* TextboxLayerName = "Textbox";
    static constexpr int FixedLayerCount = 2;

    using TLCad::TLCad;

    // A new test editor (two-phase creation), sized w x h pixels and laid out (it is not shown).
    static TLTestEditor* CreateSized(int w, int h);

protected:
    TLDraft* CreateDraft(QWidget* owner, int dpiX, int dpiY) override;
};
