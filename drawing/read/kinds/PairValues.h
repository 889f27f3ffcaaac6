#pragma once
// How the readers of the further kinds take a value: numbers as the rest of the reader
// takes them, a layer's first 255 bytes, a flag.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/DxfNumber.h"
#include "drawing/DxfPairReader.h"
#include "drawing/read/kinds/KindValues.h"

namespace dxf_kinds {

// A layer name keeps at most 255 bytes, the most a name of the format can have.
constexpr std::size_t kMaxLayerName = 255;

inline double Decimal(const DxfPair& p) { return DxfDecimal(p.value); }
inline std::int32_t Integer(const DxfPair& p) { return DxfInteger(p.value); }
// A flag of the format is on when it is written as 1 (67, 66, 70 of a hatch, ...).
inline bool Flag(const DxfPair& p) { return DxfInteger(p.value) == 1; }

inline void SetLayer(std::string& layer, const DxfPair& p) {
  layer.assign(p.value.data(), std::min(p.value.size(), kMaxLayerName));
}

// Any other string keeps at most 64 KiB, the most an item of the reader holds anyway.
constexpr std::size_t kMaxString = std::size_t{64} << 10;
inline std::string_view Value(const DxfPair& p) { return p.value.substr(0, kMaxString); }
inline void SetString(std::string& s, const DxfPair& p) { s.assign(Value(p)); }

}  // namespace dxf_kinds
