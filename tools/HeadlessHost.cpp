/*
 * Runs a view without a window, and turns text into numbers and back. The host attaches itself to
 * the view when made and detaches when destroyed, so the view must outlive it. Each render is
 * counted, but drawn only when there is a target device.
 */
#include "tools/HeadlessHost.h"

#include <charconv>
#include <cmath>

#include "drawing/ViewState.h"
#include "framework/RasterDC.h"
#include "view/KorvaneView.h"

CHeadlessHost::CHeadlessHost(CKorvaneView* view, int width, int height, CDCDevice* target)
    : m_view(view), m_width(width), m_height(height), m_target(target) {
  m_view->SetHost(this);
}

CHeadlessHost::~CHeadlessHost() { m_view->SetHost(nullptr); }

void CHeadlessHost::RenderNow() {
  ++m_renders;
  if (m_target == nullptr) return;
  CDC dc(m_target);
  m_view->OnDraw(&dc);
}

bool ParseInt(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t* out) {
  const char* first = text.data();
  const char* last = first + text.size();
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || first == last || v < lo || v > hi) return false;
  *out = v;
  return true;
}

bool ParseReal(const std::string& text, double* out) {
  const char* first = text.data();
  const char* last = first + text.size();
  double v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
  // from_chars accepts "inf" and "nan", hence the isfinite test; the ptr test rejects trailing
  // text such as "1.5mm".
  if (ec != std::errc() || ptr != last || first == last || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ParseClientSize(const std::string& text, int* width, int* height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::int64_t w = 0, h = 0;
  // "800x600" splits into 800 and 600; "800x600x2" fails because "600x2" is not a whole number.
  if (!ParseInt(text.substr(0, x), 1, CRasterDevice::kMaxSide, &w) ||
      !ParseInt(text.substr(x + 1), 1, CRasterDevice::kMaxSide, &h) ||
      !CRasterDevice::IsValidImageSize(static_cast<int>(w), static_cast<int>(h)))
    return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

std::string FormatReal(double v) {
  char buf[64];
  // Gives the shortest text that reads back as the same double, at most 24 characters, so the
  // buffer always suffices.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string FormatViewState() {
  return "view " + FormatReal(g_scale) + " " + std::to_string(g_offsetX) + " " +
         std::to_string(g_offsetY);
}
