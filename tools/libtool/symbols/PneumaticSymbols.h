#pragma once

// The generators of the pneumatic library entries, by their row name in the library plan ("P01").

#include "tools/libtool/symbols/SymbolBuilder.h"

#include <QList>
#include <QString>

namespace Symbols {

const TGeneratorTable& PneumaticGenerators();

} // namespace Symbols
