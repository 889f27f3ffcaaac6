/*
 * Converts doubles to 32-bit integers from a table: fractions drop toward zero, values out of
 * range stop at the nearest limit, and NaN gives 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/Trunc.h"

TEST(Trunc, TowardZeroAndSaturating) {
  struct Case {
    double in;
    // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit in an int.
    std::int32_t out;
  } cases[] = {
      {-89.98, -89},
      {-1.99, -1},
      {1.99, 1},
      {0.0, 0},
      {2147483646.9, 2147483646},
      {2147483647.5, 2147483647},
      {1e300, 2147483647},
      {-2147483648.9, -2147483647 - 1},
      {-1e300, -2147483647 - 1},
      {std::numeric_limits<double>::infinity(), 2147483647},
      {-std::numeric_limits<double>::infinity(), -2147483647 - 1},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Trunc(c.in), c.out) << c.in;
}
