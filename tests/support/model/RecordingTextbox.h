#pragma once

// A text-box layer that records what reaches its cells, and a shared list of events in which the title
// block's change reports can be put beside the cell values to check their order.

#include "model/document/DocumentLayers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

class TLRecordingTextbox : public TLZelTextbox {
    Q_OBJECT
public:
    struct Cell {
        QString name;
        QString text;
        friend bool operator==(const Cell&, const Cell&) = default;
        // Readable failure messages.
        friend void PrintTo(const Cell& cell, std::ostream* out) {
            *out << cell.name.toStdString() << "='" << cell.text.toStdString() << "'";
        }
    };

    using TLZelTextbox::TLZelTextbox;

    // Records the cell and puts "cell <name>" into the events.
    void SetValue(const QString& name, const QString& text) override;

    // The names of the recorded cells, in order.
    QStringList Names() const;
    // The text of the last recorded cell of that name; empty when there was none.
    QString LastText(const QString& name) const;
    int Count(const QString& name) const;

    QList<Cell> cells;
    QStringList events;
};

// 15 December 2026 as a date value of the title block (days since 30 December 1899).
inline constexpr double dec15of2026 = 46371;

// The names prefix1 to prefix8 of one column of the title block's table.
inline QStringList numbered(const QString& prefix) {
    QStringList names;
    for (int row = 1; row <= 8; ++row)
        names.append(prefix + QString::number(row));
    return names;
}
