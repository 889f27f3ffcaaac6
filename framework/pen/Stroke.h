#pragma once
// How a device draws a pen that is dashed or wider than a pixel, from the calls it is
// given: each LineTo is cut by the dash pattern along its true length (the pattern runs
// on across LineTo calls and starts again at MoveTo), and each dash of a pen 3 pixels or
// wider is the capsule of the pixels within half the width of it (round ends and joins),
// handed to the device as one ring to fill with its fill primitive in the pen's colour;
// a pen 2 pixels wide is the line and its neighbour. An Arc
// under such a pen is first flattened to a run of lines through the device's ellipse
// (chord error under half a pixel), its pattern starting at the arc's start. The device
// draws the one-pixel lines it is handed with its own line rule.
//
// Only the part of a line inside the clip box (the image and the pen's width around it)
// is cut, the pattern's phase carried over the part before it, so a line that runs far
// outside the image costs what its visible part costs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/DC.h"

namespace pen {

template <class... F>
struct Both : F... {
  using F::operator()...;
};
template <class... F>
Both(F...) -> Both<F...>;

class CStroker {
 public:
  // Takes the pen's pattern (copied) and width; the pattern starts again.
  void SetPen(const CPen& pen);
  // Whether the pen draws as plain one-pixel lines (no pattern, one pixel wide).
  bool Plain() const { return m_dashes.empty() && m_width <= 1; }
  void Restart() { m_pos = 0.0; }
  // The clip box [0, w) x [0, h) of the image (w or h <= 0: no clip).
  void SetClip(std::int64_t w, std::int64_t h) {
    m_clipW = w;
    m_clipH = h;
  }

  // The pieces of the line from (x0, y0) to (x1, y1), each handed to out: a one-pixel
  // line as out(ax, ay, bx, by) (a dot as a line one pixel long), a piece of a wide pen
  // as the ring to fill in the pen's colour, out(points, count) (Both makes one callable
  // of two lambdas).
  template <class Fn>
  void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Fn&& line);
  // The points of the arc the device's Arc(x1 .. y4) draws, as a run from its start.
  void ArcPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4,
                 std::vector<CPoint>& out) const;
  // A whole run of points under the pen, the pattern from its start (the position along
  // LineTo runs is kept).
  template <class Fn>
  void Run(const std::vector<CPoint>& pts, Fn&& line) {
    const double saved = m_pos;
    m_pos = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i)
      Line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y, line);
    m_pos = saved;
  }

 private:
  // Clips the segment to the box widened by the pen: the parameter range [ta, tb] of
  // the part inside; false when none is.
  bool Clip(double x0, double y0, double dx, double dy, double& ta, double& tb) const;
  template <class Fn>
  void Piece(double x0, double y0, double x1, double y1, Fn&& line) const;
  template <class Fn>
  void Wide(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by, Fn&& line) const;

  std::vector<double> m_dashes;  // pixels
  double m_repeat = 0.0;
  double m_pos = 0.0;  // how far into the pattern the run is
  // A wide pen: its width, the points of each round end, and how far it reaches.
  static constexpr int kCapPoints = 12;
  int Capsule(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by,
              CPoint* ring) const;
  std::int32_t m_width = 1;
  std::int32_t m_reach = 0;
  std::int64_t m_clipW = 0, m_clipH = 0;
};

std::int32_t RoundToInt(double v);

template <class Fn>
void CStroker::Piece(double x0, double y0, double x1, double y1, Fn&& line) const {
  std::int32_t ax = RoundToInt(x0), ay = RoundToInt(y0);
  std::int32_t bx = RoundToInt(x1), by = RoundToInt(y1);
  if (ax == bx && ay == by) bx = ax < 0x7FFFFFFF ? ax + 1 : ax - 1;  // a dot: one pixel
  Wide(ax, ay, bx, by, line);
}

inline std::int32_t ClampToInt(std::int64_t v) {
  return static_cast<std::int32_t>(v < -0x7FFFFFFF ? -0x7FFFFFFF : v > 0x7FFFFFFF ? 0x7FFFFFFF : v);
}

template <class Fn>
void CStroker::Wide(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by,
                    Fn&& out) const {
  if (m_width <= 1) {
    out(ax, ay, bx, by);
    return;
  }
  if (m_width == 2) {
    // Two pixels: the line and its neighbour across the major axis, as a fill of the
    // capsule would set them but for a corner pixel, at a fraction of a fill's cost.
    const std::int64_t dx = std::int64_t{bx} - ax, dy = std::int64_t{by} - ay;
    const bool alongX = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    out(ax, ay, bx, by);
    if (alongX)
      out(ax, ClampToInt(std::int64_t{ay} + 1), bx, ClampToInt(std::int64_t{by} + 1));
    else
      out(ClampToInt(std::int64_t{ax} + 1), ay, ClampToInt(std::int64_t{bx} + 1), by);
    return;
  }
  // The pixels whose centres lie within half the width of the segment between the
  // centres of its end pixels: a capsule, filled as one ring.
  CPoint ring[2 * (kCapPoints + 1)];
  const int n = Capsule(ax, ay, bx, by, ring);
  out(static_cast<const CPoint*>(ring), n);
}

template <class Fn>
void CStroker::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Fn&& line) {
  const double dx = double(x1) - x0, dy = double(y1) - y0;
  if (dx == 0.0 && dy == 0.0) return;  // a line of no length draws nothing
  if (m_dashes.empty()) {
    double ta = 0.0, tb = 1.0;
    if (m_width <= 1)
      line(x0, y0, x1, y1);
    else if (Clip(x0, y0, dx, dy, ta, tb))
      Wide(x0, y0, x1, y1, line);
    return;
  }
  const double length = std::sqrt(dx * dx + dy * dy);
  double ta = 0.0, tb = 1.0;
  const double start = m_pos;
  m_pos = std::fmod(m_pos + length, m_repeat);
  if (!Clip(x0, y0, dx, dy, ta, tb)) return;
  // Where in the pattern the visible part begins.
  double s = ta * length, end = tb * length;
  double p = std::fmod(start + s, m_repeat);
  std::size_t e = 0;
  // A dot (an element of no length) is where the run stands only at its very position.
  while (e + 1 < m_dashes.size() && p >= std::fabs(m_dashes[e]) && (m_dashes[e] != 0.0 || p > 0.0))
    p -= std::fabs(m_dashes[e++]);
  while (s < end) {
    const double el = m_dashes[e];
    const double left = std::max(0.0, std::fabs(el) - p);
    const double stop = left < end - s ? s + left : end;
    if (el > 0.0) {
      Piece(x0 + dx * (s / length), y0 + dy * (s / length), x0 + dx * (stop / length),
            y0 + dy * (stop / length), line);
    } else if (el == 0.0 && p == 0.0) {
      const double x = x0 + dx * (s / length), y = y0 + dy * (s / length);
      Piece(x, y, x, y, line);
    }
    s = stop;
    p = 0.0;
    if (++e == m_dashes.size()) e = 0;
  }
}

}  // namespace pen
