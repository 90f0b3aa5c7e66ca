// The teaching content's pictures that come from the library: the entries whose element dialogs show a
// picture or sectional drawing carry its content id in the built library, and zel-libtool's figures,
// symbol charts and line-colour legend are pictures of sensible size that come out the same every run.

#include "tests/tools/libtool/LibraryData.h"
#include "tools/libtool/ContentFigures.h"
#include "tools/libtool/LibraryDatabase.h"

#include "cad/editing/Layer.h"
#include "model/document/ZelHelpShape.h"
#include "model/elements/ZelElement.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Writes the shipped library to a temporary database, reads every row back as an element and
// compares its content ids with a short table, where -1 stands for no content. The picture
// commands are tested from outside: zel-libtool runs as a child process, and only its exit code,
// error text and written files are looked at. Each row of the command table is run twice into
// separate temporary folders; the first result goes to the row's check function, then both results
// are compared byte by byte.
struct PictureIds {
    int picture = -1;
    int sectionalDrawing = -1;
    bool operator==(const PictureIds&) const = default;
};

// googletest finds this operator through the type's namespace and uses it to print both sides of a
// failed comparison.
std::ostream& operator<<(std::ostream& out, const PictureIds& ids) {
    return out << "(Foto " << ids.picture << ", Schnitt " << ids.sectionalDrawing << ")";
}

// The content manifest: id -> type.
std::map<int, QString> contentTypes() {
    QFile file(QStringLiteral(ZEL_CONTENT_SOURCE "/manifest.tsv"));
    std::map<int, QString> types;
    // An unreadable manifest gives an empty map, so the type comparison in the library test fails
    // for each id it looks up.
    if (!file.open(QIODevice::ReadOnly))
        return types;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList columns = line.split(QLatin1Char('\t'));
        // Only rows of exactly four columns count. The empty string that split() leaves after a
        // final newline has one column and drops out here.
        if (!line.startsWith(QLatin1Char('#')) && columns.size() == 4)
            types[columns[0].toInt()] = columns[2];
    }
    return types;
}

// Every entry of the built library by its description, with the ids its top element carries.
std::map<QString, PictureIds> builtPictureIds(const QString& databasePath) {
    std::map<QString, PictureIds> ids;
    {
        // A named connection leaves the default connection alone. The surrounding block ends the
        // life of the database handle and the query before the connection is removed.
        QSqlDatabase database =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("pictures"));
        database.setDatabaseName(databasePath);
        EXPECT_TRUE(database.open());
        QSqlQuery query(QStringLiteral("select Description, ContentW from Catalogue"), database);
        while (query.next()) {
            // Each row is parsed into a container of its own, so the ids have to be read before
            // the iteration ends.
            const TLOwned<TLZelHelpShape> help = CreateOwned<TLZelHelpShape>();
            // The cast gives null when the top element is not a simulatable one; such an entry is
            // recorded with -1 for both ids.
            const auto* element = qobject_cast<TLSimulatableElement*>(
                InsertShapesFromText(help.get(), 0, 0, query.value(1).toString()));
            ids[query.value(0).toString()] =
                element ? PictureIds{element->GetPictureID(), element->GetSectionalDrawingID()}
                        : PictureIds{};
        }
        database.close();
    }
    // Qt requires that no QSqlDatabase or QSqlQuery still uses the connection at this point,
    // otherwise it warns that the connection is still in use.
    QSqlDatabase::removeDatabase(QStringLiteral("pictures"));
    return ids;
}

TEST(LibraryPictures, OnlyTheValvesCylindersAndPowerUnitCarryTheirPictureIds) {
    // Keyed by generator, with the picture first and the sectional drawing second: P26 has picture
    // 14 and drawing 13, P05 has drawing 10 and no picture. An entry whose generator is not listed
    // must carry neither.
    const std::map<QString, PictureIds> expected = {{QStringLiteral("P05"), {-1, 10}},
                                                    {QStringLiteral("P10"), {-1, 11}},
                                                    {QStringLiteral("P25"), {-1, 12}},
                                                    {QStringLiteral("P26"), {14, 13}},
                                                    {QStringLiteral("H01"), {15, -1}}};
    QTemporaryDir folder;
    const QString databasePath = folder.filePath(QStringLiteral("Zel_Parts.ABS"));
    WriteLibraryDatabase(ShippedManifest(), databasePath);
    const std::map<QString, PictureIds> built = builtPictureIds(databasePath);
    // The map is keyed by description, so two entries sharing one would collapse into a single row
    // and make the sizes differ. It has to hold before the at() calls below, which throw on a
    // missing description.
    ASSERT_EQ(built.size(), size_t(ShippedManifest().Entries().size()));
    std::map<int, QString> types = contentTypes();
    int withPictures = 0;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        const auto row = expected.find(entry.Generator());
        const PictureIds wanted = row == expected.end() ? PictureIds{} : row->second;
        EXPECT_EQ(built.at(entry.german), wanted) << entry.german.toStdString();
        for (const int id : {wanted.picture, wanted.sectionalDrawing}) {
            if (id >= 0) {
                // For an id the manifest lacks, operator[] inserts an empty type, which fails the
                // comparison instead of throwing.
                EXPECT_EQ(types[id], QStringLiteral("JPG")) << "content " << id;
            }
        }
        withPictures += row != expected.end();
    }
    // The loop visits only entries that exist, so a listed generator that vanished from the
    // manifest would go unnoticed without this count.
    EXPECT_EQ(withPictures, int(expected.size()));
}

// --- the commands ---

QImage readImage(const QString& path) {
    return QImage(path);
}

int runTool(const QStringList& arguments, QString* errors = nullptr) {
    QProcess tool;
    tool.start(QStringLiteral(ZEL_LIBTOOL), arguments);
    // False also when the program could not be started. The process is killed and waited for so
    // that it is not still running when its QProcess is destroyed; -1 differs from the exit codes
    // 0, 1 and 2 the tests expect.
    if (!tool.waitForFinished(120000)) {
        tool.kill();
        tool.waitForFinished();
        return -1;
    }
    if (errors)
        *errors = QString::fromUtf8(tool.readAllStandardError());
    return tool.exitCode();
}

// Sorted by name, so that the result can be compared directly with a sorted list of expected
// names.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// An unreadable file reads as empty; checkLegend catches that with its minimum size.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The check receives the path made by the first run. Being a std::function, it takes plain
// functions as well as the lambdas that bind a chart's minimum height.
struct CommandCase {
    const char* name;
    QStringList arguments; // "--out" and its target are added
    QString output;        // a file name, or empty: the target is a folder
    std::function<void(const QString& target)> check;
};

// A picture on white: its outermost pixels are white and it holds ink.
void expectInkOnWhite(const QImage& image, const std::string& what) {
    ASSERT_FALSE(image.isNull()) << what;
    bool ink = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The mask drops the alpha byte, so only red, green and blue decide what is white.
            const bool white = (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
            ink = ink || !white;
            if (x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1) {
                // ASSERT leaves the function at the first stained border pixel, so a bad border
                // gives one message and not one per pixel.
                ASSERT_TRUE(white) << what << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(ink) << what;
}

// Every symbol figure a teaching document places prints at 300 ppi or more: its pixels over the width
// the document gives it, a share of the A4 text width (210 mm less two margins of 22 mm), or less where
// the figure would be taller than 45 % of the text height, as the PDF builder lays it out.
void expectPrintResolution(const QString& folder) {
    // The text width comes to 166 mm and the height limit to 253 * 0.45 = 113.85 mm.
    constexpr double textWidthMm = 210 - 2 * 22;
    constexpr double figureHeightMm = (297 - 2 * 22) * 0.45;
    const QDir docs(QStringLiteral(ZEL_CONTENT_SOURCE "/docs"));
    // Matches Markdown such as ![Ventil](symbol-P05.png){width=50%} and captures the file name and
    // the percentage. Images without a width in percent are passed over.
    const QRegularExpression figure(
        QStringLiteral(R"(!\[[^\]]*\]\((symbol-[A-Z0-9]+\.png)\)\{width=(\d+)%\})"));
    int placed = 0;
    for (const QString& name : docs.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile file(docs.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = figure.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QImage image = readImage(QDir(folder).filePath(found.captured(1)));
            ASSERT_FALSE(image.isNull()) << found.captured(1).toStdString();
            double widthMm = textWidthMm * found.captured(2).toInt() / 100;
            // At width=50% a figure gets 83 mm. If it is 1000 pixels wide and 2000 high, that
            // would make it 166 mm tall, so the height limit reduces the width to 113.85 * 1000 /
            // 2000 = 56.9 mm.
            widthMm = std::min(widthMm, figureHeightMm * image.width() / image.height());
            // 25.4 mm make an inch: a figure placed 83 mm wide covers 3.27 inches and needs at
            // least 981 pixels.
            EXPECT_GE(image.width() / (widthMm / 25.4), 300)
                << name.toStdString() << ": " << found.captured(1).toStdString();
            ++placed;
        }
    }
    // Without a lower bound the test would pass with nothing checked if the documents moved or the
    // pattern stopped matching.
    EXPECT_GT(placed, 40);
}

void checkFigures(const QString& folder) {
    QStringList expected;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        // Entries with an empty symbol code get no figure.
        if (!SymbolCode(entry).isEmpty())
            expected.append(QStringLiteral("symbol-%1.png").arg(SymbolCode(entry)));
    }
    expected.sort();
    // 117 figures. The expected names come from the manifest itself, so only this fixed number
    // notices when entries are lost or added there.
    EXPECT_EQ(expected.size(), 33 + 30 + 29 + 25);
    // Comparing the whole lists catches surplus files as well as missing ones.
    EXPECT_EQ(filesIn(folder), expected);
    for (const QString& name : expected)
        expectInkOnWhite(readImage(QDir(folder).filePath(name)), name.toStdString());
    // The 3/2-way valve's drawing is 26 mm wide and 12 mm high, its label lies beside it: drawn at 26
    // pixels per millimetre with a margin of 2 mm.
    const QImage valve = readImage(QDir(folder).filePath(QStringLiteral("symbol-P05.png")));
    // The bounds are 676 to 1248 pixels in width and 312 to 806 in height. The upper ones add 4 mm
    // for the two margins, and 18 mm or 15 mm more as room for the label.
    EXPECT_GE(valve.width(), 26 * 26);
    EXPECT_LE(valve.width(), (26 + 4 + 18) * 26);
    EXPECT_GE(valve.height(), 12 * 26);
    EXPECT_LE(valve.height(), (12 + 4 + 15) * 26);
    expectPrintResolution(folder);
}

// The width is fixed, while the height may vary between the caller's minimum and 8000 pixels.
void checkChart(const QString& path, int minimumHeight) {
    const QImage chart = readImage(path);
    ASSERT_FALSE(chart.isNull());
    EXPECT_EQ(chart.width(), 1600);
    EXPECT_GE(chart.height(), minimumHeight);
    EXPECT_LE(chart.height(), 8000);
}

void checkLegend(const QString& path) {
    const QByteArray bytes = bytesOf(path);
    // A BMP's file header of 14 bytes and its info header of 40 make 54; the size must be known
    // before bytes 28 and 29 are read.
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArrayLiteral("BM"));
    // The colour depth is a little-endian 16-bit number, so 24 is stored as the bytes 24 and 0.
    EXPECT_EQ(quint8(bytes[28]) | (quint8(bytes[29]) << 8), 24) << "bits per pixel";
    const QImage legend = readImage(path);
    ASSERT_FALSE(legend.isNull());
    EXPECT_GE(legend.width(), 400);
    // Each line colour of a run appears in the legend as a thick sample.
    const QList<TLegendLine> lines = SimulationLineColors();
    ASSERT_EQ(lines.size(), 4);
    for (const TLegendLine& line : lines) {
        int samples = 0;
        for (int y = 0; y < legend.height(); ++y) {
            for (int x = 0; x < legend.width(); ++x)
                samples += legend.pixelColor(x, y) == line.color;
        }
        EXPECT_GE(samples, 1000) << line.label.toStdString();
    }
}

// Must stay above commandCases: objects in one source file are initialised in order of definition,
// and the table copies this string.
const QString libraryManifest = QStringLiteral(ZEL_LIBRARY_MANIFEST);

// An empty output name marks a command that fills a folder.
const CommandCase commandCases[] = {
    {"Figures",
     {QStringLiteral("figures"), QStringLiteral("--manifest"), libraryManifest},
     QString(),
     checkFigures},
    {"ChartPneumatics",
     {QStringLiteral("chart"), QStringLiteral("--manifest"), libraryManifest, QStringLiteral("--folders"),
      QStringLiteral("Pneumatik")},
     QStringLiteral("symbole-pneumatik.png"),
     [](const QString& path) { checkChart(path, 1500); }},
    {"ChartElectricsAndGrafcet",
     {QStringLiteral("chart"), QStringLiteral("--manifest"), libraryManifest, QStringLiteral("--folders"),
      QStringLiteral("Elektrik;GRAFCET")},
     QStringLiteral("symbole-elektrik-grafcet.png"),
     [](const QString& path) { checkChart(path, 2500); }},
    {"Legend", {QStringLiteral("legend")}, QStringLiteral("leitungsfarben.bmp"), checkLegend}};

class ContentFigureCommand : public testing::TestWithParam<CommandCase> {};

// Made twice, each time by a process of its own: the two results are byte for byte the same.
TEST_P(ContentFigureCommand, MakesDecodablePicturesOfSensibleSizeTheSameEveryRun) {
    const CommandCase& command = GetParam();
    QTemporaryDir first;
    QTemporaryDir second;
    for (const QTemporaryDir* folder : {&first, &second}) {
        // The figures folder is not created here, so the command has to make it itself.
        const QString target = command.output.isEmpty() ? folder->filePath(QStringLiteral("figures"))
                                                        : folder->filePath(command.output);
        QString errors;
        ASSERT_EQ(runTool(command.arguments + QStringList{QStringLiteral("--out"), target}, &errors), 0)
            << errors.toStdString();
    }
    const QString name = command.output.isEmpty() ? QStringLiteral("figures") : command.output;
    command.check(first.filePath(name));
    // For a single output file the list holds one empty name, so the loop below runs once with the
    // target itself.
    const QStringList files =
        command.output.isEmpty() ? filesIn(first.filePath(name)) : QStringList{QString()};
    for (const QString& file : files) {
        const QString relative = file.isEmpty() ? name : name + QLatin1Char('/') + file;
        // Comparing inside EXPECT_TRUE makes a failure print the file name and not the contents of
        // two pictures.
        EXPECT_TRUE(bytesOf(first.filePath(relative)) == bytesOf(second.filePath(relative)))
            << relative.toStdString();
    }
}

// googletest allows no spaces in these names, as they become part of the test's name.
std::string commandCaseName(const testing::TestParamInfo<CommandCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Content, ContentFigureCommand, testing::ValuesIn(commandCases), commandCaseName);

TEST(ContentFigureCommand, RefusesMissingArgumentsAndFoldersWithoutEntries) {
    // A call with missing arguments must end with code 2 and the usage text; a complete call
    // naming an unknown folder must end with code 1 and a message naming that folder.
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* message;
    } cases[] = {
        {"chart without folders",
         {QStringLiteral("chart"), QStringLiteral("--manifest"), libraryManifest, QStringLiteral("--out"),
          QStringLiteral("/nonexistent/x.png")},
         2,
         "Aufruf: zel-libtool figures"},
        {"figures without a manifest",
         {QStringLiteral("figures"), QStringLiteral("--out"), QStringLiteral("/tmp")},
         2,
         "Aufruf: zel-libtool figures"},
        {"legend without a target", {QStringLiteral("legend")}, 2, "Aufruf: zel-libtool figures"},
        {"a folder that is not in the library",
         {QStringLiteral("chart"), QStringLiteral("--manifest"), libraryManifest, QStringLiteral("--folders"),
          QStringLiteral("Akustik"), QStringLiteral("--out"), QStringLiteral("/nonexistent/x.png")},
         1,
         "Die Ordner Akustik enthalten keinen Eintrag"}};
    for (const auto& c : cases) {
        QString errors;
        EXPECT_EQ(runTool(c.arguments, &errors), c.exitCode) << c.name;
        // Only part of the error output is compared, so text around the message may change.
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << c.name << ": " << errors.toStdString();
    }
}

TEST(LineColorLegend, ShowsFourDifferentColoursOfWhichTheDeadLineIsBlack) {
    const QList<TLegendLine> lines = SimulationLineColors();
    // Has to stop the test here, because first() and last() below need a list that is not empty.
    ASSERT_EQ(lines.size(), 4);
    QSet<QRgb> colours;
    for (const TLegendLine& line : lines)
        colours.insert(line.color.rgb());
    // The set drops duplicates: two lines sharing a colour would leave three.
    EXPECT_EQ(colours.size(), 4);
    EXPECT_EQ(lines.last().color, QColor(Qt::black));
    EXPECT_EQ(lines.first().label, QStringLiteral("Pneumatische Leitung unter Druck"));
}

} // namespace
