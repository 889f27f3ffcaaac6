/*
 * Text is gathered in memory and written to disk in blocks of about 64 KiB, passing through zlib
 * first while a compressed stream is open. Write sends text straight to Put or into m_raw, which
 * DeflateSome compresses and hands to Put, so both ways share one byte count and one output
 * buffer. The first failure is kept in m_errno and later output is discarded, so callers can write
 * on and learn of it from Close.
 */
#include "framework/vector/VectorFile.h"

#include <zlib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
}

// Rounds before printing: at three decimals -0.0004 becomes negative zero, which equals 0 and
// gives "0" without a sign, while 2.5004 prints as 2.500 and is trimmed to 2.5. Infinities and NaN
// give "0".
std::string FormatVectorNumber(double v, int decimals) {
  decimals = decimals < 0 ? 0 : decimals > 3 ? 3 : decimals;
  static constexpr double kPowers[] = {1, 10, 100, 1000};
  const double p = kPowers[decimals];
  if (!std::isfinite(v)) v = 0;
  v = std::round(v * p) / p;
  if (v == 0) return "0";
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  // With no decimal point, trimming would turn 100 into 1.
  if (decimals > 0) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

struct CVectorFile::Deflater {
  z_stream z{};
  bool ok = false;
};

CVectorFile::CVectorFile() = default;

// A file still open here never went through Close, so it is incomplete and is removed.
CVectorFile::~CVectorFile() {
  if (m_deflate && m_deflate->ok) deflateEnd(&m_deflate->z);
  if (m_file) {
    std::fclose(m_file);
    std::error_code ec;
    if (std::filesystem::is_regular_file(m_path, ec)) std::remove(m_path.c_str());
  }
}

bool CVectorFile::Open(const std::string& path, std::string* error) {
  m_path = path;
  m_file = std::fopen(path.c_str(), "wb");
  if (!m_file) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  m_buffer.reserve(kBufferBytes + 256);
  return true;
}

void CVectorFile::Put(std::string_view bytes) {
  m_buffer.append(bytes);
  // Counted when accepted, not when it reaches the disk, so Offset needs no flush.
  m_bytes += bytes.size();
  if (m_buffer.size() >= kBufferBytes) Flush();
}

void CVectorFile::Write(std::string_view text) {
  if (!m_deflate) {
    Put(text);
    return;
  }
  m_raw.append(text);
  if (m_raw.size() >= kBufferBytes) DeflateSome(false);
}

void CVectorFile::DeflateSome(bool finish) {
  Deflater& d = *m_deflate;
  if (!d.ok) {
    m_raw.clear();
    return;
  }
  d.z.next_in = reinterpret_cast<Bytef*>(m_raw.data());
  d.z.avail_in = static_cast<uInt>(m_raw.size());
  unsigned char out[1 << 15];
  int rc = Z_OK;
  // A full output block can mean zlib holds more, so the loop goes on; when finishing, it also
  // runs until zlib reports the end of the stream.
  do {
    d.z.next_out = out;
    d.z.avail_out = sizeof out;
    rc = deflate(&d.z, finish ? Z_FINISH : Z_NO_FLUSH);
    if (rc == Z_STREAM_ERROR) {
      d.ok = false;
      if (m_errno == 0) m_errno = EIO;
      break;
    }
    Put(std::string_view(reinterpret_cast<const char*>(out), sizeof out - d.z.avail_out));
  } while (d.z.avail_out == 0 || (finish && rc != Z_STREAM_END));
  m_raw.clear();
}

void CVectorFile::BeginDeflate() {
  if (m_deflate) return;
  m_deflate = std::make_unique<Deflater>();
  // Level 5: on a page of a million short lines within 1 % of level 6's size, in 60 % of
  // its time (bench_paper).
  m_deflate->ok = deflateInit(&m_deflate->z, 5) == Z_OK;
  if (!m_deflate->ok && m_errno == 0) m_errno = ENOMEM;
  m_raw.reserve(kBufferBytes + 256);
}

bool CVectorFile::EndDeflate() {
  if (!m_deflate) return false;
  DeflateSome(true);
  const bool ok = m_deflate->ok;
  if (ok) deflateEnd(&m_deflate->z);
  m_deflate.reset();
  return ok;
}

void CVectorFile::Number(double v) { Write(FormatVectorNumber(v)); }

void CVectorFile::Number(double v, int decimals) { Write(FormatVectorNumber(v, decimals)); }

void CVectorFile::Integer(std::int64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  Write(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void CVectorFile::Flush() {
  if (m_buffer.empty() || !m_file) return;
  if (m_errno == 0 && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
    m_errno = errno ? errno : EIO;
  m_buffer.clear();
}

bool CVectorFile::Close(std::string* error) {
  if (!m_file) return false;
  Flush();
  if (std::fclose(m_file) != 0 && m_errno == 0) m_errno = errno ? errno : EIO;
  // Cleared even after a failed fclose, so the destructor does not close the file again.
  m_file = nullptr;
  if (m_errno == 0) return true;
  // Only a half-written regular file is ours to remove (never a device or a pipe).
  std::error_code ec;
  if (std::filesystem::is_regular_file(m_path, ec)) std::remove(m_path.c_str());
  if (error) *error = "cannot write " + m_path + ": " + std::strerror(m_errno);
  return false;
}
