#pragma once
// The viewer's document. It holds nothing of its own: the drawing is theDrawing and
// the zoom and offsets are the view state. Its one job is the load: test the file's
// name, and for a drawing reset theDrawing, run the reader on the path and put the
// zoom and offsets back so the next paint fits the new drawing. It never writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "drawing/Dxf.h"
#include "framework/Document.h"

class CKorvaneDoc : public CDocument {
 public:
  static const CRuntimeClass classCKorvaneDoc;
  static CDocument* CreateObject();

  static constexpr const char* kRefusalText = "This is not a DXF file!";
  static constexpr const char* kRefusalCaption = "File Type Error!";

  CKorvaneDoc();
  ~CKorvaneDoc() override;

  const CRuntimeClass* GetRuntimeClass() const override { return &classCKorvaneDoc; }
  void Serialize(CArchive& ar) override;
  BOOL OnNewDocument() override;

  // The name test: the last three characters are "dxf" in any letter case ("PLAN.DXF"
  // from older CAD and CAM systems passes). Nothing else of the path counts: no dot is
  // needed ("plandxf" passes) and "plan.dxf.bak" fails.
  static bool IsDxfName(const std::string& path);

  // How the reader pairs the file. Unset, the load calls theDrawing.Read(path) as the
  // viewer does; the tools choose a pairing explicitly.
  void SetReadPairing(std::optional<DxfPairing> pairing) { m_readPairing = pairing; }

  // The reader's progress for every load of the viewer (bytes read, bytes in all; false
  // cancels). With a hook the load reads into a drawing of its own and takes its place
  // only when it was not cancelled, so a cancelled load leaves the drawing, the view and
  // the title as they were; without one (the tools) it reads straight into theDrawing.
  static void SetProgressHook(std::function<bool(std::int64_t, std::int64_t)> hook);
  // The last load or reload was cancelled through the hook.
  bool WasCancelled() const { return m_cancelled; }

  // How many drawings this document has loaded (accepted loads and reloads), so the
  // shell can tell a new drawing from a caption change.
  std::uint64_t LoadCount() const { return m_loadCount; }

  // Reads the document's file again, keeping the view state: the shell decides whether
  // the new drawing keeps the view or is fitted. A file that cannot be opened, is empty
  // or is no longer there leaves the drawing on screen as it was; so does a file that
  // gives nothing of any kind and has no DXF structure (random bytes, a text written
  // over the drawing): false, with the reason in *reason. Shows no message of its own.
  bool Reload(std::string* reason);

  // File > New: an untitled document holds nothing, so the drawing is emptied (and the
  // next paint fits, as after a load). Counts as a load for the shell's panels.
  void EmptyDrawing();

 private:
  void ReportDropped() const;
  // Reads path into theDrawing (through a fresh drawing when a hook is set, or when
  // accept is given: it sees the fresh drawing and may keep the one on screen). Cancelled
  // by the hook or refused by accept, theDrawing is untouched.
  enum class ReadEnd { Read, Cancelled, Refused };
  ReadEnd ReadDrawing(const std::string& path,
                      const std::function<bool(const CDxf&)>& accept = nullptr);

  std::optional<DxfPairing> m_readPairing;
  std::uint64_t m_loadCount = 0;
  bool m_cancelled = false;
};
