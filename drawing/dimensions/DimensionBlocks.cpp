#include "drawing/dimensions/DimensionBlocks.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "drawing/Dxf.h"
#include "drawing/dimensions/DimensionPicture.h"

namespace {

std::string Folded(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

struct CPlanned {
  std::int32_t insert;
  CDimPicture pic;
};

}  // namespace

void DxfDrawDimensionsWithoutBlock(CDxf& d, const std::vector<CDimensionData>& dims,
                                   const std::vector<CDimStyle>& styles) {
  std::unordered_map<std::string, const CDimStyle*> byName;
  for (const CDimStyle& s : styles) byName.emplace(Folded(s.name), &s);  // the first stays

  std::vector<CPlanned> planned;
  std::int64_t lines = 0, arcs = 0, solids = 0, texts = 0;
  for (const CDimensionData& dim : dims) {
    if (dim.insert < 0 || dim.insert >= d.insertCount) continue;
    const CInsert& r = d.inserts[dim.insert];
    if (r.kind != CInsert::kDimension || r.blockIndex >= 0) continue;
    const auto it = byName.find(Folded(dim.style));
    CDimStyle style = it == byName.end() ? CDimStyle{} : *it->second;
    style.Apply(dim.overrides);
    CPlanned p{dim.insert, DimensionPicture(r, dim, CDimMeasures::Of(style))};
    lines += static_cast<std::int64_t>(p.pic.lines.size());
    arcs += static_cast<std::int64_t>(p.pic.arcs.size());
    solids += static_cast<std::int64_t>(p.pic.arrows.size());
    texts += p.pic.text.empty() ? 0 : 1;
    planned.push_back(std::move(p));
  }
  if (planned.empty()) return;
  constexpr std::int64_t kMax = 1 << 30;
  if (lines > kMax || arcs > kMax || solids > kMax || texts > kMax ||
      !d.GrowTables(static_cast<std::int32_t>(lines), static_cast<std::int32_t>(arcs),
                    static_cast<std::int32_t>(solids), static_cast<std::int32_t>(texts))) {
    d.CountSkipped("DIMENSION (no block, no room)", static_cast<std::int64_t>(planned.size()));
    return;
  }

  for (CPlanned& p : planned) {
    CBlockDef def;
    def.name = "*DIMENSION#" + std::to_string(p.insert);
    const std::int32_t counts[kTableCount] = {
        d.lineCount,    d.arcCount,   d.circleCount,     d.polylineCount, d.splineCount,
        d.ellipseCount, d.pointCount, d.polyline2dCount, d.insertCount,   d.textCount,
        d.hatchCount,   d.solidCount, d.leaderCount};
    for (int t = 0; t < kTableCount; ++t) def.first[t] = def.end[t] = counts[t];
    for (const CDimPicture::Segment& s : p.pic.lines) {
      CLine& l = d.lines[d.lineCount++];
      l = CLine{};
      l.x1 = s.x1;
      l.y1 = s.y1;
      l.x2 = s.x2;
      l.y2 = s.y2;
      l.space = 1;
    }
    for (const CDimPicture::ArcPart& s : p.pic.arcs) {
      CArc& a = d.arcs[d.arcCount++];
      a = CArc{};
      a.cx = s.cx;
      a.cy = s.cy;
      a.radius = s.radius;
      a.startAngle = s.start;
      a.endAngle = s.end;
      a.space = 1;
    }
    for (const CDimPicture::Triangle& t : p.pic.arrows) {
      CSolid& s = d.solids[d.solidCount++];
      s = CSolid{};
      for (int k = 0; k < 3; ++k) {
        s.x[k] = t.x[k];
        s.y[k] = t.y[k];
      }
      s.x[3] = t.x[2];
      s.y[3] = t.y[2];
      s.space = 1;
    }
    if (!p.pic.text.empty()) {
      CText& t = d.texts[d.textCount++];
      t = CText{};
      t.kind = CText::kMText;
      t.text = std::move(p.pic.text);
      t.style = "STANDARD";
      t.x = p.pic.tx;
      t.y = p.pic.ty;
      t.height = p.pic.height;
      t.rotation = p.pic.rotation;
      t.widthFactor = 0.0;  // no reference width: one line
      t.attachment = 5;     // middle centre
      t.space = 1;
    }
    def.end[kTableLines] = d.lineCount;
    def.end[kTableArcs] = d.arcCount;
    def.end[kTableSolids] = d.solidCount;
    def.end[kTableTexts] = d.textCount;
    d.inserts[p.insert].blockIndex = static_cast<std::int32_t>(d.blocks.size());
    d.blocks.push_back(std::move(def));
  }
}
