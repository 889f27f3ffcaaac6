// Mouse move to pixels on the screen, for a large drawing: every move over the view
// re-runs the hover test and the whole paint, and the widget pushes the image to the
// display before the handler returns. Run by hand, under a real or virtual X server:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/app/app_framerate_bench [ENTITIES] [plain]
//
// "plain" paints afresh every time (no retained work), for comparison.
// It prints the time per move (mean, median, 95th percentile) and the moves per second.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ViewWidget.h"
#include "drawing/Dxf.h"
#include "framework/RasterDC.h"
#include "gen_dxf.h"
#include "view/KorvaneView.h"

#ifdef SKEMLIN_HAVE_XKB
#include <X11/Xlib.h>
#endif

namespace {
// Waits until the display server has taken every request, the image included.
void SyncDisplay() {
#ifdef SKEMLIN_HAVE_XKB
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->display()) XSync(x11->display(), False);
#endif
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int entities = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
  const int moves = 300;

  DxfGenOptions opt;
  opt.lines = entities * 40 / 100;
  opt.arcs = entities * 20 / 100;
  opt.circles = entities * 20 / 100;
  opt.polylines = entities * 15 / 100;
  opt.splines = entities - opt.lines - opt.arcs - opt.circles - opt.polylines;
  const std::string path = WriteTempDxf(GenerateDxf(opt));
  if (path.empty()) return 1;
  theDrawing.Reset();
  theDrawing.Read(path);
  std::remove(path.c_str());
  const long total = long{theDrawing.lineCount} + theDrawing.arcCount + theDrawing.circleCount +
                     theDrawing.polylineCount + theDrawing.splineCount;

  CKorvaneView view;
  const bool plain = argc > 2 && std::string(argv[2]) == "plain";
  if (plain) view.SetRetainedPaintMode(RetainedPaintMode::Never);
  CViewWidget widget(&view);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  widget.setGeometry(screen.adjusted(0, 0, -screen.width() / 3, -screen.height() / 3));
  widget.show();
  for (int i = 0; i < 50 && widget.PaintCount() == 0; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  SyncDisplay();

  // Each round times a whole move (hover test, paint, copy to the display), and apart
  // from it the hover test and the paint into an image of the same size, so the three
  // figures share the machine's load.
  QImage image(widget.size(), QImage::Format_RGB32);
  CRasterDevice target(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                       image.height(), static_cast<int>(image.bytesPerLine() / 4));
  std::vector<double> moveMs, hoverMs, paintMs;
  QElapsedTimer t;
  auto ms = [&t] { return static_cast<double>(t.nsecsElapsed()) / 1e6; };
  for (int i = 0; i < moves; ++i) {
    const QPointF p(100 + (i * 7) % (widget.width() - 200),
                    100 + (i * 5) % (widget.height() - 200));
    QMouseEvent move(QEvent::MouseMove, p, widget.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    t.start();
    QApplication::sendEvent(&widget, &move);
    SyncDisplay();
    moveMs.push_back(ms());
    t.start();
    view.HoverTest(CPoint(static_cast<int>(p.x()), static_cast<int>(p.y())));
    hoverMs.push_back(ms());
    t.start();
    {
      CDC dc(&target);
      view.OnDraw(&dc);
    }
    paintMs.push_back(ms());
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::vector<double> sorted = moveMs;
  std::sort(sorted.begin(), sorted.end());
  double sum = 0;
  for (double v : moveMs) sum += v;
  const double mean = sum / static_cast<double>(moveMs.size());
  std::printf("platform %s, view %dx%d, %ld entities, %d moves, %s paint\n",
              qPrintable(QGuiApplication::platformName()), widget.width(), widget.height(), total,
              moves, plain ? "fresh" : "retained");
  std::printf("move to pixels: mean %.2f ms, median %.2f ms, p95 %.2f ms, %.1f moves/s\n", mean,
              sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], 1000.0 / mean);
  const double hover = median(hoverMs), paint = median(paintMs);
  std::printf(
      "medians apart: hover test %.2f ms, paint %.2f ms; the widget and display add %.2f ms\n",
      hover, paint, sorted[sorted.size() / 2] - hover - paint);
  return 0;
}
