#include "cad/editing/PaperSize.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "cad/utils/ScopedValue.h"
#include "model/settings/SettingsFolders.h"
#include "tests/support/ui/UserInput.h"
#include "tests/ui/UiTestEnvironment.h"
#include "ui/PlugInLibrary.h"
#include "ui/UiServices.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <algorithm>
#include <cmath>
#include <memory>
#include <poppler-qt6.h>

namespace {

// The resolution the printed pages are looked at with: a pixel is a quarter of a millimetre.
constexpr double renderDpi = 100.0;

// A machine without a printer: the print command offers a PDF file.
class MainFormPrint : public UiTest {
protected:
    void SetUp() override {
        UiServices().PrinterInstalled = [] { return false; };
        UiTest::SetUp();
        window = createShownMainForm();
    }
    void TearDown() override {
        UiTest::TearDown();
        UiServices().PrinterInstalled = {};
    }
    TLZelDraft* draft() const { return window->ActiveDraft(); }
    TLLayer* drawing() const { return draft()->FindLayer(QStringLiteral("Drawing")); }

    // "Drucken.." chosen in the File menu as the user does; the print dialog is answered by answer.
    void printFromFileMenu(const std::function<void(QPrintDialog*)>& answer) {
        AnswerModalDialog<QPrintDialog> dialog(answer);
        auto* menu = window->findChild<QMenu*>(QStringLiteral("FileMenu"));
        ASSERT_NE(menu, nullptr);
        QAction* item = window->Action(QStringLiteral("PrintAction"));
        ASSERT_TRUE(menu->actions().contains(item));
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        menu->setActiveAction(item);
        PressKey(menu, Qt::Key_Return);
        dialog.Wait();
    }
    // Prints into pdf through the menu and the dialog.
    void printInto(const QString& pdf) {
        printFromFileMenu([&](QPrintDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            dialog->accept();
        });
    }

    TZelMainForm* window = nullptr;
};

// The first page of a PDF file and its picture at renderDpi.
struct PrintedPage {
    explicit PrintedPage(const QString& pdf) : document(Poppler::Document::load(pdf)) {
        if (document && document->numPages() > 0)
            page = document->page(0);
        if (page)
            picture = page->renderToImage(renderDpi, renderDpi);
    }
    std::unique_ptr<Poppler::Document> document;
    std::unique_ptr<Poppler::Page> page;
    QImage picture;
};

bool dark(QRgb pixel) {
    return qGray(pixel) < 128;
}

// The selection marks and grab handles are drawn in pure green; printed, anti-aliasing may mix them.
bool greenish(QRgb pixel) {
    return qGreen(pixel) > qRed(pixel) + 80 && qGreen(pixel) > qBlue(pixel) + 80;
}

// The centres of the dark runs of pixels along a line of the picture, as fractions of its length; along a
// row when row, else along a column; from the start to the fraction end.
QList<double> darkRuns(const QImage& picture, bool row, int at, double end = 1.0) {
    const int length = row ? picture.width() : picture.height();
    QList<double> centres;
    int start = -1;
    for (int i = 0; i <= length * end; ++i) {
        const bool isDark = i < length && dark(row ? picture.pixel(i, at) : picture.pixel(at, i));
        if (isDark && start < 0)
            start = i;
        if (!isDark && start >= 0) {
            centres.append((start + i - 1) / 2.0 / length);
            start = -1;
        }
    }
    return centres;
}

// Run centres in millimetres on a side of that length, for messages.
std::string inMillimetres(const QList<double>& runs, double side) {
    QStringList texts;
    for (double run : runs)
        texts.append(QString::number(run * side, 'f', 1));
    return texts.join(QLatin1Char(' ')).toStdString();
}

// The link points' circles and crosses are drawn in pure blue.
bool bluish(QRgb pixel) {
    return qBlue(pixel) > qRed(pixel) + 80 && qBlue(pixel) > qGreen(pixel) + 80;
}

bool inked(QRgb pixel) {
    return qGray(pixel) < 250;
}

bool anyPixel(const QImage& picture, bool (*test)(QRgb)) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (test(picture.pixel(x, y)))
                return true;
    return false;
}

struct SheetCase {
    Cad::TPrinterOrientation orientation;
    double widthMm;
    double heightMm;
};

// A selected red rectangle, a sheet without grid: the printed page has the sheet's size and orientation,
// the frame lines lie where the sheet has them, the rectangle is there and no selection mark or handle.
TEST_F(MainFormPrint, TheSheetFillsAPageOfItsSizeAndOrientation) {
    const QList<SheetCase> cases = {{Cad::poLandscape, 297, 210}, {Cad::poPortrait, 210, 297}};
    for (const SheetCase& sheet : cases) {
        SCOPED_TRACE(sheet.orientation);
        draft()->GetPaperSize()->SetOrientation(sheet.orientation);
        draft()->SetGridVisible(false);
        draft()->DeselectAll();
        drawing()->ClearChildren();
        auto* rectangle = TLRectangle::CreateAt(drawing(), draft(), 60 * kMillimetre, 100 * kMillimetre,
                                                120 * kMillimetre, 130 * kMillimetre);
        rectangle->SetPenColor(TColor(0x0000FF)); // clRed
        rectangle->SetPenWidth(kMillimetre);
        rectangle->Select();
        ASSERT_TRUE(anyPixel(draft()->grab().toImage(), greenish)) << "the screen shows the selection";

        const QString pdf = home(QStringLiteral("printed-%1.pdf").arg(int(sheet.orientation)));
        printInto(pdf);
        const PrintedPage printed(pdf);
        ASSERT_TRUE(printed.page);
        const QSizeF points = printed.page->pageSizeF();
        EXPECT_NEAR(points.width(), sheet.widthMm / 25.4 * 72, 1.0);
        EXPECT_NEAR(points.height(), sheet.heightMm / 25.4 * 72, 1.0);

        // A row and a column 40 mm from the top and the left edge cross the frame's two rectangles clear of
        // the zone marks, the title block and the rectangle; the column is looked at down to the middle,
        // above the title block.
        const QImage& picture = printed.picture;
        const double tolerance = 0.005;
        const auto expectRuns = [&](const QList<double>& runs, const QList<double>& millimetres,
                                    double side) {
            ASSERT_EQ(runs.size(), millimetres.size()) << inMillimetres(runs, side);
            for (int i = 0; i < runs.size(); ++i)
                EXPECT_NEAR(runs.at(i), millimetres.at(i) / side, tolerance) << inMillimetres(runs, side);
        };
        const int row = int(std::lround(40.0 / sheet.heightMm * picture.height()));
        const int column = int(std::lround(40.0 / sheet.widthMm * picture.width()));
        expectRuns(darkRuns(picture, true, row), {10, 15, sheet.widthMm - 15, sheet.widthMm - 10},
                   sheet.widthMm);
        expectRuns(darkRuns(picture, false, column, 0.5), {10, 15}, sheet.heightMm);

        // Through the middle of the rectangle: its two sides among the frame's lines and zone letters.
        const QList<double> acrossRectangle =
            darkRuns(picture, true, int(std::lround(115.0 / sheet.heightMm * picture.height())));
        for (double side : {60.0, 120.0})
            EXPECT_TRUE(
                std::any_of(acrossRectangle.begin(), acrossRectangle.end(),
                            [&](double run) { return std::abs(run - side / sheet.widthMm) < tolerance; }))
                << side << " mm not in " << inMillimetres(acrossRectangle, sheet.widthMm);
        EXPECT_FALSE(anyPixel(picture, greenish)) << "no selection mark or grab handle is printed";
    }
}

TEST_F(MainFormPrint, WithoutAPrinterTheCommandIsEnabledAndOffersAPdfFile) {
    EXPECT_FALSE(window->HasPrinter());
    // A drawing never stored is proposed in the files folder, a stored one beside its file.
    const QString stored = home(QStringLiteral("drawings/Kreislauf.Zel2"));
    writeDrawing(stored);
    const QList<QPair<QString, QString>> cases = {
        {QString(), QDir(GetFilesFolder()).filePath(window->ActiveDocument()->GetFileNameOnly() + ".pdf")},
        {stored, home(QStringLiteral("drawings/Kreislauf.pdf"))}};
    for (const auto& [drawingFile, proposed] : cases) {
        SCOPED_TRACE(drawingFile.toStdString());
        if (!drawingFile.isEmpty())
            window->OpenDrawing(drawingFile);
        EXPECT_TRUE(window->Action(QStringLiteral("PrintAction"))->isEnabled());
        QString offeredFile;
        bool pdfChosen = false;
        printFromFileMenu([&](QPrintDialog* dialog) {
            // The printer list ends with printing into a file.
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            pdfChosen = printers && printers->currentIndex() == printers->count() - 1;
            offeredFile = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            dialog->reject();
        });
        EXPECT_TRUE(pdfChosen);
        EXPECT_EQ(offeredFile, proposed);
        EXPECT_FALSE(QFileInfo::exists(proposed)) << "a cancelled dialog prints nothing";
    }
}

// Printing lives in a plug-in: without it the command says in German which file is missing, asks the system
// for no printer, and the program goes on.
TEST_F(MainFormPrint, WithoutThePrintPlugInTheCommandSaysWhichFileIsMissing) {
    ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("noplugins"))));
    const TScopedValue noPlugIns(UiServices().PlugInFolder, home(QStringLiteral("noplugins")));
    const QString message = QStringLiteral(
        "Das Drucken ist nicht möglich: Die Programmbibliothek \"ZEL_Print.so\" fehlt oder passt "
        "nicht zu diesem Programm.");
    for (const bool printerQueried : {false, true}) {
        SCOPED_TRACE(printerQueried ? "the system is asked for its printers" : "no printer installed");
        const TScopedValue printers(
            UiServices().PrinterInstalled, printerQueried ? std::function<bool()>() : [] { return false; });
        const qsizetype before = boxes().Texts(QStringLiteral("ShowError")).size();
        window->Action(QStringLiteral("PrintAction"))->trigger();
        const QStringList errors = boxes().Texts(QStringLiteral("ShowError")).mid(before);
        EXPECT_EQ(errors, QStringList(message));
        EXPECT_FALSE(QApplication::activeModalWidget()) << "no print dialog is left open";
    }
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->TabCount(), 1);
}

// The share of inked pixels of a picture, and the widest run of inked pixels along its rows.
struct Ink {
    double share = 0;
    int widestRun = 0;
};

Ink inkOf(const QImage& picture) {
    Ink ink;
    long long inkedPixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int run = 0;
        for (int x = 0; x < picture.width(); ++x) {
            const bool isInked = inked(picture.pixel(x, y));
            inkedPixels += isInked ? 1 : 0;
            run = isInked ? run + 1 : 0;
            ink.widestRun = std::max(ink.widestRun, run);
        }
    }
    ink.share = double(inkedPixels) / std::max<qint64>(1, qint64(picture.width()) * picture.height());
    return ink;
}

// The paper shows the circuit without the marks for editing it: no link point's circle or cross. The grid
// is printed only while "Gitter" is on, and then thin at the printer's resolution (half of 0.1 mm, dashed),
// so that it covers a small share of the sheet.
TEST_F(MainFormPrint, ThePaperShowsNoLinkPointsAndAThinGridOnlyWhileItIsOn) {
    TLLinkPoint::CreateAt(drawing(), draft(), 150 * kMillimetre, 100 * kMillimetre, Cad::ldRight);
    auto* start =
        TLLinkPoint::CreateAt(drawing(), draft(), 120 * kMillimetre, 150 * kMillimetre, Cad::ldRight);
    auto* end = TLLinkPoint::CreateAt(drawing(), draft(), 180 * kMillimetre, 150 * kMillimetre, Cad::ldLeft);
    TLLinkLine::CreateBetween(drawing(), draft(), start, end);
    draft()->SetZoom(0.5);
    ASSERT_TRUE(anyPixel(draft()->grab().toImage(), bluish)) << "the screen shows the link points";
    QAction* grid = window->Action(QStringLiteral("GridAction"));
    for (const bool gridOn : {false, true}) {
        SCOPED_TRACE(gridOn);
        if (grid->isChecked() != gridOn)
            grid->trigger();
        ASSERT_EQ(draft()->GetGridVisible(), gridOn);
        const QString pdf = home(QStringLiteral("grid-%1.pdf").arg(int(gridOn)));
        printInto(pdf);
        const PrintedPage printed(pdf);
        ASSERT_TRUE(printed.page);
        EXPECT_FALSE(anyPixel(printed.picture, bluish)) << "no link point is printed";

        // 40 mm x 40 mm of the sheet that holds no shape, at the resolution of the printer.
        constexpr double printerDpi = 1200;
        const int from = int(30 / 25.4 * printerDpi), side = int(40 / 25.4 * printerDpi);
        const Ink ink = inkOf(printed.page->renderToImage(printerDpi, printerDpi, from, from, side, side));
        if (!gridOn) {
            EXPECT_EQ(ink.share, 0.0) << "no grid";
            continue;
        }
        EXPECT_GT(ink.share, 0.0) << "the grid is printed";
        EXPECT_LT(ink.share, 0.02) << "the grid covers a small share of the sheet";
        EXPECT_LE(ink.widestRun, 6) << "grid lines two printer pixels wide, dashes of four";
    }
}

} // namespace
