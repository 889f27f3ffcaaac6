// skemlin: the desktop viewer. Besides the classic command line (a file to open, /p and
// /pt to print, /Unregister), it answers --help and --version without opening a
// window, and takes --screenshot FILE: open as usual, save a picture of the window as
// PNG after the first paint, and quit (used to make the picture in docs/).
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/Korvane.h"
#include "app/Resource.h"
#include "framework/CommandLineInfo.h"

namespace {

void PrintUsage() {
  std::printf(
      "Usage: skemlin [FILE]\n"
      "       skemlin -p FILE\n"
      "       skemlin -pt FILE PRINTER DRIVER PORT\n"
      "       skemlin -Unregister\n"
      "\n"
      "A viewer for 2-D DXF drawings.\n"
      "\n"
      "  FILE               the drawing to open (a name ending in \"dxf\", any case)\n"
      "  -p FILE            print FILE to the default printer and quit\n"
      "  -pt FILE PRINTER DRIVER PORT\n"
      "                     print FILE to the printer named PRINTER and quit\n"
      "  -Unregister, -Unregserver\n"
      "                     remove the program's settings (the recent-file list)\n"
      "  --screenshot PNG   open as usual, save a picture of the window, quit\n"
      "  --help             show this help and quit\n"
      "  --version          show the version and quit\n"
      "\n"
      "Flags may also start with '/' (/p, /pt, /Unregister).\n"
      "In the window: drag with the left button to pan, turn the wheel to zoom about the\n"
      "pointer, drag with the right button to zoom to a rectangle, double-click to fit,\n"
      "Esc to clear the selection. The arrows pan, + and - zoom about the centre, Home\n"
      "fits, M measures between two points, F5 reloads the file.\n");
}

// The arguments for the classic parser: argv without our own --screenshot FILE, whose
// file name goes to *screenshot. False when --screenshot has no file name.
bool ClassicArguments(int argc, char** argv, std::vector<const char*>* args,
                      const char** screenshot) {
  args->assign(1, argv[0]);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0) {
      if (i + 1 >= argc) return false;
      *screenshot = argv[++i];
      continue;
    }
    args->push_back(argv[i]);
  }
  return true;
}

}  // namespace

CKorvaneApp theApp;

int main(int argc, char** argv) {
  // --help and --version answer without a display.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      PrintUsage();
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("skemlin %.*s\n", static_cast<int>(res::kVersion.size()), res::kVersion.data());
      return 0;
    }
  }
  std::vector<const char*> args;
  const char* screenshot = nullptr;
  if (!ClassicArguments(argc, argv, &args, &screenshot)) {
    std::fprintf(stderr, "skemlin: --screenshot needs a file name\n");
    return 2;
  }

  // Printing and unregistering show no window: without a display they run on Qt's
  // offscreen platform rather than fail to start.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    CCommandLineInfo info;
    info.ParseCommandLine(static_cast<int>(args.size()), args.data());
    if (info.m_nShellCommand == CCommandLineInfo::FilePrint ||
        info.m_nShellCommand == CCommandLineInfo::FilePrintTo ||
        info.m_nShellCommand == CCommandLineInfo::AppUnregister)
      qputenv("QT_QPA_PLATFORM", "offscreen");
  }

  // Qt takes its own options (-platform, -display, ...) out of argv here.
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Skemlin"));
  QApplication::setApplicationVersion(QStringLiteral("1.0.0.1"));
  QApplication::setDesktopFileName(QStringLiteral("org.skemlin.Skemlin"));
  ClassicArguments(argc, argv, &args, &screenshot);
  if (screenshot) theApp.SetScreenshotPath(QString::fromLocal8Bit(screenshot));

  int code = 0;
  if (theApp.InitInstance(static_cast<int>(args.size()), args.data()))
    code = theApp.Run();
  else
    code = theApp.ExitCode();
  theApp.ExitInstance();
  return code;
}
