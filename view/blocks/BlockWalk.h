#pragma once
// The walk of what one reference draws: every entity of its block under each instance's
// map, nested references expanded in place (in the view's walk order), with an explicit
// stack so that a deep chain of blocks never runs out of the thread's stack.
//
// The visitor has:
//   int Instance(const CBlockPlan& block, const CAffine2& m);
//       0: skip it; 1: walk it; 2: walk it, all of it lies inside (it is not asked again
//       below, and its entities get inside = true)
//   bool Nested(const CInsert& r, const CAffine2& parent, std::string_view layer,
//               std::int32_t pen, std::uint32_t tag, std::uint32_t* childTag);
//                                                                 // false: skip it whole
//   void Entity(const R& record, const CBlockEntry& e, const CAffine2& m,
//               std::string_view layer, std::int32_t pen, std::uint32_t tag, bool inside);
//   bool Stop() const;                                            // true: end the walk
// `layer` and `pen` are the layer the entity is drawn on: its own, or on layer "0" the
// nearest enclosing reference's that is not on "0" (the outermost's when all are). The
// maps take block coordinates to drawing units. `tag` is the visitor's own value per
// level (Nested sets the child's).
#include <cstdint>
#include <string_view>
#include <vector>

#include "drawing/Dxf.h"
#include "view/KorvaneView.h"
#include "view/blocks/ReferencePlan.h"

namespace view_detail {

namespace walk_detail {
struct CFrame {
  const CBlockPlan* block = nullptr;
  std::int32_t blockIndex = -1;
  CAffine2 m;
  std::string_view layer;
  std::int32_t pen = 1;
  std::uint32_t tag = 0;
  bool inside = false;
  std::size_t next = 0;
  // The nested reference being expanded (its instances inst .. instEnd-1).
  CInstanceMaps maps;
  std::int64_t inst = 0, instEnd = 0;
  std::int32_t target = -1;
  std::string_view childLayer;
  std::int32_t childPen = 1;
  std::uint32_t childTag = 0;
};
inline std::vector<CFrame>& FrameStack() {
  thread_local std::vector<CFrame> stack;
  return stack;
}
}  // namespace walk_detail

// Walks the instances [first, end) of reference r (drawn on `layer` with `pen`).
template <class V>
void WalkReference(const CDxf& d, const CReferencePlan& plan, const CInsert& r, std::int64_t first,
                   std::int64_t end, std::string_view layer, std::int32_t pen, std::uint32_t tag,
                   V& v) {
  const std::int32_t target = r.blockIndex;
  if (plan.Block(target) == nullptr || first >= end) return;
  std::vector<walk_detail::CFrame>& stack = walk_detail::FrameStack();
  const std::size_t base = stack.size();  // a walk inside a walk keeps the outer frames
  walk_detail::CFrame root;
  root.maps = InstanceMapsOf(r, plan.BlockDef(target));
  root.inst = first;
  root.instEnd = end < root.maps.Count() ? end : root.maps.Count();
  root.target = target;
  root.childLayer = layer;
  root.childPen = pen;
  root.childTag = tag;
  root.inside = false;
  stack.push_back(root);
  while (stack.size() > base && !v.Stop()) {
    walk_detail::CFrame& f = stack.back();
    if (f.inst < f.instEnd) {
      const CBlockPlan& tb = *plan.Block(f.target);
      const CAffine2 m = f.m * f.maps.At(f.inst++);
      const int look = f.inside ? 2 : v.Instance(tb, m);
      if (look == 0) continue;
      walk_detail::CFrame child;
      child.block = &tb;
      child.blockIndex = f.target;
      child.m = m;
      child.layer = f.childLayer;
      child.pen = f.childPen;
      child.tag = f.childTag;
      child.inside = look == 2;
      stack.push_back(child);  // f is not used past this point
      continue;
    }
    if (f.block == nullptr || f.next >= f.block->entries.size()) {
      stack.pop_back();
      continue;
    }
    const CBlockEntry& e = f.block->entries[f.next++];
    if (e.table == kTableInserts) {
      const CInsert& n = d.inserts[e.index];
      const bool own = n.layer != "0";
      const std::string_view nl = own ? std::string_view(n.layer) : f.layer;
      const std::int32_t np = own ? e.pen : f.pen;
      std::uint32_t childTag = f.tag;
      if (!v.Nested(n, f.m, nl, np, f.tag, &childTag)) continue;
      const std::int32_t t = n.blockIndex;
      if (plan.Block(t) == nullptr || plan.OnCycle(f.blockIndex, t)) continue;
      f.maps = InstanceMapsOf(n, plan.BlockDef(t));
      f.inst = 0;
      f.instEnd = f.maps.Count();
      f.target = t;
      f.childLayer = nl;
      f.childPen = np;
      f.childTag = childTag;
      continue;
    }
    VisitTableRecord(d, e.table, e.index, [&](const auto& rec) {
      const bool own = rec.layer != "0";
      v.Entity(rec, e, f.m, own ? std::string_view(rec.layer) : f.layer, own ? e.pen : f.pen, f.tag,
               f.inside);
    });
  }
  stack.resize(base);
}

}  // namespace view_detail
