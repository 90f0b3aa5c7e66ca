// The framework object: two-phase creation and freeing, free notification, and the attach protocol of
// partners.

#include "cad/core/Base.h"
#include "cad/core/ClassList.h"
#include "cad/core/Node.h"
#include "cad/links/LinkPoint.h"
#include "tests/support/cad/FakeDraft.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// Kept outside the fixture because shapes and listeners write to it from virtual calls that have
// no access to the test object. SetUp empties it, and tests clear it again after their own
// preparations.
QStringList eventLog;

} // namespace

// Logs its construction steps and the virtual calls that reach it while it is created and freed.
class TLLoggingShape : public TLShape {
    Q_OBJECT
public:
    TLLoggingShape(TLShape* owner, ILDraft* draft, const QString& name) : TLShape(owner, draft, name) {}

    // The log entry shows when bounds are computed from the own rectangle; the fixed values let a
    // test recognise that rectangle in the result.
    TRect GetOwnRect() const override {
        eventLog << QStringLiteral("own rect");
        return {10, 10, 20, 20};
    }

    // Static because it has to be set before the object exists: AfterConstruction reads it while
    // Create is still running.
    inline static bool failAfterConstruction = false;

protected:
    // The creating flag must still be set at this point. A wrong state logs a different text, so
    // the comparison of the whole log fails without a separate check.
    void AfterConstruction() override {
        TLShape::AfterConstruction();
        eventLog << (IsCreating() ? QStringLiteral("after construction")
                                  : QStringLiteral("created too early"));
        if (failAfterConstruction)
            throw std::runtime_error("failed");
    }
    // Logged before the inherited step and with the flag read at that moment, so the entry tells
    // both that the override was reached and that the object already counted as being destroyed.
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

    // The list is changed in the middle of the notifying object's walk over it. The inherited call
    // comes last and makes this object forget the one being destroyed.
    void Notification(TLBase* object) override {
        eventLog << m_tag;
        if (removeOnNotify)
            object->RemoveFreeNotification(removeOnNotify);
        TLBase::Notification(object);
    }

    // The partner to take off the notifying object's list; empty leaves the list alone.
    TLBase* removeOnNotify = nullptr;

private:
    QString m_tag;
};

// Its teardown fails, before or after the inherited step has told the partners, with a standard exception
// or with anything else.
class TLFailingTeardown : public TLBase {
    Q_OBJECT
public:
    // Both switches are read during the teardown, so a test sets them between Create and Free.
    bool tellsPartnersFirst = false;
    bool throwsStandard = true;

protected:
    // Leaves by an exception on both paths. With tellsPartnersFirst off the inherited step is not
    // reached from here, so the partners can hear of the destruction only if Free sees to it.
    void BeforeDestruction() override {
        if (tellsPartnersFirst)
            TLBase::BeforeDestruction();
        if (throwsStandard)
            throw std::runtime_error("teardown failed");
        // An int carries no message, so the expected warning for this case ends after "failed"
        // with no colon and reason.
        throw 42;
    }
};

namespace {

// Global because the Qt message handler is a plain function and cannot carry a pointer to the
// test.
QStringList warnings;

// While this handler is installed, messages of other types are dropped and not passed on.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg)
        warnings << message;
}

class BaseTest : public testing::Test {
protected:
    void SetUp() override {
        // Log and flag outlive a single test, so each test starts by putting both back.
        eventLog.clear();
        TLLoggingShape::failAfterConstruction = false;
    }

    // Logs attach and detach events of shape under tag.
    static void logEvents(TLBaseShape* shape, const QString& tag) {
        // The tag is captured by value, since the handlers run long after this call has returned.
        // Tests call this after their preparatory attaches when those should stay out of the log.
        shape->OnAttach = [tag](TLBaseShape*) { eventLog << QStringLiteral("attach ") + tag; };
        shape->OnDetach = [tag](TLBaseShape*) { eventLog << QStringLiteral("detach ") + tag; };
    }

    FakeDraft draft;
};

TEST_F(BaseTest, CreationRunsVirtualOperationsOnTheFullType) {
    const TLOwned<TLLoggingShape> owner = CreateOwned<TLLoggingShape>(nullptr, &draft, QString());
    // One entry only: creating a shape without an owner does not ask for its own rectangle.
    EXPECT_EQ(eventLog, QStringList({"after construction"}));
    EXPECT_FALSE(owner->IsCreating());
    // The name provider saw the class of the object under construction.
    EXPECT_TRUE(owner->GetName().startsWith("LLoggingShape"));
    EXPECT_EQ(&owner->ClassType(), &TLClass::Of<TLLoggingShape>());

    // A new child joins its owner while it is created; the owner's bounds take its own rectangle.
    eventLog.clear();
    // The child is a plain TLShape and writes nothing to the log, so the entry expected next comes
    // from the owner.
    TLBase::Create<TLShape>(owner.get(), &draft, QString());
    EXPECT_EQ(eventLog, QStringList({"own rect"}));
    EXPECT_EQ(owner->GetBoundsRect(), (TRect{10, 10, 20, 20}));
}

TEST_F(BaseTest, FreeRunsTheTeardownWithTheFullType) {
    // Held by a raw pointer because the test itself frees it; an owning holder would free it a
    // second time.
    auto* shape = TLBase::Create<TLLoggingShape>(nullptr, &draft, QString());
    eventLog.clear();
    shape->Free();
    EXPECT_EQ(eventLog, QStringList({"teardown"}));
}

TEST_F(BaseTest, FailedCreationFreesTheHalfBuiltObject) {
    const TLOwned<TLShape> rootOwner = CreateOwned<TLShape>(nullptr, &draft, QString());
    TLShape* root = rootOwner.get();
    TLLoggingShape::failAfterConstruction = true;
    // The failure comes late, when the shape could already have joined root and taken its name.
    // The checks below show that neither trace remains and that the teardown ran on the half-built
    // object.
    EXPECT_THROW(TLBase::Create<TLLoggingShape>(root, &draft, QStringLiteral("Broken")), std::runtime_error);
    EXPECT_TRUE(eventLog.contains("teardown"));
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("Broken"));

    // Switched off so that the second failure comes from the init function and not from
    // AfterConstruction. Reusing the name "Broken" also depends on the first attempt having
    // released it.
    TLLoggingShape::failAfterConstruction = false;
    auto failingInit = [](TLLoggingShape*) { throw std::runtime_error("init failed"); };
    EXPECT_THROW(TLBase::CreateWith<TLLoggingShape>(failingInit, root, &draft, QStringLiteral("Broken")),
                 std::runtime_error);
    EXPECT_EQ(root->ChildCount(), 0);
    EXPECT_FALSE(TLShapeNameProvider::Instance().IsInUse("Broken"));
}

TEST_F(BaseTest, FreeNotificationPartnersHearOfTheDestructionInOrder) {
    // Freed by the test, while the listeners are owned and outlive it, so they are still there to
    // be told.
    auto* object = TLBase::Create<TLBase>();
    const TLOwned<TLListener> first = CreateOwned<TLListener>(QStringLiteral("first"));
    const TLOwned<TLListener> second = CreateOwned<TLListener>(QStringLiteral("second"));
    object->FreeNotification(first.get());
    object->FreeNotification(second.get());
    object->FreeNotification(first.get()); // at most once
    EXPECT_EQ(object->GetFreeNotifies().size(), 2);

    object->Free();
    EXPECT_EQ(eventLog, QStringList({"first", "second"}));
}

TEST_F(BaseTest, APartnerMayChangeTheListWhileItIsNotified) {
    auto* object = TLBase::Create<TLBase>();
    const TLOwned<TLListener> first = CreateOwned<TLListener>(QStringLiteral("first"));
    const TLOwned<TLListener> second = CreateOwned<TLListener>(QStringLiteral("second"));
    const TLOwned<TLListener> third = CreateOwned<TLListener>(QStringLiteral("third"));
    for (TLListener* partner : {first.get(), second.get(), third.get()})
        object->FreeNotification(partner);
    // The list is [first, second, third] when the free begins. The second is removed before its
    // turn and must not be told, and the third must not be skipped because the list became
    // shorter.
    first->removeOnNotify = second.get(); // the first takes the second off the list

    object->Free();
    EXPECT_EQ(eventLog, QStringList({"first", "third"}));
}

TEST_F(BaseTest, NotificationRemovesTheDestroyedPartner) {
    auto* object = TLBase::Create<TLBase>();
    const TLOwned<TLBase> partner = CreateOwned<TLBase>();
    // Each registers with the other. If the partner kept its entry, it would hold a pointer to a
    // freed object when its own destruction at the end of the test tells its partners.
    partner->FreeNotification(object);
    object->FreeNotification(partner.get());
    object->Free(); // partner hears of it and forgets the object
    EXPECT_TRUE(partner->GetFreeNotifies().isEmpty());
}

// A.AttachTo(B) while A is free and B is attached to C.
TEST_F(BaseTest, AttachToTakesThePartnerFromItsOldPartnerInEventOrder) {
    const TLOwned<TLBaseShape> aOwner = CreateOwned<TLBaseShape>(nullptr);
    const TLOwned<TLBaseShape> bOwner = CreateOwned<TLBaseShape>(nullptr);
    const TLOwned<TLBaseShape> cOwner = CreateOwned<TLBaseShape>(nullptr);
    TLBaseShape* a = aOwner.get();
    TLBaseShape* b = bOwner.get();
    TLBaseShape* c = cOwner.get();
    b->AttachTo(c);
    // The handlers are set after B and C are joined, so the log holds only what the next attach
    // causes.
    logEvents(a, "A");
    logEvents(b, "B");
    logEvents(c, "C");

    a->AttachTo(b);
    EXPECT_EQ(a->GetPartner(), b);
    EXPECT_EQ(b->GetPartner(), a);
    EXPECT_FALSE(c->IsAttached());
    // A reports a detach although it had no partner. Both old links are gone before the first
    // attach event, and B, the partner, reports its attach before A, which asked for it.
    EXPECT_EQ(eventLog, QStringList({"detach A", "detach C", "detach B", "attach B", "attach A"}));
}

TEST_F(BaseTest, DetachFromActsOnlyForThePartnerItNames) {
    const TLOwned<TLBaseShape> aOwner = CreateOwned<TLBaseShape>(nullptr);
    const TLOwned<TLBaseShape> bOwner = CreateOwned<TLBaseShape>(nullptr);
    const TLOwned<TLBaseShape> stranger = CreateOwned<TLBaseShape>(nullptr);
    TLBaseShape* a = aOwner.get();
    TLBaseShape* b = bOwner.get();
    a->AttachTo(b);

    // A name that does not match the partner changes neither side.
    a->DetachFrom(stranger.get());
    EXPECT_EQ(a->GetPartner(), b);
    EXPECT_EQ(b->GetPartner(), a);

    a->DetachFrom(b);
    EXPECT_FALSE(a->IsAttached());
    EXPECT_FALSE(b->IsAttached());

    a->AttachTo(b);
    b->DetachFrom(nullptr); // empty: whatever the partner is
    EXPECT_FALSE(a->IsAttached());
    EXPECT_FALSE(b->IsAttached());
}

TEST_F(BaseTest, APartnerThatRefusesLeavesNoOneSidedLink) {
    const TLOwned<TLShape> root = CreateOwned<TLShape>(nullptr, &draft, QString());
    // Owned by root, so the raw pointer stays valid until the end of the test, also after both
    // nodes have been freed.
    auto* linkPoint = TLBase::Create<TLLinkPoint>(root.get(), &draft, QString());
    TLOwned<TLNode> plainOwner = CreateOwned<TLNode>(nullptr);
    TLOwned<TLRegisteredNode> endOwner = CreateOwned<TLRegisteredNode>(nullptr);
    TLNode* plainNode = plainOwner.get();
    TLRegisteredNode* endNode = endOwner.get();
    logEvents(plainNode, "node");

    // A link point takes only the end node of a link line.
    plainNode->AttachTo(linkPoint);
    // Both sides are checked, because a refusal by one partner could otherwise leave the other
    // pointing at it.
    EXPECT_FALSE(plainNode->IsAttached());
    EXPECT_FALSE(linkPoint->IsAttached());
    EXPECT_FALSE(eventLog.contains("attach node"));

    endNode->AttachTo(linkPoint);
    // The same refusal with the link point already taken: the newcomer must not push out the end
    // node on its way to being refused.
    plainNode->AttachTo(linkPoint);
    EXPECT_FALSE(plainNode->IsAttached());
    EXPECT_EQ(linkPoint->GetPartner(), endNode);
    EXPECT_EQ(endNode->GetPartner(), linkPoint);
    EXPECT_EQ(endNode->GetLinkPoint(), linkPoint);

    // The end node ignores partners of other classes altogether.
    endNode->AttachTo(plainNode);
    EXPECT_EQ(endNode->GetPartner(), linkPoint);

    // Freed before root, so that the link point is still alive to show the effect.
    plainOwner.reset();
    endOwner.reset();
    EXPECT_FALSE(linkPoint->IsAttached()); // freeing detached the partner
}

TEST_F(BaseTest, FreeingAnAttachedObjectDetachesItsPartner) {
    auto* a = TLBase::Create<TLBaseShape>(nullptr);
    const TLOwned<TLBaseShape> b = CreateOwned<TLBaseShape>(nullptr);
    a->AttachTo(b.get());
    // Only B has handlers, set after the attach, so a single detach entry means that B was told
    // once.
    logEvents(b.get(), "B");
    a->Free();
    EXPECT_FALSE(b->IsAttached());
    EXPECT_EQ(eventLog, QStringList({"detach B"}));
}

TEST_F(BaseTest, FreeingNeverThrowsAndStillDeletesAndTellsEveryPartner) {
    struct Case {
        const char* what;
        bool tellsPartnersFirst;
        bool throwsStandard;
        const char* warning;
    };
    // The inherited step is what tells the partners. The first and third cases fail before it, so
    // Free has to make up for it; the second fails after it, so Free must not tell them again.
    const Case cases[] = {
        {"fails before the inherited step", false, true, "Freeing TLFailingTeardown failed: teardown failed"},
        {"fails after the inherited step", true, true, "Freeing TLFailingTeardown failed: teardown failed"},
        {"fails with no standard exception", false, false, "Freeing TLFailingTeardown failed"},
    };
    for (const Case& c : cases) {
        eventLog.clear();
        warnings.clear();
        const TLOwned<TLListener> first = CreateOwned<TLListener>(QStringLiteral("first"));
        const TLOwned<TLListener> second = CreateOwned<TLListener>(QStringLiteral("second"));
        auto* object = TLBase::Create<TLFailingTeardown>();
        object->tellsPartnersFirst = c.tellsPartnersFirst;
        object->throwsStandard = c.throwsStandard;
        object->FreeNotification(first.get());
        object->FreeNotification(second.get());
        // Registers the opposite direction as well, so that the first listener has an entry for
        // the object which must be gone after the free.
        first->FreeNotification(object);
        bool deleted = false;
        // QObject emits destroyed from its destructor, so the flag proves that the object was
        // really deleted in spite of the failed teardown.
        QObject::connect(object, &QObject::destroyed, [&deleted] { deleted = true; });

        // Installed only around Free, so that warnings from the preparation or from freeing the
        // listeners do not get into the comparison. EXPECT_NO_THROW catches an exception, so the
        // old handler is put back in that case too.
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        EXPECT_NO_THROW(object->Free()) << c.what;
        qInstallMessageHandler(previous);

        EXPECT_TRUE(deleted) << c.what;
        EXPECT_EQ(eventLog, QStringList({"first", "second"})) << c.what; // each told once
        EXPECT_TRUE(first->GetFreeNotifies().isEmpty()) << c.what;       // no pointer to the freed object
        EXPECT_EQ(warnings, QStringList{QString::fromLatin1(c.warning)}) << c.what;
    }
}

TEST_F(BaseTest, InterfaceQueries) {
    // A type local to this test, which TLBase cannot implement, so both forms of the query have to
    // answer no.
    struct Marker {
        virtual ~Marker() = default;
    };
    const TLOwned<TLBase> plain = CreateOwned<TLBase>();
    EXPECT_FALSE(plain->SupportsInterface<Marker>());
    EXPECT_FALSE(plain->SupportsInterface(TLInterfaceId::Of<Marker>()));
    EXPECT_TRUE(plain->SupportsInterface(TLInterfaceId::Of<ILBase>()));
    // Compares with the static cast because the interface part may lie at another address than the
    // object itself.
    EXPECT_EQ(Supports<ILBase>(plain.get()), static_cast<ILBase*>(plain.get()));
}

// Creating and freeing off the GUI thread is a fault of the caller that a debug build stops at.
TEST(GuiThreadDeathTest, TheShapeModelStopsADebugBuildOffTheGuiThread) {
    // In this style the death test starts the test program afresh for the statement instead of
    // only forking, which suits code that uses threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto onAnotherThread = [](auto work) {
        std::thread worker(work);
        // Destroying a thread that was not joined would end the program by itself. The join also
        // keeps the captured object alive while the work runs.
        worker.join();
    };
    // A release build runs the statements and checks nothing.
    EXPECT_DEBUG_DEATH(onAnotherThread([] { CreateOwned<TLBase>(); }), "GUI thread");
    // Created on the test's own thread, so only the freeing happens on the wrong one. In a debug
    // build the statement runs in the child process, and this process still frees its object at
    // the end of the test.
    TLOwned<TLBase> object = CreateOwned<TLBase>();
    EXPECT_DEBUG_DEATH(onAnotherThread([&object] { object.reset(); }), "GUI thread");
}

} // namespace

#include "Base_test.moc"
