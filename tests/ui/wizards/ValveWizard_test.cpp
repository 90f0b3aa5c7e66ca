// The valve wizard over the fixture system library: its choices, pages and the valve it builds.

#include "cad/editing/Layer.h"
#include "cad/shapes/Line.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelDraft.h"
#include "model/document/ZelHelpShape.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/ZelGroupedShape.h"
#include "model/fluid/Connector.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "tests/support/ui/FixtureSystemLibrary.h"
#include "tests/support/ui/ValveFixtureParts.h"
#include "tests/ui/wizards/BaseWizardTestEnvironment.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/wizards/ValveWizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using namespace ValveFixtureParts;

// The Identification of the part a drawing text holds; empty when it holds no element.
QString identificationOf(const QString& text) {
    // The root owns the shape that is read and goes at the end of the function; only the copied
    // string leaves it.
    const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
    // The cast gives null both for a text that yields no shape and for a shape that is no element,
    // such as a group.
    auto* element = qobject_cast<TLZelElement*>(InsertShapesFromText(root.get(), 0, 0, text));
    return element ? element->GetIdentification() : QString();
}

// Keeps one entry per part, in order, so a position in this list is also the index in the combo
// box. choose() relies on that.
QStringList identificationsOf(const TPartComboBox* combo) {
    QStringList result;
    for (const QString& text : combo->Parts())
        result.append(identificationOf(text));
    return result;
}

// The texts come in index order, so comparisons check the sequence too.
QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

// Goes one level deep and accepts subclasses of T, since qobject_cast follows inheritance.
template <class T> QList<T*> directChildren(const TLShape* shape) {
    QList<T*> result;
    for (TLShape* child : shape->GetChildren()) {
        if (auto* typed = qobject_cast<T*>(child))
            result.append(typed);
    }
    return result;
}

// Searches below the direct children as well, for actuators that may sit deeper in the valve.
template <class T> QList<T*> subtree(TLShape* shape) {
    TLShapeList found;
    shape->CollectShapesOfClass(found, &T::staticMetaObject, true);
    QList<T*> result;
    // as_const keeps the range loop from detaching the shared Qt list.
    for (TLShape* each : std::as_const(found))
        result.append(static_cast<T*>(each));
    return result;
}

// Unlike a fixture that creates its form in SetUp, this one waits for open(), so each test can
// choose the library first.
class ValveWizardTest : public WizardTest {
protected:
    // Destroys the form while the base fixture is still intact; the member's own destructor would
    // run only after the base has cleaned up.
    void TearDown() override {
        m_form.reset();
        WizardTest::TearDown();
    }

    // The wizard over the fixture library, or over a library of the given entries.
    TValveWizzardForm& open(const std::optional<QList<TFixtureEntry>>& entries = std::nullopt) {
        // The old form goes before the library changes underneath it. Without entries the library
        // stays as it is, including one installed by an earlier open().
        m_form.reset();
        if (entries)
            installLibrary(*entries);
        m_form = createWizard<TValveWizzardForm>();
        return *m_form;
    }
    // Valid only after open(), as the member is null until then.
    TValveWizzardForm& form() { return *m_form; }

    // Stops at an unknown text, since setCurrentIndex(-1) would silently deselect. The ASSERT ends
    // this helper and not the test that called it.
    static void selectText(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }
    // Builds the entry's text, so 4 selects "4 Anschlüsse". The count must be on offer for the
    // current medium and number of positions.
    void connections(int count) {
        selectText(form().NumberOfConnectionsComboBox(), QStringLiteral("%1 Anschlüsse").arg(count));
    }
    // The box starts at two positions: 2 gives index 0 and 3 gives index 1.
    void positions(int count) { form().NumberOfWaysComboBox()->setCurrentIndex(count - 2); }
    // Chooses the part with this Identification.
    static void choose(TPartComboBox* combo, const QString& identification) {
        // indexOf finds the first match, so of two parts with the same identification the earlier
        // one is taken.
        const int index = int(identificationsOf(combo).indexOf(identification));
        ASSERT_GE(index, 0) << identification.toStdString();
        combo->setCurrentIndex(index);
    }

    // Null when the form builds no symbol; a hydraulic valve passes the cast as well, because its
    // class derives from TLValve.
    TLValve* build() { return qobject_cast<TLValve*>(form().BuildSymbol()); }

    // The positions of a built valve by their part numbers (1 left, 0 middle or right of two, -1 right).
    static TLValvePart* position(TLValve* valve, int partNumber) {
        for (TLValvePart* part : directChildren<TLValvePart>(valve)) {
            if (part->GetPartNumberValue() == partNumber)
                return part;
        }
        // Reached when the valve has no such position, for example number -1 in a valve of two
        // positions.
        return nullptr;
    }

    // Each valve connector as "x,y text reference direction", x and y in mm from the reference point of the
    // position that carries the connectors.
    static QStringList connectorsOf(TLValve* valve, const TLValvePart* carrier) {
        QStringList result;
        for (TLValveConnector* connector : directChildren<TLValveConnector>(valve)) {
            // May be null; such a connector is reported as "bottom", like one whose link does not
            // point to the top.
            const TLLinkPoint* point = connector->GetLinkPoint();
            // Dividing by a double keeps fractions visible that integer division would cut off. An
            // example is "4,8 1 1 bottom": 4 mm right of and 8 mm below the reference point, text
            // 1, reference 1. An empty text leaves two spaces in a row.
            result.append(QStringLiteral("%1,%2 %3 %4 %5")
                              .arg((connector->GetReferenceX() - carrier->GetReferenceX()) / double(Mm))
                              .arg((connector->GetReferenceY() - carrier->GetReferenceY()) / double(Mm))
                              .arg(connector->GetConnectionText())
                              .arg(connector->GetReferenceConnection())
                              .arg(point && point->GetLinkDirection() == Cad::ldTop ? "top" : "bottom"));
        }
        return result;
    }

    // The current form, replaced by each open(); references from form() end with it.
    std::unique_ptr<TValveWizzardForm> m_form;
};

TEST_F(ValveWizardTest, StartsWithTheDefaultsOfEveryField) {
    open();
    EXPECT_EQ(form().windowTitle(), "Ventil-Wizard");
    EXPECT_EQ(itemsOf(form().NumberOfWaysComboBox()),
              QStringList({"2 Schaltstellungen", "3 Schaltstellungen"}));
    EXPECT_EQ(form().NumberOfWaysComboBox()->currentIndex(), 0);
    EXPECT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "2 Anschlüsse");
    EXPECT_FALSE(form().ProportionalValveCheckbox()->isChecked());
    EXPECT_EQ(itemsOf(form().LeftControlTypeComboBox()),
              QStringList({"manuell", "mechanisch", "pneumatisch/hydraulisch", "elektrisch"}));
    EXPECT_EQ(form().LeftControlTypeComboBox()->currentText(), "manuell");
    // Only the right side can go without an actuator, so "keine" is missing from the left list.
    EXPECT_EQ(itemsOf(form().RightControlTypeComboBox()),
              QStringList({"keine", "manuell", "mechanisch", "pneumatisch/hydraulisch", "elektrisch"}));
    EXPECT_EQ(form().RightControlTypeComboBox()->currentText(), "manuell");
    EXPECT_EQ(form().DescriptionEdit()->text(), "Ventil");
    EXPECT_EQ(form().PartNumberEdit()->text(), "1V1");
    EXPECT_EQ(form().SpringForceLeftEdit()->GetAsInteger(), 1);
    EXPECT_EQ(form().SpringForceRightEdit()->GetAsInteger(), 1);
    EXPECT_EQ(form().SwitchingPressureLeftEdit()->GetAsInteger(), 2);
    EXPECT_EQ(form().SwitchingPressureRightEdit()->GetAsInteger(), 2);
    EXPECT_EQ(form().ControlELementIdentificationLeftEdit()->text(), "1M1");
    EXPECT_EQ(form().ControlELementIdentificationRightEdit()->text(), "1M2");
    // The selection is checked by identification, because the combo box holds complete drawing
    // texts.
    EXPECT_EQ(identificationOf(form().LeftValvePartComboBox()->SelectedPart()), "2-Ventil-A");
    EXPECT_EQ(identificationOf(form().RightValvePartComboBox()->SelectedPart()), "2-Ventil-C");
}

TEST_F(ValveWizardTest, APneumaticFivePortTwoPositionValveTakesItsDefaultsAndBothConnectorPages) {
    open();
    // Going from 2 to 5 connections refills the position lists, and the defaults for five ports
    // must be selected without further steps.
    connections(5);
    EXPECT_EQ(identificationOf(form().LeftValvePartComboBox()->SelectedPart()), "5-Ventil-D");
    EXPECT_EQ(identificationOf(form().RightValvePartComboBox()->SelectedPart()), "5-Ventil-B");
    // Five connections need both pages, one for connector 3 and one for connector 5. Two positions
    // leave the middle page hidden.
    EXPECT_TRUE(form().IsPageVisible(form().Connector3TabSheet()));
    EXPECT_TRUE(form().IsPageVisible(form().Connector5TabSheet()));
    EXPECT_FALSE(form().IsPageVisible(form().MiddleValvePartTabSheet()));

    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->metaObject(), &TLValve::staticMetaObject);
    // In a valve of two positions number 0 is the right one, and it carries the connectors.
    TLValvePart* right = position(valve, 0);
    ASSERT_NE(right, nullptr);
    // Saving the built position and reading it again shows which library part it came from.
    EXPECT_EQ(identificationOf(right->SaveToString()), "5-Ventil-B");
    // The bottom connectors lie at y = 8 and the top ones at y = -4, spread over x = 0, 4 and 8.
    EXPECT_EQ(connectorsOf(valve, right), QStringList({"4,8 1 1 bottom", "8,-4 2 2 top", "8,8 3 3 bottom",
                                                       "0,-4 4 4 top", "0,8 5 5 bottom"}));
}

TEST_F(ValveWizardTest, AHydraulicFourPortThreePositionValveCarriesPATBOnItsMiddlePosition) {
    open();
    form().SetMedium(TBaseWizzardForm::MediumHydraulic);
    // The number of positions comes first because it refills the list of connections, from which
    // the next line selects.
    positions(3);
    connections(4);
    EXPECT_TRUE(form().IsPageVisible(form().MiddleValvePartTabSheet()));
    // The change to hydraulic raised the pressure from its default of 2 to 10.
    EXPECT_EQ(form().SwitchingPressureLeftEdit()->GetAsInteger(), 10);
    EXPECT_EQ(form().SwitchingPressureRightEdit()->GetAsInteger(), 10);

    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    // Compares the exact class, as the cast in build() would accept the plain valve too.
    EXPECT_EQ(valve->metaObject(), &TLHyValve::staticMetaObject);
    // Three positions are numbered 1, 0 and -1 from left to right, and all of them must exist
    // before the middle one is inspected.
    ASSERT_NE(position(valve, 1), nullptr);
    ASSERT_NE(position(valve, -1), nullptr);
    TLValvePart* middle = position(valve, 0);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(identificationOf(middle->SaveToString()), "4-Ventil-E");
    // The text and the reference number are independent of each other: A refers to 4 and B to 2.
    EXPECT_EQ(connectorsOf(valve, middle),
              QStringList({"0,8 P 1 bottom", "0,-4 A 4 top", "4,8 T 3 bottom", "4,-4 B 2 top"}));
}

// One row: the medium and the number of positions, with the exact list of connection counts to
// expect.
struct ConnectionChoices {
    int medium;
    int positions;
    QStringList items;
};

TEST_F(ValveWizardTest, OffersTheConnectionCountsOfTheMediumAndPositionCount) {
    // Two connections need two positions, five are pneumatic only and six are hydraulic only.
    const QList<ConnectionChoices> cases{
        {1, 2, {"2 Anschlüsse", "3 Anschlüsse", "4 Anschlüsse", "5 Anschlüsse"}},
        {1, 3, {"3 Anschlüsse", "4 Anschlüsse", "5 Anschlüsse"}},
        {2, 2, {"2 Anschlüsse", "3 Anschlüsse", "4 Anschlüsse", "6 Anschlüsse"}},
        {2, 3, {"3 Anschlüsse", "4 Anschlüsse", "6 Anschlüsse"}},
    };
    open();
    // One form serves all rows, so each row also tests the change from the one before it.
    for (const ConnectionChoices& choice : cases) {
        form().SetMedium(choice.medium);
        positions(choice.positions);
        EXPECT_EQ(itemsOf(form().NumberOfConnectionsComboBox()), choice.items)
            << "medium " << choice.medium << ", positions " << choice.positions;
    }
}

TEST_F(ValveWizardTest, TwoConnectionsGoWithThreePositionsAndTheFirstRemainingChoiceIsTaken) {
    open();
    ASSERT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "2 Anschlüsse");
    // "2 Anschlüsse" disappears with three positions, so the selection falls to the first entry
    // left, which is 3.
    positions(3);
    EXPECT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "3 Anschlüsse");
    EXPECT_EQ(identificationOf(form().LeftValvePartComboBox()->SelectedPart()), "3-Ventil-A");
    EXPECT_EQ(identificationOf(form().MiddleValvePartComboBox()->SelectedPart()), "3-Ventil-E");
    EXPECT_EQ(identificationOf(form().RightValvePartComboBox()->SelectedPart()), "3-Ventil-C");

    // Four connections exist with two and with three positions, so this count must survive the
    // step back.
    connections(4);
    positions(2);
    EXPECT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "4 Anschlüsse");
    // The choices were cleared, so the defaults of 4/2 replace those of 4/3.
    EXPECT_EQ(identificationOf(form().LeftValvePartComboBox()->SelectedPart()), "4-Ventil-A");
    EXPECT_EQ(identificationOf(form().RightValvePartComboBox()->SelectedPart()), "4-Ventil-C");
}

// One row: the three choices that decide about optional pages, then whether each of those pages
// shows.
struct PageCase {
    int medium;
    int positions;
    int connections;
    bool connector3;
    bool connector5;
    bool middle;
};

TEST_F(ValveWizardTest, ShowsTheConnectorAndMiddlePagesOnlyWhereTheyApply) {
    // The rows show the rule: the connector 3 page needs a pneumatic valve with at least three
    // connections, the connector 5 page needs five, and the middle page needs three positions with
    // either medium.
    const QList<PageCase> cases{
        {1, 2, 2, false, false, false}, {1, 2, 3, true, false, false}, {1, 2, 4, true, false, false},
        {1, 2, 5, true, true, false},   {1, 3, 5, true, true, true},   {2, 2, 4, false, false, false},
        {2, 3, 6, false, false, true},
    };
    open();
    for (const PageCase& page : cases) {
        // Set in this order because medium and positions both refill the list of connections; a
        // count chosen earlier could be lost.
        form().SetMedium(page.medium);
        positions(page.positions);
        connections(page.connections);
        // Reads like the usual valve notation, connections before positions: "medium 1, 5/3".
        const std::string label = QStringLiteral("medium %1, %2/%3")
                                      .arg(page.medium)
                                      .arg(page.connections)
                                      .arg(page.positions)
                                      .toStdString();
        EXPECT_EQ(form().IsPageVisible(form().Connector3TabSheet()), page.connector3) << label;
        EXPECT_EQ(form().IsPageVisible(form().Connector5TabSheet()), page.connector5) << label;
        EXPECT_EQ(form().IsPageVisible(form().MiddleValvePartTabSheet()), page.middle) << label;
    }
}

TEST_F(ValveWizardTest, NextAndBackSkipHiddenPagesAndKeepTheChoices) {
    open();
    connections(3);
    // A part other than the default "3-Ventil-C", so a refill while paging would be noticed at the
    // end.
    choose(form().RightValvePartComboBox(), "3-Ventil-A");
    // Starts with the page shown first, and the loop adds the page reached by each step.
    QList<QWidget*> visited{form().CurrentPage()};
    while (form().NextPageButton()->isEnabled()) {
        form().NextPageButtonClick();
        visited.append(form().CurrentPage());
    }
    // With three connections and two positions the connector 5 page and the middle page are left
    // out of the sequence.
    EXPECT_EQ(visited, QList<QWidget*>({form().ElementTypeTabSheet(), form().ValveDetailsTabSheet(),
                                        form().Connector3TabSheet(), form().LeftValvePartTabSheet(),
                                        form().RightValvePartTabSheet(), form().LeftControlElementTabSheet(),
                                        form().RightControlelementTabSheet(), form().ValveDataTabSheet(),
                                        form().ReadyTabSheet()}));
    EXPECT_TRUE(form().OkButton()->isEnabled());
    while (form().PreviousPageButton()->isEnabled())
        form().PreviousPageButtonClick();
    EXPECT_EQ(form().CurrentPage(), form().ElementTypeTabSheet());
    EXPECT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "3 Anschlüsse");
    EXPECT_EQ(identificationOf(form().RightValvePartComboBox()->SelectedPart()), "3-Ventil-A");
}

// One row: the connectors expected for a medium and a count, in the format of connectorsOf().
struct ConnectorRow {
    int medium;
    int connections;
    QStringList connectors;
};

TEST_F(ValveWizardTest, PlacesEveryReachableConnectorRowOnThePositionThatCarriesIt) {
    // Both media share the places but not the labels: pneumatic connectors are numbered and
    // hydraulic ones carry letters. The six hydraulic connectors have no text, hence the double
    // spaces.
    const QList<ConnectorRow> rows{
        {1, 2, {"2,8 1 1 bottom", "2,-4 2 2 top"}},
        {1, 3, {"0,8 1 1 bottom", "0,-4 2 2 top", "4,8 3 3 bottom"}},
        {1, 4, {"0,8 1 1 bottom", "4,-4 2 2 top", "4,8 3 3 bottom", "0,-4 4 4 top"}},
        {1, 5, {"4,8 1 1 bottom", "8,-4 2 2 top", "8,8 3 3 bottom", "0,-4 4 4 top", "0,8 5 5 bottom"}},
        {2, 2, {"2,8 P 1 bottom", "2,-4 A 2 top"}},
        {2, 3, {"0,8 P 1 bottom", "0,-4 A 2 top", "4,8 T 3 bottom"}},
        {2, 4, {"0,8 P 1 bottom", "0,-4 A 4 top", "4,8 T 3 bottom", "4,-4 B 2 top"}},
        {2,
         6,
         {"4,8  1 bottom", "4,-4  4 top", "8,8  3 bottom", "8,-4  2 top", "0,8  5 bottom", "0,-4  6 top"}},
    };
    open();
    for (const ConnectorRow& row : rows) {
        form().SetMedium(row.medium);
        connections(row.connections);
        // Each round builds anew and looks the position up again, so no pointer from an earlier
        // build is used.
        TLValve* valve = build();
        ASSERT_NE(valve, nullptr) << row.medium << "/" << row.connections;
        // The number of positions is never changed here, so the valve has two and number 0 is the
        // carrier.
        EXPECT_EQ(connectorsOf(valve, position(valve, 0)), row.connectors)
            << "medium " << row.medium << ", " << row.connections << " connections";
    }
}

TEST_F(ValveWizardTest, WithoutAMiddlePositionTheConnectorsGoToTheRightOne) {
    // Replaces the positions of the fixture by a single three-port part, which then serves every
    // side.
    open(entriesWithout({"VP"}) + QList<TFixtureEntry>{Position("Weg A", 3, Elements::cePneumatic, "1-2")});
    positions(3);
    // Emptying the box is how the test gets a three-position valve that lacks its middle.
    form().MiddleValvePartComboBox()->clear();
    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(directChildren<TLValvePart>(valve).size(), 2);
    // The right position keeps number -1 although only two are left, so looking for number 0 would
    // find nothing.
    TLValvePart* right = position(valve, -1);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(connectorsOf(valve, right), QStringList({"0,8 1 1 bottom", "0,-4 2 2 top", "4,8 3 3 bottom"}));
}

// One row: medium, side and actuator type, with the parts that must be offered for them.
struct ActuatorChoices {
    int medium;
    bool left;
    QString type;
    QStringList identifications; // the grouped actuator has none
};

TEST_F(ValveWizardTest, OffersTheActuatorsOfTheSideTypeAndMedium) {
    // The medium filters the fluid actuators: "VO links fluid pneumatisch" is offered for medium 1
    // and its hydraulic counterpart for medium 2.
    const QList<ActuatorChoices> cases{
        {1, true, "manuell", {"VO links manuell", ""}},
        {1, false, "manuell", {"VO rechts manuell"}},
        {1, true, "pneumatisch/hydraulisch", {"VO links fluid pneumatisch"}},
        {2, true, "pneumatisch/hydraulisch", {"VO links fluid hydraulisch"}},
        {2, false, "pneumatisch/hydraulisch", {"VO rechts fluid hydraulisch"}},
        {1, false, "mechanisch", {"VO rechts mechanisch"}},
        {2, false, "elektrisch", {"VO rechts elektrisch"}},
        {1, false, "keine", {}},
    };
    open();
    for (const ActuatorChoices& choice : cases) {
        form().SetMedium(choice.medium);
        selectText(choice.left ? form().LeftControlTypeComboBox() : form().RightControlTypeComboBox(),
                   choice.type);
        TPartComboBox* combo =
            choice.left ? form().LeftControlelementComboBox() : form().RightControlelementComboBox();
        EXPECT_EQ(identificationsOf(combo), choice.identifications)
            << "medium " << choice.medium << (choice.left ? " links " : " rechts ")
            << choice.type.toStdString();
        // A filled list selects its first entry; an empty one, as after "keine", has index -1.
        EXPECT_EQ(combo->currentIndex(), choice.identifications.isEmpty() ? -1 : 0);
    }
}

// One row: the flow paths of the left and right position, and the text each side's actuator must
// get from them.
struct PressureCase {
    QString leftPaths;
    QString rightPaths;
    QString leftText;
    QString rightText;
};

TEST_F(ValveWizardTest, APneumaticPressureActuatorIsNamedAfterThePortItsPositionJoinsToPort1) {
    // The text is 1 followed by the port joined to port 1: "1-4,2-3" gives 14, and "4-1" counts
    // the same way. Without a path at port 1 the text is 10. For "4-1,1-2", where two ports join
    // it, 12 is expected.
    const QList<PressureCase> cases{
        {"1-4,2-3", "1-2,4-5", "14", "12"},
        {"4-1,2-3", "3-1", "14", "13"},
        {"2-3", "", "10", "10"},
        {"4-1,1-2", "5-4", "12", "10"},
    };
    for (const PressureCase& pressure : cases) {
        // Each case installs its own two positions beside the standard entries, so the paths are
        // known exactly.
        open(WithStandardEntries({Position("Weg links", 5, Elements::cePneumatic, pressure.leftPaths),
                                  Position("Weg rechts", 5, Elements::cePneumatic, pressure.rightPaths)}));
        // The new parts have five ports and are offered only for that count.
        connections(5);
        choose(form().LeftValvePartComboBox(), "Weg links");
        choose(form().RightValvePartComboBox(), "Weg rechts");
        selectText(form().LeftControlTypeComboBox(), "pneumatisch/hydraulisch");
        selectText(form().RightControlTypeComboBox(), "pneumatisch/hydraulisch");
        choose(form().LeftControlelementComboBox(), "VO links fluid pneumatisch");
        choose(form().RightControlelementComboBox(), "VO rechts fluid pneumatisch");
        TLValve* valve = build();
        ASSERT_NE(valve, nullptr);
        QStringList texts;
        for (TLAutomaticControlElement* actuator : subtree<TLAutomaticControlElement>(valve)) {
            // An actuator on the left pushes to the right, so its move direction tells the side.
            const QString side = actuator->GetMoveDirection() == Cad::mdRight ? "links" : "rechts";
            texts.append(side + " " + directChildren<TLConnector>(actuator).value(0)->GetConnectionText());
        }
        // Sorted so that the order in which the actuators are found does not matter; "links" comes
        // before "rechts".
        texts.sort();
        EXPECT_EQ(texts, QStringList({"links " + pressure.leftText, "rechts " + pressure.rightText}))
            << pressure.leftPaths.toStdString() << " | " << pressure.rightPaths.toStdString();
    }
}

TEST_F(ValveWizardTest, HydraulicPressureActuatorsAreNamedAAndBAndTakeTheRoundedSwitchingPressures) {
    open();
    form().SetMedium(TBaseWizzardForm::MediumHydraulic);
    selectText(form().LeftControlTypeComboBox(), "pneumatisch/hydraulisch");
    selectText(form().RightControlTypeComboBox(), "pneumatisch/hydraulisch");
    choose(form().LeftControlelementComboBox(), "VO links fluid hydraulisch");
    choose(form().RightControlelementComboBox(), "VO rechts fluid hydraulisch");
    // The pressure edits are enabled because fluid actuators are now chosen on both sides.
    EXPECT_TRUE(form().SwitchingPressureLeftEdit()->isEnabled());
    EXPECT_TRUE(form().SwitchingPressureRightEdit()->isEnabled());
    // The edits accept fractions but the actuator takes whole numbers. Halves go to the even
    // neighbour: 12.5 becomes 12 and 13.5 becomes 14.
    form().SwitchingPressureLeftEdit()->SetText("12.5");
    form().SwitchingPressureRightEdit()->SetText("13.5");
    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    const QList<TLAutomaticControlElement*> actuators = subtree<TLAutomaticControlElement>(valve);
    // Fatal on another count, since the loop below would otherwise pass without checking anything
    // if the list were empty.
    ASSERT_EQ(actuators.size(), 2);
    for (TLAutomaticControlElement* actuator : actuators) {
        const bool left = actuator->GetMoveDirection() == Cad::mdRight;
        EXPECT_EQ(directChildren<TLConnector>(actuator).value(0)->GetConnectionText(), left ? "a" : "b");
        EXPECT_EQ(actuator->GetSwitchingPressure(), left ? 12 : 14);
    }
}

TEST_F(ValveWizardTest, SolenoidsTakeTheIdentificationsOfTheirSides) {
    // Adds two solenoids told apart by name and direction: the one that moves to the right belongs
    // on the left side.
    open(WithStandardEntries(
        {SolenoidActuator("Magnet links", Cad::mdRight), SolenoidActuator("Magnet rechts", Cad::mdLeft)}));
    selectText(form().LeftControlTypeComboBox(), "elektrisch");
    selectText(form().RightControlTypeComboBox(), "elektrisch");
    choose(form().LeftControlelementComboBox(), "Magnet links");
    choose(form().RightControlelementComboBox(), "Magnet rechts");
    // The chosen actuator decides which edits are open: a solenoid needs an identification, but no
    // pressure and no spring force.
    EXPECT_TRUE(form().ControlELementIdentificationLeftEdit()->isEnabled());
    EXPECT_FALSE(form().SwitchingPressureLeftEdit()->isEnabled());
    EXPECT_FALSE(form().SpringForceLeftEdit()->isEnabled());

    // The first round uses the default texts and the second one new texts, so a fixed name in the
    // library part could not pass both.
    for (const auto& [left, right] : {std::pair{"1M1", "1M2"}, std::pair{"Y7", "Y8"}}) {
        form().ControlELementIdentificationLeftEdit()->setText(left);
        form().ControlELementIdentificationRightEdit()->setText(right);
        TLValve* valve = build();
        ASSERT_NE(valve, nullptr);
        QStringList numbers;
        for (TLMagneticControlElement* solenoid : subtree<TLMagneticControlElement>(valve))
            numbers.append((solenoid->GetMoveDirection() == Cad::mdRight ? "links " : "rechts ") +
                           solenoid->GetPartNumber());
        // Makes the comparison independent of the order in which the solenoids are found.
        numbers.sort();
        EXPECT_EQ(numbers, QStringList({QStringLiteral("links ") + left, QStringLiteral("rechts ") + right}));
    }
}

TEST_F(ValveWizardTest, OnlyAFluidSpringTakesTheSpringForceOfItsSide) {
    open(
        WithStandardEntries({SpringActuator("Ventilfeder pneumatisch", Cad::mdLeft, Elements::cePneumatic)}));
    selectText(form().RightControlTypeComboBox(), "mechanisch");
    // The two sides get different values, so a force taken from the wrong side would show as 9.
    form().SpringForceRightEdit()->SetText("6.5");
    form().SpringForceLeftEdit()->SetText("9");

    choose(form().RightControlelementComboBox(), "VO rechts mechanisch");
    EXPECT_TRUE(form().SpringForceRightEdit()->isEnabled());
    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    QList<TLSpringControlElement*> springs = subtree<TLSpringControlElement>(valve);
    ASSERT_EQ(springs.size(), 1);
    // The 6.5 arrives as 6, the even neighbour, as with the switching pressures.
    EXPECT_EQ(springs.first()->GetSpringForce(), 6);

    // A spring made as a pneumatic part does not take the force from the form, so its edit is
    // closed.
    choose(form().RightControlelementComboBox(), "Ventilfeder pneumatisch");
    EXPECT_FALSE(form().SpringForceRightEdit()->isEnabled());
    valve = build();
    ASSERT_NE(valve, nullptr);
    springs = subtree<TLSpringControlElement>(valve);
    ASSERT_EQ(springs.size(), 1);
    // The edit still holds 6.5, but the spring must show 1 and not 6.
    EXPECT_EQ(springs.first()->GetSpringForce(), 1);
}

// One row: the number of positions and the right actuator, and whether the valve needs the blind
// element.
struct BlindCase {
    const char* label;
    int positions;
    QString rightType;
    QString rightActuator; // empty: the first of the type
    bool blind;
};

TEST_F(ValveWizardTest, AValveWithoutAnElementActingToTheLeftGetsTheBlindElement) {
    // A spring on the right counts as acting to the left with two positions but not with three,
    // where the valve still needs the blind element.
    const QList<BlindCase> cases{
        {"manual right actuator", 2, "manuell", "", false},
        {"no right actuator", 2, "keine", "", true},
        {"a spring of two positions", 2, "mechanisch", "VO rechts mechanisch", false},
        {"only a spring of three positions", 3, "mechanisch", "VO rechts mechanisch", true},
    };
    for (const BlindCase& blindCase : cases) {
        // A new form for each case, so that no actuator chosen earlier carries over.
        open();
        positions(blindCase.positions);
        // Selecting the type also selects its first part, so rows with an empty actuator need no
        // further choice.
        selectText(form().RightControlTypeComboBox(), blindCase.rightType);
        if (!blindCase.rightActuator.isEmpty())
            choose(form().RightControlelementComboBox(), blindCase.rightActuator);
        TLValve* valve = build();
        ASSERT_NE(valve, nullptr) << blindCase.label;
        QList<TLManualControlElement*> blinds;
        for (TLManualControlElement* manual : directChildren<TLManualControlElement>(valve)) {
            // The blind element is an ordinary manual control and is known by this identification
            // alone; the spelling must match exactly.
            if (manual->GetIdentification() == "BLindelement")
                blinds.append(manual);
        }
        ASSERT_EQ(blinds.size(), blindCase.blind ? 1 : 0) << blindCase.label;
        if (!blindCase.blind)
            continue;
        TLManualControlElement* blind = blinds.first();
        // The rightmost position has number -1 with three positions and 0 with two.
        const TLValvePart* right = position(valve, blindCase.positions == 3 ? -1 : 0);
        EXPECT_EQ(blind->GetMoveDirection(), Cad::mdLeft);
        // It has no pen colour, so it takes part in the valve without a visible outline.
        EXPECT_EQ(blind->GetPenColor(), clNone);
        // It adjoins the right edge of the last position, 8 mm wide and from 15 to 23 mm high up
        // on the drawing's y axis.
        EXPECT_EQ(blind->GetBoundsRect(),
                  (TRect{right->GetRight(), 15 * Mm, right->GetRight() + 8 * Mm, 23 * Mm}))
            << blindCase.label;
    }
}

TEST_F(ValveWizardTest, AProportionalValveGetsTwoLinesAcrossItsPositions) {
    open();
    form().ProportionalValveCheckbox()->setChecked(true);
    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    EXPECT_TRUE(valve->GetProportional());
    const TLValvePart* left = position(valve, 1);
    const TLValvePart* right = position(valve, 0);
    // The lines belong to the left position although they reach across to the right one.
    const QList<TLLine*> lines = directChildren<TLLine>(left);
    ASSERT_EQ(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // One line runs at 14 mm and the other at 24 mm.
        const int y = (i == 0 ? 14 : 24) * Mm;
        EXPECT_EQ(lines[i]->GetPenWidth(), 200000);
        // Each line is horizontal, so top and bottom are equal. It starts at 41 mm and stops 1 mm
        // before the right edge of the right position.
        EXPECT_EQ(lines[i]->GetBoundsRect(), (TRect{41 * Mm, y, right->GetRight() - Mm, y}));
    }

    // Building again without the tick must give a valve without the lines, so nothing may remain
    // from the first build.
    form().ProportionalValveCheckbox()->setChecked(false);
    valve = build();
    ASSERT_NE(valve, nullptr);
    EXPECT_FALSE(valve->GetProportional());
    EXPECT_TRUE(directChildren<TLLine>(position(valve, 1)).isEmpty());
}

TEST_F(ValveWizardTest, AGroupedActuatorIsDissolvedIntoTheValve) {
    open();
    // Found by its text, because a group has an empty identification and cannot be told by name.
    const int group = int(
        form().LeftControlelementComboBox()->Parts().indexOf(TFixtureSystemLibrary::Text("VO Gruppe links")));
    ASSERT_GE(group, 0);
    form().LeftControlelementComboBox()->setCurrentIndex(group);
    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    // The group itself must be gone at every depth, with its members attached directly to the
    // valve.
    EXPECT_TRUE(subtree<TLZelGroupedShape>(valve).isEmpty());
    int leftManuals = 0;
    // Counts the controls that push to the right, which are those of the left side. The manual
    // actuator on the right moves the other way and is not counted.
    for (TLManualControlElement* manual : directChildren<TLManualControlElement>(valve))
        leftManuals += manual->GetMoveDirection() == Cad::mdRight ? 1 : 0;
    EXPECT_EQ(leftManuals, 2);
}

TEST_F(ValveWizardTest, AChangeOfMediumRefillsTheChoicesAndSetsTheSwitchingPressures) {
    open();
    // Four connections exist for both media, so this choice has to survive the change.
    connections(4);
    form().SetMedium(TBaseWizzardForm::MediumHydraulic);
    EXPECT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "4 Anschlüsse");
    EXPECT_EQ(form().SwitchingPressureLeftEdit()->GetAsInteger(), 10);
    EXPECT_EQ(form().SwitchingPressureRightEdit()->GetAsInteger(), 10);
    for (TPartComboBox* combo : {form().LeftValvePartComboBox(), form().RightValvePartComboBox()}) {
        ASSERT_FALSE(combo->Parts().isEmpty());
        for (const QString& text : combo->Parts()) {
            // Each text gets a root of its own; the part read from it is valid only within this
            // round.
            const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
            auto* part = qobject_cast<TLValvePart*>(InsertShapesFromText(root.get(), 0, 0, text));
            ASSERT_NE(part, nullptr);
            // Tests for "not pneumatic" and not for "hydraulic", so parts that are tied to neither
            // medium may be offered too.
            EXPECT_NE(part->GetFluidElementType(), Elements::cePneumatic);
            EXPECT_EQ(part->GetPortCount(), 4);
        }
    }
    TLValve* valve = build();
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->metaObject(), &TLHyValve::staticMetaObject);

    // Six connections do not exist for pneumatic valves, so the change back falls to the first
    // entry, 2, and the pressure returns to its own default.
    connections(6);
    form().SetMedium(TBaseWizzardForm::MediumPneumatic);
    EXPECT_EQ(form().NumberOfConnectionsComboBox()->currentText(), "2 Anschlüsse");
    EXPECT_EQ(form().SwitchingPressureLeftEdit()->GetAsInteger(), 2);
}

TEST_F(ValveWizardTest, AValveWithoutALeftOrRightPositionIsNoSymbol) {
    open();
    // Clearing one box is enough: without a right position there is no valve, no preview child and
    // no text.
    form().RightValvePartComboBox()->clear();
    EXPECT_EQ(form().BuildSymbol(), nullptr);
    EXPECT_TRUE(form().PreviewRoot()->GetChildren().isEmpty());
    EXPECT_TRUE(form().GetSymbolText().isEmpty());

    // Here the positions are missing from the library itself, and the form must open all the same.
    open(entriesWithout({"VP"}));
    EXPECT_TRUE(form().GetSymbolText().isEmpty());
    EXPECT_TRUE(form().PreviewRoot()->GetChildren().isEmpty());
}

TEST_F(ValveWizardTest, LeavesOutEntriesThatCannotBeReadOrAreOfTheWrongClass) {
    // Names a class that does not exist and gives a property without a value, so it cannot be
    // turned into a shape.
    const QString unreadable = QStringLiteral("object Kaputt: TLGibtEsNicht\n  Left = \nend\n");
    // The opposite case: the text can be read, but it is a spring filed among the positions and
    // has to be refused for its class.
    TFixtureEntry springAsPosition = SpringActuator("Feder als Stellung", Cad::mdLeft);
    springAsPosition.partType = "VP";
    open(WithStandardEntries({{"VP", "VP unlesbar", unreadable},
                              {"VO", "VO unlesbar", unreadable},
                              {"VC", "VC unlesbar", unreadable},
                              springAsPosition}));
    // Three positions, so that the middle box is filled and can be checked as well.
    positions(3);
    for (TPartComboBox* combo : {form().LeftValvePartComboBox(), form().MiddleValvePartComboBox(),
                                 form().RightValvePartComboBox(), form().LeftControlelementComboBox(),
                                 form().RightControlelementComboBox(), form().Connector3ComboBox()}) {
        // Guards the next two checks, which an empty list would pass without proving anything.
        EXPECT_FALSE(combo->Parts().isEmpty());
        EXPECT_FALSE(combo->Parts().contains(unreadable));
        EXPECT_FALSE(combo->Parts().contains(springAsPosition.text));
    }
    // The bad entries must not keep the good ones from forming a valve.
    EXPECT_NE(build(), nullptr);
}

// The pixels of the preview area that are not white.
int paintedPixels(QWidget* preview) {
    // RGB32 pixels read back as fully opaque, so they can be compared with qRgb directly.
    const QImage image = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    return painted;
}

TEST_F(ValveWizardTest, ThePreviewShowsTheValveAndNothingWithoutOne) {
    open();
    EXPECT_GT(paintedPixels(form().ShapePaintBox()), 0);
    // Without a left position no valve is built, and the area must turn completely white, with
    // nothing left of the old picture.
    form().LeftValvePartComboBox()->clear();
    EXPECT_EQ(paintedPixels(form().ShapePaintBox()), 0);
}

TEST_F(ValveWizardTest, TheSymbolTextHoldsTheNamedValveWithItsPartNumber) {
    open();
    form().DescriptionEdit()->setText("Wegeventil");
    form().PartNumberEdit()->setText("2V3");
    const QString text = form().GetSymbolText();
    // Must outlive the checks below, because the valve read from the text belongs to it.
    const TLOwned<TLZelHelpShape> root = CreateOwned<TLZelHelpShape>();
    auto* valve = qobject_cast<TLValve*>(InsertShapesFromText(root.get(), 0, 0, text));
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->GetIdentification(), "Wegeventil");
    EXPECT_EQ(valve->GetPartNumber(), "2V3");
    // The text places the valve at the origin, ready to be moved to wherever it is set down.
    EXPECT_EQ(valve->GetLeft(), 0);
    EXPECT_EQ(valve->GetTop(), 0);
}

TEST_F(ValveWizardTest, TheHookAnswersTheSymbolTextOnOkAndNothingOnCancel) {
    RegisterValveWizard();
    // The hook is a callable that is set by the registration; calling it while empty would throw.
    ASSERT_TRUE(UiServices().MainWindow.ValveWizard);
    for (const bool ok : {true, false}) {
        QString text;
        // Installed before the hook is called, because the hook returns only once the dialog is
        // closed. Accepting directly avoids paging through the form.
        AnswerModalDialog<TValveWizzardForm> answer([ok](TValveWizzardForm* wizard) {
            if (ok)
                wizard->accept();
            else
                wizard->reject();
        });
        EXPECT_EQ(UiServices().MainWindow.ValveWizard(nullptr, text), ok);
        answer.Wait();
        // The text is new in each round, so after a cancel it must still be empty.
        EXPECT_EQ(text.isEmpty(), !ok);
    }
}

TEST_F(ValveWizardTest, APlacedValveIsTheSymbolAtTheSnappedClickPoint) {
    RegisterValveWizard();
    TZelMainForm* window = createShownMainForm();
    AnswerModalDialog<TValveWizzardForm> answer([](TValveWizzardForm* wizard) {
        wizard->PartNumberEdit()->setText(QStringLiteral("2V1"));
        // Pages to the end first, because OK can be clicked only when it is enabled there.
        while (wizard->NextPageButton()->isEnabled())
            wizard->NextPageButton()->click();
        wizard->OkButton()->click();
    });
    window->findChild<QAction*>(QStringLiteral("ValveWizardAction"))->trigger();
    answer.Wait();
    // Fatal on failure: a click without a pending symbol would have nothing to place.
    ASSERT_TRUE(window->IsPlacing());
    TLZelDraft* draft = window->ActiveDraft();
    const QPoint point(120, 90);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), draft->mapToGlobal(QPointF(point)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered before the call returns, so the state of the window can be checked right away.
    QCoreApplication::sendEvent(draft, &press);
    EXPECT_FALSE(window->IsPlacing());
    const QList<TLShape*> shapes = draft->FindLayer(QStringLiteral("Drawing"))->GetChildren();
    ASSERT_EQ(shapes.size(), 1);
    auto* valve = qobject_cast<TLValve*>(shapes[0]);
    ASSERT_NE(valve, nullptr);
    // Uses the draft's own conversion and snapping for the expected corner, which keeps the test
    // independent of zoom and grid.
    EXPECT_EQ(valve->GetBoundsRect().topLeft(),
              draft->SnapModelPoint({draft->ScreenToModelX(point.x()), draft->ScreenToModelY(point.y())}));
    EXPECT_EQ(valve->GetIdentification(), "Ventil");
    EXPECT_EQ(valve->GetPartNumber(), "2V1");
    // The form was left at its default of two positions, so both must have survived the way
    // through text into the drawing.
    EXPECT_EQ(directChildren<TLValvePart>(valve).size(), 2);
}

} // namespace
