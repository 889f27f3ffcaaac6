#include "view/outline/Fills.h"

#include <algorithm>
#include <cstdint>

namespace view_detail {
namespace fill_detail {

CFillRings& Rings() {
  static thread_local CFillRings rings;
  return rings;
}

std::vector<CWorldPoint>& Segments() {
  static thread_local std::vector<CWorldPoint> segments;
  return segments;
}

namespace {

// Even-odd: whether q lies inside the ring of n points.
bool InRing(const CWorldPoint* pts, int n, CWorldPoint q) {
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const CWorldPoint a = pts[i], b = pts[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Rings past these sizes are filled as style 0: how deep each one lies costs every ring
// against every other.
constexpr std::size_t kMaxNestedRings = 512;
constexpr std::size_t kMaxNestingWork = std::size_t{1} << 26;

}  // namespace

void HatchArea(const CHatch& r, const COutlineParams& p, CFillRings& out) {
  using namespace hatch_detail;
  out.Clear();
  out.mode = ALTERNATE;
  const CAffine2 m = RecordMap(r.extrusionZ, p.m);
  const int similarity = Similarity(m);
  CHatchScratch& s = Scratch();
  std::size_t points = 0;
  auto keep = [&](const std::vector<CWorldPoint>& run) {
    for (const CWorldPoint& q : run)
      if (std::isfinite(q.x) && std::isfinite(q.y)) out.points.push_back(q);
    points += run.size();
  };
  for (const CHatchPath& path : r.paths) {
    const double tol = points < kMaxHatchPoints ? p.tol : HUGE_VAL;
    s.run.clear();
    if (path.isPolyline) {
      const std::size_t n = std::min(path.vx.size(), path.vy.size());
      if (n == 0) continue;
      CWorldPoint a{path.vx[0], path.vy[0]};
      CWorldPoint pa = m.Map(a);
      s.run.push_back(pa);
      // The area closes back to the first vertex whatever 73 says.
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 < n ? i + 1 : 0;
        const CWorldPoint b{path.vx[j], path.vy[j]};
        const CWorldPoint pb = m.Map(b);
        const double bulge = i < path.bulges.size() ? path.bulges[i] : 0.0;
        if (j != 0 || bulge != 0.0) AppendBulge(m, similarity, a, b, pa, pb, bulge, tol, s.run);
        a = b;
        pa = pb;
      }
    } else {
      for (const CHatchEdge& e : path.edges) {
        s.edge.clear();
        AppendEdge(e, m, points + s.run.size() < kMaxHatchPoints ? p.tol : HUGE_VAL, s.edge, s.xs,
                   s.ys);
        // The pieces join in order, gaps or not: a path is one ring.
        const bool joined = !s.run.empty() && !s.edge.empty() && s.run.back().x == s.edge[0].x &&
                            s.run.back().y == s.edge[0].y;
        s.run.insert(s.run.end(), s.edge.begin() + (joined ? 1 : 0), s.edge.end());
      }
    }
    keep(s.run);
    out.EndRing();
  }
  s.run.clear();  // the outline's walk starts from an empty run
  s.edge.clear();
  if (r.style != 1 && r.style != 2) return;
  const std::size_t rings = out.counts.size();
  if (rings < 2 || rings > kMaxNestedRings || rings * out.points.size() > kMaxNestingWork) return;
  // How many other rings hold each ring's first point.
  std::vector<std::size_t> first(rings + 1, 0);
  for (std::size_t k = 0; k < rings; ++k)
    first[k + 1] = first[k] + static_cast<std::size_t>(out.counts[k]);
  std::vector<int> depth(rings, 0);
  for (std::size_t k = 0; k < rings; ++k)
    for (std::size_t j = 0; j < rings; ++j)
      if (j != k && InRing(out.points.data() + first[j], out.counts[j], out.points[first[k]]))
        ++depth[k];
  const int deepest = r.style == 1 ? 1 : 0;
  std::size_t to = 0;
  std::vector<int> counts;
  for (std::size_t k = 0; k < rings; ++k) {
    if (depth[k] > deepest) continue;
    std::copy(out.points.begin() + static_cast<std::ptrdiff_t>(first[k]),
              out.points.begin() + static_cast<std::ptrdiff_t>(first[k + 1]),
              out.points.begin() + static_cast<std::ptrdiff_t>(to));
    to += static_cast<std::size_t>(out.counts[k]);
    counts.push_back(out.counts[k]);
  }
  out.points.resize(to);
  out.counts = std::move(counts);
  out.ended = to;
}

namespace {

struct Edge {
  double n0, n1;  // normal coordinates of its ends, n0 < n1
  CWorldPoint a, b;
};

// The parameters along the line P0 + t U where an edge crosses it (ends counted on the
// side of larger normal coordinate only, so a vertex on the line counts once or twice,
// never wrongly).
double CrossAt(const Edge& e, CWorldPoint p0, CWorldPoint u, CWorldPoint nrm, double uu) {
  const double da = (e.a.x - p0.x) * nrm.x + (e.a.y - p0.y) * nrm.y;
  const double db = (e.b.x - p0.x) * nrm.x + (e.b.y - p0.y) * nrm.y;
  const double f = da / (da - db);
  const CWorldPoint q{e.a.x + (e.b.x - e.a.x) * f, e.a.y + (e.b.y - e.a.y) * f};
  return ((q.x - p0.x) * u.x + (q.y - p0.y) * u.y) / uu;
}

}  // namespace

bool PatternSegments(const CHatch& r, const COutlineParams& p, const CFillView& view,
                     const CFillRings& area, std::vector<CWorldPoint>& out) {
  using namespace hatch_detail;
  out.clear();
  const CAffine2 m = RecordMap(r.extrusionZ, p.m);
  // The box the lines are made in: the area's, within the view.
  double bx0 = HUGE_VAL, by0 = HUGE_VAL, bx1 = -HUGE_VAL, by1 = -HUGE_VAL;
  for (const CWorldPoint& q : area.points) {
    bx0 = std::min(bx0, q.x), by0 = std::min(by0, q.y);
    bx1 = std::max(bx1, q.x), by1 = std::max(by1, q.y);
  }
  if (view.known) {
    bx0 = std::max(bx0, view.x0), by0 = std::max(by0, view.y0);
    bx1 = std::min(bx1, view.x1), by1 = std::min(by1, view.y1);
  }
  if (!(bx0 <= bx1 && by0 <= by1)) return true;  // nothing of it in view
  const double pixel = p.pixel > 0 ? p.pixel : 1.0;
  // The rooms of this thread, kept from hatch to hatch.
  static thread_local std::vector<Edge> edges;
  static thread_local std::vector<double> ts;
  static thread_local std::vector<const Edge*> active;
  for (const CHatchPatternLine& line : r.patternLines) {
    const double a = Radians(line.angle);
    const CWorldPoint u = Linear(m, std::cos(a), std::sin(a));
    const CWorldPoint base = m.Map(CWorldPoint{line.baseX, line.baseY});
    const CWorldPoint off = Linear(m, line.offsetX, line.offsetY);
    const double uu = u.x * u.x + u.y * u.y;
    if (!std::isfinite(uu) || !(uu > 0) || !std::isfinite(base.x) || !std::isfinite(base.y) ||
        !std::isfinite(off.x) || !std::isfinite(off.y))
      continue;
    const double ulen = std::sqrt(uu);
    CWorldPoint nrm{-u.y / ulen, u.x / ulen};
    double step = off.x * nrm.x + off.y * nrm.y;  // the spacing, signed
    // No spacing (a 0 offset, or one along the line but for rounding): no lines.
    if (!std::isfinite(step) || std::abs(step) <= 1e-9 * std::hypot(off.x, off.y)) continue;
    if (step < 0) {
      nrm = {-nrm.x, -nrm.y};
      step = -step;
    }
    if (step < 2.0 * pixel) return false;  // too dense: a tone
    const double c0 = base.x * nrm.x + base.y * nrm.y;
    double cmin = HUGE_VAL, cmax = -HUGE_VAL;
    for (const CWorldPoint& q : {CWorldPoint{bx0, by0}, CWorldPoint{bx1, by0},
                                 CWorldPoint{bx0, by1}, CWorldPoint{bx1, by1}}) {
      const double c = q.x * nrm.x + q.y * nrm.y;
      cmin = std::min(cmin, c), cmax = std::max(cmax, c);
    }
    const double kLo = std::ceil((cmin - c0) / step), kHi = std::floor((cmax - c0) / step);
    if (!(kLo <= kHi)) continue;
    // Far from its base (or across more lines than a view holds) the steps stop being
    // exact: drawn as a tone.
    if (std::abs(kLo) > 0x1p52 || std::abs(kHi) > 0x1p52 || kHi - kLo > 4.0 * kMaxPatternSegments)
      return false;
    // The dashes along a line, in record units (t), and whether they are worth drawing.
    double repeat = 0;
    for (double d : line.dashes) repeat += std::isfinite(d) ? std::abs(d) : 0.0;
    const bool dashed = !line.dashes.empty() && repeat * ulen >= 2.0 * pixel;
    const double dot = pixel / ulen;
    // The area's edges by their normal coordinate, swept line by line in order.
    edges.clear();
    std::size_t at = 0;
    for (int n : area.counts) {
      for (int i = 0; i < n; ++i) {
        const CWorldPoint ea = area.points[at + static_cast<std::size_t>(i)];
        const CWorldPoint eb = area.points[at + static_cast<std::size_t>((i + 1) % n)];
        const double na = ea.x * nrm.x + ea.y * nrm.y, nb = eb.x * nrm.x + eb.y * nrm.y;
        if (na == nb) continue;  // along the lines: crosses none
        edges.push_back(na < nb ? Edge{na, nb, ea, eb} : Edge{nb, na, eb, ea});
      }
      at += static_cast<std::size_t>(n);
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& x, const Edge& y) { return x.n0 < y.n0; });
    active.clear();
    std::size_t next = 0;
    const auto lines = static_cast<std::int64_t>(kHi - kLo) + 1;
    for (std::int64_t li = 0; li < lines; ++li) {
      const double k = kLo + static_cast<double>(li);
      const double c = c0 + k * step;
      // Edges whose span [n0, n1) holds the line.
      while (next < edges.size() && edges[next].n0 <= c) active.push_back(&edges[next++]);
      std::erase_if(active, [c](const Edge* e) { return !(c < e->n1); });
      if (active.empty()) {
        if (next == edges.size()) break;
        continue;
      }
      const CWorldPoint p0{base.x + k * off.x, base.y + k * off.y};
      ts.clear();
      for (const Edge* e : active) ts.push_back(CrossAt(*e, p0, u, nrm, uu));
      std::sort(ts.begin(), ts.end());
      // The view's part of the line.
      double tw0 = -HUGE_VAL, tw1 = HUGE_VAL;
      auto clip = [&](double pu, double lo, double hi, double p0c) {
        if (pu == 0) {
          if (p0c < lo || p0c > hi) tw1 = -HUGE_VAL;
          return;
        }
        double t0 = (lo - p0c) / pu, t1 = (hi - p0c) / pu;
        if (t0 > t1) std::swap(t0, t1);
        tw0 = std::max(tw0, t0), tw1 = std::min(tw1, t1);
      };
      clip(u.x, bx0, bx1, p0.x);
      clip(u.y, by0, by1, p0.y);
      for (std::size_t i = 0; i + 1 < ts.size(); i += 2) {
        const double ta = std::max(ts[i], tw0), tb = std::min(ts[i + 1], tw1);
        if (!(ta < tb)) continue;
        auto add = [&](double s0, double s1) {
          out.push_back({p0.x + s0 * u.x, p0.y + s0 * u.y});
          out.push_back({p0.x + s1 * u.x, p0.y + s1 * u.y});
        };
        // Dashes so far from the base point that a dash no longer moves t: solid.
        if (!dashed || std::abs(ta / repeat) > 0x1p40 || std::abs(tb / repeat) > 0x1p40) {
          add(ta, tb);
        } else {
          // From the repeat that holds ta, dash by dash until tb.
          double t = std::floor(ta / repeat) * repeat;
          while (t < tb && out.size() < 2 * kMaxPatternSegments) {
            for (double d : line.dashes) {
              const double len = std::isfinite(d) ? std::abs(d) : 0.0;
              if (d > 0) {
                const double s0 = std::max(t, ta), s1 = std::min(t + len, tb);
                if (s0 < s1) add(s0, s1);
              } else if (d == 0 && t >= ta && t < tb) {
                add(t, std::min(t + dot, tb));
              }
              t += len;
              if (t >= tb) break;
            }
          }
        }
        if (out.size() >= 2 * kMaxPatternSegments) return true;
      }
    }
  }
  return true;
}

}  // namespace fill_detail
}  // namespace view_detail
