// Every element class of the class list that a user places on its own is complete: the shipped library
// has an entry for it with an English name of its own, the main window's property command opens the
// dialog registered for it on the dropped entry, and it steps in a minimal circuit (the entry with its open
// ports piped to an exhaust or a tank). The classes that only exist inside other elements are listed here,
// each with the reason.

#include "tests/tools/libtool/EntryDocumentTest.h"

#include "cad/core/ClassList.h"
#include "cad/core/Errors.h"
#include "model/elements/ZelElement.h"
#include "model/grafcet/GrafcetElement.h"
#include "tests/support/ui/AnswerModalDialog.h"
#include "ui/MainWindowHooks.h"
#include "ui/UiServices.h"
#include "ui/dialogs/EditorDialogs.h"
#include "ui/dialogs/PropertyEditorDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

constexpr const char* port = "a port of an element, made with it";
constexpr const char* actuator = "an actuator of a valve, placed on the valve's side";
constexpr const char* slide = "the moving part inside a valve's symbol";
constexpr const char* base = "a common base; drawings hold it only as the base of a real element";
constexpr const char* marker = "a marker that a cylinder's piston rod carries";

// The element classes that a user never places by themselves, and why.
const std::map<std::string, const char*>& insideOthersOnly() {
    static const std::map<std::string, const char*> classes = {
        {"TLZelElement", base},
        {"TLSimulatableElement", base},
        {"TlSimulateableFluidElement", base},
        {"TLElectricalElement", base},
        {"TLGrafcetSimulatableElement", base},
        {"TLBaseRelay", base},
        {"TLPositionSwitch", base},
        {"TLConnector", port},
        {"TLPneumaticConnector", port},
        {"TLHydraulicConnector", port},
        {"TLDirectedConnector", port},
        {"TLCylinderConnector", port},
        {"TLValveConnector", port},
        {"TLSinkConnector", port},
        {"TLElectricalConnector", port},
        {"TLSwitchConnector", port},
        {"TLGrafcetConnector", port},
        {"TLGrafcetParallelConnector", port},
        {"TLManualControlElement", actuator},
        {"TLSpringControlElement", actuator},
        {"TLAutomaticControlElement", actuator},
        {"TLHyAutomaticControlElement", actuator},
        {"TLPilotControlElement", actuator},
        {"TLHyPilotControlElement", actuator},
        {"TLRollerLeverControlElement", actuator},
        {"TLRollerShaftControlElement", actuator},
        {"TLMagneticControlElement", actuator},
        {"TLRollerLever", "a drawn detail of a roller actuator"},
        {"TLRollerShaft", "a drawn detail of a roller actuator"},
        {"TLWall", "a drawn detail of a roller actuator, shown while the roller is operated"},
        {"TLValvePart", "a switching position of a directional valve"},
        {"TLAndSlide", slide},
        {"TLBallSlide", slide},
        {"TLValveSlide", slide},
        {"TLHyValveSlide", slide},
        {"TLHyCartridgeSlide", slide},
        {"TLPiston", "the piston of a cylinder"},
        {"TLTelescopePiston", "the piston of a telescopic cylinder"},
        {"TLReturnSpring", "the return spring of a cylinder"},
        {"TLWeight", "a load on a cylinder's piston rod"},
        {"TLControlElementMarker", marker},
        {"TLPistonSwitchMarker", marker},
        {"TLCylinderSwitchMarker", "the marker of a cylinder position switch, drawn along the cylinder body"},
        {"TLSwitchState", "one drawn state of a switch"},
        {"TLTerminalBlockPart", "a terminal of a terminal block"},
        {"TLIOBlockPart", "an input or output channel of an I/O block"},
        {"TLIOInBlockPart", "an input channel of an I/O block"},
        {"TLIOOutBlockPart", "an output channel of an I/O block"},
        {"TLCount", "the delay count that a timing element or time relay shows during a run"},
        {"TLDisplay", "the value text that a gauge, meter or supply shows during a run"},
        {"TLRotationDisplay", "the direction arrow of a hydraulic motor, shown during a run"},
        {"TLGrafcetActionAtTheClearing", "the action of a transition with action, made by it"},
    };
    return classes;
}

// The readable element classes, in the class list's order.
std::vector<std::string> elementClasses() {
    std::vector<std::string> names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses()) {
        if (cls->createShape && cls->InheritsFrom<TLZelElement>())
            names.push_back(cls->ClassName().toStdString());
    }
    return names;
}

std::vector<std::string> placedAlone() {
    std::vector<std::string> names;
    for (const std::string& name : elementClasses()) {
        if (!insideOthersOnly().count(name))
            names.push_back(name);
    }
    return names;
}

// The first library entry whose element is of the class: a simulatable one when there is one, else one the
// library shows as a part (as it shows the proximity switch).
const TManifestEntry* entryOf(const QString& className) {
    const TManifestEntry* part = nullptr;
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        if (entry.firstClass != className)
            continue;
        if (entry.simulatable)
            return &entry;
        if (!part)
            part = &entry;
    }
    return part;
}

// The simulatable library entry whose element is of the class; none when there is none.
const TManifestEntry* simulatableEntryOf(const QString& className) {
    const TManifestEntry* entry = entryOf(className);
    return entry && entry->simulatable ? entry : nullptr;
}

std::string className(const testing::TestParamInfo<std::string>& info) {
    return info.param;
}

class ElementClass : public EntryDocumentTest, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        EntryDocumentTest::SetUp();
        RegisterEditorDialogs();
    }
    void TearDown() override {
        UiServices().MainWindow = {};
        UiServices().PropertyDialogOwnerRedraw = {};
        EntryDocumentTest::TearDown();
    }

    // The class of the dialog that the main window's property command shows for element; the user
    // cancels it. Empty when none was shown.
    static std::string dialogShownFor(TLShape* element) {
        std::string shown;
        AnswerModalDialog<TPropertyEditorDialogForm> cancel([&shown](TPropertyEditorDialogForm* dialog) {
            shown = dialog->metaObject()->className();
            dialog->reject();
        });
        EXPECT_FALSE(UiServices().MainWindow.EditShape(nullptr, element)) << "cancelled";
        cancel.Wait();
        return shown;
    }
};

TEST_P(ElementClass, HasALibraryEntryADialogAnEnglishNameAndSteps) {
    const QString name = QString::fromStdString(GetParam());
    const TManifestEntry* entry = entryOf(name);
    ASSERT_NE(entry, nullptr) << "no library entry of the class: add one, or list the class as one that only "
                                 "exists inside others";
    // Some names are the same in both languages ("Tank", "Transition").
    EXPECT_FALSE(entry->english.isEmpty()) << "not translated: " << entry->german.toStdString();

    TLShape* element = drop(*entry, 20 * Mm, 20 * Mm);
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->metaObject()->className(), GetParam());
    const std::string dialog = dialogShownFor(element);
    EXPECT_FALSE(dialog.empty());
    EXPECT_NE(dialog, TPropertyEditorDialogForm::staticMetaObject.className()) << "the element dialog";

    pipeOpenPortsToSinks();
    // A chart element alone keeps its links open: the chart refuses the start and says so.
    const auto* chartElement = qobject_cast<TLGrafcetSimulatableElement*>(element);
    try {
        circuit->start();
        circuit->step(20);
        circuit->stop();
        EXPECT_FALSE(chartElement && !chartElement->GetGrafcetConnectors().isEmpty())
            << "started with open links";
    } catch (const EZelError& error) {
        EXPECT_NE(chartElement, nullptr) << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ClassList, ElementClass, testing::ValuesIn(placedAlone()), className);

// A listed class is a readable element class, and the library offers it at most as a part to build
// symbols from, never as an element to simulate.
TEST(ElementClasses, EveryClassListedAsInsideOthersIsAnElementClassWithoutAnEntryToSimulate) {
    const std::vector<std::string> classes = elementClasses();
    for (const auto& [name, reason] : insideOthersOnly()) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(classes.begin(), classes.end(), name), classes.end());
        EXPECT_EQ(simulatableEntryOf(QString::fromStdString(name)), nullptr)
            << "a user places it: " << reason;
    }
}

} // namespace
