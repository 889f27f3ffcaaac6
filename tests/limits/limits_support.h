#pragma once
// Shared set-up of the limits tests: a fresh folder per test, files written into it, a
// watchdog that runs a step in a child process so that a hang fails the test instead of
// stopping the suite, the process's memory figures, the whole pipeline of the viewer
// (open sequence, fit, raster paint, events) without a window, and skemlin-cli.
#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/KorvaneDoc.h"
#include "drawing/ViewState.h"
#include "framework/MemoryProfileStore.h"
#include "framework/MessageBox.h"
#include "framework/RasterDC.h"
#include "framework/SingleDocTemplate.h"
#include "framework/WinAppCore.h"
#include "view/KorvaneView.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The sanitizer's allocator statistics (g++ ships no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define SKEMLIN_LIMITS_ASAN 1
#else
#define SKEMLIN_LIMITS_ASAN 0
#endif

namespace limits {

// Sanitizer and unoptimised builds run the largest inputs at a quarter of their size:
// the behaviour is the same, the time is not.
#if SKEMLIN_LIMITS_ASAN || !defined(__OPTIMIZE__)
constexpr bool kSlowBuild = true;
#else
constexpr bool kSlowBuild = false;
#endif

inline std::string Repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Resident memory of this process, in bytes.
inline std::int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "re")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return std::int64_t{resident} * sysconf(_SC_PAGESIZE);
}

// Bytes the allocator has handed out and not had back.
inline std::int64_t AllocatedBytes() {
#if SKEMLIN_LIMITS_ASAN
  return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

// The peak resident memory from now on: the kernel's high-water mark is set back to the
// current size.
inline void ResetPeakResident() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "we")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}
inline std::int64_t PeakResidentBytes() {
  std::int64_t kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
    std::fclose(f);
  }
  return kb * 1024;
}

// How a step run in a child process ended.
struct ChildEnd {
  bool exited = false;  // returned normally (else killed: the watchdog, or a crash)
  int code = -1;        // its exit code: 0 when every check inside passed
  int signal = 0;
  std::int64_t peakKb = 0;  // the child's peak resident memory
  bool Ok() const { return exited && code == 0; }
};

// Runs step in a child process that the watchdog kills after `seconds`: a hang or a
// crash fails the calling test with a clear reason, and the suite goes on. The checks
// inside the step report as usual; the child's exit code says whether any failed.
inline ChildEnd RunWithWatchdog(int seconds, const std::function<void()>& step) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(static_cast<unsigned>(seconds));
    step();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  ChildEnd end;
  if (pid < 0) return end;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return end;
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : -1;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end.peakKb = usage.ru_maxrss;
  return end;
}

inline std::string Describe(const ChildEnd& e) {
  if (e.exited) return "exit code " + std::to_string(e.code);
  if (e.signal == SIGALRM) return "still running when the watchdog fired (a hang)";
  return "killed by signal " + std::to_string(e.signal);
}

// A message box that records its text instead of showing it.
class CLastMessage : public CMessageBoxService {
 public:
  CLastMessage() : m_previous(AfxSetMessageBoxService(this)) {}
  ~CLastMessage() override { AfxSetMessageBoxService(m_previous); }
  int ShowMessageBox(HWND, const std::string& text, const std::string&, UINT) override {
    texts.push_back(text);
    return IDOK;
  }
  std::vector<std::string> texts;

 private:
  CMessageBoxService* m_previous;
};

// A window of fixed size whose immediate rendering paints into a raster image, as the
// viewer's widget does.
class CRasterHost : public CViewHost {
 public:
  CRasterHost(CKorvaneView* view, int w, int h) : m_view(view), m_w(w), m_h(h) {
    view->SetHost(this);
  }
  ~CRasterHost() override { m_view->SetHost(nullptr); }
  CRect GetClientRect() const override { return CRect(0, 0, m_w, m_h); }
  void RenderNow() override {
    ++renders;
    if (!paint) return;
    image = std::make_unique<CRasterDevice>(m_w > 0 ? m_w : 1, m_h > 0 ? m_h : 1);
    CDC dc(image.get());
    m_view->OnDraw(&dc);
  }
  void Resize(int w, int h) {
    m_w = w;
    m_h = h;
  }
  // Pixels that are not the black background.
  int LitPixels() const {
    int n = 0;
    if (!image) return 0;
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) n += image->Pixel(x, y) != 0;
    return n;
  }

  int renders = 0;
  bool paint = true;
  std::unique_ptr<CRasterDevice> image;

 private:
  CKorvaneView* m_view;
  int m_w, m_h;
};

// The viewer without a window: the application core with the one document template,
// the open sequence, and a view that paints into a raster image.
class CPipeline {
 public:
  explicit CPipeline(int w = 320, int h = 200) : host(&view, w, h) {
    app.SetProfileStore(&store);
    app.LoadStdProfileSettings(4);
    app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(128, &CKorvaneDoc::classCKorvaneDoc));
    app.GetDocTemplate()->SetView(&view);
    app.OnFileNew();
  }
  ~CPipeline() { app.GetDocTemplate()->SetView(nullptr); }
  CPipeline(const CPipeline&) = delete;
  CPipeline& operator=(const CPipeline&) = delete;

  // Opens the file as the File menu does; an opened drawing is painted (and fitted)
  // by the repaint that follows.
  OpenResult Open(const std::string& path) {
    // The same path twice is not read again: a new document forgets the path.
    app.OnFileNew();
    return app.OpenDocumentFile(path);
  }
  static bool ScaleSound() { return std::isfinite(g_scale) && g_scale > 0.0; }

  CLastMessage messages;
  CMemoryProfileStore store;
  CWinAppCore app;
  CKorvaneView view;
  CRasterHost host;
};

// Puts the drawing and every piece of view state back to program start, empty tables.
inline void ResetAll() {
  theDrawing.Reset();
  theDrawing.AllocateTables();
  g_scale = 100.0;
  g_offsetX = 0;
  g_offsetY = 0;
  g_panAnchor = g_bandStart = g_bandEnd = CPoint();
  CDxf::SetTableBudgetForTesting(-1);
  CDxf::SetBetweenPassesHookForTesting(nullptr);
}

// A fresh folder per test, removed afterwards, and skemlin-cli run on files in it.
class LimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/skemlin-limits-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::string Make(const std::string& name, const std::string& content) const {
    const std::string p = dir + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

  struct CliRun {
    int rc = -1;
    std::string out, err;
    std::int64_t peakKb = 0;
  };
  // skemlin-cli with the arguments; its output and its peak resident memory. A run that
  // outlives the watchdog is killed and gives rc -1.
  CliRun Cli(const std::vector<std::string>& args, int seconds = 60) const {
    const std::string outFile = dir + "/cli-out.txt", errFile = dir + "/cli-err.txt";
    CliRun r;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
      alarm(static_cast<unsigned>(seconds));
      if (!std::freopen(outFile.c_str(), "w", stdout) ||
          !std::freopen(errFile.c_str(), "w", stderr) || !std::freopen("/dev/null", "r", stdin))
        _exit(127);
      std::vector<char*> argv;
      std::string cli = SKEMLIN_CLI;
      argv.push_back(cli.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(cli.c_str(), argv.data());
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
      r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      r.peakKb = usage.ru_maxrss;
    }
    r.out = Slurp(outFile);
    r.err = Slurp(errFile);
    return r;
  }

  std::string dir;
};

}  // namespace limits
