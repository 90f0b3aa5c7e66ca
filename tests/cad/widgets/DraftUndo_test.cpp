// The draft's commands and the undo manager together, in the test editor: a flip or turn is one step of
// three entries, and with nothing selected no step at all; an insertion into a layer that does not exist
// leaves nothing.

#include "cad/core/ClassList.h"
#include "cad/editing/Layer.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "tests/support/cad/BoundsCheck.h"
#include "tests/support/cad/TestEditor.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// SetUp adds one layer with two boxes of unlike size that lie apart. Creating them this way leaves
// the undo count at 0, so a count read after a command is that command's own.
class DraftUndoTest : public testing::Test {
protected:
    void SetUp() override {
        layer = draft->AddLayer(TLClass::Of<TLLayer>(), QStringLiteral("Drawing"));
        box = TLRectangle::CreateAt(layer, draft, 0, 0, 10 * kMillimetre, 4 * kMillimetre);
        other = TLRectangle::CreateAt(layer, draft, 30 * kMillimetre, 20 * kMillimetre, 35 * kMillimetre,
                                      40 * kMillimetre);
    }

    // The order of these members matters: draft is fetched from editor and undo from draft by
    // their initialisers, so editor has to stay first. The other members are plain pointers that
    // free nothing.
    std::unique_ptr<TLTestEditor> editor{TLTestEditor::CreateSized(800, 600)};
    TLDraft* draft = editor->GetDraft();
    TLCadUndoManager* undo = draft->GetUndoManager();
    TLLayer* layer = nullptr;
    TLRectangle* box = nullptr;
    TLRectangle* other = nullptr;
};

struct Command {
    const char* name;
    // Holds a pointer to a TLDraft member function; run(*draft) then calls that member on the
    // draft.
    std::function<void(TLDraft&)> run;
};

class DraftTransformUndoTest : public DraftUndoTest, public testing::WithParamInterface<Command> {};

TEST_P(DraftTransformUndoTest, WithNothingSelectedLeavesNoStep) {
    draft->DeselectAll();
    GetParam().run(*draft);
    EXPECT_EQ(undo->Count(), 0);
    EXPECT_FALSE(undo->CanUndo());
}

TEST_P(DraftTransformUndoTest, IsOneStepThatOneUndoTakesBack) {
    box->Select();
    other->Select();
    GetParam().run(*draft);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    // Count gives entries, not steps: it is 3 here, and the single Undo below has to bring it down
    // to 0.
    ASSERT_EQ(undo->Count(), 3);
    // Without this check a command that moved nothing would pass, as the bounds after the undo
    // would match anyway.
    ASSERT_NE(box->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 4 * kMillimetre}));
    undo->Undo();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(box->GetBoundsRect(), (TRect{0, 0, 10 * kMillimetre, 4 * kMillimetre}));
    EXPECT_EQ(other->GetBoundsRect(),
              (TRect{30 * kMillimetre, 20 * kMillimetre, 35 * kMillimetre, 40 * kMillimetre}));
    EXPECT_EQ(undo->Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, DraftTransformUndoTest,
                         testing::Values(Command{"FlipHorizontal", &TLDraft::FlipSelectionHorizontal},
                                         Command{"FlipVertical", &TLDraft::FlipSelectionVertical},
                                         Command{"RotateLeft", &TLDraft::RotateSelectionLeft},
                                         Command{"RotateRight", &TLDraft::RotateSelectionRight}),
                         [](const testing::TestParamInfo<Command>& paramInfo) {
                             // The name becomes the test's suffix, so it has to be unique in the
                             // list and made of letters, digits and underscores.
                             return std::string(paramInfo.param.name);
                         });

TEST_F(DraftUndoTest, InsertingIntoAMissingLayerLeavesNothing) {
    const QString text = box->SaveToString();
    EXPECT_EQ(draft->InsertFromText(QStringLiteral("Nowhere"), text, false, 0, 0), nullptr);
    EXPECT_EQ(undo->Count(), 0);
    EXPECT_EQ(layer->ChildCount(), 2);

    // The layer is called "Drawing", so this also shows that the name is matched without regard to
    // case. The insertion is one entry, and undoing it leaves the two boxes of SetUp.
    TLShape* inserted = draft->InsertFromText(QStringLiteral("drawing"), text, false, 5 * kMillimetre, 0);
    ASSERT_NE(inserted, nullptr);
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(undo->Count(), 1);
    undo->Undo();
    EXPECT_TRUE(BoundsAreConsistent(layer));
    EXPECT_EQ(layer->ChildCount(), 2);
}

} // namespace
