#pragma once

// The GRAFCET entries of the library, drawn after IEC 60848: steps, transitions, actions, parallel bars,
// the frames of partial grafcets and enclosures, and the variable display; by their row name in the
// library plan ("G01").

#include "tools/libtool/symbols/SymbolBuilder.h"

namespace Symbols {

const TGeneratorTable& GrafcetGenerators();

} // namespace Symbols
