// The PDF device: a file whose structure a reader can trust (offsets, lengths) and a
// content stream with each call's path in its colours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/vector/PdfDevice.h"
#include "vector_test_support.h"

using namespace vectortest;

namespace {

class VectorPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/skemlin-pdf-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  PdfFile Write(const CPdfDevice& dev) {
    const std::string path = dir + "/page.pdf";
    std::string error;
    EXPECT_TRUE(dev.WriteFile(path, &error)) << error;
    PdfFile f = ReadPdf(ReadAll(path));
    EXPECT_TRUE(f.ok) << f.why;
    return f;
  }

  std::string dir;
};

// The operators in order, as one word each ("m l S").
std::string Ops(const PdfFile& f, std::size_t from = 0) {
  std::string s;
  for (std::size_t i = from; i < f.ops.size(); ++i) s += (s.empty() ? "" : " ") + f.ops[i].op;
  return s;
}

TEST_F(VectorPdf, APageOfPixelsWithEachPathInItsColours) {
  CPdfDevice dev(100, 80);
  CDC dc(&dev);
  CPen green(PS_SOLID, 0, RGB(0, 250, 0)), yellow(PS_SOLID, 0, RGB(250, 250, 0));
  CBrush marker(RGB(250, 250, 0));
  dc.SelectObject(&green);
  dc.MoveTo(10, 10);
  dc.LineTo(50, 10);
  dc.LineTo(50, 40);
  dc.Arc(60, 20, 71, 31, 60, 20, 60, 20);
  dc.SelectObject(&marker);
  dc.SelectObject(&yellow);
  dc.Ellipse(46, 6, 54, 14);
  const PdfFile f = Write(dev);
  EXPECT_EQ(f.mediaBox, "0 0 100 80");
  // y turned down over the page's height, black ground, one-pixel round pens.
  ASSERT_GE(f.ops.size(), 8u);
  EXPECT_EQ(f.ops[0].op, "cm");
  EXPECT_EQ(f.ops[0].args, (std::vector<double>{1, 0, 0, -1, 0, 80}));
  EXPECT_EQ(Ops(f).substr(0, 19), "cm rg re f w J j RG");
  EXPECT_EQ(f.ops[2].args, (std::vector<double>{0, 0, 100, 80}));
  EXPECT_EQ(f.ops[4].args, (std::vector<double>{1}));
  EXPECT_EQ(f.ops[5].args, (std::vector<double>{1}));           // round caps: points show
  EXPECT_EQ(f.ops[7].args, (std::vector<double>{0, 0.98, 0}));  // 250 / 255
  // The polyline; the circle in four curves in the same pen; the disc filled and
  // stroked in yellow.
  EXPECT_EQ(Ops(f, 8), "m l l S m c c c c h S RG rg m c c c c h B");
  EXPECT_EQ(f.ops[8].args, (std::vector<double>{10.5, 10.5}));
  EXPECT_EQ(f.ops[9].args, (std::vector<double>{50.5, 10.5}));
  EXPECT_EQ(f.ops[10].args, (std::vector<double>{50.5, 40.5}));
  EXPECT_EQ(f.ops[12].args, (std::vector<double>{70.5, 25.5}));  // the circle's right end
  const std::size_t rg = 8 + 11;  // the RG after the polyline and the circle
  EXPECT_EQ(f.ops[rg].args, (std::vector<double>{0.98, 0.98, 0}));
  EXPECT_EQ(f.ops[rg + 1].args, (std::vector<double>{0.98, 0.98, 0}));
  EXPECT_EQ(f.ops[rg + 2].args, (std::vector<double>{53.5, 10}));  // radius 3.5 about (50, 10)
}

TEST_F(VectorPdf, ACopySmallerThanThePageIsClippedToItsRectangle) {
  CPdfDevice page(100, 80);
  CDC target(&page);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&target));
  CBitmap image;
  ASSERT_TRUE(image.CreateCompatibleBitmap(&target, 60, 60));
  mem.SelectObject(&image);
  CPen red(PS_SOLID, 0, RGB(250, 0, 0));
  mem.SelectObject(&red);
  mem.MoveTo(0, 5);
  mem.LineTo(59, 5);
  EXPECT_TRUE(target.BitBlt(30, 40, 20, 30, &mem, 0, 0, SRCCOPY));
  const PdfFile f = Write(page);
  // Nothing was on the page yet, so no black goes under the copy.
  EXPECT_EQ(Ops(f, 7), "q re W n RG m l S Q");
  EXPECT_EQ(f.ops[8].args, (std::vector<double>{30, 40, 20, 30}));
  EXPECT_EQ(f.ops[12].args, (std::vector<double>{30.5, 45.5}));
  EXPECT_EQ(f.ops[13].args, (std::vector<double>{52, 45.5}));
}

TEST_F(VectorPdf, AnEmptyPageIsAValidFileAndAFailedOneSaysWhy) {
  CPdfDevice page(1, 1);
  const PdfFile f = Write(page);
  EXPECT_EQ(f.mediaBox, "0 0 1 1");
  EXPECT_EQ(Ops(f), "cm rg re f w J j");

  std::string error;
  EXPECT_FALSE(page.WriteFile(dir + "/missing/page.pdf", &error));
  EXPECT_EQ(error, "cannot write " + dir + "/missing/page.pdf: No such file or directory");
}

}  // namespace
