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
// selected, and neither is a reference on one with all it draws. Layers only turned off
// (the file's off layers) hide their own entities: a reference on one still draws its
// entities on other layers, as CAD programs show it. Names compare byte for byte, as the
// paint's colour table does.
class CLayerVisibility {
 public:
  bool IsHidden(std::string_view layer) const {
    return (!m_hidden.empty() && m_hidden.find(layer) != m_hidden.end()) ||
           (!m_off.empty() && m_off.find(layer) != m_off.end());
  }
  // Whether a reference on the layer is hidden whole, with everything it draws.
  bool HidesReference(std::string_view layer) const {
    return !m_hidden.empty() && m_hidden.find(layer) != m_hidden.end();
  }
  bool AnyHidden() const { return !m_hidden.empty() || !m_off.empty(); }
  // Hidden whole, or shown (then neither hidden nor off).
  void SetHidden(const std::string& layer, bool hidden) {
    m_off.erase(layer);
    if (hidden)
      m_hidden.insert(layer);
    else
      m_hidden.erase(layer);
  }
  // Turned off (a layer hidden whole stays so).
  void SetOff(const std::string& layer) {
    if (m_hidden.find(layer) == m_hidden.end()) m_off.insert(layer);
  }
  void ShowAll() {
    m_hidden.clear();
    m_off.clear();
  }
  const std::set<std::string, std::less<>>& Hidden() const { return m_hidden; }
  const std::set<std::string, std::less<>>& Off() const { return m_off; }
  // Every layer not shown, hidden whole or off: what the Layers list leaves unchecked.
  std::set<std::string, std::less<>> NotShown() const {
    std::set<std::string, std::less<>> all = m_hidden;
    all.insert(m_off.begin(), m_off.end());
    return all;
  }

 private:
  std::set<std::string, std::less<>> m_hidden;
  std::set<std::string, std::less<>> m_off;
};
