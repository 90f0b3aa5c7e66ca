// Simulated elements: the part number shown by the label and passed on to the partners (an I/O channel as
// its link label, others by their published property) without running in circles, the label's frame, the
// run state handed down to child elements, and the cursor while the drawing runs.

#include "cad/shapes/Text.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/RecordableTestShape.h"
#include "tests/support/model/TestElements.h"

#include <gtest/gtest.h>

// A partner whose property "PartNumber" is a number, not a text.
class TLNumberedTestElement : public TLZelElement {
    Q_OBJECT
    Q_PROPERTY(int PartNumber READ GetPartNumber WRITE SetPartNumber)
public:
    using TLZelElement::TLZelElement;

    int GetPartNumber() const { return m_partNumber; }
    void SetPartNumber(int value) { m_partNumber = value; }

private:
    int m_partNumber = 7;
};

namespace {

class SimulatableElementTest : public testing::Test {
protected:
    // An element of class T with a part-number label under owner (the root when empty).
    template <class T = TLSimulatableElement> T* element(TLShape* owner = nullptr) {
        T* created = TLBase::Create<T>(owner ? owner : root, &draft, QString());
        created->SetBoundsRect({0, 0, 10 * M, 10 * M});
        return created;
    }

    template <class T = TLSimulatableElement> T* labelled() {
        T* created = element<T>();
        TLText::CreateAt(created, &draft, 0, 0);
        return created;
    }

    static constexpr int M = 1000000;
    FakeDraft draft;
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

// --- Part numbers ---

TEST_F(SimulatableElementTest, ThePartNumberIsTheFirstTextChild) {
    TLSimulatableElement* bare = element();
    bare->SetPartNumber("K1");
    EXPECT_EQ(bare->GetPartNumber(), "");
    TLSimulatableElement* withLabel = labelled();
    TLText::CreateAt(withLabel, &draft, 0, 0)->SetText("second");
    withLabel->SetPartNumber("K1");
    EXPECT_EQ(withLabel->GetPartNumber(), "K1");
    EXPECT_EQ(withLabel->GetPartNumberLabel(), withLabel->GetChild(0));
}

TEST_F(SimulatableElementTest, ThePartNumberReachesEveryPartnerWithoutRunningInCircles) {
    TLSimulatableElement* coil = labelled();
    auto* channel = labelled<TLTestIOChannel>();
    TLSimulatableElement* contact = labelled();
    TLSimulatableElement* nextContact = labelled();
    auto* numbered = TLBase::Create<TLNumberedTestElement>(root, &draft, QString());
    coil->AttachTo(channel);
    coil->AttachTo(contact);
    coil->AttachTo(numbered);
    contact->AttachTo(nextContact); // the contact passes it on and back to the coil
    coil->SetPartNumber("K1");
    EXPECT_EQ(coil->GetPartNumber(), "K1");
    EXPECT_EQ(channel->linkLabels, QStringList{"K1"});
    EXPECT_TRUE(channel->partNumbersSet.isEmpty());
    EXPECT_EQ(channel->GetPartNumber(), "");
    EXPECT_EQ(contact->GetPartNumber(), "K1");
    EXPECT_EQ(nextContact->GetPartNumber(), "K1");
    EXPECT_EQ(numbered->GetPartNumber(), 7);
    // A contact that passes a number back ends the chain at the coil, which takes it too.
    contact->SetPartNumber("K2");
    EXPECT_EQ(coil->GetPartNumber(), "K2");
    EXPECT_EQ(channel->linkLabels, (QStringList{"K1", "K2"}));
}

TEST_F(SimulatableElementTest, TheFrameIsSetOnlyWhenItChanges) {
    TLSimulatableElement* framed = labelled();
    TLText* label = framed->GetPartNumberLabel();
    label->SetPenColor(clBlack);
    draft.ClearReports();
    framed->SetPartNumberFramed(false);
    EXPECT_EQ(draft.ChangeCount(framed), 0);
    EXPECT_EQ(label->GetPenColor(), clBlack);
    framed->SetPartNumberFramed(true);
    EXPECT_EQ(draft.ChangeCount(framed), 1);
    EXPECT_TRUE(label->GetFramed());
    EXPECT_TRUE(framed->GetPartNumberFramed());
    framed->SetPartNumberFramed(true);
    EXPECT_EQ(draft.ChangeCount(framed), 1);
}

// --- The run ---

TEST_F(SimulatableElementTest, TheRunStateReachesEveryChildElement) {
    auto* owner = element<TLRecordableTestShape>();
    auto* child = element<TLRecordableTestShape>(owner);
    auto* grandchild = element<TLRecordableTestShape>(child);
    owner->BeginSimulation();
    EXPECT_TRUE(owner->GetRunning());
    EXPECT_TRUE(grandchild->GetRunning());
    owner->SimulateAt(120);
    owner->SimulateAt(130);
    EXPECT_EQ(owner->simulatedTimes, (QList<int>{120, 130}));
    EXPECT_TRUE(child->simulatedTimes.isEmpty()); // the simulation steps every element itself
    owner->EndSimulation();
    EXPECT_FALSE(owner->GetRunning());
    EXPECT_FALSE(grandchild->GetRunning());
}

TEST_F(SimulatableElementTest, ResetClearsTheStepStateOfEveryChildAndStopOnlyTheOwn) {
    auto* owner = element<TLRecordableTestShape>();
    auto* child = element<TLRecordableTestShape>(owner);
    owner->MarkStepped();
    child->MarkStepped();
    owner->ResetSimulation();
    EXPECT_FALSE(owner->HasStepped());
    EXPECT_FALSE(child->HasStepped());
    owner->MarkStepped();
    child->MarkStepped();
    owner->StopSimulation();
    EXPECT_FALSE(owner->HasStepped());
    EXPECT_TRUE(child->HasStepped());
}

TEST_F(SimulatableElementTest, TheCursorWhileRunning) {
    enum Kind { Plain, Manual, ManualDrivenByInput, ManualWithOutput };
    struct Case {
        Kind kind;
        bool running;
        bool manualChildAtPoint;
        Qt::CursorShape expected;
    };
    const Case cases[] = {
        {Manual, false, false, Qt::ArrowCursor},
        {Manual, true, false, Qt::PointingHandCursor},
        {ManualWithOutput, true, false, Qt::PointingHandCursor},
        {ManualDrivenByInput, true, false, Qt::ArrowCursor},
        {ManualDrivenByInput, true, true, Qt::PointingHandCursor},
        {Plain, true, true, Qt::PointingHandCursor},
        {Plain, true, false, Qt::ArrowCursor},
        {Plain, false, true, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        TLSimulatableElement* shape = c.kind == Plain ? element() : element<TLTestManualElement>();
        if (c.kind == ManualDrivenByInput || c.kind == ManualWithOutput) {
            auto* channel = element<TLTestIOChannel>();
            channel->input = c.kind == ManualDrivenByInput;
            shape->AttachTo(channel);
        }
        // A plain child first, then the operable one: right half at the point or away from it.
        element(shape)->SetBoundsRect({0, 0, 10 * M, 10 * M});
        element<TLTestManualElement>(shape)->SetBoundsRect(
            c.manualChildAtPoint ? TRect{5 * M, 0, 10 * M, 10 * M} : TRect{50 * M, 0, 60 * M, 10 * M});
        if (c.running)
            shape->BeginSimulation();
        EXPECT_EQ(shape->GetCursorAt(8 * M, 5 * M), c.expected)
            << c.kind << " running " << c.running << " child " << c.manualChildAtPoint;
    }
}

} // namespace

#include "SimulatableElement_test.moc"
