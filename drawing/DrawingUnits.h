#pragma once
// The drawing's unit as its header names it ($INSUNITS), and how the viewer writes
// lengths and positions in it: the pointer pane, the measure tool, the properties.
#include <cstdint>
#include <string>

// The unit's short name for the units the viewer knows (1 in, 2 ft, 4 mm, 5 cm, 6 m),
// empty for any other value (0: the file names none).
const char* UnitSuffix(std::int32_t insUnits);
// Millimetres in one drawing unit; 0 when the unit is not known.
double MillimetresPerUnit(std::int32_t insUnits);

// Decimals that resolve one pixel when a pixel spans unitsPerPixel drawing units:
// 0 for a pixel of a unit or more, at most 6.
int DecimalsForResolution(double unitsPerPixel);

// value with the given decimals and the unit's suffix ("12.50 mm", "3.2" without a
// unit). A non-finite value is written as it is ("inf", "nan"); -0 is written as 0.
std::string FormatLength(double value, int decimals, std::int32_t insUnits);
// A plain number with the given decimals (the same rules, no suffix).
std::string FormatNumber(double value, int decimals);
