// Fonts found for CAD font names, the glyph cache, and the flattening of outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "geometry/text/FontLibrary.h"
#include "geometry/text/GlyphCache.h"
#include "geometry/text/GlyphFlatten.h"
#include "geometry/text/TextLayout.h"

namespace {

// The mapping drops folder, extension and outer spaces, ignores case for the stroke font names,
// and reads the first name of a comma list. An unrecognised .shx name falls to DejaVu Sans, while
// other names keep their spelling. An ending that is no font extension stays, so font.v2 remains
// whole.
TEST(FontLibrary, CadNamesMapToFamilies) {
  const struct {
    const char* cad;
    const char* family;
  } cases[] = {
      {"", "DejaVu Sans"},
      {"txt", "DejaVu Sans"},
      {"simplex", "DejaVu Sans"},
      {"romans.shx", "DejaVu Sans"},
      {"ROMAND.SHX", "DejaVu Sans"},
      {"C:\\Program Files\\Acad\\Fonts\\isocp.shx", "DejaVu Sans"},
      {" iso ", "DejaVu Sans"},
      {"somecompanyfont.shx", "DejaVu Sans"},
      {"monotxt", "DejaVu Sans Mono"},
      {"MONOTXT8.SHX", "DejaVu Sans Mono"},
      {"monotxt.shx,gbcbig.shx", "DejaVu Sans Mono"},
      {"cour.ttf", "DejaVu Sans Mono"},
      {"Arial.ttf", "Arial"},
      {"arial", "arial"},
      {"/usr/share/fonts/Times New Roman.otf", "Times New Roman"},
      {"isocpeur.ttf", "DejaVu Sans"},
      {"font.v2", "font.v2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CFontLibrary::FamilyForCadName(c.cad), c.family) << c.cad;
  }
}

TEST(FontLibrary, FindsDejaVuAndFallsBackForUnknownNames) {
  CFontLibrary& lib = CFontLibrary::Shared();
  const int sans = lib.FontFor("romans.shx");
  const int mono = lib.FontFor("monotxt");
  // These stop the test at once, because a negative font number makes Metrics return null and the
  // lines below dereference its result.
  ASSERT_GE(sans, 0) << "fonts-dejavu-core is needed";
  ASSERT_GE(mono, 0);
  EXPECT_EQ(lib.Metrics(sans)->family, "DejaVu Sans");
  EXPECT_EQ(lib.Metrics(mono)->family, "DejaVu Sans Mono");
  // Names that map to one family share one font number, so plain integer comparison tells whether
  // two lookups met the same font.
  EXPECT_EQ(lib.FontFor("txt"), sans);
  EXPECT_EQ(lib.DefaultFont(), sans);
  // Names no font has still give a scalable font (fontconfig's nearest, or the default).
  EXPECT_GE(lib.FontFor("No Such Font Anywhere 123"), 0);
  EXPECT_GE(lib.FontFor("Arial.ttf"), 0);
  // Bold and italic from MTEXT's font code.
  const int bold = lib.FontFor("romans|b1");
  ASSERT_GE(bold, 0);
  EXPECT_NE(bold, sans);
  EXPECT_EQ(lib.Metrics(bold)->family, "DejaVu Sans");
  EXPECT_NE(lib.Metrics(bold)->style.find("Bold"), std::string::npos);
  // Flags set to zero must give the very number of the plain name, not a second entry for the same
  // face.
  EXPECT_EQ(lib.FontFor("romans|b0|i0"), sans);
  // The extension is dropped in front of the flags too, and the c0 code has no effect on which
  // font is chosen.
  EXPECT_EQ(lib.FontFor("romans.shx|b1|c0"), bold);
  EXPECT_EQ(lib.Metrics(-1), nullptr);
  EXPECT_EQ(lib.Metrics(100000), nullptr);
  // Cap height is the unit: an 'H' stands from 0 to 1.
  CGlyphCache cache(lib);
  for (const int f : {sans, mono}) {
    const CGlyph* h = cache.Glyph(f, 'H');
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->yMin, 0.0, 1e-9);
    EXPECT_NEAR(h->yMax, 1.0, 1e-9);
    // Descent is a positive number in the same cap height units, although it measures downwards
    // from the baseline.
    EXPECT_GT(lib.Metrics(f)->descent, 0.2);
    EXPECT_LT(lib.Metrics(f)->descent, 0.5);
  }
}

TEST(FontLibrary, NoFontsDrawNothingAndSaySoOnce) {
  // Capturing starts before the first library exists, so the message is caught whether
  // construction or the first lookup writes it.
  testing::internal::CaptureStderr();
  CFontLibrary none(false);
  EXPECT_EQ(none.FontFor("txt"), -1);
  EXPECT_EQ(none.FontFor("Arial.ttf"), -1);
  EXPECT_EQ(none.DefaultFont(), -1);
  CFontLibrary other(false);
  EXPECT_EQ(other.FontFor("romans"), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string message = "no scalable font found";
  ASSERT_NE(err.find(message), std::string::npos) << err;
  // Searching again from one past the first hit must find nothing: two libraries and four failed
  // lookups together give one message.
  EXPECT_EQ(err.find(message, err.find(message) + 1), std::string::npos) << err;

  CGlyphCache cache(none);
  EXPECT_EQ(cache.Glyph(-1, 'A'), nullptr);
  CTextLayout layout;
  CTextInput text;
  text.text = "No font";
  text.insert = {5.0, 6.0};
  LayoutText(text, cache, layout);
  EXPECT_TRUE(layout.glyphs.empty());
  EXPECT_FALSE(layout.hasInk);
  // Without ink the box still has a place, that of the insertion point.
  EXPECT_EQ(layout.box[2].x, 5.0);
  CMTextInput mtext;
  mtext.text = "No\\Pfont";
  LayoutMText(mtext, cache, layout);
  EXPECT_TRUE(layout.glyphs.empty());
}

TEST(GlyphCache, LoadsEachGlyphOnce) {
  CFontLibrary& lib = CFontLibrary::Shared();
  const int sans = lib.FontFor("txt");
  const int mono = lib.FontFor("monotxt");
  CGlyphCache cache(lib);
  const CGlyph* a = cache.Glyph(sans, 'a');
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->HasOutline());
  EXPECT_EQ(cache.Loads(), 1u);
  // Comparing addresses, not contents, shows that the second request returns the stored glyph; the
  // hit counter rises while the load counter stays at 1.
  EXPECT_EQ(cache.Glyph(sans, 'a'), a);
  EXPECT_EQ(cache.Hits(), 1u);
  EXPECT_EQ(cache.Loads(), 1u);
  EXPECT_NE(cache.Glyph(mono, 'a'), a);  // another font, another glyph
  EXPECT_EQ(cache.Loads(), 2u);

  const CGlyph* space = cache.Glyph(sans, ' ');
  EXPECT_FALSE(space->HasOutline());
  EXPECT_GT(space->advance, 0.0);

  // Code points no font has share the font's missing-glyph box: no new outlines.
  const CGlyph* missing = cache.Glyph(sans, 0x10FFFD);
  // The size is taken after the first missing glyph is in the cache, so the 240 lookups that
  // follow must not add a single entry.
  const std::size_t size = cache.Size();
  for (char32_t cp = 0x10FF00; cp < 0x10FFF0; ++cp) EXPECT_EQ(cache.Glyph(sans, cp), missing);
  EXPECT_EQ(cache.Size(), size);
  // Index 0 is the missing-glyph slot in TrueType and OpenType fonts.
  EXPECT_EQ(missing->index, 0u);

  // Alef is in DejaVu Sans, not in its Mono: the mono text shows the default font's.
  const CGlyph* alef = cache.Glyph(mono, 0x05D0);
  // A glyph records the font it was really taken from, which can differ from the font asked for.
  // Code that draws or measures it has to go by this field.
  EXPECT_EQ(alef->font, sans);
  EXPECT_NE(alef->index, 0u);
  // The borrowed glyph is the default font's own entry, not a copy kept under the mono font.
  EXPECT_EQ(alef, cache.Glyph(sans, 0x05D0));
}

TEST(GlyphCache, ThreadsSeeTheSameGlyphs) {
  CFontLibrary& lib = CFontLibrary::Shared();
  const int sans = lib.FontFor("txt");
  CGlyphCache cache(lib);
  // All eight slots exist before a thread starts and each thread appends only to its own, so the
  // test needs no lock around them.
  std::vector<std::vector<const CGlyph*>> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    // The slot number is captured by value because the loop changes it while threads run. The rest
    // is captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (char32_t cp = 0x20; cp < 0x600; ++cp) seen[t].push_back(cache.Glyph(sans, cp));
    });
  }
  for (std::thread& th : threads) th.join();
  // Equal pointers mean that threads racing for the same glyph all ended up with one shared
  // object.
  for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t], seen[0]);
  // A second cache filled by a single thread serves as the reference. Its glyphs live at other
  // addresses, so outlines are compared by content.
  CGlyphCache alone(lib);
  for (char32_t cp = 0x20; cp < 0x600; ++cp) {
    const CGlyph& a = *alone.Glyph(sans, cp);
    const CGlyph& b = *seen[0][cp - 0x20];
    ASSERT_EQ(a.verbs, b.verbs);
    ASSERT_EQ(a.points.size(), b.points.size());
  }
}

// ---- Flattening ----

double SegmentDistance(CWorldPoint p, CWorldPoint a, CWorldPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // This is the position of p's projection along the segment, 0 at a and 1 at b. A segment of zero
  // length would divide by zero, so it counts as the point a.
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  // Beyond an end the nearest point is that end. For p (5, 4), a (0, 0) and b (2, 0), t is 10 / 4
  // = 2.5, is cut to 1, and the distance is hypot(3, 4) = 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The exact outline sampled densely, each sample's distance to the nearest segment.
double WorstError(const CGlyph& g, const CGlyphPath& path) {
  double worst = 0.0;
  std::size_t k = 0;
  CWorldPoint cur{0, 0};
  auto check = [&](CWorldPoint p) {
    // The start value is huge so that a path without segments reports an enormous error instead of
    // passing.
    double best = 1e300;
    for (std::size_t c = 0; c < path.starts.size(); ++c) {
      const std::size_t last = c + 1 < path.starts.size() ? path.starts[c + 1] : path.points.size();
      // Starting one past the contour's first point keeps the last point of one contour from being
      // joined to the first of the next.
      for (std::size_t i = path.starts[c] + 1; i < last; ++i) {
        best = std::min(best, SegmentDistance(p, path.points[i - 1], path.points[i]));
      }
    }
    worst = std::max(worst, best);
  };
  for (const std::uint8_t v : g.verbs) {
    // Straight pieces have no chord error, so they only move the current point on, which the next
    // curve needs as its start.
    if (v == CGlyph::kMove || v == CGlyph::kLine) {
      cur = g.points[k++];
      continue;
    }
    const int n = 64;
    for (int i = 1; i < n; ++i) {
      const double t = static_cast<double>(i) / n, s = 1 - t;
      if (v == CGlyph::kConic) {
        const CWorldPoint p1 = g.points[k], p2 = g.points[k + 1];
        check({s * s * cur.x + 2 * s * t * p1.x + t * t * p2.x,
               s * s * cur.y + 2 * s * t * p1.y + t * t * p2.y});
      } else {
        const CWorldPoint p1 = g.points[k], p2 = g.points[k + 1], p3 = g.points[k + 2];
        check({s * s * s * cur.x + 3 * s * s * t * p1.x + 3 * s * t * t * p2.x + t * t * t * p3.x,
               s * s * s * cur.y + 3 * s * s * t * p1.y + 3 * s * t * t * p2.y + t * t * t * p3.y});
      }
    }
    // A conic uses two points, control and end, and a cubic three. The last one used is the
    // curve's end and the start of whatever follows.
    k += v == CGlyph::kConic ? 2 : 3;
    cur = g.points[k - 1];
  }
  return worst;
}

// A cubic outline, as CFF fonts give them: a circle of four quarter arcs.
CGlyph CubicCircle() {
  CGlyph g;
  const double c = 0.5523;
  g.verbs = {CGlyph::kMove, CGlyph::kCubic, CGlyph::kCubic, CGlyph::kCubic, CGlyph::kCubic};
  // One point for the move and three for each of the four cubics make 13, the last repeating the
  // first to close the contour.
  g.points = {{1, 0},   {1, c},   {c, 1},  {0, 1},  {-c, 1}, {-1, c}, {-1, 0},
              {-1, -c}, {-c, -1}, {0, -1}, {c, -1}, {1, -c}, {1, 0}};
  // Finish has to come after verbs and points are filled in, since the bounds and the one bend per
  // curve checked below depend on them.
  g.Finish();
  EXPECT_EQ(g.xMin, -1.0);
  EXPECT_EQ(g.yMax, 1.0);
  EXPECT_EQ(g.bends.size(), 4u);
  return g;
}

TEST(GlyphFlatten, ChordErrorStaysUnderTheTolerance) {
  CFontLibrary& lib = CFontLibrary::Shared();
  CGlyphCache cache(lib);
  std::vector<const CGlyph*> glyphs;
  for (const char32_t cp : std::u32string(U"aBgOS@&8%\u2300")) {
    glyphs.push_back(cache.Glyph(lib.FontFor("txt"), cp));
  }
  const CGlyph circle = CubicCircle();
  glyphs.push_back(&circle);
  for (const CGlyph* g : glyphs) {
    std::size_t previous = 0;
    for (const double tol : {0.1, 0.01, 0.001}) {
      CGlyphPath path;
      FlattenGlyph(*g, tol, path);
      EXPECT_LE(WorstError(*g, path), tol * (1 + 1e-9)) << "tol " << tol;
      // The bends kept with the glyph give exactly the steps of the outline itself.
      CGlyph bare = *g;
      // With no stored bends the flattening has to work them out from the points. The results are
      // compared exactly, because a different step count or rounding would make the two ways
      // disagree.
      bare.bends.clear();
      CGlyphPath again;
      FlattenGlyph(bare, tol, again);
      ASSERT_EQ(again.points.size(), path.points.size());
      for (std::size_t i = 0; i < path.points.size(); ++i) {
        ASSERT_EQ(again.points[i].x, path.points[i].x);
        ASSERT_EQ(again.points[i].y, path.points[i].y);
      }
      EXPECT_GT(path.points.size(), previous);  // finer tolerances take more points
      previous = path.points.size();
      // Every contour is closed.
      for (std::size_t c = 0; c < path.starts.size(); ++c) {
        const std::size_t last =
            (c + 1 < path.starts.size() ? path.starts[c + 1] : path.points.size()) - 1;
        EXPECT_NEAR(path.points[path.starts[c]].x, path.points[last].x, 1e-12);
        EXPECT_NEAR(path.points[path.starts[c]].y, path.points[last].y, 1e-12);
      }
    }
  }
}

TEST(GlyphFlatten, StepsFollowTheBound) {
  // A quadratic whose second difference is 4 deviates by 1 from its chord: n steps
  // leave 1 / n^2.
  EXPECT_EQ(GlyphCurveSteps(4.0, false, 1.0), 1);
  // Two steps leave 1 / 4, which just meets 0.25. For 0.2 that is too much, and three steps leave
  // 1 / 9.
  EXPECT_EQ(GlyphCurveSteps(4.0, false, 0.25), 2);
  EXPECT_EQ(GlyphCurveSteps(4.0, false, 0.2), 3);
  // For a cubic the same second difference allows a deviation of 3, three times the quadratic's.
  // At 2.9 one step no longer suffices, and two leave 3 / 4.
  EXPECT_EQ(GlyphCurveSteps(4.0, true, 3.0), 1);
  EXPECT_EQ(GlyphCurveSteps(4.0, true, 2.9), 2);
  EXPECT_EQ(GlyphCurveSteps(0.0, true, 1e-300), 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A bend that is not a number gives a single chord, whereas a tolerance that is NaN, zero,
  // negative or tiny gives the maximum, so the count stays within 1 and the cap either way.
  EXPECT_EQ(GlyphCurveSteps(nan, false, 0.1), 1);
  for (const double tol : {nan, 0.0, -1.0, 1e-300, std::numeric_limits<double>::denorm_min()}) {
    EXPECT_EQ(GlyphCurveSteps(1.0, false, tol), kMaxGlyphCurveSteps);
  }
  EXPECT_EQ(GlyphCurveSteps(1.0, true, inf), 1);
  EXPECT_EQ(GlyphCurveSteps(1e300, true, 1e-300), kMaxGlyphCurveSteps);
}

TEST(GlyphFlatten, HostileTolerancesStayBounded) {
  CFontLibrary& lib = CFontLibrary::Shared();
  CGlyphCache cache(lib);
  const CGlyph& g = *cache.Glyph(lib.FontFor("txt"), '@');
  std::size_t curves = 0;
  for (const std::uint8_t v : g.verbs) curves += (v == CGlyph::kConic || v == CGlyph::kCubic);
  // Each verb gives at least one point, and a curve cut into the maximum number of steps adds that
  // number less one.
  const std::size_t most = g.verbs.size() + curves * (kMaxGlyphCurveSteps - 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double tol : {nan, 0.0, -5.0, 1e-300, 1e300, inf}) {
    CGlyphPath path;
    FlattenGlyph(g, tol, path);
    EXPECT_LE(path.points.size(), most) << tol;
    EXPECT_GE(path.points.size(), g.verbs.size()) << tol;
    if (tol >= 1e300) {
      EXPECT_EQ(path.points.size(), g.verbs.size());  // one chord per curve
    }
  }
}

TEST(GlyphFlatten, MappedEqualsFlattenedThenMapped) {
  CFontLibrary& lib = CFontLibrary::Shared();
  CGlyphCache cache(lib);
  const CGlyph& g = *cache.Glyph(lib.FontFor("txt"), 'g');
  // 250 units high, twice as wide, turned: the tolerance in the drawing is 0.5.
  const CAffine2 m = CAffine2::Translate(10, 20) * CAffine2::Rotate(0.6, 0.8) *
                     CAffine2{500.0, 0.0, 50.0, 250.0, 0.0, 0.0};
  CGlyphPath mapped, plain;
  FlattenGlyph(g, m, 0.5, mapped);
  // Half a drawing unit is divided by the matrix's stretch to get the tolerance in glyph units, so
  // both calls must choose the same steps.
  FlattenGlyph(g, 0.5 / m.Stretch(), plain);
  ASSERT_EQ(mapped.points.size(), plain.points.size());
  EXPECT_EQ(mapped.starts, plain.starts);
  for (std::size_t i = 0; i < plain.points.size(); ++i) {
    const CWorldPoint p = m.Map(plain.points[i]);
    // Exact equality holds only if the mapped version computes its points in glyph units and maps
    // them afterwards, as the plain one does here.
    EXPECT_EQ(mapped.points[i].x, p.x);
    EXPECT_EQ(mapped.points[i].y, p.y);
  }
  // And the error in the drawing is under half a unit.
  CGlyph placed = g;
  // An affine map carries a Bezier curve to the curve of its mapped control points, so moving the
  // points gives the exact outline in the drawing. Bends and bounds stay unmapped here, which is
  // harmless because WorstError reads only verbs and points.
  for (CWorldPoint& p : placed.points) p = m.Map(p);
  EXPECT_LE(WorstError(placed, mapped), 0.5 * (1 + 1e-9));

  CGlyphPath none;
  FlattenGlyph(g, CAffine2{std::numeric_limits<double>::quiet_NaN(), 0, 0, 1, 0, 0}, 0.5, none);
  EXPECT_TRUE(none.points.empty());
  FlattenGlyph(g, CAffine2{0, 0, 0, 0, 3, 4}, 0.5, none);  // all to one point
  EXPECT_EQ(none.points.size(), g.verbs.size());
}

}  // namespace
