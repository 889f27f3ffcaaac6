#pragma once
// The framework's view: a window area that paints itself through OnDraw and receives
// the mouse and keyboard messages. The platform (the Qt widget, a headless tool or a
// test) plugs in as a CViewHost that knows the client size and can repaint at once.
#include <cstdint>

#include "framework/DC.h"
#include "framework/Types.h"

class CDocument;

// Message and key codes the view looks at.
constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t VK_ESCAPE = 0x1B;

struct MSG {
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

class CViewHost {
 public:
  virtual ~CViewHost() = default;
  // The client rectangle of the view's window, left and top 0.
  virtual CRect GetClientRect() const = 0;
  // Immediate rendering: get a drawing context of the window, call the view's OnDraw
  // with it, release it, all before returning. Nothing is invalidated.
  virtual void RenderNow() = 0;
  // While a button pressed inside the view is down, every move and the release reach
  // the view wherever the pointer is (pointer grab). Hosts without a pointer ignore it.
  virtual void SetCapture() {}
  virtual void ReleaseCapture() {}
};

class CView {
 public:
  CView() = default;
  // Leaves its document's view list, so a document never keeps a dangling view.
  virtual ~CView();
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  void SetHost(CViewHost* host) { m_host = host; }
  CViewHost* GetHost() const { return m_host; }
  void SetDocument(CDocument* doc) { m_pDocument = doc; }
  CDocument* GetDocumentBase() const { return m_pDocument; }

  // (0, 0, 0, 0) while no host is attached.
  void GetClientRect(CRect* rect) const;
  // Paints the view at once through the host; nothing without a host.
  void RenderImmediately();

  virtual void OnDraw(CDC* pDC) = 0;

  // The framework's default processing of each message: nothing to do here.
  virtual void OnMouseMove(std::uint32_t /*flags*/, CPoint /*point*/) {}
  virtual void OnLButtonDown(std::uint32_t /*flags*/, CPoint /*point*/) {}
  virtual void OnLButtonUp(std::uint32_t /*flags*/, CPoint /*point*/) {}
  virtual void OnRButtonDown(std::uint32_t /*flags*/, CPoint /*point*/) {}
  virtual void OnRButtonUp(std::uint32_t /*flags*/, CPoint /*point*/) {}
  virtual void OnLButtonDblClk(std::uint32_t /*flags*/, CPoint /*point*/) {}
  virtual BOOL OnMouseWheel(std::uint32_t /*flags*/, std::int16_t /*delta*/, CPoint /*point*/) {
    return FALSE;
  }
  // FALSE: the message is not consumed and goes on to its normal dispatch.
  virtual BOOL PreTranslateMessage(MSG* /*msg*/) { return FALSE; }

 protected:
  CViewHost* m_host = nullptr;
  CDocument* m_pDocument = nullptr;
};
