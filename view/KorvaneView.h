#pragma once
// The drawing view: process-wide view state, the world-to-pixel mapping, the fit,
// the paint, picking and the mouse navigation. Runs without a window: the platform
// attaches a CViewHost (client size, immediate repaint, pointer grab).
#include <cstdint>
#include <string>

#include "framework/DC.h"
#include "framework/Types.h"
#include "framework/View.h"

class CKorvaneDoc;

// View state, one set for the whole program.
extern double g_scale;        // hundredths of a drawing unit per pixel, 100.0 at start
extern std::int32_t g_offsetX;  // pixel column of the world origin
extern std::int32_t g_offsetY;  // pixel height of the world origin above the bottom edge
extern CPoint g_panAnchor;
extern CPoint g_bandStart;
extern CPoint g_bandEnd;

class CKorvaneView : public CView {
 public:
  CKorvaneView();
  ~CKorvaneView() override;

  BYTE m_bBanding = 0;
  BYTE m_bPanning = 0;

  CKorvaneDoc* GetDocument() const;
  void OnDraw(CDC* pDC) override;
  void ZoomExtents();
  int LayerColorIndex(std::string layer) const;

  void OnMouseMove(std::uint32_t flags, CPoint point) override;
  BOOL OnMouseWheel(std::uint32_t flags, std::int16_t delta, CPoint point) override;
  void OnLButtonDown(std::uint32_t flags, CPoint point) override;
  void OnLButtonUp(std::uint32_t flags, CPoint point) override;
  void OnRButtonDown(std::uint32_t flags, CPoint point) override;
  void OnRButtonUp(std::uint32_t flags, CPoint point) override;
  void OnLButtonDblClk(std::uint32_t flags, CPoint point) override;
  BOOL PreTranslateMessage(MSG* msg) override;
};
