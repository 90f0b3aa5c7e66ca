#pragma once

// The content data module (MainDataModule): the teaching material that comes with the program (PDF
// documents, pictures, films, the teaching menu per language, the dictionary and the help document) in the
// read-only content database. It exists for the run, created by the start-up before the library modules and
// freed with the application's windows.
//
// The database is the SQLite file "zel_booksd.ABS" in the program folder, reached through a connection of
// the module's own and opened read-only; every value reaches its statement as a bound parameter. A missing
// file leaves the module unconnected without a word, an unreadable one (no database, or without the
// content tables) after one message per run, and the start goes on without the teaching menu. Any other
// failure of the database engine is an EContentDatabaseError with a German message naming the file.

#include "cad/core/Errors.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

class QAction;
class QMenu;
class QSqlQuery;
class QSqlQueryModel;

// A statement on the content database failed; the message is the engine's.
class EContentDatabaseError : public EZelError {
public:
    using EZelError::EZelError;
};

class TMainDataModule : public QObject {
    Q_OBJECT
public:
    // One film of the content database, as the film window lists it.
    struct TFilm {
        int id = 0;
        QString name;
    };
    // Content types (content.idcontenttype).
    enum TContentType { ctPdf = 1, ctBitmap = 2, ctJpeg = 3, ctPng = 4, ctMpeg = 5 };

    // The tag of a separator of the teaching menu; it leads to no content.
    static constexpr int SeparatorTag = 2147483647;
    // The language whose rows stand in for a language without any.
    static constexpr int FallbackLanguage = 7;
    static QString DatabaseFileName() { return QStringLiteral("zel_booksd.ABS"); }

    explicit TMainDataModule(QObject* parent = nullptr);
    ~TMainDataModule() override;

    // The folder in which the database file is looked for, with a trailing "/": the program folder unless
    // another was set (a test's).
    QString DatabaseFolder() const;
    void SetDatabaseFolder(const QString& folder);
    QString DatabasePath() const;

    // Opens the content database when its file exists and holds the tables of the teaching menu and the
    // content; answers whether it is connected. A missing file leaves it unconnected without a word; a file
    // that cannot be read as the content database shows its message the first time it happens in the run.
    bool OpenContentDatabase(bool readOnly);
    void CloseContentDatabase();
    bool IsConnected() const;
    // The module's connection (for the dictionary's query); not open while the module is unconnected.
    QSqlDatabase Database() const { return m_database; }
    // The dictionary window's query, on the module's connection; emptied when the database closes.
    QSqlQueryModel* DictionaryQuery() const { return m_dictionaryQuery; }

    // Checks that the tables lang, mainmenudisplay, mainmenu, content, submenudisplay and submenu can be
    // read, in this order; a failing one raises EContentDatabaseError.
    void OpenTables();
    void CloseTables();
    bool TablesOpen() const { return m_tablesOpen; }

    // Fills parent with the teaching menu of language (-1: the user interface's, with the German rows
    // when it has none): first `action` when given, then the main items in sequence order, a main item
    // with its sub-items as a submenu. Every item carries its tag as data(); items that open content call
    // onClick with themselves. The old items are replaced only when every row could be read.
    void BuildContentMenu(QMenu* parent, QAction* action, const std::function<void(QAction*)>& onClick,
                          int language = -1);
    // Removes every item and submenu of menu.
    static void ClearContentMenu(QMenu* menu);
    // Whether language has a caption for at least one main item.
    bool HasMenus(int language);
    // The content behind a menu tag (positive: a main item's caption row, else minus a sub-item's); 0 when
    // there is none.
    int ContentIdOfMenuItem(int tag);

    // The id of the content item whose name equals `name` without regard to case; 0 when there is none.
    int ContentIdByName(const QString& name);
    // Reads content item `id`: its bytes, type and name; false when there is no such item (or no database).
    bool LoadContent(int id, QByteArray& data, int& type, QString& name);
    // Opens content item `id` in its viewer; an unknown id or type shows nothing.
    void ShowContent(int id);
    // The help document of the user interface's language, else the German one; 0 when there is none.
    int GetHelpContentId();
    // Every film (content type 5) of the database.
    QList<TFilm> Films();

private:
    // One item of the teaching menu as read from the database, before any menu item is made.
    struct TMenuEntry {
        int tag = 0;
        QString caption;
        // The main item has no submenu rows at all, so it opens content itself.
        bool opensContent = false;
        QList<std::pair<int, QString>> subItems;
    };
    QList<TMenuEntry> readMenu(int language) const;
    // The id and caption of the first caption row in language of the row id (its key column named key).
    std::optional<std::pair<int, QString>> caption(const char* table, const char* key, const QVariant& id,
                                                   int language) const;
    // Runs sql with the values bound in order; raises the engine's error when it fails.
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row of sql as an integer; 0 when there is no row or it is NULL.
    int firstInteger(const QString& sql, const QVariantList& values = {}) const;
    void reportOnce(const QString& message);

    QString m_folder;
    QString m_connectionName;
    QSqlDatabase m_database;
    QSqlQueryModel* m_dictionaryQuery = nullptr;
    bool m_tablesOpen = false;
    QSet<QString> m_reported;
};

// The content data module while the start-up context holds it; not owned.
extern TMainDataModule* MainDataModule;
