// libFuzzer target: the whole pipeline. The input is split at the first "\n%%\n" (or
// taken whole): the first part is the drawing file, the rest drives the view with
// events (moves, clicks, wheel steps, bands, double clicks, Esc, resizes, paints).
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "drawing/Dxf.h"
#include "framework/RasterDC.h"
#include "view/KorvaneView.h"

namespace {
int MemFile() {
  static int fd = memfd_create("fuzz-input.dxf", 0);
  return fd;
}

// A small window: its paint lands in a raster image the size of the client area.
class FuzzHost : public CViewHost {
 public:
  explicit FuzzHost(CKorvaneView* view) : m_view(view) {}
  CRect GetClientRect() const override { return CRect(0, 0, m_w, m_h); }
  void RenderNow() override {
    CRasterDevice target(m_w > 0 ? m_w : 1, m_h > 0 ? m_h : 1);
    CDC dc(&target);
    m_view->OnDraw(&dc);
  }
  int m_w = 64;
  int m_h = 48;

 private:
  CKorvaneView* m_view;
};

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

std::int32_t Coord(const std::uint8_t* p) {
  // Mostly on-screen positions, sometimes far outside.
  const std::int32_t v = static_cast<std::int8_t>(p[0]) * 256 + p[1];
  return (p[0] & 0x80) ? v * 4096 : (v & 0x7F);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int fd = MemFile();
  if (fd < 0) return 0;
  const char* sep = static_cast<const char*>(memmem(data, size, "\n%%\n", 4));
  const std::size_t fileSize = sep ? static_cast<std::size_t>(sep - reinterpret_cast<const char*>(data)) : size;
  if (ftruncate(fd, 0) != 0) return 0;
  if (fileSize > 0 && pwrite(fd, data, fileSize, 0) != static_cast<ssize_t>(fileSize)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);

  // What the document does for an accepted file.
  theDrawing.Reset();
  theDrawing.Read(path);
  g_scale = 100.0;
  g_offsetX = 0;
  g_offsetY = 0;
  g_panAnchor = g_bandStart = g_bandEnd = CPoint();
  theDrawing.fitted = 0;

  CKorvaneView view;
  FuzzHost host(&view);
  view.SetHost(&host);
  host.RenderNow();  // the first paint fits

  const std::uint8_t* ev = sep ? reinterpret_cast<const std::uint8_t*>(sep) + 4 : data + size;
  const std::uint8_t* end = data + size;
  while (end - ev >= 5) {
    const std::uint8_t op = ev[0];
    const CPoint pt(Coord(ev + 1), Coord(ev + 3));
    ev += 5;
    switch (op % 11) {
      case 0: view.OnMouseMove(0, pt); break;
      case 1: view.OnLButtonDown(0, pt); break;
      case 2: view.OnLButtonUp(0, pt); break;
      case 3: view.OnRButtonDown(0, pt); break;
      case 4: view.OnRButtonUp(0, pt); break;
      case 5: view.OnLButtonDblClk(0, pt); break;
      case 6: view.OnMouseWheel(0, static_cast<std::int16_t>((op & 0x80) ? -120 : 120), pt); break;
      case 7: {
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = VK_ESCAPE;
        view.PreTranslateMessage(&msg);
        break;
      }
      case 8: host.RenderNow(); break;
      case 9:
        host.m_w = pt.x & 0x1FF;
        host.m_h = pt.y & 0x1FF;
        break;
      case 10:
        // A run of wheel steps in one direction: extreme zoom.
        for (int i = 0; i < 64; ++i)
          view.OnMouseWheel(0, static_cast<std::int16_t>((op & 0x80) ? -120 : 120), pt);
        break;
    }
    Check(std::isfinite(g_scale) && g_scale > 0.0, "scale stays positive and finite");
  }
  view.SetHost(nullptr);
  return 0;
}
