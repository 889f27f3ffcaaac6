// The skemlin program itself: the Linux options, a start that fails, the screenshot
// option and the command lines that run without a window.
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include "AppTestSupport.h"

// Runs the built program as a child process and judges it from outside, by its exit code, its two
// output streams and the files it leaves behind. The test slots go through Skemlin(), which starts
// the binary on the offscreen platform with its settings folder inside m_dir. That temporary
// folder is shared by all the tests, so the drawings, the image and the settings use names of
// their own in it.
class TestCommandLine : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;

  struct Run {
    int code;
    QString out;
    QString err;
  };
  Run Skemlin(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Settings go to the test's folder, never the user's.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path() + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(SKEMLIN_GUI_BIN), args);
    // A child that does not finish within 60 seconds is killed and then waited for, so that it is
    // reaped before p is destroyed.
    if (!p.waitForFinished(60000)) {
      p.kill();
      p.waitForFinished();
      return {-1, {}, QStringLiteral("timed out")};
    }
    // A crash has no usable exit code, so it becomes -1, which matches none of the codes 0, 1 and
    // 2 that the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
  }

 private slots:
  void versionAndHelp() {
    Run r = Skemlin({QStringLiteral("--version")});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.out, QStringLiteral("skemlin 1.0.0.1\n"));
    r = Skemlin({QStringLiteral("--help")});
    QCOMPARE(r.code, 0);
    QVERIFY(r.out.startsWith(QStringLiteral("Usage: skemlin [FILE]")));
    QVERIFY(r.out.contains(QStringLiteral("-Unregister")));
  }

  void missingFileEndsWithTheReason() {
    const QString missing = m_dir.path() + QStringLiteral("/nothing-here.dxf");
    const Run r = Skemlin({missing});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(missing), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("No such file or directory")), qPrintable(r.err));
  }

  void screenshotSavesThePaintedWindow() {
    const QString dxf = WriteFile(m_dir.path(), QStringLiteral("shot.dxf"), TinyDxf());
    const QString png = m_dir.path() + QStringLiteral("/shot.png");
    const Run r = Skemlin({QStringLiteral("--screenshot"), png, dxf});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QImage image(png);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 200 && image.height() > 200);
    // Each comparison adds 0 or 1, so this counts the pixels of exactly that colour; a blended
    // edge pixel does not count.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) yellow += image.pixel(x, y) == qRgb(250, 250, 0);
    QVERIFY(yellow > 20);  // the markers of the drawing's points
    // The option without a file name ends with 2, apart from the 1 of a start that fails.
    QCOMPARE(Skemlin({QStringLiteral("--screenshot")}).code, 2);
  }

  void printWithoutAPrinterSaysSoAndFails() {
    if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a default printer is set up here");
    const QString dxf = WriteFile(m_dir.path(), QStringLiteral("print.dxf"), TinyDxf());
    const Run r = Skemlin({QStringLiteral("/p"), dxf});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(QStringLiteral("cannot print")), qPrintable(r.err));
  }

  void unregisterRemovesTheSettings() {
    const QString folder =
        m_dir.path() + QStringLiteral("/config/Local AppWizard-Generated Applications");
    QVERIFY(QDir().mkpath(folder));
    const QString conf = WriteFile(folder, QStringLiteral("Skemlin.conf"),
                                   "[Recent File List]\nFile1=/tmp/seen.dxf\n");
    QVERIFY(QFileInfo::exists(conf));
    // The help text spells it "-Unregister"; the capitals here require the option to match
    // whatever its case.
    const Run r = Skemlin({QStringLiteral("-UNREGISTER")});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.err.contains(QStringLiteral("System registry entries have been removed")),
             qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(conf));
  }
};

QTEST_MAIN(TestCommandLine)
#include "cli_test.moc"
