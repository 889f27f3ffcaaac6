#include "view/HoverIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "view/KorvaneView.h"
#include "view/ViewRecords.h"
#include "view/blocks/ReferencePicks.h"

namespace view_detail {
namespace {

// Pick points within this many hundredths of the origin are placed exactly by the
// index: their truncation to 32 bits does not saturate.
constexpr double kSafeHundredths = 1073741824.0;  // 2^30
// Queries outside these scales, or this far out in pixels, take the full scan.
constexpr double kMinIndexScale = 1e-200;
constexpr double kMaxIndexScale = 1e200;
constexpr std::int64_t kSafePixels = std::int64_t{1} << 29;
// The window's margins: two pixels beyond the pick square, two hundredths beyond a
// pick point's value (its truncation moves it by less than one).
constexpr double kWindowPixels = CKorvaneView::kPickTolerance + 2;
constexpr double kPadHundredths = 2.0;
constexpr std::int64_t kMaxCells = std::int64_t{1} << 22;

bool Safe(double v) { return std::fabs(v) <= kSafeHundredths; }  // false for NaN

// The pick points of each kind, in hundredths before any truncation, computed as the
// pick test computes them: fn(x, y) for each.
template <class Fn>
void PickPoints(const CLine& r, Fn&& fn) {
  fn(100.0 * r.x1, 100.0 * r.y1);
  fn(100.0 * r.x2, 100.0 * r.y2);
}
template <class Fn>
void PickPoints(const CPolyLine& r, Fn&& fn) {
  const std::int32_t n = VertexCount(r);
  for (std::int32_t j = 0; j < n; ++j) fn(100.0 * r.vx[j], 100.0 * r.vy[j]);
}
template <class Fn>
void PickPoints(const CArc& r, Fn&& fn) {
  const double rh = 100.0 * r.radius, cxh = 100.0 * r.cx, cyh = 100.0 * r.cy;
  const double ts = ArcRadians(r.startAngle), te = ArcRadians(r.endAngle);
  fn(std::cos(ts) * rh + cxh, std::sin(ts) * rh + cyh);
  fn(std::cos(te) * rh + cxh, std::sin(te) * rh + cyh);
}
template <class Fn>
void PickPoints(const CCircle& r, Fn&& fn) {
  const double a = 100.0 * r.cx, b = 100.0 * r.cy, rr = 100.0 * r.radius;
  fn(a - rr, b);
  fn(a, b - rr);
  fn(a + rr, b);
  fn(a, b + rr);
  fn(a, b);
}
template <class Fn>
void PickPoints(const CSpline& r, Fn&& fn) {
  if (const CSplineControl* c = DrawnControl(r)) {
    for (std::int32_t j = 0, n = ControlPointCount(*c); j < n; ++j)
      fn(100.0 * c->ctrlX[j], 100.0 * c->ctrlY[j]);
    return;
  }
  const std::int32_t n = FitCount(r);
  for (std::int32_t j = 0; j < n; ++j) fn(100.0 * r.fitX[j], 100.0 * r.fitY[j]);
}
template <class Fn>
void PickPoints(const CEllipse& r, Fn&& fn) {
  const CEllipseGrips g = EllipseGrips(r);
  for (int k = 0; k < 5; ++k) fn(g.x[k], g.y[k]);
}
template <class Fn>
void PickPoints(const CPointEntity& r, Fn&& fn) {
  fn(100.0 * r.x, 100.0 * r.y);
}

template <class Fn>
void PickPoints(const CInsert& r, Fn&& fn) {
  static const std::vector<char> kNoneHidden;
  ReferencePickPoints(ReferencePlanOf(theDrawing), r, kNoneHidden, fn);
}
template <class R, class Fn>
void PickPoints(const R& r, Fn&& fn) {
  GripPickPoints(r, fn);
}

// Every record with its id, in id order (the view's order of kinds).
template <class Fn>
void ForEachIndexed(const CDxf& d, Fn&& fn) {
  std::uint32_t id = 0;
  // Records inside blocks or in paper space are never picked: they place no point.
  ForEachRecordOf(d, [&](const auto& r) {
    if (r.space == 0) fn(r, id);
    ++id;
  });
}

}  // namespace

CHoverIndex::Key CHoverIndex::KeyOf(const CDxf& d) {
  Key k;
  k.generation = d.tablesGeneration;
  k.lines = d.lines;
  k.polylines = d.polylines;
  k.arcs = d.arcs;
  k.circles = d.circles;
  k.splines = d.splines;
  k.ellipses = d.ellipses;
  k.polylines2d = d.polylines2d;
  k.points = d.points;
  k.inserts = d.inserts;
  k.texts = d.texts;
  k.hatches = d.hatches;
  k.solids = d.solids;
  k.leaders = d.leaders;
  k.blocks = d.blocks.data();
  k.blockCount = d.blocks.size();
  const std::int32_t counts[kKinds] = {
      d.lineCount,    d.polylineCount, d.arcCount,        d.circleCount, d.splineCount,
      d.ellipseCount, d.pointCount,    d.polyline2dCount, d.insertCount, d.textCount,
      d.hatchCount,   d.solidCount,    d.leaderCount};
  std::copy(counts, counts + kKinds, k.counts);
  return k;
}

bool CHoverIndex::IsCurrent(const CDxf& d) const { return m_key == KeyOf(d); }

std::size_t CHoverIndex::Bytes() const {
  return (m_start.capacity() + m_ids.capacity() + m_always.capacity()) * sizeof(std::uint32_t);
}

void CHoverIndex::Build(const CDxf& d) {
  m_key = KeyOf(d);
  m_usable = false;
  m_start.clear();
  m_ids.clear();
  m_always.clear();
  m_nx = m_ny = 0;

  const std::int64_t n[kKinds] = {Count(d.lines, d.lineCount),
                                  Count(d.polylines, d.polylineCount),
                                  Count(d.arcs, d.arcCount),
                                  Count(d.circles, d.circleCount),
                                  Count(d.splines, d.splineCount),
                                  Count(d.ellipses, d.ellipseCount),
                                  Count(d.polylines2d, d.polyline2dCount),
                                  Count(d.points, d.pointCount),
                                  Count(d.inserts, d.insertCount),
                                  Count(d.texts, d.textCount),
                                  Count(d.hatches, d.hatchCount),
                                  Count(d.solids, d.solidCount),
                                  Count(d.leaders, d.leaderCount)};
  std::int64_t total = 0;
  for (int k = 0; k < kKinds; ++k) {
    m_base[k] = static_cast<std::uint32_t>(std::min<std::int64_t>(total, kNone));
    total += n[k];
  }
  if (total >= kNone) return;  // ids would not fit

  // Only a drawing whose every record the view visits is of the five kinds is narrowed;
  // the picking of any further kind stays with the full scan.
  if (&d == &theDrawing) {
    bool unknown = false;
    ForEachRecord([&](const auto& r) {
      if (Id(r) == kNone) unknown = true;
    });
    if (unknown) return;
  }

  // The bounds of the pick points that the grid places; records with any other point
  // are candidates of every query.
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  std::int64_t points = 0;
  ForEachIndexed(d, [&](const auto& r, std::uint32_t id) {
    bool always = false;
    PickPoints(r, [&](double x, double y) {
      if (!Safe(x) || !Safe(y)) {
        always = true;
        return;
      }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      y0 = std::min(y0, y);
      y1 = std::max(y1, y);
      ++points;
    });
    if (always) m_always.push_back(id);
  });

  if (points > 0) {
    // About two pick points a cell, in the drawing's proportions.
    const double w = x1 - x0, h = y1 - y0;
    const double cells = static_cast<double>(std::clamp<std::int64_t>(points / 2, 1, kMaxCells));
    double nx = 1, ny = 1;
    if (w > 0 && h > 0) {
      nx = std::sqrt(cells * w / h);
      ny = cells / std::max(nx, 1.0);
    } else if (w > 0) {
      nx = cells;
    } else if (h > 0) {
      ny = cells;
    }
    m_nx = std::clamp<std::int64_t>(static_cast<std::int64_t>(nx), 1, kMaxCells);
    m_ny = std::clamp<std::int64_t>(static_cast<std::int64_t>(ny), 1, kMaxCells / m_nx);
    m_x0 = x0;
    m_y0 = y0;
    m_xMax = x1;
    m_yMax = y1;
    m_cw = w > 0 ? w / static_cast<double>(m_nx) : 1.0;
    m_ch = h > 0 ? h / static_cast<double>(m_ny) : 1.0;

    // Each record once per cell its points fall into (a run of points in one cell
    // counts once), by a count and a fill of the same walk.
    m_start.assign(static_cast<std::size_t>(m_nx * m_ny + 1), 0);
    auto walk = [&](auto&& add) {
      ForEachIndexed(d, [&](const auto& r, std::uint32_t id) {
        std::int64_t last = -1;
        PickPoints(r, [&](double x, double y) {
          if (!Safe(x) || !Safe(y)) return;
          const std::int64_t cx =
              std::min<std::int64_t>(static_cast<std::int64_t>((x - m_x0) / m_cw), m_nx - 1);
          const std::int64_t cy =
              std::min<std::int64_t>(static_cast<std::int64_t>((y - m_y0) / m_ch), m_ny - 1);
          const std::int64_t cell = cy * m_nx + cx;
          if (cell == last) return;
          last = cell;
          add(cell, id);
        });
      });
    };
    walk([&](std::int64_t cell, std::uint32_t) { ++m_start[static_cast<std::size_t>(cell) + 1]; });
    for (std::size_t k = 1; k < m_start.size(); ++k) m_start[k] += m_start[k - 1];
    m_ids.resize(m_start.back());
    std::vector<std::uint32_t> fill(m_start.begin(), m_start.end() - 1);
    walk([&](std::int64_t cell, std::uint32_t id) {
      m_ids[fill[static_cast<std::size_t>(cell)]++] = id;
    });
  }
  m_usable = true;
}

bool CHoverIndex::Candidates(const CViewMapping& map, CPoint point,
                             std::vector<std::uint32_t>& out) const {
  out.clear();
  if (!m_usable) return false;
  const double s = map.scale;
  if (!(s >= kMinIndexScale && s <= kMaxIndexScale)) return false;
  const std::int64_t px = point.x, py = point.y, h = map.h;
  if (px <= -kSafePixels || px >= kSafePixels || py <= -kSafePixels || py >= kSafePixels ||
      h <= -kSafePixels || h >= kSafePixels)
    return false;
  // A pick point can be near only where its mapped value before the last truncation
  // lies within 10 pixels of the pointer's column (and of its row counted up from the
  // bottom edge): the window in hundredths, with the margins.
  const double colLo = static_cast<double>(px) - kWindowPixels - map.offX;
  const double colHi = static_cast<double>(px) + kWindowPixels - map.offX;
  const double rowLo = static_cast<double>(h - py) - kWindowPixels - map.offY;
  const double rowHi = static_cast<double>(h - py) + kWindowPixels - map.offY;
  const double hx0 = colLo * s - kPadHundredths, hx1 = colHi * s + kPadHundredths;
  const double hy0 = rowLo * s - kPadHundredths, hy1 = rowHi * s + kPadHundredths;
  out = m_always;
  if (m_nx == 0) return true;
  // Beyond the bounds of every placed pick point.
  if (hx1 < m_x0 || hy1 < m_y0 || hx0 > m_xMax || hy0 > m_yMax) return true;
  auto cellOf = [](double v, double origin, double size, std::int64_t n) {
    const double c = std::floor((v - origin) / size);
    if (!(c > 0)) return std::int64_t{0};
    if (c >= static_cast<double>(n - 1)) return n - 1;
    return static_cast<std::int64_t>(c);
  };
  const std::int64_t cx0 = cellOf(hx0, m_x0, m_cw, m_nx), cx1 = cellOf(hx1, m_x0, m_cw, m_nx);
  const std::int64_t cy0 = cellOf(hy0, m_y0, m_ch, m_ny), cy1 = cellOf(hy1, m_y0, m_ch, m_ny);
  // A window over much of the grid gains nothing over the scan.
  const std::int64_t cells = (cx1 - cx0 + 1) * (cy1 - cy0 + 1);
  if (cells > std::max<std::int64_t>(64, m_nx * m_ny / 8)) return false;
  for (std::int64_t cy = cy0; cy <= cy1; ++cy) {
    const std::size_t row = static_cast<std::size_t>(cy * m_nx);
    out.insert(out.end(), m_ids.begin() + m_start[row + static_cast<std::size_t>(cx0)],
               m_ids.begin() + m_start[row + static_cast<std::size_t>(cx1) + 1]);
  }
  return true;
}

}  // namespace view_detail
