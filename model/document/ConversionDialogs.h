#pragma once

// The boxes that the drawing layer's conversion commands show. The model only declares them; the program
// installs the real dialogs at start-up, and tests install a fake that answers and records. Without an
// installed service a command stops after its checks and shows nothing.
//
// Each part-creation dialog is one call: the command hands in what it presets, and gets the answers read
// after OK, or nothing when the dialog was closed without OK (the selection then stays as it was).

#include "cad/routines/Enumerations.h"

#include <QList>
#include <QString>
#include <optional>

class TLValveConnector;

// What every part-creation dialog answers: the identification of the new element.
struct TCreatePartAnswer {
    QString identification;
};

// A valve body (switching position): its port count and its internal paths as a comma list of port-number
// pairs joined by a hyphen ("1-2,3-4").
struct TCreateValvePartAnswer : TCreatePartAnswer {
    int portCount = 0;
    QString connections;
};

// A manual actuator: the direction in which it pushes.
struct TCreateControlElementAnswer : TCreatePartAnswer {
    Cad::TMoveDirection moveDirection = Cad::mdRight;
};

// A pneumatic or hydraulic actuator: besides the direction, the pressure at which it switches.
struct TCreateAutomaticControlElementAnswer : TCreateControlElementAnswer {
    double switchingPressure = 0;
};

// A piston rod: its shock absorption at either end.
struct TCreatePistonAnswer : TCreatePartAnswer {
    bool shockAbsorptionLeft = false;
    bool shockAbsorptionRight = false;
};

// The part number preset from the one text of the selection.
struct TCreateSimulatableElementRequest {
    QString partNumber;
};

// A simulatable element: its part number and its medium.
struct TCreateSimulatableElementAnswer : TCreatePartAnswer {
    QString partNumber;
    Cad::TElementType elementType = Cad::etNone;
};

// One valve port offered for assignment, under its identification.
struct TConnectorOffer {
    QString text;
    TLValveConnector* connector = nullptr;
};

// The internal number that a valve port is given (its ReferenceConnection).
struct TConnectorAssignment {
    TLValveConnector* connector = nullptr;
    int referenceConnection = 0;
};

// The valve's dialog gets the part number and the selected valve ports, in selection order.
struct TCreateValveRequest : TCreateSimulatableElementRequest {
    QList<TConnectorOffer> connectors;
};

// A valve: the ports' internal numbers (written into the ports after OK), and the direction in which the
// switching positions move.
struct TCreateValveAnswer : TCreateSimulatableElementAnswer {
    QList<TConnectorAssignment> assignments;
    Cad::TOrientation orientation = Cad::orHorizontal;
};

// A cylinder: its simulation stroke in whole millimetres.
struct TCreateCylinderAnswer : TCreateSimulatableElementAnswer {
    int simulationStroke = 10;
};

class IConversionDialogs {
public:
    // An error box (mtError, one OK button) with message, whose lines are joined by CR LF.
    virtual void ShowError(const QString& message) = 0;

    // "Auswahl in Ventilgrundkörper wandeln".
    virtual std::optional<TCreateValvePartAnswer> CreateValvePart() = 0;
    // "Auswahl in manuelle Betätigung wandeln".
    virtual std::optional<TCreateControlElementAnswer> CreateManualControlElement() = 0;
    // "Auswahl in pneu./hydr. Betätigung wandeln".
    virtual std::optional<TCreateAutomaticControlElementAnswer> CreateAutomaticControlElement() = 0;
    // "Auswahl in Kolbenstange wandeln".
    virtual std::optional<TCreatePistonAnswer> CreatePiston() = 0;
    // "Auswahl in Ventil wandeln": element types pneumatic and hydraulic only.
    virtual std::optional<TCreateValveAnswer> CreateValve(const TCreateValveRequest& request) = 0;
    // "Auswahl in Zylinder wandeln": element types pneumatic and hydraulic only.
    virtual std::optional<TCreateCylinderAnswer>
    CreateCylinder(const TCreateSimulatableElementRequest& request) = 0;
    // "Auswahl in ZEL-Element wandeln".
    virtual std::optional<TCreateSimulatableElementAnswer> CreateSimulatableElement() = 0;

protected:
    virtual ~IConversionDialogs() = default;
};

// The installed dialogs are ModelServices().ConversionDialogs; whoever installs them keeps them alive while
// they are installed.
