#include "model/document/DocumentLayers.h"

#include "model/document/TitleBlock.h"
#include "tests/support/WithLocale.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/RecordingTextbox.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QMetaProperty>
#include <functional>
#include <gtest/gtest.h>

using Cell = TLRecordingTextbox::Cell;

namespace {

constexpr double dec15of2026 = 46371;

// Parameterised cases print as their name.
template <class Case>
requires requires(const Case& testCase) {
    testCase.name;
}
void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Names parameterised cases after the "name" member of their parameter.
struct CaseName {
    template <typename Param> std::string operator()(const ::testing::TestParamInfo<Param>& testCase) const {
        return testCase.param.name;
    }
};

// --- Both layers ---

struct LayerCase {
    const char* name;
    std::function<TLLayer*(ILDraft*)> create;
};

class DocumentLayerTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(DocumentLayerTest, IsLockedFromTheStartAndStaysSoOnPaperSizeChanges) {
    FakeDraft draft;
    const TLOwned<TLLayer> layer(GetParam().create(&draft));
    EXPECT_TRUE(layer->GetLocked());
    layer->PaperSizeChanged(nullptr);
    EXPECT_TRUE(layer->GetLocked());
    EXPECT_EQ(layer->ChildCount(), 0);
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
    void SetUp() override {
        m_textbox->SetTitleBlock(m_block.get());
        m_block->SetTextbox(m_textbox.get());
    }

    // Gives every value a text of its own: names for texts, consecutive days for dates.
    void fillTitleBlock() {
        const QMetaObject* meta = m_block->metaObject();
        int day = 0;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.metaType().id() == QMetaType::Double)
                property.write(m_block.get(), dec15of2026 + day++);
            else if (property.metaType().id() == QMetaType::QString)
                property.write(m_block.get(), QStringLiteral("v") + QLatin1StringView(property.name()));
        }
        m_textbox->cells.clear();
    }

    WithLocale m_locale{QLocale(QLocale::Russian, QLocale::Russia)}; // short date dd.MM.yyyy
    FakeDraft m_draft;
    TLOwned<TLTitleBlock> m_block = CreateOwned<TLTitleBlock>();
    TLOwned<TLRecordingTextbox> m_textbox = CreateOwned<TLRecordingTextbox>(nullptr, &m_draft, QString());
};

QStringList numbered(const QString& prefix) {
    QStringList names;
    for (int row = 1; row <= 8; ++row)
        names.append(prefix + QString::number(row));
    return names;
}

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
    EXPECT_EQ(TLZelTextbox::ValueNames(), expected.mid(0, 47));
    for (const Cell& cell : std::as_const(m_textbox->cells)) {
        const QVariant value = m_block->property(cell.name.toLatin1().constData());
        if (value.metaType().id() == QMetaType::Double) {
            EXPECT_EQ(cell.text, m_block->FormatDate(value.toDouble())) << cell.name.toStdString();
        } else if (cell.name != "Logo") {
            EXPECT_EQ(cell.text, "v" + cell.name);
        }
    }
    EXPECT_EQ(m_textbox->LastText("EditedAt").toStdString(), "15.12.26");
    EXPECT_EQ(m_textbox->LastText("ChangedAt8").toStdString(), "25.12.26");
}

TEST_F(TextboxTest, UpdateShowsNoDateAsAnEmptyCell) {
    m_textbox->UpdateFromTitleBlock(false);
    EXPECT_EQ(m_textbox->Count("EditedAt"), 1);
    EXPECT_EQ(m_textbox->LastText("EditedAt"), "");
    EXPECT_EQ(m_textbox->LastText("SheetNumber"), "1/1");
}

struct ReloadCase {
    const char* name;
    bool reload;
    bool logoKept;
};

class TextboxReloadTest : public TextboxTest, public ::testing::WithParamInterface<ReloadCase> {};

// The logo file is missing: a reload replaces the shown logo by none.
TEST_P(TextboxReloadTest, UpdatePassesTheReloadToTheLogo) {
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
    EXPECT_EQ(m_textbox->LastText("Logo"), GetParam().logoKept ? QString::fromLatin1(bytes) : QString());
}

INSTANTIATE_TEST_SUITE_P(Reload, TextboxReloadTest,
                         ::testing::Values(ReloadCase{"Reload", true, false},
                                           ReloadCase{"Keep", false, true}),
                         CaseName());

TEST_F(TextboxTest, UpdateWithoutTitleBlockShowsNothing) {
    m_block.reset();
    EXPECT_EQ(m_textbox->GetTitleBlock(), nullptr);
    m_textbox->UpdateFromTitleBlock(true);
    EXPECT_TRUE(m_textbox->cells.isEmpty());
}

} // namespace
