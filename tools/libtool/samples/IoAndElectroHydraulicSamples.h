#pragma once

// The samples whose lesson is electrical control of fluid power: the I/O block that joins a drawing to a
// USB I/O box, and an electro-hydraulic tipping device with a telescopic cylinder.

#include "tools/libtool/SampleDrawing.h"

#include <QList>

// The names the I/O block sample binds its block to: the driver the first I/O plug-in of the program
// folder reports, and the first unit that driver can have.
inline constexpr const char* SampleIODriverName = "KARVO";
inline constexpr const char* SampleIOUnitName = "mempiousb:0";

QList<TSampleRecipe> IoAndElectroHydraulicSamples();
