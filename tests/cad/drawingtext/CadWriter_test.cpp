/*
 * Checks the text that a TLCadWriter produces and the values a TLCadHeader starts with, accepts
 * and writes. A writer either collects its text for GetText() or, given a device, streams it and
 * reports through Finish() whether that worked; the streaming tests compare the two ways. The
 * other writer tests go through written(), which runs a function on a new writer and returns the
 * collected text, so blanks, quotes and line breaks are compared exactly.
 */
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadHeader.h"
#include "cad/drawingtext/CadWriter.h"
#include "tests/support/cad/TestShapes.h"

#include <QBuffer>
#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// Each call has its own writer, so an indent set by one case does not carry over into the next.
QString written(const std::function<void(TLCadWriter&)>& write) {
    TLCadWriter writer;
    write(writer);
    return writer.GetText();
}

// Text lines with characters beyond ASCII, to stream or collect.
void writeTextLines(TLCadWriter& writer, int count) {
    for (int i = 0; i < count; ++i) {
        writer.WritePropName(QStringLiteral("Text"));
        // ö and ß take two bytes each in UTF-8 and € takes three, so counts of characters and
        // bytes differ and a mix-up of the two would show in the streamed data.
        writer.WriteString(QStringLiteral("Zeile %1: Größe 5 €").arg(i));
    }
}

// A device that refuses its first write and takes every later one.
class FirstWriteRefusingDevice : public QBuffer {
protected:
    // QIODevice::write() ends up here, and -1 is its sign for a failed write.
    qint64 writeData(const char* data, qint64 size) override {
        // The post-increment lets only the first call see 0; the refused write is counted too, so
        // the second call already goes through to the buffer.
        if (m_writes++ == 0)
            return -1;
        return QBuffer::writeData(data, size);
    }

private:
    int m_writes = 0;
};

// The parameter is the number of text lines to write.
class CadWriterStreaming : public testing::TestWithParam<int> {};

} // namespace

// Both writers get the same calls, and the bytes on the device must equal the collected text in
// UTF-8. With 0 lines both sides are empty and Finish() still has to report success.
TEST_P(CadWriterStreaming, TheDeviceGetsTheCollectedTextAsUtf8) {
    TLCadWriter collecting;
    writeTextLines(collecting, GetParam());
    QBuffer device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    TLCadWriter streaming(&device);
    writeTextLines(streaming, GetParam());
    // Finish() comes before the comparison, so the device is looked at only once the stream is
    // complete.
    EXPECT_TRUE(streaming.Finish());
    EXPECT_EQ(device.data(), collecting.GetText().toUtf8());
}

// No line, one line, and enough lines for many pieces.
INSTANTIATE_TEST_SUITE_P(LineCounts, CadWriterStreaming, testing::Values(0, 1, 20000));

// With this many lines the refused first piece is followed by pieces that the device accepts. A
// writer that reported only its latest write would answer true here, although the start of the
// text is missing.
TEST(CadWriter, ARefusedPieceFailsTheWholeStream) {
    FirstWriteRefusingDevice device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    TLCadWriter writer(&device);
    writeTextLines(writer, 20000);
    EXPECT_FALSE(writer.Finish());
}

// Each value method ends its line with CR LF, while WritePropName leaves the line open for the
// value. A break inside a string closes the quotes, writes #13#10 and opens them again, so an
// empty line in between appears as ''. Colours without an identifier become $ and eight hex
// digits.
TEST(CadWriter, ValueForms) {
    const struct {
        const char* label;
        std::function<void(TLCadWriter&)> write;
        const char* expected;
    } cases[] = {
        {"integer", [](TLCadWriter& w) { w.WriteInteger(42); }, "42\r\n"},
        {"negative integer", [](TLCadWriter& w) { w.WriteInteger(-7); }, "-7\r\n"},
        {"true", [](TLCadWriter& w) { w.WriteBoolean(true); }, "True\r\n"},
        {"false", [](TLCadWriter& w) { w.WriteBoolean(false); }, "False\r\n"},
        {"whole float", [](TLCadWriter& w) { w.WriteFloat(10.0); }, "10\r\n"},
        {"float", [](TLCadWriter& w) { w.WriteFloat(2.5); }, "2.5\r\n"},
        {"date", [](TLCadWriter& w) { w.WriteFloat(39800.75); }, "39800.75\r\n"},
        {"identifier", [](TLCadWriter& w) { w.WriteIdent("poLandscape"); }, "poLandscape\r\n"},
        {"colour with identifier", [](TLCadWriter& w) { w.WriteColor(TColor(0x0000FF)); }, "clRed\r\n"},
        {"system colour", [](TLCadWriter& w) { w.WriteColor(TColor(0xFF00000F)); }, "clBtnFace\r\n"},
        {"colour without identifier", [](TLCadWriter& w) { w.WriteColor(TColor(0x00FF0001)); },
         "$00FF0001\r\n"},
        {"empty string", [](TLCadWriter& w) { w.WriteString(""); }, "''\r\n"},
        {"quote doubled", [](TLCadWriter& w) { w.WriteString("it's"); }, "'it''s'\r\n"},
        {"two lines", [](TLCadWriter& w) { w.WriteString("a\r\nb"); }, "'a'#13#10'b'\r\n"},
        {"CR and LF alone", [](TLCadWriter& w) { w.WriteString("a\rb\nc"); }, "'a'#13#10'b'#13#10'c'\r\n"},
        {"trailing break dropped", [](TLCadWriter& w) { w.WriteString("a\r\n"); }, "'a'\r\n"},
        {"empty line kept", [](TLCadWriter& w) { w.WriteString("a\r\n\r\nb"); }, "'a'#13#10''#13#10'b'\r\n"},
        {"text #13#10 as it stands", [](TLCadWriter& w) { w.WriteString("x#13#10y"); }, "'x#13#10y'\r\n"},
        {"property line",
         [](TLCadWriter& w) {
             // Each indent level is two blanks, so level 2 puts four in front of the name.
             w.SetIndent(2);
             w.WritePropName("GridSize");
             w.WriteFloat(2.5);
         },
         "    GridSize = 2.5\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(written(c.write), QString::fromUtf8(c.expected)) << c.label;
}

// German writes this number as 1.234,5, so the case would reveal a decimal comma as well as a
// thousands separator. Qt's default locale and the C locale are separate settings, and both are
// switched.
TEST(CadWriter, FloatsKeepThePointUnderAGermanLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Copied into a string, because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // If the locale is missing, the call returns null and changes nothing, and then only the Qt
    // setting is put to the test.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8"); // when installed
    const QString text = written([](TLCadWriter& w) { w.WriteFloat(1234.5); });
    // Both settings hold for the whole process and are put back so that later tests do not run
    // under German rules.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    QLocale::setDefault(previous);
    EXPECT_EQ(text, "1234.5\r\n");
}

// At level 1 the brackets stand two blanks in and the entries four, and X shows that the level is
// back to 1 afterwards. The entry Quote=' ends in three quotes: its own one doubled, then the
// closing one.
TEST(CadWriter, StringListIsALevelDeeperBetweenBrackets) {
    const QString text = written([](TLCadWriter& w) {
        w.SetIndent(1);
        w.WriteStrings({"Name=Value", "Quote='"});
        w.WritePropName("X");
        w.WriteInteger(1);
    });
    EXPECT_EQ(text, "  <\r\n    'Name=Value'\r\n    'Quote='''\r\n  >\r\n  X = 1\r\n");
}

// 100 bytes are three full lines of 32 and a rest of 4, which gives 8 digits in the last hex line.
TEST(CadWriter, BinaryBlockHas32BytesALine) {
    QByteArray data(100, '\0');
    // The values start at A0 and pass 255 from i = 14 on, where 258 is cut to 02. So the data
    // holds bytes above 7F, which are negative where char is signed, and letters among the digits
    // that show the upper case.
    for (int i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>(i * 7 + 0xA0);
    const QString text = written([&](TLCadWriter& w) {
        w.SetIndent(1);
        w.WritePropName("Picture");
        w.WriteBinary(data);
    });
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 7); // "Picture = {", four hex lines, "}", and the empty rest after the last break
    EXPECT_EQ(lines[0], "  Picture = {");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(lines[i], "    " + QString::fromLatin1(data.mid((i - 1) * 32, 32).toHex().toUpper()));
    EXPECT_EQ(lines[4], "    " + QString::fromLatin1(data.mid(96).toHex().toUpper()));
    EXPECT_EQ(lines[4].trimmed().size(), 8);
    EXPECT_EQ(lines[5], "  }");
    EXPECT_EQ(lines[6], "");
}

// No empty hex line may appear between the brackets.
TEST(CadWriter, EmptyBinaryBlockIsJustTheBrackets) {
    EXPECT_EQ(written([](TLCadWriter& w) { w.WriteBinary({}); }), "{\r\n}\r\n");
}

// The dates are set by hand, since the constructor takes the current time and the expected text
// has to be fixed. ChangedBy is never set and is still written, as an empty string.
TEST(CadWriter, HeaderBlock) {
    TLCadHeader header;
    header.SetDateTimeCreated(39800.5);
    header.SetDateTimeChanged(39800.75);
    header.SetCreatedBy("Anna");
    header.SetSystemFile(true);
    const QString text = written([&](TLCadWriter& w) {
        w.BeginHeader();
        header.WriteHeader(w);
        w.EndHeader();
        // The empty line after the block comes from this call; EndHeader stops after the break
        // that follows "end".
        w.WriteLineEnd();
    });
    EXPECT_EQ(text, "header\r\n"
                    "  Company = 'Kovaris'\r\n"
                    "  FileDescriptor = 'CAD file'\r\n"
                    "  FileVersion = 3\r\n"
                    "  DateTimeCreated = 39800.5\r\n"
                    "  DateTimeChanged = 39800.75\r\n"
                    "  CreatedBy = 'Anna'\r\n"
                    "  ChangedBy = ''\r\n"
                    "  SystemFile = True\r\n"
                    "end\r\n"
                    "\r\n");
}

// Constructing the header between two clock readings gives bounds for its creation time without a
// fixed date. The change time must equal the creation time exactly.
TEST(CadHeader, DefaultsAfterConstruction) {
    const double before = TLCadHeader::Now();
    const TLCadHeader header;
    const double after = TLCadHeader::Now();
    EXPECT_EQ(header.GetCompany(), "Kovaris");
    EXPECT_EQ(header.GetFileDescriptor(), "CAD file");
    EXPECT_EQ(header.GetFileVersion(), 3);
    EXPECT_GE(header.GetDateTimeCreated(), before);
    EXPECT_LE(header.GetDateTimeCreated(), after);
    EXPECT_EQ(header.GetDateTimeChanged(), header.GetDateTimeCreated());
    EXPECT_TRUE(header.GetCreatedBy().isEmpty());
    EXPECT_FALSE(header.GetSystemFile());
    // Days since 30 December 1899: any current date lies well after 2020-01-01 (43831).
    EXPECT_GT(before, 43831.0);
}

// The setters only check. Version 2 passes but the header stays at 3, and the neighbours 1 and 4
// throw; the descriptor is compared without regard to case and keeps its own spelling.
TEST(CadHeader, ChecksDescriptorAndVersionWithoutTakingThem) {
    TLCadHeader header;
    EXPECT_NO_THROW(header.SetFileDescriptor("cad FILE"));
    EXPECT_EQ(header.GetFileDescriptor(), "CAD file");
    EXPECT_NO_THROW(header.SetFileVersion(2));
    EXPECT_EQ(header.GetFileVersion(), 3);
    try {
        header.SetFileDescriptor("CAD-Datei");
        // FAIL() returns from the test instead of throwing, so the catch below does not swallow
        // it.
        FAIL() << "no exception";
    } catch (const EZelFileError& e) {
        EXPECT_EQ(e.message(), "Die Datei hat den falschen Dateityp");
    }
    for (int version : {1, 4}) {
        try {
            header.SetFileVersion(version);
            FAIL() << "no exception for " << version;
        } catch (const EZelFileError& e) {
            EXPECT_EQ(e.message(), "Die Datei hat die falsche Dateiversion");
        }
    }
}

// Expects the plain properties first, then the reference, the user data and the child objects. The
// child has no name, so its line gives only the class, and with neither partner nor user data
// entries it gets no lines for them.
TEST(CadWriter, ObjectBlocksWithAndWithoutName) {
    RegisterTestShapes();
    TLOwned<TLHelpShape> root = CreateOwned<TLHelpShape>();
    auto* named = TLBase::Create<TLTestPartnerShape>(root.get(), root.get(), QString("LLine1"));
    TLBase::Create<TLTestPartnerShape>(named, root.get(), QString());
    auto* partner = TLBase::Create<TLTestPartnerShape>(root.get(), root.get(), QString("LBox3"));
    named->GetUserData()->Add("Part=it's");
    // Yields the #Partner line, which names the other shape instead of writing its block; LBox3
    // itself is not part of the output.
    named->AttachTo(partner);
    const QString text = written([&](TLCadWriter& w) { w.WriteObject(named); });
    // The text is already complete, so the root can be released here; named and partner must not
    // be used after it.
    root.reset();
    EXPECT_EQ(text, "object LLine1: TLTestPartnerShape\r\n"
                    "  Locked = False\r\n"
                    "  Visible = True\r\n"
                    "  Scale = scMM\r\n"
                    "  #Partner = LBox3\r\n"
                    "  object TLUserData\r\n"
                    "    <\r\n"
                    "      'Part=it''s'\r\n"
                    "    >\r\n"
                    "  end\r\n"
                    "  object TLTestPartnerShape\r\n"
                    "    Locked = False\r\n"
                    "    Visible = True\r\n"
                    "    Scale = scMM\r\n"
                    "  end\r\n"
                    "end\r\n");
}
