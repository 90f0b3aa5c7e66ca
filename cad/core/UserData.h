#pragma once

// The user fields of a shape: an ordered list of Name=Value lines, names compared without regard to case.
// Owned by its shape and published as the shape's property UserData; written as a nested object without a
// name whose body is the list of lines.

#include "cad/core/Base.h"

#include <QStringList>

class TLUserData : public TLBase {
    Q_OBJECT
public:
    // The user data of shape (its owner; its draft is the shape's draft).
    explicit TLUserData(TLShape* shape) : m_shape(shape) {}

    TLShape* GetShape() const { return m_shape; }
    ILDraft* GetDraft() const;

    // Appends a Name=Value line.
    void Add(const QString& line);
    void Clear();
    int Count() const { return static_cast<int>(m_lines.size()); }
    const QStringList& GetLines() const { return m_lines; }
    // The value of the first line named name (case ignored); empty when there is none.
    QString GetValue(const QString& name) const;
    // Sets the line (appending it when missing) and reports the change with this object as argument.
    void SetValue(const QString& name, const QString& value);
    // Removes the first line named name (case ignored) and reports the change; nothing when there is none.
    void Remove(const QString& name);

    // The lines as a string list, only when there is at least one.
    void WriteCustomProperties(TLCadWriter& writer) override;

private:
    qsizetype indexOfName(const QString& name) const;

    TLShape* m_shape = nullptr;
    QStringList m_lines;
};
