// The dictionary window on a content database that the test makes: the direction follows the locale, the
// letter tabs list by the first letter of the upper-case form, the search box finds any part of an entry
// without regard to case and takes every character literally, and without a readable database the window
// says so once in German and lists nothing, never hanging or staying busy.

#include "tests/support/WithLocale.h"
#include "tests/support/ui/UserInput.h"
#include "tests/ui/content/ContentDatabaseFixture.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/DictionaryDialog.h"
#include "ui/windows/TextWindows.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQueryModel>

namespace {

struct Word {
    QString german;
    QString english;
};

// German entries with their English translations, and each translation pointing back.
const QList<Word> words = {
    {"Apfel", "apple"},
    {"Anschluss", "port"},
    {"Ärger", "trouble"},
    {"3-Wege-Ventil", "3-way valve"},
    {"Ventil", "valve"},
    {"Zylinder", "cylinder"},
    {"Druck 50%", "pressure 50%"},
    {"Kolben_A", "piston_a"},
    {"Schieber 'S'", "slide 'S'"},
    {"Druck 500", "pressure 500"},
    {"KolbenXA", "pistonxa"},
};

class Dictionary : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        { ContentDatabaseWriter writer(databasePath()); }
        writeWords();
        ASSERT_TRUE(module().OpenContentDatabase(true));
    }

    void writeWords() {
        const QString name = QStringLiteral("words");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(databasePath());
            ASSERT_TRUE(database.open());
            const auto add = [&](int language, const QString& item) {
                QSqlQuery query(database);
                query.prepare(
                    QStringLiteral("insert into dictionary (idlang, item, upperitem) values (?, ?, ?)"));
                query.addBindValue(language);
                query.addBindValue(item);
                query.addBindValue(item.toUpper());
                EXPECT_TRUE(query.exec());
                return query.lastInsertId().toInt();
            };
            const auto cross = [&](int from, int to) {
                QSqlQuery query(database);
                query.prepare(QStringLiteral("insert into crossdictionary (iddict1, iddict2) values (?, ?)"));
                query.addBindValue(from);
                query.addBindValue(to);
                EXPECT_TRUE(query.exec());
            };
            for (const Word& word : words) {
                const int german = add(7, word.german);
                const int english = add(9, word.english);
                cross(german, english);
                cross(english, german);
            }
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    TDictionaryDialogForm& open() {
        m_form.reset(TBaseForm::Create<TDictionaryDialogForm>(nullptr, &module()));
        return *m_form;
    }
    void TearDown() override {
        m_form.reset();
        ContentTest::TearDown();
    }

    // The listed pairs as "Item1=Item2".
    QStringList listed() const {
        QSqlQueryModel* query = m_form->DictionaryQuery();
        while (query->canFetchMore())
            query->fetchMore();
        QStringList rows;
        for (int row = 0; row < query->rowCount(); ++row)
            rows.append(query->index(row, 0).data().toString() + QLatin1Char('=') +
                        query->index(row, 1).data().toString());
        return rows;
    }
    QStringList sources() const {
        QStringList items;
        for (const QString& row : listed())
            items.append(row.section(QLatin1Char('='), 0, 0));
        return items;
    }
    void clickTab(const QString& caption) {
        for (QAbstractButton* button : m_form->DictionaryTabControl()->buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        FAIL() << "no tab " << caption.toStdString();
    }
    void type(const QString& text) {
        m_form->SearchEdit()->clear();
        TypeInto(m_form->SearchEdit(), text);
    }

    // The item captioned `caption` in the main window's menu `menuTitle`.
    static QAction* menuItem(TZelMainForm* window, const QString& menuTitle, const QString& caption) {
        for (QAction* menu : window->findChild<QMenuBar*>()->actions()) {
            if (menu->text() != menuTitle || !menu->menu())
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == caption)
                    return item;
            }
        }
        return nullptr;
    }

    std::unique_ptr<TDictionaryDialogForm> m_form;
};

struct DirectionCase {
    QLocale::Language locale;
    QString direction;
    QStringList titles;
    QStringList tabA;
};

class DictionaryDirection : public Dictionary, public testing::WithParamInterface<DirectionCase> {};

TEST_P(DictionaryDirection, FollowsTheLocaleAndOpensOnTabA) {
    WithLocale locale{QLocale(GetParam().locale)};
    TDictionaryDialogForm& form = open();
    EXPECT_TRUE(form.OkButton()->isHidden());
    EXPECT_EQ(form.LanguageComboBox()->count(), 2);
    EXPECT_EQ(form.LanguageComboBox()->currentText(), GetParam().direction);
    EXPECT_EQ(form.SelectedTab(), QStringLiteral("A"));
    EXPECT_EQ(listed(), GetParam().tabA);
    const QSqlQueryModel* query = form.DictionaryQuery();
    EXPECT_EQ(query->headerData(0, Qt::Horizontal).toString(), GetParam().titles.value(0));
    EXPECT_EQ(query->headerData(1, Qt::Horizontal).toString(), GetParam().titles.value(1));
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DictionaryDirection,
    testing::Values(
        DirectionCase{QLocale::German,
                      "Deutsch - Englisch",
                      {"Deutsch ", " Englisch"},
                      {"Anschluss=port", "Apfel=apple"}},
        DirectionCase{QLocale::English, "Englisch - Deutsch", {"Englisch ", " Deutsch"}, {"apple=Apfel"}},
        DirectionCase{QLocale::French, "Englisch - Deutsch", {"Englisch ", " Deutsch"}, {"apple=Apfel"}}));

TEST_F(Dictionary, UmlautsAndDigitsAreListedOnlyUnderTheStar) {
    WithLocale locale{QLocale(QLocale::German)};
    open();
    const QStringList all = {"3-Wege-Ventil", "Anschluss",    "Apfel",  "Druck 50%", "Druck 500", "KolbenXA",
                             "Kolben_A",      "Schieber 'S'", "Ventil", "Zylinder",  "Ärger"};
    struct Case {
        QString tab;
        QStringList expected;
    };
    for (const Case& c : {Case{"A", {"Anschluss", "Apfel"}}, Case{"D", {"Druck 50%", "Druck 500"}},
                          Case{"Z", {"Zylinder"}}, Case{"Q", {}}, Case{"*", all}}) {
        clickTab(c.tab);
        EXPECT_EQ(sources(), c.expected) << c.tab.toStdString();
    }
}

TEST_F(Dictionary, SearchTabsAndDirectionResetEachOther) {
    WithLocale locale{QLocale(QLocale::German)};
    TDictionaryDialogForm& form = open();
    type(QStringLiteral("ven"));
    EXPECT_EQ(form.SelectedTab(), QStringLiteral("*"));
    EXPECT_EQ(sources(), (QStringList{"3-Wege-Ventil", "Ventil"}));
    clickTab(QStringLiteral("K"));
    EXPECT_TRUE(form.SearchEdit()->text().isEmpty());
    EXPECT_EQ(sources(), (QStringList{"KolbenXA", "Kolben_A"}));
    type(QStringLiteral("valve"));
    EXPECT_TRUE(sources().isEmpty());
    form.LanguageComboBox()->setCurrentIndex(1);
    EXPECT_TRUE(form.SearchEdit()->text().isEmpty());
    EXPECT_EQ(form.SelectedTab(), QStringLiteral("*"));
    EXPECT_EQ(listed().size(), words.size());
    clickTab(QStringLiteral("P"));
    EXPECT_EQ(sources(), (QStringList{"pistonxa", "piston_a", "port", "pressure 50%", "pressure 500"}));
    form.LanguageComboBox()->setCurrentIndex(0);
    EXPECT_EQ(form.SelectedTab(), QStringLiteral("P"));
    EXPECT_TRUE(sources().isEmpty());
    EXPECT_FALSE(form.Busy());
}

struct SearchCase {
    QString text;
    QStringList expected;
};

class DictionarySearch : public Dictionary, public testing::WithParamInterface<SearchCase> {};

TEST_P(DictionarySearch, TakesEveryCharacterLiterally) {
    WithLocale locale{QLocale(QLocale::German)};
    open();
    type(GetParam().text);
    EXPECT_EQ(sources(), GetParam().expected);
    EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Texts, DictionarySearch,
                         testing::Values(SearchCase{"'", {"Schieber 'S'"}},
                                         SearchCase{"'s'", {"Schieber 'S'"}}, SearchCase{"%", {"Druck 50%"}},
                                         SearchCase{"50%", {"Druck 50%"}}, SearchCase{"_", {"Kolben_A"}},
                                         SearchCase{"n_a", {"Kolben_A"}},
                                         SearchCase{QString::fromUtf8("ä"), {QString::fromUtf8("Ärger")}},
                                         SearchCase{QString::fromUtf8("ÄRG"), {QString::fromUtf8("Ärger")}},
                                         SearchCase{"\"", {}},
                                         SearchCase{"'; drop table dictionary; --", {}}));

TEST_F(Dictionary, AnEmptySearchListsEveryEntryOfTheDirection) {
    WithLocale locale{QLocale(QLocale::German)};
    TDictionaryDialogForm& form = open();
    type(QStringLiteral("zyl"));
    ASSERT_EQ(sources(), QStringList{"Zylinder"});
    form.SearchEdit()->clear();
    EXPECT_EQ(listed().size(), words.size());
    EXPECT_EQ(form.SelectedTab(), QStringLiteral("*"));
}

TEST_F(Dictionary, ClosingClosesTheQuery) {
    WithLocale locale{QLocale(QLocale::German)};
    TDictionaryDialogForm& form = open();
    form.show();
    ASSERT_FALSE(listed().isEmpty());
    form.CancelButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(module().DictionaryQuery()->rowCount(), 0);
}

const QString unavailable =
    QStringLiteral("Das Wörterbuch ist nicht verfügbar: die Inhaltsdatenbank fehlt oder ist nicht lesbar.");

// The German message once, as the window opens, then an empty list whatever the user does; the engine's
// text never reaches the user.
struct UnavailableCase {
    const char* name;
    const char* droppedTable; // null: the database is not open at all
};

class DictionaryUnavailable : public Dictionary, public testing::WithParamInterface<UnavailableCase> {};

TEST_P(DictionaryUnavailable, SaysSoOnceAndListsNothing) {
    WithLocale locale{QLocale(QLocale::German)};
    module().CloseContentDatabase();
    ASSERT_TRUE(QFile::remove(databasePath()));
    if (GetParam().droppedTable) {
        writeDatabaseWithout(QString::fromLatin1(GetParam().droppedTable));
        ASSERT_TRUE(module().OpenContentDatabase(true));
    }
    TDictionaryDialogForm& form = open();
    EXPECT_EQ(errors(), QStringList(unavailable));
    EXPECT_FALSE(form.Available());
    clickTab(QStringLiteral("B"));
    type(QStringLiteral("a"));
    form.LanguageComboBox()->setCurrentIndex(1);
    clickTab(QStringLiteral("*"));
    EXPECT_EQ(errors(), QStringList(unavailable));
    EXPECT_EQ(boxes().boxes.size(), 1);
    EXPECT_FALSE(form.Busy());
    EXPECT_TRUE(listed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Databases, DictionaryUnavailable,
                         testing::Values(UnavailableCase{"NotOpen", nullptr},
                                         UnavailableCase{"WithoutDictionary", "dictionary"},
                                         UnavailableCase{"WithoutCrossDictionary", "crossdictionary"}),
                         CaseName());

// A table lost while the window is open: the same message once, through the central handler.
TEST_F(Dictionary, ADatabaseThatFailsLaterSaysSoOnce) {
    WithLocale locale{QLocale(QLocale::German)};
    TDictionaryDialogForm& form = open();
    ASSERT_FALSE(listed().isEmpty());
    {
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        database.setDatabaseName(databasePath());
        ASSERT_TRUE(database.open());
        EXPECT_TRUE(QSqlQuery(database).exec(QStringLiteral("drop table crossdictionary")));
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    clickTab(QStringLiteral("B"));
    clickTab(QStringLiteral("C"));
    type(QStringLiteral("a"));
    EXPECT_EQ(errors(), QStringList(unavailable));
    EXPECT_FALSE(form.Busy());
    EXPECT_TRUE(listed().isEmpty());
}

// "Wörterbuch.." in the menu "Extras" of the main window, with the program's own window registry and no
// content database.
TEST_F(Dictionary, TheMenuItemWithoutAContentDatabaseOpensAnEmptyWindowAfterOneMessage) {
    WithLocale locale{QLocale(QLocale::German)};
    const TMainWindowHooks saved = UiServices().MainWindow;
    RegisterTextWindows();
    QFile::remove(databasePath());
    module().CloseContentDatabase();
    TZelMainForm* window = createMainForm();
    ASSERT_TRUE(boxes().boxes.isEmpty()) << "a missing content database says nothing at the start";
    QAction* item = menuItem(window, QStringLiteral("Extras"), QStringLiteral("Wörterbuch.."));
    ASSERT_TRUE(item);
    QStringList atOpening;
    int rows = -1;
    AnswerModalDialog<TDictionaryDialogForm> answer([&](TDictionaryDialogForm* dialog) {
        atOpening = errors();
        for (QAbstractButton* tab : dialog->DictionaryTabControl()->buttons())
            tab->click();
        TypeInto(dialog->SearchEdit(), QStringLiteral("ventil"));
        rows = dialog->DictionaryQuery()->rowCount();
        dialog->CancelButton()->click();
    });
    item->trigger();
    answer.Wait();
    UiServices().MainWindow = saved;
    EXPECT_EQ(atOpening, QStringList(unavailable));
    EXPECT_EQ(errors(), QStringList(unavailable));
    EXPECT_EQ(boxes().boxes.size(), 1);
    EXPECT_EQ(rows, 0);
}

} // namespace
