// The element dialog's pages "Foto" and "Schnitt" over the shipped data: an entry of the real system
// library, found with the symbol search and placed on the drawing of the real main window, opens its
// dialog through "Eigenschaften.." with the pages of the teaching pictures it names in the real content
// database. Both files are taken from beside the test program, where the build puts them; without the
// content database the test is skipped.

#include "tests/ui/dialogs/ShippedLibraryTestEnvironment.h"
#include "ui/content/MainDataModule.h"
#include "ui/dialogs/ZelElementEditorDialog.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct PagesCase {
    const char* name;
    const char* entry;
    bool foto;
    bool schnitt;
};

class ContentPicturePages : public ShippedLibraryTest, public testing::WithParamInterface<PagesCase> {
protected:
    void openFurtherData() override {
        const QString content = shippedFile(TMainDataModule::DatabaseFileName());
        if (!QFile::exists(content))
            GTEST_SKIP() << "no content database beside the test program";
        ASSERT_TRUE(
            QFile::copy(content, programFolder() + QLatin1Char('/') + TMainDataModule::DatabaseFileName()));
        m_content = std::make_unique<TMainDataModule>();
        m_content->SetDatabaseFolder(programFolder());
        ASSERT_TRUE(m_content->OpenContentDatabase(true));
        MainDataModule = m_content.get();
    }
    void TearDown() override {
        freeMainForm();
        MainDataModule = nullptr;
        m_content.reset();
        ShippedLibraryTest::TearDown();
    }

    std::unique_ptr<TMainDataModule> m_content;
};

TEST_P(ContentPicturePages, ThePlacedEntrysDialogShowsThePicturesItNames) {
    const PagesCase& c = GetParam();
    TLShape* element = placeFromSearch(QString::fromUtf8(c.entry));
    ASSERT_NE(element, nullptr) << c.entry;
    struct Seen {
        bool opened = false;
        bool foto = false;
        bool schnitt = false;
        QStringList tabs;
        QSize fotoSize;
        QSize schnittSize;
        QSize dialogSize;
        bool shownWhole = true;
    } seen;
    AnswerModalDialog<TSimulatableEditorDialogForm> answer([&](TSimulatableEditorDialogForm* dialog) {
        seen.opened = true;
        seen.foto = dialog->IsPageShown(dialog->PictureSheet());
        seen.schnitt = dialog->IsPageShown(dialog->SectionalDrawingSheet());
        for (int i = 0; i < dialog->NxPageControl1()->count(); ++i) {
            if (dialog->NxPageControl1()->isTabVisible(i))
                seen.tabs.append(dialog->NxPageControl1()->tabText(i));
        }
        seen.fotoSize = dialog->PictureImage()->Picture().size();
        seen.schnittSize = dialog->SectionalDrawingImage()->Picture().size();
        seen.dialogSize = dialog->size();
        for (TPictureLabel* image : {dialog->PictureImage(), dialog->SectionalDrawingImage()}) {
            dialog->NxPageControl1()->setCurrentWidget(image->parentWidget());
            const QSize shown = image->pixmap().size();
            if (shown.width() > image->width() || shown.height() > image->height())
                seen.shownWhole = false;
        }
        dialog->CancelButton()->click();
    });
    action("PropertyAction")->trigger();
    answer.Wait();
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.foto, c.foto);
    EXPECT_EQ(seen.schnitt, c.schnitt);
    EXPECT_EQ(seen.tabs.contains(QStringLiteral("Foto")), c.foto)
        << seen.tabs.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(seen.tabs.contains(QStringLiteral("Schnitt")), c.schnitt);
    // A shown page holds the decoded drawing, at least as large as a screen of 800 x 600.
    EXPECT_EQ(seen.fotoSize.width() >= 800, c.foto) << seen.fotoSize.width();
    EXPECT_EQ(seen.schnittSize.width() >= 800, c.schnitt) << seen.schnittSize.width();
    // The dialog keeps its own size and shows a large picture whole, scaled down to its page.
    EXPECT_LE(seen.dialogSize.height(), 700) << seen.dialogSize.height();
    EXPECT_TRUE(seen.shownWhole);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedData, ContentPicturePages,
    testing::Values(PagesCase{"DoubleActingCylinder", "Doppeltwirkender Zylinder", true, true},
                    PagesCase{"SingleActingCylinder", "Einfachwirkender Zylinder, Federrückstellung", false,
                              true},
                    PagesCase{"Valve32", "3/2-Wegeventil, Drucktaster, Federrückstellung", false, true},
                    PagesCase{"Valve52", "5/2-Wegeventil, Elektromagnet, Federrückstellung", false, true},
                    PagesCase{"PowerUnit", "Hydraulikaggregat", true, false},
                    PagesCase{"ThrottleValve", "Drosselventil, einstellbar", false, false}),
    [](const testing::TestParamInfo<PagesCase>& param) { return std::string(param.param.name); });

} // namespace
