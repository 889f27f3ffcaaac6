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
  kDimStyle,   // a DIMSTYLE entry of the TABLES section (with DIMENSION among the kinds)
  kAcadTable,  // ACAD_TABLE: a reference to its anonymous block, in the references' table
  // Drawn from their own data, in the references' table (drawing/pictures/).
  kXline,
  kRay,
  kImage,
  kMLeader,  // MULTILEADER (and MLEADER)
  // Each into the table of a kind it resembles.
  kAttdef,                // into the texts
  k3dFace,                // into the solids
  kHelix,                 // into the splines
  kArcDimension,          // into the references, as DIMENSION
  kLargeRadialDimension,  // the same
  kMLine,                 // into the old-style polylines, one per element and cap
  kMLineStyle,            // no entity: an object MLINE's elements come from (pass 1)
};

static_assert(kMLineStyle < 64, "one bit per entity in a mask");

static_assert(static_cast<int>(kTables) == static_cast<int>(kTableCount),
              "a block definition has a range in every table");

constexpr DxfCodeKey kCode0 = DxfKey("0");

// The entity a value names, whatever the kinds chosen.
inline DxfEntity EntityOfName(std::string_view v) {
  switch (v.size()) {
    case 3:
      return v == "ARC" ? kArc : v == "RAY" ? kRay : kNoEntity;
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
             : v == "XLINE" ? kXline
             : v == "IMAGE" ? kImage
             : v == "HELIX" ? kHelix
             : v == "MLINE" ? kMLine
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
             : v == "ATTDEF" ? kAttdef
             : v == "3DFACE" ? k3dFace
                             : kNoEntity;
    case 7:
      return v == "ELLIPSE"   ? kEllipse
             : v == "SECTION" ? kSection
             : v == "MLEADER" ? kMLeader
                              : kNoEntity;
    case 8:
      return v == "POLYLINE" ? kPolyline2d : v == "DIMSTYLE" ? kDimStyle : kNoEntity;
    case 9:
      return v == "DIMENSION" ? kDimension : kNoEntity;
    case 10:
      return v == "LWPOLYLINE"   ? kPolyline
             : v == "ACAD_TABLE" ? kAcadTable
             : v == "MLINESTYLE" ? kMLineStyle
                                 : kNoEntity;
    case 11:
      return v == "MULTILEADER" ? kMLeader : kNoEntity;
    case 13:
      return v == "ARC_DIMENSION" ? kArcDimension : kNoEntity;
    case 22:
      return v == "LARGE_RADIAL_DIMENSION" ? kLargeRadialDimension : kNoEntity;
    default:
      return kNoEntity;
  }
}

// The table an entity's records go to.
constexpr DxfEntity TableOf(DxfEntity e) {
  switch (e) {
    case kDimension:
    case kAcadTable:
    case kXline:
    case kRay:
    case kImage:
    case kMLeader:
    case kArcDimension:
    case kLargeRadialDimension:
      return kInsert;
    case kMText:
    case kAttrib:
    case kAttdef:
      return kText;
    case kTrace:
    case k3dFace:
      return kSolid;
    case kHelix:
      return kSpline;
    case kMLine:
      return kPolyline2d;
    default:
      return e;
  }
}

// With INSERT among the kinds the reader tells the parts of a file apart: sections,
// block definitions, paper space, and the attributes after a reference.
inline bool DxfReadsStructure(const CDxfKinds& kinds) { return kinds.Has(DxfKind::Insert); }

// Which entities a set of kinds recognises: one bit per DxfEntity. VERTEX belongs to
// POLYLINE, ATTRIB to INSERT; SEQEND ends either.
inline std::uint64_t EntityMask(const CDxfKinds& kinds) {
  std::uint64_t m = 0;
  auto bit = [](DxfEntity e) { return std::uint64_t{1} << e; };
  auto take = [&](DxfKind k, DxfEntity e) {
    if (kinds.Has(k)) m |= bit(e);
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
  take(DxfKind::AcadTable, kAcadTable);
  take(DxfKind::Xline, kXline);
  take(DxfKind::Ray, kRay);
  take(DxfKind::Image, kImage);
  take(DxfKind::MultiLeader, kMLeader);
  if (DxfReadsStructure(kinds) && kinds.Has(DxfKind::Dimension)) m |= bit(kDimStyle);
  take(DxfKind::Attdef, kAttdef);
  take(DxfKind::Face3d, k3dFace);
  take(DxfKind::Helix, kHelix);
  take(DxfKind::ArcDimension, kArcDimension);
  take(DxfKind::LargeRadialDimension, kLargeRadialDimension);
  if (kinds.Has(DxfKind::MLine)) m |= bit(kMLine) | bit(kMLineStyle);
  if (DxfReadsStructure(kinds))
    m |= bit(kAttrib) | bit(kSeqend) | bit(kSection) | bit(kEndsec) | bit(kBlock) | bit(kEndblk);
  if (kinds.Has(DxfKind::Text) || kinds.Has(DxfKind::MText) || kinds.Has(DxfKind::Insert) ||
      kinds.Has(DxfKind::Dimension) || kinds.Has(DxfKind::Attdef))
    m |= bit(kStyle);
  return m;
}

// The entity a pair starts among those recognised, or kNoEntity.
inline DxfEntity EntityOf(const DxfPair& pair, std::uint64_t mask) {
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
