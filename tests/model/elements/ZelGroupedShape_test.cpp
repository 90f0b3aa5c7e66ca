// The grouped actuator: its direction comes from its first control element, its reference point from the
// edges of its children; the computed values are not written.

#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ZelGroupedShape.h"

#include "cad/drawingtext/CadWriter.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

namespace {

constexpr int mm = 1000000;

class ZelGroupedShapeTest : public testing::Test {
protected:
    void SetUp() override {
        TLRectangle::CreateAt(group.get(), &draft, 10 * mm, 20 * mm, 30 * mm, 35 * mm);
        TLRectangle::CreateAt(group.get(), &draft, 5 * mm, 25 * mm, 25 * mm, 50 * mm);
        TLRectangle::CreateAt(group.get(), &draft, 20 * mm, 10 * mm, 40 * mm, 30 * mm);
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

TEST_F(ZelGroupedShapeTest, WithoutControlElementMovesRightFromItsRightMostEdge) {
    EXPECT_EQ(group->GetMoveDirection(), Cad::mdRight);
    EXPECT_EQ(group->GetReferenceX(), 40 * mm);
    EXPECT_EQ(group->GetReferenceY(), 42 * mm) << "8 mm above the lowest edge";
}

TEST_F(ZelGroupedShapeTest, FirstControlElementFacingLeftGivesTheLeftMostEdge) {
    addElement<TLWeight>({0, 0, 1 * mm, 60 * mm}); // an element, but no control element
    addElement<TLManualControlElement>({12 * mm, 12 * mm, 14 * mm, 14 * mm})->SetMoveDirection(Cad::mdLeft);
    addElement<TLManualControlElement>({12 * mm, 12 * mm, 14 * mm, 14 * mm})->SetMoveDirection(Cad::mdBottom);
    EXPECT_EQ(group->GetMoveDirection(), Cad::mdLeft);
    EXPECT_EQ(group->GetReferenceX(), 0);
    EXPECT_EQ(group->GetReferenceY(), 52 * mm);
}

TEST_F(ZelGroupedShapeTest, GrabHandlesOfTheSelectedGroupDoNotCount) {
    group->Select();
    EXPECT_EQ(group->GetReferenceX(), 40 * mm);
    EXPECT_EQ(group->GetReferenceY(), 42 * mm);
}

TEST_F(ZelGroupedShapeTest, DescriptionJoinsTheHintsOfItsElements) {
    addElement<TLManualControlElement>({0, 0, mm, mm})->SetIdentification(QStringLiteral("Taster"));
    addElement<TLSpringControlElement>({0, 0, mm, mm})->SetIdentification(QStringLiteral("Feder"));
    EXPECT_EQ(group->GetDescription(), "Taster\r\nFeder");
}

TEST_F(ZelGroupedShapeTest, WritesItsActuatorKindsButNotTheComputedValues) {
    group->SetControlType(Elements::ctMechanic);
    group->SetControlElementType(Elements::ceHydraulic);
    TLCadWriter writer;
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
