/*
 * Lets a test fill a content database and then run the content module on it. The writer's inserts
 * return row ids, which the test passes on: a content id goes into a caption, a menu item's id
 * into its captions and sub items. The writer must be destroyed before the module reads the file,
 * since its destructor closes the connection. The fixture puts its module and a recording viewer
 * opener in the global places for one test, and what the program asks to show is gathered in a
 * list.
 */
#pragma once

// Content tests: a writer of content databases (the tables of the program's content database in a SQLite
// file, filled row by row through a connection of its own, closed again before the module opens the file)
// and a fixture whose content module looks for its database in the test's program folder and whose viewers
// are a recording fake.

#include "cad/utils/ScopedValue.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/UiServices.h"
#include "ui/content/MainDataModule.h"

#include <QByteArray>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The connection name is fixed, so only one writer may live at a time; a second would take over
// the connection of the first.
class ContentDatabaseWriter {
public:
    explicit ContentDatabaseWriter(const QString& path) {
        {
            // The handle lives in a block of its own, because removeDatabase in the destructor
            // expects no QSqlDatabase object for the connection to be left. SQLite creates the
            // file on opening if it is not there, but not its folder.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName());
            database.setDatabaseName(path);
            EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
        }
        // The statements have no "if not exists", so path must not already hold these tables; a
        // second writer on the same file fails its expectations.
        for (const char* table :
             {"create table lang (id integer primary key autoincrement, idlang integer not null, "
              "name text not null)",
              "create index lang_idx1 on lang (name)",
              "create table mainmenu (id integer primary key autoincrement, name text not null, shortcut "
              "text, "
              "sequence integer)",
              "create index mainmenu_idx1 on mainmenu (sequence)",
              "create table mainmenudisplay (id integer primary key autoincrement, idmainmenu integer not "
              "null, "
              "idlang integer not null, stringcontent text not null, idcontent integer)",
              "create index mainmenudisplay_idx1 on mainmenudisplay (idmainmenu)",
              "create table submenu (id integer primary key autoincrement, idmainmenu integer not null, "
              "name text not null, shortcut text, sequence integer)",
              "create index submenu_idx1 on submenu (idmainmenu)",
              "create index submenu_idx2 on submenu (sequence)",
              "create table submenudisplay (id integer primary key autoincrement, idsubmenu integer not "
              "null, "
              "idlang integer not null, stringcontent text, idcontent integer)",
              "create index submenudisplay_idx1 on submenudisplay (idsubmenu)",
              "create table content (id integer primary key autoincrement, name text not null, "
              "idcontenttype integer not null, val blob not null)",
              "create table contenttype (id integer primary key autoincrement, name text not null)",
              "create table help (idlang integer, idcontent integer)",
              "create table dictionary (id integer primary key autoincrement, idlang integer, item text, "
              "upperitem text)",
              "create table crossdictionary (iddict1 integer, iddict2 integer)"})
            insert(QString::fromLatin1(table), {});
    }
    // The temporary handle is gone at the end of the first statement, before the connection is
    // removed. The false keeps the lookup from opening the connection again.
    ~ContentDatabaseWriter() {
        QSqlDatabase::database(connectionName(), false).close();
        QSqlDatabase::removeDatabase(connectionName());
    }
    // A copy would share the one named connection and close it under the other.
    ContentDatabaseWriter(const ContentDatabaseWriter&) = delete;
    ContentDatabaseWriter& operator=(const ContentDatabaseWriter&) = delete;

    // Returns the new row's id, to be given as contentId to the caption and help calls.
    int content(const QString& name, int type, const QByteArray& bytes) {
        return insert("insert into content (name, idcontenttype, val) values (?, ?, ?)", {name, type, bytes});
    }
    int mainItem(const QString& name, int sequence) {
        return insert("insert into mainmenu (name, sequence) values (?, ?)", {name, sequence});
    }
    // A caption row; contentId empty stores NULL.
    int mainCaption(int mainItem, int language, const QString& caption, std::optional<int> contentId) {
        return insert("insert into mainmenudisplay (idmainmenu, idlang, stringcontent, idcontent) values "
                      "(?, ?, ?, ?)",
                      {mainItem, language, caption, nullable(contentId)});
    }
    // mainItem is the id that the method of that name returned, not its sequence number.
    int subItem(int mainItem, const QString& name, int sequence) {
        return insert("insert into submenu (idmainmenu, name, sequence) values (?, ?, ?)",
                      {mainItem, name, sequence});
    }
    int subCaption(int subItem, int language, const QString& caption, std::optional<int> contentId) {
        return insert("insert into submenudisplay (idsubmenu, idlang, stringcontent, idcontent) values "
                      "(?, ?, ?, ?)",
                      {subItem, language, caption, nullable(contentId)});
    }
    void help(int language, int contentId) {
        insert("insert into help (idlang, idcontent) values (?, ?)", {language, contentId});
    }

private:
    static QString connectionName() { return QStringLiteral("ContentDatabaseWriter"); }
    // An int variant without a value is bound as NULL: 7 is stored as 7, an empty optional as NULL
    // and not as 0.
    static QVariant nullable(std::optional<int> value) {
        return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
    }
    // Runs any one statement, the table creation included, and binds values to the question marks
    // in their order. The expectations do not end the function, as it has to return a value; after
    // a failure the returned id means nothing. In a new table the first row gets id 1.
    int insert(const QString& sql, const QVariantList& values) {
        QSqlQuery query(QSqlDatabase::database(connectionName(), false));
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (const QVariant& value : values)
            query.addBindValue(value);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        return query.lastInsertId().toInt();
    }
};

class ContentTest : public UiTest {
protected:
    // What the fake viewers were asked to show.
    struct Shown {
        // Kept only to be compared; the list does not own it.
        QObject* owner = nullptr;
        int type = 0;
        QString name;
        QByteArray data;
    };

    void SetUp() override {
        UiTest::SetUp();
        // SQLite does not create folders, so this one must exist before a writer opens a file in
        // it.
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        m_module = std::make_unique<TMainDataModule>();
        // The folder is set before the module becomes reachable through the global pointer, so no
        // one can ask it for a database elsewhere.
        m_module->SetDatabaseFolder(programFolder());
        MainDataModule = m_module.get();
        // Replaces the program's opener until m_opener is reset. The lambda holds this, so it must
        // not outlive the fixture.
        m_opener.emplace(UiServices().ContentViewerOpener,
                         [this](QObject* owner, int type, const QString& name, const QByteArray& data) {
                             shown.append({owner, type, name, data});
                         });
    }
    // The main window goes first, while the module and the opener it may use still exist.
    // UiTest::TearDown frees it again, which then does nothing. The global pointer is cleared
    // before the module is destroyed, so it never points to a dead object.
    void TearDown() override {
        freeMainForm();
        m_opener.reset();
        MainDataModule = nullptr;
        m_module.reset();
        UiTest::TearDown();
    }

    QString programFolder() const { return home(QStringLiteral("program")); }
    QString databasePath() const { return programFolder() + QStringLiteral("/zel_booksd.ABS"); }
    // A content database in which `table` is missing, as in a damaged file.
    void writeDatabaseWithout(const QString& table) {
        { ContentDatabaseWriter writer(databasePath()); }
        {
            // A second connection name, with its handle again confined to a block so that it is
            // gone before removeDatabase. The writer's own connection has already been closed.
            QSqlDatabase database =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
            database.setDatabaseName(databasePath());
            ASSERT_TRUE(database.open());
            // A table name cannot be bound as a value, so it is put into the statement's text.
            QSqlQuery(database).exec(QStringLiteral("drop table ") + table);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("drop"));
    }
    // Valid only between SetUp and TearDown.
    TMainDataModule& module() { return *m_module; }
    // The error boxes shown so far.
    QStringList errors() { return boxes().Texts(QStringLiteral("ShowError")); }

    QList<Shown> shown;
    std::unique_ptr<TMainDataModule> m_module;
    std::optional<TScopedValue<TContentViewerOpener>> m_opener;
};
