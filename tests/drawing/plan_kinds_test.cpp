// The kinds drawn in plan view that are no 2-D curves: ATTDEF, 3-D polylines, polygon
// and polyface meshes, 3DFACE, HELIX and the two dimension kinds; what they read into,
// and what bad meshes give.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/read/kinds/MeshFaces.h"
#include "dxf_test_file.h"
#include "view/outline/Solids.h"

namespace {

using Skipped = std::vector<std::pair<std::string, std::int64_t>>;

TEST(PlanKinds, Fixture) {
  CDxf d;
  d.Read(std::string(SKEMLIN_TEST_DATA) + "/plan-kinds.dxf");
  ASSERT_EQ(d.opened, 1);
  EXPECT_TRUE(d.LoadInfo().skipped.empty());

  // The 3-D polyline: its x and y; then the MLINEs' elements and caps.
  ASSERT_EQ(d.polyline2dCount, 1 + 5 + 3 + 5 + 4);
  EXPECT_EQ(d.polylines2d[0].flags, 8);
  ASSERT_EQ(d.polylines2d[0].vertexCount, 3);
  EXPECT_EQ(d.polylines2d[0].vx[1], 10.0);
  EXPECT_EQ(d.polylines2d[0].vy[1], -15.0);

  // MLINEs of WALL (0.5, -0.5, 0): justified top at scale 2, the elements lie 0, 2 and 1
  // below the path, their distance kept at the corner; square caps join the outermost.
  struct Want {
    BYTE source;
    std::int32_t flags;
    std::vector<double> vx, vy;
  };
  const double r2 = 2.0 * std::sqrt(2.0);
  const std::vector<Want> mlines = {
      {1, 0, {0, 10, 10}, {30, 30, 40}},
      {1, 0, {0, 12, 12}, {28, 28, 40}},
      {1, 0, {0, 11, 11}, {29, 29, 40}},
      {2, 0, {0, 0}, {28, 30}},
      {2, 0, {12, 10}, {40, 40}},
      // Justified bottom and closed: every element closes, at 2, 0 and 1 inside; no caps.
      {1, 1, {22 + r2, 28, 28}, {32, 32, 38 - r2}},
      {1, 1, {20, 30, 30}, {30, 30, 40}},
      {1, 1, {21 + r2 / 2, 29, 29}, {31, 31, 39 - r2 / 2}},
      // Its style not in the file: its own parameters give the same elements, no caps.
      {1, 0, {40, 50, 50}, {30, 30, 40}},
      {1, 0, {40, 52, 52}, {28, 28, 40}},
      {1, 0, {40, 51, 51}, {29, 29, 40}},
      {2, 0, {}, {}},
      {2, 0, {}, {}},
      // Standard: 0.5 and -0.5, justified top, no caps.
      {1, 0, {70, 80}, {30, 30}},
      {1, 0, {70, 80}, {29, 29}},
      {2, 0, {}, {}},
      {2, 0, {}, {}},
  };
  for (std::size_t m = 0; m < mlines.size(); ++m) {
    SCOPED_TRACE(m);
    const CPolyline2D& r = d.polylines2d[1 + m];
    const Want& w = mlines[m];
    EXPECT_EQ(r.source, w.source);
    EXPECT_EQ(r.flags, w.flags);
    ASSERT_EQ(r.vertexCount, static_cast<std::int32_t>(w.vx.size()));
    for (std::int32_t i = 0; i < r.vertexCount; ++i) {
      EXPECT_NEAR(r.vx[i], w.vx[i], 1e-9) << i;
      EXPECT_NEAR(r.vy[i], w.vy[i], 1e-9) << i;
    }
  }

  // The faces: 2 x 4 of the 3 x 4 mesh closed in N, the polyface's two, the 3DFACE.
  std::vector<const CSolid*> mesh, faces3d;
  for (std::int32_t i = 0; i < d.solidCount; ++i) {
    if (d.solids[i].kind == CSolid::kMeshFace) mesh.push_back(&d.solids[i]);
    if (d.solids[i].kind == CSolid::k3dFace) faces3d.push_back(&d.solids[i]);
  }
  ASSERT_EQ(mesh.size(), 8u + 2u);
  // The quad that closes the first row runs from its last column back to its first.
  EXPECT_EQ(mesh[3]->x[0], 3.0);
  EXPECT_EQ(mesh[3]->x[1], 0.0);
  EXPECT_EQ(mesh[3]->y[2], -39.0);
  EXPECT_EQ(mesh[8]->hidden, 0);
  EXPECT_EQ(mesh[9]->hidden, 1);  // the polyface's edge from a negative index
  EXPECT_EQ(mesh[9]->x[0], 32.0);
  ASSERT_EQ(faces3d.size(), 1u);
  EXPECT_EQ(faces3d[0]->hidden, 2);
  EXPECT_EQ(faces3d[0]->x[2], 44.0);
  EXPECT_EQ(faces3d[0]->extrusionZ, 1.0);

  // The ATTDEFs: the model-space tag; in block B the constant one shows its value, the
  // other one nothing (its reference's ATTRIB says "given").
  const CText *tag = nullptr, *constant = nullptr, *variable = nullptr, *given = nullptr;
  for (std::int32_t i = 0; i < d.textCount; ++i) {
    const CText& t = d.texts[i];
    if (t.kind == CText::kAttdef && t.text == "TAG1") tag = &t;
    if (t.kind == CText::kAttdef && t.text == "C") constant = &t;
    if (t.kind == CText::kAttdef && t.text == "VAR") variable = &t;
    if (t.kind == CText::kAttrib) given = &t;
  }
  ASSERT_TRUE(tag && constant && variable && given);
  EXPECT_EQ(tag->space, 0);
  EXPECT_FALSE(tag->Hidden());
  EXPECT_EQ(tag->Shown(), "TAG1");
  EXPECT_EQ(tag->height, 2.5);
  EXPECT_EQ(tag->halign, 1);
  EXPECT_EQ(constant->space, 1);
  EXPECT_FALSE(constant->Hidden());
  EXPECT_EQ(constant->Shown(), "CONST");
  EXPECT_EQ(variable->space, 1);
  EXPECT_TRUE(variable->Hidden());
  EXPECT_EQ(given->text, "given");

  // The helix is its spline, without its own axis, radius and turns.
  ASSERT_EQ(d.splineCount, 1);
  EXPECT_EQ(d.splines[0].helix, 1);
  ASSERT_EQ(d.splineControls.size(), 1u);
  const CSplineControl& c = d.splineControls[0];
  EXPECT_EQ(c.degree, 3);
  EXPECT_EQ(c.knots.size(), c.ctrlX.size() + 4);
  EXPECT_EQ(c.weights.size(), 0u);
  for (std::size_t i = 0; i < c.ctrlX.size(); ++i) EXPECT_NEAR(c.ctrlX[i], 80.0, 6.0) << i;

  // The arc dimension, drawn through its own block.
  std::int32_t arcDims = 0;
  for (std::int32_t i = 0; i < d.insertCount; ++i) {
    const CInsert& r = d.inserts[i];
    if (r.kind != CInsert::kArcDimension) continue;
    ++arcDims;
    EXPECT_TRUE(r.IsDimension());
    ASSERT_GE(r.blockIndex, 0);
    EXPECT_EQ(d.blocks[r.blockIndex].name.substr(0, 2), "*D");
  }
  EXPECT_EQ(arcDims, 1);
}

// Meshes that do not hold what they say, faces out of range, and the dimension kind that
// ezdxf does not write, each in a few lines of DXF.
TEST(PlanKinds, BadMeshesAndFaces) {
  auto vertex = [](int x, int y, int flags) {
    return "0 VERTEX 10 " + std::to_string(x) + " 20 " + std::to_string(y) + " 70 " +
           std::to_string(flags) + " ";
  };
  auto face = [](const std::string& indices) { return "0 VERTEX 70 128 " + indices + " "; };
  struct Case {
    const char* name;
    std::string text;
    std::int32_t faces;
    Skipped skipped;
  };
  const std::string four =
      vertex(0, 0, 64) + vertex(1, 0, 64) + vertex(0, 1, 64) + vertex(1, 1, 64);
  const std::string positions = vertex(0, 0, 192) + vertex(4, 0, 192) + vertex(4, 4, 192);
  const std::vector<Case> cases = {
      {"a 2 x 2 mesh", "0 POLYLINE 70 16 71 2 72 2 " + four + "0 SEQEND", 1, {}},
      {"M x N says 9, 4 given",
       "0 POLYLINE 70 16 71 3 72 3 " + four + "0 SEQEND",
       0,
       {{"POLYLINE (mesh, bad size)", 1}}},
      {"M 0",
       "0 POLYLINE 70 16 71 0 72 4 " + four + "0 SEQEND",
       0,
       {{"POLYLINE (mesh, bad size)", 1}}},
      {"N 10^9",
       "0 POLYLINE 70 16 71 1 72 1000000000 " + four + "0 SEQEND",
       0,
       {{"POLYLINE (mesh, bad size)", 1}}},
      {"one row: its segments", "0 POLYLINE 70 16 71 1 72 4 " + four + "0 SEQEND", 3, {}},
      {"one row closed", "0 POLYLINE 70 48 71 1 72 4 " + four + "0 SEQEND", 4, {}},
      {"polyface: a triangle", "0 POLYLINE 70 64 " + positions + face("71 1 72 2 73 3"), 1, {}},
      {"polyface: indices past the positions, 0 first, one corner",
       "0 POLYLINE 70 64 " + positions + face("71 1 72 2 73 4") + face("71 0 72 1 73 2") +
           face("71 -3") + face("71 1 72 -1000000000") + "0 SEQEND",
       0,
       {}},
      {"polyface: a face before its positions",
       "0 POLYLINE 70 64 " + face("71 1 72 2") + positions + "0 SEQEND",
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Auto}) {
      CDxf d;
      LoadText(d, c.text, p);
      EXPECT_EQ(d.solidCount, c.faces);
      EXPECT_EQ(d.LoadInfo().pass1Solids, c.faces);
      EXPECT_EQ(d.polyline2dCount, 0);
      EXPECT_EQ(d.LoadInfo().skipped, c.skipped);
    }
  }

  // MLINEs: a count of elements past the format's 16, or below 0; no vertices; a style
  // of another element count (its own parameters then); caps suppressed at the start.
  const std::string style =
      "0 MLINESTYLE 5 A1 2 TWO 70 272 71 2 49 1 49 -1 "
      "0 MLINESTYLE 5 A2 2 ONE 70 272 71 1 49 3 ";
  auto mline = [](const char* head) {
    return std::string("0 MLINE ") + head +
           " 11 0 21 0 12 1 22 0 13 0 23 1 74 1 41 7 74 1 41 -7 "
           "11 10 21 0 12 1 22 0 13 0 23 1 74 1 41 7 74 1 41 -7 ";
  };
  struct MCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, std::int32_t>> records;  // source, vertices
  };
  const std::vector<MCase> mcases = {
      {"two elements, both caps",
       mline("2 TWO 340 A1 40 1 70 1 71 1 73 2") + style,
       {{1, 2}, {1, 2}, {2, 2}, {2, 2}}},
      {"start cap suppressed",
       mline("2 TWO 40 1 70 1 71 5 73 2") + style,
       {{1, 2}, {1, 2}, {2, 0}, {2, 2}}},
      {"73 past 16: 16 elements", mline("2 TWO 73 1000") + style,
       [] {
         std::vector<std::pair<int, std::int32_t>> r(16, {1, 2});
         r.insert(r.end(), {{2, 2}, {2, 2}});
         return r;
       }()},
      {"73 below 0: nothing", mline("2 TWO 73 -4") + style, {}},
      {"no vertices", "0 MLINE 2 TWO 73 2 71 0 " + style, {{1, 0}, {1, 0}, {2, 0}, {2, 0}}},
      {"a style of one element: the MLINE's own",
       mline("2 ONE 340 A2 40 1 70 1 73 2") + style,
       {{1, 2}, {1, 2}, {2, 2}, {2, 2}}},
  };
  for (const MCase& c : mcases) {
    SCOPED_TRACE(c.name);
    for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Auto}) {
      CDxf m;
      LoadText(m, c.text, p);
      EXPECT_EQ(m.LoadInfo().pass1Polylines2d, static_cast<std::int64_t>(c.records.size()));
      ASSERT_EQ(m.polyline2dCount, static_cast<std::int32_t>(c.records.size()));
      for (std::size_t i = 0; i < c.records.size(); ++i) {
        EXPECT_EQ(m.polylines2d[i].source, c.records[i].first) << i;
        EXPECT_EQ(m.polylines2d[i].vertexCount, c.records[i].second) << i;
      }
    }
  }
  {
    // The element lines: by the style (offsets 1, -1, justified zero) or by the MLINE's
    // own 41 (7, -7) where the style does not fit.
    CDxf m;
    LoadText(m, mline("2 TWO 40 1 70 1 71 1 73 2") + mline("2 ONE 40 1 70 1 71 1 73 2") + style);
    ASSERT_EQ(m.polyline2dCount, 8);
    EXPECT_EQ(m.polylines2d[0].vy[1], 1.0);
    EXPECT_EQ(m.polylines2d[1].vy[1], -1.0);
    EXPECT_EQ(m.polylines2d[4].vy[1], 7.0);
    EXPECT_EQ(m.polylines2d[5].vy[1], -7.0);
    EXPECT_EQ(m.polylines2d[6].vertexCount, 2);  // ONE asks for caps: across the outermost
    EXPECT_EQ(m.polylines2d[6].vy[0], -7.0);
    EXPECT_EQ(m.polylines2d[6].vy[1], 7.0);
  }
  {
    // Round caps: half circles behind the start and beyond the end (bulges -1 and 1).
    CDxf m;
    LoadText(m, mline("2 RND 40 1 70 1 71 1 73 2") + "0 MLINESTYLE 2 RND 70 1088 49 1 49 -1 ");
    ASSERT_EQ(m.polyline2dCount, 4);
    ASSERT_EQ(m.polyline2dBulges.size(), 4u);
    EXPECT_TRUE(m.polyline2dBulges[0].empty());
    EXPECT_EQ(m.polyline2dBulges[2], (CBulges{-1, 0}));
    EXPECT_EQ(m.polyline2dBulges[3], (CBulges{1, 0}));
    EXPECT_EQ(m.polylines2d[2].vy[0], -1.0);  // from the right-hand element to the left
  }

  CDxf d;
  LoadText(d,
           "0 LARGE_RADIAL_DIMENSION 8 dim 2 *D7 10 1 20 2 11 3 21 4 70 9 "
           "0 ARC_DIMENSION 2 *D8 10 5 20 6");
  ASSERT_EQ(d.insertCount, 2);
  EXPECT_EQ(d.inserts[0].kind, CInsert::kLargeRadialDimension);
  EXPECT_EQ(d.inserts[0].block, "*D7");
  EXPECT_EQ(d.inserts[0].tx, 3.0);
  EXPECT_EQ(d.inserts[0].dimType, 9);
  EXPECT_EQ(d.inserts[1].kind, CInsert::kArcDimension);
  EXPECT_EQ(d.inserts[1].x, 5.0);
}

// A face's outline: its edges 1-2-3-4 without the hidden ones, joined where they meet,
// those of no length passed over.
TEST(PlanKinds, FaceRuns) {
  struct Case {
    BYTE hidden;
    bool triangle;
    std::vector<std::size_t> runs;  // points per run
  };
  const std::vector<Case> cases = {
      {0, false, {5}},         {1, false, {4}},         {2, false, {4}}, {5, false, {2, 2}},
      {15, false, {}},         {0, true, {4}},          {8, true, {3}},  {4, true, {4}},
      {2 | 4 | 8, false, {2}}, {1 | 2 | 4, false, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.hidden) << (c.triangle ? " triangle" : ""));
    CSolid r;
    r.kind = CSolid::k3dFace;
    r.hidden = c.hidden;
    const double x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
      r.x[k] = c.triangle && k == 3 ? x[2] : x[k];
      r.y[k] = c.triangle && k == 3 ? y[2] : y[k];
    }
    std::vector<std::size_t> got;
    std::vector<CWorldPoint> points;
    view_detail::FaceRuns(r, [&](const CWorldPoint* run, std::size_t n) {
      got.push_back(n);
      points.insert(points.end(), run, run + n);
    });
    EXPECT_EQ(got, c.runs);
    // Every segment handed on is a visible edge of the face.
    std::size_t at = 0;
    for (std::size_t n : got) {
      for (std::size_t i = 0; i + 1 < n; ++i) {
        const CWorldPoint a = points[at + i], b = points[at + i + 1];
        bool edge = false;
        for (int k = 0; k < 4; ++k) {
          const int k1 = (k + 1) % 4;
          edge = edge || (!(c.hidden >> k & 1) && a.x == r.x[k] && a.y == r.y[k] &&
                          b.x == r.x[k1] && b.y == r.y[k1]);
        }
        EXPECT_TRUE(edge) << "segment " << i;
      }
      at += n;
    }
  }
}

// Small drawings of what real files hold, each as a CAD program shows it.
TEST(PlanKinds, SharedCases) {
  const std::string dir = std::string(SKEMLIN_TEST_DATA) + "/cases/";
  CDxf d;
  d.Read(dir + "polyline3d.dxf");
  ASSERT_EQ(d.polyline2dCount, 1);
  EXPECT_EQ(d.polylines2d[0].flags & 8, 8);
  EXPECT_EQ(d.polylines2d[0].vertexCount, 3);
  EXPECT_EQ(d.polylines2d[0].vy[2], 10.0);

  d.Read(dir + "attdef_in_modelspace.dxf");
  ASSERT_EQ(d.textCount, 1);
  EXPECT_EQ(d.texts[0].kind, CText::kAttdef);
  EXPECT_EQ(d.texts[0].Shown(), "TAG");
  EXPECT_EQ(d.texts[0].height, 2.0);
  EXPECT_FALSE(d.texts[0].Hidden());

  d.Read(dir + "mtext_caret_codes.dxf");
  ASSERT_EQ(d.textCount, 2);  // the codes kept as written, for the layout to read
  EXPECT_EQ(d.texts[0].text, "abc^Jdef");
  EXPECT_EQ(d.texts[1].text, "abc^Idef");

  d.Read(dir + "ocs_mtext.dxf");
  ASSERT_EQ(d.textCount, 1);
  EXPECT_EQ(d.texts[0].kind, CText::kMText);
  EXPECT_EQ(d.texts[0].extrusionZ, -1.0);
}

// A polygon mesh's faces draw every edge of its grid once: rows and columns, with the
// closing ones where it is closed.
TEST(PlanKinds, MeshEdgesOnce) {
  struct Case {
    std::int64_t m, n;
    std::int32_t flags;
    std::size_t edges;
  };
  const std::vector<Case> cases = {{3, 3, 0, 12}, {3, 3, 32, 15}, {3, 3, 1, 15}, {3, 3, 33, 18},
                                   {2, 2, 0, 4},  {1, 4, 0, 3},   {1, 4, 32, 4}, {4, 1, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.m << " x " << c.n << " flags " << c.flags);
    std::map<std::pair<std::int64_t, std::int64_t>, int> drawn;
    std::int64_t faces = 0;
    dxf_mesh::ForEachMeshFace(c.m, c.n, c.flags, [&](const dxf_mesh::CFace& f) {
      ++faces;
      for (int k = 0; k < 4; ++k) {
        const std::int64_t a = f.corner[k], b = f.corner[(k + 1) % 4];
        if ((f.hidden >> k & 1) || a == b) continue;
        ++drawn[{std::min(a, b), std::max(a, b)}];
      }
    });
    EXPECT_EQ(faces, dxf_mesh::MeshFaceCount(c.m, c.n, c.flags));
    EXPECT_EQ(drawn.size(), c.edges);
    for (const auto& [edge, times] : drawn) EXPECT_EQ(times, 1) << edge.first << "-" << edge.second;
  }
}

}  // namespace
