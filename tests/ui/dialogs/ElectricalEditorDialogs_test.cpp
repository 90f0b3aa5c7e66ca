// The electrical element dialogs: each element opens its own dialog; the partner choosers list the right
// candidates and relink on Ok; the position switch's marker is recreated without moving; an element inside
// a group keeps its partner and marker; fields shown inexactly change nothing on an Ok alone.

#include "ElectricalDialogTestEnvironment.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/shapes/PolyShape.h"
#include "cad/widgets/FormatEdit.h"
#include "model/electric/Contacts.h"
#include "model/electric/ElectricalMarkers.h"
#include "model/electric/IOBlock.h"
#include "model/electric/Loads.h"
#include "model/electric/MagneticControlElement.h"
#include "model/electric/ProximitySwitch.h"
#include "model/electric/Relays.h"
#include "model/electric/Switches.h"
#include "model/electric/TerminalBlock.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/Counter.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/PressureValves.h"
#include "model/fluid/Valves.h"
#include "ui/dialogs/IOBlockEditorDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLocale>
#include <QSpinBox>
#include <optional>

namespace {

using ElectricalDialogs = ElectricalDialogTest;

// Works the electrical element dialogs the way a user does and then reads the elements back. A
// test builds elements on the fake draft, links them with AttachTo, opens the registered dialog
// with open, changes fields through pick or SetText and confirms with ok. Elements and links have
// to exist before open, because the dialog is loaded there and its choosers are checked against
// that state. Links are mostly checked from both partners, since a relink has to change the old
// partner as well as the new one. The entry "kein" stands for no partner in each chooser.
TEST_F(ElectricalDialogs, EveryElementOpensTheDialogItNamesWithItsCaption) {
    const struct {
        const TLClass* shapeClass;
        const char* dialogClass;
        const char* caption;
    } cases[] = {
        {&TLClass::Of<TLContact>(), "TContactPropertyEditorDialogForm", "Kontaktkonfigurator"},
        {&TLClass::Of<TLResponseLagContact>(), "TContactPropertyEditorDialogForm", "Kontaktkonfigurator"},
        {&TLClass::Of<TLTimeDelayedContact>(), "TContactPropertyEditorDialogForm", "Kontaktkonfigurator"},
        {&TLClass::Of<TLPressureSwitchContact>(), "TPressureSwitchContactPropertyEditorDialogForm",
         "Druckschalterkontaktkonfigurator"},
        {&TLClass::Of<TLSolenoid>(), "TSolenoidEditorDialogForm", "Magnetspulenkonfigurator"},
        {&TLClass::Of<TLSignalLamp>(), "TSignalLampEditorDialogForm", "Signallampenkonfigurator"},
        {&TLClass::Of<TLResponseLagRelay>(), "TRelayEditorDialogForm", "Relaiskonfigurator"},
        {&TLClass::Of<TLTimeDelayedRelay>(), "TRelayEditorDialogForm", "Relaiskonfigurator"},
        {&TLClass::Of<TLProximitySwitch>(), "TProximitySwitchEditorDialogForm",
         "Näherungsschalterkonfigurator"},
        {&TLClass::Of<TLTerminalBlock>(), "TTerminalBlockEditorDialogForm", "TerminalBlockEditorDialogForm"},
        {&TLClass::Of<TLPistonPositionSwitch>(), "TPistonPositionSwitchDialogEditorForm",
         "Grenztasterkonfigurator"},
        {&TLClass::Of<TLCylinderPositionSwitch>(), "TCylinderPositionSwitchDialogForm",
         "Zylinderschalterkonfigurator"},
        {&TLClass::Of<TLIOBlock>(), "TIOBlockEditorDialogForm", "IO-Interface-Konfigurator"},
    };
    // create casts to TLZelElement without a check, so a row may only name classes derived from
    // it. The dialog is opened as the common base form, which lets one call serve all rows; the
    // exact class is compared by name.
    for (const auto& c : cases) {
        TLZelElement* shape = create(*c.shapeClass, QStringLiteral("X1"));
        auto dialog = open<TPropertyEditorDialogForm>(shape);
        ASSERT_TRUE(dialog) << c.dialogClass;
        EXPECT_STREQ(dialog->metaObject()->className(), c.dialogClass);
        // The captions are decoded as UTF-8 because one of them, "Näherungsschalterkonfigurator",
        // holds an umlaut.
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.dialogClass;
    }
}

// --- Relay contacts ---

class ContactDialog : public ElectricalDialogTest {
protected:
    // These initialisers run after the base class is constructed, so the draft and the layer
    // already exist, but before SetUp. Two plain relays and one of each other kind let a test tell
    // a list of one class from a list of all relays.
    TLRelay* plain = labelled<TLRelay>("K1");
    TLResponseLagRelay* responseLag = labelled<TLResponseLagRelay>("K2");
    TLTimeDelayedRelay* timeDelayed = labelled<TLTimeDelayedRelay>("K3");
    TLRelay* secondPlain = labelled<TLRelay>("K4");
};

// A plain contact must list K1 and K4 but neither K2 nor K3; the other two kinds find exactly one
// relay each. The contacts of earlier passes stay on the layer and must not turn up in a list.
TEST_F(ContactDialog, EachContactKindListsOnlyTheRelaysOfItsOwnClass) {
    const struct {
        const char* kind;
        const TLClass* contactClass;
        QStringList expected;
    } cases[] = {
        {"plain", &TLClass::Of<TLContact>(), {"kein", "K1", "K4"}},
        {"response lag", &TLClass::Of<TLResponseLagContact>(), {"kein", "K2"}},
        {"time delayed", &TLClass::Of<TLTimeDelayedContact>(), {"kein", "K3"}},
    };
    for (const auto& c : cases) {
        auto dialog = open<TContactPropertyEditorDialogForm>(create(*c.contactClass, QStringLiteral("xx")));
        ASSERT_TRUE(dialog);
        EXPECT_EQ(items(dialog->RelayComboBox()), c.expected) << c.kind;
        // The new contact has no relay yet, so "kein" is selected, and the chooser is enabled
        // because the contact is not inside a group.
        EXPECT_EQ(dialog->RelayComboBox()->currentText(), "kein") << c.kind;
        EXPECT_TRUE(dialog->RelayComboBox()->isEnabled()) << c.kind;
    }
}

TEST_F(ContactDialog, OkRelinksToTheChosenRelayAndKeinUnlinksWithXx) {
    auto* contact = labelled<TLContact>("xx");
    contact->AttachTo(plain);
    // Attaching makes the contact show its relay's number in place of its own "xx". The later
    // checks for "K4" and "xx" rest on this.
    ASSERT_EQ(contact->GetPartNumber(), "K1");

    auto dialog = open<TContactPropertyEditorDialogForm>(contact);
    EXPECT_EQ(dialog->RelayComboBox()->currentText(), "K1");
    pick(dialog->RelayComboBox(), "K4");
    ASSERT_TRUE(ok(*dialog));
    // The link is checked from both ends: the contact names its new relay, and the old relay no
    // longer counts the contact as a partner.
    EXPECT_EQ(contact->GetRelay(), secondPlain);
    EXPECT_FALSE(plain->HasPartner(contact)) << "only the current relay is dropped, and it is";
    EXPECT_EQ(contact->GetPartNumber(), "K4");

    // Assigning frees the first dialog and loads a new one from the contact, which by now belongs
    // to K4. Choosing "kein" therefore has to release K4, not K1.
    dialog = open<TContactPropertyEditorDialogForm>(contact);
    pick(dialog->RelayComboBox(), "kein");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(contact->GetRelay(), nullptr);
    EXPECT_FALSE(secondPlain->HasPartner(contact));
    EXPECT_EQ(contact->GetPartNumber(), "xx");
}

TEST_F(ContactDialog, OkWithTheCurrentRelayKeepsTheLink) {
    auto* contact = labelled<TLContact>("xx");
    contact->AttachTo(plain);
    auto dialog = open<TContactPropertyEditorDialogForm>(contact);
    ASSERT_TRUE(ok(*dialog));
    // Comparing the whole partner list catches a lost link as well as a relay entered twice, which
    // GetRelay alone would not show.
    EXPECT_EQ(contact->GetPartners(), QList<TLZelElement*>{plain});
}

// --- Elements inside a group ---

TEST_F(ContactDialog, AGroupedContactGetsAnEmptyDisabledChooserAndKeepsItsRelay) {
    // The contact belongs to the group while its relay lies directly on the layer, and the link
    // between them is made before the dialog opens.
    auto* group = element<TLGroupedShape>();
    auto* contact = labelled<TLContact>("xx", group);
    contact->AttachTo(plain);
    auto dialog = open<TContactPropertyEditorDialogForm>(contact);
    // The chooser shows "kein" although the contact is linked to K1. The Ok below must not take
    // that entry for a choice: unlinking would leave GetRelay null and the number at "xx" instead
    // of "K1".
    EXPECT_EQ(items(dialog->RelayComboBox()), QStringList{"kein"});
    EXPECT_FALSE(dialog->RelayComboBox()->isEnabled());
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(contact->GetRelay(), plain);
    EXPECT_EQ(contact->GetPartNumber(), "K1");
}

// --- Pressure-switch contacts ---

TEST_F(ElectricalDialogs, APressureSwitchContactLinksToAPressureSwitchAndKeepsItsInputChannel) {
    // Two pressure switches give the contact something to change to. The relay K1 is there only to
    // be left out of the list.
    auto* first = labelled<TLPressureSwitch>("1S1");
    auto* second = labelled<TLPressureSwitch>("1S2");
    labelled<TLRelay>("K1");
    auto* contact = labelled<TLPressureSwitchContact>("xx");
    auto* channel = labelled<TLIOInBlockPart>("I0");
    // The contact now has two partners of different kinds, the pressure switch and the input
    // channel. Only the first may change when the dialog is confirmed.
    contact->AttachTo(first);
    channel->AttachTo(contact);
    ASSERT_EQ(channel->GetRegisteredElement(), contact);

    auto dialog = open<TPressureSwitchContactPropertyEditorDialogForm>(contact);
    EXPECT_EQ(items(dialog->PressureSwitchComboBox()), (QStringList{"kein", "1S1", "1S2"}));
    EXPECT_EQ(dialog->PressureSwitchComboBox()->currentText(), "1S1");
    pick(dialog->PressureSwitchComboBox(), "1S2");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(contact->GetPressureSwitch(), second);
    EXPECT_FALSE(first->HasPartner(contact));
    // Dropping all partners of the contact before linking it to 1S2 would pass the checks above
    // but lose the channel here.
    EXPECT_EQ(channel->GetRegisteredElement(), contact);
}

// --- Solenoids ---

class SolenoidDialog : public ElectricalDialogTest {
protected:
    // The order of these members matters: the valve must be constructed before the three actuators
    // that take it as their owner. The actuator 9Y9 has no valve and lies directly on the layer.
    TLSolenoid* solenoid = labelled<TLSolenoid>("xxx");
    TLSolenoid* other = labelled<TLSolenoid>("xxx");
    TLValve* valve = element<TLValve>();
    TLMagneticControlElement* free = labelled<TLMagneticControlElement>("1Y1", valve);
    TLMagneticControlElement* othersActuator = labelled<TLMagneticControlElement>("1Y2", valve);
    TLMagneticControlElement* own = labelled<TLMagneticControlElement>("1Y3", valve);
    TLMagneticControlElement* outsideAValve = labelled<TLMagneticControlElement>("9Y9");

    // After this 1Y2 belongs to the other solenoid and 1Y3 to the one under test, so 1Y1 is the
    // only actuator in the valve without a solenoid.
    void SetUp() override {
        ElectricalDialogTest::SetUp();
        other->AttachTo(othersActuator);
        solenoid->AttachTo(own);
    }
};

// Of the four actuators 1Y1 is listed as free and 1Y3 as the solenoid's own. 1Y2 is left out
// because another solenoid has it, and 9Y9 because it is in no valve.
TEST_F(SolenoidDialog, ListsTheFreeActuatorsOfValvesAndItsOwnSelected) {
    auto dialog = open<TSolenoidEditorDialogForm>(solenoid);
    EXPECT_EQ(items(dialog->MagneticControlElementComboBox()), (QStringList{"kein", "1Y1", "1Y3"}));
    EXPECT_EQ(dialog->MagneticControlElementComboBox()->currentText(), "1Y3");
}

TEST_F(SolenoidDialog, ChoosingAnActuatorDropsItsOutputChannelAndTheFormerActuator) {
    // The chosen actuator is free of solenoids but driven by an output channel, so linking it to
    // the solenoid has to release that channel.
    auto* channel = labelled<TLIOOutBlockPart>("O1");
    channel->AttachTo(free);
    ASSERT_EQ(free->GetIOBlockPart(), channel);

    auto dialog = open<TSolenoidEditorDialogForm>(solenoid);
    pick(dialog->MagneticControlElementComboBox(), "1Y1");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(solenoid->GetMagneticControlElement(), free);
    // The exact list shows that the solenoid has replaced the channel as partner and not merely
    // joined it; the next line checks the same from the channel's side.
    EXPECT_EQ(free->GetPartners(), QList<TLZelElement*>{solenoid});
    EXPECT_EQ(channel->GetRegisteredElement(), nullptr);
    EXPECT_EQ(own->GetSolenoid(), nullptr);
    EXPECT_EQ(solenoid->GetPartNumber(), "1Y1");
    EXPECT_EQ(other->GetMagneticControlElement(), othersActuator) << "another solenoid's link stays";
}

TEST_F(SolenoidDialog, KeinUnlinksTheSolenoidWhichShowsXxx) {
    // The solenoid was created with the label "xxx" but shows its actuator's number while linked.
    // Without this check the final "xxx" could be a label that had never changed.
    ASSERT_EQ(solenoid->GetPartNumber(), "1Y3");
    auto dialog = open<TSolenoidEditorDialogForm>(solenoid);
    pick(dialog->MagneticControlElementComboBox(), "kein");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(solenoid->GetMagneticControlElement(), nullptr);
    EXPECT_EQ(own->GetSolenoid(), nullptr);
    EXPECT_EQ(solenoid->GetPartNumber(), "xxx");
}

// --- Position switches ---

class PositionSwitchDialog : public ElectricalDialogTest {
protected:
    // The start values are picked to show a change: 33.3 has a fraction that the position field
    // does not display, and mtForward differs from the mtBoth of a marker made by the dialog.
    void SetUp() override {
        ElectricalDialogTest::SetUp();
        marker = TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPistonSwitchMarker>(), first,
                                                Elements::mtForward, 33.3, &draft);
        positionSwitch->AttachTo(marker);
        ASSERT_EQ(positionSwitch->GetMarker(), marker);
    }

    // qobject_cast passes null through, so a switch without a marker, or with one of another
    // class, gives null. Callers assert the result before they use it.
    static TLBaseMarker* markerOf(const TLPositionSwitch* owner) {
        return qobject_cast<TLBaseMarker*>(owner->GetMarker());
    }

    TLCylinder* first = labelled<TLCylinder>("1A");
    TLCylinder* second = labelled<TLCylinder>("2A");
    TLPistonPositionSwitch* positionSwitch = labelled<TLPistonPositionSwitch>("1S1");
    TLBaseMarker* marker = nullptr;
};

TEST_F(PositionSwitchDialog, OkRecreatesTheMarkerOnTheChosenCylinderAtThePositionGiven) {
    const struct {
        const char* title;
        // An empty optional leaves the field alone, which is different from entering the value it
        // already shows.
        std::optional<QString> cylinder; // picked; none: untouched
        std::optional<QString> position; // typed; none: untouched
        double expectedPosition;
    } cases[] = {
        {"untouched: the exact position stays", {}, {}, 33.3},
        {"a typed position", {}, QStringLiteral("40"), 40},
        {"another cylinder keeps the position", QStringLiteral("2A"), {}, 33.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto dialog = open<TPistonPositionSwitchDialogEditorForm>(positionSwitch);
        EXPECT_EQ(items(dialog->CylinderComboBox()), (QStringList{"kein", "1A", "2A"}));
        EXPECT_EQ(dialog->CylinderComboBox()->currentText(), "1A");
        // The field shows 33 for the stored 33.3. In the rows without a typed position the result
        // must still be 33.3, so the displayed text may not be written back on Ok.
        EXPECT_EQ(dialog->PositionEdit()->Text(), "33");
        const QString cylinderName = c.cylinder.value_or(QStringLiteral("1A"));
        if (c.cylinder)
            pick(dialog->CylinderComboBox(), *c.cylinder);
        if (c.position)
            dialog->PositionEdit()->SetText(*c.position);
        ASSERT_TRUE(ok(*dialog));

        // The marker is fetched again from the switch, because Ok replaces it and the fixture's
        // pointer no longer names the current one.
        TLBaseMarker* recreated = markerOf(positionSwitch);
        ASSERT_NE(recreated, nullptr);
        EXPECT_EQ(TPartNumberComparer::PartNumberOf(recreated->GetCylinder()), cylinderName);
        EXPECT_DOUBLE_EQ(recreated->GetPosition(), c.expectedPosition);
        // The marker began as mtForward, so mtBoth shows that a new one was made even in the row
        // where nothing was touched.
        EXPECT_EQ(recreated->GetMarkerType(), Elements::mtBoth);
        // The sum over both cylinders is needed because the third row moves the marker: 1A then
        // has none and 2A has one. A forgotten old marker would make it two.
        EXPECT_EQ(first->GetMarkerCount() + second->GetMarkerCount(), 1) << "the old marker is gone";
        EXPECT_TRUE(qobject_cast<TLPistonSwitchMarker*>(recreated));
        // Back to the start for the next case.
        FreeAndNil(recreated);
        // The recreated marker has to be freed first, or the next pass would count two. The switch
        // then starts again at 33.3 on 1A.
        marker = TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPistonSwitchMarker>(), first,
                                                Elements::mtForward, 33.3, &draft);
        positionSwitch->AttachTo(marker);
    }
}

// It is not enough that the switch lets go of its marker: the cylinder must not keep it either,
// hence the count of zero.
TEST_F(PositionSwitchDialog, KeinLeavesTheSwitchWithoutMarker) {
    auto dialog = open<TPistonPositionSwitchDialogEditorForm>(positionSwitch);
    pick(dialog->CylinderComboBox(), "kein");
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(positionSwitch->GetMarker(), nullptr);
    EXPECT_EQ(first->GetMarkerCount(), 0);
}

// This switch starts without a marker, so Ok has to make one from nothing. Its class must follow
// the kind of switch: a cylinder marker here, where the other tests get a piston marker.
TEST_F(PositionSwitchDialog, ACylinderSwitchCreatesACylinderMarker) {
    auto* cylinderSwitch = labelled<TLCylinderPositionSwitch>("1S2");
    auto dialog = open<TCylinderPositionSwitchDialogForm>(cylinderSwitch);
    EXPECT_EQ(dialog->CylinderComboBox()->currentText(), "kein");
    pick(dialog->CylinderComboBox(), "2A");
    dialog->PositionEdit()->SetText(QStringLiteral("100"));
    ASSERT_TRUE(ok(*dialog));
    auto* created = qobject_cast<TLCylinderSwitchMarker*>(markerOf(cylinderSwitch));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetCylinder(), second);
    EXPECT_DOUBLE_EQ(created->GetPosition(), 100);
}

TEST_F(PositionSwitchDialog, ACylinderMarkerRunsAlongTheBodyNotTheRod) {
    constexpr int M = 1000000;
    auto* drive = labelled<TLCylinder>("3A");
    // The body spans 10 M to 50 M and the piston with its rod 20 M to 70 M, so the two have
    // different right ends and the test can tell which one the marker follows.
    element<TLRectangle>(drive)->SetBoundsRect({10 * M, 20 * M, 50 * M, 30 * M});
    auto* piston = element<TLPiston>(drive);
    piston->SetBoundsRect({20 * M, 23 * M, 70 * M, 27 * M});
    piston->SetMoveDirection(Cad::mdRight);
    // Called once both children have their place, so that the drive's bounds take them in before a
    // marker is positioned on it.
    drive->UpdateBounds();
    auto* cylinderSwitch = labelled<TLCylinderPositionSwitch>("3S1");
    const struct {
        const char* position;
        // The left edge runs from 4 M at 0 to 50 M at 100, the right end of the body; halfway it
        // is (4 + 50) / 2 = 27 M. Following the rod would carry it on towards 70 M.
        int left;
    } cases[] = {{"0", 4 * M}, {"100", 50 * M}, {"50", 27 * M}};
    // All passes use the same switch, so from the second on the dialog replaces the marker that
    // the pass before it left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        auto dialog = open<TCylinderPositionSwitchDialogForm>(cylinderSwitch);
        pick(dialog->CylinderComboBox(), "3A");
        dialog->PositionEdit()->SetText(QString::fromLatin1(c.position));
        ASSERT_TRUE(ok(*dialog));
        TLBaseMarker* created = markerOf(cylinderSwitch);
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->GetOwnRect().topLeft(), (TPoint{c.left, 9500000}));
    }
}

TEST_F(PositionSwitchDialog, AGroupedSwitchKeepsItsMarkerAndPosition) {
    // Only the switch is inside the group. Its marker sits on cylinder 2A outside, and the link
    // between the two crosses the group's border.
    auto* group = element<TLGroupedShape>();
    auto* grouped = labelled<TLPistonPositionSwitch>("1S3", group);
    TLBaseMarker* groupedMarker = TLBaseMarker::CreateOnCylinder(TLClass::Of<TLPistonSwitchMarker>(), second,
                                                                 Elements::mtForward, 33.3, &draft);
    grouped->AttachTo(groupedMarker);

    auto dialog = open<TPistonPositionSwitchDialogEditorForm>(grouped);
    EXPECT_EQ(items(dialog->CylinderComboBox()), QStringList{"kein"});
    EXPECT_FALSE(dialog->CylinderComboBox()->isEnabled());
    EXPECT_FALSE(dialog->PositionEdit()->isEnabled());
    ASSERT_TRUE(ok(*dialog));
    // The same pointer means that the marker was not recreated. The unchanged mtForward below
    // confirms it, since a marker made by the dialog would be mtBoth.
    EXPECT_EQ(grouped->GetMarker(), groupedMarker);
    EXPECT_EQ(groupedMarker->GetCylinder(), second);
    EXPECT_DOUBLE_EQ(groupedMarker->GetPosition(), 33.3);
    EXPECT_EQ(groupedMarker->GetMarkerType(), Elements::mtForward);
}

// --- Signal lamp ---

TEST_F(ElectricalDialogs, TheLampColourBoxShowsTheColourAndKeepsOneOutsideTheList) {
    // The lowest byte is red, so 0x0000FF is clRed and 0x00FF00 clLime. A colour without a name
    // appears as eight hex digits, as in "$00123456". The values are unsigned because 0xFF00000F
    // does not fit a signed 32-bit number.
    const struct {
        uint32_t stored;
        const char* shown;
        std::optional<QString> picked;
        uint32_t expected;
    } cases[] = {
        {0x0000FF, "clRed", {}, 0x0000FF},
        {0x123456, "$00123456", {}, 0x123456},
        {0xFF00000F, "clBtnFace", {}, 0xFF00000F},
        {0x123456, "$00123456", QStringLiteral("clLime"), 0x00FF00},
    };
    // The two middle colours must survive an Ok on its own. The last row shows that such a colour
    // can still be replaced by one from the list.
    for (const auto& c : cases) {
        auto* lamp = element<TLSignalLamp>();
        lamp->SetLampColor(TColor(c.stored));
        auto dialog = open<TSignalLampEditorDialogForm>(lamp);
        QComboBox* box = dialog->SignalLampColorColorBox();
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown));
        if (c.picked)
            pick(box, *c.picked);
        ASSERT_TRUE(ok(*dialog));
        EXPECT_EQ(lamp->GetLampColor(), TColor(c.expected)) << c.shown;
    }
}

TEST_F(ElectricalDialogs, TheLampListHoldsThePlainColoursOnly) {
    auto dialog = open<TSignalLampEditorDialogForm>(element<TLSignalLamp>());
    const QStringList listed = items(dialog->SignalLampColorColorBox());
    // The count together with the first and last entry fixes the extent of the list; the two
    // checks after them name colours that must not have slipped in.
    EXPECT_EQ(listed.size(), 20);
    EXPECT_EQ(listed.first(), "clBlack");
    EXPECT_EQ(listed.last(), "clMedGray");
    EXPECT_FALSE(listed.contains("clNone"));
    EXPECT_FALSE(listed.contains("clLtGray")) << "an alias is no entry of its own";
}

// --- Time relay ---

TEST_F(ElectricalDialogs, TheDelayFieldIsBoundAndAnUnchangedFieldKeepsTheExactDelay) {
    // The typed text is made with the current locale, so it has the decimal separator that locale
    // uses, such as "2,5" in German. Rows without text confirm that Ok alone leaves 0.25 and 12
    // exactly as stored.
    const struct {
        double stored;
        std::optional<QString> typed;
        double expected;
    } cases[] = {{0.25, {}, 0.25}, {0.25, QLocale().toString(2.5), 2.5}, {12, {}, 12}};
    for (const auto& c : cases) {
        auto* relay = labelled<TLResponseLagRelay>("K1");
        // The relay gets its TLCount child before the delay is set, so that SetDelay already finds
        // it in place.
        element<TLCount>(relay);
        relay->SetDelay(c.stored);
        auto dialog = open<TRelayEditorDialogForm>(relay);
        if (c.typed)
            dialog->DelayEdit()->SetText(*c.typed);
        ASSERT_TRUE(ok(*dialog));
        EXPECT_DOUBLE_EQ(relay->GetDelay(), c.expected);
    }
}

// --- Terminal block ---

TEST_F(ElectricalDialogs, TheTerminalCountIsBoundToTheSpinBox) {
    // The block starts with three parts. The rows leave the field alone, reduce it to one, and set
    // the value it already has, which must neither add nor remove a part.
    const struct {
        std::optional<int> set;
        int expected;
    } cases[] = {{{}, 3}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        auto* block = element<TLTerminalBlock>();
        for (const char* number : {"1", "2", "3"})
            labelled<TLTerminalBlockPart>(number, block);
        auto dialog = open<TTerminalBlockEditorDialogForm>(block);
        EXPECT_EQ(dialog->CountOfBlockPartsEdit()->value(), 3);
        EXPECT_EQ(dialog->CountOfBlockPartsEdit()->maximum(), 20);
        EXPECT_EQ(dialog->CountOfBlockPartsEdit()->minimum(), 1);
        if (c.set)
            dialog->CountOfBlockPartsEdit()->setValue(*c.set);
        ASSERT_TRUE(ok(*dialog));
        // Read from the block after Ok, so the check covers the way from the spin box back to the
        // element and not just the field itself.
        EXPECT_EQ(block->GetCountOfBlockParts(), c.expected);
    }
}

// --- Proximity switch ---

class ProximitySwitchDialog : public ElectricalDialogTest {
protected:
    // A switch with its letter and its symbol, showing type.
    TLProximitySwitch* proximitySwitch(int type) {
        // The letter and the symbol are created before SetSwitchType, so both children are there
        // when the type is applied to the switch.
        auto* created = element<TLProximitySwitch>();
        element<TLFixedFormatText>(created);
        element<TLPolyLine>(created);
        created->SetSwitchType(type);
        return created;
    }
};

TEST_F(ProximitySwitchDialog, TheRadioGroupShowsAndSetsTheSensorType) {
    // Runs through each pair of types, with SymbolType as the last valid one. The pairs include
    // picking the type already set, where the click changes nothing and Ok must keep it.
    for (int stored = 0; stored <= TLProximitySwitch::SymbolType; ++stored) {
        for (int picked = 0; picked <= TLProximitySwitch::SymbolType; ++picked) {
            auto* shape = proximitySwitch(stored);
            auto dialog = open<TProximitySwitchEditorDialogForm>(shape);
            // The button ids are the type numbers themselves, which is why button(picked) below
            // finds the button without a table.
            EXPECT_EQ(dialog->TypeButtons()->checkedId(), stored);
            dialog->TypeButtons()->button(picked)->click();
            ASSERT_TRUE(ok(*dialog));
            EXPECT_EQ(shape->GetSwitchType(), picked) << stored << " -> " << picked;
        }
    }
    EXPECT_EQ(proximitySwitch(0)->GetSwitchType(), 0);
}

TEST_F(ProximitySwitchDialog, AnOkAloneKeepsALetterOutsideTheList) {
    auto* shape = proximitySwitch(2);
    TLFixedFormatText* letter = nullptr;
    // The letter is found among the children by its class; the symbol is a TLPolyLine and is
    // passed over.
    for (TLShape* child : shape->GetChildren())
        if (auto* text = qobject_cast<TLFixedFormatText*>(child))
            letter = text;
    ASSERT_NE(letter, nullptr);
    // Writing the text directly goes around SetSwitchType and leaves the switch with a letter that
    // belongs to none of its types.
    letter->SetText(QStringLiteral("X"));
    auto dialog = open<TProximitySwitchEditorDialogForm>(shape);
    // For an unknown letter the dialog falls back to button 0. The Ok that follows must not treat
    // this as a choice, or it would replace the "X" by applying type 0.
    EXPECT_EQ(dialog->TypeButtons()->checkedId(), 0);
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(letter->GetText(), "X");
}

} // namespace
