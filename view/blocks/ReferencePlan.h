#pragma once
// What the references of a drawing draw, worked out once per load: per block the
// entities it draws (in the view's walk order) with their boxes, and the drawn bounds and
// cost of one instance of it; per reference its instances, how many of them are drawn,
// its world bounds and its pick points.
//
// - A reference places its block's entities: minus the block's base point, scaled by
//   (sx, sy), turned by the rotation, moved to the insertion point, column c and row r
//   moved on by (c * colSpacing, r * rowSpacing) along the turned axes, and mirrored in x
//   last when its extrusion points down. A dimension draws its block as written.
// - A reference that lies on a cycle of blocks (its block contains, directly or not, the
//   block it is in) draws nothing, wherever the expansion began, so a block draws the
//   same wherever it is drawn. A reference to a missing block draws nothing; its marker
//   stays.
// - The drawing's references draw at most kMaxDrawn entities and instances in all
//   (nested ones included), a curve counting 16 and a polyline one and a quarter a
//   vertex, so the bound follows the work of a paint. Each reference in table order draws as many
//   of its instances as fit in what is left; the rest are cut and counted. Their pick points (after
//   each reference's own grips) stop at kMaxPicks in all.
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Dxf.h"
#include "geometry/text/Affine2.h"

namespace view_detail {

// A box in some coordinates; empty until a point is added.
struct CBox {
  double x0 = std::numeric_limits<double>::infinity();
  double y0 = std::numeric_limits<double>::infinity();
  double x1 = -std::numeric_limits<double>::infinity();
  double y1 = -std::numeric_limits<double>::infinity();
  bool Empty() const { return !(x0 <= x1 && y0 <= y1); }
  void Add(double x, double y) {
    if (x < x0) x0 = x;
    if (x > x1) x1 = x;
    if (y < y0) y0 = y;
    if (y > y1) y1 = y;
  }
  void Add(const CBox& b) {
    if (b.Empty()) return;
    Add(b.x0, b.y0);
    Add(b.x1, b.y1);
  }
  // The box of the map of this box (its four corners).
  CBox Mapped(const CAffine2& m) const {
    CBox out;
    if (Empty()) return out;
    for (const CWorldPoint p : {m.Map(x0, y0), m.Map(x1, y0), m.Map(x0, y1), m.Map(x1, y1)})
      out.Add(p.x, p.y);
    return out;
  }
  bool Finite() const {
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  }
};

// The tables in the view's walk order.
constexpr DxfTableId kWalkOrder[kTableCount] = {
    kTableLines,    kTablePolylines,   kTableArcs,   kTableCircles, kTableSplines,
    kTableEllipses, kTablePolylines2d, kTablePoints, kTableInserts, kTableTexts,
    kTableHatches,  kTableSolids,      kTableLeaders};

// fn(record) for record i of table t of d (i within the table).
template <class D, class Fn>
void VisitTableRecord(D& d, DxfTableId t, std::int32_t i, Fn&& fn) {
  switch (t) {
    case kTableLines:
      return fn(d.lines[i]);
    case kTablePolylines:
      return fn(d.polylines[i]);
    case kTableArcs:
      return fn(d.arcs[i]);
    case kTableCircles:
      return fn(d.circles[i]);
    case kTableSplines:
      return fn(d.splines[i]);
    case kTableEllipses:
      return fn(d.ellipses[i]);
    case kTablePolylines2d:
      return fn(d.polylines2d[i]);
    case kTablePoints:
      return fn(d.points[i]);
    case kTableInserts:
      return fn(d.inserts[i]);
    case kTableTexts:
      return fn(d.texts[i]);
    case kTableHatches:
      return fn(d.hatches[i]);
    case kTableSolids:
      return fn(d.solids[i]);
    case kTableLeaders:
      return fn(d.leaders[i]);
    case kTableCount:
      break;
  }
}
// The records table t of d holds (0 when it has none).
std::int32_t TableCount(const CDxf& d, DxfTableId t);

// The maps of one reference's instances, from block coordinates to drawing units.
struct CInstanceMaps {
  CAffine2 first;         // column 0, row 0
  CWorldPoint col{0, 0};  // from one column to the next
  CWorldPoint row{0, 0};  // from one row to the next
  std::int64_t cols = 1, rows = 1;
  std::int64_t Count() const { return cols * rows; }  // at most 2^62
  CAffine2 At(std::int64_t k) const {
    const double c = static_cast<double>(k % cols), r = static_cast<double>(k / cols);
    CAffine2 m = first;
    m.e += c * col.x + r * row.x;
    m.f += c * col.y + r * row.y;
    return m;
  }
  // The box of the instances [0, n) of a block whose one instance lies in `box`.
  CBox Bounds(const CBox& box, std::int64_t n) const;
};
CInstanceMaps InstanceMapsOf(const CInsert& r, const CBlockDef* block);

// One entity of a block.
struct CBlockEntry {
  DxfTableId table;
  std::int32_t index;
  std::int32_t pen;  // its layer's colour index, 0 on layer "0" (it takes the reference's)
  bool known;        // box known (false: never culled)
  CBox box;          // its runs' box in block coordinates
};

struct CBlockPlan {
  std::vector<CBlockEntry> entries;  // in the view's walk order
  CBox bounds;                       // of one instance, in block coordinates
  bool known = true;                 // every entry's box known
  std::int64_t cost = 0;             // what one instance weighs: entities (curves 16) and instances
  std::int64_t grips = 0;            // pick points one instance gives (saturated)
  std::int32_t scc = -1;             // blocks of one cycle share it
};

struct CReferenceInfo {
  std::int32_t block = -1;     // the block drawn, -1 for none (missing, or paper space)
  std::int64_t instances = 0;  // its instances
  std::int64_t drawn = 0;      // of them drawn (the first ones, row by row)
  CBox world;                  // the drawn instances' bounds, drawing units
  bool known = true;           // world is the bounds of every run (else: never culled)
  std::uint32_t pickBegin = 0, pickEnd = 0;  // its pick points
};

class CReferencePlan {
 public:
  static constexpr std::int64_t kMaxDrawn = std::int64_t{1} << 22;
  static constexpr std::int64_t kMaxPicks = std::int64_t{1} << 21;
  static constexpr std::uint32_t kNoChain = 0xFFFFFFFFu;

  bool IsCurrent(const CDxf& d) const;
  void Build(const CDxf& d);

  const CBlockPlan* Block(std::int32_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_blocks.size() ? &m_blocks[i] : nullptr;
  }
  const CBlockDef* BlockDef(std::int32_t i) const {
    return m_defs != nullptr && i >= 0 && static_cast<std::size_t>(i) < m_defs->size()
               ? &(*m_defs)[static_cast<std::size_t>(i)]
               : nullptr;
  }
  // The drawing's reference i (empty info for one it does not have).
  const CReferenceInfo& Reference(std::int64_t i) const {
    static const CReferenceInfo none;
    return i >= 0 && static_cast<std::size_t>(i) < m_refs.size() ? m_refs[i] : none;
  }
  // The pick points in drawing units, and per point the chain of layers it is drawn
  // through (hidden when any of them is).
  const CWorldPoint* Picks() const { return m_picks.data(); }
  const std::uint32_t* PickChains() const { return m_pickChains.data(); }
  // Whether a reference inside block `in` to block `target` lies on a cycle.
  bool OnCycle(std::int32_t in, std::int32_t target) const {
    return m_blocks[in].scc == m_blocks[target].scc;
  }

  // Layer chains: node k is hidden when its layer or its parent's chain is.
  struct CChainNode {
    std::uint32_t parent;
    std::string_view layer;
  };
  const std::vector<CChainNode>& Chains() const { return m_chains; }

  // What the bounds cut: instances not drawn and the references they belong to, and
  // the references whose pick points stopped short. Each reference may leave up to 2^62
  // instances out, so their sum is kept in 128 bits; CutInstances() gives it saturated
  // at the largest 64-bit value, CutInstancesText() in full.
  std::int64_t CutInstances() const {
    return m_cutInstances > static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max())
               ? std::numeric_limits<std::int64_t>::max()
               : static_cast<std::int64_t>(m_cutInstances);
  }
  std::string CutInstancesText() const;
  std::int64_t CutReferences() const { return m_cutReferences; }
  std::int64_t PickCutReferences() const { return m_pickCut; }
  std::int64_t DrawnTotal() const { return m_drawnTotal; }

 private:
  struct Key {
    const CDxf* d = nullptr;
    std::uint64_t generation = ~std::uint64_t{0};
    const void* tables[kTableCount] = {};
    std::int32_t counts[kTableCount] = {};
    const void* blocks = nullptr;
    std::size_t blockCount = 0;
    bool operator==(const Key&) const = default;
  };
  static Key KeyOf(const CDxf& d);
  void BuildBlocks(const CDxf& d);
  void BuildReferences(const CDxf& d);

  Key m_key;
  const std::vector<CBlockDef>* m_defs = nullptr;
  std::vector<CBlockPlan> m_blocks;
  std::vector<CReferenceInfo> m_refs;
  std::vector<CWorldPoint> m_picks;
  std::vector<std::uint32_t> m_pickChains;
  std::vector<CChainNode> m_chains;
  unsigned __int128 m_cutInstances = 0;
  std::int64_t m_cutReferences = 0, m_pickCut = 0, m_drawnTotal = 0;
};

// The plan of d as its tables stand, made when they changed (a load, a swap). Safe to
// call from the paint's threads: it is made once, by the first caller.
const CReferencePlan& ReferencePlanOf(const CDxf& d);

// Lets go of the kept plans (the current and the one before), so that a process that
// loads many drawings one after another (a fuzz target) holds nothing of the last one
// between loads. Not while a paint runs.
void ReleaseReferencePlans();

// What a paint, a fit or an export needs made before it fans out on the threads: the
// text layouts and the reference plan of d.
void PrepareOutlines(const CDxf& d);

// "references cut at N drawn entities (M instances of K references not drawn)", or
// empty when nothing was cut.
std::string ReferencePlanNote(const CDxf& d);

}  // namespace view_detail
