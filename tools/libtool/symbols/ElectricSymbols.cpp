#include "tools/libtool/symbols/ElectricSymbols.h"

namespace Symbols {

const TGeneratorTable& ElectricGenerators() {
    static const TGeneratorTable generators{};
    return generators;
}

} // namespace Symbols
