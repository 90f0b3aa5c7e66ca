/*
 * Prepares two empty library folders and a German locale around a test, and gives it helpers that
 * work on SQLite library files without the code under test. A test fills a file with
 * writeSystemLibrary, insertEntry or execute, opens a TZelLibraryDataModule on it with openAt and
 * compares what column, rows or bytesOf return. The writing and reading helpers open a named
 * connection for one call and remove it again, so no connection is shared between them or left
 * open beside the module's own.
 */
#pragma once

// Library tests run in the temporary home of the shell tests with recorded message boxes. They make their own
// library files through a connection of their own, in German unless a test switches the language.

#include "tests/support/WithLocale.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/library/LibraryDataModules.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <optional>

class LibraryTest : public UiTest {
protected:
    // The base class goes first because the folder paths are built with home(). mkpath also
    // creates missing parent folders and succeeds when the folder exists; no library file is
    // written here, so a test starts without one.
    void SetUp() override {
        UiTest::SetUp();
        m_locale.emplace(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_TRUE(QDir().mkpath(programFolder()));
        ASSERT_TRUE(QDir().mkpath(userFolder()));
    }
    // Undoes SetUp in reverse order: the locale object is destroyed while the base fixture is
    // still set up.
    void TearDown() override {
        m_locale.reset();
        UiTest::TearDown();
    }

    QString programFolder() const { return home(QStringLiteral("program")); }
    QString userFolder() const { return home(QStringLiteral("userlib")); }
    QString systemFile() const { return programFolder() + QStringLiteral("/Zel_Parts.ABS"); }
    QString userFile() const { return userFolder() + QStringLiteral("/Zel_User.ABS"); }

    // Switches the user-interface language (7 German, 9 English) for the rest of the test.
    void useLanguage(QLocale::Language language) {
        // The held object is destroyed before its successor is constructed, so the lifetimes of
        // two locale objects do not overlap.
        m_locale.reset();
        m_locale.emplace(QLocale(language));
    }

    // Runs statements on the file through a connection of the test's own; fails the test on an error.
    static void execute(const QString& file, const QStringList& statements) {
        // The name differs from "reader" and "inserter" because addDatabase replaces a connection
        // that already has the given name.
        const QString name = QStringLiteral("fixture");
        {
            // The inner block destroys the database handle and the queries before removeDatabase
            // runs; Qt warns that the connection is still in use when one of them is alive at that
            // point.
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(file);
            ASSERT_TRUE(database.open());
            for (const QString& statement : statements) {
                QSqlQuery query(database);
                // The first failing statement ends the function, so later ones do not run, and its
                // text is printed beside the SQLite error.
                ASSERT_TRUE(query.exec(statement))
                    << statement.toStdString() << ": " << query.lastError().text().toStdString();
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The rows of a statement on the file, each row's values joined by "|" (NULL as "NULL").
    static QStringList rows(const QString& file, const QString& statement) {
        const QString name = QStringLiteral("reader");
        QStringList result;
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(file);
            database.open();
            QSqlQuery query(database);
            // A failure becomes a row of its own, so a comparison with the expected rows prints
            // the reason. The loop below then adds nothing, since next() is false on a query that
            // did not run.
            if (!query.exec(statement))
                result.append(QStringLiteral("error: ") + query.lastError().text());
            while (query.next()) {
                QStringList values;
                // NULL is tested first because toString() would turn it into an empty string. A
                // row (1, NULL, 'A') gives "1|NULL|A"; the text 'NULL' in a column looks the same
                // as a real NULL.
                for (int i = 0; i < query.record().count(); ++i)
                    values.append(query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
                result.append(values.join('|'));
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }

    // A system library with the root "Bauteile" (1), its folders "Ventile" (2) and "Zylinder" (3), and the
    // entries given as (folder, description, content, contentw, parttype, sortorder).
    struct Entry {
        int folder;
        QString description;
        // A QVariant and not a QString, so that a test can pass QVariant() to store SQL NULL.
        QVariant content;
        QVariant contentW;
        QString partType;
        int sortOrder;
    };
    // Call it once per file: CREATE TABLE fails when the table is already there. Folder 2 alone
    // gets a text for language 9, 'Valves'; the other folders have none and CatalogueDisplay stays
    // empty.
    void writeSystemLibrary(const QList<Entry>& entries) {
        QStringList statements{
            "CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, "
            "IDParent INTEGER, SortOrder INTEGER)",
            "CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL, "
            "Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT, parttype TEXT)",
            "CREATE TABLE TreeDisplay (idTree INTEGER, idlang INTEGER, stringcontent TEXT)",
            "CREATE TABLE CatalogueDisplay (idcatalogue INTEGER, idlang INTEGER, stringcontent TEXT)",
            "INSERT INTO Tree VALUES (1, 'Bauteile', NULL, NULL)",
            "INSERT INTO Tree VALUES (2, 'Ventile', 1, 1)",
            "INSERT INTO Tree VALUES (3, 'Zylinder', 1, 2)",
            "INSERT INTO TreeDisplay VALUES (2, 9, 'Valves')"};
        execute(systemFile(), statements);
        // Entries are inserted without an ID, so in the new table they are numbered from 1 in list
        // order: the third entry gets ID 3.
        for (const Entry& entry : entries)
            insertEntry(systemFile(), entry);
    }

    static void insertEntry(const QString& file, const Entry& entry) {
        const QString name = QStringLiteral("inserter");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(file);
            ASSERT_TRUE(database.open());
            QSqlQuery query(database);
            // indexOf gives -1 for a Catalogue table without the column. The entry is then stored
            // without its partType and no error is raised, so the helper serves both table
            // layouts.
            const bool withPartType = database.record(QStringLiteral("Catalogue")).indexOf("parttype") >= 0;
            query.prepare(withPartType
                              ? QStringLiteral("INSERT INTO Catalogue (IDTRee, Description, Content, "
                                               "ContentW, SortOrder, parttype) VALUES (?, ?, ?, ?, ?, ?)")
                              : QStringLiteral("INSERT INTO Catalogue (IDTRee, Description, Content, "
                                               "ContentW, SortOrder) VALUES (?, ?, ?, ?, ?)"));
            // Values are bound by position and must follow the placeholders, not the fields of
            // Entry: sortOrder comes before partType, which stands last so that it can be left
            // out.
            query.addBindValue(entry.folder);
            query.addBindValue(entry.description);
            query.addBindValue(entry.content);
            query.addBindValue(entry.contentW);
            query.addBindValue(entry.sortOrder);
            if (withPartType)
                query.addBindValue(entry.partType);
            ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    static QByteArray bytesOf(const QString& file) {
        QFile in(file);
        // A file that is missing or cannot be opened gives the same empty array as an empty file.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // The module opened with its queries, its folder current and its catalogue read.
    static void openAt(TZelLibraryDataModule& library, int folderId) {
        ASSERT_TRUE(library.Open(false));
        library.OpenQueries();
        moveTo(library, folderId);
    }
    // Calls the timer's handler directly, so the catalogue is read at once and the test need not
    // wait for the timer.
    static void moveTo(TZelLibraryDataModule& library, int folderId) {
        library.SetCurrentFolderId(folderId);
        library.ScrollTimerTimer();
    }
    // Finds the column by its header, ignoring case; of several matches the last one counts. The
    // list has one value per row even when no header matches and index stays -1.
    static QStringList column(const QAbstractItemModel* model, const QString& name) {
        QStringList values;
        int index = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (model->headerData(c, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
                index = c;
        }
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->data(model->index(row, index)).toString());
        return values;
    }

    // Optional, so that the locale is set in SetUp and released in TearDown and not with the
    // fixture's construction and destruction.
    std::optional<WithLocale> m_locale;
};
