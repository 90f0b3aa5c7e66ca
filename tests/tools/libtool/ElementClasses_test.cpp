// Every simulatable class of the class list that a user places on its own is complete: the shipped library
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
#include "ui/dialogs/EditorDialogs.h"
#include "ui/dialogs/PropertyEditorDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The simulatable classes that a user never places by themselves, and why.
const std::map<std::string, const char*>& insideOthersOnly() {
    static const std::map<std::string, const char*> classes = {
        {"TLSimulatableElement", "the common base; drawings hold it only as the base of a real element"},
    };
    return classes;
}

// The readable classes that derive from the simulatable element, in the class list's order.
std::vector<std::string> simulatableClasses() {
    std::vector<std::string> names;
    for (const TLClass* cls : TLClassList::Instance().GetClasses()) {
        if (cls->createShape && cls->InheritsFrom<TLSimulatableElement>())
            names.push_back(cls->ClassName().toStdString());
    }
    return names;
}

std::vector<std::string> placedAlone() {
    std::vector<std::string> names;
    for (const std::string& name : simulatableClasses()) {
        if (!insideOthersOnly().count(name))
            names.push_back(name);
    }
    return names;
}

// The first simulatable library entry whose element is of the class.
const TManifestEntry* entryOf(const QString& className) {
    for (const TManifestEntry& entry : ShippedManifest().Entries()) {
        if (entry.simulatable && entry.firstClass == className)
            return &entry;
    }
    return nullptr;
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
        MainWindowHooks() = {};
        TPropertyEditorDialogForm::SetOwnerRedraw({});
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
        EXPECT_FALSE(MainWindowHooks().EditShape(nullptr, element)) << "cancelled";
        cancel.Wait();
        return shown;
    }
};

TEST_P(ElementClass, HasALibraryEntryADialogAnEnglishNameAndSteps) {
    const QString name = QString::fromStdString(GetParam());
    const TManifestEntry* entry = entryOf(name);
    ASSERT_NE(entry, nullptr) << "no library entry of the class: add one, or list the class as one that only "
                                 "exists inside others";
    EXPECT_FALSE(entry->english.isEmpty()) << entry->german.toStdString();
    EXPECT_NE(entry->english, entry->german) << "not translated";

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
        EXPECT_FALSE(chartElement && !chartElement->GetGrafcetConnectors().isEmpty()) << "started with open links";
    } catch (const EZelError& error) {
        EXPECT_NE(chartElement, nullptr) << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ClassList, ElementClass, testing::ValuesIn(placedAlone()), className);

TEST(ElementClasses, EveryClassListedAsInsideOthersIsASimulatableClassWithoutAnEntryOfItsOwn) {
    const std::vector<std::string> simulatable = simulatableClasses();
    for (const auto& [name, reason] : insideOthersOnly()) {
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(simulatable.begin(), simulatable.end(), name), simulatable.end());
        EXPECT_EQ(entryOf(QString::fromStdString(name)), nullptr) << "a user places it: " << reason;
    }
}

} // namespace
