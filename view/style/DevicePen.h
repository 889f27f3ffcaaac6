#pragma once
// The device pen of an entity pen: its colour, its pattern in pixels (solid where one
// repeat maps under 2 pixels), and with lineweights on its width in pixels at 96 pixels
// an inch. Hover and selection in As drawn: white, kHighlightWidth pixels wide, solid,
// so no colour of the file can hide it (a white line of the drawing stays one pixel).
#include <cmath>
#include <vector>

#include "framework/DC.h"
#include "view/style/DrawnStyle.h"

namespace style {

constexpr int kHighlightWidth = 3;

class CDevicePen {
 public:
  // pixelsPerUnit: pixels per drawing unit where the entity is drawn (the view's scale
  // times the stretch of the references' maps); solid: the kind is never dashed (text).
  CPen& Make(const CEntityPen& p, double pixelsPerUnit, bool lineweights, bool solid) {
    if (solid)
      m_dashes.clear();
    else
      PatternInPixels(p, pixelsPerUnit, m_dashes);
    m_pen = CPen(m_dashes.empty() ? PS_SOLID : PS_USERSTYLE,
                 lineweights ? LineweightPixels(p.lineweight) : 0, p.color);
    m_pen.m_dashes = m_dashes.empty() ? nullptr : m_dashes.data();
    m_pen.m_dashCount = static_cast<int>(m_dashes.size());
    return m_pen;
  }
  bool Dashed() const { return !m_dashes.empty(); }
  const CPen& Pen() const { return m_pen; }

 private:
  std::vector<double> m_dashes;
  CPen m_pen{PS_SOLID, 0, RGB(255, 255, 255)};
};

inline CPen HighlightPen() { return CPen(PS_SOLID, kHighlightWidth, RGB(255, 255, 255)); }

}  // namespace style
