// Movable elements go back to where the run found them, and the direction of a moving element turns with
// the shape when it is flipped or turned (but not when the shape is locked and stays).

#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"

#include "tests/model/elements/ShapeTurns.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>

TEST(MovableElement, IsBackAtItsStartAfterTheRun) {
    FakeDraft draft;
    const auto weight = CreateOwned<TLWeight>(nullptr, &draft, QString());
    weight->SetBoundsRect({2000000, 3000000, 6000000, 5000000});
    weight->BeginSimulation();
    // The start position is the left top corner of the box at the moment the run begins.
    EXPECT_EQ(weight->GetStartPosition(), (TPoint{2000000, 3000000}));
    weight->MoveBy(7000000, -1000000);
    // The two moves add up to (7500000, -1000000). Going back must undo the sum, not just the last
    // step.
    weight->MoveBy(500000, 0);
    weight->EndSimulation();
    EXPECT_EQ(weight->GetBoundsRect(), (TRect{2000000, 3000000, 6000000, 5000000}));
    // The weight stood to the right of its start until the end of the run, so this also shows that
    // no trace of the movement remains.
    EXPECT_FALSE(weight->IsMovedTo(Cad::mdRight));
}

namespace {

using DirectionTurn = SideTurn<Cad::TMoveDirection>;

// Left 0, top 1, right 2, bottom 3; turning left is counter-clockwise on the screen.
const DirectionTurn directionTurns[] = {
    {Turn::FlipHorizontal, Cad::mdLeft, Cad::mdRight}, {Turn::FlipHorizontal, Cad::mdRight, Cad::mdLeft},
    {Turn::FlipHorizontal, Cad::mdTop, Cad::mdTop},    {Turn::FlipHorizontal, Cad::mdBottom, Cad::mdBottom},
    {Turn::FlipVertical, Cad::mdTop, Cad::mdBottom},   {Turn::FlipVertical, Cad::mdBottom, Cad::mdTop},
    {Turn::FlipVertical, Cad::mdLeft, Cad::mdLeft},    {Turn::FlipVertical, Cad::mdRight, Cad::mdRight},
    {Turn::RotateLeft, Cad::mdLeft, Cad::mdBottom},    {Turn::RotateLeft, Cad::mdTop, Cad::mdLeft},
    {Turn::RotateLeft, Cad::mdRight, Cad::mdTop},      {Turn::RotateLeft, Cad::mdBottom, Cad::mdRight},
    {Turn::RotateRight, Cad::mdLeft, Cad::mdTop},      {Turn::RotateRight, Cad::mdTop, Cad::mdRight},
    {Turn::RotateRight, Cad::mdRight, Cad::mdBottom},  {Turn::RotateRight, Cad::mdBottom, Cad::mdLeft},
};

class MoveDirectionTurn : public testing::TestWithParam<DirectionTurn> {
protected:
    // The direction is set on an unlocked shape here, before a test locks or turns it, so each
    // case starts from its "before" value.
    void SetUp() override {
        element->SetBoundsRect({1000000, 1000000, 4000000, 2000000});
        element->SetMoveDirection(GetParam().before);
    }

    FakeDraft draft;
    const TLOwned<TLManualControlElement> element =
        CreateOwned<TLManualControlElement>(nullptr, &draft, QString());
};

} // namespace

TEST_P(MoveDirectionTurn, TurnsWithTheShape) {
    ApplyTurn(*element, GetParam().turn);
    EXPECT_EQ(element->GetMoveDirection(), GetParam().after);
}

TEST_P(MoveDirectionTurn, StaysWithALockedShape) {
    // The lock must stop the direction together with the nodes. Otherwise a shape that stayed in
    // place would point another way than it is drawn.
    element->SetLocked(true);
    ApplyTurn(*element, GetParam().turn);
    EXPECT_EQ(element->GetMoveDirection(), GetParam().before);
}

// The sixteen cases are each of the four turns with each of the four directions, and both tests
// above run through all of them.
INSTANTIATE_TEST_SUITE_P(FlipsAndTurns, MoveDirectionTurn, testing::ValuesIn(directionTurns),
                         SideTurnName<Cad::TMoveDirection>);
