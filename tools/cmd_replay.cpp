// skemlin-cli replay: a drawing, a script of mouse and key events, and after each event
// the view state, the hover and selection counts and whether the event painted.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/Dxf.h"
#include "framework/NullDC.h"
#include "framework/PngWriter.h"
#include "framework/RasterDC.h"
#include "framework/ThreadPool.h"
#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "tools/HeadlessHost.h"
#include "tools/StyleOption.h"
#include "view/KorvaneView.h"
#include "view/PaintOptions.h"

namespace {

// Plays a script of input events against a view with no real window and prints one state line
// after the load and after each event. Replay parses the arguments, turns the whole script into
// Event records through ParseEvent, loads the drawing and paints once; then, for each event, Run
// calls the matching handler of the view or host and Report prints the view state with flag counts
// taken from theDrawing. The host is a plain CHeadlessHost drawing into a null device, or a
// CRasterWindow that keeps pixels when --raster or -o is given. Bad arguments and script lines
// exit with 2, failures while reading the script or writing with 1.
int Fail(const std::string& message) {
  std::fprintf(stderr, "skemlin-cli: replay: %s\n", message.c_str());
  return 2;
}

enum class EventKind { Move, LDown, LUp, RDown, RUp, DblClk, Wheel, Esc, Paint, Size };

// The numbers sit in the order of the script's words, so a slot changes meaning with the kind:
// 'size 800 600' gives a=800, b=600, while 'wheel -120 400 300' gives a=-120 and puts the point in
// b and c. They are 64-bit as parsed; ParseEvent's range checks let Run narrow them without loss.
struct Event {
  EventKind kind;
  std::int64_t a = 0, b = 0, c = 0;  // x y, or delta x y, or w h
  std::string text;                  // as it is echoed
};

struct EventSyntax {
  const char* word;
  EventKind kind;
  int args;
  const char* usage;
};
constexpr EventSyntax kEvents[] = {
    {"move", EventKind::Move, 2, "move X Y"},
    {"ldown", EventKind::LDown, 2, "ldown X Y"},
    {"lup", EventKind::LUp, 2, "lup X Y"},
    {"rdown", EventKind::RDown, 2, "rdown X Y"},
    {"rup", EventKind::RUp, 2, "rup X Y"},
    {"dblclk", EventKind::DblClk, 2, "dblclk X Y"},
    {"wheel", EventKind::Wheel, 3, "wheel DELTA X Y"},
    {"esc", EventKind::Esc, 0, "esc"},
    {"paint", EventKind::Paint, 0, "paint"},
    {"size", EventKind::Size, 2, "size W H"},
};

// One script line to an event; false with *why set when the line is not one.
bool ParseEvent(const std::string& line, Event* ev, std::string* why) {
  // Splitting on whitespace drops the '\r' of a script with CRLF line ends. The line must hold at
  // least one word, since words[0] is read without a test; Replay skips blank lines first.
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  const EventSyntax* syntax = nullptr;
  for (const EventSyntax& s : kEvents)
    if (words[0] == s.word) syntax = &s;
  if (syntax == nullptr) {
    *why = "unknown event '" + words[0] + "'";
    return false;
  }
  // The count must match exactly, so a comment cannot follow an event: 'esc # done' is three words
  // where one is expected.
  if (static_cast<int>(words.size()) != syntax->args + 1) {
    *why = std::string("expected '") + syntax->usage + "'";
    return false;
  }
  constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
  std::int64_t* slots[] = {&ev->a, &ev->b, &ev->c};
  for (int i = 0; i < syntax->args; ++i) {
    std::int64_t lo = kMin32, hi = kMax32;
    const char* what = "a 32-bit integer";
    // Run hands the delta to OnMouseWheel as a 16-bit number, so 'wheel 40000 5 5' is refused here
    // instead of wrapping to a negative delta.
    if (syntax->kind == EventKind::Wheel && i == 0) {
      lo = -32768;
      hi = 32767;
      what = "a 16-bit integer";
    } else if (syntax->kind == EventKind::Size) {
      lo = 0;
      hi = 32768;
      what = "0 to 32768";
    }
    if (!ParseInt(words[i + 1], lo, hi, slots[i])) {
      *why = "'" + words[i + 1] + "' is not " + what + " (in '" + syntax->usage + "')";
      return false;
    }
  }
  ev->kind = syntax->kind;
  // Rebuilt from the words, so the echo has single spaces however the line was laid out: '  move
  // 10  20' is reported as 'move 10 20'.
  ev->text = words[0];
  for (int i = 1; i <= syntax->args; ++i) ev->text += " " + words[i];
  return true;
}

bool Blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

struct FlagCounts {
  std::int64_t hover = 0, selected = 0;
};

// Counted on the pool, in pieces of each table: after every event the whole drawing is
// looked at, and a million large records would take longer than the event itself.
FlagCounts CountFlags() {
  FlagCounts n;
  CThreadPool& pool = CThreadPool::Instance();
  auto add = [&](const auto* table, std::int32_t count) {
    if (table == nullptr || count <= 0) return;
    // One piece for about 8192 records, at least one and at most four for each thread. With 8
    // threads, 1,000 records make 1 piece, 100,000 make 12, and a million would make 122 but are
    // held to 32.
    const std::int64_t pieces = std::clamp<std::int64_t>(count / 8192, 1, 4 * pool.Threads());
    std::vector<FlagCounts> part(static_cast<std::size_t>(pieces));
    pool.ParallelRanges(count, pieces, [&](std::int64_t k, std::int64_t b, std::int64_t e) {
      // Each piece counts into a local and stores it once in its own slot of part, so the threads
      // need no lock; the sums are taken after ParallelRanges is done.
      FlagCounts c;
      for (std::int64_t i = b; i < e; ++i) {
        c.hover += table[i].hover == 1;
        c.selected += table[i].selected == 1;
      }
      part[static_cast<std::size_t>(k)] = c;
    });
    for (const FlagCounts& c : part) {
      n.hover += c.hover;
      n.selected += c.selected;
    }
  };
  // The same tables as in FlaggedIndices; a table added to one and not the other would make the
  // counts disagree with the lists --flags prints.
  add(theDrawing.lines, theDrawing.lineCount);
  add(theDrawing.polylines, theDrawing.polylineCount);
  add(theDrawing.arcs, theDrawing.arcCount);
  add(theDrawing.circles, theDrawing.circleCount);
  add(theDrawing.splines, theDrawing.splineCount);
  add(theDrawing.ellipses, theDrawing.ellipseCount);
  add(theDrawing.polylines2d, theDrawing.polyline2dCount);
  add(theDrawing.points, theDrawing.pointCount);
  add(theDrawing.inserts, theDrawing.insertCount);
  add(theDrawing.texts, theDrawing.textCount);
  add(theDrawing.hatches, theDrawing.hatchCount);
  add(theDrawing.solids, theDrawing.solidCount);
  add(theDrawing.leaders, theDrawing.leaderCount);
  return n;
}

// " lines=0,3 arcs=1", or " -" when no record has the flag.
std::string FlaggedIndices(bool hover) {
  std::string out;
  auto kind = [&](const char* name, const auto* table, std::int32_t count) {
    std::string list;
    for (std::int32_t i = 0; table != nullptr && i < count; ++i) {
      if ((hover ? table[i].hover : table[i].selected) != 1) continue;
      list += (list.empty() ? "" : ",") + std::to_string(i);
    }
    if (!list.empty()) out += std::string(" ") + name + "=" + list;
  };
  kind("lines", theDrawing.lines, theDrawing.lineCount);
  kind("polylines", theDrawing.polylines, theDrawing.polylineCount);
  kind("arcs", theDrawing.arcs, theDrawing.arcCount);
  kind("circles", theDrawing.circles, theDrawing.circleCount);
  kind("splines", theDrawing.splines, theDrawing.splineCount);
  kind("ellipses", theDrawing.ellipses, theDrawing.ellipseCount);
  kind("polylines2d", theDrawing.polylines2d, theDrawing.polyline2dCount);
  kind("points", theDrawing.points, theDrawing.pointCount);
  kind("inserts", theDrawing.inserts, theDrawing.insertCount);
  kind("texts", theDrawing.texts, theDrawing.textCount);
  kind("hatches", theDrawing.hatches, theDrawing.hatchCount);
  kind("solids", theDrawing.solids, theDrawing.solidCount);
  kind("leaders", theDrawing.leaders, theDrawing.leaderCount);
  return out.empty() ? " -" : out;
}

void Report(const std::string& what, bool rendered, bool flags) {
  const FlagCounts n = CountFlags();
  std::string line = what + " | " + FormatViewState() + " | hover " + std::to_string(n.hover) +
                     " selected " + std::to_string(n.selected) + " | " +
                     (rendered ? "rendered" : "-");
  if (flags) line += " | hovered" + FlaggedIndices(true) + " | selected" + FlaggedIndices(false);
  std::printf("%s\n", line.c_str());
}

void Run(CKorvaneView& view, CHeadlessHost& host, const Event& ev) {
  const CPoint p(static_cast<std::int32_t>(ev.a), static_cast<std::int32_t>(ev.b));
  switch (ev.kind) {
    case EventKind::Move:
      // The handlers are called directly, with 0 for the key and button flags, so a script cannot
      // express a held Shift or Ctrl through them.
      view.OnMouseMove(0, p);
      break;
    case EventKind::LDown:
      view.OnLButtonDown(0, p);
      break;
    case EventKind::LUp:
      view.OnLButtonUp(0, p);
      break;
    case EventKind::RDown:
      view.OnRButtonDown(0, p);
      break;
    case EventKind::RUp:
      view.OnRButtonUp(0, p);
      break;
    case EventKind::DblClk:
      view.OnLButtonDblClk(0, p);
      break;
    case EventKind::Wheel:
      view.OnMouseWheel(0, static_cast<std::int16_t>(ev.a),
                        CPoint(static_cast<std::int32_t>(ev.b), static_cast<std::int32_t>(ev.c)));
      break;
    case EventKind::Esc: {
      MSG msg;
      msg.message = WM_KEYDOWN;
      msg.wParam = VK_ESCAPE;
      view.PreTranslateMessage(&msg);
      break;
    }
    case EventKind::Paint:
      host.RenderNow();  // the window's own paint message
      break;
    case EventKind::Size:
      host.SetClientSize(static_cast<int>(ev.a), static_cast<int>(ev.b));
      break;
  }
}

// The window's own image for --raster: pixels of the client size kept from paint to
// paint, made again (black) when the size changes, with the raster target over them,
// as the viewer's window keeps its image and paints into it.
class CRasterWindow : public CHeadlessHost {
 public:
  CRasterWindow(CKorvaneView* view, int width, int height)
      : CHeadlessHost(view, width, height, nullptr) {}

  void RenderNow() override {
    // The image must match the client size before the base class paints into it. An image without
    // pixels does not become m_shown, so a window shrunk to nothing keeps its last real frame for
    // -o.
    EnsureImage();
    CHeadlessHost::RenderNow();
    if (m_image->width > 0) m_shown = m_image;
  }
  // The image of the last rendering that had pixels (null: none had).
  struct Image {
    // Declared before device, which is built over this memory, so that on destruction the device
    // goes first and the pixels after it.
    std::unique_ptr<std::uint32_t[]> pixels;
    int width = 0;
    int height = 0;
    std::unique_ptr<CRasterDevice> device;
  };
  const Image* Shown() const { return m_shown.get(); }
  // A size that the image could not be made for, for want of memory (0 x 0: none).
  int failedWidth = 0, failedHeight = 0;

 private:
  void EnsureImage() {
    const CRect rc = GetClientRect();
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (m_image && m_image->width == w && m_image->height == h) return;
    // An empty image is kept for as long as the size allows no pixels. After a failed allocation
    // the size is still valid, so this test lets the next paint try again.
    if (m_image && m_image->width == 0 && !CRasterDevice::IsValidImageSize(w, h)) return;
    auto image = std::make_shared<Image>();
    if (w > 0 && h > 0 && CRasterDevice::IsValidImageSize(w, h)) {
      m_image.reset();  // the old image goes first, unless it is the last one shown
      // nothrow turns a lack of memory into a null pointer: the image stays 0 x 0, the events
      // still run and report, and Replay exits with 1 at the end.
      image->pixels.reset(new (std::nothrow) std::uint32_t[std::size_t(w) * std::size_t(h)]);
      if (image->pixels) {
        std::fill_n(image->pixels.get(), std::size_t(w) * std::size_t(h), 0u);
        image->width = w;
        image->height = h;
      } else {
        failedWidth = w;
        failedHeight = h;
      }
    }
    image->device = std::make_unique<CRasterDevice>(image->pixels.get(), image->width,
                                                    image->height, image->width);
    m_image = std::move(image);
    // The host is given a bare pointer to a device that m_image owns, so every replacement of
    // m_image must be followed by this call before the next paint.
    SetTarget(m_image->device.get());
  }

  std::shared_ptr<Image> m_image;
  std::shared_ptr<Image> m_shown;
};

int Replay(const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  CDxfKinds kinds = CDxfKinds::All();
  int width = kDefaultClientWidth, height = kDefaultClientHeight;
  bool flags = false, raster = false;
  CStyleOption styleOption;
  MarkerMode markers = MarkerMode::All;
  std::string out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (ParseReadOption(a, &pairing)) continue;
    if (a.starts_with("--read=")) return Fail("bad value in '" + a + "' (tokens, lines or auto)");
    std::string kindsError;
    if (ParseKindsOption(a, &kinds, &kindsError)) continue;
    if (!kindsError.empty()) return Fail(kindsError);
    std::string styleError;
    if (ParseStyleOption(a, &styleOption, &styleError)) {
      if (!styleError.empty()) return Fail(styleError);
      continue;
    }
    if (a.starts_with("--markers=")) {
      if (!ParseMarkerMode(std::string_view(a).substr(10), &markers))
        return Fail("bad value in '" + a + "' (all, selected or none)");
      continue;
    }
    if (a == "--flags" || a == "--raster") {
      (a == "--flags" ? flags : raster) = true;
      continue;
    }
    if (a == "--size") {
      if (i + 1 == args.size()) return Fail("--size needs a value");
      if (!ParseClientSize(args[++i], &width, &height))
        return Fail("bad --size '" + args[i] + "' (WxH, each side 1 to 32768)");
      continue;
    }
    if (a == "-o") {
      if (i + 1 == args.size()) return Fail("-o needs a file name");
      if (!out.empty()) return Fail("more than one -o");
      out = args[++i];
      if (out.empty()) return Fail("-o needs a file name");
      raster = true;  // a frame to write needs pixels
      continue;
    }
    if ((a.starts_with("-") && a != "-") || positional.size() == 2)
      return Fail("unexpected argument '" + a + "'");
    positional.push_back(a);
  }
  if (positional.size() != 2) return Fail("needs FILE and SCRIPT");
  const std::string& path = positional[0];
  const std::string& scriptPath = positional[1];

  // The whole script is read and checked before anything runs.
  std::ifstream file;
  std::istream* in = &std::cin;
  if (scriptPath != "-") {
    file.open(scriptPath);
    if (!file) {
      std::fprintf(stderr, "skemlin-cli: replay: cannot read script '%s'\n", scriptPath.c_str());
      return 1;
    }
    in = &file;
  }
  std::vector<Event> events;
  std::string line;
  for (std::int64_t number = 1; std::getline(*in, line); ++number) {
    // A comment needs '#' as its first visible character: in '  # zoom' both searches give 2. With
    // no '#' the right side is npos, which no line with a word matches.
    if (Blank(line) || line.find_first_not_of(" \t") == line.find('#')) continue;
    Event ev{};
    std::string why;
    if (!ParseEvent(line, &ev, &why))
      return Fail(scriptPath + ":" + std::to_string(number) + ": " + why);
    events.push_back(std::move(ev));
  }
  // getline also stops at the normal end of input; bad() is set just for a real read error, which
  // must not pass as a shorter script.
  if (in->bad()) {
    std::fprintf(stderr, "skemlin-cli: replay: cannot read script '%s'\n", scriptPath.c_str());
    return 1;
  }

  if (int rc = CliLoad(path, pairing, kinds); rc != kCliLoadOk) return rc;

  // Without --raster the paints go nowhere: replay reports state, not pixels. With it
  // they land in the window's image, as the viewer paints.
  CNullDevice nowhere;
  CKorvaneView view;
  view.SetMarkerMode(markers);
  ApplyStyleOption(styleOption, view);
  // Declared after view and nowhere, to which it is given pointers, so it is destroyed before
  // them. window is a second pointer to the same object, null without --raster.
  std::unique_ptr<CHeadlessHost> host;
  CRasterWindow* window = nullptr;
  if (raster) {
    auto w = std::make_unique<CRasterWindow>(&view, width, height);
    window = w.get();
    host = std::move(w);
  } else {
    host = std::make_unique<CHeadlessHost>(&view, width, height, &nowhere);
  }
  host->RenderNow();  // the framework's repaint after the load: the fit
  Report("load", true, flags);
  for (const Event& ev : events) {
    // Whether an event painted is read off the host's counter, since its kind does not tell;
    // several paints for one event still give a single 'rendered'.
    const std::int64_t before = host->Renders();
    Run(view, *host, ev);
    Report(ev.text, host->Renders() != before, flags);
  }
  // Told after the event lines, which have all been printed by then; no PNG is written in this
  // case, and the size named is that of the latest failure.
  if (window != nullptr && window->failedWidth > 0) {
    std::fprintf(stderr, "skemlin-cli: replay: not enough memory for a %dx%d image\n",
                 window->failedWidth, window->failedHeight);
    return 1;
  }
  if (!out.empty()) {
    const CRasterWindow::Image* frame = window->Shown();
    if (frame == nullptr) {
      std::fprintf(stderr, "skemlin-cli: replay: no frame was shown (the window had no pixels)\n");
      return 1;
    }
    std::string error;
    if (!WritePng(out, frame->pixels.get(), frame->width, frame->height, frame->width, &error)) {
      std::fprintf(stderr, "skemlin-cli: replay: %s\n", error.c_str());
      return 1;
    }
  }
  // printf buffers its output, so a full disk may show up first at this flush; without the check
  // the command would exit with 0 and lose lines.
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "skemlin-cli: replay: cannot write the output\n");
    return 1;
  }
  return 0;
}

}  // namespace

SKEMLIN_COMMAND(
    "replay",
    "replay FILE [--size WxH] [--flags] [--markers=all|selected|none] [--raster]\n"
    "      [-o OUT.png] [--read=tokens|lines|auto] [--kinds=LIST] [--style=workshop|drawn]\n"
    "      [--lineweights] SCRIPT\n"
    "      loads FILE, paints once (the fit) in a WxH window (1920x1080), then runs\n"
    "      SCRIPT ('-': standard input), one event a line, client coordinates:\n"
    "        move X Y, ldown X Y, lup X Y, rdown X Y, rup X Y, dblclk X Y,\n"
    "        wheel DELTA X Y, esc, paint, size W H   (# comments, blank lines)\n"
    "      and prints after the load and after each event one line:\n"
    "        EVENT | view SCALE OFFX OFFY | hover N selected M | rendered|-\n"
    "      with --flags also '| hovered KIND=I,J.. | selected KIND=I,J..' ('-': none).\n"
    "      The paints draw nothing unless --raster: then each lands in a raster image\n"
    "      of the window's size, as the viewer paints; -o (implies --raster) writes\n"
    "      the last frame shown as a PNG. --markers as for trace, --kinds as for info;\n"
    "      KIND is lines, polylines, arcs, circles, splines, ellipses, polylines2d or\n"
    "      points.",
    Replay);
