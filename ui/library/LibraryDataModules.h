#pragma once

// The part libraries: ready-made symbols as drawing text in a folder tree, each library one SQLite file
// reached through its own named connection. The system library ("Zel_Parts.ABS" in the program folder)
// comes with the program and translates its folder and entry names per language; the user library
// ("Zel_User.ABS" in the user-library folder) is created on first use and also holds the user's notes.
// One instance of each module exists for the run, created by the start-up after the content module.
//
// Qt's models have no cursor of their own, so a module keeps the current folder (by id) and the current
// entry (by row of the catalogue model) itself; the main window's tree and grid move them. Moving to
// another folder closes the catalogue and re-opens it 100 ms after the last move, so scrolling through many
// folders queries the catalogue once.
//
// Engine failures (a locked or damaged file, a failing statement) raise ELibraryError; refusals are
// message boxes through MessageBoxes() after which nothing has changed.

#include "cad/core/Base.h"
#include "cad/core/Errors.h"

#include <QHash>
#include <QObject>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QPainter;
class QRect;
class QSqlDatabase;
class QSqlQuery;
class TLZelHelpShape;

// A failing statement or an unusable library file; the message is the engine's.
class ELibraryError : public EZelError {
public:
    using EZelError::EZelError;
};

// The search result of a library: id, idtree, descript, content, contentw (and the user library's folder
// description) as the statement gives them, followed by the calculated column "Path" that a hook fills
// from the row's idtree; without a hook the path is empty.
class TLibrarySearchModel : public QSqlQueryModel {
    Q_OBJECT
public:
    using TPathCalculator = std::function<QString(int folderId)>;
    using QSqlQueryModel::QSqlQueryModel;

    void SetPathCalculator(TPathCalculator calculator);
    bool HasPathCalculator() const { return static_cast<bool>(m_pathCalculator); }
    // The column of the calculated path (the last one).
    int PathColumn() const;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TPathCalculator m_pathCalculator;
};

// The notes of the user library. A note is stored only with a title; the filter is applied by the user
// module's filter function over the whole table.
class TNoteBookTable : public QSqlTableModel {
    Q_OBJECT
public:
    using TBeforePost = std::function<bool(const QSqlRecord&)>;
    TNoteBookTable(QObject* parent, const QSqlDatabase& database, TBeforePost beforePost);

protected:
    bool insertRowIntoTable(const QSqlRecord& values) override;
    bool updateRowInTable(int row, const QSqlRecord& values) override;

private:
    TBeforePost m_beforePost;
};

class TZelLibraryDataModule : public QObject {
    Q_OBJECT
public:
    // The scroll timer's interval.
    static constexpr int ScrollInterval = 100;
    // The root folder's id.
    static constexpr int RootFolderId = 1;

    explicit TZelLibraryDataModule(QObject* parent = nullptr);
    ~TZelLibraryDataModule() override;

    // --- virtual operations ---
    // True where the library may be changed; otherwise shows message and answers false.
    virtual bool CheckEditable(const QString& message);
    virtual QString GetDatabaseFileName() const;
    // The folder of the file, with a trailing "/".
    virtual QString GetDatabaseFolder() const;
    virtual QString GetSearchSQL() const;
    // Makes the file ready for connecting; the base binds the module's queries to its connection.
    virtual void InitDatabase();
    // Adds the values that the search statement binds before the words.
    virtual void SetSearchParameters(QVariantList& values) const;
    // Connects to the file when it exists (and InitDatabase found it usable); a file without the tables
    // Tree and Catalogue is reported once as unreadable and not connected. Answers IsConnected().
    virtual bool Open(bool readOnly = false);
    // The name in the current language; the argument itself where there is none (or no database).
    virtual QString TranslateName(const QString& name);
    // Closes every query of the module.
    virtual void Close();
    // Opens the module's queries after Open (and again after a change of language).
    virtual void OpenQueries();

    // --- connection ---
    bool IsConnected() const;
    // Whether the connection of the last Open can only read: opened so, or SQLite found the file unwritable.
    bool IsReadOnly() const { return m_readOnly; }
    // Connects to the file of the last Open.
    void Connect();
    // Close, then disconnects.
    void Disconnect();
    // The named connection of this module.
    QString ConnectionName() const { return m_connectionName; }
    QSqlDatabase Database() const;

    // --- current folder and entry ---
    // Moves to folder id (0: none); the catalogue is closed and re-opened when the scroll timer fires.
    void SetCurrentFolderId(int folderId);
    // The current folder's id; 0 when none is current.
    int GetFolderId() const { return m_currentFolderId; }
    // Moves to row `row` of the catalogue model (-1: none).
    void SetCurrentEntryRow(int row);
    int CurrentEntryRow() const { return m_currentEntryRow; }
    // The current entry's id; 0 when none is current.
    int GetEntryId() const;
    // The current folder's parent id; 0 for the root or when no folder is current.
    int GetParentFolderId() const;

    // --- data sets (read-only) ---
    // The folders: id, description, idparent, by sortorder.
    QSqlQueryModel* TreeModel() const { return m_treeModel.get(); }
    // The entries of the current folder: id, idtree, description, content, contentw, by sortorder.
    QSqlQueryModel* CatalogueModel() const { return m_catalogueModel.get(); }
    TLibrarySearchModel* SearchModel() const { return m_searchModel.get(); }

    // --- editing ---
    void DeleteEntry();
    void DeleteFolder();
    void InsertChildFolder(const QString& name);
    void InsertSiblingFolder(const QString& name);
    void RenameFolder(const QString& name);
    // Makes the current folder the parent of folder folderId.
    void MoveFolder(int folderId);
    // Puts entry entryId into the current folder.
    void MoveEntry(int entryId);
    void AddEntry(const QString& text, const QString& name);
    void ReplaceEntry(const QString& text, const QString& name);
    // Re-reads the folder model when it is open.
    void RefreshTree();

    // --- reading ---
    // The current entry's drawing text: ContentW, else Content, else empty.
    QString GetEntryContent() const;
    // The same rule for row `row` of a model with the columns "contentw" and "content".
    static QString GetDataSetContent(const QAbstractItemModel* model, int row);
    // Fills list with the drawing texts of the entries whose part type begins with prefix (a fixed code of
    // the program); suffix is appended to the statement ("order by ..."). Empty when not connected.
    void GetPartTypeContents(const QString& prefix, QStringList& list, const QString& suffix = QString());

    // --- previews ---
    // Draws a drawing text into rect: white background, shrunk to fit when fit is set (never enlarged),
    // with the simulation status dot at the top right when showStatus is set; a text that cannot be read
    // is drawn as its error message.
    void DrawPreview(QPainter* painter, QRect rect, bool showStatus, bool fit, const QString& text);
    // The same inside a frame (highlight colour when selected, else white), 10 pixels in, without the dot.
    void DrawFramedPreview(QPainter* painter, QRect rect, bool selected, bool fit, const QString& text);

    // --- search ---
    // Finds the entries whose name contains the words of `words` (separated by blanks, ";" or ","):
    // every word with allWords, else at least one. Answers the number of hits; 0 without words.
    int Search(const QString& words, bool allWords);
    void CloseSearch();

    // --- plain SQL on the working query ---
    void ExecSQL(const QString& sql, const QVariantList& values = {});
    // Integer field `field` of the first row of sql; 0 for no row or NULL.
    int QueryInteger(const QString& sql, const QString& field, const QVariantList& values = {});

    // --- delayed catalogue refresh ---
    QTimer* ScrollTimer() { return &m_scrollTimer; }
    void ScrollTimerTimer();
    void TreeQueryAfterScroll();

protected:
    // The folder and catalogue statements; the base lists the German names.
    virtual QString TreeSQL() const;
    virtual QString CatalogueSQL() const;
    // The values that the folder and catalogue statements bind before the folder id.
    virtual QVariantList LanguageValues() const;
    // Runs sql on the connection with the values bound in order; raises ELibraryError on failure.
    QSqlQuery Run(const QString& sql, const QVariantList& values = {}) const;
    // Opens the folder model with the module's folder statement.
    void OpenTree();
    void OpenCatalogue();
    QString DatabasePath() const;
    // The file could not be read as a library: reported once per run, the module stays unconnected.
    void ReportUnreadable();
    bool m_unusable = false;
    bool m_reported = false;
    bool m_readOnly = false;

private:
    void insertFolder(int parentId, const QString& name);
    void refreshCatalogue(int keepEntryId);
    bool isBelow(int folderId, int ancestorId) const;
    void clearHelpShape();

    QString m_connectionName;
    QString m_databasePath;
    int m_currentFolderId = 0;
    int m_currentEntryRow = -1;
    std::unique_ptr<QSqlQueryModel> m_treeModel;
    std::unique_ptr<QSqlQueryModel> m_catalogueModel;
    std::unique_ptr<TLibrarySearchModel> m_searchModel;
    QTimer m_scrollTimer;
    TLOwned<TLZelHelpShape> m_helpShape;
};

class TZelSystemLibraryDataModule : public TZelLibraryDataModule {
    Q_OBJECT
public:
    // Why nothing in a read-only system library can be changed.
    static QString ReadOnlyMessage();
    // programFolder: the folder of "Zel_Parts.ABS"; the running program's folder when empty.
    explicit TZelSystemLibraryDataModule(QObject* parent = nullptr, const QString& programFolder = QString());

    // Refuses with ReadOnlyMessage() while the library is read-only.
    bool CheckEditable(const QString& message) override;
    QString GetDatabaseFileName() const override;
    QString GetDatabaseFolder() const override;
    QString GetSearchSQL() const override;
    void InitDatabase() override;
    // Opens read-only as well when the file is write-protected (see IsWriteProtected).
    bool Open(bool readOnly = false) override;
    void SetSearchParameters(QVariantList& values) const override;
    QString TranslateName(const QString& name) override;
    void OpenQueries() override;

    // The language the queries were opened in.
    int Language() const { return m_language; }

protected:
    QString TreeSQL() const override;
    QString CatalogueSQL() const override;
    QVariantList LanguageValues() const override;

private:
    QString m_programFolder;
    int m_language = 7;
    QHash<QString, QString> m_translations;
};

class TZelUserLibraryDataModule : public TZelLibraryDataModule {
    Q_OBJECT
public:
    // folder: the folder of "Zel_User.ABS"; the user-library folder when empty.
    explicit TZelUserLibraryDataModule(QObject* parent = nullptr, const QString& folder = QString());
    ~TZelUserLibraryDataModule() override;

    QString GetDatabaseFileName() const override;
    QString GetDatabaseFolder() const override;
    QString GetSearchSQL() const override;
    void InitDatabase() override;
    void OpenQueries() override;
    void Close() override;

    // --- notes ---
    TNoteBookTable* NoteBookTable() const { return m_noteBookTable.get(); }
    // Stores the upper-case form of text as the filter (only when it differs).
    void SetNoteFilterText(const QString& text);
    QString NoteFilterText() const { return m_noteFilterText; }
    void SetSearchInContent(bool value);
    // Switches the note filter on or off; the filter text and the content flag stay.
    void SetNoteFilterActive(bool value);
    // A note may be stored: false (after the message "Bitte geben Sie einen Titel ein!") without a title.
    bool NoteBookTableBeforePost(const QSqlRecord& note);
    // Whether the filter accepts a note with this title and (stored) text.
    bool NoteBookTableFilterRecord(const QString& title, const QString& text) const;
    // How the filter reads a note's stored text as plain text; the stored text itself by default.
    void SetNotePlainTextReader(std::function<QString(const QString&)> reader);

private:
    void applyNoteFilter();
    void createDatabase();
    void upgradeDatabase();

    QString m_folder;
    std::unique_ptr<TNoteBookTable> m_noteBookTable;
    QString m_noteFilterText;
    bool m_searchInContent = false;
    bool m_noteFilterActive = false;
    std::function<QString(const QString&)> m_notePlainText;
};

// Whether a library file is meant to stay as it is: the user may not write it or its folder, or no one at all
// has the right to write it (a file installed for every user; this also holds for root, whom the system
// lets write anything).
bool IsWriteProtected(const QString& file);

// The column of a query's model whose header is name, in any case; -1 when there is none.
int ColumnNamed(const QAbstractItemModel* model, const QString& name);

// The two libraries while the start-up context holds them; not owned.
extern TZelSystemLibraryDataModule* ZelSystemLibraryDataModule;
extern TZelUserLibraryDataModule* ZelUserLibraryDataModule;
