#include "drawing/dimensions/DimensionPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = 180.0 / kPi;

struct P {
  double x = 0.0, y = 0.0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(P a, double k) { return {a.x * k, a.y * k}; }
double Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double Len(P a) { return std::hypot(a.x, a.y); }
P Perp(P a) { return {-a.y, a.x}; }
bool Finite(P a) { return std::isfinite(a.x) && std::isfinite(a.y); }
// The direction of a, or `fallback` when a has no length.
P Unit(P a, P fallback = {1.0, 0.0}) {
  const double l = Len(a);
  return l > 0.0 && std::isfinite(l) ? a * (1.0 / l) : fallback;
}
P Polar(double radians) { return {std::cos(radians), std::sin(radians)}; }
// An angle in [0, 2 pi).
double Turn(double a) {
  a = std::fmod(a, 2.0 * kPi);
  return a < 0.0 ? a + 2.0 * kPi : a;
}

// A text turned along a direction, made to read from left to right or bottom to top:
// the angle in (-90, 90] degrees.
double Readable(P dir) {
  double a = std::atan2(dir.y, dir.x) * kDeg;
  if (a > 90.0 + 1e-9) a -= 180.0;
  if (a <= -90.0 + 1e-9) a += 180.0;
  return a;
}

class CBuilder {
 public:
  CBuilder(CPicture& pic, const CDimMeasures& m) : m_pic(pic), m_m(m) {}

  void Line(P a, P b) {
    if (Len(b - a) > 0.0) m_pic.lines.push_back({a.x, a.y, b.x, b.y});
  }
  // An extension line from the object at `from` to the dimension line at `to`: it
  // begins DIMEXO from the object and runs DIMEXE past the line.
  void Extension(P from, P to) {
    const P d = to - from;
    const double l = Len(d);
    if (!(l > 0.0)) return;
    const P u = d * (1.0 / l);
    if (l + m_m.exe <= m_m.exo) return;
    Line(from + u * m_m.exo, to + u * m_m.exe);
  }
  // An arrowhead whose tip is at `tip`, its body along `back` (a unit vector from the
  // tip into the arrow), of the shape the style names: the closed filled arrow a
  // triangle of DIMASZ by a third of it (a SOLID, filled as SOLIDs are), the blank one
  // its outline, the open one its two sides; a tick a stroke at 45 degrees (DIMTSZ
  // long each way, or half DIMASZ); dots and circles a circle of a quarter DIMASZ; a
  // box a square of half DIMASZ.
  void Arrow(P tip, P back, CDimMeasures::Arrow shape) {
    const double size = m_m.asz;
    if (shape == CDimMeasures::kTick || m_m.tsz > 0.0) {  // DIMTSZ: ticks whatever the block
      const P w = Unit(back + Perp(back)) * (m_m.tsz > 0.0 ? m_m.tsz : size / 2.0);
      Line(tip - w, tip + w);
      return;
    }
    if (!(size > 0.0) || shape == CDimMeasures::kNone) return;
    const P base = tip + back * size;
    const P side = Perp(back) * (size / 6.0);
    const P a = base + side, b = base - side;
    switch (shape) {
      case CDimMeasures::kFilled:
        m_pic.arrows.push_back({{tip.x, a.x, b.x}, {tip.y, a.y, b.y}});
        return;
      case CDimMeasures::kBlank:
        Line(b, a);
        [[fallthrough]];
      case CDimMeasures::kOpen:
        Line(tip, a);
        Line(tip, b);
        return;
      case CDimMeasures::kDot:
      case CDimMeasures::kCircle:
        m_pic.arcs.push_back({tip.x, tip.y, size / 4.0, 0.0, 360.0});
        return;
      case CDimMeasures::kBox: {
        const P h = back * (size / 4.0), v = Perp(back) * (size / 4.0);
        const P c[4] = {tip + h + v, tip - h + v, tip - h - v, tip + h - v};
        for (int k = 0; k < 4; ++k) Line(c[k], c[(k + 1) % 4]);
        return;
      }
      default:
        return;
    }
  }
  // The length an arrow of the shape takes along the line.
  double Room(CDimMeasures::Arrow shape) const {
    return m_m.tsz <= 0.0 && (shape == CDimMeasures::kFilled || shape == CDimMeasures::kBlank ||
                              shape == CDimMeasures::kOpen)
               ? m_m.asz
               : 0.0;
  }
  double ArrowRoom() const { return std::max(Room(m_m.arrow1), Room(m_m.arrow2)); }
  CDimMeasures::Arrow First() const { return m_m.arrow1; }
  CDimMeasures::Arrow Second() const { return m_m.arrow2; }

  // A dimension line from a to b with arrows at both ends pointing out; where the two
  // arrows do not fit between the ends they go outside, the line running on to them.
  void DimensionLine(P a, P b) {
    const P d = b - a;
    const double l = Len(d);
    const P u = Unit(d);
    if (l >= 2.0 * ArrowRoom()) {
      Line(a, b);
      Arrow(a, u, First());
      Arrow(b, u * -1.0, Second());
    } else {
      Line(a - u * ArrowRoom(), b + u * ArrowRoom());
      Arrow(a, u * -1.0, First());
      Arrow(b, u, Second());
    }
  }

  void Text(const std::string& s, P at, double rotation) {
    // No text where there is nothing to write or it has no place.
    if (s.empty() || !Finite(at) || !std::isfinite(rotation)) return;
    CPicture::Text t;
    t.text = s;
    t.x = at.x;
    t.y = at.y;
    t.height = m_m.txt;
    t.rotation = rotation;
    m_pic.texts.push_back(std::move(t));
  }
  // The text's place: 11/21 when written, else `above` (its middle DIMGAP and half a
  // text height off the dimension line); its turn: 53 when written, else `along`.
  void PlaceText(const std::string& s, const CDimensionData& d, const CInsert& r, P above,
                 double along) {
    const P at = d.hasTextPoint && Finite({r.tx, r.ty}) ? P{r.tx, r.ty} : above;
    const double rot = d.hasTextRotation && std::isfinite(d.textRotation) ? d.textRotation : along;
    Text(s, at, rot);
  }
  // The middle of a text above the point `mid` of a line along `dir`.
  P Above(P mid, P dir) const {
    const double a = Readable(dir) / kDeg;
    return mid + Perp(Polar(a)) * (m_m.gap + m_m.txt / 2.0);
  }

 private:
  CPicture& m_pic;
  const CDimMeasures& m_m;
};

// The counter-clockwise sweep from a to b, in (0, 2 pi].
double Sweep(double a, double b) {
  const double s = Turn(b - a);
  return s > 0.0 ? s : 2.0 * kPi;
}

// An angle between two rays from c: the arc through `at`, with extension lines from
// the rays' objects (from1, from2: the points of each ray's object nearest the arc,
// or none) to the arc, and the arrows; the text at the arc's middle.
void Angular(CBuilder& b, CPicture& pic, const CInsert& r, const CDimensionData& d,
             const CDimMeasures& m, P c, double a1, double a2, P at,
             std::initializer_list<P> objects) {
  const double radius = Len(at - c);
  if (!(radius > 0.0) || !std::isfinite(radius)) return;
  // Of the sectors the two lines make, the one that holds the arc's point.
  const double t = Turn(std::atan2(at.y - c.y, at.x - c.x));
  double s = Turn(a1), e = Turn(a2);
  if (Sweep(s, t) > Sweep(s, e)) std::swap(s, e);
  const double sweep = Sweep(s, e);
  pic.arcs.push_back({c.x, c.y, radius, s * kDeg, (s + sweep) * kDeg});
  // Each ray of the sector: where its object (the points on it) does not reach the
  // arc, an extension line from the point nearest the arc.
  for (const double ray : {s, e}) {
    const P u = Polar(ray);
    double lo = 0.0, hi = 0.0;
    bool any = false;
    for (const P& o : objects) {
      const P v = o - c;
      const double along = Dot(v, u);
      if (!(along >= 0.0) || std::fabs(Cross(u, v)) > 1e-9 * std::max(1.0, along)) continue;
      lo = any ? std::min(lo, along) : along;
      hi = any ? std::max(hi, along) : along;
      any = true;
    }
    if (!any || (lo <= radius && radius <= hi)) continue;
    const double from = radius > hi ? hi : lo;
    b.Extension(c + u * from, c + u * radius);
  }
  const P ps = c + Polar(s) * radius, pe = c + Polar(s + sweep) * radius;
  // The arrows lie along the arc's tangents at its ends, pointing out of the sector
  // where they fit.
  const bool inside = sweep * radius >= 2.0 * b.ArrowRoom();
  const P ts = Perp(Polar(s)), te = Perp(Polar(s + sweep)) * -1.0;
  b.Arrow(ps, inside ? ts : ts * -1.0, b.First());
  b.Arrow(pe, inside ? te : te * -1.0, b.Second());
  const double mid = s + sweep / 2.0;
  const P dir = Perp(Polar(mid));
  const P above = c + Polar(mid) * (radius + m.gap + m.txt / 2.0);
  const std::string text = DimensionText(DimensionAngle(sweep * kDeg, m), d, m);
  b.PlaceText(text, d, r, above, Readable(dir));
}

// Where two lines meet; false when they are parallel.
bool Meet(P a1, P a2, P b1, P b2, P* out) {
  const P da = a2 - a1, db = b2 - b1;
  const double den = Cross(da, db);
  if (!(std::fabs(den) > 1e-12 * std::max(1.0, Len(da) * Len(db)))) return false;
  const double t = Cross(b1 - a1, db) / den;
  *out = a1 + da * t;
  return Finite(*out);
}

std::string Fixed(double v, int decimals, char sep, bool noTrailing) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    // -0.00 reads as 0.00
    bool zero = true;
    for (char ch : s)
      if (ch >= '1' && ch <= '9') zero = false;
    if (zero) s.erase(0, 1);
  }
  const std::size_t dot = s.find('.');
  if (dot != std::string::npos) {
    if (noTrailing) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
    const std::size_t at = s.find('.');
    if (at != std::string::npos) s[at] = sep;
  }
  return s;
}

// Whole units and a fraction of 1 / 2^dec, reduced: "3 1/4", "1/2", "2".
std::string Fraction(double v, int dec) {
  const double den = std::ldexp(1.0, std::clamp(dec, 0, 8));
  const double n = std::round(std::fabs(v) * den);
  double whole = std::floor(n / den);
  double num = n - whole * den, d = den;
  while (num > 0.0 && std::fmod(num, 2.0) == 0.0 && std::fmod(d, 2.0) == 0.0) {
    num /= 2.0;
    d /= 2.0;
  }
  std::string s = v < 0.0 && n > 0.0 ? "-" : "";
  char buf[96];
  if (num > 0.0 && whole > 0.0)
    std::snprintf(buf, sizeof buf, "%.0f %.0f/%.0f", whole, num, d);
  else if (num > 0.0)
    std::snprintf(buf, sizeof buf, "%.0f/%.0f", num, d);
  else
    std::snprintf(buf, sizeof buf, "%.0f", whole);
  return s + buf;
}

}  // namespace

std::string DimensionLength(double v, const CDimMeasures& m) {
  if (!std::isfinite(v)) return "";
  // Beyond 1e15 a value has no digits after the point to show: written in 15
  // significant digits with an exponent, never as hundreds of digits.
  if (std::fabs(v) >= 1e15) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    return buf;
  }
  switch (m.lunit) {
    case 1: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.*E", m.dec, v);
      return buf;
    }
    case 3: {  // feet and decimal inches
      const double feet = std::trunc(v / 12.0);
      return Fixed(feet, 0, '.', false) + "'-" +
             Fixed(std::fabs(v - feet * 12.0), m.dec, m.dsep, (m.zin & 8) != 0) + "\"";
    }
    case 4: {  // feet and fractional inches
      const double feet = std::trunc(v / 12.0);
      return Fixed(feet, 0, '.', false) + "'-" + Fraction(std::fabs(v - feet * 12.0), m.dec) + "\"";
    }
    case 5:
      return Fraction(v, m.dec);
    default: {
      std::string s = Fixed(v, m.dec, m.dsep, (m.zin & 8) != 0);
      if ((m.zin & 4) != 0) {
        const std::size_t at = s[0] == '-' ? 1 : 0;
        if (s.size() > at + 1 && s[at] == '0' && s[at + 1] == m.dsep) s.erase(at, 1);
      }
      return s;
    }
  }
}

std::string DimensionAngle(double degrees, const CDimMeasures& m) {
  if (!std::isfinite(degrees)) return "";
  return Fixed(degrees, m.adec, m.dsep, (m.zin & 8) != 0) + "%%d";
}

std::string DimensionText(const std::string& measured, const CDimensionData& d,
                          const CDimMeasures& m) {
  std::string value = measured;
  if (!m.post.empty()) {
    const std::size_t at = m.post.find("<>");
    value = at == std::string::npos ? measured + m.post
                                    : m.post.substr(0, at) + measured + m.post.substr(at + 2);
  }
  if (!d.hasText || d.text.empty()) return value;
  if (d.text == " ") return "";
  std::string s = d.text;
  const std::size_t at = s.find("<>");
  if (at != std::string::npos) s.replace(at, 2, value);
  return s;
}

CPicture DimensionPicture(const CInsert& r, const CDimensionData& d, const CDimMeasures& m) {
  CPicture pic;
  CBuilder b(pic, m);
  const P p10{r.x, r.y}, p13{d.x13, d.y13}, p14{d.x14, d.y14}, p15{d.x15, d.y15}, p16{d.x16, d.y16};
  if (!Finite(p10) || !Finite(p13) || !Finite(p14) || !Finite(p15) || !Finite(p16)) return pic;
  // The points each type measures from (13, 14, 15, 16 as bits 1, 2, 4, 8): a dimension
  // that writes none of them measures nothing and draws nothing.
  static constexpr std::uint32_t kNeeds[8] = {3, 3, 15, 4, 4, 7, 3, 0};
  const std::uint32_t needs = kNeeds[r.dimType & 7];
  if (needs == 0 || (d.pointsGiven & needs) == 0) return pic;
  switch (r.dimType & 7) {
    case 0:    // rotated: the line at 50 through 10
    case 1: {  // aligned: the line parallel to 13-14 through 10
      const double a = std::isfinite(d.angle) ? d.angle / kDeg : 0.0;
      const P u = (r.dimType & 7) == 1 ? Unit(p14 - p13) : Polar(a);
      const P d1 = p10 + u * Dot(p13 - p10, u), d2 = p10 + u * Dot(p14 - p10, u);
      if (!Finite(d1) || !Finite(d2)) return CPicture{};
      b.Extension(p13, d1);
      b.Extension(p14, d2);
      b.DimensionLine(d1, d2);
      const double value = std::fabs(Dot(p14 - p13, u)) * m.lfac;
      const std::string text = DimensionText(DimensionLength(value, m), d, m);
      b.PlaceText(text, d, r, b.Above((d1 + d2) * 0.5, u), Readable(u));
      break;
    }
    case 2: {  // angle between the lines 13-14 and 15-10, the arc through 16
      P c;
      if (!Meet(p13, p14, p15, p10, &c)) return pic;
      const P far1 = Len(p14 - c) >= Len(p13 - c) ? p14 : p13;
      const P far2 = Len(p10 - c) >= Len(p15 - c) ? p10 : p15;
      const double a1 = std::atan2(far1.y - c.y, far1.x - c.x);
      const double a2 = std::atan2(far2.y - c.y, far2.x - c.x);
      // Each line gives the sector its ray or the opposite one.
      const P at = p16;
      const double t = std::atan2(at.y - c.y, at.x - c.x);
      double best1 = a1, best2 = a2, bestSweep = 4.0 * kPi;
      for (double s1 : {a1, a1 + kPi})
        for (double s2 : {a2, a2 + kPi}) {
          // The sector from one ray to the other (either way round) that holds t.
          for (int k = 0; k < 2; ++k) {
            const double from = k ? s2 : s1, to = k ? s1 : s2;
            const double sw = Sweep(from, to);
            if (Sweep(from, t) <= sw && sw < bestSweep) {
              bestSweep = sw;
              best1 = from;
              best2 = to;
            }
          }
        }
      Angular(b, pic, r, d, m, c, best1, best2, at, {p13, p14, p15, p10});
      break;
    }
    case 5: {  // angle at 15 from 13 to 14, the arc through 10
      const double a1 = std::atan2(p13.y - p15.y, p13.x - p15.x);
      const double a2 = std::atan2(p14.y - p15.y, p14.x - p15.x);
      Angular(b, pic, r, d, m, p15, a1, a2, p10, {p13, p14});
      break;
    }
    case 3: {  // diameter: 15 and 10 on the circle, opposite
      const P u = Unit(p10 - p15);
      b.DimensionLine(p15, p10);
      const P mid = (p15 + p10) * 0.5;
      const double dia = Len(p10 - p15);
      const P at = d.hasTextPoint && Finite({r.tx, r.ty}) ? P{r.tx, r.ty} : mid;
      // A text outside the circle: the line runs on to it.
      if (Len(at - mid) > dia / 2.0) b.Line(Len(at - p15) < Len(at - p10) ? p15 : p10, at);
      const std::string text = DimensionText("%%c" + DimensionLength(dia * m.lfac, m), d, m);
      b.PlaceText(text, d, r, b.Above(mid, u), Readable(u));
      break;
    }
    case 4: {  // radius: centre 10, 15 on the circle
      const P u = Unit(p15 - p10);
      const double radius = Len(p15 - p10);
      b.Line(p10, p15);
      b.Arrow(p15, u * -1.0, b.First());
      const P at = d.hasTextPoint && Finite({r.tx, r.ty}) ? P{r.tx, r.ty} : (p10 + p15) * 0.5;
      if (Len(at - p10) > radius) b.Line(p15, at);
      const std::string text = DimensionText("R" + DimensionLength(radius * m.lfac, m), d, m);
      b.PlaceText(text, d, r, b.Above((p10 + p15) * 0.5, u), Readable(u));
      break;
    }
    case 6: {  // ordinate: the feature 13 measured from the origin 10, the leader to 14
      const bool xType = (r.dimType & 64) != 0;
      const double value = std::fabs(xType ? p13.x - p10.x : p13.y - p10.y) * m.lfac;
      // The leader leaves the feature across the measured axis and bends to its end.
      const P axis =
          xType ? P{0.0, p14.y >= p13.y ? 1.0 : -1.0} : P{p14.x >= p13.x ? 1.0 : -1.0, 0.0};
      const P start = p13 + axis * m.exo;
      const double run = Dot(p14 - p13, axis);
      const P bend = p13 + axis * std::max(run - 2.0 * m.asz, Dot(start - p13, axis));
      b.Line(start, bend);
      b.Line(bend, p14);
      const std::string text = DimensionText(DimensionLength(value, m), d, m);
      const P above = p14 + axis * (m.gap + m.txt / 2.0);
      b.PlaceText(text, d, r, above, Readable(xType ? P{0.0, 1.0} : P{1.0, 0.0}));
      break;
    }
    default:
      return pic;
  }
  return pic;
}
