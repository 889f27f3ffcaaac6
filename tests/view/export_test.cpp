// Export View: the vector files hold the paint's lines, arcs and markers in its colours,
// the PNG is the raster paint's frame, and the view and its window are left as they were.
#include "view/Export.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../framework/vector_test_support.h"
#include "framework/RasterDC.h"
#include "view/Palette.h"
#include "view_test_support.h"

using namespace viewtest;
using namespace vectortest;

namespace {

// Gives the colour in the spelling the SVG attributes are compared with as text: lowercase and red
// first. COLORREF keeps red in its low byte, so 0x000080FF becomes "#ff8000". Seven characters and
// the terminator fill buf exactly.
std::string Hex(COLORREF c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

// What the paint drew, one entry a shape: "path", "arc" or "disc", with its colours.
std::vector<std::string> ShapesOfCalls(const std::vector<CDCRecord>& records) {
  std::vector<std::string> out;
  COLORREF pen = 0, brush = 0;
  // True while a run of LineTo calls already has its entry. MoveTo, a new pen, an arc or an
  // ellipse ends the run; a new brush does not, as it colours no line. MoveTo A, LineTo B, LineTo
  // C is thus one "path".
  bool open = false;
  CPoint pos;
  for (const CDCRecord& r : records) {
    switch (r.op) {
      case DCOp::SetPen:
        pen = r.color;
        open = false;
        break;
      case DCOp::SetBrush:
        brush = r.color;
        break;
      case DCOp::MoveTo:
        pos = CPoint(r.args[0], r.args[1]);
        open = false;
        break;
      case DCOp::LineTo:
        // A LineTo to where the pen already stands adds no entry, so a MoveTo followed by nothing
        // else leaves no path to look for in the file.
        if (CPoint(r.args[0], r.args[1]) == pos) break;
        pos = CPoint(r.args[0], r.args[1]);
        if (!open) out.push_back("path " + Hex(pen));
        open = true;
        break;
      case DCOp::Arc:
        out.push_back("arc " + Hex(pen));
        open = false;
        break;
      case DCOp::Ellipse:
        out.push_back("disc " + Hex(pen) + " " + Hex(brush));
        open = false;
        break;
      // PolyPolygon and the other records add nothing here; the fill test collects its polygons
      // itself.
      default:
        break;
    }
  }
  return out;
}

// Builds the same strings as ShapesOfCalls, in document order, so the two lists compare whole:
// count, order and colours.
std::vector<std::string> ShapesOfSvg(const std::vector<XmlElement>& els) {
  std::vector<std::string> out;
  for (const XmlElement& e : els) {
    if (e.depth < 2) continue;  // the page's ground
    // The fill decides first: a filled shape is a disc. Without one, a circle, an ellipse or a
    // path with a C (curve) command is an arc, and what is left is a path of straight lines.
    const bool filled = e.attrs.count("fill") != 0;
    // Hex never yields "-", so a shape that lost its stroke cannot match an expected entry.
    const std::string stroke = e.attrs.count("stroke") ? e.attrs.at("stroke") : "-";
    if (e.name != "circle" && e.name != "ellipse" && e.name != "path") continue;
    // A disc partly off the page comes as a path of curves.
    if (filled)
      out.push_back("disc " + stroke + " " + e.attrs.at("fill"));
    else if (e.name != "path" || e.attrs.at("d").find('C') != std::string::npos)
      out.push_back("arc " + stroke);
    else
      out.push_back("path " + stroke);
  }
  return out;
}

class ExportTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    // mkdtemp writes the unique name over the six X's, so this has to be a writable array and not
    // a pointer to a literal.
    char tmpl[] = "/tmp/skemlin-export-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // One of each kind on three layers, the polyline hovered (white).
    MakeTables(1, 1, 1, 1, 1);
    SetLine(0, 0, 0, 40, 5, "pim");
    SetPolyline(0, {{5, 10}, {30, 10}, {30, 25}}, 1, "kalem");
    SetArc(0, 20, 20, 8, 0, 135);
    SetCircle(0, 10, 30, 4, "pim");
    SetSpline(0, {{0, 0}, {10, 20}, {25, 5}, {40, 30}});
    // Makes one colour depend on the entity's state and not on its layer.
    theDrawing.polylines[0].hover = 1;
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    ViewTest::TearDown();
  }
  CKorvaneView view;
  std::string dir;
};

TEST_F(ExportTest, VectorFilesHoldEveryLineArcAndMarkerOfThePaintInItsColours) {
  // Whatever markers the view shows, the files show the same.
  for (MarkerMode mode : {MarkerMode::All, MarkerMode::Selected, MarkerMode::None}) {
    SCOPED_TRACE(MarkerModeName(mode));
    view.SetMarkerMode(mode);
    // The paint and both exports use 400 x 300, so the same fit and the same clipping apply to all
    // three.
    std::vector<CDCRecord> records;
    PaintCalls(view, 400, 300, &records);  // the first fits, as the first paint does
    const std::vector<std::string> expected = ShapesOfCalls(records);
    // Keeps the comparisons below from passing on an empty or nearly empty picture.
    ASSERT_GT(expected.size(), 5u);

    std::string error;
    const std::string svg = dir + "/v.svg", pdf = dir + "/v.pdf";
    ASSERT_TRUE(ExportView(view, 400, 300, svg, ExportFormat::Svg, &error)) << error;
    std::vector<XmlElement> els;
    std::string why;
    ASSERT_TRUE(ParseXml(ReadAll(svg), &els, &why)) << why;
    EXPECT_EQ(ShapesOfSvg(els), expected);

    ASSERT_TRUE(ExportView(view, 400, 300, pdf, ExportFormat::Pdf, &error)) << error;
    const PdfFile f = ReadPdf(ReadAll(pdf));
    ASSERT_TRUE(f.ok) << f.why;
    // For the PDF only counts are compared. Operator S strokes a path, B fills and strokes one, so
    // each disc is one B and every other entry one S: 12 entries with 4 discs need 8 S and 4 B.
    std::size_t strokes = 0, discs = 0, expectedDiscs = 0;
    for (const PdfOp& op : f.ops) {
      strokes += op.op == "S";
      discs += op.op == "B";
    }
    for (const std::string& s : expected) expectedDiscs += s.starts_with("disc");
    EXPECT_EQ(discs, expectedDiscs);
    EXPECT_EQ(strokes, expected.size() - expectedDiscs);
  }
}

// The paint's fills (a solid hatch with an island, a SOLID) are filled paths of the files,
// by their rule, in their pens, each before the outline over it.
TEST_F(ExportTest, VectorFilesFillWhatThePaintFills) {
  MakeReferenceTables(0, 0, 1, 1);
  CHatch& h = theDrawing.hatches[0];
  h.solid = true;
  h.layer = "pim";
  // Squares about (50, 10): x 40 to 60 and, inside it, 46 to 54. Both run counter-clockwise, so
  // the nonzero rule would fill the island as well; only even-odd leaves it open.
  for (double s : {10.0, 4.0}) {
    CHatchPath p;
    p.isPolyline = true;
    p.vx = {50 - s, 50 + s, 50 + s, 50 - s};
    p.vy = {10 - s, 10 - s, 10 + s, 10 + s};
    h.paths.push_back(p);
  }
  CSolid& q = theDrawing.solids[0];
  q.layer = "kalem";
  q.x[0] = 0, q.y[0] = 30, q.x[1] = 10, q.y[1] = 30, q.x[2] = 0, q.y[2] = 40;
  view.SetMarkerMode(MarkerMode::None);
  std::vector<CDCRecord> records;
  PaintCalls(view, 400, 300, &records);
  std::vector<std::string> fills;
  COLORREF brush = 0;
  // A device context starts with ALTERNATE, so a fill before any SetPolyFillMode counts as
  // even-odd. Brush and mode are carried along because a PolyPolygon record is read with the last
  // ones set.
  int mode = ALTERNATE;
  for (const CDCRecord& r : records) {
    if (r.op == DCOp::SetBrush) brush = r.color;
    if (r.op == DCOp::SetPolyFillMode) mode = r.args[0];
    if (r.op == DCOp::PolyPolygon)
      fills.push_back(Hex(brush) + (mode == WINDING ? " nonzero " : " evenodd ") +
                      std::to_string(r.args[0]));
  }
  // Each entry is colour, rule and number of polygons: the hatch on pim has two, the solid on
  // kalem one.
  ASSERT_EQ(fills, (std::vector<std::string>{Hex(palette::kLayerColors[2]) + " evenodd 2",
                                             Hex(palette::kLayerColors[1]) + " nonzero 1"}));
  std::string error;
  const std::string svg = dir + "/f.svg", pdf = dir + "/f.pdf";
  ASSERT_TRUE(ExportView(view, 400, 300, svg, ExportFormat::Svg, &error)) << error;
  std::vector<XmlElement> els;
  std::string why;
  ASSERT_TRUE(ParseXml(ReadAll(svg), &els, &why)) << why;
  std::vector<std::string> svgFills;
  for (const XmlElement& e : els)
    if (e.depth >= 2 && e.name == "path" && e.attrs.count("fill") && !e.attrs.count("stroke")) {
      // Each closed outline ends in Z, so "M...Z M...Z" counts as two polygons.
      const std::string& d = e.attrs.at("d");
      // Nonzero is SVG's default rule, so a path without the attribute is read as that.
      svgFills.push_back(e.attrs.at("fill") +
                         (e.attrs.count("fill-rule") ? " evenodd " : " nonzero ") +
                         std::to_string(std::count(d.begin(), d.end(), 'Z')));
    }
  EXPECT_EQ(svgFills, fills);
  ASSERT_TRUE(ExportView(view, 400, 300, pdf, ExportFormat::Pdf, &error)) << error;
  const PdfFile f = ReadPdf(ReadAll(pdf));
  ASSERT_TRUE(f.ok) << f.why;
  std::vector<std::string> ops;
  // f fills by the nonzero rule, f* by even-odd, S strokes.
  for (const PdfOp& op : f.ops)
    if (op.op == "f" || op.op == "f*" || op.op == "S") ops.push_back(op.op);
  // The ground, then the classic kinds' strokes; the hatch's fill and its two outlines;
  // the solid's fill and outline; the axes.
  ASSERT_GE(ops.size(), 6u);
  EXPECT_EQ(ops.front(), "f");
  const std::vector<std::string> tail(ops.end() - 6, ops.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"f*", "S", "S", "f", "S", "S"}));
}

TEST_F(ExportTest, ThePngIsTheRasterPaintsFrameAndTheWindowIsLeftAlone) {
  CTestHost host(&view, 120, 90);
  CRasterDevice frame(321, 123);
  {
    CTestHost sized(&view, 321, 123);
    CDC dc(&frame);
    // This draw also settles the view's fit, so the export that follows starts from the same scale
    // and offsets.
    view.OnDraw(&dc);
  }
  // The export's size differs from this host's 120 x 90, so the checks below show that neither the
  // host nor the scale was exchanged for the file's.
  view.SetHost(&host);
  const double scale = g_scale;
  std::string error;
  const std::string path = dir + "/v.png";
  ASSERT_TRUE(ExportView(view, 321, 123, path, ExportFormat::Png, &error)) << error;
  EXPECT_EQ(view.GetHost(), &host);
  EXPECT_EQ(g_scale, scale);  // the state is the view's, not refitted to the file

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // Set after the begin call, which fills in the file's own format; this asks for three bytes a
  // pixel.
  image.format = PNG_FORMAT_RGB;
  // The loops below index a fixed 321 x 123, so another size has to stop the test here.
  ASSERT_EQ(image.width, 321u);
  ASSERT_EQ(image.height, 123u);
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  std::size_t differ = 0;
  for (int y = 0; y < 123; ++y)
    for (int x = 0; x < 321; ++x) {
      // Rows follow each other without padding: pixel (2, 1) starts at byte (321 + 2) * 3 = 969.
      const png_byte* p = &rgb[(static_cast<std::size_t>(y) * 321 + x) * 3];
      differ += frame.Pixel(x, y) != ((std::uint32_t{p[0]} << 16) | (p[1] << 8) | p[2]);
    }
  EXPECT_EQ(differ, 0u);
}

TEST_F(ExportTest, BadSizesAndUnwritableFilesAreRefusedWithTheReason) {
  std::string error;
  EXPECT_FALSE(ExportView(view, 0, 10, dir + "/a.svg", ExportFormat::Svg, &error));
  // "0x10" is width by height, not a hexadecimal number.
  EXPECT_EQ(error, "bad size 0x10 (each side 1 to 32768, at most 2^28 pixels)");
  // Each side is within its limit, but the product is 2^30 pixels, over the 2^28 allowed.
  EXPECT_FALSE(ExportView(view, 32768, 32768, dir + "/a.png", ExportFormat::Png, &error));
  EXPECT_FALSE(std::filesystem::exists(dir + "/a.png"));
  // The directory "missing" is never created, so opening the file fails for each format, and the
  // reason has to name the path.
  for (const char* name : {"a.png", "a.svg", "a.pdf"}) {
    const std::string path = dir + "/missing/" + name;
    ExportFormat format;
    ASSERT_TRUE(ExportFormatFromName(path, &format));
    EXPECT_FALSE(ExportView(view, 50, 40, path, format, &error));
    EXPECT_EQ(error, "cannot write " + path + ": No such file or directory");
  }
}

TEST(ExportFormatName, TheExtensionInAnyCaseDecides) {
  // Where ok is false the format is only a filler and is not compared. In "a.svg/plan" the dot
  // belongs to a directory, so the name has no extension.
  const struct {
    const char* name;
    bool ok;
    ExportFormat format;
  } cases[] = {
      {"out.png", true, ExportFormat::Png},        {"OUT.PNG", true, ExportFormat::Png},
      {"a/b.c/view.Svg", true, ExportFormat::Svg}, {"x.pdf", true, ExportFormat::Pdf},
      {"x.tar.PDF", true, ExportFormat::Pdf},      {"x.jpg", false, ExportFormat::Png},
      {"pdf", false, ExportFormat::Png},           {"x.", false, ExportFormat::Png},
      {"a.svg/plan", false, ExportFormat::Png},    {"x.pdfx", false, ExportFormat::Png},
  };
  for (const auto& c : cases) {
    ExportFormat f = ExportFormat::Png;
    EXPECT_EQ(ExportFormatFromName(c.name, &f), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(f, c.format) << c.name;
    }
  }
}

}  // namespace
