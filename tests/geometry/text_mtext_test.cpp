// The inline codes of TEXT and MTEXT: what plain runs (text, height, font) they give,
// and that hostile strings stay bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/text/MText.h"

namespace {

struct Run {
  std::string text;  // UTF-8
  double height;
  std::string font;
};

struct Case {
  const char* raw;
  std::vector<std::vector<Run>> paragraphs;
};

std::vector<std::vector<Run>> Flat(const std::vector<CTextParagraph>& ps) {
  std::vector<std::vector<Run>> out;
  for (const CTextParagraph& p : ps) {
    out.emplace_back();
    for (const CTextRun& r : p.runs) out.back().push_back({ToUtf8(r.text), r.height, r.font});
  }
  return out;
}

TEST(MTextParse, CodesGivePlainRuns) {
  const char* D = "std";  // the style's font
  const Case cases[] = {
      {"Hello", {{{"Hello", 2, D}}}},
      {"a\\Pb", {{{"a", 2, D}}, {{"b", 2, D}}}},
      {"\\P", {{}, {}}},
      {"a\\Nb\\Xc", {{{"a", 2, D}}, {{"b", 2, D}}, {{"c", 2, D}}}},
      {"a\\~b", {{{"a\u00A0b", 2, D}}}},
      {"a\\\\b \\{x\\}", {{{"a\\b {x}", 2, D}}}},
      {"%%c10 %%d %%p1 %%%", {{{"\u230010 \u00B0 \u00B11 %", 2, D}}}},
      {"%%C %%D %%P", {{{"\u2300 \u00B0 \u00B1", 2, D}}}},
      {"%%uUnder%%u %%oover%%O %%kstrike%%k", {{{"Under over strike", 2, D}}}},
      {"\\S1/2; \\S3^4; \\S5#6;", {{{"1/2 3/4 5/6", 2, D}}}},
      {"\\S1\\/2/3;x", {{{"1/2/3x", 2, D}}}},
      {"x\\H2.5;y", {{{"x", 2, D}, {"y", 2.5, D}}}},
      {"x\\H2x;y\\H0.5X;z", {{{"x", 2, D}, {"y", 4, D}, {"z", 2, D}}}},
      {"{\\H3;a}b", {{{"a", 3, D}, {"b", 2, D}}}},
      {"{\\H3;{\\H2x;a}b}c", {{{"a", 6, D}, {"b", 3, D}, {"c", 2, D}}}},
      {"\\Farial|b1|i0|c0|p34;a", {{{"a", 2, "arial|b1"}}}},
      {"\\fArial|b0|i1|c0|p34;a", {{{"a", 2, "Arial|i1"}}}},
      {"\\fArial|b1|i1;a", {{{"a", 2, "Arial|b1|i1"}}}},
      {"\\fArial|b10;a\\F|b1;b", {{{"ab", 2, "Arial"}}}},
      {"{\\fromans.shx;a}b", {{{"a", 2, "romans.shx"}, {"b", 2, D}}}},
      {"{\\H3;a\\Pb}c", {{{"a", 3, D}}, {{"b", 3, D}, {"c", 2, D}}}},
      {"\\L\\l\\O\\o\\K\\k\\C1;\\c255;\\A1;\\T2;\\Q15;\\W0.8;\\pxqc;text", {{{"text", 2, D}}}},
      {"\\M+1A4A6x", {{{"x", 2, D}}}},
      {"\\U+00C7a\xC3\xA7", {{{"\u00C7a\u00E7", 2, D}}}},
      {"\\U+D83D\\U+DE00", {{{"\U0001F600", 2, D}}}},
      {"\\U+D83Dx", {{{"\uFFFDx", 2, D}}}},
      {"\\U+0041\\u+0041", {{{"Au+0041", 2, D}}}},
      {"a\tb\x01", {{{"a b", 2, D}}}},
      {"\\q\\y", {{{"qy", 2, D}}}},
      {"a}}b", {{{"ab", 2, D}}}},
      // Height codes that give no usable height are ignored.
      {"\\H0;a\\H-1;b\\Hnan;c\\Hinf;d\\H;e\\H2y;f\\H1e308x;\\H1e308x;g", {{{"abcdefg", 2, D}}}},
      // Cut short by the end of the string.
      {"ab\\", {{{"ab", 2, D}}}},
      {"ab\\H3", {{{"ab", 2, D}}}},
      {"ab\\S1/", {{{"ab1/", 2, D}}}},
      {"ab\\S1\\", {{{"ab1", 2, D}}}},
      {"ab\\U+00", {{{"ab", 2, D}}}},
      {"ab\\U+", {{{"ab", 2, D}}}},
      {"ab\\Farial", {{{"ab", 2, D}}}},
      {"ab\\C1", {{{"ab", 2, D}}}},
      {"ab\\M+1", {{{"ab", 2, D}}}},
      {"ab%%", {{{"ab%%", 2, D}}}},
      {"ab%%1", {{{"ab", 2, D}}}},  // character 1, a control character: dropped
      {"{{{a", {{{"a", 2, D}}}},
      // Caret codes: ^J breaks the line, ^I is a tab, the rest control characters (shown
      // as nothing), "^ " a caret; any other caret is itself, as is one at the end.
      {"ab^Jcd", {{{"ab", 2, D}}, {{"cd", 2, D}}}},
      {"a^Ib^Mc^@d^_e", {{{"a bcde", 2, D}}}},
      {"2^ 3^x^", {{{"2^3^x^", 2, D}}}},
      {"\\^J", {{{"^J", 2, D}}}},  // a backslash takes the caret as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raw);
    const auto& expected = c.paragraphs;
    const auto got = Flat(ParseMText(c.raw, 2.0, D));
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t p = 0; p < got.size(); ++p) {
      ASSERT_EQ(got[p].size(), expected[p].size()) << "paragraph " << p;
      for (std::size_t r = 0; r < got[p].size(); ++r) {
        EXPECT_EQ(got[p][r].text, expected[p][r].text);
        EXPECT_EQ(got[p][r].height, expected[p][r].height);
        EXPECT_EQ(got[p][r].font, expected[p][r].font);
      }
    }
  }
}

TEST(MTextParse, ParagraphsKeepTheHeightInEffect) {
  const auto ps = ParseMText("\\H3;\\P\\H4;x", 2.0, "f");
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].height, 2.0);  // an empty first paragraph: the height it started with
  EXPECT_TRUE(ps[0].runs.empty());
  EXPECT_EQ(ps[1].height, 3.0);
}

TEST(TextDecode, PercentCodesAndUnicodeButNoBackslashCodes) {
  const struct {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"C:\\temp\\P %%c5", "C:\\temp\\P \u23005"},
      {"\\U+00B0C", "\u00B0C"},
      {"%%123%%065", "{A"},
      {"50%%%", "50%"},
      {"%%x %%", "%%x %%"},
      {"%%uA%%oB%%kC", "ABC"},
      {"\xFF\xC3", "\u00FF\u00C3"},            // not UTF-8: taken as Latin-1
      {"\xE2\x82", "\u00E2\u0082"},            // a sequence cut short
      {"\xED\xA0\x80", "\u00ED\u00A0\u0080"},  // an encoded surrogate is not UTF-8
      {"\xF0\x9F\x98\x80", "\U0001F600"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(ToUtf8(DecodeText(c.raw)), c.shown);
  }
}

// Strings made of code characters, cut anywhere: every one parses without reading past
// its end (the sanitizer build checks), and never gives more code points than bytes.
TEST(MTextParse, HostileStringsStayBounded) {
  const char alphabet[] = "\\{}%;PSHFfUuLlCcpx+0123456789/^#~.aXN\xC3\xA7\xFF";
  std::uint32_t seed = 7;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  for (int n = 0; n < 3000; ++n) {
    std::string s(next() % 64, ' ');
    for (char& ch : s) ch = alphabet[next() % (sizeof alphabet - 1)];
    std::size_t shown = 0;
    for (const CTextParagraph& p : ParseMText(s, 1.0, "f")) {
      for (const CTextRun& r : p.runs) {
        shown += r.text.size();
        EXPECT_TRUE(r.height > 0.0 && r.height < 1e300) << s;
      }
    }
    EXPECT_LE(shown, s.size()) << s;
    EXPECT_LE(DecodeText(s).size(), s.size()) << s;
  }
}

TEST(MTextParse, LongAndDeepStrings) {
  const std::string deep = std::string(100000, '{') + "\\H2x;a" + std::string(100000, '}') + "b";
  const auto ps = ParseMText(deep, 1.0, "f");
  ASSERT_EQ(ps.size(), 1u);
  ASSERT_EQ(ps[0].runs.size(), 2u);
  EXPECT_EQ(ps[0].runs[0].height, 2.0);
  EXPECT_EQ(ps[0].runs[1].height, 1.0);  // every scope closed again

  std::string big;
  for (int i = 0; i < 25000; ++i) big += "ab\\P";
  EXPECT_EQ(ParseMText(big, 1.0, "f").size(), 25001u);
  EXPECT_EQ(ParseMText(std::string(100000, 'x'), 1.0, "f")[0].runs[0].text.size(), 100000u);
  // Height codes that double without end: the height stops where it would overflow.
  std::string grow;
  for (int i = 0; i < 2000; ++i) grow += "\\H2x;";
  const auto gp = ParseMText(grow + "z", 1.0, "f");
  ASSERT_EQ(gp[0].runs.size(), 1u);
  EXPECT_TRUE(std::isfinite(gp[0].runs[0].height));
}

// A TEXT reads the same caret codes, on its one line: a line feed is nothing there.
TEST(TextCodes, CaretCodesInAText) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"a^Ib", "a b"}, {"a^Jb", "ab"}, {"^ x", "^x"}, {"5^2", "5^2"}, {"end^", "end^"}};
  for (const auto& [raw, shown] : cases) EXPECT_EQ(ToUtf8(DecodeText(raw)), shown) << raw;
}

}  // namespace
