#pragma once
// The text file a vector page is written to: buffered, counting its bytes (the PDF's
// cross-reference table needs the offsets), with numbers in a fixed form that does not
// depend on the locale. A file that fails halfway is removed. Between BeginDeflate and
// EndDeflate what is written goes through zlib's deflate (a PDF stream's FlateDecode),
// and Offset counts the compressed bytes.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class CVectorFile {
 public:
  CVectorFile();
  ~CVectorFile();
  CVectorFile(const CVectorFile&) = delete;
  CVectorFile& operator=(const CVectorFile&) = delete;

  // False with "cannot write PATH: reason" in *error.
  bool Open(const std::string& path, std::string* error);
  void Write(std::string_view text);
  // Up to three decimals, no trailing zeros, never "-0".
  void Number(double v);
  void Integer(std::int64_t v);
  // Decimals 0 .. 3, no trailing zeros, never "-0".
  void Number(double v, int decimals);
  std::uint64_t Offset() const { return m_bytes; }
  void BeginDeflate();
  // False when zlib failed (the file then fails at Close).
  bool EndDeflate();
  // Flushes and closes; on any failure since Open removes the file and says why.
  bool Close(std::string* error);

 private:
  void Flush();
  void Put(std::string_view bytes);
  void DeflateSome(bool finish);
  std::FILE* m_file = nullptr;
  std::string m_path;
  std::string m_buffer;
  std::uint64_t m_bytes = 0;
  int m_errno = 0;  // the first failure
  struct Deflater;
  std::unique_ptr<Deflater> m_deflate;  // while a compressed stream is open
  std::string m_raw;                    // its text not yet compressed
};

// The number as CVectorFile::Number writes it.
std::string FormatVectorNumber(double v, int decimals = 3);
