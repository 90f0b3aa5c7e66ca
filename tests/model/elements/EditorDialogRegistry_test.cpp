// The registry through which the user interface supplies the element dialogs by element class.

#include "model/elements/EditorDialogRegistry.h"
#include "model/elements/ZelElement.h"
#include "tests/support/cad/FakeDraft.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A factory that makes a widget named after the dialog it stands for.
TEditorDialogFactory named(const char* name) {
    // The lambda keeps only the pointer to the name, and the registry keeps the lambda after the
    // test has ended. The name must therefore be a string literal or live equally long.
    return [name](TLZelElement*, QWidget* parent) {
        auto* dialog = new QWidget(parent);
        dialog->setObjectName(QLatin1String(name));
        return dialog;
    };
}

// Makes the dialog through the found factory and gives its object name, or "(none)" without a
// factory. It passes no element, so it suits only factories that ignore that argument, as those of
// named do.
QString dialogNameFor(const TLZelElement& element) {
    const TEditorDialogFactory factory = FindEditorDialog(element);
    if (!factory)
        return QStringLiteral("(none)");
    // The dialog has no parent here, so this pointer has to delete it.
    const std::unique_ptr<QWidget> dialog(factory(nullptr, nullptr));
    return dialog->objectName();
}

// Registrations are not undone between the tests, so this one must run before those that register
// a factory.
TEST(EditorDialogRegistry, AClassWithoutAFactoryOfItsOwnOrItsBasesGivesNoDialog) {
    FakeDraft draft;
    const TLOwned<TLSimulatableElement> element =
        CreateOwned<TLSimulatableElement>(nullptr, &draft, QString());
    EXPECT_FALSE(FindEditorDialog(*element));
    EXPECT_TRUE(EditorDialogElementClasses().isEmpty());
}

// A class gets the factory of its own class, else of its nearest base class that has one.
TEST(EditorDialogRegistry, AnElementGetsTheFactoryOfItsNearestRegisteredClass) {
    FakeDraft draft;
    // Only two of the three classes below get a factory. TLTypedZelElement has none and falls back
    // to "base", while TLSimulatableElement must get its own and not that of its base.
    RegisterEditorDialog(TLZelElement::staticMetaObject, named("base"));
    RegisterEditorDialog(TLSimulatableElement::staticMetaObject, named("simulatable"));
    const struct {
        TLOwned<TLZelElement> element;
        const char* dialog;
    } cases[] = {
        {CreateOwned<TLZelElement>(nullptr, &draft, QString()), "base"},
        {CreateOwned<TLTypedZelElement>(nullptr, &draft, QString()), "base"},
        {CreateOwned<TLSimulatableElement>(nullptr, &draft, QString()), "simulatable"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialogNameFor(*c.element), c.dialog) << c.element->metaObject()->className();
    // The list holds the classes that were registered themselves, so TLTypedZelElement is absent
    // although it finds a dialog.
    EXPECT_EQ(EditorDialogElementClasses(),
              (QList<const QMetaObject*>{&TLZelElement::staticMetaObject,
                                         &TLSimulatableElement::staticMetaObject}));
}

TEST(EditorDialogRegistry, TheFactoryMakesTheDialogForTheElementUnderTheParent) {
    FakeDraft draft;
    const TLOwned<TLSimulatableElement> element =
        CreateOwned<TLSimulatableElement>(nullptr, &draft, QString());
    TLZelElement* asked = nullptr;
    // The factory writes to the local variable asked, so it may be called only while this test is
    // running.
    RegisterEditorDialog(TLSimulatableElement::staticMetaObject,
                         [&asked](TLZelElement* shown, QWidget* parent) {
                             asked = shown;
                             return new QWidget(parent);
                         });
    const TEditorDialogFactory factory = FindEditorDialog(*element);
    ASSERT_TRUE(factory);
    QWidget parent;
    // The parent widget owns the dialog and deletes it at the end of the test. The QPointer only
    // watches it and would turn null if the dialog were destroyed earlier.
    QPointer<QWidget> dialog = factory(element.get(), &parent);
    EXPECT_EQ(asked, element.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), &parent);
}

TEST(EditorDialogRegistry, ALaterRegistrationReplacesTheFactoryAndKeepsTheClassOnce) {
    FakeDraft draft;
    const TLOwned<TLSimulatableElement> element =
        CreateOwned<TLSimulatableElement>(nullptr, &draft, QString());
    RegisterEditorDialog(TLSimulatableElement::staticMetaObject, named("first"));
    // Registering the same class again must exchange the factory without adding a second entry to
    // the class list, which the count of 1 checks.
    RegisterEditorDialog(TLSimulatableElement::staticMetaObject, named("second"));
    EXPECT_EQ(dialogNameFor(*element), "second");
    EXPECT_EQ(EditorDialogElementClasses().count(&TLSimulatableElement::staticMetaObject), 1);
}

} // namespace
