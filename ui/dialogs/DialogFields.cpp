/*
 * Builds small widgets for the dialogs' property rows; they are created without a parent, so the
 * caller must place them in a layout or under a parent that takes ownership.
 */
#include "ui/dialogs/DialogFields.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

QWidget* DialogFields::WithUnit(QWidget* field, QLabel* unit) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    if (unit)
        layout->addWidget(unit);
    // The stretch takes the spare width and keeps the unit close behind the field.
    layout->addStretch();
    return row;
}

QWidget* DialogFields::WithUnit(QWidget* field, const QString& unit) {
    return WithUnit(field, new QLabel(unit));
}

QLabel* DialogFields::NamedLabel(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QComboBox* DialogFields::DropDownList(const QString& name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(false);
    return box;
}
