#include "drawing/DxfFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::size_t kBufBytes = CDxfFile::kItemCap + CDxfFile::kBlock + 64;
// Whole 64-byte lines: aligned_alloc wants a size that is a multiple of the alignment.
constexpr std::size_t kBitWords = (kBufBytes / 64 + 2 + 7) / 8 * 8;

// The 64 marks of the 64 bytes at p, bit i for p[i].
inline std::uint64_t MarkWord(const char* p, CDxfFile::Marks marks) {
#if defined(__SSE2__)
  std::uint64_t r = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    __m128i m;
    if (marks == CDxfFile::Marks::Whitespace) {
      // Space, or tab .. carriage return (9 .. 13).
      const __m128i t = _mm_sub_epi8(x, _mm_set1_epi8(9));
      m = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                       _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(4)), t));
    } else {
      m = _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'));
    }
    r |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * k);
  }
  return r;
#else
  std::uint64_t r = 0;
  for (int i = 0; i < 64; ++i) {
    const unsigned char c = static_cast<unsigned char>(p[i]);
    const bool mark =
        marks == CDxfFile::Marks::Whitespace ? (c == ' ' || (c >= 9 && c <= 13)) : c == '\n';
    r |= static_cast<std::uint64_t>(mark) << i;
  }
  return r;
#endif
}

}  // namespace

CDxfFile::CDxfFile(Marks marks) : m_marks(marks) {}

CDxfFile::~CDxfFile() {
  if (m_fd >= 0) close(m_fd);
  std::free(m_buf);
  std::free(m_bits);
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
  m_buf = static_cast<char*>(std::aligned_alloc(64, kBufBytes));
  m_bits = static_cast<std::uint64_t*>(std::aligned_alloc(64, kBitWords * 8));
  if (!m_buf || !m_bits) {
    close(fd);
    return false;
  }
  // The tail of the last word is read by the marking loop before it is masked off.
  std::memset(m_buf + kItemCap + kBlock, 0, 64);
  m_fd = fd;
  posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  m_saved.reserve(kItemCap);
  m_len = 0;
  m_base = 0;
  m_fileRead = 0;
  m_eof = false;
  ReadBlock();
  Mark(0);
  return true;
}

void CDxfFile::SavePin() {
  if (!m_pin) return;
  const std::less<const char*> before;
  const char* p = m_pin->data();
  if (!before(p, m_buf) && before(p, m_buf + kBufBytes)) {
    m_saved.assign(p, m_pin->size());
    *m_pin = m_saved;
  }
}

bool CDxfFile::ReadBlock() {
  if (m_eof) return false;
  m_base = m_fileRead - static_cast<std::int64_t>(m_len);
  ssize_t n;
  do {
    n = read(m_fd, m_buf + m_len, kBlock);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {  // end of file, or an error that ends the input just the same
    m_eof = true;
    return false;
  }
  m_fileRead += n;
  m_len += static_cast<std::size_t>(n);
  return true;
}

void CDxfFile::Mark(std::size_t from) {
  if (const void* sub = std::memchr(m_buf + from, 0x1A, m_len - from)) {
    m_len = static_cast<std::size_t>(static_cast<const char*>(sub) - m_buf);
    m_eof = true;
  }
  std::size_t w = from >> 6;
  const std::size_t end = (m_len + 63) >> 6;
  for (; w < end; ++w) m_bits[w] = MarkWord(m_buf + (w << 6), m_marks);
  // Bytes past the data count as marks, and a whole marked word stops every scan.
  if (m_len & 63) m_bits[end - 1] |= ~std::uint64_t{0} << (m_len & 63);
  m_bits[end] = ~std::uint64_t{0};
  m_lastWord = end == 0 ? 0 : end - 1;
}

bool CDxfFile::Refill(std::size_t keep) {
  SavePin();
  if (keep > m_len) keep = m_len;
  std::memmove(m_buf, m_buf + keep, m_len - keep);
  m_len -= keep;
  m_base += static_cast<std::int64_t>(keep);
  const bool more = ReadBlock();
  // The kept bytes moved, so their marks are made again with the new block's.
  Mark(0);
  return more;
}

std::size_t CDxfFile::SkipLongItem(std::size_t start) {
  SavePin();
  std::memmove(m_buf, m_buf + start, kItemCap);
  m_len = kItemCap;
  // The kept bytes are the item itself; only the bytes behind them are scanned again.
  for (;;) {
    ReadBlock();
    Mark(kItemCap);
    const std::size_t end = NextMark(kItemCap);
    if (end < m_len || m_eof) return end;
    m_len = kItemCap;  // none of this block is kept: the item goes on
  }
}
