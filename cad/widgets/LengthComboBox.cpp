/*
 * Refills a combo box with preset lengths while keeping its selected position.
 */
#include "cad/widgets/LengthComboBox.h"

#include "cad/routines/Enumerations.h"

#include <QComboBox>

void FillLengthComboBox(QComboBox* combo, int32_t length, bool metric) {
    // Read before clear(), which resets the current index to -1.
    const int selected = combo->currentIndex();
    combo->clear();
    combo->addItems(SplitCommaText(LengthPresetNames(metric)));
    if (selected < 0)
        combo->setCurrentIndex(combo->findText(LengthToShortDisplayStr(metric, length), Qt::MatchExactly));
    else
        combo->setCurrentIndex(selected);
}
