#pragma once

// Small builders of the controls that the element dialogs lay out alike: a field with its unit behind it,
// a named label and a drop-down list.

#include <QString>

class QComboBox;
class QLabel;
class QWidget;

namespace DialogFields {

// A row holding field and, behind it, unit (a label; none when null).
QWidget* WithUnit(QWidget* field, QLabel* unit);
// A row holding field and a plain label unit behind it.
QWidget* WithUnit(QWidget* field, const QString& unit);
// A label showing text, named name (no name when empty).
QLabel* NamedLabel(const QString& text, const QString& name = {});
// A combo box named name that only offers its items.
QComboBox* DropDownList(const QString& name);

} // namespace DialogFields
