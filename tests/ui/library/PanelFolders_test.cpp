/*
 * Drives the library panel of the main window as a user would, with clicks in the folder tree,
 * triggered actions and prepared message box answers, and compares the tree and the library data
 * afterwards. Most tests start from one small user library that is filled before the window opens.
 * Answers and inputs have to be queued before the action that asks for them, and a folder has to
 * be clicked before a command that works on the selection. The time limit of a folder move is
 * tested by advancing the variable now, without waiting.
 */
#include "tests/ui/library/PanelTestEnvironment.h"
#include "ui/library/PartSearchForm.h"

#include <QMouseEvent>

namespace {

// The user library: root (1) with the folders A (2) and B (3); A holds the entry 10.
class PanelFolders : public PanelTest {
protected:
    // The folders and the entry are added before openWindow, so the tree finds them when it is
    // first filled. A test that needs other data or settings at opening has to derive from
    // PanelTest instead.
    void SetUp() override {
        PanelTest::SetUp();
        addFolder(m_user.get(), 2, RootId, QStringLiteral("A"));
        addFolder(m_user.get(), 3, RootId, QStringLiteral("B"));
        addEntry(m_user.get(), 10, 2, QStringLiteral("Teil"), rectangleText(10000000));
        openWindow();
    }
    // Keeps the order of the names asked for, so an expected list must name its actions in that
    // same order to compare equal.
    QStringList enabled(std::initializer_list<const char*> names) const {
        QStringList on;
        for (const char* name : names) {
            if (action(name)->isEnabled())
                on.append(QLatin1String(name));
        }
        return on;
    }
};

TEST_F(PanelFolders, OpensWithTheUserRootSelectedAndExpandedUnderItsResourceCaption) {
    // tree() is the tree of the user page and tree(true) that of the system page, which stays
    // empty here because the fixture creates no system library.
    const QModelIndex root = tree()->FirstNode();
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(root.data().toString(), QStringLiteral("Nutzerbibliothek"));
    EXPECT_TRUE(tree()->isExpanded(root));
    EXPECT_EQ(tree()->SelectedNode(), root);
    EXPECT_EQ(m_user->GetFolderId(), RootId);
    EXPECT_FALSE(tree(true)->FirstNode().isValid()) << "no system library: no folders";
    EXPECT_EQ(tree(true)->contextMenuPolicy(), Qt::DefaultContextMenu) << "the system page has no popup";
    EXPECT_EQ(tree()->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(PanelFolders, ARightClickSelectsTheFolderUnderTheMouseBeforeItTells) {
    int told = 0;
    tree()->OnRightClick = [&](TLDBTreeView* sender) {
        // The selection is checked inside the handler, at the moment it is told. Checking after
        // the event alone would also pass if the folder were selected too late.
        EXPECT_EQ(TLDBTreeView::FolderId(sender->SelectedNode()), 3);
        ++told;
    };
    // visualRect is in viewport coordinates, so the event goes to the viewport and not to the tree
    // widget.
    const QPoint at = tree()->visualRect(tree()->FindFolder(3)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tree()->viewport()->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree()->viewport(), &press);
    // Delivers queued calls now, so that a notification posted by the mouse press has run before
    // told is compared. The count also catches a handler that is not called at all or is called
    // twice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(m_user->GetFolderId(), 3);
}

// Without stored positions the panel opens as wide as designed and the catalogue grid as tall.
TEST_F(PanelFolders, OpensAtItsDesignedWidthAndGridHeight) {
    EXPECT_EQ(window->LibraryPageControl()->parentWidget()->width(), TZelMainForm::LibraryPanelWidth);
    EXPECT_EQ(window->CatalogueGrid(false)->height(), TCatalogueGrid::DefaultHeight);
}

// A folder name longer than the panel is wide is shown whole: its column is as wide as the name.
TEST_F(PanelTest, ALongFolderNameIsShownWhole) {
    // Uses the plain PanelTest because the long name must be in the library before the window
    // opens.
    const QString name = QStringLiteral("Versorgung und Aufbereitung der Druckluft");
    addFolder(m_user.get(), 2, RootId, name);
    openWindow();
    const QModelIndex folder = tree()->FindFolder(2);
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(folder.data().toString(), name);
    // Lays the items out at once, so the column width read below is not one from before the
    // layout.
    tree()->doItemsLayout();
    const int textWidth = tree()->fontMetrics().horizontalAdvance(name);
    // The folder lies one level below the root, so its text starts further right; one indentation
    // is taken as the least extra width.
    EXPECT_GE(tree()->columnWidth(0), textWidth + tree()->indentation()) << "the column holds the name";
    // Makes sure the case is a real one: were the viewport wider than the name, the check above
    // could pass without the column having grown.
    EXPECT_GT(tree()->columnWidth(0), tree()->viewport()->width()) << "wider than the panel";
}

// isVisible() is true only when the parents are shown as well, so the test relies on openWindow
// having shown the window.
TEST_F(PanelFolders, TheCollapsedPanelHidesItsPages) {
    window->SetLibraryPanelCollapsed(true);
    EXPECT_TRUE(window->IsLibraryPanelCollapsed());
    EXPECT_FALSE(window->LibraryPageControl()->isVisible());
    window->SetLibraryPanelCollapsed(false);
    EXPECT_TRUE(window->LibraryPageControl()->isVisible());
}

// A stored panel width below the designed one opens the panel collapsed; expanding it gives the designed
// width. A wider stored width is kept, also across collapsing and expanding.
struct StoredWidthCase {
    // Written to the settings before the window opens; expanded is the width wanted after
    // collapsing and expanding once.
    int stored;
    bool collapsed;
    int expanded;
};

// Derives from PanelTest because PanelFolders opens the window in its SetUp, before a test body
// could store a width.
class StoredPanelWidth : public PanelTest, public ::testing::WithParamInterface<StoredWidthCase> {};

TEST_P(StoredPanelWidth, OpensCollapsedOnlyWhenNarrowerThanDesigned) {
    FormSettings->WriteInteger(QStringLiteral("ZelMainForm.Splitter"), QStringLiteral("LibraryPanel.Width"),
                               GetParam().stored);
    openWindow();
    QWidget* panel = window->LibraryPageControl()->parentWidget();
    EXPECT_EQ(window->IsLibraryPanelCollapsed(), GetParam().collapsed);
    // Collapses in the cases that open collapsed too. A second collapse must not make the narrow
    // width the one to return to: with 100 stored, expanding still has to give LibraryPanelWidth.
    window->SetLibraryPanelCollapsed(true);
    // Lets pending resize and layout events take effect before the width is read.
    QCoreApplication::processEvents();
    EXPECT_LT(panel->width(), 50);
    window->SetLibraryPanelCollapsed(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->width(), GetParam().expanded);
}

// 211 and 212 lie on either side of the limit: 211 opens collapsed, while 212 opens expanded and
// keeps its width.
INSTANTIATE_TEST_SUITE_P(Widths, StoredPanelWidth,
                         ::testing::Values(StoredWidthCase{100, true, TZelMainForm::LibraryPanelWidth},
                                           StoredWidthCase{211, true, TZelMainForm::LibraryPanelWidth},
                                           StoredWidthCase{212, false, 212},
                                           StoredWidthCase{300, false, 300}));

struct MoveCase {
    const char* name;
    // Milliseconds added to now between the request and the click on the target folder.
    qint64 delay;
    bool moved;
};

class FolderMoves : public PanelFolders, public ::testing::WithParamInterface<MoveCase> {};

// Requests a move of folder 2, lets the given time pass and clicks folder 3. The limit itself is
// already too late: 3999 ms moves the folder under 3, 4000 ms leaves it under the root.
TEST_P(FolderMoves, AClickWithinFourSecondsMovesTheFolderUnderTheClickedOne) {
    click(2);
    boxes().answers = {QMessageBox::Ok};
    action("MoveFolderAction")->trigger();
    EXPECT_EQ(
        boxes().Texts(QStringLiteral("Ask")),
        QStringList({QStringLiteral("Bitte klicken Sie den Knoten an, zu dem der \r\nausgewählte Knoten "
                                    "verschoben werden soll")}));
    EXPECT_EQ(window->PendingFolderMove(), 2);
    now += GetParam().delay;
    click(3);
    // Looks at the stored parent; the tree is compared separately below, so that data and display
    // cannot drift apart unnoticed.
    EXPECT_EQ(parentOf(m_user.get(), 2), GetParam().moved ? 3 : RootId);
    EXPECT_EQ(TLDBTreeView::FolderId(tree()->SelectedNode()), 3) << "the clicked folder stays selected";
    // After a late click the pending request is not compared, so these cases do not settle whether
    // it is still kept.
    if (GetParam().moved) {
        EXPECT_EQ(window->PendingFolderMove(), -1);
        EXPECT_EQ(tree()->FindFolder(2).parent(), tree()->FindFolder(3));
        EXPECT_TRUE(tree()->isExpanded(tree()->FindFolder(3)));
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, FolderMoves,
                         ::testing::Values(MoveCase{"Immediately", 0, true},
                                           MoveCase{"AfterAlmostFour", 3999, true},
                                           MoveCase{"AfterFour", 4000, false},
                                           MoveCase{"AfterFive", 5000, false}),
                         CaseName());

TEST_F(PanelFolders, ACancelledMoveRequestsNothing) {
    click(2);
    boxes().answers = {QMessageBox::Cancel};
    action("MoveFolderAction")->trigger();
    // The click follows without any delay, when an accepted request would have moved folder 2; the
    // unchanged parent thus comes from the cancelling and not from the time limit.
    click(3);
    EXPECT_EQ(window->PendingFolderMove(), -1);
    EXPECT_EQ(parentOf(m_user.get(), 2), RootId);
}

TEST_F(PanelFolders, AnEntryMoveGoesIntoTheClickedFolderUnlessThePageChanged) {
    // The order matters: the pass with the page change leaves entry 10 in folder 2, where the next
    // pass looks for it again. The other way round the entry would already be in folder 3 and the
    // check of the current entry would fail.
    for (const bool switchPages : {true, false}) {
        showFolder(2);
        grid()->selectRow(0);
        ASSERT_EQ(m_user->GetEntryId(), 10);
        boxes().answers = {QMessageBox::Ok};
        action("MoveEntryAction")->trigger();
        EXPECT_EQ(window->PendingEntryMove(), 10);
        if (switchPages) {
            // Page 0 is the system library and page 1 the user library. Going back to page 1 puts
            // the click on the same tree as in the other pass, so the dropped request is the one
            // difference.
            window->LibraryPageControl()->setCurrentIndex(0);
            EXPECT_EQ(window->PendingEntryMove(), -1) << "the other page drops the request";
            window->LibraryPageControl()->setCurrentIndex(1);
        }
        click(3);
        EXPECT_EQ(folderOfEntry(m_user.get(), 10), switchPages ? 2 : 3);
    }
    // Both passes ask the question, so the last recorded text is compared.
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")).last(),
              QStringLiteral(
                  "Bitte klicken Sie den Knoten an, zu dem der \r\nausgewählte Eintrag verschoben werden "
                  "soll"));
}

struct EnablingCase {
    const char* name;
    int folder;
    bool simulating;
    QStringList expected;
};

class LibraryEnabling : public PanelFolders, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(LibraryEnabling, FollowsTheSelectedFolderAndTheDrawing) {
    if (GetParam().simulating)
        action("StartAction")->trigger();
    // Stops the case here if StartAction did not start the simulation, as the enabled actions
    // would then say nothing about simulating.
    ASSERT_EQ(window->ActiveDocument()->IsSimulating(), GetParam().simulating);
    click(GetParam().folder);
    EXPECT_EQ(enabled({"InsertChildFolderAction", "InsertSiblingFolderAction", "RenameFolderAction",
                       "MoveFolderAction", "DeleteFolderAction", "DeleteEntryAction", "MoveEntryAction",
                       "ExportToLibraryAction", "ReplaceInLibraryAction"}),
              GetParam().expected);
    // Passing false has to switch the export off even where the case has just found it enabled;
    // while simulating it was off already.
    window->UpdateActions(false);
    EXPECT_FALSE(action("ExportToLibraryAction")->isEnabled());
}

// In the order in which the test asks for the actions, since enabled() keeps that order. These
// seven depend on the folder and not on the simulation; the export and replace commands are added
// where the drawing allows them.
const QStringList folderCommands = {
    "InsertChildFolderAction", "InsertSiblingFolderAction", "RenameFolderAction", "MoveFolderAction",
    "DeleteFolderAction",      "DeleteEntryAction",         "MoveEntryAction"};

// The root lacks the four commands that would rename, move or delete it or put a folder beside it.
// Folder 2 has all nine, and simulating takes away just the export and the replacing.
INSTANTIATE_TEST_SUITE_P(
    Panel, LibraryEnabling,
    ::testing::Values(EnablingCase{"Root",
                                   1,
                                   false,
                                   {"InsertChildFolderAction", "DeleteEntryAction", "MoveEntryAction",
                                    "ExportToLibraryAction", "ReplaceInLibraryAction"}},
                      EnablingCase{"SubFolder", 2, false,
                                   folderCommands +
                                       QStringList{"ExportToLibraryAction", "ReplaceInLibraryAction"}},
                      EnablingCase{"SubFolderWhileSimulating", 2, true, folderCommands}),
    CaseName());

TEST_F(PanelFolders, NoSelectedFolderLeavesTheCommandsDisabled) {
    // The system page has no folders here, so nothing can be selected on it.
    window->LibraryPageControl()->setCurrentIndex(0);
    window->UpdateActions(true);
    EXPECT_TRUE(enabled({"InsertChildFolderAction", "DeleteEntryAction", "ExportToLibraryAction"}).isEmpty());
}

TEST_F(PanelFolders, TheRootCannotBeRenamedMovedDeletedOrGivenASiblingButTakesASubFolder) {
    click(RootId);
    // The handlers are called directly because trigger() does nothing on a disabled action, and
    // these four are disabled at the root. This way the handlers' own refusal is tested: no box
    // appears and no move is pending.
    window->RenameFolderActionExecute();
    window->MoveFolderActionExecute();
    window->DeleteFolderActionExecute();
    window->InsertSiblingFolderActionExecute();
    EXPECT_TRUE(boxes().boxes.isEmpty());
    EXPECT_EQ(window->PendingFolderMove(), -1);
    boxes().inputs = {QStringLiteral("Ventile")};
    action("InsertChildFolderAction")->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("InputText")), QStringList({"Bezeichnung eingeben|Bezeichnung"}));
    const int added = m_user->QueryInteger(
        QStringLiteral("select ID from Tree where Description = 'Ventile'"), QStringLiteral("ID"));
    // The root, A and B hold the IDs 1 to 3, so a greater one belongs to a new row.
    ASSERT_GT(added, 3);
    EXPECT_EQ(parentOf(m_user.get(), added), RootId);
    EXPECT_EQ(tree()->FindFolder(added).parent(), tree()->FirstNode()) << "the tree shows it";
}

TEST_F(PanelFolders, RenameStartsWithTheCaptionAndAnEmptyOrCancelledNameChangesNothing) {
    click(2);
    // In order: the dialog cancelled, an empty name confirmed, and a real name.
    boxes().inputs = {std::nullopt, QString(), QStringLiteral("Zylinder")};
    for (int i = 0; i < 3; ++i)
        action("RenameFolderAction")->trigger();
    // The second and third dialog still start with "A", which shows that neither the cancelled nor
    // the empty input was stored.
    EXPECT_EQ(boxes().initialInputs, QStringList({"A", "A", "A"}));
    EXPECT_EQ(tree()->FindFolder(2).data().toString(), QStringLiteral("Zylinder"));
    EXPECT_EQ(TLDBTreeView::FolderId(tree()->SelectedNode()), 2);
}

TEST_F(PanelFolders, ASiblingGoesBesideAndADeletedFolderLeavesTheTree) {
    click(3);
    boxes().inputs = {QStringLiteral("C")};
    action("InsertSiblingFolderAction")->trigger();
    const int added = m_user->QueryInteger(QStringLiteral("select ID from Tree where Description = 'C'"),
                                           QStringLiteral("ID"));
    EXPECT_EQ(parentOf(m_user.get(), added), RootId);
    // Selects B again, so the deletion does not depend on which folder is selected after the
    // insertion of C.
    click(3);
    action("DeleteFolderAction")->trigger();
    EXPECT_FALSE(tree()->FindFolder(3).isValid());
    // A still holds entry 10, so its deletion is refused.
    click(2);
    action("DeleteFolderAction")->trigger();
    EXPECT_TRUE(tree()->FindFolder(2).isValid()) << "a folder with entries stays";
}

TEST_F(PanelFolders, TheSearchPathsOfOneSubFolderUnderTheRoot) {
    // Removes B so that the root has a single sub-folder and the expected list is short.
    click(3);
    action("DeleteFolderAction")->trigger();
    // The paths are joined from the captions in the tree, so they begin with the root's displayed
    // name, and the root comes before its sub-folder.
    const QList<TFolderPath> paths = TZelMainForm::CollectFolderPaths(tree());
    ASSERT_EQ(paths.size(), 2);
    EXPECT_EQ(paths[0].path, QStringLiteral("/Nutzerbibliothek"));
    EXPECT_EQ(paths[0].folderId, RootId);
    EXPECT_EQ(paths[1].path, QStringLiteral("/Nutzerbibliothek/A"));
    EXPECT_EQ(paths[1].folderId, 2);
}

} // namespace
