#pragma once
// The (group code, value) pairs of a DXF file, in one of two groupings over the same
// block input: by words (every maximal run of non-whitespace is an item) or by lines
// (every line is an item, stripped of surrounding blanks and tabs and of the CR of a
// CR LF). Items are taken two at a time strictly by position. Both passes of the reader
// and every seek inside an entity go through Read, so they all see the same pairs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drawing/Dxf.h"
#include "drawing/DxfFile.h"

struct DxfPair {
  // The group code when the code item is one in its plain decimal form ("8", "10",
  // not "08"), else -1: every comparison with a code literal is a comparison of this.
  std::int32_t code = -1;
  // The code item is a plain integer (optional '-', then digits): the pairing is in step.
  bool plain = false;
  std::int64_t offset = 0;  // byte offset of the code item in the file
  std::string_view value;   // at most CDxfFile::kItemCap bytes
};

template <DxfPairing P>
class CDxfPairReader {
  static_assert(P == DxfPairing::Tokens || P == DxfPairing::Lines);

 public:
  CDxfPairReader()
      : m_file(P == DxfPairing::Tokens ? CDxfFile::Marks::Whitespace : CDxfFile::Marks::LineFeeds) {
    // The current pair stays current when a read meets the end, so its value must
    // survive the block moves of that read.
    m_file.Pin(&m_cur.value);
  }
  CDxfPairReader(const CDxfPairReader&) = delete;
  CDxfPairReader& operator=(const CDxfPairReader&) = delete;

  bool Open(const char* path) { return m_file.Open(path); }

  // Takes the next two items as the current pair. At the end of the input it delivers
  // nothing, leaves the current pair as it was and makes every later read a no-op.
  bool Read() {
    if (m_end) return false;
    const char* p;
    std::size_t n;
    std::int64_t codeOffset;
    if (!NextItem(p, n, codeOffset)) return End();
    std::int32_t code = -1;
    const bool plain = Classify(p, n, code);
    std::int64_t valueOffset;
    if (!NextItem(p, n, valueOffset)) return End();
    m_cur.code = code;
    m_cur.plain = plain;
    m_cur.offset = codeOffset;
    m_cur.value = std::string_view(p, n);
    ++m_pairs;
    return true;
  }

  bool AtEnd() const { return m_end; }
  const DxfPair& Cur() const { return m_cur; }
  std::int64_t PairsRead() const { return m_pairs; }

 private:
  bool End() {
    m_end = true;
    return false;
  }

  static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

  // Returns whether the item is a plain integer; sets code for a plain group code.
  static bool Classify(const char* p, std::size_t n, std::int32_t& code) {
    if (n == 0) return false;
    const std::size_t first = p[0] == '-' ? 1 : 0;
    if (first == n) return false;
    std::uint32_t v = 0;
    for (std::size_t i = first; i < n; ++i) {
      if (!IsDigit(p[i])) return false;
      if (i < 9) v = v * 10 + static_cast<std::uint32_t>(p[i] - '0');
    }
    if (first == 0 && n <= 9 && (n == 1 || p[0] != '0')) code = static_cast<std::int32_t>(v);
    return true;
  }

  bool NextItem(const char*& p, std::size_t& n, std::int64_t& offset) {
    if constexpr (P == DxfPairing::Tokens)
      return NextWord(p, n, offset);
    else
      return NextLine(p, n, offset);
  }

  bool NextWord(const char*& p, std::size_t& n, std::int64_t& offset) {
    for (;;) {
      const std::size_t len = m_file.Size();
      const std::size_t s = m_file.NextUnmarked(m_pos);
      if (s < len) {
        const std::size_t e = m_file.NextMark(s);
        if (e < len || m_file.AtEof()) {
          p = m_file.Data() + s;
          n = e - s;
          offset = m_file.OffsetOf(s);
          m_pos = e;
          return true;
        }
        if (e - s >= CDxfFile::kItemCap) {
          offset = m_file.OffsetOf(s);
          m_pos = m_file.SkipLongItem(s);
          p = m_file.Data();
          n = CDxfFile::kItemCap;
          return true;
        }
        m_file.Refill(s);  // the word may go on in the next block
        m_pos = 0;
        continue;
      }
      if (m_file.AtEof()) {
        m_pos = len;
        return false;
      }
      m_file.Refill(len);
      m_pos = 0;
    }
  }

  bool NextLine(const char*& p, std::size_t& n, std::int64_t& offset) {
    for (;;) {
      const std::size_t len = m_file.Size();
      const char* d = m_file.Data();
      // Blanks before the item are passed over first, so they never count toward its cap.
      std::size_t s = m_pos;
      while (s < len && (d[s] == ' ' || d[s] == '\t')) ++s;
      if (s > m_pos) m_lineStarted = true;
      if (s >= len) {
        if (!m_file.AtEof()) {
          m_file.Refill(len);
          m_pos = 0;
          continue;
        }
        // Nothing after the last line feed is no line; blanks there are an empty one.
        if (!m_lineStarted) return false;
        m_lineStarted = false;
        offset = m_file.OffsetOf(len);
        p = d + len;
        n = 0;
        m_pos = len;
        return true;
      }
      const std::size_t e = m_file.NextMark(s);
      if (e < len || m_file.AtEof()) {
        offset = m_file.OffsetOf(s);
        Strip(d + s, e - s, p, n);
        m_pos = e < len ? e + 1 : e;
        m_lineStarted = false;
        return true;
      }
      if (e - s >= CDxfFile::kItemCap) {
        offset = m_file.OffsetOf(s);
        const std::size_t end = m_file.SkipLongItem(s);
        Strip(m_file.Data(), CDxfFile::kItemCap, p, n);
        m_pos = end < m_file.Size() ? end + 1 : end;
        m_lineStarted = false;
        return true;
      }
      m_file.Refill(s);
      m_pos = 0;
    }
  }

  // A line without the CR of its CR LF (or of a CR at the very end) and without the
  // blanks and tabs around it.
  static void Strip(const char* b, std::size_t len, const char*& p, std::size_t& n) {
    const char* e = b + len;
    if (e > b && e[-1] == '\r') --e;
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    p = b;
    n = static_cast<std::size_t>(e - b);
  }

  CDxfFile m_file;
  std::size_t m_pos = 0;
  bool m_lineStarted = false;  // blanks of the current line were passed over
  bool m_end = false;
  std::int64_t m_pairs = 0;
  DxfPair m_cur;
};
