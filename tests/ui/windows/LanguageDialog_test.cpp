// The language list: German first and alone without language files, one item per file otherwise, the
// current language selected; Ok with a file that cannot be loaded leaves the language as it was.

#include "tests/support/WithLocale.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/Localisation.h"
#include "ui/windows/LanguageDialog.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class LanguageDialog : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(folder()));
        m_localisation = std::make_unique<TLocalisation>(folder());
    }
    void TearDown() override {
        m_form.reset();
        m_localisation.reset();
        UiTest::TearDown();
    }
    QString folder() const { return home(QStringLiteral("languages")); }
    void addFile(const QString& name) {
        QFile file(folder() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a translation");
    }
    TLanguageDialogForm& open() {
        m_form.reset(TBaseForm::Create<TLanguageDialogForm>(nullptr, m_localisation.get()));
        return *m_form;
    }
    // The items as "name=id", the selected one marked with "*".
    QStringList items() const {
        QStringList result;
        const QListWidget* list = m_form->LanguageListBox();
        for (int row = 0; row < list->count(); ++row)
            result.append((row == list->currentRow() ? QStringLiteral("*") : QString()) +
                          list->item(row)->text() + QLatin1Char('=') +
                          list->item(row)->data(Qt::UserRole).toString());
        return result;
    }

    std::unique_ptr<TLocalisation> m_localisation;
    std::unique_ptr<TLanguageDialogForm> m_form;
};

QString nativeName(const char* code) {
    return QLocale(QString::fromLatin1(code)).nativeLanguageName();
}

struct ListCase {
    QStringList files;
    QStringList expected;
};

class LanguageList : public LanguageDialog, public testing::WithParamInterface<ListCase> {};

TEST_P(LanguageList, HoldsGermanFirstAndOneItemPerFile) {
    WithLocale locale{QLocale(QLocale::German)};
    for (const QString& file : GetParam().files)
        addFile(file);
    open();
    EXPECT_EQ(items(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Folders, LanguageList,
                         testing::Values(ListCase{{}, {"*" + nativeName("de") + "=7"}},
                                         ListCase{{"ZEL.en.qm", "ZEL.fr.qm", "other.qm"},
                                                  {"*" + nativeName("de") + "=7", nativeName("en") + "=9",
                                                   nativeName("fr") + "=12"}}));

TEST_F(LanguageDialog, OkWithAFileThatCannotBeLoadedKeepsTheLanguage) {
    WithLocale locale{QLocale(QLocale::German)};
    addFile(QStringLiteral("ZEL.en.qm"));
    TLanguageDialogForm& form = open();
    form.show();
    form.LanguageListBox()->setCurrentRow(1);
    form.OkButton()->click();
    EXPECT_EQ(m_localisation->CurrentCode(), QStringLiteral("de"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
}

TEST_F(LanguageDialog, OkOnTheCurrentLanguageChangesNothing) {
    WithLocale locale{QLocale(QLocale::German)};
    TLanguageDialogForm& form = open();
    form.show();
    form.OkButton()->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(m_localisation->CurrentCode(), QStringLiteral("de"));
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

} // namespace
