#pragma once

// data/content/manifest.tsv: one line per content item of the content database, with its fixed id, its
// unique name (without regard to case, as the program finds items by name), its type (PDF, BMP, JPG, PNG
// or MPG) and the file in the content build folder whose bytes it holds.

#include "tools/contenttool/ContentTsv.h"

#include <QHash>
#include <QList>
#include <QString>

// The content types of the database, in the order of their ids (1 PDF .. 5 MPG).
inline const QStringList& ContentTypeNames() {
    static const QStringList names = {QStringLiteral("PDF"), QStringLiteral("BMP"), QStringLiteral("JPG"),
                                      QStringLiteral("PNG"), QStringLiteral("MPG")};
    return names;
}
// The id of a content type by its name; 0 for an unknown one.
inline int ContentTypeId(const QString& name) {
    return int(ContentTypeNames().indexOf(name)) + 1;
}

struct TContentItem {
    int id = 0;
    QString name;
    int type = 0;
    QString file;
    int line = 0;
};

class TContentManifest {
public:
    static TContentManifest Parse(const QByteArray& bytes, const QString& fileName);
    static TContentManifest Read(const QString& path) { return Parse(ReadWholeFile(path), path); }

    const QList<TContentItem>& Items() const { return m_items; }
    const TContentItem* Find(int id) const;
    QString FileName() const { return m_fileName; }

private:
    void add(const TTsvLine& line);

    QString m_fileName;
    QList<TContentItem> m_items;
    // The line of each id and of each name's upper-case form so far.
    QHash<int, int> m_idLines;
    QHash<QString, int> m_nameLines;
};
