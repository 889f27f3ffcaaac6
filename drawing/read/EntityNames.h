#pragma once
// The entity starts the reader recognises: a "0" pair whose value is exactly one of the
// names below. Both passes ask the same question of the same pairs.
#include <cstdint>
#include <string_view>

#include "drawing/DxfKinds.h"
#include "drawing/DxfPairReader.h"

// The tables, in the order the tables are made, then the parts of an old-style polyline.
enum DxfEntity : int {
  kNoEntity = -1,
  kLine,
  kArc,
  kCircle,
  kPolyline,  // LWPOLYLINE
  kSpline,
  kEllipse,
  kPoint,
  kPolyline2d,  // POLYLINE
  kTables,
  kVertex = kTables,
  kSeqend,
};

constexpr DxfCodeKey kCode0 = DxfKey("0");

// The entity a value names, whatever the kinds chosen.
inline DxfEntity EntityOfName(std::string_view v) {
  switch (v.size()) {
    case 3:
      return v == "ARC" ? kArc : kNoEntity;
    case 4:
      return v == "LINE" ? kLine : kNoEntity;
    case 5:
      return v == "POINT" ? kPoint : kNoEntity;
    case 6:
      return v == "CIRCLE"   ? kCircle
             : v == "SPLINE" ? kSpline
             : v == "VERTEX" ? kVertex
             : v == "SEQEND" ? kSeqend
                             : kNoEntity;
    case 7:
      return v == "ELLIPSE" ? kEllipse : kNoEntity;
    case 8:
      return v == "POLYLINE" ? kPolyline2d : kNoEntity;
    case 10:
      return v == "LWPOLYLINE" ? kPolyline : kNoEntity;
    default:
      return kNoEntity;
  }
}

// Which entities a set of kinds recognises: one bit per DxfEntity. VERTEX and SEQEND
// belong to POLYLINE.
inline std::uint32_t EntityMask(const CDxfKinds& kinds) {
  std::uint32_t m = 0;
  auto take = [&](DxfKind k, DxfEntity e) {
    if (kinds.Has(k)) m |= 1u << e;
  };
  take(DxfKind::Line, kLine);
  take(DxfKind::Arc, kArc);
  take(DxfKind::Circle, kCircle);
  take(DxfKind::LwPolyline, kPolyline);
  take(DxfKind::Spline, kSpline);
  take(DxfKind::Ellipse, kEllipse);
  take(DxfKind::Point, kPoint);
  if (kinds.Has(DxfKind::Polyline)) m |= (1u << kPolyline2d) | (1u << kVertex) | (1u << kSeqend);
  return m;
}

// The entity a pair starts among those recognised, or kNoEntity.
inline DxfEntity EntityOf(const DxfPair& pair, std::uint32_t mask) {
  if (pair.code != kCode0) return kNoEntity;
  const DxfEntity e = EntityOfName(pair.value);
  return e != kNoEntity && (mask >> e & 1u) ? e : kNoEntity;
}

// An old-style polyline that the viewer does not draw (70 bits 8, 16, 64), as skipped
// kinds name it; nullptr for a 2-D polyline.
inline const char* PolylineSkipName(std::int32_t flags) {
  if (flags & 64) return "POLYLINE (polyface)";
  if (flags & 16) return "POLYLINE (mesh)";
  if (flags & 8) return "POLYLINE (3D)";
  return nullptr;
}
