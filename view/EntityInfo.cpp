/*
 * Measures the drawing's entities and reports on them: lengths, areas, counts by layer, the text
 * for the selection and the box around what is shown. The functions that take a whole drawing walk
 * it through ForEachEntity with a generic lambda. For the selection, the record's type picks the
 * CReportWriter overload, which appends that entity's lines to a string and returns its length for
 * the total. Lengths are in drawing units, though the spline code works in hundredths inside. A
 * length that cannot be worked out is NaN, and the report counts it apart instead of adding it.
 */
#include "view/EntityInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "drawing/DrawingUnits.h"
#include "geometry/SplineCurve.h"
#include "geometry/curves/Flatten.h"
#include "view/DefiningPoints.h"
#include "view/EntityCalls.h"
#include "view/KorvaneView.h"
#include "view/blocks/ReferencePlan.h"
#include "view/find/FindText.h"

using namespace view_detail;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Hypot(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

// One segment of a polyline: its length and, for a bulge, the signed area between the
// arc and its chord (positive when the arc turns counter-clockwise).
struct CSegment {
  double length;
  double capArea;
};
// Falls back to the straight chord when the bulge is zero or not finite or the ends coincide,
// since no arc can be built from those. The comparisons are written as !(x > 0) so that a NaN
// takes the fallback as well.
CSegment Segment(double x0, double y0, double x1, double y1, double bulge) {
  const double c = Hypot(x1 - x0, y1 - y0);
  if (!(bulge != 0.0) || !std::isfinite(bulge) || !(c > 0.0)) return {c, 0.0};
  // A bulge is the tangent of a quarter of the arc's angle, hence the 4. With bulge 1 over a chord
  // of 2, theta is pi and r is 1, so the length is pi and the cap half a disc, about 1.571.
  const double theta = 4.0 * std::atan(std::fabs(bulge));
  const double half = std::sin(theta / 2.0);
  if (!(half > 0.0)) return {c, 0.0};
  const double r = c / (2.0 * half);
  const double cap = 0.5 * r * r * (theta - std::sin(theta));
  return {r * theta, bulge > 0.0 ? cap : -cap};
}

// A list shorter than the polyline is allowed: vertices past its end count as bulge 0, a straight
// segment.
double BulgeAt(const std::vector<double>& bulges, std::int32_t i) {
  return static_cast<std::size_t>(i) < bulges.size() ? bulges[static_cast<std::size_t>(i)] : 0.0;
}

// Static, so that BulgesOf can return a reference that stays valid after the call.
const std::vector<double>& NoBulges() {
  static const std::vector<double> none;
  return none;
}
const std::vector<double>& BulgesOf(const std::vector<CBulges>& table, std::int32_t index) {
  return static_cast<std::size_t>(index) < table.size() ? table[static_cast<std::size_t>(index)]
                                                        : NoBulges();
}

int Decimals(std::int32_t insUnits) { return insUnits == 1 || insUnits == 2 ? 4 : 3; }

}  // namespace

std::vector<CLayerCount> LayerCounts(const CDxf& d) {
  // Names are looked up as views of the records' own strings; one entry per layer.
  std::unordered_map<std::string_view, std::int64_t> counts;
  // The keys point into the drawing's strings, so d must not change until the names have been
  // copied into out.
  ForEachEntity(d, [&](EntityKind, std::int32_t, const auto& r) { ++counts[r.layer]; });
  std::vector<CLayerCount> out;
  out.reserve(counts.size());
  for (const auto& [name, n] : counts)
    out.push_back({std::string(name), n, CKorvaneView::LayerColorIndexOf(name)});
  // The hash map gives no fixed order; sorting by name makes the list the same each time.
  std::sort(out.begin(), out.end(),
            [](const CLayerCount& a, const CLayerCount& b) { return a.name < b.name; });
  return out;
}

// Clears hover and selection on entities whose layer is hidden, so that they don't stay selected
// out of sight. The result says whether a flag really changed; with no hidden layer the walk is
// skipped.
bool ClearFlagsOnHiddenLayers(CDxf& d, const CLayerVisibility& layers) {
  if (!layers.AnyHidden()) return false;
  bool changed = false;
  ForEachEntity(d, [&](EntityKind, std::int32_t, auto& r) {
    if ((r.hover != 0 || r.selected != 0) && layers.IsHidden(r.layer)) {
      r.hover = 0;
      r.selected = 0;
      changed = true;
    }
  });
  return changed;
}

double LineLength(const CLine& r) { return Hypot(r.x2 - r.x1, r.y2 - r.y1); }

// The counter-clockwise angle from start to end, above 0 and at most 360. From 350 to 10 the
// difference is -340, which becomes 20; equal angles give 360, a full turn. Angles that are not
// finite give NaN.
double ArcSweepDegrees(double startAngle, double endAngle) {
  if (!std::isfinite(startAngle) || !std::isfinite(endAngle)) return kNaN;
  double sweep = std::fmod(endAngle - startAngle, 360.0);
  if (sweep <= 0.0) sweep += 360.0;
  return sweep;
}

// A radius of 10 from 350 to 10 degrees sweeps 20 degrees and gives about 3.491. A NaN sweep
// passes through to the result.
double ArcLength(const CArc& r) {
  return std::fabs(r.radius) * ArcSweepDegrees(r.startAngle, r.endAngle) * kPi / 180.0;
}

double CircleLength(const CCircle& r) { return 2.0 * kPi * std::fabs(r.radius); }

// The bulge at index i belongs to the segment that starts at vertex i, so an open polyline never
// uses the last vertex's bulge; when closed, that one shapes the segment back to the first vertex.
double PolylineLength(const double* vx, const double* vy, std::int32_t n, bool closed,
                      const std::vector<double>& bulges) {
  double total = 0.0;
  for (std::int32_t i = 0; i + 1 < n; ++i)
    total += Segment(vx[i], vy[i], vx[i + 1], vy[i + 1], BulgeAt(bulges, i)).length;
  if (closed && n > 1)
    total += Segment(vx[n - 1], vy[n - 1], vx[0], vy[0], BulgeAt(bulges, n - 1)).length;
  return total;
}

// Treats the outline as closed whatever the polyline's flag says, so the caller decides whether an
// area makes sense. Two vertices are enough: (0,0) and (2,0), both with bulge 1, have a shoelace
// sum of 0 and two caps of pi/2, which is the full disc of area pi.
double PolylineArea(const double* vx, const double* vy, std::int32_t n,
                    const std::vector<double>& bulges) {
  if (n < 2) return 0.0;
  // Shoelace over the chords, taken about the first vertex so large coordinates keep
  // their digits, plus the cap of every bulge arc.
  double twice = 0.0, caps = 0.0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t j = i + 1 < n ? i + 1 : 0;
    const double ax = vx[i] - vx[0], ay = vy[i] - vy[0];
    const double bx = vx[j] - vx[0], by = vy[j] - vy[0];
    twice += ax * by - bx * ay;
    caps += Segment(vx[i], vy[i], vx[j], vy[j], BulgeAt(bulges, i)).capArea;
  }
  // Both terms change sign with the direction of travel, so they are added before the absolute
  // value is taken. A counter-clockwise 2 by 2 square has twice = 8 and area 4; bulge 1 on one
  // side adds 1.571, bulge -1 takes it away.
  return std::fabs(0.5 * twice + caps);
}

double SplineFitLength(const CSpline& r) {
  const std::int32_t n = FitCount(r);
  if (n < 2) return 0.0;
  // The curve the paint draws: fit points as the curve code's floats of hundredths.
  float xs[CSpline::kMaxFitPoints];
  float ys[CSpline::kMaxFitPoints];
  for (std::int32_t k = 0; k < n; ++k) {
    xs[k] = ToFloat(r.fitX[k] * 100.0);
    ys[k] = ToFloat(r.fitY[k] * 100.0);
  }
  CSplineCurve curve(xs, ys, n);
  // The tangents have to be there before GeneratePoints walks the curve.
  curve.ComputeTangents();
  constexpr std::int32_t kCapacity = CKorvaneView::kSplineBufferPoints;
  std::unique_ptr<SplinePoint[]> buffer(new SplinePoint[kCapacity]);
  std::int32_t count = 0;
  curve.GeneratePoints(buffer.get(), &count, kCapacity);
  // Keeps the loop below inside the buffer whatever count comes back.
  count = std::clamp(count, 0, kCapacity);
  double total = 0.0;
  for (std::int32_t k = 1; k < count; ++k)
    total += Hypot(static_cast<double>(buffer[k].x) - buffer[k - 1].x,
                   static_cast<double>(buffer[k].y) - buffer[k - 1].y);
  // The points are in hundredths, so the sum is brought back to drawing units.
  return total / 100.0;
}

// Returns NaN when the control points cannot make a curve: fewer than two, more than
// kMaxNurbsPoints, or input that IsUsableNurbs refuses. If the two coordinate lists differ in
// length, only the pairs both have are used.
double SplineControlLength(const CSplineControl& c) {
  const std::size_t n = std::min(c.ctrlX.size(), c.ctrlY.size());
  if (n < 2 || n > static_cast<std::size_t>(kMaxNurbsPoints)) return kNaN;
  // The curve code works in hundredths, as the paint hands it the points.
  std::vector<double> xs(n), ys(n);
  for (std::size_t i = 0; i < n; ++i) {
    xs[i] = c.ctrlX[i] * 100.0;
    ys[i] = c.ctrlY[i] * 100.0;
  }
  CNurbsInput in;
  in.degree = c.degree;
  in.knots = c.knots.empty() ? nullptr : c.knots.data();
  in.knotCount = static_cast<std::int32_t>(c.knots.size());
  // Weights count only when there is one for each point; otherwise the list is dropped as a whole,
  // since a partial one could be read past its end. The pointers in this struct borrow from c, xs
  // and ys, which must outlive the flattening.
  in.weights = c.weights.size() == n ? c.weights.data() : nullptr;
  in.x = xs.data();
  in.y = ys.data();
  in.pointCount = static_cast<std::int32_t>(n);
  in.closed = (c.flags & 1) != 0;
  if (!IsUsableNurbs(in)) return kNaN;
  // Chords within a billionth of the control polygon's extent (the flattener's own
  // choice for a tol of 0): a chord falls short of its arc by about the square of that
  // over the radius, far below any drawing's digits.
  std::vector<CWorldPoint> pts;
  FlattenNurbs(in, 0.0, pts);
  double total = 0.0;
  for (std::size_t i = 1; i < pts.size(); ++i)
    total += Hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
  return total / 100.0;
}

// An ellipse's arc length has no elementary formula, so it is integrated numerically over the
// parameter t. The ratio's sign doesn't matter here, because only the size of the minor half axis
// counts.
double EllipseLength(const CEllipse& r) {
  const double a = Hypot(r.majorX, r.majorY);
  const double b = a * std::fabs(r.ratio);
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(r.startParam) ||
      !std::isfinite(r.endParam))
    return kNaN;
  double t0 = r.startParam, t1 = r.endParam;
  // Brings the sweep into one counter-clockwise turn: from 6 to 1 the difference is -5, which
  // becomes about 1.283.
  double sweep = std::fmod(t1 - t0, 2.0 * kPi);
  if (sweep <= 0.0) sweep += 2.0 * kPi;
  if (std::fabs(t1 - t0) < 1e-12) sweep = 2.0 * kPi;  // equal ends: the whole ellipse
  // Simpson's rule on the speed sqrt(a^2 sin^2 t + b^2 cos^2 t): smooth and periodic,
  // so 4096 steps give far more digits than any drawing carries.
  constexpr int kSteps = 4096;
  const double h = sweep / kSteps;
  auto speed = [&](double t) {
    const double s = std::sin(t), c = std::cos(t);
    return std::sqrt(a * a * s * s + b * b * c * c);
  };
  double sum = speed(t0) + speed(t0 + sweep);
  // Simpson's weights run 1, 4, 2, 4, ..., 4, 1, which needs an even number of steps; keep kSteps
  // even if it changes.
  for (int k = 1; k < kSteps; ++k) sum += (k % 2 == 1 ? 4.0 : 2.0) * speed(t0 + k * h);
  return sum * h / 3.0;
}

bool IsClosed(const CPolyLine& r) { return r.flags == 1; }
bool IsClosed(const CPolyline2D& r) { return (r.flags & 1) != 0; }

namespace {

// Writes one entity's lines of the Properties text and returns its length (NaN when
// not known).
class CReportWriter {
 public:
  // Holds references to the drawing and the output string, so both must outlive the writer. The
  // number of decimals follows from the drawing's units once, here.
  CReportWriter(const CDxf& d, std::string& out) : m_d(d), m_out(out), m_units(d.insUnits) {
    m_dec = Decimals(m_units);
  }

  double operator()(EntityKind, std::int32_t, const CLine& r) {
    Head("LINE", r.layer);
    Line("start " + Pt(r.x1, r.y1));
    Line("end   " + Pt(r.x2, r.y2));
    const double len = LineLength(r);
    Line("length " + Len(len));
    Line("dx " + Num(r.x2 - r.x1) + "  dy " + Num(r.y2 - r.y1));
    return len;
  }
  // Serves both polyline tables, as CPolyline2D converts to its base CPolyLine. The kind tells
  // which table the record came from, and the casts below are valid only because of that test.
  double operator()(EntityKind kind, std::int32_t i, const CPolyLine& r) {
    const bool old = kind == EntityKind::Polyline2D;
    const bool closed = old ? IsClosed(static_cast<const CPolyline2D&>(r)) : IsClosed(r);
    // The two tables number their records separately, so the index has to go with the bulge table
    // of the same kind.
    const std::vector<double>& bulges =
        BulgesOf(old ? m_d.polyline2dBulges : m_d.polylineBulges, i);
    const BYTE source = old ? static_cast<const CPolyline2D&>(r).source : 0;
    Head(!old                                   ? "LWPOLYLINE"
         : source == CPolyline2D::kMLineElement ? "MLINE (element)"
         : source == CPolyline2D::kMLineCap     ? "MLINE (cap)"
         : (r.flags & 8) != 0                   ? "POLYLINE (3D)"
                                                : "POLYLINE",
         r.layer);
    const std::int32_t n = VertexCount(r);
    std::int32_t arcs = 0;
    // Counts the same segments that PolylineLength measures: the last vertex's bulge counts only
    // when the polyline is closed.
    for (std::int32_t j = 0; j < n; ++j)
      if (BulgeAt(bulges, j) != 0.0 && (closed || j + 1 < n)) ++arcs;
    std::string l = std::to_string(n) + (n == 1 ? " vertex" : " vertices");
    l += closed ? ", closed" : ", open";
    if (arcs > 0) l += ", " + std::to_string(arcs) + (arcs == 1 ? " arc segment" : " arc segments");
    Line(l);
    if (n > 0) {
      Line("first " + Pt(r.vx[0], r.vy[0]));
      Line("last  " + Pt(r.vx[n - 1], r.vy[n - 1]));
    }
    const double len = PolylineLength(r.vx, r.vy, n, closed, bulges);
    Line("length " + Len(len));
    if (closed) Line("area " + Area(PolylineArea(r.vx, r.vy, n, bulges)));
    return len;
  }
  double operator()(EntityKind, std::int32_t, const CArc& r) {
    Head("ARC", r.layer);
    Line("centre " + Pt(r.cx, r.cy));
    Line("radius " + Len(r.radius));
    Line("angles " + Num(r.startAngle, 2) + "\u00b0 to " + Num(r.endAngle, 2) + "\u00b0");
    Line("sweep " + Num(ArcSweepDegrees(r.startAngle, r.endAngle), 2) + "\u00b0");
    const double len = ArcLength(r);
    Line("length " + Len(len));
    return len;
  }
  double operator()(EntityKind, std::int32_t, const CCircle& r) {
    Head("CIRCLE", r.layer);
    Line("centre " + Pt(r.cx, r.cy));
    Line("radius " + Len(r.radius) + "  diameter " + Len(2.0 * r.radius));
    const double len = CircleLength(r);
    Line("length " + Len(len));
    Line("area " + Area(kPi * r.radius * r.radius));
    return len;
  }
  double operator()(EntityKind, std::int32_t i, const CSpline& r) {
    Head("SPLINE", r.layer);
    const std::int32_t n = FitCount(r);
    const CSplineControl* c = SplineControlOf(m_d, i);
    std::string l = std::to_string(n) + (n == 1 ? " fit point" : " fit points");
    if (c != nullptr && !c->ctrlX.empty())
      l += ", " + std::to_string(c->ctrlX.size()) + " control points, degree " +
           std::to_string(c->degree);
    Line(l);
    // Control points are measured only when there are no fit points. With fit points the length is
    // that of the curve through them, even if a control definition is kept as well.
    if (n == 0 && c != nullptr && !c->ctrlX.empty()) {
      const double len = SplineControlLength(*c);
      Line(std::isfinite(len) ? "length " + Len(len)
                              : std::string("length not known (the control points make no curve)"));
      return len;
    }
    const double len = SplineFitLength(r);
    Line("length " + Len(len));
    return len;
  }
  double operator()(EntityKind, std::int32_t, const CEllipse& r) {
    Head("ELLIPSE", r.layer);
    const double a = Hypot(r.majorX, r.majorY);
    Line("centre " + Pt(r.cx, r.cy));
    Line("axes " + Len(2.0 * a) + " and " + Len(2.0 * a * std::fabs(r.ratio)));
    Line("rotation " + Num(std::atan2(r.majorY, r.majorX) * 180.0 / kPi, 2) + "\u00b0");
    Line("parameters " + Num(r.startParam, 4) + " to " + Num(r.endParam, 4));
    const double len = EllipseLength(r);
    Line("length " + Len(len));
    const double sweep = std::fabs(r.endParam - r.startParam);
    // An area is given only for a whole ellipse, one whose parameters are equal or a full turn
    // apart; the tolerance allows for a turn written with rounded digits.
    if (sweep < 1e-12 || std::fabs(sweep - 2.0 * kPi) < 1e-9)
      Line("area " + Area(kPi * a * a * std::fabs(r.ratio)));
    return len;
  }
  double operator()(EntityKind, std::int32_t, const CPointEntity& r) {
    Head("POINT", r.layer);
    Line("at " + Pt(r.x, r.y));
    return 0.0;
  }

  double operator()(EntityKind, std::int32_t i, const CInsert& r) {
    // Indexed by the record's kind, so the order must follow the kind values in CInsert; a kind
    // past the end is shown as INSERT.
    static constexpr const char* kNames[] = {
        "INSERT", "DIMENSION",   "ACAD_TABLE",    "XLINE",
        "RAY",    "IMAGE",       "MULTILEADER",   "ARC_DIMENSION",
        "LARGE_RADIAL_DIMENSION"};
    Head(r.kind < std::size(kNames) ? kNames[r.kind] : "INSERT", r.layer);
    // Lines without end have no length to add, so they return 0 and not NaN, which would count
    // them among the unknown lengths.
    if (r.kind == CInsert::kXline || r.kind == CInsert::kRay) {
      Line((r.kind == CInsert::kRay ? "from " : "through ") + Pt(r.x, r.y));
      Line("direction " + Pt(r.tx, r.ty) + " (without end: not in the fit)");
      return 0.0;
    }
    // Must be tested before blocks is indexed: a reference may name a block that the drawing
    // doesn't define.
    const bool known =
        r.blockIndex >= 0 && static_cast<std::size_t>(r.blockIndex) < m_d.blocks.size();
    if (r.kind == CInsert::kImage || r.kind == CInsert::kMultiLeader) {
      Line((r.kind == CInsert::kImage ? "insertion point " : "content at ") + Pt(r.x, r.y));
      Line(known ? (r.kind == CInsert::kImage ? "its frame drawn (the picture is not loaded)"
                                              : "drawn from its context data")
                 : "nothing drawn (no data to draw from)");
      return 0.0;
    }
    const bool dim = r.IsDimension();
    if (known && m_d.blocks[static_cast<std::size_t>(r.blockIndex)].madeAtLoad)
      Line("no block in the file: drawn from its points and dimension style");
    else
      Line("block " + r.block + (known ? "" : " (not defined: nothing drawn)"));
    if (dim) {
      Line("definition point " + Pt(r.x, r.y));
      Line("text at " + Pt(r.tx, r.ty));
      // The text as the dimension draws it: the texts of its block.
      if (known) {
        // The block owns the range from first up to but not including end in the drawing's shared
        // text table. The range is clamped to that table's real size before it is read.
        const CBlockDef& b = m_d.blocks[static_cast<std::size_t>(r.blockIndex)];
        const std::int32_t n = Count(m_d.texts, m_d.textCount);
        for (std::int32_t k = std::max(b.first[kTableTexts], 0);
             k < std::min(b.end[kTableTexts], n); ++k) {
          std::string t = ShownText(m_d.texts[k]).substr(0, 80);
          // Line breaks and tabs become spaces so that each text stays on its one line of the
          // report.
          for (char& c : t)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
          Line("text \"" + t + "\"");
        }
      }
      return 0.0;
    }
    Line("at " + Pt(r.x, r.y) + (r.extrusionZ < 0.0 ? ", mirrored" : ""));
    Line("scale " + Num(r.sx) + " x " + Num(r.sy) + "  rotation " + Num(r.rotation, 2) + "\u00b0");
    // The plan is looked up by the record's index in the insert table, so i must be the index
    // ForEachEntity passed.
    const CReferenceInfo& info = ReferencePlanOf(m_d).Reference(i);
    if (info.instances > 1)
      Line(std::to_string(info.instances) + " instances (" + std::to_string(std::max(1, r.cols)) +
           " x " + std::to_string(std::max(1, r.rows)) + ")");
    // Reported only for model space (space 0) and a defined block, so that the note speaks of the
    // cut alone and not of a reference that draws nothing for another reason.
    if (r.space == 0 && info.drawn < info.instances && known)
      Line(std::to_string(info.instances - info.drawn) +
           " instances not drawn (references cut at " + std::to_string(CReferencePlan::kMaxDrawn) +
           " drawn entities, a curve counting 16)");
    return 0.0;
  }
  double operator()(EntityKind, std::int32_t, const CText& r) {
    Head(r.kind == CText::kMText    ? "MTEXT"
         : r.kind == CText::kAttrib ? "ATTRIB"
         : r.kind == CText::kAttdef ? "ATTDEF"
                                    : "TEXT",
         r.layer);
    // Shows at most the first 80 bytes; the dots are added only when something was cut off.
    std::string t = r.text.substr(0, 80);
    for (char& c : t)
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    Line("text \"" + t + (r.text.size() > 80 ? "...\"" : "\""));
    Line("at " + Pt(r.x, r.y));
    Line("height " + (r.height > 0.0 ? Len(r.height) : std::string("from the style")) +
         "  rotation " + Num(r.rotation, 2) + "\u00b0");
    Line("style " + r.style);
    return 0.0;
  }
  double operator()(EntityKind, std::int32_t, const CHatch& r) {
    Head("HATCH", r.layer);
    std::string l = std::to_string(r.paths.size()) +
                    (r.paths.size() == 1 ? " boundary path" : " boundary paths");
    if (!r.pattern.empty()) l += ", pattern " + r.pattern;
    if (r.solid) l += ", solid fill";
    Line(l);
    return 0.0;
  }
  double operator()(EntityKind, std::int32_t, const CSolid& r) {
    Head(r.kind == CSolid::kTrace      ? "TRACE"
         : r.kind == CSolid::k3dFace   ? "3DFACE"
         : r.kind == CSolid::kMeshFace ? "POLYLINE (mesh face)"
                                       : "SOLID",
         r.layer);
    Line("corners " + Pt(r.x[0], r.y[0]) + " " + Pt(r.x[1], r.y[1]) + " " + Pt(r.x[2], r.y[2]) +
         " " + Pt(r.x[3], r.y[3]));
    return 0.0;
  }
  double operator()(EntityKind, std::int32_t, const CLeader& r) {
    Head("LEADER", r.layer);
    const std::size_t n = std::min(r.vx.size(), r.vy.size());
    Line(std::to_string(n) + (n == 1 ? " vertex" : " vertices") +
         (r.arrow ? ", arrowhead" : ", no arrowhead"));
    double len = 0.0;
    for (std::size_t j = 1; j < n; ++j) len += Hypot(r.vx[j] - r.vx[j - 1], r.vy[j] - r.vy[j - 1]);
    Line("length " + Len(len));
    return len;
  }

  std::string Len(double v) const { return FormatLength(v, m_dec, m_units); }
  // A negative dec stands for the drawing's own number of decimals; angles and parameters pass a
  // fixed one.
  std::string Num(double v, int dec = -1) const { return FormatNumber(v, dec < 0 ? m_dec : dec); }

 private:
  void Head(const char* kind, const std::string& layer) {
    m_out += kind;
    m_out += " on layer ";
    m_out += layer;
    m_out += '\n';
  }
  void Line(const std::string& s) {
    m_out += "  ";
    m_out += s;
    m_out += '\n';
  }
  std::string Pt(double x, double y) const { return "(" + Num(x) + ", " + Num(y) + ")"; }
  // The square sign goes on only when the units have a suffix, so a drawing without units shows a
  // bare number.
  std::string Area(double v) const {
    std::string s = FormatNumber(v, m_dec);
    const char* unit = UnitSuffix(m_units);
    if (*unit) s += std::string(" ") + unit + "\u00b2";
    return s;
  }

  const CDxf& m_d;
  std::string& m_out;
  std::int32_t m_units;
  int m_dec;
};

}  // namespace

// Counts and measures every selected entity but writes out only the first maxListed, so the total
// stays right for a large selection. With 5 selected and maxListed 3, the text lists 3, adds "...
// and 2 more, not listed", and the total covers all 5.
CSelectionReport DescribeSelection(const CDxf& d, std::int64_t maxListed) {
  CSelectionReport rep;
  std::string body, scratch;
  CReportWriter listed(d, body), unlisted(d, scratch);
  ForEachEntity(d, [&](EntityKind kind, std::int32_t i, const auto& r) {
    if (r.selected != 1) return;
    double len;
    if (rep.count < maxListed) {
      if (rep.count > 0) body += '\n';
      len = listed(kind, i, r);
    } else {
      // The writer makes text as it measures; emptying the scratch string each time keeps it from
      // growing with the selection.
      scratch.clear();
      len = unlisted(kind, i, r);
    }
    ++rep.count;
    // Adding one NaN would turn the whole total into NaN, so unknown lengths are counted and named
    // in the heading.
    if (std::isfinite(len))
      rep.totalLength += len;
    else
      ++rep.unknownLengths;
  });
  if (rep.count == 0) {
    rep.text = "Nothing selected.\nClick near a defining point to select.\n";
    return rep;
  }
  std::string head = std::to_string(rep.count) + (rep.count == 1 ? " entity" : " entities") +
                     " selected\nTotal length: " + listed.Len(rep.totalLength);
  if (rep.unknownLengths > 0)
    head += " (without " + std::to_string(rep.unknownLengths) + " of unknown length)";
  head += "\n\n";
  rep.text = head + body;
  if (rep.count > maxListed)
    rep.text += "\n... and " + std::to_string(rep.count - maxListed) + " more, not listed\n";
  return rep;
}

// Boxes the defining points, not the curves between them: a half circle from 0 to 180 degrees
// offers its two ends and its centre, not its top. With no point to offer it returns false and
// leaves *box as it was; box may be null when only the answer matters.
bool DrawingBounds(const CDxf& d, const CLayerVisibility& layers, CDrawingBox* box) {
  bool any = false;
  CDrawingBox b;
  auto offer = [&](double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    // The first finite point starts the box. Starting from zeros instead would pull the origin
    // into a drawing that lies far from it.
    if (!any) {
      b = {x, y, x, y};
      any = true;
      return;
    }
    b.minX = std::min(b.minX, x);
    b.maxX = std::max(b.maxX, x);
    b.minY = std::min(b.minY, y);
    b.maxY = std::max(b.maxY, y);
  };
  ForEachEntity(d, [&](EntityKind, std::int32_t i, const auto& r) {
    if (r.space != 0 || layers.IsHidden(r.layer)) return;  // not shown
    ForEachDefiningPoint(d, i, r, offer);
  });
  if (any && box) *box = b;
  return any;
}

// Edges count as part of a box, so boxes that only touch overlap: x from 0 to 10 and x from 10 to
// 20 do, if their y ranges meet too. A box of a single point works the same way.
bool Overlaps(const CDrawingBox& a, const CDrawingBox& b) {
  return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY;
}
