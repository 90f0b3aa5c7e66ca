// The cylinder dialog: the piston's dimensions and the load, each field enabled only where its target
// exists; whole numbers written through the piston's clamping setters; a load of 2.5 kg kept by an Ok
// alone; the drawn stroke position bound by name; a grouped cylinder left alone.

#include "FluidDialogTestEnvironment.h"
#include "cad/shapes/GroupedShape.h"
#include "cad/widgets/FormatEdit.h"
#include "model/elements/AuxiliaryElements.h"
#include "ui/dialogs/fluid/CylinderEditorDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <numbers>
#include <optional>

namespace {

// Fixture for the cylinder dialog. The shapes come from the base fixture's cylinder(), which gives
// the piston a diameter of 25, a rod of 10 and a stroke of 100; the tests below expect exactly
// these numbers, so a change in that helper has to be carried over here.
class CylinderDialog : public FluidDialogTest {
protected:
    // A cylinder 1A whose piston carries a load of kilograms, when given.
    TLCylinder* loaded(std::optional<double> kilograms) {
        TLCylinder* created = cylinder(QStringLiteral("1A"));
        // With the rod on the right, the area that drives the piston right is the full circle, and
        // the area that drives it left is the circle less the rod's. The area checks below depend
        // on this side.
        created->GetPiston()->SetRodPosition(Elements::rpRight);
        // The load is a child of the piston, not of the cylinder. An empty optional creates no
        // TLWeight at all, which differs from a weight of 0 kg: only the missing shape leaves the
        // dialog's weight field without a target.
        if (kilograms)
            TLBase::Create<TLWeight>(created->GetPiston(), draft, QString())->SetWeight(*kilograms);
        return created;
    }
    // Looks the load up by class, starting from the cylinder although the weight hangs below its
    // piston. Callers dereference the result unchecked, so use it only on a cylinder that was
    // given a load.
    static TLWeight* weightOf(TLCylinder* shape) {
        return static_cast<TLWeight*>(shape->FindShape(&TLWeight::staticMetaObject, -1));
    }
    // Area of a circle from its diameter, not its radius: 32 gives about 804.25 and 12 about
    // 113.10.
    static double circle(double diameter) { return diameter * diameter * std::numbers::pi / 4; }
};

TEST_F(CylinderDialog, OpensWithItsCaption) {
    // Opened through the base form type, so the class name read from the meta object shows which
    // dialog the shape itself led to.
    auto dialog = open<TPropertyEditorDialogForm>(loaded({}));
    ASSERT_TRUE(dialog);
    EXPECT_STREQ(dialog->metaObject()->className(), "TCylinderPropertyEditorDialogForm");
    EXPECT_EQ(dialog->windowTitle(), "Zylinderkonfigurator");
}

// The row with 2.5 kg is the telling one: its field reads "2", so an Ok that wrote the shown text
// back would leave 2 instead of 2.5.
TEST_F(CylinderDialog, FieldsAreEnabledWhereTheirTargetExistsAndAnOkAloneChangesNothing) {
    const struct {
        const char* title;
        bool piston;
        std::optional<double> weight;
        const char* shownWeight;
    } cases[] = {
        {"piston and a load of 2.5 kg", true, 2.5, "2"},
        {"piston and a whole load", true, 12, "12"},
        {"piston without load", true, {}, "0"},
        {"no piston", false, {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A cylinder made by labelled() alone has a part number but no piston, so GetPiston() is
        // null further down and the dimension fields read "0".
        TLCylinder* shape = c.piston ? loaded(c.weight) : labelled<TLCylinder>(QStringLiteral("2A"));
        auto dialog = open<TCylinderPropertyEditorDialogForm>(shape);
        for (TFormatEdit* field :
             {dialog->PistonDiameterEdit(), dialog->RodDiameterEdit(), dialog->MaxStrokeEdit()})
            EXPECT_EQ(field->isEnabled(), c.piston) << field->objectName().toStdString();
        const bool weighed = c.weight.has_value();
        EXPECT_EQ(dialog->WeightEdit()->isEnabled(), weighed);
        EXPECT_EQ(dialog->WeightLabel()->isEnabled(), weighed);
        EXPECT_EQ(dialog->KgLabel()->isEnabled(), weighed);
        EXPECT_EQ(dialog->WeightEdit()->Text(), c.shownWeight);
        EXPECT_EQ(dialog->PistonDiameterEdit()->Text(), c.piston ? "25" : "0");
        EXPECT_EQ(dialog->RodDiameterEdit()->Text(), c.piston ? "10" : "0");
        EXPECT_EQ(dialog->MaxStrokeEdit()->Text(), c.piston ? "100" : "0");
        ASSERT_TRUE(ok(*dialog));
        if (TLPiston* piston = shape->GetPiston()) {
            EXPECT_EQ(piston->GetPistonDiameter(), 25);
            EXPECT_EQ(piston->GetRodDiameter(), 10);
            EXPECT_EQ(piston->GetOwnMaxStroke(), 100);
        }
        if (c.weight) {
            EXPECT_EQ(weightOf(shape)->GetWeight(), *c.weight) << "the load stays untouched";
        }
    }
}

TEST_F(CylinderDialog, TypedWholeNumbersGoThroughThePistonsClampingSetters) {
    const struct {
        const char* typedPiston;
        const char* typedRod;
        const char* typedStroke;
        const char* typedWeight;
        // The values expected in the piston after Ok. In the second row negative input ends at 0,
        // so -5, -1 and -7 all give 0.
        int piston, rod, stroke;
        double weight;
    } cases[] = {
        {"32", "12", "250", "3", 32, 12, 250, 3},
        {"-5", "-1", "-7", "-2", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedPiston);
        TLCylinder* shape = loaded(2.5);
        auto dialog = open<TCylinderPropertyEditorDialogForm>(shape);
        dialog->PistonDiameterEdit()->SetText(QString::fromLatin1(c.typedPiston));
        dialog->RodDiameterEdit()->SetText(QString::fromLatin1(c.typedRod));
        dialog->MaxStrokeEdit()->SetText(QString::fromLatin1(c.typedStroke));
        dialog->WeightEdit()->SetText(QString::fromLatin1(c.typedWeight));
        ASSERT_TRUE(ok(*dialog));
        TLPiston* piston = shape->GetPiston();
        EXPECT_EQ(piston->GetPistonDiameter(), c.piston);
        EXPECT_EQ(piston->GetRodDiameter(), c.rod);
        EXPECT_EQ(piston->GetOwnMaxStroke(), c.stroke);
        // For 32 and 12 this expects about 804.25 to the right and 804.25 - 113.10 = 691.15 to the
        // left; in the clamped row both areas are 0.
        EXPECT_DOUBLE_EQ(piston->GetEffectiveArea(Cad::mdRight), circle(c.piston)) << "the areas follow";
        EXPECT_DOUBLE_EQ(piston->GetEffectiveArea(Cad::mdLeft), circle(c.piston) - circle(c.rod));
        EXPECT_EQ(weightOf(shape)->GetWeight(), c.weight);
    }
}

TEST_F(CylinderDialog, ShowActivatedIsBoundAndMovesThePiston) {
    TLCylinder* shape = loaded({});
    TLPiston* piston = shape->GetPiston();
    // Taken before the dialog opens, so both later position checks measure from the same rest
    // position.
    const int restLeft = piston->GetLeft();
    auto dialog = open<TCylinderPropertyEditorDialogForm>(shape);
    EXPECT_FALSE(dialog->ShowActivatedCheckBox()->isChecked());
    dialog->ShowActivatedCheckBox()->click();
    ASSERT_TRUE(ok(*dialog));
    EXPECT_TRUE(shape->GetShowActivated());
    // The stroke of 100 mm set by cylinder(), in drawing units of which M make one millimetre.
    EXPECT_EQ(piston->GetLeft(), restLeft + 100 * M);

    // The second dialog must read the state back from the shape. Its Ok runs with the box already
    // checked, and an offset applied again would take the piston beyond 100 mm from rest.
    dialog = open<TCylinderPropertyEditorDialogForm>(shape);
    EXPECT_TRUE(dialog->ShowActivatedCheckBox()->isChecked());
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(piston->GetLeft(), restLeft + 100 * M) << "an Ok alone moves nothing";
}

TEST_F(CylinderDialog, AGroupedCylinderHasItsFieldsDisabledAndOkLeavesItsPistonAlone) {
    auto* group = element<TLGroupedShape>();
    TLCylinder* shape = cylinder(QStringLiteral("1A"), group);
    // Built by hand because loaded() takes no owner and so cannot place its cylinder in a group.
    // The fraction in 2.5 would be lost if Ok wrote the shown whole number back.
    TLBase::Create<TLWeight>(shape->GetPiston(), draft, QString())->SetWeight(2.5);
    auto dialog = open<TCylinderPropertyEditorDialogForm>(shape);
    for (TFormatEdit* field : {dialog->PistonDiameterEdit(), dialog->RodDiameterEdit(),
                               dialog->MaxStrokeEdit(), dialog->WeightEdit()})
        EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
    ASSERT_TRUE(ok(*dialog));
    EXPECT_EQ(shape->GetPiston()->GetPistonDiameter(), 25);
    EXPECT_EQ(shape->GetPiston()->GetRodDiameter(), 10);
    EXPECT_EQ(shape->GetPiston()->GetOwnMaxStroke(), 100);
    EXPECT_EQ(weightOf(shape)->GetWeight(), 2.5);
}

} // namespace
