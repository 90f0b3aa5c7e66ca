#pragma once

#include <array>
#include <cstdint>

// The pen widths offered for lines (model units), 0.20 to 1.00 mm: the main window's pen-width button
// and the start-up default of the program settings list the same ones.
inline constexpr std::array<int32_t, 6> PenWidthPresets = {200000, 250000, 350000, 500000, 700000, 1000000};
