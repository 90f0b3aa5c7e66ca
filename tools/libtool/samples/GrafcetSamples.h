#pragma once

// The GRAFCET samples: a sequence that drives two pneumatic cylinders, and a chart that shows every
// structure and action kind with lamps.

#include "tools/libtool/SampleDrawing.h"

#include <QList>

const QList<TSampleRecipe>& GrafcetSampleRecipes();
