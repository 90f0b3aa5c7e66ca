#pragma once

// data/content/menu.tsv: the teaching menu and the help documents. Line kinds (tab-separated):
//
//   main <name> <German caption> <German content> <English caption> <English content>
//   sub  <name> <German caption> <German content> <English caption> <English content>
//   separator
//   help <de|en> <content>
//
// A "sub" line belongs to the "main" line above it. A caption "-" means the item has no caption row in
// that language (the program then leaves it out of that language's menu); a content "-" means the caption
// opens nothing (a main item with sub-items). Every item has a German caption, because German stands in
// for a language without menu rows. Main items and the sub-items of each keep the order of the file.

#include "tools/contenttool/ContentTsv.h"

#include <QList>
#include <QString>

inline constexpr int GermanLanguage = 7;
inline constexpr int EnglishLanguage = 9;

// The caption of an item in one language and the content it opens (0: none).
struct TMenuCaption {
    int language = 0;
    QString caption;
    int content = 0;
};

struct TContentMenuItem {
    QString name;
    bool separator = false;
    QList<TMenuCaption> captions; // German first, then English when the item has it
    QList<TContentMenuItem> subItems;
    int line = 0;
};

struct THelpDocument {
    int language = 0;
    int content = 0;
    int line = 0;
};

class TContentMenu {
public:
    static TContentMenu Parse(const QByteArray& bytes, const QString& fileName);
    static TContentMenu Read(const QString& path) { return Parse(ReadWholeFile(path), path); }

    const QList<TContentMenuItem>& Items() const { return m_items; }
    const QList<THelpDocument>& HelpDocuments() const { return m_help; }
    QString FileName() const { return m_fileName; }

private:
    TContentMenuItem item(const TTsvLine& line) const;
    TMenuCaption caption(const TTsvLine& line, int column, int language) const;
    void addHelp(const TTsvLine& line);
    void addSubItem(const TTsvLine& line);

    QString m_fileName;
    QList<TContentMenuItem> m_items;
    QList<THelpDocument> m_help;
};
