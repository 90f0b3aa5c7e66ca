// The film window against a fake player, and the real player on the test film (tests/data/content/film.mpg:
// one second of 64 x 48 MPEG-1 video, orange with a blue square, no sound).

#include "tests/support/TestData.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/UiServices.h"
#include "ui/content/MPGViewer.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMediaPlayer>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <map>

namespace {

// Records every call as a word ("Clear", "Inactive", "Active", "Render", "Play", "Pause", "Stop") in a
// list that outlives it.
class FakePlayer : public TFilmPlayer {
public:
    // The log is held by reference and must live longer than the player, because the closing test
    // still reads it after the window has taken the player with it.
    explicit FakePlayer(QStringList& log) : calls(log) {}
    void Clear() override { calls << QStringLiteral("Clear"); }
    void SetActive(bool active) override {
        calls << (active ? QStringLiteral("Active") : QStringLiteral("Inactive"));
    }
    // With refuseAtOnce set, the error callback runs before this call returns, so the window
    // handles the refusal in the middle of its own start command. The callback is tested first
    // because calling an empty one would throw.
    void RenderFile(const QString& path) override {
        calls << QStringLiteral("Render");
        rendered << path;
        if (refuseAtOnce && OnError)
            OnError();
    }
    void Play() override { calls << QStringLiteral("Play"); }
    void Pause() override { calls << QStringLiteral("Pause"); }
    void Stop() override { calls << QStringLiteral("Stop"); }
    // The parent widget owns the returned window, as with any child widget in Qt, so the fake
    // keeps no pointer to it.
    QWidget* VideoWindow(QWidget* parent) override { return new QWidget(parent); }
    qint64 Position() const override { return position; }
    qint64 Duration() const override { return duration; }

    QStringList& calls;
    QStringList rendered;
    // Time does not advance here: position and duration stay at what a test sets, which makes the
    // track bar's value exactly predictable.
    qint64 position = 0;
    qint64 duration = 0;
    bool refuseAtOnce = false;
};

// Two films; the bytes of film n are "film n".
class FilmContent : public TViewerContent {
public:
    int ContentIdByName(const QString&) override { return 0; }
    void ShowContent(int) override {}
    QList<TMainDataModule::TFilm> Films() override { return films; }
    // On failure the three output arguments stay untouched. The default of 0 for unreadable
    // matches neither film 1 nor film 2, so both can be read until a test sets one of their
    // numbers.
    bool LoadContent(int id, QByteArray& data, int& type, QString& name) override {
        if (id == unreadable)
            return false;
        data = "film " + QByteArray::number(id);
        type = 5;
        name = QStringLiteral("Film %1").arg(id);
        return true;
    }

    // Number order and name order differ: sorted by name, film 2 ("Ventil") comes into row 0 and
    // film 1 ("Zylinder") into row 1. A start without a selection made by the test therefore plays
    // film 2.
    QList<TMainDataModule::TFilm> films{{1, QStringLiteral("Zylinder")}, {2, QStringLiteral("Ventil")}};
    int unreadable = 0;
};

// A file that cannot be opened and an empty one both give an empty array. The tests compare with
// non-empty bytes, so either case fails there.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FilmWindowTest : public UiTest {
protected:
    // The raw pointer is taken before the move, which empties the unique_ptr. It is valid while
    // the services hold this content; a test that puts other content in its place must not use
    // m_content afterwards.
    void SetUp() override {
        UiTest::SetUp();
        auto content = std::make_unique<FilmContent>();
        m_content = content.get();
        UiServices().ViewerContent = std::move(content);
    }
    // The window goes first, while the content and the base environment it was created in still
    // exist.
    void TearDown() override {
        m_window.reset();
        UiServices().ViewerContent = nullptr;
        UiTest::TearDown();
    }
    // Creates the window at the first call, so a test can change m_content before the window sees
    // it. Until then m_player is null, and after m_window.reset() it dangles; a further call would
    // make a new window and a new player writing to the same log.
    TMPGViewerForm* window() {
        if (!m_window) {
            auto player = std::make_unique<FakePlayer>(m_calls);
            m_player = player.get();
            m_window.reset(TBaseForm::Create<TMPGViewerForm>(nullptr, std::move(player)));
        }
        return m_window.get();
    }
    // Gives the captions of the enabled buttons in the fixed order Start, Pause, Stop, so one
    // comparison covers all three. Like any use of window(), it creates the window if there is
    // none.
    QStringList buttons() {
        QStringList enabled;
        for (QPushButton* button :
             {window()->StartButton(), window()->PauseButton(), window()->StopButton()}) {
            if (button->isEnabled())
                enabled << button->text();
        }
        return enabled;
    }

    FilmContent* m_content = nullptr;
    // Declared before m_window and so destroyed after it: the player still writes "Clear" and
    // "Inactive" here while the window closes.
    QStringList m_calls;
    FakePlayer* m_player = nullptr;
    std::unique_ptr<TMPGViewerForm> m_window;
};

TEST_F(FilmWindowTest, OpensIdleOnTheFilmsSortedByName) {
    window()->show();
    QTableWidget* grid = window()->MPegContentGrid();
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Filme"));
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Filme"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Ventil"));
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Zylinder"));
    EXPECT_EQ(window()->State(), TMPGViewerForm::psIdle);
    EXPECT_EQ(buttons(), QStringList({QStringLiteral("Start")}));
    EXPECT_FALSE(window()->HidePanel()->isHidden());
    EXPECT_EQ(window()->VideoWindow1()->size(), QSize(640, 480));
    EXPECT_EQ(window()->TrackBar()->maximum(), 20);
    // Opening and showing the window must leave the player alone; its first call belongs to the
    // first start.
    EXPECT_TRUE(m_player->calls.isEmpty());
}

struct CommandCase {
    std::string name;
    // GoogleTest finds this by the argument's type and prints the name in place of the raw bytes
    // of the struct.
    friend void PrintTo(const CommandCase& testCase, std::ostream* out) { *out << testCase.name; }
    TMPGViewerForm::TPlayerState from;
    // The table writes the command as a number: 1 starts, 2 pauses and 3 stops.
    int command;
    TMPGViewerForm::TPlayerState to;
    QStringList calls;
    QStringList buttons;
};

class FilmCommandTest : public FilmWindowTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(FilmCommandTest, FollowsTheStateTable) {
    using Form = TMPGViewerForm;
    // The states are reached by ordinary commands, not set from outside. For psPaused, for
    // example, the window gets cmStart and then cmPause.
    const std::map<Form::TPlayerState, QList<int>> ways{{Form::psIdle, {}},
                                                        {Form::psPlaying, {Form::cmStart}},
                                                        {Form::psPaused, {Form::cmStart, Form::cmPause}},
                                                        {Form::psStopped, {Form::cmStart, Form::cmStop}}};
    for (int command : ways.at(GetParam().from))
        window()->Command(command);
    // For psIdle the loop above ran no command, so this call creates the window and with it the
    // player that the next line uses. The assertion ends the case if the preparation missed its
    // state.
    ASSERT_EQ(window()->State(), GetParam().from);
    // Drops the calls made on the way to the starting state, so that the comparison below sees
    // those of the tested command alone.
    m_player->calls.clear();
    window()->Command(GetParam().command);
    EXPECT_EQ(window()->State(), GetParam().to);
    EXPECT_EQ(m_player->calls, GetParam().calls);
    EXPECT_EQ(buttons(), GetParam().buttons);
    // The cover is away while a film plays or is paused, and lies over the picture when idle or
    // stopped.
    EXPECT_EQ(window()->HidePanel()->isHidden(),
              GetParam().to == Form::psPlaying || GetParam().to == Form::psPaused);
}

// A start from idle or stopped loads the film anew with these five calls, in this order. A start
// from paused sends a single "Play" and so goes on where the film was.
const QStringList startCalls{"Clear", "Inactive", "Active", "Render", "Play"};
const QStringList onlyStart{"Start"};
const QStringList pauseAndStop{"Pause", "Stop"};
const QStringList startAndStop{"Start", "Stop"};

// Four states times three commands give the twelve rows. A command that does not fit the state,
// such as a pause when stopped, must keep the state and send the player nothing.
INSTANTIATE_TEST_SUITE_P(
    States, FilmCommandTest,
    ::testing::Values(
        CommandCase{"IdleStart", TMPGViewerForm::psIdle, 1, TMPGViewerForm::psPlaying, startCalls,
                    pauseAndStop},
        CommandCase{"IdlePause", TMPGViewerForm::psIdle, 2, TMPGViewerForm::psIdle, {}, onlyStart},
        CommandCase{"IdleStop", TMPGViewerForm::psIdle, 3, TMPGViewerForm::psIdle, {}, onlyStart},
        CommandCase{
            "PlayingStart", TMPGViewerForm::psPlaying, 1, TMPGViewerForm::psPlaying, {}, pauseAndStop},
        CommandCase{
            "PlayingPause", TMPGViewerForm::psPlaying, 2, TMPGViewerForm::psPaused, {"Pause"}, startAndStop},
        CommandCase{
            "PlayingStop", TMPGViewerForm::psPlaying, 3, TMPGViewerForm::psStopped, {"Stop"}, onlyStart},
        CommandCase{
            "PausedStart", TMPGViewerForm::psPaused, 1, TMPGViewerForm::psPlaying, {"Play"}, pauseAndStop},
        CommandCase{"PausedPause", TMPGViewerForm::psPaused, 2, TMPGViewerForm::psPaused, {}, startAndStop},
        CommandCase{
            "PausedStop", TMPGViewerForm::psPaused, 3, TMPGViewerForm::psStopped, {"Stop"}, onlyStart},
        CommandCase{"StoppedStart", TMPGViewerForm::psStopped, 1, TMPGViewerForm::psPlaying, startCalls,
                    pauseAndStop},
        CommandCase{"StoppedPause", TMPGViewerForm::psStopped, 2, TMPGViewerForm::psStopped, {}, onlyStart},
        CommandCase{"StoppedStop", TMPGViewerForm::psStopped, 3, TMPGViewerForm::psStopped, {}, onlyStart}),
    CaseName());

TEST_F(FilmWindowTest, TheButtonsIssueTheCommands) {
    window()->StartButton()->click();
    EXPECT_EQ(window()->State(), TMPGViewerForm::psPlaying);
    window()->PauseButton()->click();
    EXPECT_EQ(window()->State(), TMPGViewerForm::psPaused);
    window()->StartButton()->click();
    EXPECT_EQ(window()->State(), TMPGViewerForm::psPlaying);
    window()->StopButton()->click();
    EXPECT_EQ(window()->State(), TMPGViewerForm::psStopped);
    // The first five words are those of the first start (startCalls). Each of the three later
    // clicks adds exactly one.
    EXPECT_EQ(m_player->calls.mid(5), QStringList({"Pause", "Play", "Stop"}));
    EXPECT_EQ(window()->StartButton()->toolTip(), QStringLiteral("Ausgewählten Film starten"));
    EXPECT_EQ(window()->PauseButton()->toolTip(), QStringLiteral("Film unterbrechen"));
    EXPECT_EQ(window()->StopButton()->toolTip(), QStringLiteral("Film beenden"));
}

TEST_F(FilmWindowTest, TheEndOfAFilmBringsTheCoverBackAndEnablesStart) {
    window()->Command(TMPGViewerForm::cmStart);
    m_player->position = 1000;
    m_player->duration = 1000;
    window()->UpdateTrackBar();
    ASSERT_EQ(window()->TrackBar()->value(), 20);
    // The fake still reports position 1000 of 1000 here, so the 0 expected below has to come from
    // the window resetting the bar, not from reading the player again.
    m_player->OnComplete();
    EXPECT_EQ(window()->State(), TMPGViewerForm::psStopped);
    EXPECT_FALSE(window()->HidePanel()->isHidden());
    EXPECT_EQ(buttons(), onlyStart);
    EXPECT_EQ(window()->TrackBar()->value(), 0);
}

TEST_F(FilmWindowTest, TheTrackBarShowsThePositionInTwentieths) {
    window()->Command(TMPGViewerForm::cmStart);
    m_player->duration = 1000;
    // The value is position times 20 divided by duration, rounded down: 499 * 20 / 1000 is 9.98
    // and gives 9, while 500 gives exactly 10.
    for (auto [position, value] : {std::pair{0, 0}, {499, 9}, {500, 10}, {1000, 20}}) {
        m_player->position = position;
        window()->UpdateTrackBar();
        EXPECT_EQ(window()->TrackBar()->value(), value) << position;
    }
    // A player that does not know the length yet reports 0. The position is still 1000 from the
    // loop, so the bar must go to 0 without a division by the duration.
    m_player->duration = 0;
    window()->UpdateTrackBar();
    EXPECT_EQ(window()->TrackBar()->value(), 0);
}

// Of the first three starts, the second continues a paused film and renders nothing. The first and
// the third render, and both must use the same path.
TEST_F(FilmWindowTest, OneFilmKeepsOneTemporaryFileUntilAnotherFilmOrTheWindowsEnd) {
    window()->Command(TMPGViewerForm::cmStart);
    window()->Command(TMPGViewerForm::cmPause);
    window()->Command(TMPGViewerForm::cmStart);
    window()->Command(TMPGViewerForm::cmStop);
    window()->Command(TMPGViewerForm::cmStart);
    const QString first = window()->FilmFile();
    EXPECT_EQ(m_player->rendered, QStringList({first, first}));
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("ZEL")));
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    // Row 0 holds "Ventil", so the film started without a selection is number 2.
    EXPECT_EQ(fileBytes(first), QByteArray("film 2"));

    window()->Command(TMPGViewerForm::cmStop);
    // Selects "Zylinder", film 1. The next start writes a new file for it, and the file of film 2
    // must be gone by then.
    window()->MPegContentGrid()->setCurrentCell(1, 0);
    window()->Command(TMPGViewerForm::cmStart);
    const QString second = window()->FilmFile();
    EXPECT_NE(second, first);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(fileBytes(second), QByteArray("film 1"));

    // The last file has no successor to replace it, so the window's destruction has to remove it.
    m_window.reset();
    EXPECT_FALSE(QFile::exists(second));
}

TEST_F(FilmWindowTest, ClosingClearsAndDeactivatesThePlayer) {
    window()->Command(TMPGViewerForm::cmStart);
    m_calls.clear();
    m_window.reset();
    // Reads the fixture's list and not m_player->calls, since the player was destroyed together
    // with the window.
    EXPECT_EQ(m_calls, QStringList({"Clear", "Inactive"}));
}

TEST_F(FilmWindowTest, AFilmThePlayerRefusesShowsTheMessageAndStops) {
    window()->Command(TMPGViewerForm::cmStart);
    m_player->OnError();
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList({QStringLiteral("Der Film kann nicht abgespielt werden.")}));
    EXPECT_EQ(window()->State(), TMPGViewerForm::psStopped);
    EXPECT_FALSE(window()->HidePanel()->isHidden());
    EXPECT_EQ(buttons(), onlyStart);
}

TEST_F(FilmWindowTest, AFilmRefusedAtOnceIsNotPlayed) {
    // Called for its side effect: m_player is null until the window exists.
    window();
    m_player->refuseAtOnce = true;
    window()->Command(TMPGViewerForm::cmStart);
    EXPECT_EQ(window()->State(), TMPGViewerForm::psStopped);
    // The error has already moved the window to psStopped when RenderFile returns, so the rest of
    // the start command must not go on to "Play".
    EXPECT_FALSE(m_player->calls.contains(QStringLiteral("Play")));
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")).size(), 1);
    EXPECT_EQ(buttons(), onlyStart);
}

TEST_F(FilmWindowTest, AFilmThatCannotBeReadShowsTheMessageAndStartsNothing) {
    // Film 2 is in row 0, the one a plain start takes. Loading fails before the player is
    // involved, so the state stays psIdle and does not become psStopped as after a refusal by the
    // player.
    m_content->unreadable = 2;
    window()->Command(TMPGViewerForm::cmStart);
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList({QStringLiteral("Der Film kann nicht abgespielt werden.")}));
    EXPECT_EQ(window()->State(), TMPGViewerForm::psIdle);
    EXPECT_TRUE(m_player->calls.isEmpty());
    EXPECT_TRUE(window()->FilmFile().isEmpty());
}

TEST_F(FilmWindowTest, WithoutFilmsStartDoesNothing) {
    m_content->films.clear();
    window()->Command(TMPGViewerForm::cmStart);
    EXPECT_EQ(window()->State(), TMPGViewerForm::psIdle);
    EXPECT_TRUE(m_player->calls.isEmpty());
    // An empty list is no error: not even a message box appears.
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

// Content whose one film is no film.
class BrokenFilmContent : public FilmContent {
public:
    // Loading succeeds here, so the failure arises in the player and not in reading the content.
    bool LoadContent(int, QByteArray& data, int& type, QString& name) override {
        data = "no film at all";
        type = 5;
        name = QStringLiteral("Kaputt");
        return true;
    }
};

TEST_F(FilmWindowTest, TheRealPlayerRefusesWhatIsNoFilmOnce) {
    SelectFilmBackend();
    UiServices().ViewerContent = std::make_shared<BrokenFilmContent>();
    // Without a player argument the window makes its own, real one. m_window is filled directly
    // because window() would put in the fake.
    m_window.reset(TBaseForm::Create<TMPGViewerForm>(nullptr));
    m_window->Command(TMPGViewerForm::cmStart);
    // The real player reports its error from the event loop, some time after the command, so the
    // test waits up to 30 seconds for the state to change.
    ASSERT_TRUE(WaitUntil([&] { return m_window->State() == TMPGViewerForm::psStopped; }, 30000));
    // The list must have exactly one entry, so a second report of the same failure would show
    // here.
    EXPECT_EQ(boxes().Texts(QStringLiteral("ShowError")),
              QStringList({QStringLiteral("Der Film kann nicht abgespielt werden.")}));
    EXPECT_FALSE(m_window->HidePanel()->isHidden());
    EXPECT_TRUE(m_window->StartButton()->isEnabled());
}

// The test film as the content's one film.
class TestFilmContent : public FilmContent {
public:
    // The number is ignored: both rows of the inherited film list lead to the same bytes.
    bool LoadContent(int, QByteArray& data, int& type, QString& name) override {
        data = readTestData(QStringLiteral("content/film.mpg"));
        type = 5;
        name = QStringLiteral("Testfilm");
        return true;
    }
};

// A media backend named in the environment is overruled (Debian's GStreamer one crashes in the film
// window): the window plays with the backend the program ships. CTest runs each test in a process of its
// own, so the backend is chosen when this test makes the first media object.
TEST_F(FilmWindowTest, TheTestFilmPlaysToItsEndWhicheverBackendTheEnvironmentNames) {
    // Has to come before SelectFilmBackend(), which is expected to overrule it.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    SelectFilmBackend();
    UiServices().ViewerContent = std::make_shared<TestFilmContent>();
    m_window.reset(TBaseForm::Create<TMPGViewerForm>(nullptr));
    m_window->Command(TMPGViewerForm::cmStart);
    EXPECT_EQ(m_window->State(), TMPGViewerForm::psPlaying);
    ASSERT_TRUE(WaitUntil([&] { return m_window->State() == TMPGViewerForm::psStopped; }, 30000))
        << "the one-second film did not end within 30 s";
    // Both the end of the film and an error lead to psStopped; the message boxes tell the two
    // apart.
    const QStringList errors = boxes().Texts(QStringLiteral("ShowError"));
    // A machine that cannot play the format skips the test. With ZEL_REQUIRE_MEDIA set to 1 the
    // error counts as a failure.
    if (!errors.isEmpty() && qgetenv("ZEL_REQUIRE_MEDIA") != "1")
        GTEST_SKIP() << "No media backend here plays MPEG-1 program streams";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(m_window->TrackBar()->value(), 0) << "back at the start after the end";
}

// The real player decodes the test film: its first frame reaches the video window's sink.
TEST(FilmPlayer, DeliversTheFirstFrameOfTheTestFilm) {
    SelectFilmBackend();
    QTemporaryFile film(QDir::temp().filePath(QStringLiteral("ZELXXXXXX")));
    ASSERT_TRUE(film.open());
    film.write(readTestData(QStringLiteral("content/film.mpg")));
    // Closing writes out the buffered bytes before the player opens the file by name. The file
    // itself stays until film is destroyed, which happens after the player is gone.
    film.close();
    // The frame outlives the player, and the video window takes the frames on the test's thread: the
    // decoder may hand them over from a thread of its own, also while the player is being destroyed.
    QImage frame;
    QWidget parent;
    TMediaFilmPlayer player;
    auto* video = static_cast<QVideoWidget*>(player.VideoWindow(&parent));
    QObject::connect(video->videoSink(), &QVideoSink::videoFrameChanged, video,
                     [&](const QVideoFrame& videoFrame) {
                         // Keeps the first valid frame and ignores those that follow.
                         if (frame.isNull() && videoFrame.isValid())
                             frame = videoFrame.toImage();
                     });
    bool refused = false;
    // Set before RenderFile(), so that a refusal during that call is not missed.
    player.OnError = [&] { refused = true; };
    player.RenderFile(film.fileName());
    player.Play();
    // The result is not needed: the checks below separate a refusal, which skips, from a timeout,
    // which leaves the frame null and fails.
    WaitUntil([&] { return !frame.isNull() || refused; }, 30000);
    if (refused)
        GTEST_SKIP() << "No media backend here decodes MPEG-1 program streams: "
                     << player.MediaPlayer()->errorString().toStdString();
    ASSERT_FALSE(frame.isNull()) << "no frame within 30 s";
    EXPECT_EQ(frame.size(), QSize(64, 48));
    // A point near the corner lies in the orange, outside the blue square. Lossy compression and
    // colour conversion shift the values, hence the tolerance of 24 per channel around 255, 128,
    // 0.
    const QColor corner = frame.pixelColor(4, 4);
    EXPECT_NEAR(corner.red(), 255, 24);
    EXPECT_NEAR(corner.green(), 128, 24);
    EXPECT_NEAR(corner.blue(), 0, 24);
}

} // namespace
