#include "drawing/read/CountPass.h"

#include <algorithm>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/read/EntityNames.h"
#include "drawing/read/Pieces.h"
#include "drawing/read/kinds/KindValues.h"
#include "drawing/read/kinds/SplinePairs.h"
#include "drawing/read/kinds/MLines.h"
#include "drawing/read/kinds/MeshFaces.h"

namespace {

constexpr DxfCodeKey kCode2 = DxfKey("2");
constexpr DxfCodeKey kCode9 = DxfKey("9");
constexpr DxfCodeKey kCode10 = DxfKey("10");
constexpr DxfCodeKey kCode11 = DxfKey("11");
constexpr DxfCodeKey kCode40 = DxfKey("40");
constexpr DxfCodeKey kCode41 = DxfKey("41");
constexpr DxfCodeKey kCode66 = DxfKey("66");
constexpr DxfCodeKey kCode70 = DxfKey("70");
constexpr DxfCodeKey kCode71 = DxfKey("71");
constexpr DxfCodeKey kCode72 = DxfKey("72");
constexpr DxfCodeKey kCode73 = DxfKey("73");
constexpr DxfCodeKey kCode74 = DxfKey("74");
constexpr DxfCodeKey kCode90 = DxfKey("90");
constexpr DxfCodeKey kCode49 = DxfKey("49");
constexpr DxfCodeKey kCode5 = DxfKey("5");

// Looks at every pair. Most pairs are no code-0 pair and no state is open, so the common
// path is two compares.
//
// The pieces of a long polyline or spline are counted from the entity's own pairs, up to
// its next code-0 pair, the way pass 2's seeks take them: the count (90, 74), for a
// polyline the flags (the first 70 after the 90), then the points (10 or 11) after that.
// A count larger than the points the entity holds counts only those, so a lying count
// in a small file cannot ask for a huge table. Where pass 2's seeks find the count or
// the points elsewhere (a malformed entity), it may make more pieces than counted here:
// those find the table full and are left out (see FillPass.cpp).
//
// With the structure the five kinds are read from their own pairs alone, and counted
// from them the same way: a circle or arc by its extrusion (a tilted one is an ellipse
// record), a polyline by its 10s and the closing bit of its first 70, a spline by its
// 11s, or as one record when it is drawn from its control points and knots.
class CCounter {
 public:
  CCounter(const CDxfKinds& kinds, DxfPass1Result& out)
      : m_mask(EntityMask(kinds)), m_structure(DxfReadsStructure(kinds)), m_out(out) {}

  void Step(const DxfPair& p) {
    if (p.code == kCode0) {
      Code0(p.value);
    } else if (m_state != State::Idle) {
      Feed(p);
    } else if (p.code == kCode9) [[unlikely]] {
      if (!m_haveUnits && p.value == "$INSUNITS")
        m_state = State::InsUnits;
      else
        DimVariable(p.value);
    }
  }

  void End() {
    FinishState();
    if (m_polyOpen) ClosePolyline();
  }

 private:
  enum class State {
    Idle,
    SectionName,   // the pair after "0 SECTION"
    InsUnits,      // after "9 $INSUNITS": its 70
    LwCount,       // LWPOLYLINE: its 90
    LwFlags,       // its 70
    LwPoints,      // its 10s
    SplineCount,   // SPLINE: its 74
    SplinePoints,  // its 11s
    PolylineHead,  // POLYLINE: its 70
    Vertex,        // VERTEX: its 70
    InsertHead,    // INSERT: its 66 (attributes follow)
    DimAsz,        // after "9 $DIMASZ": its 40
    DimScale,      // after "9 $DIMSCALE": its 40
    OwnRound,      // with the structure: a CIRCLE's or ARC's extrusion
    OwnLw,         // an LWPOLYLINE's 10s and first 70
    OwnSpline,     // a SPLINE's 10s, 11s, 40s and 41s
    MLine,         // MLINE: its 71, 73 and 11s
    MLineStyle,    // MLINESTYLE: its 2, 70 and 49s
  };

  // "9 $DIMASZ" and "9 $DIMSCALE": the header's arrow size and its scale.
  void DimVariable(std::string_view name) {
    if (!m_out.haveDimAsz && name == "$DIMASZ")
      m_state = State::DimAsz;
    else if (!m_out.haveDimScale && name == "$DIMSCALE")
      m_state = State::DimScale;
  }

  void Feed(const DxfPair& p) {
    switch (m_state) {
      case State::SectionName:
        if (p.code == kCode2)
          m_out.skipped.OnSectionName(p.value);
        else
          m_out.skipped.OnSectionName({});
        m_state = State::Idle;
        break;
      case State::InsUnits:
        if (p.code == kCode70) {
          m_out.insUnits = DxfInteger(p.value);
          m_haveUnits = m_out.haveUnits = true;
          m_state = State::Idle;
        } else if (p.code == kCode9) {
          m_state = State::Idle;
          DimVariable(p.value);
        }
        break;
      case State::DimAsz:
      case State::DimScale:
        if (p.code == kCode40) {
          const bool asz = m_state == State::DimAsz;
          (asz ? m_out.dimAsz : m_out.dimScale) = DxfDecimal(p.value);
          (asz ? m_out.haveDimAsz : m_out.haveDimScale) = true;
          m_state = State::Idle;
        } else if (p.code == kCode9) {
          // A variable without its value: the next one is looked at as a fresh one.
          m_state = State::Idle;
          Step(p);
        }
        break;
      case State::InsertHead:
        if (p.code == kCode66 && !m_haveFlags) {
          m_insertAttribs = DxfInteger(p.value) == 1;
          m_haveFlags = true;
        }
        break;
      case State::LwCount:
        if (p.code == kCode90) {
          m_n = DxfInteger(p.value);
          // A count that fits one record makes one record, whatever follows.
          m_state = m_n > CPolyLine::kMaxVertices ? State::LwFlags : State::Idle;
        }
        break;
      case State::LwFlags:
        if (p.code == kCode70) {
          m_closed = DxfInteger(p.value) == 1;  // as the paint closes it
          m_points = 0;
          m_state = State::LwPoints;
        }
        break;
      case State::LwPoints:
        if (p.code == kCode10) ++m_points;
        break;
      case State::SplineCount:
        if (p.code == kCode74) {
          m_n = DxfInteger(p.value);
          m_points = 0;
          m_state = m_n > CSpline::kMaxFitPoints ? State::SplinePoints : State::Idle;
        }
        break;
      case State::SplinePoints:
        if (p.code == kCode11) ++m_points;
        break;
      case State::PolylineHead:
        if (p.code == kCode70 && !m_haveFlags) {
          m_polyFlags = DxfInteger(p.value);
          m_haveFlags = true;
        } else if (p.code == kCode71 && !(m_seen & 1)) {
          m_seen |= 1;
          m_meshM = DxfInteger(p.value);
        } else if (p.code == kCode72 && !(m_seen & 2)) {
          m_seen |= 2;
          m_meshN = DxfInteger(p.value);
        }
        break;
      case State::Vertex:
        if (p.code == kCode70 && !m_haveFlags) {
          m_vertexFlags = DxfInteger(p.value);
          m_haveFlags = true;
        } else if (m_polyMode == PolyMode::Polyface) {
          const int k = p.code == kCode71   ? 0
                        : p.code == kCode72 ? 1
                        : p.code == kCode73 ? 2
                        : p.code == kCode74 ? 3
                                            : -1;
          if (k >= 0 && !(m_seen & (1u << k))) {
            m_seen |= 1u << k;
            m_faceIndex[k] = DxfInteger(p.value);
          }
        }
        break;
      case State::MLine:
        if (p.code == kCode11) {
          ++m_points;
        } else if (p.code == kCode71 && !(m_seen & 1)) {
          m_seen |= 1;
          m_polyFlags = DxfInteger(p.value);
        } else if (p.code == kCode73 && !(m_seen & 2)) {
          m_seen |= 2;
          m_n = DxfInteger(p.value);
        }
        break;
      case State::MLineStyle:
        if (p.code == kCode2 && !(m_seen & 1)) {
          m_seen |= 1;
          m_style.name.assign(p.value.substr(0, 255));
        } else if (p.code == kCode70 && !(m_seen & 2)) {
          m_seen |= 2;
          m_style.flags = DxfInteger(p.value);
        } else if (p.code == kCode5 && !(m_seen & 4)) {
          m_seen |= 4;
          m_style.handle.assign(p.value.substr(0, 16));
        } else if (p.code == kCode49 && m_style.offsets.size() < CMLineStyle::kMaxElements) {
          m_style.offsets.push_back(DxfDecimal(p.value));
        }
        break;
      case State::OwnRound:
        m_extrusion.Take(p);
        break;
      case State::OwnLw:
        if (p.code == kCode10) {
          ++m_points;
        } else if (p.code == kCode70 && !m_haveFlags) {
          m_closed = (DxfInteger(p.value) & 1) != 0;
          m_haveFlags = true;
        }
        break;
      case State::OwnSpline:
        if (p.code == kCode11)
          ++m_points;
        else if (p.code == kCode10)
          ++m_ctrl;
        else if (p.code == kCode40)
          ++m_knots;
        else if (p.code == kCode41)
          ++m_weights;
        break;
      case State::Idle:
        break;
    }
  }

  // The entity whose pairs were being looked at has ended.
  void FinishState() {
    switch (m_state) {
      case State::LwPoints:
        Extra(kPolyline, std::min<std::int64_t>(m_n, m_points), m_closed, CPolyLine::kMaxVertices);
        break;
      case State::SplinePoints:
        Extra(kSpline, std::min<std::int64_t>(m_n, m_points), false, CSpline::kMaxFitPoints);
        break;
      case State::PolylineHead:
        if (m_polyFlags & 64) {
          m_polyMode = PolyMode::Polyface;
        } else if (m_polyFlags & 16) {
          m_polyMode = PolyMode::Mesh;
        } else {
          ++m_out.counts[kPolyline2d];
        }
        break;
      case State::Vertex:
        if (m_polyMode == PolyMode::Polyface) {
          dxf_mesh::CFace face;
          if ((m_vertexFlags & 128) && (m_vertexFlags & 64))
            ++m_polyVertices;
          else if ((m_vertexFlags & 128) &&
                   dxf_mesh::PolyfaceFace(m_faceIndex, m_polyVertices, &face))
            ++m_out.counts[kSolid];
        } else if (!(m_vertexFlags & 16)) {  // 16: a frame point
          ++m_polyVertices;
        }
        break;
      case State::InsertHead:
        m_attribsOpen = m_insertAttribs;
        break;
      case State::OwnRound:
        ++m_out.counts[m_extrusion.Plan().Which() == dxf_kinds::CPlanOfOcs::kTilted ? kEllipse
                                                                                    : m_round];
        break;
      case State::OwnLw:
        m_out.counts[kPolyline] += DxfPieceCount(m_points, m_closed, CPolyLine::kMaxVertices);
        break;
      case State::OwnSpline:
        m_out.counts[kSpline] += DxfSplineFromControl(m_ctrl, m_knots, m_weights)
                                     ? 1
                                     : DxfPieceCount(m_points, false, CSpline::kMaxFitPoints);
        break;
      case State::MLine: {
        const std::int32_t elements = dxf_mline::Elements(m_n);
        m_out.counts[kPolyline2d] +=
            elements *
                DxfPieceCount(m_points, dxf_mline::Closed(m_polyFlags), CPolyLine::kMaxVertices) +
            dxf_mline::CapRecords(m_polyFlags, elements);
        break;
      }
      case State::MLineStyle:
        m_out.mlineStyles.push_back(std::move(m_style));
        m_style = CMLineStyle();
        break;
      default:
        break;
    }
    m_state = State::Idle;
  }

  void Extra(DxfEntity e, std::int64_t n, bool closed, std::int32_t cap) {
    m_out.counts[e] += DxfPieceCount(n, closed, cap) - 1;
  }

  void ClosePolyline() {
    m_polyOpen = false;
    if (m_polyMode == PolyMode::Polyface) return;
    if (m_polyMode == PolyMode::Mesh) {
      if (dxf_mesh::MeshFits(m_meshM, m_meshN, m_polyVertices))
        m_out.counts[kSolid] += dxf_mesh::MeshFaceCount(m_meshM, m_meshN, m_polyFlags);
      else
        m_out.skipped.Add("POLYLINE (mesh, bad size)");
      return;
    }
    Extra(kPolyline2d, m_polyVertices, (m_polyFlags & 1) != 0, CPolyLine::kMaxVertices);
  }

  void Code0(std::string_view value) {
    FinishState();
    const DxfEntity named = EntityOfName(value);
    const DxfEntity e = named != kNoEntity && (m_mask >> named & 1u) ? named : kNoEntity;
    // An old-style polyline ends at its SEQEND, or at the next entity that is no VERTEX;
    // a reference's attributes at SEQEND, or at the next entity that is no ATTRIB.
    if (m_polyOpen && e != kVertex) ClosePolyline();
    const bool attribs = m_attribsOpen;
    if (e != kAttrib) m_attribsOpen = false;
    if (m_structure && OwnCount(e)) return;
    switch (e) {
      case kLine:
      case kArc:
      case kCircle:
      case kEllipse:
      case kPoint:
      case kText:
      case kMText:
      case kHatch:
      case kSolid:
      case kTrace:
      case kLeader:
      case kDimension:
      case kAcadTable:
      case kXline:
      case kRay:
      case kImage:
      case kMLeader:
      case kAttdef:
      case k3dFace:
      case kArcDimension:
      case kLargeRadialDimension:
        ++m_out.counts[TableOf(e)];
        return;
      case kInsert:
        ++m_out.counts[kInsert];
        m_insertAttribs = false;
        m_haveFlags = false;
        m_state = State::InsertHead;
        return;
      case kAttrib:
        if (!attribs) break;  // not after a reference: met and not read
        ++m_out.counts[kText];
        return;
      case kPolyline:
        ++m_out.counts[e];
        m_state = State::LwCount;
        return;
      case kSpline:
      case kHelix:
        ++m_out.counts[kSpline];
        m_state = State::SplineCount;
        return;
      case kPolyline2d:
        m_polyOpen = true;
        m_polyMode = PolyMode::Plain;
        m_meshM = m_meshN = 0;
        m_seen = 0;
        m_polyFlags = 0;
        m_polyVertices = 0;
        m_haveFlags = false;
        m_state = State::PolylineHead;
        return;
      case kVertex:
        if (m_polyOpen) {
          m_vertexFlags = 0;
          m_haveFlags = false;
          m_seen = 0;
          for (std::int64_t& i : m_faceIndex) i = 0;
          m_state = State::Vertex;
        }
        return;
      case kMLine:
        m_points = 0;
        m_n = 0;
        m_polyFlags = 0;
        m_seen = 0;
        m_state = State::MLine;
        return;
      case kMLineStyle:
        m_seen = 0;
        m_style = CMLineStyle();
        m_state = State::MLineStyle;
        return;
      case kSeqend:
      case kStyle:  // read into the styles, no record
      case kDimStyle:
        return;
      default:
        break;
    }
    m_out.skipped.OnCode0(value);
    if (m_out.skipped.WantsSectionName()) m_state = State::SectionName;
  }

  // With the structure: begins counting an ARC, CIRCLE, LWPOLYLINE or SPLINE from its
  // own pairs (false for every other entity).
  bool OwnCount(DxfEntity e) {
    switch (e) {
      case kArc:
      case kCircle:
        m_round = e;
        m_extrusion = dxf_kinds::CExtrusion();
        m_state = State::OwnRound;
        return true;
      case kPolyline:
        m_points = 0;
        m_closed = false;
        m_haveFlags = false;
        m_state = State::OwnLw;
        return true;
      case kSpline:
        m_points = m_ctrl = m_knots = m_weights = 0;
        m_state = State::OwnSpline;
        return true;
      default:
        return false;
    }
  }
  // An old-style polyline: a polyline (2-D or 3-D), or the faces of a mesh.
  enum class PolyMode { Plain, Mesh, Polyface };

  const std::uint64_t m_mask;
  const bool m_structure;
  DxfPass1Result& m_out;
  DxfEntity m_round = kCircle;
  dxf_kinds::CExtrusion m_extrusion;
  std::int64_t m_ctrl = 0, m_knots = 0, m_weights = 0;
  PolyMode m_polyMode = PolyMode::Plain;
  std::int64_t m_meshM = 0, m_meshN = 0;  // a mesh's 71 and 72
  std::int64_t m_faceIndex[4] = {0, 0, 0, 0};
  unsigned m_seen = 0;  // codes of the head or vertex taken once
  CMLineStyle m_style;  // the MLINESTYLE being read
  State m_state = State::Idle;
  bool m_haveUnits = false;
  std::int32_t m_n = 0;
  std::int64_t m_points = 0;
  bool m_closed = false;
  bool m_polyOpen = false;
  bool m_haveFlags = false;
  std::int32_t m_polyFlags = 0;
  std::int32_t m_vertexFlags = 0;
  std::int64_t m_polyVertices = 0;
  bool m_insertAttribs = false;
  bool m_attribsOpen = false;  // after an INSERT with 66 = 1, until SEQEND or another entity
};

template <DxfPairing P>
DxfPassEnd CountPass(const char* path, const CDxfKinds& kinds,
                     const std::function<bool(std::int64_t)>* progress, DxfPass1Result& out) {
  CDxfPairReader<P> reader;
  if (!reader.Open(path)) return DxfPassEnd::NotOpened;
  reader.SetProgress(progress);
  CCounter counter(kinds, out);
  // Until the pairing first goes out of step, every code item is checked; after that
  // only the pairs themselves are looked at.
  bool plain = true;
  std::int64_t offset = 0;
  while (reader.template Read<true>(&plain, &offset)) {
    counter.Step(reader.Cur());
    if (!plain) {
      out.firstOutOfStepPair = reader.PairsRead();
      out.firstOutOfStepOffset = offset;
      break;
    }
  }
  while (reader.Read()) counter.Step(reader.Cur());
  counter.End();
  out.pairs = reader.PairsRead();
  if (reader.Cancelled() || (progress && !(*progress)(reader.BytesRead())))
    return DxfPassEnd::Cancelled;
  return DxfPassEnd::Done;
}

template <DxfPairing P>
DxfPassEnd CountPart(const char* path, const CDxfKinds& kinds, std::int64_t start,
                     std::int64_t limit, std::atomic<std::int64_t>* bytes,
                     const std::atomic<bool>* stop, DxfPartCount& part) {
  CDxfPairReader<P> reader;
  if (!reader.OpenRange(path, start, limit)) return DxfPassEnd::NotOpened;
  reader.Share(bytes, stop);
  DxfPass1Result& out = part.pass1;
  out.skipped.BeginPart(start == 0);
  CCounter counter(kinds, out);
  bool plain = true;
  std::int64_t offset = 0;
  while (reader.template Read<true>(&plain, &offset)) {
    counter.Step(reader.Cur());
    if (!plain) {
      out.firstOutOfStepPair = reader.PairsRead();
      out.firstOutOfStepOffset = offset;
      break;
    }
  }
  while (reader.Read()) counter.Step(reader.Cur());
  counter.End();
  out.pairs = reader.PairsRead();
  part.skipped = out.skipped.TakePart();
  return reader.Cancelled() ? DxfPassEnd::Cancelled : DxfPassEnd::Done;
}

}  // namespace

DxfPassEnd DxfCountPart(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                        std::int64_t start, std::int64_t limit, std::atomic<std::int64_t>* bytes,
                        const std::atomic<bool>* stop, DxfPartCount& out) {
  return pairing == DxfPairing::Lines
             ? CountPart<DxfPairing::Lines>(path, kinds, start, limit, bytes, stop, out)
             : CountPart<DxfPairing::Tokens>(path, kinds, start, limit, bytes, stop, out);
}

DxfPassEnd DxfCountPass(DxfPairing pairing, const char* path, const CDxfKinds& kinds,
                        const std::function<bool(std::int64_t)>* progress, DxfPass1Result& out) {
  return pairing == DxfPairing::Lines ? CountPass<DxfPairing::Lines>(path, kinds, progress, out)
                                      : CountPass<DxfPairing::Tokens>(path, kinds, progress, out);
}
