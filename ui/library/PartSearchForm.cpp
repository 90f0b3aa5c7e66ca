/*
 * Runs a modal dialog that searches a part library by name and hands back the drawing text of the
 * chosen hit. Typing or switching the word mode restarts a timer; when it fires, the library
 * refills its search model, and the model's reset makes the grid select the first hit. A delegate
 * paints name, folder path and preview, while an event filter steers the grid from the search
 * field. The search model belongs to the library and outlives the dialog, so the path hook set on
 * it must be removed before the dialog is freed.
 */
#include "ui/library/PartSearchForm.h"

#include "cad/widgets/ExceptionGuard.h"
#include "ui/DesignWidths.h"
#include "ui/library/LibraryDataModules.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The grid font stops growing here, whatever the screen.
constexpr int largestGridFontSize = 200;
// The font height that growGridFont aims at. Rows may end slightly taller, because the font grows
// in whole points, or lower if the point limit is reached first.
constexpr int previewRowHeight = 100;

// Paints a hit: its name, its folder path and its preview below them.
class SearchRowDelegate : public QStyledItemDelegate {
public:
    SearchRowDelegate(QObject* parent, TZelLibraryDataModule* library)
        : QStyledItemDelegate(parent), m_library(library) {}

    // Works on the row alone and ignores the cell's column, which is why the form leaves just one
    // column visible: a second one would paint the same hit again.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = qobject_cast<const TLibrarySearchModel*>(index.model());
        if (!model)
            return;
        const int row = index.row();
        const QPalette palette = QApplication::palette();
        QRect rect = option.rect;
        painter->save();
        // A selected hit gets a 2 pixel highlight frame around the normal window background, so
        // the same text colour suits both states.
        if (option.state & QStyle::State_Selected) {
            painter->fillRect(rect, palette.color(QPalette::Highlight));
            painter->fillRect(rect.adjusted(2, 2, -2, -2), palette.color(QPalette::Window));
        } else {
            painter->fillRect(rect, palette.color(QPalette::Window));
        }
        rect.adjust(12, 2, -2, -2);
        QFont font = painter->font();
        font.setPointSize(8);
        painter->setFont(font);
        painter->setPen(palette.color(QPalette::WindowText));
        const int ascent = painter->fontMetrics().ascent();
        const QString name = model->data(model->index(row, model->record().indexOf("descript"))).toString();
        painter->drawText(rect.left(), rect.top() + 2 + ascent, name);
        painter->drawText(rect.left(), rect.top() + 20 + ascent,
                          model->data(model->index(row, model->PathColumn())).toString());
        // Restored before the preview, so that the 8 point font and the pen set here don't carry
        // over into the drawing.
        painter->restore();
        // The two text lines take the top 42 pixels. In a row 100 high the adjusted rect is 96
        // high, which leaves 54 for the preview; a row too low for any preview gets height 0
        // instead of a negative one.
        const QRect preview(rect.left(), rect.top() + 42, rect.width(), std::max(0, rect.height() - 42));
        m_library->DrawPreview(painter, preview, true, true,
                               TZelLibraryDataModule::GetDataSetContent(model, row));
    }

private:
    TZelLibraryDataModule* m_library;
};

} // namespace

TPartSearchForm::TPartSearchForm(QWidget* owner) : TBaseDialogForm(owner) {
    setObjectName(QStringLiteral("PartSearchForm"));
    setWindowTitle(tr("Symbolsuche"));
    resize(ScaledWidth(394, fontMetrics()), 440);
    buildControls();
    growGridFont();
    OkButton()->setEnabled(false);
    m_doubleClicked = false;
    m_seekEdit->setFocus();
}

void TPartSearchForm::buildControls() {
    auto* layout = new QVBoxLayout(MainPanel());
    auto* filter = new QWidget(MainPanel());
    auto* filterLayout = new QVBoxLayout(filter);
    filterLayout->addWidget(new QLabel(tr("Suchen nach:"), filter));
    m_seekEdit = new QLineEdit(filter);
    m_seekEdit->setObjectName(QStringLiteral("SeekEdit"));
    m_seekEdit->setToolTip(tr("geben Sie für die Suche mindestens 4 Zeichen ein"));
    filterLayout->addWidget(m_seekEdit);
    filterLayout->addWidget(new QLabel(tr("Bezeichnung enthält"), filter));
    auto* options = new QHBoxLayout;
    m_andButton = new QRadioButton(tr("alle &Worte"), filter);
    m_andButton->setObjectName(QStringLiteral("SeekANDRadioButton"));
    // Both radio buttons share the parent widget, so Qt keeps them exclusive.
    m_andButton->setChecked(true);
    m_orButton = new QRadioButton(tr("&mindestens ein Wort"), filter);
    m_orButton->setObjectName(QStringLiteral("SeekORRadioButton"));
    m_cancelSearchButton = new QPushButton(tr("Suche &löschen"), filter);
    m_cancelSearchButton->setObjectName(QStringLiteral("CancelSearchButton"));
    options->addWidget(m_andButton);
    options->addWidget(m_orButton);
    options->addWidget(m_cancelSearchButton);
    filterLayout->addLayout(options);
    layout->addWidget(filter);

    m_grid = new QTableView(MainPanel());
    m_grid->setObjectName(QStringLiteral("SearchGrid"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(358);
    layout->addWidget(m_grid, 1);

    m_countLabel = new QLabel(ButtonPanel());
    m_countLabel->setObjectName(QStringLiteral("RecordcountLabel"));
    m_countLabel->move(8, 10);
    OkButton()->setText(tr("&Einfügen"));

    m_searchTimer = new QTimer(this);
    m_searchTimer->setObjectName(QStringLiteral("SearchTimer"));
    m_searchTimer->setInterval(SearchInterval);

    connect(m_seekEdit, &QLineEdit::textChanged, this, [this] { seekChanged(); });
    // Uses clicked and not toggled: a change of mode toggles both buttons but clicks just one.
    connect(m_andButton, &QRadioButton::clicked, this, [this] { seekChanged(); });
    connect(m_orButton, &QRadioButton::clicked, this, [this] { seekChanged(); });
    connect(m_cancelSearchButton, &QPushButton::clicked, this, [this] { CancelSearchButtonClick(); });
    connect(m_searchTimer, &QTimer::timeout, this, [this] { GuardEvent([this] { SearchTimerTimer(); }); });
    // The double click itself just sets a flag; eventFilter presses the button on the mouse
    // release that follows, while the grid still exists to receive it.
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { m_doubleClicked = m_grid->model() && m_grid->model()->rowCount() > 0; });
    m_seekEdit->installEventFilter(this);
    m_grid->installEventFilter(this);
    // Mouse events of a table view arrive at its viewport, key events at the view itself, so both
    // need the filter.
    m_grid->viewport()->installEventFilter(this);
}

// The rows are as tall as the text of a font that grew from 8 points until "Wg" is 100 pixels high.
void TPartSearchForm::growGridFont() {
    QFont font = m_grid->font();
    font.setPointSize(8);
    while (QFontMetrics(font).height() < previewRowHeight && font.pointSize() < largestGridFontSize)
        font.setPointSize(font.pointSize() + 1);
    // This font serves to set the row height; the delegate writes its texts in its own 8 point
    // font.
    m_grid->setFont(font);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height());
}

void TPartSearchForm::SetLibrary(TZelLibraryDataModule* library, QList<TFolderPath> paths) {
    m_library = library;
    m_paths = std::move(paths);
    // PathOf searches by halving and relies on this order.
    std::sort(m_paths.begin(), m_paths.end(),
              [](const TFolderPath& a, const TFolderPath& b) { return a.folderId < b.folderId; });
    TLibrarySearchModel* model = library->SearchModel();
    model->SetPathCalculator([this](int folderId) { return PathOf(folderId); });
    m_grid->setModel(model);
    // The view doesn't take ownership of a delegate; the grid as parent frees it.
    m_grid->setItemDelegate(new SearchRowDelegate(m_grid, library));
    // Connected after setModel, so the view's own reset, which drops the selection, has already
    // run when the first row is selected here. Columns are hidden anew on each reset because a new
    // query can bring other columns. With the grid as context the connection ends with it, though
    // the model lives on.
    connect(model, &QAbstractItemModel::modelReset, m_grid, [this, model] {
        for (int column = 0; column < model->columnCount(); ++column)
            m_grid->setColumnHidden(column, column != model->record().indexOf(QStringLiteral("content")));
        if (model->rowCount() > 0)
            m_grid->selectRow(0);
    });
}

// The search gives the first folder whose id is not smaller, so the id must still be compared:
// with ids 1, 4 and 9, folder 5 lands on 9 and answers an empty path.
QString TPartSearchForm::PathOf(int folderId) const {
    const auto found = std::lower_bound(m_paths.begin(), m_paths.end(), folderId,
                                        [](const TFolderPath& path, int id) { return path.folderId < id; });
    return found != m_paths.end() && found->folderId == folderId ? found->path : QString();
}

// Each change starts the waiting time again, so a quickly typed word is searched once. The length
// counts the raw text, blanks and separators included; a shorter text drops the hits at once.
void TPartSearchForm::seekChanged() {
    if (m_seekEdit->text().size() < MinimumSearchLength) {
        clearSearch();
        return;
    }
    m_searchTimer->stop();
    m_searchTimer->start();
}

// The timer must stop first, or a pending search would bring hits back after the clearing.
void TPartSearchForm::clearSearch() {
    m_searchTimer->stop();
    if (m_library)
        m_library->CloseSearch();
    m_countLabel->clear();
    OkButton()->setEnabled(false);
}

void TPartSearchForm::SearchTimerTimer() {
    // The timer repeats by default; without this stop the same search would run again at every
    // interval.
    m_searchTimer->stop();
    if (!m_library)
        return;
    // A text made up of separators alone, such as ";;,,", can be long enough to get here but holds
    // no words: the library answers 0 and the insert button is disabled.
    const int found = m_library->Search(m_seekEdit->text(), m_andButton->isChecked());
    m_countLabel->setText(found == 1 ? tr("1 Symbol gefunden") : tr("%1 Symbole gefunden").arg(found));
    // The label is positioned by hand, so it has to be resized to its new text or a longer count
    // would be cut off.
    m_countLabel->adjustSize();
    OkButton()->setEnabled(found > 0);
}

void TPartSearchForm::CancelSearchButtonClick() {
    m_seekEdit->clear();
    // Clearing an already empty field sends no textChanged, so the search is cleared explicitly as
    // well.
    clearSearch();
}

void TPartSearchForm::moveCursor(int rows) {
    QAbstractItemModel* model = m_grid->model();
    if (!model || model->rowCount() == 0)
        return;
    // Without a current row the index gives -1, which counts as row 0. The target is held inside
    // the model: from row 8 of 10 a page of 5 would reach 13 and stops at 9.
    const int current = std::max(0, m_grid->currentIndex().row());
    m_grid->selectRow(std::clamp(current + rows, 0, model->rowCount() - 1));
}

void TPartSearchForm::keyPressEvent(QKeyEvent* event) {
    // The number of whole rows that fit the view: 350 pixels with rows of 100 make a page of 3. At
    // least 1, so that paging still moves in a very low window.
    const int page =
        std::max(1, m_grid->viewport()->height() / m_grid->verticalHeader()->defaultSectionSize());
    switch (event->key()) {
    case Qt::Key_PageUp:
        moveCursor(-page);
        return;
    case Qt::Key_PageDown:
        moveCursor(page);
        return;
    case Qt::Key_Up:
        moveCursor(-1);
        return;
    case Qt::Key_Down:
        moveCursor(1);
        return;
    default:
        TBaseDialogForm::keyPressEvent(event);
    }
}

// The window sees the cursor keys first, wherever the focus is; the edit box keeps its caret.
bool TPartSearchForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_seekEdit || watched == m_grid)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = key->key();
        if (code == Qt::Key_PageUp || code == Qt::Key_PageDown || code == Qt::Key_Up ||
            code == Qt::Key_Down) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == m_seekEdit) {
        const int code = static_cast<QKeyEvent*>(event)->key();
        // Consumed even without a hit, so the dialog's own handling of Return doesn't see the key.
        if (code == Qt::Key_Return || code == Qt::Key_Enter) {
            insertCurrentHit();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == m_grid->viewport() && m_doubleClicked) {
        m_doubleClicked = false;
        OkButton()->click();
        return true;
    }
    return TBaseDialogForm::eventFilter(watched, event);
}

// Return in the search field presses "Einfügen", after the search the user may not have waited for; without
// a hit nothing happens and the search stays open.
void TPartSearchForm::insertCurrentHit() {
    // A running timer means that the hits shown are older than the text. SearchTimerTimer stops
    // it, so the search isn't repeated afterwards.
    if (m_searchTimer->isActive())
        GuardEvent([this] { SearchTimerTimer(); });
    if (OkButton()->isEnabled())
        OkButton()->click();
}

// Answers true with the hit's drawing text in content, or false with content empty after a cancel.
// The library must not be null, as it is used unchecked here and in the cleanup.
bool ShowPartSearch(QWidget* owner, TZelLibraryDataModule* library, QString& content,
                    QList<TFolderPath> paths) {
    content.clear();
    std::unique_ptr<TPartSearchForm> form(TBaseForm::Create<TPartSearchForm>(owner));
    // Runs before the window is freed, whatever happens: the path hook must not outlive the window.
    struct Cleanup {
        TZelLibraryDataModule* library;
        ~Cleanup() {
            library->CloseSearch();
            library->SearchModel()->SetPathCalculator({});
        }
    } cleanup{library};
    // Called after the cleanup object exists, so the hook is removed even if this call or the
    // dialog raises an exception.
    form->SetLibrary(library, std::move(paths));
    if (form->exec() != QDialog::Accepted)
        return false;
    // Read while the search is still open: the cleanup closes it on return.
    content = TZelLibraryDataModule::GetDataSetContent(library->SearchModel(),
                                                       form->SearchGrid()->currentIndex().row());
    return true;
}
