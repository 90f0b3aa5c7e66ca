#include "cad/routines/Colors.h"
#include "cad/utils/Utils.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/windows/InfoForm.h"
#include "ui/windows/SettingsWindows.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <memory>

namespace {

class InfoTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_locale = QLocale();
        UiServices().AddressOpener = [this](const QString& address) { m_opened.append(address); };
        RegisterSettingsWindows();
    }
    void TearDown() override {
        m_form.reset();
        UiServices().AddressOpener = {};
        QLocale::setDefault(m_locale);
        UiServices().MainWindow = {};
        UiTest::TearDown();
    }

    TInfoForm* open() {
        m_form.reset(TBaseForm::Create<TInfoForm>(nullptr));
        return m_form.get();
    }
    static void click(QWidget* widget, Qt::MouseButton button) {
        const QPointF centre = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), button,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &press);
        QCoreApplication::sendEvent(widget, &release);
    }

    QLocale m_locale;
    QStringList m_opened;
    std::unique_ptr<TInfoForm> m_form;
};

TEST_F(InfoTest, EveryControlNamedBlueIsDrawnInTheBlueOfTheWindow) {
    TInfoForm* form = open();
    const QColor blue = ColorToQColor(TInfoForm::BlueLabelColor);
    EXPECT_EQ(blue, QColor(0x00, 0x57, 0x9C));
    int blueControls = 0;
    for (const QWidget* control : form->findChildren<QWidget*>()) {
        const bool named = control->objectName().contains(QLatin1String("Blue"));
        blueControls += named;
        if (named)
            EXPECT_EQ(control->palette().color(QPalette::WindowText), blue)
                << control->objectName().toStdString();
        else
            EXPECT_NE(control->palette().color(QPalette::WindowText), blue)
                << control->objectName().toStdString();
    }
    EXPECT_GE(blueControls, 1);
    EXPECT_EQ(form->VersionLabel()->objectName(), QStringLiteral("BlueVersionLabel"));
}

TEST_F(InfoTest, TheVersionLabelShowsTheProgramsVersion) {
    TInfoForm* form = open();
    ASSERT_FALSE(GetExeVersion().isEmpty());
    EXPECT_EQ(form->VersionLabel()->text(), QStringLiteral("Version: ") + GetExeVersion());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Info"));
}

TEST_F(InfoTest, AClickOnTheAddressOpensItWithTheSchemeOfTheLanguage) {
    struct Case {
        QLocale::Language language;
        QString address;
    };
    const Case cases[] = {{QLocale::German, TInfoForm::GermanHomeAddress},
                          {QLocale::English, TInfoForm::EnglishHomeAddress},
                          {QLocale::French, TInfoForm::EnglishHomeAddress}};
    ASSERT_NE(TInfoForm::GermanHomeAddress, TInfoForm::EnglishHomeAddress);
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        QLocale::setDefault(QLocale(c.language));
        m_opened.clear();
        TInfoForm* form = open();
        EXPECT_EQ(form->HomeLabel()->text(), c.address);
        EXPECT_FALSE(c.address.contains(QLatin1String("://")));
        click(form->HomeLabel(), Qt::RightButton);
        EXPECT_TRUE(m_opened.isEmpty());
        click(form->HomeLabel(), Qt::LeftButton);
        EXPECT_EQ(m_opened, QStringList{QStringLiteral("http://") + c.address});
    }
}

TEST_F(InfoTest, TheCommandShowsTheWindowUntilSchliessenIsPressed) {
    bool shown = false;
    AnswerModalDialog<TInfoForm> answer([&](TInfoForm* form) {
        shown = form->isVisible();
        QPushButton* close = form->findChild<QPushButton*>(QStringLiteral("CloseButton"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), QStringLiteral("Schließen"));
        close->click();
    });
    UiServices().MainWindow.Info(nullptr);
    answer.Wait();
    EXPECT_TRUE(shown);
}

} // namespace
