/*
 * Follows a finished symbol out of the wizard: as text that is read back into shapes, as an
 * element placed on the draft of the main window, and as a picture in the preview. The first way
 * needs only the form, opened by open(). Placing goes through the main window instead: the wizards
 * are registered, a handler for the modal dialog is prepared, the action is triggered and a click
 * on the draft sets the symbol down.
 */
#include "cad/editing/Layer.h"
#include "cad/shapes/Text.h"
#include "cad/widgets/FormatEdit.h"
#include "model/document/ZelDraft.h"
#include "model/fluid/Cylinders.h"
#include "model/fluid/HydraulicCylinders.h"
#include "tests/support/cad/PaintProbe.h"
#include "tests/ui/wizards/BaseWizardTestEnvironment.h"
#include "ui/wizards/CylinderWizard.h"
#include "ui/wizards/Wizards.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class SymbolText : public WizardTest {
protected:
    // The form must go before the base cleans up, and the fixture's destructor would come too late
    // for that.
    void TearDown() override {
        wizard.reset();
        WizardTest::TearDown();
    }
    // The pointer is borrowed; the member keeps ownership, and the next open() invalidates it.
    TCylinderWizzardForm* open() {
        wizard = createWizard<TCylinderWizzardForm>();
        return wizard.get();
    }
    // The shapes that text reads into a fresh help shape.
    QList<TLShape*> readBack(const QString& text) {
        // Kept in a member because the returned shapes are children of this root. A second call
        // replaces the root, so earlier results must not be used after it.
        reader = CreateOwned<TLZelHelpShape>();
        InsertShapesFromText(reader.get(), 0, 0, text);
        return reader->GetChildren();
    }
    // Clicks the left button on the draft of window at pixel point.
    static void click(QWidget* draft, QPoint point) {
        // A press without a release is enough, since the symbol is placed on the press. sendEvent
        // delivers it before returning, so callers can check the result at once.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), draft->mapToGlobal(QPointF(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(draft, &press);
    }

    std::unique_ptr<TCylinderWizzardForm> wizard;
    TLOwned<TLZelHelpShape> reader;
};

TEST_F(SymbolText, StartsAtTheOriginAndReadsBackAsTheSameCylinder) {
    open()->SetMedium(2);
    wizard->DescriptionEdit()->setText(QStringLiteral("Presse"));
    wizard->MaxStrokeEdit()->SetAsInteger(120);
    const QString text = wizard->GetSymbolText();
    ASSERT_FALSE(text.isEmpty());
    const QList<TLShape*> shapes = readBack(text);
    ASSERT_EQ(shapes.size(), 1);
    auto* cylinder = qobject_cast<TLHyCylinder*>(shapes[0]);
    ASSERT_NE(cylinder, nullptr);
    // The symbol is built away from the origin, but its text is written relative to its own top
    // left corner.
    EXPECT_EQ(cylinder->GetBoundsRect().topLeft(), (TPoint{0, 0}));
    EXPECT_EQ(cylinder->GetIdentification(), "Presse");
    ASSERT_NE(cylinder->GetPiston(), nullptr);
    EXPECT_EQ(cylinder->GetPiston()->GetOwnMaxStroke(), 120);
}

TEST_F(SymbolText, APlacedSymbolIsTheElementAtTheSnappedClickPoint) {
    RegisterWizards();
    TZelMainForm* window = createShownMainForm();
    // Prepared before the action is triggered, because the modal dialog blocks trigger() until
    // something closes it.
    AnswerModalDialog<TCylinderWizzardForm> answer([](TCylinderWizzardForm* form) {
        form->PartNumberEdit()->setText(QStringLiteral("3A1"));
        // OK is enabled on the last page only, so the handler has to page through to it first.
        while (form->NextPageButton()->isEnabled())
            form->NextPageButton()->click();
        form->OkButton()->click();
    });
    window->findChild<QAction*>(QStringLiteral("CylinderWizardAction"))->trigger();
    answer.Wait();
    ASSERT_TRUE(window->IsPlacing());
    TLZelDraft* draft = window->ActiveDraft();
    click(draft, {120, 90});
    EXPECT_FALSE(window->IsPlacing());
    const QList<TLShape*> shapes = draft->FindLayer(QStringLiteral("Drawing"))->GetChildren();
    ASSERT_EQ(shapes.size(), 1);
    auto* cylinder = qobject_cast<TLCylinder*>(shapes[0]);
    ASSERT_NE(cylinder, nullptr);
    // The expected point goes through the draft's own conversion and snapping, so the test holds
    // for any zoom or grid.
    const TPoint snapped = draft->SnapModelPoint({draft->ScreenToModelX(120), draft->ScreenToModelY(90)});
    EXPECT_EQ(cylinder->GetBoundsRect().topLeft(), snapped);
    EXPECT_EQ(cylinder->GetIdentification(), "Zylinder");
    ASSERT_NE(cylinder->GetPiston(), nullptr);
    EXPECT_EQ(cylinder->GetPiston()->GetPistonDiameter(), 63);
    QStringList labels;
    for (TLShape* child : cylinder->GetChildren()) {
        if (auto* label = qobject_cast<TLText*>(child))
            labels.append(label->GetText());
    }
    // The one text label is the part number typed into the dialog, which proves the placed shape
    // came from that form.
    EXPECT_EQ(labels, QStringList{"3A1"});
}

// Uses the same route up to the dialog; after a cancel the window must not wait for a click.
TEST_F(SymbolText, CancelPlacesNothing) {
    RegisterWizards();
    TZelMainForm* window = createShownMainForm();
    AnswerModalDialog<TCylinderWizzardForm> answer(
        [](TCylinderWizzardForm* form) { form->CancelButton()->click(); });
    window->findChild<QAction*>(QStringLiteral("CylinderWizardAction"))->trigger();
    answer.Wait();
    EXPECT_FALSE(window->IsPlacing());
}

TEST_F(SymbolText, ThePreviewPaintsTheSymbolInTheMiddle) {
    open()->resize(800, 500);
    wizard->show();
    wizard->UpdatePreview();
    TLShape* symbol = wizard->PreviewRoot()->GetChild(0);
    TWizardPreview* box = wizard->ShapePaintBox();
    // Converts the pixel width of the box into model units, the unit of the symbol's position.
    const int areaWidth = wizard->PreviewRoot()->PixelsToLengthX(box->width());
    // Half of the space left over goes to each side: an area of 100 mm and a symbol of 18 mm give
    // a left edge of 41 mm.
    EXPECT_EQ(symbol->GetLeft(), (areaWidth - symbol->GetWidth()) / 2);
    const QImage picture = box->grab().toImage();
    // The middle half of the area, where a centred cylinder lies.
    const QRect drawn(box->width() / 4, box->height() / 4, box->width() / 2, box->height() / 2);
    EXPECT_GT(CountInk(picture, drawn), 0);
    // A pixel near the corner lies outside the centred symbol and shows the plain background.
    EXPECT_EQ(PixelAt(picture, 1, 1), QColor(Qt::white)) << "the preview area is white";
}

// Walks to the last page and back after setting values that differ from the defaults.
TEST_F(SymbolText, PagesBackAndForthKeepEveryChoiceAndOkComesOnTheLastPage) {
    open();
    wizard->SetMedium(2);
    wizard->PistonTypeComboBox()->setCurrentIndex(2);
    wizard->RodComboBox()->setCurrentIndex(wizard->RodComboBox()->findText("zwei"));
    wizard->WeightCheckBox()->setChecked(true);
    wizard->PartNumberEdit()->setText(QStringLiteral("4A2"));
    // Comparing the complete text at the end also covers fields that are not checked one by one.
    const QString before = wizard->GetSymbolText();
    QStringList visited;
    while (wizard->NextPageButton()->isEnabled()) {
        EXPECT_FALSE(wizard->OkButton()->isEnabled()) << wizard->CurrentPage()->objectName().toStdString();
        wizard->NextPageButton()->click();
        // Recorded after the click, so the list leaves out the first page and ends with the last.
        visited.append(wizard->CurrentPage()->objectName());
    }
    EXPECT_TRUE(wizard->OkButton()->isEnabled());
    EXPECT_EQ(visited.last(), "ReadyTabSheet");
    while (wizard->PreviousPageButton()->isEnabled())
        wizard->PreviousPageButton()->click();
    EXPECT_EQ(wizard->CurrentPage(), wizard->ElementTypeTabSheet());
    EXPECT_EQ(wizard->GetMedium(), 2);
    EXPECT_EQ(wizard->PistonTypeComboBox()->currentIndex(), 2);
    EXPECT_EQ(wizard->RodComboBox()->currentText(), "zwei");
    EXPECT_TRUE(wizard->WeightCheckBox()->isChecked());
    EXPECT_EQ(wizard->GetSymbolText(), before);
}

} // namespace
