/*
 * Builds the main window and manages the drawings open in it. Each outer tab holds an inner tab
 * widget with a drawing page and a part list for the same document, and the tab owns all of them.
 * Only one document at a time, m_wiredDocument, reports to the window: every change of tab goes
 * through cadFilesPageControlChange, which unwires the old document and wires the active one. New
 * drawings enter through ShowDocumentInTab; on the way out SaveIfChanged may stop the closing, and
 * freeTab then removes the tab without asking. Construction has two stages, the widgets in the
 * constructor and the content in AfterConstruction.
 */
#include "ui/MainForm.h"
#include "ui/ApplicationTitle.h"

#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "ui/DesignWidths.h"
#include "ui/FirstPaint.h"
#include "ui/PacePanel.h"
#include "ui/Splash.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/partslist/PartListManager.h"
#include "ui/update/UpdateManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TZelMainForm* ZelMainForm = nullptr;

namespace {

constexpr int smallestWidth = 600;
constexpr int smallestHeight = 400;
// These two must match the order in which buildTab adds the pages.
constexpr int drawingPageIndex = 0;
constexpr int partListPageIndex = 1;

} // namespace

TZelMainForm::TZelMainForm(TSplashForm* splash, const QStringList& arguments, QWidget* owner)
    : TBaseForm(owner), m_splash(splash) {
    setObjectName(QStringLiteral("ZelMainForm"));
    setWindowTitle(QStringLiteral("Kovaris"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(smallestWidth, smallestHeight);
    SetDesignedState(wsMaximized);
    // The order matters: the menus look their actions up by name, so createActions comes before
    // buildMenus, and the tab menu and the tool bar panel need the tab control and the layout made
    // here.
    buildLayout();
    createActions();
    createStyleActions();
    createStyleControls();
    buildToolBars();
    // The cast holds because buildLayout installs a QVBoxLayout; index 0 puts the tool bars above
    // the splitter.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_toolBarPanel);
    buildMenus();
    buildCadPopupMenu();
    // Kept because the drawing named on the command line is opened only in formCreate, called from
    // AfterConstruction.
    m_arguments = arguments;
}

void TZelMainForm::AfterConstruction() {
    TBaseForm::AfterConstruction();
    restoreToolBars();
    formCreate(m_arguments);
}

TZelMainForm::~TZelMainForm() {
    // The tab control and the documents outlive this part of the window (QWidget frees the children
    // later): nothing they report on their way out may reach it.
    QObject::disconnect(m_cadFiles, nullptr, this, nullptr);
    // The document's handlers capture this window, so they are taken off while both still exist.
    unwire();
    // After a completed close the callback has already been cleared in closeEvent, so the splash
    // form is not touched again.
    if (!m_closed && m_splash)
        m_splash->OnFileReceived = nullptr;
}

void TZelMainForm::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_librarySplitter = new QSplitter(Qt::Horizontal, this);
    m_librarySplitter->setObjectName(QStringLiteral("LibrarySplitter"));
    m_libraryPanel = buildLibraryPanel(m_librarySplitter);
    m_cadFiles = new QTabWidget(m_librarySplitter);
    m_cadFiles->setObjectName(QStringLiteral("CadFilesPageControl"));
    m_cadFiles->setTabsClosable(true);
    m_cadFiles->setUsesScrollButtons(true);
    buildTabListButton();
    m_librarySplitter->addWidget(m_libraryPanel);
    m_librarySplitter->addWidget(m_cadFiles);
    // Extra width goes to the drawings; the library panel keeps its size when the window grows.
    m_librarySplitter->setStretchFactor(1, 1);
    // The splitter fits these sizes to the width it really has, so 1000 is a proportion and not a
    // fixed width.
    m_librarySplitter->setSizes({LibraryPanelWidth, 1000});
    layout->addWidget(m_librarySplitter, 1);
    buildStatusBar();
    layout->addWidget(m_statusBar);
    connect(m_cadFiles, &QTabWidget::currentChanged, this,
            [this] { GuardEvent([this] { cadFilesPageControlChange(); }); });
    connect(m_cadFiles, &QTabWidget::tabCloseRequested, this,
            [this](int index) { GuardEvent([this, index] { CadFilesPageControlPageClose(index); }); });
}

void TZelMainForm::buildTabListButton() {
    m_tabListButton = new QToolButton(m_cadFiles);
    m_tabListButton->setObjectName(QStringLiteral("TabListButton"));
    m_tabListButton->setArrowType(Qt::DownArrow);
    m_tabListButton->setAutoRaise(true);
    m_tabListButton->setPopupMode(QToolButton::InstantPopup);
    m_tabListMenu = new QMenu(m_tabListButton);
    m_tabListMenu->setObjectName(QStringLiteral("TabListMenu"));
    m_tabListButton->setMenu(m_tabListMenu);
    // The list is rebuilt each time it opens, so it needs no upkeep when tabs are added, closed or
    // renamed.
    connect(m_tabListMenu, &QMenu::aboutToShow, this,
            [this] { GuardEvent([this] { CadFilesPageControlCustomTabsPopup(); }); });
    m_cadFiles->setCornerWidget(m_tabListButton, Qt::TopRightCorner);
}

void TZelMainForm::CadFilesPageControlCustomTabsPopup() {
    // This also deletes the old items, which the menu owns, together with their connections.
    m_tabListMenu->clear();
    for (int i = 0; i < TabCount(); ++i) {
        TLZelCAD* document = DocumentAt(i);
        if (!document)
            continue;
        // A "&" in a file name is a letter here, not the mark of a shortcut key.
        QString caption = document->GetFileNameOnly();
        QAction* item = m_tabListMenu->addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The item carries its tab index, because skipped tabs make its position in the menu
        // differ from it.
        item->setData(i);
        item->setCheckable(true);
        item->setChecked(i == m_cadFiles->currentIndex());
        connect(item, &QAction::triggered, this,
                [this, item] { GuardEvent([this, item] { DocumentMenuItemClick(item); }); });
    }
}

void TZelMainForm::DocumentMenuItemClick(QAction* item) {
    const int index = item->data().toInt();
    // The index dates from the moment the menu opened, so it is checked against the present number
    // of tabs.
    if (index >= 0 && index < TabCount())
        m_cadFiles->setCurrentIndex(index);
}

void TZelMainForm::buildStatusBar() {
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (int width : {200, 65}) {
        auto* label = new QLabel(m_statusBar);
        label->setFixedWidth(ScaledWidth(width, label->fontMetrics()));
        m_statusBar->addWidget(label);
        m_panels.append(label);
    }
    m_pacePanel = new TPacePanel(m_statusBar);
    m_statusBar->addWidget(m_pacePanel);
    auto* hint = new QLabel(m_statusBar);
    hint->setMinimumWidth(50);
    m_statusBar->addWidget(hint, 1);
    // The empty entry stands for the pace panel, which is no label. It keeps m_panels in step with
    // the bar: 0 and 1 are the fixed labels, 2 is null and 3 is the hint, so code that uses an
    // entry must allow for the null.
    m_panels.append(nullptr);
    m_panels.append(hint);
}

void TZelMainForm::buildMenus() {
    auto* menuBar = new QMenuBar(this);
    // A layout's menu bar lies above all its items, so it stays over the tool bar panel inserted
    // at index 0.
    layout()->setMenuBar(menuBar);
    // The menu bar offers the tool bar menu too, so that bars hidden together can be shown again.
    menuBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menuBar, &QWidget::customContextMenuRequested, this, [this, menuBar](const QPoint& pos) {
        GuardEvent([this, menuBar, pos] { ToolBarPanelPopup(menuBar->mapToGlobal(pos)); });
    });
    m_fileMenu = menuBar->addMenu(tr("Datei"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    for (const char* name : {"NewProjectAction", "OpenProjectAction", "OpenSamplesAction"})
        m_fileMenu->addAction(Action(QLatin1String(name)));
    m_recentMenu = m_fileMenu->addMenu(tr("Zuletzt verwendet"));
    m_recentMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
    m_backupMenu = m_fileMenu->addMenu(tr("Backup öffnen"));
    m_backupMenu->setObjectName(QStringLiteral("BackupMenu"));
    m_fileMenu->addSeparator();
    addActionsTo(m_fileMenu, {"SaveProjectAction", "SaveAsAction", "ExportAction", "PrintAction",
                              "CloseProjectAction", "CloseOtherProjectsAction", "CloseAllProjectsAction", "",
                              "ProgramPropertiesAction", "", "CloseAction"});
    // The handler runs just before the menu appears, in time to bring its entries up to date.
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { GuardEvent([this] { FileMenuClick(); }); });
    QMenu* edit = menuBar->addMenu(tr("Bearbeiten"));
    addActionsTo(edit, {"UndoAction",
                        "",
                        "CutAction",
                        "CopyAction",
                        "PasteAction",
                        "DeleteAction",
                        "SelectAllAction",
                        "",
                        "GroupAction",
                        "UnGroupAction",
                        "LockAction",
                        "UnLockAction",
                        "",
                        "RotateLeftAction",
                        "RotateRightAction",
                        "FlipHorizontalAction",
                        "FlipVerticalAction",
                        "",
                        "BringToFrontAction",
                        "SendToBackAction",
                        "AlignmentAction",
                        "",
                        "PropertyAction"});
    m_didacticMenu = menuBar->addMenu(tr("Didaktik"));
    m_didacticMenu->setObjectName(QStringLiteral("DidacticMenu"));
    QMenu* library = menuBar->addMenu(tr("Bibliothek"));
    addActionsTo(library, {"CylinderWizardAction", "ValveWizardAction", "SymbolSearchAction", "",
                           "ExportToLibraryAction", "ReplaceInLibraryAction", "",
                           "ConvertToSimulatableElementAction"});
    m_convertMenu = library->addMenu(tr("Auswahl in Grundsymbol wandeln"));
    m_convertMenu->setObjectName(QStringLiteral("ConvertMenu"));
    addActionsTo(m_convertMenu,
                 {"ConvertToManualControlElementAction", "ConvertToAutonaticControlElementAction",
                  "ConvertToValvePartAction", "ConvertToValveAction", "", "ConvertToPistonAction",
                  "ConvertToCylinderAction"});
    QMenu* simulation = menuBar->addMenu(tr("Simulation"));
    addActionsTo(simulation, {"StartAction", "PauseAction", "SingleStepAction", "StopAction",
                              "ResetErrorAction", "StateDiagramAction"});
    QMenu* extras = menuBar->addMenu(tr("Extras"));
    addActionsTo(extras, {"NotepadAction", "SheetPropertiesAction", "TitleBlockAction", "",
                          "SelectLanguageAction", "DictionaryAction", "", "ProgramPropertiesAction"});
    QMenu* help = menuBar->addMenu(tr("?"));
    addActionsTo(help, {"ZelHelpAction", "LicenxeAgreementAction", "InfoAction"});
    buildTabPopupMenu();
}

void TZelMainForm::addActionsTo(QMenu* menu, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // An empty name stands for a separator, as in the lists of buildMenus.
        if (*name)
            menu->addAction(Action(QLatin1String(name)));
        else
            menu->addSeparator();
    }
}

void TZelMainForm::buildTabPopupMenu() {
    m_tabPopupMenu = new QMenu(this);
    m_tabPopupMenu->setObjectName(QStringLiteral("TabPopupMenu"));
    QAction* closePage = m_tabPopupMenu->addAction(tr("Seite schließen"));
    // A separate action gives the entry its own caption, while its trigger is passed on to
    // CloseProjectAction.
    connect(closePage, &QAction::triggered, Action(QStringLiteral("CloseProjectAction")), &QAction::trigger);
    m_tabPopupMenu->addAction(Action(QStringLiteral("CloseOtherProjectsAction")));
    m_tabPopupMenu->addAction(Action(QStringLiteral("SaveProjectAction")));
    QTabBar* tabs = m_cadFiles->tabBar();
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { GuardEvent([this, pos] { CadFilesPageControlMouseDown(pos); }); });
}

void TZelMainForm::CadFilesPageControlMouseDown(const QPoint& pos) {
    // The position is relative to the tab bar, and tabAt gives -1 where no tab lies under it.
    const int index = m_cadFiles->tabBar()->tabAt(pos);
    if (index < 0)
        return;
    // The tab is made current first, since the menu's actions work on the active document.
    m_cadFiles->setCurrentIndex(index);
    m_tabPopupMenu->popup(m_cadFiles->tabBar()->mapToGlobal(pos));
}

void TZelMainForm::formCreate(const QStringList& arguments) {
    // The language comes first, so that captions set through tr() in the later steps start out in
    // it.
    switchToStoredLanguage();
    UpdateCaption();
    RebuildContentMenu();
    OpenSystemLibrary();
    OpenUserLibrary();
    ApplyStyleSettings();
    // The window starts with an empty, unchanged document; needsNewTab lets the first drawing
    // shown take over its tab.
    ShowDocumentInTab(NewDocument(true), true);
    UpdateActions(true);
    loadJunctionPartsAfterFirstPaint();
    m_saveCancelled = false;
    m_libraryPages->setCurrentIndex(0);
    // A drawing that cannot be read costs its own tab, as through "Projekt öffnen..", never the start.
    if (!arguments.isEmpty())
        GuardEvent([this, &arguments] { OpenDrawing(arguments.first()); });
    if (m_splash)
        m_splash->OnFileReceived = [this](TSplashForm*) { OpenQueuedFiles(); };
    // Files that arrived before the callback was set have caused no call, so the queue is worked
    // off once here.
    OpenQueuedFiles();
    m_updateManager = new TLUpdateManager(this);
    m_updateManager->OnUpdateAvailable = [this] { GuardEvent([this] { ShowUpdateAvailable(); }); };
}

void TZelMainForm::UpdateCaption() {
    const QString version = QCoreApplication::applicationVersion();
    // Without a version the title from the constructor stays.
    if (!version.isEmpty())
        setWindowTitle(ApplicationTitle() + QStringLiteral("  ") + version);
}

void TZelMainForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    // The width is checked at the first show only, not when the window is hidden and shown again.
    if (!m_libraryWidthChecked) {
        m_libraryWidthChecked = true;
        checkLibraryPanelWidth();
    }
    // The check waits until the window is painted, and one turn of the event loop more, so that what the
    // paint queued runs first: the network stack it sets up costs time that the first sight of the window
    // does not wait for.
    CallAfterNextPaint(this, [this] {
        QTimer::singleShot(0, this, [this] {
            // The pointer is null before formCreate has made the manager and again after
            // closeEvent has deleted it, and this call may come at either time.
            if (m_updateManager)
                m_updateManager->StartUpdateCheck(QCoreApplication::applicationVersion());
        });
    });
}

// --- Documents and tabs ---

TLZelCAD* TZelMainForm::NewDocument(bool withLayer) {
    auto* document = TLCad::Create<TLZelCAD>(this);
    // The document stays hidden until putDocumentOnPage gives it a place and shows it.
    document->hide();
    if (withLayer)
        document->GetZelDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    // Adding the layer must not leave the document marked as changed, or needsNewTab would refuse
    // to reuse its tab.
    document->SetCadChanged(false);
    return document;
}

TLZelCAD* TZelMainForm::FindDocumentIn(QWidget* control) {
    // QTabWidget::widget returns null for an index out of range, so DocumentAt and ActiveDocument
    // answer null when there is no such tab.
    if (!control)
        return nullptr;
    if (auto* document = qobject_cast<TLZelCAD*>(control))
        return document;
    return control->findChild<TLZelCAD*>();
}

TLZelCAD* TZelMainForm::DocumentAt(int tabIndex) const {
    return FindDocumentIn(m_cadFiles->widget(tabIndex));
}

TPartListManager* TZelMainForm::PartListAt(int tabIndex) const {
    QWidget* tab = m_cadFiles->widget(tabIndex);
    return tab ? tab->findChild<TPartListManager*>() : nullptr;
}

TLZelCAD* TZelMainForm::ActiveDocument() const {
    return FindDocumentIn(m_cadFiles->currentWidget());
}

TLZelDraft* TZelMainForm::ActiveDraft() const {
    const TLZelCAD* document = ActiveDocument();
    return document ? document->GetZelDraft() : nullptr;
}

int TZelMainForm::TabCount() const {
    return m_cadFiles->count();
}

// Builds a tab around the document without placing it: the part list is given the document here,
// while putDocumentOnPage puts it on the drawing page. The returned widget has no parent until the
// caller adds it to the tab control.
QWidget* TZelMainForm::buildTab(TLZelCAD* document) {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(tab);
    pages->setObjectName(QStringLiteral("DocumentPageControl"));
    pages->setTabPosition(QTabWidget::South);
    auto* drawing = new QWidget(pages);
    drawing->setObjectName(QStringLiteral("DrawingPage"));
    auto* drawingLayout = new QVBoxLayout(drawing);
    drawingLayout->setContentsMargins(0, 0, 0, 0);
    auto* partList = new TPartListManager(pages);
    partList->SetDocument(document);
    // The captions are left empty; UpdatePageCaptions fills them in.
    pages->addTab(drawing, QString());
    pages->addTab(partList, QString());
    layout->addWidget(pages);
    // Connected after both pages are in, so that adding the first one, which makes it current,
    // does not call documentPageChange.
    connect(pages, &QTabWidget::currentChanged, this,
            [this](int page) { GuardEvent([this, page] { documentPageChange(page); }); });
    return tab;
}

QWidget* TZelMainForm::drawingPage(QWidget* tab) const {
    return tab->findChild<QWidget*>(QStringLiteral("DrawingPage"));
}

void TZelMainForm::putDocumentOnPage(QWidget* tab, TLZelCAD* document) {
    QWidget* page = drawingPage(tab);
    // The layout makes the page the document's parent, so from here on deleting the tab deletes
    // the document.
    page->layout()->addWidget(document);
    document->show();
    auto* pages = tab->findChild<QTabWidget*>(QStringLiteral("DocumentPageControl"));
    // If the part list was showing, this change of page runs documentPageChange, which empties the
    // list.
    pages->setCurrentIndex(drawingPageIndex);
}

void TZelMainForm::UpdatePageCaptions() {
    // The library pages are tested because the panel may have none, while the tab captions are set
    // in any case.
    if (m_libraryPages) {
        m_libraryPages->setTabText(0, tr("System"));
        m_libraryPages->setTabText(1, tr("Nutzer"));
    }
    for (int i = 0; i < m_cadFiles->count(); ++i) {
        auto* pages = m_cadFiles->widget(i)->findChild<QTabWidget*>(QStringLiteral("DocumentPageControl"));
        if (pages && pages->count() == 2) {
            pages->setTabText(drawingPageIndex, tr("Zeichnung"));
            pages->setTabText(partListPageIndex, tr("Stückliste"));
        }
    }
}

bool TZelMainForm::needsNewTab(bool newTab) const {
    TLZelCAD* active = ActiveDocument();
    // The active tab is reused only if its document has no file and no changes. Opening a drawing
    // right after the start thus replaces the empty document, whereas a second drawing gets a
    // second tab.
    return newTab || !active || active->HasFile() || active->GetCadChanged();
}

void TZelMainForm::ShowDocumentInTab(TLZelCAD* document, bool newTab) {
    if (needsNewTab(newTab)) {
        QWidget* tab = buildTab(document);
        putDocumentOnPage(tab, document);
        // addTab and setCurrentIndex would emit currentChanged before the captions are set. The
        // signal is held back here, and the handler is called once at the end, which the other
        // branch needs anyway because it changes no tab.
        const QSignalBlocker blocker(m_cadFiles);
        m_cadFiles->setCurrentIndex(m_cadFiles->addTab(tab, document->GetFileNameOnly()));
    } else {
        replaceDocumentInTab(m_cadFiles->currentWidget(), document);
    }
    UpdatePageCaptions();
    m_cadFiles->setTabText(m_cadFiles->currentIndex(), document->GetFileNameOnly());
    m_cadFiles->currentWidget()->update();
    cadFilesPageControlChange();
}

void TZelMainForm::replaceDocumentInTab(QWidget* tab, TLZelCAD* document) {
    // The old document must be looked up before the new one joins the tab, since findChild could
    // then return either.
    TLZelCAD* old = FindDocumentIn(tab);
    // Unwiring has to come before the delete below, or m_wiredDocument would point to a freed
    // document.
    if (old == m_wiredDocument)
        unwire();
    // The part list is moved to the new document while the old one still exists.
    tab->findChild<TPartListManager*>()->SetDocument(document);
    putDocumentOnPage(tab, document);
    delete old;
    m_cadFiles->setTabText(m_cadFiles->indexOf(tab), document->GetFileNameOnly());
}

// Asks nothing about unsaved changes; the callers run SaveIfChanged first.
void TZelMainForm::freeTab(int tabIndex) {
    DraftGridEndDrag();
    QWidget* tab = m_cadFiles->widget(tabIndex);
    // The handlers come off while the document is alive; removeTab may already switch to a
    // neighbour and wire that one.
    if (FindDocumentIn(tab) == m_wiredDocument)
        unwire();
    m_cadFiles->removeTab(tabIndex);
    // removeTab only takes the page out of the control, so the tab is deleted here with its
    // document and part list.
    delete tab;
    // With no tab left cadFilesPageControlChange returns before it updates the actions, so that is
    // done here.
    if (m_cadFiles->count() == 0)
        UpdateActions(true);
    UndoActionUpdate();
}

void TZelMainForm::cadFilesPageControlChange() {
    DraftGridEndDrag();
    // Unwiring comes before the test for tabs, so that nothing stays wired once the last tab is
    // gone.
    unwire();
    if (m_cadFiles->count() == 0)
        return;
    UpdateActions(true);
    wire(ActiveDocument());
}

// Expects that no other document is wired, because only the one in m_wiredDocument can be unwired
// later. A null document is ignored.
void TZelMainForm::wire(TLZelCAD* document) {
    if (!document)
        return;
    document->OnCadChanged = [this](TLCad*) { DocumentCadChanged(); };
    document->OnStatusText = [](QObject*, const QString&) {};
    document->OnScroll = [](TLCad*, int, int) {};
    document->SetOnTimerState(
        [this](TLSimulationManager*, bool running, bool delayed) { TimerStateChanged(running, delayed); });
    TLZelDraft* draft = document->GetZelDraft();
    draft->OnMousePosition = [this](TLDraft*, double x, double y) { DraftMousePosition(x, y); };
    draft->OnMouseLeave = [this](TLDraft*) { DraftMouseLeave(); };
    wireDrawingEvents(document);
    m_wiredDocument = document;
    // Nothing has changed in the document, but the window still shows the state of the previous
    // one, so the handler is called once by hand.
    DocumentCadChanged();
}

void TZelMainForm::unwire() {
    // May be called with nothing wired; then only the timer state is reset.
    if (TLZelCAD* document = m_wiredDocument) {
        document->OnCadChanged = nullptr;
        document->OnStatusText = nullptr;
        document->OnScroll = nullptr;
        document->OnZoomChanged = nullptr;
        document->SetOnTimerState({});
        TLZelDraft* draft = document->GetZelDraft();
        draft->OnMousePosition = nullptr;
        draft->OnMouseLeave = nullptr;
        unwireDrawingEvents(document);
    }
    m_wiredDocument = nullptr;
    // The window no longer hears from the document's simulation, so it is told that none is
    // running.
    TimerStateChanged(false, false);
}

void TZelMainForm::documentPageChange(int pageIndex) {
    UpdateActions(true);
    TPartListManager* partList = PartListAt(m_cadFiles->currentIndex());
    if (!partList)
        return;
    // The part list is filled only while its page is in view: it is read afresh on each visit and
    // emptied on leaving.
    if (pageIndex == partListPageIndex)
        partList->Refresh();
    else
        partList->Clear();
}

// --- Closing ---

void TZelMainForm::CloseActiveTab() {
    // A false SaveIfChanged means that the tab must stay open.
    if (TabCount() > 0 && SaveIfChanged())
        freeTab(m_cadFiles->currentIndex());
}

void TZelMainForm::CadFilesPageControlPageClose(int tabIndex) {
    // Counted before the tab goes: with 2 tabs open UpdateActions is given true, with 1 it is
    // given false.
    const bool severalTabs = TabCount() > 1;
    // SaveIfChanged deals with the active document, so the tab to be closed has to be current
    // first.
    m_cadFiles->setCurrentIndex(tabIndex);
    if (!SaveIfChanged())
        return;
    freeTab(tabIndex);
    UpdateActions(severalTabs);
}

void TZelMainForm::CloseDocuments(bool keepActive) {
    // Remembered by pointer before the loop, which changes the active tab and, by freeing tabs,
    // the indexes.
    const TLZelCAD* kept = ActiveDocument();
    // Going from the last tab to the first keeps the remaining indexes valid: of three tabs,
    // freeing 2 leaves 1 and 0 where they were.
    for (int i = TabCount() - 1; i >= 0; --i) {
        m_cadFiles->setCurrentIndex(i);
        if (keepActive && DocumentAt(i) == kept)
            continue;
        // A cancelled question ends the whole run; tabs freed before it stay closed.
        if (!SaveIfChanged())
            return;
        freeTab(i);
    }
}

bool TZelMainForm::freeTabsFromLast() {
    for (int i = TabCount() - 1; i >= 0; --i) {
        m_cadFiles->setCurrentIndex(i);
        // Unlike CloseDocuments, this reports the cancellation, because closeEvent must then keep
        // the window open.
        if (!SaveIfChanged())
            return false;
        freeTab(i);
    }
    return true;
}

void TZelMainForm::closeEvent(QCloseEvent* event) {
    // Ignored until every tab is freed: a cancelled save question, or an exception, keeps the program.
    event->ignore();
    DraftGridEndDrag();
    GuardEvent([this, event] {
        if (!freeTabsFromLast())
            return;
        // Tells the destructor that the splash callback has been dealt with.
        m_closed = true;
        // Deleted at once, not with the window, and set to null because the delayed call from
        // showEvent tests the pointer.
        delete m_updateManager;
        m_updateManager = nullptr;
        m_backupFiles.clear();
        if (m_splash)
            m_splash->OnFileReceived = nullptr;
        // The databases are closed only now, when no document is left that could still need them.
        if (ZelUserLibraryDataModule)
            ZelUserLibraryDataModule->Disconnect();
        if (ZelSystemLibraryDataModule)
            ZelSystemLibraryDataModule->Disconnect();
        if (MainDataModule)
            MainDataModule->CloseContentDatabase();
        // Reached only when all the steps above have succeeded; until then the event stays
        // ignored.
        event->accept();
        hide();
        emit Closed();
    });
}

void TZelMainForm::keyPressEvent(QKeyEvent* event) {
    // Escape is kept from the base class and left ignored, so whatever TBaseForm does on that key
    // does not happen in the main window.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TBaseForm::keyPressEvent(event);
}
