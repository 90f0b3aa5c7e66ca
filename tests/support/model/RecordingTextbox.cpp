/*
 * Logs a written cell in two lists, cells for lookups and events for order, without passing it to
 * the base text box.
 */
#include "RecordingTextbox.h"

#include <algorithm>

void TLRecordingTextbox::SetValue(const QString& name, const QString& text) {
    cells.append({name, text});
    events.append(QStringLiteral("cell ") + name);
}

QStringList TLRecordingTextbox::Names() const {
    QStringList names;
    for (const Cell& cell : cells)
        names.append(cell.name);
    return names;
}

QString TLRecordingTextbox::LastText(const QString& name) const {
    // The scan runs backwards, so after "1" and then "2" for one name it finds "2".
    for (auto it = cells.crbegin(); it != cells.crend(); ++it)
        if (it->name == name)
            return it->text;
    return {};
}

int TLRecordingTextbox::Count(const QString& name) const {
    return static_cast<int>(
        std::count_if(cells.cbegin(), cells.cend(), [&name](const Cell& cell) { return cell.name == name; }));
}
