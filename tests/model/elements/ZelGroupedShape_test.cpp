// The grouped actuator: its direction comes from its first control element, its reference point from the
// edges of its children; the computed values are not written.

#include "cad/routines/Units.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelGroupedShape.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

namespace {

// Puts three overlapping rectangles into a group and checks what the group derives from its
// children: move direction, reference point and description. The rectangles reach from 5 to 40 mm
// across and down to 50 mm, and the expected reference points follow from these edges. The tests
// then add elements or select the group and ask it again; the last one compares the text it
// writes.
class ZelGroupedShapeTest : public testing::Test {
protected:
    void SetUp() override {
        TLRectangle::CreateAt(group.get(), &draft, 10 * kMillimetre, 20 * kMillimetre, 30 * kMillimetre,
                              35 * kMillimetre);
        TLRectangle::CreateAt(group.get(), &draft, 5 * kMillimetre, 25 * kMillimetre, 25 * kMillimetre,
                              50 * kMillimetre);
        TLRectangle::CreateAt(group.get(), &draft, 20 * kMillimetre, 10 * kMillimetre, 40 * kMillimetre,
                              30 * kMillimetre);
    }

    // A control element child of the group in the given rectangle.
    template <class T> T* addElement(const TRect& rect) {
        auto* element = TLBase::Create<T>(group.get(), &draft, QString());
        element->SetBoundsRect(rect);
        return element;
    }

    FakeDraft draft;
    const TLOwned<TLZelGroupedShape> group = CreateOwned<TLZelGroupedShape>(nullptr, &draft, QString());
};

} // namespace

// The right edge comes from the third rectangle, at 40 mm, and the lowest from the second, at 50
// mm, so the reference point lies at 50 - 8 = 42 mm.
TEST_F(ZelGroupedShapeTest, WithoutControlElementMovesRightFromItsRightMostEdge) {
    EXPECT_EQ(group->GetMoveDirection(), Cad::mdRight);
    EXPECT_EQ(group->GetReferenceX(), 40 * kMillimetre);
    EXPECT_EQ(group->GetReferenceY(), 42 * kMillimetre) << "8 mm above the lowest edge";
}

TEST_F(ZelGroupedShapeTest, FirstControlElementFacingLeftGivesTheLeftMostEdge) {
    // It must not decide the direction although it stands before the control elements, yet its
    // edges count: the left-most edge becomes 0 and the lowest 60 mm, which gives 60 - 8 = 52 mm.
    addElement<TLWeight>({0, 0, 1 * kMillimetre, 60 * kMillimetre}); // an element, but no control element
    addElement<TLManualControlElement>(
        {12 * kMillimetre, 12 * kMillimetre, 14 * kMillimetre, 14 * kMillimetre})
        ->SetMoveDirection(Cad::mdLeft);
    // A later control element with another direction, which must not replace the one given by the
    // first.
    addElement<TLManualControlElement>(
        {12 * kMillimetre, 12 * kMillimetre, 14 * kMillimetre, 14 * kMillimetre})
        ->SetMoveDirection(Cad::mdBottom);
    EXPECT_EQ(group->GetMoveDirection(), Cad::mdLeft);
    EXPECT_EQ(group->GetReferenceX(), 0);
    EXPECT_EQ(group->GetReferenceY(), 52 * kMillimetre);
}

// The expected values are those of the unselected group, so selecting it must not shift its
// outermost edges.
TEST_F(ZelGroupedShapeTest, GrabHandlesOfTheSelectedGroupDoNotCount) {
    group->Select();
    EXPECT_EQ(group->GetReferenceX(), 40 * kMillimetre);
    EXPECT_EQ(group->GetReferenceY(), 42 * kMillimetre);
}

TEST_F(ZelGroupedShapeTest, DescriptionJoinsTheHintsOfItsElements) {
    addElement<TLManualControlElement>({0, 0, kMillimetre, kMillimetre})
        ->SetIdentification(QStringLiteral("Taster"));
    addElement<TLSpringControlElement>({0, 0, kMillimetre, kMillimetre})
        ->SetIdentification(QStringLiteral("Feder"));
    // The hints stand in child order with a line break between them and none at the end; the
    // rectangles from SetUp add no empty lines.
    EXPECT_EQ(group->GetDescription(), "Taster\r\nFeder");
}

TEST_F(ZelGroupedShapeTest, WritesItsActuatorKindsButNotTheComputedValues) {
    group->SetControlType(Elements::ctMechanic);
    group->SetControlElementType(Elements::ceHydraulic);
    TLCadWriter writer;
    // Called directly rather than through WriteObject, so the text holds bare property lines
    // without indentation. It is compared as a whole, so a line for MoveDirection, ReferenceX or
    // ReferenceY would fail the test.
    group->WriteProperties(writer);
    EXPECT_EQ(writer.GetText(), "Locked = False\r\n"
                                "Visible = True\r\n"
                                "BrushColor = clWhite\r\n"
                                "BrushStyle = bsClear\r\n"
                                "PenColor = clBlack\r\n"
                                "PenMode = pmCopy\r\n"
                                "PenStyle = psSolid\r\n"
                                "PenWidth = 300000\r\n"
                                "ControlType = ctMechanic\r\n"
                                "ControlElementType = ceHydraulic\r\n");
}
