#pragma once

// The electrical library entries, drawn after IEC 60617, by their row name in the library plan ("E01").

#include "tools/libtool/symbols/SymbolBuilder.h"

namespace Symbols {

const TGeneratorTable& ElectricGenerators();

} // namespace Symbols
