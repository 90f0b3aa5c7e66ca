// The commands of the drawing layer that work on plain shapes: the GRAFCET step renumbering through its
// hook, turning every group into a plain element, and the frame check of the conversion command.

#include "DocumentTestEnvironment.h"
#include "FakeConversionDialogs.h"

#include "cad/core/ClassList.h"
#include "cad/routines/Units.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/Line.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ModelServices.h"
#include "model/elements/ReturnSpring.h"
#include "model/elements/ZelElement.h"
#include "model/fluid/SourcesAndSinks.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in step: a text whose number is its text.
class TLTestStep : public TLText {
    Q_OBJECT
public:
    using TLText::TLText;
};

// Builders that take millimetres and put plain shapes on the drawing layer, most of them selected
// at once because the conversion commands work on the selection.
class DrawingLayerCommands : public DrawingDocumentTest {
protected:
    // The last argument leaves the shape out of the selection, for tests that need a bystander.
    TLRectangle* rectangle(int left, int top, int right, int bottom, bool selected = true) {
        TLRectangle* shape = TLRectangle::CreateAt(layer, draft, left * kMillimetre, top * kMillimetre,
                                                   right * kMillimetre, bottom * kMillimetre);
        shape->SetSelected(selected);
        return shape;
    }
    TLLine* line(int x1, int y1, int x2, int y2) {
        TLLine* shape = TLLine::CreateAt(layer, draft, x1 * kMillimetre, y1 * kMillimetre, x2 * kMillimetre,
                                         y2 * kMillimetre);
        shape->SetSelected(true);
        return shape;
    }
    TLTestStep* step(int x, int y) {
        auto* shape = TLText::CreateAt<TLTestStep>(layer, draft, x * kMillimetre, y * kMillimetre);
        // A mark that no numbering produces, so a step the command has not touched can be
        // recognised.
        shape->SetText(QStringLiteral("?"));
        return shape;
    }

    // Records the messages of the running test. GoogleTest builds a new fixture for each test, so
    // the list starts empty.
    FakeConversionDialogs dialogs;
};

// Compared as a whole, so the blanks before the line breaks and the "\r\n" pairs count as well.
const QString frameMessage = QStringLiteral("Um eine Auswahl zu wandeln, \r\n"
                                            "muss genau ein Rechteck in der Auswahl enthalten sein, \r\n"
                                            "welches alle anderen Formen umfasst!");

// --- Renumbering ---

TEST_F(DrawingLayerCommands, StepsAreNumberedByLeftEdgeThenTopEdge) {
    // Created in an order that differs from the expected numbers, so numbering by creation fails.
    // Left edges of 10, 10, 30 and 50 mm give 1 to 4, and the two at 10 mm are told apart by their
    // tops, 20 before 80. The step at 50 mm has the topmost edge of the four and still comes last.
    TLTestStep* lowerLeft = step(10, 80);
    TLTestStep* right = step(50, 5);
    TLTestStep* upperLeft = step(10, 20);
    TLShape* group = TLBase::Create<TLGroupedShape>(layer, draft, QString());
    // Lies inside a group, so the search for steps has to descend into groups, and the number must
    // follow the position on the sheet and not the nesting.
    TLTestStep* nested = TLText::CreateAt<TLTestStep>(group, draft, 30 * kMillimetre, 50 * kMillimetre);
    // Further left and higher than the steps: if plain texts were counted, this one would take
    // number 1.
    TLText* plain = TLText::CreateAt(layer, draft, 1 * kMillimetre, 1 * kMillimetre);
    plain->SetText(QStringLiteral("plain"));
    // The first function decides what a step is, the second writes the number. The static_cast
    // depends on the second being called just for shapes the first has accepted.
    ModelServices().StepNumbering = {
        [](const TLShape* shape) { return qobject_cast<const TLTestStep*>(shape); },
        [](TLShape* shape, const QString& number) { static_cast<TLText*>(shape)->SetText(number); }};

    layer->RenumberGrafcetSteps();
    // The hook belongs to the program and not to the fixture, so it is cleared before the checks;
    // the next test relies on finding it empty.
    ModelServices().StepNumbering = {};
    EXPECT_EQ(upperLeft->GetText(), "1");
    EXPECT_EQ(lowerLeft->GetText(), "2");
    EXPECT_EQ(nested->GetText(), "3");
    EXPECT_EQ(right->GetText(), "4");
    EXPECT_EQ(plain->GetText(), "plain");
}

TEST_F(DrawingLayerCommands, WithoutStepNumberingRenumberingChangesNothing) {
    TLTestStep* only = step(10, 10);
    // With no hook there is nothing that could recognise a step, so the call must come back
    // without touching the text.
    layer->RenumberGrafcetSteps();
    EXPECT_EQ(only->GetText(), "?");
}

// --- Groups to elements ---

TEST_F(DrawingLayerCommands, EveryGroupBecomesAnElementWithACaptionAndReadsBack) {
    rectangle(10, 10, 20, 20);
    line(12, 12, 18, 18);
    // The finished group is deselected, otherwise the next GroupSelection() would take it into the
    // second group.
    layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, false)->SetSelected(false);
    rectangle(40, 10, 50, 20);
    rectangle(42, 12, 48, 18);
    layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, false);
    // A loose rectangle outside the groups, which the conversion must leave as it is. With the two
    // groups it makes three children.
    rectangle(70, 10, 80, 20, false);
    ASSERT_EQ(layer->ChildCount(), 3);

    layer->ConvertAllGroups();
    // The count stays at three, so each group is replaced by one element and nothing is left over
    // beside it.
    ASSERT_EQ(layer->ChildCount(), 3);
    int elements = 0;
    for (TLShape* child : layer->GetChildren()) {
        EXPECT_FALSE(child->GetSelected());
        if (auto* element = qobject_cast<TLZelElement*>(child)) {
            ++elements;
            // The cast above also accepts derived classes; comparing the meta object demands the
            // plain element itself.
            EXPECT_EQ(element->metaObject(), &TLZelElement::staticMetaObject);
            // The two grouped shapes and the added caption, which comes first.
            ASSERT_EQ(element->ChildCount(), 3);
            EXPECT_TRUE(qobject_cast<TLText*>(element->GetChild(0))); // the caption
        }
    }
    EXPECT_EQ(elements, 2);

    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("groups.Zel2"));
    // Saves and returns the raw bytes of the file. Both calls use the same file name, so the
    // second one overwrites the first.
    const auto savedText = [&fileName](TLZelCAD* saved) {
        saved->SaveToFile(fileName);
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken while the first document still exists; after the clearing below the test works with
    // the loaded one alone.
    const QByteArray written = savedText(document);
    m_documents.clear(); // shape names are unique in the program
    TLZelCAD* loaded = newDocument();
    loaded->LoadFromFile(fileName);
    TLLayer* drawing = loaded->GetZelDraft()->FindLayer(QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->ChildCount(), 3);
    // Equal bytes after loading and saving again mean that the round trip neither lost, added nor
    // reordered anything the file holds.
    EXPECT_EQ(savedText(loaded), written);
}

TEST(DrawingLayerClasses, ThePlainElementIsReadableAfterTheElementModulesClasses) {
    const TLClass* element = TLClassList::FindClass(QStringLiteral("TLZelElement"));
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->metaObject, &TLZelElement::staticMetaObject);
    const QList<const TLClass*>& classes = TLClassList::Instance().GetClasses();
    // The position in the class list is the order of registration, so a greater index means
    // registered later.
    EXPECT_GT(classes.indexOf(element),
              classes.indexOf(TLClassList::FindClass(QStringLiteral("TLDisplayRect"))));
    EXPECT_TRUE(TLClassList::Instance().DuplicateNames().isEmpty());
}

// --- The frame of a conversion ---

TEST_F(DrawingLayerCommands, ASelectionWithoutRectangleIsRefusedWithTheFrameMessage) {
    line(10, 10, 20, 20);
    layer->ConvertSelection(TLClass::Of<TLSimulatableElement>());
    // Exactly one message, the frame's: the search for the frame comes before the checks of the
    // target class.
    EXPECT_EQ(dialogs.errors, QStringList{frameMessage});
    EXPECT_EQ(layer->ChildCount(), 1);
}

TEST_F(DrawingLayerCommands, ARectangleThatDoesNotEncloseTheRestIsNoFrame) {
    rectangle(10, 10, 50, 50);
    // Ends at x = 60 mm, 10 mm beyond the rectangle's right edge, while its start lies inside.
    line(40, 40, 60, 45);
    EXPECT_EQ(layer->FindSelectionFrame(), nullptr);
    layer->ConvertSelection(TLClass::Of<TLManualControlElement>());
    EXPECT_EQ(dialogs.errors, QStringList{frameMessage});
}

TEST_F(DrawingLayerCommands, AShapeTouchingTheFramesEdgeIsInside) {
    TLRectangle* frame = rectangle(10, 10, 50, 50);
    // Runs along the top edge from the frame's corner; the diagonal below ends exactly on the
    // opposite corner. Shapes on the border count as enclosed.
    line(10, 10, 30, 10);
    TLLine* diagonal = line(30, 30, 50, 50);
    diagonal->SetPenWidth(0);
    EXPECT_EQ(layer->FindSelectionFrame(), frame);
    // No element comes of this target; the empty error list shows that the frame was accepted.
    layer->ConvertSelection(TLClass::Of<TLReturnSpring>());
    EXPECT_TRUE(dialogs.errors.isEmpty());
}

// Sizes of selected rectangles and the index of the one that FindFrameCandidate() must choose.
struct FrameCase {
    const char* name;
    std::vector<QSize> rectangles; // mm, from left to right
    int frame;                     // the index of the rectangle taken as the frame
};

class FrameCandidate : public DrawingLayerCommands, public testing::WithParamInterface<FrameCase> {};

// Every rectangle is compared with every plain rectangle before it, not only with the frame so far.
TEST_P(FrameCandidate, IsTheLastRectangleWiderAndTallerThanEveryOneBeforeIt) {
    QList<TLShape*> shapes;
    int left = 10;
    for (const QSize& size : GetParam().rectangles) {
        shapes.append(rectangle(left, 10, left + size.width(), 10 + size.height()));
        // Each rectangle starts 1 mm further right than the one before, so order of creation and
        // order from left to right agree.
        left += 1;
    }
    // A null candidate or a shape that is not in the list gives -1 and fails, since the expected
    // indexes are 0 or more.
    EXPECT_EQ(shapes.indexOf(layer->FindFrameCandidate()), GetParam().frame);
}

// In the first case 15 x 15 beats the first rectangle but is narrower than the 20 x 5 one before
// it, so index 0 stays. In the second, 25 x 15 exceeds both earlier ones in width and height and
// gives index 2. In the third the widths are equal, which is not wider, so index 0 stays again.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, FrameCandidate,
    testing::Values(FrameCase{"WiderButNotTallerKeepsTheFirst", {{10, 10}, {20, 5}, {15, 15}}, 0},
                    FrameCase{"LargerThanAllBefore", {{10, 10}, {20, 5}, {25, 15}}, 2},
                    FrameCase{"EqualSizeIsNotLarger", {{10, 10}, {10, 20}}, 0},
                    FrameCase{"OneRectangle", {{10, 10}}, 0}),
    [](const testing::TestParamInfo<FrameCase>& frameCase) { return std::string(frameCase.param.name); });

TEST_F(DrawingLayerCommands, ASecondRectangleWiderButNotTallerStaysInTheSelection) {
    TLRectangle* first = rectangle(10, 10, 60, 60);
    // 58 x 10 mm against 50 x 50 mm: it can't replace the first as candidate, but its right edge
    // at 70 mm lies beyond 60 mm, so the candidate fails as the enclosing frame.
    TLRectangle* wide = rectangle(12, 20, 70, 30); // wider, not taller, reaching out of the first
    EXPECT_EQ(layer->FindFrameCandidate(), first);
    EXPECT_EQ(layer->FindSelectionFrame(), nullptr);
    layer->ConvertSelection(TLClass::Of<TLSink>());
    EXPECT_EQ(dialogs.errors, QStringList{frameMessage});
    // Deselected, the wide rectangle no longer counts. The next one ends at 58 mm and lies wholly
    // inside, which makes the first a valid frame.
    wide->SetSelected(false);
    rectangle(12, 20, 58, 30);
    EXPECT_EQ(layer->FindSelectionFrame(), first);
}

TEST_F(DrawingLayerCommands, AnElementIsNoFrame) {
    TLShape* element = TLBase::Create<TLSimulatableElement>(layer, draft, QString());
    // Large enough to enclose the line, so it is turned down for its class and not for its size.
    element->SetBoundsRect({0, 0, 100 * kMillimetre, 100 * kMillimetre});
    element->SetSelected(true);
    line(10, 10, 20, 20);
    EXPECT_EQ(layer->FindSelectionFrame(), nullptr);
}

TEST_F(DrawingLayerCommands, NestedGroupsDissolveBeforeTheFrameIsSought) {
    TLRectangle* frame = rectangle(10, 10, 50, 50);
    line(20, 20, 30, 30);
    // The new group stays selected, so the second GroupSelection() takes it in together with the
    // next line and nests it. The single child asserted below confirms this.
    layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, false);
    line(35, 35, 40, 40);
    layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, false);
    ASSERT_EQ(layer->ChildCount(), 1);

    layer->ConvertSelection(TLClass::Of<TLSink>()); // a target without a command of its own
    EXPECT_TRUE(dialogs.errors.isEmpty());
    // The frame and the two lines lie directly on the layer again; ungrouping stays in effect even
    // though the target makes no element.
    EXPECT_EQ(layer->ChildCount(), 3);
    EXPECT_EQ(frame->GetOwner(), layer);
}

TEST_F(DrawingLayerCommands, UngroupingStopsOnALockedLayer) {
    rectangle(10, 10, 50, 50);
    layer->GroupSelection(TLClass::Of<TLGroupedShape>(), nullptr, false);
    // On a locked layer the group can't be dissolved, so the repeated ungrouping has to end by
    // itself. The rectangle stays inside the group and no frame is found.
    layer->SetLocked(true);
    layer->ConvertSelection(TLClass::Of<TLSimulatableElement>()); // returns
    EXPECT_EQ(dialogs.errors, QStringList{frameMessage});
}

TEST_F(DrawingLayerCommands, WithoutDialogsARefusalShowsNothing) {
    // The refusal has no service to report to and must still return. The pointer is shared by the
    // program, so it is put back at the end of the test.
    ModelServices().ConversionDialogs = nullptr;
    line(10, 10, 20, 20);
    layer->ConvertSelection(TLClass::Of<TLSimulatableElement>());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    ModelServices().ConversionDialogs = &dialogs;
}

} // namespace

#include "ZelLayerCommands_test.moc"
