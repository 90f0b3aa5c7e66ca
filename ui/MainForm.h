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
// update check) go to the stand-ins or the empty hooks below, named after their
// operations.

#include "cad/core/Types.h"
#include "model/elements/ElementInterfaces.h"
#include "ui/BaseForm.h"

#include <QCursor>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMimeData;
class QModelIndex;
class QPainter;
class QPagedPaintDevice;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
struct ReadOutcome;
class TCatalogueGrid;
class TColorButton;
struct TFolderPath;
class TLDBTreeView;
class TLDraft;
class TLLayer;
class TLLinkPoint;
class TLShape;
class TLUpdateManager;
class TLZelCAD;
class TLZelDraft;
class TPacePanel;
class TPartListManager;
class TSplashForm;
class TZelLibraryDataModule;

class TZelMainForm : public TBaseForm, public INamedObjectProvider {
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
    // The tab list button in the tab bar's corner; its menu lists the open documents.
    QToolButton* TabListButton() const { return m_tabListButton; }
    // Fills the tab list menu as it opens: one item per tab that holds a document, in tab order, with the
    // tab index as its data, the active tab's item checked.
    void CadFilesPageControlCustomTabsPopup();
    // An item of the tab list menu: activates its tab.
    void DocumentMenuItemClick(QAction* item);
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
    // The commands read the Shift key from the keyboard unless a test installs its own source
    // (UiServices().KeyboardModifiers).

    void UpdateActions(bool enabled);
    // The library commands follow the shown library's selected folder node; an invalid node leaves them
    // as UpdateActions left them (disabled).
    void UpdateLibraryActions(bool enabled, const QModelIndex& node);
    // The undo command follows the active draft's undo stack.
    void UndoActionUpdate();
    // Runs before every command's own handler: a drawing tool notes whether it is to stay armed, any other
    // command ends an insertion under way.
    void ZelActionListExecute(QAction* action);
    // The ten drawing tools: the active draft's insert kind by the action, mouse mode inserting.
    void SelectInsertTool(QAction* action);
    void SelectActionExecute();
    void PanningActionExecute();
    // An insertion ended: a tool chosen with Shift is armed again.
    void DraftInsertFinished();
    bool RearmTool() const { return m_rearmTool; }
    void CopyActionExecute();
    void CutActionExecute();
    // Inserts the clipboard's drawing with its top-left corner at the mouse point when that lies over the
    // drawing (from the context menu: the point where the menu opened), else at the visible area's
    // top-left corner.
    void PasteActionExecute();
    // The print dialog for the active drawing on the sheet's page; without a printer it offers printing into
    // the PDF file of PrintFileName.
    void PrintActionExecute();
    // Prints the active drawing to printer as it is set up; the print command runs it after its dialog.
    void PrintActiveDocument(QPagedPaintDevice& printer);
    // The PDF file proposed for the active drawing: its name with ".pdf", beside its file, or in the files
    // folder for a drawing never stored or a system file.
    QString PrintFileName() const;
    // Whether a printer is installed, asked once when it is first needed: the platform's printer list
    // loads the printing system's libraries, which the start of the program does without.
    bool HasPrinter() const;
    // The window asks the platform's printer list whether a printer is installed unless a test installs its
    // own answer (UiServices().PrinterInstalled).
    // The property dialog of the first selected shape of the drawing; without one the sheet properties.
    void PropertyActionExecute();
    void SheetPropertiesActionExecute();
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
    // Writes the active drawing's parts list to a text file the user names.
    void ExportActionExecute();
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
    // The property grid changed a shape: repaint the active drawing.
    void RedrawActiveDraft();
    // The update check found a newer version.
    void ShowUpdateAvailable();
    TLUpdateManager* UpdateManager() const { return m_updateManager; }

    void UpdateCaption();
    void UpdatePageCaptions();
    void UpdatePartListCaptions();

    // --- Language ---
    // The language dialog, then the window, the libraries, the style controls and the active drawing's
    // text box follow the chosen language, which becomes the setting IDLang; the drawing's changed flag
    // stays as it was.
    void SelectLanguageActionExecute();
    // The program settings dialog; then every open drawing takes the mouse-wheel action and every parts
    // list rebuilds its grid from the settings.
    void ProgramPropertiesActionExecute();

    // --- Teaching menu ---
    // Reopens the content database and fills the menu "Didaktik" with the dictionary command and the
    // content items; the menu stays empty while the database cannot be read.
    void RebuildContentMenu();
    // A content item of the teaching menu was clicked: its content opens in its viewer.
    void ContentMenuItemClick(QAction* item);
    // The help document of the user-interface language.
    void ZelHelpActionExecute();
    QMenu* DidacticMenu() const { return m_didacticMenu; }

    // --- Drawing events ---
    // A drawing tool finished at (x, y) (model units) with the clicked points: the shape of the kind on
    // the layer "Drawing" in the current style, or null; the draft returns to the select tool either way.
    TLShape* DraftInsertShape(TLDraft* sender, int x, int y, int kind, const QList<TPoint>& points);
    // A GRAFCET line when the start point belongs to a GRAFCET connector, else a pipe or wire line.
    TLShape* DraftCreateLinkLine(TLDraft* sender, TLLinkPoint* startPoint, TLLinkPoint* endPoint);
    // A loaded element takes its identification in the current language.
    void DraftShapeLoaded(TLShape* shape);
    void EditShape(TLDraft* sender, TLShape* shape);
    void DraftDblClick();
    // The format that the clipboard and every dragged part carry.
    static QString DrawingMimeType();
    // A drop is accepted from the two catalogue grids and from the placement of a part; an element
    // dragged out of a drawing goes only to the diagram window.
    bool DraftDragOver(QObject* source, const QMimeData* mime);
    void DraftDragDrop(QObject* source, const QMimeData* mime, int x, int y);
    // Inserts text at (x, y) model units (snapped when snapping is on) as one undo step; the dropped
    // element's part-number frame follows the command, dropped GRAFCET steps are numbered.
    TLShape* InsertPart(const QString& text, int x, int y);
    void NumberDroppedGrafcetSteps();
    // The drag cursor's picture for a part: the pointer and the part's outline in black, the rest
    // transparent, hot spot (0, 0), at most 1024 pixels each way; null for an empty or unreadable text.
    QPixmap DragCursorPicture(const QString& text) const;
    // Makes the drag cursor for text; a draft shows it while it places a part.
    void MakeDragCursor(QWidget* control, const QString& text);
    QCursor DragCursor() const { return m_dragCursor; }
    // The active draft places the part: a left click on it drops it there; another click, Escape, a change
    // or close of the tab or of the window cancel.
    void BeginImmediateDrag(const QString& text);
    bool IsPlacing() const { return m_placing; }
    // Ends a drag or a placement and gives the draft its standard cursor back.
    void DraftGridEndDrag();
    // The catalogue grids of the library panel, registered by the panel: drops from them are accepted.
    void SetCatalogueGrids(QObject* systemGrid, QObject* userGrid);

    // --- Library panel (MainFormLibrary.cpp) ---
    QWidget* LibraryPanel() const { return m_libraryPanel; }
    QTabWidget* LibraryPageControl() const { return m_libraryPages; }
    bool IsSystemLibraryActive() const;
    // The library module and the folder tree of the shown page; the module may be null.
    TZelLibraryDataModule* ActiveLibrary() const;
    TLDBTreeView* ActiveLibraryTreeView() const;
    TLDBTreeView* LibraryTreeView(bool system) const;
    TCatalogueGrid* CatalogueGrid(bool system) const;
    // Opens a library and shows its folders with the first one selected and expanded one level.
    void OpenSystemLibrary();
    void OpenUserLibrary();
    void CloseSystemLibrary();
    // Collapsing keeps the panel's width, which expanding gives back.
    void SetLibraryPanelCollapsed(bool collapsed);
    bool IsLibraryPanelCollapsed() const;
    void LibraryPageControlChange();
    void LibraryPageControlResize();
    // A folder of a tree was selected: a move requested within the last 4000 ms is carried out into it.
    void LibraryTreeViewChange(TLDBTreeView* sender, const QModelIndex& node);
    void CatalogueGridDrawColumnCell(TCatalogueGrid* grid, QPainter* painter, const QRect& rect, int row,
                                     bool selected);
    // Starts a drag of the grid's current entry with the left button (alone or with Alt) held.
    void CatalogueGridMouseMove(TCatalogueGrid* grid, Qt::MouseButtons buttons,
                                Qt::KeyboardModifiers modifiers);
    void InsertChildFolderActionExecute();
    void InsertSiblingFolderActionExecute();
    void RenameFolderActionExecute();
    void DeleteFolderActionExecute();
    void DeleteEntryActionExecute();
    void MoveFolderActionExecute();
    void MoveEntryActionExecute();
    // The selection of the drawing, moved to the origin, as a new entry of the selected folder or in place
    // of the current entry; the drawing keeps its place, versions and changed flag whatever happens.
    void ExportToLibActionExecute();
    void ReplaceInLibActionExecute();
    void SearchSymbolActionExecute();
    void CylinderWizzardActionExecute();
    void ValveWizzardActionExecute();
    // Depth first from the first node of tree: "/" + caption below the parent's path, with the folder id.
    static QList<TFolderPath> CollectFolderPaths(TLDBTreeView* tree);
    int PendingFolderMove() const { return m_pendingFolderMove; }
    int PendingEntryMove() const { return m_pendingEntryMove; }
    // The monotonic clock (milliseconds) that times move requests; a test installs its own, an empty
    // function restores the steady clock.
    using TMillisecondClock = std::function<qint64()>;
    void SetLibraryClock(TMillisecondClock clock);
    QString DraggedText() const { return m_draggedText; }

    // --- Context menu ---
    QMenu* CadPopupMenu() const { return m_cadPopupMenu; }
    // Fills the shape commands of the shape under the mouse above the divider.
    void CadPopupMenuPopup();
    void ShapeCommandClick(int index);
    QPoint PopupPoint() const { return m_popupPoint; }
    QObject* GetNamedObject(const QString& name) override;
    // The junction parts that the lines ask for as "CONNECTIONLIST"; filled from the system library once the
    // window has been painted, or when asked for before that.
    QObject* JunctionParts();
    void SetJunctionParts(QObject* parts);
    // The drawing texts of the system library's junction parts (part type "J"), which the pipe and wire
    // lines ask for as "CONNECTIONLIST"; none without the system library.
    void LoadJunctionParts();

    // --- Tool bars (MainFormToolBars.cpp) ---
    // The panel below the menu with the standard bar (file, edit, zoom, grid and drawing tools) and the
    // format bar (transformations, text and style controls).
    QWidget* ToolBarPanel() const { return m_toolBarPanel; }
    QToolBar* StandardToolBar() const { return m_standardBar; }
    QToolBar* FormatToolBar() const { return m_formatBar; }
    // The panel's context menu: one checkable item per bar that shows or hides it.
    QMenu* ToolBarMenu() const { return m_toolBarMenu; }
    // Shows or hides a bar and keeps that in the window's settings section.
    void SetToolBarVisible(QToolBar* bar, bool visible);

    // --- Styles and zoom ---
    // Fills the zoom box, the text-size box and the three style drop-downs from the settings.
    void ApplyStyleSettings();
    void FillZoomComboBox();
    // A choice in one of the three style drop-downs: the button takes the item's caption and value, then
    // its command applies the value to the selection.
    void StylePopupClick(QAction* item);
    // The style that new shapes get.
    TColor TextColor() const;
    TColor PenColor() const;
    TColor BrushColor() const;
    int ArrowStyleValue() const;
    int PenStyleValue() const;
    int PenWidthValue() const;
    TColorButton* ColorButton(const QString& name) const;
    QToolButton* StyleButton(const QString& name) const;
    QComboBox* ZoomComboBox() const { return m_zoomBox; }
    QComboBox* FontNameComboBox() const { return m_fontBox; }
    QComboBox* TextSizeComboBox() const { return m_textSizeBox; }
    // The zoom box was clicked, left or confirmed with Enter: the active document takes its zoom.
    void ZoomComboBoxClick();
    void DocumentZoomChanged(int percent);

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
    QWidget* buildLibraryPanel(QWidget* parent);
    // A panel left narrower than designed (a stored position) opens at its designed width, collapsed.
    void checkLibraryPanelWidth();
    void setLibraryPanelWidth(int width);
    QWidget* buildLibraryPage(bool system);
    void createLibraryPanelActions();
    void openLibrary(bool system);
    // Reads the junction parts once the window has been painted: its first sight does not need them.
    void loadJunctionPartsAfterFirstPaint();
    void loadDueJunctionParts();
    void exportOrReplace(bool replace);
    // Rebuilds the shown tree fully expanded with folderId selected again.
    void rebuildAfterMove(int folderId);
    bool moveRequestFresh() const;
    void runWizard(const std::function<bool(QWidget*, QString&)>& wizard);
    void handOverPart(const QString& text);
    void createActions();
    void createFileActions();
    void createEditActions();
    void createDrawingActions();
    void createLibraryActions();
    void createExtrasActions();
    void createSimulationActions();
    void createStyleActions();
    // The style controls, the text boxes and the zoom box; the tool bars take them in.
    void createStyleControls();
    void buildToolBars();
    QToolBar* buildToolBar(const QString& name, const QString& title);
    // Adds the actions named (with their icons) and the controls of the window named, in order; an empty
    // name is a separator.
    void addToToolBar(QToolBar* bar, std::initializer_list<std::pair<const char*, const char*>> entries);
    // Fills the tool bar menu and pops it up at the screen point.
    void ToolBarPanelPopup(const QPoint& globalPos);
    // The bars show as the window's settings section last kept them.
    void restoreToolBars();
    void buildTabListButton();
    QToolButton* buildStylePopupButton(const QString& name, const QString& actionName);
    void fillStylePopup(QToolButton* button, const QStringList& captions, const QList<int>& values,
                        int chosen);
    void applyColorAction(const QString& buttonName, void (TLDraft::*setter)(TColor));
    void applyStyleValue(const QString& buttonName);
    QAction* createAction(const QString& name, const QString& caption, const QString& category,
                          const std::function<void()>& command, const QKeySequence& shortcut = {});
    // A drawing tool of radio group 1 with its insert kind.
    void createToolAction(const QString& name, const QString& caption, int kind);
    // A command on the active draft, run only when there is one.
    QAction* createDraftAction(const QString& name, const QString& caption, const QString& category,
                               void (TLDraft::*command)(), const QKeySequence& shortcut = {});
    void createConversionAction(const QString& name, const QString& caption, const char* className);
    void enableActions(std::initializer_list<const char*> names, bool enabled);
    void updateChecks(bool active);
    // Ends an insertion under way: mouse mode idle and the select tool checked.
    void endInsertion();
    void buildCadPopupMenu();
    void insertDroppedPart(const QMimeData* mime, int x, int y);
    void placeAt(QPoint point);
    TLLayer* drawingLayer() const;
    void styleNewShape(TLShape* shape);
    void toggleDraftSetting(const char* actionName, const std::function<void(TLZelDraft*, bool)>& set);
    void buildMenus();
    void buildTabPopupMenu();
    void addActionsTo(QMenu* menu, std::initializer_list<const char*> names);
    void formCreate(const QStringList& arguments);
    // Asks the printer query whether a printer is installed; false when asking fails.
    static bool printerInstalled();
    // Shows the language stored in the settings when it is not the current one.
    void switchToStoredLanguage();
    // The active drawing's title block and text box in the current language.
    void retranslateActiveDocument();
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
    void wireDrawingEvents(TLZelCAD* document);
    void unwireDrawingEvents(TLZelCAD* document);
    void documentPageChange(int pageIndex);
    // After a drawing cut short was opened: names the file and the last line read.
    void warnOfCutShortFile(const QString& fileName, const ReadOutcome& outcome);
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
    QTabWidget* m_libraryPages = nullptr;
    QToolButton* m_libraryCollapseButton = nullptr;
    bool m_libraryCollapsed = false;
    int m_libraryExpandedWidth = LibraryPanelWidth;
    bool m_libraryWidthChecked = false;
    TLDBTreeView* m_libraryTrees[2] = {nullptr, nullptr};
    TCatalogueGrid* m_catalogueGrids[2] = {nullptr, nullptr};
    QMenu* m_libraryPopup = nullptr;
    QMenu* m_cataloguePopup = nullptr;
    int m_pendingFolderMove = -1;
    int m_pendingEntryMove = -1;
    qint64 m_moveRequestTime = 0;
    TMillisecondClock m_libraryClock;
    QStatusBar* m_statusBar = nullptr;
    QList<QLabel*> m_panels;
    TPacePanel* m_pacePanel = nullptr;
    QList<QAction*> m_actions;
    QWidget* m_toolBarPanel = nullptr;
    QToolBar* m_standardBar = nullptr;
    QToolBar* m_formatBar = nullptr;
    QMenu* m_toolBarMenu = nullptr;
    QToolButton* m_tabListButton = nullptr;
    QMenu* m_tabListMenu = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QComboBox* m_fontBox = nullptr;
    QComboBox* m_textSizeBox = nullptr;
    QMenu* m_convertMenu = nullptr;
    QMenu* m_cadPopupMenu = nullptr;
    QAction* m_popupDivider = nullptr;
    QPointer<TLShape> m_popupShape;
    QMetaObject::Connection m_popupConnection;
    QPointer<QObject> m_systemGrid;
    QPointer<QObject> m_userGrid;
    QPointer<QObject> m_junctionParts;
    // The junction parts are read after the window's first paint, or when asked for before it.
    bool m_junctionPartsDue = false;
    QActionGroup* m_toolGroup = nullptr;
    // Re-arming of a drawing tool chosen with Shift.
    bool m_rearmTool = false;
    QPointer<QAction> m_rearmAction;
    bool m_rearming = false;
    QPoint m_popupPoint;
    // The context menu is open or its chosen command runs: a paste goes to m_popupPoint.
    bool m_popupPointCurrent = false;
    // A part is being placed by a click on the active draft.
    bool m_placing = false;
    QPointer<TLDraft> m_placementDraft;
    QObject* m_placementFilter = nullptr;
    QString m_draggedText;
    QCursor m_dragCursor;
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
    mutable std::optional<bool> m_hasPrinter;
    bool m_openingQueuedFiles = false;
    bool m_closed = false;
};

// The program's main window while the start-up context holds it; not owned.
extern TZelMainForm* ZelMainForm;
