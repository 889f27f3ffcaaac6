#pragma once
// The reading of pass 2 within one stretch of the file: the filler that takes each
// entity's pairs into its records. Only drawing/read/FillPass.cpp includes it; the
// old-style polylines, meshes and MLINEs are in drawing/read/FillOldStyle.h.
#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/read/CurveData.h"
#include "drawing/read/FillPass.h"
#include "drawing/read/PieceWriter.h"
#include "drawing/read/kinds/ArcPairs.h"
#include "drawing/read/kinds/BlockPairs.h"
#include "drawing/read/kinds/CirclePairs.h"
#include "drawing/read/kinds/DimensionPairs.h"
#include "drawing/read/kinds/EntityStylePairs.h"
#include "drawing/read/kinds/HatchPairs.h"
#include "drawing/read/kinds/InsertPairs.h"
#include "drawing/read/kinds/LeaderPairs.h"
#include "drawing/read/kinds/LinePairs.h"
#include "drawing/read/kinds/LwPolylinePairs.h"
#include "drawing/read/kinds/MLines.h"
#include "drawing/read/kinds/MeshFaces.h"
#include "drawing/read/kinds/PicturePairs.h"
#include "drawing/read/kinds/PlanOfOcs.h"
#include "drawing/read/kinds/SolidPairs.h"
#include "drawing/read/kinds/SplinePairs.h"
#include "drawing/read/kinds/StylePairs.h"
#include "drawing/read/kinds/TextPairs.h"
#include "drawing/tables/TablePairs.h"

namespace dxf_fill {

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
    Pool(m_polylines, d.pools[kPoolPolyline]);
    Pool(m_splines, d.pools[kPoolSpline]);
    Pool(m_polylines2d, d.pools[kPoolPolyline2d]);
    m_side.left = lim.sideBytes;
  }

  // The classic reading of the five kinds (no structure). The entity's colour, linetype
  // and lineweight are watched for as a polyline's bulges are; the seeks are as before.
  void FillLine() {
    std::int32_t index;
    CLine& rec = m_lines.First(&index);
    WatchPlain(index >= 0 ? &rec.entityStyle : nullptr);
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
    WatchPlain(index >= 0 ? &rec.entityStyle : nullptr);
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
    WatchPlain(index >= 0 ? &rec.entityStyle : nullptr);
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
    const std::int64_t at = m_r.CurOffset();
    std::int32_t index;
    CPolyLine& rec = m_polylines.First(&index);
    Watch(Extra::Polyline);
    m_bulges.Clear();
    m_vertex = -1;
    if (SeekWatching(k8)) SetLayer(rec.layer);
    std::int32_t n = 0;
    if (SeekWatching(k90)) n = DxfInteger(m_r.Cur().value);
    if (SeekWatching(k70)) rec.flags = DxfInteger(m_r.Cur().value);
    m_polyFlags128 = (rec.flags & 128) != 0;
    const bool closed = rec.flags == 1;  // as the paint closes it
    m_polyWriter.Begin(m_polylines, rec, index, at);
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
    const std::int64_t at = m_r.CurOffset();
    CSpline& rec = m_splines.First(&m_splineIndex);
    rec.helix = helix ? 1 : 0;
    Watch(Extra::Spline);
    m_helixTail = false;
    m_control.Clear();
    if (SeekWatching(k8)) SetLayer(rec.layer);
    std::int32_t n = 0;
    if (SeekWatching(k74)) n = DxfInteger(m_r.Cur().value);
    m_splineWriter.Begin(m_splines, rec, m_splineIndex, at);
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
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, rec.entityStyle);
    });
    if (index >= 0 && c.PaperSpace()) rec.space = 2;
    if (index >= 0) KeepLinetype(rec.entityStyle);
    return more;
  }
  template <class Pairs, class T>
  bool ReadRound(DxfTableFill<T>& table) {
    Pairs c;
    CEntityStyle style;
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, style);
    });
    std::int32_t index;
    KeepLinetype(style);
    if (c.Ellipse()) {
      CEllipse& rec = m_ellipses.First(&index);
      c.Put(rec);
      if (index >= 0 && c.PaperSpace()) rec.space = 2;
      if (index >= 0) rec.entityStyle = std::move(style);
    } else {
      T& rec = table.First(&index);
      c.Put(rec);
      if (index >= 0 && c.PaperSpace()) rec.space = 2;
      if (index >= 0) rec.entityStyle = std::move(style);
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
    const std::int64_t at = m_r.CurOffset();
    CLwPolylinePairs c(m_lw, Room(m_polylines));
    CEntityStyle style;
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, style);
    });
    KeepLinetype(style);
    c.End();
    if (c.Overstated()) ++m_overstated;
    std::int32_t index;
    CPolyLine& rec = m_polylines.First(&index);
    rec.layer = std::move(c.Layer());
    rec.flags = c.Closed() ? 1 : 0;  // the one value the paint closes
    m_polyWriter.Begin(m_polylines, rec, index, at);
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
    style.patternRunsOn = c.PatternRunsOn();
    for (const auto& piece : m_polyWriter.Kept()) m_polylines.recs[piece.index].entityStyle = style;
    return more;
  }
  bool ReadSpline() {
    const std::int64_t at = m_r.CurOffset();
    CSplinePairs c(m_fit, m_control, Room(m_splines));
    CEntityStyle style;
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, style);
    });
    KeepLinetype(style);
    c.End();
    CSpline& rec = m_splines.First(&m_splineIndex);
    rec.layer = std::move(c.Layer());
    m_splineWriter.Begin(m_splines, rec, m_splineIndex, at);
    for (std::size_t i = 0; i < m_fit.x.size(); ++i) m_splineWriter.Add(m_fit.x[i], m_fit.y[i]);
    for (std::int64_t i = 0; i < m_fit.beyond; ++i) m_splineWriter.Add(0.0, 0.0);  // no record
    m_splineWriter.Finish(false);
    m_control.Store(m_splineIndex, m_splines.size, *m_d.splineControls, m_side);
    if (c.PaperSpace())
      for (const auto& piece : m_splineWriter.Kept()) m_splines.recs[piece.index].space = 2;
    for (const auto& piece : m_splineWriter.Kept()) m_splines.recs[piece.index].entityStyle = style;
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
    StoreStyle();
    m_pending = Extra::None;
    m_watching = false;
    m_styleOf = nullptr;
  }
  // The style the watch saw, to the entity's record (every piece of a long one).
  void StoreStyle() {
    KeepLinetype(m_style);
    if (m_pending == Extra::Polyline) {
      m_style.patternRunsOn = m_polyFlags128;
      for (const auto& piece : m_polyWriter.Kept())
        m_polylines.recs[piece.index].entityStyle = m_style;
    } else if (m_pending == Extra::Spline) {
      for (const auto& piece : m_splineWriter.Kept())
        m_splines.recs[piece.index].entityStyle = m_style;
    } else if (m_styleOf) {
      *m_styleOf = m_style;
    }
  }
  // A long linetype name takes room of the side budget, and is let go when there is none.
  void KeepLinetype(CEntityStyle& s) {
    if (!s.linetype.empty() && !m_side.Take(dxf_kinds::HeapBytes(s.linetype)))
      std::string().swap(s.linetype);
  }

  // The further kinds. Each returns false when the input ended inside the entity, true
  // when it stopped at the next code-0 pair (the current pair, not yet looked at).
  bool ReadEllipse() {
    std::int32_t index;
    CEllipse& rec = m_ellipses.First(&index);
    CExtrusion ex;
    double majorZ = 0.0;
    unsigned seen = 0;
    dxf_kinds::CEntityStylePairs st;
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
          if (st.Take(p, rec.entityStyle)) break;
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
    dxf_kinds::CEntityStylePairs st;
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
          if (st.Take(p, rec.entityStyle)) break;
          Paper(p, rec.space, seen);
          break;
      }
    });
  }

  // Old-style polylines, their VERTEXes, polygon and polyface meshes and MLINEs
  // (drawing/read/FillOldStyle.h).
  bool ReadPolylineHead();
  bool ReadVertex();
  void EndPolyline2d();
  bool ReadMLine();
  void MeshFace(const dxf_mesh::CFace& f);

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
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      if (dim) dc.Take(p);
      if (image) ic.Take(p);
      if (mleader) mc.Take(p);
      st.Take(p, rec.entityStyle);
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
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, rec.entityStyle);
    });
    c.End();
    if (index >= 0 && c.TextCut()) ++m_textsCut;
    Keep(rec, c, index);
    return more;
  }
  bool ReadHatch() {
    std::int32_t index;
    CHatch& rec = m_hatches.First(&index);
    CHatchPairs c(rec);
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, rec.entityStyle);
    });
    c.End();
    Keep(rec, c, index);
    return more;
  }
  bool ReadSolid(CSolid::Kind kind) {
    std::int32_t index;
    CSolid& rec = m_solids.First(&index);
    CSolidPairs c(rec, kind);
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, rec.entityStyle);
    });
    c.End();
    Keep(rec, c, index);
    return more;
  }
  bool ReadLeader() {
    std::int32_t index;
    CLeader& rec = m_leaders.First(&index);
    CLeaderPairs c(rec);
    dxf_kinds::CEntityStylePairs st;
    const bool more = OwnPairs([&](const DxfPair& p) {
      c.Take(p);
      st.Take(p, rec.entityStyle);
    });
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

  // A LAYER or LTYPE entry, into the structure's list.
  template <class Entry, class Pairs>
  bool ReadTableEntry(std::vector<Entry>& to) {
    Entry e;
    Pairs c(e);
    const bool more = OwnPairs([&](const DxfPair& p) { c.Take(p); });
    c.End();
    if (c.LeftOut() > 0) ++m_cut;
    if (m_side.Take(static_cast<std::int64_t>(sizeof e) + c.Bytes())) to.push_back(std::move(e));
    return more;
  }
  DxfStructure& StructureOut() { return *m_d.structure; }

  void Done(DxfFillResult& out) {
    out.extraLeftOut[kPolyline] = m_polylines.extraLeftOut;
    out.extraLeftOut[kSpline] = m_splines.extraLeftOut;
    out.extraLeftOut[kPolyline2d] = m_polylines2d.extraLeftOut;
    out.curveDataLeftOut = m_side.recordsLeftOut;
    // Polylines and splines whose points outgrew what pass 1 foresaw count as cut.
    out.recordsCut = m_cut + m_polylines.pointsCut + m_splines.pointsCut + m_polylines2d.pointsCut;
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
  enum class Extra { None, Polyline, Spline, Plain };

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
    KeepLinetype(rec.entityStyle);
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

  template <class T>
  static void Pool(DxfTableFill<T>& t, const DxfPoolView& pool) {
    t.pool = pool;
    t.nextShare = pool.from;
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
    m_style = CEntityStyle();
    m_stylePairs = dxf_kinds::CEntityStylePairs();
  }
  void WatchPlain(CEntityStyle* style) {
    Watch(Extra::Plain);
    m_styleOf = style;
  }
  void SeeksDone() {
    if (!m_watching) Finish();  // a seek ran past the entity's end: nothing more is its own
  }

  void See(const DxfPair& p) {
    if (p.code == kCode0) {
      m_watching = false;
      return;
    }
    // 6, 62, 370, 420 and 48 are none of a spline's control codes nor a polyline's 42.
    if (m_stylePairs.Take(p, m_style) || m_pending == Extra::Plain) return;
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
  std::int64_t m_cut = 0;         // records whose consumer left some of their pairs out
  std::int64_t m_textsCut = 0;    // texts whose string was cut at an item's 64 KiB
  std::int64_t m_overstated = 0;  // polylines and splines whose count said more than they hold

  // The colour, linetype and lineweight of the five kinds in the classic reading, seen as
  // their bulges are.
  CEntityStyle m_style;
  dxf_kinds::CEntityStylePairs m_stylePairs;
  CEntityStyle* m_styleOf = nullptr;
  bool m_polyFlags128 = false;  // the classic LWPOLYLINE's 70 bit 128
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

}  // namespace dxf_fill
