#pragma once

// The hydraulic sample drawings: a vertical cylinder that holds its load, and the rapid-traverse
// differential circuit beside an accumulator, a motor branch and a pressure switch that lights a lamp.

#include "tools/libtool/SampleDrawing.h"

#include <QList>

// The hydraulic samples' recipes, in their order.
QList<TSampleRecipe> HydraulicSampleRecipes();
