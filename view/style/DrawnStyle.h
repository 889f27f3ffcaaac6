#pragma once
// The "As drawn" style: what the file's LAYER and LTYPE tables, the indexed palette and
// true colours make of one entity in its context (the references that draw it).
//
// Colour: 420 wins over 62; BYLAYER (256) takes the layer's (its 420, else its 62; a
// layer the table does not have is white); BYBLOCK (0) takes the colour of the reference
// that draws the entity, through any depth, and is white at the top level.
// Linetype: absent or BYLAYER takes the layer's (6 of the LAYER table); BYBLOCK the
// reference's; CONTINUOUS, unknown names and patterns that draw no gap are solid.
// Scale: $LTSCALE times the entity's 48 (times the scales of the references, which the
// emitter applies with the map it draws under).
// Lineweight: -1 the layer's, -2 the reference's (the default at the top level), -3
// $LWDEFAULT; names compare in any ASCII letter case, as CAD programs take them.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "drawing/kinds/EntityStyle.h"
#include "drawing/tables/Layers.h"
#include "framework/Types.h"

class CDxf;

namespace style {

// Hover and selection As drawn: a sky blue that no indexed colour has (their shades are
// fully saturated or a third so); a true colour equal to it is drawn one step bluer.
constexpr COLORREF kHighlight = RGB(0x33, 0x99, 0xFF);

// A dash pattern in drawing units: a dash when positive, a gap when negative, a dot when
// 0; repeat is the sum of the magnitudes (always > 0).
struct CLinePattern {
  std::vector<double> elements;
  double repeat = 0.0;
};

// What the style gives one entity: its colour, its pattern (null: solid) in drawing
// units times `patternScale`, its lineweight in hundredths of a millimetre.
struct CEntityPen {
  COLORREF color = RGB(255, 255, 255);
  const CLinePattern* pattern = nullptr;
  double patternScale = 1.0;
  std::int32_t lineweight = 25;
  bool operator==(const CEntityPen&) const = default;
};

class CDrawnStyle {
 public:
  void Build(const CDxf& d);
  bool IsCurrent(const CDxf& d) const { return m_generation == GenerationOf(d); }

  // The pen of an entity written with s, drawn on `layer` (its own, or on layer "0" inside
  // a block the reference's), inside a reference drawn with byBlock (null: the top level).
  CEntityPen Pen(const CEntityStyle& s, std::string_view layer, const CEntityPen* byBlock) const;
  // The first entry of that name in the LAYER table, or null.
  const CLayerEntry* Layer(std::string_view name) const;
  // The pattern of a linetype name (null: solid).
  const CLinePattern* Pattern(std::string_view name) const;

 private:
  static std::uint64_t GenerationOf(const CDxf& d);
  // Names in any ASCII letter case, looked up without a copy (the paint asks per entity).
  struct NoCaseHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const;
  };
  struct NoCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using Index = std::unordered_map<std::string, std::size_t, NoCaseHash, NoCaseEqual>;
  std::uint64_t m_generation = ~std::uint64_t{0};
  std::vector<CLayerEntry> m_layers;
  Index m_layerIndex;
  std::vector<CLinePattern> m_patterns;
  Index m_patternIndex;
  double m_ltScale = 1.0;
  std::int32_t m_lwDefault = 25;
};

// The style of d as its tables stand, made when they changed (a load, a swap). Safe to
// call from the paint's threads once made: the paint prepares it before it fans out.
const CDrawnStyle& DrawnStyleOf(const CDxf& d);

// A pattern in pixels for a device: the elements times scale, or empty when the pattern
// draws solid there (null, or one repeat under 2 pixels, or not finite). The elements
// are written to out (a gap is negative, a dot 0).
void PatternInPixels(const CEntityPen& pen, double pixelsPerUnit, std::vector<double>& out);

// A lineweight on screen: hundredths of a millimetre at 96 pixels an inch, rounded, at
// least 1 pixel.
std::int32_t LineweightPixels(std::int32_t hundredthsOfMm);

}  // namespace style
