#pragma once
// The pointer pane's state: where the pointer rests over the view, the last click, and
// whether the pane also shows the pointer relative to that click (Tools > Relative
// Coordinates). Ctrl+C with the pointer over the view copies its drawing coordinates.
#include <QString>
#include <cstdint>
#include <optional>

#include "framework/Types.h"
#include "view/Measure.h"

class CPointerPane {
 public:
  void Moved(CPoint p, std::int32_t clientHeight);
  void Left() { m_over.reset(); }
  // A left click in the view: the point the relative coordinates count from.
  void Clicked(CPoint p, std::int32_t clientHeight);
  // A new drawing: no click to count from.
  void Forget() {
    m_click.reset();
    m_over.reset();
  }
  void SetRelative(bool on) { m_relative = on; }
  bool Relative() const { return m_relative; }

  // The pane's text for the pointer at p (client pixels): the position, then, while
  // relative coordinates are on and a click has been made, dx, dy, the distance and the
  // angle from that click.
  QString Text(CPoint p, std::int32_t clientHeight) const;
  // "x,y" of the pointer in drawing units, empty while it is not over the view.
  QString CopyText() const;

 private:
  std::optional<CDrawingPoint> m_over;
  std::optional<CDrawingPoint> m_click;
  bool m_relative = false;
};
