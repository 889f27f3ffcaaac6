// skemlin-cli thumbnail: a file manager's picture of a drawing (the freedesktop
// thumbnailer convention, "skemlin-cli thumbnail %i %o %s"). A file manager runs this
// on every DXF file it lists, hostile ones included, so the command bounds itself: the
// drawing is read within a memory limit (what does not fit is left out, as the viewer
// leaves out what its budget cannot hold) and a watchdog ends the command after a few
// seconds. The picture is written under a temporary name and renamed at the end, so a
// cut-off run never leaves a half-written thumbnail behind.
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "tools/ThumbnailLimits.h"
#include "view/EntityInfo.h"
#include "view/Export.h"
#include "view/KorvaneView.h"
#include "view/PaintOptions.h"

namespace {

// The temporary file the watchdog removes when it fires: a fixed buffer, since the
// signal handler may only make async-signal-safe calls.
char g_partial[4096] = {};

void OnWatchdog(int) {
  if (g_partial[0] != '\0') unlink(g_partial);
  static const char kMessage[] = "skemlin-cli: thumbnail: gave up after the time limit\n";
  [[maybe_unused]] const auto n = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  _exit(kThumbnailTimedOut);
}

// One shot of SIGALRM after ms milliseconds; 0 stops it.
void StartWatchdog(int ms) {
  itimerval t{};
  t.it_value.tv_sec = ms / 1000;
  t.it_value.tv_usec = (ms % 1000) * 1000;
  setitimer(ITIMER_REAL, &t, nullptr);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "skemlin-cli: thumbnail: %s\n", message.c_str());
  return 2;
}

bool ParseSize(const std::string& text, int* out) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || v < 1 || v > kThumbnailMaxSize) return false;
  *out = v;
  return true;
}

// The picture's size: the longer side of the drawing's box gets `size` pixels.
void PictureSize(int size, int* w, int* h) {
  *w = *h = size;
  CDrawingBox box;
  if (!DrawingBounds(theDrawing, CLayerVisibility{}, &box)) return;
  const double bw = box.maxX - box.minX, bh = box.maxY - box.minY;
  if (!std::isfinite(bw) || !std::isfinite(bh) || bw < 0 || bh < 0) return;
  if (bw >= bh && bw > 0)
    *h = std::clamp(static_cast<int>(std::lround(size * (bh / bw))), 1, size);
  else if (bh > bw)
    *w = std::clamp(static_cast<int>(std::lround(size * (bw / bh))), 1, size);
}

int Thumbnail(const std::vector<std::string>& args) {
  if (args.size() != 3) return Fail("needs INPUT OUTPUT.png SIZE");
  const std::string& in = args[0];
  const std::string& out = args[1];
  int size = 0;
  if (!ParseSize(args[2], &size))
    return Fail("bad SIZE '" + args[2] + "' (1 to " + std::to_string(kThumbnailMaxSize) + ")");
  if (out.empty()) return Fail("no output given");
  ExportFormat format;
  if (!ExportFormatFromName(out, &format) || format != ExportFormat::Png)
    return Fail("the output must be a .png file");

  // The partial file beside the output, so the rename stays on one file system.
  const std::string partial = out + ".part-XXXXXX";
  if (partial.size() >= sizeof g_partial) return Fail("output name too long");
  std::memcpy(g_partial, partial.c_str(), partial.size() + 1);
  const int fd = mkstemp(g_partial);
  if (fd < 0) {
    g_partial[0] = '\0';
    return Fail("cannot write beside '" + out + "': " + std::strerror(errno));
  }
  close(fd);

  struct sigaction sa {};
  sa.sa_handler = OnWatchdog;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGALRM, &sa, nullptr);
  StartWatchdog(ThumbnailMilliseconds());

  // The memory limit: the address space the whole command may take. The reader then
  // sizes its tables to half of it and reads on one thread.
  ApplyThumbnailMemoryLimit();

  int rc = 0;
  try {
    rc = CliLoad(in, DxfPairing::Auto);
    CDrawingBox box;
    if (rc == kCliLoadOk && !DrawingBounds(theDrawing, CLayerVisibility{}, &box)) {
      // Nothing to draw: the file manager keeps its own icon for the file.
      std::fprintf(stderr, "skemlin-cli: thumbnail: no 2-D entities in %s\n", in.c_str());
      rc = 1;
    } else if (rc == kCliLoadOk) {
      int w = 0, h = 0;
      PictureSize(size, &w, &h);
      CKorvaneView view;
      view.SetMarkerMode(MarkerMode::None);
      std::string error;
      if (!ExportView(view, w, h, g_partial, ExportFormat::Png, &error)) {
        std::fprintf(stderr, "skemlin-cli: thumbnail: %s\n", error.c_str());
        rc = 1;
      }
    }
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "skemlin-cli: thumbnail: out of memory\n");
    rc = 1;
  }
  StartWatchdog(0);
  if (rc == 0 && std::rename(g_partial, out.c_str()) != 0) {
    std::fprintf(stderr, "skemlin-cli: thumbnail: cannot write '%s': %s\n", out.c_str(),
                 std::strerror(errno));
    rc = 1;
  }
  if (rc != 0) unlink(g_partial);
  g_partial[0] = '\0';
  return rc;
}

}  // namespace

SKEMLIN_COMMAND("thumbnail",
                "thumbnail INPUT OUTPUT.png SIZE\n"
                "      draws INPUT as the viewer's fit, markers off, on black, at most SIZE\n"
                "      pixels (1 to 4096) on its longer side with the drawing's aspect,\n"
                "      and writes OUTPUT.png (the file manager's thumbnailer command); it\n"
                "      reads within 200 MB of memory (a larger drawing shows what fits)\n"
                "      and gives up after 5 s with no output file, exiting non-zero",
                Thumbnail);
