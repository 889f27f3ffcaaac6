// skemlin-cli render --paper: printed pages as PDF and SVG files, checked as a reader
// would take them (qpdf, an XML parser, poppler's raster of the page) and measured.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../framework/vector_test_support.h"
#include "tools/cli_support.h"

using namespace vectortest;

namespace {

using CliPaper = CliTest;

// A page rasterised by pdftoppm (PPM: "P6 w h 255" and RGB bytes).
struct Raster {
  // Zero width and height stand for no picture. ReadPpm and Rasterise return a default Raster on
  // failure, so callers have one test for all of it, Ok().
  int w = 0, h = 0;
  std::string rgb;
  // The byte count must match exactly: a 2 x 3 picture needs 18 bytes, so a truncated file is
  // rejected. C() and Is() index without a bounds check, so a test calls Ok() first and keeps x
  // below w and y below h.
  bool Ok() const { return w > 0 && h > 0 && rgb.size() == std::size_t(w) * h * 3; }
  unsigned char C(int x, int y, int k) const { return rgb[(std::size_t(y) * w + x) * 3 + k]; }
  bool Is(int x, int y, int r, int g, int b) const {
    return C(x, y, 0) == r && C(x, y, 1) == g && C(x, y, 2) == b;
  }
};

// Reads a binary PPM; an empty raster when it is not one.
Raster ReadPpm(const std::string& bytes) {
  Raster r;
  int max = 0, used = 0;
  // %n stores how many characters were read but does not count as a conversion, so a good header
  // gives 3, not 4. Samples are taken as single bytes, hence only a maximum of 255 is accepted.
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &r.w, &r.h, &max, &used) != 3 || max != 255)
    return Raster{};
  // Exactly one whitespace byte separates the header from the pixels. Skipping more would be
  // wrong, because a first pixel byte may itself have the value of a space or newline.
  r.rgb = bytes.substr(static_cast<std::size_t>(used) + 1);
  return r.Ok() ? r : Raster{};
}

class PaperFiles : public CliPaper {
 protected:
  // qpdf's verdict on the file: empty when it passes.
  std::string QpdfProblem(const std::string& pdf) {
    const std::string out = dir + "/qpdf.txt";
    // Both output streams go to the file, so a failed check returns qpdf's own text, and comparing
    // it with "" prints the reason in the test log. Any nonzero status counts, which includes the
    // one qpdf gives for warnings alone.
    const int rc =
        std::system(("qpdf --check " + Quote(pdf) + " >" + Quote(out) + " 2>&1").c_str());
    return rc == 0 ? std::string() : Slurp(out);
  }
  Raster Rasterise(const std::string& pdf, int dpi) {
    const std::string stem = dir + "/page";
    // With -singlefile pdftoppm writes one page and adds no page number to the name, so the result
    // is exactly stem + ".ppm", the path read below. Its messages are dropped; a failure shows
    // only as an empty Raster.
    const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -singlefile " + Quote(pdf) +
                            " " + Quote(stem) + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return Raster{};
    return ReadPpm(Slurp(stem + ".ppm"));
  }
  bool XmlOk(const std::string& svg, std::vector<XmlElement>* els, std::string* why) {
    return ParseXml(ReadAll(svg), els, why);
  }
};

// A drawing with one line from the origin along x, its length in the unit that the $INSUNITS code
// names. It has to stay horizontal and alone: PdfLineMm compares x coordinates only, and both
// measuring functions take the first line they meet.
std::string LineDxf(int insUnits, double length) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n%d\n0\nENDSEC\n"
                "0\nSECTION\n2\nENTITIES\n"
                "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n%.6f\n21\n0\n"
                "0\nENDSEC\n0\nEOF\n",
                insUnits, length);
  return buf;
}

TEST_F(PaperFiles, SheetsAreTheirPaperSizeInPointsAndMillimetres) {
  const std::string dxf = Make("d.dxf", LineDxf(4, 100));
  struct Case {
    std::vector<std::string> sheet;
    const char* mediaBox;
    const char *svgW, *svgH;
  };
  // PDF sizes are millimetres * 72 / 25.4, rounded to three decimals without trailing zeros: 210
  // gives 595.276 and 297 gives 841.89. Landscape swaps the two sides, so A3 becomes 420 by 297.
  // The lower-case "a3" also checks that the case of the name does not matter.
  const Case cases[] = {
      {{"A4"}, "0 0 595.276 841.89", "210mm", "297mm"},
      {{"a3", "--landscape"}, "0 0 1190.551 841.89", "420mm", "297mm"},
      {{"A0"}, "0 0 2383.937 3370.394", "841mm", "1189mm"},
      {{"letter"}, "0 0 612 792", "215.9mm", "279.4mm"},
      {{"legal"}, "0 0 612 1008", "215.9mm", "355.6mm"},
      {{"tabloid", "--landscape"}, "0 0 1224 792", "431.8mm", "279.4mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet[0]);
    for (const char* ext : {".pdf", ".svg"}) {
      std::vector<std::string> args = {"render", dxf, "-o", dir + "/p" + ext, "--paper"};
      args.insert(args.end(), c.sheet.begin(), c.sheet.end());
      const CliRun r = Exec(args);
      ASSERT_EQ(r.rc, 0) << r.err;
    }
    const PdfFile f = ReadPdf(ReadAll(dir + "/p.pdf"));
    ASSERT_TRUE(f.ok) << f.why;
    EXPECT_EQ(f.mediaBox, c.mediaBox);
    EXPECT_EQ(QpdfProblem(dir + "/p.pdf"), "");
    std::vector<XmlElement> els;
    std::string why;
    ASSERT_TRUE(XmlOk(dir + "/p.svg", &els, &why)) << why;
    // The first element parsed is the root, whose width and height carry the physical unit. at()
    // throws when an attribute is missing, which fails the test too.
    EXPECT_EQ(els[0].attrs.at("width"), c.svgW);
    EXPECT_EQ(els[0].attrs.at("height"), c.svgH);
  }
}

// The line's length on paper in millimetres: from the PDF's path and matrices, and from
// the SVG's path in its viewBox (40 pixels a millimetre).
double PdfLineMm(const PdfFile& f) {
  double k = 0;
  std::vector<double> xs;
  for (const PdfOp& op : f.ops) {
    // Only the first matrix counts, and its first number is the horizontal scale from path
    // coordinates to points. Later cm operators are ignored because k is no longer 0.
    if (op.op == "cm" && op.args.size() == 6 && k == 0) k = op.args[0];
    if ((op.op == "m" || op.op == "l") && op.args.size() == 2) xs.push_back(op.args[0]);
  }
  if (xs.size() < 2) return -1;
  // There are 72 points to 25.4 mm, so a path that spans 283.46 points after scaling measures 100
  // mm. The -1 returned above for a missing line can never be near an expected length.
  return std::fabs(xs[1] - xs[0]) * k * 25.4 / 72.0;
}

double SvgLineMm(const std::vector<XmlElement>& els) {
  for (const XmlElement& e : els)
    if (e.name == "path" && e.attrs.count("d")) {
      const PathData p = ParsePath(e.attrs.at("d"));
      // "Ml" is an absolute move followed by a relative line, so numbers 2 and 3 are already the
      // offset from the start and their hypotenuse is the length. An offset of 4000, 0 is 100 mm.
      // A writer that switched to absolute lines would need this changed.
      if (p.commands.rfind("Ml", 0) == 0 && p.numbers.size() >= 4)
        return std::hypot(p.numbers[2], p.numbers[3]) / 40.0;
    }
  return -1;
}

TEST_F(PaperFiles, AtScaleALineMeasuresItsLengthOnPaper) {
  struct Case {
    int insUnits;
    double length;
    const char* scale;
    double mm;
  };
  // Expected length is length * unit in millimetres * scale: 4 inches at 1:1 are 4 * 25.4 = 101.6,
  // and 0.25 m at 1:5 is 250 / 5 = 50. Every result stays well under the 420 mm width of the
  // sheet, so the line fits at its fixed scale.
  const Case cases[] = {
      {4, 100, "1:1", 100},    // millimetres
      {4, 100, "1:2", 50},     //
      {4, 100, "2:1", 200},    //
      {4, 1000, "1:10", 100},  //
      {1, 4, "1:1", 101.6},    // an inch drawing prints in inches
      {6, 0.25, "1:5", 50},    // metres
      {0, 100, "1:1", 100},    // no unit: a unit is a millimetre
      {4, 100, "1:2.5", 40},   //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " unit " + std::to_string(c.insUnits));
    const std::string dxf = Make("d.dxf", LineDxf(c.insUnits, c.length));
    for (const char* ext : {".pdf", ".svg"}) {
      const CliRun r = Exec({"render", dxf, "-o", dir + "/p" + ext, "--paper", "A3", "--landscape",
                             "--scale", c.scale});
      ASSERT_EQ(r.rc, 0) << r.err;
    }
    const PdfFile f = ReadPdf(ReadAll(dir + "/p.pdf"));
    ASSERT_TRUE(f.ok) << f.why;
    EXPECT_NEAR(PdfLineMm(f), c.mm, 0.2);
    std::vector<XmlElement> els;
    std::string why;
    ASSERT_TRUE(XmlOk(dir + "/p.svg", &els, &why)) << why;
    EXPECT_NEAR(SvgLineMm(els), c.mm, 0.2);
  }
}

TEST_F(PaperFiles, PagesAreInkOnWhiteInTheColoursChosen) {
  const std::string part = std::string(SKEMLIN_TEST_DATA) + "/paper-part.dxf";
  const std::string plate = std::string(SKEMLIN_SAMPLES) + "/plate.dxf";
  struct Case {
    std::string dxf;
    const char* colours;
  };
  const Case cases[] = {{plate, "paper"}, {part, "paper"}, {part, "black"}, {plate, "screen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dxf + " " + c.colours);
    const std::string pdf = dir + "/p.pdf";
    const CliRun r =
        Exec({"render", c.dxf, "-o", pdf, "--paper", "A4", "--landscape", "--colours", c.colours});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(QpdfProblem(pdf), "");
    const Raster page = Rasterise(pdf, 300);  // the hairline over two pixels wide
    ASSERT_TRUE(page.Ok());
    const bool screen = std::string(c.colours) == "screen";
    const int ground = screen ? 0 : 255;
    // The margins are the ground; so is most of the sheet.
    for (int x = 0; x < page.w; x += 7) {
      // At 300 dpi row 20 lies about 1.7 mm from the edge, inside the margin. Every seventh pixel
      // is enough to notice a drawing that runs into it.
      EXPECT_TRUE(page.Is(x, 20, ground, ground, ground));
      EXPECT_TRUE(page.Is(x, page.h - 20, ground, ground, ground));
    }
    long ink = 0, lightHue = 0, hue = 0;
    for (int y = 0; y < page.h; ++y)
      for (int x = 0; x < page.w; ++x) {
        const int r = page.C(x, y, 0), g = page.C(x, y, 1), b = page.C(x, y, 2);
        ink += !page.Is(x, y, ground, ground, ground);
        // Counts pixels whose three channels differ. Smoothed edges between black and white are
        // grey, with equal channels, so a page in black must give exactly 0 even though its lines
        // are antialiased.
        hue += r != g || g != b;
        // The screen's yellow and cyan: light and saturated.
        lightHue += (r > 200 && g > 200 && b < 90) || (g > 200 && b > 200 && r < 90);
      }
    // The lower bound rules out a blank page that would pass the margin checks; the upper one, a
    // fifth of the sheet, rules out a page flooded with colour.
    EXPECT_GT(ink, 20000);
    EXPECT_LT(ink, long(page.w) * page.h / 5);
    if (screen) {
      EXPECT_GT(lightHue, 0);
    } else {
      EXPECT_EQ(lightHue, 0);
    }
    if (std::string(c.colours) == "black") {
      EXPECT_EQ(hue, 0);
    }
  }
}

TEST_F(PaperFiles, MarkersAndAxesPrintOnlyWhenAsked) {
  const std::string dxf = Make("d.dxf", LineDxf(4, 100));
  auto discs = [&](const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"render", dxf, "-o", dir + "/p.svg", "--paper", "A4"};
    args.insert(args.end(), extra.begin(), extra.end());
    const CliRun r = Exec(args);
    // The checks inside this lambda are EXPECT, not ASSERT, because a fatal assertion returns
    // without a value and the lambda has to return a count.
    EXPECT_EQ(r.rc, 0) << r.err;
    std::vector<XmlElement> els;
    std::string why;
    EXPECT_TRUE(XmlOk(dir + "/p.svg", &els, &why)) << why;
    std::size_t n = 0;
    // Markers are recognised as paths that have a fill attribute, and the stroked line has none,
    // so the count is the number of discs.
    for (const XmlElement& e : els) n += e.name == "path" && e.attrs.count("fill") != 0;
    return n;
  };
  EXPECT_EQ(discs({}), 0u);
  EXPECT_EQ(discs({"--markers=none"}), 0u);
  EXPECT_EQ(discs({"--markers=all"}), 2u);  // the line's two ends
}

// As drawn, a page draws each lineweight at its true width (40 pixels a millimetre on the
// page); the workshop colours keep the hairline throughout.
TEST_F(PaperFiles, LineweightsAsDrawnAreTheirWidthOnPaper) {
  auto widths = [&](const char* style) {
    const CliRun r = Exec({"render", SKEMLIN_TEST_DATA "/style/lineweights.dxf", "-o",
                           dir + "/w.svg", "--paper", "A4", style});
    EXPECT_EQ(r.rc, 0) << r.err;
    std::vector<XmlElement> els;
    std::string why;
    EXPECT_TRUE(XmlOk(dir + "/w.svg", &els, &why)) << why;
    std::set<std::string> seen;
    for (const XmlElement& e : els)
      if (e.name == "path" && e.attrs.count("stroke-width") != 0)
        seen.insert(e.attrs.at("stroke-width"));
    return seen;
  };
  // Widths are compared as attribute text in fortieths of a millimetre: 0.5 * 40 = 20, 2.0 * 40 =
  // 80, and 0.13 * 40 = 5.2, which is written as 5. The set may hold other widths as well; only
  // these three must be there.
  const std::set<std::string> drawn = widths("--style=drawn");
  for (const char* w : {"5", "20", "80"})  // 0.13, 0.5 and 2.0 mm
    EXPECT_EQ(drawn.count(w), 1u) << w;
  EXPECT_TRUE(widths("--style=workshop").empty());
}

TEST_F(PaperFiles, HostileLayerNamesAndTextsNeverBreakTheFiles) {
  // Layer names and texts that would end the surrounding syntax if copied unescaped: a closing tag
  // with a script element, a character reference XML forbids, a CDATA end, a parenthesis that
  // closes a PDF string, and PDF keywords such as endobj.
  const std::string dxf = Make(
      "h.dxf",
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\n</g><script>&amp;\"'\n10\n0\n20\n0\n11\n50\n21\n20\n"
      "0\nTEXT\n8\n) Tj (%%EOF\\\n10\n0\n20\n30\n40\n5\n1\n<svg onload=\"x\">&#0; ) Tj ( %%EOF\n"
      "0\nTEXT\n8\n]]>\n10\n0\n20\n40\n40\n5\n1\nendstream endobj trailer\n"
      "0\nENDSEC\n0\nEOF\n");
  for (const std::string& dxfPath : {dxf, std::string(SKEMLIN_TEST_DATA) + "/paper-part.dxf"}) {
    SCOPED_TRACE(dxfPath);
    CliRun r = Exec({"render", dxfPath, "-o", dir + "/h.pdf", "--paper", "A4", "--markers=all"});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(QpdfProblem(dir + "/h.pdf"), "");
    const PdfFile f = ReadPdf(ReadAll(dir + "/h.pdf"));
    EXPECT_TRUE(f.ok) << f.why;
    r = Exec({"render", dxfPath, "-o", dir + "/h.svg", "--paper", "A4", "--markers=all"});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::vector<XmlElement> els;
    std::string why;
    EXPECT_TRUE(XmlOk(dir + "/h.svg", &els, &why)) << why;
    for (const XmlElement& e : els) EXPECT_NE(e.name, "script");
  }
}

TEST_F(PaperFiles, AMillionLinesFitOnAPageInAFewMegabytes) {
  // Short lines scattered over a 1000 x 700 field, in three layers.
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  text.reserve(56u << 20);
  unsigned seed = 1;
  auto next = [&seed] {
    // Unsigned arithmetic wraps, and the fixed seed gives the same sequence on each run. The shift
    // drops the lowest bits, which repeat after very few steps, and leaves a value from 0 to
    // 65535.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  const char* layers[] = {"0", "kalem", "pim"};
  char buf[160];
  for (int i = 0; i < 1000000; ++i) {
    // The divisors map 0..65535 to 0..1000 across and 0..700 up. The end point below moves by
    // next() / 6553.6 - 5, between -5 and 5 on each axis, which keeps the lines short.
    const double x = next() / 65.536, y = next() / 93.6;
    std::snprintf(buf, sizeof buf, "0\nLINE\n8\n%s\n10\n%.3f\n20\n%.3f\n11\n%.3f\n21\n%.3f\n",
                  layers[i % 3], x, y, x + next() / 6553.6 - 5, y + next() / 6553.6 - 5);
    text += buf;
  }
  text += "0\nENDSEC\n0\nEOF\n";
  const std::string dxf = Make("m.dxf", text);
  text = std::string();
  const std::string pdf = dir + "/m.pdf";
  const CliRun r = Exec({"render", dxf, "-o", pdf, "--paper", "A4", "--landscape"});
  ASSERT_EQ(r.rc, 0) << r.err;
  // 60 MiB for a million lines allows about 63 bytes per line, for the whole file.
  EXPECT_LT(std::filesystem::file_size(pdf), 60u << 20);
  EXPECT_EQ(QpdfProblem(pdf), "");
  // At 20 dpi the page is only about 234 x 165 pixels, so a million lines are cheap to check; row
  // 2 is still only 2.5 mm from the top edge.
  const Raster page = Rasterise(pdf, 20);
  ASSERT_TRUE(page.Ok());
  EXPECT_TRUE(page.Is(page.w / 2, 2, 255, 255, 255));            // the margin
  EXPECT_FALSE(page.Is(page.w / 2, page.h / 2, 255, 255, 255));  // the field, inked
}

TEST_F(CliPaper, BadPaperOptionsAreRefusedClearly) {
  const std::string dxf = Make("d.dxf", LineDxf(4, 100));
  const std::string pdf = dir + "/p.pdf";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Each message is compared whole, so rewording one in the tool means changing it here. "fit2"
  // checks that a known word is not accepted as a prefix, and "1:nan" is text that common number
  // parsers accept, so it has to be refused separately.
  const Case cases[] = {
      {{"--paper", "B7"}, "bad --paper 'B7' (A4, A3, A2, A1, A0, letter, legal or tabloid)"},
      {{"--paper"}, "--paper needs a value"},
      {{"--paper", "A4", "--scale", "1:0"}, "bad --scale '1:0' (1:N, N:1 or fit)"},
      {{"--paper", "A4", "--scale", "fit2"}, "bad --scale 'fit2' (1:N, N:1 or fit)"},
      {{"--paper", "A4", "--scale", "1:nan"}, "bad --scale '1:nan' (1:N, N:1 or fit)"},
      {{"--paper", "A4", "--colours", "sepia"}, "bad --colours 'sepia' (paper, black or screen)"},
      {{"--landscape"}, "--landscape, --scale and --colours need --paper"},
      {{"--scale", "1:1"}, "--landscape, --scale and --colours need --paper"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"render", dxf, "-o", pdf};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = Exec(args);
    EXPECT_EQ(r.rc, 2);
    EXPECT_EQ(r.err, std::string("skemlin-cli: render: ") + c.message + "\n");
    // All cases share one output path, so a refused run must not create the file at all, not even
    // an empty one.
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  const CliRun png = Exec({"render", dxf, "-o", dir + "/p.png", "--paper", "A4"});
  EXPECT_EQ(png.rc, 2);
  EXPECT_NE(png.err.find("PDF or SVG"), std::string::npos);
}

}  // namespace
