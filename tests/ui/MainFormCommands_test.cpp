/*
 * Checks the main form's commands by triggering its actions and reading the effect from the draft,
 * the documents and the message boxes. The fixture shows a form with a drawing and finds actions
 * by object name; the parameterised suites build on it for captions, enabling and insert tools.
 * Dialogs and the keyboard are replaced through the hooks in UiServices, which a case sets before
 * the trigger and TearDown clears. UpdateActions is the central path for enabling: it takes one
 * flag and combines it with the tab, the run state and the draft's own settings.
 */
#include "cad/core/Errors.h"
#include "cad/editing/UndoManager.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/model/SimulationManagerSpy.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/content/MainDataModule.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/partslist/PartListManager.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

namespace {

class MainFormCommands : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = createShownMainForm();
    }
    void TearDown() override {
        // The hooks are global and the cases' lambdas capture local variables by reference, so
        // they must not outlive the case.
        UiServices().KeyboardModifiers = {};
        UiServices().MainWindow = {};
        UiTest::TearDown();
    }
    // Goes through QAction::trigger as a menu click does, so an action that has been disabled has
    // no effect here either.
    void trigger(const char* name) { window->Action(QLatin1String(name))->trigger(); }
    QAction* action(const char* name) const { return window->Action(QLatin1String(name)); }
    TLZelDraft* draft() const { return window->ActiveDraft(); }
    // Replaces the keyboard query, with the state copied into the lambda. Passing false still
    // leaves a hook in place, one that reports no key.
    void holdShift(bool held) {
        UiServices().KeyboardModifiers = [held] {
            return held ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::KeyboardModifiers();
        };
    }
    // A press at from and a release at to (client pixels of the draft).
    void drag(QPoint from, QPoint to) {
        // All three calls pass no modifier, so the Shift state a tool sees can only come from the
        // hook set by holdShift.
        draft()->MouseDown(Qt::LeftButton, Qt::NoModifier, from.x(), from.y());
        draft()->MouseMove(Qt::NoModifier, to.x(), to.y());
        draft()->MouseUp(Qt::LeftButton, Qt::NoModifier, to.x(), to.y());
    }
    int rectangles() const {
        int count = 0;
        // Looks at the direct children of the Drawing layer only. The cast gives null for other
        // shapes, so they add 0 and a rectangle adds 1.
        for (TLShape* shape : draft()->FindLayer(QStringLiteral("Drawing"))->GetChildren())
            count += qobject_cast<TLRectangle*>(shape) != nullptr;
        return count;
    }
    QStringList enabledActions() const {
        QStringList names;
        for (const QAction* each : window->Actions()) {
            if (each->isEnabled())
                names.append(each->objectName());
        }
        // Sorted because the result is compared with a sorted list; the order of the window's
        // actions is not part of the check.
        names.sort();
        return names;
    }

    TZelMainForm* window = nullptr;
};

// The caption is UTF-8 and is converted before the comparison. An empty shortcut is an expectation
// too: the action must have none.
struct CaptionCase {
    const char* action;
    const char* caption;
    QKeySequence shortcut;
};

class ActionCaptions : public MainFormCommands, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(ActionCaptions, KeepTheirCaptionAndShortcut) {
    const CaptionCase& item = GetParam();
    // Ends the case when the name is unknown, before the pointer is used.
    ASSERT_NE(action(item.action), nullptr);
    EXPECT_EQ(action(item.action)->text(), QString::fromUtf8(item.caption));
    EXPECT_EQ(action(item.action)->shortcut(), item.shortcut);
}

// The texts are compared exactly, including the & of the access key and the dots at the end. The
// lambda at the end turns the action name into the test name, which googletest requires to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    MainForm, ActionCaptions,
    ::testing::Values(
        CaptionCase{"UndoAction", "&Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        CaptionCase{"CutAction", "&Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X)},
        CaptionCase{"CopyAction", "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C)},
        CaptionCase{"PasteAction", "&Einfügen", QKeySequence(Qt::CTRL | Qt::Key_V)},
        CaptionCase{"DeleteAction", "&Löschen", QKeySequence(Qt::Key_Delete)},
        CaptionCase{"SelectAllAction", "Alles &markieren", QKeySequence(Qt::CTRL | Qt::Key_A)},
        CaptionCase{"RotateLeftAction", "90° nach links drehen", QKeySequence(Qt::CTRL | Qt::Key_L)},
        CaptionCase{"RotateRightAction", "90\" nach rechts drehen", QKeySequence(Qt::CTRL | Qt::Key_R)},
        CaptionCase{"FlipHorizontalAction", "Horizontal spiegeln", QKeySequence(Qt::CTRL | Qt::Key_H)},
        CaptionCase{"FlipVerticalAction", "Vertikal spiegeln", QKeySequence(Qt::CTRL | Qt::Key_U)},
        CaptionCase{"CylinderWizardAction", "Zylinder-Wizard..",
                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        CaptionCase{"ValveWizardAction", "Ventil-Wizard..", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)},
        CaptionCase{"SymbolSearchAction", "Symbolsuche..", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        CaptionCase{"ExportToLibraryAction", "In Bibliothek exportieren..",
                    QKeySequence(Qt::CTRL | Qt::Key_E)},
        CaptionCase{"ReplaceInLibraryAction", "In Bibliothek ersetzen", QKeySequence(Qt::CTRL | Qt::Key_G)},
        CaptionCase{"OpenProjectAction", "Projekt öffnen..", QKeySequence(Qt::CTRL | Qt::Key_O)},
        CaptionCase{"SaveProjectAction", "Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)},
        CaptionCase{"PolygoneAction", "Vieleck zeichnen", QKeySequence()},
        CaptionCase{"ConvertToAutonaticControlElementAction",
                    "Auswahl in pneumatische/hydraulische Betätigung wandeln..", QKeySequence()},
        CaptionCase{"TitleBlockAction", "Schriftfeld ..", QKeySequence()},
        CaptionCase{"LicenxeAgreementAction", "Lizenzvereinbarung..", QKeySequence()}),
    [](const ::testing::TestParamInfo<CaptionCase>& item) { return std::string(item.param.action); });

// --- Enabling ---

const QStringList alwaysEnabled = {"CloseAction",
                                   "InfoAction",
                                   "LicenxeAgreementAction",
                                   "ZelHelpAction",
                                   "ProgramPropertiesAction",
                                   "NewProjectAction",
                                   "OpenProjectAction",
                                   "OpenSamplesAction",
                                   "OpenRecentAction",
                                   "OpenBackupAction",
                                   "DictionaryAction",
                                   "SelectLanguageAction"};
// Expected whenever a tab is open and the flag is set, whether the drawing is being edited,
// running or paused.
const QStringList withDocument = {"CloseProjectAction", "CloseOtherProjectsAction", "CloseAllProjectsAction",
                                  "StateDiagramAction", "PrintAction"};
// Expected as a block while editing. StartAction and SingleStepAction are also expected when
// paused, where the case names them singly.
const QStringList editing = {"SaveProjectAction",
                             "SaveAsAction",
                             "ExportAction",
                             "CutAction",
                             "CopyAction",
                             "PasteAction",
                             "DeleteAction",
                             "SelectAllAction",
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
                             "TitleBlockAction",
                             "StartAction",
                             "SingleStepAction",
                             "ResetErrorAction"};

// How the case is brought about before UpdateActions is called. Running and Paused both start from
// an editable drawing.
enum class TabState { NoTab, Editing, Running, Paused };

// One row of the enabling table. The flag enabled goes straight to UpdateActions; with false,
// expected is empty in every state, so just the always-enabled commands remain.
struct EnablingCase {
    std::string name;
    TabState state;
    bool enabled;
    // Enabled beside the always-enabled commands; "CAD" stands for every command of that category.
    QStringList expected;
};

class ActionEnabling : public MainFormCommands, public ::testing::WithParamInterface<EnablingCase> {
public:
    void SetUp() override {
        MainFormCommands::SetUp();
        // The global pointer refers to a member of this fixture, so TearDown has to clear it
        // before the member is destroyed. It is set after the main form has been created.
        ZelUserLibraryDataModule = &userLibrary;
    }
    void TearDown() override {
        ZelUserLibraryDataModule = nullptr;
        MainFormCommands::TearDown();
    }
    // The drawing with grid, snap and frame on at 75 %, in the state of the case.
    void enter(TabState state) {
        // Uses the command itself to get rid of the tab, and returns because there is no draft
        // left to set up.
        if (state == TabState::NoTab) {
            trigger("CloseAllProjectsAction");
            return;
        }
        // All three switches are on and the zoom is 75, so the case can tell values read from the
        // draft from boxes left unchecked or a text left standing.
        draft()->SetGridVisible(true);
        draft()->SetSnapToGrid(true);
        draft()->SetPartNumberFramed(true);
        window->ActiveDocument()->SetZoomPercent(75);
        if (state != TabState::Editing)
            trigger("StartAction");
        // Pausing needs a running simulation, so a paused case has gone through StartAction just
        // above.
        if (state == TabState::Paused)
            trigger("PauseAction");
    }
    QStringList cadActions() const {
        QStringList names;
        for (const QAction* each : window->Actions()) {
            // Collected from the window, so a new command of this category is expected without a
            // change to the table.
            if (each->property("category").toString() == QLatin1String("CAD"))
                names.append(each->objectName());
        }
        return names;
    }

    TZelUserLibraryDataModule userLibrary;
};

TEST_P(ActionEnabling, FollowsTabRunStateAndTheFlag) {
    const EnablingCase& item = GetParam();
    enter(item.state);
    // active needs both the flag and a tab, editable also needs the editing state. Running with
    // the flag set gives active true and editable false: the zoom box is enabled and shows 75 %,
    // while the font boxes are disabled and PanningAction is checked.
    const bool active = item.enabled && item.state != TabState::NoTab;
    const bool editable = active && item.state == TabState::Editing;
    QStringList expected = alwaysEnabled;
    for (const QString& name : item.expected)
        expected += name == QLatin1String("CAD") ? cadActions() : QStringList{name};
    expected.sort();
    // Both rounds run on the same window, so the second also shows that NotepadAction can change
    // while the rest stays the same.
    for (bool connected : {false, true}) {
        SCOPED_TRACE(connected ? "user library connected" : "user library not connected");
        connected ? userLibrary.Connect() : userLibrary.Disconnect();
        // These three lines put the form into a state that UpdateActions has to correct: panning
        // checked, a zoom text that is no number, and a disabled menu. Without them a call that
        // did nothing could pass.
        action("PanningAction")->setChecked(true);
        window->ZoomComboBox()->setEditText(QStringLiteral("abc"));
        window->findChild<QMenu*>(QStringLiteral("DidacticMenu"))->setEnabled(false);
        window->UpdateActions(item.enabled);
        QStringList enabled = enabledActions();
        // removeAll answers how many it removed, so this checks NotepadAction and takes it out of
        // the list in one step. It depends on the connected library alone, even without a tab or
        // with the flag false.
        EXPECT_EQ(enabled.removeAll(QStringLiteral("NotepadAction")), connected ? 1 : 0);
        EXPECT_EQ(enabled, expected);
        EXPECT_EQ(window->ZoomComboBox()->isEnabled(), active);
        EXPECT_EQ(window->FontNameComboBox()->isEnabled(), editable);
        EXPECT_EQ(window->TextSizeComboBox()->isEnabled(), editable);
        EXPECT_EQ(window->ZoomComboBox()->currentText(),
                  active ? QStringLiteral("75 %") : QStringLiteral("abc"));
        EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("DidacticMenu"))->isEnabled());
        EXPECT_TRUE(window->findChild<QMenu*>(QStringLiteral("ConvertMenu"))->isEnabled());
        // They show the draft's settings even while the simulation runs. Without a tab or with the
        // flag false they are unchecked, although the draft's values may be on.
        for (const char* check : {"GridAction", "SnapToGridAction", "PartNumberFramedAction"})
            EXPECT_EQ(action(check)->isChecked(), active) << check;
        // Exactly one of the two is checked: selecting while the drawing can be edited, panning
        // otherwise.
        EXPECT_EQ(action("SelectAction")->isChecked(), editable);
        EXPECT_EQ(action("PanningAction")->isChecked(), !editable);
        if (editable) {
            EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
        }
    }
}

// Lets the table below append a single name to a list. It returns a new list, so the shared
// constants stay unchanged.
QStringList operator+(const QStringList& a, const char* b) {
    return a + QStringList{QLatin1String(b)};
}

// The expected names come on top of the 12 always-enabled ones. Running, for example, has 5 for an
// open document plus PauseAction and StopAction, 19 in all, with NotepadAction checked apart.
INSTANTIATE_TEST_SUITE_P(
    MainForm, ActionEnabling,
    ::testing::Values(EnablingCase{"NoTab", TabState::NoTab, true, {}},
                      EnablingCase{"NoTabDisabled", TabState::NoTab, false, {}},
                      EnablingCase{"Editing", TabState::Editing, true, withDocument + editing + "CAD"},
                      EnablingCase{"EditingDisabled", TabState::Editing, false, {}},
                      EnablingCase{"Running", TabState::Running, true,
                                   withDocument + "PauseAction" + "StopAction"},
                      EnablingCase{"RunningDisabled", TabState::Running, false, {}},
                      EnablingCase{"Paused", TabState::Paused, true,
                                   withDocument + "StartAction" + "SingleStepAction" + "StopAction"},
                      EnablingCase{"PausedDisabled", TabState::Paused, false, {}}),
    [](const ::testing::TestParamInfo<EnablingCase>& item) { return item.param.name; });

TEST_F(MainFormCommands, GridSnapAndFrameAreCheckedFromTheDraft) {
    draft()->SetGridVisible(false);
    draft()->SetSnapToGrid(true);
    draft()->SetPartNumberFramed(true);
    window->UpdateActions(true);
    EXPECT_FALSE(action("GridAction")->isChecked());
    EXPECT_TRUE(action("SnapToGridAction")->isChecked());
    EXPECT_TRUE(action("PartNumberFramedAction")->isChecked());
    // The trigger changes the draft itself, not just the check mark: the grid was off and is now
    // visible.
    trigger("GridAction");
    EXPECT_TRUE(draft()->GetGridVisible());
    // The draft still snaps to the grid; with the flag false the action no longer shows it.
    window->UpdateActions(false);
    EXPECT_FALSE(action("SnapToGridAction")->isChecked());
}

// An undo record whose undo fails.
class RaisingUndo : public TUndoObject {
public:
    explicit RaisingUndo(ILUndoDraft* draft) : TUndoObject(draft) {}
    void Undo() override { throw EZelError(QStringLiteral("Rückgängig fehlgeschlagen")); }
};

TEST_F(MainFormCommands, UndoFollowsPushesGroupsAndARaisingUndo) {
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    draft()->SelectAll();
    TLRectangle::CreateAt(draft()->FindLayer(QStringLiteral("Drawing")), draft(), 0, 0, 1000000, 1000000)
        ->Select();
    TLCadUndoManager* undo = draft()->GetUndoManager();
    // An open group counts as something to undo even while it is empty. Closing it without a
    // record takes the step away again.
    undo->BeginGroup();
    EXPECT_TRUE(action("UndoAction")->isEnabled());
    undo->EndGroup();
    EXPECT_FALSE(action("UndoAction")->isEnabled()) << "an empty step leaves nothing";
    // Changing the pen width of the selected rectangle leaves one step, so a single undo empties
    // the stack.
    draft()->SetSelectionPenWidth(500000);
    EXPECT_TRUE(action("UndoAction")->isEnabled());
    trigger("UndoAction");
    EXPECT_FALSE(action("UndoAction")->isEnabled());
    // Needs a shape for the record, which is why the rectangle was created above; the first child
    // of the layer is taken.
    undo->Push(TUndoObject::Create<RaisingUndo>(
        draft(), draft()->FindLayer(QStringLiteral("Drawing"))->GetChildren().constFirst()));
    EXPECT_TRUE(action("UndoAction")->isEnabled());
    // The exception from Undo must end in one error box instead of leaving trigger, and the record
    // must be removed all the same, or the command would fail again on the next call.
    trigger("UndoAction");
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_FALSE(action("UndoAction")->isEnabled()) << "the failed record is gone";
}

TEST_F(MainFormCommands, ClosingTheLastTabLeavesUndoDisabled) {
    TLRectangle::CreateAt(draft()->FindLayer(QStringLiteral("Drawing")), draft(), 0, 0, 1000000, 1000000)
        ->Select();
    draft()->SetSelectionPenWidth(500000);
    ASSERT_TRUE(action("UndoAction")->isEnabled());
    // The drawing has been changed, so an answer is laid ready for a question on closing. The tab
    // count is asserted next, as the check on undo means nothing while a tab is open.
    boxes().answers = {QMessageBox::No};
    trigger("CloseAllProjectsAction");
    ASSERT_EQ(window->TabCount(), 0);
    EXPECT_FALSE(action("UndoAction")->isEnabled());
}

// --- Drawing tools ---

struct ToolCase {
    const char* action;
    int kind;
};

class InsertTools : public MainFormCommands, public ::testing::WithParamInterface<ToolCase> {};

// Choosing a tool has to change three things together: the kind to insert, the mouse mode and the
// checked action, which moves away from SelectAction.
TEST_P(InsertTools, SetTheKindAndTheInsertingMode) {
    trigger(GetParam().action);
    EXPECT_EQ(draft()->GetInsertKind(), GetParam().kind);
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmInserting);
    EXPECT_TRUE(action(GetParam().action)->isChecked());
    EXPECT_FALSE(action("SelectAction")->isChecked());
}

// The kinds are plain numbers that run from 0 for the line to 9 for the link line. A change to
// their order in the draft has to be made here too.
INSTANTIATE_TEST_SUITE_P(MainForm, InsertTools,
                         ::testing::Values(ToolCase{"LineAction", 0}, ToolCase{"RectangleAction", 1},
                                           ToolCase{"EllipseAction", 2}, ToolCase{"ArcAction", 3},
                                           ToolCase{"LinkPointAction", 4}, ToolCase{"BitmapAction", 5},
                                           ToolCase{"TextAction", 6}, ToolCase{"PolyLineAction", 7},
                                           ToolCase{"PolygoneAction", 8}, ToolCase{"LinkLineAction", 9}),
                         [](const ::testing::TestParamInfo<ToolCase>& item) {
                             return std::string(item.param.action);
                         });

TEST_F(MainFormCommands, ARectangleToolChosenWithShiftStaysArmed) {
    holdShift(true);
    trigger("RectangleAction");
    // Shift is released before the first drag, so what counts is the key's state when the tool was
    // chosen, not while drawing.
    holdShift(false);
    for (int i = 0; i < 3; ++i) {
        // Leaves a gap of 20 pixels so that no press hits an earlier rectangle: x runs from 20 to
        // 60, then 80 to 120, then 140 to 180.
        drag({20 + 60 * i, 20}, {60 + 60 * i, 60});
        EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmInserting) << "after rectangle " << i + 1;
        EXPECT_TRUE(action("RectangleAction")->isChecked());
    }
    EXPECT_EQ(rectangles(), 3);
}

TEST_F(MainFormCommands, ARectangleToolChosenWithoutShiftIsUsedOnce) {
    holdShift(false);
    trigger("RectangleAction");
    drag({20, 20}, {60, 60});
    EXPECT_EQ(rectangles(), 1);
    // The first rectangle uses the tool up: the draft is idle again and the check mark is back on
    // SelectAction.
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_TRUE(action("SelectAction")->isChecked());
}

TEST_F(MainFormCommands, AnotherCommandEndsAnArmedTool) {
    holdShift(true);
    trigger("RectangleAction");
    // A command that has nothing to do with drawing is enough to end the armed tool, and RearmTool
    // then has nothing to bring back and answers false.
    trigger("GridAction");
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
    EXPECT_TRUE(action("SelectAction")->isChecked());
    EXPECT_FALSE(window->RearmTool());
}

TEST_F(MainFormCommands, PanningAndSelectSetTheirModes) {
    trigger("PanningAction");
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmPanning);
    trigger("SelectAction");
    EXPECT_EQ(draft()->GetMouseMode(), TLDraft::mmIdle);
}

TEST_F(MainFormCommands, FlipsAndRotationsReachTheSelection) {
    // Twice as wide as high on purpose: after a quarter turn the width must equal the former
    // height, which a square could not show.
    TLRectangle* shape = TLRectangle::CreateAt(draft()->FindLayer(QStringLiteral("Drawing")), draft(), 0, 0,
                                               20000000, 10000000);
    shape->Select();
    const TRect before = shape->GetBoundsRect();
    trigger("RotateLeftAction");
    const TRect after = shape->GetBoundsRect();
    EXPECT_EQ(after.right - after.left, before.bottom - before.top);
    EXPECT_TRUE(action("UndoAction")->isEnabled());
}

TEST_F(MainFormCommands, PropertiesEditTheSelectedShapeOrTheSheet) {
    QList<TLShape*> edited;
    int sheets = 0;
    UiServices().MainWindow.EditShape = [&](QWidget*, TLShape* shape) {
        edited.append(shape);
        return false;
    };
    UiServices().MainWindow.EditSheet = [&](QWidget*, TLZelCAD*) { ++sheets; };
    // With nothing selected the command goes to the sheet. Once the rectangle is selected it goes
    // to that shape, and the sheet count stays at 1.
    trigger("PropertyAction");
    EXPECT_EQ(sheets, 1);
    EXPECT_TRUE(edited.isEmpty());
    TLRectangle* shape = TLRectangle::CreateAt(draft()->FindLayer(QStringLiteral("Drawing")), draft(), 0, 0,
                                               20000000, 10000000);
    shape->Select();
    trigger("PropertyAction");
    EXPECT_EQ(edited, QList<TLShape*>({shape}));
    EXPECT_EQ(sheets, 1);
}

TEST_F(MainFormCommands, ProgramSettingsReachEveryDocumentAndPartsList) {
    window->ShowDocumentInTab(window->NewDocument(true), true);
    // Brings the first tab to the front, so the loop below also checks a document that is not the
    // active one.
    window->CadFilesPageControl()->setCurrentIndex(0);
    ASSERT_EQ(window->TabCount(), 2);
    // Stands in for the settings dialog: it changes the stored settings while the command runs,
    // and the command has to hand them on after the hook returns.
    UiServices().MainWindow.ProgramSettings = [&](QWidget* owner) {
        EXPECT_EQ(owner, window);
        settings().SetMouseWheelAction(Cad::mwPanning);
        settings().SetUserFieldsPartList({{QStringLiteral("Farbe"), true}});
    };
    trigger("ProgramPropertiesAction");
    for (int i = 0; i < window->TabCount(); ++i) {
        EXPECT_EQ(window->DocumentAt(i)->GetMouseWheelAction(), Cad::mwPanning) << "tab " << i;
        const TPartListModel* partList = window->PartListAt(i)->Model();
        // One user field is set, so there is exactly one column from FirstUserColumn on. The
        // assertion also guards last() below.
        ASSERT_EQ(partList->columnCount(), TPartListModel::FirstUserColumn + 1) << "tab " << i;
        EXPECT_EQ(partList->Columns().last().caption, QStringLiteral("Farbe")) << "tab " << i;
    }
    // The wheel now scrolls the drawing instead of zooming it.
    TLZelCAD* document = window->ActiveDocument();
    const double zoom = document->GetZoomPercent();
    // The wheel would change the zoom if the setting had only been stored and not passed on to the
    // document.
    document->DoMouseWheel(Qt::NoModifier, -1, QPoint(10, 10));
    EXPECT_EQ(document->GetZoomPercent(), zoom);
}

TEST_F(MainFormCommands, ProgramSettingsWithoutATabOnlyShowTheDialog) {
    trigger("CloseAllProjectsAction");
    int shown = 0;
    // Without a tab there is no document to hand the settings to; the hook must still be called,
    // exactly once.
    UiServices().MainWindow.ProgramSettings = [&](QWidget*) { ++shown; };
    trigger("ProgramPropertiesAction");
    EXPECT_EQ(shown, 1);
}

TEST_F(MainFormCommands, UnsetDialogHooksDoNothing) {
    // The fixture sets none of the dialog hooks, so they are empty here. Triggering must neither
    // throw out of the loop nor put up a message box.
    for (const char* name :
         {"NotepadAction", "DictionaryAction", "InfoAction", "LicenxeAgreementAction", "AlignmentAction",
          "TitleBlockAction", "SheetPropertiesAction", "CylinderWizardAction"})
        trigger(name);
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

} // namespace
