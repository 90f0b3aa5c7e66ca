#pragma once

// The generators of the pneumatic library entries, by their row name in the library plan ("P01").

#include "tools/libtool/symbols/SymbolBuilder.h"

#include <QList>
#include <QString>

namespace Symbols {

using TPneumaticGenerator = void (*)(TSymbolBuilder&, const QString& identification);

const QList<std::pair<QString, TPneumaticGenerator>>& PneumaticGenerators();

} // namespace Symbols
