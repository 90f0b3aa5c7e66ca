#include "tests/ui/UiTestEnvironment.h"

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

TEST_F(SplashTest, HidesNotBefore3000MsAfterItsCreation) {
    splash->show();
    now += 1200;
    splash->HideWhenDue();
    EXPECT_TRUE(splash->isVisible());
    ASSERT_TRUE(splash->HideTimer().isActive());
    EXPECT_EQ(splash->HideTimer().interval(), 1800);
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

} // namespace
