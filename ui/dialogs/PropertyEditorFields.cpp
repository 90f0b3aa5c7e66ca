/*
 * Keeps one mark per loaded field: the value it showed when marked and a touched flag set by the
 * widget's user-action signals. IsEdited combines that flag, a memo's modified state and a
 * comparison of the shown value, so both retyped and indirectly changed fields are noticed. A
 * dialog must therefore show the value first and mark the field afterwards. Marks leave the table
 * through Forget or when the widget is destroyed.
 */
#include "ui/dialogs/PropertyEditorFields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QWidget>

TEditedFields::TEditedFields(QObject* parent) : QObject(parent) {}

void TEditedFields::MarkLoaded(QWidget* field, const QVariant& loadedValue) {
    if (!field)
        return;
    Forget(field);
    TMark& mark = m_marks[field];
    mark.field = field;
    mark.loadedValue = loadedValue;
    mark.shownValue = shownValue(field);
    watch(field, mark);
}

bool TEditedFields::IsMarked(const QWidget* field) const {
    const auto it = m_marks.constFind(field);
    return it != m_marks.cend() && it->field;
}

bool TEditedFields::IsEdited(const QWidget* field) const {
    const auto it = m_marks.constFind(field);
    if (it == m_marks.cend() || !it->field)
        return true;
    // Catches an edit that ends on the same text: 1.5 shown as "2" and typed again as "2" compares
    // equal below, yet must write 2.
    if (it->touched)
        return true;
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(field); memo && memo->document()->isModified())
        return true;
    return shownValue(field) != it->shownValue;
}

QVariant TEditedFields::LoadedValue(const QWidget* field) const {
    const auto it = m_marks.constFind(field);
    return it == m_marks.cend() ? QVariant() : it->loadedValue;
}

void TEditedFields::Forget(const QWidget* field) {
    const auto it = m_marks.find(field);
    if (it == m_marks.end())
        return;
    // Otherwise the old connections would outlive the mark, and marking the field again would
    // stack a second set on it.
    for (const auto& connection : it->connections)
        disconnect(connection);
    m_marks.erase(it);
}

void TEditedFields::Clear() {
    while (!m_marks.isEmpty())
        Forget(m_marks.begin().key());
}

void TEditedFields::touch(const QWidget* field) {
    const auto it = m_marks.find(field);
    if (it != m_marks.end())
        it->touched = true;
}

void TEditedFields::watch(QWidget* field, TMark& mark) {
    const auto touchField = [this, field] { touch(field); };
    auto watchLineEdit = [&](QLineEdit* edit) {
        if (edit)
            mark.connections.append(connect(edit, &QLineEdit::textEdited, this, touchField));
    };
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        watchLineEdit(edit);
    else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        mark.connections.append(connect(combo, &QComboBox::activated, this, touchField));
        watchLineEdit(combo->lineEdit());
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
        watchLineEdit(spin->findChild<QLineEdit*>());
    else if (auto* button = qobject_cast<QAbstractButton*>(field))
        mark.connections.append(connect(button, &QAbstractButton::clicked, this, touchField));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
        memo->document()->setModified(false);
    // The widget is already being destroyed when this signal arrives, so field serves only as a
    // key. Removing it keeps a later widget at the same address from inheriting the mark.
    mark.connections.append(
        connect(field, &QObject::destroyed, this, [this, field] { m_marks.remove(field); }));
}

QVariant TEditedFields::shownValue(const QWidget* field) {
    // The index is kept with the text so that two entries with equal text still differ.
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return QVariantList{combo->currentIndex(), combo->currentText()};
    const QMetaProperty user = field->metaObject()->userProperty();
    return user.isValid() ? user.read(field) : QVariant();
}
