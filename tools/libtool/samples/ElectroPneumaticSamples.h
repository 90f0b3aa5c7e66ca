#pragma once

// The electro-pneumatic sample drawings: a cylinder switched by a solenoid valve whose coil lies in a
// relay circuit drawn as numbered current paths between +24 V and 0 V.

#include "tools/libtool/SampleDrawing.h"

#include <QList>

// 07: self-holding with limit switches; 08: time relays, pressure switch and cylinder switch.
QList<TSampleRecipe> ElectroPneumaticSamples();
