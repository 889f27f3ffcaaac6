/*
 * Maps the header's unit codes to names and millimetre factors and turns numbers into display
 * text, with FormatLength adding the unit name to what FormatNumber returns.
 */
#include "drawing/DrawingUnits.h"

#include <cmath>
#include <cstdio>

const char* UnitSuffix(std::int32_t insUnits) {
  switch (insUnits) {
    case 1:
      return "in";
    case 2:
      return "ft";
    case 4:
      return "mm";
    case 5:
      return "cm";
    case 6:
      return "m";
    default:
      return "";
  }
}

double MillimetresPerUnit(std::int32_t insUnits) {
  switch (insUnits) {
    case 1:
      return 25.4;
    case 2:
      return 304.8;
    case 4:
      return 1.0;
    case 5:
      return 10.0;
    case 6:
      return 1000.0;
    default:
      return 0.0;
  }
}

int DecimalsForResolution(double unitsPerPixel) {
  // Written as a negated comparison so that NaN is caught too.
  if (!(unitsPerPixel > 0.0) || !std::isfinite(unitsPerPixel)) return 0;
  if (unitsPerPixel >= 1.0) return 0;
  // 0.03 units per pixel gives 1.52, rounded up to 2 decimals.
  const double d = std::ceil(-std::log10(unitsPerPixel));
  return d > 6.0 ? 6 : static_cast<int>(d);
}

std::string FormatNumber(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 9) decimals = 9;
  char buf[64];
  if (!std::isfinite(value)) {
    std::snprintf(buf, sizeof buf, "%s", std::isnan(value) ? "nan" : value > 0 ? "inf" : "-inf");
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  // A value that rounds to zero reads as 0, not -0.
  std::string s(buf);
  // -0.004 with two decimals prints as "-0.00" and becomes "0.00"; "-0.01" contains another digit
  // and keeps its sign.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  // Magnitudes beyond what fits are written in exponent form.
  if (s.size() > 40) {
    std::snprintf(buf, sizeof buf, "%.*e", decimals, value);
    s = buf;
  }
  return s;
}

std::string FormatLength(double value, int decimals, std::int32_t insUnits) {
  std::string s = FormatNumber(value, decimals);
  const char* unit = UnitSuffix(insUnits);
  if (*unit != '\0') {
    s += ' ';
    s += unit;
  }
  return s;
}
