#pragma once

// A window that shows an undo command keeps it in step with one undo stack through a change handler: it
// runs after every change of the stack (a push, a group marker, an undo, also one that raises). One handler
// per stack; an empty handler removes it, and the stack forgets its handler when it is destroyed.

#include <functional>

class TLCadUndoManager;

void SetUndoChangeHandler(const TLCadUndoManager* manager, std::function<void()> handler);
