#pragma once
// What the user chooses about the paint beyond the view state: which markers show and
// which layers are hidden. The defaults (every marker, every layer) give exactly the
// classic paint.
#include <set>
#include <string>
#include <string_view>

enum class MarkerMode {
  All,       // a marker on every defining point (the default)
  Selected,  // only on entities whose hover or selected flag is set
  None,
};

// "all", "selected" or "none" (skemlin-cli --markers=...). False for anything else.
bool ParseMarkerMode(std::string_view text, MarkerMode* out);
const char* MarkerModeName(MarkerMode mode);

// Layers the user has hidden: their entities are neither drawn nor hovered, picked or
// selected. Names compare byte for byte, as the paint's colour table does.
class CLayerVisibility {
 public:
  bool IsHidden(std::string_view layer) const {
    return !m_hidden.empty() && m_hidden.find(layer) != m_hidden.end();
  }
  bool AnyHidden() const { return !m_hidden.empty(); }
  void SetHidden(const std::string& layer, bool hidden) {
    if (hidden)
      m_hidden.insert(layer);
    else
      m_hidden.erase(layer);
  }
  void ShowAll() { m_hidden.clear(); }
  const std::set<std::string, std::less<>>& Hidden() const { return m_hidden; }

 private:
  std::set<std::string, std::less<>> m_hidden;
};
