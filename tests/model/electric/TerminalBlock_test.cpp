// The terminal block: the count table (clamping, copies placed towards the orientation, deleting by
// number), the block's box reaching the outermost terminal, the terminal number centred, the orientation
// turning with the block, and the two sound forms (the first terminal stays; no terminal, no copy).

#include "cad/routines/Units.h"
#include "model/electric/TerminalBlock.h"
#include "tests/model/electric/ElectricTestEnvironment.h"

namespace {

// Builds small terminal blocks, changes their count, number, frame or orientation, and compares
// the result with positions worked out from the two sizes below. A block is laid out with
// terminals numbered by hand, its numbers are read back in collection order, and single terminals
// are picked by child index. Tests that run through a table clear the layer before each row, so
// that a row never sees the block of the row before.
constexpr int Width = 5 * kMillimetre;
// Unequal to Width, so a copy moved along the wrong axis or by the wrong side lands on a position
// the tests reject.
constexpr int Height = 8 * kMillimetre;

class TerminalBlockTest : public ElectricTest {
protected:
    // A block at (10 mm, 20 mm) whose terminals are numbered by numbers, the first at the block's
    // reference point and each next one terminal further right.
    TLTerminalBlock* blockWith(const QStringList& numbers, Cad::TMoveDirection orientation = Cad::mdRight) {
        // The block's own box covers one terminal only, whatever the length of numbers; terminals
        // from the second on lie to its right, outside it, until the block adjusts its box.
        auto* created = element<TLTerminalBlock>();
        created->SetBoundsRect(
            {10 * kMillimetre, 20 * kMillimetre, 10 * kMillimetre + Width, 20 * kMillimetre + Height});
        created->SetReferenceX(10 * kMillimetre);
        created->SetReferenceY(20 * kMillimetre);
        created->SetOrientation(orientation);
        for (int i = 0; i < numbers.size(); ++i) {
            // Terminals are direct children of the block, while the connector and the label hang
            // under the terminal. That keeps a terminal's child index in the block equal to its
            // place in numbers.
            auto* part = element<TLTerminalBlockPart>(created);
            part->SetBoundsRect({10 * kMillimetre + i * Width, 20 * kMillimetre,
                                 10 * kMillimetre + (i + 1) * Width, 20 * kMillimetre + Height});
            part->SetReferenceX(10 * kMillimetre + i * Width);
            part->SetReferenceY(20 * kMillimetre);
            connector(part);
            TLText* text = label(part, QString());
            text->SetBoundsRect({0, 0, 2 * kMillimetre, 3 * kMillimetre});
            part->SetPartNumber(numbers.at(i));
        }
        return created;
    }

    static QStringList numbers(const TLTerminalBlock* block) {
        QStringList result;
        TLShapeList parts;
        // The collecting method cannot be called on a const block, hence the cast. The class
        // filter is what makes the static_cast in the loop below valid.
        const_cast<TLTerminalBlock*>(block)->CollectShapesOfClass(
            parts, &TLTerminalBlockPart::staticMetaObject, true);
        for (TLShape* part : parts)
            result.append(static_cast<TLTerminalBlockPart*>(part)->GetPartNumber());
        return result;
    }

    static TLTerminalBlockPart* part(TLTerminalBlock* block, int index) {
        // Unchecked cast and index: the block must have a child there and it must be a terminal,
        // so check the numbers first where the count is in question.
        return static_cast<TLTerminalBlockPart*>(block->GetChild(index));
    }
};

} // namespace

TEST_F(TerminalBlockTest, TheCountIsClampedAndCountsTheTerminals) {
    const struct {
        int requested;
        // The range is 1 to 20. From two terminals, a request of 0 or -3 deletes down to one,
        // while 25 adds copies up to 20.
        int expected;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {20, 20}, {25, 20}};
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTerminalBlock* block = blockWith({"1", "2"});
        block->SetCountOfBlockParts(c.requested);
        EXPECT_EQ(block->GetCountOfBlockParts(), c.expected) << c.requested;
    }
}

TEST_F(TerminalBlockTest, RaisingTheCountCopiesTheFirstTerminalOneTerminalFurtherEach) {
    const struct {
        Cad::TMoveDirection orientation;
        // Offset from one terminal to the next; y grows downwards, so mdTop is negative. Copy k
        // lies k offsets from the first terminal: with mdTop the second copy is at 20 - 2 * 8 = 4
        // mm.
        int dx, dy;
    } cases[] = {{Cad::mdRight, Width, 0},
                 {Cad::mdLeft, -Width, 0},
                 {Cad::mdBottom, 0, Height},
                 {Cad::mdTop, 0, -Height}};
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTerminalBlock* block = blockWith({"1"}, c.orientation);
        block->SetCountOfBlockParts(3);
        // Must stop the test on failure, since the loop below takes children 1 and 2 without
        // checking that they exist.
        ASSERT_EQ(numbers(block), (QStringList{"1", "2", "3"})) << c.orientation;
        for (int k = 1; k <= 2; ++k) {
            TLTerminalBlockPart* copy = part(block, k);
            EXPECT_EQ(copy->GetReferenceX(), 10 * kMillimetre + k * c.dx) << c.orientation;
            EXPECT_EQ(copy->GetReferenceY(), 20 * kMillimetre + k * c.dy) << c.orientation;
            EXPECT_EQ(copy->GetLeft(), 10 * kMillimetre + k * c.dx) << "the copy moves with its children";
            EXPECT_EQ(copy->CollectConnectors().size(), 1) << "read from the first terminal's drawing text";
        }
        // Only the edge the orientation points to may move. With mdRight the right edge goes from
        // 15 mm to 10 + 3 * 5 = 25 mm; with mdLeft the left edge goes from 10 mm to 0.
        const TRect box = block->GetBoundsRect();
        EXPECT_EQ(box.left, c.orientation == Cad::mdLeft ? 10 * kMillimetre - 2 * Width : 10 * kMillimetre);
        EXPECT_EQ(box.top, c.orientation == Cad::mdTop ? 20 * kMillimetre - 2 * Height : 20 * kMillimetre);
        EXPECT_EQ(box.right,
                  c.orientation == Cad::mdRight ? 10 * kMillimetre + 3 * Width : 10 * kMillimetre + Width);
        EXPECT_EQ(box.bottom,
                  c.orientation == Cad::mdBottom ? 20 * kMillimetre + 3 * Height : 20 * kMillimetre + Height);
    }
}

TEST_F(TerminalBlockTest, RaisingFromTwoToFourAddsThreeAndFourAndLoweringToThreeDeletesFourOnly) {
    TLTerminalBlock* block = blockWith({"1", "2"});
    block->SetCountOfBlockParts(4);
    EXPECT_EQ(numbers(block), (QStringList{"1", "2", "3", "4"}));
    // Number 3 sits two widths from the first terminal, at 20 mm, so the copies continue after the
    // existing number 2 instead of covering it.
    EXPECT_EQ(part(block, 2)->GetLeft(), 10 * kMillimetre + 2 * Width);
    EXPECT_EQ(part(block, 3)->GetLeft(), 10 * kMillimetre + 3 * Width);
    block->SetCountOfBlockParts(3);
    EXPECT_EQ(numbers(block), (QStringList{"1", "2", "3"}));
}

TEST_F(TerminalBlockTest, LoweringDeletesOnlyNumbersAboveTheCountAndNeverTheFirstTerminal) {
    const struct {
        QStringList before;
        int count;
        // The last row removes 5 from the middle and keeps 2 at the end, which shows that the
        // number decides and not the position. The first row ends with two terminals although 1
        // was requested.
        QStringList after;
    } cases[] = {
        {{"1", "A", "3", "2"}, 1, {"1", "A"}}, // a letter is no number
        {{"7", "8"}, 1, {"7"}},                // the first stays, numbered above the count or not
        {{"1", "5", "2"}, 2, {"1", "2"}},
    };
    for (const auto& c : cases) {
        layer->ClearChildren();
        TLTerminalBlock* block = blockWith(c.before);
        block->SetCountOfBlockParts(c.count);
        EXPECT_EQ(numbers(block), c.after) << c.before.join(',').toStdString();
    }
}

TEST_F(TerminalBlockTest, ABlockWithoutTerminalsStaysAsItIs) {
    TLTerminalBlock* block = blockWith({});
    const TRect box = block->GetBoundsRect();
    block->SetCountOfBlockParts(5);
    // Copies are taken from the first terminal, so a request for 5 has nothing to copy: the count
    // stays 0, below the usual minimum of 1.
    EXPECT_EQ(block->GetCountOfBlockParts(), 0);
    EXPECT_EQ(block->GetBoundsRect(), box);
}

TEST_F(TerminalBlockTest, ATerminalNumberIsCentredAndNeverFramed) {
    TLTerminalBlock* block = blockWith({"12"});
    TLTerminalBlockPart* terminal = part(block, 0);
    const TLText* text = terminal->GetPartNumberLabel();
    // The expected place uses the label's size as read back, not the 2 by 3 mm set in blockWith,
    // so it holds even if setting the number resizes the label.
    EXPECT_EQ(text->GetLeft(), terminal->GetLeft() + (Width - text->GetWidth()) / 2);
    EXPECT_EQ(text->GetTop(), terminal->GetTop() + (Height - text->GetHeight()) / 2);
    terminal->SetPartNumberFramed(true);
    EXPECT_FALSE(terminal->GetPartNumberFramed());
}

TEST_F(TerminalBlockTest, TheOrientationTurnsAndMirrorsWithTheBlockAndIsWrittenByName) {
    TLTerminalBlock* block = blockWith({"1"}, Cad::mdRight);
    // Each turn starts from the result of the one before: right, left, top, bottom and back to
    // right. A wrong step therefore also upsets the checks after it.
    block->MirrorNodesX(0);
    EXPECT_EQ(block->GetOrientation(), Cad::mdLeft);
    block->RotateNodesRight(0, 0);
    EXPECT_EQ(block->GetOrientation(), Cad::mdTop);
    block->MirrorNodesY(0);
    EXPECT_EQ(block->GetOrientation(), Cad::mdBottom);
    block->RotateNodesLeft(0, 0);
    EXPECT_EQ(block->GetOrientation(), Cad::mdRight);
    const QString text = block->SaveToString();
    EXPECT_TRUE(text.contains("\r\n  Orientation = mdRight\r\n"));
    // The count is not saved as a property of its own.
    EXPECT_FALSE(text.contains("CountOfBlockParts"));
}
