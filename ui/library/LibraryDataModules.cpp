/*
 * Gives access to two SQLite part libraries, each a tree of folders whose entries hold drawings as
 * text, and paints previews of those drawings. Open finds the file, lets InitDatabase prepare it,
 * connects and checks the tables; OpenQueries then fills the folder model. Choosing a folder
 * starts a timer that ends in OpenCatalogue, and edits act on the current folder or entry, write
 * through ExecSQL and read the models again. The system and the user library differ through the
 * methods they redefine: file, statements, language values and permission to edit. A failed
 * statement surfaces as ELibraryError from Run.
 */
#include "ui/library/LibraryDataModules.h"

#include "ui/DatabaseMessages.h"
#include "ui/SqlUpperFunction.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Text.h"
#include "cad/utils/Utils.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ZelElement.h"
#include "model/settings/SettingsFolders.h"
#include "ui/MessageBoxService.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPalette>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>

#include <sqlite3.h>

TZelSystemLibraryDataModule* ZelSystemLibraryDataModule = nullptr;
TZelUserLibraryDataModule* ZelUserLibraryDataModule = nullptr;

namespace {

// The value of a text column; an 8-bit text stored as bytes is Windows-1252.
QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QByteArray) {
        QStringDecoder decoder("windows-1252");
        return decoder(value.toByteArray());
    }
    return value.toString();
}

// SQLite does not report the size of a result, so the model loads rows in blocks and its row count
// covers only those loaded. The searches by id, the range checks and the number of hits in this
// module need the complete count.
void fetchAll(QSqlQueryModel* model) {
    while (model->canFetchMore())
        model->fetchMore();
}

// The drawing text of a record: ContentW when not NULL, else Content when not NULL, else empty.
QString contentOf(const QVariant& content, const QVariant& contentW) {
    // Only NULL makes the older column count: a ContentW that is empty but not NULL gives an empty
    // text even if Content holds one.
    if (!contentW.isNull())
        return textOf(contentW);
    if (!content.isNull())
        return textOf(content);
    return {};
}

QString withSlash(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The simulation status shown by a preview: a group counts as simulatable when at least one of its
// elements is and none is not.
bool isSimulatablePreview(const TLShape* first) {
    const auto* group = qobject_cast<const TLGroupedShape*>(first);
    if (!group)
        return IsSimulatableShape(first);
    bool any = false;
    for (const TLShape* child : group->GetChildren()) {
        // Lines, texts and other plain shapes do not affect the result. A group of one text and
        // two simulatable elements gives true, a group of texts alone gives false.
        if (!dynamic_cast<const TLZelElement*>(child))
            continue;
        if (!IsSimulatableShape(child))
            return false;
        any = true;
    }
    return any;
}

// SQLite opens a file it may not write for reading only, without an error; only a write would fail.
bool opensReadOnly(const QSqlDatabase& database) {
    // The driver hands out its native handle as a variant. The type name is compared first,
    // because the cast below is valid only for a handle of SQLite itself; the variant stores the
    // pointer, hence the double indirection.
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    return connection && sqlite3_db_readonly(connection, "main") == 1;
}

} // namespace

// Combines three tests: access for the current user, a file with no write permission set for
// anyone, and the folder, in which SQLite has to create its journal beside the database. A missing
// file also gives true, so callers test for existence separately.
bool IsWriteProtected(const QString& file) {
    const QFileInfo info(file);
    constexpr QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite) ||
           !QFileInfo(info.absolutePath()).isWritable();
}

// Goes by the header captions, which are the field names for a query model; the first match wins.
// The model must not be null.
int ColumnNamed(const QAbstractItemModel* model, const QString& name) {
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

// --- search model ---

void TLibrarySearchModel::SetPathCalculator(TPathCalculator calculator) {
    m_pathCalculator = std::move(calculator);
}

// The calculated column lies just behind those of the query: with 5 query columns, 0 to 4, it is
// column 5. The base count is asked for explicitly, since the redefined one already includes the
// extra column.
int TLibrarySearchModel::PathColumn() const {
    return QSqlQueryModel::columnCount();
}

int TLibrarySearchModel::columnCount(const QModelIndex& parent) const {
    const int columns = QSqlQueryModel::columnCount(parent);
    // Without a query there are no columns at all, rather than a lone path column.
    return columns > 0 ? columns + 1 : 0;
}

QVariant TLibrarySearchModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != PathColumn())
        return QSqlQueryModel::data(index, role);
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !m_pathCalculator)
        return QString();
    // Every search statement therefore has to select idtree under that name. The path is worked
    // out anew on each read from the folder id of the row.
    const int folderColumn = record().indexOf(QStringLiteral("idtree"));
    return m_pathCalculator(QSqlQueryModel::data(this->index(index.row(), folderColumn)).toInt()).left(255);
}

QVariant TLibrarySearchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // This caption is also what lets ColumnNamed find the column.
    if (orientation == Qt::Horizontal && section == PathColumn() && role == Qt::DisplayRole)
        return QStringLiteral("Path");
    return QSqlQueryModel::headerData(section, orientation, role);
}

// --- note table ---

TNoteBookTable::TNoteBookTable(QObject* parent, const QSqlDatabase& database, TBeforePost beforePost)
    : QSqlTableModel(parent, database), m_beforePost(std::move(beforePost)) {
    // Changes stay in the model until they are submitted, so the check before posting runs at that
    // moment and not at each edited cell.
    setEditStrategy(QSqlTableModel::OnManualSubmit);
}

// The check is called without testing that one was given, so the constructor needs a callable one.
// A refusal makes the submit fail and leaves the row pending.
bool TNoteBookTable::insertRowIntoTable(const QSqlRecord& values) {
    return m_beforePost(values) && QSqlTableModel::insertRowIntoTable(values);
}

// The values passed in mark only the changed fields as generated. They are laid over the complete
// row so that the check sees the whole note: if only Content was edited, the title still comes
// from the row. The base call gets the original values.
bool TNoteBookTable::updateRowInTable(int row, const QSqlRecord& values) {
    QSqlRecord note = record(row);
    for (int i = 0; i < values.count(); ++i) {
        if (values.isGenerated(i))
            note.setValue(values.fieldName(i), values.value(i));
    }
    return m_beforePost(note) && QSqlTableModel::updateRowInTable(row, values);
}

// --- base module ---

TZelLibraryDataModule::TZelLibraryDataModule(QObject* parent)
    : QObject(parent), m_connectionName(QStringLiteral("ZelLibrary-%1").arg(quintptr(this), 0, 16)),
      m_treeModel(std::make_unique<QSqlQueryModel>()), m_catalogueModel(std::make_unique<QSqlQueryModel>()),
      m_searchModel(std::make_unique<TLibrarySearchModel>()), m_helpShape(CreateOwned<TLZelHelpShape>()) {
    // The name contains the address of the object, so two modules living at the same time have
    // separate connections. Only the driver is chosen here; the file follows in InitDatabase.
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_scrollTimer.setInterval(ScrollInterval);
    // The timer fires from the event loop, and OpenCatalogue throws ELibraryError when its query
    // fails; Qt does not support exceptions passing through its event handling, so the call goes
    // through GuardEvent.
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] { GuardEvent([this] { ScrollTimerTimer(); }); });
}

// The models hold queries on the connection, so they go before it is removed; Qt requires that no
// query is left by then. Disconnect reaches only the Close of this class here, as the derived part
// is already destroyed.
TZelLibraryDataModule::~TZelLibraryDataModule() {
    Disconnect();
    m_treeModel.reset();
    m_catalogueModel.reset();
    m_searchModel.reset();
    QSqlDatabase::removeDatabase(m_connectionName);
}

// Editing is allowed unless a module redefines this. The message is the text a refusing module
// shows for the attempted action.
bool TZelLibraryDataModule::CheckEditable(const QString&) {
    return true;
}

QString TZelLibraryDataModule::GetDatabaseFileName() const {
    return {};
}

QString TZelLibraryDataModule::GetDatabaseFolder() const {
    return {};
}

// A redefinition gives a select with a column named descript and without a where clause, because
// Search appends that itself.
QString TZelLibraryDataModule::GetSearchSQL() const {
    return {};
}

// Runs while the connection is closed, since a new file name has no effect on one that is open.
void TZelLibraryDataModule::InitDatabase() {
    Database().setDatabaseName(m_databasePath);
}

// A module adds the values for placeholders in its GetSearchSQL here; they are bound before the
// search words.
void TZelLibraryDataModule::SetSearchParameters(QVariantList&) const {}

// The values for placeholders that come first in TreeSQL and CatalogueSQL, so a module redefines
// the statements and this method together.
QVariantList TZelLibraryDataModule::LanguageValues() const {
    return {};
}

// The second argument keeps Qt from opening the connection on request. Without it, merely asking
// IsConnected would open the file.
QSqlDatabase TZelLibraryDataModule::Database() const {
    return QSqlDatabase::database(m_connectionName, false);
}

QString TZelLibraryDataModule::DatabasePath() const {
    return m_databasePath;
}

bool TZelLibraryDataModule::Open(bool readOnly) {
    m_readOnly = false;
    // No library ever ends the start: a folder that cannot be made leaves the module unconnected.
    try {
        m_databasePath = GetDatabaseFolder() + GetDatabaseFileName();
        InitDatabase();
    } catch (const EZelError&) {
        // The folder could not be determined, so the message names the bare file.
        m_databasePath = GetDatabaseFileName();
        ReportUnreadable();
    }
    if (m_unusable)
        return false;
    // Without its file the program runs without this library, as it was installed.
    if (!QFileInfo::exists(m_databasePath))
        return false;
    QSqlDatabase database = Database();
    // Options count only for the next opening, so they are set before Connect. The empty string
    // removes what an earlier read-only opening left behind.
    database.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY") : QString());
    Connect();
    m_readOnly = IsConnected() && (readOnly || opensReadOnly(database));
    // An empty file, or one of another program, opens as well: only a library's tables make it one.
    if (IsConnected() && !HasTables(database, {QStringLiteral("Tree"), QStringLiteral("Catalogue")})) {
        // Closed before the report, so that a foreign file is not kept open; the report also marks
        // the module unusable, which makes the result below false.
        Database().close();
        ReportUnreadable();
    }
    return IsConnected();
}

void TZelLibraryDataModule::Connect() {
    QSqlDatabase database = Database();
    if (database.isOpen() || !database.open())
        return;
    // SQLite keeps added functions per connection, so this is repeated at each opening. Search
    // depends on it.
    RegisterSqlUpperFunction(database);
}

void TZelLibraryDataModule::ReportUnreadable() {
    // Set at each failure, while the message appears only once per module. Nothing in these
    // methods clears it, so a later Open of the same object returns false as well.
    m_unusable = true;
    if (std::exchange(m_reported, true))
        return;
    MessageBoxes().ShowError(nullptr, UnreadableDatabaseMessage(m_databasePath));
}

bool TZelLibraryDataModule::IsConnected() const {
    return !m_unusable && Database().isOpen();
}

// Empties the models and forgets folder and entry but leaves the connection open, so OpenQueries
// can follow directly. Stopping the timer drops a folder change that is still waiting.
void TZelLibraryDataModule::Close() {
    m_scrollTimer.stop();
    m_treeModel->clear();
    m_catalogueModel->clear();
    m_searchModel->clear();
    m_currentFolderId = 0;
    m_currentEntryRow = -1;
}

void TZelLibraryDataModule::Disconnect() {
    // The models go first, because their unfinished statements would keep SQLite from really
    // closing the file.
    Close();
    QSqlDatabase database = Database();
    if (database.isValid())
        database.close();
}

QString TZelLibraryDataModule::TranslateName(const QString& name) {
    return name;
}

void TZelLibraryDataModule::OpenQueries() {}

// Values are bound by position, so their order has to follow the question marks in the statement.
// The query returned stands before its first row: callers need next() before reading a value.
QSqlQuery TZelLibraryDataModule::Run(const QString& sql, const QVariantList& values) const {
    QSqlQuery query(Database());
    if (!query.prepare(sql))
        throw ELibraryError(FailedDatabaseAccessMessage(Database().databaseName(), query.lastError()));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw ELibraryError(FailedDatabaseAccessMessage(Database().databaseName(), query.lastError()));
    return query;
}

void TZelLibraryDataModule::ExecSQL(const QString& sql, const QVariantList& values) {
    Run(sql, values);
}

// Gives 0 both for no row and for NULL. The sort orders rely on this: max() over an empty folder
// is NULL, so the first item gets 0 + 1 = 1.
int TZelLibraryDataModule::QueryInteger(const QString& sql, const QString& field,
                                        const QVariantList& values) {
    QSqlQuery query = Run(sql, values);
    if (!query.next())
        return 0;
    return query.value(field).toInt();
}

// --- folders and entries ---

QString TZelLibraryDataModule::TreeSQL() const {
    // RefreshTree reads the id from the first column, so it has to stay there. Ordering by id as
    // well fixes the place of folders that share a sort order, which can happen after a move.
    return QStringLiteral("select id, description, idparent from Tree order by sortorder, id");
}

QString TZelLibraryDataModule::CatalogueSQL() const {
    // The id comes first because refreshCatalogue reads column 0, and the folder is the last
    // placeholder because OpenCatalogue appends it after the language values.
    return QStringLiteral("Select c.id, c.idtree, c.description, content, contentw  from Catalogue C "
                          "where c.idtree = ? order by c.sortorder, c.id");
}

void TZelLibraryDataModule::OpenTree() {
    m_treeModel->setQuery(Run(TreeSQL(), LanguageValues()));
    fetchAll(m_treeModel.get());
}

void TZelLibraryDataModule::OpenCatalogue() {
    // With language 9 and folder 12 the values are 9, 12; with language 7 the system library adds
    // none and only 12 is bound.
    m_catalogueModel->setQuery(Run(CatalogueSQL(), LanguageValues() << m_currentFolderId));
    fetchAll(m_catalogueModel.get());
    // Opening puts the first entry in front; a caller that wants to keep its place notes the row
    // beforehand.
    m_currentEntryRow = m_catalogueModel->rowCount() > 0 ? 0 : -1;
}

void TZelLibraryDataModule::SetCurrentFolderId(int folderId) {
    if (folderId == m_currentFolderId)
        return;
    m_currentFolderId = folderId;
    TreeQueryAfterScroll();
}

// Restarting the timer on each change means that moving quickly through several folders reads only
// the last one. Until it fires there are no entries and no current one, so GetEntryId gives 0.
void TZelLibraryDataModule::TreeQueryAfterScroll() {
    m_scrollTimer.stop();
    m_catalogueModel->clear();
    m_currentEntryRow = -1;
    m_scrollTimer.start();
}

void TZelLibraryDataModule::ScrollTimerTimer() {
    // The timer repeats by itself, so it is stopped here to read the folder once.
    m_scrollTimer.stop();
    if (IsConnected())
        OpenCatalogue();
}

void TZelLibraryDataModule::SetCurrentEntryRow(int row) {
    m_currentEntryRow = row >= 0 && row < m_catalogueModel->rowCount() ? row : -1;
}

int TZelLibraryDataModule::GetEntryId() const {
    if (m_currentEntryRow < 0)
        return 0;
    return m_catalogueModel->record(m_currentEntryRow).value(QStringLiteral("id")).toInt();
}

// The root has a NULL parent and gives 0, just like no current folder or an unknown one;
// insertFolder then does nothing, so the root gets no siblings.
int TZelLibraryDataModule::GetParentFolderId() const {
    if (m_currentFolderId == 0)
        return 0;
    QSqlQuery query = Run(QStringLiteral("select idparent from tree where id = ?"), {m_currentFolderId});
    return query.next() ? query.value(0).toInt() : 0;
}

void TZelLibraryDataModule::RefreshTree() {
    // A tree that was not opened, or was closed, is not opened by an edit.
    if (!m_treeModel->query().isSelect())
        return;
    OpenTree();
    bool present = false;
    for (int row = 0; row < m_treeModel->rowCount() && !present; ++row)
        present = m_treeModel->record(row).value(0).toInt() == m_currentFolderId;
    // The current folder was deleted. Id 0 makes the editing methods that need a target folder
    // return without a change.
    if (!present)
        m_currentFolderId = 0;
    // The entries are read again even if the folder is the same, since MoveEntry comes through
    // here and may have changed them.
    TreeQueryAfterScroll();
}

void TZelLibraryDataModule::refreshCatalogue(int keepEntryId) {
    // Noted before OpenCatalogue, which sets the row to 0 or -1.
    const int previousRow = m_currentEntryRow;
    OpenCatalogue();
    const int rows = m_catalogueModel->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (keepEntryId != 0 && m_catalogueModel->record(row).value(0).toInt() == keepEntryId) {
            m_currentEntryRow = row;
            return;
        }
    }
    // Stays at the same place in the list: with 5 entries and row 4 deleted, 4 rows remain and row
    // 3 becomes current. With no rows left the result is -1.
    m_currentEntryRow = std::min(std::max(previousRow, 0), rows - 1);
}

void TZelLibraryDataModule::DeleteEntry() {
    if (MessageBoxes().Ask(nullptr, tr("Eintrag löschen?"), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    ExecSQL(QStringLiteral("Delete from Catalogue where id = ?"), {GetEntryId()});
    refreshCatalogue(0);
}

void TZelLibraryDataModule::DeleteFolder() {
    const int folder = m_currentFolderId;
    // Entries are tested before subfolders, so a folder with both gets the message about entries.
    if (QueryInteger(QStringLiteral("Select count(*) cnt from catalogue where idTree=?"), "cnt", {folder}) >
        0) {
        MessageBoxes().ShowError(nullptr,
                                 tr("Knoten kann nicht gelöscht werden, da bereits Einträge vorhanden sind"));
        return;
    }
    if (QueryInteger(QStringLiteral("Select count(*) cnt from tree where idParent=?"), "cnt", {folder}) > 0) {
        MessageBoxes().ShowError(nullptr,
                                 tr("Knoten kann nicht gelöscht werden, da Unterknoten vorhanden sind"));
        return;
    }
    if (folder == RootFolderId)
        return;
    // The statement itself also spares row 1, the id under which createDatabase inserts the root.
    ExecSQL(QStringLiteral("Delete from tree where id = ? and id <> 1"), {folder});
    RefreshTree();
}

// Parent 0 means there is no place for the folder. A new folder goes behind its siblings: if their
// highest sort order is 4 it gets 5.
void TZelLibraryDataModule::insertFolder(int parentId, const QString& name) {
    if (parentId == 0)
        return;
    const int sortOrder =
        1 +
        QueryInteger(QStringLiteral("select max(sortorder) so from tree where idparent=?"), "so", {parentId});
    ExecSQL(QStringLiteral("insert into Tree (IDParent, Description, SortOrder) values (?, ?, ?)"),
            {parentId, name, sortOrder});
    RefreshTree();
}

void TZelLibraryDataModule::InsertChildFolder(const QString& name) {
    if (CheckEditable(tr("Knoten nur in deutscher Version einfügen!")))
        insertFolder(m_currentFolderId, name);
}

void TZelLibraryDataModule::InsertSiblingFolder(const QString& name) {
    if (CheckEditable(tr("Knoten nur in deutscher Version einfügen!")))
        insertFolder(GetParentFolderId(), name);
}

void TZelLibraryDataModule::RenameFolder(const QString& name) {
    if (!CheckEditable(tr("Knoten umbenennen nur in deutscher Version!")))
        return;
    if (m_currentFolderId == RootFolderId || m_currentFolderId == 0)
        return;
    ExecSQL(QStringLiteral("Update tree set Description = ? where id = ?"), {name, m_currentFolderId});
    RefreshTree();
}

// Whether folder folderId is ancestorId or lies below it. The walk up stops after as many steps as there are
// folders, so a parent cycle in a damaged file ends it.
bool TZelLibraryDataModule::isBelow(int folderId, int ancestorId) const {
    QSqlQuery count = Run(QStringLiteral("select count(*) from tree"));
    const int folders = count.next() ? count.value(0).toInt() : 0;
    int current = folderId;
    // Starts with the folder itself, so a folder counts as below itself. Example: 8 lies under 5
    // and 5 under 3; asked about ancestor 3, the walk passes 8, 5, 3 and answers true. Without a
    // cycle a chain holds at most as many ids as there are folders, so the limit cuts no valid
    // path short.
    for (int step = 0; step <= folders && current != 0; ++step) {
        if (current == ancestorId)
            return true;
        QSqlQuery parent = Run(QStringLiteral("select idparent from tree where id = ?"), {current});
        current = parent.next() ? parent.value(0).toInt() : 0;
    }
    return false;
}

// The current folder is the destination, the argument is what moves. Moving a folder into its own
// branch would cut that branch off from the root, and the tree would no longer show it.
void TZelLibraryDataModule::MoveFolder(int folderId) {
    if (!CheckEditable(tr("Knoten verschieben nur in deutscher Version!")))
        return;
    if (folderId == RootFolderId || m_currentFolderId == 0)
        return;
    if (isBelow(m_currentFolderId, folderId)) {
        MessageBoxes().ShowError(
            nullptr,
            tr("Knoten kann nicht in sich selbst oder in einen seiner Unterknoten verschoben werden"));
        return;
    }
    // The sort order is kept, so the folder takes its place among the new siblings by its old
    // number.
    ExecSQL(QStringLiteral("Update tree set idparent = ? where id = ?"), {m_currentFolderId, folderId});
    RefreshTree();
}

void TZelLibraryDataModule::MoveEntry(int entryId) {
    if (!CheckEditable(tr("Eintrag verschieben nur in deutscher Version!")))
        return;
    if (m_currentFolderId == 0)
        return;
    // The destination is the current folder; the refresh below reads its entries again, so the
    // moved one appears there.
    ExecSQL(QStringLiteral("Update Catalogue set idtree = ? where id = ?"), {m_currentFolderId, entryId});
    RefreshTree();
}

void TZelLibraryDataModule::AddEntry(const QString& text, const QString& name) {
    if (!CheckEditable(tr("Teile nur in deutscher Version hinzufügen!")) || text.isEmpty())
        return;
    // An entry outside every folder could never be seen again.
    if (m_currentFolderId == 0)
        return;
    QString description = name;
    // The name is asked for only when none was given. Cancelling or leaving it empty adds nothing.
    if (description.isEmpty() && (!MessageBoxes().InputText(nullptr, tr("Bezeichnung des Bauteils eingeben"),
                                                            tr("Bezeichnung"), description) ||
                                  description.isEmpty()))
        return;
    const int sortOrder =
        1 + QueryInteger(QStringLiteral("select max(sortorder) so from catalogue where idtree=?"), "so",
                         {m_currentFolderId});
    ExecSQL(QStringLiteral(
                "insert into Catalogue (IDTRee, Description, ContentW, SortOrder) values (?, ?, ?, ?)"),
            {m_currentFolderId, description, text, sortOrder});
    // The new entry has the highest sort order and so appears last, while the current row stays
    // where it was.
    refreshCatalogue(0);
}

void TZelLibraryDataModule::ReplaceEntry(const QString& text, const QString& name) {
    if (!CheckEditable(tr("Teile nur in deutscher Version ersetzen!")) || text.isEmpty())
        return;
    const int entryId = GetEntryId();
    // An update that hits no row is no error in SQL, so the entry is counted first. This also
    // catches id 0, which GetEntryId gives when no entry is current.
    if (QueryInteger(QStringLiteral("select count(*) cnt from catalogue where id = ?"), "cnt", {entryId}) ==
        0) {
        MessageBoxes().ShowError(nullptr, tr("Datensatz nicht gefunden!"));
        return;
    }
    // An empty name keeps the stored description. Both statements set Content to NULL, so that the
    // old drawing does not remain beside the new one.
    if (name.isEmpty())
        ExecSQL(QStringLiteral("update Catalogue set Content = NULL, ContentW = ? where id = ?"),
                {text, entryId});
    else
        ExecSQL(
            QStringLiteral("update Catalogue set Description = ?, Content = NULL, ContentW = ? where id = ?"),
            {name, text, entryId});
    refreshCatalogue(entryId);
}

// --- reading ---

QString TZelLibraryDataModule::GetEntryContent() const {
    return GetDataSetContent(m_catalogueModel.get(), m_currentEntryRow);
}

// Works on any model with these columns, such as the entries or the search hits. A null model or a
// row out of range gives an empty text.
QString TZelLibraryDataModule::GetDataSetContent(const QAbstractItemModel* model, int row) {
    if (!model || row < 0 || row >= model->rowCount())
        return {};
    const int content = ColumnNamed(model, QStringLiteral("content"));
    const int contentW = ColumnNamed(model, QStringLiteral("contentw"));
    // A missing column is treated like NULL, so a model with only one of the two still works.
    const auto value = [&](int column) {
        return column < 0 ? QVariant() : model->data(model->index(row, column), Qt::EditRole);
    };
    return contentOf(value(content), value(contentW));
}

// Collects the drawings whose part type begins with the prefix, ignoring the case of ASCII letters
// as LIKE does in SQLite. The suffix becomes part of the statement and has to be SQL that can
// follow the condition. The list is emptied even when there is no connection.
void TZelLibraryDataModule::GetPartTypeContents(const QString& prefix, QStringList& list,
                                                const QString& suffix) {
    list.clear();
    if (!IsConnected())
        return;
    QSqlQuery query =
        Run(QStringLiteral("Select content, contentw from catalogue where parttype like ? ") + suffix,
            {prefix + QLatin1Char('%')});
    while (query.next())
        list.append(contentOf(query.value(0), query.value(1)));
}

// --- previews ---

void TZelLibraryDataModule::clearHelpShape() {
    m_helpShape->ClearChildren();
}

void TZelLibraryDataModule::DrawPreview(QPainter* painter, QRect rect, bool showStatus, bool fit,
                                        const QString& text) {
    if (!painter)
        return;
    // Painted before the text is tested, so an entry without a drawing leaves a white area and not
    // the previous picture.
    painter->fillRect(rect, Qt::white);
    rect.adjust(1, 1, -1, -1);
    if (text.trimmed().isEmpty())
        return;
    // One help shape serves all previews, so it has to be emptied on each way out, also when
    // drawing throws; otherwise the next preview would contain these shapes too.
    struct ClearOnExit {
        TZelLibraryDataModule* module;
        ~ClearOnExit() { module->clearHelpShape(); }
    } clearOnExit{this};
    TLZelHelpShape* help = m_helpShape.get();
    // The previous preview may have reduced the scale.
    help->SetScale(1.0);
    try {
        InsertShapesFromText(help, 0, 0, text);
    } catch (const EReadError& error) {
        // Reading may have stopped halfway, so the shapes already inserted go before the message
        // takes their place.
        clearHelpShape();
        TLText::CreateAt(help, help, 0, 0)->SetText(error.message());
    }
    // A text without shapes still gets its (red) status dot.
    const bool simulatable = !help->GetChildren().isEmpty() && isSimulatablePreview(help->GetChild(0));
    help->UpdateBounds();
    const TRect bounds = help->GetBoundsRect();
    // Only ever shrinks, by the tighter direction: 200 by 100 pixels into 100 by 80 gives factors
    // 0.5 and 0.8, so the scale is 0.5. A symbol of 50 by 40 keeps scale 1. The test for a real
    // extent avoids dividing by zero.
    if (fit && bounds.right > bounds.left && bounds.bottom > bounds.top) {
        const double sx = double(rect.width()) / help->LengthToPixelsX(bounds.right - bounds.left);
        const double sy = double(rect.height()) / help->LengthToPixelsY(bounds.bottom - bounds.top);
        if (std::min(sx, sy) < 1.0)
            help->SetScale(std::min(sx, sy));
    }
    // The symbol's top left goes to the rectangle's: moving the painter instead of every shape spares each
    // shape its move and its bounds report.
    painter->save();
    // The conversion to screen units uses the current scale, so this has to follow the fitting
    // above.
    painter->translate(rect.left() - help->ModelToScreenX(bounds.left),
                       rect.top() - help->ModelToScreenY(bounds.top));
    help->Draw(*painter, false);
    painter->restore();
    if (!showStatus)
        return;
    painter->save();
    const QColor colour = simulatable ? QColor(0, 0x80, 0) : QColor(0xFF, 0, 0);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(colour, 1, Qt::SolidLine));
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    const int right = rect.left() + rect.width();
    // The pen adds one pixel, so the dot covers five. With left edge 1 and width 98, right is 99
    // and the dot spans 94 to 98, ending on the last column of the area.
    painter->drawEllipse(QRect(right - 5, rect.top(), 4, 4));
    painter->restore();
}

void TZelLibraryDataModule::DrawFramedPreview(QPainter* painter, QRect rect, bool selected, bool fit,
                                              const QString& text) {
    if (!painter)
        return;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The white frame of an unselected entry also wipes out a highlight frame painted there
    // before.
    const QColor colour = selected ? QApplication::palette().color(QPalette::Highlight) : QColor(Qt::white);
    painter->setPen(QPen(colour, 1, Qt::SolidLine));
    // A one-pixel outline reaches one pixel beyond its rectangle at the right and bottom; taking
    // one off keeps the frame inside the cell.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
    DrawPreview(painter, rect.adjusted(10, 10, -10, -10), false, fit, text);
}

// --- search ---

int TZelLibraryDataModule::Search(const QString& words, bool allWords) {
    // Earlier hits vanish even when the new text contains no word and the method returns 0.
    CloseSearch();
    QString separated = words;
    separated.replace(QLatin1Char(' '), QLatin1Char(',')).replace(QLatin1Char(';'), QLatin1Char(','));
    // Blanks, commas and semicolons all separate: "relay 24v;motor" becomes RELAY, 24V and MOTOR,
    // and empty pieces are dropped.
    const QStringList pieces = separated.toUpper().split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return 0;
    QVariantList values;
    // Filled before the words are added, because the placeholder in the select's join stands
    // before those in the where clause.
    SetSearchParameters(values);
    QStringList tests;
    for (const QString& word : pieces) {
        // The function registered by Connect is used because the built-in upper of SQLite changes
        // ASCII letters only, while toUpper above also changes umlauts. With instr, percent signs
        // and underscores in a word are ordinary characters.
        tests.append(QStringLiteral("instr(%1(descript), ?) > 0").arg(QLatin1String(SqlUpperFunction)));
        values.append(word);
    }
    const QString joint = allWords ? QStringLiteral(" and ") : QStringLiteral(" or ");
    m_searchModel->setQuery(
        Run(GetSearchSQL() + QStringLiteral(" where (") + tests.join(joint) + ')', values));
    fetchAll(m_searchModel.get());
    return m_searchModel->rowCount();
}

void TZelLibraryDataModule::CloseSearch() {
    m_searchModel->clear();
}

// --- system library ---

TZelSystemLibraryDataModule::TZelSystemLibraryDataModule(QObject* parent, const QString& programFolder)
    : TZelLibraryDataModule(parent),
      m_programFolder(
          withSlash(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)) {}

QString TZelSystemLibraryDataModule::ReadOnlyMessage() {
    return tr("Die Systembibliothek ist schreibgeschützt.");
}

// Write protection is tested first and has its own message. Beyond that only language 7 may edit:
// the edits write the stored descriptions, which the other languages show only where the display
// tables have no text.
bool TZelSystemLibraryDataModule::CheckEditable(const QString& message) {
    if (IsReadOnly()) {
        MessageBoxes().ShowError(nullptr, ReadOnlyMessage());
        return false;
    }
    if (m_language == 7)
        return true;
    MessageBoxes().ShowError(nullptr, message);
    return false;
}

QString TZelSystemLibraryDataModule::GetDatabaseFileName() const {
    return QStringLiteral("Zel_Parts.ABS");
}

QString TZelSystemLibraryDataModule::GetDatabaseFolder() const {
    return m_programFolder;
}

QString TZelSystemLibraryDataModule::GetSearchSQL() const {
    // Language 7 reads the stored descriptions and needs no placeholder. For the others the left
    // join keeps entries without a translation, and coalesce falls back to the stored description.
    if (m_language == 7)
        return QStringLiteral("select c.id, c.idtree, c.description descript, c.content, c.contentw "
                              "from Catalogue c join Tree t on t.id = c.idtree");
    return QStringLiteral(
        "select c.id, c.idtree, coalesce(cd.stringcontent, c.description) descript, c.content, "
        "c.contentw from Catalogue c join Tree t on t.id = c.idtree "
        "left join CatalogueDisplay cd on cd.idcatalogue = c.id and cd.idlang = ?");
}

void TZelSystemLibraryDataModule::InitDatabase() {
    TZelLibraryDataModule::InitDatabase();
}

bool TZelSystemLibraryDataModule::Open(bool readOnly) {
    const QString file = GetDatabaseFolder() + GetDatabaseFileName();
    // Existence is tested first, since IsWriteProtected also gives true for a missing file. A
    // protected file is opened for reading only from the start.
    return TZelLibraryDataModule::Open(readOnly || (QFileInfo::exists(file) && IsWriteProtected(file)));
}

void TZelSystemLibraryDataModule::SetSearchParameters(QVariantList& values) const {
    values.append(LanguageValues());
}

// Has to be empty for exactly the language whose statements contain no language placeholder;
// otherwise the values bound after it would shift.
QVariantList TZelSystemLibraryDataModule::LanguageValues() const {
    if (m_language == 7)
        return {};
    return {m_language};
}

QString TZelSystemLibraryDataModule::TreeSQL() const {
    if (m_language == 7)
        return TZelLibraryDataModule::TreeSQL();
    return QStringLiteral("select t.id, coalesce(td.stringcontent, t.description) description, t.idparent "
                          "from Tree t left join TreeDisplay td on td.idTree = t.id and td.idlang = ? "
                          "order by t.sortorder, t.id");
}

QString TZelSystemLibraryDataModule::CatalogueSQL() const {
    if (m_language == 7)
        return TZelLibraryDataModule::CatalogueSQL();
    return QStringLiteral(
        "Select c.id, c.idtree, coalesce(cd.stringcontent, c.description) description, content, "
        "contentw from Catalogue C left join CatalogueDisplay CD on C.id=CD.idcatalogue and "
        "cd.idlang= ? where c.idtree = ? order by c.sortorder, c.id");
}

void TZelSystemLibraryDataModule::OpenQueries() {
    // Set before OpenTree, because both the statement and its values depend on it.
    m_language = GetPrimaryLanguage();
    // Comes before the connection test, so lists in the previous language disappear even when
    // nothing can be read. The connection itself stays open.
    Close();
    if (!IsConnected())
        return;
    OpenTree();
    // The cached names belong to the language used so far.
    m_translations.clear();
}

QString TZelSystemLibraryDataModule::TranslateName(const QString& name) {
    if (m_language == 7 || !IsConnected())
        return name;
    // An unknown name gives an empty string here, so names without a translation are not
    // remembered and are queried again at each call.
    const QString cached = m_translations.value(name);
    if (!cached.isEmpty())
        return cached;
    QSqlQuery query =
        Run(QStringLiteral("select cd.stringcontent from CatalogueDisplay cd join Catalogue c on "
                           "c.id = cd.idcatalogue where cd.idlang = ? and c.description = ?"),
            {m_language, name});
    if (!query.next())
        return name;
    const QString translation = query.value(0).toString();
    m_translations.insert(name, translation);
    return translation;
}

// --- user library ---

TZelUserLibraryDataModule::TZelUserLibraryDataModule(QObject* parent, const QString& folder)
    : TZelLibraryDataModule(parent), m_folder(folder) {
    // The base constructor has already registered the connection, so it can be handed over
    // although the file is not set yet. The table gets no parent because the pointer owns it.
    m_noteBookTable = std::make_unique<TNoteBookTable>(
        nullptr, Database(), [this](const QSqlRecord& note) { return NoteBookTableBeforePost(note); });
}

TZelUserLibraryDataModule::~TZelUserLibraryDataModule() {
    // Called here because the base destructor can no longer reach the Close of this class, which
    // clears the note table. The table then goes before the base removes the connection.
    Disconnect();
    m_noteBookTable.reset();
}

QString TZelUserLibraryDataModule::GetDatabaseFileName() const {
    return QStringLiteral("Zel_User.ABS");
}

QString TZelUserLibraryDataModule::GetDatabaseFolder() const {
    return withSlash(m_folder.isEmpty() ? GetUserLibFolder() : m_folder);
}

QString TZelUserLibraryDataModule::GetSearchSQL() const {
    return QStringLiteral(
        "select c.id, c.idtree, c.description descript, c.content, c.contentw, t.description "
        "from Catalogue c join Tree t on t.id = c.idtree");
}

void TZelUserLibraryDataModule::InitDatabase() {
    TZelLibraryDataModule::InitDatabase();
    if (m_unusable)
        return;
    // A missing user library is created, so Open finds a file afterwards unless the creation
    // failed.
    if (!QFileInfo::exists(DatabasePath()))
        createDatabase();
    else
        upgradeDatabase();
}

void TZelUserLibraryDataModule::createDatabase() {
    // Runs in this order, the tables before their indexes. The root row gets a NULL parent, which
    // is how the folder tree recognises a top-level folder.
    static const char* const script[] = {
        "CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, IDParent "
        "INTEGER, "
        "SortOrder INTEGER)",
        "CREATE INDEX Tree_idx02 ON Tree (Description)",
        "CREATE INDEX Tree_idx03 ON Tree (SortOrder)",
        "CREATE TABLE NoteBook (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT NOT NULL, "
        "Content TEXT)",
        "CREATE INDEX NoteBook_idx02 ON NoteBook (Description)",
        "CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL, "
        "Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT)",
        "CREATE INDEX Catalogue_idx02 ON Catalogue (IDTRee)",
        "CREATE INDEX Catalogue_Idx03 ON Catalogue (SortOrder)",
        "INSERT INTO Tree values (1, 'Nutzerbibliothek', NULL, NULL)",
    };
    QSqlDatabase database = Database();
    // One transaction covers the whole script, and the first failure makes the loop pass over the
    // remaining statements.
    bool created = database.open() && database.transaction();
    for (const char* statement : script) {
        if (created)
            created = QSqlQuery(database).exec(QString::fromUtf8(statement));
    }
    created = created && database.commit();
    // Closed in either case: Open connects again with its own options, and after a failure the
    // file has to be released before it is removed.
    database.close();
    if (created)
        return;
    // A half-made file would pass for a library next time.
    QFile::remove(DatabasePath());
    ReportUnreadable();
}

void TZelUserLibraryDataModule::upgradeDatabase() {
    QSqlDatabase database = Database();
    bool hasContentW = false;
    {
        // The block ends the probe before the table is altered and the connection closed, as a
        // statement still open could stand in the way of both. The condition id=-1 is there for
        // the column names, not for rows.
        QSqlQuery probe(database);
        if (!database.open() || !probe.exec(QStringLiteral("Select * from Catalogue where id=-1"))) {
            database.close();
            ReportUnreadable();
            return;
        }
        hasContentW = probe.record().indexOf(QStringLiteral("contentw")) >= 0;
    }
    // Adds the column to files that lack it. Their existing rows get NULL in it, so contentOf goes
    // on reading Content.
    if (!hasContentW &&
        !QSqlQuery(database).exec(QStringLiteral("ALTER TABLE Catalogue ADD COLUMN ContentW TEXT"))) {
        database.close();
        ReportUnreadable();
        return;
    }
    database.close();
}

void TZelUserLibraryDataModule::OpenQueries() {
    if (!IsConnected())
        return;
    // The table name comes first, because applyNoteFilter returns at once without one.
    m_noteBookTable->setTable(QStringLiteral("NoteBook"));
    applyNoteFilter();
    OpenTree();
}

void TZelUserLibraryDataModule::Close() {
    TZelLibraryDataModule::Close();
    // This also forgets the table name, so filter changes are only remembered until OpenQueries
    // sets it again.
    m_noteBookTable->clear();
}

void TZelUserLibraryDataModule::SetNoteFilterText(const QString& text) {
    const QString upper = text.toUpper();
    // The text is kept in upper case, so a change of case alone does not read the notes again.
    if (upper == m_noteFilterText)
        return;
    m_noteFilterText = upper;
    if (m_noteFilterActive)
        applyNoteFilter();
}

void TZelUserLibraryDataModule::SetSearchInContent(bool value) {
    m_searchInContent = value;
    if (m_noteFilterActive)
        applyNoteFilter();
}

void TZelUserLibraryDataModule::SetNoteFilterActive(bool value) {
    m_noteFilterActive = value;
    // Needed for both values: switching off has to hand the table an empty filter to bring the
    // notes back.
    applyNoteFilter();
}

void TZelUserLibraryDataModule::SetNotePlainTextReader(std::function<QString(const QString&)> reader) {
    m_notePlainText = std::move(reader);
}

// Requires a title that is more than blanks. It is called for new and for changed notes, and
// returning false stops the row from being written.
bool TZelUserLibraryDataModule::NoteBookTableBeforePost(const QSqlRecord& note) {
    if (!note.value(QStringLiteral("Description")).toString().trimmed().isEmpty())
        return true;
    MessageBoxes().ShowError(nullptr, tr("Bitte geben Sie einen Titel ein!"));
    return false;
}

bool TZelUserLibraryDataModule::NoteBookTableFilterRecord(const QString& title, const QString& text) const {
    // An active filter without a text accepts no note, so the list is empty until something is
    // entered.
    if (m_noteFilterText.isEmpty())
        return false;
    if (title.toUpper().contains(m_noteFilterText))
        return true;
    if (!m_searchInContent)
        return false;
    // Without a reader the stored text is searched as it is. The conversion is reached only when
    // the title did not match and the content is to be searched.
    const QString plain = m_notePlainText ? m_notePlainText(text) : text;
    return plain.toUpper().contains(m_noteFilterText);
}

// The filter is decided here, note by note, and handed to the table as the list of accepted ids.
void TZelUserLibraryDataModule::applyNoteFilter() {
    if (m_noteBookTable->tableName().isEmpty())
        return;
    QString filter;
    // Notes 3 and 8 accepted give "ID in (3,8)". With none accepted the filter is "0", which is
    // false for each row; an empty filter would show all notes instead.
    if (m_noteFilterActive) {
        QStringList accepted;
        QSqlQuery notes = Run(QStringLiteral("select ID, Description, Content from NoteBook"));
        while (notes.next()) {
            if (NoteBookTableFilterRecord(notes.value(1).toString(), notes.value(2).toString()))
                accepted.append(QString::number(notes.value(0).toLongLong()));
        }
        filter =
            accepted.isEmpty() ? QStringLiteral("0") : QStringLiteral("ID in (%1)").arg(accepted.join(','));
    }
    m_noteBookTable->setFilter(filter);
    // Selecting discards changes that were not submitted, so edits have to be saved before the
    // filter changes. The ids are those found now: a note edited later stays in or out until this
    // runs again.
    m_noteBookTable->select();
}
