// The drawing layer's conversion commands with the program's real dialogs: what the user confirms reaches
// the element, a cancelled dialog changes nothing, and the commands' refusals appear as error boxes.

#include "PartCreationTestEnvironment.h"

#include "cad/routines/Units.h"
#include "cad/shapes/Rectangle.h"
#include "cad/shapes/Text.h"
#include "model/elements/ControlElements.h"
#include "model/fluid/Connector.h"
#include "model/fluid/Valves.h"
#include "ui/partcreation/CreatePartDialogs.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Cad;

namespace {

// Builds a selection that can be converted into a valve and keeps its two ports, so that a test
// can read their numbers after the command.
class ValveConversion : public PartCreationTest {
protected:
    // Makes a selected square of 5 mm in slot n of a row 60 mm down. Slots are 10 mm apart, so
    // shapes never overlap: slot 2 reaches from 30 to 35 mm.
    template <class T> T* selectedShape(int n) {
        auto* created = TLBase::Create<T>(layer, draft, QString());
        created->SetBoundsRect(
            {(10 + 10 * n) * kMillimetre, 60 * kMillimetre, (15 + 10 * n) * kMillimetre, 65 * kMillimetre});
        created->SetSelected(true);
        return created;
    }
    // Ports start at slot 5, clear of slots 0 to 3 that drawValve uses; port 0 lies at 60 to 65
    // mm.
    TLValveConnector* port(const QString& label, int n) {
        auto* created = selectedShape<TLValveConnector>(n + 5);
        created->SetIdentification(label);
        created->SetConnectionText(label);
        return created;
    }
    // A frame around two positions of two ports, two actuators, the ports "P" and "A" and the text "1V1".
    void drawValve() {
        TLRectangle::CreateAt(layer, draft, 0, 0, 100 * kMillimetre, 100 * kMillimetre)->SetSelected(true);
        // Two ports per position match the two connectors drawn below; with another number the
        // conversion is refused.
        selectedShape<TLValvePart>(0)->SetPortCount(2);
        selectedShape<TLValvePart>(1)->SetPortCount(2);
        selectedShape<TLManualControlElement>(2);
        selectedShape<TLSpringControlElement>(3);
        pressurePort = port("P", 0);
        workPort = port("A", 1);
        TLText* text = TLText::CreateAt(layer, draft, 40 * kMillimetre, 40 * kMillimetre);
        text->SetText("1V1");
        text->SetSelected(true);
    }
    // The cast accepts subclasses too, so a hydraulic valve is found as well; null means that
    // nothing was converted.
    TLValve* valve() const {
        for (TLShape* child : layer->GetChildren())
            if (auto* found = qobject_cast<TLValve*>(child))
                return found;
        return nullptr;
    }

    TLValveConnector* pressurePort = nullptr;
    TLValveConnector* workPort = nullptr;
};

TEST_F(ValveConversion, AHydraulicValveTakesItsClassMediumAndPortNumbersFromTheDialog) {
    drawValve();
    QStringList offered;
    AnswerModalDialog<TCreateValveDialogForm> answer([&](TCreateValveDialogForm* dialog) {
        for (int row = 0; row < dialog->AssignConnectorGrid()->rowCount(); ++row)
            offered.append(dialog->AssignConnectorGrid()->item(row, 0)->text());
        dialog->IdentificationEdit()->setText("4/2-Wegeventil");
        // Button 1 is the second medium, "hydraulisch".
        dialog->ElementTypeRadioGroup()->Buttons()->button(1)->click();
        PressOk(dialog);
    });
    layer->ConvertSelection(TLClass::Of<TLValve>());
    answer.Wait();

    // The dialog lists the ports sorted, although "P" was drawn before "A".
    EXPECT_EQ(offered, (QStringList{"A", "P"}));
    TLValve* converted = valve();
    ASSERT_NE(converted, nullptr);
    // Compares the exact class, as a cast to the base would pass for any kind of valve.
    EXPECT_EQ(converted->metaObject(), &TLHyValve::staticMetaObject);
    EXPECT_EQ(converted->GetElementType(), etHydraulic);
    EXPECT_EQ(converted->GetIdentification(), "4/2-Wegeventil");
    EXPECT_EQ(converted->GetPartNumber(), "1V1");
    // The numbers were preset from the labels, "P" to 1 and "A" to 4, and were written into the
    // ports by Ok.
    EXPECT_EQ(pressurePort->GetReferenceConnection(), 1);
    EXPECT_EQ(workPort->GetReferenceConnection(), 4);
    EXPECT_TRUE(boxes().boxes.isEmpty());
}

TEST_F(ValveConversion, CancelConvertsNothingAndLeavesThePortNumbers) {
    drawValve();
    const TLShapeList before = layer->GetChildren();
    AnswerModalDialog<TCreateValveDialogForm> answer([](TCreateValveDialogForm* dialog) {
        dialog->IdentificationEdit()->setText("Ventil");
        dialog->reject();
    });
    layer->ConvertSelection(TLClass::Of<TLValve>());
    answer.Wait();

    // The same shapes in the same order, so nothing was grouped, removed or added.
    EXPECT_EQ(layer->GetChildren(), before);
    EXPECT_EQ(valve(), nullptr);
    // A port that was never assigned has the number -1.
    EXPECT_EQ(pressurePort->GetReferenceConnection(), -1);
    EXPECT_EQ(workPort->GetReferenceConnection(), -1);
}

TEST_F(ValveConversion, ARefusalIsAnErrorBoxWithTheCommandsLines) {
    drawValve();
    // One selected port is left for bodies of two ports. The refusal comes before any dialog, so
    // no answer is set up here.
    workPort->Deselect();
    layer->ConvertSelection(TLClass::Of<TLValve>());
    EXPECT_EQ(boxes().Texts("ShowError"),
              QStringList{"Um eine Auswahl in ein Ventil zu wandeln, \r\n"
                          "muss die Anzahl der Anschlüsse mit der Anzahl \r\n"
                          "der Anschlüsse der Ventilgrundkörper übereinstimmen!"});
    EXPECT_EQ(valve(), nullptr);
}

} // namespace
