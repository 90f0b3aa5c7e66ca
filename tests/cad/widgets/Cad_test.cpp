// The document control: default names, loading in every encoding, saving as UTF-8 with a byte-order mark,
// failed loads and saves, zoom steps and fits, the wheel, the scroll bars, the layout and the arrow keys.

#include "cad/widgets/Cad.h"

#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Enumerations.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "cad/utils/ScopedValue.h"
#include "cad/widgets/CadServices.h"
#include "cad/widgets/Ruler.h"
#include "tests/support/cad/TestEditor.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// 800 x 600 pixels: a view of 730 x 530 for the paper.
constexpr int EditorWidth = 800;
// Of each direction 50 pixels go to the space before the draft and 20 to the scroll bar after it:
// 800 - 50 - 20 = 730 and 600 - 50 - 20 = 530. The expected numbers in the layout, fit and scroll
// tests depend on these two sizes.
constexpr int EditorHeight = 600;

std::unique_ptr<TLTestEditor> makeEditor(int w = EditorWidth, int h = EditorHeight) {
    return std::unique_ptr<TLTestEditor>(TLTestEditor::CreateSized(w, h));
}

// The tests look this layer up again by its name after a load, so the name here and the one given
// to FindLayer must stay the same.
TLLayer* addDrawingLayer(TLCad& editor) {
    return editor.GetDraft()->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns one. If the open fails, the test is marked as failed and the caller
    // gets an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed ASSERT leaves this helper but not the test that called it. On success the bytes are
    // on disk when the helper returns, because the destructor of the QFile closes and flushes it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray encoded(const QString& text, QStringConverter::Encoding encoding) {
    // Without the WriteBom flag the encoder would write no byte-order mark, and the UTF-16 cases
    // would give the loader nothing to tell the byte order by.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Counts the direct children of every layer, the fixed ones included. Shapes nested inside other
// shapes are not counted.
int shapeCount(const TLCad& editor) {
    int count = 0;
    for (TLLayer* layer : editor.GetDraft()->GetLayers())
        count += layer->ChildCount();
    return count;
}

class CadTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // googletest builds a new fixture for each test, so each gets its own empty folder, which is
    // removed with its contents at the end. A file written by one test cannot be found by the
    // next.
    QTemporaryDir dir;
};

TEST_F(CadTest, NewDocumentsAreNumberedPerProcess) {
    auto first = makeEditor();
    auto second = makeEditor();
    const QString firstName = first->GetFileName();
    ASSERT_TRUE(firstName.startsWith("NoName"));
    // The counter runs for the whole process, and earlier tests may have used it, so the number is
    // read from the first name instead of being assumed. mid(6) skips the six letters of "NoName":
    // NoName7 gives 7, and the next editors must be NoName8 and NoName9.
    const int number = firstName.mid(6).toInt();
    EXPECT_EQ(second->GetFileName(), "NoName" + QString::number(number + 1));
    EXPECT_EQ(first->GetFileName(), firstName) << "a name is given once";
    first->SetFileName("/some/folder/Anlage.Zel2");
    EXPECT_EQ(first->GetFileNameOnly(), "Anlage.Zel2");
    // The first editor has a different file name by now, but its number is not handed out again:
    // the third editor still gets number + 2.
    EXPECT_EQ(makeEditor()->GetFileName(), "NoName" + QString::number(number + 2));
}

TEST_F(CadTest, ANewEditorIsUnchangedInMillimetresAtOneHundredPercent) {
    auto editor = makeEditor();
    EXPECT_FALSE(editor->GetCadChanged());
    EXPECT_FALSE(editor->HasFile());
    EXPECT_EQ(editor->GetZoomPercent(), 100.0);
    EXPECT_EQ(editor->GetScale(), Cad::scMM);
    EXPECT_EQ(editor->GetHorizontalRuler()->GetScale(), Cad::scMM);
    EXPECT_EQ(editor->GetRulerCorner()->GetScale(), Cad::scMM);
    EXPECT_EQ(editor->GetMouseWheelAction(), Cad::mwZoom);
    EXPECT_EQ(editor->GetDraft()->LayerCount(), TLTestEditor::FixedLayerCount);
}

TEST_F(CadTest, PlacesRulersScrollBarsAndDraft) {
    auto editor = makeEditor();
    EXPECT_EQ(editor->GetRulerCorner()->geometry(), QRect(0, 0, 20, 20));
    // The ruler begins after the 20 pixel corner and ends before the 20 pixel scroll bar: 800 - 20
    // - 20 = 760. The vertical one follows the same rule with 600 - 20 - 20 = 560.
    EXPECT_EQ(editor->GetHorizontalRuler()->geometry(), QRect(20, 0, 760, 20));
    EXPECT_EQ(editor->GetVerticalRuler()->geometry(), QRect(0, 20, 20, 560));
    // The ruler starts at x = 20 and the draft at x = 50, so the ruler's origin has to lie 30
    // pixels inside it to line up with the edge of the paper.
    EXPECT_EQ(editor->GetHorizontalRuler()->GetOffset(), 30);
    EXPECT_EQ(editor->GetHorizontalScrollBar()->geometry(), QRect(51, 580, 730, 20));
    EXPECT_EQ(editor->GetVerticalScrollBar()->geometry(), QRect(780, 51, 20, 530));
    // A4 landscape at 96 DPI is 1123 x 794 pixels: the draft covers the visible part of the paper.
    EXPECT_EQ(editor->GetDraft()->geometry(), QRect(50, 50, 730, 530));
    EXPECT_EQ(editor->GetViewSize(), QSize(730, 530));
}

// --- Files ---

class CadFileTest : public CadTest {
protected:
    // The canonical file text of a drawing with one rectangle and a header name with non-ASCII letters.
    void SetUp() override {
        // The reference bytes are produced by saving a drawing here, not taken from a stored file.
        // A change of the file format therefore changes both sides of the later comparisons, which
        // test the round trip and not the format itself.
        auto editor = makeEditor();
        TLLayer* layer = addDrawingLayer(*editor);
        TLRectangle::CreateAt(layer, editor->GetDraft(), 0, 0, 10 * kMillimetre, 5 * kMillimetre);
        editor->GetHeader()->SetCreatedBy(createdBy);
        editor->SaveToFile(path("source.Zel2"));
        canonical = readFile(path("source.Zel2"));
        ASSERT_TRUE(canonical.startsWith("\xEF\xBB\xBF"));
        // The three bytes of the UTF-8 mark are cut off, so text starts with the first real
        // character. Each encoder can then put its own mark in front without doubling it.
        text = QString::fromUtf8(canonical.mid(3));
    }

    // The letters are chosen to tell the encodings apart: ü, ö and ß take two bytes in UTF-8 and
    // one in Windows-1252, and the euro sign has a place in Windows-1252 but none in Latin-1.
    const QString createdBy = QStringLiteral("Jürgen Größe, 5 €");
    QByteArray canonical;
    QString text;
};

// The name becomes the suffix of the generated test, so it may hold only letters, digits and
// underscores. The function turns the same text into the bytes of one encoding.
struct EncodingCase {
    const char* name;
    std::function<QByteArray(const QString&)> encode;
};

class CadEncodingTest : public CadFileTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(CadEncodingTest, LoadsAndSavesBackAsUtf8WithByteOrderMark) {
    const QByteArray bytes = GetParam().encode(text);
    writeFile(path("in.Zel2"), bytes);
    auto editor = makeEditor();
    int changes = 0;
    // Set before the load, so that events fired while the file is being read would be counted too.
    // Exactly one is allowed in total.
    editor->OnCadChanged = [&](TLCad*) { ++changes; };
    editor->LoadFromFile(path("in.Zel2"));
    EXPECT_EQ(editor->GetHeader()->GetCreatedBy(), createdBy);
    EXPECT_EQ(editor->GetFileName(), path("in.Zel2"));
    EXPECT_TRUE(editor->HasFile());
    EXPECT_FALSE(editor->GetCadChanged());
    EXPECT_EQ(changes, 1) << "the final reset of the changed flag fires once";
    // This stops the test if a layer is missing, before the result of FindLayer is dereferenced
    // below.
    ASSERT_EQ(editor->GetDraft()->LayerCount(), 3);
    EXPECT_EQ(editor->GetDraft()->FindLayer("Drawing")->ChildCount(), 1);
    editor->SaveToFile(path("out.Zel2"));
    // Whatever encoding came in, the output must match the reference byte for byte. That also
    // shows that loading and saving lost or reordered nothing.
    EXPECT_EQ(readFile(path("out.Zel2")), canonical);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, CadEncodingTest,
    testing::Values(
        EncodingCase{"Utf8", [](const QString& plain) { return encoded(plain, QStringConverter::Utf8); }},
        EncodingCase{"Utf16LE",
                     [](const QString& plain) { return encoded(plain, QStringConverter::Utf16LE); }},
        EncodingCase{"Utf16BE",
                     [](const QString& plain) { return encoded(plain, QStringConverter::Utf16BE); }},
        EncodingCase{"Windows1252WithoutMark",
                     [](const QString& plain) {
                         // The encoder is built by name because Qt's Encoding enumeration has no
                         // entry for this code page; Qt resolves such names through the codecs it
                         // was built with. The bytes carry no mark, and ü becomes the single byte
                         // 0xFC, which cannot occur in valid UTF-8.
                         QStringEncoder encoder("windows-1252");
                         return QByteArray(encoder.encode(plain));
                     }}),
    [](const testing::TestParamInfo<EncodingCase>& paramInfo) { return std::string(paramInfo.param.name); });

// Backs up the encoding cases above: if the encoders left out the marks or swapped the byte order,
// those cases would load something other than what their names say.
TEST_F(CadFileTest, TheMarksAreTheExpectedBytes) {
    writeFile(path("le.Zel2"), encoded(text, QStringConverter::Utf16LE));
    writeFile(path("be.Zel2"), encoded(text, QStringConverter::Utf16BE));
    EXPECT_TRUE(readFile(path("le.Zel2")).startsWith("\xFF\xFE"));
    EXPECT_TRUE(readFile(path("be.Zel2")).startsWith("\xFE\xFF"));
    QStringEncoder encoder("windows-1252");
    EXPECT_TRUE(QByteArray(encoder.encode(createdBy)).contains('\x80')) << "the euro sign of Windows-1252";
}

TEST_F(CadFileTest, SavingClearsTheChangedFlagAndKeepsTheDateOfAnUnchangedDrawing) {
    auto editor = makeEditor();
    editor->LoadFromFile(path("source.Zel2"));
    const double changedAt = editor->GetHeader()->GetDateTimeChanged();
    editor->SaveToFile(path("same.Zel2"));
    EXPECT_EQ(editor->GetHeader()->GetDateTimeChanged(), changedAt);

    // The low value makes the later check meaningful: 1.0 lies far below the bound of 40000, so
    // the test passes only if the save puts in a new date.
    editor->GetHeader()->SetDateTimeChanged(1.0);
    TLRectangle::CreateAt(editor->GetDraft()->FindLayer("Drawing"), editor->GetDraft(), 0, 0, kMillimetre,
                          kMillimetre);
    ASSERT_TRUE(editor->GetCadChanged());
    int changes = 0;
    // Attached after the rectangle has set the changed flag, so the count covers the save alone.
    // The one event is the flag going back to false.
    editor->OnCadChanged = [&](TLCad*) { ++changes; };
    editor->SaveToFile(path("changed.Zel2"));
    EXPECT_FALSE(editor->GetCadChanged());
    EXPECT_EQ(changes, 1);
    EXPECT_GT(editor->GetHeader()->GetDateTimeChanged(), 40000.0);
    EXPECT_EQ(editor->GetFileName(), path("changed.Zel2"));
}

TEST_F(CadFileTest, SavingClearsTheSelection) {
    auto editor = makeEditor();
    editor->LoadFromFile(path("source.Zel2"));
    TLShape* shape = editor->GetDraft()->FindLayer("Drawing")->GetChild(0);
    shape->Select();
    editor->SaveToFile(path("out.Zel2"));
    EXPECT_FALSE(shape->GetSelected());
    // The reference was saved from a drawing with nothing selected. Equal bytes therefore mean
    // that selecting a shape leaves no trace in the file.
    EXPECT_EQ(readFile(path("out.Zel2")), canonical) << "no grab handle is written";
}

TEST_F(CadFileTest, AFileThatCannotBeWrittenRaisesAndLeavesTheDrawingChanged) {
    auto editor = makeEditor();
    addDrawingLayer(*editor);
    // The flag is set by hand, so the test does not depend on whether adding a layer marks the
    // drawing as changed. A failed save must neither clear it nor take over the path as the file
    // of the drawing.
    editor->SetCadChanged(true);
    EXPECT_THROW(editor->SaveToFile(path("missing/folder/x.Zel2")), ECadFileError);
    EXPECT_TRUE(editor->GetCadChanged());
    EXPECT_FALSE(editor->HasFile());
    EXPECT_FALSE(QFile::exists(path("missing/folder/x.Zel2")));
}

TEST_F(CadFileTest, AMissingFileRaises) {
    auto editor = makeEditor();
    // Default names carry a running number, so the name is read first and compared, not written
    // out as a constant.
    const QString name = editor->GetFileName();
    EXPECT_THROW(editor->LoadFromFile(path("nothing.Zel2")), ECadFileError);
    EXPECT_EQ(editor->GetFileName(), name);
}

// A file that fails in its seventh line after changing the header, the grid and the paper, and after
// creating a layer with a shape: the editor keeps what it held before.
TEST_F(CadFileTest, AFailedLoadLeavesNoHalfDocument) {
    const QString broken = QStringLiteral("header\r\n"
                                          "  CreatedBy = 'Someone'\r\n"
                                          "end\r\n"
                                          "object TLDraft\r\n"
                                          "  GridSize = 5\r\n"
                                          "  object Drawing: TLLayer\r\n"
                                          "    object LRect: TLRectangle\r\n"
                                          "    end\r\n"
                                          "    object X: TLNoSuchClass\r\n"
                                          "    end\r\n"
                                          "  end\r\n"
                                          "end\r\n");
    writeFile(path("broken.Zel2"), broken.toUtf8());
    auto editor = makeEditor();
    const QString name = editor->GetFileName();
    const QString createdByBefore = editor->GetHeader()->GetCreatedBy();
    const int layersBefore = editor->GetDraft()->LayerCount();
    int changes = 0;
    editor->OnCadChanged = [&](TLCad*) { ++changes; };
    try {
        editor->LoadFromFile(path("broken.Zel2"));
        // FAIL returns from the test, so the checks below run only after the expected exception.
        // An exception of another type leaves the try block and fails the test as well.
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.message(),
                  "Fehler in Datei in Zeile 9: \r\nobject X: TLNoSuchClass\r\nObjekt nicht registriert");
    }
    EXPECT_EQ(editor->GetFileName(), name);
    EXPECT_EQ(editor->GetHeader()->GetCreatedBy(), createdByBefore);
    // 10 is the grid size of a new draft, while the file had already set it to 5 when the error
    // came.
    EXPECT_EQ(editor->GetDraft()->GetGridSize(), 10.0);
    EXPECT_FALSE(editor->GetCadChanged());
    EXPECT_FALSE(editor->HasFile());
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(shapeCount(*editor), 0);
    EXPECT_EQ(editor->GetDraft()->LayerCount(), layersBefore);
}

TEST_F(CadFileTest, AFileWithoutHeaderOrObjectIsRefusedAndChangesNothing) {
    // The second sample holds zero bytes, so its length of 16 is passed explicitly; measured as a
    // C string it would end after the first 8 bytes. The third is plain text whose "end" closes a
    // block that no header or object has opened.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                                    QByteArray("just a note\r\nend\r\n")}) {
        writeFile(path("foreign.Zel2"), bytes);
        auto editor = makeEditor();
        const QString name = editor->GetFileName();
        int changes = 0;
        editor->OnCadChanged = [&](TLCad*) { ++changes; };
        try {
            editor->LoadFromFile(path("foreign.Zel2"));
            // ADD_FAILURE marks the test as failed but goes on, so the remaining samples are still
            // tried. The bytes are shown in hex because one sample is not readable text.
            ADD_FAILURE() << "no error for " << bytes.toHex().toStdString();
        } catch (const EReadError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Die Datei %1 ist keine Zeichnung: sie enthält weder einen "
                                                  "Dateikopf noch ein Objekt.")
                                       .arg(path("foreign.Zel2")));
        }
        EXPECT_EQ(editor->GetFileName(), name);
        EXPECT_FALSE(editor->HasFile());
        EXPECT_FALSE(editor->GetCadChanged());
        EXPECT_EQ(changes, 0);
    }
}

// A text cut short keeps what it read, and the drawing is changed: it is not what the file meant to hold.
TEST_F(CadFileTest, AFileCutInsideABlockLoadsChangedAndSaysWhereItEnded) {
    writeFile(path("cut.Zel2"), QByteArray("object TLDraft\r\n"
                                           "  object Drawing: TLLayer\r\n"
                                           "    object LRect: TLRectangle\r\n"
                                           "    end\r\n"
                                           "    object LRect2: TLRectangle\r\n"
                                           "      PenWid"));
    auto editor = makeEditor();
    int changes = 0;
    editor->OnCadChanged = [&](TLCad*) { ++changes; };
    const ReadOutcome outcome = editor->LoadFromFile(path("cut.Zel2"));
    EXPECT_TRUE(outcome.endedInsideBlock);
    EXPECT_EQ(outcome.lastLineNumber, 6);
    EXPECT_EQ(outcome.lastLine, QStringLiteral("PenWid"));
    EXPECT_EQ(shapeCount(*editor), 2);
    EXPECT_TRUE(editor->HasFile());
    EXPECT_TRUE(editor->GetCadChanged());
    // At least one event is required, not an exact number, since the test leaves open how often a
    // load that ends as changed reports on the way.
    EXPECT_GE(changes, 1);
}

TEST_F(CadTest, TheDraftsChangesMarkTheDrawingChangedOnce) {
    auto editor = makeEditor();
    int changes = 0;
    editor->OnCadChanged = [&](TLCad*) { ++changes; };
    // Three edits follow, one layer and two rectangles, but the event belongs to the step from
    // unchanged to changed. Once the flag is set, later edits stay silent.
    TLLayer* layer = addDrawingLayer(*editor);
    TLRectangle::CreateAt(layer, editor->GetDraft(), 0, 0, kMillimetre, kMillimetre);
    TLRectangle::CreateAt(layer, editor->GetDraft(), 0, 0, kMillimetre, kMillimetre);
    EXPECT_TRUE(editor->GetCadChanged());
    EXPECT_EQ(changes, 1);
    // Replaced just before the editor is destroyed: the destructor takes layers and shapes down,
    // and none of that may reach the owner as a change.
    editor->OnCadChanged = [&](TLCad*) { FAIL() << "no event while destroying"; };
    editor.reset();
}

TEST_F(CadTest, StatusTextsOfDraftAndRulersReachTheOwner) {
    auto editor = makeEditor();
    QList<QObject*> senders;
    editor->OnStatusText = [&](QObject* sender, const QString& text) {
        EXPECT_EQ(text, "Hallo");
        senders.append(sender);
    };
    editor->GetDraft()->ShowStatusText("Hallo");
    // Calling the ruler's own callback imitates a message from the ruler. The editor must have
    // connected it and must pass on the ruler as sender, not itself.
    editor->GetHorizontalRuler()->OnStatusText(editor->GetHorizontalRuler(), "Hallo");
    EXPECT_EQ(senders, (QList<QObject*>{editor->GetDraft(), editor->GetHorizontalRuler()}));
}

// --- Zoom ---

TEST_F(CadTest, EveryZoomStepIsSetOnDraftAndRulers) {
    auto editor = makeEditor();
    QList<int> reported;
    editor->OnZoomChanged = [&](TLCad*, int percent) { reported.append(percent); };
    for (int step : ZoomSteps) {
        editor->SetZoomPercent(step);
        EXPECT_DOUBLE_EQ(editor->GetZoom(), step / 100.0);
        EXPECT_DOUBLE_EQ(editor->GetDraft()->GetZoom(), step / 100.0);
        EXPECT_DOUBLE_EQ(editor->GetHorizontalRuler()->GetZoom(), step / 100.0);
        EXPECT_DOUBLE_EQ(editor->GetVerticalRuler()->GetZoom(), step / 100.0);
    }
    // The reports match the list one for one only if each step differs from the zoom before it,
    // starting from 100 percent. The list must also end with 10, because the next line sets 10
    // again and expects no event.
    EXPECT_EQ(reported, QList<int>(ZoomSteps.begin(), ZoomSteps.end()));
    editor->SetZoomPercent(10);
    EXPECT_EQ(reported.size(), static_cast<qsizetype>(ZoomSteps.size())) << "an unchanged zoom fires nothing";
}

TEST_F(CadTest, FitToWidthAndToTheWholeSheet) {
    auto editor = makeEditor();
    editor->GetDraft()->GetPaperSize()->SetOrientation(Cad::poPortrait); // 794 x 1123 pixels
    int reported = 0;
    editor->OnZoomChanged = [&](TLCad*, int percent) { reported = percent; };
    editor->SetZoomPercent(-1);
    // The code -1 divides the view width by the paper width: 730 / 794 is about 0.919, reported as
    // the rounded 92. At that zoom the sheet is about 1032 pixels high in a view of 530, so it has
    // to be scrolled vertically.
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 730.0 / 794.0);
    EXPECT_EQ(reported, 92);
    EXPECT_GT(editor->GetZoomedPaperSize().height(), editor->GetViewSize().height())
        << "the lower part of the sheet may lie below the view";
    editor->SetZoomPercent(-2);
    // The code -2 takes the smaller of both ratios, so that neither side sticks out. The width
    // would allow 0.919, but the height allows only 530 / 1123, about 0.472, which leaves the
    // sheet about 375 pixels wide.
    EXPECT_DOUBLE_EQ(editor->GetZoom(), 530.0 / 1123.0);
    EXPECT_LE(editor->GetZoomedPaperSize().width(), editor->GetViewSize().width());
    EXPECT_LE(editor->GetZoomedPaperSize().height(), editor->GetViewSize().height());
    EXPECT_EQ(editor->GetVerticalScrollBar()->maximum(), 0);
}

// Nothing to measure, or a percentage that would give no positive zoom: the zoom stays.
TEST_F(CadTest, ZoomsOfZeroOrLessAreNeverSet) {
    struct Case {
        const char* name;
        int width, height;
        bool emptyPaper;
        double percent;
    };
    const Case cases[] = {{"fit width without view", 60, 600, false, -1},
                          {"fit sheet without view width", 60, 600, false, -2},
                          {"fit sheet without view height", 800, 60, false, -2},
                          {"fit width with an empty paper", 800, 600, true, -1},
                          {"fit sheet with an empty paper", 800, 600, true, -2},
                          {"zero", 800, 600, false, 0},
                          {"negative", 800, 600, false, -50},
                          {"unknown fit code", 800, 600, false, -3}};
    for (const Case& c : cases) {
        // Each case gets its own editor, so it starts at a zoom of 1.0 and a wrong result in one
        // cannot carry over. A side of 60 pixels is less than the 70 taken by rulers and scroll
        // bar, so no view is left in that direction.
        auto editor = makeEditor(c.width, c.height);
        if (c.emptyPaper) {
            TLPaperSize* paper = editor->GetDraft()->GetPaperSize();
            paper->SetPaperFormat(Cad::User);
            paper->SetWidth(0);
            paper->SetHeight(0);
        }
        bool fired = false;
        editor->OnZoomChanged = [&](TLCad*, int) { fired = true; };
        editor->SetZoomPercent(c.percent);
        EXPECT_EQ(editor->GetZoom(), 1.0) << c.name;
        EXPECT_EQ(editor->GetDraft()->GetZoom(), 1.0) << c.name;
        EXPECT_FALSE(fired) << c.name;
    }
}

// --- Wheel ---

// Sends a wheel event to target; answers whether it was accepted.
bool sendWheel(QWidget* target, QPoint pos, int delta) {
    // The angle delta carries the movement and the pixel delta stays empty. Qt counts 120 for one
    // notch of an ordinary wheel; a positive value means turning away from the user.
    QWheelEvent event(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

TEST_F(CadTest, TheWheelZoomsBySixPercentANotchWithinTheZoomSteps) {
    auto editor = makeEditor();
    const QPoint mouse(300, 200);
    QList<int> percents;
    for (int i = 0; i < 3; ++i) {
        sendWheel(editor.get(), mouse, 120);
        percents.append(static_cast<int>(editor->GetZoomPercent()));
    }
    // Each notch up multiplies by 1.06: 100 gives 106, then 112.36, which reads as 112, then about
    // 119.
    EXPECT_EQ(percents, (QList<int>{106, 112, 119}));
    // 1600 and 10 are the ends of the range: a notch outwards from either must leave the zoom
    // where it is.
    editor->SetZoomPercent(1600);
    sendWheel(editor.get(), mouse, 120);
    EXPECT_EQ(editor->GetZoomPercent(), 1600);
    editor->SetZoomPercent(10);
    sendWheel(editor.get(), mouse, -120);
    EXPECT_EQ(editor->GetZoomPercent(), 10);
    editor->SetZoomPercent(11);
    sendWheel(editor.get(), mouse, -120);
    EXPECT_EQ(editor->GetZoomPercent(), 10) << "clamped to the last step";
}

TEST_F(CadTest, HighResolutionWheelDeltasAddUpToWholeNotches) {
    auto editor = makeEditor();
    // Fine-grained wheels send parts of a notch. 40 + 40 = 80 stays below 120 and must be
    // remembered without zooming; the third 40 completes the notch. The later 360 counts as three
    // notches in a single event.
    sendWheel(editor.get(), QPoint(300, 200), 40);
    sendWheel(editor.get(), QPoint(300, 200), 40);
    EXPECT_EQ(editor->GetZoomPercent(), 100);
    sendWheel(editor.get(), QPoint(300, 200), 40);
    EXPECT_EQ(editor->GetZoomPercent(), 106);
    sendWheel(editor.get(), QPoint(300, 200), 360);
    EXPECT_EQ(editor->GetZoomPercent(), 126) << "106, 112, 119, 126";
    EXPECT_FALSE(sendWheel(editor->GetDraft(), QPoint(10, 10), -120))
        << "the draft leaves the wheel to the editor (Qt hands a real one on to the parent)";
}

TEST_F(CadTest, AFailedWheelStepIsReportedAndDropsThePendingNotches) {
    auto editor = makeEditor();
    QStringList messages;
    // The replacement handler writes into the local list by reference, so it must be in place no
    // longer than this test runs. The scoped object is kept in a named variable to hold it until
    // the end.
    const TScopedValue handler(CadServices().ExceptionHandler, [&](const std::exception& error) {
        messages << QString::fromUtf8(error.what());
    });
    bool fails = true;
    editor->OnZoomChanged = [&](TLCad*, int) {
        if (fails)
            throw std::runtime_error("Zoomen fehlgeschlagen");
    };
    // 240 are two notches. The callback throws on the first one, after the zoom has already been
    // set, so 106 percent remains although the step is reported as failed.
    sendWheel(editor.get(), QPoint(300, 200), 240);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Zoomen fehlgeschlagen")});
    EXPECT_EQ(static_cast<int>(editor->GetZoomPercent()), 106) << "the second notch was dropped";
    fails = false;
    sendWheel(editor.get(), QPoint(300, 200), 120);
    // One new notch leads from 106 to 112. Had the dropped notch still been pending, the zoom
    // would have gone on to 119.
    EXPECT_EQ(static_cast<int>(editor->GetZoomPercent()), 112);
}

TEST_F(CadTest, WheelZoomKeepsTheModelPointUnderTheMouse) {
    auto editor = makeEditor();
    editor->SetZoomPercent(200);
    // Starting away from the edges leaves room to scroll both ways. At the origin the scroll bars
    // would stop at 0 when zooming out, and the point could not stay under the mouse.
    editor->ScrollTo(QPoint(300, 200));
    const QPoint mouse(400, 300); // editor pixels, over the draft
    TLDraft* draft = editor->GetDraft();
    // The mouse is given in editor pixels, so the draft's position is subtracted before converting
    // to model units. It is read afresh on each call because zooming lays the editor out again.
    const auto modelAt = [&] {
        const QPoint p = mouse - draft->pos();
        return TPoint{draft->ScreenToModelX(p.x()), draft->ScreenToModelY(p.y())};
    };
    for (int delta : {120, 120, -120, -120, -120}) {
        const TPoint before = modelAt();
        sendWheel(editor.get(), mouse, delta);
        const TPoint after = modelAt();
        // Scroll positions are whole pixels, so the point may shift by up to one. The tolerance is
        // that pixel in model units, measured after the step because its size depends on the zoom.
        const int pixel = draft->PixelsToLengthX(1);
        EXPECT_LE(std::abs(after.x - before.x), pixel) << delta;
        EXPECT_LE(std::abs(after.y - before.y), pixel) << delta;
    }
}

TEST_F(CadTest, PanningWheelScrollsAThirdOfTheHeightANotch) {
    auto editor = makeEditor();
    editor->SetMouseWheelAction(Cad::mwPanning);
    editor->SetZoomPercent(200);
    QScrollBar* bar = editor->GetVerticalScrollBar();
    // A page step is a third of the editor's height, not of the view's: 600 / 3 = 200. At 200
    // percent the bar reaches 1588 - 530 = 1058, so the expected 200 is not cut off by its end.
    ASSERT_EQ(bar->pageStep(), EditorHeight / 3);
    sendWheel(editor.get(), QPoint(300, 200), -120);
    EXPECT_EQ(bar->value(), 200);
    EXPECT_EQ(editor->GetDraft()->GetScrollY(), 200);
    EXPECT_EQ(editor->GetVerticalRuler()->GetScrollY(), 200);
    sendWheel(editor.get(), QPoint(300, 200), 120);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(editor->GetZoomPercent(), 200);

    editor->SetMouseWheelAction(Cad::mwNone);
    sendWheel(editor.get(), QPoint(300, 200), -120);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(editor->GetZoomPercent(), 200);
}

// --- Scroll bars ---

TEST_F(CadTest, APaperNarrowerThanTheViewDisablesTheScrollBar) {
    auto editor = makeEditor();
    // Both sides are smaller than the view of 730 x 530, so there is nothing to scroll and both
    // bars go off. The draft shrinks to the paper and does not fill the view.
    editor->SetZoomPercent(50); // 562 x 397 pixels
    EXPECT_FALSE(editor->GetHorizontalScrollBar()->isEnabled());
    EXPECT_FALSE(editor->GetVerticalScrollBar()->isEnabled());
    EXPECT_EQ(editor->GetHorizontalScrollBar()->value(), 0);
    EXPECT_EQ(editor->GetDraft()->geometry(), QRect(50, 50, 562, 397))
        << "the panel shows right of the paper";
}

TEST_F(CadTest, APaperWiderThanTheViewScrollsWithinItsSize) {
    auto editor = makeEditor();
    editor->SetZoomPercent(200); // 2246 x 1588 pixels
    QScrollBar* h = editor->GetHorizontalScrollBar();
    QScrollBar* v = editor->GetVerticalScrollBar();
    EXPECT_TRUE(h->isEnabled());
    // The range is what the view cannot show, 2246 - 730 = 1516, so at the maximum the right edge
    // of the paper meets the right edge of the view.
    EXPECT_EQ(h->maximum(), 2246 - 730);
    EXPECT_EQ(h->singleStep(), EditorWidth / 10);
    EXPECT_EQ(h->pageStep(), EditorWidth / 3);
    EXPECT_EQ(v->maximum(), 1588 - 530);
    EXPECT_EQ(v->singleStep(), EditorHeight / 10);

    QList<QPoint> scrolls;
    editor->OnScroll = [&](TLCad*, int x, int y) { scrolls.append(QPoint(x, y)); };
    // The horizontal bar is set first and the vertical one second, and each change reports on its
    // own. The owner therefore sees (100, 0) in between, before (100, 50).
    editor->ScrollTo(QPoint(100, 50));
    EXPECT_EQ(editor->GetScrollPosition(), QPoint(100, 50));
    EXPECT_EQ(editor->GetDraft()->GetScrollX(), 100);
    EXPECT_EQ(editor->GetDraft()->GetScrollY(), 50);
    EXPECT_EQ(editor->GetHorizontalRuler()->GetScrollX(), 100);
    EXPECT_EQ(editor->GetVerticalRuler()->GetScrollY(), 50);
    EXPECT_EQ(scrolls, (QList<QPoint>{{100, 0}, {100, 50}}));

    // Both targets lie outside the range and are limited by it: 99999 to the maximum of 1516 and
    // -5 to 0.
    editor->ScrollTo(QPoint(99999, -5));
    EXPECT_EQ(editor->GetScrollPosition(), QPoint(2246 - 730, 0));

    QPoint from(300, 300);
    // The paper follows the mouse: 10 pixels to the right lower the scroll position from 1516 to
    // 1506, and 20 pixels up raise it from 0 to 20. The start point is moved to the new position,
    // so the next call of a drag counts from there.
    editor->ScrollBy(from, QPoint(310, 280));
    EXPECT_EQ(editor->GetScrollPosition(), QPoint(2246 - 740, 20));
    EXPECT_EQ(from, QPoint(310, 280));

    // Setting the bar directly takes the same route as ScrollTo: draft and owner must follow the
    // bar without the editor being asked to scroll.
    v->setValue(77); // the user drags the bar
    EXPECT_EQ(editor->GetDraft()->GetScrollY(), 77);
    EXPECT_EQ(scrolls.last(), QPoint(2246 - 740, 77));

    editor->SetZoomPercent(150);
    EXPECT_EQ(editor->GetScrollPosition(), QPoint(0, 0)) << "a relayout returns the view to the origin";
    EXPECT_EQ(editor->GetDraft()->GetScrollX(), 0);
}

TEST_F(CadTest, AChangedPaperRelaysTheEditorOut) {
    auto editor = makeEditor();
    editor->SetZoomPercent(50);
    // No editor method is called after this, so the paper's own change has to trigger the layout.
    // At 50 percent the sheet grows from 562 x 397 to 794 x 562, now larger than the view both
    // ways, which switches the bars on and limits the draft to 730 x 530.
    editor->GetDraft()->GetPaperSize()->SetPaperFormat(Cad::A3); // 1587 x 1123 pixels
    EXPECT_EQ(editor->GetZoomedPaperSize(), QSize(794, 562));
    EXPECT_TRUE(editor->GetHorizontalScrollBar()->isEnabled());
    EXPECT_EQ(editor->GetDraft()->geometry(), QRect(50, 50, 730, 530));
}

// --- Keys and rulers ---

TEST_F(CadTest, ArrowKeysMoveTheSelectionOneStepAKey) {
    auto editor = makeEditor();
    TLRectangle* box = TLRectangle::CreateAt(addDrawingLayer(*editor), editor->GetDraft(), 0, 0,
                                             10 * kMillimetre, 10 * kMillimetre);
    box->Select();
    TLCadUndoManager* undo = editor->GetDraft()->GetUndoManager();
    // sendEvent delivers the key straight to the given widget, without needing focus. That lets
    // the test send keys to the editor, the draft and a scroll bar in turn and expect the same
    // effect from all three.
    const auto press = [](QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    EXPECT_TRUE(press(editor.get(), Qt::Key_Right, Qt::NoModifier));
    EXPECT_EQ(box->GetLeft(), kMillimetre);
    // With Ctrl a step is a tenth of a millimetre. The top goes from 0 to -0.1 mm, and the plain
    // Down key after it adds a whole millimetre, which gives 0.9 mm.
    press(editor->GetDraft(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(box->GetTop(), -kMillimetre / 10);
    press(editor->GetVerticalScrollBar(), Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(box->GetTop(), kMillimetre - kMillimetre / 10);
    EXPECT_EQ(editor->GetVerticalScrollBar()->value(), 0) << "the key went to the selection, not the bar";
    EXPECT_EQ(undo->Count(), 3);
    // Each key made its own undo step, so one Undo takes back just the last move and leaves the
    // Ctrl step in place. Two steps remain, the count that the last check expects.
    undo->Undo();
    EXPECT_EQ(box->GetTop(), -kMillimetre / 10);

    box->Deselect();
    press(editor.get(), Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(undo->Count(), 2) << "nothing selected, no step";
}

TEST_F(CadTest, TheRulersFollowTheMouseOverTheDraft) {
    auto editor = makeEditor();
    editor->DraftMouseMoved(40, 70);
    EXPECT_TRUE(editor->GetHorizontalRuler()->IsMarkerShown());
    // The draft reports positions from its own corner, while the ruler begins 30 pixels earlier,
    // so its offset is added: 40 becomes 70.
    EXPECT_EQ(editor->GetHorizontalRuler()->GetMarkerPos(), 40 + 30);
    EXPECT_EQ(editor->GetVerticalRuler()->GetMarkerPos(), 70 + 30);
    editor->DraftMouseLeft();
    EXPECT_FALSE(editor->GetHorizontalRuler()->IsMarkerShown());
    EXPECT_FALSE(editor->GetVerticalRuler()->IsMarkerShown());
}

TEST_F(CadTest, TheScaleGoesToDraftRulersAndCorner) {
    auto editor = makeEditor();
    editor->SetScale(Cad::scCM);
    EXPECT_EQ(editor->GetDraft()->GetScale(), Cad::scCM);
    // The grid keeps its real width when the unit changes: 10 millimetres become 1 centimetre.
    EXPECT_EQ(editor->GetDraft()->GetGridSize(), 1.0);
    EXPECT_EQ(editor->GetHorizontalRuler()->GetScale(), Cad::scCM);
    EXPECT_EQ(editor->GetVerticalRuler()->GetScale(), Cad::scCM);
    EXPECT_EQ(editor->GetRulerCorner()->GetScale(), Cad::scCM);
}

} // namespace
