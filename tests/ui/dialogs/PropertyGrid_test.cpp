/*
 * Checks the property grid of the dialog, from the items it builds for a loaded shape to the
 * values it writes back. Loading gives one top item named after the shape's class, with the
 * properties below it and nested objects as groups. CommitValue takes a value as text and changes
 * the shape at once, without Ok, and the request to redraw the dialog's owner follows through the
 * event queue. The fixture records these requests, so tests have to process events before they
 * look at the record.
 */
#include "tests/ui/dialogs/DialogTestEnvironment.h"

#include "cad/shapes/BitMap.h"
#include "ui/UiServices.h"
#include "ui/dialogs/PropertyGrid.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class PropertyGridTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        shape = addShape<TLBindingTestShape>();
        shape->SetCount(42);
        shape->SetVolume(1.5);
        shape->SetCaption(QStringLiteral("Zeile"));
        shape->SetPenColor(clBlack);
        // The hook is global and captures this fixture, which is why TearDown empties it before
        // the fixture goes away.
        UiServices().PropertyDialogOwnerRedraw = [this](QWidget* owner) { redraws.append(owner); };
    }
    void TearDown() override {
        UiServices().PropertyDialogOwnerRedraw = {};
        DialogTest::TearDown();
    }

    TPropertyGrid* propertyGridOf(TPropertyEditorDialogForm* form) { return form->NextInspector1(); }
    // Searches below the top item of the shape, so the form must be loaded with a
    // TLBindingTestShape. The picture test has another class name on top and does its own lookup.
    TPropertyGridItem* item(TPropertyEditorDialogForm* form, const QString& caption) {
        TPropertyGridItem* top = form->NextInspector1()->FindItem(QStringLiteral("TLBindingTestShape"));
        return form->NextInspector1()->FindItem(caption, top);
    }

    TLBindingTestShape* shape = nullptr;
    QList<QWidget*> redraws;
};

// Goes through the whole tree of one shape: first the top item and its groups, then a sample
// property for each kind of item.
TEST_F(PropertyGridTest, FilledWithNestedCollapsedGroupsAndOneItemPerKind) {
    // Puts an entry into the user data, so that its group staying empty shows that the entries of
    // a string list make no items, and not merely that there were none.
    shape->GetUserData()->SetValue(QStringLiteral("IdentNr"), QStringLiteral("4711"));
    auto* form = loadDialog<TPropertyEditorDialogForm>(shape);
    TPropertyGrid* grid = propertyGridOf(form);
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    auto* top = static_cast<TPropertyGridItem*>(grid->topLevelItem(0));
    EXPECT_EQ(top->Caption(), QStringLiteral("TLBindingTestShape"));
    EXPECT_EQ(top->Object(), shape);

    // Counts the groups with an X item below them. Only a lower bound of two is checked at the
    // end, so further groups of this sort do not break the test.
    int nodeGroups = 0;
    for (int i = 0; i < top->childCount(); ++i) {
        auto* child = static_cast<TPropertyGridItem*>(top->child(i));
        if (child->Kind() != TPropertyGridItem::ikGroup)
            continue;
        EXPECT_FALSE(child->isExpanded()) << child->Caption().toStdString();
        if (child->Caption() == QLatin1String("TLUserData"))
            EXPECT_EQ(child->childCount(), 0) << "string lists make no item";
        else if (grid->FindItem(QStringLiteral("X"), child))
            ++nodeGroups;
    }
    EXPECT_GE(nodeGroups, 2);

    struct Expected {
        const char* caption;
        TPropertyGridItem::TItemKind kind;
        const char* value;
    };
    // Values appear in the form of the drawing text, not of the locale: 1.5 with a point, False as
    // a word, colours and styles by their names. Active and PenStyle are not set by the fixture,
    // so these rows show the defaults of the shape.
    const Expected expected[] = {
        {"Count", TPropertyGridItem::ikNumber, "42"},
        {"Volume", TPropertyGridItem::ikNumber, "1.5"},
        {"Caption", TPropertyGridItem::ikText, "Zeile"},
        {"Active", TPropertyGridItem::ikCheckBox, "False"},
        {"PenColor", TPropertyGridItem::ikColor, "clBlack"},
        {"PenStyle", TPropertyGridItem::ikComboBox, "psSolid"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.caption);
        TPropertyGridItem* found = item(form, QLatin1String(e.caption));
        // Has to stop the test when the item is missing, because the next lines use the pointer.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Kind(), e.kind);
        EXPECT_EQ(found->Value(), QLatin1String(e.value));
    }
    EXPECT_TRUE(item(form, QStringLiteral("PenColor"))->Choices().contains(QStringLiteral("clRed")));
    EXPECT_FALSE(item(form, QStringLiteral("PenColor"))->Choices().contains(QStringLiteral("clLtGray")));
    EXPECT_TRUE(item(form, QStringLiteral("PenStyle"))->Choices().contains(QStringLiteral("psDash")));
}

TEST_F(PropertyGridTest, PictureFileNameIsAPathAndItsDataMakesNoItem) {
    auto* picture = addShape<TLBitMap>();
    auto* form = loadDialog<TPropertyEditorDialogForm>(picture);
    TPropertyGridItem* top = propertyGridOf(form)->FindItem(QStringLiteral("TLBitMap"));
    ASSERT_TRUE(top);
    ASSERT_TRUE(propertyGridOf(form)->FindItem(QStringLiteral("FileName"), top));
    EXPECT_EQ(propertyGridOf(form)->FindItem(QStringLiteral("FileName"), top)->Kind(),
              TPropertyGridItem::ikImagePath);
    EXPECT_FALSE(propertyGridOf(form)->FindItem(QStringLiteral("BitmapData"), top));
}

// Each row commits one text and looks at the shape straight away. An empty colour means clNone, a
// dollar sign starts a hexadecimal number ($10 gives 16), and a decimal comma is accepted for a
// float. Red is 0x0000FF because a TColor keeps red in its lowest byte.
TEST_F(PropertyGridTest, CommittedValuesAreReadAsTheDrawingTextReadsThem) {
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
    // One form serves all rows, so changes add up. The three colour rows still test something
    // each, as the colour goes from black to none, to red, to 0x102030.
    auto* form = loadDialog<TPropertyEditorDialogForm>(shape);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + std::string(" = ") + c.value);
        propertyGridOf(form)->CommitValue(item(form, QLatin1String(c.caption)), QLatin1String(c.value));
        EXPECT_TRUE(c.holds(*shape));
    }
}

TEST_F(PropertyGridTest, AChangeAsksTheOwnerForOneQueuedRedrawAndSurvivesCancel) {
    QWidget owner;
    auto* form = createDialog<TPropertyEditorDialogForm>(&owner);
    form->LoadShape(shape);
    propertyGridOf(form)->CommitValue(item(form, QStringLiteral("Count")), QStringLiteral("7"));
    // The shape has changed by now, but the owner is only told once the event loop runs. Then
    // exactly one request must have arrived, and rejecting the dialog does not bring back the old
    // count of 42.
    EXPECT_TRUE(redraws.isEmpty()) << "the redraw is queued";
    QCoreApplication::processEvents();
    EXPECT_EQ(redraws, QList<QWidget*>{&owner});
    form->reject();
    EXPECT_EQ(shape->GetCount(), 7);
}

// Builds three items by hand, each lacking one thing a commit needs: a known class name, a known
// property, or a parent item. None of them may write the 99 or ask for a redraw.
TEST_F(PropertyGridTest, UnknownClassOrPropertyChangesNothing) {
    QWidget owner;
    auto* form = createDialog<TPropertyEditorDialogForm>(&owner);
    form->LoadShape(shape);
    TPropertyGrid* grid = propertyGridOf(form);
    TPropertyGridItem* unknownClass =
        grid->AddItem(nullptr, TPropertyGridItem::ikGroup, QStringLiteral("TLNoSuchShape"));
    // Gives the group the real shape, so that the unknown class name alone is what keeps Count
    // from being written.
    unknownClass->SetObject(shape);
    TPropertyGridItem* count =
        grid->AddItem(unknownClass, TPropertyGridItem::ikNumber, QStringLiteral("Count"));
    TPropertyGridItem* known = grid->FindItem(QStringLiteral("TLBindingTestShape"));
    TPropertyGridItem* unknownProperty =
        grid->AddItem(known, TPropertyGridItem::ikNumber, QStringLiteral("NoSuchProperty"));
    TPropertyGridItem* topLevel =
        grid->AddItem(nullptr, TPropertyGridItem::ikNumber, QStringLiteral("Count"));

    for (TPropertyGridItem* changed : {count, unknownProperty, topLevel})
        grid->CommitValue(changed, QStringLiteral("99"));
    // Redraws are queued, so the empty list below proves something only after pending events have
    // run.
    QCoreApplication::processEvents();
    EXPECT_EQ(shape->GetCount(), 42);
    EXPECT_TRUE(redraws.isEmpty());
}

} // namespace
