/*
 * Builds the pictures of image frames and multileaders out of plain lines, triangles, texts and
 * references, then gets them written as blocks. ImagePicture and MLeaderPicture only compute;
 * DxfDrawEntityPictures selects the records that still lack a block, drops empty pictures and
 * passes the rest to DxfAddPictureBlocks. Values that are not finite are filtered out while a
 * picture is built, so one bad vertex does not cost the whole entity.
 */
#include "drawing/pictures/EntityPictures.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "drawing/Dxf.h"
#include "drawing/pictures/PictureBlocks.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSize = 1e9;

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

// A segment without length is dropped too, so repeated vertices leave no record.
void Line(CPicture& pic, double x1, double y1, double x2, double y2) {
  if (Finite(x1, y1) && Finite(x2, y2) && (x1 != x2 || y1 != y2))
    pic.lines.push_back({x1, y1, x2, y2});
}

// A closed filled arrowhead: tip at (x, y), its body along the unit (bx, by), `size`
// long and a third of that wide.
void Arrow(CPicture& pic, double x, double y, double bx, double by, double size) {
  // Written as a negation so that NaN is refused as well.
  if (!(size > 0.0)) return;
  // (cx, cy) is the middle of the base. With the tip at (0, 0), body (1, 0) and size 6 it is (6,
  // 0), and the base corners are (6, 1) and (6, -1).
  const double cx = x + bx * size, cy = y + by * size;
  const double sx = -by * size / 6.0, sy = bx * size / 6.0;
  CPicture::Triangle t{{x, cx + sx, cx - sx}, {y, cy + sy, cy - sy}};
  for (int k = 0; k < 3; ++k)
    if (!Finite(t.x[k], t.y[k])) return;
  pic.arrows.push_back(t);
}

// Gives 0 for NaN, infinity, zero and negatives, so callers need only test for > 0; 5e9 is clamped
// to 1e9.
double Size(double v) { return std::isfinite(v) && v > 0.0 ? std::min(v, kMaxSize) : 0.0; }

}  // namespace

CPicture ImagePicture(const CInsert& r, const CImageData& d) {
  CPicture pic;
  // Refuses a size above the limit, where Size would clamp it.
  auto size = [](double v) { return std::isfinite(v) && v > 0.0 && v <= 1e9; };
  if (!size(d.w) || !size(d.h)) return pic;
  const double ux = d.ux * d.w, uy = d.uy * d.w, vx = d.vx * d.h, vy = d.vy * d.h;
  const double xs[4] = {r.x, r.x + ux, r.x + ux + vx, r.x + vx};
  const double ys[4] = {r.y, r.y + uy, r.y + uy + vy, r.y + vy};
  // Checked before any side is added: the frame is whole or absent, never three sides.
  for (int k = 0; k < 4; ++k)
    if (!Finite(xs[k], ys[k])) return pic;
  for (int k = 0; k < 4; ++k) Line(pic, xs[k], ys[k], xs[(k + 1) % 4], ys[(k + 1) % 4]);
  return pic;
}

CPicture MLeaderPicture(const CMLeaderData& d, double arrowSize,
                        const std::function<std::int32_t(std::uint64_t)>& blockOf) {
  CPicture pic;
  // When all three sizes are unusable this is 0, and Arrow then adds nothing while the lines stay.
  const double arrow = Size(d.arrowSize) > 0.0         ? Size(d.arrowSize)
                       : Size(d.entityArrowSize) > 0.0 ? Size(d.entityArrowSize)
                                                       : Size(arrowSize);
  for (const CMLeaderData::Leader& l : d.leaders) {
    const bool last = l.hasLast && Finite(l.lastX, l.lastY);
    for (const CMLeaderData::Line& line : l.lines) {
      std::vector<std::pair<double, double>> pts;
      // An odd trailing number is ignored: five values give two vertices.
      for (std::size_t k = 0; k + 1 < line.xy.size(); k += 2)
        if (Finite(line.xy[k], line.xy[k + 1])) pts.emplace_back(line.xy[k], line.xy[k + 1]);
      // Joined as the final vertex, so a line with one vertex of its own still gives a segment.
      if (last) pts.emplace_back(l.lastX, l.lastY);
      if (pts.size() < 2) continue;
      for (std::size_t k = 0; k + 1 < pts.size(); ++k)
        Line(pic, pts[k].first, pts[k].second, pts[k + 1].first, pts[k + 1].second);
      // The arrowhead points at the first vertex, along the first segment that has a
      // length.
      for (std::size_t k = 1; k < pts.size(); ++k) {
        // Measured from the first vertex: for (0, 0), (0, 0), (3, 4) the second is skipped and the
        // third gives (0.6, 0.8).
        const double dx = pts[k].first - pts[0].first, dy = pts[k].second - pts[0].second;
        const double len = std::hypot(dx, dy);
        if (len > 0.0 && std::isfinite(len)) {
          Arrow(pic, pts[0].first, pts[0].second, dx / len, dy / len, arrow);
          break;
        }
      }
    }
    const double len = std::hypot(l.doglegX, l.doglegY);
    if (d.landing && last && len > 0.0 && std::isfinite(len) && Size(l.doglegLength) > 0.0) {
      // Scales the direction to the wanted length, as it need not be a unit: (0, 2) with length 8
      // gives k = 4.
      const double k = Size(l.doglegLength) / len;
      Line(pic, l.lastX, l.lastY, l.lastX + l.doglegX * k, l.lastY + l.doglegY * k);
    }
  }
  if (d.hasText && !d.text.empty() && Finite(d.textX, d.textY)) {
    CPicture::Text t;
    t.text = d.text;
    t.x = d.textX;
    t.y = d.textY;
    t.height = Size(d.textHeight);
    const double a = std::atan2(d.textDirY, d.textDirX);
    t.rotation = std::isfinite(a) ? a * 180.0 / kPi : 0.0;
    t.attachment = d.attachment >= 1 && d.attachment <= 9 ? d.attachment : 1;
    pic.texts.push_back(std::move(t));
  }
  if (d.hasBlock && d.blockHandle != 0 && Finite(d.blockX, d.blockY)) {
    const std::int32_t block = blockOf(d.blockHandle);
    const double rot = d.blockRotation * 180.0 / kPi;
    if (block >= 0 && Finite(d.blockSx, d.blockSy) && std::isfinite(rot))
      pic.references.push_back({block, d.blockX, d.blockY, d.blockSx, d.blockSy, rot});
  }
  return pic;
}

void DxfDrawEntityPictures(CDxf& d, const std::vector<CImageData>& images,
                           const std::vector<CMLeaderData>& mleaders) {
  // The index is checked before the record is read, and a record that already has a block keeps
  // it.
  auto ours = [&](std::int32_t i, CInsert::Kind kind) {
    return i >= 0 && i < d.insertCount && d.inserts[i].kind == kind && d.inserts[i].blockIndex < 0;
  };
  std::vector<CPlannedPicture> planned;
  for (const CImageData& im : images) {
    if (!ours(im.insert, CInsert::kImage)) continue;
    CPlannedPicture p{im.insert, ImagePicture(d.inserts[im.insert], im)};
    if (!p.picture.Empty()) planned.push_back(std::move(p));
  }
  DxfAddPictureBlocks(d, planned, "IMAGE", "IMAGE (no room)");

  std::unordered_map<std::uint64_t, std::int32_t> byHandle;
  // Handle 0 means none and stays out; of two blocks with the same handle, emplace keeps the
  // first.
  for (std::size_t i = 0; i < d.blocks.size(); ++i)
    if (d.blocks[i].recordHandle != 0)
      byHandle.emplace(d.blocks[i].recordHandle, static_cast<std::int32_t>(i));
  const auto blockOf = [&](std::uint64_t h) {
    const auto it = byHandle.find(h);
    return it == byHandle.end() ? -1 : it->second;
  };
  // The vector still holds the images, which would otherwise be written a second time.
  planned.clear();
  for (const CMLeaderData& ml : mleaders) {
    if (!ours(ml.insert, CInsert::kMultiLeader)) continue;
    CPlannedPicture p{ml.insert, MLeaderPicture(ml, d.arrowSize, blockOf)};
    if (!p.picture.Empty()) planned.push_back(std::move(p));
  }
  DxfAddPictureBlocks(d, planned, "MULTILEADER", "MULTILEADER (no room)");
}
