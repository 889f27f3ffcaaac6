// The widget that hosts the view: which handler each Qt event reaches, with which
// arguments, and the synchronous repaint of the immediate rendering.
#include "app/ViewWidget.h"

#include <QTest>
#include <QWheelEvent>

#include "AppTestSupport.h"
#include "framework/RasterDC.h"

namespace {

// Writes down every call and paints a pixel whose colour counts the paints.
class CRecordingView : public CView {
 public:
  // One entry per handler call, in order of arrival, so a test can compare the whole list and
  // catch missing, extra or swapped calls alike.
  std::vector<std::string> calls;
  // Counts from the view's creation and is not reset by init(), because the tests compare it with
  // the widget's own PaintCount().
  int paints = 0;
  bool renderOnMove = false;

  void OnDraw(CDC* pDC) override {
    ++paints;
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(pDC, static_cast<int>(rc.Width()), static_cast<int>(rc.Height()));
    mem.SelectObject(&bmp);
    // The red channel carries the paint number modulo 256, so the image left by one paint differs
    // in colour from that of the next, and a stale image shows up in a pixel check.
    CPen pen(PS_SOLID, 0, RGB(paints & 0xFF, 200, 10));
    mem.SelectObject(&pen);
    // The stroke runs along row 0 from x = 0 towards x = 10 and so covers pixel (3, 0), the one
    // the rendering test reads back.
    mem.MoveTo(0, 0);
    mem.LineTo(10, 0);
    pDC->BitBlt(0, 0, static_cast<int>(rc.Width()), static_cast<int>(rc.Height()), &mem, 0, 0,
                SRCCOPY);
  }
  void OnMouseMove(std::uint32_t f, CPoint p) override {
    Log("move", f, p);
    // Rendering from inside the handler makes the paint happen while the mouse event is still
    // being delivered.
    if (renderOnMove) RenderImmediately();
  }
  void OnLButtonDown(std::uint32_t f, CPoint p) override { Log("ldown", f, p); }
  void OnLButtonUp(std::uint32_t f, CPoint p) override { Log("lup", f, p); }
  void OnRButtonDown(std::uint32_t f, CPoint p) override { Log("rdown", f, p); }
  void OnRButtonUp(std::uint32_t f, CPoint p) override { Log("rup", f, p); }
  void OnLButtonDblClk(std::uint32_t f, CPoint p) override { Log("ldbl", f, p); }
  BOOL OnMouseWheel(std::uint32_t f, std::int16_t delta, CPoint p) override {
    Log("wheel " + std::to_string(delta), f, p);
    return TRUE;
  }
  // Records the message before deciding, so keys show up in the list whether or not they are
  // reported as handled; only Escape returns TRUE.
  BOOL PreTranslateMessage(MSG* msg) override {
    calls.push_back("key " + std::to_string(msg->message) + " " + std::to_string(msg->wParam));
    return msg->wParam == VK_ESCAPE ? TRUE : FALSE;
  }

 private:
  // Builds "what flags x,y": a left press at (10, 20) with flags 1 becomes "ldown 1 10,20".
  void Log(const std::string& what, std::uint32_t f, CPoint p) {
    calls.push_back(what + " " + std::to_string(f) + " " + std::to_string(p.x) + "," +
                    std::to_string(p.y));
  }
};

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, so every
// test gets a fresh view and widget.
class TestViewWidget : public QObject {
  Q_OBJECT

 private:
  // Declared before m_widget, which is built on a raw pointer to it: members are destroyed in
  // reverse order, so the widget goes first, as in cleanup().
  std::unique_ptr<CRecordingView> m_view;
  std::unique_ptr<CViewWidget> m_widget;

 private slots:
  void init() {
    m_view = std::make_unique<CRecordingView>();
    m_widget = std::make_unique<CViewWidget>(m_view.get());
    m_widget->resize(320, 240);
    m_widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
    // Drops whatever showing the window may have logged, so the expected lists start with the
    // test's own first event.
    m_view->calls.clear();
  }
  void cleanup() {
    m_widget.reset();
    m_view.reset();
  }

  void hostGivesTheClientArea() {
    QVERIFY(m_view->GetHost() == m_widget.get());
    CRect rc;
    m_view->GetClientRect(&rc);
    QCOMPARE(rc, CRect(0, 0, 320, 240));
    m_widget->resize(200, 100);
    m_view->GetClientRect(&rc);
    QCOMPARE(rc, CRect(0, 0, 200, 100));
  }

  void buttonsReachTheirHandlersInClientPixels() {
    // The first number of each entry is the button and modifier state: 1 left, 2 right, 4 Shift. A
    // press counts its own button and a release no longer does, so the right button with Shift
    // gives 2 + 4 = 6 and then 4. The middle button leaves no entry.
    QTest::mousePress(m_widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseMove(m_widget.get(), QPoint(15, 25));
    QTest::mouseRelease(m_widget.get(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 25));
    QTest::mouseMove(m_widget.get(), QPoint(30, 40));  // no button: still reaches the view
    QTest::mousePress(m_widget.get(), Qt::RightButton, Qt::ShiftModifier, QPoint(50, 60));
    QTest::mouseRelease(m_widget.get(), Qt::RightButton, Qt::ShiftModifier, QPoint(51, 61));
    QTest::mousePress(m_widget.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(m_widget.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    const std::vector<std::string> expect = {"ldown 1 10,20", "move 1 15,25",  "lup 0 15,25",
                                             "move 0 30,40",  "rdown 6 50,60", "rup 4 51,61"};
    QCOMPARE(m_view->calls, expect);
  }

  void doubleClickTakesThePlaceOfTheSecondPress() {
    // What Qt hands a widget for a double click: press, release, double click, release.
    auto send = [this](QEvent::Type type, Qt::MouseButton button) {
      const QPointF p(7, 8);
      // Qt's buttons() gives the state after the event, so a release has to be sent with no button
      // held.
      const Qt::MouseButtons held =
          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
      QMouseEvent e(type, p, m_widget->mapToGlobal(p), button, held, Qt::NoModifier);
      // sendEvent delivers before it returns, so the event can live on the stack and the log is
      // complete when it is compared.
      QApplication::sendEvent(m_widget.get(), &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton);
    QCOMPARE(m_view->calls,
             (std::vector<std::string>{"ldown 1 7,8", "lup 0 7,8", "ldbl 1 7,8", "lup 0 7,8"}));
    // The right button's double click has no handler of its own.
    m_view->calls.clear();
    send(QEvent::MouseButtonPress, Qt::RightButton);
    send(QEvent::MouseButtonRelease, Qt::RightButton);
    send(QEvent::MouseButtonDblClick, Qt::RightButton);
    send(QEvent::MouseButtonRelease, Qt::RightButton);
    // Four events give three entries: the double click itself logs nothing, but the release after
    // it still arrives.
    QCOMPARE(m_view->calls, (std::vector<std::string>{"rdown 2 7,8", "rup 0 7,8", "rup 0 7,8"}));
  }

  void wheelMakesOneMessagePerEventInClientPixels() {
    // -240 is two notches yet stays one message. 40000 and -40000 do not fit the 16-bit delta and
    // are clamped to 32767 and -32768. A delta of 0 gives no message, hence four entries for five
    // events.
    for (int dy : {120, -240, 40000, -40000, 0}) {
      QWheelEvent e(QPointF(33, 44), m_widget->mapToGlobal(QPointF(33, 44)), QPoint(),
                    QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(m_widget.get(), &e);
    }
    const std::vector<std::string> expect = {"wheel 120 0 33,44", "wheel -240 0 33,44",
                                             "wheel 32767 0 33,44", "wheel -32768 0 33,44"};
    QCOMPARE(m_view->calls, expect);
  }

  void keysGoThroughPreTranslateMessage() {
    // keyClick sends a press and a release, but only the press is logged: 256 is WM_KEYDOWN,
    // followed by the virtual key code, 27 for Escape and 65 for A.
    QTest::keyClick(m_widget.get(), Qt::Key_Escape);
    QTest::keyClick(m_widget.get(), Qt::Key_A);
    QCOMPARE(m_view->calls, (std::vector<std::string>{"key 256 27", "key 256 65"}));
  }

  void immediateRenderingPaintsBeforeItReturns() {
    m_view->renderOnMove = true;
    // Showing the window has already painted, so the test measures the increase and not an
    // absolute count.
    const int before = m_view->paints;
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 100), m_widget->mapToGlobal(QPointF(100, 100)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_widget.get(), &move);
    // No event loop runs between sending the event and this check, so a paint that was merely
    // scheduled would not be counted yet.
    QCOMPARE(m_view->paints, before + 1);
    QCOMPARE(m_widget->PaintCount(), std::int64_t{m_view->paints});
    // The paint landed in the widget's image, which the window shows.
    QCOMPARE(m_widget->Image().pixel(3, 0), qRgb(m_view->paints & 0xFF, 200, 10));
    QCOMPARE(m_widget->Image().size(), QSize(320, 240));
    const QImage shown = m_widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The expected colour is worked out after grab(), so it stays right even if grabbing makes the
    // view paint once more.
    QCOMPARE(shown.pixel(3, 0), qRgb(m_view->paints & 0xFF, 200, 10));
    // A hidden widget has nothing to show and paints nothing.
    m_widget->hide();
    m_view->RenderImmediately();
    QCOMPARE(m_widget->PaintCount(), std::int64_t{m_view->paints});
  }

  void imageFollowsTheWidgetSize() {
    m_widget->resize(123, 45);
    // repaint() paints at once, where update() would wait for the event loop and leave the image
    // at its old size here.
    m_widget->repaint();
    QCOMPARE(m_widget->Image().size(), QSize(123, 45));
  }
};

QTEST_MAIN(TestViewWidget)
#include "viewwidget_test.moc"
