// skemlin-cli render: one paint of a drawing written as a PNG image, or as the same
// lines, arcs and markers in an SVG or PDF file.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "tools/HeadlessHost.h"
#include "tools/RenderBatch.h"
#include "tools/ViewOption.h"
#include "view/Export.h"
#include "view/KorvaneView.h"
#include "view/PaintOptions.h"
#include "view/blocks/ReferencePlan.h"
#include "view/paper/PaperExport.h"

namespace {

// Turns one command line into one written drawing. Render parses the options, checks that they fit
// together, and just then loads FILE into the shared theDrawing. After the load the path splits:
// with --paper a page goes through ExportPaper, otherwise the window's frame goes through
// ExportView, and both hand back their reason for failing in the same error string. Usage mistakes
// go through Fail and exit with 2, an export that fails exits with 1, and a load that fails keeps
// the code CliLoad gave.
int Fail(const std::string& message) {
  std::fprintf(stderr, "skemlin-cli: render: %s\n", message.c_str());
  return 2;
}

int Render(const std::vector<std::string>& args) {
  // Batch arguments are handed over whole before any parsing, because the loop below takes a
  // single FILE and would refuse the second. /proc/self/exe is Linux's link to the running
  // program, so the batch can start this same binary for its files.
  if (IsBatchRender(args)) return RenderBatch(args, "/proc/self/exe");
  std::string path, out;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  CDxfKinds kinds = CDxfKinds::All();
  int width = kDefaultClientWidth, height = kDefaultClientHeight;
  bool haveView = false;
  CViewOption viewState;
  MarkerMode markers = MarkerMode::All;
  bool markersGiven = false;
  // On paper: the sheet, its turn, the scale and the colours.
  bool paper = false, landscape = false, paperOption = false;
  CPaperSheetChoice sheet;
  CPaperScale scale;
  PaperColours colours = PaperColours::Paper;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (ParseReadOption(a, &pairing)) continue;
    std::string kindsError;
    if (ParseKindsOption(a, &kinds, &kindsError)) continue;
    // ParseKindsOption returns false both for an argument that is not its own and for a bad value;
    // a filled kindsError tells the two apart.
    if (!kindsError.empty()) return Fail(kindsError);
    if (a.starts_with("--read=")) return Fail("bad value in '" + a + "' (tokens, lines or auto)");
    if (a.starts_with("--markers=")) {
      if (!ParseMarkerMode(a.substr(10), &markers))
        return Fail("bad value in '" + a + "' (all, selected or none)");
      // MarkerMode::All is also the default, so the mode alone cannot tell whether the user asked
      // for markers; a page on paper needs to know.
      markersGiven = true;
      continue;
    }
    if (a == "--landscape") {
      landscape = paperOption = true;
      continue;
    }
    if (a == "--paper" || a == "--scale" || a == "--colours") {
      if (i + 1 == args.size()) return Fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "--paper") {
        if (!PaperSheetFromName(v, &sheet.sheet))
          return Fail("bad --paper '" + v + "' (" + kPaperSheetNames + ")");
        paper = true;
      } else if (a == "--scale") {
        if (!ParsePaperScale(v, &scale)) return Fail("bad --scale '" + v + "' (1:N, N:1 or fit)");
        paperOption = true;
      } else {
        if (!ParsePaperColours(v, &colours))
          return Fail("bad --colours '" + v + "' (paper, black or screen)");
        paperOption = true;
      }
      continue;
    }
    if (a == "-o" || a == "--size" || a == "--view") {
      if (i + 1 == args.size()) return Fail(a + " needs a value");
      const std::string& v = args[++i];
      if (a == "-o") {
        if (!out.empty()) return Fail("more than one -o");
        if (v.empty()) return Fail("-o needs a file name");
        out = v;
      } else if (a == "--size") {
        if (!ParseClientSize(v, &width, &height))
          return Fail("bad --size '" + v + "' (WxH, each side 1 to 32768, at most 2^28 pixels)");
      } else {
        if (!ParseViewOption(v, &viewState))
          return Fail("bad --view '" + v + "' (" + kViewOptionHelp + ")");
        haveView = true;
      }
      continue;
    }
    // Whatever starts with '-' here matched no option, and a lone '-' is refused too, so FILE
    // cannot be standard input.
    if (a.starts_with("-") || !path.empty()) return Fail("unexpected argument '" + a + "'");
    path = a;
  }
  if (path.empty()) return Fail("no FILE given");
  if (out.empty()) return Fail("no output given (-o OUT.png, OUT.svg or OUT.pdf)");
  ExportFormat format;
  if (!ExportFormatFromName(out, &format))
    return Fail("cannot tell the format of '" + out + "' (name it .png, .svg or .pdf)");
  // Checked after the loop so that the options may come in any order: '--scale 1:50 --paper A3' is
  // as good as the reverse.
  if (paperOption && !paper) return Fail("--landscape, --scale and --colours need --paper");
  if (paper && format == ExportFormat::Png)
    return Fail("a page on paper is written as PDF or SVG (name -o OUT.pdf or OUT.svg)");
  // The load waits until the arguments have passed, so a mistake in them is reported without
  // reading the drawing.
  if (int rc = CliLoad(path, pairing, kinds); rc != kCliLoadOk) return rc;

  // A drawing whose references multiply past the bound says so, as a cut load does.
  if (const std::string note = view_detail::ReferencePlanNote(theDrawing); !note.empty())
    std::fprintf(stderr, "skemlin-cli: %s\n", note.c_str());

  if (haveView) ApplyViewOption(viewState);
  CKorvaneView view;
  view.SetMarkerMode(markers);
  // The repaint after the load: fit (unless --view gave the state), then paint.
  std::string error;
  if (paper) {
    // The page Print makes: markers and axes only when --markers asks for them.
    sheet.landscape = landscape;
    CPaperJob job = PaperJobForScale(scale);
    job.colours = colours;
    // With no --markers the mode is All but markersGiven is false, so the page has none;
    // --markers=selected gives true, --markers=none gives false again.
    job.markersAndAxes = markersGiven && markers != MarkerMode::None;
    if (haveView) job.layout = CPaperJob::Layout::AsWindow;
    bool ok = false;
    {
      // The window whose view --view gives: the size --size gives.
      CHeadlessHost window(&view, width, height, nullptr);
      ok = ExportPaper(view, sheet, job, out, format, &error);
    }
    if (!ok) {
      std::fprintf(stderr, "skemlin-cli: render: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (!ExportView(view, width, height, out, format, &error)) {
    std::fprintf(stderr, "skemlin-cli: render: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

// The sheet names and value lists in this text are typed by hand, while the --paper and --view
// errors in Render take theirs from kPaperSheetNames and kViewOptionHelp; a new sheet has to be
// added here as well.
SKEMLIN_COMMAND("render",
                "render FILE -o OUT.png|OUT.svg|OUT.pdf [--size WxH] [--view SCALE,OFFX,OFFY]\n"
                "       [--markers=all|selected|none] [--read=tokens|lines|auto] [--kinds=LIST]\n"
                "       [--paper A4|A3|A2|A1|A0|letter|legal|tabloid [--landscape]\n"
                "        [--scale 1:N|N:1|fit] [--colours paper|black|screen]]\n"
                "      paints FILE once as the viewer's first paint after opening it does\n"
                "      (fitted to a WxH window, 1920x1080 unless given; with --view that\n"
                "      state instead, no fit) and writes the frame: a PNG image, or the\n"
                "      same lines, arcs and markers as SVG or PDF (by OUT's extension); --kinds\n"
                "      as for info. With --paper: the page Print makes on that sheet (10 mm\n"
                "      margins), as PDF (in points) or SVG (in millimetres): fitted unless\n"
                "      --scale gives 1:N (in millimetres, or the file's unit), the window's\n"
                "      view with --view; white paper unless --colours; markers and axes\n"
                "      only with --markers=all|selected\n"
                "  render FILE... -o DIR/ [--format=png|svg|pdf] [-j N] [render's options]\n"
                "      renders each FILE into DIR (made if missing) as a file named after it,\n"
                "      N at a time (default: every core), each in a process of its own, so a\n"
                "      file that fails never stops the others; prints 'FILE: ok: OUT' or\n"
                "      'FILE: failed: WHY' for each and exits 1 when any failed",
                Render);
