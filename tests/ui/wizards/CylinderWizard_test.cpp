/*
 * Creates the cylinder wizard form over a library of parts, operates its fields as a user would
 * and checks both the form and the cylinder built from it. Tests change combo boxes, check boxes
 * and edits, call BuildSymbol through build() and then look at the children of the result: piston,
 * spring, connectors, bodies and text. Two parameterised suites reuse the same fixture for tables
 * of connectors and pistons. A form takes its parts from the library present when it is created,
 * so a test that swaps the library destroys the form first and creates it again. Positions are
 * written as multiples of Mm in the drawing's own coordinates.
 */
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/FormatEdit.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "tests/ui/wizards/BaseWizardTestEnvironment.h"
#include "ui/wizards/CylinderWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {

using namespace Cad;
using namespace Elements;

// Holds one form per test. The form under test is TCylinderWizzardForm; this class, named
// CylinderWizard, only wraps it.
class CylinderWizard : public WizardTest {
protected:
    // The base goes first, so that whatever it prepares exists by the time the form is created.
    void SetUp() override {
        WizardTest::SetUp();
        wizard = createWizard<TCylinderWizzardForm>();
    }
    // Releases the form before the base cleans up. Left to the destructor, the form would outlive
    // WizardTest::TearDown, because GoogleTest destroys the fixture only after TearDown.
    void TearDown() override {
        wizard.reset();
        WizardTest::TearDown();
    }
    // The reset comes first because a plain assignment would construct the new form while the old
    // one is still alive.
    void recreate() {
        wizard.reset();
        wizard = createWizard<TCylinderWizzardForm>();
    }

    // Keeps the order of the box, so comparing with a list checks the sequence of the entries as
    // well as their texts.
    static QStringList items(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
    // The text must be an entry of the box, exactly as written there: findText answers -1 for
    // anything else, and index -1 deselects.
    void choosePistonType(const char* text) {
        wizard->PistonTypeComboBox()->setCurrentIndex(wizard->PistonTypeComboBox()->findText(text));
    }
    // Checks the index because the entries depend on the medium; "keine" is absent for hydraulic
    // cylinders. A failed ASSERT leaves this helper only, and the calling test runs on.
    void chooseRods(const char* text) {
        const int index = wizard->RodComboBox()->findText(text);
        ASSERT_GE(index, 0) << text;
        wizard->RodComboBox()->setCurrentIndex(index);
    }
    // The cylinder built now, and its direct children of class T.
    TLCylinder* build() { return qobject_cast<TLCylinder*>(wizard->BuildSymbol()); }
    // Looks one level deep and keeps the order of the children, which the tests also read as the
    // drawing order.
    template <class T> static QList<T*> childrenOf(const TLShape* cylinder) {
        QList<T*> found;
        for (TLShape* child : cylinder->GetChildren()) {
            // Comparing metaobjects accepts the exact class and rejects subclasses, which also
            // makes the static_cast below valid.
            if (child->metaObject() == &T::staticMetaObject)
                found.append(static_cast<T*>(child));
        }
        return found;
    }
    // Lists the names in child order, so an expected list also fixes which connector comes first.
    static QStringList connectorNames(const TLShape* cylinder) {
        QStringList names;
        for (auto* connector : childrenOf<TLDirectedConnector>(cylinder))
            names.append(connector->GetIdentification());
        return names;
    }

    // Owned here and replaced by recreate(); pointers to its widgets must not be kept across that
    // call.
    std::unique_ptr<TCylinderWizzardForm> wizard;
};

TEST_F(CylinderWizard, OpensWithTheCaptionsAndDefaults) {
    EXPECT_EQ(wizard->windowTitle(), "Zylinder-Wizard");
    EXPECT_EQ(items(wizard->PistonTypeComboBox()),
              (QStringList{"einfachwirkend (einfahrend)", "einfachwirkend (ausfahrend)", "doppeltwirkend"}));
    EXPECT_EQ(wizard->PistonTypeComboBox()->currentText(), "einfachwirkend (ausfahrend)");
    // The enum value is checked next to the text, since the two could drift apart if the entries
    // were reordered.
    EXPECT_EQ(wizard->PistonType(), TCylinderWizzardForm::ptSingleExtending);
    EXPECT_EQ(items(wizard->RodComboBox()), (QStringList{"keine", "eine", "zwei"}));
    EXPECT_EQ(wizard->RodComboBox()->currentText(), "eine");
    // The object name is streamed so that a failure tells which of the boxes was ticked.
    for (QCheckBox* box :
         {wizard->ThroughGoingCheckBox(), wizard->SpringCheckBox(), wizard->WeightCheckBox()})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(wizard->ThroughGoingCheckBox()->text(), "&durchgehend");
    EXPECT_EQ(wizard->SpringCheckBox()->text(), "&Federrückstellung");
    EXPECT_EQ(wizard->WeightCheckBox()->text(), "&Masse");
    EXPECT_EQ(wizard->DescriptionEdit()->text(), "Zylinder");
    EXPECT_EQ(wizard->PartNumberEdit()->text(), "1A1");
    // Pairs each number field with its initial value, so one loop can check value and length
    // together.
    const std::pair<TFormatEdit*, int> numbers[] = {{wizard->PistonDiameterEdit(), 63},
                                                    {wizard->RodDiameterEdit(), 20},
                                                    {wizard->MaxStrokeEdit(), 50},
                                                    {wizard->ForceEdit(), 50},
                                                    {wizard->WeightEdit(), 100}};
    for (const auto& [edit, value] : numbers) {
        EXPECT_EQ(edit->GetAsInteger(), value) << edit->objectName().toStdString();
        // Three characters hold whole numbers up to 999, which leaves room for the values other
        // tests enter, such as 250.
        EXPECT_EQ(edit->MaxLength(), 3) << edit->objectName().toStdString();
    }
    // Both edits depend on a check box that starts unticked: the force on the spring, the weight
    // on the mass.
    EXPECT_FALSE(wizard->ForceEdit()->isEnabled()) << "no spring";
    EXPECT_FALSE(wizard->WeightEdit()->isEnabled());
    const QStringList pages{"ElementTypeTabSheet", "PistonPropertiesTabSheet", "PistonSelectionTabSheet",
                            "CylinderDataTabSheet", "ReadyTabSheet"};
    // Fatal on a mismatch, because the loop dereferences widget(i) for each expected name and an
    // index past the last page yields null.
    ASSERT_EQ(wizard->PageCount(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(wizard->PageControl()->widget(i)->objectName(), pages[i]);
}

TEST_F(CylinderWizard, TheDefaultSymbol) {
    TLCylinder* cylinder = build();
    ASSERT_NE(cylinder, nullptr);
    // The cast in build() also lets the hydraulic subclass through, so the metaobject is compared
    // to rule it out.
    EXPECT_EQ(cylinder->metaObject(), &TLCylinder::staticMetaObject);
    EXPECT_EQ(cylinder->GetIdentification(), "Zylinder");
    TLPiston* piston = cylinder->GetPiston();
    ASSERT_NE(piston, nullptr);
    EXPECT_EQ(piston->GetIdentification(), "Kolben rechts");
    EXPECT_EQ(piston->GetPistonDiameter(), 63);
    EXPECT_EQ(piston->GetRodDiameter(), 20);
    EXPECT_EQ(piston->GetOwnMaxStroke(), 50);
    EXPECT_EQ(piston->GetMoveDirection(), mdRight);
    // Later children are drawn over earlier ones, so the last place keeps the piston visible above
    // the body.
    EXPECT_EQ(cylinder->GetChildren().last(), piston) << "the piston is drawn last";
    EXPECT_EQ(connectorNames(cylinder), QStringList{"CC pneumatisch rechts 2"})
        << "extending: only the right-acting connector, the last one of the library";
    EXPECT_TRUE(childrenOf<TLReturnSpring>(cylinder).isEmpty());

    const QList<TLRectangle*> bodies = childrenOf<TLRectangle>(cylinder);
    ASSERT_EQ(bodies.size(), 1);
    // The edges are left, top, right and bottom: a body 18 mm wide (40 to 58) and 8 mm high (15 to
    // 23).
    EXPECT_EQ(bodies[0]->GetBoundsRect(), (TRect{40 * Mm, 15 * Mm, 58 * Mm, 23 * Mm}));
    EXPECT_EQ(bodies[0]->GetPenWidth(), 200000);
    const QList<TLText*> texts = childrenOf<TLText>(cylinder);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->GetText(), "1A1");
    // The part number starts 4 mm above the top of the body, 11 against 15 mm, and its 3 mm
    // letters fit into that gap.
    EXPECT_EQ(texts[0]->GetBoundsRect().topLeft(), (TPoint{40 * Mm, 11 * Mm}));
    EXPECT_EQ(texts[0]->GetTextHeight(), 3 * Mm);
    EXPECT_EQ(texts[0]->GetPenWidth(), 200000);

    // The cylinder's bounds enclose its children: the top of 11 mm comes from the text and the
    // right edge of 58 mm from the body. The bottom has no fixed value here and only has to be a
    // whole millimetre.
    const TRect bounds = cylinder->GetBoundsRect();
    for (int edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
        EXPECT_EQ(edge % Mm, 0) << edge;
    EXPECT_EQ(bounds.left, 40 * Mm);
    EXPECT_EQ(bounds.top, 11 * Mm);
    EXPECT_EQ(bounds.right, 58 * Mm);
}

// The counterpart of the default symbol: piston type, spring and force are set before build(), and
// the direction, the anchor and the connector must all turn to the left side.
TEST_F(CylinderWizard, ARetractingCylinderPushesLeftWithTheLeftSpringAndConnector) {
    choosePistonType("einfachwirkend (einfahrend)");
    wizard->SpringCheckBox()->setChecked(true);
    wizard->ForceEdit()->SetAsInteger(75);
    TLCylinder* cylinder = build();
    TLPiston* piston = cylinder->GetPiston();
    ASSERT_NE(piston, nullptr);
    EXPECT_EQ(piston->GetMoveDirection(), mdLeft);
    // The place without the shift is 44 mm, so 44 + 10 gives the expected 54.
    EXPECT_EQ(piston->GetBoundsRect().left, 54 * Mm) << "10 mm to the right of its place";
    const QList<TLReturnSpring*> springs = childrenOf<TLReturnSpring>(cylinder);
    ASSERT_EQ(springs.size(), 1);
    EXPECT_EQ(springs[0]->GetAnchor(), akLeft);
    // The edit holds the integer 75 while the spring stores a floating-point force, hence 75.0.
    EXPECT_EQ(springs[0]->GetForce(), 75.0);
    EXPECT_TRUE(wizard->ForceEdit()->isEnabled());
    EXPECT_EQ(cylinder->GetChildren().last(), springs[0]) << "piston, then spring drawn last";
    // With a spring present the piston moves from the last place to the one before it.
    EXPECT_EQ(cylinder->GetChildren().at(cylinder->ChildCount() - 2), piston);
    EXPECT_EQ(connectorNames(cylinder), QStringList{"CC pneumatisch links"});
}

// One row of the connector table: the medium and piston type to choose, and the connectors the
// cylinder must then have.
struct ConnectorCase {
    const char* name;
    bool hydraulic;
    const char* pistonType;
    // Compared as a whole, so a surplus connector or a different order fails as well.
    QStringList connectors;
};

// WithParamInterface adds GetParam() alone. TestWithParam would bring a second testing::Test base
// beside the one inherited through CylinderWizard.
class CylinderConnectors : public CylinderWizard, public ::testing::WithParamInterface<ConnectorCase> {};

TEST_P(CylinderConnectors, FollowTheMediumAndThePistonType) {
    const ConnectorCase& item = GetParam();
    // Medium 2 is hydraulic and 1 is pneumatic, as the class expected below confirms.
    wizard->SetMedium(item.hydraulic ? 2 : 1);
    choosePistonType(item.pistonType);
    TLCylinder* cylinder = build();
    EXPECT_EQ(cylinder->metaObject(),
              item.hydraulic ? &TLHyCylinder::staticMetaObject : &TLCylinder::staticMetaObject);
    EXPECT_EQ(connectorNames(cylinder), item.connectors);
}

// A double-acting cylinder lists the right connector before the left one. The last argument names
// the instances; GoogleTest needs such names to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    CylinderWizard, CylinderConnectors,
    ::testing::Values(
        ConnectorCase{
            "PneumaticExtending", false, "einfachwirkend (ausfahrend)", {"CC pneumatisch rechts 2"}},
        ConnectorCase{"PneumaticRetracting", false, "einfachwirkend (einfahrend)", {"CC pneumatisch links"}},
        ConnectorCase{
            "PneumaticDouble", false, "doppeltwirkend", {"CC pneumatisch rechts 2", "CC pneumatisch links"}},
        ConnectorCase{"HydraulicExtending", true, "einfachwirkend (ausfahrend)", {"CC hydraulisch rechts"}},
        ConnectorCase{
            "HydraulicDouble", true, "doppeltwirkend", {"CC hydraulisch rechts", "CC hydraulisch links"}}),
    CaseName());

// One row of the piston table: medium, number of rods and the through-going box go in, the offered
// descriptions come out.
struct PistonCase {
    const char* name;
    bool hydraulic;
    const char* rods;
    bool throughGoing;
    QStringList pistons;
};

// A suite of its own, because a parameterised fixture is tied to a single parameter type.
class PistonChoice : public CylinderWizard, public ::testing::WithParamInterface<PistonCase> {};

// The order of the steps matters: the medium decides whether "keine" can be chosen at all, and
// choosing "keine" clears the through-going box, so that box is set last.
TEST_P(PistonChoice, OffersThePistonsOfTheRodsAndSelectsTheFirst) {
    const PistonCase& item = GetParam();
    wizard->SetMedium(item.hydraulic ? 2 : 1);
    chooseRods(item.rods);
    wizard->ThroughGoingCheckBox()->setChecked(item.throughGoing);
    EXPECT_EQ(descriptionsOf(wizard->PistonComboBox()->Parts()), item.pistons);
    // The refilled box must preselect its first entry, since no test step picks a piston here.
    EXPECT_EQ(wizard->PistonComboBox()->currentIndex(), 0);
}

// Rods and the through-going box together pick the piston: "zwei" gives "Kolben doppelt", and with
// the box ticked "Kolben doppelt durchgehend". The hydraulic rows expect the same names as their
// pneumatic counterparts.
INSTANTIATE_TEST_SUITE_P(
    CylinderWizard, PistonChoice,
    ::testing::Values(PistonCase{"NoRod", false, "keine", false, {"Kolben ohne Stange"}},
                      PistonCase{"OneRod", false, "eine", false, {"Kolben rechts"}},
                      PistonCase{"OneThroughRod", false, "eine", true, {"Kolben durchgehend"}},
                      PistonCase{"DoubleRod", false, "zwei", false, {"Kolben doppelt"}},
                      PistonCase{"DoubleThroughRod", false, "zwei", true, {"Kolben doppelt durchgehend"}},
                      PistonCase{"HydraulicOneRod", true, "eine", false, {"Kolben rechts"}},
                      PistonCase{"HydraulicDoubleRod", true, "zwei", false, {"Kolben doppelt"}}),
    CaseName());

// The selection has to follow the text and not the index: "eine" is entry 1 of the pneumatic list
// but entry 0 of the hydraulic one, and it survives the change in both directions.
TEST_F(CylinderWizard, NoRodIsOfferedForPneumaticCylindersOnly) {
    wizard->SetMedium(2);
    EXPECT_EQ(items(wizard->RodComboBox()), (QStringList{"eine", "zwei"}));
    EXPECT_EQ(wizard->RodComboBox()->currentText(), "eine");
    wizard->SetMedium(1);
    EXPECT_EQ(items(wizard->RodComboBox()), (QStringList{"keine", "eine", "zwei"}));
    EXPECT_EQ(wizard->RodComboBox()->currentText(), "eine");
}

TEST_F(CylinderWizard, ChoicesThatDoNotApplyAreDisabledAndCleared) {
    // All three boxes are ticked first, so that the later checks prove a real clearing and not
    // just the initial state.
    wizard->SpringCheckBox()->setChecked(true);
    wizard->ThroughGoingCheckBox()->setChecked(true);
    wizard->WeightCheckBox()->setChecked(true);
    EXPECT_TRUE(wizard->WeightEdit()->isEnabled());
    // A double-acting cylinder has no return spring, so the box, the chosen spring part and the
    // force edit must go together.
    choosePistonType("doppeltwirkend");
    EXPECT_FALSE(wizard->SpringCheckBox()->isEnabled());
    EXPECT_FALSE(wizard->SpringCheckBox()->isChecked());
    EXPECT_TRUE(wizard->SpringText().isEmpty());
    EXPECT_FALSE(wizard->ForceEdit()->isEnabled());
    // Without a rod nothing can go through the cylinder or carry a mass, and the rod diameter
    // loses its meaning too.
    chooseRods("keine");
    for (QCheckBox* box : {wizard->ThroughGoingCheckBox(), wizard->WeightCheckBox()}) {
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    }
    EXPECT_FALSE(wizard->RodDiameterEdit()->isEnabled());
    EXPECT_FALSE(wizard->WeightEdit()->isEnabled());
    // Back to a single-acting type, which allows a spring, so that the medium alone can be what
    // disables the box.
    choosePistonType("einfachwirkend (ausfahrend)");
    wizard->SetMedium(2);
    EXPECT_FALSE(wizard->SpringCheckBox()->isEnabled()) << "no spring for hydraulic cylinders";
}

// The type gives the side and the rods give the "doppelt" variant: retracting with two rods leads
// to "Feder links doppelt".
TEST_F(CylinderWizard, TheSpringFollowsThePistonTypeAndTheRods) {
    struct Case {
        const char* pistonType;
        const char* rods;
        const char* spring;
    };
    const Case cases[] = {{"einfachwirkend (ausfahrend)", "eine", "Feder rechts"},
                          {"einfachwirkend (einfahrend)", "eine", "Feder links"},
                          {"einfachwirkend (ausfahrend)", "zwei", "Feder rechts doppelt"},
                          {"einfachwirkend (einfahrend)", "zwei", "Feder links doppelt"}};
    for (const Case& item : cases) {
        choosePistonType(item.pistonType);
        chooseRods(item.rods);
        // Emits no signal from the second round on, as the box is already ticked. The new spring
        // must therefore come from the change of type or rods.
        wizard->SpringCheckBox()->setChecked(true);
        // descriptionsOf takes a list of part texts, hence the braces around the single spring.
        EXPECT_EQ(descriptionsOf({wizard->SpringText()}), QStringList{item.spring}) << item.spring;
    }
}

TEST_F(CylinderWizard, ADoubleRodGetsASecondBodyWithTheConnectorsLowerAndTheMassShifted) {
    choosePistonType("doppeltwirkend");
    chooseRods("zwei");
    wizard->WeightCheckBox()->setChecked(true);
    wizard->WeightEdit()->SetAsInteger(250);
    TLCylinder* cylinder = build();
    const QList<TLRectangle*> bodies = childrenOf<TLRectangle>(cylinder);
    ASSERT_EQ(bodies.size(), 2);
    // The second body begins at 23 mm, where the first one ends, and has the same 8 mm height.
    EXPECT_EQ(bodies[1]->GetBoundsRect(), (TRect{40 * Mm, 23 * Mm, 58 * Mm, 31 * Mm}));
    EXPECT_EQ(bodies[1]->GetPenWidth(), 200000);
    const QList<TLDirectedConnector*> connectors = childrenOf<TLDirectedConnector>(cylinder);
    ASSERT_EQ(connectors.size(), 2);
    // Both connectors move down by one body height, from 23 to 31 mm.
    for (TLDirectedConnector* connector : connectors)
        EXPECT_EQ(connector->GetBoundsRect().top, 31 * Mm) << "8 mm below the single-body place";
    TLPiston* piston = cylinder->GetPiston();
    ASSERT_NE(piston, nullptr);
    EXPECT_TRUE(piston->GetDoubleRod());
    // The mass is a child of the piston and not of the cylinder, so it is searched for there.
    const QList<TLWeight*> masses = childrenOf<TLWeight>(piston);
    ASSERT_EQ(masses.size(), 1);
    EXPECT_EQ(masses[0]->GetWeight(), 250.0);
    // Compared with the place on a single rod (40, 15), the 3 mm square lies 2 mm further right
    // and 4 mm lower.
    EXPECT_EQ(masses[0]->GetBoundsRect(), (TRect{42 * Mm, 19 * Mm, 45 * Mm, 22 * Mm}));
    EXPECT_EQ(piston->GetBoundsRect(), (TRect{42 * Mm, 15 * Mm, 46 * Mm, 23 * Mm}))
        << "the piston's rectangle united with the mass";
}

// Leaves the weight edit untouched, so the default of 100 must arrive together with the unshifted
// position.
TEST_F(CylinderWizard, AMassOnASingleRodStaysAtItsPlace) {
    wizard->WeightCheckBox()->setChecked(true);
    TLPiston* piston = build()->GetPiston();
    const QList<TLWeight*> masses = childrenOf<TLWeight>(piston);
    ASSERT_EQ(masses.size(), 1);
    EXPECT_EQ(masses[0]->GetBoundsRect(), (TRect{40 * Mm, 15 * Mm, 43 * Mm, 18 * Mm}));
    EXPECT_EQ(masses[0]->GetWeight(), 100.0);
}

// Every value entered differs from its default (63, 20 and 50 for the numbers), so a field that
// did not reach the symbol would show.
TEST_F(CylinderWizard, TheDataFieldsReachTheSymbol) {
    wizard->DescriptionEdit()->setText(QStringLiteral("Hubzylinder"));
    wizard->PartNumberEdit()->setText(QStringLiteral("2A3"));
    wizard->PistonDiameterEdit()->SetAsInteger(100);
    wizard->RodDiameterEdit()->SetAsInteger(25);
    wizard->MaxStrokeEdit()->SetAsInteger(200);
    TLCylinder* cylinder = build();
    EXPECT_EQ(cylinder->GetIdentification(), "Hubzylinder");
    EXPECT_EQ(childrenOf<TLText>(cylinder).value(0)->GetText(), "2A3");
    TLPiston* piston = cylinder->GetPiston();
    EXPECT_EQ(piston->GetPistonDiameter(), 100);
    EXPECT_EQ(piston->GetRodDiameter(), 25);
    EXPECT_EQ(piston->GetOwnMaxStroke(), 200);
}

TEST_F(CylinderWizard, MissingPartsAreLeftOutOfTheSymbol) {
    // The form is released before the library it was created over is replaced; recreate() then
    // reads the new one.
    wizard.reset();
    // Drops three part types and keeps the rest, so the connector and the body must still be
    // there.
    installLibrary(entriesWithout({QStringLiteral("CP"), QStringLiteral("CS"), QStringLiteral("CW")}));
    recreate();
    EXPECT_EQ(wizard->PistonComboBox()->count(), 0);
    wizard->SpringCheckBox()->setChecked(true);
    wizard->WeightCheckBox()->setChecked(true);
    EXPECT_TRUE(wizard->SpringText().isEmpty());
    // Ticking the box is not enough to enable the force: a spring part must have been found as
    // well.
    EXPECT_FALSE(wizard->ForceEdit()->isEnabled());
    TLCylinder* cylinder = build();
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetPiston(), nullptr);
    EXPECT_TRUE(childrenOf<TLReturnSpring>(cylinder).isEmpty());
    EXPECT_EQ(connectorNames(cylinder), QStringList{"CC pneumatisch rechts 2"});
    EXPECT_EQ(childrenOf<TLRectangle>(cylinder).size(), 1);
    // The missing piston must not stop the cylinder from being written as text.
    EXPECT_FALSE(wizard->GetSymbolText().isEmpty());
}

TEST_F(CylinderWizard, OpensWithoutASystemLibrary) {
    wizard.reset();
    // With no library there are no connectors either, which leaves the two children the form draws
    // itself.
    m_library.reset();
    recreate();
    EXPECT_EQ(wizard->PistonComboBox()->count(), 0);
    TLCylinder* cylinder = build();
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->ChildCount(), 2) << "the body and the part number";
}

TEST_F(CylinderWizard, TheUnreadableAndForeignEntriesAreNeverOffered) {
    // Goes through all six combinations of rods and the through-going box, because each one
    // refills the list from the library.
    for (const char* rods : {"keine", "eine", "zwei"}) {
        chooseRods(rods);
        for (bool through : {false, true}) {
            wizard->ThroughGoingCheckBox()->setChecked(through);
            const QStringList offered = descriptionsOf(wizard->PistonComboBox()->Parts());
            EXPECT_FALSE(offered.contains("CP unlesbar")) << rods;
            EXPECT_FALSE(offered.contains("CP Rechteck")) << rods;
        }
    }
}

} // namespace
