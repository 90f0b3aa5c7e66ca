#pragma once

// The display scale of hydraulic pressures. A hydraulic pipe keeps its pressure compressed so that the
// shared fluid model stays stable: internal 1 to 7 bar absolute are shown as 1 to 61 bar, above that the
// scale is 1:1. Hydraulic settings (response, switching and precharge pressures) are display pressures; the
// line colouring uses the internal level.

// The shown absolute pressure in bar for an internal absolute pressure in bar.
double HydraulicPressureToDisplay(double pressure);
// The pipe level (10 x internal absolute bar) for a shown absolute pressure in bar.
double DisplayPressureToLevel(double displayPressure);
