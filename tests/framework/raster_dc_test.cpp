#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/NullDC.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"

namespace {
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr std::uint32_t kRedRgb = 0xFF0000;
constexpr std::uint32_t kGreenRgb = 0x00FF00;

// One character per pixel: '.' black, 'P' the red pen, 'B' the green brush, '?' other.
std::vector<std::string> Picture(const CRasterDevice& d) {
  std::vector<std::string> rows;
  for (int y = 0; y < d.Height(); ++y) {
    std::string row;
    for (int x = 0; x < d.Width(); ++x) {
      const std::uint32_t p = d.Pixel(x, y);
      row += p == 0 ? '.' : p == kRedRgb ? 'P' : p == kGreenRgb ? 'B' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::pair<int, int>> SetPixels(const CRasterDevice& d) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      if (d.Pixel(x, y) != 0) out.emplace_back(x, y);
  return out;
}

// A target with the red pen and the green brush selected.
struct Canvas {
  Canvas(int w, int h) : dev(w, h), dc(&dev) {
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
  }
  CPen pen{PS_SOLID, 0, kRed};
  CBrush brush{kGreen};
  CRasterDevice dev;
  CDC dc;
};

TEST(RasterDC, ColoursAreStoredAsRgb32) {
  CRasterDevice d(4, 3);
  EXPECT_EQ(d.Width(), 4);
  EXPECT_EQ(d.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(d.Pixel(x, y), 0u);
  CDC dc(&d);
  CPen pen(PS_SOLID, 0, RGB(0x12, 0x34, 0x56));
  dc.SelectObject(&pen);
  dc.MoveTo(0, 1);
  dc.LineTo(4, 1);
  EXPECT_EQ(d.Pixel(0, 1), 0x123456u);
  EXPECT_EQ(d.Pixel(3, 1), 0x123456u);
  EXPECT_EQ(d.Pixel(0, 0), 0u);
  EXPECT_EQ(d.Pixel(-1, 1), 0u);  // outside: 0, no read beyond the image
  EXPECT_EQ(d.Pixel(4, 1), 0u);
  EXPECT_EQ(CRasterDevice::ToRgb(RGB(250, 128, 0)), 0xFA8000u);
}

struct LineCase {
  const char* name;
  int x0, y0, x1, y1;
  std::vector<std::string> want;
};

TEST(RasterDC, LinesSetTheStartPixelButNotTheEnd) {
  const std::vector<LineCase> cases = {
      {"horizontal", 1, 1, 5, 1, {"......", ".PPPP.", "......", "......"}},
      {"vertical upwards", 3, 3, 3, 0, {"......", "...P..", "...P..", "...P.."}},
      {"diagonal", 0, 0, 3, 3, {"P.....", ".P....", "..P...", "......"}},
      {"half step rounds away from the start",
       0,
       0,
       2,
       1,
       {"P.....", ".P....", "......", "......"}},
      {"same line backwards", 2, 1, 0, 0, {".P....", "..P...", "......", "......"}},
      {"shallow", 0, 0, 6, 2, {"PP....", "..PPP.", ".....P", "......"}},
      {"steep", 0, 0, 2, 4, {"P.....", ".P....", ".P....", "..P...", "......"}},
      {"zero length", 2, 2, 2, 2, {"......", "......", "......", "......"}},
  };
  for (const LineCase& c : cases) {
    Canvas cv(6, static_cast<int>(c.want.size()));
    cv.dc.MoveTo(c.x0, c.y0);
    cv.dc.LineTo(c.x1, c.y1);
    EXPECT_EQ(Picture(cv.dev), c.want) << c.name;
  }
}

TEST(RasterDC, ClosedRunOfLinesSetsEveryCorner) {
  Canvas cv(8, 6);
  cv.dc.MoveTo(1, 1);
  cv.dc.LineTo(6, 1);
  cv.dc.LineTo(6, 4);
  cv.dc.LineTo(1, 4);
  cv.dc.LineTo(1, 1);
  const std::vector<std::string> want = {"........", ".PPPPPP.", ".P....P.",
                                         ".P....P.", ".PPPPPP.", "........"};
  EXPECT_EQ(Picture(cv.dev), want);
}

TEST(RasterDC, LineToMovesTheCurrentPositionArcAndEllipseDoNot) {
  Canvas cv(8, 4);
  cv.dc.MoveTo(0, 0);
  cv.dc.LineTo(3, 0);
  cv.dc.Arc(4, 1, 8, 4, 0, 0, 0, 0);
  cv.dc.Ellipse(4, 1, 8, 4);
  cv.dc.LineTo(3, 3);  // continues from (3, 0)
  EXPECT_EQ(cv.dev.Pixel(3, 0), kRedRgb);
  EXPECT_EQ(cv.dev.Pixel(3, 2), kRedRgb);
  EXPECT_EQ(cv.dev.Pixel(3, 3), 0u);
}

// Drawing into a small window must give exactly the pixels the same drawing gives in a
// large image: clipping changes nothing but what is visible.
TEST(RasterDC, ClippedDrawingMatchesTheSameDrawingInALargerImage) {
  std::mt19937 rng(12345);
  constexpr int kOff = 150;
  int checked = 0;
  Canvas big(400, 400), win(16, 16);
  CRasterDevice black(16, 16);
  for (int it = 0; it < 6000; ++it) {
    // Alternate small shapes near the window (stamped) and larger ones (walked).
    const int range = (it % 2) ? 240 : 40;
    auto coord = [&] { return static_cast<int>(rng() % range) - range / 3; };
    int v[8];
    for (int& c : v) c = coord();
    const int op = it % 3;
    // Only the window's part of the large image is compared, so only it is cleared.
    big.dev.BitBlt(kOff, kOff, 16, 16, &black, 0, 0, SRCCOPY);
    win.dev.Fill(0);
    if (op == 0) {
      big.dc.MoveTo(v[0] + kOff, v[1] + kOff);
      big.dc.LineTo(v[2] + kOff, v[3] + kOff);
      win.dc.MoveTo(v[0], v[1]);
      win.dc.LineTo(v[2], v[3]);
    } else if (op == 1) {
      big.dc.Ellipse(v[0] + kOff, v[1] + kOff, v[2] + kOff, v[3] + kOff);
      win.dc.Ellipse(v[0], v[1], v[2], v[3]);
    } else {
      big.dc.Arc(v[0] + kOff, v[1] + kOff, v[2] + kOff, v[3] + kOff, v[4] + kOff, v[5] + kOff,
                 v[6] + kOff, v[7] + kOff);
      win.dc.Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
    bool same = true;
    for (int y = 0; y < 16 && same; ++y)
      for (int x = 0; x < 16 && same; ++x)
        same = big.dev.Pixel(x + kOff, y + kOff) == win.dev.Pixel(x, y);
    ASSERT_TRUE(same) << "op " << op << " args " << v[0] << " " << v[1] << " " << v[2] << " "
                      << v[3] << " " << v[4] << " " << v[5] << " " << v[6] << " " << v[7];
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) checked += win.dev.Pixel(x, y) != 0;
  }
  EXPECT_GT(checked, 10000);  // the cases did reach the window
}

TEST(RasterDC, LinesFromFarOutsideKeepTheirExactPixels) {
  // Slope exactly 1/2 through the origin: x = -2e9 + i, y = -1e9 + floor(i/2 + 1/2),
  // so pixel (x, floor((x + 1) / 2)).
  Canvas cv(16, 16);
  cv.dc.MoveTo(-2000000000, -1000000000);
  cv.dc.LineTo(2000000000, 1000000000);
  std::vector<std::pair<int, int>> want;
  for (int x = 0; x < 16; ++x) want.emplace_back(x, (x + 1) / 2);
  std::sort(want.begin(), want.end(), [](auto a, auto b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  EXPECT_EQ(SetPixels(cv.dev), want);

  // The full int range, both ways.
  for (auto [x0, x1] : {std::pair{INT_MIN, INT_MAX}, std::pair{INT_MAX, INT_MIN}}) {
    Canvas row(16, 4);
    row.dc.MoveTo(x0, 2);
    row.dc.LineTo(x1, 2);
    EXPECT_EQ(Picture(row.dev)[2], std::string(16, 'P'));
    Canvas col(4, 16);
    col.dc.MoveTo(1, x0);
    col.dc.LineTo(1, x1);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(col.dev.Pixel(1, y), kRedRgb);
  }

  // Moving a huge line by a few pixels moves its visible pixels by as many.
  Canvas ref(32, 32);
  ref.dc.MoveTo(-2000000000, 5 - 1300000000);
  ref.dc.LineTo(2000000000, 9 + 1100000000);
  for (int k = 1; k <= 3; ++k) {
    Canvas moved(32, 32);
    moved.dc.MoveTo(-2000000000 + k, 5 - 1300000000 + 2 * k);
    moved.dc.LineTo(2000000000 + k, 9 + 1100000000 + 2 * k);
    for (int y = 0; y + 2 * k < 32; ++y)
      for (int x = 0; x + k < 32; ++x)
        ASSERT_EQ(ref.dev.Pixel(x, y), moved.dev.Pixel(x + k, y + 2 * k)) << k;
  }
}

// Every line, short or long, steep or shallow, in or through the image, sets exactly the
// pixels of the step formula: step i = 0 .. n-1 along the major axis at minor offset
// floor((2 i dMinor + dMajor) / (2 dMajor)), where it lies in the image.
TEST(RasterDC, LinesSetThePixelsOfTheStepFormula) {
  constexpr int kW = 160, kH = 120;
  std::mt19937 rng(4242);
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  Canvas cv(kW, kH);
  std::vector<std::uint8_t> want(kW * kH);
  for (int it = 0; it < 3000; ++it) {
    const int range = it % 3 == 0 ? 40 : it % 3 == 1 ? 400 : 3000;
    const int x0 = pick(-range, kW + range), y0 = pick(-range, kH + range);
    int x1 = pick(-range, kW + range), y1 = pick(-range, kH + range);
    if (it % 5 == 0) y1 = y0 + (x1 - x0) / pick(1, 40);  // shallow: long runs
    if (it % 5 == 1) x1 = x0 + (y1 - y0) / pick(1, 40);  // steep
    cv.dev.Fill(0);
    cv.dc.MoveTo(x0, y0);
    cv.dc.LineTo(x1, y1);
    std::fill(want.begin(), want.end(), 0);
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t dMaj = xMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t dMin = xMajor ? std::abs(dy) : std::abs(dx);
    const int sMaj = (xMajor ? dx : dy) < 0 ? -1 : 1, sMin = (xMajor ? dy : dx) < 0 ? -1 : 1;
    for (std::int64_t i = 0; i < dMaj; ++i) {
      const std::int64_t off = (2 * i * dMin + dMaj) / (2 * dMaj);
      const std::int64_t ma = (xMajor ? x0 : y0) + sMaj * i, mi = (xMajor ? y0 : x0) + sMin * off;
      const std::int64_t x = xMajor ? ma : mi, y = xMajor ? mi : ma;
      if (x >= 0 && x < kW && y >= 0 && y < kH) want[y * kW + x] = 1;
    }
    int bad = -1;
    const std::uint32_t* px = cv.dev.Pixels();
    for (int k = 0; k < kW * kH && bad < 0; ++k)
      if ((px[k] != 0) != (want[k] != 0)) bad = k;
    ASSERT_EQ(bad, -1) << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ") at "
                       << bad % kW << "," << bad / kW;
  }
}

// Extreme coordinates never write outside the image (the margin of a larger buffer
// stays as it was) and never walk the invisible pixels (the test would not finish).
TEST(RasterDC, ExtremeCoordinatesStayInsideTheImage) {
  constexpr int kW = 16, kH = 12, kStride = 24, kMargin = 4;
  constexpr std::uint32_t kSentinel = 0xABCDEF;
  std::vector<std::uint32_t> buf(kStride * (kH + 2 * kMargin), kSentinel);
  CRasterDevice dev(buf.data() + kMargin * kStride + kMargin, kW, kH, kStride);
  dev.Fill(0);
  CDC dc(&dev);
  CPen pen(PS_SOLID, 0, kRed);
  CBrush brush(kGreen);
  dc.SelectObject(&pen);
  dc.SelectObject(&brush);
  const int vals[] = {INT_MIN, INT_MIN + 1, -1000000000, -17,        -1,          0,
                      7,       15,          16,          1000000000, INT_MAX - 1, INT_MAX};
  int drawn = 0;
  for (int a : vals)
    for (int b : vals)
      for (int c : vals)
        for (int d : {INT_MIN, -1, 0, 11, 12, INT_MAX}) {
          dc.MoveTo(a, b);
          dc.LineTo(c, d);
          dc.Ellipse(a, b, c, d);
          dc.Arc(a, b, c, d, a, d, c, b);
          dc.Arc(a, d, c, b, 0, 0, b, a);
          ++drawn;
        }
  EXPECT_EQ(drawn, 12 * 12 * 12 * 6);
  for (int y = 0; y < kH + 2 * kMargin; ++y)
    for (int x = 0; x < kStride; ++x) {
      const bool inside = x >= kMargin && x < kMargin + kW && y >= kMargin && y < kMargin + kH;
      if (!inside) {
        ASSERT_EQ(buf[y * kStride + x], kSentinel) << x << "," << y;
      }
    }
}

struct ShapeCase {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<std::string> want;
};

TEST(RasterDC, EllipseFillsInsideTheBoxWithoutRightAndBottomEdges) {
  const std::vector<ShapeCase> cases = {
      {"8 x 8 marker",
       1,
       1,
       9,
       9,
       {"..........", "...PPPP...", "..PBBBBP..", ".PBBBBBBP.", ".PBBBBBBP.", ".PBBBBBBP.",
        ".PBBBBBBP.", "..PBBBBP..", "...PPPP...", ".........."}},
      {"corners in the other order",
       9,
       9,
       1,
       1,
       {"..........", "...PPPP...", "..PBBBBP..", ".PBBBBBBP.", ".PBBBBBBP.", ".PBBBBBBP.",
        ".PBBBBBBP.", "..PBBBBP..", "...PPPP...", ".........."}},
      {"mixed corners",
       1,
       9,
       9,
       1,
       {"..........", "...PPPP...", "..PBBBBP..", ".PBBBBBBP.", ".PBBBBBBP.", ".PBBBBBBP.",
        ".PBBBBBBP.", "..PBBBBP..", "...PPPP...", ".........."}},
      {"5 x 3",
       2,
       2,
       7,
       5,
       {"..........", "..........", "...PPP....", "..PBBBP...", "...PPP....", ".........."}},
      {"3 x 3", 0, 0, 3, 3, {".P....", "PBP...", ".P....", "......"}},
      {"2 x 2", 1, 1, 3, 3, {"......", ".PP...", ".PP...", "......"}},
      {"one pixel", 2, 1, 3, 2, {"......", "..P...", "......"}},
      {"zero-size box is a point", 2, 1, 2, 1, {"......", "..P...", "......"}},
      {"zero width is a column", 1, 0, 1, 3, {".P....", ".P....", ".P....", "......"}},
      {"one row high", 0, 1, 5, 2, {"......", "PPPPP.", "......"}},
  };
  for (const ShapeCase& c : cases) {
    Canvas cv(static_cast<int>(c.want[0].size()), static_cast<int>(c.want.size()));
    cv.dc.Ellipse(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(cv.dev), c.want) << c.name;
  }
}

TEST(RasterDC, LargeEllipseOutlineCoversTheFillEdge) {
  // A 40 x 24 ellipse (drawn the long way): every row is outline, fill, outline, with
  // the outline on the box edges and the fill never touching black.
  Canvas cv(44, 28);
  cv.dc.Ellipse(2, 2, 42, 26);
  const auto pic = Picture(cv.dev);
  for (int y = 0; y < 28; ++y) {
    const std::string& row = pic[y];
    if (y < 2 || y >= 26) {
      EXPECT_EQ(row, std::string(44, '.'));
      continue;
    }
    const auto first = row.find_first_not_of('.'), last = row.find_last_not_of('.');
    ASSERT_NE(first, std::string::npos) << y;
    EXPECT_EQ(row[first], 'P');
    EXPECT_EQ(row[last], 'P');
    const std::string inner = row.substr(first, last - first + 1);
    EXPECT_EQ(inner.find('.'), std::string::npos) << y;  // contiguous
    EXPECT_EQ(inner.find('?'), std::string::npos);
  }
  EXPECT_EQ(pic[14][2], 'P');   // leftmost column
  EXPECT_EQ(pic[14][41], 'P');  // rightmost column, inside the box
  EXPECT_EQ(pic[14][20], 'B');
  EXPECT_EQ(pic[2].find('B'), std::string::npos);
}

// Outline shapes of many box sizes: one 8-connected closed curve inside its box, close to
// the true ellipse, and one pixel thin on circles.
TEST(RasterDC, OutlinesAreConnectedThinAndOnTheCurve) {
  std::vector<std::pair<double, double>> curve;  // the unit circle, finely sampled
  for (int k = 0; k < 1440; ++k)
    curve.emplace_back(std::cos(k * M_PI / 720), std::sin(k * M_PI / 720));
  for (int w = 1; w <= 26; ++w) {
    for (int h = 1; h <= 26; ++h) {
      const int W = w + 4, H = h + 4;
      Canvas cv(W, H);
      cv.dc.Arc(2, 2, 2 + w, 2 + h, 0, 0, 0, 0);
      const auto px = SetPixels(cv.dev);
      ASSERT_FALSE(px.empty());
      // One component.
      std::vector<int> seen(W * H, 0);
      std::vector<std::pair<int, int>> stack{px[0]};
      seen[px[0].second * W + px[0].first] = 1;
      std::size_t reached = 0;
      while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int qx = x + dx, qy = y + dy;
            if (cv.dev.Pixel(qx, qy) && !seen[qy * W + qx]) {
              seen[qy * W + qx] = 1;
              stack.emplace_back(qx, qy);
            }
          }
      }
      EXPECT_EQ(reached, px.size()) << w << "x" << h;
      const double cx = 2 + w / 2.0, cy = 2 + h / 2.0;
      const double a = std::max(0.0, w / 2.0 - 0.5), b = std::max(0.0, h / 2.0 - 0.5);
      for (auto [x, y] : px) {
        ASSERT_TRUE(x >= 2 && x < 2 + w && y >= 2 && y < 2 + h) << w << "x" << h;
        double best = 1e9;
        for (const auto& [c, sn] : curve)
          best = std::min(best, (x + 0.5 - (cx + a * c)) * (x + 0.5 - (cx + a * c)) +
                                    (y + 0.5 - (cy + b * sn)) * (y + 0.5 - (cy + b * sn)));
        best = std::sqrt(best);
        EXPECT_LT(best, 0.75) << w << "x" << h << " at " << x << "," << y;
        if (w == h && w >= 5) {
          EXPECT_FALSE(cv.dev.Pixel(x + 1, y) && cv.dev.Pixel(x, y + 1) &&
                       cv.dev.Pixel(x + 1, y + 1))
              << w << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(RasterDC, ArcTurnsCounterClockwiseOnScreenFromStartRayToEndRay) {
  // Box 0..12 covers pixels 0..11 around (6, 6): from the ray to the right up to the
  // ray upwards, the quarter with pixel centres right of and above the centre.
  Canvas cv(13, 13);
  cv.dc.Arc(0, 0, 12, 12, 12, 6, 6, 0);
  const std::vector<std::string> want = {
      "......PP.....", "........PP...", "..........P..", "..........P..", "...........P.",
      "...........P.", ".............", ".............", ".............", ".............",
      ".............", ".............", "............."};
  EXPECT_EQ(Picture(cv.dev), want);

  // The same rays the other way round: the remaining three quarters.
  Canvas rest(13, 13), full(13, 13);
  rest.dc.Arc(0, 0, 12, 12, 6, 0, 12, 6);
  full.dc.Arc(0, 0, 12, 12, 0, 0, 0, 0);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x) {
      const bool q = cv.dev.Pixel(x, y) != 0, r = rest.dev.Pixel(x, y) != 0;
      EXPECT_EQ(q || r, full.dev.Pixel(x, y) != 0) << x << "," << y;
      if (q && r) {
        EXPECT_TRUE(x == 6 || y == 6) << x << "," << y;  // only on the rays
      }
    }
}

// Arc against its definition: the whole outline's pixels whose centre lies in the closed
// counter-clockwise (on screen) sector from the start ray to the end ray, checked per
// pixel. Many rays lie exactly on the axes or diagonals through the centre.
TEST(RasterDC, ArcIsTheOutlineWithinTheSector) {
  std::mt19937 rng(777);
  auto pick = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
  Canvas arc(128, 104), whole(128, 104);
  for (int it = 0; it < 3000; ++it) {
    // Even sides put the centre on a pixel corner, so axis rays exist exactly.
    const int w = pick(0, 50) * (it % 2 ? 2 : 1), h = pick(0, 40) * (it % 2 ? 2 : 1);
    const int l = 2, t = 2, r = l + w, b = t + h;
    const std::int64_t kx = l + std::max(r, l + 1), ky = t + std::max(b, t + 1);  // doubled
    auto ray = [&](int& x, int& y) {
      if (it % 2 && pick(0, 1)) {  // along an axis or a diagonal
        const int dx = pick(-1, 1), dy = pick(-1, 1), k = pick(1, 30);
        x = static_cast<int>(kx / 2) + dx * k;
        y = static_cast<int>(ky / 2) + dy * k;
      } else {
        x = pick(-20, 120);
        y = pick(-20, 100);
      }
    };
    int x3, y3, x4, y4;
    ray(x3, y3);
    ray(x4, y4);
    arc.dev.Fill(0);
    whole.dev.Fill(0);
    arc.dc.Arc(l, t, r, b, x3, y3, x4, y4);
    whole.dc.Arc(l, t, r, b, 0, 0, 0, 0);
    std::int64_t sx = 2 * x3 - kx, sy = 2 * y3 - ky, ex = 2 * x4 - kx, ey = 2 * y4 - ky;
    if (sx == 0 && sy == 0) sx = 1;
    if (ex == 0 && ey == 0) ex = 1;
    auto ccw = [](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
      return ay * bx - ax * by;  // > 0: b lies counter-clockwise of a on screen
    };
    const bool full = ccw(sx, sy, ex, ey) == 0 && sx * ex + sy * ey > 0;
    const bool small = ccw(sx, sy, ex, ey) >= 0;
    // The box and a pixel around it (both canvases are black elsewhere: the outline
    // stays in its box).
    int bad = -1;
    for (int y = t - 1; y <= b + 1 && bad < 0; ++y)
      for (int x = l - 1; x <= r + 1 && bad < 0; ++x) {
        const std::int64_t px = 2 * x + 1 - kx, py = 2 * y + 1 - ky;
        const bool a = ccw(sx, sy, px, py) >= 0, c = ccw(px, py, ex, ey) >= 0;
        const bool in = full || (px == 0 && py == 0) || (small ? (a && c) : (a || c));
        if ((arc.dev.Pixel(x, y) != 0) != (whole.dev.Pixel(x, y) != 0 && in)) bad = y * 128 + x;
      }
    ASSERT_EQ(bad, -1) << w << "x" << h << " rays " << x3 << "," << y3 << " " << x4 << "," << y4
                       << " at " << bad % 128 << "," << bad / 128;
  }
}

TEST(RasterDC, ArcWithCoincidingRaysIsTheWholeOutline) {
  // Box centre (14.5, 10.5): (28, 10) and (55, 9) lie on one ray from it.
  Canvas ellipse(30, 20);
  ellipse.dc.Ellipse(1, 2, 28, 19);
  for (auto rays : {std::vector<int>{1, 2, 1, 2}, std::vector<int>{28, 10, 55, 9},
                    std::vector<int>{14, 10, 14, 10}}) {
    Canvas arc(30, 20);
    arc.dc.Arc(1, 2, 28, 19, rays[0], rays[1], rays[2], rays[3]);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x)
        ASSERT_EQ(arc.dev.Pixel(x, y) != 0, ellipse.dev.Pixel(x, y) == kRedRgb)
            << rays[0] << " at " << x << "," << y;
  }
}

TEST(RasterDC, ArcHalvesAndDegenerateBoxes) {
  // Opposite rays through the centre row: the upper half (screen y up).
  Canvas upper(13, 13), whole(13, 13);
  upper.dc.Arc(0, 0, 12, 12, 12, 6, 0, 6);
  whole.dc.Arc(0, 0, 12, 12, 0, 0, 0, 0);
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 13; ++x)
      EXPECT_EQ(upper.dev.Pixel(x, y), y < 6 ? whole.dev.Pixel(x, y) : 0u) << x << "," << y;

  // A zero-width box is a column; the sector keeps its upper half.
  Canvas col(5, 12);
  col.dc.Arc(2, 1, 2, 11, 2, 0, 2, 0);
  for (int y = 1; y < 11; ++y) EXPECT_EQ(col.dev.Pixel(2, y), kRedRgb) << y;
  EXPECT_EQ(SetPixels(col.dev).size(), 10u);
  Canvas half(5, 12);
  half.dc.Arc(2, 1, 2, 11, 5, 6, 0, 6);
  EXPECT_EQ(SetPixels(half.dev).size(), 5u);
  EXPECT_EQ(half.dev.Pixel(2, 1), kRedRgb);
  EXPECT_EQ(half.dev.Pixel(2, 6), 0u);

  // A zero-size box is its pixel, whatever the rays.
  Canvas dot(4, 4);
  dot.dc.Arc(2, 2, 2, 2, 3, 2, 2, 1);
  EXPECT_EQ(SetPixels(dot.dev), (std::vector<std::pair<int, int>>{{2, 2}}));
}

TEST(RasterDC, HugeEllipsesDrawTheirVisiblePartExactly) {
  // The left end of a circle of radius 1e9 around the window's row 8: column 5.
  constexpr int kR = 1000000000;
  Canvas arc(16, 16), disc(16, 16);
  arc.dc.Arc(5, 8 - kR, 5 + 2 * kR, 8 + kR, 0, 0, 0, 0);
  disc.dc.Ellipse(5, 8 - kR, 5 + 2 * kR, 8 + kR);
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(Picture(arc.dev)[y], ".....P..........") << y;
    EXPECT_EQ(Picture(disc.dev)[y], ".....PBBBBBBBBBB") << y;
  }

  // A circle of radius 1e9 crossing the window at 45 degrees through (16, 16), where
  // the walk changes from columns to rows: every column is reached, each pixel is on
  // the true curve, and moving the box moves the picture.
  const double s = kR / std::sqrt(2.0);
  const int cx = 16 - static_cast<int>(s), cy = 16 - static_cast<int>(s);
  auto draw = [&](Canvas& c, int dx, int dy) {
    c.dc.Arc(cx - kR + dx, cy - kR + dy, cx + kR + dx, cy + kR + dy, 0, 0, 0, 0);
  };
  Canvas diag(32, 32);
  draw(diag, 0, 0);
  for (int x = 2; x < 30; ++x) {
    int inColumn = 0;
    for (int y = 0; y < 32; ++y) inColumn += diag.dev.Pixel(x, y) != 0;
    EXPECT_GE(inColumn, 1) << x;
    EXPECT_LE(inColumn, 2) << x;
  }
  for (auto [x, y] : SetPixels(diag.dev)) {
    // Pixel-centre distance to the path through pixel centres (radius kR - 0.5).
    const long double ux = x - (cx - 0.5L), vy = y - (cy - 0.5L);
    EXPECT_LT(std::fabs(std::sqrt(ux * ux + vy * vy) - (kR - 0.5L)), 0.75L) << x << "," << y;
  }
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 3}, std::pair{2, 5}}) {
    Canvas moved(32, 32);
    draw(moved, dx, dy);
    for (int y = 0; y + dy < 32; ++y)
      for (int x = 0; x + dx < 32; ++x)
        ASSERT_EQ(diag.dev.Pixel(x, y), moved.dev.Pixel(x + dx, y + dy)) << dx << "," << dy;
  }

  // A box 4e9 pixels wide whose top edge crosses the window at row 12, split by the
  // rays through the pixel corners (10, 12) and (0, 12): pixel centres 0.5 .. 9.5 lie
  // between them, the rest of the row on the other arc.
  Canvas whole(24, 24), left(24, 24), right(24, 24);
  whole.dc.Arc(INT_MIN, 12, INT_MAX, INT_MAX, 0, 0, 0, 0);
  left.dc.Arc(INT_MIN, 12, INT_MAX, INT_MAX, 10, 12, 0, 12);
  right.dc.Arc(INT_MIN, 12, INT_MAX, INT_MAX, 0, 12, 10, 12);
  EXPECT_EQ(Picture(whole.dev)[12], std::string(24, 'P'));
  EXPECT_EQ(SetPixels(whole.dev).size(), 24u);
  for (int x = 0; x < 24; ++x) {
    EXPECT_EQ(left.dev.Pixel(x, 12) != 0, x <= 9) << x;
    EXPECT_EQ(right.dev.Pixel(x, 12) != 0, x >= 10) << x;
  }
}

TEST(RasterDC, CompatibleBitmapsAreBlackAndSizesAreChecked) {
  CRasterDevice target(8, 8);
  target.Fill(0xFFFFFF);
  CDC dc(&target);
  struct SizeCase {
    int w, h;
    bool ok;
  };
  for (const SizeCase& c :
       {SizeCase{0, 10, false}, SizeCase{10, 0, false}, SizeCase{-1, 5, false},
        SizeCase{5, INT_MIN, false}, SizeCase{32769, 1, false}, SizeCase{32768, 32768, false},
        SizeCase{1, 1, true}, SizeCase{32768, 2, true}, SizeCase{16385, 16384, false}}) {
    CBitmap bmp;
    EXPECT_EQ(bmp.CreateCompatibleBitmap(&dc, c.w, c.h), c.ok ? TRUE : FALSE) << c.w << "x" << c.h;
  }
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 5, 3));
  mem.SelectObject(&bmp);
  auto* off = dynamic_cast<CRasterDevice*>(mem.Device());
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->Width(), 5);
  EXPECT_EQ(off->Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(off->Pixel(x, y), 0u);
}

TEST(RasterDC, OffScreenPaintReachesTheTargetInOneCopy) {
  // The paint's sequence, as the view writes it.
  CRasterDevice window(20, 10);
  window.Fill(0xFFFFFF);
  CDC target(&window);
  CDC memDC;
  ASSERT_TRUE(memDC.CreateCompatibleDC(&target));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, 20, 10));
  CBitmap* old = memDC.SelectObject(&bmp);
  CPen pen(PS_SOLID, 0, kRed);
  CBrush brush(kGreen);
  memDC.SelectObject(&pen);
  memDC.SelectObject(&brush);
  memDC.MoveTo(0, 0);
  memDC.LineTo(20, 0);
  memDC.Ellipse(2, 2, 10, 10);
  EXPECT_EQ(window.Pixel(0, 0), 0xFFFFFFu);  // nothing reaches the window before the copy
  EXPECT_TRUE(target.BitBlt(0, 0, 20, 10, &memDC, 0, 0, SRCCOPY));
  memDC.SelectObject(old);
  bmp.DeleteObject();
  memDC.DeleteDC();
  EXPECT_EQ(window.Pixel(0, 0), kRedRgb);
  EXPECT_EQ(window.Pixel(19, 0), kRedRgb);
  EXPECT_EQ(window.Pixel(19, 9), 0u);  // black background of the image
  EXPECT_EQ(window.Pixel(5, 2), kRedRgb);
  EXPECT_EQ(window.Pixel(5, 5), kGreenRgb);
}

TEST(RasterDC, BitBltClipsToBothImages) {
  std::vector<std::uint32_t> srcPixels(8 * 6);
  for (int i = 0; i < 8 * 6; ++i) srcPixels[i] = 0x010000u + static_cast<std::uint32_t>(i);
  CRasterDevice src(srcPixels.data(), 8, 6, 8);
  struct BlitCase {
    int x, y, w, h, xs, ys;
  };
  const BlitCase cases[] = {{0, 0, 8, 6, 0, 0},
                            {-2, 3, 20, 20, 1, -1},
                            {4, -3, 3, 100, -2, 2},
                            {9, 9, 5, 5, 0, 0},
                            {0, 0, 10, 10, 7, 5},
                            {INT_MIN, 0, INT_MAX, 5, 0, 0},
                            {3, 3, INT_MAX, INT_MAX, INT_MIN, 0},
                            {2, 2, -4, 3, 0, 0},
                            {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX}};
  constexpr std::uint32_t kOld = 0xFFFFFF;
  for (const BlitCase& c : cases) {
    CRasterDevice dst(10, 9);
    dst.Fill(kOld);
    EXPECT_TRUE(dst.BitBlt(c.x, c.y, c.w, c.h, &src, c.xs, c.ys, SRCCOPY));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 10; ++x) {
        const std::int64_t ox = std::int64_t{x} - c.x, oy = std::int64_t{y} - c.y;
        const std::int64_t sx = ox + c.xs, sy = oy + c.ys;
        const bool copied =
            ox >= 0 && ox < c.w && oy >= 0 && oy < c.h && sx >= 0 && sx < 8 && sy >= 0 && sy < 6;
        const std::uint32_t want = copied ? srcPixels[sy * 8 + sx] : kOld;
        ASSERT_EQ(dst.Pixel(x, y), want) << c.x << " " << c.y << " at " << x << "," << y;
      }
  }
  CRasterDevice dst(4, 4);
  CNullDevice null;
  EXPECT_FALSE(dst.BitBlt(0, 0, 4, 4, &src, 0, 0, 0x00EE0086));  // not SRCCOPY
  EXPECT_FALSE(dst.BitBlt(0, 0, 4, 4, &null, 0, 0, SRCCOPY));    // not an image
  EXPECT_EQ(dst.Pixel(0, 0), 0u);

  // Within one image, overlapping both ways.
  for (auto [dx, dy] : {std::pair{1, 1}, std::pair{-1, -2}, std::pair{2, -1}}) {
    std::vector<std::uint32_t> pixels = srcPixels, before = srcPixels;
    CRasterDevice self(pixels.data(), 8, 6, 8);
    EXPECT_TRUE(self.BitBlt(dx, dy, 8, 6, &self, 0, 0, SRCCOPY));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const int sx = x - dx, sy = y - dy;
        const bool copied = sx >= 0 && sx < 8 && sy >= 0 && sy < 6;
        ASSERT_EQ(pixels[y * 8 + x], copied ? before[sy * 8 + sx] : before[y * 8 + x]);
      }
  }
}

// One random drawing call, replayable on several contexts.
struct RandomCall {
  int op;  // 0 pen, 1 brush, 2 MoveTo, 3 LineTo, 4 Ellipse, 5 Arc, 6 read a pixel
  int v[8];
  COLORREF colour;
};

std::vector<RandomCall> RandomCalls(std::uint32_t seed, int n, int w, int h) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) {
    return static_cast<int>(lo + static_cast<std::int64_t>(rng() % (std::int64_t{hi} - lo + 1)));
  };
  const COLORREF colours[] = {kRed, kGreen, RGB(250, 250, 0), RGB(0, 0, 250), RGB(1, 2, 3)};
  // Mostly near the image, some far out, a few at the ends of the int range.
  auto coordX = [&] {
    const int r = pick(0, 99);
    if (r < 80) return pick(-12, w + 12);
    if (r < 95) return pick(-3000, 3000);
    return r < 98 ? pick(-2000000000, 2000000000) : (r % 2 ? INT_MIN : INT_MAX);
  };
  auto coordY = [&] {
    const int r = pick(0, 99);
    if (r < 80) return pick(-12, h + 12);
    if (r < 95) return pick(-3000, 3000);
    return r < 98 ? pick(-2000000000, 2000000000) : (r % 2 ? INT_MIN : INT_MAX);
  };
  std::vector<RandomCall> calls;
  for (int i = 0; i < n; ++i) {
    RandomCall c{pick(0, 99), {}, colours[pick(0, 4)]};
    c.op = c.op < 4    ? 0
           : c.op < 7  ? 1
           : c.op < 15 ? 2
           : c.op < 55 ? 3
           : c.op < 85 ? 4
           : c.op < 99 ? 5
                       : 6;
    for (int k = 0; k < 8; k += 2) {
      c.v[k] = coordX();
      c.v[k + 1] = coordY();
    }
    if (c.op == 4 && pick(0, 1)) {  // a marker: an 8 x 8 box
      c.v[0] = pick(-8, w + 8);
      c.v[1] = pick(-8, h + 8);
      c.v[2] = c.v[0] + 8;
      c.v[3] = c.v[1] + 8;
    }
    calls.push_back(c);
  }
  return calls;
}

void Replay(CDC& dc, CRasterDevice& dev, const std::vector<RandomCall>& calls) {
  std::vector<CPen> pens;
  std::vector<CBrush> brushes;
  pens.reserve(calls.size());
  brushes.reserve(calls.size());
  for (const RandomCall& c : calls) {
    const int* v = c.v;
    switch (c.op) {
      case 0:
        pens.emplace_back(PS_SOLID, 0, c.colour);
        dc.SelectObject(&pens.back());
        break;
      case 1:
        brushes.emplace_back(c.colour);
        dc.SelectObject(&brushes.back());
        break;
      case 2:
        dc.MoveTo(v[0], v[1]);
        break;
      case 3:
        dc.LineTo(v[0], v[1]);
        break;
      case 4:
        dc.Ellipse(v[0], v[1], v[2], v[3]);
        break;
      case 5:
        dc.Arc(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        break;
      default:
        (void)dev.Pixel(v[0] & 63, v[1] & 63);  // reading runs what is queued
        break;
    }
  }
}

// The first pixel where two images differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const CRasterDevice& a, const CRasterDevice& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return "size";
  const std::uint32_t *pa = a.Pixels(), *pb = b.Pixels();
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (pa[y * a.Stride() + x] != pb[y * b.Stride() + x])
        return std::to_string(x) + "," + std::to_string(y);
  return "";
}

// Queued drawing, tile by tile, sets exactly the pixels that drawing each call at once
// sets, whatever the tile size, with calls reaching over many tiles, far outside the
// image, and reads of the image in between.
TEST(RasterDC, TiledDrawingMatchesDrawingAtOnce) {
  constexpr int kW = 150, kH = 97;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    const auto calls = RandomCalls(seed, 1500, kW, kH);
    CRasterDevice ref(kW, kH);
    ref.SetTileSize(0);
    CDC refDc(&ref);
    Replay(refDc, ref, calls);
    for (int tile : {4, 16, 64, CRasterDevice::kAutoTiles}) {
      CRasterDevice tiled(kW, kH);
      tiled.SetTileSize(tile);
      CDC dc(&tiled);
      Replay(dc, tiled, calls);
      EXPECT_EQ(FirstDifference(tiled, ref), "") << "seed " << seed << " tile " << tile;
    }
  }
  // An image of several tiles chooses by itself: queued while new, at once after a read,
  // queued again once many calls come without one.
  constexpr int kBigW = 600, kBigH = 300;
  auto calls = RandomCalls(77, 12000, kBigW, kBigH);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    RandomCall& c = calls[i];
    // Reads after 2000 and 4000 calls only; ellipses as markers, so that no fill covers
    // what was drawn before it.
    if (c.op == 6 || i == 2000 || i == 4000) c.op = (i == 2000 || i == 4000) ? 6 : 2;
    if (c.op == 4) {
      c.v[0] = static_cast<int>(i % kBigW) - 4;
      c.v[1] = static_cast<int>(i * 7 % kBigH) - 4;
      c.v[2] = c.v[0] + 8;
      c.v[3] = c.v[1] + 8;
    }
  }
  CRasterDevice ref(kBigW, kBigH), tiled(kBigW, kBigH);
  ref.SetTileSize(0);
  CDC refDc(&ref), dc(&tiled);
  Replay(refDc, ref, calls);
  Replay(dc, tiled, calls);
  EXPECT_EQ(FirstDifference(tiled, ref), "");
}

// The paint's way: calls queued in an off-screen bitmap, copied to the window in one
// block (band by band while cached), the bitmap then selected elsewhere and read.
TEST(RasterDC, QueuedOffScreenImageReachesTheTargetUnchanged) {
  constexpr int kW = 90, kH = 70;
  const auto calls = RandomCalls(99, 2000, kW, kH);
  CRasterDevice ref(kW, kH);
  ref.SetTileSize(0);
  CDC refDc(&ref);
  Replay(refDc, ref, calls);

  struct BlitCase {
    int x, y, w, h, xs, ys;
  };
  for (const BlitCase& c : {BlitCase{0, 0, kW, kH, 0, 0}, BlitCase{-5, 7, 60, 80, 3, -2},
                            BlitCase{11, 3, 40, 20, 30, 40}}) {
    CRasterDevice window(kW, kH), want(kW, kH);
    window.Fill(0xFFFFFF);
    want.Fill(0xFFFFFF);
    want.SetTileSize(0);
    ASSERT_TRUE(want.BitBlt(c.x, c.y, c.w, c.h, &ref, c.xs, c.ys, SRCCOPY));
    CDC target(&window);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&target));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, kW, kH));
    CBitmap* old = mem.SelectObject(&bmp);
    auto* off = dynamic_cast<CRasterDevice*>(mem.Device());
    ASSERT_NE(off, nullptr);
    off->SetTileSize(8);
    Replay(mem, *off, calls);
    ASSERT_TRUE(target.BitBlt(c.x, c.y, c.w, c.h, &mem, c.xs, c.ys, SRCCOPY));
    EXPECT_EQ(FirstDifference(window, want), "") << c.x << " " << c.y;
    // The bitmap keeps the finished image when it moves to another device.
    mem.SelectObject(old);
    CDC other;
    ASSERT_TRUE(other.CreateCompatibleDC(&target));
    other.SelectObject(&bmp);
    EXPECT_EQ(FirstDifference(*dynamic_cast<CRasterDevice*>(other.Device()), ref), "");
  }

  // A copy leaves the source's queue for later: more calls, a second copy, then the
  // bitmap drawn on at once in a device that queues nothing, all in call order.
  {
    const auto more = RandomCalls(7, 600, kW, kH);
    CRasterDevice want(kW, kH);
    want.SetTileSize(0);
    CDC wantDc(&want);
    Replay(wantDc, want, calls);
    Replay(wantDc, want, more);
    Replay(wantDc, want, calls);
    CRasterDevice window(kW, kH);
    CDC target(&window);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&target));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, kW, kH));
    CBitmap* old = mem.SelectObject(&bmp);
    auto* off = dynamic_cast<CRasterDevice*>(mem.Device());
    off->SetTileSize(16);
    Replay(mem, *off, calls);
    ASSERT_TRUE(target.BitBlt(0, 0, kW, kH, &mem, 0, 0, SRCCOPY));
    Replay(mem, *off, more);
    ASSERT_TRUE(target.BitBlt(0, 0, kW, kH, &mem, 0, 0, SRCCOPY));
    mem.SelectObject(old);
    CDC atOnce;
    ASSERT_TRUE(atOnce.CreateCompatibleDC(&target));
    auto* dev = dynamic_cast<CRasterDevice*>(atOnce.Device());
    dev->SetTileSize(0);
    atOnce.SelectObject(&bmp);
    Replay(atOnce, *dev, calls);
    EXPECT_EQ(FirstDifference(*dev, want), "");
    // Copying an image onto itself, shifted, once it is final.
    CRasterDevice shifted(kW, kH);
    shifted.SetTileSize(0);
    ASSERT_TRUE(shifted.BitBlt(0, 0, kW, kH, dev, 0, 0, SRCCOPY));
    ASSERT_TRUE(shifted.BitBlt(3, 2, kW, kH, &shifted, 0, 0, SRCCOPY));
    ASSERT_TRUE(atOnce.BitBlt(3, 2, kW, kH, &atOnce, 0, 0, SRCCOPY));
    EXPECT_EQ(FirstDifference(*dev, shifted), "");
  }

  // Nothing drawn: a new bitmap copies as black, and still reads black afterwards.
  CRasterDevice window(kW, kH);
  window.Fill(0xFFFFFF);
  CDC target(&window);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&target));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, kW, kH));
  mem.SelectObject(&bmp);
  ASSERT_TRUE(target.BitBlt(2, 3, 50, 40, &mem, 0, 0, SRCCOPY));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const bool copied = x >= 2 && x < 52 && y >= 3 && y < 43;
      ASSERT_EQ(window.Pixel(x, y), copied ? 0u : 0xFFFFFFu) << x << "," << y;
    }
  const auto* off = dynamic_cast<CRasterDevice*>(mem.Device());
  EXPECT_EQ(off->Pixel(5, 5), 0u);
  EXPECT_EQ(off->Pixels()[kW * kH - 1], 0u);
  CRasterDevice fresh(kW, kH);
  ASSERT_TRUE(fresh.BitBlt(0, 0, kW, kH, &fresh, 0, 0, SRCCOPY));
  EXPECT_EQ(FirstDifference(fresh, *off), "");
}

TEST(RasterDC, DevicesWithoutAnImageDrawNothing) {
  CRasterDevice empty(0, 10), negative(-5, -5), absurd(40000, 2), external(nullptr, 4, 4, 4);
  for (CRasterDevice* d : {&empty, &negative, &absurd, &external}) {
    EXPECT_EQ(d->Width(), 0);
    EXPECT_EQ(d->Pixels(), nullptr);
    CDC dc(d);
    CPen pen(PS_SOLID, 0, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    dc.LineTo(5, 5);
    dc.Ellipse(0, 0, 8, 8);
    dc.Arc(0, 0, 8, 8, 0, 0, 0, 0);
    EXPECT_EQ(d->Pixel(0, 0), 0u);
    CDC mem;
    EXPECT_TRUE(mem.CreateCompatibleDC(&dc));  // a compatible device still works
    CBitmap bmp;
    EXPECT_FALSE(bmp.CreateCompatibleBitmap(&dc, 0, 10));
  }

  // An off-screen device before a bitmap is selected, and after its bitmap is deleted
  // while still selected: no image, no crash.
  CRasterDevice window(8, 8);
  CDC target(&window);
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&target));
  auto* off = dynamic_cast<CRasterDevice*>(mem.Device());
  ASSERT_NE(off, nullptr);
  mem.Ellipse(0, 0, 8, 8);
  EXPECT_EQ(off->Width(), 0);
  {
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, 8, 8));
    mem.SelectObject(&bmp);
    EXPECT_EQ(off->Width(), 8);
  }
  EXPECT_EQ(off->Width(), 0);
  EXPECT_EQ(off->Pixels(), nullptr);
  mem.MoveTo(0, 0);
  mem.LineTo(7, 7);
  EXPECT_TRUE(target.BitBlt(0, 0, 8, 8, &mem, 0, 0, SRCCOPY));
  EXPECT_EQ(window.Pixel(3, 3), 0u);

  // A bitmap selected into a second device moves there; the target keeps its own image.
  CBitmap shared;
  ASSERT_TRUE(shared.CreateCompatibleBitmap(&target, 4, 4));
  CDC mem2;
  ASSERT_TRUE(mem2.CreateCompatibleDC(&target));
  mem.SelectObject(&shared);
  mem2.SelectObject(&shared);
  EXPECT_EQ(off->Width(), 0);
  EXPECT_EQ(dynamic_cast<CRasterDevice*>(mem2.Device())->Width(), 4);
  target.SelectObject(&shared);
  EXPECT_EQ(window.Width(), 8);
  mem2.DeleteDC();  // the bitmap outlives its device
  mem.SelectObject(&shared);
  EXPECT_EQ(off->Width(), 4);
}
}  // namespace

// Long queues are drawn tile by tile on the thread pool: the image is the one drawing
// at once gives, with 1, 2 or 8 threads, read in place or copied out of an off-screen
// bitmap.
TEST(RasterDC, ParallelTilesGiveTheImageOfDrawingAtOnce) {
  constexpr int kW = 1100, kH = 700;  // 5 x 3 tiles
  CThreadPool& pool = CThreadPool::Instance();
  const int before = pool.Threads();
  for (std::uint32_t seed : {5u, 6u}) {
    auto calls = RandomCalls(seed, 30000, kW, kH);
    for (RandomCall& c : calls)
      if (c.op == 6) c.op = 2;  // no reads: the whole queue runs at once
    CRasterDevice ref(kW, kH);
    ref.SetTileSize(0);
    CDC refDc(&ref);
    Replay(refDc, ref, calls);
    for (int threads : {1, 2, 8}) {
      pool.SetThreads(threads);
      CRasterDevice inPlace(kW, kH);
      inPlace.SetTileSize(256);
      CDC dc(&inPlace);
      Replay(dc, inPlace, calls);
      EXPECT_EQ(FirstDifference(inPlace, ref), "") << "seed " << seed << ", " << threads;

      CRasterDevice window(kW, kH);
      CDC target(&window);
      CDC mem;
      ASSERT_TRUE(mem.CreateCompatibleDC(&target));
      CBitmap bmp;
      ASSERT_TRUE(bmp.CreateCompatibleBitmap(&target, kW, kH));
      CBitmap* old = mem.SelectObject(&bmp);
      auto* off = dynamic_cast<CRasterDevice*>(mem.Device());
      ASSERT_NE(off, nullptr);
      off->SetTileSize(256);
      Replay(mem, *off, calls);
      ASSERT_TRUE(target.BitBlt(0, 0, kW, kH, &mem, 0, 0, SRCCOPY));
      EXPECT_EQ(FirstDifference(window, ref), "") << "copied, seed " << seed << ", " << threads;
      mem.SelectObject(old);
    }
  }
  pool.SetThreads(before);
}
