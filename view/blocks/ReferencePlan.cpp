#include "view/blocks/ReferencePlan.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "framework/ThreadPool.h"
#include "view/KorvaneView.h"
#include "view/ViewRecords.h"
#include "view/blocks/BlockWalk.h"
#include "view/blocks/InsertOutline.h"
#include "view/outline/Curves.h"
#include "view/outline/Kinds.h"
#include "view/outline/Outline.h"
#include "view/text/TextLayouts.h"

namespace view_detail {
namespace {

constexpr std::int64_t kCostCap = std::int64_t{1} << 62;

std::int64_t SatAdd64(std::int64_t a, std::int64_t b) {
  return a >= kCostCap - b ? kCostCap : a + b;
}
template <class R>
std::int64_t GripCount(const R& r) {
  std::int64_t n = 0;
  ForEachGrip(r, [&](double, double) { ++n; });
  return n;
}

std::int64_t SatMul64(std::int64_t a, std::int64_t b) {
  if (a == 0 || b == 0) return 0;
  return a > kCostCap / b ? kCostCap : a * b;
}

// What one entity drawn through a reference weighs against the bound: a line or a point
// one, a curve (arc, circle, ellipse, spline, text, hatch), which the paint cuts into
// many chords, kCurveCost, a polyline one and a quarter a vertex. Without the weights a
// block of full-screen circles, arrayed millions of times over, would stall every paint.
constexpr std::int64_t kCurveCost = 16;
template <class R>
std::int64_t EntityCost(const R&) {
  return kCurveCost;
}
inline std::int64_t EntityCost(const CLine&) { return 1; }
inline std::int64_t EntityCost(const CPointEntity&) { return 1; }
inline std::int64_t EntityCost(const CSolid&) { return 1; }
inline std::int64_t EntityCost(const CPolyLine& r) { return 1 + VertexCount(r) / 4; }
inline std::int64_t EntityCost(const CPolyline2D& r) { return 1 + VertexCount(r) / 4; }
// A text by its characters, a hatch by its edges and vertices: a long MTEXT or a hatch of
// many arcs costs as many curves.
inline std::int64_t EntityCost(const CText& r) {
  return kCurveCost + static_cast<std::int64_t>(r.Shown().size());
}
inline std::int64_t EntityCost(const CHatch& r) {
  std::int64_t c = kCurveCost;
  for (const CHatchPath& p : r.paths)
    c = SatAdd64(c, static_cast<std::int64_t>(p.edges.size()) * 4 +
                        static_cast<std::int64_t>(p.vx.size()) / 4);
  return c;
}
inline std::int64_t EntityCost(const CLeader& r) {
  return 1 + static_cast<std::int64_t>(std::min(r.vx.size(), r.vy.size()) / 4);
}

}  // namespace

std::int32_t TableCount(const CDxf& d, DxfTableId t) {
  switch (t) {
    case kTableLines:
      return Count(d.lines, d.lineCount);
    case kTablePolylines:
      return Count(d.polylines, d.polylineCount);
    case kTableArcs:
      return Count(d.arcs, d.arcCount);
    case kTableCircles:
      return Count(d.circles, d.circleCount);
    case kTableSplines:
      return Count(d.splines, d.splineCount);
    case kTableEllipses:
      return Count(d.ellipses, d.ellipseCount);
    case kTablePolylines2d:
      return Count(d.polylines2d, d.polyline2dCount);
    case kTablePoints:
      return Count(d.points, d.pointCount);
    case kTableInserts:
      return Count(d.inserts, d.insertCount);
    case kTableTexts:
      return Count(d.texts, d.textCount);
    case kTableHatches:
      return Count(d.hatches, d.hatchCount);
    case kTableSolids:
      return Count(d.solids, d.solidCount);
    case kTableLeaders:
      return Count(d.leaders, d.leaderCount);
    case kTableCount:
      break;
  }
  return 0;
}

CInstanceMaps InstanceMapsOf(const CInsert& r, const CBlockDef* block) {
  CInstanceMaps maps;
  if (!r.Placed()) return maps;  // its block as written (dimensions, pictures made at the load)
  const double bx = block ? block->baseX : 0.0, by = block ? block->baseY : 0.0;
  const double a = r.rotation * (3.14159265358979323846 / 180.0);
  const double c = std::cos(a), s = std::sin(a);
  // Moved by minus the base point, scaled, turned, moved to the insertion point.
  CAffine2 m = CAffine2::Translate(r.x, r.y) * CAffine2::Rotate(c, s) *
               CAffine2::Scale(r.sx, r.sy) * CAffine2::Translate(-bx, -by);
  CWorldPoint col{c * r.colSpacing, s * r.colSpacing};
  CWorldPoint row{-s * r.rowSpacing, c * r.rowSpacing};
  if (r.extrusionZ < 0.0) {  // mirrored in x after everything else
    m = CAffine2::Scale(-1.0, 1.0) * m;
    col.x = -col.x;
    row.x = -row.x;
  }
  maps.first = m;
  maps.col = col;
  maps.row = row;
  maps.cols = std::max<std::int64_t>(1, r.cols);
  maps.rows = std::max<std::int64_t>(1, r.rows);
  // A map that is not finite places nothing.
  if (!m.IsFinite() || !std::isfinite(col.x) || !std::isfinite(col.y) || !std::isfinite(row.x) ||
      !std::isfinite(row.y))
    maps.cols = maps.rows = 0;
  return maps;
}

CBox CInstanceMaps::Bounds(const CBox& box, std::int64_t n) const {
  CBox out;
  if (box.Empty() || n <= 0 || cols <= 0) return out;
  // The instances are translates of each other along a grid: the box of a rectangle of
  // them is the box of its corner instances.
  const std::int64_t full = n / cols, rest = n % cols;
  auto at = [&](std::int64_t c, std::int64_t r) { out.Add(box.Mapped(At(r * cols + c))); };
  if (full > 0) {
    at(0, 0);
    at(cols - 1, 0);
    at(0, full - 1);
    at(cols - 1, full - 1);
  }
  if (rest > 0) {
    at(0, full);
    at(rest - 1, full);
  }
  return out;
}

CReferencePlan::Key CReferencePlan::KeyOf(const CDxf& d) {
  Key k;
  k.d = &d;
  k.generation = d.tablesGeneration;
  const void* tables[kTableCount] = {d.lines,    d.arcs,   d.circles,     d.polylines, d.splines,
                                     d.ellipses, d.points, d.polylines2d, d.inserts,   d.texts,
                                     d.hatches,  d.solids, d.leaders};
  for (int t = 0; t < kTableCount; ++t) {
    k.tables[t] = tables[t];
    k.counts[t] = TableCount(d, static_cast<DxfTableId>(t));
  }
  k.blocks = d.blocks.data();
  k.blockCount = d.blocks.size();
  return k;
}

bool CReferencePlan::IsCurrent(const CDxf& d) const { return m_key == KeyOf(d); }

void CReferencePlan::Build(const CDxf& d) {
  // The boxes of the texts in blocks come from their layouts, made for this drawing.
  view_text::CTextLayouts::Shared().Prepare(d);
  m_key = KeyOf(d);
  m_defs = &d.blocks;
  m_blocks.clear();
  m_refs.clear();
  m_picks.clear();
  m_pickChains.clear();
  m_chains.clear();
  m_cutInstances = 0;
  m_cutReferences = m_pickCut = m_drawnTotal = 0;
  BuildBlocks(d);
  BuildReferences(d);
}

void CReferencePlan::BuildBlocks(const CDxf& d) {
  const std::size_t nb = d.blocks.size();
  m_blocks.resize(nb);
  // The entries of every block; ranges are clamped to their tables, and never hold more
  // entries in all than the drawing has records (ranges of a sound file do not overlap).
  std::int64_t room = 0;
  for (int t = 0; t < kTableCount; ++t) room += TableCount(d, static_cast<DxfTableId>(t));
  for (std::size_t b = 0; b < nb; ++b) {
    const CBlockDef& def = d.blocks[b];
    CBlockPlan& plan = m_blocks[b];
    for (const DxfTableId t : kWalkOrder) {
      const std::int32_t n = TableCount(d, t);
      const std::int32_t lo = std::clamp(def.first[t], 0, n);
      const std::int32_t hi = std::clamp(def.end[t], lo, n);
      for (std::int32_t i = lo; i < hi && room > 0; ++i, --room) {
        CBlockEntry e{t, i, 0, false, CBox{}};
        VisitTableRecord(d, t, i, [&](const auto& rec) {
          e.pen = rec.layer == "0" ? 0 : CKorvaneView::LayerColorIndexOf(rec.layer);
          using R = std::remove_cv_t<std::remove_reference_t<decltype(rec)>>;
          if constexpr (!std::is_same_v<R, CInsert>) {
            CWorldPoint lo2, hi2;
            e.known = LocalBounds(rec, &lo2, &hi2);
            if (e.known) e.box = CBox{lo2.x, lo2.y, hi2.x, hi2.y};
          }
        });
        plan.entries.push_back(e);
      }
    }
  }

  // The blocks' cycles (Tarjan's strongly connected components, without recursion). A
  // component is complete only after every component it reaches, so each block's bounds
  // and cost are worked out as its component completes, from finished targets.
  auto targetOf = [&](const CBlockEntry& e) -> std::int32_t {
    if (e.table != kTableInserts) return -1;
    const std::int32_t t = d.inserts[e.index].blockIndex;
    return t >= 0 && static_cast<std::size_t>(t) < nb ? t : -1;
  };
  auto finish = [&](std::int32_t b) {
    CBlockPlan& plan = m_blocks[b];
    plan.cost = 0;
    plan.grips = 0;
    plan.known = true;
    plan.bounds = CBox{};
    for (CBlockEntry& e : plan.entries) {
      if (e.table == kTableInserts) {
        const std::int32_t t = targetOf(e);
        e.known = true;
        e.box = CBox{};
        plan.grips = SatAdd64(plan.grips, GripCount(d.inserts[e.index]));
        if (t < 0 || m_blocks[t].scc == plan.scc) {
          plan.cost = SatAdd64(plan.cost, 1);  // draws nothing
        } else {
          const CInstanceMaps maps = InstanceMapsOf(d.inserts[e.index], &d.blocks[t]);
          plan.cost = SatAdd64(plan.cost, SatMul64(maps.Count(), SatAdd64(1, m_blocks[t].cost)));
          plan.grips = SatAdd64(plan.grips, SatMul64(maps.Count(), m_blocks[t].grips));
          e.box = maps.Bounds(m_blocks[t].bounds, maps.Count());
          e.known = m_blocks[t].known && e.box.Finite();
        }
      } else {
        VisitTableRecord(d, e.table, e.index, [&](const auto& rec) {
          plan.cost = SatAdd64(plan.cost, EntityCost(rec));
          plan.grips = SatAdd64(plan.grips, GripCount(rec));
        });
      }
      if (e.known)
        plan.bounds.Add(e.box);
      else
        plan.known = false;
    }
  };
  std::vector<std::int32_t> index(nb, -1), low(nb, 0);
  std::vector<char> onStack(nb, 0);
  std::vector<std::int32_t> stack;
  std::vector<std::pair<std::int32_t, std::size_t>> dfs;  // block, next entry
  std::int32_t counter = 0, sccs = 0;
  for (std::size_t start = 0; start < nb; ++start) {
    if (index[start] >= 0) continue;
    dfs.push_back({static_cast<std::int32_t>(start), 0});
    index[start] = low[start] = counter++;
    stack.push_back(static_cast<std::int32_t>(start));
    onStack[start] = 1;
    while (!dfs.empty()) {
      auto& [v, next] = dfs.back();
      const std::vector<CBlockEntry>& entries = m_blocks[v].entries;
      bool descended = false;
      while (next < entries.size()) {
        const std::int32_t w = targetOf(entries[next++]);
        if (w < 0) continue;
        if (index[w] < 0) {
          index[w] = low[w] = counter++;
          stack.push_back(w);
          onStack[w] = 1;
          dfs.push_back({w, 0});
          descended = true;
          break;
        }
        if (onStack[w]) low[v] = std::min(low[v], index[w]);
      }
      if (descended) continue;
      const std::int32_t done = v;
      dfs.pop_back();
      if (!dfs.empty()) low[dfs.back().first] = std::min(low[dfs.back().first], low[done]);
      if (low[done] != index[done]) continue;
      // done roots a component: its blocks are the stack down to it.
      std::size_t from = stack.size();
      while (from > 0 && stack[from - 1] != done) --from;
      --from;
      for (std::size_t k = from; k < stack.size(); ++k) {
        m_blocks[stack[k]].scc = sccs;
        onStack[stack[k]] = 0;
      }
      ++sccs;
      for (std::size_t k = from; k < stack.size(); ++k) finish(stack[k]);
      stack.resize(from);
    }
  }
}

namespace {

// Layer chain nodes, each made once per (parent, layer name).
class CChainNodes {
 public:
  explicit CChainNodes(std::vector<CReferencePlan::CChainNode>& nodes) : m_nodes(nodes) {}
  std::uint32_t Chain(std::uint32_t parent, std::string_view layer) {
    // Most layers come from the same few strings: a cache by their address first (equal
    // names at other addresses still find their node by name below).
    Cached& c =
        m_cache[(reinterpret_cast<std::uintptr_t>(layer.data()) / 8 + parent * 31u) % kCache];
    if (c.data == layer.data() && c.size == layer.size() && c.parent == parent && c.set)
      return c.id;
    const auto key = std::make_pair(parent, layer);
    auto it = m_index.find(key);
    if (it == m_index.end()) {
      it = m_index.emplace(key, static_cast<std::uint32_t>(m_nodes.size())).first;
      m_nodes.push_back({parent, layer});
    }
    c = Cached{layer.data(), layer.size(), parent, it->second, true};
    return it->second;
  }

 private:
  struct Hash {
    std::size_t operator()(const std::pair<std::uint32_t, std::string_view>& k) const {
      return std::hash<std::string_view>()(k.second) * 31u + k.first;
    }
  };
  struct Cached {
    const char* data = nullptr;
    std::size_t size = 0;
    std::uint32_t parent = 0, id = 0;
    bool set = false;
  };
  static constexpr std::size_t kCache = 64;
  Cached m_cache[kCache];
  std::vector<CReferencePlan::CChainNode>& m_nodes;
  std::unordered_map<std::pair<std::uint32_t, std::string_view>, std::uint32_t, Hash> m_index;
};

// Writes the pick points of one reference's drawn entities into their place, at most
// `left` of them, with the chains of a part's own nodes.
class CPickCollector {
 public:
  CPickCollector(CWorldPoint* picks, std::uint32_t* chains, CChainNodes& nodes)
      : m_picks(picks), m_chains(chains), m_nodes(nodes) {}
  void Start(std::size_t at, std::int64_t left) {
    m_at = at;
    m_left = left;
  }
  void Add(double x, double y, std::uint32_t chain) {
    if (m_left <= 0) return;
    --m_left;
    m_picks[m_at] = {x, y};
    m_chains[m_at++] = chain;
  }

  int Instance(const CBlockPlan&, const CAffine2&) { return 1; }
  bool Nested(const CInsert& r, const CAffine2& m, std::string_view layer, std::int32_t,
              std::uint32_t tag, std::uint32_t* childTag) {
    *childTag = m_nodes.Chain(tag, layer);
    ForEachGrip(r, [&](double x, double y) {
      const CWorldPoint p = m.Map(x, y);
      Add(p.x, p.y, *childTag);
    });
    return true;
  }
  template <class R>
  void Entity(const R& rec, const CBlockEntry&, const CAffine2& m, std::string_view layer,
              std::int32_t, std::uint32_t tag, bool) {
    if constexpr (!std::is_same_v<R, CInsert>) {
      const std::uint32_t chain = m_nodes.Chain(tag, layer);
      ForEachGrip(rec, [&](double x, double y) {
        const CWorldPoint p = m.Map(x, y);
        Add(p.x, p.y, chain);
      });
    }
  }
  bool Stop() const { return m_left <= 0; }

 private:
  CWorldPoint* m_picks;
  std::uint32_t* m_chains;
  CChainNodes& m_nodes;
  std::size_t m_at = 0;
  std::int64_t m_left = 0;
};

}  // namespace

void CReferencePlan::BuildReferences(const CDxf& d) {
  const std::int32_t n = Count(d.inserts, d.insertCount);
  m_refs.resize(static_cast<std::size_t>(n));
  // In table order: the instances each reference draws within the bound, and where its
  // pick points go (its own grips, then as many of its entities' as the bound leaves).
  std::int64_t budget = kMaxDrawn, room = kMaxPicks, at = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const CInsert& r = d.inserts[i];
    CReferenceInfo& info = m_refs[static_cast<std::size_t>(i)];
    info.pickBegin = info.pickEnd = static_cast<std::uint32_t>(at);  // none, in their place
    if (r.space != 0) continue;  // drawn, if at all, through the reference it is in
    std::int64_t take = 0;
    const std::int32_t t = r.blockIndex;
    if (t >= 0 && static_cast<std::size_t>(t) < m_blocks.size()) {
      const CInstanceMaps maps = InstanceMapsOf(r, &d.blocks[t]);
      const std::int64_t per = SatAdd64(1, m_blocks[t].cost);
      info.block = t;
      info.instances = maps.Count();
      info.drawn = std::min(info.instances, budget / per);
      budget -= info.drawn * per;
      if (info.drawn < info.instances) {
        m_cutInstances += static_cast<unsigned __int128>(info.instances - info.drawn);
        ++m_cutReferences;
      }
      info.world = maps.Bounds(m_blocks[t].bounds, info.drawn);
      info.known = m_blocks[t].known && info.world.Finite();
      const std::int64_t want = SatMul64(info.drawn, m_blocks[t].grips);
      take = std::min(want, room);
      room -= take;
      if (take < want) ++m_pickCut;
    }
    info.pickBegin = static_cast<std::uint32_t>(at);
    at += GripCount(r) + take;
    info.pickEnd = static_cast<std::uint32_t>(at);
  }
  m_drawnTotal = kMaxDrawn - budget;
  m_picks.resize(static_cast<std::size_t>(at));
  m_pickChains.resize(static_cast<std::size_t>(at));

  // The points, in parts of the table on the pool, each part with chain nodes of its
  // own; the parts' nodes are then merged in table order, so every node and point is the
  // one a walk on one thread gives.
  CThreadPool& pool = CThreadPool::Instance();
  const std::int64_t parts = std::clamp<std::int64_t>(n / 256, 1, std::int64_t{pool.Threads()} * 4);
  std::vector<std::vector<CChainNode>> nodes(static_cast<std::size_t>(parts));
  std::vector<std::pair<std::int64_t, std::int64_t>> ranges(static_cast<std::size_t>(parts),
                                                            {0, 0});
  pool.ParallelRanges(n, parts, [&](std::int64_t part, std::int64_t begin, std::int64_t end) {
    ranges[static_cast<std::size_t>(part)] = {begin, end};
    CChainNodes own(nodes[static_cast<std::size_t>(part)]);
    CPickCollector collect(m_picks.data(), m_pickChains.data(), own);
    for (std::int64_t i = begin; i < end; ++i) {
      const CInsert& r = d.inserts[i];
      const CReferenceInfo& info = m_refs[static_cast<std::size_t>(i)];
      if (r.space != 0) continue;
      const std::uint32_t top = own.Chain(kNoChain, r.layer);
      collect.Start(info.pickBegin, info.pickEnd - info.pickBegin);
      ForEachGrip(r, [&](double x, double y) { collect.Add(x, y, top); });
      if (info.drawn > 0)
        WalkReference(d, *this, r, 0, info.drawn, r.layer, CKorvaneView::LayerColorIndexOf(r.layer),
                      top, collect);
    }
  });
  CChainNodes merged(m_chains);
  std::vector<std::uint32_t> remap;
  for (std::int64_t part = 0; part < parts; ++part) {
    const auto [begin, end] = ranges[static_cast<std::size_t>(part)];
    const std::vector<CChainNode>& local = nodes[static_cast<std::size_t>(part)];
    remap.assign(local.size(), kNoChain);
    for (std::size_t k = 0; k < local.size(); ++k)
      remap[k] = merged.Chain(local[k].parent == kNoChain ? kNoChain : remap[local[k].parent],
                              local[k].layer);
    if (begin < end) {
      const std::uint32_t from = m_refs[static_cast<std::size_t>(begin)].pickBegin;
      const std::uint32_t to = m_refs[static_cast<std::size_t>(end - 1)].pickEnd;
      for (std::uint32_t k = from; k < to; ++k) m_pickChains[k] = remap[m_pickChains[k]];
    }
  }
}

namespace {
std::mutex g_planMutex;
std::atomic<const CReferencePlan*> g_plan{nullptr};
std::unique_ptr<CReferencePlan> g_owned, g_previous;
}  // namespace

const CReferencePlan& ReferencePlanOf(const CDxf& d) {
  const CReferencePlan* p = g_plan.load(std::memory_order_acquire);
  if (p != nullptr && p->IsCurrent(d)) return *p;
  std::lock_guard<std::mutex> lock(g_planMutex);
  p = g_plan.load(std::memory_order_relaxed);
  if (p != nullptr && p->IsCurrent(d)) return *p;
  auto fresh = std::make_unique<CReferencePlan>();
  fresh->Build(d);
  // The plan before stays for one more change, for a caller still holding it.
  g_previous = std::move(g_owned);
  g_owned = std::move(fresh);
  g_plan.store(g_owned.get(), std::memory_order_release);
  return *g_owned;
}

void ReleaseReferencePlans() {
  std::lock_guard<std::mutex> lock(g_planMutex);
  g_plan.store(nullptr, std::memory_order_release);
  g_owned.reset();
  g_previous.reset();
}

void PrepareOutlines(const CDxf& d) {
  view_text::CTextLayouts::Shared().Prepare(d);
  ReferencePlanOf(d);
}

std::string CReferencePlan::CutInstancesText() const {
  std::string digits;
  unsigned __int128 v = m_cutInstances;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return digits;
}

std::string ReferencePlanNote(const CDxf& d) {
  const CReferencePlan& plan = ReferencePlanOf(d);
  if (plan.CutInstances() == 0) return std::string();
  return "references cut at " + std::to_string(CReferencePlan::kMaxDrawn) +
         " drawn entities, a curve counting " + std::to_string(kCurveCost) + " (" +
         plan.CutInstancesText() + " instances of " +
         std::to_string(plan.CutReferences()) + " references not drawn)";
}

}  // namespace view_detail

namespace view_detail {

bool LocalBounds(const CInsert& r, CWorldPoint* lo, CWorldPoint* hi) {
  const CDxf& d = theDrawing;
  const CReferencePlan& plan = ReferencePlanOf(d);
  const CBlockPlan* block = plan.Block(r.blockIndex);
  if (block == nullptr) return false;
  CBox box;
  bool known = block->known;
  if (r.space == 0) {
    const CReferenceInfo& info =
        plan.Reference(IndexInTable(r, static_cast<const CInsert*>(d.inserts), d.insertCount));
    box = info.world;
    known = info.known;
  } else {
    const CInstanceMaps maps = InstanceMapsOf(r, plan.BlockDef(r.blockIndex));
    box = maps.Bounds(block->bounds, maps.Count());
  }
  if (!known || box.Empty() || !box.Finite()) return false;
  *lo = {box.x0, box.y0};
  *hi = {box.x1, box.y1};
  return true;
}

}  // namespace view_detail
