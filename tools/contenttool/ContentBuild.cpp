/*
 * Builds a SQLite database from a manifest, a menu, a dictionary and the content files the
 * manifest names. BuildContentDatabase first has readData gather and check the input in memory, so
 * bad input stops the build before a file is written. The writers then fill a temporary file,
 * which takes the place of the output at the end. The tables declare no foreign keys: rows fit
 * together because the writers count the ids along with their inserts, which needs empty tables
 * and the insert order kept.
 */
#include "tools/contenttool/ContentBuild.h"

#include "tools/contenttool/ContentDictionary.h"
#include "tools/contenttool/ContentManifest.h"
#include "tools/contenttool/ContentMenu.h"
#include "tools/contenttool/ContentSql.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <exception>
#include <optional>

namespace {

// A manifest entry with the whole content of its file; loadItems lets no empty bytes through.
struct TLoadedItem {
    TContentItem item;
    QByteArray bytes;
};

// What goes into the database, read and checked.
struct TContentData {
    QList<TLoadedItem> items;
    // Already filtered by keptItem, so the content ids in it belong to items that are built, or
    // are 0.
    QList<TContentMenuItem> menu;
    QList<THelpDocument> help;
    QList<TDictionaryPair> dictionary;
};

// Reads the files of the types that are not skipped, in manifest order. The file of a skipped item
// is not opened, so it may be missing.
QList<TLoadedItem> loadItems(const TContentManifest& manifest, const QSet<int>& skipped,
                             const QString& folder) {
    QList<TLoadedItem> items;
    for (const TContentItem& item : manifest.Items()) {
        if (skipped.contains(item.type))
            continue;
        const QString path = QDir(folder).filePath(item.file);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            FailAtLine(manifest.FileName(), item.line, QStringLiteral("die Datei %1 fehlt").arg(path));
        TLoadedItem loaded{item, file.readAll()};
        if (loaded.bytes.isEmpty())
            FailAtLine(manifest.FileName(), item.line, QStringLiteral("die Datei %1 ist leer").arg(path));
        items.append(loaded);
    }
    return items;
}

// The content id checked against the manifest: whether the item is built (false: its type is skipped).
bool contentIncluded(int id, const TContentManifest& manifest, const QSet<int>& skipped,
                     const QString& fileName, int line) {
    // Find gives null for an unknown id. The dereference further down relies on FailAtLine not
    // returning.
    const TContentItem* item = manifest.Find(id);
    if (!item)
        FailAtLine(fileName, line,
                   QStringLiteral("der Inhalt %1 steht nicht in %2").arg(id).arg(manifest.FileName()));
    return !skipped.contains(item->type);
}

// The item without what opens skipped content; empty when nothing of it is left.
std::optional<TContentMenuItem> keptItem(const TContentMenuItem& item, const TContentManifest& manifest,
                                         const QSet<int>& skipped, const QString& fileName) {
    // One caption is enough to drop the item in every language, together with its sub-items.
    // Content 0 means that the caption opens nothing, so it is not looked up.
    for (const TMenuCaption& caption : item.captions) {
        if (caption.content != 0 && !contentIncluded(caption.content, manifest, skipped, fileName, item.line))
            return std::nullopt;
    }
    // The copy keeps name, line and captions; the sub-items are added again one by one as far as
    // they survive the same test.
    TContentMenuItem kept = item;
    kept.subItems.clear();
    for (const TContentMenuItem& sub : item.subItems) {
        if (const auto keptSub = keptItem(sub, manifest, skipped, fileName))
            kept.subItems.append(*keptSub);
    }
    // An item that had sub-items and lost them all goes too, while one that never had any stays.
    // With three sub-items of which two are skipped, the item stays with one.
    if (!item.subItems.isEmpty() && kept.subItems.isEmpty())
        return std::nullopt;
    return kept;
}

TContentData readData(const TContentBuild& build) {
    const TContentManifest manifest = TContentManifest::Read(build.manifest);
    const TContentMenu menu = TContentMenu::Read(build.menu);
    const TContentDictionary dictionary = TContentDictionary::Read(build.dictionary);
    QSet<int> skipped;
    for (const QString& type : build.skipTypes) {
        // ContentTypeId gives 0 for a name it does not know, so a mistyped type stops the build
        // instead of skipping nothing.
        if (ContentTypeId(type) == 0)
            throw EContentToolError(QStringLiteral("unbekannte Art \"%1\" zum Weglassen").arg(type));
        skipped.insert(ContentTypeId(type));
    }
    TContentData data;
    for (const TContentMenuItem& item : menu.Items()) {
        if (const auto kept = keptItem(item, manifest, skipped, menu.FileName()))
            data.menu.append(*kept);
    }
    for (const THelpDocument& help : menu.HelpDocuments()) {
        // Unlike a menu item, a help document is not dropped silently: skipping its type is an
        // error.
        if (!contentIncluded(help.content, manifest, skipped, menu.FileName(), help.line))
            FailAtLine(menu.FileName(), help.line,
                       QStringLiteral("die Hilfe %1 wird weggelassen").arg(help.content));
    }
    // Can be taken over whole, since the loop has stopped the build at any document that is not
    // built.
    data.help = menu.HelpDocuments();
    data.dictionary = dictionary.Pairs();
    // Last, so that errors in the menu and help references show up before the content files are
    // read.
    data.items = loadItems(manifest, skipped, build.inputs);
    return data;
}

// Content 0 becomes a typed null, stored as NULL in idcontent, so no row points to a content 0.
QVariant contentOrNull(int content) {
    return content ? QVariant(content) : QVariant(QMetaType::fromType<int>());
}

// The ids are not read back from the database but counted along. If the first main item has two
// sub-items and the second has one, submenu gets ids 1, 2, 3 with idmainmenu 1, 1, 2 and sequence
// 1, 2, 1.
void writeMenu(TContentSql& sql, const QList<TContentMenuItem>& menu) {
    struct TSubItem {
        int mainId;
        int sequence;
        const TContentMenuItem* item;
    };
    // Holds pointers into menu, which therefore must not change until the second loop is done.
    QList<TSubItem> subItems;
    int sequence = 0;
    for (const TContentMenuItem& item : menu) {
        sql.Run(QStringLiteral("INSERT INTO mainmenu (name, sequence) VALUES (?, ?)"),
                {item.name, ++sequence});
        // The table starts empty and gets one row per pass, so the automatic id equals the
        // sequence. Dropped items are no longer in the list and leave no gap.
        const int mainId = sequence;
        for (const TMenuCaption& caption : item.captions)
            sql.Run(
                QStringLiteral("INSERT INTO mainmenudisplay (idmainmenu, idlang, stringcontent, idcontent) "
                               "VALUES (?, ?, ?, ?)"),
                {mainId, caption.language, caption.caption, contentOrNull(caption.content)});
        int subSequence = 0;
        for (const TContentMenuItem& sub : item.subItems)
            subItems.append({mainId, ++subSequence, &sub});
    }
    // Per main item in sequence order, so that the order of the rows and of the sequence agree.
    int subId = 0;
    for (const TSubItem& sub : subItems) {
        // Runs on across the main items, whereas sub.sequence starts again at 1 for each.
        ++subId;
        sql.Run(QStringLiteral("INSERT INTO submenu (idmainmenu, name, sequence) VALUES (?, ?, ?)"),
                {sub.mainId, sub.item->name, sub.sequence});
        for (const TMenuCaption& caption : sub.item->captions)
            sql.Run(QStringLiteral("INSERT INTO submenudisplay (idsubmenu, idlang, stringcontent, idcontent) "
                                   "VALUES (?, ?, ?, ?)"),
                    {subId, caption.language, caption.caption, contentOrNull(caption.content)});
    }
}

// Each pair takes two ids, German odd and English even: the first pair gets 1 and 2, the second 3
// and 4. The inner loop must insert German first, or the links in crossdictionary would point to
// the wrong rows. The upper case comes from Qt, which also converts umlauts and turns "ß" into
// "SS"; a search in upperitem has to convert its text the same way.
void writeDictionary(TContentSql& sql, const QList<TDictionaryPair>& pairs) {
    int id = 0;
    for (const TDictionaryPair& pair : pairs) {
        const int german = ++id;
        const int english = ++id;
        for (const auto& [language, item] :
             {std::pair{GermanLanguage, pair.german}, std::pair{EnglishLanguage, pair.english}})
            sql.Run(QStringLiteral("INSERT INTO dictionary (idlang, item, upperitem) VALUES (?, ?, ?)"),
                    {language, item, item.toUpper()});
        // Each direction joins from its own language.
        sql.Run(QStringLiteral("INSERT INTO crossdictionary (iddict1, iddict2) VALUES (?, ?)"),
                {german, english});
        // For the first pair this adds (2, 1) to the (1, 2) above.
        sql.Run(QStringLiteral("INSERT INTO crossdictionary (iddict1, iddict2) VALUES (?, ?)"),
                {english, german});
    }
}

// The schema comes first, as the inserts need its tables.
void writeTables(TContentSql& sql, const TContentData& data) {
    for (const QString& statement : ContentSchema())
        sql.Run(statement);
    sql.Run(QStringLiteral("INSERT INTO lang (idlang, name) VALUES (?, ?), (?, ?)"),
            {GermanLanguage, QStringLiteral("Deutsch"), EnglishLanguage, QStringLiteral("English")});
    // The id is given explicitly, because content.idcontenttype stores the same number. Skipped
    // types get their row as well.
    for (const QString& type : ContentTypeNames())
        sql.Run(QStringLiteral("INSERT INTO contenttype (id, name) VALUES (?, ?)"),
                {ContentTypeId(type), type});
    // Keeps the id from the manifest, by which the menu and help rows refer to the content.
    for (const TLoadedItem& loaded : data.items)
        sql.Run(QStringLiteral("INSERT INTO content (id, name, idcontenttype, val) VALUES (?, ?, ?, ?)"),
                {loaded.item.id, loaded.item.name, loaded.item.type, loaded.bytes});
    writeMenu(sql, data.menu);
    for (const THelpDocument& help : data.help)
        sql.Run(QStringLiteral("INSERT INTO help (idlang, idcontent) VALUES (?, ?)"),
                {help.language, help.content});
    writeDictionary(sql, data.dictionary);
}

// Writes schema and rows in one transaction. A failure leaves by exception, which destroys sql
// before the caller's handler removes the file.
void writeDatabase(const QString& path, const TContentData& data) {
    TContentSql sql(path, false);
    if (!sql.Database().transaction())
        sql.Fail(QStringLiteral("keine Transaktion"));
    writeTables(sql, data);
    if (!sql.Database().commit())
        sql.Fail(QStringLiteral("die Transaktion kann nicht abgeschlossen werden"));
    // Only after the commit, since SQLite refuses VACUUM inside a transaction.
    sql.Run(QStringLiteral("VACUUM"));
}

} // namespace

// The statements in the order they must run, each table before its indexes. The list is built on
// the first call and shared afterwards.
const QStringList& ContentSchema() {
    static const QStringList schema = {
        QStringLiteral(
            "CREATE TABLE lang (id INTEGER PRIMARY KEY AUTOINCREMENT, idlang INTEGER NOT NULL, name TEXT "
            "NOT NULL)"),
        QStringLiteral("CREATE INDEX lang_idx1 ON lang(name)"),
        QStringLiteral(
            "CREATE TABLE mainmenu (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, shortcut "
            "TEXT, sequence INTEGER)"),
        QStringLiteral("CREATE INDEX mainmenu_idx1 ON mainmenu(sequence)"),
        QStringLiteral(
            "CREATE TABLE mainmenudisplay (id INTEGER PRIMARY KEY AUTOINCREMENT, idmainmenu INTEGER NOT "
            "NULL, idlang INTEGER NOT NULL, stringcontent TEXT NOT NULL, idcontent INTEGER)"),
        QStringLiteral("CREATE INDEX mainmenudisplay_idx1 ON mainmenudisplay(idmainmenu)"),
        QStringLiteral(
            "CREATE TABLE submenu (id INTEGER PRIMARY KEY AUTOINCREMENT, idmainmenu INTEGER NOT NULL, "
            "name TEXT NOT NULL, shortcut TEXT, sequence INTEGER)"),
        QStringLiteral("CREATE INDEX submenu_idx1 ON submenu(idmainmenu)"),
        QStringLiteral("CREATE INDEX submenu_idx2 ON submenu(sequence)"),
        QStringLiteral(
            "CREATE TABLE submenudisplay (id INTEGER PRIMARY KEY AUTOINCREMENT, idsubmenu INTEGER NOT "
            "NULL, idlang INTEGER NOT NULL, stringcontent TEXT, idcontent INTEGER)"),
        QStringLiteral("CREATE INDEX submenudisplay_idx1 ON submenudisplay(idsubmenu)"),
        QStringLiteral("CREATE TABLE content (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
                       "idcontenttype INTEGER NOT NULL, val BLOB NOT NULL)"),
        QStringLiteral("CREATE TABLE contenttype (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE help (idlang INTEGER, idcontent INTEGER)"),
        QStringLiteral(
            "CREATE TABLE dictionary (id INTEGER PRIMARY KEY AUTOINCREMENT, idlang INTEGER NOT NULL, "
            "item TEXT NOT NULL, upperitem TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX dictionary_idx1 ON dictionary(idlang, upperitem)"),
        QStringLiteral("CREATE TABLE crossdictionary (iddict1 INTEGER NOT NULL, iddict2 INTEGER NOT NULL)"),
    };
    return schema;
}

// An error while reading or writing the data leaves an existing output as it was, because
// build.out is touched only after writeDatabase has returned.
void BuildContentDatabase(const TContentBuild& build) {
    const TContentData data = readData(build);
    const QString temporary = build.out + QStringLiteral(".new");
    // A file left by an interrupted run would already contain the tables, and CREATE TABLE would
    // fail on them.
    QFile::remove(temporary);
    try {
        writeDatabase(temporary, data);
    } catch (const EContentToolError&) {
        QFile::remove(temporary);
        // SQLite keeps its rollback journal beside the database under this name, and a failed
        // write can leave it there.
        QFile::remove(temporary + QStringLiteral("-journal"));
        throw;
    }
    // QFile::rename does not overwrite, so the old output has to go first. The result needs no
    // check: a missing file is fine, and one that cannot be removed makes the rename fail.
    QFile::remove(build.out);
    if (!QFile::rename(temporary, build.out)) {
        QFile::remove(temporary);
        throw EContentToolError(QStringLiteral("%1 kann nicht geschrieben werden").arg(build.out));
    }
}
