/*
 * Drives the library panel of the real main window through its actions, mouse and key events, and
 * checks what reaches the library database, the drawing and the screen. The fixture fills a user
 * library with a fixed set of folders and entries, and the tests address them by ID or by row.
 * Tests that need a system library create it before opening the window, and folders are shown
 * before rows are selected or dragged. Message boxes, input prompts, the drag loop and the wizards
 * are answered by preset values or hooks, so no test waits for a user. Results are mostly read
 * back from the database by SQL instead of from the panel's own state.
 */
#include "cad/editing/Layer.h"
#include "cad/routines/Colors.h"
#include "cad/routines/Units.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLinkLine.h"
#include "model/elements/ZelElement.h"
#include "tests/ui/library/PanelTestEnvironment.h"
#include "ui/FirstPaint.h"
#include "ui/UiServices.h"
#include "ui/library/PartSearchForm.h"

#include <QApplication>
#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// A user library whose changes can be made to fail as a locked file would.
class FailingUserLibrary : public TZelUserLibraryDataModule {
public:
    using TZelUserLibraryDataModule::TZelUserLibraryDataModule;
    // While failing is set the exception leaves before the base check runs, so the caller sees an
    // error instead of a plain refusal. Otherwise the base class decides as usual.
    bool CheckEditable(const QString& message) override {
        if (failing)
            throw ELibraryError(QStringLiteral("Die Bibliothek ist gesperrt."));
        return TZelUserLibraryDataModule::CheckEditable(message);
    }
    // Starts false so that opening and filling the library in SetUp is not disturbed; a test
    // switches it on through user().
    bool failing = false;
};

// The user library: root (1) with the folders A (2) and the empty B (3); A holds entry 10 (a 10 mm
// rectangle) and entry 11 without any drawing text.
class PanelParts : public PanelTest {
protected:
    // The base SetUp has already opened a plain user library. It is destroyed before the failing
    // one is made, and the global pointer is set to the new module before any test opens a window.
    void SetUp() override {
        PanelTest::SetUp();
        m_user.reset();
        m_user = std::make_unique<FailingUserLibrary>(nullptr, home(QStringLiteral("userlib")));
        ZelUserLibraryDataModule = m_user.get();
        ASSERT_TRUE(m_user->Open(false));
        // The helpers use the ID as the sort order too, so A comes before B, and entries 10 and 11
        // become rows 0 and 1 of folder A. The drag test relies on this when it expects ID 10 +
        // row.
        addFolder(m_user.get(), 2, RootId, QStringLiteral("A"));
        addFolder(m_user.get(), 3, RootId, QStringLiteral("B"));
        addEntry(m_user.get(), 10, 2, QStringLiteral("Rechteck"), rectangleText(10 * kMillimetre));
        // The null text makes an entry that can be selected but has nothing to drag.
        addEntry(m_user.get(), 11, 2, QStringLiteral("Leer"), QVariant());
    }
    // The static cast holds only because SetUp puts a FailingUserLibrary into m_user; a test that
    // stores another module there must not call this.
    FailingUserLibrary* user() const { return static_cast<FailingUserLibrary*>(m_user.get()); }
    // Needs an open window, as the layer is looked up by name in the active draft.
    TLLayer* drawing() const { return window->ActiveDraft()->FindLayer(QStringLiteral("Drawing")); }
    QList<TLShape*> shapes() const { return drawing()->GetChildren(); }
    // The stored drawing text of the entries named name.
    static QStringList storedTexts(TZelLibraryDataModule* library, const QString& name) {
        // Asks the database directly, so the result does not depend on the folder or entry the
        // panel has selected. Entries of the same name come in ID order, a null text gives an
        // empty string, and a failed query gives an empty list.
        QSqlQuery query(library->Database());
        query.prepare(QStringLiteral("select ContentW from Catalogue where Description = ? order by ID"));
        query.addBindValue(name);
        QStringList texts;
        if (query.exec()) {
            while (query.next())
                texts.append(query.value(0).toString());
        }
        return texts;
    }
    // The first shape of a stored text.
    static TRect storedBounds(const QString& text) {
        // The text is turned back into shapes under a temporary parent at 0, 0, so the bounds are
        // those the part was stored with. The parent is owned here and the rectangle is returned
        // by value; a text without shapes gives an empty rectangle.
        TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
        InsertShapesFromText(help.get(), 0, 0, text);
        return help->GetChildren().isEmpty() ? TRect{} : help->GetChildren().first()->GetBoundsRect();
    }
    // Gives -1 both when the text holds no shape and when its first shape is not a TLZelElement,
    // so a wrong kind of shape cannot pass for a version.
    static int storedVersion(const QString& text) {
        TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
        InsertShapesFromText(help.get(), 0, 0, text);
        const auto* element = help->GetChildren().isEmpty()
                                  ? nullptr
                                  : qobject_cast<TLZelElement*>(help->GetChildren().first());
        return element ? element->GetVersion() : -1;
    }
    // A selected 20 x 10 mm rectangle at (50 mm, 30 mm) on the unchanged drawing.
    TLShape* selectedRectangle() {
        TLShape* shape = TLRectangle::CreateAt(drawing(), window->ActiveDraft(), 50 * kMillimetre,
                                               30 * kMillimetre, 70 * kMillimetre, 40 * kMillimetre);
        shape->Select();
        // Must come after the shape is created and selected, so that a changed flag seen later
        // stems from the action under test.
        window->ActiveDocument()->SetCadChanged(false);
        return shape;
    }
    // The event goes straight to the viewport and is handled before sendEvent returns, so the
    // caller can check the selected entry at once.
    void press(TCatalogueGrid* on, QPoint at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, on->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on->viewport(), &event);
    }
    void move(TCatalogueGrid* on, QPoint to, Qt::KeyboardModifiers modifiers) {
        // A Qt move event names no button as its cause; the held left button appears only in the
        // buttons argument, which is what makes this a drag.
        QMouseEvent event(QEvent::MouseMove, to, on->viewport()->mapToGlobal(to), Qt::NoButton,
                          Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(on->viewport(), &event);
    }
    // The rectangle is in viewport coordinates, which suits both the mouse helpers and pixels of a
    // grabbed viewport image.
    QRect cell(int row) const {
        return grid()->visualRect(grid()->model()->index(row, grid()->ColumnOf("content")));
    }
};

TEST_F(PanelParts, ExportStoresThePartAtTheOriginAndLeavesTheDrawingAsItWas) {
    openWindow();
    TLShape* shape = selectedRectangle();
    // Makes folder A the target; its name must then appear in the question.
    click(2);
    boxes().answers = {QMessageBox::Yes};
    boxes().inputs = {QStringLiteral("Rahmen")};
    action("ExportToLibraryAction")->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")),
              QStringList({QStringLiteral("Möchten Sie das markierte Elemente nach 'A' exportieren?")}));
    const QStringList stored = storedTexts(m_user.get(), QStringLiteral("Rahmen"));
    ASSERT_EQ(stored.size(), 1);
    // The shape spans 50 to 70 mm across, yet the stored copy must span 0 to 20 mm: the part is
    // moved to the origin and keeps its size.
    const TRect bounds = storedBounds(stored.first());
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 20 * kMillimetre);
    // The move to the origin must not show in the drawing: the shape is still at 50 mm, 30 mm and
    // the document still counts as unchanged.
    EXPECT_EQ(shape->GetBoundsRect().left, 50 * kMillimetre);
    EXPECT_EQ(shape->GetBoundsRect().top, 30 * kMillimetre);
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
    EXPECT_EQ(
        folderOfEntry(m_user.get(), m_user->QueryInteger(QStringLiteral("select max(ID) m from Catalogue"),
                                                         QStringLiteral("m"))),
        2);
}

// One way for an export or replace to end without effect. The flag replace picks the action,
// answer goes to the question, failing locks the library, and errors is the exact list of error
// texts expected, empty when the action must end silently.
struct UndoneCase {
    const char* name;
    bool replace;
    QMessageBox::StandardButton answer;
    bool failing;
    QStringList errors;
};

class ExportUndone : public PanelParts, public ::testing::WithParamInterface<UndoneCase> {};

TEST_P(ExportUndone, LeavesTheDrawingInPlaceAndItsChangedFlagAsItWas) {
    const UndoneCase& item = GetParam();
    openWindow();
    TLShape* shape = selectedRectangle();
    // Both flag values are needed: with false alone, code that simply cleared the flag would pass,
    // and with true alone, code that always set it would.
    for (const bool changed : {false, true}) {
        // Taken anew in each pass and compared at the end, so a replace that wrote the text before
        // giving up would be noticed.
        const QString before = storedTexts(m_user.get(), QStringLiteral("Rechteck")).join(QString());
        window->ActiveDocument()->SetCadChanged(changed);
        showFolder(2);
        grid()->selectRow(0);
        user()->failing = item.failing;
        // Drops the boxes recorded in the first pass; otherwise its error text would be counted
        // again in the second.
        boxes().boxes.clear();
        boxes().answers = {item.answer};
        // No value stands for a cancelled name prompt. The raising export case therefore expects
        // its error without a name ever being entered.
        boxes().inputs = {std::nullopt};
        action(item.replace ? "ReplaceInLibraryAction" : "ExportToLibraryAction")->trigger();
        EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), item.errors);
        EXPECT_EQ(shape->GetBoundsRect().left, 50 * kMillimetre);
        EXPECT_EQ(shape->GetBoundsRect().top, 30 * kMillimetre);
        EXPECT_EQ(window->ActiveDocument()->GetCadChanged(), changed);
        // Only entries 10 and 11 may exist, so an abandoned export must not leave a half-made
        // entry behind.
        EXPECT_EQ(
            m_user->QueryInteger(QStringLiteral("select count(*) n from Catalogue"), QStringLiteral("n")), 2);
        EXPECT_EQ(storedTexts(m_user.get(), QStringLiteral("Rechteck")).join(QString()), before);
    }
}

// ExportDeclined stops at the question, while ExportNameCancelled answers Yes and stops at the
// name prompt. The raising cases also answer Yes but run with the library locked.
INSTANTIATE_TEST_SUITE_P(
    Panel, ExportUndone,
    ::testing::Values(
        UndoneCase{"ExportDeclined", false, QMessageBox::No, false, {}},
        UndoneCase{"ExportNameCancelled", false, QMessageBox::Yes, false, {}},
        UndoneCase{"ExportRaising", false, QMessageBox::Yes, true, {"Die Bibliothek ist gesperrt."}},
        UndoneCase{"ReplaceDeclined", true, QMessageBox::No, false, {}},
        UndoneCase{"ReplaceRaising", true, QMessageBox::Yes, true, {"Die Bibliothek ist gesperrt."}}),
    CaseName());

// The pipe and wire lines find the junction parts of the system library under "CONNECTIONLIST".
TEST_F(PanelParts, TheWindowHandsOutTheJunctionPartsOfTheSystemLibrary) {
    // Two entries in the same folder, of which only the one marked "J1" is expected in the list;
    // "VC" must be left out.
    makeSystemLibrary({{2, QStringLiteral("T-Stück"), QVariant(), QStringLiteral("junction text"), "J1", 1},
                       {2, QStringLiteral("Ventil"), QVariant(), QStringLiteral("valve text"), "VC", 2}});
    openWindow();
    auto* parts = qobject_cast<TLNamedStringList*>(window->GetNamedObject(QStringLiteral("CONNECTIONLIST")));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->GetStrings(), QStringList({QStringLiteral("junction text")}));
    // The name is case-sensitive: the lower-case spelling finds nothing.
    EXPECT_EQ(window->GetNamedObject(QStringLiteral("connectionlist")), nullptr);
}

// The window reads the junction parts once it has been painted, without being asked: a part added to the
// system library afterwards is not among them.
TEST_F(PanelParts, TheJunctionPartsAreThoseOfTheSystemLibraryWhenTheWindowIsPainted) {
    makeSystemLibrary({{2, QStringLiteral("T-Stück"), QVariant(), QStringLiteral("junction text"), "J1", 1}});
    openWindow();
    bool painted = false;
    CallAfterNextPaint(window, [&] { painted = true; });
    ASSERT_TRUE(WaitUntil([&] { return painted; }));
    // Delivers what was queued up to the paint, so the window has read its parts before the next
    // entry is inserted.
    QCoreApplication::sendPostedEvents();
    // Written to the library file behind the window's back. If the list were read only on request,
    // "later text" would turn up in it.
    insertEntry(systemFile(),
                {2, QStringLiteral("Kreuzung"), QVariant(), QStringLiteral("later text"), "J2", 2});
    auto* parts = qobject_cast<TLNamedStringList*>(window->GetNamedObject(QStringLiteral("CONNECTIONLIST")));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->GetStrings(), QStringList({QStringLiteral("junction text")}));
}

TEST_F(PanelParts, ReplacingASystemEntryStoresTheNextVersionAndTheDrawingKeepsItsOwn) {
    makeSystemLibrary(
        {{2, QStringLiteral("Ventil"), QVariant(), rectangleText(10 * kMillimetre), QString(), 1}});
    openWindow();
    // Switches to the system page, because openWindow leaves the user page shown.
    window->LibraryPageControl()->setCurrentIndex(0);
    // The class is found by its name at run time and yields a plain TLShape, hence the cast before
    // the version can be set.
    TLShape* valve = TLClassList::FindClass(QStringLiteral("TLAndValve"))
                         ->createShape(drawing(), window->ActiveDraft(), QString());
    auto* element = qobject_cast<TLZelElement*>(valve);
    ASSERT_NE(element, nullptr);
    // A start value of 3 makes the two results distinct: the stored copy must carry 4 while the
    // element on the drawing stays at 3.
    element->SetVersion(3);
    valve->Select();
    window->ActiveDocument()->SetCadChanged(false);
    showFolder(2, true);
    grid(true)->selectRow(0);
    boxes().answers = {QMessageBox::Yes};
    action("ReplaceInLibraryAction")->trigger();
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")),
              QStringList({QStringLiteral("Möchten Sie das markierte Elemente in 'Ventile' ersetzen?")}));
    // Reads the stored text from the database, not from the panel, to prove that the replacement
    // was written.
    QSqlQuery query(m_system->Database());
    ASSERT_TRUE(query.exec(QStringLiteral("select ContentW from Catalogue where Description = 'Ventil'")) &&
                query.next());
    EXPECT_EQ(storedVersion(query.value(0).toString()), 4);
    EXPECT_EQ(element->GetVersion(), 3);
    EXPECT_FALSE(window->ActiveDocument()->GetCadChanged());
}

TEST_F(PanelParts, ASelectedCellShowsItsFrameNameAndPreview) {
    openWindow();
    showFolder(2);
    grid()->selectRow(0);
    const QImage image = grid()->viewport()->grab().toImage();
    const QRect rect = cell(0);
    const QColor highlight = ColorToQColor(TColor{0xFF00000Du});
    const QColor ground = ColorToQColor(TColor{0xFF000005u}, ColorUse::Background);
    // The corner and the pixel one further in on the left edge belong to the frame; five pixels
    // in, the background must show again.
    EXPECT_EQ(image.pixelColor(rect.topLeft()), highlight);
    EXPECT_EQ(image.pixelColor(rect.left() + 1, rect.center().y()), highlight);
    EXPECT_EQ(image.pixelColor(rect.left() + 5, rect.top() + 5), ground)
        << "inside the frame, before the text";
    // Glyph and line positions depend on font and scaling, so the areas are searched for some
    // pixel with a lightness below 100 of 255 instead of comparing exact pixels. Both areas keep
    // clear of the frame, which could otherwise count as dark.
    const auto hasDarkPixel = [&](QRect area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (image.pixelColor(x, y).lightness() < 100)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hasDarkPixel(
        QRect(QPoint(rect.left() + 12, rect.top() + 4), QPoint(rect.right() - 3, rect.top() + 22))))
        << "the name";
    EXPECT_TRUE(hasDarkPixel(
        QRect(QPoint(rect.left() + 13, rect.top() + 25), QPoint(rect.right() - 3, rect.bottom() - 5))))
        << "the preview";
    // Lies 7 pixels right of and below the corner of the preview area (20 - 13 and 32 - 25), past
    // the rectangle's outline, so its white filling must show.
    EXPECT_EQ(image.pixelColor(rect.left() + 20, rect.top() + 32), QColor(Qt::white)) << "inside the part";
}

TEST_F(PanelParts, AnEmptyFolderShowsBlankCells) {
    openWindow();
    showFolder(3);
    const QImage image = grid()->viewport()->grab().toImage();
    const QColor ground = ColorToQColor(TColor{0xFF000005u}, ColorUse::Background);
    // Counts all differing pixels, so grid lines, a selection frame or stray text would each make
    // the test fail.
    int other = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            other += image.pixelColor(x, y) != ground;
    }
    EXPECT_EQ(other, 0);
}

TEST_F(PanelParts, TheCatalogueColumnFollowsThePageWidthAlsoForTheNextFolder) {
    openWindow();
    window->LibraryPageControl()->resize(300, 600);
    showFolder(2);
    // Computed from the width the page control really has after the resize; at 300 pixels the
    // column would be 275 wide.
    const int expected = window->LibraryPageControl()->width() - 25;
    EXPECT_EQ(grid()->columnWidth(grid()->ColumnOf(QStringLiteral("content"))), expected);
    // The system page is hidden here, yet its catalogue must follow the width as well.
    EXPECT_EQ(grid(true)->ContentColumnWidth(), expected);
    // Going to the empty folder and back loads the entries anew, which must not reset the column
    // to another width.
    showFolder(3);
    showFolder(2);
    EXPECT_EQ(grid()->columnWidth(grid()->ColumnOf(QStringLiteral("content"))), expected);
}

// One attempt to drag a row: row 0 is the rectangle and row 1 the entry without text; drags tells
// whether a drag must start.
struct DragCase {
    const char* name;
    int row;
    Qt::KeyboardModifiers modifiers;
    bool simulating;
    bool drags;
};

class CatalogueDrag : public PanelParts, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CatalogueDrag, ARowCarriesItsEntrysDrawingText) {
    const DragCase& item = GetParam();
    openWindow();
    if (item.simulating)
        action("StartAction")->trigger();
    ASSERT_EQ(window->ActiveDocument()->IsSimulating(), item.simulating);
    showFolder(2);
    QString carried;
    QObject* source = nullptr;
    // Stands in for running the drag, which would wait for a real drop. It records the text and
    // source and reports a copy; source stays null when no drag was started. The locals it refers
    // to outlive its use, as TearDown removes the runner.
    UiServices().CatalogueDragRunner = [&](QDrag* drag) {
        carried = QString::fromUtf8(drag->mimeData()->data(QStringLiteral("ZEL drawing")));
        source = drag->source();
        return Qt::CopyAction;
    };
    const QPoint at = cell(item.row).center();
    press(grid(), at);
    // The press alone must already make the row's entry current, since the dragged text is taken
    // from that entry.
    ASSERT_EQ(m_user->GetEntryId(), 10 + item.row);
    // Five pixels beyond Qt's start distance, so that the movement counts as a drag and not as a
    // shaky click.
    move(grid(), at + QPoint(QApplication::startDragDistance() + 5, 0), item.modifiers);
    if (item.drags) {
        EXPECT_EQ(carried, m_user->GetEntryContent());
        EXPECT_EQ(carried, storedTexts(m_user.get(), QStringLiteral("Rechteck")).value(0));
        EXPECT_EQ(source, grid());
        EXPECT_EQ(window->DraggedText(), carried);
        EXPECT_FALSE(grid()->IsDragging()) << "the drag ended";
    } else {
        EXPECT_EQ(source, nullptr);
    }
}

// Alt still allows a drag, whereas Shift, a running simulation and an entry without text each
// prevent it.
INSTANTIATE_TEST_SUITE_P(Panel, CatalogueDrag,
                         ::testing::Values(DragCase{"Plain", 0, Qt::NoModifier, false, true},
                                           DragCase{"WithAlt", 0, Qt::AltModifier, false, true},
                                           DragCase{"WithShift", 0, Qt::ShiftModifier, false, false},
                                           DragCase{"WhileSimulating", 0, Qt::NoModifier, true, false},
                                           DragCase{"EmptyEntry", 1, Qt::NoModifier, false, false}),
                         CaseName());

TEST_F(PanelParts, TheSearchsChoiceIsPlacedAndTheDraggedTextIsClearedBeforeItOpens) {
    openWindow();
    // Ending this drag leaves its text behind, which the assertion below confirms; without that
    // leftover the check for clearing would prove nothing.
    window->BeginImmediateDrag(rectangleText(5 * kMillimetre));
    window->DraftGridEndDrag();
    ASSERT_FALSE(window->DraggedText().isEmpty());
    // The start value is not empty, so the later check also fails if the dialog never opened.
    QString seen = QStringLiteral("not opened");
    // Has to be set up before the action is triggered, because the modal dialog holds up trigger()
    // until it is closed.
    AnswerModalDialog<TPartSearchForm> answer([&](TPartSearchForm* form) {
        seen = window->DraggedText();
        form->SeekEdit()->setText(QStringLiteral("Rechteck"));
        // Runs the search at once instead of waiting for the timer, so the first row exists when
        // it is selected.
        form->SearchTimerTimer();
        form->SearchGrid()->setCurrentIndex(form->SearchGrid()->model()->index(0, 0));
        form->OkButton()->click();
    });
    action("SymbolSearchAction")->trigger();
    answer.Wait();
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(window->IsPlacing());
    EXPECT_EQ(window->DraggedText(), storedTexts(m_user.get(), QStringLiteral("Rechteck")).value(0));
    // Ends the placing, so that the window is not freed in the middle of it.
    window->DraftGridEndDrag();
}

// "Symbolsuche..": typing goes into the search field and Return presses "Einfügen", also before the search
// ran; without a hit Return does nothing and the search stays open.
TEST_F(PanelParts, TheSearchStartsInItsFieldAndReturnInsertsTheHitOrNothing) {
    openWindow();
    bool startsInTheField = false;
    bool openWithoutAHit = false;
    AnswerModalDialog<TPartSearchForm> answer([&](TPartSearchForm* form) {
        // The keys go to whatever widget has the focus in the form, not to the search field by
        // name, so a wrong start focus would make the typing fail too.
        QWidget* focused = form->focusWidget();
        startsInTheField = focused == form->SeekEdit();
        QTest::keyClicks(focused, QStringLiteral("Zylinder"));
        QTest::keyClick(focused, Qt::Key_Return);
        // The result of an open dialog is still Rejected, so both parts are needed: visible shows
        // that it was not closed, the result that it was not accepted.
        openWithoutAHit = form->isVisible() && form->result() == QDialog::Rejected;
        // Selects the old text so that the next typing replaces it; otherwise the field would hold
        // "ZylinderRechteck".
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, QStringLiteral("Rechteck"));
        // Pressed without waiting for the search timer, so Return itself has to bring the search
        // up to date before inserting.
        QTest::keyClick(focused, Qt::Key_Return);
    });
    action("SymbolSearchAction")->trigger();
    answer.Wait();
    EXPECT_TRUE(startsInTheField);
    EXPECT_TRUE(openWithoutAHit);
    EXPECT_TRUE(window->IsPlacing());
    EXPECT_EQ(window->DraggedText(), storedTexts(m_user.get(), QStringLiteral("Rechteck")).value(0));
    window->DraftGridEndDrag();
}

TEST_F(PanelParts, ACancelledSearchPlacesNothing) {
    openWindow();
    AnswerModalDialog<TPartSearchForm> answer([](TPartSearchForm* form) { form->CancelButton()->click(); });
    action("SymbolSearchAction")->trigger();
    answer.Wait();
    EXPECT_FALSE(window->IsPlacing());
    EXPECT_TRUE(window->DraggedText().isEmpty());
}

// The hook is a pointer to a member of TMainWindowHooks, so one test body can serve both wizards;
// ok is what the wizard reports.
struct WizardCase {
    const char* name;
    const char* action;
    std::function<bool(QWidget*, QString&)> TMainWindowHooks::*hook;
    bool ok;
};

class Wizards : public PanelParts, public ::testing::WithParamInterface<WizardCase> {};

TEST_P(Wizards, HandTheirPartToTheDrawingOnOk) {
    const WizardCase& item = GetParam();
    openWindow();
    const QString part = rectangleText(7 * kMillimetre);
    QWidget* owner = nullptr;
    // The member access binds before .*, so this assigns to the hook the case selects within
    // MainWindow.
    UiServices().MainWindow.*item.hook = [&](QWidget* from, QString& text) {
        owner = from;
        // The text is filled in even when the wizard is cancelled, so that case shows that the
        // return value decides and the text is dropped.
        text = part;
        return item.ok;
    };
    action(item.action)->trigger();
    EXPECT_EQ(owner, window);
    EXPECT_EQ(window->IsPlacing(), item.ok);
    EXPECT_EQ(window->DraggedText(), item.ok ? part : QString());
    window->DraftGridEndDrag();
}

INSTANTIATE_TEST_SUITE_P(
    Panel, Wizards,
    ::testing::Values(
        WizardCase{"CylinderOk", "CylinderWizardAction", &TMainWindowHooks::CylinderWizard, true},
        WizardCase{"CylinderCancelled", "CylinderWizardAction", &TMainWindowHooks::CylinderWizard, false},
        WizardCase{"ValveOk", "ValveWizardAction", &TMainWindowHooks::ValveWizard, true},
        WizardCase{"ValveCancelled", "ValveWizardAction", &TMainWindowHooks::ValveWizard, false}),
    CaseName());

} // namespace
