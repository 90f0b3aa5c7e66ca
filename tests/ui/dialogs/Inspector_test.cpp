/*
 * Checks how the property inspector turns a shape into a tree of editable items and writes
 * committed text back. Loading a shape into the dialog form fills the tree with a group named
 * after the shape's class and with the properties and nested groups below it. A commit changes the
 * shape at once, without waiting for the dialog to be accepted, while the redraw it asks for is
 * queued. Tests that look at redraws therefore run the event loop before they judge the recorded
 * list.
 */
#include "tests/ui/dialogs/DialogTestEnvironment.h"

#include "cad/shapes/BitMap.h"
#include "ui/dialogs/PropertyInspector.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Supplies a shape with known values and records the widget passed with each redraw request, so a
// test can check both how many requests came and whom they were for.
class InspectorTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        shape = addShape<TLBindingTestShape>();
        shape->SetCount(42);
        shape->SetVolume(1.5);
        shape->SetCaption(QStringLiteral("Zeile"));
        shape->SetPenColor(clBlack);
        // The hook belongs to the form class and not to one form, and it captures this fixture.
        // TearDown must replace it with an empty one, or a later redraw would call into a
        // destroyed object.
        TPropertyEditorDialogForm::SetOwnerRedraw([this](QWidget* owner) { redraws.append(owner); });
    }
    void TearDown() override {
        TPropertyEditorDialogForm::SetOwnerRedraw({});
        DialogTest::TearDown();
    }

    TPropertyInspector* inspectorOf(TPropertyEditorDialogForm* form) { return form->NextInspector1(); }
    // Searches inside the class group instead of the whole tree, because a caption alone is not
    // unique: "Count" can also stand under another group or at the top level.
    TInspectorItem* item(TPropertyEditorDialogForm* form, const QString& caption) {
        TInspectorItem* top = form->NextInspector1()->FindItem(QStringLiteral("TLBindingTestShape"));
        return form->NextInspector1()->FindItem(caption, top);
    }

    TLBindingTestShape* shape = nullptr;
    QList<QWidget*> redraws;
};

// The user data gets an entry before loading, so that its group having no children proves that
// string lists are left out, and not merely that the list was empty.
TEST_F(InspectorTest, FilledWithNestedCollapsedGroupsAndOneItemPerKind) {
    shape->GetUserData()->SetValue(QStringLiteral("IdentNr"), QStringLiteral("4711"));
    auto* form = loadDialog<TPropertyEditorDialogForm>(shape);
    TPropertyInspector* inspector = inspectorOf(form);
    ASSERT_EQ(inspector->topLevelItemCount(), 1);
    auto* top = static_cast<TInspectorItem*>(inspector->topLevelItem(0));
    EXPECT_EQ(top->Caption(), QStringLiteral("TLBindingTestShape"));
    EXPECT_EQ(top->Object(), shape);

    int nodeGroups = 0;
    // Groups are recognised by content: one that holds an "X" item counts as a node group. The
    // test asks for at least two and does not fix the exact number.
    for (int i = 0; i < top->childCount(); ++i) {
        auto* child = static_cast<TInspectorItem*>(top->child(i));
        if (child->Kind() != TInspectorItem::ikGroup)
            continue;
        EXPECT_FALSE(child->isExpanded()) << child->Caption().toStdString();
        if (child->Caption() == QLatin1String("TLUserData"))
            EXPECT_EQ(child->childCount(), 0) << "string lists make no item";
        else if (inspector->FindItem(QStringLiteral("X"), child))
            ++nodeGroups;
    }
    EXPECT_GE(nodeGroups, 2);

    struct Expected {
        const char* caption;
        TInspectorItem::TItemKind kind;
        const char* value;
    };
    const Expected expected[] = {
        {"Count", TInspectorItem::ikNumber, "42"},        {"Volume", TInspectorItem::ikNumber, "1.5"},
        {"Caption", TInspectorItem::ikText, "Zeile"},     {"Active", TInspectorItem::ikCheckBox, "False"},
        {"PenColor", TInspectorItem::ikColor, "clBlack"}, {"PenStyle", TInspectorItem::ikComboBox, "psSolid"},
    };
    // Values are compared as display text, so this also pins the formats: a bool reads "False", a
    // colour and a pen style read as their names, and 1.5 is written with a point.
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.caption);
        TInspectorItem* found = item(form, QLatin1String(e.caption));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Kind(), e.kind);
        EXPECT_EQ(found->Value(), QLatin1String(e.value));
    }
    // The colour choices are a selection: clRed is offered, clLtGray is not.
    EXPECT_TRUE(item(form, QStringLiteral("PenColor"))->Choices().contains(QStringLiteral("clRed")));
    EXPECT_FALSE(item(form, QStringLiteral("PenColor"))->Choices().contains(QStringLiteral("clLtGray")));
    EXPECT_TRUE(item(form, QStringLiteral("PenStyle"))->Choices().contains(QStringLiteral("psDash")));
}

// The file name gets its own item kind instead of plain text, and the picture data must not show
// up as an editable value.
TEST_F(InspectorTest, PictureFileNameIsAPathAndItsDataMakesNoItem) {
    auto* picture = addShape<TLBitMap>();
    auto* form = loadDialog<TPropertyEditorDialogForm>(picture);
    TInspectorItem* top = inspectorOf(form)->FindItem(QStringLiteral("TLBitMap"));
    ASSERT_TRUE(top);
    ASSERT_TRUE(inspectorOf(form)->FindItem(QStringLiteral("FileName"), top));
    EXPECT_EQ(inspectorOf(form)->FindItem(QStringLiteral("FileName"), top)->Kind(),
              TInspectorItem::ikImagePath);
    EXPECT_FALSE(inspectorOf(form)->FindItem(QStringLiteral("BitmapData"), top));
}

// One form and one shape serve all cases, so earlier commits remain in place and each case checks
// only its own property. "$10" is hexadecimal and gives 16, "2,5" is accepted with a decimal
// comma, and an empty colour means clNone. clRed is 0x0000FF because a TColor keeps red in the
// lowest byte.
TEST_F(InspectorTest, CommittedValuesAreReadAsTheDrawingTextReadsThem) {
    struct Case {
        const char* caption;
        const char* value;
        std::function<bool(const TLBindingTestShape&)> holds;
    };
    const Case cases[] = {
        {"PenColor", "", [](const TLBindingTestShape& s) { return s.GetPenColor() == clNone; }},
        {"PenColor", "clRed",
         [](const TLBindingTestShape& s) { return s.GetPenColor() == TColor(0x0000FF); }},
        {"PenColor", "$00102030",
         [](const TLBindingTestShape& s) { return s.GetPenColor() == TColor(0x102030); }},
        {"Count", "$10", [](const TLBindingTestShape& s) { return s.GetCount() == 16; }},
        {"Volume", "2,5", [](const TLBindingTestShape& s) { return s.GetVolume() == 2.5; }},
        {"Caption", "neu",
         [](const TLBindingTestShape& s) { return s.GetCaption() == QLatin1String("neu"); }},
        {"Active", "True", [](const TLBindingTestShape& s) { return s.GetActive(); }},
        {"PenStyle", "psDash", [](const TLBindingTestShape& s) { return s.GetPenStyle() == Cad::psDash; }},
    };
    auto* form = loadDialog<TPropertyEditorDialogForm>(shape);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" = ") + c.value);
        inspectorOf(form)->CommitValue(item(form, QLatin1String(c.caption)), QLatin1String(c.value));
        EXPECT_TRUE(c.holds(*shape));
    }
}

// The list is empty straight after the commit and holds the owner once after the events have run.
// Rejecting the form does not take the change back: Count stays 7.
TEST_F(InspectorTest, AChangeAsksTheOwnerForOneQueuedRedrawAndSurvivesCancel) {
    QWidget owner;
    auto* form = createDialog<TPropertyEditorDialogForm>(&owner);
    form->LoadShape(shape);
    inspectorOf(form)->CommitValue(item(form, QStringLiteral("Count")), QStringLiteral("7"));
    EXPECT_TRUE(redraws.isEmpty()) << "the redraw is queued";
    QCoreApplication::processEvents();
    EXPECT_EQ(redraws, QList<QWidget*>{&owner});
    form->reject();
    EXPECT_EQ(shape->GetCount(), 7);
}

// Three items that cannot be resolved to a property: one under a group with an unknown class name,
// one with an unknown name under the right group, and one with no group at all.
TEST_F(InspectorTest, UnknownClassOrPropertyChangesNothing) {
    QWidget owner;
    auto* form = createDialog<TPropertyEditorDialogForm>(&owner);
    form->LoadShape(shape);
    TPropertyInspector* inspector = inspectorOf(form);
    TInspectorItem* unknownClass =
        inspector->AddItem(nullptr, TInspectorItem::ikGroup, QStringLiteral("TLNoSuchShape"));
    // The group does point to the real shape, so the class name alone is what makes its "Count"
    // item invalid.
    unknownClass->SetObject(shape);
    TInspectorItem* count =
        inspector->AddItem(unknownClass, TInspectorItem::ikNumber, QStringLiteral("Count"));
    TInspectorItem* known = inspector->FindItem(QStringLiteral("TLBindingTestShape"));
    TInspectorItem* unknownProperty =
        inspector->AddItem(known, TInspectorItem::ikNumber, QStringLiteral("NoSuchProperty"));
    TInspectorItem* topLevel = inspector->AddItem(nullptr, TInspectorItem::ikNumber, QStringLiteral("Count"));

    for (TInspectorItem* changed : {count, unknownProperty, topLevel})
        inspector->CommitValue(changed, QStringLiteral("99"));
    // Redraws are queued, so without this call the empty list below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(shape->GetCount(), 42);
    EXPECT_TRUE(redraws.isEmpty());
}

} // namespace
