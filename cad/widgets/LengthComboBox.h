#pragma once

#include <cstdint>

class QComboBox;

// Fills a combo box with the preset lengths (LengthPresetNames). When no item was selected before, the item
// equal to LengthToShortDisplayStr(metric, length) is selected (none when absent); otherwise the selected
// index is kept.
void FillLengthComboBox(QComboBox* combo, int32_t length, bool metric);
