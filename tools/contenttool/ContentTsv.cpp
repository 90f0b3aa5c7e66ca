/*
 * Loads tab-separated content text and validates single columns of it. ReadWholeFile supplies
 * bytes that ReadTsvLines can decode and split; CheckText and ParseId then judge one value each
 * and report through FailAtLine. Faults are thrown, so a caller that gets a result back needs no
 * further test.
 */
#include "tools/contenttool/ContentTsv.h"

#include <QFile>
#include <QStringDecoder>

QList<TTsvLine> ReadTsvLines(const QByteArray& bytes, const QString& fileName) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EContentToolError(QStringLiteral("%1: der Text ist kein UTF-8").arg(fileName));
    return SplitTsvLines(text);
}

QByteArray ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EContentToolError(QStringLiteral("Die Datei %1 kann nicht gelesen werden").arg(path));
    return file.readAll();
}

void FailAtLine(const QString& fileName, int line, const QString& reason) {
    throw EContentToolError(QStringLiteral("%1, Zeile %2: %3").arg(fileName).arg(line).arg(reason));
}

void CheckText(const QString& text, int limit, const QString& what, const QString& fileName, int line) {
    // Emptiness is tested first so that a missing value is reported as missing and not as some
    // other fault.
    if (text.isEmpty())
        FailAtLine(fileName, line, QStringLiteral("%1 fehlt").arg(what));
    if (text.size() > limit)
        FailAtLine(fileName, line,
                   QStringLiteral("%1 \"%2\" ist länger als %3 Zeichen").arg(what, text).arg(limit));
    if (text.trimmed() != text)
        FailAtLine(fileName, line, QStringLiteral("%1 \"%2\" hat Leerzeichen am Rand").arg(what, text));
}

int ParseId(const QString& text, const QString& what, const QString& fileName, int line) {
    bool ok = false;
    const int id = text.toInt(&ok);
    // Comparing with the number written back allows one spelling per id: "007" and "+7" both parse
    // to 7 but differ from "7" and are refused.
    if (!ok || id <= 0 || text != QString::number(id))
        FailAtLine(fileName, line, QStringLiteral("%1 \"%2\" ist keine positive Zahl").arg(what, text));
    return id;
}
