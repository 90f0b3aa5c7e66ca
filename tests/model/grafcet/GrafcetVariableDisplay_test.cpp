// The variable display: a number on the sheet that a chart writes by the display's part number, centred
// where it stood when the run began, and given back its own text when the run ends.

#include "cad/core/ClassList.h"
#include "cad/routines/Units.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/grafcet/GrafcetExpression.h"
#include "model/grafcet/GrafcetVariableDisplay.h"
#include "model/grafcet/GrafcetVariables.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

namespace {

// Halving whole numbers can lose half a unit, so the tests compare centres with a tolerance of 1.
TPoint centreOf(const TLShape& shape) {
    return {shape.GetLeft() + shape.GetWidth() / 2, shape.GetTop() + shape.GetHeight() / 2};
}

class GrafcetVariableDisplayTest : public testing::Test {
protected:
    // A display with the part number partNumber and the number text shown.
    TLGrafcetVariableDisplay* display(const QString& partNumber, const QString& shown) {
        // The part number text lies at 12 mm, below the 10 mm high box, and the number inside it.
        // They differ in class as well: a plain text for the part number, a TLFixedFormatText for
        // the number.
        auto* created = TLBase::Create<TLGrafcetVariableDisplay>(root, &draft, QString());
        created->SetBoundsRect({0, 0, 20 * kMillimetre, 10 * kMillimetre});
        TLText::CreateAt(created, &draft, 0, 12 * kMillimetre)->SetText(partNumber);
        number = TLText::CreateAt<TLFixedFormatText>(created, &draft, 5 * kMillimetre, 2 * kMillimetre);
        number->SetText(shown);
        return created;
    }
    // Both calls belong to the start of a run, in this order. Whatever a test wants the display to
    // take as its own text, place or direction has to be set before.
    static void begin(TLGrafcetVariableDisplay* shown) {
        shown->BeginSimulation();
        shown->ResetSimulation();
    }
    // The variable list is handed over before parsing, so that the names in the text can be
    // resolved in it; executing then writes through the bound variable into the display.
    void assign(const QString& text) {
        TAssignment assignment;
        assignment.SetText(text);
        assignment.SetVariableList(&variables);
        assignment.Parse();
        assignment.Execute();
    }

    FakeDraft draft;
    // Members are destroyed in reverse order: first the variables, which point at elements, then
    // the box with its elements, then the draft they were created on. Keep the declarations in
    // this order.
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
    TLGrafcetVariableList variables;
    TLText* number = nullptr; // the number text of the display made last
};

TEST_F(GrafcetVariableDisplayTest, IsARegisteredClass) {
    const TLClass* registered = TLClassList::FindClass("TLGrafcetVariableDisplay");
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->InheritsFrom<TLSimulatableElement>());
}

TEST_F(GrafcetVariableDisplayTest, ItsVariableIsNamedByThePartNumberAlone) {
    TLGrafcetVariableDisplay* shown = display("Z", "0");
    EXPECT_EQ(shown->GetVarName(), "Z");
    EXPECT_EQ(shown->GetPreName(), "");
    // With an empty prefix the variable is plain "Z", so a chart addresses the display by exactly
    // what stands in its part number text.
    EXPECT_EQ(TLGrafcetVariable(shown).GetName(), "Z");
}

TEST_F(GrafcetVariableDisplayTest, ShowsWhatAssignmentsWriteAndItsOwnTextAfterTheRun) {
    TLGrafcetVariableDisplay* shown = display("Z", "Zähler");
    begin(shown);
    EXPECT_EQ(shown->GetNumberText(), number);
    // The list takes over the variable, which stays bound to the display; from here on "Z" in an
    // assignment means the shown number.
    variables.AddVariable(std::make_unique<TLGrafcetVariable>(shown));
    assign("Z := 5");
    EXPECT_EQ(shown->GetNumberText()->GetText(), "5");
    EXPECT_EQ(shown->GetIntValue(), 5);
    // Reads and writes the display in one go: the shown "5" is read back, 5 - 5 gives 0, and "0"
    // replaces it.
    assign("Z := Z - 5");
    EXPECT_EQ(shown->GetNumberText()->GetText(), "0");
    EXPECT_FALSE(shown->GetBoolValue());
    shown->SetBoolValue(true);
    EXPECT_EQ(shown->GetNumberText()->GetText(), "1");
    shown->EndSimulation();
    EXPECT_EQ(shown->GetNumberText()->GetText(), "Zähler");
}

struct ValueCase {
    const char* name;
    QString shown;
    int value;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ValueCase& row, std::ostream* out) {
    *out << row.name;
}

class GrafcetVariableDisplayValueTest : public GrafcetVariableDisplayTest,
                                        public testing::WithParamInterface<ValueCase> {};

TEST_P(GrafcetVariableDisplayValueTest, ReadsTheShownTextAsAnInteger) {
    TLGrafcetVariableDisplay* shown = display("Z", GetParam().shown);
    begin(shown);
    EXPECT_EQ(shown->GetIntValue(), GetParam().value);
    EXPECT_EQ(shown->GetBoolValue(), GetParam().value != 0);
}

// Text that is no number reads as 0. So does 99999999999, which is beyond the 2147483647 a 32-bit
// int can hold: it is not cut down to some other number.
INSTANTIATE_TEST_SUITE_P(Texts, GrafcetVariableDisplayValueTest,
                         testing::Values(ValueCase{"Number", "42", 42}, ValueCase{"Negative", "-3", -3},
                                         ValueCase{"Zero", "0", 0}, ValueCase{"NoNumber", "abc", 0},
                                         ValueCase{"Empty", "", 0}, ValueCase{"TooLarge", "99999999999", 0}),
                         [](const testing::TestParamInfo<ValueCase>& row) {
                             return std::string(row.param.name);
                         });

// The display's single text is its part number. It must not be taken for the number, so writing 9
// leaves "Z" standing, and the value reads 0 and not 9.
TEST_F(GrafcetVariableDisplayTest, WithoutANumberTextItReadsZeroAndWritesNothing) {
    auto* bare = TLBase::Create<TLGrafcetVariableDisplay>(root, &draft, QString());
    TLText::CreateAt(bare, &draft, 0, 0)->SetText("Z");
    begin(bare);
    bare->SetIntValue(9);
    EXPECT_EQ(bare->GetIntValue(), 0);
    EXPECT_EQ(bare->GetPartNumberLabel()->GetText(), "Z");
    bare->EndSimulation();
}

TEST_F(GrafcetVariableDisplayTest, AHorizontalNumberStaysCentredHorizontally) {
    TLGrafcetVariableDisplay* shown = display("Z", "7");
    begin(shown);
    const TPoint centre = centreOf(*number);
    const int top = number->GetTop();
    const int width = number->GetWidth();
    // Seven digits instead of one make the text wider. The left edge has to move by half the
    // growth, while the top must not move at all.
    shown->SetIntValue(1234567);
    EXPECT_GT(number->GetWidth(), width);
    EXPECT_NEAR(centreOf(*number).x, centre.x, 1);
    EXPECT_EQ(number->GetTop(), top);
}

TEST_F(GrafcetVariableDisplayTest, AnUpwardNumberStaysCentredVertically) {
    TLGrafcetVariableDisplay* shown = display("Z", "7");
    // Turned before the run begins. Text that runs from bottom to top grows in height, so here the
    // top moves and the left edge stays.
    number->SetTextDirection(Cad::tdBottomTop);
    begin(shown);
    const TPoint centre = centreOf(*number);
    const int left = number->GetLeft();
    const int height = number->GetHeight();
    shown->SetIntValue(1234567);
    EXPECT_GT(number->GetHeight(), height);
    EXPECT_NEAR(centreOf(*number).y, centre.y, 1);
    EXPECT_EQ(number->GetLeft(), left);
}

TEST_F(GrafcetVariableDisplayTest, TheEndOfTheRunCentresTheOwnTextBothWays) {
    TLGrafcetVariableDisplay* shown = display("Z", "10");
    begin(shown);
    const TPoint centre = centreOf(*number);
    shown->SetIntValue(-1234567);
    // Pushes the text off its centre on both axes. Writing a number corrects one axis only, so the
    // end of the run has to restore x and y from the centre kept at the beginning.
    number->MoveBy(3 * kMillimetre, 4 * kMillimetre);
    shown->EndSimulation();
    EXPECT_EQ(number->GetText(), "10");
    EXPECT_NEAR(centreOf(*number).x, centre.x, 1);
    EXPECT_NEAR(centreOf(*number).y, centre.y, 1);
}

} // namespace
