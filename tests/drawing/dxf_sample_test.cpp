// The sample drawing shipped with the viewer reads fully, by words and by lines alike.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drawing/Dxf.h"

namespace {

TEST(DxfSample, PlateReadsFullyInBothPairings) {
  const std::string path = std::string(SKEMLIN_SAMPLES) + "/plate.dxf";
  for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Lines, DxfPairing::Auto}) {
    SCOPED_TRACE(static_cast<int>(p));
    // A new object for each pairing, so no counts or records carry over from the previous pass.
    CDxf d;
    d.Read(path, p);
    const DxfLoadInfo& info = d.LoadInfo();
    // A failed ASSERT leaves the whole test, so the remaining pairings are not tried either.
    ASSERT_EQ(d.opened, 1);
    EXPECT_EQ(info.firstOutOfStepPair, 0);
    // Auto has to report the pairing it settled on, not Auto itself.
    if (p == DxfPairing::Auto) {
      EXPECT_EQ(info.pairing, DxfPairing::Tokens);
    }
    EXPECT_EQ(d.lineCount, 8);
    EXPECT_EQ(d.arcCount, 6);
    EXPECT_EQ(d.circleCount, 15);
    EXPECT_EQ(d.polylineCount, 3);
    EXPECT_EQ(d.splineCount, 2);
    // The first pass's counts must add up to the records checked above: 8 + 6 + 15 + 3 + 2 = 34.
    EXPECT_EQ(info.pass1Lines + info.pass1Arcs + info.pass1Circles + info.pass1Polylines +
                  info.pass1Splines,
              34);

    // The outline: a closed, chamfered 300 x 200 rectangle.
    ASSERT_GE(d.polylineCount, 1);
    const CPolyLine& outline = d.polylines[0];
    EXPECT_EQ(outline.layer, "kalem");
    EXPECT_EQ(outline.flags, 1);
    // Each of the four chamfered corners gives two vertices, hence 8.
    ASSERT_EQ(outline.vertexCount, 8);
    EXPECT_EQ(outline.vx[2], 300.0);
    EXPECT_EQ(outline.vy[2], 10.0);
    EXPECT_EQ(d.polylines[2].flags, 0);  // the open chamfer path

    // Stops here on a wrong count, before splines[1] is indexed.
    ASSERT_EQ(d.splineCount, 2);
    EXPECT_EQ(d.splines[0].fitCount, 5);
    EXPECT_EQ(d.splines[0].fitX[0], 205.0);
    EXPECT_EQ(d.splines[0].fitY[4], 162.0);
    EXPECT_EQ(d.splines[1].fitCount, 4);
    EXPECT_EQ(d.splines[1].layer, "0");

    // The set merges repeated names, and comparing it whole catches a missing layer as well as an
    // unexpected one.
    std::set<std::string> layers;
    for (int i = 0; i < d.lineCount; ++i) layers.insert(d.lines[i].layer);
    for (int i = 0; i < d.arcCount; ++i) layers.insert(d.arcs[i].layer);
    for (int i = 0; i < d.circleCount; ++i) layers.insert(d.circles[i].layer);
    for (int i = 0; i < d.polylineCount; ++i) layers.insert(d.polylines[i].layer);
    for (int i = 0; i < d.splineCount; ++i) layers.insert(d.splines[i].layer);
    EXPECT_EQ(layers, (std::set<std::string>{"0", "kalem", "pim", "delgi1", "delgi2", "delgi3",
                                             "freze1", "freze2"}));
  }
}

}  // namespace
