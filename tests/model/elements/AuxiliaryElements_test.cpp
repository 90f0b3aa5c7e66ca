// The weight, the display and the texts that keep their format: the style commands for font, text colour
// and text height pass by them, the display shows a text only during a run, and the weight is never
// negative.

#include "model/elements/AuxiliaryElements.h"
#include "model/elements/Counter.h"

#include "tests/support/cad/FakeDraft.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// The low byte holds the red part, so 0x0000FF is pure red. It differs from clBlack, so a text
// that takes the colour command can be told from one that passes it by.
constexpr TColor red{0x0000FFu};

struct StyledShape {
    const char* name;
    // Creates the shape under root and gives the text whose format is watched.
    std::function<TLText*(TLShape* root, ILDraft* draft)> create;
    // True means the text must still have the default font, colour and height after the commands,
    // and false means that it must have taken all three new values.
    bool keepsFormat;
};

void PrintTo(const StyledShape& shape, std::ostream* out) {
    *out << shape.name;
}

// A text child at (0, 0) of a new element of class T under root.
template <class T> TLText* textInElement(TLShape* root, ILDraft* draft) {
    // The text goes under the element and not directly under root, so a style command given to
    // root has to pass through the element to reach it.
    auto* element = TLBase::Create<T>(root, draft, QString());
    element->SetBoundsRect({0, 0, 10000000, 10000000});
    return TLText::CreateAt(element, draft, 0, 0);
}

const StyledShape styledShapes[] = {
    {"FixedFormatText",
     [](TLShape* root, ILDraft* draft) { return TLText::CreateAt<TLFixedFormatText>(root, draft, 0, 0); },
     true},
    {"Count", textInElement<TLCount>, true},
    {"Weight", textInElement<TLWeight>, true},
    {"Display", textInElement<TLDisplay>, false},
    {"PlainText", [](TLShape* root, ILDraft* draft) { return TLText::CreateAt(root, draft, 0, 0); }, false},
};

class TextStyleCommands : public testing::TestWithParam<StyledShape> {
protected:
    FakeDraft draft;
    // Members are destroyed in reverse order, so root goes before the draft that it was created
    // with. Keep draft declared first.
    const TLOwned<TLTestBox> root = CreateOwned<TLTestBox>(nullptr, &draft, QString());
};

} // namespace

TEST_P(TextStyleCommands, PassByTheShapesThatKeepTheirFormat) {
    TLText* text = GetParam().create(root.get(), &draft);
    // The commands go to root and never to the text itself. The test therefore covers how a
    // command travels down the tree as well as which shapes let it through.
    root->ApplyFontName(QStringLiteral("Arial"));
    root->ApplyTextColor(red);
    root->ApplyTextHeight(5000000);
    if (GetParam().keepsFormat) {
        EXPECT_EQ(text->GetFontName(), TLText::DefaultFontName);
        EXPECT_EQ(text->GetTextColor(), clBlack);
        EXPECT_EQ(text->GetTextHeight(), TLText::DefaultTextHeight);
    } else {
        EXPECT_EQ(text->GetFontName(), "Arial");
        EXPECT_EQ(text->GetTextColor(), red);
        EXPECT_EQ(text->GetTextHeight(), 5000000);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextStyleCommands, testing::ValuesIn(styledShapes),
                         [](const testing::TestParamInfo<StyledShape>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST(Weight, NeverBelowZero) {
    FakeDraft draft;
    const auto weight = CreateOwned<TLWeight>(nullptr, &draft, QString());
    EXPECT_EQ(weight->GetWeight(), 1.0);
    const struct {
        double given;
        // -1.0 is stored as 0.0, while 1e-9 comes back unchanged: small positive weights are
        // neither rounded nor raised to a minimum.
        double stored;
    } cases[] = {{2.5, 2.5}, {0.0, 0.0}, {-1.0, 0.0}, {1e-9, 1e-9}};
    for (const auto& c : cases) {
        weight->SetWeight(c.given);
        EXPECT_EQ(weight->GetWeight(), c.stored) << c.given;
    }
}

TEST(Display, ShowsAnEmptyTextDuringTheRunAndHidesItAfter) {
    FakeDraft draft;
    const auto display = CreateOwned<TLDisplay>(nullptr, &draft, QString());
    display->SetBoundsRect({0, 0, 10000000, 5000000});
    // The text sits in a rectangle inside the display, so the display has to look below its direct
    // children to find it.
    auto* frame = TLBase::Create<TLRectangle>(display.get(), &draft, QString());
    TLText* text = TLText::CreateAt(frame, &draft, 0, 0);
    text->SetText(QStringLiteral("bar"));
    // Text and visibility start out opposite to what the run must show. The checks after the reset
    // can thus pass only if the run itself cleared "bar" and made the text visible.
    text->SetVisible(false);
    display->BeginSimulation();
    display->ResetSimulation();
    EXPECT_TRUE(text->GetVisible());
    EXPECT_EQ(text->GetText(), "");
    display->SetText(QStringLiteral("6.3 bar"));
    EXPECT_EQ(text->GetText(), "6.3 bar");
    display->EndSimulation();
    EXPECT_FALSE(text->GetVisible());
    EXPECT_EQ(text->GetText(), "");
}

TEST(Display, WithoutATextIgnoresItsText) {
    FakeDraft draft;
    const auto display = CreateOwned<TLDisplay>(nullptr, &draft, QString());
    display->BeginSimulation();
    display->ResetSimulation();
    display->SetText(QStringLiteral("1 bar"));
    display->EndSimulation();
    // Giving a text to a display that has none must not create a text child, and the whole run
    // must pass without one.
    EXPECT_EQ(display->ChildCount(), 0);
}
