#pragma once
#include <cstdint>
#include <string>

#include "drawing/kinds/EntityStyle.h"
#include "framework/Types.h"

// A line of text (DXF TEXT, and ATTRIB: an attribute's value written beside its INSERT)
// or a paragraph text (MTEXT). Drawn as glyph outlines, in the layer's pen; the marker is
// on the insertion point.
class CText {
 public:
  enum Kind : BYTE { kText = 0, kMText = 1, kAttrib = 2 };

  CText() = default;
  virtual ~CText() = default;

  std::string text;              // 1 (MTEXT: the 3 chunks, then 1, as written, with their codes)
  std::string style;             // 7; "STANDARD" when not given
  double x = 0.0;                // 10
  double y = 0.0;                // 20
  double x2 = 0.0;               // 11: TEXT's second alignment point, MTEXT's direction
  double y2 = 0.0;               // 21
  bool hasSecond = false;        // 11/21 were written
  double height = 0.0;           // 40 (0: the style's fixed height, or 2.5)
  double rotation = 0.0;         // 50, degrees
  double widthFactor = 1.0;      // 41 (MTEXT: the reference width)
  double oblique = 0.0;          // 51, degrees
  double lineSpacing = 1.0;      // MTEXT 44
  std::int32_t halign = 0;       // TEXT 72
  std::int32_t valign = 0;       // TEXT 73 (ATTRIB 74)
  std::int32_t attachment = 1;   // MTEXT 71
  std::int32_t generation = 0;   // TEXT 71: 2 backwards, 4 upside down
  std::int32_t attribFlags = 0;  // ATTRIB 70: 1 invisible
  double extrusionZ = 1.0;       // 230: negative mirrors
  BYTE kind = kText;
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf
  CEntityStyle entityStyle;  // 62, 420, 6, 48, 370
};
