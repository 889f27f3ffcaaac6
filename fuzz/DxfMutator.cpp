// The DXF-aware mutator (fuzz/DxfMutator.h). Built without coverage or sanitizers: it
// is the fuzzer's own work, not code under test.
#include "fuzz/DxfMutator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {
namespace {

// The input's lines, each with its line end ("\n" or "\r\n"; the last may have none).
std::vector<std::string_view> SplitLines(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> lines;
  const char* p = reinterpret_cast<const char*>(data);
  std::size_t from = 0;
  for (std::size_t i = 0; i < size; ++i)
    if (p[i] == '\n') {
      lines.emplace_back(p + from, i + 1 - from);
      from = i + 1;
    }
  if (from < size) lines.emplace_back(p + from, size - from);
  return lines;
}

// Whether a line, without its end and the blanks around it, is exactly `word`.
bool LineIs(std::string_view line, std::string_view word) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
    line.remove_suffix(1);
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line == word;
}

// Pair starts (line indices, even) that begin an entity: a code-0 pair.
std::vector<std::size_t> EntityStarts(const std::vector<std::string_view>& lines) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    if (LineIs(lines[i], "0")) starts.push_back(i);
  return starts;
}

// Codes the reader looks at, and numbers at the edges of what it takes.
constexpr std::string_view kCodes[] = {
    "0",   "1",   "2",   "3",   "7",   "8",   "9",   "10",  "11",  "12",  "13",  "20",  "21",
    "22",  "23",  "40",  "41",  "42",  "43",  "44",  "45",  "46",  "47",  "49",  "50",  "51",
    "52",  "53",  "66",  "67",  "70",  "71",  "72",  "73",  "74",  "75",  "76",  "77",  "78",
    "79",  "90",  "91",  "92",  "93",  "94",  "97",  "98",  "100", "101", "210", "220", "230",
    "330", "450", "451", "452", "453", "460", "461", "462", "463", "470"};
constexpr std::string_view kEdgeNumbers[] = {"0",           "-0",
                                             "1",           "-1",
                                             "2",           "0.5",
                                             "1e308",       "-1e308",
                                             "1e309",       "4.9e-324",
                                             "1e-400",      "nan",
                                             "inf",         "-inf",
                                             "2147483647",  "2147483648",
                                             "-2147483648", "-2147483649",
                                             "4294967296",  "9223372036854775807",
                                             "1e19",        "1024",
                                             "1025",        "128",
                                             "129",         "65535",
                                             "65536",       "360",
                                             "-360",        "6.283185307179586",
                                             "1e15",        "-1e15",
                                             "30000",       "99999999999999999999",
                                             "0x10",        "1.5e",
                                             "+",           "",
                                             "12abc",       "  7"};
constexpr std::string_view kKinds[] = {
    "LINE",     "LWPOLYLINE", "ARC",    "CIRCLE", "SPLINE",    "ELLIPSE", "POINT",
    "POLYLINE", "VERTEX",     "SEQEND", "INSERT", "ATTRIB",    "TEXT",    "MTEXT",
    "HATCH",    "SOLID",      "TRACE",  "LEADER", "DIMENSION", "SECTION", "ENDSEC",
    "BLOCK",    "ENDBLK",     "STYLE",  "TABLE",  "ENDTAB",    "EOF"};

// A line of the same ending as `like` holding `word`.
std::string LineLike(std::string_view like, std::string_view word) {
  std::string s(word);
  if (like.size() >= 2 && like.substr(like.size() - 2) == "\r\n")
    s += "\r\n";
  else
    s += '\n';
  return s;
}

// One DXF-aware change of `lines` (a whole number of pairs is moved each time): change
// `op` (0 .. 8), or one picked at random when op < 0; false when the input has too few
// pairs for it. The splice (8) takes its entity from `other` when that has one.
bool MutatePairs(std::vector<std::string>& lines, std::minstd_rand& rng,
                 const std::vector<std::string>* other, int op = -1) {
  const std::size_t pairs = lines.size() / 2;
  if (pairs == 0) return false;
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  std::vector<std::string_view> views(lines.begin(), lines.end());
  const std::vector<std::size_t> starts = EntityStarts(views);
  // The pair range [begin, end) (line indices) of entity k.
  auto entity = [&](std::size_t k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : pairs * 2;
    return std::make_pair(starts[k], end);
  };
  switch (op >= 0 ? op : static_cast<int>(rng() % 9)) {
    case 0: {  // swap two pairs
      const std::size_t a = pick(pairs) * 2, b = pick(pairs) * 2;
      std::swap(lines[a], lines[b]);
      std::swap(lines[a + 1], lines[b + 1]);
      return true;
    }
    case 1: {  // duplicate a pair, a few times over
      const std::size_t a = pick(pairs) * 2;
      const std::string code = lines[a], value = lines[a + 1];
      const std::size_t times = 1 + pick(4);
      for (std::size_t k = 0; k < times; ++k) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), value);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a), code);
      }
      return true;
    }
    case 2: {  // delete a pair
      const std::size_t a = pick(pairs) * 2;
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a),
                  lines.begin() + static_cast<std::ptrdiff_t>(a + 2));
      return true;
    }
    case 3: {  // a value becomes an edge number
      const std::size_t a = pick(pairs) * 2 + 1;
      lines[a] = LineLike(lines[a], kEdgeNumbers[pick(std::size(kEdgeNumbers))]);
      return true;
    }
    case 4: {  // a pair gets another code the reader knows, or a code-0 value another kind
      const std::size_t a = pick(pairs) * 2;
      if (LineIs(lines[a], "0") && rng() % 2)
        lines[a + 1] = LineLike(lines[a + 1], kKinds[pick(std::size(kKinds))]);
      else
        lines[a] = LineLike(lines[a], kCodes[pick(std::size(kCodes))]);
      return true;
    }
    case 5: {  // swap two entities
      if (starts.size() < 2) return false;
      std::size_t a = pick(starts.size()), b = pick(starts.size());
      if (a == b) return false;
      if (a > b) std::swap(a, b);
      const auto [a0, a1] = entity(a);
      const auto [b0, b1] = entity(b);
      std::vector<std::string> out(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(a0));
      out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(b0),
                 lines.begin() + static_cast<std::ptrdiff_t>(b1));
      out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(a1),
                 lines.begin() + static_cast<std::ptrdiff_t>(b0));
      out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(a0),
                 lines.begin() + static_cast<std::ptrdiff_t>(a1));
      out.insert(out.end(), lines.begin() + static_cast<std::ptrdiff_t>(b1), lines.end());
      lines.swap(out);
      return true;
    }
    case 6: {  // duplicate an entity, a few times over
      if (starts.empty()) return false;
      const auto [a0, a1] = entity(pick(starts.size()));
      const std::vector<std::string> copy(lines.begin() + static_cast<std::ptrdiff_t>(a0),
                                          lines.begin() + static_cast<std::ptrdiff_t>(a1));
      const std::size_t times = 1 + pick(8);
      for (std::size_t k = 0; k < times; ++k)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(a1), copy.begin(), copy.end());
      return true;
    }
    case 7: {  // delete an entity
      if (starts.empty()) return false;
      const auto [a0, a1] = entity(pick(starts.size()));
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(a0),
                  lines.begin() + static_cast<std::ptrdiff_t>(a1));
      return true;
    }
    default: {  // splice an entity (of the other input, or of this one) before a pair
      const std::vector<std::string>& from = other != nullptr && !other->empty() ? *other : lines;
      std::vector<std::string_view> fv(from.begin(), from.end());
      const std::vector<std::size_t> fs = EntityStarts(fv);
      if (fs.empty()) return false;
      const std::size_t k = pick(fs.size());
      const std::size_t f0 = fs[k], f1 = k + 1 < fs.size() ? fs[k + 1] : from.size() / 2 * 2;
      const std::vector<std::string> copy(from.begin() + static_cast<std::ptrdiff_t>(f0),
                                          from.begin() + static_cast<std::ptrdiff_t>(f1));
      const std::size_t at = pick(pairs + 1) * 2;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), copy.begin(), copy.end());
      return true;
    }
  }
}

std::vector<std::string> OwnedLines(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> v = SplitLines(data, size);
  return std::vector<std::string>(v.begin(), v.end());
}

// Writes lines into data (at most maxSize bytes); 0 when they do not fit.
std::size_t Join(const std::vector<std::string>& lines, std::uint8_t* data, std::size_t maxSize) {
  std::size_t n = 0;
  for (const std::string& l : lines) n += l.size();
  if (n > maxSize) return 0;
  std::size_t at = 0;
  for (const std::string& l : lines) {
    if (!l.empty()) std::memcpy(data + at, l.data(), l.size());
    at += l.size();
  }
  return at;
}

}  // namespace

// The mutation of the DXF text data[0, size) (room for maxSize bytes): libFuzzer's own
// or one to three DXF-aware changes.
std::size_t MutateDxf(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
  std::minstd_rand rng(seed | 1u);
  if (rng() % 2 == 0 || size == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<std::string> lines = OwnedLines(data, size);
  bool changed = false;
  for (unsigned k = 0, n = 1 + rng() % 3; k < n; ++k) changed |= MutatePairs(lines, rng, nullptr);
  const std::size_t out = changed ? Join(lines, data, maxSize) : 0;
  return out > 0 ? out : LLVMFuzzerMutate(data, size, maxSize);
}

// The cross-over: the first input with an entity of the second spliced in.
std::size_t CrossOverDxf(const std::uint8_t* a, std::size_t aSize, const std::uint8_t* b,
                         std::size_t bSize, std::uint8_t* out, std::size_t maxSize, unsigned seed) {
  std::minstd_rand rng(seed | 1u);
  std::vector<std::string> lines = OwnedLines(a, aSize);
  const std::vector<std::string> other = OwnedLines(b, bSize);
  if (lines.size() < 2) lines = other;
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::vector<std::string> trial = lines;
    if (trial.size() >= 2 && MutatePairs(trial, rng, &other, 8)) {
      const std::size_t n = Join(trial, out, maxSize);
      if (n > 0) return n;
    }
  }
  return 0;
}

}  // namespace fuzz
