#pragma once
// The pairs of an entity that say how it is drawn (62 colour, 420 true colour, 6 linetype,
// 48 linetype scale, 370 lineweight), taken by every kind's reader: the first value of a
// code counts, a value out of range keeps the default, so nothing the file writes there
// can make the paint's choice undefined.
#include <cmath>
#include <cstdint>

#include "drawing/kinds/EntityStyle.h"
#include "drawing/read/kinds/PairValues.h"

namespace dxf_kinds {

class CEntityStylePairs {
 public:
  // True when the pair was one of the five codes.
  bool Take(const DxfPair& p, CEntityStyle& s) {
    switch (p.code) {
      case DxfKey("62"):
        if (Once(1)) s.color = Color(Integer(p));
        return true;
      case DxfKey("420"):
        if (Once(2)) s.trueColor = TrueColor(p);
        return true;
      case DxfKey("6"):
        if (Once(4)) s.linetype.assign(p.value.data(), std::min(p.value.size(), kMaxLayerName));
        return true;
      case DxfKey("48"):
        if (Once(8)) s.linetypeScale = Scale(Decimal(p));
        return true;
      case DxfKey("370"):
        if (Once(16)) s.lineweight = Weight(Integer(p));
        return true;
      default:
        return false;
    }
  }

  // 0 BYBLOCK, 1 .. 255, 256 BYLAYER; a negative colour (a layer turned off, which an
  // entity cannot be) and anything past 256 read as BYLAYER.
  static std::int32_t Color(std::int32_t v) {
    return v >= 0 && v <= CEntityStyle::kByLayer ? v : CEntityStyle::kByLayer;
  }
  // 24 bits of red, green and blue; a value beyond them (or negative) is no true colour.
  static std::int32_t TrueColor(const DxfPair& p) {
    const double v = Decimal(p);
    return v >= 0.0 && v <= 16777215.0 ? static_cast<std::int32_t>(v) : -1;
  }
  static float Scale(double v) {
    return std::isfinite(v) && v > 0.0 && v <= 1e30 ? static_cast<float>(v) : 1.0f;
  }
  // -3 .. -1, or 0 .. 211 hundredths of a mm (the widest the format names); anything
  // else is the default weight.
  static std::int16_t Weight(std::int32_t v) {
    return v >= -3 && v <= 211 ? static_cast<std::int16_t>(v) : CEntityStyle::kWeightDefault;
  }

 private:
  bool Once(unsigned bit) {
    if (m_seen & bit) return false;
    m_seen |= bit;
    return true;
  }
  unsigned m_seen = 0;
};

}  // namespace dxf_kinds
