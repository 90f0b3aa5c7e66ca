#include "tests/ui/UiTestEnvironment.h"

#include <QElapsedTimer>
#include <QEvent>

namespace {

class SplashTest : public UiTest {
protected:
    qint64 now = 1000;
    std::unique_ptr<TSplashForm> splash = std::make_unique<TSplashForm>([this] { return now; });
};

TEST_F(SplashTest, IsFoundByItsNameAndCaption) {
    EXPECT_EQ(splash->objectName(), QStringLiteral("SplashForm"));
    EXPECT_EQ(splash->windowTitle(), QStringLiteral("SplashForm"));
    EXPECT_EQ(splash->size(), QSize(577, 300));
}

// The window shows the start picture that the build drew, whole and unscaled; the picture is the program's
// name on its colours, not an empty image, and the one for screens of double density is there too.
TEST_F(SplashTest, ShowsTheStartPictureTheBuildDrew) {
    const QImage picture = TSplashForm::StartPicture(TSplashForm::StartPicturePath, TSplashForm::ClientSize);
    ASSERT_EQ(picture.size(), QSize(577, 300));
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(0x1f, 0x4e, 0x8c));
    EXPECT_NE(picture.pixelColor(288, 150), picture.pixelColor(5, 150)) << "no title in the middle";
    EXPECT_EQ(
        TSplashForm::StartPicture(TSplashForm::StartPictureDoublePath, TSplashForm::ClientSize * 2).size(),
        QSize(1154, 600));
    EXPECT_TRUE(TSplashForm::StartPicture(TSplashForm::StartPicturePath, QSize(576, 300)).isNull())
        << "pixels of another size are no picture";

    const QImage shown = splash->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, picture);
}

TEST_F(SplashTest, HidesNotBefore3000MsAfterItsCreation) {
    splash->show();
    now += 1200;
    splash->HideWhenDue();
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(splash->HideTimer().isActive());
    EXPECT_EQ(splash->HideTimer().interval(), 1800);
    now += 1800;
    EXPECT_TRUE(WaitUntil([&] { return !splash->isVisible(); }, 5000));
}

// A timer may fire before its clock says the time has come; the window then waits for the rest.
TEST_F(SplashTest, ATimerThatFiresBeforeItsTimeHidesNothing) {
    splash->show();
    now += 2990;
    splash->HideWhenDue();
    EXPECT_EQ(splash->HideTimer().timerType(), Qt::PreciseTimer);
    int fired = 0;
    QObject::connect(&splash->HideTimer(), &QTimer::timeout, [&] { ++fired; });
    ASSERT_TRUE(WaitUntil([&] { return fired > 0; }, 5000));
    EXPECT_TRUE(splash->isVisible()) << "the clock says 2990 ms";
    EXPECT_TRUE(splash->HideTimer().isActive());
    now += 10;
    EXPECT_TRUE(WaitUntil([&] { return !splash->isVisible(); }, 5000));
}

TEST_F(SplashTest, HidesAtOnceAfterALongerStart) {
    splash->show();
    now += 3000;
    splash->HideWhenDue();
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->HideTimer().isActive());
}

TEST_F(SplashTest, QueuesNamesOldestFirstAndTellsTheListener) {
    QStringList told;
    splash->OnFileReceived = [&](TSplashForm* sender) {
        told.append(QString::number(sender->FileNameCount()));
    };
    splash->ReceiveFileName(QStringLiteral("a"));
    splash->ReceiveFileName(QStringLiteral("b"));
    EXPECT_EQ(told, QStringList({"1", "2"}));
    EXPECT_EQ(splash->TakeFileName(), QStringLiteral("a"));
    EXPECT_EQ(splash->TakeFileName(), QStringLiteral("b"));
    EXPECT_EQ(splash->TakeFileName(), QString());
}

// Notes when the window it watches was hidden, measured from the watch's own creation.
class HideWatch : public QObject {
public:
    HideWatch() { m_elapsed.start(); }
    qint64 hiddenAfter = -1;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && hiddenAfter < 0)
            hiddenAfter = m_elapsed.elapsed();
        return false;
    }

private:
    QElapsedTimer m_elapsed;
};

// On the steady clock: the watch starts before the window is made, so it measures at least the window's own
// time, which must reach 3000 ms before the window goes.
using SplashOnTheSteadyClock = UiTest;

TEST_F(SplashOnTheSteadyClock, StaysAtLeastThreeSeconds) {
    HideWatch watch;
    TSplashForm* splash = createSplash();
    splash->installEventFilter(&watch);
    splash->show();
    splash->HideWhenDue();
    ASSERT_TRUE(WaitUntil([&] { return !splash->isVisible(); }, 6000));
    // Both clocks count whole milliseconds from their own start, so they may differ by one.
    EXPECT_GE(watch.hiddenAfter, TSplashForm::ShownAtLeastMs - 1);
}

} // namespace
