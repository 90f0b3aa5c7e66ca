#pragma once

// The junction parts (part type "J") of the library, one per medium: the pipe and wire commands insert
// them where a line is split, by their row name in the library plan ("P31").

#include "tools/libtool/symbols/SymbolBuilder.h"

namespace Symbols {

const TGeneratorTable& JunctionGenerators();

} // namespace Symbols
