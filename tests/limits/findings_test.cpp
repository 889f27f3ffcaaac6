// Faults that hostile files found, each with its input made here: counts that overflow,
// counts that say more than an entity holds, texts past an item's bound. Each gives a
// true figure and a clear sentence, also under the sanitizers.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "limits_support.h"
#include "view/blocks/ReferencePlan.h"

namespace limits {
namespace {

using FindingsTest = LimitsTest;

// A block of one line and three arrays of it, 2147483647 x 2147483647 each: the
// instances left undrawn add up past what 64 bits hold. The count is exact, and the
// plan's 64-bit figure stops at the largest value instead of wrapping.
TEST_F(FindingsTest, InstancesLeftUndrawnByThreeHugeArraysAreCountedExactly) {
  std::string text =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB\n10\n0\n20\n0\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < 3; ++i)
    text += "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n70\n2147483647\n71\n2147483647\n44\n2\n45\n2\n";
  const std::string path = Make("arrays.dxf", text + "0\nENDSEC\n0\nEOF\n");
  const CliRun r = Cli({"info", path});
  ASSERT_EQ(r.rc, 0) << r.err;
  // 3 (2^31 - 1)^2 instances, of which the first 2^21 are drawn (a line and its
  // instance count two against the bound of 2^22).
  EXPECT_NE(r.out.find("(13835058042395164675 instances of 3 references not drawn)"),
            std::string::npos)
      << r.out;

  CPipeline p;
  ASSERT_EQ(p.Open(path), OpenResult::Opened);
  const view_detail::CReferencePlan& plan = view_detail::ReferencePlanOf(theDrawing);
  EXPECT_EQ(plan.CutInstancesText(), "13835058042395164675");
  EXPECT_EQ(plan.CutInstances(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(plan.CutReferences(), 3);
}

// A polyline that asks for two billion vertices and holds 1100, before a hundred
// thousand entities whose points its seeks take: it makes the two pieces of its own
// vertices, nothing is said to be left out for memory, and info names the count.
TEST_F(FindingsTest, APolylineCountThatSaysMoreIsNamedNotBlamedOnMemory) {
  std::string text = "0\nLWPOLYLINE\n8\nx\n90\n2000000000\n70\n0\n";
  for (int i = 0; i < 1100; ++i) text += "10\n" + std::to_string(i) + "\n20\n0\n";
  text += Repeat("0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n", 100000);
  const std::string path = Make("lying.dxf", text);
  for (const char* read : {"--read=tokens", "--read=lines"}) {
    SCOPED_TRACE(read);
    const CliRun r = Cli({"info", path, read});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("polylines pass1=2 final=2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n1 polyline or spline whose point count says more than the entity "
                         "holds\n"),
              std::string::npos)
        << r.out;
  }
}

// A TEXT of a million bytes keeps the first 65,536 and says so.
TEST_F(FindingsTest, ATextPastTheItemBoundSaysItWasCut) {
  const std::string path = Make("text.dxf", "0\nTEXT\n8\nt\n10\n0\n20\n0\n40\n1\n1\n" +
                                                std::string(1 << 20, 'w') + "\n0\nEOF\n");
  const CliRun r = Cli({"info", path});
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("texts pass1=1 final=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n1 text cut at 65,536 bytes\n"), std::string::npos) << r.out;
}

// A 189-byte file whose array puts 900 million circles on one spot exports an SVG the
// size of what shows (it was 252 MB): a circle drawn again over itself, or a curve's
// chords beyond the page, add nothing to the file. Fitted, and zoomed far in.
TEST_F(FindingsTest, AnSvgExportIsTheSizeOfWhatShows) {
  const std::string path =
      Make("spot.dxf",
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nC\n10\n0\n20\n0\n0\nCIRCLE\n8\n0\n10\n0\n"
           "20\n0\n40\n10\n0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nC\n"
           "10\n0\n20\n0\n70\n30000\n71\n30000\n44\n0.000001\n45\n0.000001\n0\nENDSEC\n0\nEOF\n");
  for (const std::vector<std::string>& view :
       {std::vector<std::string>{}, std::vector<std::string>{"--view", "0.05,960,540"}}) {
    const std::string out = dir + "/spot.svg";
    std::vector<std::string> args = {"render", path, "-o", out};
    args.insert(args.end(), view.begin(), view.end());
    const CliRun r = Cli(args, 120);
    ASSERT_EQ(r.rc, 0) << r.err;
    const std::int64_t size = static_cast<std::int64_t>(std::filesystem::file_size(out));
    EXPECT_GT(size, 300);
    EXPECT_LT(size, 2 << 20) << (view.empty() ? "fitted" : view[1]);
  }
}

// A drawing whose file random bytes or a text took the place of: the reload reads
// nothing of any kind from a file without DXF structure, so it fails, keeps the drawing
// and says why.
TEST_F(FindingsTest, AReloadOfAFileThatIsNoDrawingAnyMoreFails) {
  const std::string line = "0\nLINE\n8\nkalem\n10\n1\n20\n2\n11\n3\n21\n4\n";
  std::string noise(1 << 20, '\0');
  std::uint32_t x = 2463534242u;  // xorshift: the same bytes every run
  for (char& c : noise) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x);
  }
  noise[0] = 'Z';
  noise[1] = '\n';
  struct Case {
    const char* name;
    std::string content;
    std::string reason;
  } cases[] = {
      {"random bytes", noise, "the file does not read as a DXF drawing (first line: \"Z\")"},
      {"a text", Repeat("cut 12 holes of 8 mm\n", 1000),
       "the file does not read as a DXF drawing (first line: \"cut 12 holes of 8 mm\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Make("plan.dxf", line);
    const ChildEnd end = RunWithWatchdog(60, [&] {
      CPipeline p;
      ASSERT_EQ(p.Open(path), OpenResult::Opened);
      ASSERT_EQ(theDrawing.lineCount, 1);
      Make("plan.dxf", c.content);
      auto* doc = dynamic_cast<CKorvaneDoc*>(p.app.GetDocument());
      ASSERT_NE(doc, nullptr);
      std::string reason;
      EXPECT_FALSE(doc->Reload(&reason));
      EXPECT_EQ(reason, c.reason);
      EXPECT_EQ(theDrawing.lineCount, 1);
      EXPECT_EQ(theDrawing.lines[0].layer, "kalem");
    });
    EXPECT_TRUE(end.Ok()) << Describe(end);
  }
}

}  // namespace
}  // namespace limits
