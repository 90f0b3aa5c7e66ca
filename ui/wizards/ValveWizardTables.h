#pragma once

// The fixed tables of the valve wizard: where each connector of a valve goes on the position that carries
// the connectors, which library parts are the default switching positions, and how the actuator type
// choices map to control types.

#include "cad/routines/Enumerations.h"
#include "model/elements/ElementEnumerations.h"

#include <QList>
#include <QString>

// One connector of the valve: offsets from the insertion point of the position that carries the
// connectors (model units), the connection text, the reference connection number and the link direction
// of the connector part to take (ldBottom points down below the position, ldTop up above it).
struct TConnectorDetail {
    int X = 0;
    int Y = 0;
    QString Text;
    int Reference = 0;
    Cad::TLinkDirection Direction = Cad::ldBottom;
};

// The connectors of a valve of medium (1 pneumatic, 2 hydraulic) with connections ports (2..6); empty for
// combinations the wizard does not offer.
const QList<TConnectorDetail>& ConnectorDetails(int medium, int connections);

enum class TValvePosition { Left, Middle, Right };

// The Identification of the default part of a switching position; empty where the table has none.
QString DefaultValvePartIdentification(int positions, int connections, TValvePosition position);

// The control types behind the items of the actuator type choices, in item order.
const QList<Elements::TControlType>& LeftControlTypes();
const QList<Elements::TControlType>& RightControlTypes();
