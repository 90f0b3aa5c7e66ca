// The document's draft: its own drawing-text keys, the visibility of the fixed layers, the mouse in run
// mode and the drag of an element, and the drawing layer's link lines.

#include "DocumentTestEnvironment.h"

#include "cad/core/ClassList.h"
#include "cad/links/LinkLine.h"
#include "cad/links/LinkPoint.h"
#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "model/document/SupportingFramePolyline.h"
#include "model/document/ZelHelpShape.h"
#include "model/document/ZelLayer.h"
#include "model/document/ZelLinkLine.h"

#include "tests/support/cad/TestMouse.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The draft's own keys as a saved file holds them: the six lines after the framework's "SnapSize".
QStringList draftKeyLines(const QString& fileName) {
    // Opened without QIODevice::Text, so line ends arrive as stored and the split on "\r\n" sees
    // them on any platform.
    QFile file(fileName);
    // An unreadable file gives an empty list, which can't equal the six expected lines, so the
    // calling test fails.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // Trimming applies to the search alone; the returned lines keep their two-space indentation,
    // which the expected lines contain as well. A file that ends early gives fewer than six lines.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).trimmed().startsWith(QStringLiteral("SnapSize = ")))
            return lines.mid(i + 1, 6);
    return {};
}

// One set of draft values together with the exact lines a saved file must hold for them, in file
// order.
struct DraftKeysCase {
    std::string name;
    bool frameVisible;
    bool partNumberFramed;
    bool textBoxVisible;
    bool grafcetAutoNumbering;
    int grafcetNextStep;
    int grafcetStepDifference;
    QStringList lines;
};

// GoogleTest finds this overload through the argument's type and prints the case name in messages
// instead of the struct's raw bytes.
void PrintTo(const DraftKeysCase& c, std::ostream* out) {
    *out << c.name;
}

// AllSet uses 7 and 3, so mixing up next step and step difference shows. AllCleared uses -2 and 0,
// which must pass through unchanged. Mixed gives the frame and the text box different flags, so
// confusing those two layers shows.
const DraftKeysCase draftKeysCases[] = {
    {"AllSet",
     true,
     true,
     true,
     true,
     7,
     3,
     {"  FrameVisible = True", "  PartNumberFramed = True", "  TextBoxVisible = True",
      "  GrafcetAutoNumbering = True", "  GrafcetNextStep = 7", "  GrafcetStepDifference = 3"}},
    {"AllCleared",
     false,
     false,
     false,
     false,
     -2,
     0,
     {"  FrameVisible = False", "  PartNumberFramed = False", "  TextBoxVisible = False",
      "  GrafcetAutoNumbering = False", "  GrafcetNextStep = -2", "  GrafcetStepDifference = 0"}},
    {"Mixed",
     false,
     true,
     true,
     false,
     10,
     10,
     {"  FrameVisible = False", "  PartNumberFramed = True", "  TextBoxVisible = True",
      "  GrafcetAutoNumbering = False", "  GrafcetNextStep = 10", "  GrafcetStepDifference = 10"}},
};

class DraftKeys : public DocumentTest, public testing::WithParamInterface<DraftKeysCase> {
protected:
    // The base fixture is set up first. A failed assertion here keeps the test body from running,
    // so no test writes to a folder that doesn't exist.
    void SetUp() override {
        DocumentTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        fileName = m_folder.filePath(QStringLiteral("keys.Zel2"));
    }
    // Sets all six values through the public setters. Both the values to be written and the
    // opposite ones go this way.
    static void apply(TLZelDraft* draft, const DraftKeysCase& c) {
        draft->SetFrameVisible(c.frameVisible);
        draft->SetPartNumberFramed(c.partNumberFramed);
        draft->SetTextBoxVisible(c.textBoxVisible);
        draft->SetGrafcetAutoNumbering(c.grafcetAutoNumbering);
        draft->SetGrafcetNextStep(c.grafcetNextStep);
        draft->SetGrafcetStepDifference(c.grafcetStepDifference);
    }
    // The opposite of every value, so that a read that sets nothing shows.
    static DraftKeysCase opposite(const DraftKeysCase& c) {
        // For AllSet this gives four false flags and the numbers 8 and 4. Name and lines stay
        // empty because apply() reads neither.
        return {"",
                !c.frameVisible,
                !c.partNumberFramed,
                !c.textBoxVisible,
                !c.grafcetAutoNumbering,
                c.grafcetNextStep + 1,
                c.grafcetStepDifference + 1,
                {}};
    }

    // Deletes itself with its contents when the fixture is destroyed, so no test finds the file of
    // another one.
    QTemporaryDir m_folder;
    QString fileName;
};

TEST_P(DraftKeys, FollowTheFrameworkKeysInTheirOrder) {
    TLZelCAD* document = newDocument();
    apply(document->GetZelDraft(), GetParam());
    document->SaveToFile(fileName);
    // Comparing the whole list checks presence, order, indentation and spelling of the keys at
    // once.
    EXPECT_EQ(draftKeyLines(fileName), GetParam().lines);
}

TEST_P(DraftKeys, ReadBackIntoAnotherDocument) {
    const DraftKeysCase& c = GetParam();
    TLZelCAD* written = newDocument();
    apply(written->GetZelDraft(), c);
    written->SaveToFile(fileName);
    TLZelCAD* read = newDocument();
    // Without this step a key that the reader skips could pass unnoticed, because a new document
    // might already hold the expected value.
    apply(read->GetZelDraft(), opposite(c));
    read->LoadFromFile(fileName);
    const TLZelDraft* draft = read->GetZelDraft();
    EXPECT_EQ(draft->GetFrameVisible(), c.frameVisible);
    // Visibility is asked twice, through the draft's getter and on the layer found by name, so the
    // two can't drift apart.
    EXPECT_EQ(draft->FindLayer("Frame")->GetVisible(), c.frameVisible);
    EXPECT_EQ(draft->GetPartNumberFramed(), c.partNumberFramed);
    EXPECT_EQ(draft->GetTextBoxVisible(), c.textBoxVisible);
    EXPECT_EQ(draft->FindLayer("Textbox")->GetVisible(), c.textBoxVisible);
    EXPECT_EQ(draft->GetGrafcetAutoNumbering(), c.grafcetAutoNumbering);
    EXPECT_EQ(draft->GetGrafcetNextStep(), c.grafcetNextStep);
    EXPECT_EQ(draft->GetGrafcetStepDifference(), c.grafcetStepDifference);
    EXPECT_EQ(draft->LayerCount(), 2) << "the fixed layers are neither written nor read";
}

// Runs both tests above with the three cases, six tests in all.
INSTANTIATE_TEST_SUITE_P(Values, DraftKeys, testing::ValuesIn(draftKeysCases), CaseName());

// A draft whose fixed layers are gone answers false and ignores the setters.
TEST_F(DocumentTest, DraftWithoutFixedLayersAnswersInvisibleAndIgnoresTheSetters) {
    TLZelDraft* draft = newDocument()->GetZelDraft();
    // The higher index goes first: deleting layer 0 first would move the other layer down to index
    // 0, and index 1 would no longer name it.
    draft->DeleteLayer(1);
    draft->DeleteLayer(0);
    // Set to true, so that a draft which merely remembered the flag would answer true below.
    draft->SetFrameVisible(true);
    draft->SetTextBoxVisible(true);
    EXPECT_FALSE(draft->GetFrameVisible());
    EXPECT_FALSE(draft->GetTextBoxVisible());
    // The setters must not create a replacement for a missing layer.
    EXPECT_EQ(draft->LayerCount(), 0);
}

// --- The mouse ---

class DraftMouse : public DrawingDocumentTest {
protected:
    // A rectangle over the given client pixels of the draft.
    TLRectangle* box(int left, int top, int right, int bottom) {
        // The conversion lets a test place a shape and click on it with the same pixel
        // coordinates, whatever the draft's scale is.
        const TRect r = draft->ScreenToModelRect({left, top, right, bottom});
        return TLRectangle::CreateAt(layer, draft, r.left, r.top, r.right, r.bottom);
    }
};

TEST_F(DraftMouse, EnteringRunModeDeselectsEverything) {
    TLRectangle* first = box(10, 10, 60, 60);
    // The second shape shows that the whole selection is cleared and not just one entry of it.
    TLRectangle* second = box(100, 10, 160, 60);
    first->Select();
    second->Select();
    draft->SetMouseMode(TLDraft::mmRunning);
    EXPECT_FALSE(first->GetSelected());
    EXPECT_FALSE(second->GetSelected());
}

TEST_F(DraftMouse, OtherModesKeepTheSelection) {
    TLRectangle* shape = box(10, 10, 60, 60);
    shape->Select();
    // Passes through two modes other than running; a deselection on either change would show at
    // the end.
    draft->SetMouseMode(TLDraft::mmPanning);
    draft->SetMouseMode(TLDraft::mmIdle);
    EXPECT_TRUE(shape->GetSelected());
}

TEST_F(DraftMouse, DoubleClickReachesTheShapeOnlyInEditMode) {
    // Covers the pixel (30, 30) and leaves (300, 300) empty, which gives the clicks below one hit
    // and one miss.
    box(10, 10, 60, 60);
    int shapeDoubleClicks = 0;
    int plainDoubleClicks = 0;
    draft->OnShapeDblClick = [&](TLDraft*, TLShape*) { ++shapeDoubleClicks; };
    draft->OnDblClick = [&](TLDraft*) { ++plainDoubleClicks; };
    TestMouse draftMouse(draft);
    draft->SetMouseMode(TLDraft::mmRunning);
    draftMouse.doubleClick({30, 30});
    draftMouse.doubleClick({300, 300});
    // The sum covers both handlers: in run mode neither the click on the shape nor the one beside
    // it may be reported.
    EXPECT_EQ(shapeDoubleClicks + plainDoubleClicks, 0);
    draft->SetMouseMode(TLDraft::mmIdle);
    draftMouse.doubleClick({30, 30});
    EXPECT_EQ(shapeDoubleClicks, 1);
}

// --- The drawing layer ---

TEST_F(DraftMouse, DrawingLayerJoinsOnlyPointsThatAcceptEachOther) {
    TLLinkPoint* start =
        TLLinkPoint::CreateAt(layer, draft, 10 * kMillimetre, 10 * kMillimetre, Cad::ldRight);
    TLLinkPoint* accepting =
        TLLinkPoint::CreateAt(layer, draft, 50 * kMillimetre, 10 * kMillimetre, Cad::ldLeft);
    TLLinkPoint* refused =
        TLLinkPoint::CreateAt(layer, draft, 50 * kMillimetre, 40 * kMillimetre, Cad::ldLeft);
    // Refuses exactly one partner and accepts all others, start itself included.
    start->OnCanLink = [refused](TLLinkPoint*, TLLinkPoint* other) { return other != refused; };
    EXPECT_EQ(layer->CreateLinkLine(start, refused), nullptr);
    // The hook would agree here, since start is not the refused point, so the refusal has to come
    // from the joining code.
    EXPECT_EQ(layer->CreateLinkLine(start, start), nullptr);
    EXPECT_TRUE(layer->GetLinkLines().isEmpty());
    TLLinkLine* line = layer->CreateLinkLine(start, accepting);
    // CreateLinkLine() returns the framework's base type; the cast proves that the layer made its
    // own link line class.
    ASSERT_NE(qobject_cast<TLZELLinkLine*>(line), nullptr);
    EXPECT_EQ(line->GetPenWidth(), 0);
    EXPECT_EQ(line->GetOwner(), layer);
    EXPECT_EQ(layer->GetLinkLines(), QList<TLLinkLine*>{line});
}

// --- Registration ---

TEST(DocumentModule, RegistersItsClassesInTheirOrder) {
    QStringList names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses())
        names.append(cls->ClassName());
    const QStringList expected{"TLZelDraft",   "TLZelLayer",    "TLZelFrame",
                               "TLZelTextbox", "TLZELLinkLine", "TLSupportingFramePolyline"};
    // The list also holds classes of other modules, so the six names are compared as one unbroken
    // run from where the first is found. A missing name gives -1 and stops the test at the next
    // line.
    const qsizetype first = names.indexOf(expected.first());
    ASSERT_GE(first, 0);
    EXPECT_EQ(names.mid(first, expected.size()), expected);
    EXPECT_TRUE(TLClassList::Instance().DuplicateNames().isEmpty());
}

TEST(DocumentModule, JunctionCursorIsAPictureWithItsHotSpotInside) {
    const QCursor& cursor = JunctionCursor();
    const QPixmap picture = cursor.pixmap();
    ASSERT_FALSE(picture.isNull());
    // Strict bounds on both sides: in a picture 32 pixels wide, x may be 1 to 31. A hot spot on
    // the left or top edge fails too.
    EXPECT_GT(cursor.hotSpot().x(), 0);
    EXPECT_LT(cursor.hotSpot().x(), picture.width());
    EXPECT_GT(cursor.hotSpot().y(), 0);
    EXPECT_LT(cursor.hotSpot().y(), picture.height());
}

} // namespace
