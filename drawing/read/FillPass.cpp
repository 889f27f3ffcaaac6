/*
 * Runs the filling pass over a whole file or over one part of it. Both ways build a table target,
 * a pair reader and a filler, then let one loop look at the current pair, pick the entity and hand
 * control to the filler. Reader and filler share one position in the input, so the loop must know
 * after each call whether the current pair is already used up. Once the loop is over, Done
 * collects the totals and trims the side tables. The two entry points at the end turn the run-time
 * pairing into a template argument.
 */
#include "drawing/read/FillPass.h"

#include "drawing/read/FillOldStyle.h"
#include "drawing/read/Filler.h"

namespace {

using namespace dxf_fill;

// The kind of reference record an entity of the references' table reads into.
inline CInsert::Kind ReferenceKindOf(DxfEntity e) {
  // INSERT has no case of its own and takes the default, so a kind newly routed to ReadInsert
  // becomes a plain reference unless it is added here.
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
  // On entry to each round the current pair has not been looked at yet. A branch that ends in
  // `continue` must leave such a pair behind; one that ends in `break` has used its pair up and
  // relies on the Read at the bottom.
  while (more) {
    const DxfPair& cur = reader.Cur();
    if constexpr (kPart) {
      if (cur.code == kCode0 && stop >= 0) {
        const std::int64_t at = reader.CurOffset();
        // The offset can jump over `stop` when a seek reads on across entities. With stop 5000, a
        // "0" pair at 5000 can land, while one first met at 5040 ends the loop with `landed`
        // false. Either way the pair is left unhandled, since the entity at `stop` belongs to the
        // next part.
        if (at >= stop) {
          landed = at == stop && DxfPartMayBeginAt(cur.value);
          break;
        }
      }
    }
    // Must come before the entity is dispatched: the next Fill call resets the watched style and
    // bulges, so the earlier entity has to be stored first. Pairs other than "0" still belong to
    // that entity, such as a 42 that follows the last vertex's 20.
    if (f.Pending()) {
      if (cur.code == kCode0)
        f.Finish();
      else
        f.Observe(cur);
    }
    DxfEntity e = EntityOf(cur, mask);
    if (e == kAttrib && !f.AttribsOpen()) e = kNoEntity;  // not after a reference: passed over
    // Runs after the test above, so several ATTRIBs in a row keep the list open, while any other
    // "0" pair, SEQEND included, closes it.
    if (cur.code == kCode0 && e != kAttrib) f.EndAttribs();
    switch (e) {
      case kNoEntity:
        // An entity outside the mask still ends an open old-style polyline; pairs with other codes
        // leave it open.
        if (cur.code == kCode0) f.EndPolyline2d();
        break;
      case kLine:
        f.EndPolyline2d();
        // The two readings leave the reader in different places. ReadLine stops on the next "0"
        // pair, which must be dispatched without another Read or that entity would be lost.
        // FillLine stops on the last pair it sought, so the loop has to read on. The polyline,
        // circle, arc and spline cases follow the same pattern.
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
        // A HELIX goes through the seeks even with the structure, because it is the watching in
        // FillSpline that tells the spline's codes from the helix's own.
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
        // No EndPolyline2d here: ReadPolylineHead calls it first, before it sets up the new
        // polyline.
        more = f.ReadPolylineHead();
        continue;
      case kVertex:
        // The one entity that must not end the open polyline, since it adds a point to it.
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
        // The mark copies the tables' current counts, so the first record of what follows a
        // SECTION is the one at that index.
        f.Mark(DxfStructMark::kSection);
        break;
      case kEndsec:
        f.EndPolyline2d();
        f.Mark(DxfStructMark::kEndsec);
        break;
      case kBlock:
        f.EndPolyline2d();
        // ReadBlock takes the counts before it reads the block's own pairs, and returns on the "0"
        // pair of whatever follows.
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
      case kLayer:
        f.EndPolyline2d();
        more = f.template ReadTableEntry<CLayerEntry, CLayerPairs>(f.StructureOut().layers);
        continue;
      case kLtype:
        f.EndPolyline2d();
        more =
            f.template ReadTableEntry<CLinetypeEntry, CLinetypePairs>(f.StructureOut().linetypes);
        continue;
    }
    more = reader.Read();
  }
  // Coming to the next "0" pair (or the end) ends what the entity before it left open.
  if (f.Pending()) f.Finish();
  // Also covers a polyline whose SEQEND never came: without this its last piece would not be
  // finished nor its bulges assigned.
  f.EndPolyline2d();
  // With a `stop` of 0 or more only landing on it counts, and running out of input gives false.
  // With -1 the result is true when the reader has no more pairs.
  return landed || (stop < 0 && !more);
}

template <DxfPairing P>
DxfPassEnd FillPass(const char* path, CDxf& d, const DxfFillLimits& limits,
                    const std::function<bool(std::int64_t)>* progress, DxfFillResult& out) {
  CDxfPairReader<P> reader;
  if (!reader.Open(path)) return DxfPassEnd::NotOpened;
  reader.SetProgress(progress);
  d.opened = 1;
  // The target only points into the drawing, so the filler writes records and counts straight to
  // `d`. The filler keeps its own copy of the target, which is why every field has to be set
  // before it is made.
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
  for (int k = 0; k < kPointTables; ++k) t.pools[k] = limits.pools[k];
  t.mlineStyles = &d.mlineStyles;
  CFiller<P> f(reader, t, limits, DxfReadsStructure(d.kinds));
  FillLoop<P, false>(reader, f, EntityMask(d.kinds), -1);
  // Needed after the loop even when reading was cancelled early: it sizes each side table in use
  // to one entry per record.
  f.Done(out);
  // The last progress call reports the final byte count and can still cancel, even though the
  // tables are filled by then.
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
  // Set before the first return, so that a part whose range does not open is not taken for an
  // exact one.
  out.exact = false;
  if (!reader.OpenRange(path, start, -1)) return DxfPassEnd::NotOpened;
  reader.Share(bytes, stopFlag);
  DxfFillTarget t = tables;
  // The counts go to the part's own array instead of the shared ones, so records and structure
  // marks are numbered from the start of its stretches. The record pointers and the MLINE styles
  // stay those of `tables`.
  for (int k = 0; k < kTables; ++k) t.counts[k] = &out.counts[k];
  t.polylineBulges = &out.polylineBulges;
  t.polyline2dBulges = &out.polyline2dBulges;
  t.splineControls = &out.splineControls;
  t.structure = &out.structure;
  DxfFillLimits limits;
  for (int k = 0; k < kTables; ++k) limits.sizes[k] = sizes[k];
  limits.sideBytes = sideBytes;
  CFiller<P> f(reader, t, limits, DxfReadsStructure(kinds));
  // Only a part at offset 0 may begin with something other than a suitable "0" pair. For any other
  // start a wrong first pair ends the loop at once, with nothing filled and `landed` false.
  const bool landed = FillLoop<P, true>(reader, f, EntityMask(kinds), stop, start == 0);
  DxfFillResult done;
  f.Done(done);
  // Totals are copied one by one, but not the structure: the filler wrote it to `out.structure`
  // through the target, and `done.structure` stays empty.
  out.curveDataLeftOut = done.curveDataLeftOut;
  out.recordsCut = done.recordsCut;
  out.textsCut = done.textsCut;
  out.countsOverstated = done.countsOverstated;
  for (int k = 0; k < kTables; ++k) out.extraLeftOut[k] = done.extraLeftOut[k];
  // What was spent is the budget less what is left: 1000 bytes given and 300 left make 700 taken.
  out.sideBytesTaken = sideBytes - f.Side().left;
  out.sideShort = f.Side().failed;
  // Landing is not enough: a full stretch means records went to the spare and are missing from the
  // tables.
  out.exact = landed && !f.AnyFull();
  return reader.Cancelled() ? DxfPassEnd::Cancelled : DxfPassEnd::Done;
}

}  // namespace

DxfPassEnd DxfFillPass(DxfPairing pairing, const char* path, CDxf& d, const DxfFillLimits& limits,
                       const std::function<bool(std::int64_t)>* progress, DxfFillResult& out) {
  // Any pairing other than Lines is read as Tokens, so a new value of the enum needs a branch here
  // and in DxfFillPart.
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
