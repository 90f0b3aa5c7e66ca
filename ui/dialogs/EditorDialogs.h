#pragma once

// The property dialogs' registration: the dialog factories of the element dialog bases in the registry
// of editor dialogs, the main window's hooks EditShape and InputText, and the repaint that a change in the
// property grid asks of the main window. Run once at start-up (main) and by the tests' fixtures.

class QWidget;
class TLShape;

// Registers every element dialog for the element class it edits (EditorDialogRegistration.h).
void RegisterEditorDialogs();

// Opens the property dialog of shape (the hook EditShape): CreateEditorFor with owner, the hourglass while
// the dialog's Draft is set to the owner's active draft and the shape is loaded (restored also when
// loading fails), modal, the draft repainted, the dialog freed in any case. Answers whether it closed with
// Ok; false when the shape has no dialog.
bool EditShapeInDialog(QWidget* owner, TLShape* shape);
