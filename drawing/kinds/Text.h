#pragma once
#include <cstdint>
#include <string>

#include "framework/Types.h"

// A line of text (DXF TEXT, and ATTRIB: an attribute's value written beside its INSERT)
// or a paragraph text (MTEXT). Drawn as glyph outlines, in the layer's pen; the marker is
// on the insertion point.
// ATTDEF (an attribute's definition) is a TEXT whose text is its tag (2): drawn so at the
// top level; inside a block definition only a constant one (70 bit 2) is drawn, through
// the references, as its value (1), unless it is invisible (70 bit 1). Every other one
// there is left to the ATTRIBs of the references.
class CText {
 public:
  enum Kind : BYTE { kText = 0, kMText = 1, kAttrib = 2, kAttdef = 3 };

  CText() = default;
  virtual ~CText() = default;

  std::string text;             // 1 (MTEXT: the 3 chunks, then 1, as written, with their codes)
  std::string style;            // 7; "STANDARD" when not given
  double x = 0.0;               // 10
  double y = 0.0;               // 20
  double x2 = 0.0;              // 11: TEXT's second alignment point, MTEXT's direction
  double y2 = 0.0;              // 21
  bool hasSecond = false;       // 11/21 were written
  double height = 0.0;          // 40 (0: the style's fixed height, or 2.5)
  double rotation = 0.0;        // 50, degrees
  double widthFactor = 1.0;     // 41 (MTEXT: the reference width)
  double oblique = 0.0;         // 51, degrees
  double lineSpacing = 1.0;     // MTEXT 44
  std::int32_t halign = 0;      // TEXT 72
  std::int32_t valign = 0;      // TEXT 73 (ATTRIB 74)
  std::int32_t attachment = 1;  // MTEXT 71
  // MTEXT columns: their count (0: none), width, gutter and height (the first column's,
  // else the defined height 46), from 75/76/48/49/50, the embedded object or the
  // ACAD_MTEXT_COLUMN_INFO extension data.
  std::int32_t columns = 0;
  double columnWidth = 0.0, columnGutter = 0.0, columnHeight = 0.0;
  std::int32_t generation = 0;   // TEXT 71: 2 backwards, 4 upside down
  std::int32_t attribFlags = 0;  // ATTRIB, ATTDEF 70: 1 invisible, 2 constant
  std::string attdefValue;       // ATTDEF 1: the value of a constant one
  double extrusionZ = 1.0;       // 230: negative mirrors
  BYTE kind = kText;
  std::string layer = "0";  // 8
  BYTE hover = 0;
  BYTE selected = 0;
  BYTE space = 0;  // see CDxf

  // Nothing of it is drawn: an invisible attribute, an ATTDEF inside a block definition
  // that is not constant or is invisible.
  bool Hidden() const {
    if (kind == kAttrib) return (attribFlags & 1) != 0;
    if (kind == kAttdef && space == 1) return (attribFlags & 2) == 0 || (attribFlags & 1) != 0;
    return false;
  }
  // The text drawn: a constant ATTDEF's value inside a block definition, else the text.
  const std::string& Shown() const { return kind == kAttdef && space == 1 ? attdefValue : text; }
};
