// The drawing's unit and how lengths are written in it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/DrawingUnits.h"

// Code 3 lies between known codes, while -1 and 99 lie outside them; all three give the same empty
// suffix and zero scale as code 0.
TEST(DrawingUnits, KnownUnitsHaveANameAndAScale) {
  struct Case {
    int insUnits;
    const char* suffix;
    double mm;
  } cases[] = {
      {1, "in", 25.4}, {2, "ft", 304.8}, {4, "mm", 1.0}, {5, "cm", 10.0}, {6, "m", 1000.0},
      {0, "", 0.0},    {3, "", 0.0},     {-1, "", 0.0},  {99, "", 0.0},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(UnitSuffix(c.insUnits), c.suffix) << c.insUnits;
    EXPECT_EQ(MillimetresPerUnit(c.insUnits), c.mm) << c.insUnits;
  }
}

// The result is the fewest decimals whose last digit is no coarser than the resolution: 0.1 needs
// one, 0.09 already two. It stops at 6, and zero, negative or NaN input gives 0.
TEST(DrawingUnits, DecimalsResolveOnePixel) {
  EXPECT_EQ(DecimalsForResolution(5.0), 0);
  EXPECT_EQ(DecimalsForResolution(1.0), 0);
  EXPECT_EQ(DecimalsForResolution(0.5), 1);
  EXPECT_EQ(DecimalsForResolution(0.1), 1);
  EXPECT_EQ(DecimalsForResolution(0.09), 2);
  EXPECT_EQ(DecimalsForResolution(0.001), 3);
  EXPECT_EQ(DecimalsForResolution(1e-30), 6);
  EXPECT_EQ(DecimalsForResolution(0.0), 0);
  EXPECT_EQ(DecimalsForResolution(-1.0), 0);
  EXPECT_EQ(DecimalsForResolution(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The arguments are value, decimals and unit code; code 0 adds neither a suffix nor a space.
TEST(DrawingUnits, LengthsCarryTheUnit) {
  EXPECT_EQ(FormatLength(12.5, 2, 4), "12.50 mm");
  EXPECT_EQ(FormatLength(12.5, 0, 0), "12");  // printf rounds half to even
  EXPECT_EQ(FormatLength(-3.25, 3, 1), "-3.250 in");
  EXPECT_EQ(FormatLength(-0.0001, 2, 6), "0.00 m");  // no "-0.00"
  EXPECT_EQ(FormatLength(std::numeric_limits<double>::infinity(), 2, 4), "inf mm");
  EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
  EXPECT_EQ(FormatNumber(1e300, 3), "1.000e+300");  // no 300-digit number
  // A negative number of decimals counts as 0.
  EXPECT_EQ(FormatNumber(2.0, -5), "2");
}
