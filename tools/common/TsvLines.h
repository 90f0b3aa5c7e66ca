#pragma once

// The tab-separated text files that the data tools read: a line ends at a line feed or CR LF, and blank lines
// and lines starting with "#" carry no data.

#include <QList>
#include <QString>
#include <QStringList>

struct TTsvLine {
    int number = 0; // from 1
    QStringList columns;
};

// The lines of text that carry data, split at the tabs.
inline QList<TTsvLine> SplitTsvLines(const QString& text) {
    QList<TTsvLine> lines;
    const QStringList rawLines = text.split(QLatin1Char('\n'));
    for (qsizetype index = 0; index < rawLines.size(); ++index) {
        QString line = rawLines[index];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        lines.append({int(index + 1), line.split(QLatin1Char('\t'))});
    }
    return lines;
}
