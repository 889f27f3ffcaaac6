// Entities drawn in their own coordinate system, read into plan: every kind with the
// normal +Z, -Z, a tilted one and a tilted one seen from below, against the points
// ezdxf itself maps into plan (scripts/make_plan_fixtures.py writes both).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Dxf.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

struct Point {
  std::string what;
  double x, y;
};

// plan_points.txt: FILE LAYER WHAT X Y.
std::map<std::pair<std::string, std::string>, std::vector<Point>> PeerPoints() {
  std::map<std::pair<std::string, std::string>, std::vector<Point>> out;
  std::ifstream in(std::string(SKEMLIN_TEST_DATA) + "/plan/plan_points.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    std::string file, layer;
    Point p;
    if (s >> file >> layer >> p.what >> p.x >> p.y) out[{file, layer}].push_back(p);
  }
  return out;
}

// Whether the counter-clockwise sweep from a to b (radians) holds t.
bool InSweep(double t, double a, double b) {
  double sweep = std::fmod(b - a, 2 * kPi);
  if (sweep <= 0) sweep += 2 * kPi;
  double d = std::fmod(t - a, 2 * kPi);
  if (d < 0) d += 2 * kPi;
  return d <= sweep + 1e-9 || d >= 2 * kPi - 1e-9;
}

::testing::AssertionResult OnEllipse(const CEllipse& e, double x, double y) {
  const double mm = e.majorX * e.majorX + e.majorY * e.majorY;
  const double nx = -e.majorY * e.ratio, ny = e.majorX * e.ratio;
  const double dx = x - e.cx, dy = y - e.cy;
  const double u = (dx * e.majorX + dy * e.majorY) / mm;
  const double v = (dx * nx + dy * ny) / (mm * e.ratio * e.ratio);
  if (std::fabs(u * u + v * v - 1) > 1e-7)
    return ::testing::AssertionFailure() << "off the ellipse by " << u * u + v * v - 1;
  if (!InSweep(std::atan2(v, u), e.startParam, e.endParam))
    return ::testing::AssertionFailure() << "outside the parameters";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult OnArc(double cx, double cy, double r, double a0, double a1, double x,
                                 double y) {
  if (std::fabs(std::hypot(x - cx, y - cy) - r) > kTol)
    return ::testing::AssertionFailure() << "off the circle";
  if (!InSweep(std::atan2(y - cy, x - cx), a0 * kPi / 180, a1 * kPi / 180))
    return ::testing::AssertionFailure() << "outside the angles";
  return ::testing::AssertionSuccess();
}

// A point on a hatch edge as the paint reads it (angles of an elliptic edge from its
// major axis), in the record's own coordinates.
bool OnEdge(const CHatchEdge& e, double x, double y) {
  if (e.type == CHatchEdge::kLine) {
    const double dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    const double t = ((x - e.x0) * dx + (y - e.y0) * dy) / (dx * dx + dy * dy);
    return t > -1e-9 && t < 1 + 1e-9 && std::hypot(e.x0 + t * dx - x, e.y0 + t * dy - y) < kTol;
  }
  const double sign = e.ccw ? 1 : -1;
  if (e.type == CHatchEdge::kArc) {
    const double a = std::atan2(sign * (y - e.y0), x - e.x0);
    return std::fabs(std::hypot(x - e.x0, y - e.y0) - e.r) < kTol &&
           InSweep(a, e.a0 * kPi / 180, e.a1 * kPi / 180);
  }
  if (e.type != CHatchEdge::kEllipseArc) return false;
  CEllipse el;
  el.cx = e.x0;
  el.cy = e.y0;
  el.majorX = e.x1;
  el.majorY = e.y1;
  el.ratio = e.r;
  auto param = [&](double deg) {
    return std::atan2(std::sin(deg * kPi / 180) / e.r, std::cos(deg * kPi / 180));
  };
  el.startParam = param(e.a0);
  el.endParam = param(e.a1);
  return sign > 0 && OnEllipse(el, x, y);
}

template <class T>
const T* ByLayer(const T* table, std::int32_t n, const std::string& layer) {
  for (std::int32_t i = 0; i < n; ++i)
    if (table[i].layer == layer) return &table[i];
  return nullptr;
}

void ExpectVertices(const CPolyLine& r, const std::vector<Point>& peer) {
  ASSERT_EQ(r.vertexCount, static_cast<int>(peer.size()));
  for (std::size_t k = 0; k < peer.size(); ++k) {
    EXPECT_NEAR(r.vx[k], peer[k].x, kTol) << k;
    EXPECT_NEAR(r.vy[k], peer[k].y, kTol) << k;
  }
}

TEST(DxfPlan, EveryKindUnderEveryNormalAsEzdxfMapsIt) {
  const auto peer = PeerPoints();
  ASSERT_FALSE(peer.empty());
  const std::pair<const char*, bool> files[] = {{"plan_up.dxf", false},
                                                {"plan_down.dxf", false},
                                                {"plan_tilted.dxf", true},
                                                {"plan_tilted_below.dxf", true}};
  for (const auto& [file, tilted] : files) {
    SCOPED_TRACE(file);
    CDxf d;
    d.Read(std::string(SKEMLIN_TEST_DATA) + "/plan/" + file, DxfPairing::Auto);
    ASSERT_EQ(d.opened, 1);
    // A tilted circle or arc is an ellipse in plan, in the ellipse table.
    EXPECT_EQ(d.arcCount + d.circleCount, tilted ? 0 : 2);
    EXPECT_EQ(d.ellipseCount, tilted ? 3 : 1);
    for (const char* layer :
         {"arc", "circle", "ellipse", "lwpolyline", "polyline", "solid", "text", "hatch"}) {
      SCOPED_TRACE(layer);
      const auto it = peer.find({file, layer});
      ASSERT_NE(it, peer.end());
      const std::vector<Point>& pts = it->second;
      const std::string l = layer;
      if (const CEllipse* e = ByLayer(d.ellipses, d.ellipseCount, l)) {
        for (const Point& p : pts) EXPECT_TRUE(OnEllipse(*e, p.x, p.y)) << p.x << " " << p.y;
      } else if (const CArc* a = ByLayer(d.arcs, d.arcCount, l)) {
        for (const Point& p : pts)
          EXPECT_TRUE(OnArc(a->cx, a->cy, a->radius, a->startAngle, a->endAngle, p.x, p.y));
      } else if (const CCircle* c = ByLayer(d.circles, d.circleCount, l)) {
        for (const Point& p : pts) EXPECT_TRUE(OnArc(c->cx, c->cy, c->radius, 0, 360, p.x, p.y));
      } else if (const CPolyLine* r = ByLayer(d.polylines, d.polylineCount, l)) {
        ExpectVertices(*r, pts);
      } else if (const CPolyline2D* q = ByLayer(d.polylines2d, d.polyline2dCount, l)) {
        ExpectVertices(*q, pts);
      } else if (const CSolid* s = ByLayer(d.solids, d.solidCount, l)) {
        // Drawn round the outline 1-2-4-3, mirrored in x where extrusionZ says so.
        ASSERT_EQ(pts.size(), 4u);
        const double sx = s->extrusionZ < 0 ? -1 : 1;
        const int order[] = {0, 1, 3, 2};
        for (int k = 0; k < 4; ++k) {
          EXPECT_NEAR(sx * s->x[order[k]], pts[k].x, kTol) << k;
          EXPECT_NEAR(s->y[order[k]], pts[k].y, kTol) << k;
        }
      } else if (const CHatch* h = ByLayer(d.hatches, d.hatchCount, l)) {
        // A polyline path, then a path of edges; mirrored in x where extrusionZ says so.
        ASSERT_EQ(h->paths.size(), 2u);
        const double sx = h->extrusionZ < 0 ? -1 : 1;
        const CHatchPath& poly = h->paths[0];
        std::size_t k = 0;
        for (const Point& p : pts) {
          if (p.what == "vertex") {
            ASSERT_LT(k, poly.vx.size());
            EXPECT_NEAR(sx * poly.vx[k], p.x, kTol) << k;
            EXPECT_NEAR(poly.vy[k], p.y, kTol) << k;
            ++k;
            continue;
          }
          bool on = false;
          for (const CHatchEdge& e : h->paths[1].edges) on = on || OnEdge(e, sx * p.x, p.y);
          EXPECT_TRUE(on) << p.x << " " << p.y;
        }
        EXPECT_EQ(k, poly.vx.size());
      } else if (const CText* t = ByLayer(d.texts, d.textCount, l)) {
        // The insertion point, and the baseline's direction, as drawn.
        ASSERT_EQ(pts.size(), 2u);
        const double sx = t->extrusionZ < 0 ? -1 : 1;
        EXPECT_NEAR(sx * t->x, pts[0].x, kTol);
        EXPECT_NEAR(t->y, pts[0].y, kTol);
        const double r = t->rotation * kPi / 180;
        const double along = std::hypot(pts[1].x - pts[0].x, pts[1].y - pts[0].y);
        EXPECT_NEAR(sx * std::cos(r), (pts[1].x - pts[0].x) / along, kTol);
        EXPECT_NEAR(std::sin(r), (pts[1].y - pts[0].y) / along, kTol);
      } else {
        ADD_FAILURE() << "no record";
      }
    }
  }
}

// The bulges of a polyline seen from below, or under a tilt that shows its plane from
// below, turn the other way; other tilts keep them.
TEST(DxfPlan, BulgesTurnWithThePlane) {
  const std::pair<const char*, double> files[] = {{"plan_up.dxf", 1},
                                                  {"plan_down.dxf", -1},
                                                  {"plan_tilted.dxf", 1},
                                                  {"plan_tilted_below.dxf", -1}};
  for (const auto& [file, sign] : files) {
    SCOPED_TRACE(file);
    CDxf d;
    d.Read(std::string(SKEMLIN_TEST_DATA) + "/plan/" + file, DxfPairing::Auto);
    ASSERT_EQ(d.polylineBulges.size(), 1u);
    EXPECT_EQ(d.polylineBulges[0], (CBulges{0.5 * sign, 0, -0.25 * sign, 0}));
    ASSERT_EQ(d.polyline2dBulges.size(), 1u);
    EXPECT_EQ(d.polyline2dBulges[0], (CBulges{0, sign, 0, 0}));
  }
}

}  // namespace
