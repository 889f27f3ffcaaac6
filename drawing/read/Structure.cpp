/*
 * Turns what the reader noted at section and block boundaries into block definitions and resolved
 * references. Append joins the parts of a parallel reading, in file order, into one list of marks
 * with whole-file counts. DxfBuildBlocks walks such a list once and gives each definition a range
 * of every table. DxfApplyBlocks needs those ranges in CDxf::blocks: it marks their records and
 * looks up each reference's block. DxfArrowSize stands apart and settles a header value.
 */
#include "drawing/read/Structure.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "drawing/Dxf.h"

void DxfStructure::Append(DxfStructure&& part, const std::int64_t offsets[kTableCount]) {
  for (DxfStructMark& m : part.marks) {
    for (int t = 0; t < kTableCount; ++t)
      m.def.first[t] = static_cast<std::int32_t>(m.def.first[t] + offsets[t]);
    marks.push_back(std::move(m));
  }
  for (CTextStyle& s : part.styles) styles.push_back(std::move(s));
  for (CDimensionData& dim : part.dims) {
    dim.insert = static_cast<std::int32_t>(dim.insert + offsets[kTableInserts]);
    dims.push_back(std::move(dim));
  }
  for (CDimStyle& s : part.dimStyles) dimStyles.push_back(std::move(s));
  for (CImageData& im : part.images) {
    im.insert = static_cast<std::int32_t>(im.insert + offsets[kTableInserts]);
    images.push_back(im);
  }
  for (CMLeaderData& ml : part.mleaders) {
    ml.insert = static_cast<std::int32_t>(ml.insert + offsets[kTableInserts]);
    mleaders.push_back(std::move(ml));
  }
  part = DxfStructure{};
}

std::vector<CBlockDef> DxfBuildBlocks(const std::vector<DxfStructMark>& marks,
                                      const std::int32_t counts[kTableCount]) {
  std::vector<CBlockDef> blocks;
  bool open = false;
  auto close = [&](const std::int32_t* at) {
    if (!open) return;
    CBlockDef& b = blocks.back();
    for (int t = 0; t < kTableCount; ++t) b.end[t] = std::max(at[t], b.first[t]);
    open = false;
  };
  for (const DxfStructMark& m : marks) {
    // Close before opening: the open definition is taken as blocks.back(), so pushing first would
    // put the end on the wrong one.
    close(m.def.first);
    if (m.type == DxfStructMark::kBlock) {
      blocks.push_back(m.def);
      open = true;
    }
  }
  close(counts);
  return blocks;
}

namespace {

// Block names as CAD programs compare them: ASCII letters without regard to case, every
// other byte as it is.
std::string Folded(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

template <class T>
void MarkInside(T* recs, std::int32_t count, std::int32_t first, std::int32_t end) {
  // Clamped to the table at both ends: first 3, end 8 and count 5 mark records 3 and 4.
  for (std::int32_t i = std::max(first, 0); i < end && i < count; ++i) recs[i].space = 1;
}

}  // namespace

void DxfApplyBlocks(CDxf& d) {
  std::unordered_map<std::string, std::int32_t> byName;
  byName.reserve(d.blocks.size());
  for (std::size_t i = 0; i < d.blocks.size(); ++i) {
    const CBlockDef& b = d.blocks[i];
    byName.emplace(Folded(b.name), static_cast<std::int32_t>(i));  // the first one stays
    MarkInside(d.lines, d.lineCount, b.first[kTableLines], b.end[kTableLines]);
    MarkInside(d.arcs, d.arcCount, b.first[kTableArcs], b.end[kTableArcs]);
    MarkInside(d.circles, d.circleCount, b.first[kTableCircles], b.end[kTableCircles]);
    MarkInside(d.polylines, d.polylineCount, b.first[kTablePolylines], b.end[kTablePolylines]);
    MarkInside(d.splines, d.splineCount, b.first[kTableSplines], b.end[kTableSplines]);
    MarkInside(d.ellipses, d.ellipseCount, b.first[kTableEllipses], b.end[kTableEllipses]);
    MarkInside(d.points, d.pointCount, b.first[kTablePoints], b.end[kTablePoints]);
    MarkInside(d.polylines2d, d.polyline2dCount, b.first[kTablePolylines2d],
               b.end[kTablePolylines2d]);
    MarkInside(d.inserts, d.insertCount, b.first[kTableInserts], b.end[kTableInserts]);
    MarkInside(d.texts, d.textCount, b.first[kTableTexts], b.end[kTableTexts]);
    MarkInside(d.hatches, d.hatchCount, b.first[kTableHatches], b.end[kTableHatches]);
    MarkInside(d.solids, d.solidCount, b.first[kTableSolids], b.end[kTableSolids]);
    MarkInside(d.leaders, d.leaderCount, b.first[kTableLeaders], b.end[kTableLeaders]);
  }
  // Only now are all names in the map, so a reference inside one definition also finds a block
  // defined after it.
  for (std::int32_t i = 0; i < d.insertCount; ++i) {
    CInsert& r = d.inserts[i];
    const auto it = byName.find(Folded(r.block));
    r.blockIndex = it == byName.end() ? -1 : it->second;
  }
}

double DxfArrowSize(bool haveSize, double size, bool haveScale, double scale) {
  constexpr double kSize = 0.18, kScale = 1.0;
  const double s = haveSize && std::isfinite(size) && size > 0.0 ? size : kSize;
  const double k = haveScale && std::isfinite(scale) && scale > 0.0 ? scale : kScale;
  const double a = s * k;
  // Two valid factors can still fail together: 1e200 times 1e200 is infinite and gives 0.18, while
  // 0.2 times 50 gives 10.
  return std::isfinite(a) && a > 0.0 ? a : kSize;
}
