#pragma once

// The framework's process-wide services that the program or a test may replace, kept together in one
// object: each member is empty by default, which means the framework's own behaviour. A test replaces one
// for its own run only (TScopedValue from cad/utils/ScopedValue.h puts the earlier value back).

#include "cad/widgets/ExceptionGuard.h"

#include <QtCore/qnamespace.h>
#include <functional>

class QDrag;

using TDraftDragRunner = std::function<Qt::DropAction(QDrag* drag)>;

struct TCadServices {
    // How the drafts run their drags; empty: through the platform. A test delivers the drop itself, as the
    // platform would, to the window it chooses.
    TDraftDragRunner DraftDragRunner;
    // What an exception caught at an event boundary becomes; empty: a critical message box titled with the
    // application's name.
    TExceptionHandler ExceptionHandler;
};

TCadServices& CadServices();
