/*
 * Reads the teaching material from an SQLite file: it builds the teaching menu, resolves menu tags
 * and names to content ids, and hands an item's bytes to the installed viewer opener.
 * OpenContentDatabase must succeed first; it reports an unreadable file in a message and returns
 * false, whereas the later statements go through run and raise EContentDatabaseError. A menu
 * action carries only a signed tag set by readMenu, and ContentIdOfMenuItem reads the sign to
 * choose the table.
 */
#include "ui/content/MainDataModule.h"

#include "ui/DatabaseMessages.h"
#include "ui/SqlUpperFunction.h"
#include "ui/UiServices.h"
#include "ui/WaitCursor.h"

#include "cad/utils/Utils.h"
#include "ui/MessageBoxService.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <climits>
#include <optional>
#include <utility>

// The constructor does not set this pointer; it stays null until it is assigned from outside the
// class.
TMainDataModule* MainDataModule = nullptr;

namespace {

// The tables of the teaching menu and the content, in the order in which they are opened.
const char* const menuTables[] = {"lang",    "mainmenudisplay", "mainmenu",
                                  "content", "submenudisplay",  "submenu"};

// An integer column's value; NULL, text that is no number and numbers beyond an int (SQLite stores 64 bits)
// are no id.
int integerOf(const QVariant& value) {
    // Read as 64 bits first, so that a large number is refused rather than cut: 3000000000 gives
    // 0, not a negative id. Callers take 0 as "none".
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    return ok && number >= INT_MIN && number <= INT_MAX ? int(number) : 0;
}

QStringList contentTables() {
    QStringList tables;
    for (const char* table : menuTables)
        tables.append(QLatin1String(table));
    return tables;
}

} // namespace

// Qt keeps connections in one global list by name, and adding a name again replaces the older
// connection. The object's address in the name keeps two modules apart.
TMainDataModule::TMainDataModule(QObject* parent)
    : QObject(parent), m_connectionName(QStringLiteral("MainDataModule-%1").arg(quintptr(this), 0, 16)),
      m_dictionaryQuery(new QSqlQueryModel(this)) {}

TMainDataModule::~TMainDataModule() {
    CloseContentDatabase();
}

QString TMainDataModule::DatabaseFolder() const {
    return m_folder.isEmpty() ? GetExePath() : m_folder;
}

void TMainDataModule::SetDatabaseFolder(const QString& folder) {
    // DatabasePath simply joins folder and file name, so the folder must end in a slash: "/data"
    // is stored as "/data/". An empty folder stays empty, which makes DatabaseFolder fall back to
    // GetExePath.
    m_folder = folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString TMainDataModule::DatabasePath() const {
    return DatabaseFolder() + DatabaseFileName();
}

// --- Connection ---

bool TMainDataModule::OpenContentDatabase(bool readOnly) {
    // An open connection is kept as it is, so readOnly counts only in the call that really opens
    // the file.
    if (IsConnected())
        return true;
    const QString path = DatabasePath();
    // Without its file the program runs without the teaching material, as it was installed.
    if (!QFileInfo(path).isFile())
        return false;
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_database.setDatabaseName(path);
    // Connection options take effect only when set before open.
    if (readOnly)
        m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    // An empty file, or one of another program, opens as well: only the content tables make it ours.
    if (!m_database.open() || !RegisterSqlUpperFunction(m_database) ||
        !HasTables(m_database, contentTables())) {
        // Closing comes before the message, so that the module is already disconnected while the
        // message box is open.
        CloseContentDatabase();
        reportOnce(UnreadableDatabaseMessage(path));
        return false;
    }
    return true;
}

void TMainDataModule::reportOnce(const QString& message) {
    if (m_reported.contains(message))
        return;
    // Remembered before it is shown, so that a second attempt made while the box is open stays
    // silent. The text is the key: a different path or message is reported anew.
    m_reported.insert(message);
    MessageBoxes().ShowError(nullptr, message);
}

void TMainDataModule::CloseContentDatabase() {
    // The query model must let go of its result before the connection is closed and removed.
    m_dictionaryQuery->clear();
    m_tablesOpen = false;
    if (!m_database.isValid())
        return;
    m_database.close();
    // removeDatabase needs every handle to the connection released, so the member is replaced by
    // an empty one first. With no connection the method has returned already, so calling it again
    // does no harm.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool TMainDataModule::IsConnected() const {
    return m_database.isOpen();
}

void TMainDataModule::OpenTables() {
    // "limit 0" fetches no rows but still fails on a missing table, so m_tablesOpen becomes true
    // only when all six statements have succeeded.
    for (const char* table : menuTables)
        run(QStringLiteral("select * from %1 limit 0").arg(QLatin1String(table)));
    m_tablesOpen = true;
}

void TMainDataModule::CloseTables() {
    m_tablesOpen = false;
}

// --- Statements ---

QSqlQuery TMainDataModule::run(const QString& sql, const QVariantList& values) const {
    // The values are bound to the question marks in their order. The returned query has been
    // executed and stands before its first row, so callers begin with next(). Without an open
    // connection prepare fails and raises; a caller that must not raise checks IsConnected first,
    // as LoadContent does.
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EContentDatabaseError(FailedDatabaseAccessMessage(DatabasePath(), query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw EContentDatabaseError(FailedDatabaseAccessMessage(DatabasePath(), query.lastError()));
    return query;
}

int TMainDataModule::firstInteger(const QString& sql, const QVariantList& values) const {
    QSqlQuery query = run(sql, values);
    // No row, NULL and an unusable number all give 0.
    return query.next() ? integerOf(query.value(0)) : 0;
}

// --- Teaching menu ---

bool TMainDataModule::HasMenus(int language) {
    // The join counts only main items with a caption in this language, so rows without one do not
    // make a menu.
    return firstInteger(QStringLiteral("select count(*) cnt from mainmenu mm join mainmenudisplay mmd "
                                       "on mm.id=mmd.idmainmenu where idlang=?"),
                        {language}) >= 1;
}

std::optional<std::pair<int, QString>> TMainDataModule::caption(const char* table, const char* key,
                                                                const QVariant& id, int language) const {
    // The id returned is that of the caption row, not of the menu item; it becomes the tag. Of
    // several captions in one language the lowest id wins. Table and column names cannot be bound,
    // so they are put into the text, and callers pass only fixed names.
    QSqlQuery query = run(QStringLiteral("select id, stringcontent from %1 where %2=? and idlang=? "
                                         "order by id limit 1")
                              .arg(QLatin1String(table), QLatin1String(key)),
                          {id, language});
    if (!query.next())
        return std::nullopt;
    return std::pair{query.value(0).toInt(), query.value(1).toString()};
}

QList<TMainDataModule::TMenuEntry> TMainDataModule::readMenu(int language) const {
    QList<TMenuEntry> entries;
    QSqlQuery mainItems = run(QStringLiteral("select id, name from mainmenu order by sequence, id"));
    while (mainItems.next()) {
        if (mainItems.value(1).toString() == QLatin1String("-")) {
            entries.append({SeparatorTag, QStringLiteral("-"), false, {}});
            continue;
        }
        const auto display = caption("mainmenudisplay", "idmainmenu", mainItems.value(0), language);
        // A main item without a caption in this language is left out together with its sub-items.
        if (!display)
            continue;
        TMenuEntry entry{display->first, display->second, true, {}};
        // The sub-items follow their main item's index, that is in the order of their rows.
        QSqlQuery subItems = run(QStringLiteral("select id from submenu where idmainmenu=? order by id"),
                                 {mainItems.value(0)});
        while (subItems.next()) {
            // One sub-item row is enough to stop the main item from opening content, even if no
            // sub-item has a caption in this language.
            entry.opensContent = false;
            // Main and sub-items take their ids from different tables, so the sign tells them
            // apart: caption row 7 of a main item gives tag 7, caption row 12 of a sub-item gives
            // -12.
            if (const auto subDisplay = caption("submenudisplay", "idsubmenu", subItems.value(0), language))
                entry.subItems.append({-subDisplay->first, subDisplay->second});
        }
        entries.append(entry);
    }
    return entries;
}

void TMainDataModule::BuildContentMenu(QMenu* parent, QAction* action,
                                       const std::function<void(QAction*)>& onClick, int language) {
    // -1 asks for the user's primary language and falls back when that has no menus. A language
    // named explicitly is used as it is, even if the menu turns out empty.
    int chosen = language == -1 ? GetPrimaryLanguage() : language;
    if (language == -1 && !HasMenus(chosen))
        chosen = FallbackLanguage;
    // The entries are read before the old menu is cleared, so a failing statement raises and
    // leaves the menu as it was.
    const QList<TMenuEntry> entries = readMenu(chosen);
    ClearContentMenu(parent);
    if (action)
        parent->addAction(action);
    const auto item = [&onClick](QAction* added, int tag, bool opensContent) {
        added->setData(tag);
        // The inner lambda copies onClick, since the parameter is gone by the time of a click. The
        // action is also the receiver, so the connection ends with it.
        if (opensContent && onClick)
            QObject::connect(added, &QAction::triggered, added, [onClick, added] { onClick(added); });
    };
    for (const TMenuEntry& entry : entries) {
        if (entry.tag == SeparatorTag) {
            // The caption "-" only marks the row; a separator with a text would show it as a heading.
            item(parent->addSeparator(), entry.tag, false);
        } else if (entry.subItems.isEmpty()) {
            item(parent->addAction(entry.caption), entry.tag, entry.opensContent);
        } else {
            QMenu* subMenu = parent->addMenu(entry.caption);
            item(subMenu->menuAction(), entry.tag, false);
            for (const auto& [tag, subCaption] : entry.subItems)
                item(subMenu->addAction(subCaption), tag, true);
        }
    }
}

void TMainDataModule::ClearContentMenu(QMenu* menu) {
    menu->clear();
    // A submenu is the menu's child, not its action's: clear() leaves it behind.
    qDeleteAll(menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
}

// Turns a tag back into the content id: 7 looks up row 7 of MainMenuDisplay, -12 looks up row 12
// of SubMenuDisplay. A separator, or a caption row without content, gives 0.
int TMainDataModule::ContentIdOfMenuItem(int tag) {
    if (tag == SeparatorTag)
        return 0;
    // A 64-bit id, so that the smallest tag has its negation too.
    const bool subItem = tag <= 0;
    const qint64 id = subItem ? -qint64(tag) : qint64(tag);
    return firstInteger(
        QStringLiteral("select md.idcontent from %1 md where md.id=?")
            .arg(subItem ? QLatin1String("SubMenuDisplay") : QLatin1String("MainMenuDisplay")),
        {id});
}

// --- Content ---

int TMainDataModule::ContentIdByName(const QString& name) {
    // Both sides are put in upper case, the column by the SQL function registered on opening and
    // the name by Qt, so case does not matter. If several items match, the lowest id is taken.
    return firstInteger(QStringLiteral("select id from content where %1(name)=? order by id limit 1")
                            .arg(QLatin1String(SqlUpperFunction)),
                        {name.toUpper()});
}

bool TMainDataModule::LoadContent(int id, QByteArray& data, int& type, QString& name) {
    // On false the output arguments are left untouched.
    if (!IsConnected())
        return false;
    QSqlQuery query = run(QStringLiteral("select name, idcontenttype, val from content where id=?"), {id});
    if (!query.next())
        return false;
    // The wait cursor lasts until this method returns, so it is gone before ShowContent opens a
    // modal viewer.
    const TWaitCursor wait;
    data = query.value(2).toByteArray();
    type = integerOf(query.value(1));
    name = query.value(0).toString();
    return true;
}

void TMainDataModule::ShowContent(int id) {
    QByteArray data;
    int type = 0;
    QString name;
    // The range check relies on the content types being numbered without gaps from ctPdf to
    // ctMpeg; a type read as 0 for want of a usable number is not meant to open anything.
    if (!LoadContent(id, data, type, name) || type < ctPdf || type > ctMpeg)
        return;
    // Without an installed opener nothing is shown.
    if (const TContentViewerOpener& opener = UiServices().ContentViewerOpener)
        opener(this, type, name, data);
}

int TMainDataModule::GetHelpContentId() {
    const QString sql = QStringLiteral("select idcontent from help where idlang = ?");
    const int id = firstInteger(sql, {GetPrimaryLanguage()});
    // An id of 0 counts as no help, so an entry without content also leads to the fallback
    // language.
    return id != 0 ? id : firstInteger(sql, {FallbackLanguage});
}

QList<TMainDataModule::TFilm> TMainDataModule::Films() {
    QList<TFilm> films;
    // The order by id is only the order of the list; the film window sorts its grid by name.
    QSqlQuery query =
        run(QStringLiteral("select id, name from content where idcontenttype=? order by id"), {int(ctMpeg)});
    while (query.next())
        films.append({query.value(0).toInt(), query.value(1).toString()});
    return films;
}
