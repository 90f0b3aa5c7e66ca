#pragma once

// The controls shared by the supply, throttle and pressure-valve dialogs: their number fields (fixed
// decimals, forced into 0..100) and check boxes with their text left of the box.

#include <QString>

class QCheckBox;
class QWidget;
class TFormatEdit;

namespace SupplyDialogFields {

// A pressure, flow rate or volume: whole numbers, at most 7 characters typed, initially "0".
TFormatEdit* CreateWholeNumberEdit(const QString& name);
// A throttle opening: two decimals, initially "0,00".
TFormatEdit* CreateOpeningEdit(const QString& name);
// A check box whose caption stands left of the box.
QCheckBox* CreateCheckBox(const QString& name, const QString& caption);

} // namespace SupplyDialogFields
