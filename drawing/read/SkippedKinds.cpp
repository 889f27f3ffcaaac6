/*
 * Tallies the names of code-0 pairs by where they stand. OnCode0 and OnSectionName keep the
 * current section; Add counts through m_index, which maps a name to its place in m_list. After a
 * SECTION nothing counts until OnSectionName gets the next pair.
 */
#include "drawing/read/SkippedKinds.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 10> kStructure = {
    "SECTION", "ENDSEC", "TABLE", "ENDTAB", "BLOCK", "ENDBLK", "EOF", "CLASS", "VERTEX", "SEQEND",
};
}  // namespace

void CDxfSkippedKinds::OnCode0(std::string_view name) {
  m_wantName = false;
  if (name == "SECTION") {
    m_wantName = true;
    m_section = Section::Other;  // until its name says otherwise
    return;
  }
  if (name == "ENDSEC") {
    m_section = Section::None;
    return;
  }
  for (std::string_view s : kStructure)
    if (name == s) return;
  if (Counting()) Add(name);
}

void CDxfSkippedKinds::OnSectionName(std::string_view name) {
  m_wantName = false;
  m_section = name == "ENTITIES" || name == "BLOCKS" ? Section::Entities : Section::Other;
}

void CDxfSkippedKinds::Add(std::string_view name) {
  if (!Counting()) return;
  if (name.size() > kMaxName) name = "(other)";
  auto it = m_index.find(std::string(name));
  if (it == m_index.end()) {
    if (m_list.size() >= kMaxKinds) {
      name = "(other)";
      it = m_index.find(std::string(name));
    }
    // The second lookup may already have found "(other)"; if not, it is appended as one entry
    // beyond the 256.
    if (it == m_index.end()) {
      it = m_index.emplace(std::string(name), m_list.size()).first;
      m_list.emplace_back(std::string(name), 0);
    }
  }
  ++m_list[it->second].second;
}
