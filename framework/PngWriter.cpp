/*
 * Checks the image, allocates one row buffer, opens the file and passes the pixels to libpng row
 * by row. WritePng keeps the buffer, the FILE and the error state in its own frame, while
 * WriteRows owns the libpng structures. An error inside libpng jumps back into WriteRows, which
 * frees those and returns false, so WritePng still closes the file and removes partial output.
 */
#include "framework/PngWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {
// libpng reports through a callback that must not return; keep its text for the caller.
struct PngErrorState {
  std::jmp_buf jump;
  char message[256] = {};
};

void OnPngError(png_structp png, png_const_charp msg) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", msg ? msg : "unknown error");
  std::longjmp(state->jump, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool Fail(std::string* error, const std::string& text) {
  if (error) *error = text;
  return false;
}

// Everything that libpng may jump out of lives in this frame and holds only plain data.
bool WriteRows(std::FILE* file, const std::uint32_t* pixels, int width, int height, int stride,
               PngErrorState* state, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(state->message, sizeof state->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(state->message, sizeof state->message, "out of memory");
    return false;
  }
  // Gives 0 when first reached and 1 after the jump from OnPngError. Neither png nor info is
  // reassigned between the two, so both are still valid for the cleanup.
  if (setjmp(state->jump)) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Widened before multiplying: row 50000 at stride 50000 starts at pixel 2500000000, beyond a
    // 32-bit int.
    const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];
      // The casts keep the low 8 bits: 0x00FF8040 becomes FF, 80, 40.
      row[3 * x] = static_cast<png_byte>(p >> 16);
      row[3 * x + 1] = static_cast<png_byte>(p >> 8);
      row[3 * x + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}
}  // namespace

bool WritePng(const std::string& path, const std::uint32_t* pixels0RGB, int width, int height,
              int stride, std::string* error) {
  if (!pixels0RGB || width <= 0 || height <= 0 || stride < width)
    return Fail(error, "no image to write");
  // PNG allows 2^31 - 1 per side; the row buffer is 3 bytes a pixel.
  std::vector<png_byte> row;
  try {
    row.resize(static_cast<std::size_t>(width) * 3);
  } catch (const std::bad_alloc&) {
    return Fail(error, "out of memory");
  }
  // Mode wb truncates an existing file, so the checks and the allocation come first: when they
  // fail, the old file is untouched.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return Fail(error, "cannot write " + path + ": " + std::strerror(errno));
  PngErrorState state;
  const bool ok = WriteRows(file, pixels0RGB, width, height, stride, &state, row.data());
  // Buffered bytes may be written only now, so a failed close counts as a failed write even after
  // WriteRows succeeded.
  const bool closed = std::fclose(file) == 0;
  if (ok && closed) return true;
  // Only a half-written regular file is ours to remove (never a device or a pipe).
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) std::remove(path.c_str());
  if (!ok) return Fail(error, "cannot write " + path + ": " + state.message);
  return Fail(error, "cannot write " + path + ": " + std::strerror(errno));
}
