// The view state of a page printed at a chosen scale.
#include <gtest/gtest.h>

#include "view/PrintLayout.h"

TEST(PrintLayout, OneToOneInMillimetres) {
  // A 100 x 50 mm part on an A4 page at 10 pixels per millimetre (254 dpi).
  const CDrawingBox box{0, 0, 100, 50};
  const CPrintViewState s = ScaledPrintState(box, 2100, 2970, 10.0, 1.0, 1.0);
  EXPECT_DOUBLE_EQ(s.scale, 10.0);  // 100 hundredths per mm, 10 pixels per mm
  // The part's centre (50, 25) sits at the page's centre.
  EXPECT_EQ(s.offX, 1050 - 500);
  EXPECT_EQ(s.offY, 1485 - 250);
}

TEST(PrintLayout, UnitsAndRatios) {
  const CDrawingBox box{-1, -1, 1, 1};
  // Inches at 1:2: a unit is 25.4 mm, half of that on paper.
  EXPECT_DOUBLE_EQ(ScaledPrintState(box, 100, 100, 10.0, 25.4, 2.0).scale, 100.0 / 127.0);
  // Metres at 1:100: a metre is 10 mm on paper.
  EXPECT_DOUBLE_EQ(ScaledPrintState(box, 100, 100, 10.0, 1000.0, 100.0).scale, 1.0);
  // Nothing sensible to print at: the start state.
  for (double bad : {0.0, -1.0}) {
    const CPrintViewState s = ScaledPrintState(box, 100, 100, 10.0, 1.0, bad);
    EXPECT_EQ(s.scale, 100.0);
    EXPECT_EQ(s.offX, 0);
  }
  EXPECT_EQ(ScaledPrintState(box, 0, 100, 10.0, 1.0, 1.0).scale, 100.0);
}
