// Number conversions: atof/atoi rules on the leading part, without the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "drawing/DxfNumber.h"
#include "dxf_test_file.h"

namespace {

// Each row goes through DxfDecimal and must match exactly. A broken tail is dropped instead of
// spoiling the number: "1e+" has no exponent digits, so it reads as 1. Hex, inf and nan give 0
// here, although strtod would accept them.
TEST(DxfNumber, DecimalTakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1.5", 1.5},
      {"-4", -4.0},
      {"+2.25", 2.25},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E+3", 1000.0},
      {"25e-1", 2.5},
      {"1.e2", 100.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"2E-x", 2.0},
      {"1.5.6", 1.5},
      {"12abc", 12.0},
      {"0x10", 0.0},
      {"0X1p3", 0.0},
      {"inf", 0.0},
      {"-infinity", 0.0},
      {"nan", 0.0},
      {"NAN(1)", 0.0},
      {"", 0.0},
      {".", 0.0},
      {"-", 0.0},
      {"+.e5", 0.0},
      {"e5", 0.0},
      {"abc", 0.0},
      {"--1", 0.0},
      {"  7.25", 7.25},
      {"007", 7.0},
      {"0.1", 0.1},
      {"123456.789012", 123456.789012},
      {"1e-310", 1e-310},
      {"4.9e-324", 4.9e-324},

  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DxfDecimal(c.text), c.value);
  }
  const std::string max = "17976931348623157" + std::string(292, '0');  // DBL_MAX, 309 digits
  EXPECT_EQ(DxfDecimal(max), 1.7976931348623157e308);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of zero needs signbit.
  EXPECT_TRUE(std::signbit(DxfDecimal("-0")));
  EXPECT_TRUE(std::signbit(DxfDecimal("-0.0e5")));
}

// Overflow gives infinity and underflow gives zero, both keeping the sign. The mantissa counts as
// well as the exponent: 0.00001e314 is 1e309, too large, and 2.4e-324 is less than half the
// smallest denormal, so it rounds to 0.
TEST(DxfNumber, DecimalOutOfRangeIsLikeAtof) {
  EXPECT_EQ(DxfDecimal("1e400"), HUGE_VAL);
  EXPECT_EQ(DxfDecimal("-1e400"), -HUGE_VAL);
  EXPECT_EQ(DxfDecimal("1.8e308"), HUGE_VAL);
  EXPECT_EQ(DxfDecimal("0.00001e314"), HUGE_VAL);
  EXPECT_EQ(DxfDecimal("1e-400"), 0.0);
  EXPECT_TRUE(std::signbit(DxfDecimal("-1e-400")));
  EXPECT_EQ(DxfDecimal("2.4e-324"), 0.0);
  EXPECT_EQ(DxfDecimal("1000000e-330"), std::strtod("1000000e-330", nullptr));
  EXPECT_EQ(DxfDecimal("1e99999999999999999999"), HUGE_VAL);
  EXPECT_EQ(DxfDecimal("1e-99999999999999999999"), 0.0);
}

// The fast path for short numbers must give exactly the double of a correctly rounded
// conversion; strtod in the C locale is one.
TEST(DxfNumber, DecimalAgreesWithStrtod) {
  // The fixed seed makes every run try the same strings, so a failure can be repeated.
  std::mt19937_64 rnd(7);
  // 17 characters, matching the % 17 below. There is no x, i or n, so no string can be hex, inf or
  // nan, where strtod and DxfDecimal differ.
  const char alphabet[] = "0123456789000.e-+";
  for (int i = 0; i < 200000; ++i) {
    std::string s;
    switch (i % 4) {
      case 0:  // what CAD writers put out
        s = std::to_string(
            static_cast<double>(static_cast<std::int64_t>(rnd() % 2000000000) - 1000000000) / 1e6);
        break;
      case 1: {
        char buf[64];
        // The shift leaves 53 bits, which a double holds exactly; ldexp then scales by 2^-120 to
        // 2^79, and 1 to 18 significant digits are printed.
        std::snprintf(
            buf, sizeof buf, "%.*g", static_cast<int>(rnd() % 18) + 1,
            std::ldexp(static_cast<double>(rnd() >> 11), static_cast<int>(rnd() % 200) - 120));
        s = buf;
        break;
      }
      case 2: {  // digits past 19, long fractions, exponents near the fast path's edge
        s = std::to_string(rnd() % 100000) + "." + std::to_string(rnd()) + std::to_string(rnd());
        s += "e" + std::to_string(static_cast<int>(rnd() % 60) - 30);
        break;
      }
      default:
        for (int k = static_cast<int>(rnd() % 14); k >= 0; --k) s += alphabet[rnd() % 17];
        break;
    }
    const double expect = std::strtod(s.c_str(), nullptr);
    const double got = DxfDecimal(s);
    // Comparing bytes also catches a zero of the wrong sign, which == would let through.
    if (std::memcmp(&expect, &got, sizeof got) != 0) {
      ADD_FAILURE() << s << ": " << got << " vs strtod " << expect;
      break;
    }
  }
}

TEST(DxfNumber, DecimalOfManyDigits) {
  std::string s = "3." + std::string(10000, '3');
  EXPECT_EQ(DxfDecimal(s), std::strtod(s.c_str(), nullptr));
  // The 400 digits alone exceed a double's range, but with the exponent the value is about 1e300,
  // so overflow may only be decided once both are known.
  s = std::string(400, '9') + "e-100";
  EXPECT_EQ(DxfDecimal(s), std::strtod(s.c_str(), nullptr));
  // 17 ends at decimal place 5002, so the value is 17 * 10^(5010 - 5002) = 1.7e9.
  s = "0." + std::string(5000, '0') + "17e5010";
  EXPECT_EQ(DxfDecimal(s), 1.7e9);
}

// Values outside 32 bits stop at the nearest limit: 2147483648 becomes 2147483647. Leading zeros
// do not count towards overflow, however many there are.
TEST(DxfNumber, IntegerTakesTheLongestLeadingInteger) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"12", 12},
      {"12.7", 12},
      {"-5", -5},
      {"+7", 7},
      {"  42", 42},
      {"0x10", 0},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"1e3", 1},
      {"2147483647", 2147483647},
      {"2147483648", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483649", std::numeric_limits<std::int32_t>::min()},
      {"99999999999999999999999999", 2147483647},
      {"-99999999999999999999999999", std::numeric_limits<std::int32_t>::min()},
      {"0000000000000000000000000012", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DxfInteger(c.text), c.value);
  }
}

// A locale with a decimal comma must not change what a file means.
// A locale with a decimal comma: an installed one, or one compiled for this test into a
// temporary folder with localedef (the locales package's sources), found through LOCPATH.
bool SetCommaLocale(const char* name, const char* source, std::string* madeDir) {
  if (std::setlocale(LC_ALL, name)) return true;
  char tmpl[] = "/tmp/skemlin-locale-XXXXXX";
  if (!mkdtemp(tmpl)) return false;
  *madeDir = tmpl;
  const std::string cmd = std::string("localedef -i ") + source + " -f UTF-8 " + *madeDir + "/" +
                          name + " >/dev/null 2>&1";
  // madeDir is already set, so the caller can remove the folder even when this fails.
  if (std::system(cmd.c_str()) != 0) return false;
  setenv("LOCPATH", madeDir->c_str(), 1);
  return std::setlocale(LC_ALL, name) != nullptr;
}

TEST(DxfNumber, IndependentOfTheLocale) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied because later setlocale calls may overwrite the string that old points to.
  const std::string saved = old ? old : "C";
  std::string madeDir;
  const bool german = SetCommaLocale("de_DE.UTF-8", "de_DE", &madeDir);
  // The destructor also runs when the test skips or an ASSERT returns early. It takes its copy of
  // madeDir after SetCommaLocale has filled it; an empty dir means no folder was made.
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      unsetenv("LOCPATH");
      if (!dir.empty()) std::system(("rm -rf '" + dir + "'").c_str());
    }
  } cleanup{madeDir};
  if (!german) {
    std::setlocale(LC_ALL, saved.c_str());
    GTEST_SKIP() << "no German locale installed, and localedef could not make one";
  }
  // Proves the comma locale is really active; otherwise the checks below would pass without
  // testing anything.
  ASSERT_EQ(std::atof("1.5"), 1.0);  // the trap the reader avoids
  EXPECT_EQ(DxfDecimal("1.5"), 1.5);
  EXPECT_EQ(DxfDecimal("-2.75e1"), -27.5);
  CDxf d;
  LoadText(d, "0 CIRCLE 8 pim 10 1.5 20 -0.25 40 3.125");
  // Restored before the next ASSERT, whose early return would otherwise leave the comma locale to
  // later tests.
  std::setlocale(LC_ALL, saved.c_str());
  ASSERT_EQ(d.circleCount, 1);
  // All three values are exact in binary. A reader that obeyed the locale would stop at the point
  // and give 1, 0 and 3.
  EXPECT_EQ(d.circles[0].cx, 1.5);
  EXPECT_EQ(d.circles[0].cy, -0.25);
  EXPECT_EQ(d.circles[0].radius, 3.125);
}

}  // namespace
