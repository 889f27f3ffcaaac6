// libFuzzer target: the DXF reader on arbitrary bytes, in all three pairings.
// The input goes through an in-memory file so the reader runs its real open/read path.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing/Dxf.h"

namespace {
int MemFile() {
  static int fd = memfd_create("fuzz-input.dxf", 0);
  return fd;
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int fd = MemFile();
  if (fd < 0) return 0;
  // The first byte picks the pairing; the rest is the file.
  const DxfPairing pairing = data[0] % 3 == 0   ? DxfPairing::Tokens
                             : data[0] % 3 == 1 ? DxfPairing::Lines
                                                : DxfPairing::Auto;
  if (ftruncate(fd, 0) != 0) return 0;
  if (size > 1 && pwrite(fd, data + 1, size - 1, 0) != static_cast<ssize_t>(size - 1)) return 0;
  const std::string path = "/proc/self/fd/" + std::to_string(fd);

  theDrawing.Reset();
  theDrawing.Read(path, pairing);

  Check(theDrawing.opened == 1, "an in-memory file always opens");
  Check(theDrawing.lineCount >= 0 && theDrawing.arcCount >= 0 && theDrawing.circleCount >= 0 &&
            theDrawing.polylineCount >= 0 && theDrawing.splineCount >= 0,
        "counts are never negative");
  const DxfLoadInfo& info = theDrawing.LoadInfo();
  Check(theDrawing.lineCount <= info.pass1Lines && theDrawing.arcCount <= info.pass1Arcs &&
            theDrawing.circleCount <= info.pass1Circles &&
            theDrawing.polylineCount <= info.pass1Polylines &&
            theDrawing.splineCount <= info.pass1Splines,
        "pass 2 never reads more entities than pass 1 counted");
  for (std::int32_t i = 0; i < theDrawing.polylineCount; ++i) {
    const CPolyLine& p = theDrawing.polylines[i];
    Check(p.vertexCount >= 0 && p.vertexCount <= CPolyLine::kMaxVertices, "vertex count in range");
    for (std::int32_t j = 0; j < p.vertexCount; ++j) {
      volatile double touch = p.vx[j] + p.vy[j];  // read every claimed vertex
      (void)touch;
    }
  }
  for (std::int32_t i = 0; i < theDrawing.splineCount; ++i) {
    const CSpline& s = theDrawing.splines[i];
    Check(s.fitCount >= 0 && s.fitCount <= CSpline::kMaxFitPoints, "fit count in range");
    Check(s.layer.size() <= 255, "a layer name keeps at most 255 bytes");
  }
  for (std::int32_t i = 0; i < theDrawing.lineCount; ++i)
    Check(theDrawing.lines[i].layer.size() <= 255, "a layer name keeps at most 255 bytes");
  Check(info.DroppedTotal() == 0, "a small file never meets the memory budget");

  // The tables go at the end of every input, so that the mallocs and frees of one run
  // balance and libFuzzer's leak check (a second run under LeakSanitizer whenever they do
  // not) stays off: empty tables in place of the loaded ones.
  theDrawing.Reset();
  theDrawing.AllocateTables();
  return 0;
}
