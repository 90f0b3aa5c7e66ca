#pragma once

// TEditedFields: whether the user changed a field since the dialog loaded it.
//
// Many fields show a property inexactly: rounded to the field's decimals, cut at its maximum, snapped to a
// preset or to a list's first entry. Writing such a field back on Ok would change the property although
// the user touched nothing (1.5 l would become 2 l). So every field that is loaded from a property follows
// one rule: a field the user has not changed since loading writes back the property's current value
// (through its setter), not what it shows; a field the user edited or picked writes what it shows. A
// change made meanwhile on another page (the grid) therefore survives an Ok as well.
//
// Use, in a dialog that loads or applies a field by code:
//     // LoadShape: show the value, then mark the field.
//     m_volumeEdit->SetAsFloat(shape->GetVolume());
//     MarkFieldLoaded(m_volumeEdit, shape->GetVolume());
//     // Apply: write what the field shows only when the user changed it.
//     shape->SetVolume(IsFieldEdited(m_volumeEdit) ? m_volumeEdit->GetAsFloat() : shape->GetVolume());
// (TPropertyEditorDialogForm offers MarkFieldLoaded, IsFieldEdited, FieldLoadedValue and ValueToWrite;
// the fields bound by name follow the rule without code.)
//
// A field counts as edited when, since it was marked, the user typed into it (QLineEdit::textEdited, also
// the inner line edit of a spin or combo box), picked an entry (QComboBox::activated, also the entry it
// showed), clicked it (buttons, check boxes), changed a memo's document, or when the value it shows (its
// user property: text, current text, checked state, value, plain text) differs from the one it showed
// when marked. A reformat that shows the same text again is no edit. A field never marked counts as
// edited, so it writes what it shows.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

class TEditedFields : public QObject {
    Q_OBJECT
public:
    explicit TEditedFields(QObject* parent = nullptr);

    // Remembers that field now shows the loaded value (the property's value at loading time) and starts
    // watching it. Marking a field again starts anew.
    void MarkLoaded(QWidget* field, const QVariant& loadedValue = {});
    // Whether field was marked (and still exists).
    bool IsMarked(const QWidget* field) const;
    // Whether the user changed field since it was marked; true for a field never marked.
    bool IsEdited(const QWidget* field) const;
    // The value given when field was marked; invalid when it was not.
    QVariant LoadedValue(const QWidget* field) const;
    // The value an apply writes: shown when the field was edited, else current (the property's value now).
    template <class T> T ValueToWrite(const QWidget* field, const T& shown, const T& current) const {
        return IsEdited(field) ? shown : current;
    }
    // Stops watching field; it counts as edited again.
    void Forget(const QWidget* field);
    void Clear();

private:
    struct TMark {
        QPointer<QWidget> field;
        QVariant loadedValue;
        QVariant shownValue;
        bool touched = false;
        QList<QMetaObject::Connection> connections;
    };

    void watch(QWidget* field, TMark& mark);
    void touch(const QWidget* field);
    static QVariant shownValue(const QWidget* field);

    QHash<const QWidget*, TMark> m_marks;
};
