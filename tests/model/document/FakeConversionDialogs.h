#pragma once

// A stand-in for the program's part-creation dialogs, installed while it lives.

#include "model/document/ConversionDialogs.h"
#include "model/elements/ModelServices.h"

#include <QHash>
#include <QStringList>

// Answers every dialog with the answers set in it (or cancels them all) and records each box by name.
class FakeConversionDialogs : public IConversionDialogs {
public:
    FakeConversionDialogs() { ModelServices().ConversionDialogs = this; }
    ~FakeConversionDialogs() override { ModelServices().ConversionDialogs = nullptr; }

    void ShowError(const QString& message) override {
        errors.append(message);
        boxes.append(QStringLiteral("Error: ") + message);
    }
    std::optional<TCreateValvePartAnswer> CreateValvePart() override {
        return answer("ValvePart", valvePart);
    }
    std::optional<TCreateControlElementAnswer> CreateManualControlElement() override {
        return answer("ManualControlElement", manual);
    }
    std::optional<TCreateAutomaticControlElementAnswer> CreateAutomaticControlElement() override {
        return answer("AutomaticControlElement", automatic);
    }
    std::optional<TCreatePistonAnswer> CreatePiston() override { return answer("Piston", piston); }
    // The offered ports named in portNumbers get those numbers, and extraAssignments come after them.
    std::optional<TCreateValveAnswer> CreateValve(const TCreateValveRequest& request) override {
        valveRequest = request;
        TCreateValveAnswer given = valve;
        for (const TConnectorOffer& offer : request.connectors)
            if (portNumbers.contains(offer.text))
                given.assignments.append({offer.connector, portNumbers.value(offer.text)});
        given.assignments.append(extraAssignments);
        return answer("Valve", given);
    }
    std::optional<TCreateCylinderAnswer>
    CreateCylinder(const TCreateSimulatableElementRequest& request) override {
        cylinderRequest = request;
        return answer("Cylinder", cylinder);
    }
    std::optional<TCreateSimulatableElementAnswer> CreateSimulatableElement() override {
        return answer("SimulatableElement", element);
    }

    bool cancel = false;
    QStringList boxes;  // every box in order, an error box as "Error: " and its message
    QStringList errors; // the messages of the error boxes
    TCreateValvePartAnswer valvePart;
    TCreateControlElementAnswer manual;
    TCreateAutomaticControlElementAnswer automatic;
    TCreatePistonAnswer piston;
    TCreateValveAnswer valve;
    QHash<QString, int> portNumbers;
    QList<TConnectorAssignment> extraAssignments;
    TCreateCylinderAnswer cylinder;
    TCreateSimulatableElementAnswer element;
    TCreateValveRequest valveRequest;
    TCreateSimulatableElementRequest cylinderRequest;

private:
    template <class A> std::optional<A> answer(const char* box, const A& given) {
        boxes.append(QString::fromLatin1(box));
        return cancel ? std::nullopt : std::optional<A>(given);
    }
};
