// INSERT and DIMENSION read from their own pairs.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "drawing/read/kinds/InsertPairs.h"
#include "kinds_pairs.h"

namespace {

using kinds_test::CPairs;

// The kind goes to the reader's constructor because the same codes mean different things for an
// INSERT and a DIMENSION.
kinds_test::CResult<CInsert> ReadInsert(const CPairs& p, CInsert::Kind kind) {
  return kinds_test::Read<CInsertPairs, CInsert>(p, kind);
}

// Compares field by field without stopping, so one run reports every field that differs.
void ExpectSame(const CInsert& got, const CInsert& want) {
  EXPECT_EQ(got.block, want.block);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.sx, want.sx);
  EXPECT_EQ(got.sy, want.sy);
  EXPECT_EQ(got.rotation, want.rotation);
  EXPECT_EQ(got.cols, want.cols);
  EXPECT_EQ(got.rows, want.rows);
  EXPECT_EQ(got.colSpacing, want.colSpacing);
  EXPECT_EQ(got.rowSpacing, want.rowSpacing);
  EXPECT_EQ(got.extrusionZ, want.extrusionZ);
  EXPECT_EQ(got.tx, want.tx);
  EXPECT_EQ(got.ty, want.ty);
  EXPECT_EQ(got.blockIndex, -1);  // the caller's
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.dimType, want.dimType);
  EXPECT_EQ(got.layer, want.layer);
}

// want edits a default record, so a row names only the fields its pairs change, and all others
// must keep their defaults.
struct Case {
  const char* name;
  CInsert::Kind kind;
  CPairs pairs;
  bool attribs;
  std::function<void(CInsert&)> want;
};

TEST(KindsInsert, Cases) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  // Code 70 is the column count of an INSERT but the type of a DIMENSION, where only the low byte
  // stays: 300 becomes 44. The text middle in 11 and 21 is read for a DIMENSION alone, which in
  // turn ignores scale, rotation, grid, 66 and extrusion. Counts are clamped at both ends: -5 rows
  // become 1, and 99999999999 becomes 2147483647.
  const Case cases[] = {
      {"nothing written", CInsert::kReference, CPairs(""), false, [](CInsert&) {}},
      {"every code of an INSERT", CInsert::kReference,
       CPairs("66 1 2 Bolt 8 Parts 10 1 20 2 30 3 41 2 42 -3 43 4 50 45 70 3 71 4 44 10 45 20 "
              "210 0 220 0 230 -1"),
       true,
       [](CInsert& i) {
         i.block = "Bolt";
         i.layer = "Parts";
         i.x = 1;
         i.y = 2;
         i.sx = 2;
         i.sy = -3;
         i.rotation = 45;
         i.cols = 3;
         i.rows = 4;
         i.colSpacing = 10;
         i.rowSpacing = 20;
         i.extrusionZ = -1;
       }},
      {"the first value of a code counts", CInsert::kReference,
       CPairs("2 A 2 B 10 1 10 2 41 5 41 6 70 2 70 9 66 0 66 1"), false,
       [](CInsert& i) {
         i.block = "A";
         i.x = 1;
         i.sx = 5;
         i.cols = 2;
       }},
      {"columns and rows below 1 are 1", CInsert::kReference, CPairs("70 0 71 -5"), false,
       [](CInsert&) {}},
      {"huge counts are kept", CInsert::kReference, CPairs("70 2147483647 71 99999999999"), false,
       [&](CInsert& i) {
         i.cols = kMax;
         i.rows = kMax;
       }},
      {"an INSERT has no text middle or type; 66 is on only as 1", CInsert::kReference,
       CPairs("11 5 21 6 66 2"), false, [](CInsert&) {}},
      {"DIMENSION: its block, points and type; never mirrored", CInsert::kDimension,
       CPairs("2 *D1 8 Dims 10 1 20 2 11 3 21 4 70 33 41 5 42 6 50 30 71 5 44 1 45 2 66 1 "
              "210 0 220 0 230 -1"),
       false,
       [](CInsert& i) {
         i.block = "*D1";
         i.layer = "Dims";
         i.x = 1;
         i.y = 2;
         i.tx = 3;
         i.ty = 4;
         i.dimType = 33;
       }},
      {"a dimension type keeps its byte", CInsert::kDimension, CPairs("70 300"), false,
       [](CInsert& i) { i.dimType = 300 & 0xFF; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CInsert want;
    // Set before the row's own changes, since ExpectSame compares the kind as well.
    want.kind = c.kind;
    c.want(want);
    const auto r = ReadInsert(c.pairs, c.kind);
    ExpectSame(r.rec, want);
    EXPECT_EQ(r.attribs, c.attribs);
    EXPECT_EQ(r.leftOut, 0);
    EXPECT_FALSE(r.paper);
  }
}

TEST(KindsInsert, PaperSpaceAndBytes) {
  EXPECT_TRUE(ReadInsert(CPairs("67 1"), CInsert::kReference).paper);
  EXPECT_TRUE(ReadInsert(CPairs("67 1"), CInsert::kDimension).paper);
  // The first 67 decides, so a later 1 doesn't move the entity to paper space.
  EXPECT_FALSE(ReadInsert(CPairs("67 0 67 1"), CInsert::kReference).paper);
  EXPECT_EQ(ReadInsert(CPairs("2 Short"), CInsert::kReference).bytes, 0);
  // Both texts are too long for a string's inner buffer, so their memory must be counted. The
  // layer is cut from 300 to 255 characters while the block name stays whole.
  const auto r = ReadInsert(CPairs{{"2", std::string(500, 'b')}, {"8", std::string(300, 'l')}},
                            CInsert::kReference);
  EXPECT_EQ(r.rec.layer.size(), 255u);
  // The 2 stands for the terminating zero of each string, so the count must lie between 757 and
  // 1514 bytes.
  EXPECT_GE(r.bytes, 500 + 255 + 2);
  EXPECT_LE(r.bytes, 2 * (500 + 255 + 2));
}

}  // namespace
