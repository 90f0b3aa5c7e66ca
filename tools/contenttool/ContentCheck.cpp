/*
 * Collects the faults of a finished content database as German sentences instead of stopping at
 * the first one. CheckContentDatabase drives a TContentChecker: Run goes through the tables step
 * by step, and Library afterwards compares the entries of a second database with what Run has
 * read. The steps share two maps of the content items, which content() fills and later steps use
 * to resolve references, and they append to one list of findings, which becomes the answer. A
 * missing table ends Run right after the table check.
 */
#include "tools/contenttool/ContentCheck.h"

#include "tools/contenttool/ContentBuild.h"
#include "tools/contenttool/ContentManifest.h"
#include "tools/contenttool/ContentMenu.h"
#include "tools/contenttool/ContentSql.h"
#include "tools/contenttool/PdfLinks.h"
#include "ui/content/ContentLink.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// The later steps select from these tables, so they have to exist before anything else is queried.
// Further tables in the database are not reported.
const QStringList tables = {"lang",           "mainmenu",       "mainmenudisplay", "submenu",
                            "submenudisplay", "content",        "contenttype",     "help",
                            "dictionary",     "crossdictionary"};

// Holds a reference to the open database, which must therefore outlive the checker. One object
// serves one pass, because the maps and the findings are not cleared between calls.
class TContentChecker {
public:
    explicit TContentChecker(TContentSql& sql) : m_sql(sql) {}

    // The order matters: tablesPresent() guards the queries after it, and content() has to come
    // before menuTargets(), help() and pdfLinks(), which look up ids and names in the maps it
    // fills. With empty maps they would report existing items as missing.
    void Run() {
        if (!tablesPresent())
            return;
        fixedRows();
        content();
        texts();
        menuTargets();
        submenuOrder();
        help();
        dictionary();
        pdfLinks();
    }
    // Run first: the library's references are checked against the content read there.
    void Library(const QString& library);
    const QStringList& Findings() const { return m_findings; }

private:
    void add(const QString& finding) { m_findings.append(finding); }
    bool tablesPresent();
    void fixedRows();
    void content();
    void texts();
    void textLimit(const QString& table, const QString& column, int limit);
    void menuTargets();
    void submenuOrder();
    void help();
    void dictionary();
    void pdfLinks();

    TContentSql& m_sql;
    QStringList m_findings;
    // Content id -> type, and the ids by upper-case name.
    QHash<int, int> m_types;
    QHash<QString, int> m_names;
};

bool TContentChecker::tablesPresent() {
    QSet<QString> present;
    QSqlQuery query = m_sql.Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (query.next())
        present.insert(query.value(0).toString());
    for (const QString& table : tables) {
        if (!present.contains(table))
            add(QStringLiteral("Die Tabelle %1 fehlt").arg(table));
    }
    // Equals "all tables present" only because this is the first step; after another step, an
    // unrelated finding would also make it false.
    return m_findings.isEmpty();
}

// Turns the rows into texts and compares whole lists, so a missing, extra, renamed or renumbered
// row gives one finding that quotes both sides.
void TContentChecker::fixedRows() {
    QStringList types;
    QSqlQuery query = m_sql.Select(QStringLiteral("SELECT id, name FROM contenttype ORDER BY id"));
    while (query.next())
        types.append(QStringLiteral("%1 %2").arg(query.value(0).toInt()).arg(query.value(1).toString()));
    QStringList expectedTypes;
    // The ids follow from the position in ContentTypeNames(), so the expected list reads "1 PDF, 2
    // BMP, 3 JPG, 4 PNG, 5 MPG".
    for (const QString& type : ContentTypeNames())
        expectedTypes.append(QStringLiteral("%1 %2").arg(ContentTypeId(type)).arg(type));
    if (types != expectedTypes)
        add(QStringLiteral("Die Inhaltsarten sind \"%1\" statt \"%2\"")
                .arg(types.join(QStringLiteral(", ")), expectedTypes.join(QStringLiteral(", "))));
    QStringList languages;
    // Sorted by id but compared by idlang: German must stand in the row with the lower id,
    // whatever the language numbers are.
    query = m_sql.Select(QStringLiteral("SELECT idlang, name FROM lang ORDER BY id"));
    while (query.next())
        languages.append(QStringLiteral("%1 %2").arg(query.value(0).toInt()).arg(query.value(1).toString()));
    const QStringList expectedLanguages = {QStringLiteral("7 Deutsch"), QStringLiteral("9 English")};
    if (languages != expectedLanguages)
        add(QStringLiteral("Die Sprachen sind \"%1\" statt \"7 Deutsch, 9 English\"")
                .arg(languages.join(QStringLiteral(", "))));
}

// Asks for length(val) rather than val, so that the stored files need not be loaded just to see
// whether they are empty.
void TContentChecker::content() {
    QSqlQuery query =
        m_sql.Select(QStringLiteral("SELECT id, name, idcontenttype, length(val) FROM content ORDER BY id"));
    while (query.next()) {
        const int id = query.value(0).toInt();
        const QString name = query.value(1).toString();
        const int type = query.value(2).toInt();
        // Entered even when the type turns out to be unknown, so that references to this item are
        // not reported as leading nowhere as well.
        m_types.insert(id, type);
        if (type < 1 || type > int(ContentTypeNames().size()))
            add(QStringLiteral("Inhalt %1 \"%2\" hat die unbekannte Art %3").arg(id).arg(name).arg(type));
        // A NULL val has a NULL length, which toLongLong() turns into 0, so it counts as empty
        // too.
        if (query.value(3).toLongLong() <= 0)
            add(QStringLiteral("Inhalt %1 \"%2\" ist leer").arg(id).arg(name));
        // 0 means the name is still free. The first id keeps the name: with 4 "Pumpe", 9 "PUMPE"
        // and 12 "pumpe", both 9 and 12 are reported against 4.
        const int other = m_names.value(name.toUpper());
        if (other != 0)
            add(QStringLiteral("Inhalt %1 \"%2\" hat denselben Namen wie Inhalt %3")
                    .arg(id)
                    .arg(name)
                    .arg(other));
        else
            m_names.insert(name.toUpper(), id);
    }
}

// MaxTextLength and MaxDictionaryItemLength are also the limits the parsers of the manifest, the
// menu and the dictionary apply, so a change to either constant moves both sides together.
void TContentChecker::texts() {
    textLimit(QStringLiteral("content"), QStringLiteral("name"), MaxTextLength);
    textLimit(QStringLiteral("contenttype"), QStringLiteral("name"), 5);
    textLimit(QStringLiteral("lang"), QStringLiteral("name"), MaxTextLength);
    textLimit(QStringLiteral("mainmenu"), QStringLiteral("name"), MaxTextLength);
    textLimit(QStringLiteral("mainmenudisplay"), QStringLiteral("stringcontent"), MaxTextLength);
    textLimit(QStringLiteral("submenu"), QStringLiteral("name"), MaxTextLength);
    textLimit(QStringLiteral("submenudisplay"), QStringLiteral("stringcontent"), MaxTextLength);
    textLimit(QStringLiteral("dictionary"), QStringLiteral("item"), MaxDictionaryItemLength);
    textLimit(QStringLiteral("dictionary"), QStringLiteral("upperitem"), MaxDictionaryItemLength);
}

// Table and column are put into the statement as text, since SQL binds only values; pass fixed
// names here. The length is counted by QString::size() in UTF-16 units, and a text of exactly the
// limit passes.
void TContentChecker::textLimit(const QString& table, const QString& column, int limit) {
    QSqlQuery query =
        m_sql.Select(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(column, table));
    while (query.next()) {
        if (query.value(1).toString().size() > limit)
            add(QStringLiteral("%1 %2: %3 \"%4\" ist länger als %5 Zeichen")
                    .arg(table)
                    .arg(query.value(0).toInt())
                    .arg(column, query.value(1).toString())
                    .arg(limit));
    }
}

void TContentChecker::menuTargets() {
    // A NULL idcontent belongs to a caption that opens nothing and is left out by the query. Any
    // other value, 0 included, has to be a known content id.
    for (const QString& table : {QStringLiteral("mainmenudisplay"), QStringLiteral("submenudisplay")}) {
        QSqlQuery query = m_sql.Select(
            QStringLiteral("SELECT id, stringcontent, idcontent FROM %1 WHERE idcontent IS NOT NULL "
                           "ORDER BY id")
                .arg(table));
        while (query.next()) {
            if (!m_types.contains(query.value(2).toInt()))
                add(QStringLiteral("%1 %2 \"%3\" öffnet den fehlenden Inhalt %4")
                        .arg(table)
                        .arg(query.value(0).toInt())
                        .arg(query.value(1).toString())
                        .arg(query.value(2).toInt()));
        }
    }
    // Each statement selects the rows whose parent is gone; the finding beside it takes the row's
    // id as %1.
    const struct {
        const char* sql;
        const char* finding;
    } orphans[] = {
        {"SELECT id FROM mainmenudisplay WHERE idmainmenu NOT IN (SELECT id FROM mainmenu)",
         "mainmenudisplay %1 gehört zu keinem Hauptpunkt"},
        {"SELECT id FROM submenu WHERE idmainmenu NOT IN (SELECT id FROM mainmenu)",
         "submenu %1 gehört zu keinem Hauptpunkt"},
        {"SELECT id FROM submenudisplay WHERE idsubmenu NOT IN (SELECT id FROM submenu)",
         "submenudisplay %1 gehört zu keinem Unterpunkt"},
    };
    for (const auto& orphan : orphans) {
        QSqlQuery query = m_sql.Select(QString::fromLatin1(orphan.sql));
        // The findings contain umlauts and need fromUtf8, while the statements are plain ASCII.
        while (query.next())
            add(QString::fromUtf8(orphan.finding).arg(query.value(0).toInt()));
    }
}

// The program lists the sub-items in the order of their rows: that order must be the sequence.
void TContentChecker::submenuOrder() {
    // Sorting by id within each main item gives the order of the rows, against which the sequence
    // numbers are then compared.
    QSqlQuery query =
        m_sql.Select(QStringLiteral("SELECT idmainmenu, id, sequence FROM submenu ORDER BY idmainmenu, id"));
    QHash<int, int> lastSequence;
    while (query.next()) {
        const int main = query.value(0).toInt();
        const int sequence = query.value(2).toInt();
        // An equal number is a finding too. For rows with the sequences 1, 3, 2, 4 only the third
        // is reported: the last value is replaced even after a finding, so 4 is compared with 2
        // and passes.
        if (lastSequence.contains(main) && sequence <= lastSequence.value(main))
            add(QStringLiteral("submenu %1 steht hinter einem Unterpunkt mit größerer Reihenfolge")
                    .arg(query.value(1).toInt()));
        lastSequence.insert(main, sequence);
    }
}

void TContentChecker::help() {
    // Both languages need a help row of their own; a missing one does not keep the other from
    // being checked.
    for (int language : {GermanLanguage, EnglishLanguage}) {
        QSqlQuery query =
            m_sql.Select(QStringLiteral("SELECT idcontent FROM help WHERE idlang = ?"), {language});
        if (!query.next()) {
            add(QStringLiteral("Die Hilfe der Sprache %1 fehlt").arg(language));
            continue;
        }
        const int content = query.value(0).toInt();
        // value() gives 0 for an id that is not in the map, and no type has the id 0, so a missing
        // item is reported here as well as one of another type.
        if (m_types.value(content) != ContentTypeId(QStringLiteral("PDF")))
            add(QStringLiteral("Die Hilfe der Sprache %1 ist kein PDF-Inhalt (%2)")
                    .arg(language)
                    .arg(content));
    }
}

// Reads all entries first and the links after them, because a link can only be judged when the
// languages of both its ends are known.
void TContentChecker::dictionary() {
    QHash<int, std::pair<int, QString>> entries;
    QSqlQuery query =
        m_sql.Select(QStringLiteral("SELECT id, idlang, item, upperitem FROM dictionary ORDER BY id"));
    while (query.next()) {
        const QString item = query.value(2).toString();
        entries.insert(query.value(0).toInt(), {query.value(1).toInt(), item});
        // Compared in Qt rather than by upper() in the query, because SQLite's built-in function
        // changes only ASCII letters: "Öl" has to become "ÖL".
        if (query.value(3).toString() != item.toUpper())
            add(QStringLiteral("Wörterbuch %1 \"%2\": der Großbuchstabentext \"%3\" passt nicht")
                    .arg(query.value(0).toInt())
                    .arg(item, query.value(3).toString()));
    }
    // A set, so that the opposite direction of a link can be looked up directly; a pair stored
    // twice counts once.
    QSet<std::pair<int, int>> links;
    query = m_sql.Select(QStringLiteral("SELECT iddict1, iddict2 FROM crossdictionary"));
    while (query.next())
        links.insert({query.value(0).toInt(), query.value(1).toInt()});
    QSet<int> translated;
    for (const auto& [from, to] : std::as_const(links)) {
        translated.insert(from);
        // The languages are compared only when both entries exist, since value() would give a
        // default language for a missing one.
        if (!entries.contains(from) || !entries.contains(to))
            add(QStringLiteral("Die Übersetzung %1 -> %2 nennt einen fehlenden Eintrag").arg(from).arg(to));
        else if (entries.value(from).first == entries.value(to).first)
            add(QStringLiteral("Die Übersetzung %1 -> %2 bleibt in derselben Sprache").arg(from).arg(to));
        // With entries 1 and 2 and only the link 1 -> 2, this reports the missing direction, and
        // the loop below reports entry 2 as untranslated, because only the "from" side counts as
        // translated.
        if (!links.contains({to, from}))
            add(QStringLiteral("Die Übersetzung %1 -> %2 hat keine Gegenrichtung").arg(from).arg(to));
    }
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (!translated.contains(entry.key()))
            add(QStringLiteral("Wörterbuch %1 \"%2\" hat keine Übersetzung")
                    .arg(entry.key())
                    .arg(entry.value().second));
    }
}

// Takes the link targets out of each stored PDF and resolves them by name through m_names, so an
// upper-case comparison decides, as it does for duplicate names.
void TContentChecker::pdfLinks() {
    QSqlQuery query =
        m_sql.Select(QStringLiteral("SELECT id, name, val FROM content WHERE idcontenttype = ? ORDER BY id"),
                     {ContentTypeId(QStringLiteral("PDF"))});
    while (query.next()) {
        for (const QString& target : PdfUriTargets(query.value(2).toByteArray())) {
            // A shipped document links only to content: a web page may be gone by the time it is read.
            const std::optional<QString> name = ContentLinkName(target);
            // No value means the target is not a content link at all; a content link with an
            // unknown name gets the other finding.
            if (!name)
                add(QStringLiteral("Inhalt %1 \"%2\" enthält den Verweis \"%3\", der keinen Inhalt nennt")
                        .arg(query.value(0).toInt())
                        .arg(query.value(1).toString(), target));
            else if (!m_names.contains(name->toUpper()))
                add(QStringLiteral("Inhalt %1 \"%2\" verweist auf den fehlenden Inhalt \"%3\"")
                        .arg(query.value(0).toInt())
                        .arg(query.value(1).toString(), *name));
        }
    }
}

// Searches the text of the catalogue entries for picture references and checks their ids against
// m_types, which Run has filled from the content database.
void TContentChecker::Library(const QString& library) {
    TContentSql parts(library, true);
    // The word boundary keeps longer identifiers that merely end in one of the two names from
    // matching. The first group goes into the finding, the second is the id.
    static const QRegularExpression reference(QStringLiteral("\\b(PictureID|SectionalDrawingID) = (-?\\d+)"));
    QSqlQuery query =
        parts.Select(QStringLiteral("SELECT Description, ContentW, Content FROM Catalogue ORDER BY ID"));
    while (query.next()) {
        const QString text = query.value(1).toString() + query.value(2).toString();
        for (auto match = reference.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const int id = found.captured(2).toInt();
            // Ids of 0 and below are passed over as naming no picture. "PictureID = 12" is a
            // finding when item 12 is missing (type 0) or is a PDF (type 1), since JPG has the id
            // 3.
            if (id > 0 && m_types.value(id) != ContentTypeId(QStringLiteral("JPG")))
                add(QStringLiteral("Eintrag \"%1\": %2 = %3 ist kein JPEG-Inhalt")
                        .arg(query.value(0).toString(), found.captured(1))
                        .arg(id));
        }
    }
}

} // namespace

QStringList CheckContentDatabase(const QString& database, const QString& library) {
    // Tested before opening, so that a wrong path or a folder is named in a message of its own.
    if (!QFileInfo(database).isFile())
        throw EContentToolError(QStringLiteral("Die Datenbank %1 fehlt").arg(database));
    TContentSql sql(database, true);
    TContentChecker checker(sql);
    checker.Run();
    if (!library.isEmpty())
        checker.Library(library);
    return checker.Findings();
}
