// The registry through which the user interface supplies the element dialogs by class name.

#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(EditorDialogRegistry, ANameWithoutAFactoryGivesNoDialog) {
    EXPECT_FALSE(FindEditorDialog("TSimulatableEditorDialogForm"));
    EXPECT_FALSE(FindEditorDialog(""));
}

TEST(EditorDialogRegistry, TheElementsDialogNameFindsItsFactory) {
    FakeDraft draft;
    const TLOwned<TLSimulatableElement> element =
        CreateOwned<TLSimulatableElement>(nullptr, &draft, QString());
    TLZelElement* asked = nullptr;
    RegisterEditorDialog("TSimulatableBaseEditorDialogForm", [](TLZelElement*, QWidget*) { return nullptr; });
    RegisterEditorDialog("TSimulatableEditorDialogForm", [&asked](TLZelElement* shown, QWidget* parent) {
        asked = shown;
        return new QWidget(parent);
    });
    const TEditorDialogFactory factory = FindEditorDialog(element->GetEditorDialogClass());
    ASSERT_TRUE(factory);
    QWidget parent;
    QPointer<QWidget> dialog = factory(element.get(), &parent);
    EXPECT_EQ(asked, element.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &parent);
}

TEST(EditorDialogRegistry, ALaterRegistrationReplacesTheFactory) {
    int made = 0;
    RegisterEditorDialog("TDialog", [&made](TLZelElement*, QWidget*) {
        made = 1;
        return nullptr;
    });
    RegisterEditorDialog("TDialog", [&made](TLZelElement*, QWidget*) {
        made = 2;
        return nullptr;
    });
    FindEditorDialog("TDialog")(nullptr, nullptr);
    EXPECT_EQ(made, 2);
}

} // namespace
