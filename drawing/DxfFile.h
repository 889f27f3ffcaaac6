#pragma once
// Sequential block input for the DXF reader. The file is read with read(2) into one
// buffer (never mapped: a file cut short between the passes must not fault us). After
// each block a vectorised scan lists where the items of the block begin and end, so the
// reader takes an item with two loads instead of scanning bytes: words (maximal runs of
// non-whitespace) or lines (the text between line feeds). The input ends at the end of
// the file, at a read error or at the first byte 0x1A.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CDxfFile {
 public:
  enum class Items { Words, Lines };

  static constexpr std::size_t kBlock = std::size_t{1} << 18;
  // An item keeps at most this many bytes; the rest of a longer item is passed over. A
  // line's leading blanks and tabs do not count: they are dropped first.
  static constexpr std::size_t kItemCap = std::size_t{64} << 10;

  explicit CDxfFile(Items items);
  ~CDxfFile();
  CDxfFile(const CDxfFile&) = delete;
  CDxfFile& operator=(const CDxfFile&) = delete;

  // Opens a regular file for reading; directories, FIFOs and devices count as files
  // that cannot be opened (and a FIFO never blocks us). Reads and lists the first block.
  bool Open(const char* path);

  // The complete items listed: item k is Data()[Bounds()[2k], Bounds()[2k+1]). Every
  // item has at least 8 readable bytes from its start (padding past the data).
  const char* Data() const { return m_buf; }
  const std::uint32_t* Bounds() const { return m_bounds; }
  std::size_t ItemCount() const { return m_items; }
  // File offset of the start of item k.
  std::int64_t ItemOffset(std::size_t k) const {
    return k == 0 && m_firstOffset >= 0 ? m_firstOffset
                                        : m_base + static_cast<std::int64_t>(m_bounds[2 * k]);
  }

  // All listed items are used: reads on, keeping the item that runs past the data, and
  // lists the items again from index 0. Returns false at the end of the input.
  bool Advance();

  // A view of the current pair's value that must outlive Advance: it is copied aside
  // before the bytes under it move.
  void Pin(std::string_view* view) { m_pin = view; }

  // Progress: called with the bytes read so far every kReportBytes of the file (from
  // Advance, between blocks). When it returns false the input ends there: the items
  // already listed are still delivered, nothing after them. The function must outlive
  // the reading; nullptr for none.
  static constexpr std::int64_t kReportBytes = std::int64_t{4} << 20;
  void SetProgress(const std::function<bool(std::int64_t)>* progress) { m_progress = progress; }
  bool Cancelled() const { return m_cancelled; }
  std::int64_t BytesRead() const { return m_fileRead; }

 private:
  void SavePin();
  bool Allocate(std::size_t dataBytes);  // (re)makes the buffers for that much data
  bool ReadBlock();  // appends up to kBlock bytes at m_len; false when none came
  void CutAtSubstitute(std::size_t from);
  // Lists the items of Data()[from, m_len) behind `prefix` bounds already in place.
  void List(std::size_t from, std::size_t prefix);
  void Keep(std::size_t keep);  // moves Data()[keep, m_len) to the front
  std::size_t SkipLongItem(std::size_t start);

  Items m_kind;
  int m_fd = -1;
  char* m_buf = nullptr;
  std::uint32_t* m_bounds = nullptr;
  std::size_t m_cap = 0;  // bytes of data the buffer holds
  std::size_t m_len = 0;
  std::size_t m_items = 0;      // complete items listed
  std::size_t m_openStart = 0;  // start of the item that runs past the data
  bool m_hasOpen = false;
  bool m_eof = false;
  std::int64_t m_base = 0;          // file offset of m_buf[0] (of the bytes past a long item)
  std::int64_t m_firstOffset = -1;  // file offset of a cut long item at the front
  std::int64_t m_fileRead = 0;
  std::string_view* m_pin = nullptr;
  std::string m_saved;
  const std::function<bool(std::int64_t)>* m_progress = nullptr;
  std::int64_t m_nextReport = kReportBytes;
  bool m_cancelled = false;
  bool Report();  // false: the caller cancelled
};
