// Random pairs into every entity reader: whatever the codes and values, the records stay
// within their caps and consistent, and what they own stays in proportion to the input.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "drawing/read/kinds/BlockPairs.h"
#include "drawing/read/kinds/HatchPairs.h"
#include "drawing/read/kinds/InsertPairs.h"
#include "drawing/read/kinds/LeaderPairs.h"
#include "drawing/read/kinds/SolidPairs.h"
#include "drawing/read/kinds/StylePairs.h"
#include "drawing/read/kinds/TextPairs.h"
#include "kinds_pairs.h"

namespace {

// Every code the readers know, some they do not, and codes the reader keys as no code.
const std::vector<std::string> kCodes = {
    "1",   "2",    "3",    "4",   "5",   "7",   "8",       "10",  "11",  "12",  "13",  "20",
    "21",  "22",   "23",   "30",  "40",  "41",  "42",      "43",  "44",  "45",  "46",  "47",
    "49",  "50",   "51",   "52",  "53",  "62",  "63",      "66",  "67",  "70",  "71",  "72",
    "73",  "74",   "75",   "76",  "77",  "78",  "79",      "91",  "92",  "93",  "94",  "95",
    "96",  "97",   "98",   "100", "210", "220", "230",     "330", "421", "450", "453", "470",
    "999", "1001", "1010", "010", "",    "-1",  "12345678"};
// The codes that build a hatch's paths, drawn more often for a hatch.
const std::vector<std::string> kHatchCodes = {
    "92", "72", "72", "72", "72", "10", "20", "10", "20", "11", "21", "40", "42", "50",
    "51", "73", "74", "93", "94", "95", "96", "97", "10", "20", "40", "42", "11", "21"};

// Draws codes and values from one seeded engine. Code hands out references into the constant
// tables, but Value returns a reference to m_v, which the next call overwrites, so a pair built on
// it must be consumed before another value is drawn.
class CRandomPairs {
 public:
  explicit CRandomPairs(std::uint64_t seed) : m_rng(seed) {}

  // Yields 0 to n - 1. The modulo needs n above zero; callers pass constants, table sizes or a
  // draw limit of 40 or 400.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(m_rng() % n); }

  const std::string& Code(bool hatch) {
    // For a hatch, nine draws in ten come from the path codes; the rest go to the full table so
    // that foreign codes still interrupt a path. For other entities the short-circuit skips the
    // extra draw.
    if (hatch && Below(10) != 0) return kHatchCodes[Below(kHatchCodes.size())];
    return kCodes[Below(kCodes.size())];
  }

  // A value: mostly small numbers (the counts and types a reader acts on), sometimes
  // decimals, words, the edges of the number ranges, long digits or long texts.
  const std::string& Value() {
    // One draw out of 1000 picks the band: 45% small integers, 35% decimals, 19% odd spellings,
    // 0.5% short words, 0.4% long digits and 0.1% long texts. The costly values stay rare enough
    // for 100000 entities.
    const std::size_t k = Below(1000);
    if (k < 450) {
      // Gives -1 to 6. The cast comes before the subtraction because 0 - 1 in std::size_t would
      // wrap to a huge number.
      m_v = std::to_string(static_cast<int>(Below(8)) - 1);
    } else if (k < 800) {
      m_v = std::to_string(std::uniform_real_distribution<double>(-1e3, 1e3)(m_rng));
    } else if (k < 990) {
      static const char* const kOdd[] = {
          "NaN", "inf", "1e999", "-1e999", "1e-400", "2147483647", "-2147483648", "99999999999",
          "",    "abc", "-",     "1.5e",   "0x10",   " 3 ",        "-0"};
      m_v = kOdd[Below(std::size(kOdd))];
    } else if (k < 995) {
      // Runs of 1 to 300 equal letters fall on both sides of the 255 bytes a layer may keep.
      m_v.assign(1 + Below(300), static_cast<char>('a' + Below(26)));
    } else if (k < 999) {
      // Far more digits than a double can hold, so as a number this overflows.
      m_v = kinds_test::Digits(10000);
    } else {
      m_v.assign(Below(65536) + 1, 'm');
    }
    return m_v;
  }

 private:
  std::mt19937_64 m_rng;
  std::string m_v;
};

// Feeds up to `pairs` random pairs, returns the bytes of their texts.
template <class Consumer>
std::int64_t FeedRandom(Consumer& c, CRandomPairs& rnd, std::size_t pairs, bool hatch) {
  // Counts two bytes per pair on top of the texts, as CPairs::TextBytes does, so even an empty
  // code with an empty value adds to the input.
  std::int64_t bytes = 0;
  // With pairs at 0 the loop is skipped and End still runs, which checks a record that got no
  // pairs at all.
  for (std::size_t i = 0; i < pairs; ++i) {
    const std::string& code = rnd.Code(hatch);
    const std::string& value = rnd.Value();
    bytes += static_cast<std::int64_t>(code.size() + value.size() + 2);
    c.Take(kinds_test::Pair(code, value));
  }
  c.End();
  return bytes;
}

// What a record owns stays in proportion to what it read.
void ExpectBounded(std::int64_t owned, std::int64_t input) {
  // Allows 64 owned bytes per input byte plus 1 KiB of slack. A pair "10", "1" counts 2 + 1 + 2 =
  // 5 bytes and so permits 320 more; an entity without pairs may own 1024.
  EXPECT_GE(owned, 0);
  EXPECT_LE(owned, 64 * input + 1024);
}

// Holds for all three text kinds the test feeds. The style may not be empty even when the pairs
// give an empty one, and the extrusion ends as exactly 1 or -1, whatever 210, 220 and 230 said.
void Check(const CText& t, const CTextPairs& c, std::int64_t input) {
  EXPECT_LE(t.text.size(), CTextPairs::kMaxMText);
  EXPECT_LE(t.layer.size(), 255u);
  EXPECT_FALSE(t.style.empty());
  EXPECT_TRUE(t.extrusionZ == 1.0 || t.extrusionZ == -1.0);
  // A text of up to 15 bytes fits inside the string object and need not be reported, so only
  // longer ones set a lower bound.
  EXPECT_GE(c.Bytes(), static_cast<std::int64_t>(t.text.size() > 15 ? t.text.size() : 0));
  EXPECT_GE(c.LeftOut(), 0);
  ExpectBounded(c.Bytes(), input);
}

// Checks what code walking a hatch relies on: coordinate arrays of equal length, one kind of
// content per path, and totals within the caps.
void Check(const CHatch& h, const CHatchPairs& c, std::int64_t input) {
  EXPECT_LE(h.paths.size(), CHatchPairs::kMaxPaths);
  EXPECT_LE(h.layer.size(), 255u);
  EXPECT_TRUE(h.extrusionZ == 1.0 || h.extrusionZ == -1.0);
  std::int64_t items = 0, payload = 0;
  for (const CHatchPath& p : h.paths) {
    // Bit 2 of the flags decides the kind of path: flags 3 make a polyline, flags 5 do not.
    EXPECT_EQ(p.isPolyline, (p.flags & 2) != 0);
    EXPECT_EQ(p.vx.size(), p.vy.size());
    // Bulges are absent altogether or there is one for each vertex, so a vertex index is valid in
    // both arrays.
    EXPECT_TRUE(p.bulges.empty() || p.bulges.size() == p.vx.size());
    EXPECT_TRUE(p.isPolyline ? p.edges.empty() : p.vx.empty());
    items += static_cast<std::int64_t>(p.vx.size() + p.edges.size());
    // A lower bound on the owned memory: 4 vertices with bulges need 16 * 4 + 8 * 4 = 96 bytes.
    // The spline arrays inside the edges are left out of the sum.
    payload += static_cast<std::int64_t>(16 * p.vx.size() + 8 * p.bulges.size() +
                                         sizeof(CHatchEdge) * p.edges.size());
    for (const CHatchEdge& e : p.edges) {
      EXPECT_GE(e.type, CHatchEdge::kLine);
      EXPECT_LE(e.type, CHatchEdge::kSpline);
      EXPECT_EQ(e.ctrlX.size(), e.ctrlY.size());
      EXPECT_EQ(e.fitX.size(), e.fitY.size());
      // ctrlY and fitY need no entry here because their sizes were just compared with ctrlX and
      // fitX.
      for (const auto* v : {&e.knots, &e.ctrlX, &e.weights, &e.fitX})
        EXPECT_LE(v->size(), CHatchPairs::kMaxSplineValues);
      if (e.type != CHatchEdge::kSpline) {
        EXPECT_TRUE(e.knots.empty() && e.ctrlX.empty() && e.weights.empty() && e.fitX.empty());
      }
    }
  }
  // The cap covers vertices and edges of all paths together, not each path alone.
  EXPECT_LE(items, CHatchPairs::kMaxItems);
  EXPECT_GE(c.Bytes(), payload);
  EXPECT_GE(c.LeftOut(), 0);
  ExpectBounded(c.Bytes(), input);
}

TEST(KindsRandom, PairsNeverBreakARecord) {
  // The fixed seed makes a failing entity come up again on the next run of the same build.
  CRandomPairs rnd(20261222);
  constexpr int kEntities = 100000;
  std::int64_t paths = 0, edges = 0, left = 0;
  for (int i = 0; i < kEntities; ++i) {
    // One entity in ten may have up to 399 pairs, the others up to 39; zero is possible in both.
    const std::size_t n = rnd.Below(rnd.Below(10) == 0 ? 400 : 40);
    switch (i % 11) {
      case 0:
      case 1:
      case 2: {
        const CText::Kind kind = i % 11 == 0   ? CText::kText
                                 : i % 11 == 1 ? CText::kAttrib
                                               : CText::kMText;
        CText t;
        CTextPairs c(t, kind);
        const std::int64_t input = FeedRandom(c, rnd, n, false);
        Check(t, c, input);
        left += c.LeftOut();
        break;
      }
      case 3:
      case 4: {
        CInsert r;
        CInsertPairs c(r, i % 11 == 3 ? CInsert::kReference : CInsert::kDimension);
        const std::int64_t input = FeedRandom(c, rnd, n, false);
        EXPECT_GE(r.cols, 1);
        EXPECT_GE(r.rows, 1);
        // Only a reference can come out mirrored; a dimension keeps 1.0 even when its pairs hold a
        // negative 230.
        EXPECT_TRUE(r.extrusionZ == 1.0 || (r.extrusionZ == -1.0 && r.kind == CInsert::kReference));
        EXPECT_FALSE(r.kind == CInsert::kDimension && c.AttribsFollow());
        ExpectBounded(c.Bytes(), input);
        break;
      }
      case 5:
      case 6: {
        CHatch h;
        CHatchPairs c(h);
        // Hatches get four times the pairs, since a path only takes shape after a run of fitting
        // codes.
        const std::int64_t input = FeedRandom(c, rnd, n * 4, true);
        Check(h, c, input);
        paths += static_cast<std::int64_t>(h.paths.size());
        for (const CHatchPath& p : h.paths) edges += static_cast<std::int64_t>(p.edges.size());
        left += c.LeftOut();
        break;
      }
      case 7: {
        CSolid s;
        // Entities 7, 18, 29 and so on land here, and 11 being odd, their parity alternates: 7 is
        // a solid, 18 a trace.
        CSolidPairs c(s, i % 2 ? CSolid::kSolid : CSolid::kTrace);
        const std::int64_t input = FeedRandom(c, rnd, n, false);
        // Without a fourth corner of its own, the record repeats the third one there.
        EXPECT_TRUE(s.hasFourth || (s.x[3] == s.x[2] && s.y[3] == s.y[2]));
        ExpectBounded(c.Bytes(), input);
        break;
      }
      case 8: {
        CLeader l;
        CLeaderPairs c(l);
        const std::int64_t input = FeedRandom(c, rnd, n, false);
        EXPECT_EQ(l.vx.size(), l.vy.size());
        EXPECT_EQ(l.extrusionZ, 1.0);
        ExpectBounded(c.Bytes(), input);
        break;
      }
      case 9: {
        CBlockDef b;
        CBlockPairs c(b);
        ExpectBounded(c.Bytes(), FeedRandom(c, rnd, n, false));
        break;
      }
      default: {
        CTextStyle s;
        CStylePairs c(s);
        ExpectBounded(c.Bytes(), FeedRandom(c, rnd, n, false));
        break;
      }
    }
    // Stops at the first entity with a failure and names its index, instead of repeating the same
    // failure for thousands more.
    if (testing::Test::HasFailure()) {
      ADD_FAILURE() << "entity " << i;
      break;
    }
  }
  // The random hatches reached the paths and edges at all.
  EXPECT_GT(paths, 10000);
  EXPECT_GT(edges, 10000);
  // Summed over texts and hatches only; a zero would mean that no run ever reached the code that
  // leaves things out.
  EXPECT_GT(left, 0);
}

}  // namespace
