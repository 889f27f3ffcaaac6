// Control-point splines: NURBS curves cut into chords, or their control polygon when the
// definition cannot be drawn as a curve.
//
// Each non-empty knot span is turned into its rational Bezier piece (the blossom of the
// span's ends, in homogeneous coordinates), and each piece is halved (de Casteljau)
// until a bound shows it within tol of its chord (Flat): the convex hull of its control
// points (with positive weights a rational piece lies inside it), the exact distance of
// a conic, or the second differences of a polynomial piece. So every chord is within
// tol of the curve: the bound is sound, not a sampled guess.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/curves/Flatten.h"

namespace {

// A control point times its weight, and the weight.
struct CHomPoint {
  double x, y, w;
};

inline CHomPoint Mix(const CHomPoint& a, const CHomPoint& b, double t) {
  // (1 - t) a + t b: t of 0 or 1 gives a or b exactly.
  const double s = 1.0 - t;
  return {s * a.x + t * b.x, s * a.y + t * b.y, s * a.w + t * b.w};
}

inline CHomPoint Half(const CHomPoint& a, const CHomPoint& b) {
  return {0.5 * a.x + 0.5 * b.x, 0.5 * a.y + 0.5 * b.y, 0.5 * a.w + 0.5 * b.w};
}

inline CWorldPoint Project(const CHomPoint& h) { return {h.x / h.w, h.y / h.w}; }

inline bool Finite(CWorldPoint p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The most blends (de Boor steps) the Bezier pieces of one curve may take, some tens
// of milliseconds. A cubic reaches it only past a million spans, degree 25 past 5,700.
constexpr double kWork = 16777216.0;

// Halvings of one knot span at most: 2^-32 of a span is below what a double parameter
// tells apart on any real curve.
constexpr int kMaxDepth = 32;

// Knots are given when there is a vector and a count: an empty vector (knotCount 0),
// whatever its pointer, is no knots.
inline bool HasKnots(const CNurbsInput& in) { return in.knots != nullptr && in.knotCount != 0; }

// The curve's knot vector: the file's, or clamped uniform (degree + 1 zeros, then
// 1, 2, ..., then degree + 1 times pointCount - degree).
void MakeKnots(const CNurbsInput& in, std::vector<double>& u) {
  const std::int32_t n = in.pointCount, p = in.degree;
  const std::size_t count = static_cast<std::size_t>(n) + static_cast<std::size_t>(p) + 1;
  u.resize(count);
  if (HasKnots(in)) {
    std::copy(in.knots, in.knots + count, u.begin());
    return;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::int64_t v = static_cast<std::int64_t>(i) - p;
    u[i] = static_cast<double>(std::clamp<std::int64_t>(v, 0, n - p));
  }
}

// One level r (1 .. p) of de Boor's triangle on span i at parameter t: d[r .. p] from the
// previous level's d[r - 1 .. p]. Every denominator spans at least [u[i], u[i + 1]],
// which is not empty, so none is 0.
void DeBoorLevel(const double* u, std::int32_t p, std::int32_t i, std::int32_t r, double t,
                 CHomPoint* d) {
  for (std::int32_t k = p; k >= r; --k) {
    const double lo = u[i - p + k], hi = u[i + 1 + k - r];
    d[k] = Mix(d[k - 1], d[k], (t - lo) / (hi - lo));
  }
}

// The flattener's working arrays, kept per thread from curve to curve so that a paint
// allocates nothing per curve; a hostile curve's large arrays are let go after it.
struct CNurbsScratch {
  std::vector<double> u;
  std::vector<CHomPoint> h, e, tmp, stack;
  std::vector<CWorldPoint> proj;
  std::vector<int> depth;

  void Trim() {
    constexpr std::size_t kKeep = 4096;  // control points worth keeping between curves
    if (h.capacity() > kKeep) {
      std::vector<double>().swap(u);
      std::vector<CHomPoint>().swap(h);
    }
  }
};

thread_local CNurbsScratch t_scratch;

class CNurbsFlattener {
 public:
  CNurbsFlattener(const CNurbsInput& in, double tol, std::vector<CWorldPoint>& out)
      : m_p(in.degree),
        m_n(in.pointCount),
        m_tol(tol),
        m_weights(in.weights),
        m_out(out),
        m_u(t_scratch.u),
        m_h(t_scratch.h),
        m_e(t_scratch.e),
        m_tmp(t_scratch.tmp),
        m_stack(t_scratch.stack),
        m_proj(t_scratch.proj),
        m_depth(t_scratch.depth) {
    MakeKnots(in, m_u);
    m_h.resize(static_cast<std::size_t>(m_n));
    for (std::int32_t j = 0; j < m_n; ++j) {
      const double w = in.weights != nullptr ? in.weights[j] : 1.0;
      m_h[static_cast<std::size_t>(j)] = {in.x[j] * w, in.y[j] * w, w};
    }
    const std::size_t row = static_cast<std::size_t>(m_p) + 1;
    m_e.resize(row);
    m_tmp.resize(row);
    m_proj.resize(row);
    m_stack.resize(row * (kMaxDepth + 2));
    m_depth.resize(kMaxDepth + 2);
  }

  // The point at t, clamped into the domain, in the span that holds it (the last
  // non-empty one at the domain's end).
  CWorldPoint Evaluate(double t) {
    const double lo = m_u[static_cast<std::size_t>(m_p)], hi = m_u[static_cast<std::size_t>(m_n)];
    if (!(t >= lo)) t = lo;  // NaN too
    if (t > hi) t = hi;
    // The last i in [p, n - 1] with u[i] <= t and u[i] < u[i + 1].
    const auto first = m_u.begin() + m_p, last = m_u.begin() + m_n;
    std::int32_t i = static_cast<std::int32_t>(std::upper_bound(first, last, t) - m_u.begin()) - 1;
    if (i >= m_n) i = m_n - 1;
    while (i > m_p && !(m_u[static_cast<std::size_t>(i)] < m_u[static_cast<std::size_t>(i) + 1]))
      --i;
    return Project(PointAt(i, t));
  }

  // False when some point of the curve is not finite (the caller then draws the
  // control polygon).
  bool Run() {
    std::int64_t spans = 0;
    for (std::int32_t i = m_p; i < m_n; ++i)
      if (m_u[static_cast<std::size_t>(i)] < m_u[static_cast<std::size_t>(i) + 1]) ++spans;
    if (spans == 0) return false;  // not reached: IsUsableNurbs asks for a domain
    // Cutting a span into its Bezier piece costs about (p + 1)^3 / 6 blends: a curve of
    // high degree and many spans would stall the paint (degree 25 and 65,000 spans:
    // half a second), so past a budget it is drawn through its span ends alone.
    const double p1 = static_cast<double>(m_p) + 1.0;
    if (spans + 1 > kMaxNurbsPoints || static_cast<double>(spans) * p1 * p1 * p1 / 6.0 > kWork)
      return RunStrided(spans);

    m_points = 0;
    std::int64_t after = spans;
    for (std::int32_t i = m_p; i < m_n; ++i) {
      if (!(m_u[static_cast<std::size_t>(i)] < m_u[static_cast<std::size_t>(i) + 1])) continue;
      --after;
      CHomPoint* piece = &m_stack[0];
      SpanToBezier(i, piece);
      for (std::int32_t k = 0; k <= m_p; ++k)
        if (!Finite(Project(piece[k]))) return false;
      if (m_points == 0) {
        Emit(piece[0]);
      } else if (Gap(piece[0]) && m_points + 2 + after <= kMaxNurbsPoints) {
        // Knots repeated degree + 1 times inside the domain break the curve: the span
        // starts away from where the last one ended, and the jump is drawn straight.
        Emit(piece[0]);
      }
      m_depth[0] = 0;
      Subdivide(after, EqualWeights(i));
    }
    return true;
  }

 private:
  // Curves with more spans than points allowed, or more work than kWork: the curve's
  // points at every stride-th span end (every one when they fit), and at the last, so
  // the result stays within kMaxNurbsPoints.
  bool RunStrided(std::int64_t spans) {
    const std::int64_t stride = (spans + kMaxNurbsPoints - 2) / (kMaxNurbsPoints - 1);
    std::int64_t seen = 0;
    bool first = true;
    for (std::int32_t i = m_p; i < m_n; ++i) {
      if (!(m_u[static_cast<std::size_t>(i)] < m_u[static_cast<std::size_t>(i) + 1])) continue;
      ++seen;
      if (first) {
        Emit(PointAt(i, m_u[static_cast<std::size_t>(i)]));
        first = false;
      }
      if (seen % stride == 0 || seen == spans)
        Emit(PointAt(i, m_u[static_cast<std::size_t>(i) + 1]));
    }
    return true;
  }

  // The curve's point at t in span i: the full de Boor triangle.
  CHomPoint PointAt(std::int32_t i, double t) {
    for (std::int32_t k = 0; k <= m_p; ++k) m_e[k] = m_h[static_cast<std::size_t>(i - m_p + k)];
    for (std::int32_t r = 1; r <= m_p; ++r) DeBoorLevel(m_u.data(), m_p, i, r, t, m_e.data());
    return m_e[static_cast<std::size_t>(m_p)];
  }

  // Span i as a rational Bezier piece: control point j is the blossom with p - j
  // arguments u[i] and j arguments u[i + 1]. The levels at u[i + 1] are shared: after
  // piece[j] the work row takes one more level at u[i + 1].
  void SpanToBezier(std::int32_t i, CHomPoint* piece) {
    const double a = m_u[static_cast<std::size_t>(i)], b = m_u[static_cast<std::size_t>(i) + 1];
    CHomPoint* e = m_e.data();
    CHomPoint* t = m_tmp.data();
    for (std::int32_t k = 0; k <= m_p; ++k) e[k] = m_h[static_cast<std::size_t>(i - m_p + k)];
    for (std::int32_t j = 0; j <= m_p; ++j) {
      for (std::int32_t k = j; k <= m_p; ++k) t[k] = e[k];
      for (std::int32_t r = j + 1; r <= m_p; ++r) DeBoorLevel(m_u.data(), m_p, i, r, a, t);
      piece[j] = t[m_p];
      if (j < m_p) DeBoorLevel(m_u.data(), m_p, i, j + 1, b, e);
    }
  }

  // Within tol of its chord, by the first of three sound bounds that shows it:
  // - every inner control point is closer than tol to the segment from the first to
  //   the last (the convex hull);
  // - degree 2 (a conic): where the middle point projects inside the chord, the curve's
  //   farthest distance from the chord is exactly h * w1 / (w1 + sqrt(w0 * w2)), h the
  //   middle point's distance from it (the curve lies in the triangle, which then
  //   projects inside the chord);
  // - a polynomial piece (equal weights) of degree p >= 3: it departs from the chord by
  //   at most p (p - 1) / 8 times its largest second difference of control points.
  bool Flat(const CHomPoint* piece, bool polynomial) {
    CWorldPoint* q = m_proj.data();
    for (std::int32_t k = 0; k <= m_p; ++k) q[k] = Project(piece[k]);
    const CWorldPoint a = q[0], b = q[m_p];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    bool hull = true;
    for (std::int32_t k = 1; k < m_p && hull; ++k) {
      double t = len2 > 0.0 ? ((q[k].x - a.x) * dx + (q[k].y - a.y) * dy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = q[k].x - (a.x + t * dx), ey = q[k].y - (a.y + t * dy);
      hull = std::sqrt(ex * ex + ey * ey) < m_tol;  // NaN is not flat
    }
    if (hull) return true;
    if (m_p == 2) {
      if (!(len2 > 0.0)) return false;
      const double t = ((q[1].x - a.x) * dx + (q[1].y - a.y) * dy) / len2;
      if (!(t >= 0.0 && t <= 1.0)) return false;
      const double h = std::fabs((q[1].x - a.x) * dy - (q[1].y - a.y) * dx) / std::sqrt(len2);
      const double w1 = piece[1].w;
      return h * (w1 / (w1 + std::sqrt(piece[0].w * piece[2].w))) < m_tol;
    }
    if (!polynomial) return false;
    double m2 = 0.0;
    for (std::int32_t k = 0; k + 2 <= m_p; ++k) {
      const double ex = (q[k].x - 2.0 * q[k + 1].x) + q[k + 2].x;
      const double ey = (q[k].y - 2.0 * q[k + 1].y) + q[k + 2].y;
      m2 = std::max(m2, std::sqrt(ex * ex + ey * ey));
    }
    return static_cast<double>(m_p) * (m_p - 1) / 8.0 * m2 < m_tol;
  }

  // True when the span's p + 1 control points have one weight: its pieces are then
  // polynomial ones (the common case, a spline without weights).
  bool EqualWeights(std::int32_t i) const {
    if (m_weights == nullptr) return true;
    for (std::int32_t k = i - m_p + 1; k <= i; ++k)
      if (m_weights[k] != m_weights[i - m_p]) return false;
    return true;
  }

  // Halves the piece at the stack's bottom depth first, emitting each flat piece's end.
  // A halving is taken only while every piece still pending (on the stack, and one per
  // span after this one) keeps a point within kMaxNurbsPoints, so a curve never yields
  // more and always reaches its end.
  void Subdivide(std::int64_t spansAfter, bool polynomial) {
    const std::size_t row = static_cast<std::size_t>(m_p) + 1;
    std::size_t top = 0;  // the stack holds pieces 0 .. top, the last one is worked on
    for (;;) {
      CHomPoint* piece = &m_stack[top * row];
      const std::int64_t need =
          m_points + static_cast<std::int64_t>(top) + 1 + spansAfter;  // if all ended now
      if (m_depth[top] >= kMaxDepth || need + 1 > kMaxNurbsPoints || Flat(piece, polynomial)) {
        Emit(piece[m_p]);
        if (top == 0) return;
        --top;
        continue;
      }
      // Left half on top (worked on next), right half in the piece's place.
      CHomPoint* left = &m_stack[(top + 1) * row];
      CHomPoint* t = m_tmp.data();
      for (std::int32_t k = 0; k <= m_p; ++k) t[k] = piece[k];
      left[0] = t[0];
      for (std::int32_t r = 1; r <= m_p; ++r) {
        for (std::int32_t k = 0; k <= m_p - r; ++k) t[k] = Half(t[k], t[k + 1]);
        left[r] = t[0];
        piece[m_p - r] = t[m_p - r];
      }
      m_depth[top + 1] = ++m_depth[top];
      ++top;
    }
  }

  // True when h lies tol or more away from the last point emitted.
  bool Gap(const CHomPoint& h) const {
    const CWorldPoint q = Project(h), last = m_out.back();
    return !(std::hypot(q.x - last.x, q.y - last.y) < m_tol);
  }

  void Emit(const CHomPoint& h) {
    m_out.push_back(Project(h));
    ++m_points;
  }

  std::int32_t m_p, m_n;
  double m_tol;
  const double* m_weights;
  std::vector<CWorldPoint>& m_out;
  std::vector<double>& m_u;
  std::vector<CHomPoint>&m_h, &m_e, &m_tmp, &m_stack;
  std::vector<CWorldPoint>& m_proj;
  std::vector<int>& m_depth;
  std::int64_t m_points = 0;
};

bool AllFinite(const double* v, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i)
    if (!std::isfinite(v[i])) return false;
  return true;
}

// The control polygon, closed when asked; points that are not finite are left out.
void AppendPolygon(const CNurbsInput& in, std::vector<CWorldPoint>& out) {
  if (in.x == nullptr || in.y == nullptr || in.pointCount <= 0) return;
  const std::size_t start = out.size();
  for (std::int32_t j = 0; j < in.pointCount; ++j) {
    const CWorldPoint q{in.x[j], in.y[j]};
    if (Finite(q)) out.push_back(q);
  }
  if (in.closed && out.size() > start) out.push_back(out[start]);
}

}  // namespace

bool IsUsableNurbs(const CNurbsInput& in) {
  const std::int32_t n = in.pointCount, p = in.degree;
  if (in.x == nullptr || in.y == nullptr || n < 2) return false;
  if (p < 1 || p > n - 1 || p > kMaxNurbsDegree) return false;
  if (!AllFinite(in.x, n) || !AllFinite(in.y, n)) return false;
  if (in.weights != nullptr) {
    for (std::int32_t j = 0; j < n; ++j)
      if (!std::isfinite(in.weights[j]) || !(in.weights[j] > 0.0)) return false;
  }
  if (HasKnots(in)) {
    if (static_cast<std::int64_t>(in.knotCount) != static_cast<std::int64_t>(n) + p + 1)
      return false;
    if (!AllFinite(in.knots, in.knotCount)) return false;
    for (std::int32_t i = 1; i < in.knotCount; ++i)
      if (in.knots[i] < in.knots[i - 1]) return false;
    if (!(in.knots[p] < in.knots[n])) return false;  // an empty domain
  }
  return true;
}

void FlattenNurbs(const CNurbsInput& in, double tol, std::vector<CWorldPoint>& out) {
  if (!IsUsableNurbs(in)) {
    AppendPolygon(in, out);
    return;
  }
  if (!(tol > 0.0)) {
    // No usable tolerance (0, negative, NaN): a billionth of the control polygon's
    // extent, which the point cap then bounds.
    double lo = in.x[0], hi = in.x[0];
    for (std::int32_t j = 0; j < in.pointCount; ++j) {
      lo = std::min({lo, in.x[j], in.y[j]});
      hi = std::max({hi, in.x[j], in.y[j]});
    }
    tol = (hi - lo) * 1e-9;
    if (!(tol > 0.0)) tol = DBL_MIN;
  }
  const std::size_t start = out.size();
  bool ok;
  {
    CNurbsFlattener flattener(in, tol, out);
    ok = flattener.Run();
  }
  t_scratch.Trim();
  for (std::size_t i = start; ok && i < out.size(); ++i) ok = Finite(out[i]);
  if (!ok) {
    // Weights or points whose products leave the double range: the polygon instead.
    out.resize(start);
    AppendPolygon(in, out);
  }
}

bool EvaluateNurbs(const CNurbsInput& in, double t, CWorldPoint* p) {
  if (!IsUsableNurbs(in)) return false;
  std::vector<CWorldPoint> unused;
  CWorldPoint q;
  {
    CNurbsFlattener flattener(in, 1.0, unused);
    q = flattener.Evaluate(t);
  }
  t_scratch.Trim();
  if (!Finite(q)) return false;
  *p = q;
  return true;
}
