/*
 * Connects the element dialogs to the rest of the program. RegisterEditorDialogs fills the dialog
 * registry and sets the UiServices hooks; through the EditShape hook, EditShapeInDialog then
 * creates, loads and runs the dialog of one shape.
 */
#include "ui/dialogs/EditorDialogs.h"

#include "model/document/ZelDraft.h"
#include "model/elements/ZelElement.h"
#include "ui/MainForm.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/WaitCursor.h"
#include "ui/dialogs/EditorDialogRegistration.h"
#include "ui/dialogs/PropertyEditorDialog.h"
#include "ui/dialogs/TextInputDialog.h"
#include "ui/dialogs/ZelElementEditorDialog.h"

#include <memory>

namespace {

// The draft the dialog works in: the main window's active one, else the shape's own.
TLZelDraft* draftFor(QWidget* owner, TLShape* shape) {
    // A main form without an active draft falls through to the shape's own draft; the result is
    // null when that is no TLZelDraft.
    if (auto* mainForm = qobject_cast<TZelMainForm*>(owner))
        if (TLZelDraft* draft = mainForm->ActiveDraft())
            return draft;
    return dynamic_cast<TLZelDraft*>(shape->GetDraft());
}

void redrawOwner(QWidget* owner) {
    if (auto* mainForm = qobject_cast<TZelMainForm*>(owner))
        mainForm->RedrawActiveDraft();
}

} // namespace

bool EditShapeInDialog(QWidget* owner, TLShape* shape) {
    if (!shape)
        return false;
    std::unique_ptr<TPropertyEditorDialogForm> dialog(
        TPropertyEditorDialogForm::CreateEditorFor(owner, shape));
    if (!dialog)
        return false;
    TLZelDraft* draft = draftFor(owner, shape);
    {
        // The block ends before exec, so the wait cursor covers only the loading and not the time
        // the user works in the modal dialog.
        const TWaitCursor waitCursor;
        dialog->SetDraft(draft);
        dialog->LoadShape(shape);
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The repaint does not depend on accepted, so it also follows a Cancel.
    if (draft)
        draft->update();
    return accepted;
}

void RegisterEditorDialogs() {
    RegisterEditorDialogClass<TLZelElement, TSimulatableBaseEditorDialogForm>();
    RegisterEditorDialogClass<TLSimulatableElement, TSimulatableEditorDialogForm>();
    RegisterElectricalEditorDialogs();
    RegisterFluidEditorDialogs();
    RegisterGrafcetEditorDialogs();
    UiServices().MainWindow.EditShape = EditShapeInDialog;
    UiServices().MainWindow.InputText = TTextInputDialogForm::InputText;
    UiServices().PropertyDialogOwnerRedraw = redrawOwner;
}
