// The wizards against the shipped library: every combination the cylinder wizard enables and a pairwise
// selection of the valve wizard's choices build the expected symbol from the library's parts, and that
// symbol, dropped into a drawing with its open ports piped to exhausts or tanks, starts and runs. One
// cylinder and one valve are made through the real dialogs, opened from the main window's menu.

#include "tests/tools/libtool/EntryDocumentTest.h"
#include "tests/ui/library/PanelTestEnvironment.h"
#include "tools/libtool/LibraryDatabase.h"

#include "cad/core/Errors.h"
#include "cad/shapes/Text.h"
#include "model/electric/MagneticControlElement.h"
#include "model/elements/AuxiliaryElements.h"
#include "model/elements/ControlElements.h"
#include "model/elements/ReturnSpring.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/ValveControls.h"
#include "model/fluid/Valves.h"
#include "ui/wizards/CylinderWizard.h"
#include "ui/wizards/ValveWizard.h"
#include "ui/wizards/Wizards.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Cad;
using namespace Elements;

// The library built from the manifest once for all tests, in a folder of its own.
QString builtLibraryFolder() {
    // Both statics are initialised on the first call, the folder before the database written into
    // it. The folder lives until the process ends, so tests share one database and must not change
    // it. If writing throws, the second static stays uninitialised and the next call tries again.
    static QTemporaryDir folder;
    static const bool written = [] {
        WriteLibraryDatabase(ShippedManifest(), folder.filePath(QStringLiteral("Zel_Parts.ABS")));
        return true;
    }();
    return written ? folder.path() : QString();
}

// Matches derived classes too and keeps the order of the children. The tests compare positions,
// ports and solenoids as ordered lists, so that order matters.
template <class T> QList<T*> directChildren(TLShape* owner) {
    QList<T*> found;
    for (TLShape* child : owner->GetChildren()) {
        if (auto* shape = qobject_cast<T*>(child))
            found.append(shape);
    }
    return found;
}

// The static_cast holds because the collector is asked for T's own meta object. Unlike
// directChildren, this also serves for parts that sit deeper, such as a mass on the piston of a
// cylinder.
template <class T> QList<T*> shapesIn(TLShape* owner) {
    TLShapeList shapes;
    owner->CollectShapesOfClass(shapes, &T::staticMetaObject, true);
    QList<T*> found;
    for (TLShape* shape : shapes)
        found.append(static_cast<T*>(shape));
    return found;
}

// A wizard on the shipped library, and a drawing into which its symbol is dropped and run.
class WizardOnShippedLibrary : public EntryDocumentTest {
protected:
    // The global module pointer is set before the library is opened. A failed assertion here makes
    // GoogleTest skip the test body, so no wizard is built on a library that did not open.
    void SetUp() override {
        EntryDocumentTest::SetUp();
        m_library = std::make_unique<TZelSystemLibraryDataModule>(nullptr, builtLibraryFolder());
        ZelSystemLibraryDataModule = m_library.get();
        ASSERT_TRUE(m_library->Open(true));
    }
    // Undoes SetUp in reverse. The global pointer is cleared before the module is destroyed, so it
    // never points to a deleted object.
    void TearDown() override {
        ZelSystemLibraryDataModule = nullptr;
        m_library.reset();
        EntryDocumentTest::TearDown();
    }

    // Selects by the item's data, not by its place in the list, so the order of the items does not
    // matter. The assertion leaves only this helper: after a failure the caller goes on with the
    // previous selection, and the test is still marked as failed.
    static void choose(QComboBox* box, int data) {
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << data;
        box->setCurrentIndex(index);
    }

    // The symbol text dropped into the drawing; answers its element.
    TLShape* place(const QString& text) {
        // ASSERT macros cannot be used in a function that returns a value, so an empty text is
        // recorded as a failure and answered with null. The callers' own ASSERT_NE then ends the
        // test.
        EXPECT_FALSE(text.isEmpty());
        return text.isEmpty() ? nullptr : dropText(text, 30 * Mm, 20 * Mm);
    }
    // Pipes the open ports, starts, runs 50 steps and stops; an error fails the test.
    void runPiped() {
        // The piping comes before the start, so the circuit runs with its ports already connected.
        pipeOpenPortsToSinks();
        try {
            circuit->start();
            circuit->step(50);
            circuit->stop();
        } catch (const EZelError& error) {
            ADD_FAILURE() << error.message().toStdString();
        }
    }

    std::unique_ptr<TZelSystemLibraryDataModule> m_library;
};

// --- the cylinder wizard ---

struct CylinderCase {
    // 1 is pneumatic, 2 hydraulic.
    int medium;
    TCylinderWizzardForm::TPistonType type;
    // 0 to 2; two rods are expected as a double rod on a single piston.
    int rods;
    bool throughGoing;
    bool spring;
    bool mass;
};

// The type's value indexes the array, so the enumerators must count from 0 in this order. All
// fields go into the name, which keeps it unique, as GoogleTest demands. A pneumatic extending
// cylinder with one rod, spring and mass becomes "PneumaticExtending1RodsSpringMass".
std::string cylinderCaseName(const testing::TestParamInfo<CylinderCase>& info) {
    static const char* const types[] = {"Extending", "Retracting", "DoubleActing"};
    const CylinderCase& c = info.param;
    return std::string(c.medium == 1 ? "Pneumatic" : "Hydraulic") + types[c.type] + std::to_string(c.rods) +
           "Rods" + (c.throughGoing ? "Through" : "") + (c.spring ? "Spring" : "") + (c.mass ? "Mass" : "");
}

// Every combination of the choices that the wizard enables: no rod for air only, a through rod and a mass
// only with a rod, a spring only for a single-acting pneumatic cylinder.
std::vector<CylinderCase> cylinderCases() {
    // This gives 69 cases. For air, each single-acting type has 2 without a rod and 16 with one or
    // two, and the double-acting type has 1 and 8, together 45. Each of the three hydraulic types
    // adds 8, together 24.
    std::vector<CylinderCase> cases;
    for (const int medium : {1, 2}) {
        for (const auto type :
             {TCylinderWizzardForm::ptSingleExtending, TCylinderWizzardForm::ptSingleRetracting,
              TCylinderWizzardForm::ptDoubleActing}) {
            for (int rods = medium == 1 ? 0 : 1; rods <= 2; ++rods) {
                for (const bool through : {false, true}) {
                    for (const bool spring : {false, true}) {
                        for (const bool mass : {false, true}) {
                            const bool springOffered =
                                medium == 1 && type != TCylinderWizzardForm::ptDoubleActing;
                            // Without a rod just the plain cylinder and, where offered, its spring
                            // remain. The filter has to be here because the fixture sets the check
                            // boxes by code, which Qt allows on a disabled box as well.
                            if ((rods == 0 && (through || mass)) || (spring && !springOffered))
                                continue;
                            cases.push_back({medium, type, rods, through, spring, mass});
                        }
                    }
                }
            }
        }
    }
    return cases;
}

class CylinderWizardMatrix : public WizardOnShippedLibrary, public testing::WithParamInterface<CylinderCase> {
protected:
    // The wizard goes first, while the library module still exists. Left to the fixture's
    // destructor, it would outlive the module, which the base class destroys in its TearDown.
    void TearDown() override {
        m_wizard.reset();
        WizardOnShippedLibrary::TearDown();
    }
    TCylinderWizzardForm* wizardFor(const CylinderCase& c) {
        // The medium is set first because the rod counts and the spring on offer depend on it. The
        // check boxes are set for false as well, so the case does not rely on the form's defaults.
        // The fixture owns the form; the returned pointer is valid until the next call or
        // TearDown.
        m_wizard.reset(TBaseForm::Create<TCylinderWizzardForm>(nullptr));
        m_wizard->SetMedium(c.medium);
        choose(m_wizard->PistonTypeComboBox(), c.type);
        choose(m_wizard->RodComboBox(), c.rods);
        m_wizard->ThroughGoingCheckBox()->setChecked(c.throughGoing);
        m_wizard->SpringCheckBox()->setChecked(c.spring);
        m_wizard->WeightCheckBox()->setChecked(c.mass);
        return m_wizard.get();
    }
    std::unique_ptr<TCylinderWizzardForm> m_wizard;
};

TEST_P(CylinderWizardMatrix, BuildsTheCylinderFromTheLibrarysPartsAndItRuns) {
    const CylinderCase& c = GetParam();
    const bool retracting = c.type == TCylinderWizzardForm::ptSingleRetracting;
    // A failed drop gives null, which qobject_cast passes on, so the assertion covers both a
    // missing symbol and one of the wrong class.
    auto* cylinder = qobject_cast<TLCylinder*>(place(wizardFor(c)->GetSymbolText()));
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->GetElementType(), c.medium == 1 ? etPneumatic : etHydraulic);

    const QList<TLPiston*> pistons = directChildren<TLPiston>(cylinder);
    ASSERT_EQ(pistons.size(), 1);
    TLPiston* piston = pistons.first();
    // A single-sided rod is expected on the right for a retracting cylinder too; what changes
    // there is the piston's move direction.
    const TRodPosition rod = c.rods == 0 ? rpNone : c.throughGoing ? rpLeftRight : rpRight;
    EXPECT_EQ(piston->GetRodPosition(), rod);
    EXPECT_EQ(piston->GetDoubleRod(), c.rods == 2);
    EXPECT_EQ(piston->GetMoveDirection(), retracting ? mdLeft : mdRight);
    // The search starts at the piston, so a mass attached elsewhere in the cylinder would not
    // count.
    EXPECT_EQ(shapesIn<TLWeight>(piston).size(), c.mass ? 1 : 0);

    const QList<TLReturnSpring*> springs = directChildren<TLReturnSpring>(cylinder);
    ASSERT_EQ(springs.size(), c.spring ? 1 : 0);
    if (c.spring) {
        // The spring is anchored on the side toward which the pressure moves the piston: left for
        // a retracting cylinder, right for an extending one.
        EXPECT_EQ(springs.first()->GetAnchor(), retracting ? akLeft : akRight);
        EXPECT_EQ(springs.first()->GetDoubleSpring(), c.rods == 2);
    }

    QList<TMoveDirection> ports;
    for (const TLDirectedConnector* port : directChildren<TLDirectedConnector>(cylinder)) {
        EXPECT_EQ(port->GetElementType(), cylinder->GetElementType());
        ports.append(port->GetActionDirection());
    }
    // A single-acting cylinder has one port, acting in the piston's move direction. A
    // double-acting one has two, and since the lists are compared in order, the port acting to the
    // right must come first.
    const QList<TMoveDirection> expected = c.type == TCylinderWizzardForm::ptDoubleActing
                                               ? QList<TMoveDirection>{mdRight, mdLeft}
                                               : QList<TMoveDirection>{retracting ? mdLeft : mdRight};
    EXPECT_EQ(ports, expected);
    // Running comes last, after the structure has been checked. A failed EXPECT above does not
    // prevent it, so one run can report both kinds of failure.
    runPiped();
}

INSTANTIATE_TEST_SUITE_P(ShippedLibrary, CylinderWizardMatrix, testing::ValuesIn(cylinderCases()),
                         cylinderCaseName);

// --- the valve wizard ---

// The positions the wizard preselects by name for a row, and the labels of the pneumatic pilots beside
// the left and right one ("1" and the port their position joins to port 1).
struct ValveRow {
    int medium;
    int positions;
    int connections;
    // The three position names are the identifications expected on the valve's parts, from left to
    // right; the middle one is empty for two positions.
    const char* left;
    const char* middle;
    const char* right;
    const char* leftPilot;
    const char* rightPilot;
};

// A pneumatic label belongs to the position, not to the side. With four ports, 4-Ventil-A goes
// with 14 and 4-Ventil-C with 12; the three-position row has the two the other way round, so its
// labels change sides too. Hydraulic pilots are a on the left and b on the right in every row.
// Medium, positions and connections together must stay unique, since the case names are built on
// them.
constexpr ValveRow valveRows[] = {
    {1, 2, 2, "2-Ventil-A", "", "2-Ventil-C", "12", "10"},
    {1, 2, 3, "3-Ventil-A", "", "3-Ventil-C", "12", "10"},
    {1, 2, 4, "4-Ventil-A", "", "4-Ventil-C", "14", "12"},
    {1, 2, 5, "5-Ventil-D", "", "5-Ventil-B", "14", "12"},
    {1, 3, 3, "3-Ventil-A", "3-Ventil-E", "3-Ventil-C", "12", "10"},
    {1, 3, 4, "4-Ventil-C", "4-Ventil-E", "4-Ventil-A", "12", "14"},
    {1, 3, 5, "5-Ventil-C", "5-Ventil-H", "5-Ventil-A", "14", "12"},
    {2, 2, 2, "2-Ventil-A", "", "2-Ventil-C", "a", "b"},
    {2, 2, 3, "3-Ventil-A", "", "3-Ventil-C", "a", "b"},
    {2, 2, 4, "4-Ventil-A", "", "4-Ventil-C", "a", "b"},
    {2, 2, 6, "6-Ventil-H", "", "6-Ventil-J", "a", "b"},
    {2, 3, 3, "3-Ventil-A", "3-Ventil-E", "3-Ventil-C", "a", "b"},
    {2, 3, 4, "4-Ventil-C", "4-Ventil-E", "4-Ventil-A", "a", "b"},
    {2, 3, 6, "6-Ventil-H", "6-Ventil-K", "6-Ventil-I", "a", "b"},
};

// The actuator type items of both sides from "manuell" on (the right side's list starts with "keine").
constexpr TControlType actuatorTypes[] = {ctManual, ctMechanic, ctFluid, ctMagnetic};

// One set of choices for the valve wizard. Types and parts are kept as indices, so that the same
// numbers can drive the combo boxes and look up the expected control type.
struct ValveCase {
    ValveRow row;
    int leftType;  // index into actuatorTypes
    int rightType; // -1: "keine", else an index into actuatorTypes
    int leftPart;  // which of the offered actuators, cycled over the list
    int rightPart;
    int port3; // 0: the piped port, 1: the exhaust
    int port5;
};

// The type names must stay in the order of actuatorTypes, as both are read with the same index.
// The first case becomes "Pneumatic2Ports2PositionsManualPart0NonePart0Ports00"; the right part is
// named even where the right side has no actuator.
std::string valveCaseName(const testing::TestParamInfo<ValveCase>& info) {
    static const char* const types[] = {"Manual", "Mechanic", "Fluid", "Magnetic"};
    const ValveCase& c = info.param;
    return std::string(c.row.medium == 1 ? "Pneumatic" : "Hydraulic") + std::to_string(c.row.connections) +
           "Ports" + std::to_string(c.row.positions) + "Positions" + types[c.leftType] + "Part" +
           std::to_string(c.leftPart) + (c.rightType < 0 ? "None" : types[c.rightType]) + "Part" +
           std::to_string(c.rightPart) + "Ports" + std::to_string(c.port3) + std::to_string(c.port5);
}

// Every row with every left actuator type; the right type, the part choices and the port 3 and 5 choices
// vary with the case so each left type meets each right type.
std::vector<ValveCase> valveCases() {
    // 14 rows times 4 left types give 56 cases.
    std::vector<ValveCase> cases;
    int number = 0;
    int rowIndex = 0;
    for (const ValveRow& row : valveRows) {
        // The bound is the number of entries in actuatorTypes and has to change with it.
        for (int left = 0; left < 4; ++left) {
            // Runs from -1 to 3. In row 2 with left type 3, (2 + 3) % 5 - 1 is -1, no right
            // actuator; in row 3 the same left type gets 0, manual. Five successive rows therefore
            // take a left type through all five right choices.
            const int right = (rowIndex + left) % 5 - 1;
            // The case number rises by 4 per row, so its two lowest bits follow the left type
            // alone. Left types 0 to 3 give the port 3 and 5 choices 00, 10, 01 and 11, and each
            // row covers all four.
            cases.push_back(
                {row, left, right, rowIndex % 3, (rowIndex + left) % 2, number % 2, (number / 2) % 2});
            ++number;
        }
        ++rowIndex;
    }
    return cases;
}

class ValveWizardMatrix : public WizardOnShippedLibrary, public testing::WithParamInterface<ValveCase> {
protected:
    void TearDown() override {
        m_wizard.reset();
        WizardOnShippedLibrary::TearDown();
    }
    // Wraps the index round the list, so a case needs no knowledge of how many parts are offered:
    // index 2 in a list of two takes the first item. The assertion keeps an empty list from
    // causing a division by zero.
    static void chooseIndex(QComboBox* box, int index) {
        ASSERT_GT(box->count(), 0);
        box->setCurrentIndex(index % box->count());
    }
    TValveWizzardForm* wizardFor(const ValveCase& c) {
        m_wizard.reset(TBaseForm::Create<TValveWizzardForm>(nullptr));
        m_wizard->SetMedium(c.row.medium);
        // The list begins with two positions, so two is index 0 and three is index 1.
        m_wizard->NumberOfWaysComboBox()->setCurrentIndex(c.row.positions - 2);
        choose(m_wizard->NumberOfConnectionsComboBox(), c.row.connections);
        // Ports 3 and 5 are set just for air and where the valve has them. In the other cases the
        // numbers in ValveCase have no effect, and the test's expectations allow for that.
        if (c.row.medium == 1 && c.row.connections > 2)
            chooseIndex(m_wizard->Connector3ComboBox(), c.port3);
        if (c.row.medium == 1 && c.row.connections > 4)
            chooseIndex(m_wizard->Connector5ComboBox(), c.port5);
        // On each side the type is chosen before the part, since the part is picked from the
        // actuators offered for that type.
        m_wizard->LeftControlTypeComboBox()->setCurrentIndex(c.leftType);
        chooseIndex(m_wizard->LeftControlelementComboBox(), c.leftPart);
        // The right list has "keine" in front, so each index moves up by one and -1 becomes item
        // 0. There is no part to choose then.
        m_wizard->RightControlTypeComboBox()->setCurrentIndex(c.rightType + 1);
        if (c.rightType >= 0)
            chooseIndex(m_wizard->RightControlelementComboBox(), c.rightPart);
        return m_wizard.get();
    }
    std::unique_ptr<TValveWizzardForm> m_wizard;
};

QStringList identifications(const QList<TLValvePart*>& parts) {
    QStringList names;
    for (const TLValvePart* part : parts)
        names.append(part->GetIdentification());
    return names;
}

// The control types of the actuators on one side (left ones push right), the blind element left out.
QList<TControlType> sideTypes(TLValve* valve, TMoveDirection direction) {
    // The blind element is skipped so that a side holding nothing else counts as empty, which the
    // test expects for "keine".
    QList<TControlType> types;
    for (TLControlElement* control : directChildren<TLControlElement>(valve)) {
        if (control->GetMoveDirection() == direction && control->GetIdentification() != "BLindelement")
            types.append(control->GetControlType());
    }
    return types;
}

// The labels of the pressure actuators on one side.
QStringList pilotLabels(TLValve* valve, TMoveDirection direction) {
    QStringList labels;
    for (TLAutomaticControlElement* pilot : directChildren<TLAutomaticControlElement>(valve)) {
        if (pilot->GetMoveDirection() != direction)
            continue;
        // A pilot with several ports would give several labels. As the test compares the whole
        // list, a surplus port shows up as well as a missing one.
        for (const TLConnector* port : directChildren<TLConnector>(pilot))
            labels.append(port->GetConnectionText());
    }
    return labels;
}

TEST_P(ValveWizardMatrix, BuildsTheValveFromTheLibrarysPartsAndItRuns) {
    const ValveCase& c = GetParam();
    auto* valve = qobject_cast<TLValve*>(place(wizardFor(c)->GetSymbolText()));
    ASSERT_NE(valve, nullptr);
    EXPECT_EQ(valve->GetElementType(), c.row.medium == 1 ? etPneumatic : etHydraulic);

    // Left and right come first; the middle position is then inserted between them where there are
    // three.
    QStringList positions{QString::fromUtf8(c.row.left), QString::fromUtf8(c.row.right)};
    if (c.row.positions == 3)
        positions.insert(1, QString::fromUtf8(c.row.middle));
    EXPECT_EQ(identifications(directChildren<TLValvePart>(valve)), positions);

    QList<int> references;
    for (const TLValveConnector* port : directChildren<TLValveConnector>(valve)) {
        EXPECT_EQ(port->GetElementType(), valve->GetElementType());
        references.append(port->GetReferenceConnection());
        // A port 3 or 5 choice can be set in a case whose valve lacks that port. It then matches
        // no connector and does no harm.
        const bool chosenExhaust = (port->GetReferenceConnection() == 3 && c.port3 == 1) ||
                                   (port->GetReferenceConnection() == 5 && c.port5 == 1);
        // Checked in both directions: a chosen exhaust must be a sink connector, and any other
        // port must not be one. The medium is part of the condition because hydraulic cases carry
        // port choices that were never applied.
        EXPECT_EQ(qobject_cast<const TLSinkConnector*>(port) != nullptr, c.row.medium == 1 && chosenExhaust)
            << "port " << port->GetReferenceConnection();
    }
    // Sorting makes the check independent of the order in which the ports were added. Comparing
    // whole lists then finds missing, surplus and duplicate numbers; three connections must give
    // exactly 1, 2, 3.
    std::sort(references.begin(), references.end());
    QList<int> expectedReferences;
    for (int port = 1; port <= c.row.connections; ++port)
        expectedReferences.append(port);
    EXPECT_EQ(references, expectedReferences);

    // Tests for membership, not equality, because one offered part can bring several actuators,
    // such as a solenoid with its centring spring.
    EXPECT_TRUE(sideTypes(valve, mdRight).contains(actuatorTypes[c.leftType]));
    if (c.rightType >= 0)
        EXPECT_TRUE(sideTypes(valve, mdLeft).contains(actuatorTypes[c.rightType]));
    else
        EXPECT_TRUE(sideTypes(valve, mdLeft).isEmpty());
    // A side whose chosen type is not fluid must have no labelled pilot port at all; a fluid side
    // must have exactly one.
    const auto expectPilots = [&](TMoveDirection direction, bool fluid, const char* label) {
        const QStringList labels = pilotLabels(valve, direction);
        EXPECT_EQ(labels, fluid ? QStringList{QString::fromUtf8(label)} : QStringList());
    };
    expectPilots(mdRight, actuatorTypes[c.leftType] == ctFluid, c.row.leftPilot);
    // The test for -1 has to come first, as it keeps the array from being read at a negative
    // index.
    expectPilots(mdLeft, c.rightType >= 0 && actuatorTypes[c.rightType] == ctFluid, c.row.rightPilot);
    runPiped();
}

INSTANTIATE_TEST_SUITE_P(ShippedLibrary, ValveWizardMatrix, testing::ValuesIn(valveCases()), valveCaseName);

// --- through the main window ---

class WizardFromMenu : public PanelTest {
protected:
    // The database file must exist before the module opens it, and the wizards are registered
    // before the window is opened.
    void SetUp() override {
        PanelTest::SetUp();
        WriteLibraryDatabase(ShippedManifest(), systemFile());
        m_system = std::make_unique<TZelSystemLibraryDataModule>(nullptr, programFolder());
        ZelSystemLibraryDataModule = m_system.get();
        ASSERT_TRUE(m_system->Open(true));
        RegisterWizards();
        openWindow();
    }
    // Clicks the drawing where the handed-over symbol goes; answers the shapes on its drawing layer.
    QList<TLShape*> placeOnSheet() {
        // Placing mode must be on before the click and off after it, which shows that the press
        // alone completed the drop.
        EXPECT_TRUE(window->IsPlacing());
        TLZelDraft* draft = window->ActiveDraft();
        const QPoint point(150, 120);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), draft->mapToGlobal(QPointF(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the press before it returns, so the result can be checked at once
        // without running the event loop.
        QCoreApplication::sendEvent(draft, &press);
        EXPECT_FALSE(window->IsPlacing());
        return draft->FindLayer(QStringLiteral("Drawing"))->GetChildren();
    }
    template <class Form> static void finish(Form* form) {
        // Turns pages until Next is disabled, so the tests need not know the number of pages. Qt
        // ignores click() on a disabled button, so OK has to be enabled by the last page.
        while (form->NextPageButton()->isEnabled())
            form->NextPageButton()->click();
        form->OkButton()->click();
    }
};

TEST_F(WizardFromMenu, ACylinderWithSpringAndMassLandsOnTheSheet) {
    // The answer is set up before the action is triggered, because the dialog is modal and the
    // test cannot reach it from the lines after trigger().
    AnswerModalDialog<TCylinderWizzardForm> answer([](TCylinderWizzardForm* form) {
        // Unlike setChecked, click() toggles the box and does nothing on a disabled one. The test
        // thus relies on the form opening with both boxes enabled and unchecked.
        form->SpringCheckBox()->click();
        form->WeightCheckBox()->click();
        finish(form);
    });
    action("CylinderWizardAction")->trigger();
    answer.Wait();
    const QList<TLShape*> shapes = placeOnSheet();
    ASSERT_EQ(shapes.size(), 1);
    auto* cylinder = qobject_cast<TLCylinder*>(shapes.first());
    ASSERT_NE(cylinder, nullptr);
    ASSERT_EQ(directChildren<TLPiston>(cylinder).size(), 1);
    EXPECT_EQ(directChildren<TLPiston>(cylinder).first()->GetIdentification(), "Kolben mit Kolbenstange");
    EXPECT_EQ(shapesIn<TLWeight>(cylinder).size(), 1);
    ASSERT_EQ(directChildren<TLReturnSpring>(cylinder).size(), 1);
    EXPECT_EQ(directChildren<TLReturnSpring>(cylinder).first()->GetAnchor(), akRight);
    // A single port shows that the default choice, left untouched here, is a single-acting
    // cylinder.
    EXPECT_EQ(directChildren<TLDirectedConnector>(cylinder).size(), 1);
}

TEST_F(WizardFromMenu, AHydraulicFourThreeSolenoidValveLandsOnTheSheet) {
    AnswerModalDialog<TValveWizzardForm> answer([](TValveWizzardForm* form) {
        form->ElementTypeRadioGroup()->button(TBaseWizzardForm::MediumHydraulic)->click();
        // Index 1 stands for three positions, as in wizardFor.
        form->NumberOfWaysComboBox()->setCurrentIndex(1);
        form->NumberOfConnectionsComboBox()->setCurrentIndex(
            form->NumberOfConnectionsComboBox()->findData(4));
        // Solenoids on both sides: index 3 on the left is index 4 on the right, where "keine"
        // comes first.
        form->LeftControlTypeComboBox()->setCurrentIndex(3);
        form->RightControlTypeComboBox()->setCurrentIndex(4);
        finish(form);
    });
    action("ValveWizardAction")->trigger();
    answer.Wait();
    const QList<TLShape*> shapes = placeOnSheet();
    ASSERT_EQ(shapes.size(), 1);
    auto* valve = qobject_cast<TLHyValve*>(shapes.first());
    ASSERT_NE(valve, nullptr);
    // The same three positions as in the hydraulic row of valveRows with three positions and four
    // connections.
    EXPECT_EQ(identifications(directChildren<TLValvePart>(valve)),
              (QStringList{"4-Ventil-C", "4-Ventil-E", "4-Ventil-A"}));
    EXPECT_EQ(directChildren<TLValveConnector>(valve).size(), 4);
    QStringList solenoids;
    for (const TLMagneticControlElement* solenoid : directChildren<TLMagneticControlElement>(valve))
        solenoids.append(solenoid->GetPartNumber());
    // The part numbers are compared in child order, so 1M1 must belong to the solenoid that comes
    // first in the valve.
    EXPECT_EQ(solenoids, (QStringList{"1M1", "1M2"}));
}

} // namespace
