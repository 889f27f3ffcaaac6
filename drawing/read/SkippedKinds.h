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
  bool Counting() const {
    return m_section == Section::None || m_section == Section::Entities ||
           m_section == Section::Unknown;
  }
  // Counts an entity under a name of our own ("POLYLINE (3D)") where entities count.
  void Add(std::string_view name);

  const List& Kinds() const { return m_list; }
  List Take() { return std::move(m_list); }

  // For a part of the file read on its own, beginning where the section is not known:
  // names met before its first SECTION or ENDSEC are kept aside (they count only if the
  // text before the part left us where entities count), the rest are kept as met. Both
  // keep every name (no "(other)" for the many) up to kMaxPartNames each; past that
  // Overflowed() says the part cannot be merged.
  // atStart: the part begins the file, where the section is known (none).
  void BeginPart(bool atStart);
  struct Part {
    List before;            // names met before the part's first SECTION or ENDSEC
    List after;             // the names met after it (all of them when the section was known)
    bool knowsEnd = false;  // the part met a SECTION or ENDSEC: endCounts is its own
    bool endCounts = true;  // entities count at the end of the part
    bool overflowed = false;
  };
  Part TakePart();
  // Appends a part read on its own, as if its names had been met here.
  void Merge(const Part& part);

 private:
  enum class Section { None, Entities, Other, Unknown };
  static constexpr std::size_t kMaxPartNames = 1024;
  void AddCount(std::string_view name, std::int64_t n);
  static void Keep(List& list, std::unordered_map<std::string, std::size_t>& index,
                   std::string_view name, bool& overflowed);
  static constexpr std::size_t kMaxName = 64;
  static constexpr std::size_t kMaxKinds = 256;

  Section m_section = Section::None;
  bool m_wantName = false;
  List m_list;
  std::unordered_map<std::string, std::size_t> m_index;
  // A part read on its own.
  bool m_part = false;
  bool m_partKnows = false;
  bool m_overflowed = false;
  List m_before;
  std::unordered_map<std::string, std::size_t> m_beforeIndex;
};
