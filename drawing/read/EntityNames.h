#pragma once
// The entity starts the reader recognises: a "0" pair whose value is exactly one of the
// names below. Both passes ask the same question of the same pairs.
#include <cstdint>
#include <string_view>

#include "drawing/DxfKinds.h"
#include "drawing/DxfPairReader.h"
#include "drawing/kinds/Blocks.h"

// The tables, in the order the tables are made, then the entities that share a table
// with one of them, the parts of an old-style polyline and of a reference's attributes,
// and the structure the reader follows with INSERT among the kinds.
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
  kInsert,      // INSERT (and DIMENSION)
  kText,        // TEXT (and MTEXT, ATTRIB)
  kHatch,
  kSolid,  // SOLID (and TRACE)
  kLeader,
  kTables,
  kVertex = kTables,
  kSeqend,
  kDimension,
  kMText,
  kAttrib,
  kTrace,
  // Not entities: the structure (only with INSERT among the kinds), and the STYLE
  // entries of the TABLES section (with a kind that draws text).
  kSection,
  kEndsec,
  kBlock,
  kEndblk,
  kStyle,
  kLayer,  // the LAYER and LTYPE entries of the TABLES section (with the structure)
  kLtype,
};

static_assert(static_cast<int>(kTables) == static_cast<int>(kTableCount),
              "a block definition has a range in every table");

constexpr DxfCodeKey kCode0 = DxfKey("0");

// The entity a value names, whatever the kinds chosen.
inline DxfEntity EntityOfName(std::string_view v) {
  switch (v.size()) {
    case 3:
      return v == "ARC" ? kArc : kNoEntity;
    case 4:
      return v == "LINE" ? kLine : v == "TEXT" ? kText : kNoEntity;
    case 5:
      return v == "POINT"   ? kPoint
             : v == "MTEXT" ? kMText
             : v == "HATCH" ? kHatch
             : v == "SOLID" ? kSolid
             : v == "TRACE" ? kTrace
             : v == "BLOCK" ? kBlock
             : v == "STYLE" ? kStyle
             : v == "LAYER" ? kLayer
             : v == "LTYPE" ? kLtype
                            : kNoEntity;
    case 6:
      return v == "CIRCLE"   ? kCircle
             : v == "SPLINE" ? kSpline
             : v == "VERTEX" ? kVertex
             : v == "SEQEND" ? kSeqend
             : v == "INSERT" ? kInsert
             : v == "ATTRIB" ? kAttrib
             : v == "LEADER" ? kLeader
             : v == "ENDBLK" ? kEndblk
             : v == "ENDSEC" ? kEndsec
                             : kNoEntity;
    case 7:
      return v == "ELLIPSE" ? kEllipse : v == "SECTION" ? kSection : kNoEntity;
    case 8:
      return v == "POLYLINE" ? kPolyline2d : kNoEntity;
    case 9:
      return v == "DIMENSION" ? kDimension : kNoEntity;
    case 10:
      return v == "LWPOLYLINE" ? kPolyline : kNoEntity;
    default:
      return kNoEntity;
  }
}

// The table an entity's records go to.
constexpr DxfEntity TableOf(DxfEntity e) {
  switch (e) {
    case kDimension:
      return kInsert;
    case kMText:
    case kAttrib:
      return kText;
    case kTrace:
      return kSolid;
    default:
      return e;
  }
}

// With INSERT among the kinds the reader tells the parts of a file apart: sections,
// block definitions, paper space, and the attributes after a reference.
inline bool DxfReadsStructure(const CDxfKinds& kinds) { return kinds.Has(DxfKind::Insert); }

// Which entities a set of kinds recognises: one bit per DxfEntity. VERTEX belongs to
// POLYLINE, ATTRIB to INSERT; SEQEND ends either.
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
  take(DxfKind::Insert, kInsert);
  take(DxfKind::Dimension, kDimension);
  take(DxfKind::Text, kText);
  take(DxfKind::MText, kMText);
  take(DxfKind::Hatch, kHatch);
  take(DxfKind::Solid, kSolid);
  take(DxfKind::Trace, kTrace);
  take(DxfKind::Leader, kLeader);
  if (DxfReadsStructure(kinds))
    m |= (1u << kAttrib) | (1u << kSeqend) | (1u << kSection) | (1u << kEndsec) | (1u << kBlock) |
         (1u << kEndblk) | (1u << kLayer) | (1u << kLtype);
  if (kinds.Has(DxfKind::Text) || kinds.Has(DxfKind::MText) || kinds.Has(DxfKind::Insert) ||
      kinds.Has(DxfKind::Dimension))
    m |= 1u << kStyle;
  return m;
}

// The entity a pair starts among those recognised, or kNoEntity.
inline DxfEntity EntityOf(const DxfPair& pair, std::uint32_t mask) {
  if (pair.code != kCode0) return kNoEntity;
  const DxfEntity e = EntityOfName(pair.value);
  return e != kNoEntity && (mask >> e & 1u) ? e : kNoEntity;
}

// A "0" pair where a part of the parallel reading may begin: nothing of an entity before
// it runs on into it (a VERTEX belongs to its POLYLINE, an ATTRIB to its INSERT).
inline bool DxfPartMayBeginAt(std::string_view name) {
  const DxfEntity e = EntityOfName(name);
  return e != kVertex && e != kAttrib;
}

// An old-style polyline that the viewer does not draw (70 bits 8, 16, 64), as skipped
// kinds name it; nullptr for a 2-D polyline.
inline const char* PolylineSkipName(std::int32_t flags) {
  if (flags & 64) return "POLYLINE (polyface)";
  if (flags & 16) return "POLYLINE (mesh)";
  if (flags & 8) return "POLYLINE (3D)";
  return nullptr;
}
