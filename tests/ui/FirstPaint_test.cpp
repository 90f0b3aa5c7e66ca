/*
 * Checks an action deferred to a window's first paint and a thread pool held at one thread until
 * then. The windows count their own paint events, so a case can tell how much was painted when the
 * action ran. The pool is global, so its size is read before it is narrowed and compared
 * afterwards.
 */
#include "ui/FirstPaint.h"

#include "tests/ui/UiTestEnvironment.h"

#include <QThreadPool>
#include <QWidget>
#include <memory>

namespace {

// A window that counts its paint events and what the action saw of them.
class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(FirstPaint, TheActionRunsOnceAfterTheFirstPaintOfTheWindowAndItsChildren) {
    CountingWindow window;
    auto* child = new CountingWindow;
    child->setParent(&window);
    child->setGeometry(10, 10, 50, 50);
    window.resize(200, 100);
    int calls = 0;
    // Starts at -1 so that an action that never ran differs from one that ran before painting,
    // which would leave 0.
    int windowPaintsSeen = -1;
    int childPaintsSeen = -1;
    CallAfterNextPaint(&window, [&] {
        ++calls;
        windowPaintsSeen = window.paints;
        childPaintsSeen = child->paints;
    });
    EXPECT_EQ(calls, 0) << "not before the window is shown";
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return calls > 0; }, 5000));
    EXPECT_EQ(windowPaintsSeen, 1);
    EXPECT_EQ(childPaintsSeen, 1);
    window.repaint();
    // Gives an action queued a second time the chance to run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

TEST(FirstPaint, TheFillsShareOneThreadUntilTheFirstPaintAndThePoolIsWholeAfterIt) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    CountingWindow window;
    window.resize(200, 100);
    FillWithOneThreadUntilFirstPaint(&window);
    EXPECT_EQ(pool->maxThreadCount(), 1);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return pool->maxThreadCount() == threads; }, 5000));
    EXPECT_EQ(window.paints, 1);
}

TEST(FirstPaint, AWindowFreedBeforeItsFirstPaintGivesThePoolItsSizeBack) {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    auto window = std::make_unique<CountingWindow>();
    FillWithOneThreadUntilFirstPaint(window.get());
    window.reset();
    // Checked without waiting: the size must be back as soon as the window is destroyed.
    EXPECT_EQ(pool->maxThreadCount(), threads);
}

} // namespace
