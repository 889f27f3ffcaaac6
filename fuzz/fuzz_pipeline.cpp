// libFuzzer target: the whole pipeline. The input is split at the first "\n%%\n" (or
// taken whole): the first part is the drawing file, the rest drives the view with
// events (moves, clicks, wheel steps, bands, double clicks, Esc, resizes, paints, the
// marker choice, hidden layers).
//
// Speed: a mouse move or a wheel step paints the whole view, so an event part of a few
// kilobytes used to paint thousands of times per input (4 runs/s). The events are
// capped; the first paints of an input go to a raster image, the next ones (within a
// budget of drawing calls) to a device that draws nothing but still runs every mapping
// and curve of the paint, and the events after that only change the view state (a
// paint depends on nothing else). The last paint of every input is a raster one, so the
// state the events reach, however far zoomed, is always drawn.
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
#include "framework/NullDC.h"
#include "framework/RasterDC.h"
#include "fuzz/DxfMutator.h"
#include "fuzz/FuzzCommon.h"
#include "view/KorvaneView.h"
#include "view/blocks/PaintShares.h"
#include "view/blocks/ReferencePlan.h"
#include "view/text/TextLayouts.h"

namespace {
constexpr int kMaxEvents = 512;
constexpr int kRasterPaints = 2;
constexpr int kNullPaints = 12;
// Drawing calls the paints into nothing may make per input: a long spline makes 65535
// per paint, so a drawing of such curves gets a few of those paints, a small drawing
// all of them.
constexpr std::int64_t kNullCallBudget = 400000;
constexpr int kWheelRun = 64;  // steps of one "run" event: extreme zoom in a few events

using fuzz::Check;

// 0x00RRGGBB of the colours the paint draws with, and the background.
bool IsPaintColour(std::uint32_t rgb) {
  switch (rgb) {
    case 0x000000:
    case 0x00FA00:
    case 0xFAFA00:
    case 0x00FAFA:
    case 0xFFC000:
    case 0xFA0000:
    case 0xFA80FA:
    case 0xFA00FA:
    case 0x0000FA:
    case 0xFFFFFF:
    case 0x808080:
      return true;
    default:
      return false;
  }
}

// Draws nothing and counts the lines it was asked for, in its off-screen devices too.
class CCountingDevice : public CNullDevice {
 public:
  explicit CCountingDevice(std::int64_t* calls) : m_calls(calls) {}
  std::unique_ptr<CDCDevice> CreateCompatible() override {
    return std::make_unique<CCountingDevice>(m_calls);
  }
  void LineTo(int x, int y) override {
    ++*m_calls;
    CNullDevice::LineTo(x, y);
  }

 private:
  std::int64_t* m_calls;
};

// A small window: its paint lands in a raster image the size of the client area while
// the input's raster paints last, in a device that draws nothing after that.
class FuzzHost : public CViewHost {
 public:
  explicit FuzzHost(CKorvaneView* view) : m_view(view) {}
  CRect GetClientRect() const override { return CRect(0, 0, m_w, m_h); }
  void RenderNow() override {
    if (m_quiet) return;
    if (m_rasterLeft > 0) {
      --m_rasterLeft;
      RasterPaint();
    } else if (m_nullLeft > 0 && m_nullCalls < kNullCallBudget) {
      --m_nullLeft;
      CCountingDevice target(&m_nullCalls);
      CDC dc(&target);
      m_view->OnDraw(&dc);
    }
  }
  // Our own checks are not instrumented: their comparisons would only cost time.
  __attribute__((no_sanitize("coverage"))) void RasterPaint() {
    CRasterDevice target(m_w > 0 ? m_w : 1, m_h > 0 ? m_h : 1);
    CDC dc(&target);
    m_view->OnDraw(&dc);
    // Every pixel is the black background or a colour the paint uses: the layer
    // colours, white, the markers' yellow or the axes' gray.
    const std::uint32_t* row = target.Pixels();
    for (int y = 0; y < target.Height(); ++y, row += target.Stride())
      for (int x = 0; x < target.Width(); ++x)
        if (row[x] != 0) Check(IsPaintColour(row[x]), "every pixel has a colour of the paint");
  }
  int m_w = 64;
  int m_h = 48;
  int m_rasterLeft = kRasterPaints;
  int m_nullLeft = kNullPaints;
  std::int64_t m_nullCalls = 0;
  bool m_quiet = false;  // inside a wheel run: only its last step paints

 private:
  CKorvaneView* m_view;
};

std::int32_t Coord(const std::uint8_t* p) {
  // Mostly on-screen positions, sometimes far outside.
  const std::int32_t v = static_cast<std::int8_t>(p[0]) * 256 + p[1];
  return (p[0] & 0x80) ? v * 4096 : (v & 0x7F);
}

template <typename Fn>
void ForEachFlagged(Fn&& fn) {
  const CDxf& d = theDrawing;
  auto each = [&](const auto* table, std::int32_t count) {
    for (std::int32_t i = 0; table != nullptr && i < count; ++i) fn(table[i]);
  };
  each(d.lines, d.lineCount);
  each(d.arcs, d.arcCount);
  each(d.circles, d.circleCount);
  each(d.polylines, d.polylineCount);
  each(d.splines, d.splineCount);
  each(d.ellipses, d.ellipseCount);
  each(d.points, d.pointCount);
  each(d.polylines2d, d.polyline2dCount);
}

// After a hover test no entity of a hidden layer is hovered.
void CheckFlags(bool noSelection, const CLayerVisibility* hidden) {
  ForEachFlagged([&](const auto& r) {
    Check(r.hover <= 1 && r.selected <= 1, "hover and selected flags hold 0 or 1");
    if (noSelection) Check(r.selected == 0, "Esc clears every selection");
    if (hidden) Check(r.hover == 0 || !hidden->IsHidden(r.layer), "hidden layers are not hovered");
  });
}

// Layers an event may hide or show again: the default layer and two of the palette's.
constexpr const char* kLayers[] = {"0", "pim", "kalem"};

// Everything made for the input goes at its end, so that the mallocs and frees of one
// run balance: libFuzzer runs an input whose mallocs outnumber its frees a second time
// under LeakSanitizer, and after a thousand such inputs with no leak found it turns leak
// detection off for the rest of the run. The loaded tables become empty ones, and the
// caches derived from the drawing (the reference plans, kept for a reader on another
// thread, the view's reference shares, the text layouts) are let go.
void ReleaseDrawing() {
  theDrawing.Reset();
  theDrawing.AllocateTables();
  view_detail::ReleaseReferencePlans();
  view_detail::ReleasePaintShares();
  view_text::CTextLayouts::Shared().Clear();
}
}  // namespace

// The drawing part is changed as DXF pairs half the time (the events stay), the whole
// input by libFuzzer's own mutations otherwise.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  const void* sep = memmem(data, size, "\n%%\n", 4);
  if (sep == nullptr || seed % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t fileSize =
      static_cast<std::size_t>(static_cast<const std::uint8_t*>(sep) - data);
  const std::string events(reinterpret_cast<const char*>(data) + fileSize, size - fileSize);
  if (events.size() >= maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t n = fuzz::MutateDxf(data, fileSize, maxSize - events.size(), seed / 2);
  std::memcpy(data + n, events.data(), events.size());
  return n + events.size();
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* a, std::size_t aSize,
                                                 const std::uint8_t* b, std::size_t bSize,
                                                 std::uint8_t* out, std::size_t maxSize,
                                                 unsigned seed) {
  // The drawing of a with an entity of b's drawing; a's events.
  auto fileSize = [](const std::uint8_t* d, std::size_t n) {
    const void* sep = memmem(d, n, "\n%%\n", 4);
    return sep ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(sep) - d) : n;
  };
  const std::size_t af = fileSize(a, aSize), bf = fileSize(b, bSize);
  const std::size_t events = aSize - af;
  if (events >= maxSize) return 0;
  const std::size_t n = fuzz::CrossOverDxf(a, af, b, bf, out, maxSize - events, seed);
  if (n == 0) return 0;
  if (events > 0) std::memcpy(out + n, a + af, events);
  return n + events;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* sep = static_cast<const char*>(memmem(data, size, "\n%%\n", 4));
  const std::size_t fileSize =
      sep ? static_cast<std::size_t>(sep - reinterpret_cast<const char*>(data)) : size;
  std::string path;
  if (!fuzz::WriteInput(data, fileSize, &path)) return 0;

  // What the document does for an accepted file.
  theDrawing.Reset();
  theDrawing.Read(path);
  g_scale = 100.0;
  g_offsetX = 0;
  g_offsetY = 0;
  g_panAnchor = g_bandStart = g_bandEnd = CPoint();
  theDrawing.fitted = 0;

  {
    CKorvaneView view;
    FuzzHost host(&view);
    view.SetHost(&host);
    host.RenderNow();  // the first paint fits
    Check(theDrawing.fitted == 1, "the first paint fits");
    Check(std::isfinite(g_scale) && g_scale > 0.0, "the fit leaves a positive finite scale");

    const std::uint8_t* ev = sep ? reinterpret_cast<const std::uint8_t*>(sep) + 4 : data + size;
    const std::uint8_t* end = data + size;
    for (int events = 0; end - ev >= 5 && events < kMaxEvents; ++events) {
      const std::uint8_t op = ev[0];
      const CPoint pt(Coord(ev + 1), Coord(ev + 3));
      ev += 5;
      bool escaped = false, hovered = false;
      switch (op % 13) {
        case 0:
          view.OnMouseMove(0, pt);
          hovered = true;
          break;
        case 1:
          view.OnLButtonDown(0, pt);
          break;
        case 2:
          view.OnLButtonUp(0, pt);
          break;
        case 3:
          view.OnRButtonDown(0, pt);
          break;
        case 4:
          view.OnRButtonUp(0, pt);
          break;
        case 5:
          view.OnLButtonDblClk(0, pt);
          break;
        case 6:
          view.OnMouseWheel(0, static_cast<std::int16_t>((op & 0x80) ? -120 : 120), pt);
          break;
        case 7: {
          MSG msg;
          msg.message = WM_KEYDOWN;
          msg.wParam = VK_ESCAPE;
          view.PreTranslateMessage(&msg);
          escaped = true;
          break;
        }
        case 8:
          host.RenderNow();
          break;
        case 9:
          // Sizes 0 .. 255 each way: a window of no pixels as well as an odd one.
          host.m_w = pt.x & 0xFF;
          host.m_h = pt.y & 0xFF;
          break;
        case 10: {
          // A run of wheel steps in one direction: extreme zoom. Only the last paints.
          const auto delta = static_cast<std::int16_t>((op & 0x80) ? -120 : 120);
          host.m_quiet = true;
          for (int i = 1; i < kWheelRun; ++i) {
            view.OnMouseWheel(0, delta, pt);
            Check(std::isfinite(g_scale) && g_scale > 0.0, "scale stays positive and finite");
          }
          host.m_quiet = false;
          view.OnMouseWheel(0, delta, pt);
          break;
        }
        case 11:
          // The marker choice: all, hovered and selected, none; with the high bit the
          // style (workshop, As drawn, As drawn with lineweights) instead.
          if (op & 0x80) {
            const int style = (op >> 4) % 3;
            view.SetPaintStyle(style == 0 ? PaintStyle::Workshop : PaintStyle::Drawn);
            view.SetLineweights(style == 2);
          } else {
            view.SetMarkerMode(static_cast<MarkerMode>((op >> 4) % 3));
          }
          break;
        case 12: {
          // Hides or shows one layer again.
          const char* layer = kLayers[(op >> 4) % 3];
          view.LayerVisibility().SetHidden(layer, !view.LayerVisibility().IsHidden(layer));
          break;
        }
      }
      Check(std::isfinite(g_scale) && g_scale > 0.0, "scale stays positive and finite");
      CheckFlags(escaped, hovered ? &view.LayerVisibility() : nullptr);
    }
    host.RasterPaint();  // the state the events left, drawn
    view.SetHost(nullptr);
  }
  ReleaseDrawing();
  return 0;
}
