/*
 * Checks how a title block stores its fields, writes and reads them as drawing text, and passes
 * changes on to the text box bound to it. The fixture sends the block's change reports into the
 * event list of a recording text box, so that a single list shows the order of report and
 * forwarding. A test calls createBlock before it touches the block, and hands over any settings
 * there, because the block takes its company defaults when it is made. The locale also has to be
 * set before that, since the block keeps the date format it found at creation until it is told to
 * update it. Logo tests build small pictures in memory and follow their bytes to the text box.
 */
#include "model/document/TitleBlock.h"

#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "model/settings/ZelSettings.h"
#include "tests/model/settings/SettingsTestEnvironment.h"
#include "tests/support/WithLocale.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/RecordingTextbox.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMetaProperty>
#include <QVariant>
#include <gtest/gtest.h>

using Cell = TLRecordingTextbox::Cell;

namespace {

const QLocale russian(QLocale::Russian, QLocale::Russia); // short date dd.MM.yyyy
const QLocale polish(QLocale::Polish, QLocale::Poland);   // short date d.MM.yyyy
// The short date already has a two-digit year here, so there is nothing to shorten: 15 December
// 2026 shows as 12/15/26.
const QLocale american(QLocale::English, QLocale::UnitedStates);

using NamedCases::PrintTo;

// Holds a title block the way a draft does, so that a drawing text can be read into it.
class TitleBlockHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(TLTitleBlock* TitleBlock READ GetTitleBlock)
public:
    TLTitleBlock* GetTitleBlock() const { return m_block.get(); }

private:
    // The property has no WRITE accessor, so reading a drawing text has to fill this block and
    // cannot replace it.
    TLOwned<TLTitleBlock> m_block = CreateOwned<TLTitleBlock>();
};

// QBuffer writes into the array it was given and does not own it, so the finished picture file is
// in bytes once the writer is done. The buffer has to be open before the writer uses it.
QByteArray encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(picture);
    return bytes;
}

// Width and height differ, so a swapped size would be noticed. A new QImage has uninitialised
// pixels, hence the fill before anything encodes it.
QImage smallPicture() {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
}

// Uses a new writer for each call, so the text holds this one object and two results can be
// compared directly.
QString written(TLTitleBlock* block) {
    TLCadWriter writer;
    writer.WriteObject(block);
    return writer.GetText();
}

// The keys of a written object, in order (hex lines and block ends carry none).
QStringList keysOf(const QString& text) {
    QStringList keys;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        // The first separator ends the key, so a value that contains one itself does no harm:
        // "Company = x = y" gives Company.
        const qsizetype equals = line.indexOf(QStringLiteral(" = "));
        if (equals >= 0)
            keys.append(line.left(equals).trimmed());
    }
    return keys;
}

class TitleBlockTest : public SettingsTest {
protected:
    void TearDown() override {
        // The block goes before the text box because its change handler writes into the text box's
        // event list, and both go before the settings objects.
        m_block.reset();
        m_textbox.reset();
        // Blocks made without a settings text have no settings objects to free.
        if (ZelSettings())
            FreeSettingsObjects();
    }

    // A title block made under the settings file (none: without settings objects), then bound to a recording
    // text box; its change reports go into the text box's events.
    void createBlock(const char* settings = nullptr) {
        // The order matters: the file is written first, the settings objects read it, and the
        // block created below takes its company data from them.
        if (settings) {
            writeSettings(settings);
            CreateSettingsObjects();
        }
        m_block = CreateOwned<TLTitleBlock>();
        m_textbox = CreateOwned<TLRecordingTextbox>(nullptr, &m_draft, QString());
        // Tests compare the complete event list right after createBlock, so binding has to leave
        // nothing in it.
        m_block->SetTextbox(m_textbox.get());
        m_block->OnChange = [this](TLBase* sender) {
            // A report from any other sender is recorded as "?", which then fails the comparison
            // of the event list.
            m_textbox->events.append(sender == m_block.get() ? QStringLiteral("change")
                                                             : QStringLiteral("?"));
        };
    }
    void setProperty(const char* name, const QVariant& value) {
        // QObject::setProperty returns false for a name that is not a declared property, so a
        // misspelt name in a case fails here instead of creating a dynamic property.
        ASSERT_TRUE(m_block->setProperty(name, value)) << name;
    }
    // Drops what the preparation of a test caused, so that the following expectations see the
    // later calls alone.
    void forgetRecorded() {
        m_textbox->cells.clear();
        m_textbox->events.clear();
    }
    // The name stays logo.png whatever the bytes are, so a damaged logo differs from a good one by
    // its content alone.
    QString logoFile(const QByteArray& bytes) {
        const QString fileName = home(QStringLiteral("logo.png"));
        writeFile(fileName, bytes);
        return fileName;
    }

    // Declared first and therefore destroyed last, because the text box is created with its
    // address.
    FakeDraft m_draft;
    TLOwned<TLRecordingTextbox> m_textbox;
    TLOwned<TLTitleBlock> m_block;
};

// --- Drawing text ---

struct KeyOrderCase {
    const char* name;
    bool useCompanyLogo;
    // The keys after UseCompanyLogo, the one part of the order that depends on whether text or a
    // logo is used.
    QStringList lastKeys;
};

class TitleBlockKeyOrderTest : public TitleBlockTest, public ::testing::WithParamInterface<KeyOrderCase> {};

TEST_P(TitleBlockKeyOrderTest, WritesItsKeysInTheFileOrder) {
    // Apart from the logo switch the block keeps its defaults, so the test also requires that
    // empty texts, zero dates and an empty bitmap still get their keys.
    createBlock();
    m_block->SetUseCompanyLogo(GetParam().useCompanyLogo);
    const QStringList expected =
        numbered("ChangedState") + numbered("ChangeString") + numbered("ChangedAt") + numbered("ChangedBy") +
        QStringList{"EditedAt",   "EditedBy",        "CheckedAt",       "CheckedBy",   "NormDate",
                    "NormName",   "SpecialComment1", "SpecialComment2", "Origin",      "ReplacementFor",
                    "ReplacedBy", "Description",     "DrawingNumber",   "SheetNumber", "UseCompanyLogo"} +
        GetParam().lastKeys;
    const QString text = written(m_block.get());
    EXPECT_TRUE(text.startsWith(QStringLiteral("object TLTitleBlock\r\n"))) << text.toStdString();
    // Comparing whole lists catches a missing, an additional and a misplaced key alike.
    EXPECT_EQ(keysOf(text), expected);
}

INSTANTIATE_TEST_SUITE_P(Logo, TitleBlockKeyOrderTest,
                         ::testing::Values(KeyOrderCase{"CompanyText", false, {"Company"}},
                                           KeyOrderCase{"CompanyLogo", true, {"LogoFileName", "BitmapData"}}),
                         CaseName());

struct RoundTripCase {
    const char* name;
    bool useCompanyLogo;
    QByteArray logoBytes;
    // Looked at only when useCompanyLogo is set; the company text case leaves it false.
    bool decodable;
};

class TitleBlockRoundTripTest : public TitleBlockTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Every value, also a logo that cannot be decoded, reads back and writes the same text; such a logo shows
// as none.
TEST_P(TitleBlockRoundTripTest, ReadsBackWhatItWrote) {
    WithLocale locale(russian);
    createBlock();
    // Line breaks and quotes inside a value are what the text format could confuse with its own
    // syntax.
    setProperty("Company", "l1\r\n'quoted'\r\nl3");
    // The fraction is the time of day, 0.75 being 18:00, and has to survive the text unchanged.
    setProperty("ChangedAt3", dec15of2026 + 0.75);
    setProperty("ChangeString8", "last row");
    setProperty("NormDate", dec15of2026);
    setProperty("SheetNumber", "2/3");
    m_block->SetUseCompanyLogo(GetParam().useCompanyLogo);
    m_block->SetLogoFileName(QStringLiteral("/logos/firm.bmp"));
    m_block->SetBitmapData(GetParam().logoBytes);
    const QString text = written(m_block.get());

    TitleBlockHost host;
    TLCadReader(true).ReadFromText(&host, text);
    TLTitleBlock* read = host.GetTitleBlock();
    // Equal texts cover all written fields at once, including those not read back one by one
    // below.
    EXPECT_EQ(written(read), text);
    EXPECT_EQ(read->GetChangedAt3(), dec15of2026 + 0.75);
    EXPECT_EQ(read->GetSheetNumber(), "2/3");
    EXPECT_EQ(read->GetUseCompanyLogo(), GetParam().useCompanyLogo);
    // The text holds either the company or the logo keys, so only the half that was written can be
    // compared.
    if (GetParam().useCompanyLogo) {
        EXPECT_EQ(read->GetBitmapData(), GetParam().logoBytes);
        EXPECT_EQ(read->GetLogo().isNull(), !GetParam().decodable);
        EXPECT_EQ(read->GetLogoFileName(), "/logos/firm.bmp");
    } else {
        EXPECT_EQ(read->GetCompany(), "l1\r\n'quoted'\r\nl3");
    }
}

// The first undecodable logo is given with its length, 4 bytes up to \x02 plus 13 characters, 17
// in all, and contains control characters; the second consists of quote characters around a word,
// which must not be taken for a quoted text.
INSTANTIATE_TEST_SUITE_P(Values, TitleBlockRoundTripTest,
                         ::testing::Values(RoundTripCase{"CompanyText", false, {}, false},
                                           RoundTripCase{"Logo", true, encoded(smallPicture(), "bmp"), true},
                                           RoundTripCase{"UndecodableLogo", true,
                                                         QByteArray("BM\x01\x02not a picture", 17), false},
                                           RoundTripCase{"QuotedUndecodableLogo", true,
                                                         QByteArray("'quoted'"), false},
                                           RoundTripCase{"EmptyLogo", true, {}, false}),
                         CaseName());

// --- Setters ---

struct ForwardCase {
    const char* name;
    const char* property;
    QVariant value;
    // What the cell should hold, as UTF-8. It differs from the value for dates, which are stored
    // as numbers and shown formatted.
    const char* shown;
};

class TitleBlockForwardTest : public TitleBlockTest, public ::testing::WithParamInterface<ForwardCase> {};

// Sets the same value twice. The exact lists then prove two things: the change report comes before
// the cell text, and the second call adds neither.
TEST_P(TitleBlockForwardTest, ReportsThenForwardsANewValueOnce) {
    WithLocale locale(russian);
    createBlock();
    setProperty(GetParam().property, GetParam().value);
    setProperty(GetParam().property, GetParam().value);
    const QString property = QString::fromLatin1(GetParam().property);
    EXPECT_EQ(m_textbox->events, QStringList({"change", "cell " + property}));
    EXPECT_EQ(m_textbox->cells, QList<Cell>({{property, QString::fromUtf8(GetParam().shown)}}));
    EXPECT_EQ(m_block->property(GetParam().property), GetParam().value);
}

// Dates count in days, so adding 0.5 gives noon and subtracting 14 leads from 15 to 1 December. A
// date without a fraction is shown without a time.
INSTANTIATE_TEST_SUITE_P(
    Properties, TitleBlockForwardTest,
    ::testing::Values(ForwardCase{"Company", "Company", "Firma\r\nStraße 1", "Firma\r\nStraße 1"},
                      ForwardCase{"SheetNumber", "SheetNumber", "2/3", "2/3"},
                      ForwardCase{"ChangedBy8", "ChangedBy8", "Ina", "Ina"},
                      ForwardCase{"ChangedState1", "ChangedState1", "a", "a"},
                      ForwardCase{"EditedAt", "EditedAt", dec15of2026, "15.12.26"},
                      ForwardCase{"ChangedAt5", "ChangedAt5", dec15of2026 + 0.5, "15.12.26 12:00"},
                      ForwardCase{"NormDate", "NormDate", dec15of2026 - 14, "01.12.26"}),
    CaseName());

struct SilentCase {
    const char* name;
    const char* property;
    QVariant value;
};

class TitleBlockSilentTest : public TitleBlockTest, public ::testing::WithParamInterface<SilentCase> {};

// The stored value again, or one of the logo settings, which only store.
TEST_P(TitleBlockSilentTest, StoresWithoutReportOrForwarding) {
    createBlock();
    setProperty(GetParam().property, GetParam().value);
    EXPECT_TRUE(m_textbox->events.isEmpty()) << m_textbox->events.join(", ").toStdString();
    EXPECT_EQ(m_block->property(GetParam().property), GetParam().value);
}

// A block made without settings starts with sheet 1/1, an empty company and zero dates, so the
// first three cases store what is already there. The last two store something new and still must
// not report it.
INSTANTIATE_TEST_SUITE_P(Properties, TitleBlockSilentTest,
                         ::testing::Values(SilentCase{"SameSheetNumber", "SheetNumber", "1/1"},
                                           SilentCase{"SameCompany", "Company", ""},
                                           SilentCase{"SameDate", "CheckedAt", 0.0},
                                           SilentCase{"LogoFileName", "LogoFileName", "/a/logo.bmp"},
                                           SilentCase{"UseCompanyLogo", "UseCompanyLogo", true}),
                         CaseName());

// Zero stands for no date, so the cell gets an empty text and not the formatted day zero.
TEST_F(TitleBlockTest, DateZeroEmptiesItsCell) {
    WithLocale locale(russian);
    createBlock();
    m_block->SetEditedAt(dec15of2026);
    m_block->SetEditedAt(0);
    EXPECT_EQ(m_textbox->cells, QList<Cell>({{"EditedAt", "15.12.26"}, {"EditedAt", ""}}));
    EXPECT_EQ(m_block->GetEditedAt(), 0);
}

TEST_F(TitleBlockTest, AFreedTextboxIsNoLongerServed) {
    createBlock();
    m_textbox.reset();
    // The handler set by createBlock appends to m_textbox, which is empty from here on, so it has
    // to be removed before the next change is reported.
    m_block->OnChange = nullptr;
    m_block->SetCompany(QStringLiteral("after"));
    m_block->UpdateLogo(true);
    // The block has to drop its pointer by itself when the text box is freed; nothing in the test
    // unbinds it.
    EXPECT_EQ(m_block->GetTextbox(), nullptr);
    EXPECT_EQ(m_block->GetCompany(), "after");
}

// --- Dates ---

struct DateCase {
    const char* name;
    QLocale locale;
    // Days counted from 30 December 1899, with the time of day as the fraction.
    double value;
    const char* shown;
};

class TitleBlockDateTest : public TitleBlockTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(TitleBlockDateTest, ShowsTwoDigitYearsInTheLocalesShortFormat) {
    WithLocale locale(GetParam().locale);
    createBlock();
    EXPECT_EQ(m_block->FormatDate(GetParam().value), QString::fromUtf8(GetParam().shown));
}

// DayZero is 1/86400 of a day, one second: not zero, so it counts as a date, and its time shows as
// 00:00. BeforeDayZero takes -1.25 as one whole day back and then a quarter day forward, 29
// December at 06:00. A fraction of 1e-9 is under a tenth of a millisecond and shows no time. A
// number beyond the range of dates gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Values, TitleBlockDateTest,
    ::testing::Values(DateCase{"NoDate", russian, 0, ""},
                      DateCase{"Dotted", russian, dec15of2026, "15.12.26"},
                      DateCase{"WithTime", russian, dec15of2026 + 0.25, "15.12.26 06:00"},
                      DateCase{"TimeBelowAMillisecond", russian, dec15of2026 + 1e-9, "15.12.26"},
                      DateCase{"SingleDigitDay", polish, dec15of2026 - 14, "1.12.26"},
                      DateCase{"ShortYearAlready", american, dec15of2026, "12/15/26"},
                      DateCase{"DayZero", russian, 1e-3 / 86.4, "30.12.99 00:00"},
                      DateCase{"BeforeDayZero", russian, -1.25, "29.12.99 06:00"},
                      DateCase{"FarAway", russian, 1e12, ""}),
    CaseName());

// The block is made under the American locale and keeps that format although the locale changes,
// until UpdateDateFormat takes the new one. The Russian dd.MM.yyyy then becomes dd.MM.yy.
TEST_F(TitleBlockTest, DateFormatFollowsTheLocaleOnlyWhenUpdated) {
    WithLocale english(american);
    createBlock();
    WithLocale locale(russian);
    EXPECT_EQ(m_block->FormatDate(dec15of2026), "12/15/26");
    m_block->UpdateDateFormat();
    EXPECT_EQ(m_block->GetDateFormat(), "dd.MM.yy");
    EXPECT_EQ(m_block->FormatDate(dec15of2026), "15.12.26");
}

// --- Defaults from the settings ---

struct DefaultsCase {
    const char* name;
    const char* settings; // empty: no settings objects
    const char* company;
    bool useCompanyLogo;
    const char* logoFileName;
};

class TitleBlockDefaultsTest : public TitleBlockTest, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(TitleBlockDefaultsTest, TakesTheCompanyDataOfTheSettings) {
    createBlock(GetParam().settings);
    EXPECT_EQ(m_block->GetCompany(), QString::fromUtf8(GetParam().company));
    EXPECT_EQ(m_block->GetUseCompanyLogo(), GetParam().useCompanyLogo);
    EXPECT_EQ(m_block->GetLogoFileName(), QString::fromUtf8(GetParam().logoFileName));
    EXPECT_EQ(m_block->GetSheetNumber(), "1/1");
    EXPECT_TRUE(m_block->GetLogo().isNull());
}

// UseCompanyPreSettings chooses nothing with 0, the company lines with 1 and the logo with 2.
// Lines are joined by CR LF up to the last filled one, and empty lines before it keep their place:
// Company1=l1 and Company3=l3 give "l1\r\n\r\nl3", while Company2 alone gives "\r\nl2". Choosing
// the logo without naming a file leaves the logo unused.
INSTANTIATE_TEST_SUITE_P(
    Settings, TitleBlockDefaultsTest,
    ::testing::Values(
        DefaultsCase{"NoSettings", nullptr, "", false, ""},
        DefaultsCase{"Nothing", "[TextBox]\nUseCompanyPreSettings=0\nCompany1=l1\nCompanyLogo=/l.bmp\n", "",
                     false, ""},
        DefaultsCase{"TwoLines", "[TextBox]\nUseCompanyPreSettings=1\nCompany1=Firma\nCompany2=Ort\n",
                     "Firma\r\nOrt", false, ""},
        DefaultsCase{"LinesWithGap",
                     "[TextBox]\nUseCompanyPreSettings=1\nCompany3=l3\nCompany1=l1\nCompanyLogo=/l.bmp\n",
                     "l1\r\n\r\nl3", false, ""},
        DefaultsCase{"OnlyALaterLine", "[TextBox]\nUseCompanyPreSettings=1\nCompany2=l2\n", "\r\nl2", false,
                     ""},
        DefaultsCase{"Logo", "[TextBox]\nUseCompanyPreSettings=2\nCompany1=l1\nCompanyLogo=/l.bmp\n", "",
                     true, "/l.bmp"},
        DefaultsCase{"LogoWithoutFile", "[TextBox]\nUseCompanyPreSettings=2\nCompany1=l1\n", "", false, ""}),
    CaseName());

// --- Logo ---

struct LogoCase {
    const char* name;
    bool useCompanyLogo;
    QByteArray fileBytes; // empty: no file
    bool shown;
};

class TitleBlockLogoTest : public TitleBlockTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(TitleBlockLogoTest, ReloadShowsTheLogoFileOnlyWhenItIsUsedAndLoads) {
    createBlock();
    m_block->SetBitmapData(encoded(smallPicture(), "bmp")); // a logo shown before
    // Setting the bytes has already reported and forwarded once. The two setters below are silent,
    // so the events expected later can come from UpdateLogo alone.
    forgetRecorded();
    m_block->SetUseCompanyLogo(GetParam().useCompanyLogo);
    m_block->SetLogoFileName(GetParam().fileBytes.isEmpty() ? home(QStringLiteral("missing.png"))
                                                            : logoFile(GetParam().fileBytes));
    m_block->UpdateLogo(true);
    EXPECT_EQ(m_textbox->events, QStringList({"change", "cell Logo"}));
    // Fatal on a mismatch, because the checks below differ for a shown and an absent logo.
    ASSERT_EQ(m_block->GetLogo().isNull(), !GetParam().shown);
    if (!GetParam().shown) {
        EXPECT_TRUE(m_block->GetBitmapData().isEmpty());
        EXPECT_EQ(m_textbox->LastText("Logo"), "");
        return;
    }
    // The loaded file is a PNG, yet the block holds it as BMP, whose files begin with "BM".
    EXPECT_TRUE(m_block->GetBitmapData().startsWith("BM"));
    // The cell takes the picture as text with one Latin-1 character per byte, so no byte value is
    // lost.
    EXPECT_EQ(m_textbox->LastText("Logo"), QString::fromLatin1(m_block->GetBitmapData()));
    EXPECT_EQ(m_block->GetLogo().size(), smallPicture().size());
}

// Every case starts with an older logo in place. The three that load nothing, including the good
// file that is not used, have to remove it and not leave it standing.
INSTANTIATE_TEST_SUITE_P(Files, TitleBlockLogoTest,
                         ::testing::Values(LogoCase{"Used", true, encoded(smallPicture(), "png"), true},
                                           LogoCase{"NotUsed", false, encoded(smallPicture(), "png"), false},
                                           LogoCase{"MissingFile", true, {}, false},
                                           LogoCase{"DamagedFile", true, QByteArray("\x89PNG broken"),
                                                    false}),
                         CaseName());

// Without a reload no logo file is consulted: the block sends the bytes it already holds once more
// and keeps them as they are.
TEST_F(TitleBlockTest, UpdateWithoutReloadForwardsTheShownLogo) {
    createBlock();
    const QByteArray bytes = encoded(smallPicture(), "bmp");
    m_block->SetBitmapData(bytes);
    EXPECT_EQ(m_textbox->events, QStringList({"change", "cell Logo"}));
    forgetRecorded();
    m_block->UpdateLogo(false);
    EXPECT_EQ(m_textbox->cells, QList<Cell>({{"Logo", QString::fromLatin1(bytes)}}));
    EXPECT_EQ(m_block->GetBitmapData(), bytes);
}

// The undecodable bytes are kept for saving, while the picture and the cell stay empty. This is
// what lets such a logo survive the round trip above.
TEST_F(TitleBlockTest, UndecodableLogoShowsEmptyAndKeepsItsBytes) {
    createBlock();
    const QByteArray bytes("BM garbage");
    m_block->SetBitmapData(bytes);
    EXPECT_TRUE(m_block->GetLogo().isNull());
    EXPECT_EQ(m_block->GetBitmapData(), bytes);
    EXPECT_EQ(m_textbox->cells, QList<Cell>({{"Logo", ""}}));
}

TEST_F(TitleBlockTest, ClearCompanyEmptiesCompanyAndLogo) {
    createBlock();
    m_block->SetCompany(QStringLiteral("Firma"));
    m_block->SetUseCompanyLogo(true);
    m_block->SetLogoFileName(logoFile(encoded(smallPicture(), "png")));
    m_block->UpdateLogo(true);
    // Makes sure there is a logo to lose; without it the checks after ClearCompany would pass for
    // a block that never had one.
    ASSERT_FALSE(m_block->GetLogo().isNull());
    forgetRecorded();

    m_block->ClearCompany();
    EXPECT_EQ(m_block->GetCompany(), "");
    EXPECT_FALSE(m_block->GetUseCompanyLogo());
    EXPECT_EQ(m_block->GetLogoFileName(), "");
    EXPECT_TRUE(m_block->GetLogo().isNull());
    EXPECT_TRUE(m_block->GetBitmapData().isEmpty());
    // Two cells are emptied, the company first; the switch and the file name have no cell of their
    // own.
    EXPECT_EQ(m_textbox->cells, QList<Cell>({{"Company", ""}, {"Logo", ""}}));
}

} // namespace

#include "TitleBlock_test.moc"
#include "tests/support/NamedCases.h"
