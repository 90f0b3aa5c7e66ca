// The actuators of a valve: the manual one gives one overwhelming push per click and stays actuated while
// held or latched with Shift; the spring acts until it is pushed out of its start in its own direction.

#include "model/elements/ControlElements.h"

#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/TestElements.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// An element that counts how often it is stepped, as owner of an actuator.
class TLSteppedElement : public TLSimulatableElement {
    Q_OBJECT
public:
    using TLSimulatableElement::TLSimulatableElement;

    // Replaces the step of the simulation by a count, so the tests see when the actuator steps its
    // owner without any effect of a real valve.
    void Simulate() override { ++steps; }

    int steps = 0;
};

class ManualControlTest : public testing::Test {
protected:
    // The button is created under the owner before the run begins, so starting, resetting and
    // ending the run on the owner reaches the button too.
    void SetUp() override {
        owner->SetBoundsRect({0, 0, 20000000, 10000000});
        button = TLBase::Create<TLManualControlElement>(owner.get(), &draft, QString());
        button->SetBoundsRect({0, 0, 5000000, 5000000});
        owner->BeginSimulation();
        owner->ResetSimulation();
    }

    void press(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        button->SimulationMouseDown(0, 0, modifiers);
    }

    // The draft is declared before the owner and thus outlives it. The button is a child of the
    // owner, and this pointer does not own it.
    FakeDraft draft;
    const TLOwned<TLSteppedElement> owner = CreateOwned<TLSteppedElement>(nullptr, &draft, QString());
    TLManualControlElement* button = nullptr;
};

} // namespace

TEST_F(ManualControlTest, ClickActuatesOnlyAfterTheValveTookThePulseAndUntilRelease) {
    press();
    EXPECT_FALSE(button->IsActuated()) << "the pulse waits for the valve";
    // GetForce is not a plain getter here: reading the force takes the pulse. The order of the
    // checks matters, since IsActuated turns true only after this call and a second call gives 0.
    EXPECT_EQ(button->GetForce(), TLManualControlElement::PulseForce);
    EXPECT_TRUE(button->IsActuated());
    EXPECT_EQ(button->GetForce(), 0.0) << "one push per click";
    button->SimulationMouseUp();
    EXPECT_FALSE(button->IsActuated());
    EXPECT_EQ(button->GetForce(), 0.0);
}

TEST_F(ManualControlTest, ShiftClickLatchesUntilTheReleaseOfTheNextPlainClick) {
    press(Qt::ShiftModifier);
    EXPECT_EQ(button->GetForce(), TLManualControlElement::PulseForce);
    // The first click is released after its pulse was taken, so neither a held button nor a
    // waiting pulse can explain why it stays actuated. Only the latch is left.
    button->SimulationMouseUp();
    EXPECT_TRUE(button->IsActuated()) << "latched";
    // The plain press does not end the latch by itself. The button still pushes once and stays
    // actuated while held, and the release that follows clears both states.
    press();
    EXPECT_EQ(button->GetForce(), TLManualControlElement::PulseForce) << "every click pushes once";
    EXPECT_TRUE(button->IsActuated()) << "held";
    button->SimulationMouseUp();
    EXPECT_FALSE(button->IsActuated()) << "the plain click ended the latch";
}

TEST_F(ManualControlTest, PressWhileStillPressedReleasesAndUnlatches) {
    press(Qt::ShiftModifier | Qt::ControlModifier);
    // Takes the pulse of the first press, so that the second press meets a button that is actuated
    // by being held and latched.
    button->GetForce();
    // No release came between the two presses. The second one therefore acts as the missing
    // release and also drops the latch, although it carries no Shift.
    press();
    EXPECT_FALSE(button->GetPressed());
    EXPECT_FALSE(button->GetLatched());
    EXPECT_FALSE(button->IsActuated());
}

// The owner is stepped once for the press and once for the release, within the mouse calls
// themselves. The second release finds nothing pressed and causes no third step.
TEST_F(ManualControlTest, EveryPressAndReleaseStepsTheOwnerAtOnce) {
    press();
    EXPECT_EQ(owner->steps, 1);
    button->SimulationMouseUp();
    EXPECT_EQ(owner->steps, 2);
    button->SimulationMouseUp();
    EXPECT_EQ(owner->steps, 2) << "a release without a press changes nothing";
}

TEST_F(ManualControlTest, EndOfTheRunClearsEveryState) {
    press(Qt::ShiftModifier);
    // The force was not read before the end, so the pulse is still waiting along with the pressed
    // and latched states, and all three have to be cleared.
    owner->EndSimulation();
    EXPECT_FALSE(button->GetPressed());
    EXPECT_FALSE(button->GetPulse());
    EXPECT_FALSE(button->GetLatched());
}

TEST_F(ManualControlTest, ShowsTheHandOnlyWhileRunningAndNotDrivenByAnInputChannel) {
    EXPECT_EQ(button->GetCursorAt(0, 0), Qt::PointingHandCursor);
    const auto channel = CreateOwned<TLTestIOChannel>(nullptr, &draft, QString());
    button->AttachTo(channel.get());
    EXPECT_EQ(button->GetCursorAt(0, 0), Qt::PointingHandCursor) << "an output channel does not drive it";
    // The same attached channel is switched from output to input, so the cursor has to be decided
    // from the channel's present state at each call.
    channel->input = true;
    EXPECT_EQ(button->GetCursorAt(0, 0), Qt::ArrowCursor);
    channel->input = false;
    // The channel is an output again at this point, so the arrow cursor below can only come from
    // the end of the run.
    owner->EndSimulation();
    EXPECT_EQ(button->GetCursorAt(0, 0), Qt::ArrowCursor);
}

TEST(ControlElementDefaults, ManualAndSpringActuators) {
    FakeDraft draft;
    const auto manual = CreateOwned<TLManualControlElement>(nullptr, &draft, QString());
    EXPECT_EQ(manual->GetMoveDirection(), Cad::mdRight);
    EXPECT_EQ(manual->GetControlType(), Elements::ctManual);
    EXPECT_EQ(manual->GetControlElementType(), Elements::ceFluid);
    EXPECT_EQ(manual->GetPenColor(), clNone);
    const auto spring = CreateOwned<TLSpringControlElement>(nullptr, &draft, QString());
    EXPECT_EQ(spring->GetMoveDirection(), Cad::mdLeft);
    EXPECT_EQ(spring->GetSpringForce(), 1.0);
}

namespace {

// dx and dy are the step of one millimetre along the direction; the test negates and doubles them
// to move the spring both ways.
struct SpringMove {
    Cad::TMoveDirection direction;
    int dx;
    int dy;
};

void PrintTo(const SpringMove& move, std::ostream* out) {
    *out << MoveDirectionToStr(move.direction).toStdString();
}

// One millimetre in the spring's own direction.
const SpringMove springMoves[] = {{Cad::mdLeft, -1000000, 0},
                                  {Cad::mdTop, 0, -1000000},
                                  {Cad::mdRight, 1000000, 0},
                                  {Cad::mdBottom, 0, 1000000}};

class SpringControlForce : public testing::TestWithParam<SpringMove> {
protected:
    void SetUp() override {
        // Bounds, direction and force are set before the run begins, so that the run starts from
        // this place and later moves count from it.
        spring->SetBoundsRect({10000000, 10000000, 15000000, 15000000});
        spring->SetMoveDirection(GetParam().direction);
        spring->SetSpringForce(3.5);
        spring->BeginSimulation();
    }

    FakeDraft draft;
    const TLOwned<TLSpringControlElement> spring =
        CreateOwned<TLSpringControlElement>(nullptr, &draft, QString());
};

} // namespace

TEST_P(SpringControlForce, ActsAtItsStartAndWhenPushedBackButNotWhenPushedOut) {
    EXPECT_EQ(spring->GetForce(), 3.5) << "at the start";
    // For mdLeft the left edge goes from 10000000 to 11000000 here. The doubled step below then
    // brings it to 9000000, one millimetre beyond the start in the spring's own direction, where
    // the force ends.
    spring->MoveBy(-GetParam().dx, -GetParam().dy);
    EXPECT_EQ(spring->GetForce(), 3.5) << "moved against its direction";
    spring->MoveBy(2 * GetParam().dx, 2 * GetParam().dy);
    EXPECT_EQ(spring->GetForce(), 0.0) << "pushed out in its direction";
}

INSTANTIATE_TEST_SUITE_P(FourDirections, SpringControlForce, testing::ValuesIn(springMoves),
                         [](const testing::TestParamInfo<SpringMove>& paramInfo) {
                             // The name of the direction becomes the name of the test, so each
                             // direction may occur only once in springMoves.
                             return MoveDirectionToStr(paramInfo.param.direction).toStdString();
                         });

#include "ControlElements_test.moc"
