/*
 * Parses hexadecimal handles in either case, giving 0 as soon as one character does not fit.
 */
#include "drawing/pictures/PictureData.h"

#include <string_view>

std::uint64_t DxfHandle(std::string_view text) {
  std::uint64_t v = 0;
  // Sixteen digits fill the 64 bits exactly.
  if (text.empty() || text.size() > 16) return 0;
  for (const char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else
      return 0;
    v = v << 4 | static_cast<std::uint64_t>(d);
  }
  return v;
}
