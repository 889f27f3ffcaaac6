/*
 * Ties a view to its host and its document, either of which may be null.
 */
#include "framework/View.h"

#include "framework/Document.h"

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::GetClientRect(CRect* rect) const {
  if (rect == nullptr) return;
  *rect = m_host ? m_host->GetClientRect() : CRect();
}

void CView::RenderImmediately() {
  if (m_host) m_host->RenderNow();
}
