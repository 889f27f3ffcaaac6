#pragma once
// Pairs for the entity readers' tests: written as words ("10 1.5 20 2") or as a list of
// (code, value) strings, keyed as the reader keys them, fed up to the first code-0 pair.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/DxfPairReader.h"

namespace kinds_test {

// A code as the reader keys it: one longer than 7 bytes equals no code.
inline DxfCodeKey Key(std::string_view code) { return code.size() > 7 ? kNoCodeKey : DxfKey(code); }

// Owns the texts the pairs point into.
class CPairs {
 public:
  CPairs() = default;
  // Blank-separated words taken two at a time (values without blanks).
  explicit CPairs(const std::string& words) {
    std::istringstream in(words);
    std::string c, v;
    while (in >> c >> v) Add(c, v);
  }
  CPairs(std::initializer_list<std::pair<std::string, std::string>> list) {
    for (const auto& [c, v] : list) Add(c, v);
  }
  CPairs& Add(std::string code, std::string value) {
    m_texts.emplace_back(std::move(code), std::move(value));
    return *this;
  }
  CPairs& Add(const CPairs& more) {
    for (const auto& t : more.m_texts) m_texts.push_back(t);
    return *this;
  }
  std::size_t Size() const { return m_texts.size(); }
  std::size_t TextBytes() const {
    std::size_t n = 0;
    for (const auto& [c, v] : m_texts) n += c.size() + v.size() + 2;
    return n;
  }

  // Every pair up to the first code-0 pair, then End, as the reader does.
  template <class Consumer>
  void Feed(Consumer& c) const {
    for (const auto& [code, value] : m_texts) {
      DxfPair p;
      p.code = Key(code);
      p.value = value;
      if (p.code == DxfKey("0")) break;
      c.Take(p);
    }
    c.End();
  }

 private:
  std::vector<std::pair<std::string, std::string>> m_texts;
};

// The record a consumer made of the pairs, with the consumer's figures.
template <class Record>
struct CResult {
  Record rec;
  std::int64_t bytes = 0;
  std::int64_t leftOut = 0;
  bool paper = false;
  bool attribs = false;  // INSERT: attributes follow
};

template <class Consumer, class Record, class... Args>
CResult<Record> Read(const CPairs& pairs, Args... args) {
  CResult<Record> r;
  Consumer c(r.rec, args...);
  pairs.Feed(c);
  r.bytes = c.Bytes();
  r.leftOut = c.LeftOut();
  r.paper = c.PaperSpace();
  if constexpr (requires { c.AttribsFollow(); }) r.attribs = c.AttribsFollow();
  return r;
}

// One pair over a value that lives on, for feeding many pairs without a list.
inline DxfPair Pair(std::string_view code, std::string_view value) {
  DxfPair p;
  p.code = Key(code);
  p.value = value;
  return p;
}

// A value of n digits, and one of n bytes.
inline std::string Digits(std::size_t n) { return std::string(n, '7'); }
inline std::string Bytes(std::size_t n, char c = 'x') { return std::string(n, c); }

}  // namespace kinds_test
