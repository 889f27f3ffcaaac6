/*
 * Appends planned pictures to the drawing's tables in two passes: the first totals the records of
 * the whole batch and grows the tables once, the second writes them. A block is a range from first
 * to end in each table, so the records of one picture must lie together, and each picture is
 * finished before the next begins.
 */
#include "drawing/pictures/PictureBlocks.h"

#include <string>
#include <utility>

#include "drawing/Dxf.h"

void DxfAddPictureBlocks(CDxf& d, std::vector<CPlannedPicture>& planned, const char* kind,
                         const char* skippedName) {
  if (planned.empty()) return;
  std::int64_t lines = 0, arcs = 0, solids = 0, texts = 0, refs = 0;
  for (const CPlannedPicture& p : planned) {
    lines += static_cast<std::int64_t>(p.picture.lines.size());
    arcs += static_cast<std::int64_t>(p.picture.arcs.size());
    solids += static_cast<std::int64_t>(p.picture.arrows.size());
    texts += static_cast<std::int64_t>(p.picture.texts.size());
    refs += static_cast<std::int64_t>(p.picture.references.size());
  }
  // 2^30 fits in 32 bits, so the casts below lose nothing; GrowTables is not reached when a total
  // is above it.
  constexpr std::int64_t kMax = std::int64_t{1} << 30;
  if (lines > kMax || arcs > kMax || solids > kMax || texts > kMax || refs > kMax ||
      !d.GrowTables(static_cast<std::int32_t>(lines), static_cast<std::int32_t>(arcs),
                    static_cast<std::int32_t>(solids), static_cast<std::int32_t>(texts),
                    static_cast<std::int32_t>(refs))) {
    d.CountSkipped(skippedName, static_cast<std::int64_t>(planned.size()));
    return;
  }
  for (CPlannedPicture& p : planned) {
    CPicture& pic = p.picture;
    CBlockDef def;
    // Record 12 of kind "IMAGE" becomes "*IMAGE#12"; the record number keeps names within a kind
    // apart.
    def.name = std::string("*") + kind + "#" + std::to_string(p.insert);
    def.madeAtLoad = true;
    // Must list the counts in the order of the kTable constants, which index first and end.
    const std::int32_t counts[kTableCount] = {
        d.lineCount,    d.arcCount,   d.circleCount,     d.polylineCount, d.splineCount,
        d.ellipseCount, d.pointCount, d.polyline2dCount, d.insertCount,   d.textCount,
        d.hatchCount,   d.solidCount, d.leaderCount};
    // Each range starts empty at the table's current end. With 100 lines present, a frame gets
    // first 100 and, after its four sides, end 104.
    for (int t = 0; t < kTableCount; ++t) def.first[t] = def.end[t] = counts[t];
    for (const CPicture::Segment& s : pic.lines) {
      CLine& l = d.lines[d.lineCount++];
      // Resets the slot, so fields not set below hold their defaults.
      l = CLine{};
      l.x1 = s.x1;
      l.y1 = s.y1;
      l.x2 = s.x2;
      l.y2 = s.y2;
      // Inside a block definition: drawn only through the entity's reference.
      l.space = 1;
    }
    for (const CPicture::ArcPart& s : pic.arcs) {
      CArc& a = d.arcs[d.arcCount++];
      a = CArc{};
      a.cx = s.cx;
      a.cy = s.cy;
      a.radius = s.radius;
      a.startAngle = s.start;
      a.endAngle = s.end;
      a.space = 1;
    }
    for (const CPicture::Triangle& t : pic.arrows) {
      CSolid& s = d.solids[d.solidCount++];
      s = CSolid{};
      for (int k = 0; k < 3; ++k) {
        s.x[k] = t.x[k];
        s.y[k] = t.y[k];
      }
      s.x[3] = t.x[2];  // a triangle repeats its third corner
      s.y[3] = t.y[2];
      s.space = 1;
    }
    for (CPicture::Text& in : pic.texts) {
      CText& t = d.texts[d.textCount++];
      t = CText{};
      t.kind = CText::kMText;
      // Takes the string out of the plan, so a planned picture cannot be written twice.
      t.text = std::move(in.text);
      t.style = "STANDARD";
      t.x = in.x;
      t.y = in.y;
      t.height = in.height;
      t.rotation = in.rotation;
      t.widthFactor = 0.0;  // no reference width: no wrapping
      t.attachment = in.attachment;
      t.space = 1;
    }
    for (const CPicture::Reference& in : pic.references) {
      CInsert& r = d.inserts[d.insertCount++];
      r = CInsert{};
      // An index outside the blocks gives an empty name and then blockIndex -1. The block being
      // built is not in d.blocks yet, so it cannot be referred to here.
      r.block = in.block >= 0 && static_cast<std::size_t>(in.block) < d.blocks.size()
                    ? d.blocks[static_cast<std::size_t>(in.block)].name
                    : std::string();
      r.blockIndex = r.block.empty() ? -1 : in.block;
      r.x = in.x;
      r.y = in.y;
      r.sx = in.sx;
      r.sy = in.sy;
      r.rotation = in.rotation;
      r.space = 1;
    }
    // Only the five tables written above move their end; the other ranges stay empty.
    def.end[kTableLines] = d.lineCount;
    def.end[kTableArcs] = d.arcCount;
    def.end[kTableSolids] = d.solidCount;
    def.end[kTableTexts] = d.textCount;
    def.end[kTableInserts] = d.insertCount;
    // Read before push_back, when the size is still the index the new block will get.
    d.inserts[p.insert].blockIndex = static_cast<std::int32_t>(d.blocks.size());
    d.blocks.push_back(std::move(def));
  }
}
