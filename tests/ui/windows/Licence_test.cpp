// The licence window: the file follows the setting IDLang (never the locale), a file that cannot be read
// gives three lines instead, and the two texts that come with the program lie beside it.

#include "cad/utils/Utils.h"
#include "model/settings/ZelSettings.h"
#include "tests/support/WithLocale.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/LicenseAgreementDialog.h"
#include "ui/windows/TextWindows.h"

#include <QAction>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Compared as a whole with toPlainText(), which separates paragraphs by a newline, so a changed
// word or a missing line break makes the tests fail.
const QString missingText = QString::fromUtf8("Kann die Lizenzvereinbarung nicht finden.\n"
                                              "Ihre Installation scheint unvollständig zu sein.\n"
                                              "Bitte installieren Sie das Programm neu.");

class Licence : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // QFile::open creates a missing file but not a missing folder, so write() depends on this
        // step.
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    // File names are appended to this path without a separator, hence the slash at its end.
    QString folder() const { return home(QStringLiteral("program/")); }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Sets the language first, then builds the dialog on the given folder and reads its text
    // without showing it. The text therefore has to be loaded by the time Create returns.
    QString shown(int idLang, const QString& folder) {
        ZelSettings()->SetIDLang(idLang);
        std::unique_ptr<TLicenseAgreementDialogForm> form(
            TBaseForm::Create<TLicenseAgreementDialogForm>(nullptr, folder));
        // isHidden() rather than isVisible(): a child of a window not yet shown is never visible,
        // so only isHidden() proves that the button itself was hidden.
        EXPECT_TRUE(form->OkButton()->isHidden());
        EXPECT_TRUE(form->RichEdit1()->isReadOnly());
        return form->RichEdit1()->toPlainText();
    }
};

struct LicenceCase {
    int idLang;
    QLocale::Language locale;
    QString expected;
};

class LicenceByLanguage : public Licence, public testing::WithParamInterface<LicenceCase> {};

// Both files are written, so the choice between them is real. The bold group and the escape \'fc,
// which reads as "ü", show that the markup is interpreted and not displayed.
TEST_P(LicenceByLanguage, FollowsIDLangNotTheLocale) {
    WithLocale locale{QLocale(GetParam().locale)};
    write(TLicenseAgreementDialogForm::GermanFileName(), "{\\rtf1 Deutscher {\\b Text} f\\'fcr alle}");
    write(TLicenseAgreementDialogForm::OtherFileName(), "{\\rtf1 English text}");
    EXPECT_EQ(shown(GetParam().idLang, folder()), GetParam().expected);
}

// The locale contradicts the setting in these cases: 7 gives the German text under an English
// locale, 9 and 12 give the other text under a German one.
INSTANTIATE_TEST_SUITE_P(Settings, LicenceByLanguage,
                         testing::Values(LicenceCase{7, QLocale::English,
                                                     QString::fromUtf8("Deutscher Text für alle")},
                                         LicenceCase{9, QLocale::German, "English text"},
                                         LicenceCase{12, QLocale::German, "English text"}));

TEST_F(Licence, AFileThatCannotBeReadGivesThreeLines) {
    // Only the other language's file is there.
    write(TLicenseAgreementDialogForm::OtherFileName(), "{\\rtf1 English text}");
    // With 7 the German file is wanted. The other file lies in the same folder but must not be
    // used as a substitute.
    EXPECT_EQ(shown(7, folder()), missingText);
    // A folder in the file's place cannot be read either.
    ASSERT_TRUE(QDir().mkpath(folder() + TLicenseAgreementDialogForm::GermanFileName()));
    EXPECT_EQ(shown(7, folder()), missingText);
    EXPECT_EQ(shown(9, home(QStringLiteral("nowhere"))), missingText);
}

TEST_F(Licence, TheProgramsOwnTextsLieBesideIt) {
    for (int idLang : {7, 9}) {
        const QString text = shown(idLang, QString());
        EXPECT_NE(text, missingText);
        EXPECT_TRUE(text.contains(QLatin1String("GNU General Public License"))) << text.toStdString();
    }
    EXPECT_TRUE(shown(7, QString()).contains(QString::fromUtf8("Lizenzvereinbarung für ZEL")));
    EXPECT_TRUE(shown(9, GetExePath()).contains(QLatin1String("Licence agreement for ZEL")));
}

TEST_F(Licence, TheMainWindowsCommandsOpenTheTextWindows) {
    // RegisterTextWindows() changes hooks that are shared by the whole process, so they are copied
    // here and put back before the last check.
    const TMainWindowHooks saved = UiServices().MainWindow;
    RegisterTextWindows();
    EXPECT_TRUE(UiServices().MainWindow.Dictionary && UiServices().MainWindow.LicenceAgreement &&
                UiServices().MainWindow.SelectLanguage && UiServices().MainWindow.Notepad);
    ZelSettings()->SetIDLang(9);
    TZelMainForm* window = createMainForm();
    QString text;
    // Set up before the action is triggered, since a modal dialog holds up the caller until it is
    // closed. The text is copied out while the dialog still exists.
    AnswerModalDialog<TLicenseAgreementDialogForm> answer([&](TLicenseAgreementDialogForm* dialog) {
        text = dialog->RichEdit1()->toPlainText();
        dialog->CancelButton()->click();
    });
    window->Action(QStringLiteral("LicenxeAgreementAction"))->trigger();
    answer.Wait();
    UiServices().MainWindow = saved;
    EXPECT_TRUE(text.contains(QLatin1String("Licence agreement for ZEL"))) << text.toStdString();
}

} // namespace
