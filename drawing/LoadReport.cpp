#include "drawing/LoadReport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "drawing/read/EntityNames.h"

std::string DxfGroupedNumber(std::int64_t n) {
  const bool negative = n < 0;
  // The magnitude as unsigned, so the most negative value has one too.
  std::uint64_t v = negative ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  std::string out;
  int digits = 0;
  do {
    if (digits > 0 && digits % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
    ++digits;
  } while (v != 0);
  if (negative) out.insert(out.begin(), '-');
  return out;
}

std::vector<std::string> DxfLoadNotes(const DxfLoadInfo& info) {
  std::vector<std::string> notes;
  if (info.textsCut > 0)
    notes.push_back(DxfGroupedNumber(info.textsCut) + (info.textsCut == 1 ? " text" : " texts") +
                    " cut at " + DxfGroupedNumber(std::int64_t{64} << 10) + " bytes");
  if (info.countsOverstated > 0)
    notes.push_back(DxfGroupedNumber(info.countsOverstated) +
                    (info.countsOverstated == 1 ? " polyline or spline" : " polylines or splines") +
                    " whose point count says more than the entity holds");
  return notes;
}

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The lines of a piece of text (the last one may be cut where the piece ends).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    lines.push_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace

DxfFirstLook DxfLookAtFile(const std::string& path) {
  DxfFirstLook look;
  // Without waiting: a path that has become a FIFO or a device since the load is no file
  // to look at (opening a FIFO for reading would wait for a writer).
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return look;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return look;
  }
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    ::close(fd);
    return look;
  }
  look.opened = true;
  std::string head(4096, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), f));
  std::string tail(256, '\0');
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    look.size = size > 0 ? size : 0;
    const long from = std::max<long>(0, size - static_cast<long>(tail.size()));
    if (std::fseek(f, from, SEEK_SET) == 0)
      tail.resize(std::fread(tail.data(), 1, tail.size(), f));
    else
      tail.clear();
  } else {
    tail.clear();
  }
  std::fclose(f);

  // A byte-order mark before the first line is no part of it.
  std::string_view text = head;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const std::vector<std::string_view> lines = Lines(text);
  if (!lines.empty()) {
    const std::string_view first = Trim(lines.front());
    for (char c : first.substr(0, 40))
      look.firstLine += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    if (first.size() > 40) look.firstLine += "...";
  }
  // The first pair, after any 999 comments.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string_view code = Trim(lines[i]), value = Trim(lines[i + 1]);
    if (code == "999") continue;
    look.structured =
        code == "0" && (value == "SECTION" || value == "EOF" || EntityOfName(value) != kNoEntity);
    break;
  }
  // The last pair: "0" then "EOF", blank lines after them allowed.
  std::string_view end = tail;
  if (look.size <= static_cast<std::int64_t>(tail.size()) && end.substr(0, 3) == "\xEF\xBB\xBF")
    end.remove_prefix(3);  // the whole file: its byte-order mark too
  std::vector<std::string_view> last = Lines(end);
  while (!last.empty() && Trim(last.back()).empty()) last.pop_back();
  look.endMarker =
      last.size() >= 2 && Trim(last.back()) == "EOF" && Trim(last[last.size() - 2]) == "0";
  return look;
}

bool DxfHasRecords(const CDxf& d) {
  return d.lineCount > 0 || d.arcCount > 0 || d.circleCount > 0 || d.polylineCount > 0 ||
         d.splineCount > 0 || d.ellipseCount > 0 || d.pointCount > 0 || d.polyline2dCount > 0 ||
         d.insertCount > 0 || d.textCount > 0 || d.hatchCount > 0 || d.solidCount > 0 ||
         d.leaderCount > 0;
}

std::string DxfNoDrawingText(const CDxf& d, const std::string& path, const std::string& name) {
  if (DxfHasRecords(d)) return std::string();
  const DxfLoadInfo& info = d.LoadInfo();
  const DxfFirstLook look = DxfLookAtFile(path);
  if (info.skipped.empty() && look.opened && look.size == 0) return name + " is empty";
  if (info.skipped.empty() && look.opened && !look.structured)
    return name + " does not read as a DXF drawing (first line: \"" + look.firstLine + "\")";
  std::string text = "No 2-D entities in " + name;
  if (!info.skipped.empty()) {
    // The kinds met instead, the first few of them.
    constexpr std::size_t kShown = 6;
    std::string kinds;
    for (std::size_t i = 0; i < info.skipped.size() && i < kShown; ++i)
      kinds +=
          (i ? ", " : "") + DxfGroupedNumber(info.skipped[i].second) + " " + info.skipped[i].first;
    if (info.skipped.size() > kShown) kinds += ", ...";
    text += " (" + kinds + " skipped)";
  }
  if (look.opened && !look.endMarker)
    text += ": the file ends at byte " + DxfGroupedNumber(look.size) + " without its EOF marker";
  return text;
}
