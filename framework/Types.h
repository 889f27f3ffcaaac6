#pragma once
// The small value types the viewer is written against: points and rectangles in
// signed 32-bit pixels, colours laid out 0x00BBGGRR, byte flags.
#include <cstdint>

using BYTE = std::uint8_t;
using BOOL = int;
using COLORREF = std::uint32_t;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Red in the low byte, as the drawing context expects.
constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct CPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  constexpr CPoint() = default;
  constexpr CPoint(std::int32_t px, std::int32_t py) : x(px), y(py) {}
  friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  constexpr CRect() = default;
  constexpr CRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
      : left(l), top(t), right(r), bottom(b) {}
  // Differences of two 32-bit values can leave the 32-bit range; widen first.
  constexpr std::int64_t Width() const { return std::int64_t{right} - left; }
  constexpr std::int64_t Height() const { return std::int64_t{bottom} - top; }
  friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
