#pragma once

// The property dialogs of the elements by element class. The user interface registers a factory for an
// element class at start-up, so the model never includes a header of the user interface; an element gets
// the dialog of its own class or, when that has none, of its nearest base class that has one. An element
// whose classes have none gets no dialog.

#include <QList>
#include <functional>

class QWidget;
class TLZelElement;
struct QMetaObject;

// Creates the dialog for element under parent.
using TEditorDialogFactory = std::function<QWidget*(TLZelElement* element, QWidget* parent)>;

// Registers the factory of the element class's dialog; a later registration for the same class replaces
// it. An empty factory stops the search: the class, and a derived class without a registration of its own,
// get no dialog whatever the base classes have.
void RegisterEditorDialog(const QMetaObject& elementClass, TEditorDialogFactory factory);
// The factory registered for the element's class or its nearest base class; empty when there is none.
TEditorDialogFactory FindEditorDialog(const TLZelElement& element);
// The element classes with a dialog of their own, in the order of their first registration.
QList<const QMetaObject*> EditorDialogElementClasses();
