#pragma once

// Levels and flows worked out by two routes agree within this margin.
inline constexpr double Tolerance = 1e-9;
