// Partner links between elements: both sides hold exactly one link and fire OnAttach once, whichever side
// starts; repeats, plain shapes and the element itself change nothing; unlinking and freeing break the
// link on both sides; partners are found and dropped by class; the I/O channel among the partners.

#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"
#include "tests/support/model/RecordableTestShape.h"
#include "tests/support/model/TestElements.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

class ElementLinks : public testing::Test {
protected:
    // Both handlers count per sender, so a test can tell which side of a link fired and how often.
    // They capture the fixture, which therefore has to outlive the elements.
    template <class T = TLRecordableTestShape> T* element() {
        T* created = TLBase::Create<T>(root, &draft, QString());
        created->OnAttach = [this](TLBaseShape* sender) { ++attachEvents[sender]; };
        created->OnDetach = [this](TLBaseShape* sender) { ++detachEvents[sender]; };
        return created;
    }

    static QList<TLZelElement*> partnersOf(const TLZelElement* element) { return element->GetPartners(); }

    // The counts outlive the elements, which report their last links as they are freed.
    QHash<TLBaseShape*, int> attachEvents;
    QHash<TLBaseShape*, int> detachEvents;
    FakeDraft draft;
    const TLOwned<TLTestBox> rootOwner = CreateOwned<TLTestBox>(nullptr, &draft, QString());
    TLTestBox* root = rootOwner.get();
};

// Linking starts at AttachTo (the reader, the dialogs) or directly at Attach.
class ElementLinkEntry : public ElementLinks, public testing::WithParamInterface<bool> {};

TEST_P(ElementLinkEntry, LinksBothSidesOnceAndFiresOnAttachOnceEach) {
    auto* a = element();
    auto* b = element();
    // True starts at AttachTo and false at Attach. What follows is the same for both, so either
    // entry must end in the same state.
    if (GetParam())
        a->AttachTo(b);
    else
        a->Attach(b);
    EXPECT_EQ(partnersOf(a), QList<TLZelElement*>{b});
    EXPECT_EQ(partnersOf(b), QList<TLZelElement*>{a});
    EXPECT_EQ(attachEvents.value(a), 1);
    EXPECT_EQ(attachEvents.value(b), 1);
    EXPECT_TRUE(a->IsAttached());
    EXPECT_TRUE(b->HasPartner(a));
    // Each link reaches its partner's Operate.
    const TOperationObject& link = *a->GetPartnerList().front();
    EXPECT_EQ(link.GetOwner(), a);
    link.GetOnOperate()(a, true);
    ASSERT_EQ(b->operations.size(), 1);
    EXPECT_EQ(b->operations.front().sender, a);
    EXPECT_TRUE(b->operations.front().value);
    EXPECT_TRUE(a->operations.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AttachToOrAttach, ElementLinkEntry, testing::Bool());

TEST_F(ElementLinks, RepeatsPlainShapesAndItselfChangeNothing) {
    auto* a = element();
    auto* b = element();
    a->AttachTo(b);
    a->AttachTo(b);
    b->AttachTo(a);
    // Attach is called directly here, so the guard against a second link cannot sit in AttachTo
    // alone.
    a->Attach(b);
    TLRectangle* plain = TLRectangle::CreateAt(root, &draft, 0, 0, 10, 10);
    // A rectangle is a shape but no element, so it has no partner list to take the other half of a
    // link. Null and the element itself must be ignored in the same way.
    a->AttachTo(plain);
    a->AttachTo(nullptr);
    a->AttachTo(a);
    EXPECT_EQ(partnersOf(a), QList<TLZelElement*>{b});
    EXPECT_EQ(partnersOf(b), QList<TLZelElement*>{a});
    EXPECT_EQ(attachEvents.value(a), 1);
    EXPECT_EQ(attachEvents.value(b), 1);
    EXPECT_FALSE(plain->IsAttached());
}

TEST_F(ElementLinks, OneElementHoldsManyPartnersInLinkOrder) {
    auto* a = element();
    auto* b = element();
    auto* c = element();
    a->AttachTo(b);
    // Here c starts the link, yet a appends c behind b, so the order is that of linking and does
    // not depend on who began. Links are not passed on either: b and c share the partner a without
    // being partners.
    c->AttachTo(a);
    EXPECT_EQ(partnersOf(a), (QList<TLZelElement*>{b, c}));
    EXPECT_EQ(partnersOf(c), QList<TLZelElement*>{a});
    EXPECT_FALSE(b->HasPartner(c));
}

TEST_F(ElementLinks, DetachFromBreaksOneLinkOnBothSides) {
    auto* a = element();
    auto* b = element();
    auto* c = element();
    a->AttachTo(b);
    a->AttachTo(c);
    a->DetachFrom(b);
    EXPECT_EQ(partnersOf(a), QList<TLZelElement*>{c});
    EXPECT_FALSE(b->IsAttached());
    // Each end of the broken link reports once, and c, whose link stays, reports nothing.
    EXPECT_EQ(detachEvents.value(a), 1);
    EXPECT_EQ(detachEvents.value(b), 1);
    EXPECT_EQ(detachEvents.value(c), 0);
    // A partner that is no partner changes nothing; Detach without a partner drops every link.
    a->DetachFrom(b);
    EXPECT_EQ(detachEvents.value(a), 1);
    // Only the link to c is left at this point, so c reports its first detach here.
    a->Detach();
    EXPECT_FALSE(a->IsAttached());
    EXPECT_FALSE(c->IsAttached());
    EXPECT_EQ(detachEvents.value(c), 1);
}

TEST_F(ElementLinks, FreeingAnElementRemovesItFromEveryPartner) {
    auto* a = element();
    auto* b = element();
    auto* c = element();
    a->AttachTo(b);
    a->AttachTo(c);
    b->AttachTo(c);
    // The partners hold pointers to a, so its links must be gone from both lists before it is. The
    // link between b and c has nothing to do with a and stays.
    a->Free();
    EXPECT_EQ(partnersOf(b), QList<TLZelElement*>{c});
    EXPECT_EQ(partnersOf(c), QList<TLZelElement*>{b});
    EXPECT_EQ(detachEvents.value(b), 1);
    c->Free();
    EXPECT_FALSE(b->IsAttached());
}

TEST_F(ElementLinks, FreeingAnOwnerWithALinkedChildElement) {
    auto* owner = element();
    auto* child = TLBase::Create<TLRecordableTestShape>(owner, &draft, QString());
    auto* outside = element();
    // The owner is linked to a shape that is freed together with it, so the links are broken while
    // the owner's children are being torn down. The link from the child to the outside must go as
    // well, or outside would keep a pointer to a freed shape.
    owner->AttachTo(child);
    child->AttachTo(outside);
    owner->Free();
    EXPECT_FALSE(outside->IsAttached());
}

TEST_F(ElementLinks, PartnersAreFoundAndDroppedByClass) {
    auto* a = element();
    auto* recorded = element();
    auto* channel = element<TLTestIOChannel>();
    auto* secondRecorded = element();
    for (TLZelElement* partner : std::initializer_list<TLZelElement*>{recorded, channel, secondRecorded})
        a->AttachTo(partner);
    // With two partners of the class, the one linked first is returned, so the order of the loop
    // above decides the result.
    EXPECT_EQ(a->FindPartner<TLRecordableTestShape>(), recorded);
    EXPECT_EQ(a->FindPartner<TLTestIOChannel>(), channel);
    // Derived classes match too: recorded was created as TLRecordableTestShape and is found by its
    // base.
    EXPECT_EQ(a->FindPartner<TLSimulatableElement>(), recorded);
    EXPECT_EQ(a->FindPartner<TLTestManualElement>(), nullptr);
    // The two matches stand at the first and last place with the channel between them. Links
    // vanish from the list during the run, so a walk over the live list must not skip an entry or
    // step past the end.
    a->DetachPartnersOfClass(&TLRecordableTestShape::staticMetaObject);
    EXPECT_EQ(partnersOf(a), QList<TLZelElement*>{channel});
    EXPECT_FALSE(recorded->IsAttached());
    EXPECT_FALSE(secondRecorded->IsAttached());
    EXPECT_TRUE(channel->HasPartner(a));
}

TEST_F(ElementLinks, TheIOChannelIsTheFirstPartnerThatIsOne) {
    struct Case {
        const char* partners; // r: a recordable element, i: an input channel, o: an output channel
        int channelIndex;     // the index of the expected channel among the partners; -1 for none
        bool drivenByInput;
    };
    // The first channel decides alone: with "oi" the output at index 0 is taken and the result is
    // not driven by input, although an input follows. With "ri" the plain element is passed over
    // and index 1 is taken. The empty string runs no loop and leaves a without partners.
    for (const Case c : {Case{"", -1, false}, Case{"r", -1, false}, Case{"o", 0, false}, Case{"i", 0, true},
                         Case{"ri", 1, true}, Case{"oi", 0, false}, Case{"io", 0, true}}) {
        auto* a = element();
        QList<TLZelElement*> partners;
        for (const char kind : std::string(c.partners)) {
            TLZelElement* partner = nullptr;
            if (kind == 'r') {
                partner = element();
            } else {
                auto* channel = element<TLTestIOChannel>();
                // The kind is set before the link is made, so the channel is complete when it is
                // attached.
                channel->input = kind == 'i';
                partner = channel;
            }
            a->AttachTo(partner);
            partners.append(partner);
        }
        // The test for a negative index comes first, so at() is never called with -1.
        EXPECT_EQ(a->GetIOBlockPart(), c.channelIndex < 0 ? nullptr : partners.at(c.channelIndex))
            << c.partners;
        EXPECT_EQ(a->IsDrivenByIOInput(), c.drivenByInput) << c.partners;
    }
}

TEST_F(ElementLinks, LinksCompareEqualByTheirPartner) {
    auto* a = element();
    auto* b = element();
    auto* c = element();
    const TOperationObject toB(a, b, {});
    // The owners differ (a and c) while the partner is b in both, so an equal result shows that
    // the owner plays no part.
    const TOperationObject fromCToB(c, b, {});
    const TOperationObject toC(a, c, {});
    EXPECT_EQ(TOperationObjectComparer::Compare(toB, fromCToB), 0);
    const int order = TOperationObjectComparer::Compare(toB, toC);
    EXPECT_NE(order, 0);
    // Which of two partners comes first is left open. Only the opposite sign for swapped arguments
    // is required, as an ordering needs it.
    EXPECT_EQ(TOperationObjectComparer::Compare(toC, toB), -order);
}

} // namespace
