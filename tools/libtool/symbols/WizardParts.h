#pragma once

// The generators of the symbol parts that the cylinder and valve wizards assemble their symbols from:
// cylinder ports, pistons, return springs and the mass (placed on the wizard's 18 by 8 mm cylinder body),
// valve ports, switching positions and the left and right actuators. Each family is drawn by one
// generator from its table of rows; an entry finds its row by its German name.

#include "tools/libtool/symbols/SymbolBuilder.h"

namespace Symbols {

const TGeneratorTable& WizardPartGenerators();

} // namespace Symbols
