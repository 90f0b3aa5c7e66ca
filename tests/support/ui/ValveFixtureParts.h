#pragma once

// Library entries for the valve wizard's tests beside the standard fixture: switching positions with given
// paths, a spring of a given fluid type and a solenoid actuator with its part-number text. Their drawing
// texts are written from model objects. Each entry's description is the Identification of its part.

#include "cad/routines/Enumerations.h"
#include "model/elements/ElementEnumerations.h"
#include "tests/support/ui/FixtureSystemLibrary.h"

namespace ValveFixtureParts {

// Width and height of every position written here; the reference point is the top left corner.
constexpr int PositionSize = 12000000;

// A "VP" switching position with ports ports for fluidType, its paths as "From-To" pairs ("1-4,2-3").
TFixtureEntry Position(const QString& identification, int ports, Elements::TFluidElementType fluidType,
                       const QString& paths);
// "VO" actuators acting in direction (mdRight: left side, mdLeft: right side):
// a spring (ctMechanic) of elementType;
TFixtureEntry SpringActuator(const QString& identification, Cad::TMoveDirection direction,
                             Elements::TFluidElementType elementType = Elements::ceFluid);
// a solenoid actuator (ctMagnetic, ceFluid) with its part-number text.
TFixtureEntry SolenoidActuator(const QString& identification, Cad::TMoveDirection direction);

// The standard fixture's entries followed by extra.
QList<TFixtureEntry> WithStandardEntries(const QList<TFixtureEntry>& extra);

} // namespace ValveFixtureParts
