#include "drawing/DxfNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

// atof and atoi skip leading white space as isspace() in the C locale defines it.
inline bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Powers of ten that a double holds exactly.
constexpr double kExact10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

namespace {

// Every form the fast path leaves: many digits, exponents, blanks in front, no number.
double DecimalGeneral(std::string_view text) {
  const char* p = text.data();
  const char* const e = p + text.size();
  while (p < e && IsCSpace(*p)) ++p;
  bool negative = false;
  if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* const mant = p;

  // Scan the number part by part, gathering up to 19 significant digits on the way.
  std::uint64_t digits = 0;
  int kept = 0;              // significant digits gathered in `digits`
  bool inexact = false;      // a nonzero digit did not fit in `digits`
  long long scale = 0;       // decimal exponent of the last gathered digit
  long long firstIndex = 0;  // index of the first nonzero digit before the point
  long long magnitude = 0;   // decimal exponent of the first nonzero digit
  bool seenNonZero = false;
  long long intDigits = 0, fracDigits = 0;
  for (; p < e && IsDigit(*p); ++p, ++intDigits) {
    const unsigned d = static_cast<unsigned>(*p - '0');
    if (!seenNonZero && d != 0) {
      seenNonZero = true;
      firstIndex = intDigits;
    }
    if (kept < 19) {
      if (seenNonZero) {
        digits = digits * 10 + d;
        ++kept;
      }
    } else {
      ++scale;
      inexact |= d != 0;
    }
  }
  if (seenNonZero) magnitude = intDigits - firstIndex - 1;
  if (p < e && *p == '.') {
    const char* q = p + 1;
    for (; q < e && IsDigit(*q); ++q, ++fracDigits) {
      const unsigned d = static_cast<unsigned>(*q - '0');
      if (!seenNonZero && d != 0) {
        seenNonZero = true;
        magnitude = -(fracDigits + 1);
      }
      if (kept < 19) {
        if (seenNonZero) {
          digits = digits * 10 + d;
          ++kept;
        }
        --scale;
      } else {
        inexact |= d != 0;
      }
    }
    if (intDigits + fracDigits > 0) p = q;
  }
  if (intDigits + fracDigits == 0) return 0.0;  // no digit, no number

  long long exponent = 0;
  if (p < e && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool expNegative = false;
    if (q < e && (*q == '+' || *q == '-')) expNegative = *q++ == '-';
    if (q < e && IsDigit(*q)) {
      for (; q < e && IsDigit(*q); ++q)
        if (exponent < 100000000) exponent = exponent * 10 + (*q - '0');
      if (expNegative) exponent = -exponent;
      p = q;
    }
  }

  double value;
  const long long q10 = exponent + scale;
  if (!seenNonZero) {
    value = 0.0;
  } else if (!inexact && digits <= (std::uint64_t{1} << 53) && q10 >= -22 && q10 <= 22) {
    // Both operands are exact doubles, so one IEEE operation rounds the exact decimal
    // value correctly: the same double that from_chars gives, without its cost.
    const double m = static_cast<double>(digits);
    value = q10 < 0 ? m / kExact10[-q10] : m * kExact10[q10];
  } else {
    const auto r = std::from_chars(mant, p, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
      // from_chars leaves the value alone out of range; atof gives HUGE_VAL above the
      // range and zero below it. The magnitude of the first nonzero digit tells which.
      value = exponent + magnitude >= 0 ? HUGE_VAL : 0.0;
    } else if (r.ec != std::errc()) {
      value = 0.0;
    }
  }
  return negative ? -value : value;
}

inline std::uint64_t Load8(const char* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

// How many of the 8 bytes (in memory order) lead with decimal digits.
inline unsigned DigitRun(std::uint64_t v) {
  const std::uint64_t x = v ^ 0x3030303030303030ull;  // a digit byte becomes 0 .. 9
  // High bit set in every byte that is no digit (above the first such byte a carry may
  // set more, which does not matter: only the first counts).
  const std::uint64_t m = ((x + 0x7676767676767676ull) | x) & 0x8080808080808080ull;
  return m ? static_cast<unsigned>(__builtin_ctzll(m)) >> 3 : 8;
}

// The value of the first k digits (0 .. 8) of v: they move to the top, so the bytes
// below them read as leading zeros, and the 8 digits are combined pairwise.
inline std::uint64_t DigitsValue(std::uint64_t v, unsigned k) {
  if (k == 0) return 0;
  std::uint64_t x = (v ^ 0x3030303030303030ull) << (8 * (8 - k));
  x = (x * 10) + (x >> 8);
  x = (((x & 0x000000FF000000FFull) * 0x000F424000000064ull) +
       (((x >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
      32;
  return x;
}

constexpr std::uint64_t kPow10u[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Adds the run of digits at p (at most to e) to mant; false past 19 digits in all.
inline bool TakeDigits(const char*& p, const char* e, std::uint64_t& mant, unsigned& count) {
  for (;;) {
    const std::uint64_t v = Load8(p);
    unsigned k = DigitRun(v);
    const std::size_t left = static_cast<std::size_t>(e - p);
    if (k > left) k = static_cast<unsigned>(left);
    if (count + k > 19) return false;
    mant = mant * kPow10u[k] + DigitsValue(v, k);
    count += k;
    p += k;
    if (k < 8) return true;
  }
}

}  // namespace

double DxfDecimalPadded(const char* text, std::size_t size) {
  const char* p = text;
  const char* const e = p + size;
  if (p == e || static_cast<unsigned char>(*p) <= ' ') return DecimalGeneral({text, size});
  bool negative = false;
  if (*p == '-' || *p == '+') negative = *p++ == '-';
  // Digits, an optional point and digits, at most 19 in all and no exponent: the
  // mantissa and the power of ten are exact doubles, so one IEEE operation rounds the
  // exact decimal value correctly, the same double that from_chars gives.
  std::uint64_t mant = 0;
  unsigned count = 0, fraction = 0;
  if (!TakeDigits(p, e, mant, count)) return DecimalGeneral({text, size});
  if (p < e && *p == '.') {
    ++p;
    const unsigned before = count;
    if (!TakeDigits(p, e, mant, count)) return DecimalGeneral({text, size});
    fraction = count - before;
  }
  if (count == 0 || (p < e && (*p == 'e' || *p == 'E')) || mant > (std::uint64_t{1} << 53))
    return DecimalGeneral({text, size});
  const double m = static_cast<double>(mant);
  const double value = fraction ? m / kExact10[fraction] : m;
  return negative ? -value : value;
}

double DxfDecimal(std::string_view text) {
  // Short texts are copied behind padding so the fast path may read 8 bytes anywhere.
  char padded[72];
  if (text.size() <= 64) {
    std::memcpy(padded, text.data(), text.size());
    std::memset(padded + text.size(), 0, 8);
    return DxfDecimalPadded(padded, text.size());
  }
  return DecimalGeneral(text);
}

std::int32_t DxfInteger(std::string_view text) {
  const char* p = text.data();
  const char* const e = p + text.size();
  while (p < e && IsCSpace(*p)) ++p;
  bool negative = false;
  if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* const first = p;
  while (p < e && IsDigit(*p)) ++p;
  if (p == first) return 0;
  std::uint64_t magnitude = 0;
  const auto r = std::from_chars(first, p, magnitude);
  constexpr std::uint64_t kMaxNeg = std::uint64_t{1} << 31;
  if (r.ec == std::errc::result_out_of_range || magnitude > kMaxNeg)
    return negative ? std::numeric_limits<std::int32_t>::min()
                    : std::numeric_limits<std::int32_t>::max();
  if (!negative)
    return magnitude >= kMaxNeg ? std::numeric_limits<std::int32_t>::max()
                                : static_cast<std::int32_t>(magnitude);
  return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
}
