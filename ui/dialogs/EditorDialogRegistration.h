#pragma once

// The registration of the element dialogs: each dialog class is registered for the element class it
// edits, one registration function per medium, called by RegisterEditorDialogs (EditorDialogs.h). An
// element class without a registration of its own gets the dialog of its nearest registered base class.

#include "model/elements/EditorDialogRegistry.h"
#include "ui/BaseForm.h"

// Registers Dialog for the element class Element: made two-phase with the parent as owner.
template <class Element, class Dialog> void RegisterEditorDialogClass() {
    RegisterEditorDialog(Element::staticMetaObject, [](TLZelElement*, QWidget* parent) -> QWidget* {
        return TBaseForm::Create<Dialog>(parent);
    });
}

void RegisterElectricalEditorDialogs();
void RegisterFluidEditorDialogs();
void RegisterGrafcetEditorDialogs();
