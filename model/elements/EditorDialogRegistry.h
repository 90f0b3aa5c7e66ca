#pragma once

// The property dialogs of the elements by class name. An element names its dialog
// (TLZelElement::GetEditorDialogClass); the user interface registers a factory for each dialog class at
// start-up, so the model never includes a header of the user interface. A name without a factory gives
// no dialog.

#include <QString>
#include <functional>

class QWidget;
class TLZelElement;

// Creates the dialog for element under parent.
using TEditorDialogFactory = std::function<QWidget*(TLZelElement* element, QWidget* parent)>;

// Registers the factory of the dialog class name; a later registration of the same name replaces it.
void RegisterEditorDialog(const QString& name, TEditorDialogFactory factory);
// The factory registered for the dialog class name; empty when there is none.
TEditorDialogFactory FindEditorDialog(const QString& name);
