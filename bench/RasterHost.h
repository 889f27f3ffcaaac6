#pragma once
// The window as the benchmarks see it: a client area of w x h pixels whose paints land in
// a raster image, as the window's own paints do.
#include "framework/RasterDC.h"
#include "view/KorvaneView.h"

class CBenchRasterHost : public CViewHost {
 public:
  CBenchRasterHost(CKorvaneView* view, int w, int h)
      : m_view(view), m_w(w), m_h(h), m_target(w, h) {
    view->SetHost(this);
  }
  ~CBenchRasterHost() override { m_view->SetHost(nullptr); }
  CBenchRasterHost(const CBenchRasterHost&) = delete;
  CBenchRasterHost& operator=(const CBenchRasterHost&) = delete;
  CRect GetClientRect() const override { return CRect(0, 0, m_w, m_h); }
  void RenderNow() override {
    CDC dc(&m_target);
    m_view->OnDraw(&dc);
  }

 private:
  CKorvaneView* m_view;
  int m_w, m_h;
  CRasterDevice m_target;
};
