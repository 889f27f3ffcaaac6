#include "framework/View.h"

void CView::GetClientRect(CRect* rect) const {
  if (rect == nullptr) return;
  *rect = m_host ? m_host->GetClientRect() : CRect();
}

void CView::RenderImmediately() {
  if (m_host) m_host->RenderNow();
}
