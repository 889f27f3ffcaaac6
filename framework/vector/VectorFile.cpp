/*
 * Gathers text in memory and passes it to the file in large chunks. The first write error is kept
 * and later chunks are dropped, so callers can write freely and learn the outcome from Close. A
 * file that is never closed counts as unfinished and is removed by the destructor.
 */
#include "framework/vector/VectorFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {
constexpr std::size_t kBufferBytes = 1 << 16;
}

std::string FormatVectorNumber(double v) {
  if (!std::isfinite(v)) v = 0;
  v = std::round(v * 1000) / 1000;
  // Also catches negative zero: -0.0004 rounds to -0 and must not print a sign.
  if (v == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  std::string s(buf, r.ptr);
  while (s.back() == '0') s.pop_back();
  // 2.5 is printed as "2.500" and cut to "2.5"; 3 goes from "3.000" through "3." to "3".
  if (s.back() == '.') s.pop_back();
  return s;
}

CVectorFile::~CVectorFile() {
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

void CVectorFile::Write(std::string_view text) {
  m_buffer.append(text);
  m_bytes += text.size();
  if (m_buffer.size() >= kBufferBytes) Flush();
}

void CVectorFile::Number(double v) { Write(FormatVectorNumber(v)); }

void CVectorFile::Integer(std::int64_t v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  Write(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

void CVectorFile::Flush() {
  if (m_buffer.empty() || !m_file) return;
  if (m_errno == 0 && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size())
    m_errno = errno ? errno : EIO;
  // Cleared after a failure too, so the buffer cannot grow without end.
  m_buffer.clear();
}

bool CVectorFile::Close(std::string* error) {
  if (!m_file) return false;
  Flush();
  if (std::fclose(m_file) != 0 && m_errno == 0) m_errno = errno ? errno : EIO;
  // Keeps the destructor from closing the file again and deleting a finished one.
  m_file = nullptr;
  if (m_errno == 0) return true;
  // Only a half-written regular file is ours to remove (never a device or a pipe).
  std::error_code ec;
  if (std::filesystem::is_regular_file(m_path, ec)) std::remove(m_path.c_str());
  if (error) *error = "cannot write " + m_path + ": " + std::strerror(m_errno);
  return false;
}
