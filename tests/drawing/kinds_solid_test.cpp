// SOLID, TRACE and LEADER read from their own pairs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/read/kinds/LeaderPairs.h"
#include "drawing/read/kinds/SolidPairs.h"
#include "kinds_pairs.h"

namespace {

using kinds_test::CPairs;

// want edits a fresh record, so a case spells out just the fields that differ from the defaults,
// and a code that should be ignored shows up as an unexpected change.
struct SolidCase {
  const char* name;
  CSolid::Kind kind;
  CPairs pairs;
  std::function<void(CSolid&)> want;
};

TEST(KindsSolid, Cases) {
  const SolidCase cases[] = {
      {"a quadrilateral", CSolid::kSolid,
       CPairs("8 S 10 0 20 0 30 0 11 4 21 0 12 0 22 3 13 4 23 3 210 0 220 0 230 1"),
       [](CSolid& s) {
         // Codes 10 to 13 fill x[0] to x[3] and 20 to 23 fill y[0] to y[3]. The coordinates left
         // at 0 here are not listed.
         s.layer = "S";
         s.x[1] = 4;
         s.y[2] = 3;
         s.x[3] = 4;
         s.y[3] = 3;
         s.hasFourth = true;
       }},
      {"a triangle: the fourth corner is the third", CSolid::kTrace,
       CPairs("10 1 20 2 11 3 21 4 12 5 22 6"),
       [](CSolid& s) {
         // With neither 13 nor 23 written the third corner (5, 6) is copied to the fourth, and
         // hasFourth stays false.
         s.x[0] = 1, s.y[0] = 2, s.x[1] = 3, s.y[1] = 4, s.x[2] = 5, s.y[2] = 6;
         s.x[3] = 5, s.y[3] = 6;
       }},
      {"13 alone is a fourth corner", CSolid::kSolid, CPairs("12 5 22 6 13 7"),
       [](CSolid& s) {
         // One coordinate is enough to make a fourth corner. Its missing y stays 0 and is not
         // taken from the third corner, whose y is 6.
         s.x[2] = 5, s.y[2] = 6, s.x[3] = 7;
         s.hasFourth = true;
       }},
      {"the first value of a code counts", CSolid::kSolid, CPairs("10 1 10 9 23 2 23 9 8 a 8 b"),
       [](CSolid& s) {
         // The second 10, 23 and 8 are dropped, so 9, 9 and b leave no trace.
         s.x[0] = 1;
         s.y[3] = 2;
         s.hasFourth = true;
         s.layer = "a";
       }},
      {"mirrored", CSolid::kTrace, CPairs("10 1 230 -1"),
       [](CSolid& s) {
         s.x[0] = 1;  // as written: the paint mirrors
         s.extrusionZ = -1;
       }},
      {"tilted", CSolid::kSolid, CPairs("210 0.5 220 0 230 -0.8"), [](CSolid&) {}},
  };
  // The tilted case expects an untouched record: 210 is 0.5, so the negative 230 does not count as
  // mirroring.
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    CSolid want;
    want.kind = c.kind;
    c.want(want);
    const auto r = kinds_test::Read<CSolidPairs, CSolid>(c.pairs, c.kind);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(r.rec.x[i], want.x[i]) << i;
      EXPECT_EQ(r.rec.y[i], want.y[i]) << i;
    }
    EXPECT_EQ(r.rec.hasFourth, want.hasFourth);
    EXPECT_EQ(r.rec.extrusionZ, want.extrusionZ);
    EXPECT_EQ(r.rec.kind, want.kind);
    EXPECT_EQ(r.rec.layer, want.layer);
    EXPECT_EQ(r.leftOut, 0);
    // The layers in these cases are one letter long and fit inside the string object, so the
    // record owns no memory outside itself.
    EXPECT_EQ(r.bytes, 0);
    EXPECT_FALSE(r.paper);
  }
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_TRUE((kinds_test::Read<CSolidPairs, CSolid>(CPairs("67 1"), CSolid::kSolid).paper));
}

kinds_test::CResult<CLeader> ReadLeader(const CPairs& p) {
  return kinds_test::Read<CLeaderPairs, CLeader>(p);
}

// A 10 starts a vertex with y 0, and a 20 fills the y of the latest one once. For 10 1, 10 2, 20
// 3, 20 4 that gives (1, 0) and (2, 3); the 4 finds the y already set and is dropped. The count in
// 76 neither adds nor removes vertices: 5 announced and 3 written gives 3.
TEST(KindsLeader, Cases) {
  struct Case {
    const char* name;
    CPairs pairs;
    std::vector<double> vx, vy;
    bool arrow;
    std::int32_t pathType;
  };
  const Case cases[] = {
      {"nothing written: an arrow, no vertices", CPairs(""), {}, {}, true, 0},
      {"vertices as written, 76 only a hint",
       CPairs("71 0 72 1 76 5 10 0 20 0 30 0 10 5 20 5 30 0 10 9 20 5 210 0 220 0 230 -1"),
       {0, 5, 9},
       {0, 5, 5},
       false,
       1},
      {"76 says fewer", CPairs("76 1 10 1 20 2 10 3 20 4"), {1, 3}, {2, 4}, true, 0},
      {"a 10 without its 20, a 20 without its 10",
       CPairs("10 1 10 2 20 3 20 4 71 1 71 0"),
       {1, 2},
       {0, 3},
       true,
       0},
      {"71 is on only as 1", CPairs("71 2"), {}, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = ReadLeader(c.pairs);
    EXPECT_EQ(r.rec.vx, c.vx);
    EXPECT_EQ(r.rec.vy, c.vy);
    EXPECT_EQ(r.rec.arrow, c.arrow);
    EXPECT_EQ(r.rec.pathType, c.pathType);
    EXPECT_EQ(r.rec.extrusionZ, 1.0);  // drawing coordinates
    EXPECT_EQ(r.leftOut, 0);
  }
  const auto r = ReadLeader(CPairs("8 Lead 67 1"));
  EXPECT_EQ(r.rec.layer, "Lead");
  EXPECT_TRUE(r.paper);
}

// At most 1 << 20 vertices: the rest are counted, and the y of one left out never moves
// the last one kept.
TEST(KindsLeader, Cap) {
  CLeader rec;
  CLeaderPairs c(rec);
  const std::size_t n = CLeaderPairs::kMaxVertices + 3;
  for (std::size_t i = 0; i < n; ++i) {
    // The y is one more than the x, so a y stored at the wrong vertex shows. The last vertex kept
    // has x 1048575 and y 1048576; had a dropped vertex's 20 still been applied, that y would be
    // larger.
    const std::string x = std::to_string(i), y = std::to_string(i + 1);
    c.Take(kinds_test::Pair("10", x));
    c.Take(kinds_test::Pair("20", y));
  }
  c.End();
  ASSERT_EQ(rec.vx.size(), CLeaderPairs::kMaxVertices);
  ASSERT_EQ(rec.vy.size(), CLeaderPairs::kMaxVertices);
  EXPECT_EQ(rec.vx.back(), static_cast<double>(CLeaderPairs::kMaxVertices - 1));
  EXPECT_EQ(rec.vy.back(), static_cast<double>(CLeaderPairs::kMaxVertices));
  // Counts vertices and not pairs: the three extra ones came as six pairs.
  EXPECT_EQ(c.LeftOut(), 3);
  EXPECT_GE(c.Bytes(), static_cast<std::int64_t>(2 * 8 * CLeaderPairs::kMaxVertices));
  // Two lists of 8-byte doubles and at most 64 bytes more, so the lists may hold hardly any spare
  // capacity once they are full.
  EXPECT_LE(c.Bytes(), static_cast<std::int64_t>(2 * 8 * CLeaderPairs::kMaxVertices) + 64);
}

}  // namespace
