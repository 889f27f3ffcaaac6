#pragma once
// What the references may draw in one view: the reference plan bounds the instances by
// their weight (a curve counting 16), but a curve's real work follows the zoom, so a
// paint also bounds the points its references flatten. The bound is shared out before
// any reference is drawn, among the references whose bounds reach the image (the ones
// that draw nothing in this view take no share), each in proportion to its weight in the
// plan. A reference walks its instances in order and stops once its points reach its
// share, so what a reference draws depends on the view alone, never on which thread
// drew the references before it.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "view/blocks/ReferencePlan.h"
#include "view/emit/Context.h"

namespace view_detail {

class CPaintShares {
 public:
  // The most points one view's references flatten in all: 16 a pixel of the image (no
  // pixel shows more than a few lines through it), at least kMinPoints and at most
  // kMaxPoints (a full-screen window); kMaxPoints when the image is not known (a paint
  // that culls nothing: an export, a trace). Each reference that reaches the image gets at
  // least kMinShare, which only the largest drawings feel.
  static constexpr std::int64_t kPointsPerPixel = 16;
  static constexpr std::int64_t kMinPoints = std::int64_t{1} << 16;
  static constexpr std::int64_t kMaxPoints = std::int64_t{1} << 23;
  static constexpr std::int64_t kMinShare = 64;
  static std::int64_t BoundFor(std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0) return kMaxPoints;
    const std::int64_t pixels = std::int64_t{w > 0 ? w : 0} * std::int64_t{h > 0 ? h : 0};
    return std::clamp(kPointsPerPixel * pixels, kMinPoints, kMaxPoints);
  }

  // The share of the drawing's reference i in the view of ctx (0 when it draws nothing).
  std::int64_t Share(std::int64_t i) const {
    return i >= 0 && static_cast<std::size_t>(i) < m_share.size() ? m_share[i] : 0;
  }

  struct Key {
    const CReferencePlan* plan = nullptr;
    std::uint64_t generation = ~std::uint64_t{0};
    std::int64_t references = -1;
    double scale = 0, offX = 0, offY = 0;
    std::int32_t w = 0, h = 0;
    bool operator==(const Key&) const = default;
  };
  void Build(const CDxf& d, const CReferencePlan& plan, const CPaintContext& ctx, const Key& key);
  const Key& KeyOf() const { return m_key; }

 private:
  Key m_key;
  std::vector<std::int64_t> m_share;
};

// The share of the drawing's reference i in the view of ctx; the shares are made once
// per view (safe from the paint's threads).
std::int64_t PaintShareOf(const CDxf& d, const CReferencePlan& plan, const CPaintContext& ctx,
                          std::int64_t i);

// Lets go of the kept shares (as ReleaseReferencePlans does the plans).
void ReleasePaintShares();

}  // namespace view_detail
