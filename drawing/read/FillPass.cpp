#include "drawing/read/FillPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/read/CurveData.h"
#include "drawing/read/PieceWriter.h"

namespace {

constexpr DxfCodeKey k8 = DxfKey("8");
constexpr DxfCodeKey k10 = DxfKey("10");
constexpr DxfCodeKey k11 = DxfKey("11");
constexpr DxfCodeKey k20 = DxfKey("20");
constexpr DxfCodeKey k21 = DxfKey("21");
constexpr DxfCodeKey k40 = DxfKey("40");
constexpr DxfCodeKey k41 = DxfKey("41");
constexpr DxfCodeKey k42 = DxfKey("42");
constexpr DxfCodeKey k50 = DxfKey("50");
constexpr DxfCodeKey k51 = DxfKey("51");
constexpr DxfCodeKey k70 = DxfKey("70");
constexpr DxfCodeKey k71 = DxfKey("71");
constexpr DxfCodeKey k74 = DxfKey("74");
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

// Pass 2's reading of the records. The five fixed kinds are read by their seeks, which run
// on across entities until they meet their code; their extra fields (bulges, the
// spline's control definition) are watched for among the pairs the seeks pass over and
// the pairs after the last seek, up to the next code-0 pair. The further kinds read only
// their own pairs, up to the next code-0 pair, which they leave for the main loop.
template <DxfPairing P>
class CFiller {
 public:
  CFiller(CDxfPairReader<P>& reader, CDxf& d, const DxfFillLimits& lim) : m_r(reader), m_d(d) {
    Table(m_lines, d.lines, d.lineCount, lim, kLine);
    Table(m_arcs, d.arcs, d.arcCount, lim, kArc);
    Table(m_circles, d.circles, d.circleCount, lim, kCircle);
    Table(m_polylines, d.polylines, d.polylineCount, lim, kPolyline);
    Table(m_splines, d.splines, d.splineCount, lim, kSpline);
    Table(m_ellipses, d.ellipses, d.ellipseCount, lim, kEllipse);
    Table(m_points, d.points, d.pointCount, lim, kPoint);
    Table(m_polylines2d, d.polylines2d, d.polyline2dCount, lim, kPolyline2d);
    m_side.left = lim.sideBytes;
  }

  void FillLine() {
    std::int32_t index;
    CLine& rec = m_lines.First(&index);
    if (Seek(k8)) SetLayer(rec.layer);
    if (Seek(k10)) rec.x1 = Decimal();
    if (Seek(k20)) rec.y1 = Decimal();
    if (Seek(DxfKey("11"))) rec.x2 = Decimal();
    if (Seek(DxfKey("21"))) rec.y2 = Decimal();
  }
  void FillArc() {
    std::int32_t index;
    CArc& rec = m_arcs.First(&index);
    if (Seek(k8)) SetLayer(rec.layer);
    if (Seek(k10)) rec.cx = Decimal();
    if (Seek(k20)) rec.cy = Decimal();
    if (Seek(k40)) rec.radius = Decimal();
    if (Seek(k50)) rec.startAngle = Decimal();
    if (Seek(k51)) rec.endAngle = Decimal();
  }
  void FillCircle() {
    std::int32_t index;
    CCircle& rec = m_circles.First(&index);
    if (Seek(k8)) SetLayer(rec.layer);
    if (Seek(k10)) rec.cx = Decimal();
    if (Seek(k20)) rec.cy = Decimal();
    if (Seek(k40)) rec.radius = Decimal();
  }

  // The vertex loop runs as often as the file's count says, so the pairing after the
  // entity is that of the file. Every vertex is stored (0.0 where the seek found
  // nothing), past the record's capacity in the pieces after it; past the end of the
  // input a vertex beyond the first record could read nothing, so the loop stops there.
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
    for (std::int32_t i = 0; i < n; ++i) {
      if (i >= CPolyLine::kMaxVertices && m_r.AtEnd()) break;
      // A 42 before this vertex's 10 bends the segment that ends here. Bulges of
      // vertices that found no record are not kept.
      const bool kept = m_polyWriter.LastKept();
      m_vertex = kept ? i - 1 : -1;
      const double x = SeekWatching(k10) ? Decimal() : 0.0;
      m_vertex = kept ? i : -1;
      const double y = SeekWatching(k20) ? Decimal() : 0.0;
      m_polyWriter.Add(x, y);
    }
    m_polyWriter.Finish(closed);
    SeeksDone();
  }

  // The same for fit points; the control definition goes to the spline's first record.
  void FillSpline() {
    CSpline& rec = m_splines.First(&m_splineIndex);
    Watch(Extra::Spline);
    m_control.Clear();
    if (SeekWatching(k8)) SetLayer(rec.layer);
    std::int32_t n = 0;
    if (SeekWatching(k74)) n = DxfInteger(m_r.Cur().value);
    m_splineWriter.Begin(m_splines, rec, m_splineIndex);
    for (std::int32_t i = 0; i < n; ++i) {
      if (i >= CSpline::kMaxFitPoints && m_r.AtEnd()) break;
      const double x = SeekWatching(k11) ? Decimal() : 0.0;
      const double y = SeekWatching(k21) ? Decimal() : 0.0;
      m_splineWriter.Add(x, y);
    }
    m_splineWriter.Finish(false);
    SeeksDone();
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
      m_bulges.Assign(m_polyWriter, m_d.polylineBulges, m_side);
    else if (m_pending == Extra::Spline)
      m_control.Store(m_splineIndex, m_splines.size, m_d.splineControls, m_side);
    m_pending = Extra::None;
    m_watching = false;
  }

  // The further kinds. Each returns false when the input ended inside the entity, true
  // when it stopped at the next code-0 pair (the current pair, not yet looked at).
  bool ReadEllipse() {
    std::int32_t index;
    CEllipse& rec = m_ellipses.First(&index);
    CExtrusion ex;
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
        default:
          Extrusion(p, ex, seen);
          break;
      }
    });
    if (ex.Mirrored()) {
      // Seen from above, the parameter runs the other way: t becomes -t.
      const double s = rec.startParam;
      rec.startParam = kTwoPi - rec.endParam;
      rec.endParam = kTwoPi - s;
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
    CExtrusion ex;
    unsigned seen = 0;
    const bool more = OwnPairs([&](const DxfPair& p) {
      switch (p.code) {
        case k8:
          if (Once(seen, 1)) SetLayer(layer);
          break;
        case k70:
          if (Once(seen, 2)) flags = DxfInteger(p.value);
          break;
        default:
          Extrusion(p, ex, seen);
          break;
      }
    });
    m_polyOpen = true;
    m_polySkip = PolylineSkipName(flags) != nullptr;  // 3-D and meshes: counted by pass 1
    if (m_polySkip) return more;
    std::int32_t index;
    CPolyline2D& rec = m_polylines2d.First(&index);
    rec.layer = std::move(layer);
    rec.flags = flags;
    m_p2Closed = (flags & 1) != 0;
    m_p2Mirrored = ex.Mirrored();
    m_p2Writer.Begin(m_polylines2d, rec, index);
    m_p2Bulges.Clear();
    return more;
  }

  // A VERTEX outside a polyline is passed over. Frame points of a spline-fit polyline
  // (70 bit 16) are not on the curve and are left out, as CAD programs do.
  bool ReadVertex() {
    double x = 0.0, y = 0.0, bulge = 0.0;
    std::int32_t flags = 0;
    unsigned seen = 0;
    const bool keep = m_polyOpen && !m_polySkip;
    const bool more = OwnPairs([&](const DxfPair& p) {
      if (!keep) return;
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
    if (!keep || (flags & 16)) return more;
    if (m_p2Mirrored) {
      x = -x;
      bulge = -bulge;
    }
    const std::int64_t i = m_p2Writer.Points();
    m_p2Writer.Add(x, y);
    if (m_p2Writer.LastKept()) m_p2Bulges.Set(i, bulge);
    return more;
  }

  void EndPolyline2d() {
    if (!m_polyOpen) return;
    m_polyOpen = false;
    if (m_polySkip) return;
    m_p2Writer.Finish(m_p2Closed);
    m_p2Bulges.Assign(m_p2Writer, m_d.polyline2dBulges, m_side);
  }

  void Done(DxfFillResult& out) {
    out.extraLeftOut[kPolyline] = m_polylines.extraLeftOut;
    out.extraLeftOut[kSpline] = m_splines.extraLeftOut;
    out.extraLeftOut[kPolyline2d] = m_polylines2d.extraLeftOut;
    out.curveDataLeftOut = m_side.recordsLeftOut;
    // Side tables are empty or have one entry per record.
    if (!m_d.polylineBulges.empty()) m_d.polylineBulges.resize(m_d.polylineCount);
    if (!m_d.polyline2dBulges.empty()) m_d.polyline2dBulges.resize(m_d.polyline2dCount);
    if (!m_d.splineControls.empty()) m_d.splineControls.resize(m_d.splineCount);
  }

 private:
  enum class Extra { None, Polyline, Spline };

  template <class T>
  static void Table(DxfTableFill<T>& t, T* recs, std::int32_t& count, const DxfFillLimits& lim,
                    DxfEntity e) {
    t.recs = recs;
    t.count = &count;
    t.size = lim.sizes[e];
    t.cut = lim.cut[e];
  }

  static bool Once(unsigned& seen, unsigned bit) {
    if (seen & bit) return false;
    seen |= bit;
    return true;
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
  CDxf& m_d;
  DxfTableFill<CLine> m_lines;
  DxfTableFill<CArc> m_arcs;
  DxfTableFill<CCircle> m_circles;
  DxfTableFill<CPolyLine> m_polylines;
  DxfTableFill<CSpline> m_splines;
  DxfTableFill<CEllipse> m_ellipses;
  DxfTableFill<CPointEntity> m_points;
  DxfTableFill<CPolyline2D> m_polylines2d;
  DxfSideBudget m_side;

  Extra m_pending = Extra::None;
  bool m_watching = false;
  std::int64_t m_vertex = -1;  // the vertex a 42 now belongs to
  CDxfBulges m_bulges;
  CDxfPieceWriter<CPolyLine> m_polyWriter;
  std::int32_t m_splineIndex = -1;
  CDxfSplineControl m_control;
  CDxfPieceWriter<CSpline> m_splineWriter;

  bool m_polyOpen = false;
  bool m_polySkip = false;
  bool m_p2Closed = false;
  bool m_p2Mirrored = false;
  CDxfPieceWriter<CPolyline2D> m_p2Writer;
  CDxfBulges m_p2Bulges;
};

template <DxfPairing P>
DxfPassEnd FillPass(const char* path, CDxf& d, const DxfFillLimits& limits,
                    const std::function<bool(std::int64_t)>* progress, DxfFillResult& out) {
  CDxfPairReader<P> reader;
  if (!reader.Open(path)) return DxfPassEnd::NotOpened;
  reader.SetProgress(progress);
  d.opened = 1;
  CFiller<P> f(reader, d, limits);
  const std::uint32_t mask = EntityMask(d.kinds);
  bool more = reader.Read();
  while (more) {
    const DxfPair& cur = reader.Cur();
    if (f.Pending()) {
      if (cur.code == kCode0)
        f.Finish();
      else
        f.Observe(cur);
    }
    const DxfEntity e = EntityOf(cur, mask);
    switch (e) {
      case kNoEntity:
        if (cur.code == kCode0) f.EndPolyline2d();
        break;
      case kLine:
        f.EndPolyline2d();
        f.FillLine();
        break;
      case kPolyline:
        f.EndPolyline2d();
        f.FillPolyline();
        break;
      case kCircle:
        f.EndPolyline2d();
        f.FillCircle();
        break;
      case kArc:
        f.EndPolyline2d();
        f.FillArc();
        break;
      case kSpline:
        f.EndPolyline2d();
        f.FillSpline();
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
    }
    more = reader.Read();
  }
  if (f.Pending()) f.Finish();
  f.EndPolyline2d();
  f.Done(out);
  if (reader.Cancelled() || (progress && !(*progress)(reader.BytesRead())))
    return DxfPassEnd::Cancelled;
  return DxfPassEnd::Done;
}

}  // namespace

DxfPassEnd DxfFillPass(DxfPairing pairing, const char* path, CDxf& d, const DxfFillLimits& limits,
                       const std::function<bool(std::int64_t)>* progress, DxfFillResult& out) {
  return pairing == DxfPairing::Lines
             ? FillPass<DxfPairing::Lines>(path, d, limits, progress, out)
             : FillPass<DxfPairing::Tokens>(path, d, limits, progress, out);
}
