#pragma once
// Shared helpers of the shell's tests: a message-box recorder, settings in a temporary
// folder, tiny drawings on disk and a way to answer modal dialogs.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/MessageBox.h"

struct RecordedMessage {
  std::string text;
  std::string caption;
  UINT type;
  bool owned;
  int cursor;  // the override cursor's shape while the box was up, -1 for none
};

// Takes the place of the desktop's message boxes for as long as it lives.
class CMessageRecorder : public CMessageBoxService {
 public:
  CMessageRecorder() { m_previous = AfxSetMessageBoxService(this); }
  ~CMessageRecorder() override { AfxSetMessageBoxService(m_previous); }
  int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption,
                     UINT type) override {
    const QCursor* c = QApplication::overrideCursor();
    messages.push_back({text, caption, type, owner != nullptr, c ? int(c->shape()) : -1});
    return IDOK;
  }
  std::vector<RecordedMessage> messages;

 private:
  CMessageBoxService* m_previous = nullptr;
};

// Points the user's settings at a fresh folder, so no test reads or writes the real ones.
class CTestSettings {
 public:
  CTestSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
  }
  QString Path() const { return m_dir.path(); }
  // The file the viewer keeps its settings in.
  QString File() const {
    return m_dir.path() + QStringLiteral("/Local AppWizard-Generated Applications/Skemlin.conf");
  }

 private:
  QTemporaryDir m_dir;
};

// A drawing of one line and one circle, in the layers "0" and "pim".
inline const char* TinyDxf() {
  return "0\nSECTION\n2\nENTITIES\n"
         "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n11\n100.0\n21\n50.0\n"
         "0\nCIRCLE\n8\npim\n10\n50.0\n20\n25.0\n40\n10.0\n"
         "0\nENDSEC\n0\nEOF\n";
}

inline QString WriteFile(const QString& dir, const QString& name, const QByteArray& content) {
  const QString path = QDir(dir).filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(content);
  return path;
}

inline QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first page of a PDF file rasterised by poppler's pdftoppm at dpi (null when it
// fails), so a test looks at a printed page as a reader's viewer shows it.
inline QImage RasterisePdf(const QString& pdf, int dpi) {
  const QString stem = pdf + QStringLiteral(".page");
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
           QStringLiteral("-singlefile"), pdf, stem});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return QImage();
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// Pixels of the image inside r that are inked (anything but white), and that are white.
struct InkCount {
  int ink = 0, white = 0;
};
inline InkCount CountInk(const QImage& image, QRect r) {
  InkCount c;
  r = r.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (p == qRgb(255, 255, 255))
        ++c.white;
      else
        ++c.ink;
    }
  return c;
}

// Runs `answer` on the next modal dialog that opens (checked every few milliseconds,
// for at most five seconds), so a test can drive exec() calls.
inline QObject& PendingAnswers() {
  static QObject parent;
  return parent;
}
// Drops answers that never found their dialog, so none reaches into a later test.
inline void DropPendingAnswers() { qDeleteAll(PendingAnswers().findChildren<QTimer*>()); }

inline void AnswerNextModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer(&PendingAnswers());
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
    QWidget* w = QApplication::activeModalWidget();
    if (w != nullptr || ++*tries > 1000) {
      timer->stop();
      timer->deleteLater();
      if (w != nullptr) answer(w);
    }
  });
  timer->start(5);
}
