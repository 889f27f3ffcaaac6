#pragma once
// The set of entity kinds a load reads (skemlin-cli --kinds). With the five kinds of the
// fixed tables alone the reading is the flat one: every entity anywhere, once, at the
// coordinates written.
#include <cstdint>
#include <string>
#include <string_view>

enum class DxfKind : std::uint32_t {
  Line = 1u << 0,
  LwPolyline = 1u << 1,
  Circle = 1u << 2,
  Arc = 1u << 3,
  Spline = 1u << 4,
  Ellipse = 1u << 5,
  Point = 1u << 6,
  Polyline = 1u << 7,  // old-style POLYLINE with VERTEX ... SEQEND
  // With INSERT the reader tells the sections apart: what BLOCK ... ENDBLK holds is
  // drawn only through references, paper space (67 = 1) not at all. ATTRIB comes with it.
  // POLYLINE takes 3-D polylines and polygon and polyface meshes too (in plan view).
  Insert = 1u << 8,
  Text = 1u << 9,
  MText = 1u << 10,
  Dimension = 1u << 11,  // drawn through its block
  Hatch = 1u << 12,
  Solid = 1u << 13,
  Trace = 1u << 14,
  Leader = 1u << 15,
  AcadTable = 1u << 16,  // drawn through its block, as a reference
  // Drawn from their own data (their blocks are made at the load) or, XLINE and RAY,
  // clipped to the view; with INSERT among the kinds.
  Xline = 1u << 17,
  Ray = 1u << 18,
  Image = 1u << 19,  // its frame
  MultiLeader = 1u << 20,
  Attdef = 1u << 21,                // model space: its tag; in a block: constant ones
  Face3d = 1u << 22,                // 3DFACE, in plan view
  Helix = 1u << 23,                 // its spline, in plan view
  ArcDimension = 1u << 24,          // drawn through its block
  LargeRadialDimension = 1u << 25,  // drawn through its block
  MLine = 1u << 26,                 // its elements, from the MLINESTYLE objects
};

class CDxfKinds {
 public:
  constexpr CDxfKinds() = default;
  constexpr explicit CDxfKinds(std::uint32_t bits) : m_bits(bits) {}
  // Every kind the viewer draws: the default.
  static constexpr CDxfKinds All() { return CDxfKinds(0x7FFFFFFu); }
  // LINE, LWPOLYLINE, CIRCLE, ARC, SPLINE.
  static constexpr CDxfKinds FixedFive() { return CDxfKinds(0x1Fu); }

  constexpr bool Has(DxfKind k) const { return (m_bits & static_cast<std::uint32_t>(k)) != 0; }
  constexpr void Add(DxfKind k) { m_bits |= static_cast<std::uint32_t>(k); }
  constexpr std::uint32_t Bits() const { return m_bits; }
  constexpr bool operator==(const CDxfKinds&) const = default;

  // "LINE,ARC,..." (DXF names, any order, upper case as DXF writes them). False with a
  // reason in *error for an empty list or a name the viewer does not draw.
  static bool Parse(std::string_view list, CDxfKinds* out, std::string* error);
  // The DXF names of the set, comma-separated, in the order of DxfKind.
  std::string ToString() const;

 private:
  std::uint32_t m_bits = 0x7FFFFFFu;
};
