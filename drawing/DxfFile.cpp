#include "drawing/DxfFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define SKEMLIN_X86 1
#endif

namespace {

constexpr std::size_t kDataBytes = CDxfFile::kItemCap + CDxfFile::kBlock;
// Padding past the data: the scan reads whole 64-byte words, the reader 8 bytes per item.
constexpr std::size_t kPad = 128;
// Every byte can start or end a word, a line feed gives two bounds; the fast scan writes
// up to 16 slots past the last bound it keeps.
constexpr std::size_t BoundSlots(std::size_t dataBytes) { return 2 * dataBytes + 256; }

// Marks of the 64 bytes at p: whitespace (space, tab .. carriage return) or line feeds.
inline std::uint64_t MarkWordPlain(const char* p, CDxfFile::Items kind) {
  std::uint64_t r = 0;
  for (int i = 0; i < 64; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    const bool mark =
        kind == CDxfFile::Items::Words ? (c == ' ' || (c >= 9 && c <= 13)) : c == '\n';
    r |= static_cast<std::uint64_t>(mark) << i;
  }
  return r;
}

// Appends base + the index of every set bit, in order; returns the new end.
inline std::uint32_t* FlattenPlain(std::uint32_t* out, std::uint32_t base, std::uint64_t bits) {
  while (bits) {
    *out++ = base + static_cast<std::uint32_t>(__builtin_ctzll(bits));
    bits &= bits - 1;
  }
  return out;
}

#if SKEMLIN_X86
__attribute__((target("avx2"))) inline std::uint64_t MarkWordAvx2(const char* p,
                                                                  CDxfFile::Items kind) {
  const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  __m256i ma, mb;
  if (kind == CDxfFile::Items::Words) {
    const __m256i nine = _mm256_set1_epi8(9), four = _mm256_set1_epi8(4),
                  sp = _mm256_set1_epi8(' ');
    const __m256i ta = _mm256_sub_epi8(a, nine), tb = _mm256_sub_epi8(b, nine);
    ma =
        _mm256_or_si256(_mm256_cmpeq_epi8(a, sp), _mm256_cmpeq_epi8(_mm256_min_epu8(ta, four), ta));
    mb =
        _mm256_or_si256(_mm256_cmpeq_epi8(b, sp), _mm256_cmpeq_epi8(_mm256_min_epu8(tb, four), tb));
  } else {
    const __m256i lf = _mm256_set1_epi8('\n');
    ma = _mm256_cmpeq_epi8(a, lf);
    mb = _mm256_cmpeq_epi8(b, lf);
  }
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(ma)) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(mb))) << 32);
}

__attribute__((target("popcnt,bmi"))) inline std::uint32_t* FlattenFast(std::uint32_t* out,
                                                                        std::uint32_t base,
                                                                        std::uint64_t bits) {
  // DXF text has 8 to 32 bounds in a word: 16 are written without a test, the rest in
  // steps of 8.
  const int n = __builtin_popcountll(bits);
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) {
    out[i] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
    bits = _blsr_u64(bits);
  }
  for (int i = 16; i < n; i += 8) {
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      out[i + k] = base + static_cast<std::uint32_t>(_tzcnt_u64(bits));
      bits = _blsr_u64(bits);
    }
  }
  return out + n;
}
#endif

// The scan of [from, len): word bounds (start, end, start, end, ...) or line bounds (the
// end of each line and the start of the next). Bytes before `from` and from `len` on
// count as whitespace and are never listed. Returns the new end of `out`.
// Compiled for the plain x86-64 set, so that Scan<false> runs on processors without
// AVX2 and BMI; only ScanFast, below, is built for them.
template <bool kFast>
__attribute__((always_inline)) inline std::uint32_t* Scan(const char* buf, std::size_t from,
                                                          std::size_t len, CDxfFile::Items kind,
                                                          std::uint32_t* out) {
  std::uint64_t prevWord = 0;  // bit 63: the byte before this word is part of a word
  for (std::size_t w = from >> 6; (w << 6) < len; ++w) {
    const std::size_t base = w << 6;
    std::uint64_t marks;
#if SKEMLIN_X86
    if constexpr (kFast)
      marks = MarkWordAvx2(buf + base, kind);
    else
      marks = MarkWordPlain(buf + base, kind);
#else
    marks = MarkWordPlain(buf + base, kind);
#endif
    // Only bytes in [from, len) take part.
    std::uint64_t valid = ~std::uint64_t{0};
    if (base < from) valid &= ~std::uint64_t{0} << (from - base);
    if (len - base < 64) valid &= (std::uint64_t{1} << (len - base)) - 1;
    std::uint64_t bits;
    if (kind == CDxfFile::Items::Words) {
      const std::uint64_t inWord = ~marks & valid;
      const std::uint64_t before = (inWord << 1) | (prevWord >> 63);
      bits = ((inWord & ~before) | (~inWord & before)) & valid;
      prevWord = inWord;
    } else {
      bits = marks & valid;
    }
    if (!bits) continue;
    if (kind == CDxfFile::Items::Lines) {
      // Each line feed ends a line and starts the next one.
      std::uint32_t feeds[72];
      std::uint32_t* end;
#if SKEMLIN_X86
      if constexpr (kFast)
        end = FlattenFast(feeds, static_cast<std::uint32_t>(base), bits);
      else
        end = FlattenPlain(feeds, static_cast<std::uint32_t>(base), bits);
#else
      end = FlattenPlain(feeds, static_cast<std::uint32_t>(base), bits);
#endif
      for (const std::uint32_t* f = feeds; f < end; ++f, out += 2) {
        out[0] = *f;
        out[1] = *f + 1;
      }
      continue;
    }
#if SKEMLIN_X86
    if constexpr (kFast)
      out = FlattenFast(out, static_cast<std::uint32_t>(base), bits);
    else
      out = FlattenPlain(out, static_cast<std::uint32_t>(base), bits);
#else
    out = FlattenPlain(out, static_cast<std::uint32_t>(base), bits);
#endif
  }
  return out;
}

std::uint32_t* ScanPlain(const char* buf, std::size_t from, std::size_t len, CDxfFile::Items kind,
                         std::uint32_t* out) {
  return Scan<false>(buf, from, len, kind, out);
}

#if SKEMLIN_X86
__attribute__((target("avx2,popcnt,bmi"))) std::uint32_t* ScanFast(
    const char* buf, std::size_t from, std::size_t len, CDxfFile::Items kind, std::uint32_t* out) {
  return Scan<true>(buf, from, len, kind, out);
}
#endif

bool HaveFastScan() {
#if SKEMLIN_X86
  static const bool fast = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                           __builtin_cpu_supports("bmi");
  return fast;
#else
  return false;
#endif
}

// The first item end (whitespace for words, a line feed for lines) in [from, len), or
// len when there is none. 64 bytes at a time: a single item may be a gigabyte long. The
// padding past len is readable.
std::size_t FindItemEndPlain(const char* buf, std::size_t from, std::size_t len,
                             CDxfFile::Items kind) {
  for (std::size_t i = from; i < len; i += 64) {
    if (const std::uint64_t marks = MarkWordPlain(buf + i, kind)) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(marks));
      return at < len ? at : len;
    }
  }
  return len;
}

#if SKEMLIN_X86
__attribute__((target("avx2"))) std::size_t FindItemEndAvx2(const char* buf, std::size_t from,
                                                            std::size_t len, CDxfFile::Items kind) {
  for (std::size_t i = from; i < len; i += 64) {
    if (const std::uint64_t marks = MarkWordAvx2(buf + i, kind)) {
      const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(marks));
      return at < len ? at : len;
    }
  }
  return len;
}
#endif

std::size_t FindItemEnd(const char* buf, std::size_t from, std::size_t len, CDxfFile::Items kind) {
#if SKEMLIN_X86
  if (HaveFastScan()) return FindItemEndAvx2(buf, from, len, kind);
#endif
  return FindItemEndPlain(buf, from, len, kind);
}

}  // namespace

CDxfFile::CDxfFile(Items items) : m_kind(items) {}

CDxfFile::~CDxfFile() {
  if (m_fd >= 0) close(m_fd);
  std::free(m_buf);
  std::free(m_bounds);
}

bool CDxfFile::Open(const char* path) {
  // O_NONBLOCK so that opening a FIFO returns at once; it changes nothing for a
  // regular file, the only kind we read.
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  m_fd = fd;
  // A small file gets small buffers (they grow should it grow while we read).
  const std::size_t want = st.st_size < 0 ? kDataBytes : static_cast<std::size_t>(st.st_size) + 1;
  if (!Allocate(want < kDataBytes ? (want + 63) / 64 * 64 : kDataBytes)) return false;
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  m_saved.reserve(kItemCap + 64);  // padded like the buffer
  ReadBlock();
  CutAtSubstitute(0);
  List(0, 0);
  return true;
}

void CDxfFile::SavePin() {
  if (!m_pin) return;
  const std::less<const char*> before;
  const char* p = m_pin->data();
  if (!before(p, m_buf) && before(p, m_buf + m_cap + kPad)) {
    m_saved.assign(p, m_pin->size());
    *m_pin = m_saved;
  }
}

bool CDxfFile::Allocate(std::size_t dataBytes) {
  char* buf = static_cast<char*>(std::aligned_alloc(64, dataBytes + kPad));
  auto* bounds =
      static_cast<std::uint32_t*>(std::malloc(BoundSlots(dataBytes) * sizeof(std::uint32_t)));
  if (!buf || !bounds) {
    std::free(buf);
    std::free(bounds);
    return false;
  }
  if (m_buf) {
    SavePin();  // the pinned value may lie in the old buffer
    std::memcpy(buf, m_buf, m_len);
    std::memcpy(bounds, m_bounds, BoundSlots(m_cap) * sizeof(std::uint32_t));
    std::free(m_buf);
    std::free(m_bounds);
  }
  m_buf = buf;
  m_bounds = bounds;
  m_cap = dataBytes;
  return true;
}

bool CDxfFile::ReadBlock() {
  if (m_eof) return false;
  // The file is longer than it was when opened: the buffers take their full size.
  if (m_len == m_cap && (m_cap >= kDataBytes || !Allocate(kDataBytes))) {
    m_eof = true;
    return false;
  }
  m_base = m_fileRead - static_cast<std::int64_t>(m_len);
  const std::size_t room = m_cap - m_len < kBlock ? m_cap - m_len : kBlock;
  ssize_t n;
  do {
    n = read(m_fd, m_buf + m_len, room);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {  // end of file, or an error that ends the input just the same
    m_eof = true;
    return false;
  }
  m_fileRead += n;
  m_len += static_cast<std::size_t>(n);
  return true;
}

void CDxfFile::CutAtSubstitute(std::size_t from) {
  if (const void* sub = std::memchr(m_buf + from, 0x1A, m_len - from)) {
    m_len = static_cast<std::size_t>(static_cast<const char*>(sub) - m_buf);
    m_eof = true;
  }
  // Whitespace past the data: the reader may load 8 bytes from an item's start.
  std::memset(m_buf + m_len, ' ', kPad);
}

void CDxfFile::List(std::size_t from, std::size_t prefix) {
  std::uint32_t* out = m_bounds + prefix;
  if (m_kind == Items::Lines) *out++ = static_cast<std::uint32_t>(from);
#if SKEMLIN_X86
  out = HaveFastScan() ? ScanFast(m_buf, from, m_len, m_kind, out)
                       : ScanPlain(m_buf, from, m_len, m_kind, out);
#else
  out = ScanPlain(m_buf, from, m_len, m_kind, out);
#endif
  std::size_t n = static_cast<std::size_t>(out - m_bounds);
  m_hasOpen = (n & 1) != 0;  // a start without its end: the item runs past the data
  if (m_hasOpen) {
    m_openStart = m_bounds[n - 1];
    if (m_eof) {
      m_hasOpen = false;
      if (m_openStart < m_len || m_kind == Items::Words) {
        m_bounds[n++] = static_cast<std::uint32_t>(m_len);  // the last item ends the input
      } else {
        --n;  // nothing after the last line feed is no line
      }
    }
  }
  m_items = n / 2;
}

void CDxfFile::Keep(std::size_t keep) {
  SavePin();
  std::memmove(m_buf, m_buf + keep, m_len - keep);
  m_len -= keep;
  m_base += static_cast<std::int64_t>(keep);
  m_firstOffset = -1;
}

bool CDxfFile::Report() {
  if (!m_progress || m_fileRead < m_nextReport) return true;
  m_nextReport = (m_fileRead / kReportBytes + 1) * kReportBytes;
  if ((*m_progress)(m_fileRead)) return true;
  m_cancelled = true;
  m_eof = true;
  m_items = 0;
  m_hasOpen = false;
  return false;
}

bool CDxfFile::Advance() {
  if (m_cancelled || !Report()) {
    m_items = 0;
    return false;
  }
  for (;;) {
    if (m_eof) {  // at the end the last item is closed, so nothing runs past the data
      m_items = 0;
      return false;
    }
    std::size_t keep = m_hasOpen ? m_openStart : m_len;
    if (m_hasOpen && m_kind == Items::Lines) {
      // The blanks that open a line are stripped anyway: drop them now, but keep one of
      // a line of blanks only, so that it still counts as a line.
      std::size_t q = keep;
      while (q < m_len && (m_buf[q] == ' ' || m_buf[q] == '\t')) ++q;
      keep = q == m_len && q > keep ? q - 1 : q;
    }
    if (m_hasOpen && m_len - keep >= kItemCap) {
      const std::int64_t offset = m_base + static_cast<std::int64_t>(keep);
      const std::size_t end = SkipLongItem(keep);
      m_firstOffset = offset;
      m_bounds[0] = 0;
      m_bounds[1] = static_cast<std::uint32_t>(kItemCap);
      if (m_kind == Items::Words) {
        List(end, 2);
      } else if (end < m_len) {
        List(end + 1, 2);  // past the line feed that ends the long line
      } else {
        m_items = 1;
        m_hasOpen = false;
      }
      return true;
    }
    Keep(keep);
    const std::size_t kept = m_len;
    ReadBlock();
    CutAtSubstitute(kept);
    List(0, 0);
    if (m_items > 0) return true;
    // No item is complete yet: only whitespace came, or the kept item still runs on.
  }
}

std::size_t CDxfFile::SkipLongItem(std::size_t start) {
  SavePin();
  std::memmove(m_buf, m_buf + start, kItemCap);
  m_len = kItemCap;
  // Only the bytes behind the kept ones are scanned for the item's end.
  for (;;) {
    ReadBlock();
    CutAtSubstitute(kItemCap);
    if (!Report()) return m_len;  // cancelled: the input ends within this item
    const std::size_t end = FindItemEnd(m_buf, kItemCap, m_len, m_kind);
    if (end < m_len) return end;
    if (m_eof) return m_len;
    m_len = kItemCap;  // none of this block is kept: the item goes on
  }
}
