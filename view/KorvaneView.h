#pragma once
// The drawing view: process-wide view state, the world-to-pixel mapping, the fit,
// the paint, picking and the mouse navigation. Runs without a window: the platform
// attaches a CViewHost (client size, immediate repaint, pointer grab).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/ViewState.h"  // g_scale, g_offsetX, g_offsetY
#include "framework/DC.h"
#include "framework/Types.h"
#include "framework/View.h"
#include "geometry/SplineCurve.h"
#include "view/PaintOptions.h"
#include "view/ViewMapping.h"
#include "view/style/PaintStyle.h"

class CKorvaneDoc;
struct CPaperPaintOptions;
namespace view_detail {
class CHoverIndex;
class CRetainedPaint;
}  // namespace view_detail

// Whether paints into a raster image keep their work for the next paint: Auto from
// kRetainedMinRecords records on, Always (tests on small drawings), Never (the fresh
// paint every time, which tests compare with).
enum class RetainedPaintMode : std::uint8_t { Auto, Always, Never };

// The rest of the view state, one set for the whole program. Whatever the view writes
// to g_scale lies within [kMinScale, kMaxScale].
extern CPoint g_panAnchor;
extern CPoint g_bandStart;
extern CPoint g_bandEnd;

// The mapping with the current view state, for a client area of height h.
inline CViewMapping CurrentMapping(std::int32_t h) {
  return CViewMapping{g_scale, static_cast<double>(g_offsetX), static_cast<double>(g_offsetY), h};
}

class CKorvaneView : public CView {
 public:
  // Points of the paint's spline buffer: one run of interpolated points per spline.
  static constexpr std::int32_t kSplineBufferPoints = 65535;
  // A pick point is near the pointer within this many pixels in x and in y (open).
  static constexpr std::int32_t kPickTolerance = 10;

  CKorvaneView();
  ~CKorvaneView() override;

  BYTE m_bBanding = 0;
  BYTE m_bPanning = 0;

  CKorvaneDoc* GetDocument() const;
  void OnDraw(CDC* pDC) override;
  // The paint for a page (view/paper/PaperPaint.cpp): the same entity calls in the same
  // order, straight onto pDC (its ground already laid), without hover, selection or band,
  // markers and axes only when asked for.
  void PaintPaper(CDC* pDC, const CPaperPaintOptions& options);
  // Fits every entity of theDrawing into the client area. An empty drawing, or one
  // whose points all lie on one spot, keeps 100 hundredths per pixel with the origin
  // (or that spot) in the middle; a client side of 0 pixels counts as 1.
  void ZoomExtents();
  int LayerColorIndex(std::string layer) const;
  // The same table without a copy of the name: what the paint calls per entity.
  static int LayerColorIndexOf(std::string_view layer);

  // Picking: every record's hover flag from the pointer; selected set where near;
  // every selected flag cleared. The point is in client pixels.
  void HoverTest(CPoint point);
  void SelectionTest(CPoint point);
  void ClearSelection();
  // Shift with the left button (view/pick/WindowSelect.cpp): a click flips the selected
  // flag of every entity near the pointer; a drag from `from` to `to` selects every shown
  // entity wholly inside the window, or, dragged right to left, every one it touches.
  void ToggleSelectionAt(CPoint point);
  void SelectInWindow(CPoint from, CPoint to);
  // Drawings of fewer records than this are picked by the full scan alone; larger ones
  // through the pick index (tests lower it to compare the two on small drawings).
  static constexpr std::int64_t kPickIndexMinRecords = 4096;
  void SetPickIndexMinRecords(std::int64_t records) { m_pickIndexMinRecords = records; }

  // The paint with retained work (view/scene/RetainedPaint.h) for raster targets: false
  // when it does not serve this paint and the plain paint must run.
  static constexpr std::int64_t kRetainedMinRecords = 4096;
  bool PaintRetained(CDC* pDC);
  void SetRetainedPaintMode(RetainedPaintMode mode) { m_retainedMode = mode; }
  RetainedPaintMode GetRetainedPaintMode() const { return m_retainedMode; }
  // What the retained paint keeps, in bytes (0 when nothing).
  std::size_t RetainedBytes() const;

  void OnMouseMove(std::uint32_t flags, CPoint point) override;
  // point is the pointer in CLIENT pixels (the host converts the wheel message's
  // screen position), so the zoom keeps the world point under the pointer in place.
  BOOL OnMouseWheel(std::uint32_t flags, std::int16_t delta, CPoint point) override;
  void OnLButtonDown(std::uint32_t flags, CPoint point) override;
  void OnLButtonUp(std::uint32_t flags, CPoint point) override;
  void OnRButtonDown(std::uint32_t flags, CPoint point) override;
  void OnRButtonUp(std::uint32_t flags, CPoint point) override;
  void OnLButtonDblClk(std::uint32_t flags, CPoint point) override;
  // The middle button pans as the left one does, and selects nothing.
  void OnMButtonDown(CPoint point);
  void OnMButtonUp(CPoint point);
  BOOL PreTranslateMessage(MSG* msg) override;

  // Which markers the paint draws; picking always uses every defining point.
  void SetMarkerMode(MarkerMode mode) { m_markerMode = mode; }
  MarkerMode GetMarkerMode() const { return m_markerMode; }
  // The workshop colours (the classic paint) or As drawn (the file's colours, linetypes
  // and lineweights; painted fresh every time, never from a kept scene).
  void SetPaintStyle(PaintStyle style) { m_paintStyle = style; }
  PaintStyle GetPaintStyle() const { return m_paintStyle; }
  // As drawn: strokes as wide as their lineweights (96 pixels an inch, at least 1).
  void SetLineweights(bool on) { m_lineweights = on; }
  bool GetLineweights() const { return m_lineweights; }
  // Hidden layers: neither drawn nor hovered, picked or selected.
  CLayerVisibility& LayerVisibility() { return m_layers; }
  const CLayerVisibility& LayerVisibility() const { return m_layers; }

  // The mapping of the current view state for a client area of height h, carrying the
  // layers this view hides. Inside the view (paint, fit, pick tests) this member is the
  // CurrentMapping that unqualified calls find, so every one of them skips the same
  // entities; the free CurrentMapping hides nothing.
  CViewMapping CurrentMapping(std::int32_t h) const {
    CViewMapping map = ::CurrentMapping(h);
    map.hidden = m_layers.AnyHidden() ? &m_layers : nullptr;
    return map;
  }

 private:
  MarkerMode m_markerMode = MarkerMode::All;
  PaintStyle m_paintStyle = PaintStyle::Workshop;
  bool m_lineweights = false;
  CLayerVisibility m_layers;

  // Buttons pressed inside the view and not yet released; the pointer stays grabbed
  // while any is down, so a drag ends at the release wherever the pointer is.
  enum : std::uint8_t { kLeftDown = 1, kRightDown = 2, kMiddleDown = 4 };
  void ButtonDown(std::uint8_t button);
  void ButtonUp(std::uint8_t button);
  std::uint8_t m_buttonsDown = 0;

  // The paint's spline point buffer, made once with the view and reused by every
  // spline of every paint (its contents never outlive the spline that wrote them).
  std::unique_ptr<SplinePoint[]> m_splineBuffer;
  // The markers' centres of the current paint, in drawing order; kept for its room.
  std::vector<CPoint> m_markers;

  // Picking through the index: the index (built for the current load when first
  // needed), the ids of the records whose hover flag the last test set (every other
  // record's flag is 0 while m_hoveredKnown holds), and room for the candidates.
  view_detail::CHoverIndex* PickIndex();
  std::unique_ptr<view_detail::CHoverIndex> m_hoverIndex;
  std::vector<std::uint32_t> m_hovered;
  bool m_hoveredKnown = false;
  std::vector<std::uint32_t> m_candidates;
  std::int64_t m_pickIndexMinRecords = kPickIndexMinRecords;

  // The retained paint and the flag changes the pick tests tell it about.
  std::unique_ptr<view_detail::CRetainedPaint> m_retained;
  RetainedPaintMode m_retainedMode = RetainedPaintMode::Auto;
  void NoteFlagChanged(std::uint32_t id);
  void NoteAllFlagsChanged();
};
