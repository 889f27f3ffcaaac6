// skemlin-cli trace: the drawing calls of one paint, one per line.
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/ViewState.h"
#include "framework/RecordingDC.h"
#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "tools/HeadlessHost.h"
#include "tools/StyleOption.h"
#include "tools/ViewOption.h"
#include "view/KorvaneView.h"
#include "view/PaintOptions.h"
#include "view/PaintTrace.h"

namespace {

// Returns the exit status along with printing the message, so a caller can write return Fail(...).
// The message goes to stderr, which leaves stdout to the trace lines alone.
int Fail(const std::string& message) {
  std::fprintf(stderr, "skemlin-cli: trace: %s\n", message.c_str());
  return 2;
}

// Reads all the arguments before it loads anything, so a bad option ends the run with 2 and no
// file is opened. After that a failed load returns CliLoad's own code, a failed write 1 and a
// complete trace 0.
int Trace(const std::vector<std::string>& args) {
  std::string path;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  CDxfKinds kinds = CDxfKinds::All();
  int width = kDefaultClientWidth, height = kDefaultClientHeight;
  bool haveView = false;
  CStyleOption styleOption;
  MarkerMode markers = MarkerMode::All;
  CViewOption viewOption;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (ParseReadOption(a, &pairing)) continue;
    // Reached only when ParseReadOption has refused the argument, so the prefix here means the
    // right option with a wrong value.
    if (a.starts_with("--read=")) return Fail("bad value in '" + a + "' (tokens, lines or auto)");
    std::string kindsError;
    if (ParseKindsOption(a, &kinds, &kindsError)) continue;
    if (!kindsError.empty()) return Fail(kindsError);
    std::string styleError;
    // Reports the other way round from ParseKindsOption: a bad value still returns true, with the
    // reason in styleError, so the error has to be checked inside this branch.
    if (ParseStyleOption(a, &styleOption, &styleError)) {
      if (!styleError.empty()) return Fail(styleError);
      continue;
    }
    if (a.starts_with("--markers=")) {
      if (!ParseMarkerMode(std::string_view(a).substr(10), &markers))
        return Fail("bad value in '" + a + "' (all, selected or none)");
      continue;
    }
    if (a == "--size" || a == "--view") {
      // The check comes before ++i, which would otherwise step past the last argument. The value
      // is taken as it stands, even when it begins with a minus sign.
      if (i + 1 == args.size()) return Fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--size" && !ParseClientSize(v, &width, &height))
        return Fail("bad --size '" + v + "' (WxH, each side 1 to 32768)");
      if (a == "--view" && !ParseViewOption(v, &viewOption))
        return Fail("bad --view '" + v + "' (" + kViewOptionHelp + ")");
      haveView = haveView || a == "--view";
      continue;
    }
    // Only one bare argument is accepted as the file; a second one, or an option that no branch
    // above took, ends here.
    if (a.starts_with("-") || !path.empty()) return Fail("unexpected argument '" + a + "'");
    path = a;
  }
  if (path.empty()) return Fail("no FILE given");
  if (int rc = CliLoad(path, pairing, kinds); rc != kCliLoadOk) return rc;

  if (haveView) ApplyViewOption(viewOption);
  CKorvaneView view;
  view.SetMarkerMode(markers);
  ApplyStyleOption(styleOption, view);
  // The host is given pointers to the view and the target, so both are declared before it and are
  // destroyed after it.
  CRecordingDevice target;
  CHeadlessHost host(&view, width, height, &target);
  host.RenderNow();

  // Printed after RenderNow, so the line gives the view state as the paint left it.
  std::printf("%s\n", FormatViewState().c_str());
  for (const CDCRecord& r : target.Records()) {
    const std::string line = FormatPaintRecord(r);
    if (!line.empty()) std::printf("%s\n", line.c_str());
  }
  // Output to a file or pipe is buffered, so a write error may show only at the flush; without
  // this check a cut trace could still end with 0.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "skemlin-cli: trace: cannot write the output\n");
    return 1;
  }
  return 0;
}

}  // namespace

SKEMLIN_COMMAND("trace",
                "trace FILE [--size WxH] [--view SCALE,OFFX,OFFY] [--markers=all|selected|none]\n"
                "      [--read=tokens|lines|auto] [--kinds=LIST] [--style=workshop|drawn]\n"
                "      [--lineweights]\n"
                "      paints FILE once as the viewer's first paint does (fit included; with\n"
                "      --view that state instead, no fit) into a WxH window (1920x1080), with\n"
                "      markers on every entity (all, the default), on hovered and selected\n"
                "      ones only (selected) or on none, reading only the kinds of LIST (as\n"
                "      for info), and prints 'view SCALE OFFX OFFY', then each drawing call\n"
                "      of the paint:\n"
                "        SelectPen 1..8|white|gray|0xCOLOUR [dashed N] [width W],\n"
                "        SelectBrush marker, MoveTo X Y,\n"
                "        LineTo X Y, Arc X1 Y1 X2 Y2 X3 Y3 X4 Y4, Ellipse X1 Y1 X2 Y2,\n"
                "        and last BitBlt X Y W H (the copy to the window)",
                Trace);
