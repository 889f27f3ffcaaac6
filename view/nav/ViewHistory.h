#pragma once
// The views the user has been through, for Zoom Previous and Zoom Next: the last
// kViewHistoryLength views (scale and offsets), oldest first, with the one shown now
// marked. A new view drops the views after the marked one, as a browser's history does.
// The history lasts until the next load starts it again with that load's fit.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "drawing/ViewState.h"

struct CViewPlace {
  double scale = 100.0;
  std::int32_t offX = 0;
  std::int32_t offY = 0;
  bool operator==(const CViewPlace&) const = default;

  // The process-wide view state, and setting it back.
  static CViewPlace Current() { return {g_scale, g_offsetX, g_offsetY}; }
  void Apply() const {
    g_scale = scale;
    g_offsetX = offX;
    g_offsetY = offY;
  }
};

constexpr std::size_t kViewHistoryLength = 50;

class CViewHistory {
 public:
  // Forgets every view; `first` is the only one.
  void Restart(const CViewPlace& first) {
    m_views.assign(1, first);
    m_at = 0;
  }
  void Clear() {
    m_views.clear();
    m_at = 0;
  }
  // The view has changed to `now`: the views after the marked one go, `now` is added
  // (unless it is the marked view itself) and the oldest falls out past the length.
  void Note(const CViewPlace& now) {
    if (!m_views.empty() && m_views[m_at] == now) return;
    if (!m_views.empty())
      m_views.erase(m_views.begin() + static_cast<std::ptrdiff_t>(m_at) + 1, m_views.end());
    m_views.push_back(now);
    while (m_views.size() > kViewHistoryLength) m_views.pop_front();
    m_at = m_views.size() - 1;
  }
  bool HasPrevious() const { return m_at > 0; }
  bool HasNext() const { return m_at + 1 < m_views.size(); }
  // Moves the mark one view back (forward) and returns that view; the marked view when
  // there is none.
  CViewPlace Previous() {
    if (HasPrevious()) --m_at;
    return Marked();
  }
  CViewPlace Next() {
    if (HasNext()) ++m_at;
    return Marked();
  }
  CViewPlace Marked() const { return m_views.empty() ? CViewPlace::Current() : m_views[m_at]; }
  std::size_t Size() const { return m_views.size(); }

 private:
  std::deque<CViewPlace> m_views;
  std::size_t m_at = 0;
};
