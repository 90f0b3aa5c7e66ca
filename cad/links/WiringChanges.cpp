#include "cad/links/WiringChanges.h"

namespace {

// Drawings live on the thread of the user interface only.
quint64 changes = 0;

} // namespace

quint64 WiringChangeCount() {
    return changes;
}

void NoteWiringChange() {
    ++changes;
}
