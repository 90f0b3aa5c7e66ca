/*
 * Reads drawing texts with the program's reader and checks what ends up in the draft, above all
 * how the bands of a diagram are tied to the shapes they record. In the texts with both, the
 * diagram stands before the layer, so a band names a shape that is read only later. A band that
 * finds no recordable shape, or one already taken, is dropped silently, whereas an object under
 * the wrong parent raises a read error. The tests share a fixture that reads into one draft and
 * then looks at its diagram and its last layer.
 */
#include "model/document/ZelReader.h"

#include "cad/drawingtext/CadWriter.h"
#include "model/document/ZelDiagram.h"
#include "model/elements/ElementReader.h"
#include "model/elements/InternalConnection.h"
#include "tests/support/NamedCases.h"
#include "tests/support/model/RecordableTestShape.h"
#include "tests/support/model/TestValvePosition.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using NamedCases::PrintTo;

// Ends the last line with CR LF as well: two lines a and b give "a\r\nb\r\n".
QString textLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The lines of a band block; an empty shape name writes no reference.
QStringList bandBlock(const char* bandClass, const char* color, const char* shapeName) {
    // The indentation places the block one level below the diagram object that the test wraps
    // around it.
    QStringList lines{QStringLiteral("  object ") + bandClass, QStringLiteral("    Color = ") + color};
    if (shapeName)
        lines.append(QStringLiteral("    #Shape = ") + shapeName);
    lines.append(QStringLiteral("  end"));
    return lines;
}

// A layer with the digital Valve1, the analogue Gauge1 and the plain rectangle Box1.
const QStringList drawingLayer{"object Drawing: TLLayer",
                               "  object Valve1: TLRecordableTestShape",
                               "    Digital = True",
                               "  end",
                               "  object Gauge1: TLRecordableTestShape",
                               "    Digital = False",
                               "    MaxValue = 10",
                               "  end",
                               "  object Box1: TLRectangle",
                               "  end",
                               "end"};

// Holds the draft that is read into. GoogleTest builds a new fixture for each test, so no band or
// layer carries over.
class ZelReaderTest : public testing::Test {
protected:
    // The texts name these test classes, so they must be registered before a read can create them.
    // This runs before each test and so repeats within the process.
    void SetUp() override {
        RegisterRecordableTestShapes();
        RegisterTestValvePosition();
    }

    // Reads the text in file mode with the program's reader.
    static void read(const QString& text, TLDiagramTestDraft& into) {
        // ZelReaderClass() yields a factory; its argument true selects file mode. The reader is
        // used for one text only.
        const std::unique_ptr<TLReader> reader = ZelReaderClass()(true);
        reader->ReadFromText(&into, text);
    }
    // The message of the read error; empty when the read succeeded.
    QString readError(const QString& text) {
        // Only EReadError is turned into a message. Another exception type escapes and fails the
        // test.
        try {
            read(text, draft);
        } catch (const EReadError& error) {
            return error.message();
        }
        return {};
    }
    TLZelDiagram& diagram() { return *draft.GetDiagram(); }
    // The layer that the read added.
    TLLayer* readLayer() const { return draft.GetLayer(draft.LayerCount() - 1); }

    TLDiagramTestDraft draft;
};

// Compares in two ways: the diagram must write the same text again, and each band must really
// receive what its shape reports.
TEST_F(ZelReaderTest, ABandWrittenAndReadBackIsBoundAndRecords) {
    QString written;
    {
        TLDiagramTestDraft source;
        source.GetDiagram()->SetMMperSec(7.5);
        source.GetDiagram()->AddBand(source.AddRecordable("Valve1"), TColor(0x0000FF));
        source.GetDiagram()->AddBand(source.AddRecordable("Gauge1", false), TColor(0x123456));
        TLCadWriter writer;
        // The diagram goes first. The prefix comparison after the read depends on this order.
        writer.WriteObject(source.GetDiagram());
        writer.WriteObject(source.GetDrawing());
        written = writer.GetText();
    } // the source's shape names are free again

    read(written, draft);
    TLCadWriter rewriter;
    rewriter.WriteObject(&diagram());
    // The rewriter holds the diagram alone, while the written text goes on with the drawing, so
    // this checks for a prefix rather than equality. It covers the speed, the colours and the
    // shape references together.
    EXPECT_TRUE(written.startsWith(rewriter.GetText())) << rewriter.GetText().toStdString();

    ASSERT_EQ(diagram().GetBandCount(), 2);
    for (int index = 0; index < 2; ++index) {
        TLZelDiagramBand* band = diagram().GetBand(index);
        auto* shape = qobject_cast<TLRecordableTestShape*>(band->GetShape());
        ASSERT_NE(shape, nullptr);
        // The band must point at the shape created by this read, not merely at one of the right
        // class.
        EXPECT_EQ(shape->GetLayer(), readLayer());
        EXPECT_EQ(band->IsDigital(), shape->IsDigital());
        // The step sets the time under which the next report is stored, so it has to come first:
        // time 10 and value 1 give the point {10, 1}. The second band must also hold exactly one
        // point, so the first shape's report may not reach it.
        diagram().BeforeSimulationStep(nullptr, 10);
        shape->Report(1);
        EXPECT_EQ(band->GetPoints(), (std::vector<TLDiagramPoint>{{10, 1}}));
    }
}

// --- Bands that cannot be bound are dropped, and the read goes on ---

struct KeptBand {
    const char* shapeName;
    TColor color;
};

// The lines of the bands to read, and the bands expected to remain, in the order of the text.
struct DropCase {
    const char* name;
    QStringList bands;
    std::vector<KeptBand> kept;
};

class ZelReaderDropTest : public ZelReaderTest, public testing::WithParamInterface<DropCase> {};

TEST_P(ZelReaderDropTest, KeepsOnlyTheBandsBoundToARecordableShape) {
    // The bands are wrapped in a diagram object and followed by the common layer, so the rows
    // differ in their bands only.
    read(textLines(QStringList{"object TLZelDiagram"} + GetParam().bands + QStringList{"end"} + drawingLayer),
         draft);

    const std::vector<KeptBand>& kept = GetParam().kept;
    // Fatal on a mismatch, because the loop uses the same index for the kept list.
    ASSERT_EQ(diagram().GetBandCount(), static_cast<int>(kept.size()));
    for (int index = 0; index < diagram().GetBandCount(); ++index) {
        TLZelDiagramBand* band = diagram().GetBand(index);
        auto* shape = qobject_cast<TLRecordableTestShape*>(band->GetShape());
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetName(), kept[index].shapeName);
        // The lowest byte of a TColor is red, so clRed in the text is 0x0000FF here and clLime is
        // 0x00FF00.
        EXPECT_EQ(band->GetColor(), kept[index].color);
        // The shape reports into the band that was kept.
        diagram().BeforeSimulationStep(nullptr, 10);
        shape->Report(1);
        EXPECT_EQ(band->GetPoints().size(), 1u);
    }
}

// In the first three rows a usable band follows the bad one, which shows that the read continues
// past it. In the last row two bands name Valve1: the red one comes first and stays, the blue one
// is dropped, and the band for Gauge1 is still bound.
INSTANTIATE_TEST_SUITE_P(
    Bands, ZelReaderDropTest,
    testing::Values(DropCase{"NoShapeOfThatName",
                             bandBlock("TLZelDigitalBand", "clBlue", "Missing") +
                                 bandBlock("TLZelDigitalBand", "clRed", "Valve1"),
                             {{"Valve1", TColor(0x0000FF)}}},
                    DropCase{"NoShapeReference",
                             bandBlock("TLZelDigitalBand", "clBlue", nullptr) +
                                 bandBlock("TLZelDigitalBand", "clRed", "Valve1"),
                             {{"Valve1", TColor(0x0000FF)}}},
                    DropCase{"ShapeThatCannotBeRecorded",
                             bandBlock("TLZelDigitalBand", "clBlue", "Box1") +
                                 bandBlock("TLZelAnalogueBand", "clLime", "Gauge1"),
                             {{"Gauge1", TColor(0x00FF00)}}},
                    DropCase{"SecondBandForTheSameShape",
                             bandBlock("TLZelDigitalBand", "clRed", "Valve1") +
                                 bandBlock("TLZelDigitalBand", "clBlue", "Valve1") +
                                 bandBlock("TLZelAnalogueBand", "clLime", "Gauge1"),
                             {{"Valve1", TColor(0x0000FF)}, {"Gauge1", TColor(0x00FF00)}}}),
    [](const testing::TestParamInfo<DropCase>& paramInfo) { return std::string(paramInfo.param.name); });

// --- Objects under the wrong anchor ---

struct ErrorCase {
    const char* name;
    QStringList lines;
    const char* message;
};

class ZelReaderErrorTest : public ZelReaderTest, public testing::WithParamInterface<ErrorCase> {};

// A read without an error gives an empty message, so a missing error fails here as well.
TEST_P(ZelReaderErrorTest, RaisesTheReadErrorAndKeepsNoBand) {
    EXPECT_EQ(readError(textLines(GetParam().lines)).toStdString(), GetParam().message);
    EXPECT_EQ(diagram().GetBandCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, ZelReaderErrorTest,
    testing::Values(
        ErrorCase{
            "BandUnderTheDraft",
            {"object TLZelDigitalBand", "  Color = clRed", "end"},
            "Fehler in Datei in Zeile 1: \r\nobject TLZelDigitalBand\r\nTLZelDiagram als Anker erwartet"},
        ErrorCase{
            "BandUnderALayer",
            {"object Drawing: TLLayer", "  object TLZelAnalogueBand", "  end", "end"},
            "Fehler in Datei in Zeile 2: \r\nobject TLZelAnalogueBand\r\nTLZelDiagram als Anker erwartet"},
        ErrorCase{
            "ConnectionUnderAShapeWithoutConnections",
            {"object Drawing: TLLayer", "  object Box1: TLRectangle", "    object TLInternalConnection",
             "    end", "  end", "end"},
            "Fehler in Datei in Zeile 3: \r\nobject TLInternalConnection\r\nTLValvePart als Anker erwartet"},
        ErrorCase{
            "FailureAfterABand",
            {"object TLZelDiagram", "  object TLZelDigitalBand", "    #Shape = Valve1", "  end", "end",
             "object Nothing1: TLNoSuchClass", "end"},
            "Fehler in Datei in Zeile 6: \r\nobject Nothing1: TLNoSuchClass\r\nObjekt nicht registriert"}),
    [](const testing::TestParamInfo<ErrorCase>& paramInfo) { return std::string(paramInfo.param.name); });

// Each connection sets just one index. The values 3 and 0, then 0 and 5, show that a property line
// goes to the connection opened last and that the other index keeps its 0.
TEST_F(ZelReaderTest, AConnectionIsCreatedUnderItsHolderAndTakesTheFollowingLines) {
    read(textLines({"object Drawing: TLLayer", "  object Holder1: TLTestValvePosition",
                    "    object TLInternalConnection", "      FromIndex = 3", "    end",
                    "    object TLInternalConnection", "      ToIndex = 5", "    end", "  end", "end"}),
         draft);
    auto* holder = qobject_cast<TLTestValvePosition*>(readLayer()->FindShapeByName("Holder1"));
    ASSERT_NE(holder, nullptr);
    // Fatal, since the checks below index both connections.
    ASSERT_EQ(holder->connections.size(), 2u);
    for (const TLOwned<TLInternalConnection>& connection : holder->connections)
        EXPECT_EQ(connection->GetOwner(), holder);
    EXPECT_EQ(holder->connections[0]->GetFromIndex(), 3);
    EXPECT_EQ(holder->connections[0]->GetToIndex(), 0);
    EXPECT_EQ(holder->connections[1]->GetFromIndex(), 0);
    EXPECT_EQ(holder->connections[1]->GetToIndex(), 5);
}

} // namespace
