#pragma once
// Sequential block input for the DXF reader. The file is read with read(2) into one
// buffer (never mapped: a file cut short between the passes must not fault us), and after
// each block a bitmap marks the bytes that end items: whitespace when reading by words,
// line feeds when reading by lines. The input ends at the end of the file, at a read
// error or at the first byte 0x1A.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CDxfFile {
 public:
  // Which bytes the bitmap marks.
  enum class Marks { Whitespace, LineFeeds };

  static constexpr std::size_t kBlock = std::size_t{1} << 18;
  // Items are kept to this many bytes; the rest of a longer item is passed over.
  static constexpr std::size_t kItemCap = std::size_t{64} << 10;

  explicit CDxfFile(Marks marks);
  ~CDxfFile();
  CDxfFile(const CDxfFile&) = delete;
  CDxfFile& operator=(const CDxfFile&) = delete;

  // Opens a regular file for reading; directories, FIFOs and devices count as files
  // that cannot be opened (and a FIFO never blocks us). Reads the first block.
  bool Open(const char* path);

  const char* Data() const { return m_buf; }
  std::size_t Size() const { return m_len; }
  bool AtEof() const { return m_eof; }
  // File offset of Data()[i] for an index at or past the last kept item.
  std::int64_t OffsetOf(std::size_t i) const { return m_base + static_cast<std::int64_t>(i); }

  // First marked index at or after i, or Size(); the bitmap holds marks past the end.
  std::size_t NextMark(std::size_t i) const {
    std::size_t w = i >> 6;
    std::uint64_t m = m_bits[w] & (~std::uint64_t{0} << (i & 63));
    while (m == 0) m = m_bits[++w];
    const std::size_t r = (w << 6) + static_cast<std::size_t>(__builtin_ctzll(m));
    return r < m_len ? r : m_len;
  }
  // First unmarked index at or after i, or Size().
  std::size_t NextUnmarked(std::size_t i) const {
    std::size_t w = i >> 6;
    std::uint64_t m = ~m_bits[w] & (~std::uint64_t{0} << (i & 63));
    while (m == 0) {
      if (++w > m_lastWord) return m_len;
      m = ~m_bits[w];
    }
    const std::size_t r = (w << 6) + static_cast<std::size_t>(__builtin_ctzll(m));
    return r < m_len ? r : m_len;
  }

  // The item being read runs on past the data: moves Data()[keep, Size()) to the front and
  // reads the next block behind it. Returns false when nothing more came (end of input).
  bool Refill(std::size_t keep);
  // The item that starts at `start` runs on past the data and is already kItemCap bytes
  // long: keeps its first kItemCap bytes at the front, passes over the rest of it and
  // returns the index just past its end (in the new data), or Size() at the end of input.
  std::size_t SkipLongItem(std::size_t start);

  // A view of the current pair's value that must outlive the moves of Refill: it is
  // copied aside before the bytes under it move.
  void Pin(std::string_view* view) { m_pin = view; }

 private:
  void SavePin();
  bool ReadBlock();  // appends up to kBlock bytes at m_len; false when none came
  void Mark(std::size_t from);

  Marks m_marks;
  int m_fd = -1;
  char* m_buf = nullptr;
  std::uint64_t* m_bits = nullptr;
  std::size_t m_len = 0;
  std::size_t m_lastWord = 0;
  bool m_eof = false;
  std::int64_t m_base = 0;      // file offset of m_buf[0]
  std::int64_t m_fileRead = 0;  // bytes read from the file so far
  std::string_view* m_pin = nullptr;
  std::string m_saved;
};
