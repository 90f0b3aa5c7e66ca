// The help shape: the root of shapes outside a drawing and its own drawing surface.

#include "cad/core/ClassList.h"
#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/editing/Layer.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

namespace {

class HelpShapeTest : public testing::Test {
protected:
    // The expected pixels of one inch at the help shape's resolution and scale, rounded half to even.
    static int inchInPixels(int dpi, double scale) { return static_cast<int>(roundHalfEven(dpi * scale)); }

    // Declared before help, which is taken from it. A case may reset it to free the help shape
    // early; help is dangling from then on.
    TLOwned<TLHelpShape> helpOwner = CreateOwned<TLHelpShape>();
    TLHelpShape* help = helpOwner.get();
};

TEST_F(HelpShapeTest, IsARootWithoutNameThatIsItsOwnDraft) {
    EXPECT_EQ(help->GetOwner(), nullptr);
    EXPECT_EQ(help->GetName(), "");
    // The cast selects the ILDraft part of the object, so two pointers of the same type are
    // compared.
    EXPECT_EQ(help->GetDraft(), static_cast<ILDraft*>(help));
    EXPECT_EQ(help->GetScale(), 1.0);
    EXPECT_EQ(help->IsRunning(), ILDraft::HelpShape);
    EXPECT_EQ(help->GetPaperWidth(), 0);
    EXPECT_EQ(help->GetPaperHeight(), 0);
    EXPECT_GT(help->GetDPIX(), 0);
    EXPECT_GT(help->GetDPIY(), 0);
}

TEST_F(HelpShapeTest, ConvertsAtTheScreenResolutionAndItsScale) {
    // One inch in model units. At 96 DPI and scale 0.5 it becomes 48 pixels, and 48 pixels convert
    // back to exactly 25400000 units.
    const int inch = 25400000;
    for (double scale : {1.0, 0.5, 2.0}) {
        help->SetScale(scale);
        EXPECT_EQ(help->LengthToPixelsX(inch), inchInPixels(help->GetDPIX(), scale)) << scale;
        EXPECT_EQ(help->ModelToScreenY(inch), inchInPixels(help->GetDPIY(), scale)) << scale;
        EXPECT_EQ(help->PixelsToLengthX(inchInPixels(help->GetDPIX(), scale)), inch) << scale;
        EXPECT_EQ(help->ScreenToModelY(inchInPixels(help->GetDPIY(), scale)), inch) << scale;
    }
    help->SetScale(1.0);
    EXPECT_EQ(help->ModelToScreenRect({0, 0, inch, 2 * inch}),
              (TRect{0, 0, help->GetDPIX(), 2 * help->GetDPIY()}));
    EXPECT_EQ(help->ModelToScreenPoint({inch, inch}), (TPoint{help->GetDPIX(), help->GetDPIY()}));
    // A rectangle without height keeps none, as 0 pixels convert to 0 units.
    EXPECT_EQ(help->ScreenToModelRect({0, 0, help->GetDPIX(), 0}), (TRect{0, 0, inch, 0}));
    // The snapped conversion returns the point as it came: 7 stays 7, although 7 pixels at 96 DPI
    // and scale 1 are about 1.85 million units.
    EXPECT_EQ(help->ScreenToModelSnapped({7, 9}), (TPoint{7, 9}));
}

TEST_F(HelpShapeTest, At96DpiAnInchIs96PixelsAndHalfAtHalfScale) {
    // The fixed numbers below hold at 96 DPI alone. The case above covers other resolutions by
    // computing its expectations from the reported DPI.
    if (help->GetDPIX() != 96)
        GTEST_SKIP() << "the screen does not have 96 DPI";
    EXPECT_EQ(help->LengthToPixelsX(25400000), 96);
    help->SetScale(0.5);
    EXPECT_EQ(help->LengthToPixelsX(25400000), 48);
}

TEST_F(HelpShapeTest, ShapesInsideTakeItAsDraftAndItsReaderClass) {
    TLShape* shape = TLBase::Create<TLShape>(help, help, QString());
    EXPECT_EQ(shape->GetDraft(), static_cast<ILDraft*>(help));
    shape->MoveBy(5, 5); // reports go nowhere
    // GetReaderClass returns a factory, and the reader it makes belongs to the caller.
    std::unique_ptr<TLReader> reader = help->GetReaderClass()(false);
    EXPECT_NE(dynamic_cast<TLCadReader*>(reader.get()), nullptr);
}

TEST_F(HelpShapeTest, ChildNamesDoNotBlockNamesInADrawing) {
    TLBase::Create<TLShape>(help, help, QStringLiteral("LHelpChild1"));
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("LHelpChild1"));
    FakeDraft draft;
    // The child of the help shape has the same name but did not record it, so the drawing's root
    // gets the name unchanged and not a counted one.
    const TLOwned<TLLayer> drawingRoot = CreateOwned<TLLayer>(nullptr, &draft, QStringLiteral("LHelpChild1"));
    EXPECT_EQ(drawingRoot->GetName(), "LHelpChild1");
    // Freeing the help shape, and with it the child of that name, must leave the entry of the
    // drawing's root in place.
    helpOwner.reset();
    EXPECT_TRUE(TLShapeNameProvider::Instance().IsInUse("LHelpChild1"));
}

} // namespace
