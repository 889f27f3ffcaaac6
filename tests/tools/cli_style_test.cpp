// --style and --lineweights of render, trace and replay, run as the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/cli_support.h"

namespace {

using CliStyle = CliTest;

// A red dashed line on a layer that gives its colour, and a line on a frozen layer.
const char kDrawing[] =
    "0\nSECTION\n2\nHEADER\n9\n$LTSCALE\n40\n2\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n"
    "0\nLTYPE\n2\nDASHED\n73\n2\n40\n1.5\n49\n1\n49\n-0.5\n"
    "0\nLAYER\n2\nRED\n62\n1\n6\nDASHED\n370\n50\n"
    "0\nLAYER\n2\nICE\n62\n5\n70\n1\n"
    "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nRED\n10\n0\n20\n1\n11\n10\n21\n1\n"
    "0\nLINE\n8\nICE\n10\n0\n20\n3\n11\n10\n21\n3\n"
    "0\nENDSEC\n0\nEOF\n";

std::vector<std::string> Pens(const std::string& out) {
  std::vector<std::string> pens;
  std::size_t at = 0;
  while ((at = out.find("SelectPen", at)) != std::string::npos) {
    const std::size_t end = out.find('\n', at);
    pens.push_back(out.substr(at, end - at));
    at = end;
  }
  return pens;
}

TEST_F(CliStyle, TraceShowsThePensOfEachStyle) {
  const std::string dxf = Make("d.dxf", kDrawing);
  struct Case {
    std::vector<std::string> options;
    std::vector<std::string> pens;  // the entities' pens, then the markers' and the axes'
  } cases[] = {
      // The workshop colours; the frozen layer's line is hidden in both styles.
      {{}, {"SelectPen 1", "SelectPen 2", "SelectPen gray"}},
      {{"--style=workshop"}, {"SelectPen 1", "SelectPen 2", "SelectPen gray"}},
      // As drawn: red, dashed (2 elements), and with lineweights 2 pixels wide.
      {{"--style=drawn"}, {"SelectPen 0x000000FF dashed 2", "SelectPen 2", "SelectPen gray"}},
      {{"--style=drawn", "--lineweights"},
       {"SelectPen 0x000000FF dashed 2 width 2", "SelectPen 2", "SelectPen gray"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"trace", dxf, "--size", "400x300"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    CliRun r = Exec(args);
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(Pens(r.out), c.pens) << (c.options.empty() ? "" : c.options.back());
  }
  // With the five kinds alone the file's layer states do not apply: both lines drawn.
  CliRun five =
      Exec({"trace", dxf, "--size", "400x300", "--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE"});
  ASSERT_EQ(five.rc, 0) << five.err;
  EXPECT_EQ(Pens(five.out), (std::vector<std::string>{"SelectPen 1", "SelectPen 1", "SelectPen 2",
                                                      "SelectPen gray"}));
}

TEST_F(CliStyle, BadValuesAreRefused) {
  const std::string dxf = Make("d.dxf", kDrawing);
  for (const char* command : {"render", "trace", "replay"}) {
    std::vector<std::string> args = {command, dxf, "--style=cad"};
    if (std::string(command) == "render") args.insert(args.end(), {"-o", dir + "/x.png"});
    if (std::string(command) == "replay") args.push_back("-");
    CliRun r = Exec(args);
    EXPECT_EQ(r.rc, 2) << command;
    EXPECT_EQ(r.err, std::string("skemlin-cli: ") + command +
                         ": bad value in '--style=cad' (workshop or drawn)\n")
        << command;
  }
}

}  // namespace

namespace {

// On paper As drawn: the red line dashed (many moves in the page's path), in the paper
// colour of red; the workshop page draws it as one stroke.
TEST_F(CliStyle, PaperPagesAsDrawnAreDashed) {
  // A line of 100 units in a pattern of 1.5: 67 dashes.
  std::string text = kDrawing;
  auto swap = [&](const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
  };
  swap("11\n10\n21\n1\n", "11\n100\n21\n1\n");
  swap("$LTSCALE\n40\n2\n", "$LTSCALE\n40\n1\n");
  const std::string dxf = Make("d.dxf", text);
  auto moves = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"render", dxf, "-o", dir + "/p.svg", "--paper", "A4"};
    args.insert(args.end(), extra.begin(), extra.end());
    CliRun r = Exec(args);
    EXPECT_EQ(r.rc, 0) << r.err;
    const std::string svg = Slurp(dir + "/p.svg");
    return std::count(svg.begin(), svg.end(), 'M') + std::count(svg.begin(), svg.end(), 'm');
  };
  const auto workshop = moves({});
  const auto drawn = moves({"--style=drawn"});
  EXPECT_GT(drawn, workshop + 50);
}

}  // namespace
