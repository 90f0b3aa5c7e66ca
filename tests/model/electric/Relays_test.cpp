// Relays and their contacts: the partner rules and part numbers, the contact switching in its own step,
// and the delays of the time relays counted on a test clock.

#include "model/electric/Contacts.h"
#include "model/electric/Relays.h"
#include "tests/model/electric/ElectricTestEnvironment.h"
#include "tests/support/model/TestElements.h"

#include <QRegularExpression>

namespace {

// A coil whose energised state the test sets through unwired terminals (its GRAFCET value), with a
// normally open and a normally closed contact.
template <class Relay, class Contact> class RelayBench : public ElectricTest {
protected:
    // Both contacts get an empty label, so the number they show later can come only from the
    // relay. Each has one closed state: hidden at rest for the normally open contact, showing at
    // rest for the normally closed one.
    void SetUp() override {
        label(relay, "K1");
        label(normallyOpen, QString());
        label(normallyClosed, QString());
        state(normallyOpen, false, true);
        state(normallyClosed, true, true);
        normallyOpen->AttachTo(relay);
        normallyClosed->AttachTo(relay);
        prepare({relay, normallyOpen, normallyClosed});
        // A step at rest settles the contacts, so every test begins with active values that agree
        // with a coil that is off.
        step(false);
    }

    // One step of the coil with the given energised state, then of its contacts.
    void step(bool energised) {
        // The coil has to be stepped before its contacts. It hands them the operated value, which
        // they turn into their states in their own step; the other way round they would lag one
        // step behind.
        relay->SetBoolValue(energised);
        relay->Simulate();
        normallyOpen->Simulate();
        normallyClosed->Simulate();
    }

    // Whether the contacts are switched; checks that both agree.
    bool switched() {
        // The two contacts must be in opposite positions at any time, so equal values mean that
        // one of them missed its step. The check only records the failure, and the normally open
        // contact's value is returned all the same.
        EXPECT_NE(normallyOpen->GetActive(), normallyClosed->GetActive());
        return normallyOpen->GetActive();
    }

    // These initialisers run when the fixture is constructed, before any SetUp. TwoSeconds relies
    // on that: it works on the relay before it calls the SetUp of this bench.
    Relay* relay = this->template element<Relay>();
    Contact* normallyOpen = this->template element<Contact>();
    Contact* normallyClosed = this->template element<Contact>();
};

using PlainRelay = RelayBench<TLRelay, TLContact>;

} // namespace

TEST_F(PlainRelay, SwitchesBothContactsInTheirStepAfterTheCoil) {
    EXPECT_FALSE(switched());
    // The coil and the contacts are stepped by hand here instead of through step(), to look at the
    // moment in between, when the contact is operated but its states have not yet followed.
    relay->SetBoolValue(true);
    relay->Simulate();
    EXPECT_TRUE(normallyOpen->GetOperated());
    EXPECT_FALSE(normallyOpen->GetActive()) << "the states follow in the contact's own step";
    normallyOpen->Simulate();
    normallyClosed->Simulate();
    EXPECT_TRUE(switched());
    step(false);
    EXPECT_FALSE(switched());
}

TEST_F(PlainRelay, ContactsShowTheRelaysPartNumberAndXxOnceUnlinked) {
    EXPECT_EQ(normallyOpen->GetPartNumber(), "K1");
    EXPECT_EQ(normallyOpen->GetRelay(), relay);
    relay->SetPartNumber("K5");
    EXPECT_EQ(normallyClosed->GetPartNumber(), "K5");
    // Here the relay lets go of one contact. That contact loses the number it had borrowed, while
    // the relay keeps its own.
    relay->Detach(normallyOpen);
    EXPECT_EQ(normallyOpen->GetPartNumber(), "xx");
    EXPECT_EQ(relay->GetPartNumber(), "K5");
}

TEST_F(PlainRelay, ASecondRelayReplacesTheFirst) {
    auto* other = element<TLRelay>();
    label(other, "K2");
    // The contact still belongs to the first relay. Attaching it to another moves it, so the old
    // relay must no longer list it and the number changes from K1 to K2.
    normallyOpen->AttachTo(other);
    EXPECT_EQ(normallyOpen->GetRelay(), other);
    EXPECT_FALSE(relay->HasPartner(normallyOpen));
    EXPECT_EQ(normallyOpen->GetPartNumber(), "K2");
}

TEST_F(PlainRelay, EachContactKindAcceptsOnlyItsRelayKind) {
    auto* lagRelay = element<TLResponseLagRelay>();
    auto* lagContact = element<TLResponseLagContact>();
    auto* delayedContact = element<TLTimeDelayedContact>();
    auto* pressureContact = element<TLPressureSwitchContact>();
    // Three foreign contact kinds try the plain relay, then a plain and a time-delayed contact try
    // the lag relay. Only the last pairing, lag contact with lag relay, is a match.
    for (TLZelElement* contact : QList<TLZelElement*>{lagContact, delayedContact, pressureContact})
        contact->AttachTo(relay);
    // This contact is already linked to the plain relay. The refused attempt must leave that link
    // alone, which the partner list below confirms.
    normallyOpen->AttachTo(lagRelay);
    delayedContact->AttachTo(lagRelay);
    lagContact->AttachTo(lagRelay);
    EXPECT_EQ(relay->GetPartners(), (QList<TLZelElement*>{normallyOpen, normallyClosed}));
    EXPECT_EQ(lagRelay->GetPartners(), QList<TLZelElement*>{lagContact});
}

TEST_F(PlainRelay, TellsAnOutputChannelButRefusesAnInputChannel) {
    auto* output = element<TLTestIOChannel>();
    auto* input = element<TLTestIOChannel>();
    // The direction is set before the channel is attached, since the partner rule looks at it at
    // that moment.
    input->input = true;
    relay->AttachTo(output);
    relay->AttachTo(input);
    EXPECT_TRUE(relay->HasPartner(output));
    EXPECT_FALSE(relay->HasPartner(input));
    EXPECT_EQ(relay->GetIOBlockPart(), output);
}

TEST_F(PlainRelay, AContactReadWithoutItsRelayShowsXx) {
    const QString text = normallyOpen->SaveToString();
    EXPECT_TRUE(text.contains("#Relay = "));
    QString unlinked = text;
    // Removes the whole link line, including its line break, so the contact is read with no
    // reference at all. Its label was saved while it showed K1, so xx has to be put there on
    // reading.
    unlinked.remove(QRegularExpression("  #Relay = [^\\r]*\\r\\n"));
    const TLOwned<TLHelpShape> root = readAfresh(unlinked);
    ASSERT_EQ(root->ChildCount(), 1);
    auto* contact = qobject_cast<TLContact*>(root->GetChild(0));
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->GetPartNumber(), "xx");
    EXPECT_EQ(contact->GetPathNumber(), 1);
}

TEST_F(PlainRelay, AContactReadWithItsRelayIsLinkedAgainAndShowsItsNumber) {
    // The relay's text comes first, which makes it child 0 and the contact child 1.
    const QString text = relay->SaveToString() + normallyOpen->SaveToString();
    const TLOwned<TLHelpShape> root = readAfresh(text);
    ASSERT_EQ(root->ChildCount(), 2);
    auto* contact = qobject_cast<TLContact*>(root->GetChild(1));
    ASSERT_TRUE(contact);
    // The link has to lead to the relay read along with the contact, not to the fixture's relay,
    // which still exists under the same name.
    EXPECT_EQ(contact->GetRelay(), root->GetChild(0));
    EXPECT_EQ(contact->GetPartNumber(), "K1");
}

// --- Delays ---

using ResponseLag = RelayBench<TLResponseLagRelay, TLResponseLagContact>;
using TimeDelayed = RelayBench<TLTimeDelayedRelay, TLTimeDelayedContact>;

TEST_F(ResponseLag, WithDelayZeroOperatesExactlyWhileEnergised) {
    // The count child is what holds a delay, so this relay has one with the value 0; the next test
    // covers a relay without any.
    element<TLCount>(relay);
    relay->SetDelay(0);
    // The count was added after SetUp had prepared the relay, so the relay is prepared again.
    prepare({relay});
    // The sequence holds a repeated energised step, a drop, a new start and a second drop. With no
    // delay the contacts must match the coil in the same step each time.
    for (const bool energised : {true, true, false, true, false}) {
        step(energised);
        EXPECT_EQ(switched(), energised);
    }
}

TEST_F(ElectricTest, ATimeRelayWithoutCountHasDelayZeroAndStepsAsWithIt) {
    auto* relay = element<TLResponseLagRelay>();
    // Without a count child there is nowhere to keep the 5, so the delay still reads as 0.
    relay->SetDelay(5);
    EXPECT_EQ(relay->GetDelay(), 0.0);
    EXPECT_EQ(relay->GetCount(), nullptr);
    auto* contact = element<TLResponseLagContact>();
    contact->AttachTo(relay);
    auto* delayed = element<TLTimeDelayedRelay>();
    auto* delayedContact = element<TLTimeDelayedContact>();
    delayedContact->AttachTo(delayed);
    // The contacts are left out and never stepped, as the checks below read only the operated
    // value that the relays give them.
    prepare({relay, delayed});
    relay->SetBoolValue(true);
    delayed->SetBoolValue(true);
    relay->Simulate();
    delayed->Simulate();
    EXPECT_TRUE(contact->GetOperated());
    EXPECT_TRUE(delayedContact->GetOperated());
    // This relay drops in the first step without current. With a delay of 2 s it drops one step
    // after the delay has run out, as the tests further down show.
    delayed->SetBoolValue(false);
    delayed->Simulate();
    EXPECT_FALSE(delayedContact->GetOperated()) << "a delay of 0 has run out in the energised step";
}

// Time relays with a count child of Delay 2 s on the test clock.
template <class Bench> class TwoSeconds : public Bench {
protected:
    // The order matters: the clock is replaced first, then the count and its delay are set, and
    // only then does the bench prepare the relay and take its first step. The names need this->
    // because Bench is a template parameter, whose members are not looked up otherwise.
    void SetUp() override {
        this->useTestClock();
        count = this->template element<TLCount>(this->relay);
        // The negative value is tried first, so that the delay of 2 set after it is the one that
        // stays for the tests.
        this->relay->SetDelay(-1);
        EXPECT_EQ(this->relay->GetDelay(), 0.0) << "a negative delay becomes 0";
        this->relay->SetDelay(2);
        Bench::SetUp();
    }

    // A step at the given clock time in milliseconds.
    void stepAt(qint64 milliseconds, bool energised) {
        // The clock is set before the step, because the relay reads it while it steps.
        this->now = milliseconds;
        this->step(energised);
    }

    TLCount* count = nullptr;
};

using ResponseLagTwoSeconds = TwoSeconds<ResponseLag>;
using TimeDelayedTwoSeconds = TwoSeconds<TimeDelayed>;

TEST_F(ResponseLagTwoSeconds, OperatesOnceEnergisedForTheDelayAndDropsAtOnce) {
    EXPECT_EQ(relay->GetCount(), count);
    stepAt(0, true);
    EXPECT_FALSE(switched());
    // At 1999 ms one millisecond is missing; at 2000 ms the delay is complete, so the limit itself
    // counts. Switching off at 2100 takes no delay at all.
    stepAt(1999, true);
    EXPECT_FALSE(switched());
    stepAt(2000, true);
    EXPECT_TRUE(switched());
    stepAt(2100, false);
    EXPECT_FALSE(switched());
}

TEST_F(ResponseLagTwoSeconds, ABreakRestartsTheDelay) {
    stepAt(0, true);
    // The delay counts anew from this step without current, not from the step at 1600: at 3000
    // only 1500 ms have passed, and at 3500 exactly 2000, so the contacts switch then. Had the
    // break been ignored, they would have switched at 3000 already.
    stepAt(1500, false);
    stepAt(1600, true);
    stepAt(3000, true);
    EXPECT_FALSE(switched());
    stepAt(3500, true);
    EXPECT_TRUE(switched());
}

TEST_F(TimeDelayedTwoSeconds, OperatesAtOnceAndDropsTheStepAfterTheDelayRanOut) {
    // The delay counts from this last energised step at 0, so it ends at 2000 and not at 2100. The
    // contacts hear of it one step later, which is why the drop is seen only at 2100.
    stepAt(0, true);
    EXPECT_TRUE(switched());
    stepAt(100, false);
    EXPECT_TRUE(relay->GetDelayRunning());
    stepAt(1000, false);
    EXPECT_TRUE(switched());
    stepAt(2000, false);
    EXPECT_TRUE(switched()) << "the partners are told before the count ticks";
    EXPECT_FALSE(relay->GetDelayRunning());
    stepAt(2100, false);
    EXPECT_FALSE(switched());
}

TEST_F(TimeDelayedTwoSeconds, ReenergisingDuringTheDelayKeepsItOperatedAndRestartsTheDelay) {
    stepAt(0, true);
    stepAt(1500, false);
    // This energised step starts the delay again: 3500 - 1600 = 1900 ms is still too short, 3600
    // completes it, and the step at 3700 drops the contacts. Counted from 0, the delay would have
    // ended before 3500.
    stepAt(1600, true);
    EXPECT_TRUE(switched());
    stepAt(1700, false);
    stepAt(3500, false);
    EXPECT_TRUE(switched()) << "the delay restarted at the step that saw the coil energised";
    stepAt(3600, false);
    EXPECT_TRUE(switched());
    EXPECT_FALSE(relay->GetDelayRunning());
    stepAt(3700, false);
    EXPECT_FALSE(switched());
}

TEST_F(TimeDelayedTwoSeconds, ResetClearsARunningDelay) {
    stepAt(0, true);
    stepAt(100, false);
    // The two steps before leave a delay running. Preparing alone has to clear it, with no further
    // step and no change of the clock.
    prepare({relay});
    EXPECT_FALSE(relay->GetDelayRunning());
}

TEST_F(TimeDelayedTwoSeconds, DeletingTheCountLeavesNoDanglingPointer) {
    // The relay has to forget its count when that is deleted from outside; the steps that follow
    // would otherwise use a freed object.
    count->Free();
    EXPECT_EQ(relay->GetCount(), nullptr);
    EXPECT_EQ(relay->GetDelay(), 0.0);
    stepAt(0, true);
    stepAt(100, false);
    // At 200 ms a delay of 2 s would still hold the contacts, so their drop here shows that the
    // deleted count no longer has any effect.
    stepAt(200, false);
    EXPECT_FALSE(switched()) << "steps as with delay 0";
    // A new count made under the relay is taken up by itself, without a call that hands it over.
    auto* replacement = element<TLCount>(relay);
    EXPECT_EQ(relay->GetCount(), replacement);
}
