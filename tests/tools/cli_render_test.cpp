// skemlin-cli render's formats and options, run as the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../framework/vector_test_support.h"
#include "tools/cli_support.h"

using namespace vectortest;

namespace {

using CliRender = CliTest;

// One "pim" line from (0, 0) to (10, 2) and a circle on layer "0".
const char kDrawing[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\npim\n10\n0\n20\n0\n11\n10\n21\n2\n"
    "0\nCIRCLE\n8\n0\n10\n5\n20\n1\n40\n1\n"
    "0\nENDSEC\n0\nEOF\n";

// The three formats are asked for with mixed-case extensions, .SVG, .pdf and .Png. Each result is
// checked by its content, so a file with the right name but the wrong format fails.
TEST_F(CliRender, TheOutputsExtensionPicksTheFormat) {
  const std::string dxf = Make("d.dxf", kDrawing);
  CliRun svg = Exec({"render", dxf, "-o", dir + "/v.SVG", "--size", "300x200"});
  EXPECT_EQ(svg.rc, 0) << svg.err;
  std::vector<XmlElement> els;
  std::string why;
  ASSERT_TRUE(ParseXml(ReadAll(dir + "/v.SVG"), &els, &why)) << why;
  EXPECT_EQ(els[0].attrs.at("viewBox"), "0 0 300 200");
  // The line's two markers and the circle's five, whole or partly off the page.
  std::size_t discs = 0;
  // The comparison is a bool, so each element that fits adds one. Only elements at depth 2 or more
  // with a fill attribute count as markers, which makes the total depend on how the SVG writer
  // nests its output.
  for (const XmlElement& e : els) discs += e.depth >= 2 && e.attrs.count("fill") != 0;
  EXPECT_EQ(discs, 7u);
  CliRun pdf = Exec({"render", dxf, "-o", dir + "/v.pdf", "--size", "300x200"});
  EXPECT_EQ(pdf.rc, 0) << pdf.err;
  const PdfFile f = ReadPdf(ReadAll(dir + "/v.pdf"));
  EXPECT_TRUE(f.ok) << f.why;
  EXPECT_EQ(f.mediaBox, "0 0 300 200");
  // Slurp gives an empty string for a file that does not exist, so this must run before the PNG
  // below is written.
  const std::string png = Slurp(dir + "/v.png");
  EXPECT_TRUE(png.empty());  // nothing else was written
  CliRun p = Exec({"render", dxf, "-o", dir + "/v.Png", "--size", "300x200"});
  EXPECT_EQ(p.rc, 0) << p.err;
  EXPECT_EQ(Slurp(dir + "/v.Png").substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(CliRender, GivenAViewItPaintsThatStateAsTraceDoes) {
  const std::string dxf = Make("d.dxf", kDrawing);
  CliRun trace = Exec({"trace", dxf, "--view", "10,20,10", "--size", "200x100"});
  ASSERT_EQ(trace.rc, 0) << trace.err;
  // One drawing unit covers 100 / scale pixels, here 10, and y is measured from the bottom of the
  // window. The end (10, 2) lands on x = 10 * 10 + 20 = 120 and y = 100 - 10 - 2 * 10 = 70.
  ASSERT_TRUE(trace.out.starts_with("view 10 20 10\nSelectPen 3\nMoveTo 20 90\nLineTo 120 70\n"))
      << trace.out;
  CliRun r = Exec({"render", dxf, "-o", dir + "/v.svg", "--view", "10,20,10", "--size", "200x100"});
  ASSERT_EQ(r.rc, 0) << r.err;
  std::vector<XmlElement> els;
  std::string why;
  ASSERT_TRUE(ParseXml(ReadAll(dir + "/v.svg"), &els, &why)) << why;
  const std::vector<XmlElement> paths = Named(els, "path");
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths[0].attrs.at("d"), "M20.5,90.5 L120.5,70.5");  // pixel centres of the calls
  EXPECT_EQ(paths[0].attrs.at("stroke"), "#00fafa");

  // Without --view the drawing is fitted; --markers=all is the default paint.
  CliRun fit = Exec({"render", dxf, "-o", dir + "/fit.svg", "--size", "200x100"});
  CliRun all = Exec({"render", dxf, "-o", dir + "/all.svg", "--size", "200x100", "--markers=all"});
  EXPECT_EQ(fit.rc, 0) << fit.err;
  EXPECT_EQ(all.rc, 0) << all.err;
  // The two pictures must differ, or --view would have had no effect on the one above.
  EXPECT_NE(ReadAll(dir + "/fit.svg"), ReadAll(dir + "/v.svg"));
  EXPECT_EQ(ReadAll(dir + "/fit.svg"), ReadAll(dir + "/all.svg"));
  // For the other two modes only acceptance is checked, not the picture.
  for (const char* mode : {"--markers=selected", "--markers=none"}) {
    CliRun m = Exec({"render", dxf, "-o", dir + "/m.png", mode});
    EXPECT_EQ(m.rc, 0) << mode << ": " << m.err;
  }
}

// The messages are compared as prefixes, so some stop before the part that varies. A file called
// "svg" has no extension and is refused like .jpg. In --view a scale of 0 fails, as does
// 3000000000, which does not fit in 32 signed bits. A bare --markers is an unexpected argument,
// because its value must follow an equals sign.
TEST_F(CliRender, BadOptionsAndUnwritableFilesAreRefusedClearly) {
  const std::string dxf = Make("d.dxf", kDrawing);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"render", dxf, "-o", dir + "/v.jpg"},
       "skemlin-cli: render: cannot tell the format of '" + dir +
           "/v.jpg' (name it .png, .svg or .pdf)"},
      {{"render", dxf, "-o", dir + "/svg"}, "skemlin-cli: render: cannot tell the format"},
      {{"render", dxf, "-o", "a.svg", "--view", "0,1,2"},
       "skemlin-cli: render: bad --view '0,1,2'"},
      {{"render", dxf, "-o", "a.svg", "--view"}, "skemlin-cli: render: --view needs a value"},
      {{"render", dxf, "-o", "a.svg", "--view", "1,2,3000000000"},
       "skemlin-cli: render: bad --view"},
      {{"render", dxf, "-o", "a.svg", "--markers=some"},
       "skemlin-cli: render: bad value in '--markers=some' (all, selected or none)"},
      {{"render", dxf, "-o", "a.svg", "--markers"},
       "skemlin-cli: render: unexpected argument '--markers'"},
      {{"render", dxf, "-o", "a.svg", "-o", "b.svg"}, "skemlin-cli: render: more than one -o"},
  };
  for (const Case& c : cases) {
    CliRun r = Exec(c.args);
    EXPECT_EQ(r.rc, 2) << c.message;
    EXPECT_TRUE(r.err.starts_with(c.message)) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/v.jpg"));

  // The parent folder does not exist and is not created by the program. This is a failure of the
  // file and not of the arguments, hence exit code 1, with the same wording for each format.
  for (const char* name : {"x.png", "x.svg", "x.pdf"}) {
    const std::string out = dir + "/missing/" + name;
    CliRun r = Exec({"render", dxf, "-o", out});
    EXPECT_EQ(r.rc, 1) << name;
    EXPECT_EQ(r.err, "skemlin-cli: render: cannot write " + out + ": No such file or directory\n");
  }
}

}  // namespace
