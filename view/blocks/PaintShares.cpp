/*
 * Splits one view's bound on flattened points among the references that reach the image, and keeps
 * the result for later calls. PaintShareOf makes a key from the plan, the drawing and the view,
 * and answers from the published shares while that key matches. On a mismatch one thread, under
 * the mutex, builds a new table and then publishes it.
 */
#include "view/blocks/PaintShares.h"

#include <algorithm>
#include <atomic>

namespace view_detail {

namespace {

CPaintShares::Key KeyFor(const CDxf& d, const CReferencePlan& plan, const CPaintContext& ctx) {
  CPaintShares::Key k;
  k.plan = &plan;
  k.generation = d.tablesGeneration;
  k.references = d.inserts != nullptr ? d.insertCount : 0;
  k.scale = ctx.map.scale;
  k.offX = ctx.map.offX;
  k.offY = ctx.map.offY;
  k.w = ctx.clientW;
  k.h = ctx.map.h;
  return k;
}

// What reference i weighs in the plan: its drawn instances, each its block and itself.
std::int64_t Weight(const CReferencePlan& plan, const CReferenceInfo& info) {
  const CBlockPlan* b = plan.Block(info.block);
  if (b == nullptr || info.drawn <= 0) return 0;
  const std::int64_t per = b->cost + 1;
  // Dividing first avoids overflow: a product past 2^62 is held at 2^62. The divisor is at least
  // 1, since a block's cost is never negative.
  return info.drawn > (std::int64_t{1} << 62) / per ? (std::int64_t{1} << 62) : info.drawn * per;
}

}  // namespace

void CPaintShares::Build(const CDxf& d, const CReferencePlan& plan, const CPaintContext& ctx,
                         const Key& key) {
  m_key = key;
  const std::int64_t n = key.references;
  m_share.assign(static_cast<std::size_t>(std::max<std::int64_t>(n, 0)), 0);
  // The weights of the references that reach the image (unknown bounds always do).
  long double total = 0;
  for (std::int64_t i = 0; i < n; ++i) {
    const CReferenceInfo& info = plan.Reference(i);
    const std::int64_t w = Weight(plan, info);
    if (w == 0) continue;
    // A known but empty box is not treated as outside, so such a reference keeps its weight.
    const bool outside = info.known && !info.world.Empty() &&
                         ctx.OutsideImage(100.0 * info.world.x0, 100.0 * info.world.y0,
                                          100.0 * info.world.x1, 100.0 * info.world.y1);
    if (outside) continue;
    m_share[static_cast<std::size_t>(i)] = w;  // its weight, for now
    total += static_cast<long double>(w);
  }
  (void)d;
  // Weights 1 and 3 in a 1000 by 500 image split 8,000,000 points into 2,000,000 and 6,000,000. A
  // nonzero entry implies a nonzero total, and raising small parts to kMinShare can take the sum
  // past the bound.
  for (std::int64_t& s : m_share) {
    if (s == 0) continue;
    const long double part = static_cast<long double>(BoundFor(key.w, key.h)) * s / total;
    s = std::max<std::int64_t>(kMinShare, static_cast<std::int64_t>(part));
  }
}

namespace {
std::mutex g_sharesMutex;
std::atomic<const CPaintShares*> g_shares{nullptr};
std::unique_ptr<CPaintShares> g_ownedShares, g_previousShares;
}  // namespace

std::int64_t PaintShareOf(const CDxf& d, const CReferencePlan& plan, const CPaintContext& ctx,
                          std::int64_t i) {
  const CPaintShares::Key key = KeyFor(d, plan, ctx);
  const CPaintShares* p = g_shares.load(std::memory_order_acquire);
  if (p != nullptr && p->KeyOf() == key) return p->Share(i);
  std::lock_guard<std::mutex> lock(g_sharesMutex);
  // Another thread may have built this view's shares while this one waited for the lock.
  p = g_shares.load(std::memory_order_relaxed);
  if (p != nullptr && p->KeyOf() == key) return p->Share(i);
  auto fresh = std::make_unique<CPaintShares>();
  fresh->Build(d, plan, ctx, key);
  // The shares before stay for one more view, for a thread still drawing with them.
  g_previousShares = std::move(g_ownedShares);
  g_ownedShares = std::move(fresh);
  // Published only once Build is done; the release pairs with the acquire load above, so readers
  // without the lock see a complete table.
  g_shares.store(g_ownedShares.get(), std::memory_order_release);
  return g_ownedShares->Share(i);
}

void ReleasePaintShares() {
  std::lock_guard<std::mutex> lock(g_sharesMutex);
  // Cleared before the owners are reset, so later calls find null, not a freed table.
  g_shares.store(nullptr, std::memory_order_release);
  g_ownedShares.reset();
  g_previousShares.reset();
}

}  // namespace view_detail
