#pragma once
// The two number conversions of the DXF reader, independent of the C locale.
#include <cstddef>
#include <cstdint>
#include <string_view>

// The longest leading part of text that forms a decimal number (optional sign, digits with
// an optional point, optional exponent), as atof reads it with a point as the separator;
// 0.0 when there is none. No hexadecimal and no "inf"/"nan" words. Beyond the double
// range the result is +-infinity (HUGE_VAL), below it the nearest value (0 or subnormal).
double DxfDecimal(std::string_view text);
// The same for text that has at least 8 readable bytes past its end (the reader's
// buffers), which lets short numbers be read a word at a time.
double DxfDecimalPadded(const char* text, std::size_t size);

// The longest leading part of text made of an optional sign and decimal digits, as atoi
// reads it; 0 when there is none. Values beyond the 32-bit range saturate.
std::int32_t DxfInteger(std::string_view text);
