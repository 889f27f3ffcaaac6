// A block definition's head (BLOCK) and a text style (STYLE) read from their own pairs.
#include <gtest/gtest.h>

#include "drawing/read/kinds/BlockPairs.h"
#include "drawing/read/kinds/StylePairs.h"
#include "kinds_pairs.h"

namespace {

using kinds_test::CPairs;

// The name comes from 2, and from 3 when 2 is missing or empty. The order in the file does not
// matter: 3 Three followed by 2 Two gives Two, so a 3 may not settle the name before the 2 has had
// its chance.
TEST(KindsBlock, Cases) {
  struct Case {
    const char* name;
    CPairs pairs;
    const char* block;
    double baseX, baseY;
    std::int32_t flags;
    bool paper;
  };
  const Case cases[] = {
      {"every code", CPairs("8 0 2 Bolt 70 2 10 5 20 -6 30 1 3 Bolt 1 xref.dwg 4 about"), "Bolt", 5,
       -6, 2, false},
      {"3 when 2 is not written", CPairs("3 Nut 10 1"), "Nut", 1, 0, 0, false},
      {"3 when 2 is empty", CPairs{{"2", ""}, {"3", "Nut"}}, "Nut", 0, 0, 0, false},
      {"2 before or after 3", CPairs("3 Three 2 Two"), "Two", 0, 0, 0, false},
      {"the first value counts", CPairs("2 A 2 B 70 1 70 4 10 1 10 2 3 C 3 D"), "A", 1, 0, 1,
       false},
      {"nothing written", CPairs(""), "", 0, 0, 0, false},
      {"paper space", CPairs("67 1 2 *Paper_Space"), "*Paper_Space", 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The 30, 1 and 4 of the first case have no field to be compared with; they must simply not
    // disturb the name, the base point or the flags.
    const auto r = kinds_test::Read<CBlockPairs, CBlockDef>(c.pairs);
    EXPECT_EQ(r.rec.name, c.block);
    EXPECT_EQ(r.rec.baseX, c.baseX);
    EXPECT_EQ(r.rec.baseY, c.baseY);
    EXPECT_EQ(r.rec.flags, c.flags);
    EXPECT_EQ(r.paper, c.paper);
    for (int t = 0; t < kTableCount; ++t) EXPECT_EQ(r.rec.first[t], 0);  // the caller's
    // These names, *Paper_Space with 12 characters being the longest, fit inside the string
    // object.
    EXPECT_EQ(r.bytes, 0);
  }
  const auto r = kinds_test::Read<CBlockPairs, CBlockDef>(CPairs{{"3", std::string(100, 'n')}});
  EXPECT_EQ(r.rec.name, std::string(100, 'n'));
  // A name of 100 characters needs memory of its own, 101 bytes with its terminator, and it has to
  // be counted although it came through 3.
  EXPECT_GE(r.bytes, 101);
}

// A style with nothing but a name has width factor 1, and 0 or an empty string in the other
// fields. The big font in 4 is ignored even when no 3 gives a font, so font stays empty there.
TEST(KindsStyle, Cases) {
  struct Case {
    const char* name;
    CPairs pairs;
    const char* style;
    const char* font;
    double fixedHeight, widthFactor, oblique;
    std::int32_t generation;
  };
  const Case cases[] = {
      {"every code", CPairs("2 Notes 70 0 40 2.5 41 0.8 50 15 71 2 42 2.5 3 romans.shx 4 big.shx"),
       "Notes", "romans.shx", 2.5, 0.8, 15, 2},
      {"defaults", CPairs("2 STANDARD"), "STANDARD", "", 0, 1, 0, 0},
      {"the first value counts", CPairs("2 A 2 B 3 a.ttf 3 b.ttf 40 1 40 2 41 3 41 4"), "A",
       "a.ttf", 1, 3, 0, 0},
      {"the big font is not the font", CPairs("4 big.shx"), "", "", 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Repeated codes keep their first value here as well: 40 1 40 2 gives a fixed height of 1, and
    // 41 3 41 4 a width factor of 3.
    const auto r = kinds_test::Read<CStylePairs, CTextStyle>(c.pairs);
    EXPECT_EQ(r.rec.name, c.style);
    EXPECT_EQ(r.rec.font, c.font);
    EXPECT_EQ(r.rec.fixedHeight, c.fixedHeight);
    EXPECT_EQ(r.rec.widthFactor, c.widthFactor);
    EXPECT_EQ(r.rec.oblique, c.oblique);
    EXPECT_EQ(r.rec.generation, c.generation);
    EXPECT_FALSE(r.paper);
    EXPECT_EQ(r.leftOut, 0);
  }
}

}  // namespace
