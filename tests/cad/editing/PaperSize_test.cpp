/*
 * Checks how a paper sheet derives its sides from a format and an orientation, converts them to
 * pixels, builds a page for printing and is written as drawing text. The tests work through a
 * small holder that creates a fresh sheet and counts its change reports, so no state passes from
 * one test or table row to the next. A new sheet is already A4 landscape, and several expected
 * values start from that. Sides are in whole millimetres, and the order in which the setters run
 * is often the very thing under test.
 */
#include "cad/editing/PaperSize.h"

#include "cad/core/ClassList.h"
#include "cad/drawingtext/CadWriter.h"

#include <gtest/gtest.h>

namespace {

using namespace Cad;

// A paper size at 96 DPI that counts its change reports.
struct Paper {
    Paper() : paper(CreateOwned<TLPaperSize>(nullptr, 96, 96)) {
        // The handler is attached after the sheet is built, so only later changes are counted.
        paper->OnChange = [this](TLPaperSize* sender) {
            EXPECT_EQ(sender, paper.get());
            ++changes;
        };
    }
    // The handler holds the address of this object; a copy would leave it counting in the old one.
    Paper(const Paper&) = delete;
    Paper& operator=(const Paper&) = delete;

    TLOwned<TLPaperSize> paper;
    int changes = 0;
};

TEST(PaperSize, StartsAsA4LandscapeWithPixelsAt96Dpi) {
    Paper p;
    EXPECT_EQ(p.paper->GetPaperFormat(), A4);
    EXPECT_EQ(p.paper->GetOrientation(), poLandscape);
    EXPECT_EQ(p.paper->GetWidth(), 297);
    EXPECT_EQ(p.paper->GetHeight(), 210);
    // Pixels are millimetres * 96 / 25.4, rounded to the nearest: 297 gives 1122.5, so 1123, and
    // 210 gives 793.7, so 794.
    EXPECT_EQ(p.paper->GetPixelWidth(), 1123);
    EXPECT_EQ(p.paper->GetPixelHeight(), 794);
}

struct FormatCase {
    TPaperFormat format;
    TPrinterOrientation orientation;
    int width;
    int height;
};

TEST(PaperSize, FormatsGiveTheirSidesOrderedByOrientation) {
    const FormatCase cases[] = {
        {A4, poPortrait, 210, 297}, {A4, poLandscape, 297, 210}, {A0, poLandscape, 1189, 841},
        {A5, poPortrait, 148, 210}, {A, poPortrait, 216, 279},   {E, poLandscape, 1118, 864},
    };
    for (const FormatCase& c : cases) {
        Paper p;
        // The orientation is set first, so the format change must order its sides by it: A0 in
        // landscape comes out 1189 wide and 841 high.
        p.paper->SetOrientation(c.orientation);
        p.paper->SetPaperFormat(c.format);
        EXPECT_EQ(p.paper->GetWidth(), c.width) << EnumToStr(c.format).toStdString();
        EXPECT_EQ(p.paper->GetHeight(), c.height) << EnumToStr(c.format).toStdString();
    }
}

TEST(PaperSize, OrientationSwitchSwapsTheSidesAndReportsOnce) {
    Paper p;
    p.paper->SetPaperFormat(A3);
    ASSERT_EQ(p.paper->GetWidth(), 420);
    // Drops what the switch to A3 reported, so that the count below belongs to the orientation
    // alone.
    p.changes = 0;
    p.paper->SetOrientation(poPortrait);
    EXPECT_EQ(p.paper->GetWidth(), 297);
    EXPECT_EQ(p.paper->GetHeight(), 420);
    EXPECT_EQ(p.changes, 1);
    p.paper->SetOrientation(poPortrait);
    p.paper->SetPaperFormat(A3);
    EXPECT_EQ(p.changes, 1) << "an unchanged value reports nothing";
}

TEST(PaperSize, SidesAreSetOnlyOnAUserSheet) {
    Paper p;
    p.paper->SetHeight(100);
    p.paper->SetWidth(100);
    EXPECT_EQ(p.paper->GetHeight(), 210);
    EXPECT_EQ(p.paper->GetWidth(), 297);
    EXPECT_EQ(p.changes, 0);

    p.paper->SetPaperFormat(User);
    EXPECT_EQ(p.paper->GetWidth(), 297) << "a sheet that becomes User keeps its size";
    EXPECT_EQ(p.paper->GetHeight(), 210);
    p.changes = 0;
    p.paper->SetHeight(100);
    EXPECT_EQ(p.paper->GetHeight(), 100);
    EXPECT_EQ(p.paper->GetWidth(), 297);
    EXPECT_EQ(p.paper->GetPixelHeight(), 378);
    EXPECT_EQ(p.changes, 1);
    // Landscape keeps the larger side as the width.
    p.paper->SetHeight(400);
    // The sheet was 297 x 100. A height of 400 exceeds the width of 297, so the two trade places.
    EXPECT_EQ(p.paper->GetWidth(), 400);
    EXPECT_EQ(p.paper->GetHeight(), 297);
}

struct PageCase {
    TPaperFormat format;
    TPrinterOrientation orientation;
    QPageSize::PageSizeId page;
    QPageLayout::Orientation pageOrientation;
    double width; // millimetres, as the page is seen
    double height;
};

// The page a sheet prints on has the sheet's size and orientation and no margins; a standard format keeps
// its name so that a printer is asked for a paper it knows.
TEST(PaperSize, PrintsOnAPageOfItsSizeAndOrientation) {
    const PageCase cases[] = {
        {A4, poLandscape, QPageSize::A4, QPageLayout::Landscape, 297, 210},
        {A4, poPortrait, QPageSize::A4, QPageLayout::Portrait, 210, 297},
        {A3, poLandscape, QPageSize::A3, QPageLayout::Landscape, 420, 297},
        {A0, poPortrait, QPageSize::A0, QPageLayout::Portrait, 841, 1189},
        {A, poPortrait, QPageSize::Letter, QPageLayout::Portrait, 216, 279},
        {User, poLandscape, QPageSize::Custom, QPageLayout::Landscape, 500, 100},
        {User, poPortrait, QPageSize::Custom, QPageLayout::Portrait, 100, 500},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(EnumToStr(c.format).toStdString() + " " + EnumToStr(c.orientation).toStdString());
        Paper p;
        p.paper->SetPaperFormat(c.format);
        p.paper->SetOrientation(c.orientation);
        // A standard format ignores these two calls. A User sheet takes them, and the same 100 and
        // 500 end as 500 x 100 in landscape and 100 x 500 in portrait.
        p.paper->SetHeight(100);
        p.paper->SetWidth(500);
        const QPageLayout page = p.paper->PageLayout();
        EXPECT_EQ(page.pageSize().id(), c.page);
        EXPECT_EQ(page.orientation(), c.pageOrientation);
        const QSizeF size = page.fullRect(QPageLayout::Millimeter).size();
        // The tolerance covers rounding between units: Letter is 215.9 x 279.4 mm, while format A
        // counts as 216 x 279.
        EXPECT_NEAR(size.width(), c.width, 1.0);
        EXPECT_NEAR(size.height(), c.height, 1.0);
        EXPECT_EQ(page.margins(), QMarginsF());
    }
}

// Height stands before width, in the order in which the values are read.
struct StoredSheet {
    TPrinterOrientation orientation;
    int height;
    int width;
};

// Reading sets PaperFormat, Orientation, Height and Width one after the other; the stored size must come
// back whatever size the sheet had before.
TEST(PaperSize, StoredUserSheetReadsBackAsStored) {
    const StoredSheet sheets[] = {{poLandscape, 400, 500}, {poLandscape, 100, 5000}, {poLandscape, 210, 297},
                                  {poPortrait, 500, 400},  {poPortrait, 2000, 100},  {poPortrait, 297, 210}};
    for (const StoredSheet& s : sheets) {
        Paper p;
        p.paper->SetPaperFormat(User);
        p.paper->SetOrientation(s.orientation);
        // Swapping sides alone would fail here. For 400 x 500 in landscape, height 400 turns the
        // 297 x 210 sheet into 400 x 297, yet after width 500 the height must be 400 again, not
        // 297.
        p.paper->SetHeight(s.height);
        p.paper->SetWidth(s.width);
        EXPECT_EQ(p.paper->GetHeight(), s.height) << s.height << " x " << s.width;
        EXPECT_EQ(p.paper->GetWidth(), s.width) << s.height << " x " << s.width;
    }
}

TEST(PaperSize, HugeUserSheetHasItsPixelSizeIn64Bits) {
    Paper p;
    p.paper->SetPaperFormat(User);
    p.paper->SetWidth(2000000000);
    p.paper->SetHeight(1500000000);
    EXPECT_EQ(p.paper->GetWidth(), 2000000000);
    // The side still fits a 32-bit int, but 2000000000 * 96 / 25.4 is about 7.56 billion and does
    // not.
    EXPECT_EQ(p.paper->GetPixelWidth(), INT64_C(7559055118));
    EXPECT_EQ(p.paper->GetPixelHeight(), INT64_C(5669291339));
}

TEST(PaperSize, WritesAnUnnamedBlockWithFormatOrientationAndSides) {
    Paper p;
    p.paper->SetOrientation(poPortrait);
    TLCadWriter writer;
    writer.WriteObject(p.paper.get());
    // The text is compared whole, so the property order and the CR LF line ends are fixed too.
    EXPECT_EQ(writer.GetText(), QStringLiteral("object TLPaperSize\r\n"
                                               "  PaperFormat = A4\r\n"
                                               "  Orientation = poPortrait\r\n"
                                               "  Height = 297\r\n"
                                               "  Width = 210\r\n"
                                               "end\r\n"));
}

TEST(PaperSize, IsRegisteredForReading) {
    const TLClass* cls = TLClassList::FindClass(QStringLiteral("TLPaperSize"));
    ASSERT_NE(cls, nullptr);
    // Compares addresses: the name must lead to this very meta-object, not just to one with an
    // equal name.
    EXPECT_EQ(cls->metaObject, &TLPaperSize::staticMetaObject);
}

} // namespace
