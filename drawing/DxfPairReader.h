#pragma once
// The (group code, value) pairs of a DXF file, in one of two groupings over the same
// block input: by words (every maximal run of non-whitespace is an item) or by lines
// (every line is an item, stripped of surrounding blanks and tabs and of the CR of a
// CR LF). Items are taken two at a time strictly by position. Both passes of the reader
// and every seek inside an entity go through Read, so they all see the same pairs.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>

#include "drawing/Dxf.h"
#include "drawing/DxfFile.h"

// A code item as one number: its first bytes and its length, so that comparing a pair's
// code with a literal ("8", "10") compares the text exactly, at the cost of one compare.
// Items longer than 7 bytes equal no literal.
using DxfCodeKey = std::uint64_t;
constexpr DxfCodeKey kNoCodeKey = ~DxfCodeKey{0};

constexpr DxfCodeKey DxfKey(std::string_view literal) {
  DxfCodeKey k = 0;
  for (std::size_t i = 0; i < literal.size(); ++i)
    k |= static_cast<DxfCodeKey>(static_cast<unsigned char>(literal[i])) << (8 * i);
  return k | (static_cast<DxfCodeKey>(literal.size()) << 56);
}

struct DxfPair {
  DxfCodeKey code = kNoCodeKey;
  std::string_view value;  // at most CDxfFile::kItemCap bytes
};

template <DxfPairing P>
class CDxfPairReader {
  static_assert(P == DxfPairing::Tokens || P == DxfPairing::Lines);

 public:
  CDxfPairReader()
      : m_file(P == DxfPairing::Tokens ? CDxfFile::Items::Words : CDxfFile::Items::Lines) {
    // The current pair stays current when a read meets the end, so its value must
    // survive the block moves of that read.
    m_file.Pin(&m_cur.value);
  }
  CDxfPairReader(const CDxfPairReader&) = delete;
  CDxfPairReader& operator=(const CDxfPairReader&) = delete;

  bool Open(const char* path) { return m_file.Open(path); }
  // See CDxfFile: progress every few MB, and the end of the input when it says stop.
  void SetProgress(const std::function<bool(std::int64_t)>* progress) {
    m_file.SetProgress(progress);
  }
  bool Cancelled() const { return m_file.Cancelled(); }
  std::int64_t BytesRead() const { return m_file.BytesRead(); }

  // Takes the next two items as the current pair. At the end of the input it delivers
  // nothing, leaves the current pair as it was and makes every later read a no-op.
  // With kInStep it also tells whether the code item is a plain integer (optional '-',
  // then digits) and, when it is not, where it starts in the file.
  template <bool kInStep = false>
  bool Read(bool* plain = nullptr, std::int64_t* offset = nullptr) {
    if (m_end) return false;
    if (m_k + 2 <= m_file.ItemCount()) [[likely]] {
      const std::uint32_t* b = m_file.Bounds() + 2 * m_k;
      const char* d = m_file.Data();
      const char* cp = d + b[0];
      std::size_t cn = b[1] - b[0];
      const char* vp = d + b[2];
      std::size_t vn = b[3] - b[2];
      if constexpr (P == DxfPairing::Lines) {
        Strip(cp, cn);
        Strip(vp, vn);
      }
      if constexpr (kInStep) {
        *plain = IsPlainInteger(cp, cn);
        if (!*plain) *offset = m_file.ItemOffset(m_k);  // wanted only where step is lost
      }
      m_cur.code = Key(cp, cn);
      m_cur.value = std::string_view(vp, vn);
      m_k += 2;
      ++m_pairs;
      return true;
    }
    return ReadSlow<kInStep>(plain, offset);
  }

  bool AtEnd() const { return m_end; }
  const DxfPair& Cur() const { return m_cur; }
  std::int64_t PairsRead() const { return m_pairs; }

 private:
  static DxfCodeKey Key(const char* p, std::size_t n) {
    if (n > 7) return kNoCodeKey;
    std::uint64_t v;
    std::memcpy(&v, p, 8);  // items have 8 readable bytes
    const std::uint64_t mask = n == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * n);
    return (v & mask) | (static_cast<std::uint64_t>(n) << 56);
  }

  static bool IsPlainInteger(const char* p, std::size_t n) {
    if (n - 1 < 7) {  // 1 .. 7 bytes: test them as one word
      std::uint64_t v;
      std::memcpy(&v, p, 8);
      const std::size_t sign = (v & 0xFF) == '-' ? 1 : 0;
      v >>= 8 * sign;
      const std::uint64_t x = v ^ 0x3030303030303030ull;
      const std::uint64_t m = ((x + 0x7676767676767676ull) | x) & 0x8080808080808080ull;
      const std::size_t digits = m ? static_cast<std::size_t>(__builtin_ctzll(m)) >> 3 : 8;
      return n > sign && digits >= n - sign;
    }
    std::size_t i = n > 0 && p[0] == '-' ? 1 : 0;
    if (i == n) return false;
    for (; i < n; ++i)
      if (static_cast<unsigned char>(p[i] - '0') >= 10) return false;
    return true;
  }

  // A line without the CR of its CR LF (or of a CR at the very end) and without the
  // blanks and tabs around it.
  static void Strip(const char*& p, std::size_t& n) {
    const char* b = p;
    const char* e = b + n;
    if (e > b && e[-1] == '\r') --e;
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    p = b;
    n = static_cast<std::size_t>(e - b);
  }

  // The next single item, reading on when the listed ones are used up.
  bool NextItem(const char*& p, std::size_t& n, std::int64_t& offset) {
    while (m_k >= m_file.ItemCount()) {
      if (!m_file.Advance()) return false;
      m_k = 0;
    }
    const std::uint32_t* b = m_file.Bounds() + 2 * m_k;
    p = m_file.Data() + b[0];
    n = b[1] - b[0];
    offset = m_file.ItemOffset(m_k);
    if constexpr (P == DxfPairing::Lines) Strip(p, n);
    ++m_k;
    return true;
  }

  template <bool kInStep>
  bool ReadSlow(bool* plain, std::int64_t* offset) {
    const char* p;
    std::size_t n;
    std::int64_t codeOffset;
    if (!NextItem(p, n, codeOffset)) return End();
    if constexpr (kInStep) {
      *plain = IsPlainInteger(p, n);
      *offset = codeOffset;
    }
    const DxfCodeKey code = Key(p, n);
    std::int64_t valueOffset;
    if (!NextItem(p, n, valueOffset)) return End();
    m_cur.code = code;
    m_cur.value = std::string_view(p, n);
    ++m_pairs;
    return true;
  }

  bool End() {
    m_end = true;
    return false;
  }

  CDxfFile m_file;
  std::size_t m_k = 0;  // next listed item
  std::int64_t m_pairs = 0;
  bool m_end = false;
  DxfPair m_cur;
};
