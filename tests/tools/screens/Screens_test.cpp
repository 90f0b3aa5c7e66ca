// zel-screens and make_film.sh run as the content build runs them: the pictures of the user guide come from
// filled windows at their sizes, a sample's film has one frame per 40 ms of simulated time that change as
// the circuit works, mark the button held and the active step, and are the same on every run, and the encoded
// film is an MPEG program stream of the asked length.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// ZEL_SAMPLES_DIR has to come from the build as a quoted string literal, because it is joined with
// the file name by literal concatenation inside QStringLiteral. The same holds for ZEL_SCREENS and
// ZEL_MAKE_FILM below.
const QString singleActing = QStringLiteral(ZEL_SAMPLES_DIR "/01-einfachwirkender-zylinder.Zel2");
const QString grafcetSequence = QStringLiteral(ZEL_SAMPLES_DIR "/09-grafcet-ablaufsteuerung.Zel2");

// Names parameterised cases after the "name" member of their parameter.
struct ByName {
    // Being a template, it serves FilmCase and BadCall alike. The names must be unique within a
    // suite and hold only letters, digits and underscores, or GoogleTest rejects them.
    template <class Param> std::string operator()(const testing::TestParamInfo<Param>& testCase) const {
        return testCase.param.name;
    }
};

// The defaults describe a run that failed, so a result counts as good only after run() has filled
// it in.
struct RunResult {
    bool finished = false;
    int exitCode = -1;
    QString errors;
};

// Runs the program with the arguments; a run beyond the bound is killed and reported as unfinished.
RunResult run(const QString& program, const QStringList& arguments) {
    // Four minutes, far below forever but enough that only a hanging program should reach it.
    constexpr int boundMs = 240000;
    QProcess process;
    process.start(program, arguments);
    RunResult result;
    result.finished = process.waitForFinished(boundMs);
    // A program that could not be started lands here too, which is why the tests look at finished
    // before the exit code. The second wait collects the killed process before the QProcess is
    // destroyed.
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A crashed or killed process has no meaningful exit code, so it becomes -1. That also differs
    // from 0, and therefore tests that expect a failure look for the error message as well.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

RunResult screens(const QStringList& arguments) {
    return run(QStringLiteral(ZEL_SCREENS), arguments);
}

// A file that cannot be opened gives the same empty array as an empty file, so callers must check
// the content or the size themselves.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The share of the picture's pixels that have its most frequent colour, and the number of its colours.
struct ColourSpread {
    double commonest = 1;
    int colours = 0;
};

// Counts each colour in a hash and divides the largest count by the number of pixels: 276480 white
// pixels in a 640 x 480 picture (307200 pixels) give 0.9. The picture must not be null, since its
// area is the divisor; both callers check that first.
ColourSpread colourSpread(const QImage& picture) {
    // In RGB32 each pixel is one 32-bit QRgb, which the cast of the scan lines below relies on.
    // Alpha is dropped, so it cannot split one colour into several.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            ++counts[line[x]];
    }
    int most = 0;
    // Iterating a QHash this way yields its values, here the counts, and not the colours.
    for (int count : counts)
        most = std::max(most, count);
    // The conversion to double comes before the multiplication, so a large picture cannot overflow
    // int.
    return {double(most) / (double(pixels.width()) * pixels.height()), int(counts.size())};
}

// Pixels of the saturated blue in which the program draws pneumatic lines under pressure.
int pressureBluePixels(const QImage& picture) {
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            count += qBlue(line[x]) > 180 && qRed(line[x]) < 80 && qGreen(line[x]) < 80;
    }
    return count;
}

// Selects the size limits that a picture has to meet in the test below.
enum class Shown { Window, Dialog, Panel };

// The file name serves twice: to load the picture and to build the list of files that the run may
// write.
struct ScreenCase {
    const char* file;
    Shown shown;
};

// The pictures that the user guide names, and what each shows.
const std::vector<ScreenCase> screenCases = {
    {"screen-main.png", Shown::Window},         {"screen-drawing.png", Shown::Window},
    {"screen-library.png", Shown::Panel},       {"screen-element-dialog.png", Shown::Dialog},
    {"screen-valve-wizard.png", Shown::Dialog}, {"screen-cylinder-wizard.png", Shown::Dialog},
    {"screen-simulation.png", Shown::Window},   {"screen-diagram.png", Shown::Dialog},
    {"screen-grafcet.png", Shown::Window},      {"screen-settings.png", Shown::Dialog},
    {"screen-io.png", Shown::Window},           {"screen-partslist.png", Shown::Window},
};

// A single run writes all pictures into an empty folder. Each is then checked for size and
// content, the folder for missing or surplus files, and finally two pictures are compared with
// each other.
TEST(ScreenShots, EveryPictureOfTheGuideIsAFilledWindowAtItsSize) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const RunResult result = screens({QStringLiteral("shots"), QStringLiteral("--out"), out.path()});
    ASSERT_TRUE(result.finished);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();

    QStringList expected;
    // SCOPED_TRACE adds the file name to each failure of this round. A picture that cannot be
    // loaded ends the whole test, because its size and colours would mean nothing.
    for (const ScreenCase& screen : screenCases) {
        SCOPED_TRACE(screen.file);
        expected.append(QLatin1String(screen.file));
        const QImage picture(out.filePath(QLatin1String(screen.file)));
        ASSERT_FALSE(picture.isNull());
        switch (screen.shown) {
        case Shown::Window:
            // The main window fills the 1280 x 800 screen, less the platform's frame.
            EXPECT_GE(picture.width(), 1260);
            EXPECT_LE(picture.width(), 1280);
            EXPECT_GE(picture.height(), 780);
            EXPECT_LE(picture.height(), 800);
            break;
        case Shown::Dialog:
            // Dialogs differ in size, so the lower limits only catch a collapsed one and the upper
            // limits are those of the screen.
            EXPECT_GE(picture.width(), 400);
            EXPECT_GE(picture.height(), 250);
            EXPECT_LE(picture.width(), 1280);
            EXPECT_LE(picture.height(), 800);
            break;
        case Shown::Panel:
            // A panel is narrow and tall; only its lower limits are checked.
            EXPECT_GE(picture.width(), 150);
            EXPECT_GE(picture.height(), 500);
            break;
        }
        // Both limits are needed: a window with 95 % background fails the first, and one split
        // evenly between two flat colours passes the first but fails the second.
        const ColourSpread spread = colourSpread(picture);
        EXPECT_LT(spread.commonest, 0.9) << "mostly one colour: an empty window";
        EXPECT_GE(spread.colours, 16);
    }
    // Both lists are sorted by name, so the comparison fails on a missing picture as well as on a
    // file that the table does not know.
    QStringList written = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    expected.sort();
    EXPECT_EQ(written, expected);

    // The main window at rest is the baseline. The margin of 300 pixels keeps a few stray blue
    // pixels from passing as lines under pressure.
    const int idle = pressureBluePixels(QImage(out.filePath(QStringLiteral("screen-main.png"))));
    const int running = pressureBluePixels(QImage(out.filePath(QStringLiteral("screen-simulation.png"))));
    EXPECT_GT(running, idle + 300) << "the running sample shows its pressurised lines in blue";
}

// One film to record and what its frames must show. Frame numbers in marked and unmarked run from
// 1 to seconds * 25, because the test uses them as indexes without a further check.
struct FilmCase {
    const char* name;
    QString sample;
    int seconds;
    // At least this many different pictures: a circuit moves in every frame, a chart filmed close up
    // changes with its steps only.
    int changes;
    // Frames (from 1) that show red marks (the ring and caption of a held button, the dot of an active
    // step) and frames that show none.
    QList<int> marked;
    // An empty list makes no claim about frames without marks.
    QList<int> unmarked;
};

// The pixels of the film's marks: a strong red that no line colour of a circuit has.
int markPixels(const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            count += colour.red() > 180 && colour.green() < 80 && colour.blue() < 80;
        }
    }
    return count;
}

// GoogleTest finds this overload through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const FilmCase& film, std::ostream* out) {
    *out << film.name;
}

class SampleFilm : public testing::TestWithParam<FilmCase> {
protected:
    // The film's frames in order, as written.
    static QList<QByteArray> film(const QString& folder) {
        QList<QByteArray> frames;
        // Sorting by name gives the order in time only because the numbers are padded with zeros:
        // frame-0002 comes before frame-0010. Four digits keep this true up to 9999 frames.
        for (const QString& name :
             QDir(folder).entryList({QStringLiteral("frame-*.png")}, QDir::Files, QDir::Name))
            frames.append(readFile(QDir(folder).filePath(name)));
        return frames;
    }
    // Leaves judging the result to the caller, since a fatal assertion can only end the function
    // it stands in.
    static RunResult record(const FilmCase& film, const QString& folder) {
        return screens({QStringLiteral("film"), QStringLiteral("--sample"), film.sample,
                        QStringLiteral("--seconds"), QString::number(film.seconds), QStringLiteral("--out"),
                        folder});
    }
};

// One frame per 40 ms makes 25 frames a second. The sample is recorded twice into separate
// folders: the first film is checked for its content, the second only for being identical to the
// first.
TEST_P(SampleFilm, HasAFramePer40MillisecondsThatChangeAsTheCircuitWorksAndAreTheSameEveryRun) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (const QTemporaryDir* folder : {&first, &second}) {
        const RunResult result = record(GetParam(), folder->path());
        ASSERT_TRUE(result.finished);
        ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    }
    const QList<QByteArray> frames = film(first.path());
    // This must be fatal: first() and at() below rely on the frames being there. A film of 4
    // seconds has 100.
    ASSERT_EQ(frames.size(), GetParam().seconds * 25);
    // Numbering starts at 1, so the last number equals the count; for 100 frames the padded name
    // is frame-0100.png.
    EXPECT_TRUE(QFile::exists(first.filePath(QStringLiteral("frame-0001.png"))));
    EXPECT_TRUE(
        QFile::exists(first.filePath(QStringLiteral("frame-%1.png").arg(frames.size(), 4, 10, QChar('0')))));

    // Counts different frames by the hashes of their PNG bytes, so the set holds 20 bytes per
    // frame instead of whole pictures.
    QSet<QByteArray> different;
    for (const QByteArray& frame : frames) {
        const QImage picture = QImage::fromData(frame, "PNG");
        ASSERT_EQ(picture.size(), QSize(640, 480));
        different.insert(QCryptographicHash::hash(frame, QCryptographicHash::Sha1));
    }
    EXPECT_GE(different.size(), GetParam().changes) << "the circuit moves in the film";
    EXPECT_LT(colourSpread(QImage::fromData(frames.first(), "PNG")).commonest, 0.98)
        << "the frame shows a drawing";

    // The lists count from 1 and the frames from 0, so frame 14 is at index 13. More than 20 red
    // pixels are asked for, so that a few stray ones do not pass as a mark.
    for (const int frame : GetParam().marked)
        EXPECT_GT(markPixels(QImage::fromData(frames.at(frame - 1), "PNG")), 20) << "frame " << frame;
    // Here a single red pixel is already a failure.
    for (const int frame : GetParam().unmarked)
        EXPECT_EQ(markPixels(QImage::fromData(frames.at(frame - 1), "PNG")), 0) << "frame " << frame;

    // The files are compared byte by byte. EXPECT_TRUE around the comparison keeps a failure from
    // printing the contents of two PNG files.
    const QList<QByteArray> again = film(second.path());
    ASSERT_EQ(again.size(), frames.size());
    for (qsizetype i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(frames.at(i) == again.at(i)) << "frame " << i + 1 << " differs between two runs";
}

// At 40 ms a frame, 0.5 s falls at 12.5 frames. Frame 12 must therefore still be unmarked and
// frame 14 marked, while frame 13, at the change itself, is in neither list.
INSTANTIATE_TEST_SUITE_P(
    Samples, SampleFilm,
    // 1S1 is held from 0.5 s on; the chart's steps follow one another lower and lower
    // on the sheet, and the view scrolls with them.
    testing::Values(FilmCase{"SingleActingCylinder", singleActing, 4, 10, {14, 50, 100}, {1, 12}},
                    FilmCase{"GrafcetSequence", grafcetSequence, 4, 5, {1, 25, 50, 60, 70, 80, 90, 100}, {}}),
    ByName());

// A call that must be refused. "<out>" among the arguments stands for the test's temporary folder,
// which does not exist yet when the table is built; message is a part of the expected error
// output.
struct BadCall {
    const char* name;
    QStringList arguments;
    const char* message;
};

void PrintTo(const BadCall& call, std::ostream* out) {
    *out << call.name;
}

class BadCommandLine : public testing::TestWithParam<BadCall> {};

TEST_P(BadCommandLine, EndsWithAMessageAndWritesNothing) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // The parameter is constant and shared, so the placeholder is replaced in a copy.
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings(QStringLiteral("<out>"), out.path());
    const RunResult result = screens(arguments);
    ASSERT_TRUE(result.finished);
    // A crash would also satisfy this line, as run() reports it as -1; only the message on the
    // next line shows a deliberate refusal.
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QString::fromUtf8(GetParam().message))) << result.errors.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BadCommandLine,
    testing::Values(BadCall{"NoCommand", {}, "Unbekannter Befehl"},
                    BadCall{"UnknownCommand",
                            {QStringLiteral("bilder"), QStringLiteral("--out"), QStringLiteral("<out>")},
                            "Unbekannter Befehl \"bilder\""},
                    BadCall{"NoOutFolder", {QStringLiteral("shots")}, "--out fehlt"},
                    BadCall{"NoSample",
                            {QStringLiteral("film"), QStringLiteral("--seconds"), QStringLiteral("2"),
                             QStringLiteral("--out"), QStringLiteral("<out>")},
                            "--sample fehlt"},
                    BadCall{"NoSeconds",
                            {QStringLiteral("film"), QStringLiteral("--sample"), singleActing,
                             QStringLiteral("--seconds"), QStringLiteral("0"), QStringLiteral("--out"),
                             QStringLiteral("<out>")},
                            "--seconds"},
                    BadCall{"MissingSample",
                            {QStringLiteral("film"), QStringLiteral("--sample"),
                             QStringLiteral("/nonexistent/none.Zel2"), QStringLiteral("--seconds"),
                             QStringLiteral("2"), QStringLiteral("--out"), QStringLiteral("<out>")},
                            "/nonexistent/none.Zel2 gibt es nicht"}),
    ByName());

// The script takes the screens program, the sample, the output file and, optionally, the seconds,
// in this order. Starting it through bash means that it needs no execute permission.
RunResult makeFilm(const QString& sample, const QString& out, const QStringList& seconds = {}) {
    return run(QStringLiteral("bash"),
               QStringList{QStringLiteral(ZEL_MAKE_FILM), QStringLiteral(ZEL_SCREENS), sample, out} +
                   seconds);
}

// The duration in seconds that ffprobe reports, or -1.
double duration(const QString& report) {
    // Takes what follows the first "duration=" up to the end of its line, so "duration=10.000000"
    // gives 10. An empty report or a value that is no number gives -1, which fails the EXPECT_NEAR
    // checks of the callers.
    bool number = false;
    const double seconds =
        report.section(QStringLiteral("duration="), 1).section(QLatin1Char('\n'), 0, 0).toDouble(&number);
    return number ? seconds : -1;
}

// What ffprobe reports of the film's first stream and its container: "key=value" lines.
QString probe(const QString& film) {
    QProcess ffprobe;
    // noprint_wrappers=1 drops the section headings, so that plain "key=value" lines remain for
    // the callers to search.
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                   QStringLiteral("format=format_name,duration:stream=codec_name,width,height,r_frame_rate"),
                   QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), film});
    // Reached on a timeout and also when ffprobe cannot be started. The empty report then fails
    // the checks of the caller.
    if (!ffprobe.waitForFinished(60000)) {
        ffprobe.kill();
        ffprobe.waitForFinished();
        return {};
    }
    return QString::fromUtf8(ffprobe.readAllStandardOutput());
}

// No seconds are passed, so the ten seconds expected here are the script's default.
TEST(MakeFilm, EncodesTenSecondsOfTheSampleAsAnMpegProgramStreamThatIsTheSameEveryRun) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString film = out.filePath(QStringLiteral("film.mpg"));
    const RunResult result = makeFilm(singleActing, film);
    ASSERT_TRUE(result.finished);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray bytes = readFile(film);
    // A film that could not be read is an empty array and fails here as well, before ffprobe is
    // asked.
    ASSERT_TRUE(bytes.startsWith(QByteArray::fromHex("000001BA"))) << "a pack header starts the stream";

    const QString report = probe(film);
    EXPECT_TRUE(report.contains(QStringLiteral("codec_name=mpeg1video"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("width=640"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("height=480"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("r_frame_rate=25/1"))) << report.toStdString();
    EXPECT_NEAR(duration(report), 10.0, 0.5) << report.toStdString();

    // The second film gets its own name, so that both lie in the folder for the listing below.
    const QString again = out.filePath(QStringLiteral("again.mpg"));
    ASSERT_EQ(makeFilm(singleActing, again).exitCode, 0);
    EXPECT_TRUE(readFile(again) == bytes) << "the encoder writes nothing that changes from run to run";
    // The folder may hold nothing but the two films, so intermediate frames or logs left beside
    // them would fail the test.
    const QStringList left = QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList({QStringLiteral("again.mpg"), QStringLiteral("film.mpg")}));
}

// Three seconds differ clearly from the default of ten, so an ignored argument would be noticed.
TEST(MakeFilm, LastsTheSecondsGiven) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString film = out.filePath(QStringLiteral("film.mpg"));
    const RunResult result = makeFilm(grafcetSequence, film, {QStringLiteral("3")});
    ASSERT_TRUE(result.finished);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QString report = probe(film);
    EXPECT_NEAR(duration(report), 3.0, 0.5) << report.toStdString();
}

// The output folder exists, so the sample is the only thing wrong. Its name must reach the
// script's error output, and no partial film may stay behind.
TEST(MakeFilm, FailsWithoutLeavingAFilmWhenTheSampleCannotBeRun) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString film = out.filePath(QStringLiteral("film.mpg"));
    const RunResult result = makeFilm(QStringLiteral("/nonexistent/none.Zel2"), film);
    ASSERT_TRUE(result.finished);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("none.Zel2"))) << result.errors.toStdString();
    EXPECT_FALSE(QFile::exists(film));
}

} // namespace
