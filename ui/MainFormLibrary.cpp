// The main window's library panel: the system and the user library side by side on two pages, each a
// folder tree above a catalogue grid; the folder and entry commands, moves by a click on the target
// folder, export of the drawing's selection into a library, the symbol search and the wizards, and the
// drag of a catalogue row into the drawing.

#include "cad/editing/Layer.h"
#include "cad/routines/Colors.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ZelElement.h"
#include "ui/FirstPaint.h"
#include "ui/MainForm.h"
#include "ui/MainWindowHooks.h"
#include "ui/MessageBoxService.h"
#include "ui/UiServices.h"
#include "ui/library/CatalogueGrid.h"
#include "ui/library/DBTreeView.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/library/PartSearchForm.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <chrono>
#include <numeric>
#include <optional>

namespace {

// A move request is carried out by a folder click within this many milliseconds.
constexpr qint64 moveWindowMs = 4000;
// Taken off the width of the tab widget to get the width of the grid column: 300 pixels leave 275.
constexpr int columnMargin = 25;
// These measures lay out one catalogue cell. For a cell 200 wide and 100 high at 0,0 the frame
// leaves 2 to 197 across and 2 to 97 down; the indent moves the left edge to 12, the text starts
// at 4 and the preview reaches from 24 to 95.
constexpr int cellFrame = 2;
constexpr int textIndent = 10;
constexpr int textTop = 2;
constexpr int previewTop = 22;
constexpr int previewBottom = 2;
constexpr int descriptionPoints = 8;
// These numbers serve both as tab positions and as indices of m_libraryTrees and m_catalogueGrids,
// so buildLibraryPanel has to add the system page first.
constexpr int systemPage = 0;
constexpr int userPage = 1;

constexpr TColor clWindow{0xFF000005u};
constexpr TColor clWindowText{0xFF000008u};
constexpr TColor clHighlight{0xFF00000Du};

const QString libraryInternalCategory = QStringLiteral("LibraryInternal");

// Keeps a folder click from running the move handler inside itself (a rebuilt tree selects again).
bool inTreeChange = false;

// The steady clock does not follow changes of the system time, so setting the clock can neither
// lengthen nor cut off a pending move.
qint64 steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Reads the module's global pointer at every call. It may be null, and callers test for that
// before they use it.
TZelLibraryDataModule* libraryOf(bool system) {
    if (system)
        return ZelSystemLibraryDataModule;
    return ZelUserLibraryDataModule;
}

// Tells of every resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    // The watched widget becomes the parent, so the watcher is freed with it and needs no owner
    // besides.
    ResizeWatcher(QObject* watched, std::function<void()> resized)
        : QObject(watched), m_resized(std::move(resized)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            GuardEvent(m_resized);
        return false;
    }

private:
    std::function<void()> m_resized;
};

// The identification of the selection when it is exactly one element, else empty (the library then asks
// for a name).
QString GetSelectedIdentification(TLShape* layer) {
    TLShapeList selected;
    GetSelectedShapes(layer, selected);
    if (selected.size() != 1)
        return {};
    const auto* element = qobject_cast<TLZelElement*>(selected.first());
    return element ? element->GetIdentification() : QString();
}

// The library and the selected folder node of the shown page; empty when there is no node, or when the
// command may not touch the root and the node is the root.
struct FolderTarget {
    TZelLibraryDataModule* library;
    TLDBTreeView* tree;
    QModelIndex node;
};

// The precondition check shared by the folder and entry commands. The node in the result is a
// plain QModelIndex and holds only until the tree is rebuilt; a command that needs the folder
// afterwards has to take its id first, as InsertChildFolderActionExecute does.
std::optional<FolderTarget> selectedFolder(const TZelMainForm* window, bool notTheRoot) {
    TZelLibraryDataModule* library = window->ActiveLibrary();
    TLDBTreeView* tree = window->ActiveLibraryTreeView();
    const QModelIndex node = tree->SelectedNode();
    if (!library || !node.isValid())
        return std::nullopt;
    if (notTheRoot && TLDBTreeView::FolderId(node) == TZelLibraryDataModule::RootFolderId)
        return std::nullopt;
    return FolderTarget{library, tree, node};
}

// The name box of the folder commands; empty when cancelled or left empty.
std::optional<QString> askFolderName(QWidget* parent, const QString& initial) {
    QString name = initial;
    if (!MessageBoxes().InputText(parent, TZelMainForm::tr("Bezeichnung eingeben"),
                                  TZelMainForm::tr("Bezeichnung"), name) ||
        name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace

// --- Building ---

QWidget* TZelMainForm::buildLibraryPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("LibraryPanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_libraryCollapseButton = new QToolButton(panel);
    m_libraryCollapseButton->setObjectName(QStringLiteral("LibraryCollapseButton"));
    m_libraryCollapseButton->setCheckable(true);
    m_libraryCollapseButton->setArrowType(Qt::LeftArrow);
    connect(m_libraryCollapseButton, &QToolButton::toggled, this,
            [this](bool collapsed) { SetLibraryPanelCollapsed(collapsed); });
    layout->addWidget(m_libraryCollapseButton, 0, Qt::AlignRight);
    m_libraryPages = new QTabWidget(panel);
    m_libraryPages->setObjectName(QStringLiteral("LibraryPageControl"));
    m_libraryPages->addTab(buildLibraryPage(true), tr("System"));
    m_libraryPages->addTab(buildLibraryPage(false), tr("Nutzer"));
    layout->addWidget(m_libraryPages, 1);
    // Connected after the pages are added, because adding the first one already changes the
    // current index and would run the handler on a half-built panel.
    connect(m_libraryPages, &QTabWidget::currentChanged, this,
            [this] { GuardEvent([this] { LibraryPageControlChange(); }); });
    new ResizeWatcher(m_libraryPages, [this] { LibraryPageControlResize(); });
    panel->resize(LibraryPanelWidth, panel->height());
    SetCatalogueGrids(m_catalogueGrids[systemPage], m_catalogueGrids[userPage]);
    return panel;
}

QWidget* TZelMainForm::buildLibraryPage(bool system) {
    const int index = system ? systemPage : userPage;
    auto* page = new QWidget;
    page->setObjectName(system ? QStringLiteral("SystemLibraryTabSheet")
                               : QStringLiteral("UserLibraryTabSheet"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, page);
    auto* tree = new TLDBTreeView(splitter);
    tree->setObjectName(system ? QStringLiteral("SystemLibraryTreeView")
                               : QStringLiteral("UserLibraryTreeView"));
    // The handlers are set before any source is given to the tree or the grid, so nothing that
    // openLibrary sets off later is missed.
    tree->OnChange = [this](TLDBTreeView* sender, const QModelIndex& node) {
        GuardEvent([this, sender, node] { LibraryTreeViewChange(sender, node); });
    };
    auto* grid = new TCatalogueGrid(splitter);
    grid->setObjectName(system ? QStringLiteral("SystemCatalogueGrid") : QStringLiteral("UserCatalogueGrid"));
    grid->OnDrawCell = [this](TCatalogueGrid* sender, QPainter* painter, const QRect& rect, int row,
                              bool selected) {
        GuardEvent([&] { CatalogueGridDrawColumnCell(sender, painter, rect, row, selected); });
    };
    grid->OnMouseMove = [this](TCatalogueGrid* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
        GuardEvent([&] { CatalogueGridMouseMove(sender, buttons, keys); });
    };
    grid->OnEndDrag = [this](TCatalogueGrid*) { DraftGridEndDrag(); };
    // Only the page is captured and the library looked up at each row change, as the module may
    // not exist when the page is built. The library thus keeps pace with the row that entry
    // commands and drags refer to.
    grid->OnCurrentRowChanged = [system](TCatalogueGrid*, int row) {
        if (TZelLibraryDataModule* library = libraryOf(system))
            library->SetCurrentEntryRow(row);
    };
    splitter->addWidget(tree);
    splitter->addWidget(grid);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({200, TCatalogueGrid::DefaultHeight});
    layout->addWidget(splitter);
    m_libraryTrees[index] = tree;
    m_catalogueGrids[index] = grid;
    return page;
}

// Needs the pages to be built already, since it attaches the menus to the user tree and the user
// grid.
void TZelMainForm::createLibraryPanelActions() {
    const auto add = [this](const char* name, const QString& caption, void (TZelMainForm::*command)()) {
        return createAction(QLatin1String(name), caption, libraryInternalCategory,
                            [this, command] { (this->*command)(); });
    };
    m_libraryPopup = new QMenu(this);
    m_libraryPopup->setObjectName(QStringLiteral("LibraryPopup"));
    m_libraryPopup->addAction(add("InsertSiblingFolderAction", tr("Ordner auf gleicher Ebene einfügen"),
                                  &TZelMainForm::InsertSiblingFolderActionExecute));
    m_libraryPopup->addAction(add("InsertChildFolderAction", tr("Ordner als Unterordner einfügen"),
                                  &TZelMainForm::InsertChildFolderActionExecute));
    m_libraryPopup->addAction(
        add("RenameFolderAction", tr("Ordner umbenennen"), &TZelMainForm::RenameFolderActionExecute));
    m_libraryPopup->addAction(
        add("MoveFolderAction", tr("Ordner verschieben"), &TZelMainForm::MoveFolderActionExecute));
    m_libraryPopup->addAction(
        add("DeleteFolderAction", tr("Ordner löschen"), &TZelMainForm::DeleteFolderActionExecute));
    m_cataloguePopup = new QMenu(this);
    m_cataloguePopup->setObjectName(QStringLiteral("CataloguePopup"));
    m_cataloguePopup->addAction(
        add("DeleteEntryAction", tr("Eintrag löschen"), &TZelMainForm::DeleteEntryActionExecute));
    m_cataloguePopup->addAction(
        add("MoveEntryAction", tr("Eintrag verschieben"), &TZelMainForm::MoveEntryActionExecute));
    // Folders and entries are edited in the user library only: the system page has no popup menus.
    for (QWidget* control : {static_cast<QWidget*>(m_libraryTrees[userPage]),
                             static_cast<QWidget*>(m_catalogueGrids[userPage])}) {
        QMenu* menu = control == m_libraryTrees[userPage] ? m_libraryPopup : m_cataloguePopup;
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(control, &QWidget::customContextMenuRequested, menu,
                [menu, control](const QPoint& pos) { menu->popup(control->mapToGlobal(pos)); });
    }
}

// --- The pages ---

bool TZelMainForm::IsSystemLibraryActive() const {
    return m_libraryPages->currentIndex() == systemPage;
}

TZelLibraryDataModule* TZelMainForm::ActiveLibrary() const {
    return libraryOf(IsSystemLibraryActive());
}

TLDBTreeView* TZelMainForm::ActiveLibraryTreeView() const {
    return LibraryTreeView(IsSystemLibraryActive());
}

TLDBTreeView* TZelMainForm::LibraryTreeView(bool system) const {
    return m_libraryTrees[system ? systemPage : userPage];
}

TCatalogueGrid* TZelMainForm::CatalogueGrid(bool system) const {
    return m_catalogueGrids[system ? systemPage : userPage];
}

// Called by the button and by code alike. When code calls it, setChecked below emits toggled and
// enters this method a second time with the same value; m_libraryCollapsed is already set by then,
// so that inner pass sees no change and leaves the stored width alone.
void TZelMainForm::SetLibraryPanelCollapsed(bool collapsed) {
    const bool changed = collapsed != m_libraryCollapsed;
    // The width is read before the panel is hidden and limited, as it could not be recovered
    // later.
    if (changed && collapsed)
        m_libraryExpandedWidth = m_librarySplitter->sizes().value(0);
    m_libraryCollapsed = collapsed;
    m_libraryPages->setVisible(!collapsed);
    m_libraryCollapseButton->setChecked(collapsed);
    m_libraryCollapseButton->setArrowType(collapsed ? Qt::RightArrow : Qt::LeftArrow);
    m_libraryPanel->setMaximumWidth(collapsed ? m_libraryCollapseButton->sizeHint().width()
                                              : QWIDGETSIZE_MAX);
    // Only after the maximum has been lifted can the splitter give the old width back.
    if (changed && !collapsed)
        setLibraryPanelWidth(m_libraryExpandedWidth);
}

bool TZelMainForm::IsLibraryPanelCollapsed() const {
    return m_libraryCollapsed;
}

// A panel narrower than LibraryPanelWidth is collapsed. It is widened first, so that
// SetLibraryPanelCollapsed stores a usable width and a later expand does not bring the narrow one
// back.
void TZelMainForm::checkLibraryPanelWidth() {
    if (m_librarySplitter->sizes().value(0) >= LibraryPanelWidth)
        return;
    setLibraryPanelWidth(LibraryPanelWidth);
    SetLibraryPanelCollapsed(true);
}

// Gives the first pane the width and the second the rest of the total: sizes of 200 and 800 with a
// width of 300 become 300 and 700. A width above the total leaves the second pane 0, not a
// negative size.
void TZelMainForm::setLibraryPanelWidth(int width) {
    const QList<int> sizes = m_librarySplitter->sizes();
    const int total = std::accumulate(sizes.cbegin(), sizes.cend(), 0);
    m_librarySplitter->setSizes({width, std::max(0, total - width)});
}

// Loading is put off until after the first paint; whoever asks earlier triggers it here and does
// not have to wait for that.
QObject* TZelMainForm::JunctionParts() {
    loadDueJunctionParts();
    return m_junctionParts;
}

void TZelMainForm::SetJunctionParts(QObject* parts) {
    // Parts set from outside cancel a load that is still due, so it does not replace them later.
    m_junctionPartsDue = false;
    m_junctionParts = parts;
}

void TZelMainForm::loadJunctionPartsAfterFirstPaint() {
    m_junctionPartsDue = true;
    CallAfterNextPaint(this, [this] { loadDueJunctionParts(); });
}

void TZelMainForm::loadDueJunctionParts() {
    if (m_junctionPartsDue)
        LoadJunctionParts();
}

void TZelMainForm::LoadJunctionParts() {
    QStringList texts;
    if (ZelSystemLibraryDataModule)
        ZelSystemLibraryDataModule->GetPartTypeContents(QStringLiteral("J"), texts);
    // Whatever list is held is deleted, also one that was handed to SetJunctionParts. Without a
    // system library the texts stay empty, and the new list is made from nothing.
    delete m_junctionParts.data();
    auto* parts = new TLNamedStringList(texts);
    parts->setParent(this);
    SetJunctionParts(parts);
}

void TZelMainForm::OpenSystemLibrary() {
    openLibrary(true);
}

void TZelMainForm::OpenUserLibrary() {
    openLibrary(false);
}

// Brings one page in step with its library. If the module is missing or does not open, both views
// lose their source, so they show nothing from an earlier opening; otherwise the queries are
// opened before their models are given to the views.
void TZelMainForm::openLibrary(bool system) {
    TLDBTreeView* tree = LibraryTreeView(system);
    TCatalogueGrid* grid = CatalogueGrid(system);
    TZelLibraryDataModule* library = libraryOf(system);
    tree->SetFirstNodeCaption(system ? QString() : tr("Nutzerbibliothek"));
    if (!library || !library->Open(false)) {
        tree->SetSource(nullptr);
        grid->SetSource(nullptr);
        return;
    }
    library->OpenQueries();
    tree->SetSource(library->TreeModel());
    grid->SetSource(library->CatalogueModel());
    const QModelIndex first = tree->FirstNode();
    if (!first.isValid())
        return;
    tree->expand(first);
    tree->setCurrentIndex(first);
    tree->scrollToTop();
}

void TZelMainForm::CloseSystemLibrary() {
    // The views let go of their models before the module is closed, so they do not read from a
    // closed library.
    LibraryTreeView(true)->SetSource(nullptr);
    CatalogueGrid(true)->SetSource(nullptr);
    if (ZelSystemLibraryDataModule)
        ZelSystemLibraryDataModule->Close();
}

void TZelMainForm::LibraryPageControlResize() {
    // Both grids are set, so the page that is hidden now already fits when it is shown.
    for (TCatalogueGrid* grid : m_catalogueGrids)
        grid->SetContentColumnWidth(m_libraryPages->width() - columnMargin);
}

void TZelMainForm::LibraryPageControlChange() {
    // A requested move is dropped with the page: LibraryTreeViewChange works on the active
    // library, and the id belongs to the other one.
    m_pendingFolderMove = -1;
    m_pendingEntryMove = -1;
    UpdateLibraryActions(ActiveDocument() != nullptr, ActiveLibraryTreeView()->SelectedNode());
}

void TZelMainForm::UpdateLibraryActions(bool enabled, const QModelIndex& node) {
    if (!node.isValid())
        return;
    // The first top-level row counts as the root, which may get children but cannot be renamed,
    // moved, deleted or given a sibling.
    const bool theRoot = node == node.model()->index(0, 0);
    enableActions({"InsertChildFolderAction", "DeleteEntryAction", "MoveEntryAction"}, true);
    enableActions(
        {"InsertSiblingFolderAction", "RenameFolderAction", "MoveFolderAction", "DeleteFolderAction"},
        !theRoot);
    const TLZelCAD* document = ActiveDocument();
    // Depends on the page shown: with the user library in front, a read-only system library does
    // not block the two export commands.
    const bool readOnly =
        IsSystemLibraryActive() && ZelSystemLibraryDataModule && ZelSystemLibraryDataModule->IsReadOnly();
    // The commands say why they are off; an empty tip gives back the caption as tool tip.
    const QString why = readOnly ? TZelSystemLibraryDataModule::ReadOnlyMessage() : QString();
    for (const char* name : {"ExportToLibraryAction", "ReplaceInLibraryAction"}) {
        QAction* action = Action(QLatin1String(name));
        action->setEnabled(enabled && document && !document->IsSimulating() && !readOnly);
        action->setToolTip(why);
        action->setStatusTip(why);
    }
    m_libraryPages->setTabToolTip(systemPage,
                                  ZelSystemLibraryDataModule && ZelSystemLibraryDataModule->IsReadOnly()
                                      ? TZelSystemLibraryDataModule::ReadOnlyMessage()
                                      : QString());
}

// --- Moves by a click on the target folder ---

void TZelMainForm::SetLibraryClock(TMillisecondClock clock) {
    m_libraryClock = std::move(clock);
}

// True while less than moveWindowMs has passed since the request: one made at 10000 is still good
// at 13999 and no longer at 14000. A clock given by SetLibraryClock replaces the steady one; the
// request has to be stamped from the same clock.
bool TZelMainForm::moveRequestFresh() const {
    const qint64 now = m_libraryClock ? m_libraryClock() : steadyMilliseconds();
    return now - m_moveRequestTime < moveWindowMs;
}

void TZelMainForm::LibraryTreeViewChange(TLDBTreeView* sender, const QModelIndex& node) {
    // Done before the reentry test, so the library follows the selection even while a rebuild is
    // selecting inside a running call. The moves below rely on it: they pass only what is moved,
    // and the target is the library's current folder.
    if (TZelLibraryDataModule* library = libraryOf(sender == LibraryTreeView(true)))
        library->SetCurrentFolderId(TLDBTreeView::FolderId(node));
    if (inTreeChange)
        return;
    inTreeChange = true;
    // Resets the flag on each way out, early return and exception included; left set, it would
    // stop later clicks from being handled.
    const auto reset = qScopeGuard([] { inTreeChange = false; });
    UpdateLibraryActions(ActiveDocument() != nullptr, node);
    TZelLibraryDataModule* library = ActiveLibrary();
    const QModelIndex selected = ActiveLibraryTreeView()->SelectedNode();
    if (!library || !selected.isValid())
        return;
    // The id is taken now, because the index does not outlast the rebuild that follows a move.
    const int folderId = TLDBTreeView::FolderId(selected);
    if (m_pendingFolderMove >= 0 && moveRequestFresh()) {
        const int moved = m_pendingFolderMove;
        m_moveRequestTime = 0;
        // The request is used up before the library is called, so an exception in MoveFolder does
        // not make the next click try it again.
        m_pendingFolderMove = -1;
        library->MoveFolder(moved);
        rebuildAfterMove(folderId);
    } else if (m_pendingEntryMove >= 0 && moveRequestFresh()) {
        const int moved = m_pendingEntryMove;
        m_moveRequestTime = 0;
        m_pendingEntryMove = -1;
        library->MoveEntry(moved);
        rebuildAfterMove(folderId);
    }
}

void TZelMainForm::rebuildAfterMove(int folderId) {
    TLDBTreeView* tree = ActiveLibraryTreeView();
    tree->Rebuild();
    tree->expandAll();
    tree->SelectFolder(folderId);
}

// --- Folder and entry commands ---

void TZelMainForm::InsertChildFolderActionExecute() {
    const auto target = selectedFolder(this, false);
    if (!target)
        return;
    const auto name = askFolderName(this, QString());
    if (!name)
        return;
    // Read before the rebuild, after which the node's index no longer holds; the parent is then
    // found again by this id and opened to show the new folder.
    const int parentId = TLDBTreeView::FolderId(target->node);
    target->library->InsertChildFolder(*name);
    target->tree->Rebuild();
    target->tree->expand(target->tree->FindFolder(parentId));
}

void TZelMainForm::InsertSiblingFolderActionExecute() {
    const auto target = selectedFolder(this, true);
    if (!target)
        return;
    if (const auto name = askFolderName(this, QString())) {
        target->library->InsertSiblingFolder(*name);
        target->tree->Rebuild();
    }
}

void TZelMainForm::RenameFolderActionExecute() {
    const auto target = selectedFolder(this, true);
    if (!target)
        return;
    if (const auto name = askFolderName(this, target->node.data().toString())) {
        target->library->RenameFolder(*name);
        target->tree->Rebuild();
        target->tree->expandAll();
    }
}

void TZelMainForm::DeleteFolderActionExecute() {
    if (const auto target = selectedFolder(this, true)) {
        target->library->DeleteFolder();
        target->tree->Rebuild();
    }
}

void TZelMainForm::DeleteEntryActionExecute() {
    if (const auto target = selectedFolder(this, false))
        target->library->DeleteEntry();
}

// Moves nothing yet: it keeps the id and the time, and the next folder click within the window
// makes LibraryTreeViewChange carry the move out.
void TZelMainForm::MoveFolderActionExecute() {
    const auto target = selectedFolder(this, true);
    if (!target)
        return;
    const QString text = tr("Bitte klicken Sie den Knoten an, zu dem der ") + QStringLiteral("\r\n") +
                         tr("ausgewählte Knoten verschoben werden soll");
    if (MessageBoxes().Ask(this, text, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    m_pendingFolderMove = target->library->GetFolderId();
    // The time starts after the box is confirmed, so reading the message costs nothing of it.
    m_moveRequestTime = m_libraryClock ? m_libraryClock() : steadyMilliseconds();
}

void TZelMainForm::MoveEntryActionExecute() {
    const auto target = selectedFolder(this, false);
    if (!target)
        return;
    const QString text = tr("Bitte klicken Sie den Knoten an, zu dem der ") + QStringLiteral("\r\n") +
                         tr("ausgewählte Eintrag verschoben werden soll");
    if (MessageBoxes().Ask(this, text, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    m_pendingEntryMove = target->library->GetEntryId();
    m_moveRequestTime = m_libraryClock ? m_libraryClock() : steadyMilliseconds();
}

// --- Export and replace ---

void TZelMainForm::ExportToLibActionExecute() {
    exportOrReplace(false);
}

void TZelMainForm::ReplaceInLibActionExecute() {
    exportOrReplace(true);
}

void TZelMainForm::exportOrReplace(bool replace) {
    TLZelCAD* document = ActiveDocument();
    const auto target = selectedFolder(this, false);
    if (!document || !target)
        return;
    // The temporary moves below never mark the drawing as changed.
    const bool changed = document->GetCadChanged();
    // The guards in this method run in reverse order: first the versions are restored, then the
    // shapes move back, and last this one resets the flag, which covers the changes made by the
    // other two.
    const auto restoreChanged = qScopeGuard([document, changed] { document->SetCadChanged(changed); });
    const QString question = replace ? tr("Möchten Sie das markierte Elemente in '%1' ersetzen?")
                                     : tr("Möchten Sie das markierte Elemente nach '%1' exportieren?");
    if (MessageBoxes().Ask(this, question.arg(target->node.data().toString()),
                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    TLZelDraft* draft = document->GetZelDraft();
    TLLayer* layer = drawingLayer();
    if (!layer)
        return;
    // The part's text starts at the origin; without a selection there is no corner to move by.
    TPoint corner{0, 0};
    if (GetFirstSelectedShape(layer))
        GetSelectionTopLeft(layer, corner);
    // The selection is written relative to its own corner: with the corner at 120,80 it is moved
    // by -120,-80 and afterwards by 120,80 again.
    layer->MoveSelected(-corner.x, -corner.y);
    const auto moveBack = qScopeGuard([layer, corner] { layer->MoveSelected(corner.x, corner.y); });
    // A replaced system entry carries the next version of each element; the drawing keeps its own.
    const bool nextVersion = replace && IsSystemLibraryActive();
    if (nextVersion)
        draft->IncrementSelectionVersion();
    const auto restoreVersion = qScopeGuard([draft, nextVersion] {
        if (nextVersion)
            draft->RestoreSelectionVersion();
    });
    // Has to be read while the selection is moved and carries its version, before the guards undo
    // both.
    const QString text = draft->GetSelectionAsText();
    const QString name = GetSelectedIdentification(layer);
    if (replace)
        target->library->ReplaceEntry(text, name);
    else
        target->library->AddEntry(text, name);
}

// --- Symbol search and wizards ---

QList<TFolderPath> TZelMainForm::CollectFolderPaths(TLDBTreeView* tree) {
    QList<TFolderPath> paths;
    const QAbstractItemModel* items = tree->model();
    // Walks the tree depth first, each folder before its children, and joins the captions: a
    // folder Valves under the root Library gives /Library/Valves together with its id. A
    // std::function is used because a lambda cannot call itself by name.
    std::function<void(const QModelIndex&, const QString&)> visit = [&](const QModelIndex& node,
                                                                        const QString& parentPath) {
        const QString path = parentPath + QLatin1Char('/') + node.data().toString();
        paths.append({path, TLDBTreeView::FolderId(node)});
        for (int row = 0; row < items->rowCount(node); ++row)
            visit(items->index(row, 0, node), path);
    };
    for (int row = 0; row < items->rowCount(); ++row)
        visit(items->index(row, 0), QString());
    return paths;
}

void TZelMainForm::SearchSymbolActionExecute() {
    TZelLibraryDataModule* library = ActiveLibrary();
    // CollectFolderPaths needs a tree with a model, so a library without connection ends the
    // command here.
    if (!library || !library->IsConnected())
        return;
    QList<TFolderPath> paths = CollectFolderPaths(ActiveLibraryTreeView());
    m_draggedText.clear();
    QString part;
    if (ShowPartSearch(this, library, part, std::move(paths)))
        handOverPart(part);
}

void TZelMainForm::CylinderWizzardActionExecute() {
    runWizard(UiServices().MainWindow.CylinderWizard);
}

void TZelMainForm::ValveWizzardActionExecute() {
    runWizard(UiServices().MainWindow.ValveWizard);
}

// A wizard that is not installed is an empty function and is skipped; one that returns false has
// left no part to hand over.
void TZelMainForm::runWizard(const std::function<bool(QWidget*, QString&)>& wizard) {
    QString part;
    if (wizard && wizard(this, part))
        handOverPart(part);
}

// The way out shared by search and wizards: the text is stored as the dragged one before the drag
// begins, as it is for a row pulled from the grid.
void TZelMainForm::handOverPart(const QString& text) {
    m_draggedText = text;
    BeginImmediateDrag(text);
}

// --- Catalogue cells and their drag ---

void TZelMainForm::CatalogueGridDrawColumnCell(TCatalogueGrid* grid, QPainter* painter, const QRect& rect,
                                               int row, bool selected) {
    const QColor window = ColorToQColor(clWindow, ColorUse::Background);
    // A row without an id holds no entry and is painted over with the plain background.
    if (grid->FieldValue(row, QStringLiteral("Id")).isNull()) {
        painter->fillRect(rect, window);
        return;
    }
    QRect cell = rect;
    // A selected cell is filled with the highlight colour and then refilled inside the frame,
    // which leaves a coloured border 2 wide.
    painter->fillRect(cell, selected ? ColorToQColor(clHighlight, ColorUse::Background) : window);
    cell.adjust(cellFrame, cellFrame, -cellFrame, -cellFrame);
    if (selected)
        painter->fillRect(cell, window);
    cell.setLeft(cell.left() + textIndent);
    QFont font = painter->font();
    font.setPointSize(descriptionPoints);
    painter->setFont(font);
    painter->setPen(ColorToQColor(clWindowText));
    painter->setClipRect(cell);
    painter->drawText(cell.adjusted(0, textTop, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      grid->FieldValue(row, QStringLiteral("Description")).toString());
    painter->setClipping(false);
    const QRect preview(QPoint(cell.left(), cell.top() + previewTop),
                        QPoint(cell.right(), cell.bottom() - previewBottom));
    // The preview is taken from this row's own data and not from the library's current entry, as
    // rows other than the current one are painted too.
    if (TZelLibraryDataModule* library = libraryOf(grid == CatalogueGrid(true)))
        library->DrawPreview(painter, preview, true, true,
                             TZelLibraryDataModule::GetDataSetContent(grid->model(), row));
}

void TZelMainForm::CatalogueGridMouseMove(TCatalogueGrid* grid, Qt::MouseButtons buttons,
                                          Qt::KeyboardModifiers modifiers) {
    // The drag needs the left button alone, and of the modifiers only Alt is let through: with
    // Shift or Ctrl held, or the right button as well, the move is ignored.
    if (buttons != Qt::LeftButton || (modifiers & ~Qt::KeyboardModifiers(Qt::AltModifier)) != Qt::NoModifier)
        return;
    const TLZelCAD* document = ActiveDocument();
    TZelLibraryDataModule* library = libraryOf(grid == CatalogueGrid(true));
    // No drag starts without a drawing to drop into, during a simulation, or while one is already
    // running, which would otherwise start again with each mouse move.
    if (!document || !library || grid->IsDragging() || document->IsSimulating())
        return;
    // The library is asked for its current entry, which OnCurrentRowChanged keeps in step with the
    // grid's row. Empty content means there is nothing to drag.
    m_draggedText = library->GetEntryContent();
    if (m_draggedText.isEmpty())
        return;
    MakeDragCursor(grid, m_draggedText);
    auto* mime = new QMimeData;
    mime->setData(DrawingMimeType(), m_draggedText.toUtf8());
    grid->StartDrag(mime, m_dragCursor.pixmap());
}
