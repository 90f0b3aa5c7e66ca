/*
 * Converts between internal and shown hydraulic pressure by a scale of three straight pieces; the
 * two functions undo each other, apart from the level's factor of 10.
 */
#include "model/fluid/HydraulicPressureScale.h"

namespace {

constexpr double AtmosphereBar = 1.0;
// Internal 7 bar absolute is shown as 61 bar; above that the scale is 1:1.
constexpr double CompressedInternalTop = 7.0;
constexpr double CompressedDisplayTop = 61.0;
// Tied to the two tops by (7 - 1) x 10 + 1 = 61; changing one alone makes the scale jump at 7 bar.
constexpr double CompressionFactor = 10.0;
constexpr double LevelPerBar = 10.0;

} // namespace

// 3 bar gives 21 and 10 bar gives 64; up to 1 bar nothing changes.
double HydraulicPressureToDisplay(double pressure) {
    if (pressure <= AtmosphereBar)
        return pressure;
    if (pressure <= CompressedInternalTop)
        return (pressure - AtmosphereBar) * CompressionFactor + AtmosphereBar;
    return pressure + (CompressedDisplayTop - CompressedInternalTop);
}

// 21 bar gives level 30, and 64 bar gives level 100.
double DisplayPressureToLevel(double displayPressure) {
    if (displayPressure > CompressedDisplayTop)
        return (displayPressure - (CompressedDisplayTop - CompressedInternalTop)) * LevelPerBar;
    if (displayPressure > AtmosphereBar)
        return ((displayPressure - AtmosphereBar) / CompressionFactor + AtmosphereBar) * LevelPerBar;
    return displayPressure * LevelPerBar;
}
