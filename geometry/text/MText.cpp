#include "geometry/text/MText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr char32_t kDiameter = 0x2300;
constexpr char32_t kDegree = 0x00B0;
constexpr char32_t kPlusMinus = 0x00B1;
constexpr char32_t kNoBreakSpace = 0x00A0;

// One code point of UTF-8 from s[i]; a byte that does not start a well-formed sequence
// is taken as Latin-1. Advances i past what it read (at least one byte).
char32_t ReadUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1Fu, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0Fu, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07u, min = 0x10000;
  }
  if (len == 0 || i + len > s.size()) {
    ++i;
    return b0;
  }
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0u) != 0x80u) {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3Fu);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return b0;
  }
  i += len;
  return cp;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits at s[i]; -1 when there are not four.
long Hex4(std::string_view s, std::size_t i) {
  if (i + 4 > s.size()) return -1;
  long v = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const int h = HexValue(s[i + k]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// s[i] is the backslash of "\U+": reads the escape (and a following low surrogate's) and
// advances i past it. 0 when the escape is cut short or names no character; i then
// skips "\U+" and the hex digits there are.
char32_t ReadUnicodeEscape(std::string_view s, std::size_t& i) {
  const long v = Hex4(s, i + 3);
  if (v < 0) {
    i += 3;
    while (i < s.size() && HexValue(s[i]) >= 0) ++i;
    return 0;
  }
  i += 7;
  if (v >= 0xD800 && v <= 0xDBFF) {
    if (i + 3 <= s.size() && s.substr(i, 3) == "\\U+") {
      const long lo = Hex4(s, i + 3);
      if (lo >= 0xDC00 && lo <= 0xDFFF) {
        i += 7;
        return static_cast<char32_t>(0x10000 + ((v - 0xD800) << 10) + (lo - 0xDC00));
      }
    }
    return 0xFFFD;
  }
  if (v >= 0xDC00 && v <= 0xDFFF) return 0xFFFD;
  return static_cast<char32_t>(v);
}

bool IsUnicodeEscape(std::string_view s, std::size_t i) {
  return i + 2 < s.size() && s[i] == '\\' && s[i + 1] == 'U' && s[i + 2] == '+';
}

// s[i] and s[i+1] are "%%": reads the code and advances i. Returns the character, 0 for
// a dropped toggle, or -1 when it is no code (i is then left alone).
long ReadPercentCode(std::string_view s, std::size_t& i) {
  if (i + 2 >= s.size()) return -1;
  const char c = s[i + 2];
  switch (c) {
    case 'c':
    case 'C':
      i += 3;
      return kDiameter;
    case 'd':
    case 'D':
      i += 3;
      return kDegree;
    case 'p':
    case 'P':
      i += 3;
      return kPlusMinus;
    case '%':
      i += 3;
      return '%';
    case 'u':
    case 'U':
    case 'o':
    case 'O':
    case 'k':
    case 'K':
      i += 3;
      return 0;
    default:
      break;
  }
  if (c >= '0' && c <= '9') {
    std::size_t k = i + 2;
    long v = 0;
    while (k < s.size() && k < i + 5 && s[k] >= '0' && s[k] <= '9') v = v * 10 + (s[k++] - '0');
    i = k;
    return v;
  }
  return -1;
}

// A caret code: "^" and a character from '@' to '_' stands for the control character
// 0 .. 31 ("^J" a line feed, "^I" a tab, "^M" a carriage return), "^ " for the caret
// itself. -1: s[i] begins no caret code (the caret is a character of its own).
long CaretCode(std::string_view s, std::size_t i) {
  if (s[i] != '^' || i + 1 >= s.size()) return -1;
  const char c = s[i + 1];
  if (c == ' ') return '^';
  if (c >= '@' && c <= '_') return c - '@';
  return -1;
}

// What a code point adds to the text: tabs show as spaces, control characters nothing.
char32_t Shown(char32_t cp) {
  if (cp == '\t') return ' ';
  if (cp < 0x20 || cp == 0x7F) return 0;
  return cp;
}

class CRunBuilder {
 public:
  CRunBuilder(double height, std::string_view font) { NewParagraph(height, font); }

  void NewParagraph(double height, std::string_view font, bool columnBreak = false) {
    CTextParagraph p;
    p.height = height;
    p.font = std::string(font);
    p.columnBreak = columnBreak;
    m_out.push_back(std::move(p));
  }

  void Add(char32_t cp, double height, const std::string& font) {
    cp = Shown(cp);
    if (cp == 0) return;
    std::vector<CTextRun>& runs = m_out.back().runs;
    if (runs.empty() || runs.back().height != height || runs.back().font != font) {
      runs.push_back(CTextRun{{}, height, font});
    }
    runs.back().text.push_back(cp);
  }

  std::vector<CTextParagraph> Take() { return std::move(m_out); }

 private:
  std::vector<CTextParagraph> m_out;
};

// The argument of a code: from s[i] up to the next ';' (or the end); i goes past the ';'.
std::string_view Argument(std::string_view s, std::size_t& i) {
  const std::size_t end = s.find(';', i);
  const std::size_t stop = end == std::string_view::npos ? s.size() : end;
  const std::string_view arg = s.substr(i, stop - i);
  i = end == std::string_view::npos ? s.size() : end + 1;
  return arg;
}

// \H's argument: "2.5" sets, "2x" multiplies. False for anything else.
bool ParseHeight(std::string_view arg, double current, double& height) {
  bool relative = false;
  if (!arg.empty() && (arg.back() == 'x' || arg.back() == 'X')) {
    relative = true;
    arg.remove_suffix(1);
  }
  if (arg.empty()) return false;
  for (const char c : arg) {  // decimal numbers only: no "inf", "nan" or hex
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return false;
    }
  }
  if (arg.front() == '+') arg.remove_prefix(1);
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), v);
  if (ec != std::errc() || ptr != arg.data() + arg.size()) return false;
  const double h = relative ? current * v : v;
  if (!std::isfinite(h) || !(h > 0.0)) return false;
  height = h;
  return true;
}

// A stacked fraction's text, from s[i] (after "\S") to its unescaped ';': "a/b" for
// any of the separators / # ^. A backslash takes the next character as it is.
void ReadStack(std::string_view s, std::size_t& i, CRunBuilder& out, double height,
               const std::string& font) {
  bool separated = false;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ';') {
      ++i;
      return;
    }
    if (c == '\\' && i + 1 < s.size()) {
      if (IsUnicodeEscape(s, i)) {
        if (const char32_t cp = ReadUnicodeEscape(s, i); cp != 0) out.Add(cp, height, font);
        continue;
      }
      ++i;
      out.Add(ReadUtf8(s, i), height, font);
      continue;
    }
    if (c == '\\') {  // a lone backslash at the very end
      ++i;
      continue;
    }
    if (!separated && (c == '/' || c == '#' || c == '^')) {
      separated = true;
      ++i;
      out.Add('/', height, font);
      continue;
    }
    out.Add(ReadUtf8(s, i), height, font);
  }
}

}  // namespace

std::u32string DecodeText(std::string_view raw) {
  std::u32string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  while (i < raw.size()) {
    if (raw[i] == '%' && i + 1 < raw.size() && raw[i + 1] == '%') {
      const long cp = ReadPercentCode(raw, i);
      if (cp >= 0) {
        if (const char32_t shown = Shown(static_cast<char32_t>(cp)); shown != 0) {
          out.push_back(shown);
        }
        continue;
      }
    }
    if (IsUnicodeEscape(raw, i)) {
      if (const char32_t cp = Shown(ReadUnicodeEscape(raw, i)); cp != 0) out.push_back(cp);
      continue;
    }
    if (const long caret = CaretCode(raw, i); caret >= 0) {
      i += 2;
      if (const char32_t cp = Shown(static_cast<char32_t>(caret)); cp != 0) out.push_back(cp);
      continue;
    }
    if (const char32_t cp = Shown(ReadUtf8(raw, i)); cp != 0) out.push_back(cp);
  }
  return out;
}

std::vector<CTextParagraph> ParseMText(std::string_view s, double height, std::string_view font) {
  struct State {
    double height;
    std::string font;
  };
  State st{height, std::string(font)};
  std::vector<State> scopes;  // at most one per '{' read, so bounded by the length
  CRunBuilder out(st.height, st.font);
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '{') {
      scopes.push_back(st);
      ++i;
      continue;
    }
    if (c == '}') {
      if (!scopes.empty()) {
        st = std::move(scopes.back());
        scopes.pop_back();
      }
      ++i;
      continue;
    }
    if (c == '%' && i + 1 < s.size() && s[i + 1] == '%') {
      const long cp = ReadPercentCode(s, i);
      if (cp >= 0) {
        if (cp > 0) out.Add(static_cast<char32_t>(cp), st.height, st.font);
        continue;
      }
    }
    if (const long caret = CaretCode(s, i); caret >= 0) {
      i += 2;
      if (caret == '\n')
        out.NewParagraph(st.height, st.font);  // "^J": a line break
      else
        out.Add(static_cast<char32_t>(caret), st.height, st.font);
      continue;
    }
    if (c != '\\') {
      out.Add(ReadUtf8(s, i), st.height, st.font);
      continue;
    }
    if (i + 1 >= s.size()) break;  // a lone backslash at the end
    const char code = s[i + 1];
    switch (code) {
      case 'P':
      case 'N':
      case 'X':
        i += 2;
        out.NewParagraph(st.height, st.font, code == 'N');
        break;
      case '~':
        i += 2;
        out.Add(kNoBreakSpace, st.height, st.font);
        break;
      case 'U':
        if (IsUnicodeEscape(s, i)) {
          if (const char32_t cp = ReadUnicodeEscape(s, i); cp != 0) {
            out.Add(cp, st.height, st.font);
          }
        } else {
          i += 2;
          out.Add('U', st.height, st.font);
        }
        break;
      case 'S':
        i += 2;
        ReadStack(s, i, out, st.height, st.font);
        break;
      case 'H': {
        i += 2;
        double h = st.height;
        if (ParseHeight(Argument(s, i), st.height, h)) st.height = h;
        break;
      }
      case 'F':
      case 'f': {
        i += 2;
        const std::string_view arg = Argument(s, i);
        const std::string_view name = arg.substr(0, arg.find('|'));
        if (name.empty()) break;
        st.font = std::string(name);
        // Bold and italic stay with the name, for the font lookup: "arial|b1|i1".
        for (const std::string_view flag : {std::string_view("|b1"), std::string_view("|i1")}) {
          const std::size_t at = arg.find(flag);
          if (at != std::string_view::npos && (at + 3 == arg.size() || arg[at + 3] == '|')) {
            st.font += flag;
          }
        }
        break;
      }
      case 'L':
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k':
        i += 2;
        break;
      case 'M':
        // A multibyte character of an old code page ("\M+1A4A6"): dropped, as its code
        // page is the reader's business.
        i += 2;
        if (i < s.size() && s[i] == '+') i = std::min(s.size(), i + 6);
        break;
      case 'A':
      case 'C':
      case 'c':
      case 'Q':
      case 'T':
      case 'W':
      case 'p':
        i += 2;
        Argument(s, i);
        break;
      default:
        ++i;  // "\\", "\{", "\}" and any other character: the character itself
        out.Add(ReadUtf8(s, i), st.height, st.font);
        break;
    }
  }
  return out.Take();
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

std::string PlainText(const std::vector<CTextParagraph>& paragraphs) {
  std::string out;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) out.push_back('\n');
    for (const CTextRun& r : paragraphs[p].runs) out += ToUtf8(r.text);
  }
  return out;
}
