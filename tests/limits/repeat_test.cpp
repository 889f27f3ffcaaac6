// Loads in a row: nothing of an earlier load stays behind. A thousand loads of files of
// different sizes leave the allocator where the first ones left it, and in the sanitizer
// build the leak checker finds nothing unreachable after loads, reloads and paints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "limits_support.h"

namespace limits {
namespace {

using RepeatTest = LimitsTest;

// Files of 0 to a few thousand entities of every kind, long layer names included (a
// name past the small-string buffer is an allocation of its own).
std::vector<std::string> Drawings() {
  std::vector<std::string> out;
  for (int n : {0, 1, 7, 50, 300, 1500}) {
    std::string text = "0 SECTION 2 ENTITIES\n";
    for (int i = 0; i < n; ++i) {
      const std::string layer = i % 5 ? "kalem" : std::string(40 + i % 200, 'L');
      switch (i % 5) {
        case 0:
          text += "0 LINE 8 " + layer + " 10 " + std::to_string(i) + " 20 0 11 1 21 1\n";
          break;
        case 1:
          text += "0 ARC 8 " + layer + " 10 1 20 1 40 3 50 10 51 200\n";
          break;
        case 2:
          text += "0 CIRCLE 8 " + layer + " 10 2 20 2 40 1\n";
          break;
        case 3:
          text += "0 LWPOLYLINE 8 " + layer + " 90 3 70 1 10 0 20 0 10 4 20 0 10 4 20 4\n";
          break;
        default:
          text += "0 SPLINE 8 " + layer + " 74 3 11 0 21 0 11 5 21 5 11 10 21 0\n";
          break;
      }
    }
    out.push_back(text + "0 ENDSEC 0 EOF\n");
  }
  return out;
}

TEST_F(RepeatTest, ThousandLoadsLeaveMemoryFlat) {
  const std::vector<std::string> texts = Drawings();
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < texts.size(); ++i)
    paths.push_back(Make("plan" + std::to_string(i) + ".dxf", texts[i]));
  CPipeline p(64, 48);
  auto loadAll = [&](int rounds) {
    for (int r = 0; r < rounds; ++r) {
      // Large and small loads in turn, so a table of an earlier, larger load that
      // stayed would show.
      for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string& path = paths[(i * 5 + static_cast<std::size_t>(r)) % paths.size()];
        ASSERT_EQ(p.Open(path), OpenResult::Opened);
        p.host.paint = r % 10 == 0;  // a paint now and then: its objects live per paint
        p.view.OnMouseMove(0, CPoint(r % 64, r % 48));
      }
    }
  };
  loadAll(10);  // the allocator's own caches settle
  const std::int64_t allocated = AllocatedBytes();
  const std::int64_t resident = ResidentBytes();
  loadAll(1000 / static_cast<int>(paths.size()) - 10);
  // Every load ends on the largest drawing or on a smaller one; what stays allocated is
  // at most the difference of one table set, far under the generous bound.
  EXPECT_LT(AllocatedBytes() - allocated, std::int64_t{8} << 20);
  // The sanitizer holds freed blocks back for a while (up to 256 MB), so there the
  // resident size says nothing; the allocator's own figure above is exact in both.
  if (!SKEMLIN_LIMITS_ASAN) {
    EXPECT_LT(ResidentBytes() - resident, std::int64_t{32} << 20);
  }
}

#if SKEMLIN_LIMITS_ASAN
// Load, reload three files, paint, and ask the leak checker: every table, layer name and
// buffer of a replaced load is released, so nothing is unreachable.
TEST_F(RepeatTest, NothingLeaksOverLoadReloadAndPaint) {
  const std::vector<std::string> texts = Drawings();
  CPipeline p(320, 200);
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i : {5u, 2u, 4u, 1u}) {
      ASSERT_EQ(p.Open(Make("d" + std::to_string(i) + ".dxf", texts[i])), OpenResult::Opened);
      p.host.RenderNow();
      p.view.OnMouseMove(0, CPoint(10, 10));
      p.view.OnLButtonDown(0, CPoint(10, 10));
      p.view.OnMouseWheel(0, 120, CPoint(10, 10));
    }
  }
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "see the leak report above";
}
#endif

}  // namespace
}  // namespace limits
