#pragma once

// TZelMainForm: the program's main window. It keeps one tab per open drawing (each with the pages
// "Zeichnung" and "Stückliste"), creates, opens, saves and closes documents, lists recent files and
// backups in the File menu, wires only the active tab's document to itself, controls the active
// document's simulation and shows its state in the status bar.
//
// Every command runs inside the event guard: an exception (a file that cannot be read, a failed save, a
// failed start) goes to the central exception handler, which shows its message; the command's partial
// work is undone where the callers rely on it (see OpenDrawing).
//
// Calls into windows built later (library panel, styles and language, drawing events, parts list,
// update check, path-time diagram) go to the stand-ins or the empty hooks below, named after their
// operations.

#include "ui/BaseForm.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class TLShape;
class TLUpdateManager;
class TLZelCAD;
class TLZelDraft;
class TPacePanel;
class TPartListManager;
class TSplashForm;

class TZelMainForm : public TBaseForm {
    Q_OBJECT
public:
    static constexpr int LibraryPanelWidth = 212;
    enum TStatusPanel { spMousePosition = 0, spChanged = 1, spPace = 2, spHint = 3 };

    // splash: the receiver of handed-over file names (may be null); arguments: the command line without
    // the program (its first entry is opened).
    TZelMainForm(TSplashForm* splash, const QStringList& arguments, QWidget* owner = nullptr);
    ~TZelMainForm() override;

    // --- Documents and tabs ---
    TLZelCAD* NewDocument(bool withLayer);
    void ShowDocumentInTab(TLZelCAD* document, bool newTab);
    // Opens one drawing; nothing when the file does not exist or is already open.
    void OpenDrawing(const QString& fileName);
    // Opens the names sorted without regard to case; the first failure stops the rest.
    void OpenDrawings(QStringList fileNames);
    // Opens the splash window's queued names, oldest first; a call while an open runs leaves the new names
    // to the running call, so they open in arrival order.
    void OpenQueuedFiles();
    // Activates the tab of a document of the same file after the information box.
    bool IsAlreadyOpen(const QString& fileName);
    TLZelCAD* ActiveDocument() const;
    TLZelDraft* ActiveDraft() const;
    TLZelCAD* DocumentAt(int tabIndex) const;
    TPartListManager* PartListAt(int tabIndex) const;
    int TabCount() const;
    QTabWidget* CadFilesPageControl() const { return m_cadFiles; }
    static TLZelCAD* FindDocumentIn(QWidget* control);

    // Stops the active document's simulation and asks to save it when it changed; true when it may close.
    bool SaveIfChanged();
    // Writes the active document to fileName, keeping backups of a file it replaces (not of a system file).
    void SaveDocument(const QString& fileName);
    void CloseDocuments(bool keepActive);
    void CloseActiveTab();
    // The close button of a tab.
    void CadFilesPageControlPageClose(int tabIndex);

    // --- Commands ---
    void UpdateActions(bool enabled);
    QAction* Action(const QString& name) const;
    QList<QAction*> Actions() const { return m_actions; }
    QMenu* RecentFilesMenu() const { return m_recentMenu; }
    QMenu* TabPopupMenu() const { return m_tabPopupMenu; }
    // A right click on a tab at pos (tab bar pixels): activates the tab and pops up the tab menu.
    void CadFilesPageControlMouseDown(const QPoint& pos);
    QMenu* BackupMenu() const { return m_backupMenu; }
    // Refills the recent-files and backup submenus (each time the File menu opens).
    void FileMenuClick();
    QStringList BackupFiles() const { return m_backupFiles; }
    void SaveProjectActionExecute();
    // The Save As dialog; a cancel sets SaveCancelled.
    void SaveAsActionExecute();
    void OpenActionExecute(bool samples);
    bool SaveCancelled() const { return m_saveCancelled; }

    // --- Simulation and status ---
    void StartActionExecute();
    void PauseActionExecute();
    void SingleStepExecute();
    void StopActionExecute();
    void ResetErrorActionExecute();
    void StateDiagramActionExecute();
    void TimerStateChanged(bool running, bool delayed);
    void DocumentCadChanged();
    void DraftMousePosition(double x, double y);
    void DraftMouseLeave();
    // The long part of a hint: after the vertical bar, or all of it.
    void ShowHint(const QString& hint);
    QString PanelText(TStatusPanel panel) const;
    TPacePanel* PacePanel() const { return m_pacePanel; }
    // A later start asked for the program: restore, raise and focus the window.
    void AnswerInstanceMessage();
    // The property inspector changed a shape: repaint the active drawing.
    void RedrawActiveDraft();
    // The update check found a newer version.
    void ShowUpdateAvailable();
    TLUpdateManager* UpdateManager() const { return m_updateManager; }

    void UpdateCaption();
    void UpdatePageCaptions();

signals:
    // The window closed with every tab freed: the program ends.
    void Closed();

protected:
    // Restores the placement, then builds the first drawing and opens the command line's and the queued
    // files.
    void AfterConstruction() override;
    // Step 6 of OpenDrawing: the loaded elements get their identification in the current language.
    virtual void DraftShapesLoaded(TLZelCAD* document);
    void closeEvent(QCloseEvent* event) override;
    // Status tips of the actions go to the hint panel.
    bool event(QEvent* event) override;
    // Escape does not close the main window.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void buildStatusBar();
    void createActions();
    QAction* createAction(const QString& name, const QString& caption, const QString& category,
                          const std::function<void()>& command, const QKeySequence& shortcut = {});
    void buildMenus();
    void buildTabPopupMenu();
    void formCreate(const QStringList& arguments);
    // The tab and its two pages for document.
    QWidget* buildTab(TLZelCAD* document);
    void putDocumentOnPage(QWidget* tab, TLZelCAD* document);
    QWidget* drawingPage(QWidget* tab) const;
    void freeTab(int tabIndex);
    // The active tab's untouched document may be replaced.
    bool needsNewTab(bool newTab) const;
    void replaceDocumentInTab(QWidget* tab, TLZelCAD* document);
    void cadFilesPageControlChange();
    void wire(TLZelCAD* document);
    void unwire();
    void documentPageChange(int pageIndex);
    void fillRecentMenu();
    void fillBackupMenu();
    void saveAs(const QString& proposedName);
    void runFileDialog(bool samples);
    void setStatusPanel(TStatusPanel panel, const QString& text);
    void setSimulationEnabling(bool enabled, bool hasDocument);
    // Runs a simulation command on the active document, then updates the actions.
    void simulationCommand(const std::function<void(TLZelCAD*)>& command);
    bool freeTabsFromLast();

    QPointer<TSplashForm> m_splash;
    QStringList m_arguments;
    QTabWidget* m_cadFiles = nullptr;
    QSplitter* m_librarySplitter = nullptr;
    QWidget* m_libraryPanel = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QList<QLabel*> m_panels;
    TPacePanel* m_pacePanel = nullptr;
    QList<QAction*> m_actions;
    QHash<QString, QAction*> m_actionsByName;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_backupMenu = nullptr;
    QMenu* m_didacticMenu = nullptr;
    QMenu* m_tabPopupMenu = nullptr;
    TLUpdateManager* m_updateManager = nullptr;
    QStringList m_backupFiles;
    QPointer<TLZelCAD> m_wiredDocument;
    bool m_saveCancelled = false;
    bool m_openingQueuedFiles = false;
    bool m_closed = false;
};

// The program's main window while it exists.
extern TZelMainForm* ZelMainForm;
