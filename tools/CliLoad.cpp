/*
 * Opens a drawing through the viewer's own application and document classes without a window,
 * reports the outcome on stderr and returns an exit code. CliLoad sets the kinds and the pairing,
 * swaps in a message box service that keeps the text, opens the path, then reads the load's counts
 * from the global drawing. The option parsers produce the pairing and kinds it takes.
 */
#include "tools/CliLoad.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "drawing/KorvaneDoc.h"
#include "framework/MemoryProfileStore.h"
#include "framework/MessageBox.h"
#include "framework/SingleDocTemplate.h"
#include "framework/WinAppCore.h"

namespace {
// The tool has no window: a message box becomes the text of the error line.
class CCapturedMessage : public CMessageBoxService {
 public:
  // Answers at once as if OK had been pressed, so a load never waits for a user. A later message
  // replaces an earlier one.
  int ShowMessageBox(HWND, const std::string& text, const std::string&, UINT) override {
    m_text = text;
    return IDOK;
  }
  std::string m_text;
};
}  // namespace

int CliLoad(const std::string& path, DxfPairing pairing, CDxfKinds kinds) {
  theDrawing.kinds = kinds;
  CCapturedMessage message;
  CMessageBoxService* previous = AfxSetMessageBoxService(&message);

  // A core of its own for each load: the tool keeps no recent files and never touches
  // the viewer's settings.
  CMemoryProfileStore settings;
  // Declared after the store it points to, so it is destroyed first.
  CWinAppCore app;
  app.SetProfileStore(&settings);
  app.LoadStdProfileSettings(4);
  app.AddDocTemplate(std::make_unique<CSingleDocTemplate>(128, &CKorvaneDoc::classCKorvaneDoc));
  app.OnFileNew();
  // The pairing is set on the document, so OnFileNew has to run first, and the path is opened only
  // afterwards.
  if (auto* doc = dynamic_cast<CKorvaneDoc*>(app.GetDocument())) doc->SetReadPairing(pairing);

  const OpenResult r = app.OpenDocumentFile(path);
  // message is a local, so the earlier service goes back before any of the returns below.
  AfxSetMessageBoxService(previous);

  switch (r) {
    case OpenResult::Opened:
    case OpenResult::AlreadyOpen:
      break;
    case OpenResult::Refused:
      std::fprintf(stderr, "skemlin-cli: %s: %s\n", path.c_str(), message.m_text.c_str());
      return kCliRefused;
    case OpenResult::CannotOpen:
      std::fprintf(stderr, "skemlin-cli: %s\n", message.m_text.c_str());
      return kCliCannotOpen;
  }

  const DxfLoadInfo& info = theDrawing.LoadInfo();
  if (info.DroppedTotal() > 0) {
    std::fprintf(
        stderr,
        "skemlin-cli: not enough memory for the whole drawing; left out: %lld lines, "
        "%lld arcs, %lld circles, %lld polylines, %lld splines\n",
        static_cast<long long>(info.droppedLines), static_cast<long long>(info.droppedArcs),
        static_cast<long long>(info.droppedCircles), static_cast<long long>(info.droppedPolylines),
        static_cast<long long>(info.droppedSplines));
    // The further kinds only when some were left out, so the line stays as it was for
    // drawings of the five kinds.
    const std::pair<const char*, std::int64_t> more[] = {
        {"ellipses", info.droppedEllipses},
        {"points", info.droppedPoints},
        {"old-style polylines", info.droppedPolylines2d},
        {"references", info.droppedInserts},
        {"texts", info.droppedTexts},
        {"hatches", info.droppedHatches},
        {"solids", info.droppedSolids},
        {"leaders", info.droppedLeaders},
    };
    // Each piece brings its own comma: 3 ellipses and 2 texts give "also left out, 3 ellipses, 2
    // texts". With every further count at zero the tail stays empty and no line is printed.
    std::string tail;
    for (const auto& [name, n] : more)
      if (n > 0) tail += ", " + std::to_string(n) + " " + name;
    if (!tail.empty()) std::fprintf(stderr, "skemlin-cli: also left out%s\n", tail.c_str());
  }
  // Tested apart from the dropped entities, so it is reported even when none were dropped.
  if (info.droppedCurveData > 0)
    std::fprintf(stderr,
                 "skemlin-cli: bulges or spline control points of %lld records left out (too "
                 "many, or not enough memory)\n",
                 static_cast<long long>(info.droppedCurveData));
  if (info.recordsCut > 0)
    std::fprintf(stderr,
                 "skemlin-cli: %lld texts, hatches, leaders or references kept only part of what "
                 "the file wrote (past the reader's bounds)\n",
                 static_cast<long long>(info.recordsCut));
  return kCliLoadOk;
}

bool ParseReadOption(const std::string& arg, DxfPairing* out) {
  static constexpr std::string_view kPrefix = "--read=";
  if (!arg.starts_with(kPrefix)) return false;
  // For a bare "--read=" the value is empty, matches none of the names and fails. The match is
  // case-sensitive.
  const std::string_view value = std::string_view(arg).substr(kPrefix.size());
  DxfPairing p;
  if (value == "tokens")
    p = DxfPairing::Tokens;
  else if (value == "lines")
    p = DxfPairing::Lines;
  else if (value == "auto")
    p = DxfPairing::Auto;
  else
    return false;
  if (out) *out = p;
  return true;
}

bool ParseKindsOption(const std::string& arg, CDxfKinds* out, std::string* error) {
  static constexpr std::string_view kPrefix = "--kinds=";
  // Cleared before the prefix test, so old text cannot make an unrelated argument look like a bad
  // list.
  if (error) error->clear();
  if (!arg.starts_with(kPrefix)) return false;
  std::string why;
  CDxfKinds kinds;
  if (!CDxfKinds::Parse(std::string_view(arg).substr(kPrefix.size()), &kinds, &why)) {
    if (error) *error = "--kinds: " + why + " (known: " + CDxfKinds::All().ToString() + ")";
    return false;
  }
  if (out) *out = kinds;
  return true;
}

const char* PairingName(DxfPairing pairing) {
  switch (pairing) {
    case DxfPairing::Tokens:
      return "tokens";
    case DxfPairing::Lines:
      return "lines";
    case DxfPairing::Auto:
      return "auto";
  }
  // Reached only by a value that none of the cases above names.
  return "tokens";
}
