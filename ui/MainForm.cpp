#include "ui/MainForm.h"

#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "ui/DataModules.h"
#include "ui/PacePanel.h"
#include "ui/PartListManager.h"
#include "ui/Splash.h"
#include "ui/UpdateManager.h"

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
#include <QVBoxLayout>

TZelMainForm* ZelMainForm = nullptr;

namespace {

const QString fileCategory = QStringLiteral("File");
const QString simulationCategory = QStringLiteral("Simulation");
const QString categoryProperty = QStringLiteral("category");
constexpr int smallestWidth = 600;
constexpr int smallestHeight = 400;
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
    buildLayout();
    createActions();
    buildMenus();
    m_arguments = arguments;
    ZelMainForm = this;
}

void TZelMainForm::AfterConstruction() {
    TBaseForm::AfterConstruction();
    formCreate(m_arguments);
}

TZelMainForm::~TZelMainForm() {
    if (!m_closed && m_splash)
        m_splash->OnFileReceived = nullptr;
    if (ZelMainForm == this)
        ZelMainForm = nullptr;
}

void TZelMainForm::buildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_librarySplitter = new QSplitter(Qt::Horizontal, this);
    m_librarySplitter->setObjectName(QStringLiteral("LibrarySplitter"));
    m_libraryPanel = new QWidget(m_librarySplitter);
    m_libraryPanel->setObjectName(QStringLiteral("LibraryPanel"));
    m_libraryPanel->resize(LibraryPanelWidth, m_libraryPanel->height());
    m_cadFiles = new QTabWidget(m_librarySplitter);
    m_cadFiles->setObjectName(QStringLiteral("CadFilesPageControl"));
    m_cadFiles->setTabsClosable(true);
    m_cadFiles->setUsesScrollButtons(true);
    m_librarySplitter->addWidget(m_libraryPanel);
    m_librarySplitter->addWidget(m_cadFiles);
    m_librarySplitter->setStretchFactor(1, 1);
    m_librarySplitter->setSizes({LibraryPanelWidth, 1000});
    layout->addWidget(m_librarySplitter, 1);
    buildStatusBar();
    layout->addWidget(m_statusBar);
    connect(m_cadFiles, &QTabWidget::currentChanged, this,
            [this] { GuardEvent([this] { cadFilesPageControlChange(); }); });
    connect(m_cadFiles, &QTabWidget::tabCloseRequested, this,
            [this](int index) { GuardEvent([this, index] { CadFilesPageControlPageClose(index); }); });
}

void TZelMainForm::buildStatusBar() {
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    for (int width : {200, 65}) {
        auto* label = new QLabel(m_statusBar);
        label->setFixedWidth(width);
        m_statusBar->addWidget(label);
        m_panels.append(label);
    }
    m_pacePanel = new TPacePanel(m_statusBar);
    m_statusBar->addWidget(m_pacePanel);
    auto* hint = new QLabel(m_statusBar);
    hint->setMinimumWidth(50);
    m_statusBar->addWidget(hint, 1);
    m_panels.append(nullptr);
    m_panels.append(hint);
}

QAction* TZelMainForm::createAction(const QString& name, const QString& caption, const QString& category,
                                    const std::function<void()>& command, const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty(categoryProperty.toLatin1().constData(), category);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [command] { GuardEvent(command); });
    QWidget::addAction(action);
    m_actions.append(action);
    m_actionsByName.insert(name, action);
    return action;
}

void TZelMainForm::createActions() {
    createAction(QStringLiteral("NewProjectAction"), tr("Neues Projekt"), fileCategory,
                 [this] { ShowDocumentInTab(NewDocument(true), true); });
    createAction(
        QStringLiteral("OpenProjectAction"), tr("Projekt öffnen.."), fileCategory,
        [this] { OpenActionExecute(false); }, QKeySequence(Qt::CTRL | Qt::Key_O));
    createAction(QStringLiteral("OpenSamplesAction"), tr("Beispiele öffnen.."), fileCategory,
                 [this] { OpenActionExecute(true); });
    createAction(QStringLiteral("OpenRecentAction"), tr("Zuletzt verwendet"), fileCategory, [] {});
    createAction(QStringLiteral("OpenBackupAction"), tr("Backup öffnen"), fileCategory, [] {});
    createAction(
        QStringLiteral("SaveProjectAction"), tr("Speichern"), fileCategory,
        [this] { SaveProjectActionExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
    createAction(QStringLiteral("SaveAsAction"), tr("Speichern unter.."), fileCategory,
                 [this] { SaveAsActionExecute(); });
    createAction(QStringLiteral("ExportAction"), tr("Exportieren.."), fileCategory, [] {});
    createAction(QStringLiteral("CloseProjectAction"), tr("Schließen"), fileCategory,
                 [this] { CloseActiveTab(); });
    createAction(QStringLiteral("CloseOtherProjectsAction"), tr("Alle anderen Seiten schließen"),
                 fileCategory, [this] { CloseDocuments(true); });
    createAction(QStringLiteral("CloseAllProjectsAction"), tr("Alle Projekte schließen"), fileCategory,
                 [this] { CloseDocuments(false); });
    createAction(QStringLiteral("CloseAction"), tr("Beenden"), fileCategory, [this] { close(); });
    createAction(
        QStringLiteral("StartAction"), tr("Start"), simulationCategory, [this] { StartActionExecute(); },
        QKeySequence(Qt::Key_F2))
        ->setStatusTip(tr("Simulation starten|Startet die Simulation oder setzt die Simulation fort"));
    createAction(
        QStringLiteral("StopAction"), tr("Stop"), simulationCategory, [this] { StopActionExecute(); },
        QKeySequence(Qt::Key_F3));
    createAction(
        QStringLiteral("PauseAction"), tr("Pause"), simulationCategory, [this] { PauseActionExecute(); },
        QKeySequence(Qt::Key_F4));
    createAction(
        QStringLiteral("SingleStepAction"), tr("Einzelschritt"), simulationCategory,
        [this] { SingleStepExecute(); }, QKeySequence(Qt::Key_F5));
    createAction(QStringLiteral("ResetErrorAction"), tr("Fehler zurücksetzen"), simulationCategory,
                 [this] { ResetErrorActionExecute(); });
    createAction(QStringLiteral("StateDiagramAction"), tr("Weg-Zeit-Diagramm.."), simulationCategory,
                 [this] { StateDiagramActionExecute(); });
}

void TZelMainForm::buildMenus() {
    auto* menuBar = new QMenuBar(this);
    layout()->setMenuBar(menuBar);
    m_fileMenu = menuBar->addMenu(tr("Datei"));
    m_fileMenu->setObjectName(QStringLiteral("FileMenu"));
    for (const char* name : {"NewProjectAction", "OpenProjectAction", "OpenSamplesAction"})
        m_fileMenu->addAction(Action(QLatin1String(name)));
    m_recentMenu = m_fileMenu->addMenu(tr("Zuletzt verwendet"));
    m_recentMenu->setObjectName(QStringLiteral("RecentFilesMenu"));
    m_backupMenu = m_fileMenu->addMenu(tr("Backup öffnen"));
    m_backupMenu->setObjectName(QStringLiteral("BackupMenu"));
    m_fileMenu->addSeparator();
    for (const char* name : {"SaveProjectAction", "SaveAsAction", "ExportAction", "CloseProjectAction",
                             "CloseOtherProjectsAction", "CloseAllProjectsAction"})
        m_fileMenu->addAction(Action(QLatin1String(name)));
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(Action(QStringLiteral("CloseAction")));
    connect(m_fileMenu, &QMenu::aboutToShow, this, [this] { GuardEvent([this] { FileMenuClick(); }); });
    menuBar->addMenu(tr("Bearbeiten"));
    m_didacticMenu = menuBar->addMenu(tr("Didaktik"));
    menuBar->addMenu(tr("Bibliothek"));
    QMenu* simulation = menuBar->addMenu(tr("Simulation"));
    for (const char* name : {"StartAction", "PauseAction", "SingleStepAction", "StopAction",
                             "ResetErrorAction", "StateDiagramAction"})
        simulation->addAction(Action(QLatin1String(name)));
    menuBar->addMenu(tr("Extras"));
    menuBar->addMenu(tr("?"));
    buildTabPopupMenu();
}

void TZelMainForm::buildTabPopupMenu() {
    m_tabPopupMenu = new QMenu(this);
    m_tabPopupMenu->setObjectName(QStringLiteral("TabPopupMenu"));
    QAction* closePage = m_tabPopupMenu->addAction(tr("Seite schließen"));
    connect(closePage, &QAction::triggered, Action(QStringLiteral("CloseProjectAction")), &QAction::trigger);
    m_tabPopupMenu->addAction(Action(QStringLiteral("CloseOtherProjectsAction")));
    m_tabPopupMenu->addAction(Action(QStringLiteral("SaveProjectAction")));
    QTabBar* tabs = m_cadFiles->tabBar();
    tabs->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { GuardEvent([this, pos] { CadFilesPageControlMouseDown(pos); }); });
}

void TZelMainForm::CadFilesPageControlMouseDown(const QPoint& pos) {
    const int index = m_cadFiles->tabBar()->tabAt(pos);
    if (index < 0)
        return;
    m_cadFiles->setCurrentIndex(index);
    m_tabPopupMenu->popup(m_cadFiles->tabBar()->mapToGlobal(pos));
}

void TZelMainForm::formCreate(const QStringList& arguments) {
    UpdateCaption();
    ShowDocumentInTab(NewDocument(true), true);
    UpdateActions(true);
    m_saveCancelled = false;
    if (!arguments.isEmpty())
        OpenDrawing(arguments.first());
    if (m_splash)
        m_splash->OnFileReceived = [this](TSplashForm*) { OpenQueuedFiles(); };
    OpenQueuedFiles();
    m_updateManager = new TLUpdateManager(this);
}

void TZelMainForm::UpdateCaption() {
    const QString version = QCoreApplication::applicationVersion();
    if (!version.isEmpty())
        setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral("  ") + version);
}

void TZelMainForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    if (m_updateManager)
        m_updateManager->StartUpdateCheck(QCoreApplication::applicationVersion());
}

QAction* TZelMainForm::Action(const QString& name) const {
    return m_actionsByName.value(name);
}

void TZelMainForm::UpdateActions(bool enabled) {
    const TLZelCAD* document = ActiveDocument();
    const bool hasDocument = document != nullptr;
    const bool running = hasDocument && document->IsSimulating();
    const bool editable = enabled && hasDocument && !running;
    for (QAction* action : m_actions)
        action->setEnabled(false);
    m_didacticMenu->setEnabled(false);
    for (const char* name : {"CloseAction", "NewProjectAction", "OpenProjectAction", "OpenSamplesAction",
                             "OpenRecentAction", "OpenBackupAction"})
        Action(QLatin1String(name))->setEnabled(true);
    for (const char* name :
         {"CloseProjectAction", "CloseOtherProjectsAction", "CloseAllProjectsAction", "StateDiagramAction"})
        Action(QLatin1String(name))->setEnabled(enabled && hasDocument);
    // A run's moved parts never reach a file: saving needs an editable drawing.
    for (const char* name : {"SaveProjectAction", "SaveAsAction"})
        Action(QLatin1String(name))->setEnabled(editable);
    setSimulationEnabling(enabled, hasDocument);
    for (QAction* action : m_actions) {
        if (action->property(categoryProperty.toLatin1().constData()).toString() == QLatin1String("CAD"))
            action->setEnabled(editable);
    }
    m_didacticMenu->setEnabled(true);
}

void TZelMainForm::setSimulationEnabling(bool enabled, bool hasDocument) {
    const TLZelCAD* document = ActiveDocument();
    const bool running = hasDocument && document->IsSimulating();
    const bool paused = hasDocument && document->IsSimulationPaused();
    const bool active = enabled && hasDocument;
    Action(QStringLiteral("StartAction"))->setEnabled(active && (!running || paused));
    Action(QStringLiteral("SingleStepAction"))->setEnabled(active && (!running || paused));
    Action(QStringLiteral("StopAction"))->setEnabled(active && running);
    Action(QStringLiteral("PauseAction"))->setEnabled(active && running && !paused);
    Action(QStringLiteral("ResetErrorAction"))->setEnabled(active && !running);
}

// --- Documents and tabs ---

TLZelCAD* TZelMainForm::NewDocument(bool withLayer) {
    auto* document = TLCad::Create<TLZelCAD>(this);
    document->hide();
    if (withLayer)
        document->GetZelDraft()->AddLayer(TLClass::Of<TLZelLayer>(), QStringLiteral("Drawing"));
    document->SetCadChanged(false);
    return document;
}

TLZelCAD* TZelMainForm::FindDocumentIn(QWidget* control) {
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
    pages->addTab(drawing, QString());
    pages->addTab(partList, QString());
    layout->addWidget(pages);
    connect(pages, &QTabWidget::currentChanged, this,
            [this](int page) { GuardEvent([this, page] { documentPageChange(page); }); });
    return tab;
}

QWidget* TZelMainForm::drawingPage(QWidget* tab) const {
    return tab->findChild<QWidget*>(QStringLiteral("DrawingPage"));
}

void TZelMainForm::putDocumentOnPage(QWidget* tab, TLZelCAD* document) {
    QWidget* page = drawingPage(tab);
    page->layout()->addWidget(document);
    document->show();
    auto* pages = tab->findChild<QTabWidget*>(QStringLiteral("DocumentPageControl"));
    pages->setCurrentIndex(drawingPageIndex);
}

void TZelMainForm::UpdatePageCaptions() {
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
    return newTab || !active || active->HasFile() || active->GetCadChanged();
}

void TZelMainForm::ShowDocumentInTab(TLZelCAD* document, bool newTab) {
    if (needsNewTab(newTab)) {
        QWidget* tab = buildTab(document);
        putDocumentOnPage(tab, document);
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
    TLZelCAD* old = FindDocumentIn(tab);
    if (old == m_wiredDocument)
        unwire();
    tab->findChild<TPartListManager*>()->SetDocument(document);
    putDocumentOnPage(tab, document);
    delete old;
    m_cadFiles->setTabText(m_cadFiles->indexOf(tab), document->GetFileNameOnly());
}

void TZelMainForm::freeTab(int tabIndex) {
    QWidget* tab = m_cadFiles->widget(tabIndex);
    if (FindDocumentIn(tab) == m_wiredDocument)
        unwire();
    m_cadFiles->removeTab(tabIndex);
    delete tab;
    if (m_cadFiles->count() == 0)
        UpdateActions(true);
}

void TZelMainForm::cadFilesPageControlChange() {
    unwire();
    if (m_cadFiles->count() == 0)
        return;
    UpdateActions(true);
    wire(ActiveDocument());
}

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
    m_wiredDocument = document;
    DocumentCadChanged();
}

void TZelMainForm::unwire() {
    if (TLZelCAD* document = m_wiredDocument) {
        document->OnCadChanged = nullptr;
        document->OnStatusText = nullptr;
        document->OnScroll = nullptr;
        document->OnZoomChanged = nullptr;
        document->SetOnTimerState({});
        TLZelDraft* draft = document->GetZelDraft();
        draft->OnMousePosition = nullptr;
        draft->OnMouseLeave = nullptr;
    }
    m_wiredDocument = nullptr;
    TimerStateChanged(false, false);
}

void TZelMainForm::documentPageChange(int pageIndex) {
    UpdateActions(true);
    TPartListManager* partList = PartListAt(m_cadFiles->currentIndex());
    if (!partList)
        return;
    if (pageIndex == partListPageIndex)
        partList->Refresh();
    else
        partList->Clear();
}

// --- Closing ---

void TZelMainForm::CloseActiveTab() {
    if (TabCount() > 0 && SaveIfChanged())
        freeTab(m_cadFiles->currentIndex());
}

void TZelMainForm::CadFilesPageControlPageClose(int tabIndex) {
    const bool severalTabs = TabCount() > 1;
    m_cadFiles->setCurrentIndex(tabIndex);
    if (!SaveIfChanged())
        return;
    freeTab(tabIndex);
    UpdateActions(severalTabs);
}

void TZelMainForm::CloseDocuments(bool keepActive) {
    const TLZelCAD* kept = ActiveDocument();
    for (int i = TabCount() - 1; i >= 0; --i) {
        m_cadFiles->setCurrentIndex(i);
        if (keepActive && DocumentAt(i) == kept)
            continue;
        if (!SaveIfChanged())
            return;
        freeTab(i);
    }
}

bool TZelMainForm::freeTabsFromLast() {
    for (int i = TabCount() - 1; i >= 0; --i) {
        m_cadFiles->setCurrentIndex(i);
        if (!SaveIfChanged())
            return false;
        freeTab(i);
    }
    return true;
}

void TZelMainForm::closeEvent(QCloseEvent* event) {
    // Ignored until every tab is freed: a cancelled save question, or an exception, keeps the program.
    event->ignore();
    GuardEvent([this, event] {
        if (!freeTabsFromLast())
            return;
        m_closed = true;
        delete m_updateManager;
        m_updateManager = nullptr;
        m_backupFiles.clear();
        if (m_splash)
            m_splash->OnFileReceived = nullptr;
        if (ZelUserLibraryDataModule)
            ZelUserLibraryDataModule->Disconnect();
        if (ZelSystemLibraryDataModule)
            ZelSystemLibraryDataModule->Disconnect();
        if (MainDataModule)
            MainDataModule->CloseDatabase();
        event->accept();
        hide();
        emit Closed();
    });
}

void TZelMainForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    TBaseForm::keyPressEvent(event);
}
