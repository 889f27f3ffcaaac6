/*
 * Picks an export format from a file name and paints the view once into a raster, SVG or PDF
 * device, which is then written to the path. ExportView checks the size and turns a failed
 * allocation into an error text; Write makes the device for the format and lends the view a
 * temporary host that reports the export's size. Failures come back as false, with a reason when
 * the caller passed a string for it.
 */
#include "view/Export.h"

#include <algorithm>
#include <cctype>
#include <new>

#include "framework/PngWriter.h"
#include "framework/RasterDC.h"
#include "framework/View.h"
#include "framework/vector/PdfDevice.h"
#include "framework/vector/SvgDevice.h"
#include "view/KorvaneView.h"
#include "view/style/LayerStates.h"

namespace {

// The view's window while it paints for the file: the export's size, one paint into
// the export's device. The view's own host comes back afterwards.
class CExportHost : public CViewHost {
 public:
  // m_old takes the current host in the initialiser list, before the body replaces it; the
  // destructor needs it to put that host back. The target is borrowed and must outlive this
  // object.
  CExportHost(CKorvaneView& view, int width, int height, CDCDevice* target)
      : m_view(view), m_old(view.GetHost()), m_width(width), m_height(height), m_target(target) {
    m_view.SetHost(this);
  }
  ~CExportHost() override { m_view.SetHost(m_old); }
  CExportHost(const CExportHost&) = delete;
  CExportHost& operator=(const CExportHost&) = delete;

  CRect GetClientRect() const override { return CRect(0, 0, m_width, m_height); }
  void RenderNow() override {
    CDC dc(m_target);
    m_view.OnDraw(&dc);
  }

 private:
  CKorvaneView& m_view;
  CViewHost* m_old;
  int m_width;
  int m_height;
  CDCDevice* m_target;
};

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool ExportFormatFromName(const std::string& path, ExportFormat* out) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: "out.d/plan" has its dot at 3 and its
  // slash at 5, so it has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which bytes above 127 can be where char is signed.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  ExportFormat f;
  if (ext == "png")
    f = ExportFormat::Png;
  else if (ext == "svg")
    f = ExportFormat::Svg;
  else if (ext == "pdf")
    f = ExportFormat::Pdf;
  else
    return false;
  if (out) *out = f;
  return true;
}

namespace {

bool Write(CKorvaneView& view, int width, int height, const std::string& path, ExportFormat format,
           std::string* error) {
  switch (format) {
    case ExportFormat::Png: {
      CRasterDevice target(width, height);
      if (target.Width() != width || target.Height() != height)
        return Fail(error, "not enough memory for a " + std::to_string(width) + "x" +
                               std::to_string(height) + " image");
      // The host is a temporary that dies at the end of this statement, so the view has its own
      // host back before the file is written.
      CExportHost(view, width, height, &target).RenderNow();
      return WritePng(path, target.Pixels(), target.Width(), target.Height(), target.Stride(),
                      error);
    }
    case ExportFormat::Svg: {
      CSvgDevice target(width, height);
      CExportHost(view, width, height, &target).RenderNow();
      return target.WriteFile(path, error);
    }
    case ExportFormat::Pdf: {
      CPdfDevice target(width, height);
      CExportHost(view, width, height, &target).RenderNow();
      return target.WriteFile(path, error);
    }
  }
  return Fail(error, "unknown format");
}

}  // namespace

bool ExportView(CKorvaneView& view, int width, int height, const std::string& path,
                ExportFormat format, std::string* error) {
  if (!CRasterDevice::IsValidImageSize(width, height))
    return Fail(error, "bad size " + std::to_string(width) + "x" + std::to_string(height) +
                           " (each side 1 to 32768, at most 2^28 pixels)");
  try {
    // Lives through the whole write. If an allocation throws, unwinding destroys it and the export
    // host before the handler runs.
    const style::CPlottedLayers plotted(&view);
    return Write(view, width, height, path, format, error);
  } catch (const std::bad_alloc&) {
    return Fail(error, "not enough memory to write " + path);
  }
}
