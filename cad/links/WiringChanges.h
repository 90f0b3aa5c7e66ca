#pragma once

// A count of the changes to what the link points of all drawings are bound to. A question about the
// wiring that is asked in every simulation step keeps its answer together with the count, and asks the
// drawing again only when the count has moved on.

#include <QtGlobal>

// The changes counted so far.
quint64 WiringChangeCount();
// A link point was bound or unbound, or became or stopped being a connector's link point.
void NoteWiringChange();
