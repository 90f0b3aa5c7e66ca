#pragma once

// The generators of the hydraulic library entries, by their row name in the library plan ("H03").

#include "tools/libtool/symbols/SymbolBuilder.h"

#include <QList>
#include <QString>

namespace Symbols {

const TGeneratorTable& HydraulicGenerators();

} // namespace Symbols
