#pragma once
// The element lines of a multiline (DXF MLINE), as both passes count and make them.
//
// Each element is an old-style polyline through the vertices (11/21), each point moved
// along the vertex's miter direction (13/23): by the style's offset of the element, less
// the justification's (70: 0 the top element, 1 the reference line, 2 the bottom
// element), times the scale (40), over the sine between the miter and the segment's
// direction (12/22), so the element keeps its distance from the reference line. The
// style is found by the MLINE's handle 340, else by its name 2. Where it is missing (or
// has another number of elements than the MLINE's 73, or a miter lies along its
// segment), the MLINE's own first element parameter (41) at the vertex gives the
// distance along the miter. Closed (71 bit 2): every element closes.
// Open, each end has a cap record: the line between the outermost elements there when
// the style asks for a square cap (70 bits 16, 256), else the half circle between them
// for a round cap (70 bits 64, 1024), unless the MLINE suppresses it (71 bits 4, 8);
// else the cap record has no points. Inner arcs (70 bits 32, 512) are not drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/kinds/MLine.h"

namespace dxf_mline {

// The element count the records are made for: the MLINE's 73, within 0 .. 16.
inline std::int32_t Elements(std::int32_t written) {
  return std::clamp<std::int32_t>(written, 0, static_cast<std::int32_t>(CMLineStyle::kMaxElements));
}
inline bool Closed(std::int32_t flags) { return (flags & 2) != 0; }
// Records beyond the elements: the two caps of an open MLINE with elements.
inline std::int32_t CapRecords(std::int32_t flags, std::int32_t elements) {
  return elements > 0 && !Closed(flags) ? 2 : 0;
}

struct CVertex {
  double x = 0.0, y = 0.0;     // 11/21
  double dx = 1.0, dy = 0.0;   // 12/22
  double mx = 0.0, my = 1.0;   // 13/23
  std::vector<double> params;  // the first 41 of each element, as written
};

// The style an MLINE names: by its handle (340) where one has it, else by its name (2,
// letter case aside); null when there is none.
inline const CMLineStyle* FindStyle(const std::vector<CMLineStyle>* styles,
                                    const std::string& handle, const std::string& name) {
  if (!styles) return nullptr;
  if (!handle.empty())
    for (const CMLineStyle& s : *styles)
      if (s.handle == handle) return &s;
  auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
  for (const CMLineStyle& s : *styles) {
    if (s.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; same && i < name.size(); ++i) same = fold(s.name[i]) == fold(name[i]);
    if (same) return &s;
  }
  return nullptr;
}

// The distance of element j along the miter at vertex v.
inline double AlongMiter(const CVertex& v, std::size_t j, const CMLineStyle* style,
                         std::int32_t justification, double scale) {
  const double own = j < v.params.size() ? v.params[j] : 0.0;
  if (!style || j >= style->offsets.size()) return own;
  const std::vector<double>& o = style->offsets;
  const double shift = justification == 0   ? *std::max_element(o.begin(), o.end())
                       : justification == 2 ? *std::min_element(o.begin(), o.end())
                                            : 0.0;
  // The sine between the miter and the segment: the miter's part square to it.
  const double len = std::hypot(v.dx, v.dy);
  const double sine = len > 0.0 ? (v.my * v.dx - v.mx * v.dy) / len : 0.0;
  if (!(std::fabs(sine) > 1e-9) || !std::isfinite(sine)) return own;
  return (o[j] - shift) * scale / sine;
}

// Every point of element j, in vertex order.
template <class Fn>
void ForEachElementPoint(const std::vector<CVertex>& vertices, std::size_t j,
                         const CMLineStyle* style, std::int32_t justification, double scale,
                         Fn&& fn) {
  for (const CVertex& v : vertices) {
    const double d = AlongMiter(v, j, style, justification, scale);
    fn(v.x + v.mx * d, v.y + v.my * d);
  }
}

// The outermost elements (lowest and highest offset) of a style, or of the parameters at
// a vertex where there is no style; false when there are fewer than two elements.
inline bool Outermost(const CMLineStyle* style, const CVertex& v, std::size_t elements,
                      std::size_t* lo, std::size_t* hi) {
  if (elements < 2) return false;
  auto value = [&](std::size_t j) {
    return style && style->offsets.size() == elements ? style->offsets[j]
           : j < v.params.size()                      ? v.params[j]
                                                      : 0.0;
  };
  *lo = *hi = 0;
  for (std::size_t j = 1; j < elements; ++j) {
    if (value(j) < value(*lo)) *lo = j;
    if (value(j) > value(*hi)) *hi = j;
  }
  return *lo != *hi;
}

}  // namespace dxf_mline
