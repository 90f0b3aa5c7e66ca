/*
 * Reads the menu file into main items with their sub-items and a separate list of help documents.
 * Parse picks the handler by the first column of each line. The order of lines carries meaning: a
 * sub-item is attached to the item read last, so the list built so far is the only state needed to
 * place it.
 */
#include "tools/contenttool/ContentMenu.h"

namespace {

// Stands for "nothing here" in the caption and content columns and is also the name given to
// separators.
const QString none = QStringLiteral("-");

int languageOfCode(const QString& code) {
    if (code == QLatin1String("de"))
        return GermanLanguage;
    // 0 marks an unknown code; addHelp() turns it into an error.
    return code == QLatin1String("en") ? EnglishLanguage : 0;
}

} // namespace

TContentMenu TContentMenu::Parse(const QByteArray& bytes, const QString& fileName) {
    TContentMenu menu;
    menu.m_fileName = fileName;
    for (const TTsvLine& line : ReadTsvLines(bytes, fileName)) {
        const QString& kind = line.columns[0];
        if (kind == QLatin1String("main"))
            menu.m_items.append(menu.item(line));
        else if (kind == QLatin1String("sub"))
            menu.addSubItem(line);
        else if (kind == QLatin1String("separator") && line.columns.size() == 1)
            menu.m_items.append({none, true, {}, {}, line.number});
        else if (kind == QLatin1String("help"))
            menu.addHelp(line);
        else
            FailAtLine(fileName, line.number,
                       QStringLiteral("unbekannte Zeile \"%1\" (erlaubt: main, sub, separator, help)")
                           .arg(line.columns.join(QLatin1Char(' '))));
    }
    return menu;
}

// Serves main and sub lines alike, as both have the same six columns; the caller decides where the
// item goes.
TContentMenuItem TContentMenu::item(const TTsvLine& line) const {
    if (line.columns.size() != 6)
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("ein Menüpunkt hat 6 Spalten (Art, Name, Titel und Inhalt deutsch, Titel "
                                  "und Inhalt englisch), nicht %1")
                       .arg(line.columns.size()));
    TContentMenuItem item;
    item.line = line.number;
    item.name = line.columns[1];
    CheckText(item.name, MaxTextLength, QStringLiteral("Der Name"), m_fileName, line.number);
    // Separators are stored under this name, so a real item must not carry it.
    if (item.name == none)
        FailAtLine(m_fileName, line.number, QStringLiteral("der Name \"-\" ist dem Trennstrich vorbehalten"));
    item.captions.append(caption(line, 2, GermanLanguage));
    if (item.captions[0].caption.isEmpty())
        FailAtLine(m_fileName, line.number, QStringLiteral("der deutsche Titel fehlt"));
    // An absent English caption is left out of the list instead of being stored empty, so the list
    // has one or two elements.
    const TMenuCaption english = caption(line, 4, EnglishLanguage);
    if (!english.caption.isEmpty())
        item.captions.append(english);
    return item;
}

// Reads the caption at the given column and its content from the next one, so the caller must have
// checked the number of columns.
TMenuCaption TContentMenu::caption(const TTsvLine& line, int column, int language) const {
    const QString& text = line.columns[column];
    const QString& content = line.columns[column + 1];
    if (text == none) {
        if (content != none)
            FailAtLine(m_fileName, line.number, QStringLiteral("Inhalt \"%1\" ohne Titel").arg(content));
        // The empty caption tells item() that the language has no caption. A content without one
        // is refused above, since nothing could open it.
        return {language, QString(), 0};
    }
    CheckText(text, MaxTextLength, QStringLiteral("Der Titel"), m_fileName, line.number);
    return {language, text,
            content == none ? 0 : ParseId(content, QStringLiteral("Der Inhalt"), m_fileName, line.number)};
}

// A separator closes the group before it: a sub line directly after one has no main item to belong
// to.
void TContentMenu::addSubItem(const TTsvLine& line) {
    if (m_items.isEmpty() || m_items.last().separator)
        FailAtLine(m_fileName, line.number, QStringLiteral("ein Unterpunkt braucht einen Hauptpunkt davor"));
    TContentMenuItem& main = m_items.last();
    // An item either opens a content or has sub-items. If its German caption names content 12 and
    // its English one "-", a sub line is still refused, because one language is enough.
    for (const TMenuCaption& caption : std::as_const(main.captions)) {
        if (caption.content != 0)
            FailAtLine(m_fileName, line.number,
                       QStringLiteral("der Hauptpunkt in Zeile %1 öffnet selbst einen Inhalt und kann keine "
                                      "Unterpunkte haben")
                           .arg(main.line));
    }
    main.subItems.append(item(line));
}

void TContentMenu::addHelp(const TTsvLine& line) {
    if (line.columns.size() != 3)
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("eine Hilfezeile hat 3 Spalten (help, Sprache, Inhalt), nicht %1")
                       .arg(line.columns.size()));
    const int language = languageOfCode(line.columns[1]);
    if (language == 0)
        FailAtLine(m_fileName, line.number,
                   QStringLiteral("unbekannte Sprache \"%1\" (erlaubt: de, en)").arg(line.columns[1]));
    // Each language may have one help line, so this list holds at most two entries and a plain
    // search will do.
    for (const THelpDocument& other : std::as_const(m_help)) {
        if (other.language == language)
            FailAtLine(m_fileName, line.number,
                       QStringLiteral("die Hilfe dieser Sprache steht schon in Zeile %1").arg(other.line));
    }
    m_help.append({language, ParseId(line.columns[2], QStringLiteral("Der Inhalt"), m_fileName, line.number),
                   line.number});
}
