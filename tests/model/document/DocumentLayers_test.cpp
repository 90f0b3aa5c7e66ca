/*
 * Builds the two locked layers of a sheet, its border and its title-block table, on a draft of
 * known paper size and compares their child shapes with worked-out positions, texts and pens.
 * Values go from the title block to the text box through UpdateFromTitleBlock(); one group of
 * tests records the cells this sets and their order, another asks the real table what it shows.
 * The layers take the paper size from the draft while building, so a test changes the draft first
 * and then calls PaperSizeChanged(). Coordinates are in model units, 1000000 to the millimetre.
 */
#include "model/document/DocumentLayers.h"

#include "cad/routines/Units.h"
#include "cad/shapes/BitMap.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/document/TitleBlock.h"
#include "tests/model/document/DocumentTestEnvironment.h"
#include "tests/support/NamedCases.h"
#include "tests/support/WithLocale.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/RecordingTextbox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QMetaProperty>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

using Cell = TLRecordingTextbox::Cell;

namespace {

using NamedCases::CaseName;
using NamedCases::PrintTo;

// --- Both layers ---

struct LayerCase {
    const char* name;
    // A factory rather than a ready layer: the layer is tied to the draft of the running test,
    // which does not exist yet when the cases are registered.
    std::function<TLLayer*(ILDraft*)> create;
};

class DocumentLayerTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(DocumentLayerTest, IsLockedFromTheStartAndStaysSoOnPaperSizeChanges) {
    FakeDraft draft;
    const TLOwned<TLLayer> layer(GetParam().create(&draft));
    EXPECT_TRUE(layer->GetLocked());
    // The count is taken from the layer itself, so the same test serves both layers; the check for
    // more than zero keeps the later comparison from passing on an empty layer.
    const int shapes = layer->ChildCount();
    EXPECT_GT(shapes, 0);
    layer->PaperSizeChanged(nullptr);
    EXPECT_TRUE(layer->GetLocked());
    EXPECT_EQ(layer->ChildCount(), shapes); // rebuilt, not added to
}

// Names are unique in the whole program: a name taken by these shapes would rename a drawing read later.
TEST_P(DocumentLayerTest, ItsShapesTakeNoNames) {
    FakeDraft draft;
    // The draft is declared before the layer and so outlives it; the same order is kept in the
    // fixtures below.
    const TLOwned<TLLayer> layer(GetParam().create(&draft));
    for (const TLShape* child : layer->GetChildren())
        EXPECT_EQ(child->GetName(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Layers, DocumentLayerTest,
    ::testing::Values(
        LayerCase{"Frame",
                  [](ILDraft* draft) { return TLBase::Create<TLZelFrame>(nullptr, draft, QString()); }},
        LayerCase{"Textbox",
                  [](ILDraft* draft) { return TLBase::Create<TLZelTextbox>(nullptr, draft, QString()); }}),
    CaseName());

// --- The text box and its title block ---

class TextboxTest : public ::testing::Test {
protected:
    // The link is made in both directions: the text box reads its values from the block, and the
    // block knows the text box that shows them.
    void SetUp() override {
        m_textbox->SetTitleBlock(m_block.get());
        m_block->SetTextbox(m_textbox.get());
    }

    // Gives every value a text of its own: names for texts, consecutive days for dates.
    void fillTitleBlock() {
        // Starting at propertyOffset() leaves out the properties inherited from the base classes,
        // such as objectName. Dates are numbered in declaration order: EditedAt is expected to be
        // the first (day 0) and ChangedAt8 the eleventh (day 10).
        const QMetaObject* meta = m_block->metaObject();
        int day = 0;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType().id() == QMetaType::Double)
                property.write(m_block.get(), dec15of2026 + day++);
            else if (property.metaType().id() == QMetaType::QString)
                property.write(m_block.get(), QStringLiteral("v") + QLatin1StringView(property.name()));
        }
        // Drops whatever the writes above may have recorded, so that the cells hold just the calls
        // of the update under test.
        m_textbox->cells.clear();
    }

    WithLocale m_locale{QLocale(QLocale::Russian, QLocale::Russia)}; // short date dd.MM.yyyy
    FakeDraft m_draft;
    // Members are destroyed in reverse order, so the text box normally goes before its title block
    // and the draft; UpdateWithoutTitleBlockShowsNothing covers the block going first.
    TLOwned<TLTitleBlock> m_block = CreateOwned<TLTitleBlock>();
    TLOwned<TLRecordingTextbox> m_textbox = CreateOwned<TLRecordingTextbox>(nullptr, &m_draft, QString());
};

TEST_F(TextboxTest, UpdateForwardsEveryValueInTableOrderThenTheLogo) {
    fillTitleBlock();
    m_textbox->UpdateFromTitleBlock(false);
    const QStringList expected = numbered("ChangedState") + numbered("ChangeString") + numbered("ChangedAt") +
                                 numbered("ChangedBy") +
                                 QStringList{"EditedAt",    "CheckedAt",      "NormDate",   "SpecialComment1",
                                             "EditedBy",    "CheckedBy",      "NormName",   "SpecialComment2",
                                             "Origin",      "ReplacementFor", "ReplacedBy", "SheetNumber",
                                             "Description", "DrawingNumber",  "Company",    "Logo"};
    EXPECT_EQ(m_textbox->Names(), expected);
    // Four numbered groups of eight and fifteen single names make 47 values; the logo is the 48th
    // cell sent and is not among the value names.
    EXPECT_EQ(TLZelTextbox::ValueNames(), expected.mid(0, 47));
    for (const Cell& cell : std::as_const(m_textbox->cells)) {
        // A cell carries the name of the property it shows, so the expected text can be looked up
        // by that name. The logo is left out because its text is picture data.
        const QVariant value = m_block->property(cell.name.toLatin1().constData());
        if (value.metaType().id() == QMetaType::Double) {
            EXPECT_EQ(cell.text, m_block->FormatDate(value.toDouble())) << cell.name.toStdString();
        } else if (cell.name != "Logo") {
            EXPECT_EQ(cell.text, "v" + cell.name);
        }
    }
    // The loop compares dates with FormatDate() itself, so these two literals pin the format: a
    // two-digit year, although the locale's short date has four digits. ChangedAt8 is ten days
    // after the 15th, hence the 25th.
    EXPECT_EQ(m_textbox->LastText("EditedAt").toStdString(), "15.12.26");
    EXPECT_EQ(m_textbox->LastText("ChangedAt8").toStdString(), "25.12.26");
}

// A date of 0 means no date. Its cell is still sent, once and with an empty text, so that a date
// shown earlier would be overwritten.
TEST_F(TextboxTest, UpdateShowsNoDateAsAnEmptyCell) {
    m_textbox->UpdateFromTitleBlock(false);
    EXPECT_EQ(m_textbox->Count("EditedAt"), 1);
    EXPECT_EQ(m_textbox->LastText("EditedAt"), "");
    EXPECT_EQ(m_textbox->LastText("SheetNumber"), "1/1");
}

struct ReloadCase {
    const char* name;
    bool reload;
    // The expected outcome: whether the picture set in the block is still there after the update.
    bool logoKept;
};

class TextboxReloadTest : public TextboxTest, public ::testing::WithParamInterface<ReloadCase> {};

// The logo file is missing: a reload replaces the shown logo by none.
TEST_P(TextboxReloadTest, UpdatePassesTheReloadToTheLogo) {
    // A real encoded bitmap, so that the block holds valid picture data of its own, independent of
    // the file name, which leads nowhere.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(picture));
    m_block->SetUseCompanyLogo(true);
    m_block->SetLogoFileName(QStringLiteral("/nonexistent/logo.bmp"));
    m_block->SetBitmapData(bytes);
    m_textbox->UpdateFromTitleBlock(GetParam().reload);
    EXPECT_EQ(m_block->GetLogo().isNull(), !GetParam().logoKept);
    // The picture travels as a string with one Latin-1 character per byte, which keeps every byte
    // value. A null and an empty QString compare equal, so either passes for the missing logo.
    EXPECT_EQ(m_textbox->LastText("Logo"), GetParam().logoKept ? QString::fromLatin1(bytes) : QString());
}

INSTANTIATE_TEST_SUITE_P(Reload, TextboxReloadTest,
                         ::testing::Values(ReloadCase{"Reload", true, false},
                                           ReloadCase{"Keep", false, true}),
                         CaseName());

// Destroying the block must clear the text box's pointer to it. The update then sends no cell, not
// even an empty logo, although a reload is asked for.
TEST_F(TextboxTest, UpdateWithoutTitleBlockShowsNothing) {
    m_block.reset();
    EXPECT_EQ(m_textbox->GetTitleBlock(), nullptr);
    m_textbox->UpdateFromTitleBlock(true);
    EXPECT_TRUE(m_textbox->cells.isEmpty());
}

// --- The shapes of the two layers ---

// A draft whose paper a test sets (mm).
class PaperDraft : public FakeDraft {
public:
    PaperDraft(int paperWidth, int paperHeight) : width(paperWidth), height(paperHeight) {}
    int GetPaperWidth() const override { return width; }
    int GetPaperHeight() const override { return height; }

    // Left public and changeable so that a test can turn or enlarge the paper under an existing
    // layer; the layer follows at its next PaperSizeChanged().
    int width;
    int height;
};

// The direct children of exactly class T, in child order.
template <class T> QList<T*> childrenOf(const TLShape& layer) {
    // Comparing the meta-objects, unlike qobject_cast, leaves out objects of classes derived from
    // T. That keeps the counts exact and makes the static_cast valid.
    QList<T*> found;
    for (TLShape* child : layer.GetChildren())
        if (child->metaObject() == &T::staticMetaObject)
            found.append(static_cast<T*>(child));
    return found;
}

// Finds labels by the text they show, in child order; the list is empty when no label shows it,
// which tests use to prove that a text is absent.
QList<TPoint> originsOf(const TLShape& layer, const QString& text) {
    QList<TPoint> origins;
    for (TLText* label : childrenOf<TLText>(layer))
        if (label->GetText() == text)
            origins.append(label->GetTextOrigin());
    return origins;
}

// --- The sheet border ---

class FrameTest : public ::testing::Test {
protected:
    PaperDraft m_draft{297, 210}; // A4 landscape
    TLOwned<TLZelFrame> m_frame = CreateOwned<TLZelFrame>(nullptr, &m_draft, QString());
};

// Both rectangles keep the same margin on all sides: on 297 x 210 mm the outer one ends at 287 and
// 200, the inner one at 282 and 195.
TEST_F(FrameTest, TwoRectanglesOfHalfAMillimetrePenAtTenAndFifteenMillimetres) {
    const QList<TLRectangle*> rectangles = childrenOf<TLRectangle>(*m_frame);
    ASSERT_EQ(rectangles.size(), 2);
    EXPECT_EQ(rectangles[0]->GetOwnRect(),
              (TRect{10 * kMillimetre, 10 * kMillimetre, 287 * kMillimetre, 200 * kMillimetre}));
    EXPECT_EQ(rectangles[1]->GetOwnRect(),
              (TRect{15 * kMillimetre, 15 * kMillimetre, 282 * kMillimetre, 195 * kMillimetre}));
    for (TLRectangle* rectangle : rectangles) {
        EXPECT_EQ(rectangle->GetPenWidth(), 500000);
        EXPECT_EQ(rectangle->GetBrushStyle(), Cad::bsClear);
    }
}

TEST_F(FrameTest, NineTicksPerStripAtTheZoneBoundaries) {
    const QList<TLLine*> lines = childrenOf<TLLine>(*m_frame);
    // Four strips of nine ticks: eight zones have nine boundaries, the two ends included.
    ASSERT_EQ(lines.size(), 36);
    QList<int> topTicks;
    int leftTicks = 0;
    for (TLLine* line : lines) {
        EXPECT_EQ(line->GetPenWidth(), 500000);
        const TRect box = line->GetOwnRect();
        // A tick crosses the strip between the two rectangles, from 10 to 15 mm. Top ticks are
        // told by their vertical extent and left ticks by their horizontal one, so neither test
        // catches the other's lines.
        if (box.top == 10 * kMillimetre && box.bottom == 15 * kMillimetre)
            topTicks.append(box.left);
        if (box.left == 10 * kMillimetre && box.right == 15 * kMillimetre)
            ++leftTicks;
    }
    // (297 - 30) / 8 = 33.375 mm a column
    EXPECT_EQ(topTicks, (QList<int>{15000000, 48375000, 81750000, 115125000, 148500000, 181875000, 215250000,
                                    248625000, 282000000}));
    EXPECT_EQ(leftTicks, 9);
}

// Column labels are placed by the middle of their zone: 15 + 33.375 / 2 = 31.6875 mm for the 8.
// Rows are 22.5 mm high, and their labels start half the 3 mm text size above the middle: 15 +
// 11.25 - 1.5 = 24.75 mm for the H. Each label appears twice, on opposite sides of the sheet.
TEST_F(FrameTest, ColumnsAreNumberedEightToOneAndRowsLetteredHToA) {
    EXPECT_EQ(originsOf(*m_frame, "8"),
              (QList<TPoint>{{31687500, 10 * kMillimetre}, {31687500, 195 * kMillimetre}}));
    EXPECT_EQ(originsOf(*m_frame, "1"),
              (QList<TPoint>{{265312500, 10 * kMillimetre}, {265312500, 195 * kMillimetre}}));
    EXPECT_EQ(originsOf(*m_frame, "H"), (QList<TPoint>{{11500000, 24750000}, {283500000, 24750000}}));
    EXPECT_EQ(originsOf(*m_frame, "A"), (QList<TPoint>{{11500000, 182250000}, {283500000, 182250000}}));
    const QList<TLText*> labels = childrenOf<TLText>(*m_frame);
    ASSERT_EQ(labels.size(), 32);
    // The child order is part of the check: the row letters come after the column numbers, and A
    // is the last of them.
    EXPECT_EQ(labels.last()->GetText(), "A");
    EXPECT_EQ(labels.first()->GetTextSize(), 3000000);
}

TEST_F(FrameTest, APaperChangeRebuildsTheBorderLocked) {
    // Changing the draft alone moves nothing; the border is rebuilt by the call below. The child
    // count at the end shows that the old shapes are gone.
    m_draft.width = 210;
    m_draft.height = 297;
    m_frame->PaperSizeChanged(nullptr);
    EXPECT_TRUE(m_frame->GetOwnLocked());
    const QList<TLRectangle*> rectangles = childrenOf<TLRectangle>(*m_frame);
    ASSERT_EQ(rectangles.size(), 2);
    EXPECT_EQ(rectangles[0]->GetOwnRect(),
              (TRect{10 * kMillimetre, 10 * kMillimetre, 200 * kMillimetre, 287 * kMillimetre}));
    EXPECT_EQ(m_frame->ChildCount(), 2 + 36 + 32);
}

// --- The title-block table ---

struct TableCase {
    const char* name;
    int paperWidth;
    int left;  // model units
    int width; // model units
};

class TextboxTableTest : public ::testing::TestWithParam<TableCase> {};

// The table is 187.5 mm wide and ends 15 mm from the paper's right edge, but starts no further left than
// 15 mm: from a paper width of 217.5 mm down it narrows.
TEST_P(TextboxTableTest, StandsInTheBottomRightCornerAtMost187Point5MillimetresWide) {
    PaperDraft draft(GetParam().paperWidth, 297);
    const auto textbox = CreateOwned<TLZelTextbox>(nullptr, &draft, QString());
    const QList<TLRectangle*> border = childrenOf<TLRectangle>(*textbox);
    ASSERT_EQ(border.size(), 1);
    // The table is 38.5 mm high and ends 15 mm above the paper's lower edge: 297 - 15 - 38.5 =
    // 243.5 mm.
    EXPECT_EQ(border[0]->GetOwnRect(),
              (TRect{GetParam().left, 243500000, GetParam().left + GetParam().width, 282 * kMillimetre}));
    EXPECT_EQ(border[0]->GetPenWidth(), 350000);
    EXPECT_TRUE(textbox->GetOwnLocked());
}

// The middle cases lie on either side of the limit. At 217 mm a full table would start at 217 - 15
// - 187.5 = 14.5 mm, so the left edge is held at 15 and the width drops to 187; at 218 mm it
// starts at 15.5 and keeps its full width.
INSTANTIATE_TEST_SUITE_P(Papers, TextboxTableTest,
                         ::testing::Values(TableCase{"A4Portrait", 210, 15 * kMillimetre, 180 * kMillimetre},
                                           TableCase{"Width217", 217, 15 * kMillimetre, 187 * kMillimetre},
                                           TableCase{"Width218", 218, 15500000, 187500000},
                                           TableCase{"A4Landscape", 297, 94500000, 187500000}),
                         CaseName());

class TextboxShapesTest : public ::testing::Test {
protected:
    PaperDraft m_draft{297, 210};
    TLOwned<TLZelTextbox> m_textbox = CreateOwned<TLZelTextbox>(nullptr, &m_draft, QString());
};

TEST_F(TextboxShapesTest, OnA4LandscapeTheBorderLinesAndCaptionsLieAtTheirFractions) {
    EXPECT_EQ(childrenOf<TLRectangle>(*m_textbox)[0]->GetOwnRect(),
              (TRect{94500000, 156500000, 282 * kMillimetre, 195 * kMillimetre}));
    const QList<TLLine*> lines = childrenOf<TLLine>(*m_textbox);
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[3]->GetOwnRect(), (TRect{150506250, 156500000, 150506250, 195 * kMillimetre}));
    EXPECT_EQ(lines[3]->GetPenWidth(), 350000);
    EXPECT_EQ(lines[0]->GetPenWidth(), 250000);
    // Line 15 is the thick horizontal one from the logo column to the right edge.
    EXPECT_EQ(lines[14]->GetOwnRect(), (TRect{150506250, 177886750, 282 * kMillimetre, 177886750}));
    EXPECT_EQ(lines[14]->GetPenWidth(), 350000);
    EXPECT_EQ(originsOf(*m_textbox, "Blatt"), (QList<TPoint>{{271500000, 178522000}}));
    EXPECT_EQ(originsOf(*m_textbox, "Datum").size(), 2);
    // Thirteen fixed captions and one text for each of the 47 values; the value texts exist even
    // while they are empty.
    EXPECT_EQ(childrenOf<TLText>(*m_textbox).size(), 13 + 47);
}

TEST_F(TextboxShapesTest, TheLogoFillsItsCellLessFourTenthsOfAMillimetre) {
    TLBitMap* logo = m_textbox->GetLogo();
    ASSERT_NE(logo, nullptr);
    // The cell's left and top edges are the two thick lines checked above, at 150.50625 and
    // 177.88675 mm; the logo starts 0.4 mm inside them and keeps the same gap at the right and the
    // bottom.
    EXPECT_EQ(logo->GetOwnRect(), (TRect{150906250, 178286750, 194093750, 190318800}));
    EXPECT_TRUE(logo->GetStretch());
    EXPECT_TRUE(logo->GetProportional());
}

TEST_F(TextboxShapesTest, ValuesAreEmptyWithoutTitleBlockAndTakeAnyCaseOfTheirNames) {
    for (const QString& name : TLZelTextbox::ValueNames())
        EXPECT_EQ(m_textbox->GetValue(name), "") << name.toStdString();
    m_textbox->SetValue(QStringLiteral("editedby"), QStringLiteral("Meier"));
    EXPECT_EQ(m_textbox->GetValue(QStringLiteral("EDITEDBY")), "Meier");
    // An unknown name is ignored: it raises no error and adds no text to the layer.
    m_textbox->SetValue(QStringLiteral("NoSuchCell"), QStringLiteral("x"));
    EXPECT_EQ(originsOf(*m_textbox, "x").size(), 0);
    // EditedBy: x 0.4413, y 0.132 of the table
    EXPECT_EQ(originsOf(*m_textbox, "Meier"), (QList<TPoint>{{94500000 + 82743750, 156500000 + 5082000}}));
}

TEST_F(TextboxShapesTest, TheLogoCellTakesThePictureBytes) {
    // Width and height differ so that a swap of the two would show.
    QImage picture(2, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "bmp").write(picture));
    m_textbox->SetValue(QStringLiteral("logo"), QString::fromLatin1(bytes));
    EXPECT_EQ(m_textbox->GetLogo()->GetPicture().size(), QSize(2, 3));
    // An empty value removes the picture, so a logo taken out of the title block does not stay on
    // the sheet.
    m_textbox->SetValue(QStringLiteral("Logo"), QString());
    EXPECT_TRUE(m_textbox->GetLogo()->GetPicture().isNull());
}

// The same link as in TextboxTest, but with the real text box, so the tests see what its cells
// hold and not just which calls reach it.
class BoundTextboxTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_textbox->SetTitleBlock(m_block.get());
        m_block->SetTextbox(m_textbox.get());
    }

    WithLocale m_locale{QLocale(QLocale::Russian, QLocale::Russia)}; // short date dd.MM.yyyy
    PaperDraft m_draft{297, 210};
    TLOwned<TLTitleBlock> m_block = CreateOwned<TLTitleBlock>();
    TLOwned<TLZelTextbox> m_textbox = CreateOwned<TLZelTextbox>(nullptr, &m_draft, QString());
};

TEST_F(BoundTextboxTest, ValuesFollowTheTitleBlockAndSurviveARebuild) {
    m_block->SetEditedBy(QStringLiteral("Meier"));
    m_block->SetCheckedAt(dec15of2026);
    m_textbox->UpdateFromTitleBlock(false);
    EXPECT_EQ(m_textbox->GetValue("EditedBy"), "Meier");
    EXPECT_EQ(m_textbox->GetValue("CheckedAt"), "15.12.26");
    EXPECT_EQ(m_textbox->GetValue("EditedAt"), ""); // a date of 0
    EXPECT_EQ(m_textbox->GetValue("SheetNumber"), "1/1");

    // No second UpdateFromTitleBlock() follows: the rebuild replaces the shapes and has to bring
    // the values back by itself. The right edge moves to 420 - 15 = 405 mm.
    m_draft.width = 420;
    m_draft.height = 297;
    m_textbox->PaperSizeChanged(nullptr);
    EXPECT_EQ(m_textbox->GetValue("EditedBy"), "Meier");
    EXPECT_EQ(m_textbox->GetValue("CheckedAt"), "15.12.26");
    EXPECT_EQ(childrenOf<TLRectangle>(*m_textbox)[0]->GetOwnRect().right, 405 * kMillimetre);
    EXPECT_EQ(childrenOf<TLText>(*m_textbox).size(), 13 + 47);
}

// Translates one caption, as a language change would.
class CaptionTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(context, "TLZelTextbox") == 0 && qstrcmp(sourceText, "Blatt") == 0)
            return QStringLiteral("Sheet");
        // A null string tells Qt that there is no translation here, so the other captions keep
        // their source text.
        return {};
    }
    // A QTranslator without loaded data counts as empty, and installTranslator() then returns
    // false and sends no language change event.
    bool isEmpty() const override { return false; }
};

TEST_F(BoundTextboxTest, ALanguageChangeRebuildsTheCaptionsAndKeepsTheValues) {
    m_block->SetEditedBy(QStringLiteral("Meier"));
    CaptionTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Captions are translated while the shapes are built, so the translator has to be installed
    // during this call. They keep the text afterwards, which is why it can be removed before the
    // checks.
    m_textbox->UpdateLanguage();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(originsOf(*m_textbox, "Sheet").size(), 1);
    EXPECT_EQ(originsOf(*m_textbox, "Blatt").size(), 0);
    EXPECT_EQ(m_textbox->GetValue("EditedBy"), "Meier");
}

class CompanyPresetTest : public DocumentTest {};

TEST_F(CompanyPresetTest, ANewDocumentShowsTheCompanyLinesOfTheSettings) {
    // The settings must be filled before newDocument(), since a document takes the company lines
    // over when it is created.
    settings().SetUseCompanyPreSettings(1);
    settings().SetCompany(1, QStringLiteral("Muster GmbH"));
    settings().SetCompany(2, QStringLiteral("Hauptstr. 1"));
    TLZelCAD* document = newDocument();
    auto* textbox =
        qobject_cast<TLZelTextbox*>(document->GetZelDraft()->FindLayer(QStringLiteral("Textbox")));
    ASSERT_NE(textbox, nullptr);
    // The company lines are joined by CR LF into one value, with no line break after the last one
    // that is set.
    EXPECT_EQ(textbox->GetValue("Company"), "Muster GmbH\r\nHauptstr. 1");
}

} // namespace

// Readable failure messages for the model's points and rectangles.
void PrintTo(const TPoint& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

// Stands outside the unnamed namespace because googletest finds PrintTo through the namespace of
// the argument's type. Prints the top left and bottom right corners in model units.
void PrintTo(const TRect& rect, std::ostream* out) {
    *out << '(' << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ')';
}
