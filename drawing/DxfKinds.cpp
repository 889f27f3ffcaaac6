/*
 * Converts between a comma-separated list of names and a bit set, with one table serving both
 * directions. Parsing matches each name exactly, case and blanks included, and writing walks the
 * table, so its output does not follow the order of the list parsed.
 */
#include "drawing/DxfKinds.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Keep the count equal to the rows: a spare element would hold an empty name, and Parse would then
// accept empty names.
constexpr std::array<std::pair<std::string_view, DxfKind>, 27> kNames = {{
    {"LINE", DxfKind::Line},
    {"LWPOLYLINE", DxfKind::LwPolyline},
    {"CIRCLE", DxfKind::Circle},
    {"ARC", DxfKind::Arc},
    {"SPLINE", DxfKind::Spline},
    {"ELLIPSE", DxfKind::Ellipse},
    {"POINT", DxfKind::Point},
    {"POLYLINE", DxfKind::Polyline},
    {"INSERT", DxfKind::Insert},
    {"TEXT", DxfKind::Text},
    {"MTEXT", DxfKind::MText},
    {"DIMENSION", DxfKind::Dimension},
    {"HATCH", DxfKind::Hatch},
    {"SOLID", DxfKind::Solid},
    {"TRACE", DxfKind::Trace},
    {"LEADER", DxfKind::Leader},
    {"ACAD_TABLE", DxfKind::AcadTable},
    {"XLINE", DxfKind::Xline},
    {"RAY", DxfKind::Ray},
    {"IMAGE", DxfKind::Image},
    {"MULTILEADER", DxfKind::MultiLeader},
    {"ATTDEF", DxfKind::Attdef},
    {"3DFACE", DxfKind::Face3d},
    {"HELIX", DxfKind::Helix},
    {"ARC_DIMENSION", DxfKind::ArcDimension},
    {"LARGE_RADIAL_DIMENSION", DxfKind::LargeRadialDimension},
    {"MLINE", DxfKind::MLine},
}};
}  // namespace

bool CDxfKinds::Parse(std::string_view list, CDxfKinds* out, std::string* error) {
  // Starts from no bits, since the default constructor sets all kinds.
  CDxfKinds kinds(0);
  std::size_t start = 0;
  // With <=, "LINE," gives a last empty name at start 5, which is refused, as is an empty list.
  while (start <= list.size()) {
    const std::size_t comma = std::min(list.find(',', start), list.size());
    const std::string_view name = list.substr(start, comma - start);
    bool known = false;
    for (const auto& [n, k] : kNames) {
      if (n == name) {
        kinds.Add(k);
        known = true;
      }
    }
    if (!known) {
      if (error)
        *error = name.empty() ? "an empty kind in the list"
                              : "unknown kind \"" + std::string(name) + "\"";
      return false;
    }
    start = comma + 1;
  }
  // Written only on success, so a failed parse leaves the caller's set as it was.
  if (out) *out = kinds;
  return true;
}

std::string CDxfKinds::ToString() const {
  std::string s;
  for (const auto& [n, k] : kNames) {
    // Bits without a row are dropped; an empty set gives "", which Parse refuses.
    if (!Has(k)) continue;
    if (!s.empty()) s += ',';
    s += n;
  }
  return s;
}
