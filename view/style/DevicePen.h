#pragma once
// The device pen of an entity pen: its colour, its pattern in pixels (solid where one
// repeat maps under 2 pixels), and with lineweights on its width in pixels at 96 pixels
// an inch. Hover and selection in As drawn keep the entity's pattern and width and draw
// it in the highlight colour (DrawnStyle.h), which no colour of the file can take, so a
// kept scene recolours a hovered entity as it recolours one in the workshop colours.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/DC.h"
#include "view/style/DrawnStyle.h"

namespace style {

class CDevicePen {
 public:
  // pixelsPerUnit: pixels per drawing unit where the entity is drawn (the view's scale
  // times the stretch of the references' maps); solid: the kind is never dashed (text);
  // pixelsPerMm: the device's pixels per millimetre for the lineweight (paper: its true
  // width), 0 for the screen's 96 pixels an inch.
  CPen& Make(const CEntityPen& p, double pixelsPerUnit, bool lineweights, bool solid,
             bool highlight = false, double pixelsPerMm = 0.0) {
    if (solid)
      m_dashes.clear();
    else
      PatternInPixels(p, pixelsPerUnit, m_dashes);
    m_pen =
        CPen(m_dashes.empty() ? PS_SOLID : PS_USERSTYLE,
             lineweights ? Width(p.lineweight, pixelsPerMm) : 0, highlight ? kHighlight : p.color);
    m_pen.m_dashes = m_dashes.empty() ? nullptr : m_dashes.data();
    m_pen.m_dashCount = static_cast<int>(m_dashes.size());
    return m_pen;
  }
  bool Dashed() const { return !m_dashes.empty(); }
  // A lineweight in hundredths of a millimetre as whole pixels, never under one.
  static std::int32_t Width(std::int32_t hundredthsOfMm, double pixelsPerMm) {
    if (!(pixelsPerMm > 0.0)) return LineweightPixels(hundredthsOfMm);
    const double px = std::round(std::max(0, hundredthsOfMm) / 100.0 * pixelsPerMm);
    return static_cast<std::int32_t>(std::clamp(px, 1.0, 4096.0));
  }
  const CPen& Pen() const { return m_pen; }

 private:
  std::vector<double> m_dashes;
  CPen m_pen{PS_SOLID, 0, RGB(255, 255, 255)};
};

}  // namespace style
