/*
 * Fills a user library with seven named entries and checks the part search at three levels: the
 * data module's Search, the search window and the modal call ShowPartSearch. A search fills the
 * library's SearchModel, which the window's grid shows and from which the chosen entry's drawing
 * text is answered. The path column gets its text from a calculator hooked into that model, so
 * tests with a window or a calculator unhook it before the library goes. The window searches on a
 * timer, and the tests call the timer's handler themselves instead of waiting for it.
 */
#include "cad/widgets/ExceptionGuard.h"
#include "tests/ui/library/LibraryTestEnvironment.h"
#include "ui/library/PartSearchForm.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace {

// A user library whose folder "Ventile" (2) holds names that try the search's word rules.
class PartSearch : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The library is opened once and disconnected before the rows are written into its file,
        // then opened again, so that OpenQueries runs on the filled tables.
        m_library = std::make_unique<TZelUserLibraryDataModule>(nullptr, userFolder());
        ASSERT_TRUE(m_library->Open(false));
        m_library->Disconnect();
        execute(userFile(), {"INSERT INTO Tree VALUES (2, 'Ventile', 1, 1)"});
        int sortOrder = 0;
        for (const char* name : {"3/2-Wegeventil", "5/2-Wegeventil", "Ölbehälter", "100% Drossel", "Drossel",
                                 "Druck_schalter", "Rückschlag's Klappe"}) {
            // Counted up before use, so "3/2-Wegeventil" gets sort order 1 and the last name gets
            // 7.
            ++sortOrder;
            // The drawing text repeats the name, so a test can tell from the content alone which
            // entry was answered.
            insertEntry(userFile(),
                        {2, QString::fromUtf8(name), QVariant(),
                         QStringLiteral("text of ") + QString::fromUtf8(name), QString(), sortOrder});
        }
        ASSERT_TRUE(m_library->Open(false));
        m_library->OpenQueries();
    }
    void TearDown() override {
        // The module is destroyed before the base class tears down the environment whose user file
        // it works on.
        m_library.reset();
        LibraryTest::TearDown();
    }

    QStringList hits() const { return column(m_library->SearchModel(), QStringLiteral("descript")); }

    // The parent folder stands after its child, so a lookup has to go by the id and not by the
    // position in the list.
    static QList<TFolderPath> paths() {
        return {{QStringLiteral("/Nutzerbibliothek/Ventile"), 2}, {QStringLiteral("/Nutzerbibliothek"), 1}};
    }

    std::unique_ptr<TZelUserLibraryDataModule> m_library;
};

// One search and its result; hits must be written in QString sort order, because the test sorts
// the names found before it compares.
struct WordsCase {
    const char* name;
    QString words;
    bool allWords;
    QStringList hits;
};

class SearchWords : public PartSearch, public testing::WithParamInterface<WordsCase> {};

TEST_P(SearchWords, FindTheNamesThatContainThem) {
    // The count Search returns is checked apart from the model's rows, as the window builds its
    // label and the state of its button from a search too.
    const int found = m_library->Search(GetParam().words, GetParam().allWords);
    QStringList names = hits();
    names.sort();
    EXPECT_EQ(names, GetParam().hits);
    EXPECT_EQ(found, GetParam().hits.size());
}

// Blank, comma and semicolon separate words, and case is ignored for umlauts too. "ventil 3/2"
// finds one name when both words must occur and two when either will do. A "%" taken as a wildcard
// would match all seven names, but only "100% Drossel" contains one. ",drossel;; " leaves the
// single word "drossel" once the empty pieces are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchWords,
    testing::Values(WordsCase{"BothWords", "ventil 3/2", true, {"3/2-Wegeventil"}},
                    WordsCase{"EitherWord", "ventil 3/2", false, {"3/2-Wegeventil", "5/2-Wegeventil"}},
                    WordsCase{"SemicolonAndComma", "3/2;wege,VENTIL", true, {"3/2-Wegeventil"}},
                    WordsCase{"PercentIsItself", "%", true, {"100% Drossel"}},
                    WordsCase{"UnderscoreIsItself", "k_s", false, {"Druck_schalter"}},
                    WordsCase{"Umlauts", QStringLiteral("öLBEHÄ"), true, {QStringLiteral("Ölbehälter")}},
                    WordsCase{"Quote", "g's", true, {"Rückschlag's Klappe"}},
                    WordsCase{"EmptyPiecesAreNoWords", ",drossel;; ", true, {"100% Drossel", "Drossel"}},
                    WordsCase{"NoHit", "Zylinder", false, {}}),
    [](const auto& item) { return std::string(item.param.name); });

TEST_F(PartSearch, SeparatorsAloneAreNoWordsAndRunNothing) {
    // A search with hits comes first, so that the empty model below shows that the earlier result
    // was cleared and not that nothing had ever been searched.
    ASSERT_GT(m_library->Search(QStringLiteral("drossel"), true), 0);
    EXPECT_EQ(m_library->Search(QStringLiteral(";;"), true), 0);
    EXPECT_EQ(m_library->Search(QStringLiteral(" , ; "), false), 0);
    EXPECT_FALSE(m_library->SearchModel()->query().isActive());
    EXPECT_EQ(m_library->SearchModel()->rowCount(), 0);
}

TEST_F(PartSearch, EachHitCarriesItsFolderPathThroughTheHook) {
    TLibrarySearchModel* model = m_library->SearchModel();
    ASSERT_EQ(m_library->Search(QStringLiteral("Drossel"), true), 2);
    EXPECT_EQ(model->headerData(model->PathColumn(), Qt::Horizontal).toString(), QStringLiteral("Path"));
    // Without a calculator the path column still exists but gives an empty text; setting one takes
    // effect on the rows already found, without a new search.
    EXPECT_EQ(model->data(model->index(0, model->PathColumn())).toString(), QString());
    model->SetPathCalculator([](int folder) { return QStringLiteral("/folder %1").arg(folder); });
    EXPECT_EQ(model->data(model->index(0, model->PathColumn())).toString(), QStringLiteral("/folder 2"));
    // The hit at 1 is plain "Drossel", as "100% Drossel" comes before it.
    EXPECT_EQ(TZelLibraryDataModule::GetDataSetContent(model, 1), QStringLiteral("text of Drossel"));
    model->SetPathCalculator({});
}

TEST_F(PartSearch, TheSystemLibraryInEnglishIsSearchedByItsEnglishNames) {
    writeSystemLibrary({{2, "Ventil", QVariant(), "v", "", 1}, {2, "Drossel", QVariant(), "d", "", 2}});
    // Only "Ventil" gets an English name. "Drossel" has none and is still found by its German name
    // while English is set.
    execute(systemFile(), {"INSERT INTO CatalogueDisplay VALUES (1, 9, 'Valve')"});
    TZelSystemLibraryDataModule system(nullptr, programFolder());
    ASSERT_TRUE(system.Open(false));
    // The language is set before OpenQueries, and further down the queries are opened again after
    // the change back to German, so that each search runs with queries opened under its own
    // language.
    useLanguage(QLocale::English);
    system.OpenQueries();
    EXPECT_EQ(system.Search(QStringLiteral("valv"), true), 1);
    EXPECT_EQ(system.Search(QStringLiteral("ventil"), true), 0);
    EXPECT_EQ(system.Search(QStringLiteral("drossel"), true), 1);
    useLanguage(QLocale::German);
    system.OpenQueries();
    EXPECT_EQ(system.Search(QStringLiteral("ventil"), true), 1);
}

// --- the window ---

class PartSearchWindow : public PartSearch {
protected:
    void SetUp() override {
        PartSearch::SetUp();
        form.SetLibrary(m_library.get(), paths());
    }
    // The form is a member of the fixture and is destroyed after TearDown, so it outlives the
    // library. The search is closed and the calculator removed while the library still exists.
    void TearDown() override {
        m_library->CloseSearch();
        m_library->SearchModel()->SetPathCalculator({});
        PartSearch::TearDown();
    }
    void type(const QString& text) { form.SeekEdit()->setText(text); }
    QString label() const { return form.RecordcountLabel()->text(); }
    bool okEnabled() const { return form.OkButton()->isEnabled(); }
    // Delivers the key straight to the target and returns after it was handled, so neither focus
    // nor an event loop is needed.
    void press(QObject* target, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }

    TPartSearchForm form;
};

TEST_F(PartSearchWindow, StartsWithTallRowsAndInsertDisabled) {
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Symbolsuche"));
    EXPECT_EQ(form.OkButton()->text(), QStringLiteral("&Einfügen"));
    EXPECT_FALSE(okEnabled());
    EXPECT_TRUE(form.SeekANDRadioButton()->isChecked());
    // The timer waits 300 milliseconds, and it must not run before something was typed.
    EXPECT_EQ(form.SearchTimer()->interval(), 300);
    EXPECT_FALSE(form.SearchTimer()->isActive());
    EXPECT_GE(form.SearchGrid()->verticalHeader()->defaultSectionSize(), 100);
    EXPECT_LE(form.SearchGrid()->font().pointSize(), 200);
}

// Three letters do not start the timer, four do, and until it fires the model stays empty. Going
// back from "vent" to "ven" clears the label, the hits and the Insert button at once, without
// waiting for the timer.
TEST_F(PartSearchWindow, SearchesOnlyWhenTheTimerFiresAfterFourLetters) {
    type(QStringLiteral("ven"));
    EXPECT_FALSE(form.SearchTimer()->isActive());
    type(QStringLiteral("vent"));
    EXPECT_TRUE(form.SearchTimer()->isActive());
    EXPECT_EQ(m_library->SearchModel()->rowCount(), 0);
    // Stands in for the timer's signal; the handler stops the timer itself, which the next line
    // checks.
    form.SearchTimerTimer();
    EXPECT_FALSE(form.SearchTimer()->isActive());
    EXPECT_EQ(label(), QStringLiteral("2 Symbole gefunden"));
    EXPECT_TRUE(okEnabled());
    type(QStringLiteral("ven"));
    EXPECT_EQ(label(), QString());
    EXPECT_FALSE(okEnabled());
    EXPECT_EQ(m_library->SearchModel()->rowCount(), 0);
}

// With "ventil 3/2" the AND button gives one hit and the label uses the singular. Clicking OR only
// starts the timer, so the label changes to two hits after the handler has run. Zero takes the
// plural and disables Insert.
TEST_F(PartSearchWindow, CountsOneHitAndNoHitAndTheRadioButtonsSearchAgain) {
    type(QStringLiteral("ventil 3/2"));
    form.SearchTimerTimer();
    EXPECT_EQ(label(), QStringLiteral("1 Symbol gefunden"));
    form.SeekORRadioButton()->click();
    EXPECT_TRUE(form.SearchTimer()->isActive());
    form.SearchTimerTimer();
    EXPECT_EQ(label(), QStringLiteral("2 Symbole gefunden"));
    type(QStringLiteral("Zylinder"));
    form.SearchTimerTimer();
    EXPECT_EQ(label(), QStringLiteral("0 Symbole gefunden"));
    EXPECT_FALSE(okEnabled());
    form.CancelSearchButton()->click();
    EXPECT_EQ(form.SeekEdit()->text(), QString());
    EXPECT_EQ(label(), QString());
}

// "drossel" has two hits, rows 0 and 1. The first Down goes to row 1, the second stays there
// because it is the last row, and PageUp returns to row 0. The caret was put at 3 beforehand, so a
// key that also reached the edit would show as a moved caret.
TEST_F(PartSearchWindow, TheCursorKeysMoveTheResultWhileTheEditKeepsItsCaret) {
    type(QStringLiteral("drossel"));
    form.SearchTimerTimer();
    form.SeekEdit()->setCursorPosition(3);
    const auto row = [this] { return form.SearchGrid()->currentIndex().row(); };
    EXPECT_EQ(row(), 0);
    press(form.SeekEdit(), Qt::Key_Down);
    EXPECT_EQ(row(), 1);
    press(form.SeekEdit(), Qt::Key_Down);
    EXPECT_EQ(row(), 1);
    press(form.SeekEdit(), Qt::Key_PageUp);
    EXPECT_EQ(row(), 0);
    EXPECT_EQ(form.SeekEdit()->cursorPosition(), 3);
}

TEST_F(PartSearchWindow, FindsFolderPathsByIdAndNothingForAnUnknownOne) {
    EXPECT_EQ(form.PathOf(1), QStringLiteral("/Nutzerbibliothek"));
    EXPECT_EQ(form.PathOf(2), QStringLiteral("/Nutzerbibliothek/Ventile"));
    EXPECT_EQ(form.PathOf(3), QString());
    type(QStringLiteral("Drossel"));
    // The test sets no calculator itself; the path in the model shows that the form has hooked its
    // own lookup into it.
    form.SearchTimerTimer();
    TLibrarySearchModel* model = m_library->SearchModel();
    EXPECT_EQ(model->data(model->index(0, model->PathColumn())).toString(),
              QStringLiteral("/Nutzerbibliothek/Ventile"));
}

TEST_F(PartSearchWindow, DrawsEachHitWithItsNameItsPathAndItsPreview) {
    form.resize(394, 440);
    type(QStringLiteral("Drossel"));
    form.SearchTimerTimer();
    const QImage image = form.SearchGrid()->viewport()->grab().toImage();
    const int rowHeight = form.SearchGrid()->verticalHeader()->defaultSectionSize();
    // Name and path in the top 42 pixels of the first row, the status dot of a text that is no symbol red.
    int red = 0;
    int ink = 0;
    // The smaller of the two heights keeps pixelColor inside the image if the viewport is lower
    // than one row.
    for (int y = 0; y < std::min(rowHeight, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Both counters add 1 for each pixel that passes. Pure red has a lightness of about
            // 127, above the limit of 100, so the status dot cannot count as ink of the name or
            // path.
            red += colour == QColor(0xFF, 0, 0);
            ink += y < 42 && colour.lightness() < 100;
        }
    }
    EXPECT_GT(red, 4);
    EXPECT_GT(ink, 20);
}

// --- the modal search ---

class ModalSearch : public PartSearch {
protected:
    // Runs the search with the answer; checks that the query is closed and unhooked afterwards.
    bool run(const std::function<void(TPartSearchForm*)>& answer) {
        // The answer is set up before the call, because ShowPartSearch returns only after the
        // dialog was closed, and the answer is what closes it.
        AnswerModalDialog<TPartSearchForm> modal([&](TPartSearchForm* form) { answer(form); });
        const bool result = ShowPartSearch(nullptr, m_library.get(), content, paths());
        modal.Wait();
        // These checks run for each way out of the dialog: insert, double click, cancel and a
        // failed search.
        EXPECT_FALSE(m_library->SearchModel()->query().isActive());
        EXPECT_EQ(m_library->SearchModel()->rowCount(), 0);
        EXPECT_FALSE(m_library->SearchModel()->HasPathCalculator());
        return result;
    }
    static void search(TPartSearchForm* form, const QString& text) {
        form->SeekEdit()->setText(text);
        form->SearchTimerTimer();
    }
    // Sends the view's signal and then the button release that ends a real double click. Without
    // hits the current index is invalid, which is the case the form has to ignore.
    static void doubleClick(TPartSearchForm* form) {
        QTableView* grid = form->SearchGrid();
        grid->doubleClicked(grid->currentIndex());
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &release);
    }

    // Starts with a text no entry has, so that an empty string after Cancel proves that the call
    // overwrote it.
    QString content = QStringLiteral("stale");
};

// "ventil" finds "3/2-Wegeventil" in row 0 and "5/2-Wegeventil" in row 1; choosing row 1 shows
// that the selected row counts and not simply the first.
TEST_F(ModalSearch, InsertAnswersTheChosenHitsDrawingText) {
    EXPECT_TRUE(run([](TPartSearchForm* form) {
        search(form, QStringLiteral("ventil"));
        form->SearchGrid()->selectRow(1);
        form->OkButton()->click();
    }));
    EXPECT_EQ(content, QStringLiteral("text of 5/2-Wegeventil"));
}

TEST_F(ModalSearch, ADoubleClickOnAHitInserts) {
    EXPECT_TRUE(run([](TPartSearchForm* form) {
        // The single hit becomes the current row by the search itself, so the double click needs
        // no selection before it.
        search(form, QStringLiteral("ölbe"));
        doubleClick(form);
    }));
    EXPECT_EQ(content, QStringLiteral("text of Ölbehälter"));
}

TEST_F(ModalSearch, ADoubleClickOnNoHitDoesNothingAndCancelAnswersNothing) {
    bool stillOpen = false;
    EXPECT_FALSE(run([&](TPartSearchForm* form) {
        search(form, QStringLiteral("Zylinder"));
        doubleClick(form);
        // Noted inside the answer, because after Cancel the dialog is closed in any case.
        stillOpen = form->isVisible();
        form->CancelButton()->click();
    }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(content, QString());
}

TEST_F(ModalSearch, AFailingSearchIsReportedAndTheQueryStillClosed) {
    // Without its table the search has to fail when the handler runs.
    m_library->ExecSQL(QStringLiteral("drop table Catalogue"));
    EXPECT_FALSE(run([](TPartSearchForm* form) {
        form->SeekEdit()->setText(QStringLiteral("ventil"));
        // The guard turns the exception into an error box, so the answer goes on and can still
        // cancel the dialog.
        GuardEvent([form] { form->SearchTimerTimer(); });
        form->CancelButton()->click();
    }));
    EXPECT_EQ(boxes().Texts("ShowError").size(), 1);
    EXPECT_EQ(content, QString());
}

} // namespace
