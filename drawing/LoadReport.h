#pragma once
// What a load has to tell beyond its records, in words: the bounds a file ran into (a
// text cut at an item's 64 KiB, a point count that says more than its entity holds), and,
// for a file that gave no drawing at all, why: only kinds the viewer does not draw, no
// DXF structure at all, or a file cut short. skemlin-cli info prints the notes; the
// viewer shows them in its status bar.
#include <cstdint>
#include <string>
#include <vector>

#include "drawing/Dxf.h"

// 65536 -> "65,536".
std::string DxfGroupedNumber(std::int64_t n);

// One sentence per bound the load ran into, in a fixed order; none for a file within
// them. "1 text cut at 65,536 bytes", "2 polylines or splines whose point count says more
// than the entity holds".
std::vector<std::string> DxfLoadNotes(const DxfLoadInfo& info);

// The first look at a file, without the reader: whether its first pair (after 999
// comments) is a section or an entity start, its first line as text can show it, and
// whether it ends with the EOF marker.
struct DxfFirstLook {
  bool opened = false;
  bool structured = false;  // the first pair is (0, SECTION), (0, EOF) or (0, a kind name)
  bool endMarker = false;   // its last pair is (0, EOF)
  std::string firstLine;    // at most 40 characters, control bytes as '?'
  std::int64_t size = 0;    // bytes
};
DxfFirstLook DxfLookAtFile(const std::string& path);

// Whether d holds any record at all (of any table, drawn or not).
bool DxfHasRecords(const CDxf& d);

// For a drawing without records, the status text that says why (name: the file's name
// as shown); empty when d has records:
//   "No 2-D entities in NAME (3 3DFACE, 12 3DSOLID skipped)"
//   "NAME is empty"
//   "NAME does not read as a DXF drawing (first line: "...")"
//   "No 2-D entities in NAME: the file ends at byte N without its EOF marker"
std::string DxfNoDrawingText(const CDxf& d, const std::string& path, const std::string& name);
