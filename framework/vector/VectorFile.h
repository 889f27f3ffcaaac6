#pragma once
// The text file a vector page is written to: buffered, counting its bytes (the PDF's
// cross-reference table needs the offsets), with numbers in a fixed form that does not
// depend on the locale. A file that fails halfway is removed.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

class CVectorFile {
 public:
  CVectorFile() = default;
  ~CVectorFile();
  CVectorFile(const CVectorFile&) = delete;
  CVectorFile& operator=(const CVectorFile&) = delete;

  // False with "cannot write PATH: reason" in *error.
  bool Open(const std::string& path, std::string* error);
  void Write(std::string_view text);
  // Up to three decimals, no trailing zeros, never "-0".
  void Number(double v);
  void Integer(std::int64_t v);
  std::uint64_t Offset() const { return m_bytes; }
  // Flushes and closes; on any failure since Open removes the file and says why.
  bool Close(std::string* error);

 private:
  void Flush();
  std::FILE* m_file = nullptr;
  std::string m_path;
  std::string m_buffer;
  std::uint64_t m_bytes = 0;
  int m_errno = 0;  // the first failure
};

// The number as CVectorFile::Number writes it.
std::string FormatVectorNumber(double v);
