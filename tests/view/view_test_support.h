#pragma once
// Shared set-up of the view tests: a drawing built record by record, the view state put
// back between tests, a host with a fixed client size, paints recorded as the trace's
// lines so whole paints compare exactly, and a device that counts what a paint made.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/DC.h"
#include "framework/RecordingDC.h"
#include "framework/View.h"
#include "view/KorvaneView.h"
#include "view/PaintTrace.h"

namespace viewtest {

// Tables of the further kinds made by the tests themselves while the drawing does not
// make them: the drawing never releases these, and the tests let go of them before the
// drawing releases its own tables.
struct FurtherTables {
  std::vector<CEllipse> ellipses;
  std::vector<CPolyline2D> polylines2d;
  std::vector<CPointEntity> points;
  std::vector<CInsert> inserts;
  std::vector<CText> texts;
  std::vector<CHatch> hatches;
  std::vector<CSolid> solids;
  std::vector<CLeader> leaders;
};
inline FurtherTables& TestOwnedTables() {
  static FurtherTables t;
  return t;
}
inline void ForgetTestOwnedTables() {
  FurtherTables& t = TestOwnedTables();
  if (theDrawing.ellipses == t.ellipses.data()) theDrawing.ellipses = nullptr;
  if (theDrawing.polylines2d == t.polylines2d.data()) theDrawing.polylines2d = nullptr;
  if (theDrawing.points == t.points.data()) theDrawing.points = nullptr;
  if (theDrawing.inserts == t.inserts.data()) theDrawing.inserts = nullptr;
  if (theDrawing.texts == t.texts.data()) theDrawing.texts = nullptr;
  if (theDrawing.hatches == t.hatches.data()) theDrawing.hatches = nullptr;
  if (theDrawing.solids == t.solids.data()) theDrawing.solids = nullptr;
  if (theDrawing.leaders == t.leaders.data()) theDrawing.leaders = nullptr;
  t = FurtherTables{};
}

// Tables of references, texts, hatches, solids and leaders, all constructor values, made
// by the tests in place of the drawing's (call it after MakeTables, which makes none of
// these). The block definitions stay; the tables get a new generation.
inline void MakeReferenceTables(int inserts, int texts = 0, int hatches = 0, int solids = 0,
                                int leaders = 0) {
  FurtherTables& t = TestOwnedTables();
  CDxf& d = theDrawing;
  auto make = [](auto& table, auto& field, std::int32_t& count, int n) {
    using R = typename std::remove_reference_t<decltype(table)>::value_type;
    table.assign(static_cast<std::size_t>(n), R{});
    field = n > 0 ? table.data() : nullptr;
    count = n;
  };
  make(t.inserts, d.inserts, d.insertCount, inserts);
  make(t.texts, d.texts, d.textCount, texts);
  make(t.hatches, d.hatches, d.hatchCount, hatches);
  make(t.solids, d.solids, d.solidCount, solids);
  make(t.leaders, d.leaders, d.leaderCount, leaders);
  d.tablesGeneration = CDxf::NextTablesGeneration();
}

// Puts the drawing and every piece of view state back to program start.
inline void ResetViewState() {
  ForgetTestOwnedTables();
  theDrawing.Reset();
  theDrawing.ellipseCount = theDrawing.polyline2dCount = theDrawing.pointCount = 0;
  theDrawing.insertCount = theDrawing.textCount = theDrawing.hatchCount = 0;
  theDrawing.solidCount = theDrawing.leaderCount = 0;
  theDrawing.blocks.clear();
  theDrawing.styles.clear();
  theDrawing.polylineBulges.clear();
  theDrawing.polyline2dBulges.clear();
  theDrawing.splineControls.clear();
  g_scale = 100.0;
  g_offsetX = 0;
  g_offsetY = 0;
  g_panAnchor = CPoint();
  g_bandStart = CPoint();
  g_bandEnd = CPoint();
}

// Makes fresh tables with the given numbers of records, all constructor values, and no
// bulges or control data.
inline void MakeTables(int lines, int polylines, int arcs, int circles, int splines,
                       int ellipses = 0, int polylines2d = 0, int points = 0) {
  ForgetTestOwnedTables();
  theDrawing.Reset();
  theDrawing.lineCount = lines;
  theDrawing.polylineCount = polylines;
  theDrawing.arcCount = arcs;
  theDrawing.circleCount = circles;
  theDrawing.splineCount = splines;
  theDrawing.ellipseCount = ellipses;
  theDrawing.polyline2dCount = polylines2d;
  theDrawing.pointCount = points;
  theDrawing.AllocateTables();
  theDrawing.polylineBulges.clear();
  theDrawing.polyline2dBulges.clear();
  theDrawing.splineControls.clear();
  // Where the drawing made no table for a further kind, the tests make it.
  FurtherTables& t = TestOwnedTables();
  if (ellipses > 0 && theDrawing.ellipses == nullptr) {
    t.ellipses.resize(ellipses);
    theDrawing.ellipses = t.ellipses.data();
  }
  if (polylines2d > 0 && theDrawing.polylines2d == nullptr) {
    t.polylines2d.resize(polylines2d);
    theDrawing.polylines2d = t.polylines2d.data();
  }
  if (points > 0 && theDrawing.points == nullptr) {
    t.points.resize(points);
    theDrawing.points = t.points.data();
  }
  theDrawing.ellipseCount = ellipses;
  theDrawing.polyline2dCount = polylines2d;
  theDrawing.pointCount = points;
  theDrawing.insertCount = theDrawing.textCount = theDrawing.hatchCount = 0;
  theDrawing.solidCount = theDrawing.leaderCount = 0;
  theDrawing.blocks.clear();
}

inline void SetEllipse(int i, double cx, double cy, double mx, double my, double ratio, double t0,
                       double t1, const std::string& layer = "0") {
  CEllipse& e = theDrawing.ellipses[i];
  e.cx = cx;
  e.cy = cy;
  e.majorX = mx;
  e.majorY = my;
  e.ratio = ratio;
  e.startParam = t0;
  e.endParam = t1;
  e.layer = layer;
}

inline void SetPoint(int i, double x, double y, const std::string& layer = "0") {
  CPointEntity& p = theDrawing.points[i];
  p.x = x;
  p.y = y;
  p.layer = layer;
}

inline void SetPolyline2D(int i, const std::vector<std::pair<double, double>>& v, int flags,
                          const std::string& layer = "0") {
  CPolyline2D& p = theDrawing.polylines2d[i];
  p.vertexCount = static_cast<int>(v.size());
  for (size_t j = 0; j < v.size(); ++j) {
    p.vx[j] = v[j].first;
    p.vy[j] = v[j].second;
  }
  p.flags = flags;
  p.layer = layer;
}

// Bulges of polyline i (the lightweight table), one per vertex.
inline void SetBulges(int i, const std::vector<double>& b) {
  theDrawing.polylineBulges.resize(theDrawing.polylineCount);
  theDrawing.polylineBulges[i] = b;
}
inline void SetBulges2D(int i, const std::vector<double>& b) {
  theDrawing.polyline2dBulges.resize(theDrawing.polyline2dCount);
  theDrawing.polyline2dBulges[i] = b;
}

// The control definition of spline i.
inline CSplineControl& SplineControl(int i) {
  theDrawing.splineControls.resize(theDrawing.splineCount);
  return theDrawing.splineControls[i];
}

inline void SetLine(int i, double x1, double y1, double x2, double y2,
                    const std::string& layer = "0") {
  CLine& l = theDrawing.lines[i];
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  l.layer = layer;
}

inline void SetPolyline(int i, const std::vector<std::pair<double, double>>& v, int flags,
                        const std::string& layer = "0") {
  CPolyLine& p = theDrawing.polylines[i];
  p.vertexCount = static_cast<int>(v.size());
  for (size_t j = 0; j < v.size(); ++j) {
    p.vx[j] = v[j].first;
    p.vy[j] = v[j].second;
  }
  p.flags = flags;
  p.layer = layer;
}

inline void SetArc(int i, double cx, double cy, double r, double a0, double a1,
                   const std::string& layer = "0") {
  CArc& a = theDrawing.arcs[i];
  a.cx = cx;
  a.cy = cy;
  a.radius = r;
  a.startAngle = a0;
  a.endAngle = a1;
  a.layer = layer;
}

inline void SetCircle(int i, double cx, double cy, double r, const std::string& layer = "0") {
  CCircle& c = theDrawing.circles[i];
  c.cx = cx;
  c.cy = cy;
  c.radius = r;
  c.layer = layer;
}

inline void SetSpline(int i, const std::vector<std::pair<double, double>>& v,
                      const std::string& layer = "0") {
  CSpline& s = theDrawing.splines[i];
  s.fitCount = static_cast<int>(v.size());
  for (size_t j = 0; j < v.size(); ++j) {
    s.fitX[j] = v[j].first;
    s.fitY[j] = v[j].second;
  }
  s.layer = layer;
}

// The view state without a fit on the next paint.
inline void SetView(double scale, std::int32_t offX, std::int32_t offY) {
  g_scale = scale;
  g_offsetX = offX;
  g_offsetY = offY;
  theDrawing.fitted = 1;
}

// Counts what a paint made and released, with failures on request: the release paths.
struct CallLog {
  int targetCalls = 0;          // drawing calls that reached the target
  int offScreenCalls = 0;       // drawing calls on off-screen devices
  int liveDevices = 0;          // off-screen devices not yet deleted
  int liveBitmaps = 0;          // images not yet released
  bool failCompatible = false;  // CreateCompatible gives null
  bool failBitmap = false;      // CreateBitmap gives null
  int pensNotSolidOrThin = 0;   // pens that are not PS_SOLID of width 0
};

class CLogBitmap : public CBitmapData {
 public:
  CLogBitmap(CallLog* log, int w, int h) : CBitmapData(w, h), m_log(log) { ++log->liveBitmaps; }
  ~CLogBitmap() override { --m_log->liveBitmaps; }

 private:
  CallLog* m_log;
};

class CLogDevice : public CDCDevice {
 public:
  CLogDevice(CallLog* log, bool target) : m_log(log), m_target(target) {}
  std::unique_ptr<CDCDevice> CreateCompatible() override {
    if (m_log->failCompatible) return nullptr;
    ++m_log->liveDevices;
    return std::make_unique<CLogDevice>(m_log, false);
  }
  std::unique_ptr<CBitmapData> CreateBitmap(int w, int h) override {
    if (m_log->failBitmap || w <= 0 || h <= 0) return nullptr;
    return std::make_unique<CLogBitmap>(m_log, w, h);
  }
  void SelectBitmap(CBitmapData*) override {}
  void SetPen(const CPen& pen) override {
    if (pen.m_style != PS_SOLID || pen.m_width != 0) ++m_log->pensNotSolidOrThin;
    Count();
  }
  void SetBrush(const CBrush&) override { Count(); }
  void MoveTo(int, int) override { Count(); }
  void LineTo(int, int) override { Count(); }
  void Arc(int, int, int, int, int, int, int, int) override { Count(); }
  void Ellipse(int, int, int, int) override { Count(); }
  void SetPolyFillMode(int) override { Count(); }
  void PolyPolygon(const CPoint*, const int*, int) override { Count(); }
  bool BitBlt(int, int, int, int, CDCDevice*, int, int, std::uint32_t) override {
    Count();
    return true;
  }
  void OnDelete() override { --m_log->liveDevices; }

 private:
  void Count() { ++(m_target ? m_log->targetCalls : m_log->offScreenCalls); }
  CallLog* m_log;
  bool m_target;
};

// A window of fixed size whose immediate rendering can record its calls.
class CTestHost : public CViewHost {
 public:
  CTestHost(CKorvaneView* view, int w, int h) : m_view(view), m_rect(0, 0, w, h) {
    view->SetHost(this);
  }
  ~CTestHost() override { m_view->SetHost(nullptr); }
  CRect GetClientRect() const override { return m_rect; }
  void RenderNow() override {
    ++renders;
    if (!paint) return;
    CRecordingDevice target;
    {
      CDC dc(&target);
      m_view->OnDraw(&dc);
    }
    calls = FormatPaintRecords(target.Records());
  }
  void SetCapture() override { ++captures; }
  void ReleaseCapture() override { ++releases; }
  void Resize(int w, int h) { m_rect = CRect(0, 0, w, h); }

  int renders = 0;
  int captures = 0;
  int releases = 0;
  bool paint = false;  // record each rendering's calls
  std::vector<std::string> calls;

 private:
  CKorvaneView* m_view;
  CRect m_rect;
};

// Paints once into a recording target of a w x h window and returns the calls as the
// trace prints them; records, when given, receives the raw log.
inline std::vector<std::string> PaintCalls(CKorvaneView& view, int w, int h,
                                           std::vector<CDCRecord>* records = nullptr) {
  CTestHost host(&view, w, h);
  CRecordingDevice target;
  {
    CDC dc(&target);
    view.OnDraw(&dc);
  }
  if (records) *records = target.Records();
  return FormatPaintRecords(target.Records());
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetViewState(); }
  void TearDown() override { ResetViewState(); }
};

}  // namespace viewtest
