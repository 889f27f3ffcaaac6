#pragma once
// Small helpers for the reader's tests: inline DXF text written to a temporary file.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "drawing/Dxf.h"

// A temporary file holding the given bytes, removed with the object.
class CTempDxf {
 public:
  explicit CTempDxf(std::string_view text) {
    const char* dir = std::getenv("TMPDIR");
    m_path = std::string(dir && *dir ? dir : "/tmp") + "/skemlin-test-XXXXXX.dxf";
    const int fd = mkstemps(m_path.data(), 4);
    if (fd >= 0) close(fd);
    Write(text);
  }
  ~CTempDxf() { std::remove(m_path.c_str()); }
  CTempDxf(const CTempDxf&) = delete;
  CTempDxf& operator=(const CTempDxf&) = delete;

  const std::string& Path() const { return m_path; }
  void Write(std::string_view text, const char* mode = "wb") const {
    if (std::FILE* f = std::fopen(m_path.c_str(), mode)) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
  }
  void Append(std::string_view text) const { Write(text, "ab"); }

 private:
  std::string m_path;
};

// The blank-separated words of `words`, one per line, or all on one line.
inline std::string DxfWords(std::string_view words, bool onePerLine = true) {
  std::string out;
  std::size_t i = 0;
  while (i < words.size()) {
    while (i < words.size() && words[i] == ' ') ++i;
    std::size_t j = i;
    while (j < words.size() && words[j] != ' ') ++j;
    if (j > i) {
      out.append(words.substr(i, j - i));
      out += onePerLine ? '\n' : ' ';
    }
    i = j;
  }
  return out;
}

// Resets and loads a drawing from text, as the document does.
inline void LoadText(CDxf& d, std::string_view text, DxfPairing pairing = DxfPairing::Tokens) {
  CTempDxf file(text);
  d.Reset();
  d.Read(file.Path(), pairing);
}
