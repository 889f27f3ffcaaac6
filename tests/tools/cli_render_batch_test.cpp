// skemlin-cli render over a folder of drawings: one output per input, one line per file,
// and a file that fails stops none of the others.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tools/cli_support.h"

namespace {

class RenderBatchTest : public CliTest {};

TEST_F(RenderBatchTest, RendersEveryFileAndReportsTheOneThatFails) {
  const std::string in = dir + "/in";
  std::filesystem::create_directories(in);
  std::filesystem::copy_file(SKEMLIN_SAMPLES "/plate.dxf", in + "/plate.dxf");
  // The upper-case extension checks that .DXF is accepted and cut off like .dxf, while the stem
  // keeps its case: the output is PART.png.
  std::filesystem::copy_file(SKEMLIN_SHARED_DXF "/plate-R12-full.dxf", in + "/PART.DXF");
  // The same name from another folder gets a name of its own.
  std::filesystem::create_directories(in + "/old");
  std::filesystem::copy_file(SKEMLIN_SAMPLES "/plate.dxf", in + "/old/plate.dxf");
  // A drawing whose file is gone: the link is all that is left.
  ASSERT_EQ(symlink((in + "/gone.dxf").c_str(), (in + "/broken.dxf").c_str()), 0);

  for (const char* format : {"png", "svg"}) {
    const std::string out = dir + "/out-" + format + "/";
    const CliRun r = Exec({"render", in + "/plate.dxf", in + "/broken.dxf", in + "/PART.DXF",
                           in + "/old/plate.dxf", "-o", out, std::string("--format=") + format,
                           "-j", "2", "--size", "320x200", "--markers=none"});
    // One failure makes the status 1 although the other three files were rendered. The lines below
    // are searched anywhere in the output, because with two jobs the files need not finish in the
    // order given.
    EXPECT_EQ(r.rc, 1) << r.out << r.err;
    const std::string ext = std::string(".") + format;
    EXPECT_NE(r.out.find(in + "/plate.dxf: ok: " + out + "plate" + ext), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(in + "/PART.DXF: ok: " + out + "PART" + ext), std::string::npos) << r.out;
    // Both drawings have the stem "plate" and share one output folder. The first on the command
    // line keeps the name and the later one gets "-2", whichever job finishes first; otherwise one
    // picture would overwrite the other.
    EXPECT_NE(r.out.find(in + "/old/plate.dxf: ok: " + out + "plate-2" + ext), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(in + "/broken.dxf: failed: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("3 rendered, 1 failed"), std::string::npos) << r.out;
    for (const char* name : {"plate", "PART", "plate-2"})
      EXPECT_GT(std::filesystem::file_size(out + name + ext), 100u) << name;
    EXPECT_FALSE(std::filesystem::exists(out + "broken" + ext));
  }
}

TEST_F(RenderBatchTest, AllGoodIsZeroAndBadArgumentsAreTwo) {
  // The output folder is not created beforehand, and with no --format the picture is a PNG.
  const CliRun ok = Exec({"render", SKEMLIN_SAMPLES "/plate.dxf", "-o", dir + "/o/", "--size",
                          "64x64"});
  EXPECT_EQ(ok.rc, 0) << ok.out << ok.err;
  EXPECT_TRUE(std::filesystem::exists(dir + "/o/plate.png"));
  // None of the inputs a.dxf and b.dxf is created here. A status of 2, not the 1 of a failed file,
  // shows that the arguments are refused before any drawing is tried.
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"render", "a.dxf", "b.dxf"}, "-o DIR/"},
      {{"render", "a.dxf", "b.dxf", "-o", dir + "/x/", "-j", "0"}, "bad -j"},
      {{"render", "a.dxf", "b.dxf", "-o", dir + "/x/", "--format=gif"}, "png, svg or pdf"},
  };
  for (const Case& c : cases) {
    const CliRun r = Exec(c.args);
    EXPECT_EQ(r.rc, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace
