// The return spring: drawn compressed when the file says so, relaxed while the drawing runs and compressed
// again after it; stretched by the models at its free end; pushing away from its anchor, which turns with
// the shape.

#include "model/elements/ReturnSpring.h"

#include "cad/core/HelpShape.h"
#include "cad/drawingtext/CadReader.h"
#include "cad/drawingtext/CadWriter.h"
#include "cad/routines/Units.h"
#include "tests/model/elements/ShapeTurns.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// Takes a spring for each of the four anchors through a simulated run and compares its rectangle
// at each stage with a table, then checks how flips and quarter turns change the anchor. The rows
// of anchoredSprings share one compressed start; the fixture writes such a spring to text, edits
// the text and reads it back, so that the run tests work on a loaded object. Stretches come
// between BeginSimulation and EndSimulation, and the end must bring back the drawn rectangle. A
// second table, anchorTurns, drives SpringAnchorTurn both with and without the lock.
struct AnchoredSpring {
    Cad::TAnchorKind anchor;
    TRect relaxed;   // during the run
    // One of the two lies across the spring and must have no effect: for akLeft, dx of -5 mm takes
    // the right edge from 40 to 35 mm, while dy of 7 mm changes nothing.
    int dx, dy;      // a stretch by the models
    TRect stretched; // after it
    Cad::TMoveDirection pushDirection;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnchoredSpring.
void PrintTo(const AnchoredSpring& spring, std::ostream* out) {
    *out << AnchorKindToStr(spring.anchor).toStdString();
}

// Drawn compressed in {10, 10, 30, 20} mm; the stroke is 10 mm.
const TRect compressed = {10 * kMillimetre, 10 * kMillimetre, 30 * kMillimetre, 20 * kMillimetre};
// Each relaxed rectangle is the compressed one with the edge opposite the anchor moved out by the
// stroke: for akLeft the right edge goes from 30 to 40 mm, for akBottom the top edge from 10 to 0.
const AnchoredSpring anchoredSprings[] = {
    {Cad::akLeft,
     {10 * kMillimetre, 10 * kMillimetre, 40 * kMillimetre, 20 * kMillimetre},
     -5 * kMillimetre,
     7 * kMillimetre,
     {10 * kMillimetre, 10 * kMillimetre, 35 * kMillimetre, 20 * kMillimetre},
     Cad::mdRight},
    {Cad::akTop,
     {10 * kMillimetre, 10 * kMillimetre, 30 * kMillimetre, 30 * kMillimetre},
     7 * kMillimetre,
     -5 * kMillimetre,
     {10 * kMillimetre, 10 * kMillimetre, 30 * kMillimetre, 25 * kMillimetre},
     Cad::mdBottom},
    {Cad::akRight,
     {0, 10 * kMillimetre, 30 * kMillimetre, 20 * kMillimetre},
     5 * kMillimetre,
     7 * kMillimetre,
     {5 * kMillimetre, 10 * kMillimetre, 30 * kMillimetre, 20 * kMillimetre},
     Cad::mdLeft},
    {Cad::akBottom,
     {10 * kMillimetre, 0, 30 * kMillimetre, 20 * kMillimetre},
     7 * kMillimetre,
     5 * kMillimetre,
     {10 * kMillimetre, 5 * kMillimetre, 30 * kMillimetre, 20 * kMillimetre},
     Cad::mdTop},
};

class ReturnSpringRun : public testing::TestWithParam<AnchoredSpring> {
protected:
    // root is a raw pointer, so it is freed by hand; gtest calls this even after a failed ASSERT
    // has left the test early.
    void TearDown() override { root->Free(); }

    // A spring as a file holds it: drawn in the compressed rectangle with ShowActivated True.
    TLReturnSpring* readCompressedSpring() {
        // A throwaway spring that serves just to produce the text; the one returned is a different
        // object, a child of root.
        const auto drawn = CreateOwned<TLReturnSpring>(nullptr, &draft, QStringLiteral("Spring"));
        drawn->SetBoundsRect(compressed);
        drawn->SetAnchor(GetParam().anchor);
        TLCadWriter writer;
        writer.WriteObject(drawn.get());
        QString text = writer.GetText();
        // The flag is changed in the text because SetShowActivated(true) would also move the free
        // edge by the stroke, and the rectangle has to stay as drawn.
        text.replace(QStringLiteral("ShowActivated = False"), QStringLiteral("ShowActivated = True"));
        root->GetReaderClass()(false)->ReadFromText(root, text);
        // Null if the text gave no child, several children or one of another class, which is why
        // the callers assert on it first.
        return root->ChildCount() == 1 ? qobject_cast<TLReturnSpring*>(root->GetChild(0)) : nullptr;
    }

    FakeDraft draft;
    TLHelpShape* root = TLBase::Create<TLHelpShape>();
};

} // namespace

TEST_P(ReturnSpringRun, IsRelaxedDuringTheRunAndCompressedAgainAfterIt) {
    TLReturnSpring* spring = readCompressedSpring();
    ASSERT_NE(spring, nullptr);
    EXPECT_TRUE(spring->GetShowActivated());
    EXPECT_EQ(spring->GetBoundsRect(), compressed) << "read as drawn";
    spring->BeginSimulation();
    EXPECT_FALSE(spring->GetShowActivated());
    EXPECT_EQ(spring->GetBoundsRect(), GetParam().relaxed);
    spring->EndSimulation();
    EXPECT_TRUE(spring->GetShowActivated());
    EXPECT_EQ(spring->GetBoundsRect(), compressed);
}

TEST_P(ReturnSpringRun, StretchMovesTheFreeEndAndTheEndOfTheRunRestoresTheSize) {
    TLReturnSpring* spring = readCompressedSpring();
    ASSERT_NE(spring, nullptr);
    spring->BeginSimulation();
    spring->Stretch(GetParam().dx, GetParam().dy);
    EXPECT_EQ(spring->GetBoundsRect(), GetParam().stretched);
    // Another 5 mm would bring the akLeft edge from 35 to 30 mm. An end of run that took the 10 mm
    // stroke off the current edge would then give 20 instead of the drawn 30.
    spring->Stretch(GetParam().dx, GetParam().dy);
    spring->EndSimulation();
    EXPECT_EQ(spring->GetBoundsRect(), compressed);
}

TEST_P(ReturnSpringRun, PushesAwayFromItsAnchor) {
    const auto spring = CreateOwned<TLReturnSpring>(nullptr, &draft, QString());
    spring->SetAnchor(GetParam().anchor);
    EXPECT_EQ(spring->GetPushDirection(), GetParam().pushDirection);
}

INSTANTIATE_TEST_SUITE_P(FourAnchors, ReturnSpringRun, testing::ValuesIn(anchoredSprings),
                         [](const testing::TestParamInfo<AnchoredSpring>& paramInfo) {
                             // gtest wants this name to be unique and made of letters, digits and
                             // underscores; one row per anchor keeps it unique.
                             return AnchorKindToStr(paramInfo.param.anchor).toStdString();
                         });

TEST(ReturnSpring, ShowActivatedMovesTheFreeEdgeByTheStrokeAndNothingWhenUnchanged) {
    FakeDraft draft;
    const auto spring = CreateOwned<TLReturnSpring>(nullptr, &draft, QString());
    spring->SetBoundsRect({0, 0, 30 * kMillimetre, 10 * kMillimetre});
    // Set before the flag changes, since the flag moves the edge by the stroke in force at that
    // moment: 4 mm here, not the default 10.
    spring->SetSimulationStroke(4 * kMillimetre);
    spring->SetShowActivated(false);
    EXPECT_EQ(spring->GetBoundsRect(), (TRect{0, 0, 30 * kMillimetre, 10 * kMillimetre}));
    spring->SetShowActivated(true);
    EXPECT_EQ(spring->GetBoundsRect(), (TRect{4 * kMillimetre, 0, 30 * kMillimetre, 10 * kMillimetre}))
        << "anchored right by default";
    // Repeating the value must not take off a second stroke, which would put the left edge at 8
    // mm.
    spring->SetShowActivated(true);
    EXPECT_EQ(spring->GetBoundsRect(), (TRect{4 * kMillimetre, 0, 30 * kMillimetre, 10 * kMillimetre}));
}

// readCompressedSpring sets no stroke, so the relaxed rectangles in anchoredSprings hold only
// while the default stays 10 mm.
TEST(ReturnSpring, Defaults) {
    FakeDraft draft;
    const auto spring = CreateOwned<TLReturnSpring>(nullptr, &draft, QString());
    EXPECT_EQ(spring->GetAnchor(), Cad::akRight);
    EXPECT_EQ(spring->GetForce(), 50.0);
    EXPECT_FALSE(spring->GetDoubleSpring());
    EXPECT_FALSE(spring->GetShowActivated());
    EXPECT_EQ(spring->GetSimulationStroke(), 10 * kMillimetre);
}

namespace {

using AnchorTurn = SideTurn<Cad::TAnchorKind>;

// All sixteen pairs of turn and anchor. A left turn runs left, bottom, right, top and back to
// left; a right turn runs the other way round.
const AnchorTurn anchorTurns[] = {
    {Turn::FlipHorizontal, Cad::akLeft, Cad::akRight}, {Turn::FlipHorizontal, Cad::akRight, Cad::akLeft},
    {Turn::FlipHorizontal, Cad::akTop, Cad::akTop},    {Turn::FlipHorizontal, Cad::akBottom, Cad::akBottom},
    {Turn::FlipVertical, Cad::akTop, Cad::akBottom},   {Turn::FlipVertical, Cad::akBottom, Cad::akTop},
    {Turn::FlipVertical, Cad::akLeft, Cad::akLeft},    {Turn::FlipVertical, Cad::akRight, Cad::akRight},
    {Turn::RotateLeft, Cad::akLeft, Cad::akBottom},    {Turn::RotateLeft, Cad::akTop, Cad::akLeft},
    {Turn::RotateLeft, Cad::akRight, Cad::akTop},      {Turn::RotateLeft, Cad::akBottom, Cad::akRight},
    {Turn::RotateRight, Cad::akLeft, Cad::akTop},      {Turn::RotateRight, Cad::akTop, Cad::akRight},
    {Turn::RotateRight, Cad::akRight, Cad::akBottom},  {Turn::RotateRight, Cad::akBottom, Cad::akLeft},
};

class SpringAnchorTurn : public testing::TestWithParam<AnchorTurn> {
protected:
    void SetUp() override {
        spring->SetBoundsRect({1 * kMillimetre, 1 * kMillimetre, 4 * kMillimetre, 2 * kMillimetre});
        spring->SetAnchor(GetParam().before);
    }

    FakeDraft draft;
    // Declared after draft, whose address it takes: members are built in this order and destroyed
    // in reverse, so the spring goes first.
    const TLOwned<TLReturnSpring> spring = CreateOwned<TLReturnSpring>(nullptr, &draft, QString());
};

} // namespace

TEST_P(SpringAnchorTurn, TurnsWithTheShape) {
    ApplyTurn(*spring, GetParam().turn);
    EXPECT_EQ(spring->GetAnchor(), GetParam().after);
}

// The four rows whose flip leaves the anchor alone pass with or without the lock; the other twelve
// show its effect.
TEST_P(SpringAnchorTurn, StaysWithALockedShape) {
    spring->SetLocked(true);
    ApplyTurn(*spring, GetParam().turn);
    EXPECT_EQ(spring->GetAnchor(), GetParam().before);
}

INSTANTIATE_TEST_SUITE_P(FlipsAndTurns, SpringAnchorTurn, testing::ValuesIn(anchorTurns),
                         SideTurnName<Cad::TAnchorKind>);
