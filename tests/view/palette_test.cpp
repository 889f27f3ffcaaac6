// The palette the Layers list shows is the one the paint draws with.
#include "view/Palette.h"

#include <gtest/gtest.h>

#include "framework/RasterDC.h"
#include "view_test_support.h"

using namespace viewtest;

class PaletteTest : public ViewTest {};

TEST_F(PaletteTest, EachLayerColourIsThePaintsOwn) {
  const char* layers[] = {"0", "kalem", "pim", "delgi1", "delgi2", "delgi3", "freze1", "freze2"};
  MakeTables(8, 0, 0, 0, 0);
  // Horizontal lines 10 pixels apart, far from their markers and the axes.
  for (int i = 0; i < 8; ++i) SetLine(i, 10, 10 + 10 * i, 190, 10 + 10 * i, layers[i]);
  SetView(100.0, 0, 0);
  CKorvaneView view;
  CRasterDevice target(200, 100);
  CTestHost host(&view, 200, 100);
  {
    CDC dc(&target);
    view.OnDraw(&dc);
  }
  for (int i = 0; i < 8; ++i) {
    const int index = CKorvaneView::LayerColorIndexOf(layers[i]);
    EXPECT_EQ(index, i + 1) << layers[i];
    const COLORREF c = palette::LayerColor(index);
    // The raster device holds 0x00RRGGBB; the palette is 0x00BBGGRR.
    const std::uint32_t px = static_cast<std::uint32_t>(GetRValue(c)) << 16 |
                             static_cast<std::uint32_t>(GetGValue(c)) << 8 |
                             static_cast<std::uint32_t>(GetBValue(c));
    EXPECT_EQ(target.Pixel(100, 100 - (10 + 10 * i)), px) << layers[i];
  }
  EXPECT_EQ(palette::LayerColor(0), palette::LayerColor(1));  // out of range: green
  EXPECT_EQ(palette::LayerColor(9), palette::LayerColor(1));
}
