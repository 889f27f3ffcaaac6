// ACAD_TABLE through its block, MULTILEADER and IMAGE drawn from their own data (blocks
// made at the load), XLINE and RAY read as lines without end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/pictures/EntityPictures.h"
#include "dxf_test_file.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

std::vector<const CInsert*> OfKind(const CDxf& d, CInsert::Kind kind) {
  std::vector<const CInsert*> out;
  for (std::int32_t i = 0; i < d.insertCount; ++i)
    if (d.inserts[i].kind == kind && d.inserts[i].space == 0) out.push_back(&d.inserts[i]);
  return out;
}

const CBlockDef& Block(const CDxf& d, const CInsert& r) {
  return d.blocks.at(static_cast<std::size_t>(r.blockIndex));
}

std::int32_t Count(const CBlockDef& b, DxfTableId t) { return b.end[t] - b.first[t]; }

// The fixture written by ezdxf (scripts/make_dimension_fixtures.py), read as the viewer
// reads it.
TEST(EntityPictures, TablesLeadersImagesAndUnboundedLinesOfTheFixture) {
  CDxf d;
  d.Read(std::string(SKEMLIN_TEST_DATA) + "/cad-tables.dxf");

  const auto tables = OfKind(d, CInsert::kTable);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->layer, "tables");
  ASSERT_GE(tables[0]->blockIndex, 0);
  EXPECT_EQ(Block(d, *tables[0]).name.substr(0, 2), "*T");
  EXPECT_EQ(Count(Block(d, *tables[0]), kTableLines), 6);  // the grid
  EXPECT_EQ(Count(Block(d, *tables[0]), kTableTexts), 4);  // the cells
  EXPECT_EQ(tables[1]->blockIndex, -1);                    // *T99 is missing
  EXPECT_DOUBLE_EQ(tables[1]->y, -40.0);
  bool counted = false;
  for (const auto& [name, n] : d.LoadInfo().skipped)
    if (name == "ACAD_TABLE (no block)") counted = n == 1;
  EXPECT_TRUE(counted);

  const auto leaders = OfKind(d, CInsert::kMultiLeader);
  ASSERT_EQ(leaders.size(), 2u);
  // MTEXT content: the leader (100, 0) - (110, 5), on to its landing point (110, 8.75),
  // the landing 8 along x, the arrowhead at (100, 0), the text at its place.
  const CBlockDef& text = Block(d, *leaders[0]);
  EXPECT_TRUE(text.madeAtLoad);
  ASSERT_EQ(Count(text, kTableLines), 3);
  const CLine* l = &d.lines[text.first[kTableLines]];
  EXPECT_DOUBLE_EQ(l[0].x1, 100.0);
  EXPECT_DOUBLE_EQ(l[0].y2, 5.0);
  EXPECT_DOUBLE_EQ(l[1].y2, 8.75);
  EXPECT_DOUBLE_EQ(l[2].x2, 118.0);
  ASSERT_EQ(Count(text, kTableSolids), 1);
  const CSolid& arrow = d.solids[text.first[kTableSolids]];
  EXPECT_DOUBLE_EQ(arrow.x[0], 100.0);
  EXPECT_NEAR(std::hypot(arrow.x[1] - 100.0, arrow.y[1]), std::hypot(4.0, 4.0 / 6), 1e-9);
  ASSERT_EQ(Count(text, kTableTexts), 1);
  const CText& t = d.texts[text.first[kTableTexts]];
  EXPECT_EQ(t.text, "Note A");
  EXPECT_EQ(t.kind, CText::kMText);
  EXPECT_DOUBLE_EQ(t.x, 120.0);
  EXPECT_DOUBLE_EQ(t.height, 2.5);
  // Block content: a reference to MARK, found by its block record's handle.
  const CBlockDef& mark = Block(d, *leaders[1]);
  ASSERT_EQ(Count(mark, kTableInserts), 1);
  const CInsert& content = d.inserts[mark.first[kTableInserts]];
  EXPECT_EQ(content.block, "MARK");
  EXPECT_EQ(content.space, 1);
  EXPECT_DOUBLE_EQ(content.x, 160.0);
  EXPECT_EQ(Count(mark, kTableSolids), 1);

  // The image's frame: 16 x 12, turned 30 degrees about its insertion point.
  const auto images = OfKind(d, CInsert::kImage);
  ASSERT_EQ(images.size(), 1u);
  const CBlockDef& frame = Block(d, *images[0]);
  ASSERT_EQ(Count(frame, kTableLines), 4);
  const CLine* f = &d.lines[frame.first[kTableLines]];
  EXPECT_DOUBLE_EQ(f[0].x1, 70.0);
  EXPECT_DOUBLE_EQ(f[0].y1, 30.0);
  EXPECT_NEAR(f[0].x2, 70.0 + 16 * std::cos(kPi / 6), 1e-9);
  EXPECT_NEAR(f[2].x2, 70.0 - 12 * std::sin(kPi / 6), 1e-9);
  EXPECT_NEAR(f[3].x2, 70.0, 1e-9);

  const auto xlines = OfKind(d, CInsert::kXline), rays = OfKind(d, CInsert::kRay);
  ASSERT_EQ(xlines.size(), 1u);
  ASSERT_EQ(rays.size(), 1u);
  EXPECT_DOUBLE_EQ(xlines[0]->y, 40.0);
  EXPECT_NEAR(xlines[0]->tx, std::sqrt(0.5), 1e-12);
  EXPECT_DOUBLE_EQ(rays[0]->x, 50.0);
  EXPECT_DOUBLE_EQ(rays[0]->tx, 1.0);
  EXPECT_EQ(xlines[0]->blockIndex, -1);

  // Without the kinds among those read, none of them is.
  CDxf five;
  five.kinds = CDxfKinds::FixedFive();
  five.Read(std::string(SKEMLIN_TEST_DATA) + "/cad-tables.dxf");
  EXPECT_EQ(five.insertCount, 0);
}

// What multileaders and images whose data is hostile draw: bounded pictures or none.
TEST(EntityPictures, HostileData) {
  CInsert r;
  struct ImageCase {
    double w, h, ux;
    std::size_t lines;
  } images[] = {{640, 480, 0.01, 4}, {0, 480, 0.01, 0}, {-1, 5, 1, 0},   {kNaN, 5, 1, 0},
                {1e300, 5, 1, 0},    {5, 5, kNaN, 0},   {5, 5, 1e300, 4}};
  for (const ImageCase& c : images) {
    CImageData im;
    im.ux = c.ux;
    im.vy = 0.01;
    im.w = c.w;
    im.h = c.h;
    const CPicture p = ImagePicture(r, im);
    EXPECT_EQ(p.lines.size(), c.lines) << c.w << " " << c.ux;
    for (const auto& l : p.lines)  // far, as the file says, but finite
      EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.x2) && std::isfinite(l.y2));
  }

  CMLeaderData ml;
  CMLeaderData::Leader leader;
  leader.hasLast = true;
  leader.lastX = kNaN;  // the landing point is not finite: lines stop at the vertices
  leader.doglegLength = 1e300;
  leader.lines.push_back({{0, 0, kNaN, 5, 10, 0, INFINITY, INFINITY}});
  leader.lines.push_back({{5, 5}});        // one vertex: nothing
  leader.lines.push_back({{5, 5, 5, 5}});  // no length: no line, no arrow
  ml.leaders.push_back(leader);
  ml.arrowSize = 1e300;
  ml.hasText = true;
  ml.text = "x";
  ml.textX = kNaN;
  ml.hasBlock = true;
  ml.blockHandle = 0x8B;
  ml.blockX = 1;
  ml.blockRotation = kNaN;
  const CPicture p = MLeaderPicture(ml, 0.18, [](std::uint64_t) { return 3; });
  ASSERT_EQ(p.lines.size(), 1u);
  EXPECT_DOUBLE_EQ(p.lines[0].x2, 10.0);
  ASSERT_EQ(p.arrows.size(), 1u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(std::isfinite(p.arrows[0].x[k]) && std::isfinite(p.arrows[0].y[k]));
    EXPECT_LE(std::fabs(p.arrows[0].x[k]), 1e9 + 10);
  }
  EXPECT_TRUE(p.texts.empty());       // its place is not finite
  EXPECT_TRUE(p.references.empty());  // its turn is not finite
  ml.blockRotation = 0.5;
  const CPicture q = MLeaderPicture(ml, 0.18, [](std::uint64_t h) { return h == 0x8B ? 3 : -1; });
  ASSERT_EQ(q.references.size(), 1u);
  EXPECT_EQ(q.references[0].block, 3);
  EXPECT_NEAR(q.references[0].rotation, 0.5 * 180 / kPi, 1e-12);
  ml.blockHandle = 0x99;  // no such block record
  EXPECT_TRUE(MLeaderPicture(ml, 0.18, [](std::uint64_t h) {
                return h == 0x8B ? 3 : -1;
              }).references.empty());
}

// Broken brackets, leaders past the bounds and pairs out of their parts: read without
// fault, what is left out counted as cut.
TEST(EntityPictures, MultileaderPairsOutOfOrder) {
  std::string text = "0 SECTION 2 ENTITIES 0 MULTILEADER 8 m 300 CONTEXT_DATA{ 41 2 ";
  for (int i = 0; i < 70; ++i)
    text += "302 LEADER{ 290 1 10 " + std::to_string(i) +
            " 20 1 304 LEADER_LINE{ 10 0 20 0 305 } 303 } ";
  text +=
      "304 Hi 12 1 22 2 290 1 301 } 42 3 "
      "0 MULTILEADER 300 CONTEXT_DATA{ 302 LEADER{ 304 LEADER_LINE{ 10 1 20 1 10 2 "
      "0 LINE 8 0 10 0 20 0 11 1 21 1 0 ENDSEC 0 EOF";
  CDxf d;
  LoadText(d, text);
  const auto leaders = OfKind(d, CInsert::kMultiLeader);
  ASSERT_EQ(leaders.size(), 2u);
  const CBlockDef& first = Block(d, *leaders[0]);
  EXPECT_EQ(Count(first, kTableLines), static_cast<int>(CMLeaderData::kMaxLeaders));
  EXPECT_EQ(Count(first, kTableTexts), 1);
  EXPECT_GE(d.LoadInfo().recordsCut, 1);
  // The second ends at the next entity: its one line (1, 1) - (2, 0), no landing point.
  const CBlockDef& second = Block(d, *leaders[1]);
  ASSERT_EQ(Count(second, kTableLines), 1);
  EXPECT_DOUBLE_EQ(d.lines[second.first[kTableLines]].x2, 2.0);
  EXPECT_EQ(d.lineCount - Count(first, kTableLines) - Count(second, kTableLines), 1);
}

}  // namespace
