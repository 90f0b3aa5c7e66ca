// Relay interlocks drawn from the shipped library as a trainer draws them, opened as the program opens
// files and run step by step with the mouse: two relays K1 and K2 whose coil paths each run through a
// break contact of the other and whose make contacts light H1 and H2. Closed in one step, by a main switch
// or by both buttons latched at once, exactly one relay pulls in (the first in the drawing) and stays; the
// same after a restart and after saving and opening; pressed one after the other, the first pressed wins
// and the other takes over when it is let go. A relay fed through another's make contact still pulls in
// one step after it.

#include "model/elements/ModelServices.h"
#include "tests/tools/libtool/LibraryData.h"
#include "tests/tools/libtool/SampleRun.h"
#include "tools/libtool/SampleBuilder.h"

#include "model/electric/Loads.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/elements/MillisecondClock.h"

#include <QTemporaryDir>

namespace {

using Cad::ldBottom;
using Cad::ldRight;
using Cad::ldTop;

constexpr TEntryHandle supplyEntry = Entry::ElektrikVersorgungPlus24v;
constexpr TEntryHandle groundEntry = Entry::ElektrikVersorgungMasse0v;
constexpr TEntryHandle buttonEntry = Entry::ElektrikSchalterTasterSchliesser;
constexpr TEntryHandle lampEntry = Entry::ElektrikAusgaengeSignalleuchte;

// The relay kind of a drawing: the coil's entry and its contacts' entries; the on-delay relay pulls in
// only once its delay has run out on the relays' clock.
struct RelayKind {
    std::string name;
    TEntryHandle coil;
    TEntryHandle breakContact;
    TEntryHandle makeContact;
    bool delayed = false;
};

const RelayKind plainRelay{"Plain", Entry::ElektrikRelaisRelais, Entry::ElektrikRelaisKontaktOeffner,
                           Entry::ElektrikRelaisKontaktSchliesser};
const RelayKind onDelayRelay{"OnDelay", Entry::ElektrikRelaisRelaisAnzugsverzoegert,
                             Entry::ElektrikRelaisKontaktAnzugsverzoegertOeffner,
                             Entry::ElektrikRelaisKontaktAnzugsverzoegertSchliesser, true};
const RelayKind offDelayRelay{"OffDelay", Entry::ElektrikRelaisRelaisAbfallverzoegert,
                              Entry::ElektrikRelaisKontaktAbfallverzoegertOeffner,
                              Entry::ElektrikRelaisKontaktAbfallverzoegertSchliesser};

// The elements down a current path at x, the first one's top terminal at 20 mm, each 20 mm below the one
// above and wired to it; a supply above the first unless it is fed otherwise, and ground below the last.
void currentPath(TSampleBuilder& sample, double x, const QList<TLShape*>& elements, bool fed = false) {
    for (qsizetype i = 0; i < elements.size(); ++i) {
        TSampleBuilder::PlaceAt(elements[i], ldTop, x, 20 + 20 * double(i));
        if (i > 0)
            sample.Pipe(TSampleBuilder::Port(elements[i - 1], ldBottom),
                        TSampleBuilder::Port(elements[i], ldTop));
    }
    if (!fed) {
        TLShape* supply = sample.Drop(supplyEntry);
        sample.Pipe(TSampleBuilder::PlaceAt(supply, ldBottom, x, 8),
                    TSampleBuilder::Port(elements[0], ldTop));
    }
    TLShape* ground = sample.Drop(groundEntry);
    sample.Pipe(TSampleBuilder::Port(elements.last(), ldBottom),
                TSampleBuilder::PlaceAt(ground, ldTop, x, 20 * double(elements.size()) + 12));
}

// The interlock: S1 - K2's break contact - K1 and S2 - K1's break contact - K2, with a main switch Q0
// feeding both paths or each path fed by a supply of its own; K1's make contact lights H1, K2's H2. The
// relays come before their contacts in the drawing, or after them.
QByteArray interlockDrawing(const RelayKind& kind, bool mainSwitch, bool contactsFirst) {
    TSampleBuilder sample(ShippedManifest());
    QList<TLShape*> contacts;
    QList<TLShape*> relays;
    const auto dropRelays = [&] {
        relays = {sample.Drop(kind.coil, QStringLiteral("K1")), sample.Drop(kind.coil, QStringLiteral("K2"))};
    };
    const auto dropContacts = [&] {
        contacts = {sample.Drop(kind.breakContact), sample.Drop(kind.breakContact),
                    sample.Drop(kind.makeContact), sample.Drop(kind.makeContact)};
    };
    if (contactsFirst) {
        dropContacts();
        dropRelays();
    } else {
        dropRelays();
        dropContacts();
    }
    // contacts: K2's break contact in K1's path, K1's in K2's path, then K1's and K2's make contacts.
    contacts[0]->AttachTo(relays[1]);
    contacts[1]->AttachTo(relays[0]);
    contacts[2]->AttachTo(relays[0]);
    contacts[3]->AttachTo(relays[1]);
    TLShape* s1 = sample.Drop(buttonEntry, QStringLiteral("S1"));
    TLShape* s2 = sample.Drop(buttonEntry, QStringLiteral("S2"));
    currentPath(sample, 0, {s1, contacts[0], relays[0]}, mainSwitch);
    currentPath(sample, 30, {s2, contacts[1], relays[1]}, mainSwitch);
    currentPath(sample, 60, {contacts[2], sample.Drop(lampEntry, QStringLiteral("H1"))});
    currentPath(sample, 90, {contacts[3], sample.Drop(lampEntry, QStringLiteral("H2"))});
    if (mainSwitch) {
        TLShape* q0 = sample.Drop(Entry::ElektrikSchalterSchalterRastend, QStringLiteral("Q0"));
        TSampleBuilder::PlaceAt(q0, ldTop, -20, -20);
        TLShape* supply = sample.Drop(supplyEntry);
        sample.Pipe(TSampleBuilder::PlaceAt(supply, ldBottom, -20, -32), TSampleBuilder::Port(q0, ldTop));
        TLShape* junction = sample.Drop(Entry::ElektrikVerdrahtungAbzweig);
        TSampleBuilder::TurnLeft(junction, 3);
        TSampleBuilder::PlaceAt(junction, ldTop, 0, 4);
        sample.Pipe(TSampleBuilder::Port(q0, ldBottom), TSampleBuilder::Port(junction, ldTop));
        sample.Pipe(TSampleBuilder::Port(junction, ldBottom), TSampleBuilder::Port(s1, ldTop));
        sample.Pipe(TSampleBuilder::Port(junction, ldRight), TSampleBuilder::Port(s2, ldTop));
    }
    sample.SetTitle(QStringLiteral("Verriegelung"));
    return sample.Save();
}

// K1's make contact feeds K2's coil.
QByteArray sequenceDrawing() {
    TSampleBuilder sample(ShippedManifest());
    TLShape* k1 = sample.Drop(plainRelay.coil, QStringLiteral("K1"));
    TLShape* k2 = sample.Drop(plainRelay.coil, QStringLiteral("K2"));
    TLShape* contact = sample.Drop(plainRelay.makeContact);
    contact->AttachTo(k1);
    currentPath(sample, 0, {sample.Drop(buttonEntry, QStringLiteral("S1")), k1});
    currentPath(sample, 30, {contact, k2});
    return sample.Save();
}

class RelayInterlock : public SampleRun {
protected:
    void SetUp() override {
        SampleRun::SetUp();
        ModelServices().MillisecondClock = [this] { return m_now; };
    }
    void TearDown() override {
        if (document->GetManager())
            document->StopSimulation();
        ModelServices().MillisecondClock = {};
        SampleRun::TearDown();
    }

    // The drawing saved into a file of the test's folder and opened as the program opens files.
    void open(const QByteArray& drawing) {
        const QString path = m_folder.filePath(QStringLiteral("drawing.Zel2"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(drawing);
        file.close();
        document->LoadFromFile(path);
    }
    // The open drawing saved and opened again.
    void saveAndOpen() {
        const QString path = m_folder.filePath(QStringLiteral("saved.Zel2"));
        document->SaveToFile(path);
        document->LoadFromFile(path);
    }
    void start() { document->StartSimulation(); }
    void stop() { document->StopSimulation(); }
    // Advances the relays' clock.
    void wait(qint64 milliseconds) { m_now += milliseconds; }

    TLBaseRelay* relay(int number) const { return element<TLBaseRelay>(QStringLiteral("K%1").arg(number)); }
    bool energised(int number) const { return relay(number)->IsEnergised(); }
    // Energised, for an on-delay relay with its delay run out: its contacts operated.
    bool pulledIn(const RelayKind& kind, int number) const {
        return kind.delayed ? relay(number)->GetContactsOperated() : energised(number);
    }
    bool lit(int number) const {
        return element<TLSignalLamp>(QStringLiteral("H%1").arg(number))->IsEnergised();
    }
    TLShape* shape(const QString& partNumber) const { return element<TLSimulatableElement>(partNumber); }
    // A click with Shift on a push button latches it; another click lets it go.
    void latch(const QString& button) const {
        mouse(shape(button), true, Qt::ShiftModifier);
        mouse(shape(button), false, Qt::ShiftModifier);
    }
    // The mouse pressed on a push button and held, or let go.
    void press(const QString& button) const { mouse(shape(button), true); }
    void letGo(const QString& button) const { mouse(shape(button), false); }

    // Steps the closed interlock (its delay run out first for on-delay relays) for 300 steps: in no step
    // have both relays pulled in or are both lamps lit; from the first step one relay has pulled in and
    // stays so, its lamp lit from the third step on and the other's dark. Answers that relay's number, 0
    // when the steps broke a rule.
    int winnerOver300Steps(const RelayKind& kind) {
        if (kind.delayed) {
            steps(10);
            EXPECT_FALSE(pulledIn(kind, 1) || pulledIn(kind, 2) || lit(1) || lit(2)) << "within the delay";
            wait(static_cast<qint64>(qobject_cast<TLTimeRelay*>(relay(1))->GetDelay() * 1000));
        }
        int winner = 0;
        for (int step = 1; step <= 300; ++step) {
            steps(1);
            const bool k1 = pulledIn(kind, 1);
            const bool k2 = pulledIn(kind, 2);
            const int now = k1 && !k2 ? 1 : k2 && !k1 ? 2 : 0;
            if (now == 0 || (winner != 0 && now != winner) || (lit(1) && lit(2)) || lit(3 - now) ||
                (step >= 3 && !lit(now))) {
                ADD_FAILURE() << "step " << step << ": K1 " << k1 << ", K2 " << k2 << ", H1 " << lit(1)
                              << ", H2 " << lit(2);
                return 0;
            }
            winner = now;
        }
        return winner;
    }

private:
    QTemporaryDir m_folder;
    qint64 m_now = 0;
};

struct ClosingCase {
    std::string name;
    friend void PrintTo(const ClosingCase& closing, std::ostream* out) { *out << closing.name; }
    RelayKind kind;
    bool mainSwitch;
    bool contactsFirst;
};

class InterlockClosedInOneStep : public RelayInterlock, public testing::WithParamInterface<ClosingCase> {
protected:
    // Both paths closed between two steps: S1 and S2 latched, then Q0 closed, or both latched at once.
    void closeBoth() {
        if (GetParam().mainSwitch) {
            latch(QStringLiteral("S1"));
            latch(QStringLiteral("S2"));
            steps(5);
            EXPECT_FALSE(energised(1) || energised(2)) << "the main switch is open";
            mouse(shape(QStringLiteral("Q0")), true);
            mouse(shape(QStringLiteral("Q0")), false);
        } else {
            latch(QStringLiteral("S1"));
            latch(QStringLiteral("S2"));
        }
    }
};

TEST_P(InterlockClosedInOneStep, PullsInTheFirstRelayOnlyAlsoAfterARestartAndWhenOpenedAgain) {
    const ClosingCase& closing = GetParam();
    open(interlockDrawing(closing.kind, closing.mainSwitch, closing.contactsFirst));
    ASSERT_TRUE(relay(1) && relay(2));
    for (const char* run : {"first run", "after a stop and start", "saved and opened"}) {
        SCOPED_TRACE(run);
        if (std::string(run) == "saved and opened") {
            saveAndOpen();
            ASSERT_TRUE(relay(1) && relay(2));
        }
        start();
        steps(3);
        closeBoth();
        EXPECT_EQ(winnerOver300Steps(closing.kind), 1) << "K1 comes first in the drawing";
        stop();
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, InterlockClosedInOneStep,
                         testing::Values(ClosingCase{"MainSwitch", plainRelay, true, false},
                                         ClosingCase{"MainSwitchContactsFirst", plainRelay, true, true},
                                         ClosingCase{"BothLatched", plainRelay, false, false},
                                         ClosingCase{"BothLatchedContactsFirst", plainRelay, false, true},
                                         ClosingCase{"OnDelayMainSwitch", onDelayRelay, true, false},
                                         ClosingCase{"OnDelayContactsFirst", onDelayRelay, false, true},
                                         ClosingCase{"OffDelayMainSwitch", offDelayRelay, true, false},
                                         ClosingCase{"OffDelayContactsFirst", offDelayRelay, false, true}),
                         [](const testing::TestParamInfo<ClosingCase>& closing) {
                             return closing.param.kind.name + closing.param.name;
                         });

struct PressCase {
    std::string name;
    friend void PrintTo(const PressCase& pressing, std::ostream* out) { *out << pressing.name; }
    int first;
    bool contactsFirst;
};

class InterlockPressedInTurn : public RelayInterlock, public testing::WithParamInterface<PressCase> {};

// One mouse holds one button at most, and letting go of the mouse lets go of every button that is not
// latched: both buttons are latched with Shift, and a second click lets a latched button go.
TEST_P(InterlockPressedInTurn, TheFirstPressedWinsAndTheOtherTakesOverWhenItIsLetGo) {
    const int first = GetParam().first;
    const int second = 3 - first;
    const QString firstButton = QStringLiteral("S%1").arg(first);
    const QString secondButton = QStringLiteral("S%1").arg(second);
    open(interlockDrawing(plainRelay, false, GetParam().contactsFirst));
    ASSERT_TRUE(relay(1) && relay(2));
    start();
    steps(3);
    latch(firstButton);
    steps(10);
    EXPECT_TRUE(energised(first));
    EXPECT_TRUE(lit(first));
    latch(secondButton);
    for (int step = 0; step < 50; ++step) {
        steps(1);
        ASSERT_TRUE(energised(first) && !energised(second)) << "step " << step;
        ASSERT_TRUE(lit(first) && !lit(second)) << "step " << step;
    }
    latch(firstButton);
    steps(10);
    EXPECT_FALSE(energised(first));
    EXPECT_TRUE(energised(second)) << "takes over";
    EXPECT_TRUE(lit(second) && !lit(first));
    latch(secondButton);
    steps(10);
    EXPECT_FALSE(energised(1) || energised(2) || lit(1) || lit(2));
}

INSTANTIATE_TEST_SUITE_P(Buttons, InterlockPressedInTurn,
                         testing::Values(PressCase{"S1First", 1, false}, PressCase{"S2First", 2, false},
                                         PressCase{"S2FirstContactsFirst", 2, true}),
                         [](const testing::TestParamInfo<PressCase>& pressing) {
                             return pressing.param.name;
                         });

TEST_F(RelayInterlock, ARelayFedThroughAnotherOnesMakeContactPullsInOneStepAfterIt) {
    open(sequenceDrawing());
    ASSERT_TRUE(relay(1) && relay(2));
    start();
    steps(3);
    press(QStringLiteral("S1"));
    const int k1 = stepsUntil([this] { return energised(1); }, 10);
    EXPECT_EQ(k1, 1);
    EXPECT_FALSE(energised(2)) << "in K1's step";
    steps(1);
    EXPECT_TRUE(energised(2)) << "one step after K1";
    letGo(QStringLiteral("S1"));
    steps(1);
    EXPECT_FALSE(energised(1));
    EXPECT_TRUE(energised(2)) << "K1's contact opens in the step K1 drops";
    steps(1);
    EXPECT_FALSE(energised(2));
}

} // namespace
