// skemlin-cli render, trace and replay, run as the built program on tiny drawings.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/cli_support.h"

namespace {

using CliView = CliTest;

// One "pim" line from (0, 0) to (10, 2): in 200 x 100 it fits at 5.0 with offsets (0, 30).
const char kLine[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\npim\n10\n0\n20\n0\n11\n10\n21\n2\n"
    "0\nENDSEC\n0\nEOF\n";

// The line is 10 units wide, so 200 pixels give 20 per unit, and the scale is 100 / 20 = 5. Its
// height takes 2 * 20 = 40 pixels, and half of the remaining 60 is the offset 30. Markers are
// boxes reaching 4 pixels to each side of an end point. The gray axes run 100 units from the
// origin (0, 70), so 2000 pixels right and up, far past the window. The final BitBlt copies the
// finished frame.
TEST_F(CliView, TraceIsTheFirstPaintCallByCall) {
  CliRun r = Exec({"trace", Make("line.dxf", kLine), "--size", "200x100"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "view 5 0 30\n"
            "SelectPen 3\nMoveTo 0 70\nLineTo 200 30\n"
            "SelectBrush marker\nSelectPen 2\nEllipse -4 66 4 74\nEllipse 196 26 204 34\n"
            "SelectPen gray\nMoveTo 2000 70\nLineTo 0 70\nLineTo 0 -1930\n"
            "BitBlt 0 0 200 100\n");
  EXPECT_EQ(r.err, "");
}

// At scale 100 a unit is one pixel. The centre is at (200, 400 - 200), and the radius of 10 gives
// the box 190 to 210. The arc runs from (210, 200) at 0 degrees to (200, 190) at 90 degrees, since
// y grows downwards on the screen. Its markers sit on these two ends, with none at the centre.
TEST_F(CliView, TraceWithAGivenViewDoesNotFit) {
  CliRun arc =
      Exec({"trace", Make("arc.dxf", "0\nARC\n8\nkalem\n10\n0\n20\n0\n40\n10\n50\n0\n51\n90\n"),
            "--view", "100,200,200", "--size", "400x400"});
  EXPECT_EQ(arc.rc, 0) << arc.err;
  EXPECT_EQ(arc.out,
            "view 100 200 200\n"
            "SelectPen 2\nArc 190 210 210 190 210 200 200 190\n"
            "SelectBrush marker\nSelectPen 2\nEllipse 206 196 214 204\nEllipse 196 186 204 194\n"
            "SelectPen gray\nMoveTo 300 200\nLineTo 200 200\nLineTo 200 100\n"
            "BitBlt 0 0 400 400\n");

  // At scale 1 a unit is 100 pixels: the centre is at x = 100 + 10 = 110 and y = 600 - 20 - 200 =
  // 380, with a radius of 50. The start and end points of the Arc call are equal, which draws the
  // full circle. The five markers are the centre, then left, top, right and bottom.
  CliRun circle =
      Exec({"trace", Make("circle.dxf", "0\nCIRCLE\n8\nfreze2\n10\n1\n20\n2\n40\n0.5\n"), "--view",
            "1,10,20", "--size", "800x600"});
  EXPECT_EQ(circle.rc, 0) << circle.err;
  EXPECT_EQ(circle.out,
            "view 1 10 20\n"
            "SelectPen 8\nArc 60 430 160 330 60 430 60 430\n"
            "SelectBrush marker\nSelectPen 2\n"
            "Ellipse 106 376 114 384\nEllipse 56 376 64 384\nEllipse 106 326 114 334\n"
            "Ellipse 156 376 164 384\nEllipse 106 426 114 434\n"
            "SelectPen gray\nMoveTo 10010 580\nLineTo 10 580\nLineTo 10 -9420\n"
            "BitBlt 0 0 800 600\n");
}

// After a "load" line for the first fit, each event gives one line, while the comment and the
// blank line of the script give none. The fields are the event, the view after it, the hover and
// selected states, whether a frame was painted, and the records concerned: "lines=0" names line
// record 0, and "-" means none.
TEST_F(CliView, ReplayReportsEveryEvent) {
  const std::string script =
      "# hover the start point, select it, pan, zoom and clear\n"
      "move 0 70\n"
      "ldown 0 70\n"
      "move 5 73\n"
      "lup 5 73\n"
      "\n"
      "wheel 120 100 50\n"
      "rdown 10 10\n"
      "rup 10 10\n"
      "esc\n"
      "size 400 300\n"
      "paint\n"
      "dblclk 1 1\n";
  CliRun r = Exec(
      {"replay", Make("line.dxf", kLine), "--size", "200x100", "--flags", Make("s.txt", script)});
  EXPECT_EQ(r.rc, 0) << r.err;
  // Dragging by (5, 3) pixels moves the offsets from (0, 30) to (5, 27), as y counts from the
  // bottom. The wheel step divides the scale by 1.1 and keeps the point under the cursor: x = 100
  // - (100 - 5) * 1.1 = -4.5 and y = 50 - (50 - 27) * 1.1 = 24.7, which lose their fractions and
  // become -4 and 24. Pressing the button and resizing paint nothing by themselves. The double
  // click fits again in 400 x 300: 40 pixels per unit, so scale 2.5 and offset (300 - 80) / 2 =
  // 110.
  EXPECT_EQ(r.out,
            "load | view 5 0 30 | hover 0 selected 0 | rendered | hovered - | selected -\n"
            "move 0 70 | view 5 0 30 | hover 1 selected 0 | rendered | hovered lines=0 | "
            "selected -\n"
            "ldown 0 70 | view 5 0 30 | hover 1 selected 1 | - | hovered lines=0 | "
            "selected lines=0\n"
            "move 5 73 | view 5 5 27 | hover 1 selected 1 | rendered | hovered lines=0 | "
            "selected lines=0\n"
            "lup 5 73 | view 5 5 27 | hover 1 selected 1 | - | hovered lines=0 | "
            "selected lines=0\n"
            "wheel 120 100 50 | view 4.545454545454545 -4 24 | hover 1 selected 1 | rendered | "
            "hovered lines=0 | selected lines=0\n"
            "rdown 10 10 | view 4.545454545454545 -4 24 | hover 1 selected 1 | - | "
            "hovered lines=0 | selected lines=0\n"
            "rup 10 10 | view 4.545454545454545 -4 24 | hover 1 selected 1 | - | "
            "hovered lines=0 | selected lines=0\n"
            "esc | view 4.545454545454545 -4 24 | hover 1 selected 0 | rendered | "
            "hovered lines=0 | selected -\n"
            "size 400 300 | view 4.545454545454545 -4 24 | hover 1 selected 0 | - | "
            "hovered lines=0 | selected -\n"
            "paint | view 4.545454545454545 -4 24 | hover 1 selected 0 | rendered | "
            "hovered lines=0 | selected -\n"
            "dblclk 1 1 | view 2.5 0 110 | hover 1 selected 0 | rendered | "
            "hovered lines=0 | selected -\n");
  // Without --flags the lines end after the rendering mark.
  CliRun plain = Exec(
      {"replay", Make("line2.dxf", kLine), "--size", "200x100", Make("s2.txt", "move 0 70\n")});
  EXPECT_EQ(plain.out,
            "load | view 5 0 30 | hover 0 selected 0 | rendered\n"
            "move 0 70 | view 5 0 30 | hover 1 selected 0 | rendered\n");
}

TEST_F(CliView, BadArgumentsAndScriptLinesAreRefusedClearly) {
  const std::string dxf = Make("line.dxf", kLine);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"trace", dxf, "--size", "0x5"}, "skemlin-cli: trace: bad --size '0x5'"},
      {{"trace", dxf, "--size", "20x"}, "skemlin-cli: trace: bad --size '20x'"},
      {{"trace", dxf, "--view", "0,1,2"}, "skemlin-cli: trace: bad --view '0,1,2'"},
      {{"trace", dxf, "--view", "1,2"}, "skemlin-cli: trace: bad --view '1,2'"},
      {{"trace", dxf, "--view", "1,2,3000000000"}, "skemlin-cli: trace: bad --view"},
      {{"trace", dxf, "--read=words"}, "skemlin-cli: trace: bad value in '--read=words'"},
      {{"trace", dxf, "--frobnicate"}, "skemlin-cli: trace: unexpected argument '--frobnicate'"},
      {{"trace"}, "skemlin-cli: trace: no FILE given"},
      {{"render", dxf}, "skemlin-cli: render: no output given"},
      {{"render", dxf, "-o"}, "skemlin-cli: render: -o needs a value"},
      {{"render", dxf, "-o", "a.png", "--size", "40000x10"}, "skemlin-cli: render: bad --size"},
      {{"trace", dxf, "--markers=some"}, "skemlin-cli: trace: bad value in '--markers=some'"},
      {{"replay", dxf}, "skemlin-cli: replay: needs FILE and SCRIPT"},
      {{"replay", dxf, "--markers=", Make("f.txt", "")},
       "skemlin-cli: replay: bad value in '--markers='"},
      {{"replay", dxf, Make("g.txt", ""), "-o"}, "skemlin-cli: replay: -o needs a file name"},
      {{"replay", dxf, "-o", "a.png", "-o", "b.png", Make("h.txt", "")},
       "skemlin-cli: replay: more than one -o"},
      {{"replay", dxf, Make("a.txt", "move 1 2\nwheel 40000 1 2\n")},
       "skemlin-cli: replay: " + dir + "/a.txt:2: '40000' is not a 16-bit integer"},
      {{"replay", dxf, Make("b.txt", "\n# fine\nmove 1\n")},
       "skemlin-cli: replay: " + dir + "/b.txt:3: expected 'move X Y'"},
      {{"replay", dxf, Make("c.txt", "jump 1 2\n")},
       "skemlin-cli: replay: " + dir + "/c.txt:1: unknown event 'jump'"},
      {{"replay", dxf, Make("d.txt", "move 1 2x\n")},
       "skemlin-cli: replay: " + dir + "/d.txt:1: '2x' is not a 32-bit integer"},
  };
  for (const Case& c : cases) {
    CliRun r = Exec(c.args);
    EXPECT_EQ(r.rc, 2) << c.message;
    EXPECT_EQ(r.out, "") << c.message;  // nothing runs before the arguments are sound
    // Only the start of the message is compared, as several cases leave out the rest. The newline
    // count below still holds it to one line.
    EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // A name the viewer refuses is refused the same way by every command.
  const std::string txt = Make("plan.txt", kLine);
  for (const char* cmd : {"trace", "render", "replay"}) {
    std::vector<std::string> args = {cmd, txt};
    // Render needs an output and replay a script. Without them the run would stop at the absent
    // argument and would not show how the name is refused.
    if (std::string(cmd) == "render") args.insert(args.end(), {"-o", dir + "/x.png"});
    if (std::string(cmd) == "replay") args.push_back(Make("e.txt", "esc\n"));
    CliRun r = Exec(args);
    EXPECT_NE(r.rc, 0) << cmd;
    EXPECT_NE(r.err.find("This is not a DXF file!"), std::string::npos) << cmd << ": " << r.err;
  }
}

TEST_F(CliView, TraceDrawsMarkersAsChosen) {
  const std::string dxf = Make("line.dxf", kLine);
  const std::string all = Exec({"trace", dxf, "--size", "200x100"}).out;
  EXPECT_EQ(Exec({"trace", dxf, "--size", "200x100", "--markers=all"}).out, all);
  // Nothing is hovered or selected in a first paint: no marker with either choice.
  const std::string none =
      "view 5 0 30\n"
      "SelectPen 3\nMoveTo 0 70\nLineTo 200 30\n"
      "SelectBrush marker\nSelectPen 2\n"
      "SelectPen gray\nMoveTo 2000 70\nLineTo 0 70\nLineTo 0 -1930\n"
      "BitBlt 0 0 200 100\n";
  // The marker brush and pen are still selected when no marker follows, so these two calls stay in
  // the trace and only the Ellipse calls go.
  EXPECT_EQ(Exec({"trace", dxf, "--size", "200x100", "--markers=selected"}).out, none);
  EXPECT_EQ(Exec({"trace", dxf, "--size", "200x100", "--markers=none"}).out, none);
}

TEST_F(CliView, TraceOfTheFiveKindsIsTheClassicTrace) {
  // The line drawing with an ellipse and a point after the line: read with the five
  // kinds alone it traces exactly as the line drawing does.
  const std::string more =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\npim\n10\n0\n20\n0\n11\n10\n21\n2\n"
      "0\nELLIPSE\n8\nkalem\n10\n5\n20\n1\n11\n2\n21\n0\n40\n0.5\n41\n0\n42\n6.283185307179586\n"
      "0\nPOINT\n8\nfreze2\n10\n3\n20\n1\n"
      "0\nENDSEC\n0\nEOF\n";
  const std::string classic = Exec({"trace", Make("line.dxf", kLine), "--size", "200x100"}).out;
  // The ellipse spans x 3 to 7 and y 0 to 2, and the point is at (3, 1). Both lie within the
  // line's extent, so the fitted view is the same whether they are read or not, and the line's
  // calls can be compared directly in both runs.
  const CliRun five = Exec({"trace", Make("more.dxf", more), "--size", "200x100",
                            "--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE"});
  EXPECT_EQ(five.rc, 0) << five.err;
  EXPECT_EQ(five.out, classic);
  // Every kind: the ellipse in its pen after the line, its five markers and the point's.
  const CliRun all = Exec({"trace", dir + "/more.dxf", "--size", "200x100"});
  EXPECT_EQ(all.rc, 0) << all.err;
  // The ellipse starts at the end of its major axis, (7, 1): x = 7 * 20 = 140 and y = 100 - 30 -
  // 20 = 50.
  EXPECT_NE(all.out.find("LineTo 200 30\nSelectPen 2\nMoveTo 140 50\n"), std::string::npos)
      << all.out;
  EXPECT_NE(all.out.find("Ellipse 196 26 204 34\nEllipse 96 46 104 54\nEllipse 136 46 144 54\n"),
            std::string::npos)
      << all.out;
  // The point (3, 1) falls on pixel (60, 50), which is also the left end of the ellipse. Tying the
  // text to the gray pen shows that a marker at this place is the last one drawn.
  EXPECT_NE(all.out.find("Ellipse 56 46 64 54\nSelectPen gray"), std::string::npos) << all.out;
  // One unknown name spoils the whole list, even after a valid one.
  const CliRun bad = Exec({"trace", dir + "/more.dxf", "--kinds=CIRCLE,TEXTS"});
  EXPECT_EQ(bad.rc, 2);
  EXPECT_TRUE(bad.err.starts_with("skemlin-cli: trace: --kinds: ")) << bad.err;
}

// Width and height of a PNG file's header.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
  // The signature takes 8 bytes, the chunk's length and type 8 more, and width and height 4 each,
  // 24 in total. Shorter content, including the empty string that Slurp gives for a file that does
  // not exist, yields {0, 0} and fails the comparison without reading past the end.
  if (bytes.size() < 24) return {0, 0};
  // The numbers are stored with the highest byte first. Each char goes through uint8_t before it
  // is widened, because a signed char of 0x80 or more would otherwise fill the upper bits with
  // ones.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

TEST_F(CliView, ReplayPaintsIntoARasterWindowAndWritesTheLastFrameShown) {
  const std::string dxf = Make("line.dxf", kLine);
  const std::string script = Make("s.txt", "move 0 70\nldown 0 70\nlup 0 70\nsize 300 200\n");
  const CliRun plain = Exec({"replay", dxf, "--size", "200x100", "--flags", script});
  // Painting into pixels, choosing markers and writing a file must not change what is printed, so
  // this output is compared with that of the plain run of the same script.
  const CliRun raster = Exec({"replay", dxf, "--size", "200x100", "--flags", "--raster",
                              "--markers=selected", "-o", dir + "/last.png", script});
  EXPECT_EQ(raster.rc, 0) << raster.err;
  EXPECT_EQ(raster.out, plain.out);  // the printed lines stay as they are
  // The size event paints nothing: the last frame shown is the 200 x 100 of the move.
  EXPECT_EQ(PngSize(Slurp(dir + "/last.png")), std::make_pair(200u, 100u));

  // A frame of the fit alone is the picture that render paints of the same window.
  const std::string empty = Make("empty.txt", "");
  // An empty script is valid: loading already paints the fitted frame, and that is what gets
  // written.
  ASSERT_EQ(Exec({"replay", dxf, "--size", "321x123", "-o", dir + "/a.png", empty}).rc, 0);
  ASSERT_EQ(Exec({"render", dxf, "--size", "321x123", "-o", dir + "/b.png"}).rc, 0);
  // The comparison is made inside EXPECT_TRUE, so a failure does not print the bytes of both
  // pictures.
  EXPECT_TRUE(Slurp(dir + "/a.png") == Slurp(dir + "/b.png"));
  // A hovered line is white: another picture (fitted to 321 x 123 the line starts at
  // pixel (0, 95)).
  ASSERT_EQ(
      Exec({"replay", dxf, "--size", "321x123", "-o", dir + "/c.png", Make("m.txt", "move 0 95\n")})
          .rc,
      0);
  EXPECT_TRUE(Slurp(dir + "/c.png") != Slurp(dir + "/b.png"));

  // A resize paints at the new size; a window of no pixels shows nothing, so the frame
  // before it stays the last one shown.
  const CliRun resized = Exec({"replay", dxf, "--size", "200x100", "-o", dir + "/r.png",
                               Make("r.txt", "size 300 200\npaint\nsize 0 50\npaint\n")});
  EXPECT_EQ(resized.rc, 0) << resized.err;
  EXPECT_EQ(PngSize(Slurp(dir + "/r.png")), std::make_pair(300u, 200u));

  // A frame that cannot be written is a failure with the reason.
  const CliRun unwritable = Exec({"replay", dxf, "-o", dir + "/no/such/dir/x.png", empty});
  // The arguments and the script are in order here, so the code is 1 and not the 2 of a refused
  // command line.
  EXPECT_EQ(unwritable.rc, 1);
  EXPECT_TRUE(unwritable.err.starts_with("skemlin-cli: replay: ")) << unwritable.err;
}

TEST_F(CliView, RenderWritesAPngOfTheWindowSize) {
  const std::string png = dir + "/out.png";
  CliRun r = Exec({"render", Make("line.dxf", kLine), "-o", png, "--size", "321x123"});
  EXPECT_EQ(r.rc, 0) << r.err;
  const std::string bytes = Slurp(png);
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
  };
  // 321 is stored as the bytes 0, 0, 1, 65, that is 1 * 256 + 65. Unequal width and height also
  // show that the two are not swapped.
  EXPECT_EQ(be32(16), 321u);  // the IHDR chunk's width and height
  EXPECT_EQ(be32(20), 123u);

  // The default window is 1920 x 1080.
  CliRun d = Exec({"render", Make("line2.dxf", kLine), "-o", dir + "/d.png"});
  EXPECT_EQ(d.rc, 0) << d.err;
  const std::string big = Slurp(dir + "/d.png");
  ASSERT_GT(big.size(), 24u);
  // The two low bytes are enough for these sizes: 1920 is 7 * 256 + 128 and 1080 is 4 * 256 + 56.
  // The cast matters for the 128, which is negative in a signed char.
  EXPECT_EQ(std::uint8_t(big[18]) * 256 + std::uint8_t(big[19]), 1920);
  EXPECT_EQ(std::uint8_t(big[22]) * 256 + std::uint8_t(big[23]), 1080);
}

}  // namespace
