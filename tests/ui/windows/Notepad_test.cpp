// The notepad over the notes of a user library that the test makes: the search strip with its two ways,
// the question on "&Schließen" and Escape, the close box that stores a pending change instead of losing it
// (and stays open for a note without a title), and the navigator that posts before it moves.

#include "tests/support/ui/UserInput.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/library/LibraryDataModules.h"
#include "ui/windows/NotepadForm.h"
#include "ui/windows/RichText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>

namespace {

const QString noteTitleMessage = QStringLiteral("Bitte geben Sie einen Titel ein!");
const QString saveQuestion = QString::fromUtf8("Änderungen speichern?");

class Notepad : public UiTest {
protected:
    // The order matters: the folder must exist before the library is opened in it, and the notes
    // can be inserted only into an open library.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("userlib"))));
        m_library = std::make_unique<TZelUserLibraryDataModule>(nullptr, home(QStringLiteral("userlib")));
        ASSERT_TRUE(m_library->Open(false));
        m_library->OpenQueries();
        // The three notes differ in content: RTF with a font table, an escaped umlaut and a
        // paragraph break; plain text without markup; and no content. The search and storage tests
        // rely on these differences.
        addNote(QStringLiteral("Einkauf"), QString::fromUtf8("{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}"
                                                             "Neues \\'d6l kaufen\\par Filter}"));
        addNote(QStringLiteral("Wartung"), QStringLiteral("nur Text"));
        addNote(QString::fromUtf8("Ölwechsel"), QString());
        // The notes were inserted by SQL past the table model, so the model has to read its rows
        // again before a form uses it.
        m_library->NoteBookTable()->select();
    }
    // The form works on the library through a plain pointer, so it must be destroyed first.
    void TearDown() override {
        m_form.reset();
        m_library.reset();
        UiTest::TearDown();
    }

    // A null string is stored as SQL NULL, an empty but non-null one as an empty text. The third
    // note of SetUp() takes the NULL way.
    void addNote(const QString& title, const QString& content) {
        m_library->ExecSQL(QStringLiteral("insert into NoteBook (Description, Content) values (?, ?)"),
                           {title, content.isNull() ? QVariant(QMetaType::fromType<QString>()) : content});
    }
    TNotepadForm& open() {
        m_form.reset(TBaseForm::Create<TNotepadForm>(nullptr, m_library.get()));
        m_form->show();
        return *m_form;
    }
    // The titles in the list, in order.
    QStringList listed() const {
        // Read from the list's own model, so the result is what the user sees after a search or a
        // deletion, not what the database holds.
        QStringList titles;
        const QAbstractItemModel* model = m_form->DescriptionGrid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            titles.append(model->index(row, m_form->DescriptionGrid()->modelColumn()).data().toString());
        return titles;
    }
    // The stored notes as "title=plain text", by id.
    QStringList stored() {
        // A query of its own reads the database, so a change that the form has not posted yet does
        // not appear here. Content is reduced to plain text, which keeps the expected values free
        // of markup.
        QStringList notes;
        QSqlQuery query(m_library->Database());
        EXPECT_TRUE(query.exec(QStringLiteral("select Description, Content from NoteBook order by ID")));
        while (query.next())
            notes.append(query.value(0).toString() + QLatin1Char('=') +
                         RichTextToPlainText(query.value(1).toString()));
        return notes;
    }
    // Nothing is expected of the text or the radio button alone; the click on the button is what
    // starts the search.
    void search(const QString& text, bool all) {
        m_form->SeekEdit()->setText(text);
        (all ? m_form->SeekAllRadioButton() : m_form->SeekWithinTitleRadioButton())->setChecked(true);
        m_form->StartSearchButton()->click();
    }
    // Types into the title of the current note as the user does.
    void retitle(const QString& title) {
        // The old title is removed and the new one typed as input, so that the form notices an
        // edit. With an empty title only the removal is left, which makes a pending note without a
        // title.
        m_form->DescriptionEdit()->selectAll();
        m_form->DescriptionEdit()->del();
        TypeInto(m_form->DescriptionEdit(), title);
    }
    void navigate(TNotepadForm::TNavigateButton button) { m_form->NavigatorButton(button)->click(); }

    std::unique_ptr<TZelUserLibraryDataModule> m_library;
    std::unique_ptr<TNotepadForm> m_form;
};

// A freshly opened form has nothing to post: it is not editing and the post button is disabled.
// The content shows the decoded RTF, with \'d6 as "Ö" and \par as a line break.
TEST_F(Notepad, OpensOnTheFirstNote) {
    TNotepadForm& form = open();
    EXPECT_TRUE(form.OkButton()->isHidden());
    EXPECT_EQ(form.CancelButton()->text(), QString::fromUtf8("&Schließen"));
    EXPECT_EQ(listed(), (QStringList{"Einkauf", "Wartung", QString::fromUtf8("Ölwechsel")}));
    EXPECT_EQ(form.CurrentRow(), 0);
    EXPECT_EQ(form.DescriptionEdit()->text(), QStringLiteral("Einkauf"));
    EXPECT_EQ(form.ContentRichEdit()->toPlainText(), QString::fromUtf8("Neues Öl kaufen\nFilter"));
    EXPECT_FALSE(form.IsEditing());
    EXPECT_FALSE(form.NavigatorButton(TNotepadForm::nbPost)->isEnabled());
}

// The flag "all" picks the search through title and content; false limits it to the title. The
// name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct NotepadSearchCase {
    const char* name;
    QString text;
    bool all;
    QStringList expected;
};

class NotepadSearch : public Notepad, public testing::WithParamInterface<NotepadSearchCase> {};

TEST_P(NotepadSearch, KeepsTheNotesThatContainTheText) {
    open();
    search(GetParam().text, GetParam().all);
    EXPECT_EQ(listed(), GetParam().expected);
    // Cancelling brings back the three notes but leaves the search text in its field, ready for
    // another try.
    m_form->CancelSearchButton()->click();
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(m_form->SeekEdit()->text(), GetParam().text);
}

// Matching ignores case, also for umlauts: "öl" finds the title "Ölwechsel" and, with the content
// included, "Neues Öl kaufen" too. It works on the plain text: "PAR" occurs only in the \par mark
// and "tahoma" only in the font table, so neither finds a note, while "kaufen\nfil" matches across
// the paragraph break. An empty text matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotepadSearch,
    testing::Values(
        NotepadSearchCase{"EmptyTextHidesAll", "", false, {}},
        NotepadSearchCase{"EmptyTextHidesAllInContentToo", "", true, {}},
        NotepadSearchCase{"TitleOnly", QString::fromUtf8("öl"), false, {QString::fromUtf8("Ölwechsel")}},
        NotepadSearchCase{
            "UmlautInTheContent", QString::fromUtf8("öl"), true, {"Einkauf", QString::fromUtf8("Ölwechsel")}},
        NotepadSearchCase{"PlainContent", "TEXT", true, {"Wartung"}},
        NotepadSearchCase{"MarkupNeverMatches", "PAR", true, {}},
        NotepadSearchCase{"FontTableNeverMatches", "tahoma", true, {}},
        NotepadSearchCase{"AcrossParagraphs", "kaufen\nfil", true, {"Einkauf"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The stored title is what the database holds after the answer, which for Cancel differs from the
// title still shown in the form.
struct CloseCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool staysOpen;
    QString storedTitle;
};

class NotepadClose : public Notepad, public testing::WithParamInterface<CloseCase> {};

TEST_P(NotepadClose, AsksWhetherToStoreAChange) {
    TNotepadForm& form = open();
    retitle(QStringLiteral("Neuer Titel"));
    ASSERT_TRUE(form.IsEditing());
    // The answer is laid ready before the click, because the question is asked and answered while
    // click() runs.
    boxes().answers = {GetParam().answer};
    form.CancelButton()->click();
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")), QStringList{saveQuestion});
    EXPECT_EQ(form.isVisible(), GetParam().staysOpen);
    // Only the title was edited, so the content must come through unchanged whatever the answer
    // is.
    EXPECT_EQ(stored().value(0), GetParam().storedTitle + QString::fromUtf8("=Neues Öl kaufen\nFilter"));
    // Cancel gives up the closing, not the edit: the typed title stays in its field and is still
    // pending.
    if (GetParam().staysOpen) {
        EXPECT_TRUE(form.IsEditing());
        EXPECT_EQ(form.DescriptionEdit()->text(), QStringLiteral("Neuer Titel"));
    }
}

// Yes stores "Neuer Titel" and closes, No closes with "Einkauf" still stored, and Cancel keeps the
// window open with "Einkauf" stored.
INSTANTIATE_TEST_SUITE_P(Answers, NotepadClose,
                         testing::Values(CloseCase{"Yes", QMessageBox::Yes, false, "Neuer Titel"},
                                         CloseCase{"No", QMessageBox::No, false, "Einkauf"},
                                         CloseCase{"Cancel", QMessageBox::Cancel, true, "Einkauf"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(Notepad, EscapeGoesTheWayOfSchliessen) {
    TNotepadForm& form = open();
    // The text goes in at the start of the content, where the cursor stands after opening; hence
    // "mehr Neues Öl kaufen" below.
    TypeInto(form.ContentRichEdit(), QStringLiteral("mehr "));
    boxes().answers = {QMessageBox::Yes};
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Sent to the form itself and not to the field that was typed into, so the form's own key
    // handling is what gets checked.
    QCoreApplication::sendEvent(&form, &escape);
    EXPECT_EQ(boxes().Texts(QStringLiteral("Ask")), QStringList{saveQuestion});
    EXPECT_FALSE(form.isVisible());
    // QDialog by itself answers Escape with reject(), which would give Rejected and ask nothing.
    // Accepted shows that the key took the way of the button.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(stored().value(0), QString::fromUtf8("Einkauf=mehr Neues Öl kaufen\nFilter"));
}

// The counterpart to the question tests: without an edit, no box of any kind may appear.
TEST_F(Notepad, ClosingWithoutAChangeAsksNothing) {
    TNotepadForm& form = open();
    form.CancelButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// Yes asks for the note to be stored, but a note needs a title. The refusal must stop the closing
// as well, or the typed content would be lost.
TEST_F(Notepad, AnEmptyTitleOnYesKeepsTheWindowOpen) {
    TNotepadForm& form = open();
    navigate(TNotepadForm::nbInsert);
    // The new note is put after the three existing ones, so its row index is 3.
    EXPECT_EQ(form.CurrentRow(), 3);
    EXPECT_TRUE(form.IsEditing());
    TypeInto(form.ContentRichEdit(), QStringLiteral("ohne Titel"));
    boxes().answers = {QMessageBox::Yes};
    form.CancelButton()->click();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList{noteTitleMessage});
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.IsEditing());
    // The new row exists only in the form so far; the database still has three notes.
    EXPECT_EQ(stored().size(), 3);
    TypeInto(form.DescriptionEdit(), QStringLiteral("Jetzt mit Titel"));
    // The second click asks again, so an answer has to be laid ready again. This time the title is
    // there and the note is stored as the fourth, index 3.
    boxes().answers = {QMessageBox::Yes};
    form.CancelButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(stored().value(3), QStringLiteral("Jetzt mit Titel=ohne Titel"));
}

// close() stands for the close box of the window. Unlike the button it stores the edit without a
// question, so the list of boxes must stay empty.
TEST_F(Notepad, TheCloseBoxStoresAPendingChangeWithoutAsking) {
    TNotepadForm& form = open();
    retitle(QStringLiteral("Geschlossen"));
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(boxes().boxes.isEmpty());
    EXPECT_EQ(stored().value(0), QString::fromUtf8("Geschlossen=Neues Öl kaufen\nFilter"));
}

TEST_F(Notepad, TheCloseBoxStaysOpenForANoteWithoutTitle) {
    TNotepadForm& form = open();
    retitle(QString());
    // A false result means that the close event was refused. The message about the title appears,
    // but not the question whether to save.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList{noteTitleMessage});
    EXPECT_TRUE(boxes().Texts(QStringLiteral("Ask")).isEmpty());
    // section() takes the part before the first "=", which is the title. The emptied title never
    // reached the database.
    EXPECT_EQ(stored().value(0).section(QLatin1Char('='), 0, 0), QStringLiteral("Einkauf"));
    // Dropping the edit removes the reason for the refusal, so the next close() goes through.
    form.Navigate(TNotepadForm::nbCancel);
    EXPECT_TRUE(form.close());
}

// Walks through both outcomes of a move with a pending edit: the first post succeeds and the move
// follows, the second is refused and the move is undone.
TEST_F(Notepad, MovingPostsFirstAndARefusedPostKeepsTheNote) {
    TNotepadForm& form = open();
    retitle(QStringLiteral("Einkauf 2"));
    navigate(TNotepadForm::nbNext);
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.DescriptionEdit()->text(), QStringLiteral("Wartung"));
    EXPECT_EQ(stored().value(0).section(QLatin1Char('='), 0, 0), QStringLiteral("Einkauf 2"));
    retitle(QString());
    // Selects the third row directly in the list, so the check covers moves made without the
    // navigator buttons.
    form.DescriptionGrid()->setCurrentIndex(
        form.DescriptionGrid()->model()->index(2, form.DescriptionGrid()->modelColumn()));
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")), QStringList{noteTitleMessage});
    // After the refusal the form and the list must agree on row 1. If the list kept row 2, it
    // would mark a note other than the one being edited.
    EXPECT_EQ(form.CurrentRow(), 1);
    EXPECT_EQ(form.DescriptionGrid()->currentIndex().row(), 1);
    EXPECT_TRUE(form.IsEditing());
    // Cancel restores the stored title, which also frees the navigator to move on: with the empty
    // title still pending, nbLast would be refused like the selection before it.
    navigate(TNotepadForm::nbCancel);
    EXPECT_FALSE(form.IsEditing());
    EXPECT_EQ(form.DescriptionEdit()->text(), QStringLiteral("Wartung"));
    navigate(TNotepadForm::nbLast);
    EXPECT_EQ(form.DescriptionEdit()->text(), QString::fromUtf8("Ölwechsel"));
    navigate(TNotepadForm::nbFirst);
    EXPECT_EQ(form.DescriptionEdit()->text(), QStringLiteral("Einkauf 2"));
}

TEST_F(Notepad, SearchingPostsAPendingChangeFirst) {
    TNotepadForm& form = open();
    retitle(QStringLiteral("Einkauf Milch"));
    // The word "milch" stands only in the title just typed. The search can find it only if the
    // edit is posted before the notes are filtered.
    search(QStringLiteral("milch"), false);
    EXPECT_EQ(listed(), QStringList{"Einkauf Milch"});
    EXPECT_FALSE(form.IsEditing());
}

TEST_F(Notepad, DeleteAndInsertAreStoredAtOnce) {
    TNotepadForm& form = open();
    navigate(TNotepadForm::nbNext);
    // Deletes "Wartung" in row 1; the note after it moves up and becomes the current one.
    navigate(TNotepadForm::nbDelete);
    EXPECT_EQ(listed(), (QStringList{"Einkauf", QString::fromUtf8("Ölwechsel")}));
    EXPECT_EQ(form.DescriptionEdit()->text(), QString::fromUtf8("Ölwechsel"));
    navigate(TNotepadForm::nbInsert);
    TypeInto(form.DescriptionEdit(), QStringLiteral("Neu"));
    navigate(TNotepadForm::nbPost);
    EXPECT_FALSE(form.IsEditing());
    EXPECT_EQ(form.DescriptionEdit()->text(), QStringLiteral("Neu"));
    // Read by id, so the inserted note comes last. "Ölwechsel" has NULL as content and "Neu" was
    // given none, and both read back as an empty text.
    EXPECT_EQ(stored(), (QStringList{QString::fromUtf8("Einkauf=Neues Öl kaufen\nFilter"),
                                     QString::fromUtf8("Ölwechsel="), QStringLiteral("Neu=")}));
}

TEST_F(Notepad, AnUnconnectedLibraryShowsNoNotesAndOffersNothing) {
    // Open() is not called on this module, so the form gets a library without a connection in
    // place of the one from SetUp().
    TZelUserLibraryDataModule unconnected(nullptr, home(QStringLiteral("elsewhere")));
    m_form.reset(TBaseForm::Create<TNotepadForm>(nullptr, &unconnected));
    m_form->show();
    EXPECT_EQ(m_form->CurrentRow(), -1);
    // Runs over the whole button enumeration by number, so a navigator button added before the
    // count is checked as well.
    for (int button = 0; button < TNotepadForm::NavigateButtonCount; ++button)
        EXPECT_FALSE(m_form->NavigatorButton(TNotepadForm::TNavigateButton(button))->isEnabled()) << button;
    // Searching and closing must also work without a connection: neither may bring up a message.
    search(QStringLiteral("x"), true);
    m_form->CancelButton()->click();
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_TRUE(boxes().boxes.isEmpty());
    // The module is a local object and ends with this function, while the form would live on until
    // TearDown(). The form has to go first.
    m_form.reset();
}

} // namespace
