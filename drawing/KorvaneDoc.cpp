#include "drawing/KorvaneDoc.h"

#include <string>
#include <utility>

#include "drawing/LoadReport.h"
#include "drawing/ViewState.h"
#include "framework/Archive.h"
#include "framework/File.h"
#include "framework/MessageBox.h"

const CRuntimeClass CKorvaneDoc::classCKorvaneDoc = {"CKorvaneDoc", &CDocument::classCDocument,
                                                     &CKorvaneDoc::CreateObject};

CDocument* CKorvaneDoc::CreateObject() { return new CKorvaneDoc; }

namespace {
std::function<bool(std::int64_t, std::int64_t)>& ProgressHook() {
  static std::function<bool(std::int64_t, std::int64_t)> hook;
  return hook;
}
}  // namespace

void CKorvaneDoc::SetProgressHook(std::function<bool(std::int64_t, std::int64_t)> hook) {
  ProgressHook() = std::move(hook);
}

CKorvaneDoc::ReadEnd CKorvaneDoc::ReadDrawing(const std::string& path,
                                              const std::function<bool(const CDxf&)>& accept) {
  m_cancelled = false;
  if (!ProgressHook() && !accept) {
    theDrawing.Reset();
    if (m_readPairing)
      theDrawing.Read(std::string(path), *m_readPairing);
    else
      theDrawing.Read(std::string(path));
    return ReadEnd::Read;
  }
  // The previous drawing stays until the new one is complete.
  CDxf fresh;
  fresh.kinds = theDrawing.kinds;
  if (ProgressHook()) fresh.SetProgress(ProgressHook());
  if (m_readPairing)
    fresh.Read(std::string(path), *m_readPairing);
  else
    fresh.Read(std::string(path));
  if (fresh.Cancelled()) {
    m_cancelled = true;
    return ReadEnd::Cancelled;
  }
  if (accept && !accept(fresh)) return ReadEnd::Refused;
  theDrawing.Swap(fresh);
  return ReadEnd::Read;
}

void CKorvaneDoc::EmptyDrawing() {
  // An empty drawing of its own takes the place of the one loaded, with its tables and
  // what its load found.
  CDxf empty;
  empty.kinds = theDrawing.kinds;
  theDrawing.Swap(empty);
  g_scale = 100.0;
  g_offsetX = 0;
  g_offsetY = 0;
  theDrawing.fitted = 0;
  ++m_loadCount;
}

CKorvaneDoc::CKorvaneDoc() = default;
CKorvaneDoc::~CKorvaneDoc() = default;

BOOL CKorvaneDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return FALSE;
  EmptyDrawing();
  return TRUE;
}

bool CKorvaneDoc::IsDxfName(const std::string& path) {
  const std::size_t n = path.size();
  if (n < 3) return false;
  // ASCII case folding only: a byte of a multi-byte character never folds to a letter.
  auto is = [](char c, char lower) { return c == lower || c == lower - ('a' - 'A'); };
  return is(path[n - 3], 'd') && is(path[n - 2], 'x') && is(path[n - 1], 'f');
}

void CKorvaneDoc::Serialize(CArchive& ar) {
  if (ar.IsStoring()) return;  // no stored form: nothing is written

  const std::string path = ar.GetFile() ? ar.GetFile()->GetFilePath() : std::string();
  if (!IsDxfName(path)) {
    MessageBoxA(nullptr, kRefusalText, kRefusalCaption, MB_ICONSTOP | MB_OK);
    ar.MarkRefused();
    return;
  }

  if (ReadDrawing(path) != ReadEnd::Read) {
    // Cancelled by the user: no message, and the window keeps what it showed.
    ar.MarkRefused();
    return;
  }
  g_scale = 100.0;
  g_offsetX = 0;
  g_offsetY = 0;
  theDrawing.fitted = 0;
  ++m_loadCount;
  ReportDropped();
}

bool CKorvaneDoc::Reload(std::string* reason) {
  std::string why;
  const std::string& path = GetPathName();
  if (path.empty()) {
    why = "the drawing has no file";
  } else {
    // The reader opens the file by its path on its own; this open only tells whether
    // there is a drawing to read, before the one on screen is given up.
    CFile file;
    if (!file.OpenForReading(path, &why)) {
      if (why.empty()) why = "the file cannot be opened";
    } else if (file.GetLength() == 0) {
      why = "the file is empty";
    }
  }
  if (!why.empty()) {
    if (reason) *reason = why;
    return false;
  }
  // A file that gives nothing of any kind and does not begin as a DXF drawing does (a
  // section or an entity) is no drawing: random bytes, or a text saved over the file.
  std::string refusal;
  const auto accept = [&](const CDxf& fresh) {
    if (DxfHasRecords(fresh) || !fresh.LoadInfo().skipped.empty()) return true;
    const DxfFirstLook look = DxfLookAtFile(path);
    if (!look.opened || look.structured) return true;
    refusal = "the file does not read as a DXF drawing (first line: \"" + look.firstLine + "\")";
    return false;
  };
  switch (ReadDrawing(path, accept)) {
    case ReadEnd::Read:
      break;
    case ReadEnd::Cancelled:
      if (reason) *reason = "cancelled";
      return false;
    case ReadEnd::Refused:
      if (reason) *reason = refusal;
      return false;
  }
  ++m_loadCount;
  ReportDropped();
  return true;
}

namespace {
// The further kinds left out, only where there are any, so the message stays as it was
// for a drawing of the five kinds.
std::string FurtherLeftOut(const DxfLoadInfo& info) {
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
  std::string tail;
  for (const auto& [name, n] : more)
    if (n > 0) tail += (tail.empty() ? " Also left out: " : ", ") + std::to_string(n) + " " + name;
  return tail.empty() ? tail : tail + ".";
}
}  // namespace

void CKorvaneDoc::ReportDropped() const {
  // A drawing cut short by the memory budget must not pass for the whole file.
  const DxfLoadInfo& info = theDrawing.LoadInfo();
  if (info.DroppedTotal() > 0) {
    const std::string text =
        "Not enough memory for the whole drawing. Left out: " + std::to_string(info.droppedLines) +
        " lines, " + std::to_string(info.droppedArcs) + " arcs, " +
        std::to_string(info.droppedCircles) + " circles, " + std::to_string(info.droppedPolylines) +
        " polylines, " + std::to_string(info.droppedSplines) + " splines." + FurtherLeftOut(info);
    MessageBoxA(nullptr, text.c_str(), "Skemlin", MB_ICONEXCLAMATION | MB_OK);
  }
}
