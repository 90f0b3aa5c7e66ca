/*
 * Shows the notes of one database table as a list beside an editor and keeps both on the same
 * note. The mapper's index is the current note; the list follows it, and m_followingList marks
 * moves the code makes itself. Edits stay in the widgets until Post writes them through the mapper
 * into the table and from there into the database. Moving, inserting and searching post first,
 * while deleting and cancelling drop the change. Errors travel as ELibraryError up to guarded,
 * which the event handlers wrap around their work.
 */
#include "ui/windows/NotepadForm.h"

#include "cad/widgets/ExceptionGuard.h"
#include "ui/DatabaseMessages.h"
#include "ui/DesignWidths.h"
#include "ui/MessageBoxService.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/windows/RichText.h"

#include <QCloseEvent>
#include <QDataWidgetMapper>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The hint is the untranslated source text, which buildNavigator passes through tr. The table is
// indexed up to NavigateButtonCount, so a new button needs an entry in it too.
struct NavigatorLook {
    QStyle::StandardPixmap icon;
    const char* hint;
};

// The navigator's buttons in the order of TNavigateButton.
constexpr NavigatorLook navigatorLooks[] = {
    {QStyle::SP_MediaSkipBackward, QT_TRANSLATE_NOOP("TNotepadForm", "Erster Datensatz")},
    {QStyle::SP_MediaSeekBackward, QT_TRANSLATE_NOOP("TNotepadForm", "Voriger Datensatz")},
    {QStyle::SP_MediaSeekForward, QT_TRANSLATE_NOOP("TNotepadForm", "Nächster Datensatz")},
    {QStyle::SP_MediaSkipForward, QT_TRANSLATE_NOOP("TNotepadForm", "Letzter Datensatz")},
    {QStyle::SP_FileDialogNewFolder, QT_TRANSLATE_NOOP("TNotepadForm", "Datensatz einfügen")},
    {QStyle::SP_TrashIcon, QT_TRANSLATE_NOOP("TNotepadForm", "Datensatz löschen")},
    {QStyle::SP_FileDialogDetailedView, QT_TRANSLATE_NOOP("TNotepadForm", "Datensatz bearbeiten")},
    {QStyle::SP_DialogApplyButton, QT_TRANSLATE_NOOP("TNotepadForm", "Daten übernehmen")},
    {QStyle::SP_DialogCancelButton, QT_TRANSLATE_NOOP("TNotepadForm", "Bearbeitung abbrechen")},
};

} // namespace

// The initialiser of m_table reads m_library, which works because the header declares m_library
// first. A note table without a name counts as no table: list and mapper then get no model, and
// showRow leaves each navigator button disabled.
TNotepadForm::TNotepadForm(QWidget* owner, TZelUserLibraryDataModule* library)
    : TBaseDialogForm(owner), m_library(library ? library : ZelUserLibraryDataModule),
      m_table(m_library && !m_library->NoteBookTable()->tableName().isEmpty() ? m_library->NoteBookTable()
                                                                              : nullptr) {
    setObjectName(QStringLiteral("NotepadForm"));
    setWindowTitle(tr("Notizblock"));
    setSizeGripEnabled(true);
    resize(ScaledWidth(592, fontMetrics()), 385);
    // The filter compares what a note says, not its markup.
    if (m_library)
        m_library->SetNotePlainTextReader(&RichTextToPlainText);
    buildControls();
    // FormCreate
    SetOkButtonVisible(false);
    showRow(0);
}

TNotepadForm::~TNotepadForm() {
    // The table belongs to the library and outlives the window; the list lets go of it first.
    m_grid->setModel(nullptr);
}

void TNotepadForm::buildControls() {
    auto* layout = new QVBoxLayout(MainPanel());
    layout->addWidget(buildSearchStrip());
    m_splitter = new QSplitter(Qt::Horizontal, MainPanel());
    auto* gridPanel = new QWidget(m_splitter);
    gridPanel->setObjectName(QStringLiteral("GridPanel"));
    gridPanel->setMinimumWidth(MinimumGridWidth);
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    m_grid = new QListView(gridPanel);
    m_grid->setObjectName(QStringLiteral("DescriptionGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridLayout->addWidget(m_grid);
    m_splitter->addWidget(gridPanel);
    m_splitter->addWidget(buildEditor());
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setSizes({MinimumGridWidth, 430});
    layout->addWidget(m_splitter, 1);
    buildNavigator();

    m_mapper = new QDataWidgetMapper(this);
    // With the default policy the mapper would write a field into the table as soon as it loses
    // the focus; here nothing goes over before Post calls submit.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    if (m_table) {
        m_grid->setModel(m_table);
        m_grid->setModelColumn(m_table->fieldIndex(QStringLiteral("Description")));
        m_mapper->setModel(m_table);
        m_mapper->addMapping(m_descriptionEdit, m_table->fieldIndex(QStringLiteral("Description")));
        // The named property makes the mapper exchange the note as RTF; otherwise it would take
        // the widget's user property, which for QTextEdit is the HTML.
        m_mapper->addMapping(m_contentEdit, m_table->fieldIndex(QStringLiteral("Content")), "RichText");
        // setModel gives the view a new selection model, so this connection has to come after it.
        connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { listRowChanged(current.row()); });
    }
    connect(m_descriptionEdit, &QLineEdit::textChanged, this, &TNotepadForm::updateButtons);
    connect(m_contentEdit->document(), &QTextDocument::modificationChanged, this,
            &TNotepadForm::updateButtons);
}

QWidget* TNotepadForm::buildSearchStrip() {
    auto* strip = new QWidget(MainPanel());
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Suchen nach:"), strip);
    m_seekEdit = new QLineEdit(strip);
    m_seekEdit->setObjectName(QStringLiteral("SeekEdit"));
    label->setBuddy(m_seekEdit);
    m_seekWithinTitle = new QRadioButton(tr("im Titel"), strip);
    m_seekWithinTitle->setObjectName(QStringLiteral("SeekWithinTitleRadioButton"));
    m_seekWithinTitle->setChecked(true);
    m_seekAll = new QRadioButton(tr("in Titel und Inhalt"), strip);
    m_seekAll->setObjectName(QStringLiteral("SeekAllRadioButton"));
    m_startSearchButton = new QPushButton(tr("Suche starten"), strip);
    m_startSearchButton->setObjectName(QStringLiteral("StartSearchButton"));
    m_cancelSearchButton = new QPushButton(tr("Suche löschen"), strip);
    m_cancelSearchButton->setObjectName(QStringLiteral("CancelSearchButton"));
    for (QWidget* control : std::initializer_list<QWidget*>{label, m_seekEdit, m_seekWithinTitle, m_seekAll,
                                                            m_startSearchButton, m_cancelSearchButton})
        row->addWidget(control, control == m_seekEdit ? 1 : 0);
    connect(m_startSearchButton, &QPushButton::clicked, this, &TNotepadForm::StartSearchButtonClick);
    connect(m_cancelSearchButton, &QPushButton::clicked, this, &TNotepadForm::CancelSearchButtonClick);
    return strip;
}

QWidget* TNotepadForm::buildEditor() {
    auto* editor = new QWidget(m_splitter);
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    auto* label = new QLabel(tr("Titel:"), editor);
    m_descriptionEdit = new QLineEdit(editor);
    m_descriptionEdit->setObjectName(QStringLiteral("DescriptionEdit"));
    label->setBuddy(m_descriptionEdit);
    titleRow->addWidget(label);
    titleRow->addWidget(m_descriptionEdit, 1);
    column->addLayout(titleRow);
    m_contentEdit = new TRichTextEdit(editor);
    m_contentEdit->setObjectName(QStringLiteral("ContentRichEdit"));
    m_contentEdit->setFont(QFont(QStringLiteral("Tahoma"), 8));
    column->addWidget(m_contentEdit, 1);
    return editor;
}

void TNotepadForm::buildNavigator() {
    auto* row = qobject_cast<QHBoxLayout*>(ButtonPanel()->layout());
    for (int i = 0; i < NavigateButtonCount; ++i) {
        auto* button = new QToolButton(ButtonPanel());
        button->setObjectName(QStringLiteral("NavigatorButton%1").arg(i));
        button->setIcon(style()->standardIcon(navigatorLooks[i].icon));
        button->setToolTip(tr(navigatorLooks[i].hint));
        row->insertWidget(i, button);
        m_navigator[i] = button;
        // The loop index becomes the TNavigateButton, so the enum, the table of looks and the
        // enabled array in updateButtons must keep one order.
        connect(button, &QToolButton::clicked, this,
                [this, i] { guarded([&] { Navigate(TNavigateButton(i)); }); });
    }
}

// ok is set as the last step inside the guard, so an exception from body leaves it false. True
// does not mean that a post was accepted; callers carry that out in a captured variable.
bool TNotepadForm::guarded(const std::function<void()>& body) {
    bool ok = false;
    GuardEvent([&] {
        body();
        ok = true;
    });
    return ok;
}

int TNotepadForm::CurrentRow() const {
    return m_table ? m_mapper->currentIndex() : -1;
}

// Three places can hold a change: the table (a new note, or one whose post was refused), the title
// field and the document's modified flag. A new note counts as edited before anything is typed.
bool TNotepadForm::IsEditing() const {
    const int row = CurrentRow();
    if (row < 0 || row >= m_table->rowCount())
        return false;
    const QVariant title =
        m_table->data(m_table->index(row, m_table->fieldIndex(QStringLiteral("Description"))));
    // Only the current note is ever changed, so any change held by the table is its own.
    return m_table->isDirty() || m_descriptionEdit->text() != title.toString() ||
           m_contentEdit->document()->isModified();
}

// Moves the edits from the widgets into the table, stores them and finds the same note again by
// its ID, since the table may come back in another order. A refused post reverts nothing, so the
// text stays pending and can be corrected. The ID is read before submitAll, while row still points
// at this note.
bool TNotepadForm::Post() {
    if (!IsEditing())
        return true;
    const int row = CurrentRow();
    m_mapper->submit();
    const QVariant id = m_table->data(m_table->index(row, m_table->fieldIndex(QStringLiteral("ID"))));
    // Submitting can move the list's current row; the flag keeps listRowChanged from starting a
    // second post in the middle of this one.
    m_followingList = true;
    const bool submitted = m_table->submitAll();
    m_followingList = false;
    if (!submitted) {
        // The library refuses a note without a title after its own message; anything else is the engine's.
        if (!m_descriptionEdit->text().trimmed().isEmpty())
            throw ELibraryError(
                FailedDatabaseAccessMessage(m_table->database().databaseName(), m_table->lastError()));
        return false;
    }
    qlonglong stored = id.toLongLong();
    // A new note gets its ID from SQLite on insertion. last_insert_rowid reports it for this
    // connection, so no other insert may come between.
    if (id.isNull()) {
        QSqlQuery last(m_table->database());
        if (last.exec(QStringLiteral("select last_insert_rowid()")) && last.next())
            stored = last.value(0).toLongLong();
    }
    // A note with ID 7 that was in row 2 and comes back in row 0 is found at 0. If it is not in
    // the table any more, the old row number is used and showRow clamps it.
    int newRow = -1;
    for (int i = 0; i < m_table->rowCount() && newRow < 0; ++i) {
        if (m_table->record(i).value(QStringLiteral("ID")).toLongLong() == stored)
            newRow = i;
    }
    showRow(newRow >= 0 ? newRow : row);
    return true;
}

// Reverting takes a new note's row away, so the remembered row may be gone: with three stored
// notes and a new one in row 3, showRow(3) ends on row 2.
void TNotepadForm::CancelEdit() {
    if (!m_table)
        return;
    const int row = CurrentRow();
    m_table->revertAll();
    showRow(row);
}

// Brings mapper, editors, list and buttons to one row. It posts nothing itself, so pending edits
// must be posted or reverted before, or the editors are refilled over them.
void TNotepadForm::showRow(int row) {
    if (!m_table) {
        updateButtons();
        return;
    }
    // Of five notes, row 5 becomes 4 and row -1 becomes 0; in an empty table the result is -1.
    row = std::min(row, m_table->rowCount() - 1);
    if (row < 0)
        row = m_table->rowCount() > 0 ? 0 : -1;
    m_mapper->setCurrentIndex(row);
    if (row < 0) {
        m_descriptionEdit->clear();
        m_contentEdit->SetRichText(QString());
    } else {
        // The mapper keeps its index when the table was selected anew; the widgets follow all the same.
        m_mapper->revert();
    }
    // setCurrentIndex signals a row change at once, which would otherwise reach listRowChanged as
    // if the user had clicked.
    m_followingList = true;
    m_grid->setCurrentIndex(row < 0 ? QModelIndex() : m_table->index(row, m_grid->modelColumn()));
    m_followingList = false;
    updateButtons();
}

// The list has already moved when this runs, so a failed post has to move it back. showRow then
// reloads the refused text from the table, where Post had put it.
void TNotepadForm::listRowChanged(int row) {
    if (m_followingList || row == CurrentRow())
        return;
    bool posted = false;
    guarded([this, &posted] { posted = Post(); });
    showRow(posted ? row : CurrentRow());
}

void TNotepadForm::afterPost(const std::function<void()>& change) {
    if (Post())
        change();
}

// Deleting and cancelling do not post first, because they discard the change. Editing has no mode
// of its own: the button just puts the focus into the title. ELibraryError passes through, so
// event handlers must call this inside guarded.
void TNotepadForm::Navigate(TNavigateButton button) {
    if (!m_table)
        return;
    const int row = CurrentRow();
    switch (button) {
    case nbFirst:
        afterPost([this] { showRow(0); });
        break;
    case nbPrior:
        afterPost([this, row] { showRow(std::max(row - 1, 0)); });
        break;
    case nbNext:
        afterPost([this, row] { showRow(row + 1); });
        break;
    case nbLast:
        afterPost([this] { showRow(m_table->rowCount() - 1); });
        break;
    case nbInsert:
        afterPost([this] { insertNote(); });
        break;
    case nbDelete:
        deleteNote();
        break;
    case nbEdit:
        m_descriptionEdit->setFocus();
        break;
    case nbPost:
        Post();
        break;
    case nbCancel:
        CancelEdit();
        break;
    }
}

// The new note is a row at the end of the table without an ID until it is stored; Post and
// deleteNote recognise it by that. Navigate calls this after a post, so no other note is pending.
void TNotepadForm::insertNote() {
    const int row = m_table->rowCount();
    if (!m_table->insertRow(row))
        throw ELibraryError(
            FailedDatabaseAccessMessage(m_table->database().databaseName(), m_table->lastError()));
    m_mapper->setCurrentIndex(row);
    m_followingList = true;
    m_grid->setCurrentIndex(m_table->index(row, m_grid->modelColumn()));
    m_followingList = false;
    m_descriptionEdit->setFocus();
    updateButtons();
}

// Pending edits are reverted first so that submitAll stores the deletion and nothing else. For a
// new note the revert is the whole deletion, which is why isNew must be read before it.
void TNotepadForm::deleteNote() {
    const int row = CurrentRow();
    if (row < 0)
        return;
    const bool isNew = m_table->record(row).value(QStringLiteral("ID")).isNull();
    m_table->revertAll();
    if (!isNew && (!m_table->removeRow(row) || !m_table->submitAll())) {
        m_table->revertAll();
        throw ELibraryError(
            FailedDatabaseAccessMessage(m_table->database().databaseName(), m_table->lastError()));
    }
    // The following note has moved up into this row; after deleting row 4 of five notes the clamp
    // gives row 3.
    showRow(row);
}

// Also runs on the editors' change signals, so post and cancel light up with the first edit. In a
// table of three notes, row 2 turns next and last off.
void TNotepadForm::updateButtons() {
    const int row = CurrentRow();
    const int count = m_table ? m_table->rowCount() : 0;
    const bool editing = IsEditing();
    const bool enabled[NavigateButtonCount] = {row > 0,
                                               row > 0,
                                               row >= 0 && row < count - 1,
                                               row >= 0 && row < count - 1,
                                               m_table != nullptr,
                                               row >= 0,
                                               row >= 0,
                                               editing,
                                               editing};
    for (int i = 0; i < NavigateButtonCount; ++i)
        m_navigator[i]->setEnabled(enabled[i]);
}

void TNotepadForm::StartSearchButtonClick() {
    if (!m_library)
        return;
    // Filtering reads the table anew, which would drop a pending change.
    guarded([this] {
        afterPost([this] {
            m_library->SetNoteFilterText(m_seekEdit->text());
            m_library->SetSearchInContent(!m_seekWithinTitle->isChecked());
            m_library->SetNoteFilterActive(true);
            // Row numbers from before the filter may mean other notes now, so the first match is
            // shown.
            showRow(0);
        });
    });
}

void TNotepadForm::CancelSearchButtonClick() {
    if (!m_library)
        return;
    guarded([this] {
        afterPost([this] {
            m_library->SetNoteFilterActive(false);
            showRow(0);
        });
    });
}

// Cancel, a refused post and an exception leave valid false; dropping the changes counts as valid
// once they are reverted.
bool TNotepadForm::Validate() {
    bool valid = false;
    guarded([this, &valid] {
        if (!IsEditing()) {
            valid = true;
            return;
        }
        switch (MessageBoxes().Ask(this, tr("Änderungen speichern?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            valid = Post();
            break;
        case QMessageBox::No:
            CancelEdit();
            valid = true;
            break;
        default:
            break;
        }
    });
    return valid;
}

// QDialog sends both Escape and its close event through reject. m_closeBox, set just for the base
// call in closeEvent, tells them apart; left on, it would make a later Escape skip the question.
void TNotepadForm::reject() {
    if (m_closeBox)
        TBaseDialogForm::reject();
    else
        accept();
}

void TNotepadForm::closeEvent(QCloseEvent* event) {
    // The close box asks nothing, but a pending change is stored rather than lost.
    bool posted = false;
    guarded([this, &posted] { posted = Post(); });
    if (!posted) {
        event->ignore();
        return;
    }
    m_closeBox = true;
    TBaseDialogForm::closeEvent(event);
    m_closeBox = false;
}
