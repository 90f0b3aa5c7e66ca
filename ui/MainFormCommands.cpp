// The main window's commands: the action list with its categories and shortcuts, the dispatcher that runs
// before every command, the drawing tools with their re-arming by Shift, and the enabling rule.

#include "cad/core/ClassList.h"
#include "cad/routines/Enumerations.h"
#include "cad/widgets/ExceptionGuard.h"
#include "model/document/ZelCad.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelLayer.h"
#include "model/settings/ZelSettings.h"
#include "ui/MainForm.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/DBTreeView.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/partslist/PartListManager.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>

namespace {

// Builds the window's commands as QAction objects, kept in a list and in an index by name, and
// steers them through two dynamic properties: the category lets UpdateActions enable the CAD
// commands as a block, and the insert kind marks a drawing tool. A triggered action passes
// ZelActionListExecute first and runs its own command second. The draft commands look up the
// active draft when they run, so one set of actions follows the current tab. createActions has to
// come before any use of an action by name, because the callers here use the result directly.
const char* const categoryProperty = "category";
const char* const insertKindProperty = "insertKind";
// The categories are keys and do not pass through tr(), so the comparison with cadCategory in
// UpdateActions holds in any interface language.
const QString fileCategory = QStringLiteral("File");
const QString editCategory = QStringLiteral("Edit");
const QString cadCategory = QStringLiteral("CAD");
const QString libraryCategory = QStringLiteral("Library");
const QString simulationCategory = QStringLiteral("Simulation");
const QString extrasCategory = QStringLiteral("Extras");
const QString helpCategory = QStringLiteral("Help");

// Tells whether Shift is down at this moment. A source set in UiServices takes precedence; without
// one, Qt is asked for the real state of the keys, not for the state at the last input event,
// which can lag behind when a command comes from a menu.
bool shiftHeld() {
    const auto& source = UiServices().KeyboardModifiers;
    const Qt::KeyboardModifiers modifiers = source ? source() : QGuiApplication::queryKeyboardModifiers();
    return modifiers.testFlag(Qt::ShiftModifier);
}

} // namespace

// Gives null for a name that createAction never registered.
QAction* TZelMainForm::Action(const QString& name) const {
    return m_actionsByName.value(name);
}

// Creates an action and registers it under its name, which must be unique: a second action of the
// same name would take over the index entry while both stay in m_actions. The command is copied
// into the connection, so a caller may pass a temporary lambda.
QAction* TZelMainForm::createAction(const QString& name, const QString& caption, const QString& category,
                                    const std::function<void()>& command, const QKeySequence& shortcut) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty(categoryProperty, category);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, action, command] {
        // Dispatcher and command share one guarded call, so an exception in the dispatcher also
        // skips the command.
        GuardEvent([this, action, command] {
            ZelActionListExecute(action);
            command();
        });
    });
    // Adding the action to the window itself lets its shortcut work even when no menu or toolbar
    // shows it.
    QWidget::addAction(action);
    m_actions.append(action);
    m_actionsByName.insert(name, action);
    return action;
}

// Wraps a parameterless TLDraft method as a command. The draft is fetched at each trigger and not
// captured here, so the command acts on the tab that is active then, and does nothing when there
// is none.
QAction* TZelMainForm::createDraftAction(const QString& name, const QString& caption, const QString& category,
                                         void (TLDraft::*command)(), const QKeySequence& shortcut) {
    return createAction(
        name, caption, category,
        [this, command] {
            if (TLZelDraft* draft = ActiveDraft())
                (draft->*command)();
        },
        shortcut);
}

// Creates a checkable tool whose kind is stored on the action itself. SelectInsertTool reads the
// kind back from there, so one command serves all the tools. m_toolGroup must already exist.
void TZelMainForm::createToolAction(const QString& name, const QString& caption, int kind) {
    QAction* action =
        createAction(name, caption, cadCategory, [this, name] { SelectInsertTool(Action(name)); });
    // The mere presence of this property makes the action a drawing tool for the dispatcher, which
    // tests isValid() and not the value, so a kind of 0 would count as well.
    action->setProperty(insertKindProperty, kind);
    action->setCheckable(true);
    m_toolGroup->addAction(action);
}

// Creates a command that converts the selection of the drawing layer to the class of the given
// name. The name is resolved in the class list at each trigger, so the class need not be
// registered yet when the action is created.
void TZelMainForm::createConversionAction(const QString& name, const QString& caption,
                                          const char* className) {
    const QString target = QLatin1String(className);
    createAction(name, caption, libraryCategory, [this, target] {
        const TLZelDraft* draft = ActiveDraft();
        const TLClass* targetClass = TLClassList::FindClass(target);
        auto* layer =
            draft ? qobject_cast<TLZelLayer*>(draft->FindLayer(QStringLiteral("Drawing"))) : nullptr;
        // Without a draft, a drawing layer of the expected type or a registered target class, the
        // command leaves the drawing as it is.
        if (layer && targetClass)
            layer->ConvertSelection(*targetClass);
    });
}

// Creates the whole set once. The group comes first because createDrawingActions and
// createToolAction add to it; being exclusive, it unchecks the previous tool when another one is
// checked.
void TZelMainForm::createActions() {
    m_toolGroup = new QActionGroup(this);
    m_toolGroup->setExclusive(true);
    createFileActions();
    createEditActions();
    createDrawingActions();
    createLibraryActions();
    createExtrasActions();
    createSimulationActions();
}

// None of these actions gets its enabling from its category: UpdateActions names them one by one,
// some as available at all times, some for an open document and some only for an editable one.
void TZelMainForm::createFileActions() {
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
    createAction(QStringLiteral("ExportAction"), tr("Exportieren.."), fileCategory,
                 [this] { ExportActionExecute(); });
    createAction(QStringLiteral("CloseProjectAction"), tr("Schließen"), fileCategory,
                 [this] { CloseActiveTab(); });
    createAction(QStringLiteral("CloseOtherProjectsAction"), tr("Alle anderen Seiten schließen"),
                 fileCategory, [this] { CloseDocuments(true); });
    createAction(QStringLiteral("CloseAllProjectsAction"), tr("Alle Projekte schließen"), fileCategory,
                 [this] { CloseDocuments(false); });
    createAction(QStringLiteral("PrintAction"), tr("Drucken.."), fileCategory,
                 [this] { PrintActionExecute(); });
    createAction(QStringLiteral("ProgramPropertiesAction"), tr("Programmeinstellungen.."), fileCategory,
                 [this] { ProgramPropertiesActionExecute(); });
    createAction(QStringLiteral("CloseAction"), tr("Beenden"), fileCategory, [this] { close(); });
}

// Registers the editing commands under two categories, and the choice has an effect: those in
// cadCategory are enabled together by UpdateActions, while those in editCategory must be named
// there.
void TZelMainForm::createEditActions() {
    // Undo belongs to the draft's undo manager and is no method of TLDraft, so createDraftAction
    // cannot wrap it.
    createAction(
        QStringLiteral("UndoAction"), tr("&Rückgängig"), editCategory,
        [this] {
            if (TLZelDraft* draft = ActiveDraft())
                draft->GetUndoManager()->Undo();
        },
        QKeySequence(Qt::CTRL | Qt::Key_Z));
    createAction(
        QStringLiteral("CutAction"), tr("&Ausschneiden"), editCategory, [this] { CutActionExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_X));
    createAction(
        QStringLiteral("CopyAction"), tr("&Kopieren"), editCategory, [this] { CopyActionExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_C));
    createAction(
        QStringLiteral("PasteAction"), tr("&Einfügen"), editCategory, [this] { PasteActionExecute(); },
        QKeySequence(Qt::CTRL | Qt::Key_V));
    createDraftAction(QStringLiteral("DeleteAction"), tr("&Löschen"), editCategory, &TLDraft::DeleteSelection,
                      QKeySequence(Qt::Key_Delete));
    createDraftAction(QStringLiteral("SelectAllAction"), tr("Alles &markieren"), editCategory,
                      &TLDraft::SelectAll, QKeySequence(Qt::CTRL | Qt::Key_A));
    createDraftAction(QStringLiteral("GroupAction"), tr("Gruppieren"), cadCategory, &TLDraft::GroupSelection);
    createDraftAction(QStringLiteral("UnGroupAction"), tr("Gruppe auflösen"), cadCategory,
                      &TLDraft::UngroupSelection);
    createDraftAction(QStringLiteral("LockAction"), tr("Objekt sperren"), cadCategory,
                      &TLDraft::LockSelection);
    createDraftAction(QStringLiteral("UnLockAction"), tr("Sperre aufheben"), cadCategory,
                      &TLDraft::UnlockSelection);
    createDraftAction(QStringLiteral("RotateLeftAction"), tr("90° nach links drehen"), cadCategory,
                      &TLDraft::RotateSelectionLeft, QKeySequence(Qt::CTRL | Qt::Key_L));
    createDraftAction(QStringLiteral("RotateRightAction"), tr("90\" nach rechts drehen"), cadCategory,
                      &TLDraft::RotateSelectionRight, QKeySequence(Qt::CTRL | Qt::Key_R));
    createDraftAction(QStringLiteral("FlipHorizontalAction"), tr("Horizontal spiegeln"), cadCategory,
                      &TLDraft::FlipSelectionHorizontal, QKeySequence(Qt::CTRL | Qt::Key_H));
    createDraftAction(QStringLiteral("FlipVerticalAction"), tr("Vertikal spiegeln"), cadCategory,
                      &TLDraft::FlipSelectionVertical, QKeySequence(Qt::CTRL | Qt::Key_U));
    createDraftAction(QStringLiteral("BringToFrontAction"), tr("Objekt vor alle Objekte verschieben"),
                      cadCategory, &TLDraft::BringSelectionToFront);
    createDraftAction(QStringLiteral("SendToBackAction"), tr("Objekt hinter alle Objekte verschieben"),
                      cadCategory, &TLDraft::SendSelectionToBack);
    // Alignment works through a hook that receives the document, so it needs a document and not
    // just a draft.
    createAction(QStringLiteral("AlignmentAction"), tr("Objekte ausrichten.."), cadCategory, [this] {
        if (TLZelCAD* document = ActiveDocument())
            RunHook(UiServices().MainWindow.Alignment, this, document);
    });
    createAction(QStringLiteral("PropertyAction"), tr("Eigenschaften.."), cadCategory,
                 [this] { PropertyActionExecute(); });
}

// Creates the mutually exclusive tools and three independent switches. The switches are checkable
// too but stay out of m_toolGroup, so turning on the grid does not uncheck the current tool.
void TZelMainForm::createDrawingActions() {
    QAction* select = createAction(QStringLiteral("SelectAction"), tr("Auswählen"), cadCategory,
                                   [this] { SelectActionExecute(); });
    QAction* panning = createAction(QStringLiteral("PanningAction"), tr("Schwenken"), cadCategory,
                                    [this] { PanningActionExecute(); });
    // Select and panning share the group with the drawing tools but carry no insert kind. The
    // dispatcher therefore treats them as ordinary commands, which end a running insertion and
    // cancel the re-arming.
    for (QAction* action : {select, panning}) {
        action->setCheckable(true);
        m_toolGroup->addAction(action);
    }
    // Selecting is the initial tool. setChecked does not emit triggered, so no command runs at
    // this point.
    select->setChecked(true);
    createToolAction(QStringLiteral("LineAction"), tr("Linie zeichnen"), TLDraft::ikLine);
    createToolAction(QStringLiteral("LinkPointAction"), tr("Verknüpfungspunkt einfügen"),
                     TLDraft::ikLinkPoint);
    createToolAction(QStringLiteral("LinkLineAction"), tr("manuelle Verbindungslinie zeichnen"),
                     TLDraft::ikManualLinkLine);
    createToolAction(QStringLiteral("RectangleAction"), tr("Rechteck zeichnen"), TLDraft::ikRectangle);
    createToolAction(QStringLiteral("EllipseAction"), tr("Kreis/Ellipse zeichnen"), TLDraft::ikEllipse);
    createToolAction(QStringLiteral("PolygoneAction"), tr("Vieleck zeichnen"), TLDraft::ikPolygon);
    createToolAction(QStringLiteral("ArcAction"), tr("Bogen zeichnen"), TLDraft::ikArc);
    createToolAction(QStringLiteral("PolyLineAction"), tr("Linienfolge zeichnen"), TLDraft::ikPolyLine);
    createToolAction(QStringLiteral("BitmapAction"), tr("Bild einfügen.."), TLDraft::ikPicture);
    createToolAction(QStringLiteral("TextAction"), tr("Text einfügen"), TLDraft::ikText);
    // The action is not checkable until createAction has returned it, hence the call on the
    // result. The command finds its own action again by name, so the name here and the one passed
    // to toggleDraftSetting must match.
    createAction(QStringLiteral("GridAction"), tr("Gitter"), cadCategory, [this] {
        toggleDraftSetting("GridAction", [](TLZelDraft* draft, bool on) { draft->SetGridVisible(on); });
    })->setCheckable(true);
    createAction(QStringLiteral("SnapToGridAction"), tr("am Grid einrasten"), cadCategory, [this] {
        toggleDraftSetting("SnapToGridAction", [](TLZelDraft* draft, bool on) { draft->SetSnapToGrid(on); });
    })->setCheckable(true);
    createAction(QStringLiteral("PartNumberFramedAction"), tr("Rahmen um Teilenummer"), cadCategory, [this] {
        toggleDraftSetting("PartNumberFramedAction",
                           [](TLZelDraft* draft, bool on) { draft->SetPartNumberFramed(on); });
    })->setCheckable(true);
}

// Library commands take no part in the enabling by category. The wizards, the symbol search and
// the conversions are named in UpdateActions and need an editable document.
void TZelMainForm::createLibraryActions() {
    createAction(
        QStringLiteral("CylinderWizardAction"), tr("Zylinder-Wizard.."), libraryCategory,
        [this] { CylinderWizzardActionExecute(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    createAction(
        QStringLiteral("ValveWizardAction"), tr("Ventil-Wizard.."), libraryCategory,
        [this] { ValveWizzardActionExecute(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    createAction(
        QStringLiteral("SymbolSearchAction"), tr("Symbolsuche.."), libraryCategory,
        [this] { SearchSymbolActionExecute(); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    createAction(
        QStringLiteral("ExportToLibraryAction"), tr("In Bibliothek exportieren.."), libraryCategory,
        [this] { ExportToLibActionExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    createAction(
        QStringLiteral("ReplaceInLibraryAction"), tr("In Bibliothek ersetzen"), libraryCategory,
        [this] { ReplaceInLibActionExecute(); }, QKeySequence(Qt::CTRL | Qt::Key_G));
    createLibraryPanelActions();
    // The last argument of each conversion is a key for the class list and must equal the
    // registered class name exactly; a name that is not found turns the command into one without
    // effect.
    createConversionAction(QStringLiteral("ConvertToSimulatableElementAction"),
                           tr("Auswahl in ZEL-Element wandeln.."), "TLSimulatableElement");
    createConversionAction(QStringLiteral("ConvertToManualControlElementAction"),
                           tr("Auswahl in manuelle Betätigung wandeln.."), "TLManualControlElement");
    createConversionAction(QStringLiteral("ConvertToAutonaticControlElementAction"),
                           tr("Auswahl in pneumatische/hydraulische Betätigung wandeln.."),
                           "TLAutomaticControlElement");
    createConversionAction(QStringLiteral("ConvertToValvePartAction"),
                           tr("Auswahl in Ventilgrundkörper wandeln.."), "TLValvePart");
    createConversionAction(QStringLiteral("ConvertToValveAction"), tr("Auswahl in Ventil wandeln.."),
                           "TLValve");
    createConversionAction(QStringLiteral("ConvertToPistonAction"), tr("Auswahl in Kolbenstange wandeln.."),
                           "TLPiston");
    createConversionAction(QStringLiteral("ConvertToCylinderAction"), tr("Auswahl in Zylinder wandeln.."),
                           "TLCylinder");
}

// Most of these commands only pass the window to a hook that opens the dialog, so this code does
// not depend on the dialogs themselves.
void TZelMainForm::createExtrasActions() {
    // Turns a pointer to a hook member into a command. The member is read from UiServices only
    // when the command runs, so a hook that is installed or replaced after the actions were
    // created still takes effect.
    const auto hook = [this](std::function<void(QWidget*)> TMainWindowHooks::*member) {
        return [this, member] { RunHook(UiServices().MainWindow.*member, this); };
    };
    createAction(QStringLiteral("NotepadAction"), tr("Notizblock.."), extrasCategory,
                 hook(&TMainWindowHooks::Notepad));
    createAction(QStringLiteral("SheetPropertiesAction"), tr("Seite einrichten.."), extrasCategory,
                 [this] { SheetPropertiesActionExecute(); });
    createAction(QStringLiteral("TitleBlockAction"), tr("Schriftfeld .."), extrasCategory, [this] {
        if (TLZelDraft* draft = ActiveDraft()) {
            RunHook(UiServices().MainWindow.EditTitleBlock, this, draft->GetTitleBlock());
            // Repaints after the hook has returned, since the title block it was given is part of
            // the drawing.
            draft->update();
        }
    });
    createAction(QStringLiteral("SelectLanguageAction"), tr("Sprache auswählen.."), extrasCategory,
                 [this] { SelectLanguageActionExecute(); });
    createAction(QStringLiteral("DictionaryAction"), tr("Wörterbuch.."), extrasCategory,
                 hook(&TMainWindowHooks::Dictionary));
    createAction(QStringLiteral("ZelHelpAction"), tr("Zel-Hilfe.."), helpCategory,
                 [this] { ZelHelpActionExecute(); });
    createAction(QStringLiteral("LicenxeAgreementAction"), tr("Lizenzvereinbarung.."), helpCategory,
                 hook(&TMainWindowHooks::LicenceAgreement));
    createAction(QStringLiteral("InfoAction"), tr("Info.."), helpCategory, hook(&TMainWindowHooks::Info));
}

// Start, Stop, Pause, single step and error reset get their enabling from setSimulationEnabling.
// The state diagram is the exception: UpdateActions enables it for any active document, whether a
// simulation runs or not.
void TZelMainForm::createSimulationActions() {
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

// --- Dispatcher and drawing tools ---

void TZelMainForm::ZelActionListExecute(QAction* action) {
    // A drawing tool only records here whether it is to be re-armed; its own command then switches
    // the draft to inserting. A change from one tool to another thus does not pass through
    // endInsertion.
    if (action->property(insertKindProperty).isValid()) {
        // Shift counts when the tool is chosen, not at each insertion. Choosing the line with
        // Shift gives false || true, so the tool repeats; DraftInsertFinished then triggers it
        // with m_rearming set, giving true even if Shift has been released. Choosing a tool again
        // without Shift gives false || false and ends the repetition.
        m_rearmTool = m_rearming || shiftHeld();
        m_rearmAction = action;
        // The mark is valid for one trigger only, so that the user's next choice of a tool is
        // judged by Shift alone.
        m_rearming = false;
        return;
    }
    // Any other command ends the repetition, even one that does not concern the drawing, such as
    // opening the notepad.
    m_rearmTool = false;
    m_rearmAction = nullptr;
    TLZelDraft* draft = ActiveDraft();
    // A tool still waiting for its insertion is put away before the command runs. Undo during line
    // drawing, for example, finds the draft idle and the select tool checked.
    if (draft && draft->GetMouseMode() == TLDraft::mmInserting)
        endInsertion();
    m_rearming = false;
}

// Puts the draft and the toolbar back to selecting. Checking the action emits no triggered signal,
// so the dispatcher is not entered again from here.
void TZelMainForm::endInsertion() {
    if (TLZelDraft* draft = ActiveDraft())
        draft->SetMouseMode(TLDraft::mmIdle);
    Action(QStringLiteral("SelectAction"))->setChecked(true);
}

// Arms the draft for the tool's kind; the shape itself is made later, in DraftInsertShape, when
// the draft reports the insertion.
void TZelMainForm::SelectInsertTool(QAction* action) {
    TLZelDraft* draft = ActiveDraft();
    if (!draft)
        return;
    // The kind is set before the mode, so a draft that enters insert mode already knows what to
    // insert.
    draft->SetInsertKind(action->property(insertKindProperty).toInt());
    action->setChecked(true);
    draft->SetMouseMode(TLDraft::mmInserting);
}

// Called when the draft has finished an insertion. A tool chosen with Shift is started again by a
// real trigger, so it takes the same way through dispatcher and SelectInsertTool as a click.
// Without re-arming, the select tool set by DraftInsertShape stays.
void TZelMainForm::DraftInsertFinished() {
    if (m_rearmTool && m_rearmAction) {
        // Must be set before the trigger, because the dispatcher runs inside it and reads the mark
        // there.
        m_rearming = true;
        m_rearmAction->trigger();
    }
}

// Serves the action and is also called directly by UpdateActions. In that case no trigger has
// changed the check, so it is set here explicitly.
void TZelMainForm::SelectActionExecute() {
    Action(QStringLiteral("SelectAction"))->setChecked(true);
    if (TLZelDraft* draft = ActiveDraft())
        draft->SetMouseMode(TLDraft::mmIdle);
}

void TZelMainForm::PanningActionExecute() {
    // The trigger has already checked this action, but if a tool was inserting, the dispatcher has
    // since moved the check to the select action through endInsertion. Setting it again makes the
    // toolbar agree with the mode below.
    Action(QStringLiteral("PanningAction"))->setChecked(true);
    if (TLZelDraft* draft = ActiveDraft())
        draft->SetMouseMode(TLDraft::mmPanning);
}

// Carries the state of a checkable action over to the active draft. updateChecks does the reverse
// when the active document or its state changes.
void TZelMainForm::toggleDraftSetting(const char* actionName,
                                      const std::function<void(TLZelDraft*, bool)>& set) {
    // The action's check flipped as it was triggered.
    if (TLZelDraft* draft = ActiveDraft()) {
        set(draft, Action(QLatin1String(actionName))->isChecked());
        draft->update();
    }
}

// Opens the editor for the first selected shape, in the order of the layer's children; further
// selected shapes are not edited. With no selection or no drawing layer it falls back to the
// sheet's properties, so the command has an answer in an empty drawing too.
void TZelMainForm::PropertyActionExecute() {
    TLZelDraft* draft = ActiveDraft();
    if (!draft)
        return;
    if (const TLLayer* layer = draft->FindLayer(QStringLiteral("Drawing"))) {
        for (TLShape* shape : layer->GetChildren()) {
            if (shape->GetSelected()) {
                EditShape(draft, shape);
                return;
            }
        }
    }
    SheetPropertiesActionExecute();
}

// Lets the settings be edited and then passes them on to the open tabs, background tabs included.
void TZelMainForm::ProgramPropertiesActionExecute() {
    RunHook(UiServices().MainWindow.ProgramSettings, this);
    // Read after the hook, so that a value changed there is the one handed out.
    const Cad::TMouseWheelAction wheelAction = DocumentSettings().GetMouseWheelAction();
    // A tab may hold a drawing or a parts list, so both lookups are tested for null at each index.
    for (int i = 0; i < TabCount(); ++i) {
        if (TLZelCAD* document = DocumentAt(i))
            document->SetMouseWheelAction(wheelAction);
        if (TPartListManager* partList = PartListAt(i))
            partList->RecreateGrid();
    }
}

void TZelMainForm::SheetPropertiesActionExecute() {
    if (TLZelCAD* document = ActiveDocument()) {
        RunHook(UiServices().MainWindow.EditSheet, this, document);
        // Brings the enabling, the checks and the zoom display up to date after the edit. With an
        // editable document this also returns to the select tool.
        UpdateActions(true);
    }
}

// --- Enabling ---

void TZelMainForm::enableActions(std::initializer_list<const char*> names, bool enabled) {
    // Each name must be one registered with createAction, spelled the same way, because the result
    // of the lookup is used directly.
    for (const char* name : names)
        Action(QLatin1String(name))->setEnabled(enabled);
}

// Recomputes the enabling from scratch out of three nested conditions: a document exists, it is
// active (the caller also passed true), and it is editable (no simulation runs). During a run with
// enabled true, active is true and editable false, so printing and closing stay available while
// saving and editing are off. With enabled false, only the commands that need no document can
// remain on.
void TZelMainForm::UpdateActions(bool enabled) {
    const TLZelCAD* document = ActiveDocument();
    const bool hasDocument = document != nullptr;
    const bool running = hasDocument && document->IsSimulating();
    const bool active = enabled && hasDocument;
    const bool editable = active && !running;
    // Starting with all actions off means that an action forgotten below stays disabled instead of
    // keeping a stale state. A new action outside the CAD category must therefore be named in one
    // of the lists or handled by one of the helpers.
    for (QAction* action : m_actions)
        action->setEnabled(false);
    m_didacticMenu->setEnabled(false);
    // These need no document and ignore the enabled argument, so the user can still open a
    // project, change settings or quit when everything else is off.
    enableActions({"CloseAction", "InfoAction", "LicenxeAgreementAction", "ZelHelpAction",
                   "ProgramPropertiesAction", "NewProjectAction", "OpenProjectAction", "OpenSamplesAction",
                   "OpenRecentAction", "OpenBackupAction", "DictionaryAction", "SelectLanguageAction"},
                  true);
    // The notepad depends on the connection of the user library, not on a document; the module is
    // tested first because it may not exist.
    enableActions({"NotepadAction"}, ZelUserLibraryDataModule && ZelUserLibraryDataModule->IsConnected());
    m_convertMenu->setEnabled(true);
    enableActions({"CloseProjectAction", "CloseOtherProjectsAction", "CloseAllProjectsAction",
                   "StateDiagramAction", "PrintAction"},
                  active);
    m_zoomBox->setEnabled(active);
    // A run's moved parts never reach a file: saving needs an editable drawing.
    enableActions({"SaveProjectAction",
                   "SaveAsAction",
                   "ExportAction",
                   "CutAction",
                   "CopyAction",
                   "PasteAction",
                   "DeleteAction",
                   "SelectAllAction",
                   "PropertyAction",
                   "ConvertToSimulatableElementAction",
                   "ConvertToManualControlElementAction",
                   "ConvertToAutonaticControlElementAction",
                   "ConvertToValvePartAction",
                   "ConvertToValveAction",
                   "ConvertToPistonAction",
                   "ConvertToCylinderAction",
                   "CylinderWizardAction",
                   "ValveWizardAction",
                   "SymbolSearchAction",
                   "SheetPropertiesAction",
                   "TitleBlockAction"},
                  editable);
    // editable implies a document, so the short circuit keeps the undo manager from being reached
    // through a null pointer.
    Action(QStringLiteral("UndoAction"))
        ->setEnabled(editable && document->GetZelDraft()->GetUndoManager()->CanUndo());
    m_fontBox->setEnabled(editable);
    m_textSizeBox->setEnabled(editable);
    setSimulationEnabling(enabled, hasDocument);
    // Applies one rule to the whole category, so a new CAD action needs no entry in the lists
    // above. It runs after them and has the last word for CAD actions named there as well, such as
    // PropertyAction.
    for (QAction* action : m_actions) {
        if (action->property(categoryProperty).toString() == cadCategory)
            action->setEnabled(editable);
    }
    updateChecks(active);
    // An insertion or panning begun earlier is dropped here, so every refresh of an editable
    // document ends with the select tool.
    if (editable)
        SelectActionExecute();
    if (active)
        m_zoomBox->setCurrentText(ZoomToStr(static_cast<int>(roundHalfEven(document->GetZoomPercent()))));
    m_didacticMenu->setEnabled(true);
    // Has to follow the blanket switch-off at the top, which would undo any enabling done before
    // it.
    UpdateLibraryActions(enabled, ActiveLibraryTreeView()->SelectedNode());
}

// Shows the active draft's settings in the three switches and unchecks them when nothing is
// active. The draft is only touched when active is true, so a null draft does no harm. setChecked
// emits no triggered signal, so toggleDraftSetting does not run and nothing is written back to the
// draft.
void TZelMainForm::updateChecks(bool active) {
    const TLZelDraft* draft = ActiveDraft();
    Action(QStringLiteral("GridAction"))->setChecked(active && draft->GetGridVisible());
    Action(QStringLiteral("SnapToGridAction"))->setChecked(active && draft->GetSnapToGrid());
    Action(QStringLiteral("PartNumberFramedAction"))->setChecked(active && draft->GetPartNumberFramed());
}

// Refreshes Undo alone, each time the undo manager reports a change. A full UpdateActions would
// also work out the state of Undo, but it would put away the current tool on the way.
void TZelMainForm::UndoActionUpdate() {
    const TLZelCAD* document = ActiveDocument();
    const bool canUndo =
        document && !document->IsSimulating() && document->GetZelDraft()->GetUndoManager()->CanUndo();
    Action(QStringLiteral("UndoAction"))->setEnabled(canUndo);
}

// Derives the simulation commands from the run state. At rest, Start, single step and error reset
// are on. While running, only Stop and Pause are on. While paused, Start continues the run, and
// single step and Stop are on too, but Pause is off. hasDocument must agree with ActiveDocument,
// as it guards the access to the document.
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
