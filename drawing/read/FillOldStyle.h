#pragma once
// Pass 2's old-style polylines (POLYLINE with its VERTEXes, 3-D polylines, polygon and
// polyface meshes) and MLINEs: members of the filler, included by FillPass.cpp after it.
#include "drawing/read/Filler.h"

namespace dxf_fill {

// POLYLINE: its own pairs give the layer and the flags; its VERTEX entities the
// points. It ends at SEQEND, or at the next entity that is no VERTEX.
template <DxfPairing P>
bool CFiller<P>::ReadPolylineHead() {
  EndPolyline2d();
  const std::int64_t at = m_r.CurOffset();
  std::string layer = "0";
  std::int32_t flags = 0;
  double elevation = 0.0;
  std::int64_t meshM = 0, meshN = 0;
  CExtrusion ex;
  BYTE space = 0;
  unsigned seen = 0;
  CEntityStyle style;
  dxf_kinds::CEntityStylePairs st;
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
        if (st.Take(p, style)) break;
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
  KeepLinetype(style);
  style.patternRunsOn = (flags & 128) != 0;
  if (index >= 0) rec.entityStyle = std::move(style);
  rec.flags = flags;
  m_p2Closed = (flags & 1) != 0;
  // A 3-D polyline's vertices are in world coordinates.
  const bool world = (flags & 8) != 0;
  m_p2Mirrored = ex.Mirrored() && !world;
  m_p2Plan = world ? dxf_kinds::CPlanOfOcs() : dxf_kinds::CPlanOfOcs(ex.x, ex.y, ex.z);
  m_p2Elevation = world ? 0.0 : elevation;
  m_p2Writer.Begin(m_polylines2d, rec, index, at);
  m_p2Bulges.Clear();
  return more;
}

// A VERTEX outside a polyline is passed over. Frame points of a spline-fit polyline
// (70 bit 16) are not on the curve and are left out, as CAD programs do.
template <DxfPairing P>
bool CFiller<P>::ReadVertex() {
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
    } else if ((flags & 128) && dxf_mesh::PolyfaceFace(
                                    faceIndex, static_cast<std::int64_t>(m_meshX.size()), &face)) {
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

template <DxfPairing P>
void CFiller<P>::EndPolyline2d() {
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
template <DxfPairing P>
bool CFiller<P>::ReadMLine() {
  const std::int64_t at = m_r.CurOffset();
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
    m_p2Writer.Begin(m_polylines2d, rec, index, at);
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
template <DxfPairing P>
void CFiller<P>::MeshFace(const dxf_mesh::CFace& f) {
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

}  // namespace dxf_fill
