// skemlin-cli thumbnail: the file manager's picture, its size, and the bounds it keeps
// on hostile input (a watchdog, a memory limit, never a half-written picture).
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <filesystem>
#include <sstream>

#include "tools/cli_support.h"

namespace {

struct PngSize {
  int w = 0, h = 0;
};

PngSize ReadPngSize(const std::string& path) {
  PngSize s;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&img, path.c_str())) {
    s.w = static_cast<int>(img.width);
    s.h = static_cast<int>(img.height);
    png_image_free(&img);
  }
  return s;
}

// Nothing but the output itself may be left in the folder: no partial file.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ThumbnailTest : public CliTest {};

TEST_F(ThumbnailTest, KeepsTheDrawingsAspectWithinSize) {
  // A drawing twice as wide as high: 256 pixels wide, 128 high.
  const std::string in = Make("wide.dxf",
                              "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nkalem\n10\n0\n20\n0\n11\n200\n21\n"
                              "100\n0\nENDSEC\n0\nEOF\n");
  const std::string out = dir + "/wide.png";
  const CliRun r = Exec({"thumbnail", in, out, "256"});
  ASSERT_EQ(r.rc, 0) << r.err;
  const PngSize s = ReadPngSize(out);
  EXPECT_EQ(s.w, 256);
  EXPECT_EQ(s.h, 128);

  const CliRun tall = Exec({"thumbnail", SKEMLIN_SAMPLES "/plate.dxf", dir + "/plate.png", "64"});
  ASSERT_EQ(tall.rc, 0) << tall.err;
  const PngSize p = ReadPngSize(dir + "/plate.png");
  EXPECT_EQ(std::max(p.w, p.h), 64);
  EXPECT_GT(std::min(p.w, p.h), 8);
}

TEST_F(ThumbnailTest, RefusesWhatItCannotDrawWithoutLeavingAFile) {
  const std::string text = Make("notes.dxf", "these are not the drawings you are looking for\n");
  struct Case {
    std::vector<std::string> args;
    int rc;
  } cases[] = {
      {{"thumbnail", dir + "/missing.dxf", dir + "/a.png", "128"}, 1},
      {{"thumbnail", text, dir + "/f.png", "128"}, 1},
      {{"thumbnail", SKEMLIN_SAMPLES "/plate.dxf", dir + "/b.png", "0"}, 2},
      {{"thumbnail", SKEMLIN_SAMPLES "/plate.dxf", dir + "/c.png", "99999"}, 2},
      {{"thumbnail", SKEMLIN_SAMPLES "/plate.dxf", dir + "/d.svg", "128"}, 2},
      {{"thumbnail", SKEMLIN_SAMPLES "/plate.dxf", dir + "/e.png"}, 2},
  };
  for (const Case& c : cases) {
    const CliRun r = Exec(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args[1] << " " << c.args.back() << ": " << r.err;
    EXPECT_NE(r.err.find("skemlin-cli"), std::string::npos);
  }
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"notes.dxf", "stderr.txt"}));
}

TEST_F(ThumbnailTest, TheWatchdogEndsARunAndRemovesThePartialFile) {
  // A limit of one millisecond stands in for a hostile file that takes too long.
  setenv("SKEMLIN_THUMBNAIL_MS", "1", 1);
  const CliRun r = Exec({"thumbnail", SKEMLIN_SAMPLES "/plate.dxf", dir + "/late.png", "512"});
  unsetenv("SKEMLIN_THUMBNAIL_MS");
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.err.find("time limit"), std::string::npos) << r.err;
  EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"stderr.txt"}));
}

TEST_F(ThumbnailTest, ALargeDrawingIsDrawnFromWhatFitsTheMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
  // An unoptimised, instrumented tool reads a drawing this large slower than the
  // watchdog's 5 s allow on a loaded machine; the optimised builds run it.
  GTEST_SKIP() << "too large for the watchdog in an unoptimised build";
#endif
  // 1,200,000 short polylines: more than the thumbnailer's memory holds as records.
  std::ostringstream dxf;
  dxf << "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 1200000; ++i)
    dxf << "0\nLWPOLYLINE\n8\npim\n90\n2\n70\n0\n10\n" << (i % 400) << "\n20\n" << (i / 400)
        << "\n10\n" << (i % 400) + 0.5 << "\n20\n" << (i / 400) + 0.5 << "\n";
  dxf << "0\nENDSEC\n0\nEOF\n";
  const std::string in = Make("large.dxf", dxf.str());
  const CliRun r = Exec({"thumbnail", in, dir + "/large.png", "256"});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.err.find("left out"), std::string::npos) << r.err;
  EXPECT_GT(ReadPngSize(dir + "/large.png").w, 0);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own memory is not the program's
  rusage ru{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &ru), 0);
  EXPECT_LE(ru.ru_maxrss, 200 * 1024) << "kilobytes";
#endif
}

}  // namespace
