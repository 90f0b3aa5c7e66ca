/*
 * Shows modal part-creation dialogs on behalf of the model and hands back what the user entered as
 * plain answer structs. Each creation method passes the private template ask two functions: a
 * preset that fills the form before it opens, and a reader that copies the form into the answer
 * after Ok. The free read functions build on one another along the form and answer hierarchies, so
 * fields shared by several dialogs are copied in one place. The model reaches all this through the
 * pointer that the install function puts into its services.
 */
#include "ui/partcreation/PartCreationDialogs.h"

#include "model/document/ConversionDialogs.h"
#include "model/elements/ModelServices.h"
#include "ui/MainForm.h"
#include "ui/MessageBoxService.h"
#include "ui/partcreation/CreatePartDialogs.h"

#include <memory>

namespace {

void readPart(const TCreatePartDialogForm& form, TCreatePartAnswer& answer) {
    answer.identification = form.GetIdentification();
}

// Also accepts forms and answers derived from these types; the automatic element uses it that way
// and then adds its own value.
void readControlElement(const TCreateControlElementDialogForm& form, TCreateControlElementAnswer& answer) {
    readPart(form, answer);
    answer.moveDirection = form.GetMoveDirection();
}

void readSimulatableElement(const TCreateSimulatableElementDialogForm& form,
                            TCreateSimulatableElementAnswer& answer) {
    readPart(form, answer);
    answer.partNumber = form.GetPartNumber();
    answer.elementType = form.GetElementType();
}

class TPartCreationDialogs final : public IConversionDialogs {
public:
    void ShowError(const QString& message) override { MessageBoxes().ShowError(ZelMainForm, message); }

    std::optional<TCreateValvePartAnswer> CreateValvePart() override {
        // The empty preset leaves the form as its creation set it up, since this call receives no
        // request to take values from.
        return ask<TCreateValvePartDialogForm, TCreateValvePartAnswer>(
            [](TCreateValvePartDialogForm&) {},
            [](TCreateValvePartDialogForm& form, TCreateValvePartAnswer& answer) {
                readPart(form, answer);
                answer.portCount = form.GetPortCount();
                answer.connections = form.GetConnections();
            });
    }

    std::optional<TCreateControlElementAnswer> CreateManualControlElement() override {
        // The reader is passed by name without a wrapping lambda, because the manual element has
        // no values beyond those of every control element.
        return ask<TCreateManualControlElementDialogForm, TCreateControlElementAnswer>(
            [](TCreateManualControlElementDialogForm&) {}, readControlElement);
    }

    std::optional<TCreateAutomaticControlElementAnswer> CreateAutomaticControlElement() override {
        return ask<TCreateAutomaticControlElementDialogForm, TCreateAutomaticControlElementAnswer>(
            [](TCreateAutomaticControlElementDialogForm&) {},
            [](TCreateAutomaticControlElementDialogForm& form, TCreateAutomaticControlElementAnswer& answer) {
                // Fills the identification and the move direction through the shared readers, so
                // that only the switching pressure is left to copy here.
                readControlElement(form, answer);
                answer.switchingPressure = form.GetSwitchingPressure();
            });
    }

    std::optional<TCreatePistonAnswer> CreatePiston() override {
        return ask<TCreatePistonDialogForm, TCreatePistonAnswer>(
            [](TCreatePistonDialogForm&) {},
            [](TCreatePistonDialogForm& form, TCreatePistonAnswer& answer) {
                readPart(form, answer);
                answer.shockAbsorptionLeft = form.GetShockAbsorptionLeft();
                answer.shockAbsorptionRight = form.GetShockAbsorptionRight();
            });
    }

    std::optional<TCreateValveAnswer> CreateValve(const TCreateValveRequest& request) override {
        return ask<TCreateValveDialogForm, TCreateValveAnswer>(
            [&](TCreateValveDialogForm& form) {
                form.SetPartNumber(request.partNumber);
                form.SetConnectors(request.connectors);
            },
            [](TCreateValveDialogForm& form, TCreateValveAnswer& answer) {
                // Belongs in the reader, not the preset: the reader runs only after Ok, so a
                // cancelled dialog never gets here.
                form.ApplyConnectors();
                readSimulatableElement(form, answer);
                answer.assignments = form.GetAssignments();
                answer.orientation = form.GetOrientation();
            });
    }

    std::optional<TCreateCylinderAnswer>
    CreateCylinder(const TCreateSimulatableElementRequest& request) override {
        return ask<TCreateCylinderDialogForm, TCreateCylinderAnswer>(
            [&](TCreateCylinderDialogForm& form) { form.SetPartNumber(request.partNumber); },
            [](TCreateCylinderDialogForm& form, TCreateCylinderAnswer& answer) {
                readSimulatableElement(form, answer);
                answer.simulationStroke = form.GetSimulationStroke();
            });
    }

    std::optional<TCreateSimulatableElementAnswer> CreateSimulatableElement() override {
        // The form and answer types here are exactly those of the shared reader, which therefore
        // covers the whole dialog. No part number is preset, unlike for valves and cylinders.
        return ask<TCreateSimulatableElementDialogForm, TCreateSimulatableElementAnswer>(
            [](TCreateSimulatableElementDialogForm&) {}, readSimulatableElement);
    }

private:
    // One dialog per call, freed in every case; the answers are read only after Ok.
    template <class Form, class Answer, class Preset, class Read>
    static std::optional<Answer> ask(Preset preset, Read read) {
        // The unique_ptr deletes the form on Ok, on Cancel and also when the preset or the reader
        // throws, so closed dialogs do not pile up under the main window.
        std::unique_ptr<Form> form(TBaseForm::Create<Form>(ZelMainForm));
        preset(*form);
        // Blocks until the dialog is closed. Any result but Accepted gives an empty optional,
        // which callers must tell apart from an answer with empty fields.
        if (form->exec() != QDialog::Accepted)
            return std::nullopt;
        // The reader is the only code that fills this answer, so a field added to an answer struct
        // also has to be copied in its reader.
        Answer answer;
        read(*form, answer);
        return answer;
    }
};

} // namespace

void InstallPartCreationDialogs() {
    // A static object, because the services store only its address and use it after this function
    // has returned.
    static TPartCreationDialogs dialogs;
    ModelServices().ConversionDialogs = &dialogs;
}
