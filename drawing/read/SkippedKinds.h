#pragma once
// The entity kinds a load met and did not read, with their counts, in the order first
// met (skemlin-cli info, the viewer's load report).
//
// Which code-0 names count: a real DXF file keeps its entities in the ENTITIES and
// BLOCKS sections, and table entries, classes and objects elsewhere, so inside a
// SECTION only the names in those two sections count. Text outside any section (a bare
// list of entities, as hand-made files have) counts every name. Never counted: the
// structure (SECTION, ENDSEC, TABLE, ENDTAB, BLOCK, ENDBLK, EOF, CLASS) and the parts of
// an entity (VERTEX, SEQEND). A name longer than 64 bytes, and every name after 256
// different ones, counts as "(other)", so a hostile file cannot make the list huge.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class CDxfSkippedKinds {
 public:
  using List = std::vector<std::pair<std::string, std::int64_t>>;

  // A code-0 pair that starts no record: counts it (when it is an entity name where
  // entities stand) and follows the section structure.
  void OnCode0(std::string_view name);
  // The pair after "0 SECTION": its name when its code is 2.
  void OnSectionName(std::string_view name);
  // True after "0 SECTION", until the next pair has been given to OnSectionName.
  bool WantsSectionName() const { return m_wantName; }
  // Whether an entity met now stands where entities count.
  bool Counting() const { return m_section == Section::None || m_section == Section::Entities; }
  // Counts an entity under a name of our own ("POLYLINE (3D)") where entities count.
  void Add(std::string_view name);

  const List& Kinds() const { return m_list; }
  List Take() { return std::move(m_list); }

 private:
  enum class Section { None, Entities, Other };
  static constexpr std::size_t kMaxName = 64;
  static constexpr std::size_t kMaxKinds = 256;

  Section m_section = Section::None;
  bool m_wantName = false;
  List m_list;
  std::unordered_map<std::string, std::size_t> m_index;
};
