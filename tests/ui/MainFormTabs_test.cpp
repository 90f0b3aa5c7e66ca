/*
 * Checks how the main window maps drawings to tabs: opening files, reusing or adding tabs, closing
 * with questions, and taking file names handed over by the splash form. The starting point is a
 * window with one untouched new drawing, which the first opened file replaces; several tests mark
 * it as changed to prevent just that. Answers to the questions are queued before the step that
 * asks them, and the recorded boxes are read afterwards. Two window subclasses override the hook
 * that runs after a drawing's shapes were loaded, one to fail there and one to let another file
 * name arrive.
 */
#include "tests/ui/UiTestEnvironment.h"
#include "ui/partslist/PartListManager.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

class MainFormTabs : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = createMainForm();
    }
    // A changed drawing is not replaced by an opened file, and closing it brings up the question
    // about saving.
    void changeActive() { window->ActiveDocument()->SetCadChanged(true); }

    TZelMainForm* window = nullptr;
};

TEST_F(MainFormTabs, StartsWithOneNewDrawingWithItsTwoPages) {
    ASSERT_EQ(window->TabCount(), 1);
    EXPECT_TRUE(tabCaptions().first().startsWith(QStringLiteral("NoName")));
    // The outer tab holds an inner tab widget with the drawing page and the parts list page.
    auto* pages = window->CadFilesPageControl()->widget(0)->findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Zeichnung"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Stückliste"));
    EXPECT_EQ(window->PartListAt(0)->GetDocument(), window->ActiveDocument());
    EXPECT_TRUE(window->ActiveDraft()->FindLayer(QStringLiteral("Drawing")));
}

TEST_F(MainFormTabs, OpeningReplacesTheUntouchedDrawingThenMakesANewTab) {
    // The untouched drawing gives up its tab to "one.Zel2". That tab now holds a file, so
    // "two.Zel2" gets a tab of its own, which becomes the active one.
    window->OpenDrawing(writeDrawing(QStringLiteral("one.Zel2")));
    EXPECT_EQ(tabCaptions(), QStringList({"one.Zel2"}));
    window->OpenDrawing(writeDrawing(QStringLiteral("two.Zel2")));
    EXPECT_EQ(tabCaptions(), QStringList({"one.Zel2", "two.Zel2"}));
    EXPECT_EQ(window->CadFilesPageControl()->currentIndex(), 1);
}

TEST_F(MainFormTabs, AChangedNewDrawingIsNotReplaced) {
    changeActive();
    window->OpenDrawing(writeDrawing(QStringLiteral("one.Zel2")));
    EXPECT_EQ(window->TabCount(), 2);
}

TEST_F(MainFormTabs, AFileOpenThroughAnotherPathOnlyActivatesItsTab) {
    const QString file = writeDrawing(QStringLiteral("one.Zel2"));
    window->OpenDrawing(file);
    window->OpenDrawing(writeDrawing(QStringLiteral("two.Zel2")));
    ASSERT_TRUE(QFile::link(file, home(QStringLiteral("link.Zel2"))));
    // Leads to the same file by a detour through its own folder. Together with the link this
    // covers two ways in which a path can differ while the file is the same.
    const QString otherPath = home(QStringLiteral("files/../files/./one.Zel2"));
    for (const QString& path : {otherPath, home(QStringLiteral("link.Zel2"))}) {
        // Tab 1 is brought to the front each time, so that index 0 afterwards proves the open
        // file's tab was activated.
        window->CadFilesPageControl()->setCurrentIndex(1);
        window->OpenDrawing(path);
        EXPECT_EQ(window->TabCount(), 2);
        EXPECT_EQ(window->CadFilesPageControl()->currentIndex(), 0);
        // The message names the path as it was passed in, not the one it resolves to.
        EXPECT_EQ(boxes().Texts(QStringLiteral("Inform")).last(),
                  QStringLiteral("Die Datei ist bereits geöffnet:\r\n") + path);
    }
}

TEST_F(MainFormTabs, NamesDifferingInCaseAreTwoFiles) {
    // Needs a file system that tells case apart; elsewhere the second drawing would overwrite the
    // first.
    window->OpenDrawing(writeDrawing(QStringLiteral("one.Zel2")));
    window->OpenDrawing(writeDrawing(QStringLiteral("ONE.Zel2")));
    EXPECT_EQ(tabCaptions(), QStringList({"one.Zel2", "ONE.Zel2"}));
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

TEST_F(MainFormTabs, OpensSeveralSortedWithoutCaseAndIgnoresAMissingFile) {
    window->OpenDrawings({writeDrawing(QStringLiteral("b.Zel2")), home(QStringLiteral("missing.Zel2")),
                          writeDrawing(QStringLiteral("C.Zel2")), writeDrawing(QStringLiteral("a.Zel2"))});
    // Sorted by plain character codes, "C" would come before "a". The missing file is skipped
    // without a message.
    EXPECT_EQ(tabCaptions(), QStringList({"a.Zel2", "b.Zel2", "C.Zel2"}));
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

TEST_F(MainFormTabs, AFailingFileStopsTheRestAndLeavesNoTab) {
    const QString bad = writeBrokenDrawing(QStringLiteral("b.Zel2"));
    const QStringList names = {writeDrawing(QStringLiteral("a.Zel2")), bad,
                               writeDrawing(QStringLiteral("c.Zel2"))};
    // The names are opened in order: "a" takes over the untouched tab, "b" throws, and "c" is not
    // tried. The exception reaches the caller, and "a" stays open.
    EXPECT_ANY_THROW(window->OpenDrawings(names));
    EXPECT_EQ(tabCaptions(), QStringList({"a.Zel2"}));
}

// A window whose identification of loaded elements fails, after the document went into its tab.
class FailingAfterTheTab : public TZelMainForm {
public:
    using TZelMainForm::TZelMainForm;

protected:
    // The document is already in its tab when this runs, so throwing here makes the window undo a
    // nearly finished open.
    void DraftShapesLoaded(TLZelCAD*) override { throw std::runtime_error("identification failed"); }
};

TEST_F(MainFormTabs, AFailureAfterTheTabWasFilledLeavesNoTabWithTheFreedDocument) {
    // Removes the fixture's window with its drawing, so that the document count at the end covers
    // the failing window alone.
    freeMainForm();
    std::unique_ptr<FailingAfterTheTab> failing(
        TBaseForm::Create<FailingAfterTheTab>(nullptr, QStringList()));
    EXPECT_THROW(failing->OpenDrawing(writeDrawing(QStringLiteral("reused.Zel2"))), std::runtime_error);
    ASSERT_EQ(failing->TabCount(), 1);
    // The failed file had taken over the untouched drawing's tab. The tab must stay, but with a
    // fresh unnamed drawing, and its parts list must point to that one.
    EXPECT_FALSE(failing->ActiveDocument()->HasFile());
    EXPECT_TRUE(failing->CadFilesPageControl()->tabText(0).startsWith(QStringLiteral("NoName")));
    EXPECT_EQ(failing->PartListAt(0)->GetDocument(), failing->ActiveDocument());
    // A changed drawing can't be replaced, so the next open fails in a newly added tab, and that
    // tab has to vanish.
    failing->ActiveDocument()->SetCadChanged(true);
    EXPECT_THROW(failing->OpenDrawing(writeDrawing(QStringLiteral("new.Zel2"))), std::runtime_error);
    EXPECT_EQ(failing->TabCount(), 1);
    // One document for the one tab: the drawings of both failed opens were released.
    EXPECT_EQ(CadManager().GetCount(), 1);
}

TEST_F(MainFormTabs, OnlyTheActiveDocumentIsWired) {
    window->ShowDocumentInTab(window->NewDocument(true), true);
    EXPECT_TRUE(window->DocumentAt(1)->OnCadChanged);
    EXPECT_FALSE(window->DocumentAt(0)->OnCadChanged);
    // Bringing the other tab to the front moves the callback there and empties it in the tab that
    // was left.
    window->CadFilesPageControl()->setCurrentIndex(0);
    EXPECT_TRUE(window->DocumentAt(0)->OnCadChanged);
    EXPECT_FALSE(window->DocumentAt(1)->OnCadChanged);
}

TEST_F(MainFormTabs, ThePartsListFollowsTheInnerPage) {
    auto* pages = window->CadFilesPageControl()->widget(0)->findChild<QTabWidget*>();
    // The list has rows while its page is in front, and leaving the page empties it again.
    pages->setCurrentIndex(1);
    EXPECT_TRUE(window->PartListAt(0)->HasRows());
    pages->setCurrentIndex(0);
    EXPECT_FALSE(window->PartListAt(0)->HasRows());
}

TEST_F(MainFormTabs, ClosingWithThreeChangedDrawingsAndCancelForTheSecondKeepsTwo) {
    changeActive();
    for (int i = 0; i < 2; ++i) {
        window->ShowDocumentInTab(window->NewDocument(true), true);
        changeActive();
    }
    // "No" closes the first drawing and "Cancel" stops at the second, so two tabs remain and the
    // third drawing is not asked about.
    boxes().answers = {QMessageBox::No, QMessageBox::Cancel};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(window->TabCount(), 2);
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")).size(), 2);
    // The next attempt asks again about the two drawings left, so it needs answers of its own.
    boxes().answers = {QMessageBox::No, QMessageBox::No};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(window->TabCount(), 0);
}

TEST_F(MainFormTabs, CloseOthersKeepsTheActiveTab) {
    window->ShowDocumentInTab(window->NewDocument(true), true);
    window->ShowDocumentInTab(window->NewDocument(true), true);
    // The middle one of three tabs, so tabs on both sides have to go and the kept tab moves to
    // index 0.
    TLZelCAD* kept = window->DocumentAt(1);
    window->CadFilesPageControl()->setCurrentIndex(1);
    window->Action(QStringLiteral("CloseOtherProjectsAction"))->trigger();
    ASSERT_EQ(window->TabCount(), 1);
    EXPECT_EQ(window->ActiveDocument(), kept);
    window->Action(QStringLiteral("CloseAllProjectsAction"))->trigger();
    EXPECT_EQ(window->TabCount(), 0);
}

TEST_F(MainFormTabs, TheTabCloseButtonAsksFirst) {
    changeActive();
    boxes().answers = {QMessageBox::Cancel};
    window->CadFilesPageControlPageClose(0);
    EXPECT_EQ(window->TabCount(), 1);
    boxes().answers = {QMessageBox::No};
    window->CadFilesPageControlPageClose(0);
    EXPECT_EQ(window->TabCount(), 0);
    EXPECT_TRUE(boxes()
                    .Texts(QStringLiteral("Ask"))
                    .last()
                    .endsWith(QStringLiteral(" hat sich geändert. Speichern?")));
}

TEST_F(MainFormTabs, AQueuedNameOpensWhenTheWindowIsCreated) {
    // The name has to be queued before a window exists, so the fixture's window is replaced by one
    // created with the splash form.
    freeMainForm();
    TSplashForm* splash = createSplash();
    splash->ReceiveFileName(writeDrawing(QStringLiteral("queued.Zel2")));
    // An empty name must lead neither to a tab nor to an entry left in the queue.
    splash->ReceiveFileName(QString());
    window = createMainForm({}, splash);
    EXPECT_EQ(tabCaptions(), QStringList({"queued.Zel2"}));
    // With the window in place a name is opened straight away and doesn't wait in the queue.
    splash->ReceiveFileName(writeDrawing(QStringLiteral("later.Zel2")));
    EXPECT_EQ(tabCaptions(), QStringList({"queued.Zel2", "later.Zel2"}));
    EXPECT_EQ(splash->FileNameCount(), 0);
}

// A window in which a further name arrives while the first file is being opened.
class ArrivalDuringOpen : public TZelMainForm {
public:
    using TZelMainForm::TZelMainForm;
    std::function<void()> duringOpen;

protected:
    void DraftShapesLoaded(TLZelCAD*) override {
        // The callback is emptied before it is called, so loading the second file, which comes
        // through here too, doesn't deliver the name again.
        if (duringOpen)
            std::exchange(duringOpen, nullptr)();
    }
};

TEST_F(MainFormTabs, ANameArrivingDuringAnOpenWaitsItsTurn) {
    freeMainForm();
    TSplashForm* splash = createSplash();
    std::unique_ptr<ArrivalDuringOpen> arrival(TBaseForm::Create<ArrivalDuringOpen>(splash, QStringList()));
    const QString second = writeDrawing(QStringLiteral("second.Zel2"));
    int tabsWhenSecondArrived = -1;
    arrival->duringOpen = [&] {
        splash->ReceiveFileName(second);
        // Read right after the second name was handed over. One tab shows that it was queued: the
        // first file has taken over the untouched drawing's tab, and an immediate nested open
        // would have made it two.
        tabsWhenSecondArrived = arrival->TabCount();
    };
    splash->ReceiveFileName(writeDrawing(QStringLiteral("first.Zel2")));
    EXPECT_EQ(tabsWhenSecondArrived, 1);
    // Both files are open once the outer call returns, in the order in which their names arrived.
    ASSERT_EQ(arrival->TabCount(), 2);
    EXPECT_EQ(arrival->CadFilesPageControl()->tabText(0), QStringLiteral("first.Zel2"));
    EXPECT_EQ(arrival->CadFilesPageControl()->tabText(1), QStringLiteral("second.Zel2"));
}

TEST_F(MainFormTabs, NewProjectAddsAnEmptyDrawingInANewTab) {
    window->Action(QStringLiteral("NewProjectAction"))->trigger();
    ASSERT_EQ(window->TabCount(), 2);
    // Unlike opening a file, this adds a tab even though the drawing in front is untouched.
    EXPECT_EQ(window->CadFilesPageControl()->currentIndex(), 1);
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
    EXPECT_NE(tabCaptions().at(0), tabCaptions().at(1));
}

TEST_F(MainFormTabs, ARightClickOnATabActivatesItAndOffersItsCommands) {
    window->Action(QStringLiteral("NewProjectAction"))->trigger();
    // The tab rectangles used for the click come from the laid-out tab bar.
    window->show();
    QTabBar* tabs = window->CadFilesPageControl()->tabBar();
    // The new tab 1 is active at this point, so index 0 afterwards is the work of the click.
    window->CadFilesPageControlMouseDown(tabs->tabRect(0).center());
    EXPECT_EQ(window->CadFilesPageControl()->currentIndex(), 0);
    QStringList captions;
    for (const QAction* item : window->TabPopupMenu()->actions())
        captions.append(item->text());
    EXPECT_EQ(captions, QStringList({"Seite schließen", "Alle anderen Seiten schließen", "Speichern"}));
    window->TabPopupMenu()->close();
    // The first command closes the tab that was clicked; the drawing is unchanged, so no answer
    // has to be queued.
    window->TabPopupMenu()->actions().first()->trigger();
    EXPECT_EQ(window->TabCount(), 1);
}

TEST_F(MainFormTabs, TheMainWindowIsNamedAndHasAMinimumSize) {
    EXPECT_EQ(window->objectName(), QStringLiteral("ZelMainForm"));
    EXPECT_EQ(window->minimumSize(), QSize(600, 400));
}

} // namespace
