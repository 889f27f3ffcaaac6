// What the reader, the paint and the curves give for the fixtures and a generated
// drawing of long polylines and splines, pinned as digests of skemlin-cli's output
// (dump, dump and trace of the classic kinds, curve) taken from a build whose records
// kept their points inside them: the outputs must stay byte for byte the same, with one
// reading thread and with the parallel reading.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli_support.h"

namespace {

std::uint64_t Fnv1a(const std::string& s) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

class SameOutputs : public CliTest {
 protected:
  // The outputs one after the other, each followed by a separator line.
  std::string Outputs(const std::string& path) {
    const std::string classic = "--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE";
    std::string all;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", path},
                                                 {"dump", path, classic},
                                                 {"trace", path, classic},
                                                 {"curve", path}}) {
      const CliRun r = Exec(args);
      EXPECT_EQ(r.rc, 0) << args[0] << " " << path << ": " << r.err;
      all += r.out + "\n--\n";
    }
    return all;
  }
};

// Polylines of 1 to 2100 vertices (every third closed), splines of 1 to 300 fit points
// and lines: the pieces of long ones, 5.7 MB, so the default reading takes several threads.
std::string LongCurves() {
  std::string t = "0\nSECTION\n2\nENTITIES\n";
  auto n = [](long v) { return std::to_string(v) + "\n"; };
  for (long i = 0; i < 300; ++i) {
    const long vertices = (i * 7919) % 2100 + 1;
    t += "0\nLWPOLYLINE\n8\nL" + n(i % 7) + "90\n" + n(vertices) + "70\n" + n(i % 3 == 0 ? 1 : 0);
    for (long j = 0; j < vertices; ++j)
      t += "10\n" + n((i * 131 + j * 17) % 10007) + "20\n" + n((i * 71 + j * 29) % 9973);
    const long fit = (i * 31) % 300 + 1;
    t += "0\nSPLINE\n8\nS\n74\n" + n(fit);
    for (long j = 0; j < fit; ++j)
      t += "11\n" + n((i * 53 + j * 11) % 10007) + "21\n" + n((i * 97 + j * 13) % 9973);
    t += "0\nLINE\n8\n0\n10\n" + n(i) + "20\n" + n(i * 2) + "11\n" + n(i * 3) + "21\n" + n(i * 5);
  }
  return t + "0\nENDSEC\n0\nEOF\n";
}

TEST_F(SameOutputs, FixturesReadAndDrawAsBefore) {
  struct Case {
    const char* file;
    std::uint64_t digest;
  };
  const Case cases[] = {
      {"cad-blocks.dxf", 0x1abb888cc01fb1f6ull},
      {"cad-misc.dxf", 0x016f1e151dcbcf84ull},
      {"cad-recursive.dxf", 0x67f04adc8a33d923ull},
      {"cad-text.dxf", 0x22208cf95f7424f3ull},
      {"cases/line_codes_10_11_20_21.dxf", 0x00d7842288726753ull},
      {"cases/line_no_layer8.dxf", 0xbbf8894af72cc044ull},
      {"cases/lw_closed_flag1.dxf", 0x25178be91c01f340ull},
      {"cases/lw_closed_flag129.dxf", 0xf7e3fdfa8e2a693cull},
      {"cases/ocs_arc.dxf", 0x7dd5e58c3b83dbf3ull},
      {"cases/ocs_circle.dxf", 0x70a00af800ffd2a6ull},
      {"cases/ocs_lwpolyline.dxf", 0x89d1dd7c0f56ed2eull},
      {"cases/ocs_tilted_circle.dxf", 0x5660b27fda2ba7b5ull},
      {"cases/polyline3d.dxf", 0x629ece8027943ca3ull},
      {"cases/spline_3fit_and_ctrl.dxf", 0x78c86cd3d9a2ec7aull},
      {"cases/spline_closed_fit_and_ctrl.dxf", 0x01a8dc2d7e142677ull},
      {"curves.dxf", 0x6172f355cc22ff7cull},
      {"dims-with-blocks.dxf", 0xa1c8346414da312full},
      {"fills.dxf", 0x02dc35d63ebf09e8ull},
      {"paper-part.dxf", 0x45fe7e9df018749aull},
      {"plan-kinds.dxf", 0x1258136afccf22eaull},
      {"plan/plan_down.dxf", 0xf287495a32d6e656ull},
      {"plan/plan_tilted.dxf", 0x1db34700aa753e2eull},
      {"plan/plan_tilted_below.dxf", 0x8a7f83ec7420ebd4ull},
      {"plan/plan_up.dxf", 0x785a6547d41d3b8dull},
      {"polylines-R12.dxf", 0x4eef39512a16771eull},
      {"two-inch.dxf", 0xbca0777461d896b7ull},
  };
  setenv("SKEMLIN_THREADS", "1", 1);
  for (const Case& c : cases)
    EXPECT_EQ(Fnv1a(Outputs(std::string(SKEMLIN_TEST_DATA) + "/" + c.file)), c.digest) << c.file;
  unsetenv("SKEMLIN_THREADS");
}

TEST_F(SameOutputs, LongCurvesReadAndDrawAsBeforeOnOneThreadAndOnMany) {
  const std::string path = Make("long.dxf", LongCurves());
  for (const char* threads : {"1", ""}) {
    if (*threads)
      setenv("SKEMLIN_THREADS", threads, 1);
    else
      unsetenv("SKEMLIN_THREADS");
    EXPECT_EQ(Fnv1a(Outputs(path)), 0xa8acb96408071404ull) << "threads " << threads;
  }
  unsetenv("SKEMLIN_THREADS");
}

}  // namespace
