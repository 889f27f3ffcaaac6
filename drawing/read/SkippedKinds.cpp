#include "drawing/read/SkippedKinds.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 10> kStructure = {
    "SECTION", "ENDSEC", "TABLE", "ENDTAB", "BLOCK", "ENDBLK", "EOF", "CLASS", "VERTEX", "SEQEND",
};
}  // namespace

void CDxfSkippedKinds::OnCode0(std::string_view name) {
  m_wantName = false;
  if (name == "SECTION" || name == "ENDSEC") m_partKnows = true;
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
  if (m_part) {
    if (m_section == Section::Unknown)
      Keep(m_before, m_beforeIndex, name, m_overflowed);
    else
      Keep(m_list, m_index, name, m_overflowed);
    return;
  }
  AddCount(name, 1);
}

void CDxfSkippedKinds::Keep(List& list, std::unordered_map<std::string, std::size_t>& index,
                            std::string_view name, bool& overflowed) {
  auto it = index.find(std::string(name));
  if (it == index.end()) {
    if (list.size() >= kMaxPartNames) {
      overflowed = true;
      return;
    }
    it = index.emplace(std::string(name), list.size()).first;
    list.emplace_back(std::string(name), 0);
  }
  ++list[it->second].second;
}

void CDxfSkippedKinds::BeginPart(bool atStart) {
  *this = CDxfSkippedKinds{};
  m_part = true;
  m_section = atStart ? Section::None : Section::Unknown;
}

CDxfSkippedKinds::Part CDxfSkippedKinds::TakePart() {
  Part p;
  p.before = std::move(m_before);
  p.after = std::move(m_list);
  p.knowsEnd = m_partKnows;
  p.endCounts = m_section == Section::None || m_section == Section::Entities;
  p.overflowed = m_overflowed;
  return p;
}

void CDxfSkippedKinds::Merge(const Part& part) {
  // Only the section matters here: the pair after a SECTION never lies in another part.
  if (Counting())
    for (const auto& [name, n] : part.before) AddCount(name, n);
  for (const auto& [name, n] : part.after) AddCount(name, n);
  if (part.knowsEnd) m_section = part.endCounts ? Section::None : Section::Other;
  m_wantName = false;
}

void CDxfSkippedKinds::AddCount(std::string_view name, std::int64_t n) {
  auto it = m_index.find(std::string(name));
  if (it == m_index.end()) {
    if (m_list.size() >= kMaxKinds) {
      name = "(other)";
      it = m_index.find(std::string(name));
    }
    if (it == m_index.end()) {
      it = m_index.emplace(std::string(name), m_list.size()).first;
      m_list.emplace_back(std::string(name), 0);
    }
  }
  m_list[it->second].second += n;
}
