#include "framework/vector/VectorShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

__extension__ typedef __int128 i128;
using i64 = std::int64_t;

constexpr double kTwoPi = 2 * std::numbers::pi;
// Bezier pieces of an ellipse: a quarter turn is off by 2.7e-4 of the radius, an eighth
// by 4.2e-6, so small ones (the markers) take quarters and larger ones eighths: never
// more than 1/100 pixel off on any ellipse that fits the page.
constexpr double kSmallRadius = 32;
// Beyond the page by this much nothing can show (half the pen and its round cap).
constexpr double kMargin = 2.0;
// Ellipses within this distance of the origin are written whole and left to the page's
// clip; larger ones only where they show, so no renderer meets huge coordinates.
constexpr double kSafeExtent = 1 << 22;

struct Bounds {
  double x0, y0, x1, y1;
  bool Inside(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The ellipse through the pixel centres of a box, as the raster device draws it.
struct Geo {
  double cx, cy, a, b;
  i64 l, t, r, bt;  // the box, right and bottom exclusive
  CVecPoint At(double th) const { return {cx + a * std::cos(th), cy - b * std::sin(th)}; }
};

Geo MakeGeo(const std::int32_t* args, i64 dx, i64 dy) {
  i64 l = std::min(args[0], args[2]), r = std::max(args[0], args[2]);
  i64 t = std::min(args[1], args[3]), b = std::max(args[1], args[3]);
  if (r == l) r = l + 1;
  if (b == t) b = t + 1;
  Geo g;
  g.l = l;
  g.t = t;
  g.r = r;
  g.bt = b;
  g.cx = static_cast<double>(l + r) / 2 + static_cast<double>(dx);
  g.cy = static_cast<double>(t + b) / 2 + static_cast<double>(dy);
  g.a = static_cast<double>(r - l - 1) / 2;
  g.b = static_cast<double>(b - t - 1) / 2;
  return g;
}

// Adds cubic pieces along the ellipse from th0 to th1 (either way): quarter turns at
// most for small ellipses, eighths for larger ones.
void AddArc(const Geo& g, double th0, double th1, bool move, std::vector<CVecSegment>* out) {
  const double span = th1 - th0;
  const double piece =
      std::max(g.a, g.b) <= kSmallRadius ? std::numbers::pi / 2 : std::numbers::pi / 4;
  const int n = std::max(1, static_cast<int>(std::ceil(std::abs(span) / piece - 1e-9)));
  const double step = span / n;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  if (move) out->push_back({CVecSegment::Move, {g.At(th0), {}, {}}});
  for (int i = 0; i < n; ++i) {
    const double s = th0 + step * i, e = i + 1 == n ? th1 : th0 + step * (i + 1);
    const CVecPoint p0 = g.At(s), p3 = g.At(e);
    // The tangent d/dth of (cx + a cos th, cy - b sin th).
    const CVecPoint c1{p0.x - k * g.a * std::sin(s), p0.y - k * g.b * std::cos(s)};
    const CVecPoint c2{p3.x + k * g.a * std::sin(e), p3.y + k * g.b * std::cos(e)};
    out->push_back({CVecSegment::Curve, {c1, c2, p3}});
  }
}

// The parameter intervals of the ellipse that lie inside r, in increasing order, within
// [0, 4 pi). All of it: one interval [0, 2 pi).
std::vector<std::pair<double, double>> VisibleIntervals(const Geo& g, const Bounds& r) {
  std::vector<double> cuts;
  auto vertical = [&](double x) {
    const double c = (x - g.cx) / g.a;
    if (c > -1 && c < 1) {
      const double t = std::acos(c);
      cuts.push_back(t);
      cuts.push_back(kTwoPi - t);
    }
  };
  auto horizontal = [&](double y) {
    const double s = (g.cy - y) / g.b;
    if (s > -1 && s < 1) {
      const double t = std::asin(s);
      cuts.push_back(t < 0 ? t + kTwoPi : t);
      cuts.push_back(std::numbers::pi - t);
    }
  };
  vertical(r.x0);
  vertical(r.x1);
  horizontal(r.y0);
  horizontal(r.y1);
  std::vector<std::pair<double, double>> out;
  if (cuts.empty()) {
    const CVecPoint p = g.At(0);
    if (r.Inside(p.x, p.y)) out.emplace_back(0.0, kTwoPi);
    return out;
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  const std::size_t n = cuts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double s = cuts[i], e = i + 1 < n ? cuts[i + 1] : cuts[0] + kTwoPi;
    const CVecPoint m = g.At((s + e) / 2);
    if (!r.Inside(m.x, m.y)) continue;
    if (!out.empty() && out.back().second == s)
      out.back().second = e;
    else
      out.emplace_back(s, e);
  }
  // An interval running on through 2 pi joins the first one.
  if (out.size() > 1 && out.back().second == out.front().first + kTwoPi) {
    out.front().first = out.back().first - kTwoPi;
    out.pop_back();
    if (out.front().first < 0) {
      out.front().first += kTwoPi;
      out.front().second += kTwoPi;
    }
    std::sort(out.begin(), out.end());
  }
  return out;
}

// The parameter where the ray (dx, dy) from the centre (screen axes, y down) meets it.
double RayParam(const Geo& g, i64 dx, i64 dy) {
  return std::atan2(-g.a * static_cast<double>(dy), g.b * static_cast<double>(dx));
}

bool ClipSegment(CVecPoint* p, CVecPoint* q, const Bounds& r) {
  double t0 = 0, t1 = 1;
  const double dx = q->x - p->x, dy = q->y - p->y;
  auto edge = [&](double den, double num) {  // keeps den * t <= num
    if (den == 0) return num >= 0;
    const double t = num / den;
    if (den > 0) {
      if (t < t1) t1 = t;
    } else if (t > t0) {
      t0 = t;
    }
    return t0 <= t1;
  };
  if (!edge(-dx, p->x - r.x0) || !edge(dx, r.x1 - p->x) || !edge(-dy, p->y - r.y0) ||
      !edge(dy, r.y1 - p->y))
    return false;
  const CVecPoint a = *p;
  if (t1 < 1) *q = {a.x + t1 * dx, a.y + t1 * dy};
  if (t0 > 0) *p = {a.x + t0 * dx, a.y + t0 * dy};
  return true;
}

// Where the calls of a picture land: moved by (dx, dy), clipped to clip (page pixels).
struct Place {
  i64 dx = 0, dy = 0;
  CVectorRect clip;
};

CVectorRect Intersect(const CVectorRect& a, const CVectorRect& b) {
  return CVectorRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                     std::min(a.y1, b.y1)};
}

CVectorRect Move(const CVectorRect& r, i64 dx, i64 dy) {
  return CVectorRect{r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy};
}

class CEmitter {
 public:
  CEmitter(const CVectorPicture& picture, CVecShapeSink& sink) : m_pic(picture), m_sink(sink) {}

  void Run() {
    // Copies nest (a copy of a picture that holds copies): a stack of the pictures being
    // walked, each with its move to the page and its clip there.
    struct Frame {
      const CVectorPicture* pic;
      std::size_t next;
      Place place;
    };
    const CVectorRect page = m_pic.Bounds();
    std::vector<Frame> stack{{&m_pic, 0, Place{0, 0, page}}};
    // Shapes in a row with the same clip (a copy's black and its calls) share it.
    bool clipped = false;
    CVectorRect open;
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next == f.pic->items.size()) {
        stack.pop_back();
        continue;
      }
      const CVectorPicture& pic = *f.pic;
      const CVectorItem& item = pic.items[f.next++];
      const Place place = f.place;
      if (item.kind == CVectorItem::Copy) {
        const CVectorCopy& c = pic.copies[item.first];
        Place inner{place.dx + c.dx, place.dy + c.dy,
                    Intersect(Move(c.clip, place.dx, place.dy), place.clip)};
        if (!inner.clip.Empty()) stack.push_back(Frame{c.source.get(), 0, inner});
        continue;  // f may be gone: nothing of it is used past here
      }
      const CVectorRect& c = place.clip;
      const bool wholePage = c == page;
      if (clipped && (wholePage || !(c == open))) {
        m_sink.EndClip();
        clipped = false;
      }
      if (!wholePage && !clipped) {
        m_sink.BeginClip(c);
        clipped = true;
        open = c;
      }
      m_bounds = {static_cast<double>(c.x0) - kMargin, static_cast<double>(c.y0) - kMargin,
                  static_cast<double>(c.x1) + kMargin, static_cast<double>(c.y1) + kMargin};
      switch (item.kind) {
        case CVectorItem::Path:
          Path(pic, item, place);
          break;
        case CVectorItem::Arc:
          Arc(item, place);
          break;
        case CVectorItem::Ellipse:
          Ellipse(item, place);
          break;
        case CVectorItem::Black:
          Black(item, place);
          break;
        case CVectorItem::Fill:
          Fill(pic, item, place);
          break;
        case CVectorItem::Copy:
          break;
      }
    }
    if (clipped) m_sink.EndClip();
  }

 private:
  void Start(bool stroke, COLORREF pen, bool fill, COLORREF brush, int width = 0) {
    m_shape.stroke = stroke;
    m_shape.strokeWidth = width > 1 ? width : 0;
    m_shape.strokeColor = pen;
    m_shape.fill = fill;
    m_shape.fillColor = brush;
    m_shape.isEllipse = false;
    m_shape.evenOdd = false;
    m_shape.segments.clear();
  }
  void Send() {
    if (!m_shape.segments.empty()) m_sink.Shape(m_shape);
  }

  // Appends the clipped line p-q, continuing the subpath when it starts where it ended.
  void AddLine(CVecPoint p, CVecPoint q) {
    if (!ClipSegment(&p, &q, m_bounds)) return;
    std::vector<CVecSegment>& s = m_shape.segments;
    const bool joined = !s.empty() && s.back().op == CVecSegment::Line && s.back().p[0].x == p.x &&
                        s.back().p[0].y == p.y;
    if (!joined) s.push_back({CVecSegment::Move, {p, {}, {}}});
    s.push_back({CVecSegment::Line, {q, {}, {}}});
  }

  void Path(const CVectorPicture& pic, const CVectorItem& item, const Place& layer) {
    Start(true, item.pen, false, 0, item.width);
    const double ox = static_cast<double>(layer.dx) + 0.5, oy = static_cast<double>(layer.dy) + 0.5;
    for (std::size_t i = 1; i < item.count; ++i) {
      const CPoint& a = pic.points[item.first + i - 1];
      const CPoint& b = pic.points[item.first + i];
      AddLine({a.x + ox, a.y + oy}, {b.x + ox, b.y + oy});
    }
    Send();
  }

  // A box of zero width or height: its one column or row of pixels, as a line (or a
  // point, kept as a line of no length so round caps show it).
  void Degenerate(const Geo& g, COLORREF pen) {
    Start(true, pen, false, 0);
    CVecPoint p{g.cx - g.a, g.cy - g.b}, q{g.cx + g.a, g.cy + g.b};
    if (ClipSegment(&p, &q, m_bounds)) {
      m_shape.segments.push_back({CVecSegment::Move, {p, {}, {}}});
      m_shape.segments.push_back({CVecSegment::Line, {q, {}, {}}});
    }
    Send();
  }

  bool Misses(const Geo& g) const {
    return g.cx + g.a < m_bounds.x0 || g.cx - g.a > m_bounds.x1 || g.cy + g.b < m_bounds.y0 ||
           g.cy - g.b > m_bounds.y1;
  }
  bool Within(const Geo& g, const Bounds& r) const {
    return g.cx - g.a >= r.x0 && g.cx + g.a <= r.x1 && g.cy - g.b >= r.y0 && g.cy + g.b <= r.y1;
  }
  void WholeEllipse(const Geo& g) {
    m_shape.isEllipse = true;
    m_shape.cx = g.cx;
    m_shape.cy = g.cy;
    m_shape.rx = g.a;
    m_shape.ry = g.b;
    AddArc(g, 0, kTwoPi, true, &m_shape.segments);
    m_shape.segments.push_back({CVecSegment::Close, {}});
  }
  // The parts of [from, from + span] that show, as pieces; a piece that starts where the
  // last one ended goes on in the same subpath.
  void AddVisible(const Geo& g, double from, double span) {
    std::vector<CVecSegment>& out = m_shape.segments;
    for (const auto& [s, e] : VisibleIntervals(g, m_bounds)) {
      for (double shift : {-kTwoPi, 0.0, kTwoPi}) {
        const double lo = std::max(from, s + shift), hi = std::min(from + span, e + shift);
        // A sliver (no span) still shows the pixel on its ray.
        if (!(lo < hi || (span == 0 && lo == hi))) continue;
        const CVecPoint start = g.At(lo);
        const bool joined = !out.empty() && out.back().op == CVecSegment::Curve &&
                            out.back().p[2].x == start.x && out.back().p[2].y == start.y;
        AddArc(g, lo, hi, !joined, &out);
      }
    }
  }

  void Arc(const CVectorItem& item, const Place& layer) {
    const Geo g = MakeGeo(item.args, layer.dx, layer.dy);
    if (Misses(g)) return;
    if (g.a <= 0 || g.b <= 0) return Degenerate(g, item.pen);
    // The rays in doubled box coordinates, exact, as the raster device takes them.
    const i64 sumX = g.l + g.r, sumY = g.t + g.bt;
    i64 sx = 2 * i64{item.args[4]} - sumX, sy = 2 * i64{item.args[5]} - sumY;
    i64 ex = 2 * i64{item.args[6]} - sumX, ey = 2 * i64{item.args[7]} - sumY;
    if (sx == 0 && sy == 0) sx = 1;
    if (ex == 0 && ey == 0) ex = 1;
    const i128 cross = i128{sy} * ex - i128{sx} * ey;
    const i128 dot = i128{sx} * ex + i128{sy} * ey;
    double from = RayParam(g, sx, sy), span = kTwoPi;
    if (!(cross == 0 && dot > 0)) {
      span = RayParam(g, ex, ey) - from;
      while (span <= 0) span += kTwoPi;
      while (span > kTwoPi) span -= kTwoPi;
      // The exact side of the rays decides where rounding put the span on the wrong side
      // of a half turn: near no turn, near a half or near a whole one.
      if (cross == 0)
        span = std::numbers::pi;  // opposite rays
      else if (cross > 0 && span > std::numbers::pi)
        span = dot > 0 ? 0 : std::numbers::pi;
      else if (cross < 0 && span < std::numbers::pi)
        span = dot > 0 ? kTwoPi : std::numbers::pi;
    }
    if (from < 0) from += kTwoPi;
    Start(true, item.pen, false, 0, item.width);
    if (span == kTwoPi && Within(g, m_bounds))
      WholeEllipse(g);
    else
      AddVisible(g, from, span);
    Send();
  }

  void Ellipse(const CVectorItem& item, const Place& layer) {
    const Geo g = MakeGeo(item.args, layer.dx, layer.dy);
    if (Misses(g)) return;
    if (g.a <= 0 || g.b <= 0) return Degenerate(g, item.pen);
    const Bounds safe{-kSafeExtent, -kSafeExtent, kSafeExtent, kSafeExtent};
    if (Within(g, safe)) {
      Start(true, item.pen, true, item.brush);
      WholeEllipse(g);
      m_shape.isEllipse = Within(g, m_bounds);
      Send();
      return;
    }
    // A huge ellipse: its inside within the bounds is convex, so its outline points
    // there and the corners inside it, in turn about their mean, outline the fill.
    Start(false, 0, true, item.brush);
    std::vector<CVecPoint> pts;
    const double flat = 2 * std::acos(std::max(0.0, 1 - 0.05 / std::max(g.a, g.b)));
    for (const auto& [s, e] : VisibleIntervals(g, m_bounds)) {
      const int n = std::max(1, static_cast<int>(std::min(1e6, std::ceil((e - s) / flat))));
      for (int i = 0; i <= n; ++i) pts.push_back(g.At(s + (e - s) * i / n));
    }
    for (double x : {m_bounds.x0, m_bounds.x1}) {
      for (double y : {m_bounds.y0, m_bounds.y1}) {
        const double u = (x - g.cx) / g.a, v = (y - g.cy) / g.b;
        if (u * u + v * v <= 1) pts.push_back({x, y});
      }
    }
    if (pts.size() >= 3) {
      CVecPoint mid;
      for (const CVecPoint& p : pts) {
        mid.x += p.x / static_cast<double>(pts.size());
        mid.y += p.y / static_cast<double>(pts.size());
      }
      std::sort(pts.begin(), pts.end(), [&](const CVecPoint& p, const CVecPoint& q) {
        return std::atan2(p.y - mid.y, p.x - mid.x) < std::atan2(q.y - mid.y, q.x - mid.x);
      });
      m_shape.segments.push_back({CVecSegment::Move, {pts[0], {}, {}}});
      for (std::size_t i = 1; i < pts.size(); ++i)
        m_shape.segments.push_back({CVecSegment::Line, {pts[i], {}, {}}});
      m_shape.segments.push_back({CVecSegment::Close, {}});
      Send();
    }
    Start(true, item.pen, false, 0, item.width);
    AddVisible(g, 0, kTwoPi);
    Send();
  }

  // One ring cut to the bounds one side at a time: the parts beyond a side become a run
  // along it, which changes no winding number inside.
  void ClipRing(std::vector<CVecPoint>& ring) {
    std::vector<CVecPoint> out;
    auto side = [&](auto inside, auto cross) {
      out.clear();
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const CVecPoint& a = ring[i];
        const CVecPoint& b = ring[(i + 1) % ring.size()];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        if (ina != inb) out.push_back(cross(a, b));
      }
      ring.swap(out);
    };
    auto atX = [](const CVecPoint& a, const CVecPoint& b, double x) {
      return CVecPoint{x, a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x))};
    };
    auto atY = [](const CVecPoint& a, const CVecPoint& b, double y) {
      return CVecPoint{a.x + (b.x - a.x) * ((y - a.y) / (b.y - a.y)), y};
    };
    const Bounds r = m_bounds;
    side([&](const CVecPoint& p) { return p.x >= r.x0; },
         [&](const CVecPoint& a, const CVecPoint& b) { return atX(a, b, r.x0); });
    side([&](const CVecPoint& p) { return p.x <= r.x1; },
         [&](const CVecPoint& a, const CVecPoint& b) { return atX(a, b, r.x1); });
    side([&](const CVecPoint& p) { return p.y >= r.y0; },
         [&](const CVecPoint& a, const CVecPoint& b) { return atY(a, b, r.y0); });
    side([&](const CVecPoint& p) { return p.y <= r.y1; },
         [&](const CVecPoint& a, const CVecPoint& b) { return atY(a, b, r.y1); });
  }

  void Fill(const CVectorPicture& pic, const CVectorItem& item, const Place& place) {
    Start(false, 0, true, item.brush);
    m_shape.evenOdd = item.args[2] == 0;
    std::size_t at = item.first;
    std::vector<CVecPoint> ring;
    for (std::int32_t k = 0; k < item.args[1]; ++k) {
      const std::size_t n =
          static_cast<std::size_t>(pic.rings[static_cast<std::size_t>(item.args[0] + k)]);
      ring.clear();
      for (std::size_t i = 0; i < n; ++i) {
        const CPoint& p = pic.points[at + i];
        ring.push_back(
            {static_cast<double>(i64{p.x} + place.dx), static_cast<double>(i64{p.y} + place.dy)});
      }
      at += n;
      if (ring.size() < 3) continue;
      ClipRing(ring);
      if (ring.size() < 3) continue;
      m_shape.segments.push_back({CVecSegment::Move, {ring[0], {}, {}}});
      for (std::size_t i = 1; i < ring.size(); ++i)
        m_shape.segments.push_back({CVecSegment::Line, {ring[i], {}, {}}});
      m_shape.segments.push_back({CVecSegment::Close, {}});
    }
    Send();
  }

  void Black(const CVectorItem& item, const Place& place) {
    const CVectorRect c =
        Intersect(Move(CVectorRect{item.args[0], item.args[1], item.args[2], item.args[3]},
                       place.dx, place.dy),
                  place.clip);
    if (c.Empty()) return;
    Start(false, 0, true, RGB(0, 0, 0));
    const double x0 = static_cast<double>(c.x0), y0 = static_cast<double>(c.y0);
    const double x1 = static_cast<double>(c.x1), y1 = static_cast<double>(c.y1);
    m_shape.segments = {{CVecSegment::Move, {{x0, y0}, {}, {}}},
                        {CVecSegment::Line, {{x1, y0}, {}, {}}},
                        {CVecSegment::Line, {{x1, y1}, {}, {}}},
                        {CVecSegment::Line, {{x0, y1}, {}, {}}},
                        {CVecSegment::Close, {}}};
    Send();
  }

  const CVectorPicture& m_pic;
  CVecShapeSink& m_sink;
  Bounds m_bounds{};
  CVecShape m_shape;
};

}  // namespace

void EmitShapes(const CVectorPicture& picture, CVecShapeSink& sink) {
  CEmitter(picture, sink).Run();
}
