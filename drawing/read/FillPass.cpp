#include "drawing/read/FillPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/read/CurveData.h"
#include "drawing/read/PieceWriter.h"
#include "drawing/read/kinds/ArcPairs.h"
#include "drawing/read/kinds/BlockPairs.h"
#include "drawing/read/kinds/CirclePairs.h"
#include "drawing/read/kinds/DimensionPairs.h"
#include "drawing/read/kinds/HatchPairs.h"
#include "drawing/read/kinds/InsertPairs.h"
#include "drawing/read/kinds/LeaderPairs.h"
#include "drawing/read/kinds/LinePairs.h"
#include "drawing/read/kinds/LwPolylinePairs.h"
#include "drawing/read/kinds/PicturePairs.h"
#include "drawing/read/kinds/PlanOfOcs.h"
#include "drawing/read/kinds/MLines.h"
#include "drawing/read/kinds/MeshFaces.h"
#include "drawing/read/kinds/SolidPairs.h"
#include "drawing/read/kinds/SplinePairs.h"
#include "drawing/read/kinds/StylePairs.h"
#include "drawing/read/kinds/TextPairs.h"

namespace {

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k30 = DxfKey("30");
constexpr DxfCodeKey k31 = DxfKey("31");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k41 = DxfKey("41");
constexpr DxfCodeKey k42 = DxfKey("42");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k51 = DxfKey("51");
constexpr DxfCodeKey k66 = DxfKey("66");
constexpr DxfCodeKey k67 = DxfKey("67");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k71 = DxfKey("71");
constexpr DxfCodeKey k72 = DxfKey("72");
constexpr DxfCodeKey k73 = DxfKey("73");
constexpr DxfCodeKey k74 = DxfKey("74");
constexpr DxfCodeKey k100 = DxfKey("100");
constexpr DxfCodeKey k2 = DxfKey("2");
constexpr DxfCodeKey k340 = DxfKey("340");
constexpr DxfCodeKey k12 = DxfKey("12");
constexpr DxfCodeKey k13 = DxfKey("13");
constexpr DxfCodeKey k22 = DxfKey("22");
constexpr DxfCodeKey k23 = DxfKey("23");
constexpr DxfCodeKey k90 = DxfKey("90");
constexpr DxfCodeKey k210 = DxfKey("210");
constexpr DxfCodeKey k220 = DxfKey("220");
constexpr DxfCodeKey k230 = DxfKey("230");

// A layer name keeps at most 255 bytes, the most a name of the format can have.
constexpr std::size_t kMaxLayerName = 255;
constexpr double kTwoPi = 6.283185307179586;

// The extrusion of an entity drawn in the plane, seen from below: its x runs the other
// way (the arbitrary axis of a normal within 1/64 of -Z is -X). Tilted ones are taken
// as they are.
struct CExtrusion {
  double x = 0.0, y = 0.0, z = 1.0;
  bool Mirrored() const { return z < 0.0 && std::fabs(x) < 1.0 / 64 && std::fabs(y) < 1.0 / 64; }
};

// Pass 2's reading of the records. Without the structure the five fixed kinds are read by
// their seeks, which run on across entities until they meet their code; their extra
// fields (bulges, the spline's control definition) are watched for among the pairs the
// seeks pass over and the pairs after the last seek, up to the next code-0 pair. The
// further kinds, and with the structure the five as well, read only their own pairs, up
// to the next code-0 pair, which they leave for the main loop.
// structure: INSERT is among the kinds (sections, blocks, paper space, attributes).
template <DxfPairing P>
class CFiller {
 public:
  CFiller(CDxfPairReader<P>& reader, const DxfFillTarget& d, const DxfFillLimits& lim,
          bool structure)
      : m_r(reader), m_d(d), m_structure(structure) {
    Table(m_lines, d.lines, d, lim, kLine);
    Table(m_arcs, d.arcs, d, lim, kArc);
    Table(m_circles, d.circles, d, lim, kCircle);
    Table(m_polylines, d.polylines, d, lim, kPolyline);
    Table(m_splines, d.splines, d, lim, kSpline);
    Table(m_ellipses, d.ellipses, d, lim, kEllipse);
    Table(m_points, d.points, d, lim, kPoint);
    Table(m_polylines2d, d.polylines2d, d, lim, kPolyline2d);
    Table(m_inserts, d.inserts, d, lim, kInsert);
    Table(m_texts, d.texts, d, lim, kText);
    Table(m_hatches, d.hatches, d, lim, kHatch);
    Table(m_solids, d.solids, d, lim, kSolid);
    Table(m_leaders, d.leaders, d, lim, kLeader);
    m_side.left = lim.sideBytes;
  }

  // The classic reading of the five kinds (no structure).
  void FillLine() {
    std::int32_t index;
    CLine& rec = m_lines.First(&index);
    if (SeekWatching(k8)) SetLayer(rec.layer);
    if (SeekWatching(k10)) rec.x1 = Decimal();
    if (SeekWatching(k20)) rec.y1 = Decimal();
    if (SeekWatching(DxfKey("11"))) rec.x2 = Decimal();
    if (SeekWatching(DxfKey("21"))) rec.y2 = Decimal();
    SeeksDone();
  }
  void FillArc() {
    std::int32_t index;
    CArc& rec = m_arcs.First(&index);
    if (SeekWatching(k8)) SetLayer(rec.layer);
    if (SeekWatching(k10)) rec.cx = Decimal();
    if (SeekWatching(k20)) rec.cy = Decimal();
    if (SeekWatching(k40)) rec.radius = Decimal();
    if (SeekWatching(k50)) rec.startAngle = Decimal();
    if (SeekWatching(k51)) rec.endAngle = Decimal();
    SeeksDone();
  }
  void FillCircle() {
    std::int32_t index;
    CCircle& rec = m_circles.First(&index);
    if (SeekWatching(k8)) SetLayer(rec.layer);
    if (SeekWatching(k10)) rec.cx = Decimal();
    if (SeekWatching(k20)) rec.cy = Decimal();
    if (SeekWatching(k40)) rec.radius = Decimal();
    SeeksDone();
  }

  // The vertex loop runs as often as the file's count says, so the pairing after the
  // entity is that of the file. Every vertex is stored (0.0 where the seek found
  // nothing), past the record's capacity in the pieces after it; past the end of the
  // input a vertex beyond the first record could read nothing, so the loop stops there.
  // A count that says more than the entity holds is counted as overstated: its seeks
  // take vertices from the entities after it, into the first record as they always have,
  // but past the record's capacity a vertex that is not the entity's own makes no piece.
  // The pieces are then those that the count pass foresaw, whatever follows the entity
  // and however the file is paired.
  void FillPolyline() {
    std::int32_t index;
    CPolyLine& rec = m_polylines.First(&index);
    Watch(Extra::Polyline);
    m_bulges.Clear();
    m_vertex = -1;
    if (SeekWatching(k8)) SetLayer(rec.layer);
    std::int32_t n = 0;
    if (SeekWatching(k90)) n = DxfInteger(m_r.Cur().value);
    if (SeekWatching(k70)) rec.flags = DxfInteger(m_r.Cur().value);
    const bool closed = rec.flags == 1;  // as the paint closes it
    m_polyWriter.Begin(m_polylines, rec, index);
    bool own = true;
    for (std::int32_t i = 0; i < n; ++i) {
      if (i >= CPolyLine::kMaxVertices && m_r.AtEnd()) break;
      // A 42 before this vertex's 10 bends the segment that ends here. Bulges of
      // vertices that found no record are not kept.
      const bool kept = m_polyWriter.LastKept();
      m_vertex = kept ? i - 1 : -1;
      const bool found = SeekWatching(k10);
      const double x = found ? Decimal() : 0.0;
      Own(own, found);
      m_vertex = kept ? i : -1;
      const double y = SeekWatching(k20) ? Decimal() : 0.0;
      if (own || i < CPolyLine::kMaxVertices) m_polyWriter.Add(x, y);
    }
    m_polyWriter.Finish(closed);
    SeeksDone();
  }

  // The same for fit points; the control definition goes to the spline's first record.
  // A HELIX is its spline: what its own subclass (100 AcDbHelix) writes after the
  // spline's codes (the axis, radius, turns) is no part of the control definition.
  void FillSpline(bool helix = false) {
    CSpline& rec = m_splines.First(&m_splineIndex);
    rec.helix = helix ? 1 : 0;
    Watch(Extra::Spline);
    m_helixTail = false;
    m_control.Clear();
    if (SeekWatching(k8)) SetLayer(rec.layer);
    std::int32_t n = 0;
    if (SeekWatching(k74)) n = DxfInteger(m_r.Cur().value);
    m_splineWriter.Begin(m_splines, rec, m_splineIndex);
    bool own = true;
    for (std::int32_t i = 0; i < n; ++i) {
      if (i >= CSpline::kMaxFitPoints && m_r.AtEnd()) break;
      const bool found = SeekWatching(k11);
      const double x = found ? Decimal() : 0.0;
      Own(own, found);
      const double y = SeekWatching(k21) ? Decimal() : 0.0;
      if (own || i < CSpline::kMaxFitPoints) m_splineWriter.Add(x, y);
    }
    m_splineWriter.Finish(false);
    SeeksDone();
  }

  // With the structure the five kinds read their own pairs in any order, and take their
  // extrusion into plan: a tilted circle or arc becomes an ellipse record, a closed
  // polyline closes on bit 1 of its flags, a spline with control points and knots is
  // drawn from them (see the readers in kinds/).
  bool Structure() const { return m_structure; }
  bool ReadLine() {
    std::int32_t index;
    CLine& rec = m_lines.First(&index);
    CLinePairs c(rec);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    if (index >= 0 && c.PaperSpace()) rec.space = 2;
    return more;
  }
  template <class Pairs, class T>
  bool ReadRound(DxfTableFill<T>& table) {
    Pairs c;
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    std::int32_t index;
    if (c.Ellipse()) {
      CEllipse& rec = m_ellipses.First(&index);
      c.Put(rec);
      if (index >= 0 && c.PaperSpace()) rec.space = 2;
    } else {
      T& rec = table.First(&index);
      c.Put(rec);
      if (index >= 0 && c.PaperSpace()) rec.space = 2;
    }
    return more;
  }
  bool ReadCircle() { return ReadRound<CCirclePairs>(m_circles); }
  bool ReadArc() { return ReadRound<CArcPairs>(m_arcs); }
  // The points a table can still take for one entity: its first record (or the spare
  // when the table is full) and every record left, each after the first adding one
  // fewer than it holds.
  template <class T>
  static std::int64_t Room(const DxfTableFill<T>& t) {
    const std::int64_t cap = DxfPointsOf<T>::kCap;
    const std::int64_t left = std::max<std::int64_t>(0, t.size - *t.count);
    return cap + std::max<std::int64_t>(0, left - 1) * (cap - 1);
  }

  bool ReadLwPolyline() {
    CLwPolylinePairs c(m_lw, Room(m_polylines));
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    if (c.Overstated()) ++m_overstated;
    std::int32_t index;
    CPolyLine& rec = m_polylines.First(&index);
    rec.layer = std::move(c.Layer());
    rec.flags = c.Closed() ? 1 : 0;  // the one value the paint closes
    m_polyWriter.Begin(m_polylines, rec, index);
    m_bulges.Clear();
    for (std::size_t i = 0; i < m_lw.x.size(); ++i) {
      m_polyWriter.Add(m_lw.x[i], m_lw.y[i]);
      if (m_polyWriter.LastKept()) m_bulges.Set(static_cast<std::int64_t>(i), m_lw.bulge[i]);
    }
    for (std::int64_t i = 0; i < m_lw.beyond; ++i) m_polyWriter.Add(0.0, 0.0);  // no record
    m_polyWriter.Finish(c.Closed());
    m_bulges.Assign(m_polyWriter, *m_d.polylineBulges, m_side);
    if (c.PaperSpace())
      for (const auto& piece : m_polyWriter.Kept()) m_polylines.recs[piece.index].space = 2;
    return more;
  }
  bool ReadSpline() {
    CSplinePairs c(m_fit, m_control, Room(m_splines));
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    CSpline& rec = m_splines.First(&m_splineIndex);
    rec.layer = std::move(c.Layer());
    m_splineWriter.Begin(m_splines, rec, m_splineIndex);
    for (std::size_t i = 0; i < m_fit.x.size(); ++i) m_splineWriter.Add(m_fit.x[i], m_fit.y[i]);
    for (std::int64_t i = 0; i < m_fit.beyond; ++i) m_splineWriter.Add(0.0, 0.0);  // no record
    m_splineWriter.Finish(false);
    m_control.Store(m_splineIndex, m_splines.size, *m_d.splineControls, m_side);
    if (c.PaperSpace())
      for (const auto& piece : m_splineWriter.Kept()) m_splines.recs[piece.index].space = 2;
    return more;
  }

  // A polyline's or spline's extra fields are still wanted: the main loop hands over
  // each pair it reads (Observe), and the next code-0 pair ends it (Finish).
  bool Pending() const { return m_pending != Extra::None; }
  void Observe(const DxfPair& p) {
    if (m_pending == Extra::Polyline && p.code == k10) m_vertex = -1;  // a vertex not read
    See(p);
  }
  void Finish() {
    if (m_pending == Extra::Polyline)
      m_bulges.Assign(m_polyWriter, *m_d.polylineBulges, m_side);
    else if (m_pending == Extra::Spline)
      m_control.Store(m_splineIndex, m_splines.size, *m_d.splineControls, m_side);
    m_pending = Extra::None;
    m_watching = false;
  }

  // The further kinds. Each returns false when the input ended inside the entity, true
  // when it stopped at the next code-0 pair (the current pair, not yet looked at).
  bool ReadEllipse() {
    std::int32_t index;
    CEllipse& rec = m_ellipses.First(&index);
    CExtrusion ex;
    double majorZ = 0.0;
    unsigned seen = 0;
    const bool more = OwnPairs([&](const DxfPair& p) {
      switch (p.code) {
        case k8:
          if (Once(seen, 1)) SetLayer(rec.layer);
          break;
        case k10:
          if (Once(seen, 2)) rec.cx = Decimal();
          break;
        case k20:
          if (Once(seen, 4)) rec.cy = Decimal();
          break;
        case k11:
          if (Once(seen, 8)) rec.majorX = Decimal();
          break;
        case k21:
          if (Once(seen, 16)) rec.majorY = Decimal();
          break;
        case k40:
          if (Once(seen, 32)) rec.ratio = Decimal();
          break;
        case k41:
          if (Once(seen, 64)) rec.startParam = Decimal();
          break;
        case k42:
          if (Once(seen, 128)) rec.endParam = Decimal();
          break;
        case k31:
          if (Once(seen, 256)) majorZ = Decimal();
          break;
        default:
          Extrusion(p, ex, seen);
          Paper(p, rec.space, seen);
          break;
      }
    });
    if (ex.Mirrored()) {
      // Seen from above, the parameter runs the other way: t becomes -t.
      const double s = rec.startParam;
      rec.startParam = kTwoPi - rec.endParam;
      rec.endParam = kTwoPi - s;
    } else if (const dxf_kinds::CPlanOfOcs plan(ex.x, ex.y, ex.z);
               plan.Which() == dxf_kinds::CPlanOfOcs::kTilted) {
      // Centre and major axis are in world coordinates; the minor axis is the normal
      // times the major one, times the ratio. In plan both are conjugate radii.
      const double mx = rec.majorX, my = rec.majorY, r = rec.ratio;
      const double vx = r * (plan.Ny() * majorZ - plan.Nz() * my);
      const double vy = r * (plan.Nz() * mx - plan.Nx() * majorZ);
      dxf_kinds::PlanEllipse(rec.cx, rec.cy, mx, my, vx, vy, rec.startParam, rec.endParam, rec);
    }
    return more;
  }

  bool ReadPoint() {
    std::int32_t index;
    CPointEntity& rec = m_points.First(&index);
    unsigned seen = 0;
    return OwnPairs([&](const DxfPair& p) {
      switch (p.code) {
        case k8:
          if (Once(seen, 1)) SetLayer(rec.layer);
          break;
        case k10:
          if (Once(seen, 2)) rec.x = Decimal();
          break;
        case k20:
          if (Once(seen, 4)) rec.y = Decimal();
          break;
        default:
          Paper(p, rec.space, seen);
          break;
      }
    });
  }

  // POLYLINE: its own pairs give the layer and the flags; its VERTEX entities the
  // points. It ends at SEQEND, or at the next entity that is no VERTEX.
  bool ReadPolylineHead() {
    EndPolyline2d();
    std::string layer = "0";
    std::int32_t flags = 0;
    double elevation = 0.0;
    std::int64_t meshM = 0, meshN = 0;
    CExtrusion ex;
    BYTE space = 0;
    unsigned seen = 0;
    const bool more = OwnPairs([&](const DxfPair& p) {
      switch (p.code) {
        case k8:
          if (Once(seen, 1)) SetLayer(layer);
          break;
        case k70:
          if (Once(seen, 2)) flags = DxfInteger(p.value);
          break;
        case k30:
          if (Once(seen, 4)) elevation = Decimal();
          break;
        case k71:
          if (Once(seen, 16)) meshM = DxfInteger(p.value);
          break;
        case k72:
          if (Once(seen, 32)) meshN = DxfInteger(p.value);
          break;
        default:
          Extrusion(p, ex, seen);
          Paper(p, space, seen);
          break;
      }
    });
    m_polyOpen = true;
    m_p2Space = space;
    m_meshMode = (flags & 64) ? MeshMode::Polyface : (flags & 16) ? MeshMode::Mesh : MeshMode::None;
    if (m_meshMode != MeshMode::None) {
      m_meshLayer = std::move(layer);
      m_meshFlags = flags;
      m_meshM = meshM;
      m_meshN = meshN;
      m_meshX.clear();
      m_meshY.clear();
      return more;
    }
    std::int32_t index;
    CPolyline2D& rec = m_polylines2d.First(&index);
    rec.layer = std::move(layer);
    rec.flags = flags;
    m_p2Closed = (flags & 1) != 0;
    // A 3-D polyline's vertices are in world coordinates.
    const bool world = (flags & 8) != 0;
    m_p2Mirrored = ex.Mirrored() && !world;
    m_p2Plan = world ? dxf_kinds::CPlanOfOcs() : dxf_kinds::CPlanOfOcs(ex.x, ex.y, ex.z);
    m_p2Elevation = world ? 0.0 : elevation;
    m_p2Writer.Begin(m_polylines2d, rec, index);
    m_p2Bulges.Clear();
    return more;
  }

  // A VERTEX outside a polyline is passed over. Frame points of a spline-fit polyline
  // (70 bit 16) are not on the curve and are left out, as CAD programs do.
  bool ReadVertex() {
    double x = 0.0, y = 0.0, bulge = 0.0;
    std::int32_t flags = 0;
    std::int64_t faceIndex[4] = {0, 0, 0, 0};
    unsigned seen = 0;
    const bool keep = m_polyOpen;
    const bool more = OwnPairs([&](const DxfPair& p) {
      if (!keep) return;
      if (m_meshMode == MeshMode::Polyface) {
        const int k = p.code == k71   ? 0
                      : p.code == k72 ? 1
                      : p.code == k73 ? 2
                      : p.code == k74 ? 3
                                      : -1;
        if (k >= 0 && Once(seen, 16u << k)) faceIndex[k] = DxfInteger(p.value);
      }
      switch (p.code) {
        case k10:
          if (Once(seen, 1)) x = Decimal();
          break;
        case k20:
          if (Once(seen, 2)) y = Decimal();
          break;
        case k42:
          if (Once(seen, 4)) bulge = Decimal();
          break;
        case k70:
          if (Once(seen, 8)) flags = DxfInteger(p.value);
          break;
        default:
          break;
      }
    });
    if (keep && m_meshMode == MeshMode::Polyface) {
      dxf_mesh::CFace face;
      if ((flags & 128) && (flags & 64)) {
        m_meshX.push_back(x);
        m_meshY.push_back(y);
      } else if ((flags & 128) &&
                 dxf_mesh::PolyfaceFace(faceIndex, static_cast<std::int64_t>(m_meshX.size()),
                                        &face)) {
        MeshFace(face);
      }
      return more;
    }
    if (!keep || (flags & 16)) return more;
    if (m_meshMode == MeshMode::Mesh) {
      m_meshX.push_back(x);
      m_meshY.push_back(y);
      return more;
    }
    if (m_p2Mirrored) {
      x = -x;
      bulge = -bulge;
    } else if (m_p2Plan.Which() == dxf_kinds::CPlanOfOcs::kTilted) {
      // Each vertex into plan; a bulge keeps its circle (an approximation of the
      // elliptic arc it is in plan), turned the other way where the plan turns over.
      const double px = m_p2Plan.X(x, y, m_p2Elevation), py = m_p2Plan.Y(x, y, m_p2Elevation);
      x = px;
      y = py;
      if (m_p2Plan.Flips()) bulge = -bulge;
    }
    const std::int64_t i = m_p2Writer.Points();
    m_p2Writer.Add(x, y);
    if (m_p2Writer.LastKept()) m_p2Bulges.Set(i, bulge);
    return more;
  }

  void EndPolyline2d() {
    if (!m_polyOpen) return;
    m_polyOpen = false;
    if (m_meshMode != MeshMode::None) {
      const auto vertices = static_cast<std::int64_t>(m_meshX.size());
      if (m_meshMode == MeshMode::Mesh && dxf_mesh::MeshFits(m_meshM, m_meshN, vertices))
        dxf_mesh::ForEachMeshFace(m_meshM, m_meshN, m_meshFlags,
                                  [&](const dxf_mesh::CFace& f) { MeshFace(f); });
      m_meshMode = MeshMode::None;
      std::vector<double>().swap(m_meshX);
      std::vector<double>().swap(m_meshY);
      return;
    }
    m_p2Writer.Finish(m_p2Closed);
    m_p2Bulges.Assign(m_p2Writer, *m_d.polyline2dBulges, m_side);
    if (m_p2Space)  // every piece of a paper-space polyline
      for (const auto& piece : m_p2Writer.Kept()) m_polylines2d.recs[piece.index].space = m_p2Space;
  }

  // MLINE: one old-style polyline per element, and the caps (see MLines.h). Its pairs
  // come vertex by vertex: 11/21, 12/22, 13/23, then per element 74 and its 41s.
  bool ReadMLine() {
    std::string layer = "0", style, handle;
    double scale = 1.0;
    std::int32_t justification = 0, flags = 0, written = 0;
    BYTE space = 0;
    std::vector<dxf_mline::CVertex>& vs = m_mlineVertices;
    vs.clear();
    std::int32_t paramsLeft = 0;  // of the current element's 74
    bool firstParam = false;
    unsigned seen = 0;
    const bool more = OwnPairs([&](const DxfPair& p) {
      dxf_mline::CVertex* v = vs.empty() ? nullptr : &vs.back();
      switch (p.code) {
        case k8:
          if (Once(seen, 1)) SetLayer(layer);
          break;
        case k2:
          if (Once(seen, 2)) style.assign(p.value.substr(0, 255));
          break;
        case k340:
          if (Once(seen, 64)) handle.assign(p.value.substr(0, 16));
          break;
        case k40:
          if (Once(seen, 4)) scale = Decimal();
          break;
        case k70:
          if (Once(seen, 8)) justification = DxfInteger(p.value);
          break;
        case k71:
          if (Once(seen, 16)) flags = DxfInteger(p.value);
          break;
        case k73:
          if (Once(seen, 32)) written = DxfInteger(p.value);
          break;
        case k11:
          vs.emplace_back();
          vs.back().x = Decimal();
          break;
        case k21:
          if (v) v->y = Decimal();
          break;
        case k12:
          if (v) v->dx = Decimal();
          break;
        case k22:
          if (v) v->dy = Decimal();
          break;
        case k13:
          if (v) v->mx = Decimal();
          break;
        case k23:
          if (v) v->my = Decimal();
          break;
        case k74:
          paramsLeft = DxfInteger(p.value);
          firstParam = true;
          if (v && paramsLeft <= 0 && v->params.size() < CMLineStyle::kMaxElements)
            v->params.push_back(0.0);  // an element without parameters: on the miter's root
          break;
        case k41:
          if (v && paramsLeft > 0) {
            if (firstParam && v->params.size() < CMLineStyle::kMaxElements)
              v->params.push_back(Decimal());
            firstParam = false;
            --paramsLeft;
          }
          break;
        default:
          Paper(p, space, seen);
          break;
      }
    });
    const std::int32_t elements = dxf_mline::Elements(written);
    const CMLineStyle* found = dxf_mline::FindStyle(m_d.mlineStyles, handle, style);
    const CMLineStyle* st =
        found && found->offsets.size() == static_cast<std::size_t>(elements) ? found : nullptr;
    const bool closed = dxf_mline::Closed(flags);
    auto record = [&](BYTE source) -> CPolyline2D& {
      std::int32_t index;
      CPolyline2D& rec = m_polylines2d.First(&index);
      rec.layer = layer;
      rec.flags = closed && source == CPolyline2D::kMLineElement ? 1 : 0;
      rec.source = source;
      m_p2Writer.Begin(m_polylines2d, rec, index);
      return rec;
    };
    auto finish = [&](bool close) {
      m_p2Writer.Finish(close);
      if (space)
        for (const auto& piece : m_p2Writer.Kept()) m_polylines2d.recs[piece.index].space = space;
    };
    for (std::int32_t j = 0; j < elements; ++j) {
      record(CPolyline2D::kMLineElement);
      dxf_mline::ForEachElementPoint(vs, static_cast<std::size_t>(j), st, justification, scale,
                                     [&](double x, double y) { m_p2Writer.Add(x, y); });
      finish(closed);
    }
    for (int end = 0; end < dxf_mline::CapRecords(flags, elements); ++end) {
      record(CPolyline2D::kMLineCap);
      m_p2Bulges.Clear();
      const bool square = found && (found->flags & (end == 0 ? 16 : 256)) != 0;
      const bool round = found && (found->flags & (end == 0 ? 64 : 1024)) != 0;
      const bool wanted = (square || round) && (flags & (end == 0 ? 4 : 8)) == 0;
      std::size_t lo = 0, hi = 0;
      if (wanted && !vs.empty()) {
        const dxf_mline::CVertex& v = end == 0 ? vs.front() : vs.back();
        if (dxf_mline::Outermost(st, v, static_cast<std::size_t>(elements), &lo, &hi)) {
          for (const std::size_t j : {lo, hi}) {
            const double d = dxf_mline::AlongMiter(v, j, st, justification, scale);
            m_p2Writer.Add(v.x + v.mx * d, v.y + v.my * d);
          }
          // A round cap: the half circle from the right-hand element to the left-hand
          // one, behind the start or beyond the end.
          if (round && !square && m_p2Writer.LastKept()) m_p2Bulges.Set(0, end == 0 ? -1.0 : 1.0);
        }
      }
      finish(false);
      m_p2Bulges.Assign(m_p2Writer, *m_d.polyline2dBulges, m_side);
    }
    if (vs.capacity() > 4096) std::vector<dxf_mline::CVertex>().swap(vs);
    return more;
  }

  // A face of the open mesh, over its vertices read so far, into the solids' table.
  void MeshFace(const dxf_mesh::CFace& f) {
    std::int32_t index;
    CSolid& rec = m_solids.First(&index);
    rec.kind = CSolid::kMeshFace;
    rec.hidden = f.hidden;
    rec.hasFourth = true;
    for (int k = 0; k < 4; ++k) {
      const auto c = static_cast<std::size_t>(f.corner[k]);
      rec.x[k] = m_meshX[c];
      rec.y[k] = m_meshY[c];
    }
    if (index < 0) return;
    rec.layer = m_meshLayer;
    rec.space = m_p2Space;
    if (!m_side.Take(dxf_kinds::HeapBytes(rec.layer))) LetGo(rec);
  }

  // The kinds of a real CAD drawing, each through its pair consumer.
  bool ReadInsert(CInsert::Kind kind) {
    std::int32_t index;
    CInsert& rec = m_inserts.First(&index);
    CInsertPairs c(rec, kind);
    // A dimension's points and text, for one that turns out to have no block.
    const bool dim = m_structure && kind == CInsert::kDimension && index >= 0;
    CDimensionData data;
    CDimensionPairs dc(data);
    // An image's frame, a multileader's context data.
    const bool image = m_structure && kind == CInsert::kImage && index >= 0;
    const bool mleader = m_structure && kind == CInsert::kMultiLeader && index >= 0;
    CImageData imageData;
    CImagePairs ic(imageData);
    CMLeaderData mleaderData;
    CMLeaderPairs mc(mleaderData);
    bool seen66 = false, attribs = false;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      if (dim) dc.Take(p);
      if (image) ic.Take(p);
      if (mleader) mc.Take(p);
      if (kind == CInsert::kReference && p.code == k66 && !seen66) {
        seen66 = true;
        attribs = DxfInteger(p.value) == 1;
      }
    });
    c.End();
    Keep(rec, c, index);
    if (dim) {
      data.insert = index;
      if (m_side.Take(static_cast<std::int64_t>(sizeof data) + dc.Bytes()))
        m_d.structure->dims.push_back(std::move(data));
    }
    if (image) {
      imageData.insert = index;
      if (m_side.Take(static_cast<std::int64_t>(sizeof imageData)))
        m_d.structure->images.push_back(imageData);
    }
    if (mleader) {
      mleaderData.insert = index;
      if (mc.Cut()) ++m_cut;
      if (m_side.Take(static_cast<std::int64_t>(sizeof mleaderData) + mc.Bytes()))
        m_d.structure->mleaders.push_back(std::move(mleaderData));
    }
    m_attribsOpen = attribs;  // its ATTRIBs follow, up to SEQEND
    return more;
  }
  bool ReadText(CText::Kind kind) {
    std::int32_t index;
    CText& rec = m_texts.First(&index);
    CTextPairs c(rec, kind);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    if (index >= 0 && c.TextCut()) ++m_textsCut;
    Keep(rec, c, index);
    return more;
  }
  bool ReadHatch() {
    std::int32_t index;
    CHatch& rec = m_hatches.First(&index);
    CHatchPairs c(rec);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    Keep(rec, c, index);
    return more;
  }
  bool ReadSolid(CSolid::Kind kind) {
    std::int32_t index;
    CSolid& rec = m_solids.First(&index);
    CSolidPairs c(rec, kind);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    Keep(rec, c, index);
    return more;
  }
  bool ReadLeader() {
    std::int32_t index;
    CLeader& rec = m_leaders.First(&index);
    CLeaderPairs c(rec);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    Keep(rec, c, index);
    return more;
  }

  // The attributes after an INSERT with 66 = 1 end at SEQEND or at the next entity
  // that is no ATTRIB.
  bool AttribsOpen() const { return m_attribsOpen; }
  void EndAttribs() { m_attribsOpen = false; }

  // The structure: each SECTION, ENDSEC, BLOCK and ENDBLK the main loop comes to, with
  // the tables' counts there (a BLOCK with its own pairs), and the STYLE entries.
  void Mark(DxfStructMark::Type type) {
    DxfStructMark m;
    m.type = type;
    MarkCounts(m);
    if (m_side.Take(static_cast<std::int64_t>(sizeof m))) m_d.structure->marks.push_back(m);
  }
  bool ReadBlock() {
    DxfStructMark m;
    m.type = DxfStructMark::kBlock;
    MarkCounts(m);
    CBlockPairs c(m.def);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    if (c.LeftOut() > 0) ++m_cut;
    if (m_side.Take(static_cast<std::int64_t>(sizeof m) + c.Bytes()))
      m_d.structure->marks.push_back(std::move(m));
    return more;
  }
  bool ReadDimStyle() {
    CDimStyle style;
    CDimStylePairs c(style);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    if (m_side.Take(static_cast<std::int64_t>(sizeof style) + c.Bytes()))
      m_d.structure->dimStyles.push_back(std::move(style));
    return more;
  }
  bool ReadStyle() {
    CTextStyle style;
    CStylePairs c(style);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    if (c.LeftOut() > 0) ++m_cut;
    if (m_side.Take(static_cast<std::int64_t>(sizeof style) + c.Bytes()))
      m_d.structure->styles.push_back(std::move(style));
    return more;
  }

  void Done(DxfFillResult& out) {
    out.extraLeftOut[kPolyline] = m_polylines.extraLeftOut;
    out.extraLeftOut[kSpline] = m_splines.extraLeftOut;
    out.extraLeftOut[kPolyline2d] = m_polylines2d.extraLeftOut;
    out.curveDataLeftOut = m_side.recordsLeftOut;
    out.recordsCut = m_cut;
    out.textsCut = m_textsCut;
    out.countsOverstated = m_overstated;
    // Side tables are empty or have one entry per record.
    if (!m_d.polylineBulges->empty()) m_d.polylineBulges->resize(*m_d.counts[kPolyline]);
    if (!m_d.polyline2dBulges->empty()) m_d.polyline2dBulges->resize(*m_d.counts[kPolyline2d]);
    if (!m_d.splineControls->empty()) m_d.splineControls->resize(*m_d.counts[kSpline]);
  }

  // A part: whether it wanted more records than its stretches hold, and what the side
  // budget gave.
  bool AnyFull() const {
    return m_lines.full || m_arcs.full || m_circles.full || m_polylines.full || m_splines.full ||
           m_ellipses.full || m_points.full || m_polylines2d.full || m_inserts.full ||
           m_texts.full || m_hatches.full || m_solids.full || m_leaders.full;
  }
  const DxfSideBudget& Side() const { return m_side; }

 private:
  enum class Extra { None, Polyline, Spline };

  void MarkCounts(DxfStructMark& m) const {
    for (int k = 0; k < kTables; ++k) m.def.first[k] = *m_d.counts[k];
  }

  // A record of a further kind as its consumer left it: paper space, and its strings
  // and vectors charged to the side budget. Where the budget has no room for them they
  // are let go (the record keeps its numbers), and the record counts as one whose data
  // was left out; one whose consumer had to leave some of its pairs out counts as cut.
  template <class T, class Pairs>
  void Keep(T& rec, const Pairs& c, std::int32_t index) {
    if (index < 0) return;  // the spare of a full table
    if (m_structure && c.PaperSpace()) rec.space = 2;
    if (c.LeftOut() > 0) ++m_cut;
    if (!m_side.Take(c.Bytes())) LetGo(rec);
  }
  static void LetGo(CInsert& r) {
    std::string().swap(r.block);
    std::string("0").swap(r.layer);
  }
  static void LetGo(CText& r) {
    std::string().swap(r.text);
    std::string().swap(r.attdefValue);
    std::string().swap(r.style);
    std::string("0").swap(r.layer);
  }
  static void LetGo(CHatch& r) {
    std::vector<CHatchPath>().swap(r.paths);
    std::string().swap(r.pattern);
    std::string("0").swap(r.layer);
  }
  static void LetGo(CSolid& r) { std::string("0").swap(r.layer); }
  static void LetGo(CLeader& r) {
    std::vector<double>().swap(r.vx);
    std::vector<double>().swap(r.vy);
    std::string("0").swap(r.layer);
  }

  template <class T>
  static void Table(DxfTableFill<T>& t, T* recs, const DxfFillTarget& d, const DxfFillLimits& lim,
                    DxfEntity e) {
    t.recs = recs;
    t.count = d.counts[e];
    t.size = lim.sizes[e];
    t.cut = lim.cut[e];
    t.construct = d.construct;
  }

  static bool Once(unsigned& seen, unsigned bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
  }

  // With the structure: 67 = 1 puts an entity in paper space (the first 67 counts).
  void Paper(const DxfPair& p, BYTE& space, unsigned& seen) const {
    if (m_structure && p.code == k67 && Once(seen, 1u << 23))
      space = DxfInteger(p.value) == 1 ? 2 : 0;
  }

  void Extrusion(const DxfPair& p, CExtrusion& ex, unsigned& seen) {
    if (p.code == k210 && Once(seen, 1u << 20)) ex.x = Decimal();
    if (p.code == k220 && Once(seen, 1u << 21)) ex.y = Decimal();
    if (p.code == k230 && Once(seen, 1u << 22)) ex.z = Decimal();
  }

  template <class Fn>
  bool OwnPairs(Fn fn) {
    while (m_r.Read()) {
      if (m_r.Cur().code == kCode0) return true;
      fn(m_r.Cur());
    }
    return false;
  }

  bool Seek(DxfCodeKey code) {
    while (m_r.Cur().code != code && !m_r.AtEnd()) m_r.Read();
    return m_r.Cur().code == code;
  }
  // A seek that hands the pairs it passes over to See, while they belong to the entity.
  bool SeekWatching(DxfCodeKey code) {
    while (m_r.Cur().code != code) {
      if (!m_r.Read()) break;
      if (m_watching) See(m_r.Cur());
    }
    return m_r.Cur().code == code;
  }

  // After the seek for a vertex's first code: the vertices are still the entity's own
  // while that seek found its code before the entity's end. The first one that is not
  // counts the entity's count as overstated.
  void Own(bool& own, bool found) {
    if (!own || (found && m_watching)) return;
    own = false;
    ++m_overstated;
  }

  void Watch(Extra what) {
    m_pending = what;
    m_watching = true;
  }
  void SeeksDone() {
    if (!m_watching) Finish();  // a seek ran past the entity's end: nothing more is its own
  }

  void See(const DxfPair& p) {
    if (p.code == kCode0) {
      m_watching = false;
      return;
    }
    if (m_pending == Extra::Polyline) {
      if (p.code == k42) m_bulges.Set(m_vertex, Decimal(p));
      return;
    }
    if (p.code == k100 && p.value == "AcDbHelix") m_helixTail = true;
    if (m_helixTail) return;
    switch (p.code) {
      case k70:
        m_control.Flags(DxfInteger(p.value));
        break;
      case k71:
        m_control.Degree(DxfInteger(p.value));
        break;
      case k40:
        m_control.Knot(Decimal(p));
        break;
      case k41:
        m_control.Weight(Decimal(p));
        break;
      case k10:
        m_control.X(Decimal(p));
        break;
      case k20:
        m_control.Y(Decimal(p));
        break;
      default:
        break;
    }
  }

  // Values lie in the reader's padded buffers.
  static double Decimal(const DxfPair& p) {
    return DxfDecimalPadded(p.value.data(), p.value.size());
  }
  double Decimal() const { return Decimal(m_r.Cur()); }
  void SetLayer(std::string& layer) const {
    const std::string_view v = m_r.Cur().value;
    layer.assign(v.data(), std::min(v.size(), kMaxLayerName));
  }

  CDxfPairReader<P>& m_r;
  const DxfFillTarget m_d;
  DxfTableFill<CLine> m_lines;
  DxfTableFill<CArc> m_arcs;
  DxfTableFill<CCircle> m_circles;
  DxfTableFill<CPolyLine> m_polylines;
  DxfTableFill<CSpline> m_splines;
  DxfTableFill<CEllipse> m_ellipses;
  DxfTableFill<CPointEntity> m_points;
  DxfTableFill<CPolyline2D> m_polylines2d;
  DxfTableFill<CInsert> m_inserts;
  DxfTableFill<CText> m_texts;
  DxfTableFill<CHatch> m_hatches;
  DxfTableFill<CSolid> m_solids;
  DxfTableFill<CLeader> m_leaders;
  DxfSideBudget m_side;
  const bool m_structure;
  bool m_attribsOpen = false;
  std::int64_t m_cut = 0;  // records whose consumer left some of their pairs out
  std::int64_t m_textsCut = 0;    // texts whose string was cut at an item's 64 KiB
  std::int64_t m_overstated = 0;  // polylines and splines whose count said more than they hold

  Extra m_pending = Extra::None;
  bool m_watching = false;
  std::int64_t m_vertex = -1;  // the vertex a 42 now belongs to
  CDxfBulges m_bulges;
  CDxfPieceWriter<CPolyLine> m_polyWriter;
  std::int32_t m_splineIndex = -1;
  CDxfSplineControl m_control;
  CDxfPieceWriter<CSpline> m_splineWriter;
  DxfLwVertices m_lw;  // the own reading's vertices and fit points, kept from one to the next
  DxfFitPoints m_fit;
  bool m_helixTail = false;  // past a HELIX's spline codes

  bool m_polyOpen = false;
  bool m_p2Closed = false;
  bool m_p2Mirrored = false;
  dxf_kinds::CPlanOfOcs m_p2Plan;
  double m_p2Elevation = 0.0;
  BYTE m_p2Space = 0;
  CDxfPieceWriter<CPolyline2D> m_p2Writer;
  CDxfBulges m_p2Bulges;
  // A polygon or polyface mesh: its head and its vertices so far.
  enum class MeshMode { None, Mesh, Polyface };
  MeshMode m_meshMode = MeshMode::None;
  std::string m_meshLayer;
  std::int32_t m_meshFlags = 0;
  std::int64_t m_meshM = 0, m_meshN = 0;
  std::vector<double> m_meshX, m_meshY;
  std::vector<dxf_mline::CVertex> m_mlineVertices;  // the MLINE being read
};

// The kind of reference record an entity of the references' table reads into.
inline CInsert::Kind ReferenceKindOf(DxfEntity e) {
  switch (e) {
    case kDimension:
      return CInsert::kDimension;
    case kAcadTable:
      return CInsert::kTable;
    case kXline:
      return CInsert::kXline;
    case kRay:
      return CInsert::kRay;
    case kImage:
      return CInsert::kImage;
    case kMLeader:
      return CInsert::kMultiLeader;
    case kArcDimension:
      return CInsert::kArcDimension;
    case kLargeRadialDimension:
      return CInsert::kLargeRadialDimension;
    default:
      return CInsert::kReference;
  }
}

// The main loop of pass 2: every pair it reads is an entity start or passed over; the
// seeks inside an entity read on by themselves. With kPart it stops at the first "0"
// pair at or past `stop` (returns true when that is the pair at `stop` itself).
template <DxfPairing P, bool kPart>
bool FillLoop(CDxfPairReader<P>& reader, CFiller<P>& f, std::uint64_t mask, std::int64_t stop,
              bool atStart = true) {
  bool landed = false;
  bool more = reader.Read();
  if constexpr (kPart) {
    // A part must begin with a "0" pair that is no VERTEX, as the file had it in pass 1.
    if (!atStart && !(more && reader.Cur().code == kCode0 && DxfPartMayBeginAt(reader.Cur().value)))
      return false;
  }
  while (more) {
    const DxfPair& cur = reader.Cur();
    if constexpr (kPart) {
      if (cur.code == kCode0 && stop >= 0) {
        const std::int64_t at = reader.CurOffset();
        if (at >= stop) {
          landed = at == stop && DxfPartMayBeginAt(cur.value);
          break;
        }
      }
    }
    if (f.Pending()) {
      if (cur.code == kCode0)
        f.Finish();
      else
        f.Observe(cur);
    }
    DxfEntity e = EntityOf(cur, mask);
    if (e == kAttrib && !f.AttribsOpen()) e = kNoEntity;  // not after a reference: passed over
    if (cur.code == kCode0 && e != kAttrib) f.EndAttribs();
    switch (e) {
      case kNoEntity:
        if (cur.code == kCode0) f.EndPolyline2d();
        break;
      case kLine:
        f.EndPolyline2d();
        if (f.Structure()) {
          more = f.ReadLine();
          continue;
        }
        f.FillLine();
        break;
      case kPolyline:
        f.EndPolyline2d();
        if (f.Structure()) {
          more = f.ReadLwPolyline();
          continue;
        }
        f.FillPolyline();
        break;
      case kCircle:
        f.EndPolyline2d();
        if (f.Structure()) {
          more = f.ReadCircle();
          continue;
        }
        f.FillCircle();
        break;
      case kArc:
        f.EndPolyline2d();
        if (f.Structure()) {
          more = f.ReadArc();
          continue;
        }
        f.FillArc();
        break;
      case kSpline:
      case kHelix:
        f.EndPolyline2d();
        if (f.Structure() && e == kSpline) {
          more = f.ReadSpline();
          continue;
        }
        f.FillSpline(e == kHelix);
        break;
      case kEllipse:
        f.EndPolyline2d();
        more = f.ReadEllipse();
        continue;
      case kPoint:
        f.EndPolyline2d();
        more = f.ReadPoint();
        continue;
      case kPolyline2d:
        more = f.ReadPolylineHead();
        continue;
      case kVertex:
        more = f.ReadVertex();
        continue;
      case kSeqend:
        f.EndPolyline2d();
        break;
      case kInsert:
      case kDimension:
      case kAcadTable:
      case kXline:
      case kRay:
      case kImage:
      case kMLeader:
      case kArcDimension:
      case kLargeRadialDimension:
        f.EndPolyline2d();
        more = f.ReadInsert(ReferenceKindOf(e));
        continue;
      case kText:
      case kMText:
      case kAttrib:
      case kAttdef:
        f.EndPolyline2d();
        more = f.ReadText(e == kText     ? CText::kText
                          : e == kMText  ? CText::kMText
                          : e == kAttdef ? CText::kAttdef
                                         : CText::kAttrib);
        continue;
      case kHatch:
        f.EndPolyline2d();
        more = f.ReadHatch();
        continue;
      case kSolid:
      case kTrace:
      case k3dFace:
        f.EndPolyline2d();
        more = f.ReadSolid(e == kSolid   ? CSolid::kSolid
                           : e == kTrace ? CSolid::kTrace
                                         : CSolid::k3dFace);
        continue;
      case kLeader:
        f.EndPolyline2d();
        more = f.ReadLeader();
        continue;
      // The structure: an old-style polyline ends before the counts are taken.
      case kSection:
        f.EndPolyline2d();
        f.Mark(DxfStructMark::kSection);
        break;
      case kEndsec:
        f.EndPolyline2d();
        f.Mark(DxfStructMark::kEndsec);
        break;
      case kBlock:
        f.EndPolyline2d();
        more = f.ReadBlock();
        continue;
      case kEndblk:
        f.EndPolyline2d();
        f.Mark(DxfStructMark::kEndblk);
        break;
      case kStyle:
        f.EndPolyline2d();
        more = f.ReadStyle();
        continue;
      case kDimStyle:
        f.EndPolyline2d();
        more = f.ReadDimStyle();
        continue;
      case kMLine:
        f.EndPolyline2d();
        more = f.ReadMLine();
        continue;
      case kMLineStyle:  // read by pass 1
        f.EndPolyline2d();
        break;
    }
    more = reader.Read();
  }
  // Coming to the next "0" pair (or the end) ends what the entity before it left open.
  if (f.Pending()) f.Finish();
  f.EndPolyline2d();
  return landed || (stop < 0 && !more);
}

template <DxfPairing P>
DxfPassEnd FillPass(const char* path, CDxf& d, const DxfFillLimits& limits,
                    const std::function<bool(std::int64_t)>* progress, DxfFillResult& out) {
  CDxfPairReader<P> reader;
  if (!reader.Open(path)) return DxfPassEnd::NotOpened;
  reader.SetProgress(progress);
  d.opened = 1;
  DxfFillTarget t;
  t.lines = d.lines;
  t.arcs = d.arcs;
  t.circles = d.circles;
  t.polylines = d.polylines;
  t.splines = d.splines;
  t.ellipses = d.ellipses;
  t.points = d.points;
  t.polylines2d = d.polylines2d;
  t.inserts = d.inserts;
  t.texts = d.texts;
  t.hatches = d.hatches;
  t.solids = d.solids;
  t.leaders = d.leaders;
  t.counts[kLine] = &d.lineCount;
  t.counts[kArc] = &d.arcCount;
  t.counts[kCircle] = &d.circleCount;
  t.counts[kPolyline] = &d.polylineCount;
  t.counts[kSpline] = &d.splineCount;
  t.counts[kEllipse] = &d.ellipseCount;
  t.counts[kPoint] = &d.pointCount;
  t.counts[kPolyline2d] = &d.polyline2dCount;
  t.counts[kInsert] = &d.insertCount;
  t.counts[kText] = &d.textCount;
  t.counts[kHatch] = &d.hatchCount;
  t.counts[kSolid] = &d.solidCount;
  t.counts[kLeader] = &d.leaderCount;
  t.polylineBulges = &d.polylineBulges;
  t.polyline2dBulges = &d.polyline2dBulges;
  t.splineControls = &d.splineControls;
  t.structure = &out.structure;
  t.mlineStyles = &d.mlineStyles;
  CFiller<P> f(reader, t, limits, DxfReadsStructure(d.kinds));
  FillLoop<P, false>(reader, f, EntityMask(d.kinds), -1);
  f.Done(out);
  if (reader.Cancelled() || (progress && !(*progress)(reader.BytesRead())))
    return DxfPassEnd::Cancelled;
  return DxfPassEnd::Done;
}

template <DxfPairing P>
DxfPassEnd FillPart(const char* path, const CDxfKinds& kinds, const DxfFillTarget& tables,
                    const std::int64_t sizes[kTables], std::int64_t sideBytes, std::int64_t start,
                    std::int64_t stop, std::atomic<std::int64_t>* bytes,
                    const std::atomic<bool>* stopFlag, DxfPartFill& out) {
  CDxfPairReader<P> reader;
  out.exact = false;
  if (!reader.OpenRange(path, start, -1)) return DxfPassEnd::NotOpened;
  reader.Share(bytes, stopFlag);
  DxfFillTarget t = tables;
  for (int k = 0; k < kTables; ++k) t.counts[k] = &out.counts[k];
  t.polylineBulges = &out.polylineBulges;
  t.polyline2dBulges = &out.polyline2dBulges;
  t.splineControls = &out.splineControls;
  t.structure = &out.structure;
  DxfFillLimits limits;
  for (int k = 0; k < kTables; ++k) limits.sizes[k] = sizes[k];
  limits.sideBytes = sideBytes;
  CFiller<P> f(reader, t, limits, DxfReadsStructure(kinds));
  const bool landed = FillLoop<P, true>(reader, f, EntityMask(kinds), stop, start == 0);
  DxfFillResult done;
  f.Done(done);
  out.curveDataLeftOut = done.curveDataLeftOut;
  out.recordsCut = done.recordsCut;
  out.textsCut = done.textsCut;
  out.countsOverstated = done.countsOverstated;
  for (int k = 0; k < kTables; ++k) out.extraLeftOut[k] = done.extraLeftOut[k];
  out.sideBytesTaken = sideBytes - f.Side().left;
  out.sideShort = f.Side().failed;
  out.exact = landed && !f.AnyFull();
  return reader.Cancelled() ? DxfPassEnd::Cancelled : DxfPassEnd::Done;
}

}  // namespace

DxfPassEnd DxfFillPass(DxfPairing pairing, const char* path, CDxf& d, const DxfFillLimits& limits,
                       const std::function<bool(std::int64_t)>* progress, DxfFillResult& out) {
  return pairing == DxfPairing::Lines
             ? FillPass<DxfPairing::Lines>(path, d, limits, progress, out)
             : FillPass<DxfPairing::Tokens>(path, d, limits, progress, out);
}

DxfPassEnd DxfFillPart(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                       const DxfFillTarget& tables, const std::int64_t sizes[kTables],
                       std::int64_t sideBytes, std::int64_t start, std::int64_t stop,
                       std::atomic<std::int64_t>* bytes, const std::atomic<bool>* stopFlag,
                       DxfPartFill& out) {
  return pairing == DxfPairing::Lines
             ? FillPart<DxfPairing::Lines>(path, kinds, tables, sizes, sideBytes, start, stop,
                                           bytes, stopFlag, out)
             : FillPart<DxfPairing::Tokens>(path, kinds, tables, sizes, sideBytes, start, stop,
                                            bytes, stopFlag, out);
}
