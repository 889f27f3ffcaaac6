/*
 * Renders a hatch record as one short string, so that a test can compare every path, edge and
 * number with a single literal. Summary walks the paths in order and hands their lists to Points
 * and List, which format each number through Num. Data in the wrong kind of path, or an edge type
 * outside the four, shows up as a word with a question mark, so the comparison fails instead of
 * passing over it.
 */
#pragma once
// A hatch's paths in one line, for the hatch reader's tests.
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/kinds/Hatch.h"

namespace kinds_test {

// %g keeps six significant digits, so differences beyond them don't show; an overflowed value
// prints as inf, which the tests rely on.
inline std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
// Runs to the longer list and prints "-" for a missing coordinate: x {1,2} with y {3} gives
// (1,3)(2,-), so lists of unequal length are visible and never read past their end.
inline std::string Points(const std::vector<double>& x, const std::vector<double>& y) {
  std::string s;
  for (std::size_t i = 0; i < x.size() || i < y.size(); ++i)
    s += "(" + (i < x.size() ? Num(x[i]) : "-") + "," + (i < y.size() ? Num(y[i]) : "-") + ")";
  return s;
}
inline std::string List(const std::vector<double>& v) {
  std::string s;
  for (double d : v) s += (s.empty() ? "" : ",") + Num(d);
  return s;
}

// The paths of a hatch in one line: poly{flags closed points b=bulges} or
// edges{flags L(..) A(..) E(..) S(..)}.
inline std::string Summary(const CHatch& h) {
  std::string s;
  for (const CHatchPath& p : h.paths) {
    if (!s.empty()) s += " ";
    if (p.isPolyline) {
      s += "poly{" + std::to_string(p.flags) + (p.closed ? " closed " : " open ") +
           Points(p.vx, p.vy);
      if (!p.bulges.empty()) s += " b=" + List(p.bulges);
      if (!p.edges.empty()) s += " EDGES?";
      s += "}";
      continue;
    }
    s += "edges{" + std::to_string(p.flags);
    if (!p.vx.empty() || !p.vy.empty() || !p.bulges.empty()) s += " VERTICES?";
    for (const CHatchEdge& e : p.edges) {
      const std::string ccw = e.ccw ? " ccw" : " cw";
      switch (e.type) {
        case CHatchEdge::kLine:
          s += " L" + Points({e.x0, e.x1}, {e.y0, e.y1});
          break;
        case CHatchEdge::kArc:
          s += " A" + Points({e.x0}, {e.y0}) + " r" + Num(e.r) + " " + Num(e.a0) + ".." +
               Num(e.a1) + ccw;
          break;
        case CHatchEdge::kEllipseArc:
          // The second point is the major axis from 11 and 21, and r holds the ratio of the axes
          // from 40, not a radius.
          s += " E" + Points({e.x0, e.x1}, {e.y0, e.y1}) + " r" + Num(e.r) + " " + Num(e.a0) +
               ".." + Num(e.a1) + ccw;
          break;
        case CHatchEdge::kSpline:
          // Each list keeps its label even when empty, so k= c= w= f= tells a spline without
          // values from one that lost a single list.
          s += " S(d" + std::to_string(e.degree) + (e.rational ? " rational" : "") +
               (e.periodic ? " periodic" : "") + " k=" + List(e.knots) +
               " c=" + Points(e.ctrlX, e.ctrlY) + " w=" + List(e.weights) +
               " f=" + Points(e.fitX, e.fitY) + ")";
          break;
        default:
          s += " TYPE?" + std::to_string(e.type);
          break;
      }
    }
    s += "}";
  }
  return s;
}

}  // namespace kinds_test
