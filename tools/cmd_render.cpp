// skemlin-cli render: the viewer's first paint of a drawing, written as a PNG image.
#include <cstdio>
#include <string>
#include <vector>

#include "framework/RasterDC.h"
#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "tools/HeadlessHost.h"
#include "tools/PngWriter.h"
#include "view/KorvaneView.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "skemlin-cli: render: %s\n", message.c_str());
  return 2;
}

int Render(const std::vector<std::string>& args) {
  std::string path, out;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  int width = kDefaultClientWidth, height = kDefaultClientHeight;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (ParseReadOption(a, &pairing)) continue;
    if (a.starts_with("--read=")) return Fail("bad value in '" + a + "' (tokens, lines or auto)");
    if (a == "-o" || a == "--size") {
      if (i + 1 == args.size()) return Fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "-o") {
        if (!out.empty()) return Fail("more than one -o");
        if (v.empty()) return Fail("-o needs a file name");
        out = v;
      } else if (!ParseClientSize(v, &width, &height)) {
        return Fail("bad --size '" + v + "' (WxH, each side 1 to 32768, at most 2^28 pixels)");
      }
      continue;
    }
    if (a.starts_with("-") || !path.empty()) return Fail("unexpected argument '" + a + "'");
    path = a;
  }
  if (path.empty()) return Fail("no FILE given");
  if (out.empty()) return Fail("no output given (-o OUT.png)");
  if (int rc = CliLoad(path, pairing); rc != kCliLoadOk) return rc;

  CRasterDevice target(width, height);
  if (target.Width() != width || target.Height() != height) {
    std::fprintf(stderr, "skemlin-cli: render: not enough memory for a %dx%d image\n", width,
                 height);
    return 1;
  }
  CKorvaneView view;
  CHeadlessHost host(&view, width, height, &target);
  host.RenderNow();  // the repaint after the load: fit, then paint

  std::string error;
  if (!WritePng(out, target.Pixels(), target.Width(), target.Height(), target.Stride(), &error)) {
    std::fprintf(stderr, "skemlin-cli: render: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

SKEMLIN_COMMAND("render",
                "render FILE -o OUT.png [--size WxH] [--read=tokens|lines|auto]\n"
                "      paints FILE once as the viewer's first paint after opening it does\n"
                "      (fitted to a WxH window, 1920x1080 unless given) and writes the image",
                Render);
