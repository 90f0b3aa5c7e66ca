/*
 * Feeds drawing texts to a TLCadReader and checks the objects it builds under a root, the outcome
 * it returns and the messages of its read errors. The fixture supplies a fresh receiver as the
 * default root; read() fills it, and readError() turns a thrown EReadError into a string to
 * compare. Children pile up in the receiver, so tests that read several texts in a row clear it
 * wherever child indexes matter. References between objects are checked after the whole text is
 * read, because they may name shapes that come later. The last test runs the round trip through
 * SaveToString and back.
 */
#include "cad/drawingtext/CadReader.h"

#include "cad/core/Node.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/editing/Layer.h"
#include "cad/links/LinkPoint.h"
#include "tests/support/cad/TestShapes.h"

#include <gtest/gtest.h>

// gtest finds this overload by argument-dependent lookup, and QString lives in the global
// namespace. Moved into the unnamed namespace below, it would no longer be found there, and failed
// comparisons would fall back to gtest's generic printing.
void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace {

// Joins with CR LF and adds no break after the last item, so {"a", "end"} gives "a\r\nend". A test
// that needs a closing break has to append it.
QString lines(std::initializer_list<const char*> items) {
    QStringList list;
    // Items are decoded as UTF-8, which keeps characters such as the umlauts, the dotless i and
    // the long s in the cases below intact.
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list.join("\r\n");
}

// gtest builds a new fixture object for each test, so shapes read by one test cannot turn up in
// the next.
class CadReaderTest : public testing::Test {
protected:
    void SetUp() override {
        // Comes before any read, because a class name the reader does not find registered ends in
        // "Objekt nicht registriert". It runs again for each test in the same process, so repeated
        // registration has to be harmless.
        RegisterTestShapes();
        receiverOwner = CreateOwned<TLTestReceiver>();
        receiver = receiverOwner.get();
    }

    // Reads the text into root (the receiver by default); the reader is handed back for its lists.
    std::unique_ptr<TLCadReader> read(const QString& text, QObject* root = nullptr, bool fileMode = false) {
        // The flag selects the layout of error messages: with true they carry the line number and
        // the line itself, with false only the reason.
        auto reader = std::make_unique<TLCadReader>(fileMode);
        reader->ReadFromText(root ? root : receiver, text);
        return reader;
    }
    // The message of the read error; empty when the read succeeded.
    QString readError(const QString& text, bool fileMode, QObject* root = nullptr) {
        // Only EReadError is turned into text; another exception leaves the helper and fails the
        // test. Objects built before the error stay in the receiver, so a test can still look at
        // them.
        try {
            read(text, root, fileMode);
        } catch (const EReadError& e) {
            return e.message();
        }
        // A test that expects an error but gets none therefore fails on comparing its message with
        // an empty string.
        return {};
    }
    // Gives null when the child at this index is of another class, so tests check the child count,
    // and where in doubt the pointer, before using the shape.
    TLTestPolyShape* polyShape(int index = 0) const {
        return qobject_cast<TLTestPolyShape*>(receiver->GetChild(index));
    }

    // Holds the receiver for the length of the test; the raw pointer below is valid only as long
    // as this owner keeps it.
    TLOwned<TLTestReceiver> receiverOwner;
    TLTestReceiver* receiver = nullptr;
};

} // namespace

// Lines outside any block, unknown properties and lines without an equals sign are passed over
// without an error. Keywords, class names and property names match in any case, and blanks around
// the line, the name and the colon are dropped.
TEST_F(CadReaderTest, KeywordsInAnyCaseTrimmedLinesAndSkippedLines) {
    read(lines({"garbage before", "", "OBJECT LPoly1: tltestpolyshape", "\t  PenWidth = 7  ", "  Unknown = 5",
                "  no equals sign here", "  Object TLNode", "    X = 3", "    y = 4", "  END",
                "  object TLNode", "  End", "eNd", "something else", "object LPoly2 : TLTestPolyShape",
                "end"}));
    ASSERT_EQ(receiver->ChildCount(), 2);
    TLTestPolyShape* shape = polyShape();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetName(), "LPoly1");
    EXPECT_EQ(shape->GetPenWidth(), 7);
    ASSERT_EQ(shape->NodeCount(), 2);
    EXPECT_EQ(shape->GetNode(0)->GetPoint(), (TPoint{3, 4}));
    // The second node block is empty, so its point stays at the default and takes nothing over
    // from the node before it.
    EXPECT_EQ(shape->GetNode(1)->GetPoint(), (TPoint{0, 0}));
    // A nested block belongs to the object whose block encloses it, not to the root.
    EXPECT_EQ(shape->GetNode(0)->GetOwner(), shape);
    EXPECT_EQ(polyShape(1)->GetName(), "LPoly2");
}

TEST_F(CadReaderTest, LinesEndAtCrLfCrOrLfAndAreCountedSo) {
    const QString text = "object LPoly1: TLTestPolyShape\r  PenWidth = 1\n\r\n  Filled = True\r\r"
                         "  object TLNode\n    X = 5\r\n  end\n  PenWidth = x1\r\nend";
    EXPECT_EQ(readError(text, true), "Fehler in Datei in Zeile 9: \r\nPenWidth = x1\r\n"
                                     "'x1' ist kein gültiger Integerwert");
    ASSERT_EQ(receiver->ChildCount(), 1);
    EXPECT_EQ(polyShape()->GetPenWidth(), 1);
    EXPECT_TRUE(polyShape()->GetFilled());
    ASSERT_EQ(polyShape()->NodeCount(), 1);
    EXPECT_EQ(polyShape()->GetNode(0)->GetX(), 5);
}

// Without a colon the text after the keyword serves twice, as the class to create and as the name
// of the new shape.
TEST_F(CadReaderTest, AnObjectWithoutColonTakesTheRestAsNameAndClass) {
    read(lines({"object TLTestPolyShape", "end"}));
    ASSERT_EQ(receiver->ChildCount(), 1);
    EXPECT_EQ(receiver->GetChild(0)->GetName(), "TLTestPolyShape");
}

// Two blocks are still open when the text stops. The reader accepts that without an error and
// keeps the values of both.
TEST_F(CadReaderTest, LastBlockWithoutEndReads) {
    read(lines({"object LPoly1: TLTestPolyShape", "  PenWidth = 2", "  object TLNode", "    X = 1"}));
    ASSERT_EQ(receiver->ChildCount(), 1);
    EXPECT_EQ(polyShape()->GetPenWidth(), 2);
    EXPECT_EQ(polyShape()->GetNode(0)->GetX(), 1);
}

// One text with the outcome expected for it. The name becomes part of the gtest test name, so it
// may hold only letters and digits and has to be unique. Line numbers start at 1, with 0 for a
// text without lines, and lastLine is expected without its indentation.
struct OutcomeCase {
    const char* name;
    QString text;
    bool foundBlock;
    bool endedInsideBlock;
    int lastLineNumber;
    QString lastLine;
};

// Joins the fixture with gtest's parameter interface, so that each case also gets its own
// receiver.
class ReadOutcomes : public CadReaderTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(ReadOutcomes, TellWhetherTheTextHeldBlocksAndEndedInsideOne) {
    const OutcomeCase& item = GetParam();
    // A text that breaks off is no read error, so the call returns normally and the cut shows only
    // in the outcome.
    const ReadOutcome outcome = TLCadReader(true).ReadFromText(receiver, item.text);
    EXPECT_EQ(outcome.foundBlock, item.foundBlock);
    EXPECT_EQ(outcome.endedInsideBlock, item.endedInsideBlock);
    EXPECT_EQ(outcome.lastLineNumber, item.lastLineNumber);
    EXPECT_EQ(outcome.lastLine, item.lastLine);
}

INSTANTIATE_TEST_SUITE_P(
    CadReader, ReadOutcomes,
    testing::Values(
        OutcomeCase{"Complete", lines({"object LPoly1: TLTestPolyShape", "  PenWidth = 2", "end"}), true,
                    false, 3, "end"},
        OutcomeCase{"LinesAfterTheLastEnd",
                    lines({"header", "end", "object LPoly1: TLTestPolyShape", "end", "", "trailing words"}),
                    true, false, 6, "trailing words"},
        OutcomeCase{
            "CutInsideANestedBlock",
            lines({"object LPoly1: TLTestPolyShape", "  PenWidth = 2", "  object TLNode", "    X = 1"}), true,
            true, 4, "X = 1"},
        OutcomeCase{"CutAtTheEndOfTheInnerBlock",
                    lines({"object LPoly1: TLTestPolyShape", "  object TLNode", "    X = 1", "  end"}) +
                        "\r\n",
                    true, true, 4, "end"},
        OutcomeCase{"CutInsideTheHeader", lines({"header", "  Company = 'Someone'"}), true, true, 2,
                    "Company = 'Someone'"},
        OutcomeCase{"CutInsideBinaryData",
                    lines({"object LPoly1: TLTestPolyShape", "  Picture = {", "    00ff10"}), true, true, 3,
                    "00ff10"},
        OutcomeCase{"CutInsideUserData",
                    lines({"object LPoly1: TLTestPolyShape", "  object TLUserData", "    <", "    'a=1'"}),
                    true, true, 4, "'a=1'"},
        OutcomeCase{"PlainText", lines({"Einkaufsliste", "Brot = 2", "end"}), false, false, 3, "end"},
        OutcomeCase{"Empty", QString(), false, false, 0, QString()}),
    [](const testing::TestParamInfo<OutcomeCase>& testCase) { return std::string(testCase.param.name); });

// Each case reads one property line into a new shape and asks a predicate about it. Colour names
// work for the integer PenWidth as well, and both comma and point are taken as the decimal sign.
TEST_F(CadReaderTest, ValueForms) {
    // Hexadecimal integers fill 32 bits, so $0000FF00 is 65280 while $FFFFFFFF wraps to -1. In
    // strings, #13#10 is a line break only between a closing and an opening quote: 'a'#13#10'b'
    // holds a break, but in 'a''#13#10''b' the doubled quotes belong to the text, which gives
    // a'#13#10'b.
    const struct {
        const char* line;
        std::function<bool(const TLTestPolyShape&)> holds;
    } cases[] = {
        {"PenWidth = -12", [](auto& s) { return s.GetPenWidth() == -12; }},
        {"PenWidth = $0000FF00", [](auto& s) { return s.GetPenWidth() == 65280; }},
        {"PenWidth = $FFFFFFFF", [](auto& s) { return s.GetPenWidth() == -1; }},
        {"PenWidth = clRed", [](auto& s) { return s.GetPenWidth() == 0xFF; }},
        {"PenColor = clRed", [](auto& s) { return s.GetPenColor() == TColor(0x0000FF); }},
        {"PenColor = CLRED", [](auto& s) { return s.GetPenColor() == TColor(0x0000FF); }},
        {"PenColor = $000000FF", [](auto& s) { return s.GetPenColor() == TColor(0x0000FF); }},
        {"PenColor = clLtGray", [](auto& s) { return s.GetPenColor() == TColor(0xC0C0C0); }},
        {"PenColor = clBtnFace", [](auto& s) { return s.GetPenColor() == TColor(0xFF00000F); }},
        {"PenColor = 255", [](auto& s) { return s.GetPenColor() == TColor(0x0000FF); }},
        {"PenStyle = psDash", [](auto& s) { return s.GetPenStyle() == Cad::psDash; }},
        {"PenStyle = PSDOT", [](auto& s) { return s.GetPenStyle() == Cad::psDot; }},
        // Beyond ASCII names compare as in upper case (dotless i is I), identifiers by Unicode folding
        // (long s is s).
        {"PenWıdth = 9", [](auto& s) { return s.GetPenWidth() == 9; }},
        {"PenColor = clſilver", [](auto& s) { return s.GetPenColor() == TColor(0xC0C0C0); }},
        {"PenStyle = pſDot", [](auto& s) { return s.GetPenStyle() == Cad::psDot; }},
        {"Size = 2,5", [](auto& s) { return s.GetSize() == 2.5; }},
        {"Size = 2.5", [](auto& s) { return s.GetSize() == 2.5; }},
        {"Size = 1E-7", [](auto& s) { return s.GetSize() == 1e-7; }},
        {"Filled = True", [](auto& s) { return s.GetFilled(); }},
        {"Filled = true", [](auto& s) { return s.GetFilled(); }},
        {"Text = ''", [](auto& s) { return s.GetText().isEmpty(); }},
        {"Text = 'it''s'", [](auto& s) { return s.GetText() == "it's"; }},
        {"Text = 'a'#13#10'b'", [](auto& s) { return s.GetText() == "a\r\nb"; }},
        {"Text = 'a'#13#10''", [](auto& s) { return s.GetText() == "a\r\n"; }},
        {"Text = 'x#13#10y'", [](auto& s) { return s.GetText() == "x#13#10y"; }},
        {"Text = 'a''#13#10''b'", [](auto& s) { return s.GetText() == "a'#13#10'b"; }},
        {"Text = 'a = b'", [](auto& s) { return s.GetText() == "a = b"; }},
        {"Text = unquoted #13#10 text", [](auto& s) { return s.GetText() == "unquoted #13#10 text"; }},
        {"Text = '%1 und %2'", [](auto& s) { return s.GetText() == "%1 und %2"; }},
    };
    for (const auto& c : cases) {
        // Drops the shape of the case before, so that index 0 is the one just read.
        receiver->ClearChildren();
        // Text is set to 'before' first, so the case Text = '' shows that an empty string really
        // replaces the earlier value instead of being skipped.
        read(lines({"object LPoly1: TLTestPolyShape", "  Text = 'before'", c.line, "end"}));
        ASSERT_EQ(receiver->ChildCount(), 1) << c.line;
        EXPECT_TRUE(c.holds(*polyShape())) << c.line;
    }
}

// The identifier scInch is accepted, but the shape ends up with scCM; inches do not survive the
// read as a scale of their own.
TEST_F(CadReaderTest, ScaleInchReadsAsCentimetres) {
    read(lines({"object LShape1: TLTestPartnerShape", "Scale = scInch", "end"}));
    EXPECT_EQ(qobject_cast<TLTestPartnerShape*>(receiver->GetChild(0))->GetScale(), Cad::scCM);
}

// Each property gets a known value first and an unknown identifier next, and the first one has to
// survive. This also holds for clNoSuchColour given to the integer PenWidth, whereas x1 or 12a in
// the same place raises a read error in other tests.
TEST_F(CadReaderTest, UnknownIdentifiersSkipTheLine) {
    read(lines({"object LPoly1: TLTestPolyShape", "  PenColor = clBlue", "  PenColor = clNoSuchColour",
                "  PenStyle = psDot", "  PenStyle = psWavy", "  Filled = True", "  Filled = Maybe",
                "  PenWidth = 4", "  PenWidth = clNoSuchColour", "end"}));
    TLTestPolyShape* shape = polyShape();
    EXPECT_EQ(shape->GetPenColor(), TColor(0xFF0000));
    EXPECT_EQ(shape->GetPenStyle(), Cad::psDot);
    EXPECT_TRUE(shape->GetFilled());
    EXPECT_EQ(shape->GetPenWidth(), 4);
}

// Lines of a binary block are joined whatever their length and whatever the case of their digits:
// 3 bytes, then 40, then 1 make 44. The width after the brace shows that "}" ends the data and not
// the shape.
TEST_F(CadReaderTest, BinaryBlocks) {
    QString longLine;
    for (int i = 0; i < 40; ++i)
        longLine += QString::asprintf("%02X", i);
    // The buffer behind qPrintable lives until the end of this full expression, which is long
    // enough because lines() copies the characters into a QString.
    read(lines({"object LPoly1: TLTestPolyShape", "  Picture = {", "    00ff10", qPrintable(longLine),
                "    Ab", "  }", "  PenWidth = 3", "end"}));
    QByteArray expected = QByteArray::fromHex("00ff10");
    expected += QByteArray::fromHex(longLine.toLatin1());
    expected += char(0xAB);
    EXPECT_EQ(polyShape()->GetPicture(), expected);
    EXPECT_EQ(polyShape()->GetPenWidth(), 3);
}

// The nested TLUserData block fills the user data the shape gives out through GetUserData(). Each
// line stands in quotes, and a doubled quote inside becomes a single one.
TEST_F(CadReaderTest, UserDataLinesAreUndoubled) {
    read(lines({"object LPoly1: TLTestPolyShape", "  object TLUserData", "    <", "    'Name=it''s'",
                "    'Plain=1'", "    >", "  end", "end"}));
    TLUserData* data = polyShape()->GetUserData();
    EXPECT_EQ(data->GetLines(), (QStringList{"Name=it's", "Plain=1"}));
}

// A block for a class that the root holds as a property fills that existing object instead of
// creating a child. The properties are tried by name, so AuxSheet comes before Sheet as soon as it
// exists.
TEST_F(CadReaderTest, ExistingObjectsAreFilledInAlphabeticalOrderOfTheirProperties) {
    read(lines({"object TLTestSheet", "  Caption = 'filled'", "end"}));
    EXPECT_EQ(receiver->GetSheet()->GetCaption(), "filled"); // AuxSheet is empty and does not count
    receiver->CreateAuxSheet();
    // The same text form as in the first read now lands in the other sheet, and the first sheet
    // keeps its caption.
    read(lines({"object TLTestSheet", "  Caption = 'aux'", "end"}));
    EXPECT_EQ(receiver->GetAuxSheet()->GetCaption(), "aux");
    EXPECT_EQ(receiver->GetSheet()->GetCaption(), "filled");
}

// The lines go into the header object that the receiver already has. Dates take a comma or a
// point, so 39800,5 is half a day past day 39800, and the unknown Extra is skipped as in any other
// block.
TEST_F(CadReaderTest, HeaderIsReadIntoTheReceiversHeader) {
    read(lines({"header", "  Company = 'Someone'", "  FileDescriptor = 'cad FILE'", "  FileVersion = 2",
                "  DateTimeCreated = 39800,5", "  DateTimeChanged = 39800.75", "  CreatedBy = 'A'",
                "  ChangedBy = 'B'", "  SystemFile = True", "  Extra = 1", "end"}),
         nullptr, true);
    const TLCadHeader* header = receiver->GetHeader();
    EXPECT_EQ(header->GetCompany(), "Someone");
    // Descriptor and version are checked but not taken over: 'cad FILE' matches apart from case
    // and version 2 is accepted, yet the header keeps its own spelling and version 3.
    EXPECT_EQ(header->GetFileDescriptor(), "CAD file");
    EXPECT_EQ(header->GetFileVersion(), 3);
    EXPECT_EQ(header->GetDateTimeCreated(), 39800.5);
    EXPECT_EQ(header->GetDateTimeChanged(), 39800.75);
    EXPECT_EQ(header->GetCreatedBy(), "A");
    EXPECT_EQ(header->GetChangedBy(), "B");
    EXPECT_TRUE(header->GetSystemFile());
}

TEST_F(CadReaderTest, ErrorMessagesAndTheirLayout) {
    const QString nl = "\r\n";
    const bool intoLayer = true; // the text is read into a layer instead of the receiver
    // The case with %1 and %2 guards the way a message is put together: placeholders in the user's
    // own line must come out unchanged. Of the bad binary lines, ABC has an odd number of digits
    // and ABCG holds a character that is no hex digit.
    const struct {
        QString text;
        bool fileMode;
        bool intoLayer;
        QString message;
    } cases[] = {
        {lines({"header", "end", "object LPoly1: TLTestPolyShape", "  PenWidth = 1", "end", "",
                "  object LX1: TLNoSuchClass", "end"}),
         true, false,
         "Fehler in Datei in Zeile 7: " + nl + "object LX1: TLNoSuchClass" + nl + "Objekt nicht registriert"},
        {lines({"object LX1: TLNoSuchClass"}), false, false,
         "Fehler beim Einfügen: " + nl + "Objekt nicht registriert"},
        {lines({"object %1: TLNoSuchClass%2"}), true, false,
         "Fehler in Datei in Zeile 1: " + nl + "object %1: TLNoSuchClass%2" + nl +
             "Objekt nicht registriert"},
        {lines({"object LPoly1: TLTestPolyShape", "object TLTestSheet"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "object TLTestSheet" + nl +
             "Registriertes Objekt nicht gefunden"},
        {lines({"object Inner: TLLayer"}), true, intoLayer,
         "Fehler in Datei in Zeile 1: " + nl + "object Inner: TLLayer" + nl + "TLDraft als Anker erwartet"},
        {lines({"object TLTestSheet", "  object LPoly1: TLTestPolyShape"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "object LPoly1: TLTestPolyShape" + nl +
             "TLShape als Anker erwartet"},
        {lines({"object TLNode"}), true, intoLayer,
         "Fehler in Datei in Zeile 1: " + nl + "object TLNode" + nl + "TLDrawingShape als Anker erwartet"},
        {lines({"object LPoly1: TLTestPolyShape", "  Lines = 'a'"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "Lines = 'a'" + nl + "Unbekannter Eigenschaftstyp"},
        {lines({"object LPoly1: TLTestPolyShape", "  UserData = 'a'"}), false, false,
         "Fehler beim Einfügen: " + nl + "Unbekannter Eigenschaftstyp"},
        {lines({"header", "  FileDescriptor = 'CAD-Datei'", "end"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "FileDescriptor = 'CAD-Datei'" + nl +
             "Die Datei hat den falschen Dateityp"},
        {lines({"header", "FileVersion = 4", "end"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "FileVersion = 4" + nl +
             "Die Datei hat die falsche Dateiversion"},
        {lines({"header", "FileVersion = 1", "end"}), false, false,
         "Fehler beim Einfügen: " + nl + "Die Datei hat die falsche Dateiversion"},
        {lines({"object LPoly1: TLTestPolyShape", "PenWidth = 12a"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "PenWidth = 12a" + nl + "'12a' ist kein gültiger Integerwert"},
        {lines({"object LPoly1: TLTestPolyShape", "PenWidth = 99999999999"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "PenWidth = 99999999999" + nl +
             "'99999999999' ist kein gültiger Integerwert"},
        {lines({"object LPoly1: TLTestPolyShape", "PenWidth = -$8000000000000000"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "PenWidth = -$8000000000000000" + nl +
             "'-$8000000000000000' ist kein gültiger Integerwert"},
        {lines({"object LPoly1: TLTestPolyShape", "Size = 2.5.1"}), true, false,
         "Fehler in Datei in Zeile 2: " + nl + "Size = 2.5.1" + nl +
             "'2.5.1' ist kein gültiger Gleitkommawert"},
        {lines({"header", "end"}), true, intoLayer,
         "Fehler in Datei in Zeile 1: " + nl + "header" + nl + "Eigenschaft Header nicht gefunden"},
        {lines({"object LPoly1: TLTestPolyShape", "Picture = {", "ABC", "}"}), true, false,
         "Fehler in Datei in Zeile 3: " + nl + "ABC" + nl + "Ungültige Binärdaten"},
        {lines({"object LPoly1: TLTestPolyShape", "Picture = {", "ABCG", "}"}), true, false,
         "Fehler in Datei in Zeile 3: " + nl + "ABCG" + nl + "Ungültige Binärdaten"},
    };
    for (const auto& c : cases) {
        // Made anew for each case, even if the receiver is the root. As a root the layer provokes
        // errors the receiver does not: it has no Header property, and it is not accepted as the
        // anchor of another layer or of a node.
        TLShape* layer = TLBase::Create<TLLayer>(receiver, receiver, QString("Drawing"));
        EXPECT_EQ(readError(c.text, c.fileMode, c.intoLayer ? layer : nullptr), c.message)
            << c.text.toStdString();
        // Takes away the layer and whatever the case had created before its error.
        receiver->ClearChildren();
    }
}

TEST_F(CadReaderTest, NestingBeyondTheLimitIsAReadError) {
    // Writes no "end" lines, so each object opens inside the one before; this relies on the reader
    // accepting a text that stops with blocks open.
    auto nested = [](int depth) {
        QString text;
        for (int i = 0; i < depth; ++i)
            text += "object TLTestPartnerShape\r\n";
        return text;
    };
    // An empty string means that no error was thrown.
    EXPECT_EQ(readError(nested(256), true), QString());
    receiver->ClearChildren();
    EXPECT_EQ(readError(nested(257), true), "Fehler in Datei in Zeile 257: \r\nobject TLTestPartnerShape\r\n"
                                            "Objekte zu tief verschachtelt");
}

// The layer block creates a layer under the receiver, and the shape inside it becomes a child of
// the layer, not of the receiver.
TEST_F(CadReaderTest, LayersAreCreatedByTheDraft) {
    auto reader = read(lines(
        {"object Drawing: TLLayer", "  Locked = True", "  object LPoly1: TLTestPolyShape", "  end", "end"}));
    ASSERT_EQ(receiver->ChildCount(), 1);
    auto* layer = qobject_cast<TLLayer*>(receiver->GetChild(0));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetName(), "Drawing");
    EXPECT_TRUE(layer->GetOwnLocked());
    ASSERT_EQ(layer->ChildCount(), 1);
    // Only the poly shape is listed; the layer, though created by the same read, is not among the
    // created shapes.
    ASSERT_EQ(reader->CreatedShapes().size(), 1);
    EXPECT_EQ(reader->CreatedShapes()[0].shape, layer->GetChild(0));
}

// The list covers nested shapes as well as direct children of the root, and none of them may still
// be marked as loading when the read returns.
TEST_F(CadReaderTest, CreatedShapesUnderTheRootAreLoadedAfterTheRead) {
    auto reader = read(lines({"object LPoly1: TLTestPolyShape", "  object LInner: TLTestPartnerShape",
                              "  end", "end", "object LPoly2: TLTestPolyShape", "end"}));
    ASSERT_EQ(reader->CreatedShapes().size(), 3);
    for (const auto& created : reader->CreatedShapes())
        EXPECT_FALSE(created.shape->GetLoading()) << created.name.toStdString();
    QStringList names;
    for (const auto& created : reader->CreatedShapes())
        names.append(created.name);
    // LInner comes before LPoly1, which contains it, so the list does not follow the order in
    // which the blocks open.
    EXPECT_EQ(names, (QStringList{"LInner", "LPoly1", "LPoly2"}));
}

// LA cannot be bound while its line is read, because LB does not exist yet. A name that no shape
// bears leaves the reference null and raises no error.
TEST_F(CadReaderTest, ReferencesAreBoundAfterTheRead) {
    // The reference names a shape that comes later in the text, in another spelling.
    read(lines({"object LA: TLTestPartnerShape", "  #Partner = lb", "end", "object LB: TLTestPartnerShape",
                "end", "object LC: TLTestPartnerShape", "  #Partner = LNowhere", "end"}));
    ASSERT_EQ(receiver->ChildCount(), 3);
    EXPECT_EQ(receiver->GetChild(0)->GetPartner(), receiver->GetChild(1));
    // LB has no reference line of its own: binding LA to it sets the partner on both sides.
    EXPECT_EQ(receiver->GetChild(1)->GetPartner(), receiver->GetChild(0));
    EXPECT_EQ(receiver->GetChild(2)->GetPartner(), nullptr);
}

// The reference matches both names once case is ignored, and neither in its exact spelling. Either
// shape is accepted; what counts is that it binds at all.
TEST_F(CadReaderTest, NamesDifferingInCaseBothResolve) {
    read(lines({"object LRectangle1: TLTestPartnerShape", "end", "object lrectangle1: TLTestPartnerShape",
                "end", "object LRef: TLTestPartnerShape", "  #Partner = LRECTANGLE1", "end"}));
    TLBaseShape* partner = receiver->GetChild(2)->GetPartner();
    EXPECT_TRUE(partner == receiver->GetChild(0) || partner == receiver->GetChild(1));
}

// Guards the name lookup: a list sorted by one rule and searched by another would miss some of
// these names, depending on what else the text holds.
TEST_F(CadReaderTest, ReferencesBindWhereNamesOfMixedCaseSortDifferently) {
    // Sorted with case, "LLinkPoint1" < "LRef" < "Lampe"; without case "Lampe" comes first.
    const struct {
        QStringList names; // the last one holds the reference
        const char* target;
        // Position of the target in names, which is also its child index, since the receiver keeps
        // the shapes in the order of the text. For "lüfter" the expected index is 1, the shape
        // spelt LÜFTER, although the exact spelling stands at 2.
        int targetIndex;
    } cases[] = {
        {{"LLinkPoint1", "Lampe", "LRef"}, "Lampe", 1},
        {{"LLinkPoint1", "Lampe", "LRef"}, "LAMPE", 1},
        {{"Lampe", "LLinkPoint1", "LRef"}, "llinkpoint1", 1},
        {{"LZ", "La", "LB", "Lb2", "LA3", "Lc", "LRef"}, "lb2", 3},
        {{"L_1", "La", "LRef"}, "L_1", 0},
        {{"Lüfter", "LÜFTER2", "LRef"}, "LÜFTER", 0},
        {{"Lx", "LÜFTER", "lüfter", "LRef"}, "lüfter", 1},
    };
    for (const auto& c : cases) {
        receiver->ClearChildren();
        QStringList text;
        for (const QString& name : c.names) {
            text << "object " + name + ": TLTestPartnerShape";
            // Compares by value, so the last name must not occur earlier in its case, or more than
            // one shape would get the reference.
            if (name == c.names.last())
                text << QString("  #Partner = ") + c.target;
            text << "end";
        }
        read(text.join("\r\n"));
        ASSERT_EQ(receiver->ChildCount(), c.names.size()) << text.join("|").toStdString();
        EXPECT_EQ(receiver->GetChild(c.names.size() - 1)->GetPartner(), receiver->GetChild(c.targetIndex))
            << text.join("|").toStdString();
    }
}

// Had the header missed its "end", the object after it would be read as header lines and the
// receiver would have no child.
TEST_F(CadReaderTest, TheHeaderEndsAtEndInAnyCase) {
    for (const char* end : {"end", "END", "End", "eNd", "  End  "}) {
        receiver->ClearChildren();
        read(lines({"header", "  CreatedBy = 'A'", end, "object LPoly1: TLTestPolyShape", "  PenWidth = 5",
                    "end"}),
             nullptr, true);
        ASSERT_EQ(receiver->ChildCount(), 1) << end;
        EXPECT_EQ(polyShape()->GetPenWidth(), 5) << end;
        EXPECT_EQ(receiver->GetHeader()->GetCreatedBy(), "A") << end;
    }
}

// A message passed on as a C string would stop at the NUL and lose the rest of the line and the
// reason. Both layouts are checked, the line in file mode and the quoted value in the other.
TEST_F(CadReaderTest, ANulCharacterInTheLineKeepsTheWholeMessage) {
    // Built from a QChar, because a string literal converted as a C string would end at the NUL
    // and give an empty text.
    const QString nul(QChar(0));
    const QString line = "object LX" + nul + "1: TLNoSuch" + nul + "Class";
    EXPECT_EQ(readError("header\r\nend\r\n" + line, true),
              "Fehler in Datei in Zeile 3: \r\n" + line + "\r\nObjekt nicht registriert");
    const QString value = "1" + nul + "2";
    EXPECT_EQ(readError("object LPoly1: TLTestPolyShape\r\nPenWidth = " + value, false),
              "Fehler beim Einfügen: \r\n'" + value + "' ist kein gültiger Integerwert");
}

// The sheet is an existing object filled through a property, not a created shape, yet its
// reference also has to wait: LPoly1 comes only after it in the text.
TEST_F(CadReaderTest, ObjectReferencesOfNonShapesAreSetInTheSecondPass) {
    read(lines({"object TLTestSheet", "  #Target = LPoly1", "end", "object LPoly1: TLTestPolyShape", "end"}));
    EXPECT_EQ(receiver->GetSheet()->GetTarget(), receiver->GetChild(0));
}

// References are looked up among the shapes of the same read first, so a paste neither links to
// nor alters the shapes that were there before.
TEST_F(CadReaderTest, APastedCopyBindsToItsOwnCopies) {
    // The drawing already holds shapes with the names that the pasted text uses.
    auto* owner = TLBase::Create<TLTestPolyShape>(receiver, receiver, QString("LOwner"));
    auto* oldPoint = TLBase::Create<TLLinkPoint>(owner, receiver, QString("LLinkPoint1"));
    const QString text =
        lines({"object LOwner: TLTestPolyShape", "  object LLinkPoint1: TLLinkPoint", "  end", "end",
               "object LLine1: TLTestPolyShape", "  object TLRegisteredNode", "    #LinkPoint = LLinkPoint1",
               "  end", "  object TLRegisteredNode", "    #LinkPoint = LOwner", "  end", "end"});
    auto reader = read(text);
    ASSERT_EQ(receiver->ChildCount(), 3);
    // Index 0 is the old LOwner, 1 its pasted namesake and 2 the pasted line.
    auto* pastedOwner = receiver->GetChild(1);
    auto* line = qobject_cast<TLTestPolyShape*>(receiver->GetChild(2));
    ASSERT_EQ(line->NodeCount(), 2);
    TLNode* end = line->GetNode(0);
    EXPECT_EQ(end->GetPartner(), pastedOwner->GetChild(0));
    EXPECT_NE(end->GetPartner(), oldPoint);
    // The old link point must not have gained a partner either; checking the new node alone would
    // not show a link left on this side.
    EXPECT_EQ(oldPoint->GetPartner(), nullptr);
    // A registered node refuses a partner that is no link point, and no one-sided link remains.
    EXPECT_EQ(line->GetNode(1)->GetPartner(), nullptr);
    EXPECT_EQ(pastedOwner->GetPartner(), nullptr);
}

// Lookup returns the property in its declared spelling. QObject's own objectName gives an invalid
// property, so a text cannot set it by that name.
TEST_F(CadReaderTest, PropertyLookupIgnoresCaseAndLeavesQObjectsOwnOut) {
    TLTestPolyShape* shape = TLBase::Create<TLTestPolyShape>(receiver, receiver, QString("LPoly1"));
    EXPECT_EQ(QString(TLReader::FindProperty(shape, "penwidth").name()), "PenWidth");
    EXPECT_FALSE(TLReader::FindProperty(shape, "objectName").isValid());
    QStringList objectProperties;
    for (const QMetaProperty& property : TLReader::ObjectProperties(receiver))
        objectProperties.append(property.name());
    // This alphabetical order decides which sheet a nameless block fills. AuxSheet is listed
    // although this test creates no aux sheet, so a listed property may still be empty.
    EXPECT_EQ(objectProperties, (QStringList{"AuxSheet", "Header", "Sheet", "UserData"}));
}

// Saves a shape, reads the text into the emptied receiver and compares. Texts come back unchanged
// except for line breaks: a lone CR or LF becomes CR LF, and one break at the end is lost.
TEST_F(CadReaderTest, WrittenTextsAndUserDataReadBack) {
    const struct {
        QString text;
        QString readBack;
    } cases[] = {
        {"", ""},
        {"it's", "it's"},
        {"a\r\nb", "a\r\nb"},
        {"a\rb\nc", "a\r\nb\r\nc"},
        {"ends with a break\r\n", "ends with a break"},
        {"\r\n\r\nx", "\r\n\r\nx"},
        // The user's own text #13#10 is no line break, also next to quotes.
        {"x#13#10y", "x#13#10y"},
        {"a'#13#10'b", "a'#13#10'b"},
        {"'#13#10'", "'#13#10'"},
        {"#13#10\r\n#13#10", "#13#10\r\n#13#10"},
    };
    for (const auto& c : cases) {
        auto* original = TLBase::Create<TLTestPolyShape>(receiver, receiver, QString("LOriginal"));
        original->SetText(c.text);
        // A user data entry is a single line, so only the part before the first CR is used:
        // "a\r\nb" gives Note=a''. The two quotes at the end make sure that each case has quotes
        // to double and undouble.
        original->GetUserData()->Add("Note=" + c.text.section("\r", 0, 0) + "''");
        // Has to be taken before the receiver is cleared, because original is one of its children
        // and must not be used afterwards.
        const QString saved = original->SaveToString();
        receiver->ClearChildren();
        read(saved);
        ASSERT_EQ(receiver->ChildCount(), 1);
        EXPECT_EQ(polyShape()->GetText(), c.readBack) << saved.toStdString();
        EXPECT_EQ(polyShape()->GetUserData()->GetLines(),
                  QStringList{"Note=" + c.text.section("\r", 0, 0) + "''"})
            << saved.toStdString();
        // Saving the shape read back gives the same text again, so line breaks change at most on
        // the first trip and the form is stable from then on.
        EXPECT_EQ(polyShape()->SaveToString(), saved);
        receiver->ClearChildren();
    }
}
