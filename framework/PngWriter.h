#pragma once
// Writes a 0x00RRGGBB image (the raster device's layout) as an 8-bit RGB PNG.
#include <cstdint>
#include <string>

// stride is in pixels from one row to the next (>= width). On failure returns false,
// sets *error (when given) to a one-line reason and removes the partial file.
bool WritePng(const std::string& path, const std::uint32_t* pixels0RGB, int width, int height,
              int stride, std::string* error);
