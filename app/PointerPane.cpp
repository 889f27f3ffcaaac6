/*
 * Converts client pixels to drawing coordinates and formats them for the pane and the clipboard.
 * Moved and Clicked store drawing points, not pixels, so a stored click keeps its place in the
 * drawing when the mapping changes. Text converts its own point afresh and does not read m_over;
 * CopyText reads nothing else.
 */
#include "app/PointerPane.h"

#include <string>

#include "drawing/DrawingUnits.h"
#include "drawing/Dxf.h"
#include "view/KorvaneView.h"

namespace {

// Takes a hundredth of g_scale as the resolution, so the number of decimals follows the zoom.
int Decimals() { return DecimalsForResolution(g_scale / 100.0); }

}  // namespace

void CPointerPane::Moved(CPoint p, std::int32_t clientHeight) {
  m_over = ClientToDrawing(CurrentMapping(clientHeight), p);
}

void CPointerPane::Clicked(CPoint p, std::int32_t clientHeight) {
  m_click = ClientToDrawing(CurrentMapping(clientHeight), p);
}

QString CPointerPane::Text(CPoint p, std::int32_t clientHeight) const {
  const CDrawingPoint d = ClientToDrawing(CurrentMapping(clientHeight), p);
  const int dec = Decimals();
  std::string s = "x " + FormatNumber(d.x, dec) + "  y " + FormatNumber(d.y, dec);
  const char* unit = UnitSuffix(theDrawing.insUnits);
  if (*unit) s += std::string(" ") + unit;
  if (m_relative && m_click) {
    const CMeasurement m = Measure(*m_click, d);
    s += "   dx " + FormatNumber(m.dx, dec) + "  dy " + FormatNumber(m.dy, dec) + "  dist " +
         FormatNumber(m.distance, dec) + "  " + FormatNumber(m.angle, 2) + "\u00b0";
  }
  return QString::fromStdString(s);
}

QString CPointerPane::CopyText() const {
  if (!m_over) return QString();
  const int dec = Decimals();
  return QString::fromStdString(FormatNumber(m_over->x, dec) + "," + FormatNumber(m_over->y, dec));
}
