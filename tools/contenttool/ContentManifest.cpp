/*
 * Reads the manifest into a list of content items in file order. Parse hands each line to add(),
 * which checks the columns from left to right, then the uniqueness of number and name, and stores
 * the item only when all of that has passed.
 */
#include "tools/contenttool/ContentManifest.h"

TContentManifest TContentManifest::Parse(const QByteArray& bytes, const QString& fileName) {
    TContentManifest manifest;
    manifest.m_fileName = fileName;
    for (const TTsvLine& line : ReadTsvLines(bytes, fileName))
        manifest.add(line);
    // An empty manifest is refused, so a parsed one holds at least one item.
    if (manifest.m_items.isEmpty())
        throw EContentToolError(QStringLiteral("%1 nennt keinen Inhalt").arg(fileName));
    return manifest;
}

void TContentManifest::add(const TTsvLine& line) {
    if (line.columns.size() != 4)
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("ein Inhalt hat 4 Spalten (Nummer, Name, Art, Datei), nicht %1")
                       .arg(line.columns.size()));
    TContentItem item;
    item.line = line.number;
    item.id = ParseId(line.columns[0], QStringLiteral("Die Nummer"), m_fileName, line.number);
    item.name = line.columns[1];
    CheckText(item.name, MaxTextLength, QStringLiteral("Der Name"), m_fileName, line.number);
    // Matches the exact spelling: "JPG" gives 3, while "jpg" is not in the list and gives 0.
    item.type = ContentTypeId(line.columns[2]);
    if (item.type == 0)
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("unbekannte Art \"%1\" (erlaubt: %2)")
                       .arg(line.columns[2], ContentTypeNames().join(QStringLiteral(", "))));
    item.file = line.columns[3];
    CheckText(item.file, MaxTextLength, QStringLiteral("Die Datei"), m_fileName, line.number);
    // value() gives 0 for a new id, so the branch is entered only for a repeated one.
    if (const int other = m_idLines.value(item.id))
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("die Nummer %1 steht schon in Zeile %2").arg(item.id).arg(other));
    if (const int other = m_nameLines.value(item.name.toUpper()))
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("der Name \"%1\" steht schon in Zeile %2").arg(item.name).arg(other));
    m_idLines.insert(item.id, line.number);
    m_nameLines.insert(item.name.toUpper(), line.number);
    m_items.append(item);
}

// The pointer leads into m_items and is usable only while the manifest lives; nullptr means no
// such id.
const TContentItem* TContentManifest::Find(int id) const {
    for (const TContentItem& item : m_items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}
