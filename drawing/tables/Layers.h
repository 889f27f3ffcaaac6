#pragma once
// The drawing's LAYER and LTYPE tables as the file wrote them: what an entity's BYLAYER
// colour, linetype and lineweight stand for, which layers are off, frozen or not
// plotted, and the dash patterns of the linetypes.
#include <cstdint>
#include <string>
#include <vector>

// One entry of the LAYER table.
struct CLayerEntry {
  std::string name;              // 2
  std::int32_t color = 7;        // |62|: 1 .. 255 (anything else reads as 7)
  bool off = false;              // 62 negative
  bool frozen = false;           // 70 bit 1
  bool plotted = true;           // 290 = 0: not plotted
  std::int32_t trueColor = -1;   // 420, -1 when none
  std::string linetype;          // 6; empty: CONTINUOUS
  std::int16_t lineweight = -3;  // 370: hundredths of a mm, -3 the default
};

// One entry of the LTYPE table: the pattern's elements in drawing units, a dash when
// positive, a gap when negative, a dot when 0 (the elements that embed a shape or a
// text keep their length; the shape or text is not drawn).
struct CLinetypeEntry {
  static constexpr std::size_t kMaxElements = 64;  // more are left out, and counted

  std::string name;              // 2
  double length = 0.0;           // 40, as written (the sum of |elements| is what counts)
  std::int32_t declared = 0;     // 73, as written (the 49s read are what count)
  std::vector<double> elements;  // 49, at most kMaxElements, each finite
};
