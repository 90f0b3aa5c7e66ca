#include "tests/support/ui/FixtureSystemLibrary.h"

#include "ui/library/LibraryDataModules.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {

QList<TFixtureEntry> buildEntries() {
    return {};
}

bool execute(QSqlDatabase& database, const QString& statement, const QVariantList& values = {}) {
    QSqlQuery query(database);
    query.prepare(statement);
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

bool writeTables(QSqlDatabase& database, const QList<TFixtureEntry>& entries) {
    const QStringList tables{
        "CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, IDParent "
        "INTEGER, "
        "SortOrder INTEGER)",
        "CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL, "
        "Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT, parttype TEXT)",
        "CREATE TABLE TreeDisplay (idTree INTEGER, idlang INTEGER, stringcontent TEXT)",
        "CREATE TABLE CatalogueDisplay (idcatalogue INTEGER, idlang INTEGER, stringcontent TEXT)",
        "INSERT INTO Tree VALUES (1, 'Bauteile', NULL, NULL)",
        "INSERT INTO Tree VALUES (2, 'Zylinderteile', 1, 1)",
        "INSERT INTO Tree VALUES (3, 'Ventilteile', 1, 2)"};
    for (const QString& statement : tables) {
        if (!execute(database, statement))
            return false;
    }
    // The rows go in backwards with ascending sort orders, so only the ordered statement lists them in
    // the fixture's order.
    for (int index = int(entries.size()) - 1; index >= 0; --index) {
        const TFixtureEntry& entry = entries[index];
        const int folder = entry.partType.startsWith('C') ? 2 : 3;
        if (!execute(database,
                     "INSERT INTO Catalogue (IDTRee, Description, Content, ContentW, SortOrder, parttype) "
                     "VALUES (?, ?, NULL, ?, ?, ?)",
                     {folder, entry.description, entry.text, index + 1, entry.partType}))
            return false;
    }
    return true;
}

} // namespace

const QList<TFixtureEntry>& TFixtureSystemLibrary::Entries() {
    static const QList<TFixtureEntry> entries = buildEntries();
    return entries;
}

QString TFixtureSystemLibrary::Text(const QString& description) {
    for (const TFixtureEntry& entry : Entries()) {
        if (entry.description == description)
            return entry.text;
    }
    return {};
}

QStringList TFixtureSystemLibrary::Descriptions(const QString& partType) {
    QStringList descriptions;
    for (const TFixtureEntry& entry : Entries()) {
        if (entry.partType == partType)
            descriptions.append(entry.description);
    }
    return descriptions;
}

QString TFixtureSystemLibrary::Write(const QString& folder) {
    return Write(folder, Entries());
}

QString TFixtureSystemLibrary::Write(const QString& folder, const QList<TFixtureEntry>& entries) {
    if (!QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(QStringLiteral("Zel_Parts.ABS"));
    QFile::remove(path);
    const QString connection = QStringLiteral("fixture-system-library");
    bool written = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        if (database.open()) {
            database.transaction();
            written = writeTables(database, entries);
            written = database.commit() && written;
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return written ? path : QString();
}

// --- TFixtureSystemLibraryInstallation ---

TFixtureSystemLibraryInstallation::TFixtureSystemLibraryInstallation()
    : TFixtureSystemLibraryInstallation(TFixtureSystemLibrary::Entries()) {}

TFixtureSystemLibraryInstallation::TFixtureSystemLibraryInstallation(const QList<TFixtureEntry>& entries)
    : m_previous(ZelSystemLibraryDataModule) {
    if (!TFixtureSystemLibrary::Write(m_folder.path(), entries).isEmpty()) {
        m_library = std::make_unique<TZelSystemLibraryDataModule>(nullptr, m_folder.path());
        m_library->Open(true);
    }
    ZelSystemLibraryDataModule = m_library.get();
}

TFixtureSystemLibraryInstallation::~TFixtureSystemLibraryInstallation() {
    ZelSystemLibraryDataModule = m_previous;
    if (m_library)
        m_library->Disconnect();
}

bool TFixtureSystemLibraryInstallation::IsReady() const {
    return m_library && m_library->IsConnected();
}
