#pragma once
// The pick points of the kinds drawn from their grips (references, texts, hatches, solids,
// leaders), in hundredths as the pick test and the pick index take them.
#include <cstdint>
#include <vector>

#include "drawing/Dxf.h"
#include "view/PaintOptions.h"
#include "view/ViewRecords.h"
#include "view/blocks/InsertOutline.h"
#include "view/blocks/ReferencePlan.h"
#include "view/outline/Kinds.h"

namespace view_detail {

template <class R, class Fn>
void GripPickPoints(const R& r, Fn&& fn) {
  ForEachGrip(r, [&](double x, double y) { fn(100.0 * x, 100.0 * y); });
}

// Which layer chains of the plan a view's hidden layers hide (empty: none hidden): 1
// where the chain passes a layer hidden whole (so every chain below it is hidden too), 2
// where only its last layer is off (its own points are hidden, not those below it).
inline std::vector<char> HiddenChains(const CReferencePlan& plan, const CLayerVisibility* hidden) {
  std::vector<char> out;
  if (hidden == nullptr || !hidden->AnyHidden()) return out;
  const auto& nodes = plan.Chains();
  out.resize(nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const std::uint32_t p = nodes[k].parent;
    out[k] = hidden->HidesReference(nodes[k].layer) || (p < k && out[p] == 1) ? 1
             : hidden->IsHidden(nodes[k].layer)                               ? 2
                                                                              : 0;
  }
  return out;
}

// A reference's pick points in drawing units: its grips, then those of its drawn
// entities; those drawn through a hidden layer are left out (hiddenChains from
// HiddenChains, empty: none).
template <class Fn>
void ForEachReferencePick(const CReferencePlan& plan, const CInsert& r,
                          const std::vector<char>& hiddenChains, Fn&& fn) {
  const CDxf& d = theDrawing;
  const CReferenceInfo& info =
      plan.Reference(IndexInTable(r, static_cast<const CInsert*>(d.inserts), d.insertCount));
  if (info.pickEnd == info.pickBegin) {
    // Not one of the plan's (a reference inside a block, or of another drawing): its grips.
    if (r.space == 0) ForEachGrip(r, fn);
    return;
  }
  const CWorldPoint* pts = plan.Picks();
  const std::uint32_t* chains = plan.PickChains();
  for (std::uint32_t k = info.pickBegin; k < info.pickEnd; ++k) {
    if (!hiddenChains.empty() && chains[k] < hiddenChains.size() && hiddenChains[chains[k]] != 0)
      continue;
    fn(pts[k].x, pts[k].y);
  }
}

// The same in hundredths, as the pick test takes them.
template <class Fn>
void ReferencePickPoints(const CReferencePlan& plan, const CInsert& r,
                         const std::vector<char>& hiddenChains, Fn&& fn) {
  ForEachReferencePick(plan, r, hiddenChains,
                       [&](double x, double y) { fn(100.0 * x, 100.0 * y); });
}

}  // namespace view_detail
