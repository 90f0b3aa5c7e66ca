#pragma once

// A mixed drawing of real elements of the three media, as a trainer draws it: blocks of a GRAFCET loop of
// two steps (both transitions always true, so the chart changes every step) whose continuous action drives
// the solenoid of a 5/2-way valve, the valve's double-acting cylinder on its air source, and two current
// paths: a limit switch at the cylinder's back end energising a relay, and the relay's contact lighting a
// lamp. The blocks are dropped from the shipped library entries, as the samples are.

#include <QString>

// Saves a drawing of about shapeCount shapes on its drawing layer (30 to a block) once per process and
// answers the file's name; empty when it could not be written.
QString MixedDrawingFile(int shapeCount);
