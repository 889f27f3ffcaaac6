// Mouse move to pixels on the screen, for a large drawing: every move over the view
// re-runs the hover test and the whole paint, and the widget pushes the image to the
// display before the handler returns. Run by hand, under a real or virtual X server:
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/app/app_framerate_bench [ENTITIES]
//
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
  CViewWidget widget(&view);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  widget.setGeometry(screen.adjusted(0, 0, -screen.width() / 3, -screen.height() / 3));
  widget.show();
  for (int i = 0; i < 50 && widget.PaintCount() == 0; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  SyncDisplay();

  std::vector<double> ms;
  QElapsedTimer t;
  for (int i = 0; i < moves; ++i) {
    const QPointF p(100 + (i * 7) % (widget.width() - 200),
                    100 + (i * 5) % (widget.height() - 200));
    QMouseEvent move(QEvent::MouseMove, p, widget.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    t.start();
    QApplication::sendEvent(&widget, &move);
    SyncDisplay();
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  // The parts of a move, apart: the hover test, the paint into an image, and the copy
  // of a finished image to the display.
  QElapsedTimer part;
  part.start();
  for (int i = 0; i < 20; ++i) view.HoverTest(CPoint(300 + i, 300));
  const double hoverMs = static_cast<double>(part.nsecsElapsed()) / 1e6 / 20;
  QImage image(widget.size(), QImage::Format_RGB32);
  CRasterDevice target(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                       image.height(), static_cast<int>(image.bytesPerLine() / 4));
  part.restart();
  for (int i = 0; i < 20; ++i) {
    CDC dc(&target);
    view.OnDraw(&dc);
  }
  const double paintMs = static_cast<double>(part.nsecsElapsed()) / 1e6 / 20;

  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double v : ms) sum += v;
  const double mean = sum / static_cast<double>(ms.size());
  std::printf("platform %s, view %dx%d, %ld entities, %d moves\n",
              qPrintable(QGuiApplication::platformName()), widget.width(), widget.height(), total,
              moves);
  std::printf("move to pixels: mean %.2f ms, median %.2f ms, p95 %.2f ms, %.1f moves/s\n", mean,
              ms[ms.size() / 2], ms[ms.size() * 95 / 100], 1000.0 / mean);
  std::printf("of which: hover test %.2f ms, paint %.2f ms, the rest (Qt, display) %.2f ms\n",
              hoverMs, paintMs, mean - hoverMs - paintMs);
  return 0;
}
