// The framework object: two-phase creation and freeing, free notification, and the attach protocol of
// partners.

#include "cad/core/Base.h"
#include "cad/core/ClassList.h"
#include "cad/links/LinkPoint.h"
#include "cad/core/Node.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QStringList eventLog;

} // namespace

// Logs its construction steps and the virtual calls that reach it while it is created and freed.
class TLLoggingShape : public TLShape {
    Q_OBJECT
public:
    TLLoggingShape(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

    TRect GetOwnRect() const override {
        eventLog << QStringLiteral("own rect");
        return {10, 10, 20, 20};
    }

    inline static bool failAfterConstruction = false;

protected:
    void AfterConstruction() override {
        TLShape::AfterConstruction();
        eventLog << (IsCreating() ? QStringLiteral("after construction")
                                  : QStringLiteral("created too early"));
        if (failAfterConstruction)
            throw std::runtime_error("failed");
    }
    void BeforeDestruction() override {
        eventLog << (IsDestroying() ? QStringLiteral("teardown") : QStringLiteral("teardown unflagged"));
        TLShape::BeforeDestruction();
    }
};

// A partner that hears of destructions and may act on the notifying object's list while it does.
class TLListener : public TLBase {
    Q_OBJECT
public:
    explicit TLListener(QString tag) : m_tag(std::move(tag)) {}

    void Notification(TLBase* object) override {
        eventLog << m_tag;
        if (removeOnNotify)
            object->RemoveFreeNotification(removeOnNotify);
        TLBase::Notification(object);
    }

    TLBase* removeOnNotify = nullptr;

private:
    QString m_tag;
};

namespace {

class BaseTest : public testing::Test {
protected:
    void SetUp() override {
        eventLog.clear();
        TLLoggingShape::failAfterConstruction = false;
    }

    // Logs attach and detach events of shape under tag.
    static void logEvents(TLBaseShape* shape, const QString& tag) {
        shape->OnAttach = [tag](TLBaseShape*) { eventLog << QStringLiteral("attach ") + tag; };
        shape->OnDetach = [tag](TLBaseShape*) { eventLog << QStringLiteral("detach ") + tag; };
    }

    FakeDraft draft;
};

TEST_F(BaseTest, CreationRunsVirtualOperationsOnTheFullType) {
    auto* owner = TLBase::Create<TLLoggingShape>(nullptr, &draft, QString());
    EXPECT_EQ(eventLog, QStringList({"after construction"}));
    EXPECT_FALSE(owner->IsCreating());
    // The name provider saw the class of the object under construction.
    EXPECT_TRUE(owner->GetName().startsWith("LLoggingShape"));
    EXPECT_EQ(&owner->ClassType(), &TLClass::Of<TLLoggingShape>());

    // A new child joins its owner while it is created; the owner's bounds take its own rectangle.
    eventLog.clear();
    TLBase::Create<TLShape>(owner, &draft, QString());
    EXPECT_EQ(eventLog, QStringList({"own rect"}));
    EXPECT_EQ(owner->GetBoundsRect(), (TRect{10, 10, 20, 20}));
    owner->Free();
}

TEST_F(BaseTest, FreeRunsTheTeardownWithTheFullType) {
    auto* shape = TLBase::Create<TLLoggingShape>(nullptr, &draft, QString());
    eventLog.clear();
    shape->Free();
    EXPECT_EQ(eventLog, QStringList({"teardown"}));
}

TEST_F(BaseTest, FailedCreationFreesTheHalfBuiltObject) {
    TLShape* root = TLBase::Create<TLShape>(nullptr, &draft, QString());
    TLLoggingShape::failAfterConstruction = true;
    EXPECT_THROW(TLBase::Create<TLLoggingShape>(root, &draft, QStringLiteral("Broken")), std::runtime_error);
    EXPECT_TRUE(eventLog.contains("teardown"));
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("Broken"));

    TLLoggingShape::failAfterConstruction = false;
    auto failingInit = [](TLLoggingShape*) { throw std::runtime_error("init failed"); };
    EXPECT_THROW(TLBase::CreateWith<TLLoggingShape>(failingInit, root, &draft, QStringLiteral("Broken")),
                 std::runtime_error);
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("Broken"));
    root->Free();
}

TEST_F(BaseTest, FreeNotificationPartnersHearOfTheDestructionInOrder) {
    auto* object = TLBase::Create<TLBase>();
    auto* first = TLBase::Create<TLListener>(QStringLiteral("first"));
    auto* second = TLBase::Create<TLListener>(QStringLiteral("second"));
    object->FreeNotification(first);
    object->FreeNotification(second);
    object->FreeNotification(first); // at most once
    EXPECT_EQ(object->GetFreeNotifies().size(), 2);

    object->Free();
    EXPECT_EQ(eventLog, QStringList({"first", "second"}));
    first->Free();
    second->Free();
}

TEST_F(BaseTest, APartnerMayChangeTheListWhileItIsNotified) {
    auto* object = TLBase::Create<TLBase>();
    auto* first = TLBase::Create<TLListener>(QStringLiteral("first"));
    auto* second = TLBase::Create<TLListener>(QStringLiteral("second"));
    auto* third = TLBase::Create<TLListener>(QStringLiteral("third"));
    for (TLBase* partner :
         {static_cast<TLBase*>(first), static_cast<TLBase*>(second), static_cast<TLBase*>(third)})
        object->FreeNotification(partner);
    first->removeOnNotify = second; // the first takes the second off the list

    object->Free();
    EXPECT_EQ(eventLog, QStringList({"first", "third"}));
    first->Free();
    second->Free();
    third->Free();
}

TEST_F(BaseTest, NotificationRemovesTheDestroyedPartner) {
    auto* object = TLBase::Create<TLBase>();
    auto* partner = TLBase::Create<TLBase>();
    partner->FreeNotification(object);
    object->FreeNotification(partner);
    object->Free(); // partner hears of it and forgets the object
    EXPECT_TRUE(partner->GetFreeNotifies().isEmpty());
    partner->Free();
}

// A.AttachTo(B) while A is free and B is attached to C.
TEST_F(BaseTest, AttachToTakesThePartnerFromItsOldPartnerInEventOrder) {
    auto* a = TLBase::Create<TLBaseShape>(nullptr);
    auto* b = TLBase::Create<TLBaseShape>(nullptr);
    auto* c = TLBase::Create<TLBaseShape>(nullptr);
    b->AttachTo(c);
    logEvents(a, "A");
    logEvents(b, "B");
    logEvents(c, "C");

    a->AttachTo(b);
    EXPECT_EQ(a->GetPartner(), b);
    EXPECT_EQ(b->GetPartner(), a);
    EXPECT_FALSE(c->IsAttached());
    EXPECT_EQ(eventLog, QStringList({"detach A", "detach C", "detach B", "attach B", "attach A"}));
    for (TLBaseShape* shape : {a, b, c})
        shape->Free();
}

TEST_F(BaseTest, DetachFromActsOnlyForThePartnerItNames) {
    auto* a = TLBase::Create<TLBaseShape>(nullptr);
    auto* b = TLBase::Create<TLBaseShape>(nullptr);
    auto* stranger = TLBase::Create<TLBaseShape>(nullptr);
    a->AttachTo(b);

    a->DetachFrom(stranger);
    EXPECT_EQ(a->GetPartner(), b);
    EXPECT_EQ(b->GetPartner(), a);

    a->DetachFrom(b);
    EXPECT_FALSE(a->IsAttached());
    EXPECT_FALSE(b->IsAttached());

    a->AttachTo(b);
    b->DetachFrom(nullptr); // empty: whatever the partner is
    EXPECT_FALSE(a->IsAttached());
    EXPECT_FALSE(b->IsAttached());
    for (TLBaseShape* shape : {a, b, stranger})
        shape->Free();
}

TEST_F(BaseTest, APartnerThatRefusesLeavesNoOneSidedLink) {
    TLShape* root = TLBase::Create<TLShape>(nullptr, &draft, QString());
    auto* linkPoint = TLBase::Create<TLLinkPoint>(root, &draft, QString());
    auto* plainNode = TLBase::Create<TLNode>(nullptr);
    auto* endNode = TLBase::Create<TLRegisteredNode>(nullptr);
    logEvents(plainNode, "node");

    // A link point takes only the end node of a link line.
    plainNode->AttachTo(linkPoint);
    EXPECT_FALSE(plainNode->IsAttached());
    EXPECT_FALSE(linkPoint->IsAttached());
    EXPECT_FALSE(eventLog.contains("attach node"));

    endNode->AttachTo(linkPoint);
    plainNode->AttachTo(linkPoint);
    EXPECT_FALSE(plainNode->IsAttached());
    EXPECT_EQ(linkPoint->GetPartner(), endNode);
    EXPECT_EQ(endNode->GetPartner(), linkPoint);
    EXPECT_EQ(endNode->GetLinkPoint(), linkPoint);

    // The end node ignores partners of other classes altogether.
    endNode->AttachTo(plainNode);
    EXPECT_EQ(endNode->GetPartner(), linkPoint);

    plainNode->Free();
    endNode->Free();
    EXPECT_FALSE(linkPoint->IsAttached()); // freeing detached the partner
    root->Free();
}

TEST_F(BaseTest, FreeingAnAttachedObjectDetachesItsPartner) {
    auto* a = TLBase::Create<TLBaseShape>(nullptr);
    auto* b = TLBase::Create<TLBaseShape>(nullptr);
    a->AttachTo(b);
    logEvents(b, "B");
    a->Free();
    EXPECT_FALSE(b->IsAttached());
    EXPECT_EQ(eventLog, QStringList({"detach B"}));
    b->Free();
}

TEST_F(BaseTest, InterfaceQueries) {
    struct Marker {
        virtual ~Marker() = default;
    };
    auto* plain = TLBase::Create<TLBase>();
    EXPECT_FALSE(plain->SupportsInterface<Marker>());
    EXPECT_FALSE(plain->SupportsInterface(TLInterfaceId::Of<Marker>()));
    EXPECT_TRUE(plain->SupportsInterface(TLInterfaceId::Of<ILBase>()));
    EXPECT_EQ(Supports<ILBase>(plain), static_cast<ILBase*>(plain));
    plain->Free();
}

} // namespace

#include "Base_test.moc"
