#pragma once

// How the drafts run their drags: through the platform unless a test delivers the drop itself, as the
// platform would, to the window it chooses.

#include <QtGlobal>
#include <functional>

class QDrag;

using TDraftDragRunner = std::function<Qt::DropAction(QDrag* drag)>;

// Runs every draft's drags with runner; an empty runner restores the platform's drag.
void SetDraftDragRunner(TDraftDragRunner runner);
