// Files that are no drawings or no regular files, files that change under the reader,
// enormous files and files with odd bytes, through the viewer's open sequence and
// through skemlin-cli. Each is refused with a clear message or loads within bounded
// time and memory; none hangs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "limits_support.h"

namespace limits {
namespace {

using FilesTest = LimitsTest;

const std::string kLine = "0\nLINE\n8\nkalem\n10\n1\n20\n2\n11\n3\n21\n4\n";

// A directory, a FIFO, devices and kernel pseudo-files, each named like a drawing: the
// open sequence refuses them before anything reads (reading a FIFO could wait for ever,
// /dev/zero never ends, /proc/self/pagemap runs to hundreds of gigabytes) and says why;
// the drawing on screen stays. The reader on its own refuses all but the pseudo-files
// (whose text it reads like that of a file that grows while it is read).
TEST_F(FilesTest, PathsThatAreNoRegularFilesAreRefusedWithTheReason) {
  ASSERT_EQ(mkdir((dir + "/folder.dxf").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((dir + "/pipe.dxf").c_str(), 0600), 0);
  struct Case {
    std::string name, reason;
  };
  std::vector<Case> cases = {{"folder.dxf", "Is a directory"}, {"pipe.dxf", "Not a regular file"}};
  // The kernel's pseudo-files pass for regular files, but /proc/self/pagemap would be read
  // for hundreds of gigabytes; none of them is a drawing.
  for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null", "/proc/self/pagemap",
                             "/proc/self/status", "/sys/kernel/mm/transparent_hugepage/enabled"}) {
    if (access(device, F_OK) != 0) continue;
    std::string name = device + 1;
    for (char& ch : name) ch = ch == '/' ? '-' : ch;
    name += ".dxf";
    ASSERT_EQ(symlink(device, (dir + "/" + name).c_str()), 0);
    cases.push_back({name, "Not a regular file"});
  }
  const std::string good = Make("good.dxf", kLine);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    const std::string message = "Cannot open the file \"" + path + "\": " + c.reason + ".";
    const ChildEnd end = RunWithWatchdog(20, [&] {
      CPipeline p;
      ASSERT_EQ(p.Open(good), OpenResult::Opened);
      p.messages.texts.clear();
      EXPECT_EQ(p.app.OpenDocumentFile(path), OpenResult::CannotOpen);
      EXPECT_EQ(p.messages.texts, std::vector<std::string>{message});
      EXPECT_EQ(theDrawing.lineCount, 1);  // the previous drawing stays
      if (c.name.rfind("proc-", 0) != 0 && c.name.rfind("sys-", 0) != 0) {
        theDrawing.Reset();
        theDrawing.Read(path);
        EXPECT_EQ(theDrawing.opened, 0);
        EXPECT_EQ(theDrawing.lineCount, 0);
      }
    });
    EXPECT_TRUE(end.Ok()) << Describe(end);

    const CliRun r = Cli({"info", path}, 20);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "skemlin-cli: " + message + "\n");
  }
}

TEST_F(FilesTest, FileWithoutReadPermissionIsRefusedWithTheReason) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  const std::string path = Make("secret.dxf", kLine);
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  CPipeline p;
  EXPECT_EQ(p.Open(path), OpenResult::CannotOpen);
  EXPECT_EQ(p.messages.texts,
            std::vector<std::string>{"Cannot open the file \"" + path + "\": Permission denied."});
  const CliRun r = Cli({"info", path});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "skemlin-cli: Cannot open the file \"" + path + "\": Permission denied.\n");
}

// Whatever the file becomes between the two passes, pass 2 fills no record past the
// tables that pass 1 sized, and the drawing it leaves paints and navigates.
TEST_F(FilesTest, FileChangingBetweenThePassesThroughThePipeline) {
  const std::string every =
      "0 LINE 8 a 10 1 20 1 11 2 21 2 0 ARC 8 b 10 0 20 0 40 1 50 0 51 90 "
      "0 CIRCLE 8 c 10 5 20 5 40 2 0 SPLINE 8 d 74 3 11 0 21 0 11 4 21 4 11 8 21 0 "
      "0 LWPOLYLINE 8 e 90 1024 70 1 " +
      Repeat("10 7 20 -7 ", 1024) + "\n";
  const std::string garbage = [] {
    std::string g;
    for (int i = 0; i < 70000; ++i) g += static_cast<char>((i * 7919) % 256);
    return g;
  }();
  struct Change {
    const char* what;
    std::function<void(const std::string&)> apply;
  } changes[] = {
      {"grows a hundredfold",
       [&](const std::string& p) { std::ofstream(p, std::ios::binary) << Repeat(every, 100); }},
      {"shrinks to a part of an entity",
       [&](const std::string& p) { std::ofstream(p, std::ios::binary) << every.substr(0, 30); }},
      {"becomes bytes of no text",
       [&](const std::string& p) { std::ofstream(p, std::ios::binary) << garbage; }},
      {"is emptied", [&](const std::string& p) { ASSERT_EQ(truncate(p.c_str(), 0), 0); }},
      {"is removed", [&](const std::string& p) { ASSERT_EQ(unlink(p.c_str()), 0); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const std::string path = Make("moving.dxf", Repeat(every, 2));
    const ChildEnd end = RunWithWatchdog(60, [&] {
      CDxf::SetBetweenPassesHookForTesting([&] { c.apply(path); });
      CPipeline p(200, 150);
      ASSERT_EQ(p.Open(path), OpenResult::Opened);
      const CDxf& d = theDrawing;
      const DxfLoadInfo& info = d.LoadInfo();
      EXPECT_LE(d.lineCount, info.pass1Lines);
      EXPECT_LE(d.arcCount, info.pass1Arcs);
      EXPECT_LE(d.circleCount, info.pass1Circles);
      EXPECT_LE(d.polylineCount, info.pass1Polylines);
      EXPECT_LE(d.splineCount, info.pass1Splines);
      EXPECT_EQ(info.pass1Polylines, 2);
      for (int i = 0; i < d.polylineCount; ++i)
        EXPECT_LE(d.polylines[i].vertexCount, CPolyLine::kMaxVertices);
      p.host.RenderNow();
      for (int i = 0; i < 50; ++i) p.view.OnMouseWheel(0, i % 3 ? 120 : -120, CPoint(20, 30));
      p.view.OnMouseMove(0, CPoint(100, 75));
      p.view.OnLButtonDown(0, CPoint(100, 75));
      p.view.OnLButtonDblClk(0, CPoint(100, 75));
      EXPECT_TRUE(CPipeline::ScaleSound());
    });
    EXPECT_TRUE(end.Ok()) << Describe(end);
  }
}

// One token of a gigabyte of NUL bytes (a sparse file, made in no time): no pair, no
// entity, and the reader passes over it in fixed buffers, never holding it whole.
TEST_F(FilesTest, GigabyteTokenLoadsInFixedMemory) {
  const std::int64_t size = kSlowBuild ? std::int64_t{256} << 20 : std::int64_t{1} << 30;
  const std::string path = Make("sparse.dxf", "");
  ASSERT_EQ(truncate(path.c_str(), size), 0);
  for (const char* read : {"--read=tokens", "--read=lines"}) {
    const CliRun r = Cli({"info", path, read}, 120);
    EXPECT_EQ(r.rc, 0) << read << r.err;
    EXPECT_NE(r.out.find("lines pass1=0 final=0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("opened 1\n"), std::string::npos) << r.out;
    EXPECT_LT(r.peakKb, 200 * 1024) << read;
  }
  const ChildEnd end = RunWithWatchdog(120, [&] {
    CPipeline p;
    ResetPeakResident();
    const std::int64_t before = ResidentBytes();
    ASSERT_EQ(p.Open(path), OpenResult::Opened);
    EXPECT_LT(PeakResidentBytes() - before, std::int64_t{64} << 20);
    EXPECT_EQ(theDrawing.opened, 1);
    EXPECT_EQ(theDrawing.lineCount + theDrawing.polylineCount, 0);
    p.host.RenderNow();
    EXPECT_TRUE(CPipeline::ScaleSound());
  });
  EXPECT_TRUE(end.Ok()) << Describe(end);
}

// A gigabyte of real entities, by hand (SKEMLIN_LIMITS_1GB=1): written in a few seconds,
// loaded by skemlin-cli with every entity, the peak memory printed.
TEST_F(FilesTest, GigabyteOfLinesLoadsCompletely) {
  if (!std::getenv("SKEMLIN_LIMITS_1GB")) GTEST_SKIP() << "set SKEMLIN_LIMITS_1GB=1 to run";
  const std::string chunk = Repeat(kLine, (std::size_t{1} << 20) / kLine.size());
  const std::string path = dir + "/huge.dxf";
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 1024; ++i) out << chunk;
  }
  const std::int64_t lines =
      std::int64_t{1024} * static_cast<std::int64_t>(chunk.size() / kLine.size());
  const CliRun r = Cli({"info", path}, 600);
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("lines pass1=" + std::to_string(lines) + " final=" + std::to_string(lines)),
            std::string::npos)
      << r.out;
  std::printf("1 GiB of LINE entities (%lld): peak resident %lld MiB\n",
              static_cast<long long>(lines), static_cast<long long>(r.peakKb / 1024));
}

// A 30 MB file that asks for over a million polylines of 16 KiB each: the tables stay
// within the memory budget, the load completes with the polylines that fit, and what
// was left out is counted for the user.
TEST_F(FilesTest, MillionsOfPolylinesStayWithinTheMemoryBudget) {
  const std::string poly = "0\nLWPOLYLINE\n8\nfreze1\n90\n2\n70\n0\n10\n1\n20\n1\n10\n2\n20\n3\n";
  const std::size_t count = (std::size_t{30} << 20) / poly.size();
  const std::string path = Make("polylines.dxf", Repeat(poly, count));
  const std::int64_t budget = std::int64_t{256} << 20;
  const ChildEnd end = RunWithWatchdog(120, [&] {
    CDxf::SetTableBudgetForTesting(budget);
    CPipeline p;
    ResetPeakResident();
    const std::int64_t before = ResidentBytes();
    ASSERT_EQ(p.Open(path), OpenResult::Opened);
    const DxfLoadInfo& info = theDrawing.LoadInfo();
    const std::int64_t fit = budget / static_cast<std::int64_t>(sizeof(CPolyLine));
    EXPECT_EQ(info.pass1Polylines, static_cast<std::int64_t>(count));
    EXPECT_EQ(theDrawing.polylineCount, fit);
    EXPECT_EQ(info.droppedPolylines, static_cast<std::int64_t>(count) - fit);
    EXPECT_EQ(theDrawing.polylines[fit - 1].vy[1], 3.0);  // the last that fit is whole
    EXPECT_LT(PeakResidentBytes() - before, budget + (std::int64_t{96} << 20));
    p.host.RenderNow();
    p.view.OnMouseMove(0, CPoint(5, 5));
    EXPECT_TRUE(CPipeline::ScaleSound());
  });
  EXPECT_TRUE(end.Ok()) << Describe(end);
}

// The same file through skemlin-cli with 2 GiB of address space: the budget is half of
// it, and the tool says on stderr how many polylines it left out.
TEST_F(FilesTest, CliReportsWhatTheMemoryBudgetLeftOut) {
  if (SKEMLIN_LIMITS_ASAN)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
  const std::string poly = "0\nLWPOLYLINE\n8\nfreze1\n90\n0\n70\n0\n";
  const std::size_t count = (std::size_t{30} << 20) / poly.size();
  const std::string path = Make("polylines.dxf", Repeat(poly, count));
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
  struct rlimit lim = old;
  lim.rlim_cur = static_cast<rlim_t>(2) << 30;
  ASSERT_EQ(setrlimit(RLIMIT_AS, &lim), 0);  // inherited by the tool
  const CliRun r = Cli({"info", path}, 120);
  ASSERT_EQ(setrlimit(RLIMIT_AS, &old), 0);
  ASSERT_EQ(r.rc, 0) << r.err;
  const std::int64_t fit = (std::int64_t{1} << 30) / static_cast<std::int64_t>(sizeof(CPolyLine));
  EXPECT_EQ(r.err,
            "skemlin-cli: not enough memory for the whole drawing; left out: 0 lines, 0 "
            "arcs, 0 circles, " +
                std::to_string(static_cast<std::int64_t>(count) - fit) + " polylines, 0 splines\n");
  EXPECT_NE(
      r.out.find("polylines pass1=" + std::to_string(count) + " final=" + std::to_string(fit)),
      std::string::npos)
      << r.out;
  EXPECT_LT(r.peakKb, 1536 * 1024);
}

// Layer names are bytes: a NUL and bytes that are no UTF-8 stay in the name, the dump
// escapes them, and the paint takes such a name for a layer of no colour of its own.
TEST_F(FilesTest, LayerNamesWithNulAndInvalidUtf8) {
  const std::string layer("kalem\0\xC3(\xFF", 9);
  for (const bool byLines : {false, true}) {
    SCOPED_TRACE(byLines ? "lines" : "words");
    const std::string text = byLines
                                 ? "  0\r\nLINE\r\n  8\r\n" + layer +
                                       "\r\n 10\r\n0\r\n 20\r\n0\r\n" + " 11\r\n10\r\n 21\r\n10\r\n"
                                 : "0 LINE 8 " + layer + " 10 0 20 0 11 10 21 10\n";
    const std::string path = Make("bytes.dxf", text);
    CPipeline p(40, 40);
    ASSERT_EQ(p.Open(path), OpenResult::Opened);
    ASSERT_EQ(theDrawing.lineCount, 1);
    EXPECT_EQ(theDrawing.lines[0].layer, layer);
    EXPECT_EQ(CKorvaneView::LayerColorIndexOf(theDrawing.lines[0].layer), 1);
    p.host.RenderNow();
    // The diagonal is green, the colour of other layers, not kalem's yellow.
    int green = 0;
    for (int i = 1; i < 40; ++i) green += p.host.image->Pixel(i, 40 - i) == 0x00FA00u;
    EXPECT_GT(green, 20);

    const CliRun r = Cli({"dump", path, byLines ? "--read=lines" : "--read=tokens"});
    EXPECT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.out.find("\"layer\":\"kalem\\u0000\\u00c3(\\u00ff\""), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace limits
