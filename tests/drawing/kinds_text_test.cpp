// TEXT, ATTRIB and MTEXT read from their own pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "drawing/DxfNumber.h"
#include "drawing/read/kinds/TextPairs.h"
#include "kinds_pairs.h"

namespace {

using kinds_test::CPairs;

// The kind goes to the consumer's constructor, which works on a default record; the kind found in
// the result was therefore set by the consumer.
kinds_test::CResult<CText> ReadText(const CPairs& p, CText::Kind kind) {
  return kinds_test::Read<CTextPairs, CText>(p, kind);
}

// Compares field by field, so a field added to CText goes unchecked until it gets a line here.
// Doubles are compared exactly: equal infinities match, -0 matches 0, and a NaN would match
// nothing, not even another NaN.
void ExpectSame(const CText& got, const CText& want) {
  EXPECT_EQ(got.text, want.text);
  EXPECT_EQ(got.style, want.style);
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.x2, want.x2);
  EXPECT_EQ(got.y2, want.y2);
  EXPECT_EQ(got.hasSecond, want.hasSecond);
  EXPECT_EQ(got.height, want.height);
  EXPECT_EQ(got.rotation, want.rotation);
  EXPECT_EQ(got.widthFactor, want.widthFactor);
  EXPECT_EQ(got.oblique, want.oblique);
  EXPECT_EQ(got.lineSpacing, want.lineSpacing);
  EXPECT_EQ(got.halign, want.halign);
  EXPECT_EQ(got.valign, want.valign);
  EXPECT_EQ(got.attachment, want.attachment);
  EXPECT_EQ(got.generation, want.generation);
  EXPECT_EQ(got.attribFlags, want.attribFlags);
  EXPECT_EQ(got.extrusionZ, want.extrusionZ);
  EXPECT_EQ(got.kind, want.kind);
  EXPECT_EQ(got.layer, want.layer);
  EXPECT_EQ(got.attdefValue, want.attdefValue);
  EXPECT_EQ(got.columns, want.columns);
  EXPECT_EQ(got.columnWidth, want.columnWidth);
  EXPECT_EQ(got.columnGutter, want.columnGutter);
  EXPECT_EQ(got.columnHeight, want.columnHeight);
}

// One row of the table. The want function only changes the fields its pairs should change;
// everything else is compared with the defaults, which catches a code that lands in the wrong
// field.
struct Case {
  const char* name;
  CText::Kind kind;
  CPairs pairs;
  std::function<void(CText&)> want;  // from a fresh record of the kind, style STANDARD
};

TEST(KindsText, Cases) {
  const double inf = std::numeric_limits<double>::infinity();
  // As a coordinate these 10000 digits exceed the range of a double, which ends near 1.8e308.
  const std::string digits = kinds_test::Digits(10000);
  const Case cases[] = {
      {"nothing written", CText::kText, CPairs(""), [](CText&) {}},
      {"every code of a TEXT", CText::kText,
       CPairs("8 Notes 1 Hello 7 ROMANS 10 1.5 20 -2 30 9 11 4 21 5 31 9 40 2.5 41 0.8 50 30 51 15 "
              "71 2 72 1 73 3 210 0 220 0 230 1"),
       [](CText& t) {
         // The pairs also hold 30 and 31, the z values; no field compared here takes them.
         t.layer = "Notes";
         t.text = "Hello";
         t.style = "ROMANS";
         t.x = 1.5;
         t.y = -2;
         t.x2 = 4;
         t.y2 = 5;
         t.hasSecond = true;
         t.height = 2.5;
         t.widthFactor = 0.8;
         t.rotation = 30;
         t.oblique = 15;
         t.generation = 2;
         t.halign = 1;
         t.valign = 3;
       }},
      {"the first value of a code counts", CText::kText,
       CPairs("1 first 1 second 7 A 7 B 8 L1 8 L2 10 1 10 2 40 3 40 4 72 2 72 0"),
       [](CText& t) {
         // Each code is given twice with different values, so taking the last one would show in
         // every field, such as halign 0 instead of 2.
         t.text = "first";
         t.style = "A";
         t.layer = "L1";
         t.x = 1;
         t.height = 3;
         t.halign = 2;
       }},
      {"text with blanks and codes, kept as written", CText::kText,
       CPairs{{"1", "  %%c25 \\P x  "}, {"7", ""}},
       [](CText& t) { t.text = "  %%c25 \\P x  "; }},  // an empty style is STANDARD
      {"only 11: a second point", CText::kText, CPairs("11 7"),
       [](CText& t) {
         // An 11 alone is enough to set hasSecond; y2 keeps its default because no 21 came.
         t.x2 = 7;
         t.hasSecond = true;
       }},
      {"TEXT takes no 70 or 74, MTEXT codes or 3 chunks", CText::kText,
       CPairs("70 1 74 2 44 3 3 chunk"), [](CText&) {}},
      {"ATTRIB: 74 aligns, 73 is the field length, 70 its flags, 2 its tag", CText::kAttrib,
       CPairs("1 value 2 TAG 70 1 73 12 74 2 72 4 71 4"),
       [](CText& t) {
         // Here 74 feeds valign, where a TEXT uses 73. The 73 with 12 must leave no trace, and the
         // tag must not replace the text.
         t.text = "value";
         t.attribFlags = 1;
         t.valign = 2;
         t.halign = 4;
         t.generation = 4;
       }},
      {"ATTRIB: its own subclass's 71 is its type, its 72 unknown", CText::kAttrib,
       CPairs("100 AcDbText 10 1 20 2 1 v 100 AcDbAttribute 280 0 2 T 70 0 74 1 71 1 72 0"),
       [](CText& t) {
         // No 71 stands before the AcDbAttribute marker, so the first-value rule cannot hide a
         // mistake: if the later 71 were taken, generation would be 1. The 74 after the marker is
         // still read.
         t.x = 1;
         t.y = 2;
         t.text = "v";
         t.valign = 1;
       }},
      {"ATTRIB: nothing after its extra data", CText::kAttrib,
       CPairs("1 v 100 AcDbAttribute 2 T 74 2 100 AcDbXrecord 280 1 70 5 10 9 40 9 8 X"),
       [](CText& t) {
         // The 70, 10, 40 and 8 after the AcDbXrecord marker appear there for the first time. Were
         // reading to go on, the flags, position, height and layer would all change.
         t.text = "v";
         t.valign = 2;
       }},
      {"a TEXT's 71 and 72 after an attribute's subclass marker", CText::kText,
       CPairs("100 AcDbAttribute 71 2 72 1"),
       [](CText& t) {
         // The marker only changes the meaning of 71 and 72 for an ATTRIB; a TEXT reads them as
         // usual.
         t.generation = 2;
         t.halign = 1;
       }},
      {"MTEXT: nothing after its embedded object", CText::kMText,
       CPairs("3 a 1 b 101 Embedded 70 1 10 9 11 5 21 5 40 7 71 2 3 c 1 d"),
       [](CText& t) { t.text = "ab"; }},
      {"mirrored", CText::kText, CPairs("210 0 220 0 230 -1"), [](CText& t) { t.extrusionZ = -1; }},
      {"mirrored within 1/64", CText::kText, CPairs("210 0.0156 220 -0.0156 230 -0.2"),
       [](CText& t) { t.extrusionZ = -1; }},
      // Just past 1/64 the arbitrary axes turn the plane: its x axis is the world's y, its
      // y axis the world's x (seen from below).
      {"tilted, its own axes", CText::kText, CPairs("210 0.016 220 0 230 -1 40 2"),
       [](CText& t) {
         // 1/64 is 0.015625, so 0.016 is just past it. The text's x axis becomes the world's y,
         // hence 90 degrees. Its y axis leans out of the drawing plane by the tilt, and seen from
         // above the height shrinks by 1 / hypot(0.016, 1), from 2 to about 1.99974.
         t.rotation = 90;
         t.extrusionZ = -1;
         t.height = 2 * (1 / std::hypot(0.016, 1.0));
       }},
      {"the first 230 counts", CText::kText, CPairs("230 -1 230 1"),
       [](CText& t) { t.extrusionZ = -1; }},
      {"hostile numbers", CText::kText,
       CPairs{{"40", "NaN"},
              {"41", "1e999"},
              {"50", "-1e999"},
              {"51", "1e-400"},
              {"10", digits},
              {"20", "-" + digits},
              {"72", "99999999999"},
              {"73", "-99999999999"},
              {"71", "2.9"},
              {"11", "inf"},
              {"21", " 5x"}},
       [&](CText& t) {
         t.height = 0;  // no number
         // Overflow in a decimal gives an infinity with the sign of the text, while 1e-400 in the
         // 51 below underflows to 0.
         t.widthFactor = inf;
         t.rotation = -inf;
         t.oblique = 0;
         t.x = inf;
         t.y = -inf;
         // Integers out of range stop at the 32-bit limits instead of wrapping, and "2.9" for 71
         // is cut to 2, not rounded to 3.
         t.halign = std::numeric_limits<std::int32_t>::max();
         t.valign = std::numeric_limits<std::int32_t>::min();
         t.generation = 2;
         // The code 11 counts as present although its value "inf" is not taken as a number and
         // leaves x2 at 0. In " 5x" the leading blank is skipped and the trailing letter ignored,
         // giving 5.
         t.hasSecond = true;
         t.x2 = 0;
         t.y2 = 5;
       }},
      {"a layer keeps 255 bytes", CText::kText, CPairs{{"8", std::string(300, 'L')}},
       [](CText& t) { t.layer = std::string(255, 'L'); }},
      {"any other string keeps 64 KiB", CText::kText,
       CPairs{{"1", std::string(70000, 't')}, {"7", std::string(65537, 's')}},
       [](CText& t) {
         // 70000 bytes are well past the limit and 65537 just one past it. Cuts of this sort are
         // not counted: the loop below expects leftOut to be 0 for this case too.
         t.text = std::string(65536, 't');
         t.style = std::string(65536, 's');
       }},
      {"MTEXT: 3 chunks in order, then 1", CText::kMText, CPairs("3 abc 3 def 1 ghi"),
       [](CText& t) { t.text = "abcdefghi"; }},
      {"MTEXT: a 1 before its chunks still goes last", CText::kMText, CPairs("1 end 3 a 3 b 1 x"),
       [](CText& t) { t.text = "abend"; }},
      {"MTEXT: columns of 75, 76, 48, 49 and the heights 50 after them", CText::kMText,
       CPairs("50 30 46 30 75 2 79 0 76 3 78 0 48 10 49 2 50 12 50 8 1 x"),
       [](CText& t) {
         // Code 50 has two meanings, split by the 75: before it the rotation, after it column
         // heights. The first height, 12, wins over the second, 8, and over the 30 given by 46.
         t.text = "x";
         t.rotation = 30;  // the 50 before the 75
         t.columns = 3;
         t.columnWidth = 10;
         t.columnGutter = 2;
         t.columnHeight = 12;  // the first column's
       }},
      {"MTEXT: column type 0 is none; the defined height stands for a column's", CText::kMText,
       CPairs("46 5 75 0 76 3 48 10"),
       [](CText& t) {
         // Type 0 keeps columns at its default although 76 says 3, yet the width and height are
         // stored all the same.
         t.columnWidth = 10;
         t.columnHeight = 5;
       }},
      {"MTEXT: columns in the embedded object, its other codes not taken", CText::kMText,
       CPairs({{"46", "20"},
               {"101", "Embedded Object"},
               {"70", "1"},
               {"10", "9"},
               {"40", "99"},
               {"71", "1"},
               {"72", "3"},
               {"44", "10"},
               {"45", "2"},
               {"73", "0"}}),
       [](CText& t) {
         // Inside the embedded object the numbers change meaning: 72 is the column count, 44 the
         // width and 45 the gutter. The height 20 comes from the 46 before the marker. Taking the
         // object's 40 as usual would give a text height of 99.
         t.columns = 3;
         t.columnWidth = 10;
         t.columnGutter = 2;
         t.columnHeight = 20;
       }},
      {"MTEXT: columns in the extension data, with two heights", CText::kMText,
       CPairs({{"1", "x"},     {"1001", "ACAD"}, {"1000", "ACAD_MTEXT_COLUMN_INFO_BEGIN"},
               {"1070", "75"}, {"1070", "2"},    {"1070", "76"},
               {"1070", "4"},  {"1070", "48"},   {"1040", "7.5"},
               {"1070", "49"}, {"1040", "1.5"},  {"1070", "50"},
               {"1070", "2"},  {"1040", "6"},    {"1040", "9"},
               {"1070", "78"}, {"1070", "0"},    {"1000", "ACAD_MTEXT_COLUMN_INFO_END"},
               {"1070", "76"}, {"1070", "9"}}),
       [](CText& t) {
         // In the extension data a 1070 names a field and the next pair holds its value: 76 then 4
         // gives four columns. Field 50 is followed by the number of heights, 2, and then 6 and 9,
         // of which the first is kept. The 76 with 9 comes after the END mark and changes nothing.
         t.text = "x";
         t.columns = 4;
         t.columnWidth = 7.5;
         t.columnGutter = 1.5;
         t.columnHeight = 6;
       }},
      {"MTEXT: a column count past 32 bits or below 0", CText::kMText,
       CPairs("75 1 76 -5 48 1 1001 ACAD 1000 ACAD_MTEXT_COLUMN_INFO_BEGIN 1070 76 1040 1e300"),
       [](CText& t) {
         // The -5 from the plain 76 does not stay, and 1e300 is held to one thousand million.
         // Converting such a double straight to a 32-bit integer would be undefined behaviour.
         t.columns = 1000000000;
         t.columnWidth = 1;
       }},
      {"ATTDEF: the tag is its text, 1 its value", CText::kAttdef,
       CPairs("1 value 2 TAG 3 prompt 70 2 74 2 72 1"),
       [](CText& t) {
         // An ATTDEF swaps the roles an ATTRIB has: code 2 supplies the text and code 1 goes to
         // attdefValue. The prompt in code 3 is not added to the text, unlike a chunk of an MTEXT.
         t.text = "TAG";
         t.attdefValue = "value";
         t.attribFlags = 2;
         t.valign = 2;
         t.halign = 1;
       }},
      {"MTEXT: every code", CText::kMText,
       CPairs("10 1 20 2 11 0 21 1 40 3.5 41 100 44 1.5 50 90 71 5 72 1 73 2 51 10 7 Arial "
              "210 0 220 0 230 -1"),
       [](CText& t) {
         t.x = 1;
         t.y = 2;
         t.x2 = 0;
         t.y2 = 1;
         t.hasSecond = true;
         t.height = 3.5;
         // For an MTEXT, 41 is the reference width and shares the field that holds a TEXT's width
         // factor. That is why the loop below sets its default to 0 for this kind.
         t.widthFactor = 100;
         t.lineSpacing = 1.5;
         t.rotation = 90;
         t.attachment = 5;
         t.style = "Arial";  // 72 drawing direction, 73, 51 not kept
         t.extrusionZ = -1;  // mirrored across its baseline when drawn
       }},
  };
  for (const Case& c : cases) {
    // All cases run in one test, so the trace is what ties a failed comparison in ExpectSame to
    // its row.
    SCOPED_TRACE(c.name);
    CText want;
    want.kind = c.kind;
    // The consumer supplies this name when the pairs give no style, so it belongs to the expected
    // defaults.
    want.style = "STANDARD";
    if (c.kind == CText::kMText) want.widthFactor = 0.0;  // no reference width
    c.want(want);
    const auto r = ReadText(c.pairs, c.kind);
    ExpectSame(r.rec, want);
    EXPECT_EQ(r.leftOut, 0);
    EXPECT_FALSE(r.paper);
  }
}

// One spelling goes through the decimal code 40 and the integer code 72, and both must agree with
// the shared number functions.
TEST(KindsText, NumbersAsTheReaderTakesThem) {
  for (const char* v : {"1.5", "-0", "1e308", "2.2250738585072014e-308", "0.1e1", "+.5", "12abc",
                        "   3", "1e-320", "123456789012345678901234567890"}) {
    const auto r = ReadText(CPairs{{"40", v}, {"72", v}}, CText::kText);
    // The equality below treats -0 and 0 as the same, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(r.rec.height), std::signbit(DxfDecimal(v))) << v;
    EXPECT_EQ(r.rec.height, DxfDecimal(v)) << v;
    EXPECT_EQ(r.rec.halign, DxfInteger(v)) << v;
  }
}

// The first 67 decides and only the value 1 means paper space: "67 1 67 0" is paper, while "67 0
// 67 1" and "67 2" are not.
TEST(KindsText, PaperSpace) {
  EXPECT_TRUE(ReadText(CPairs("67 1"), CText::kText).paper);
  EXPECT_TRUE(ReadText(CPairs("67 1 67 0"), CText::kMText).paper);
  EXPECT_FALSE(ReadText(CPairs("67 0 67 1"), CText::kAttrib).paper);
  EXPECT_FALSE(ReadText(CPairs("67 2"), CText::kText).paper);
}

// MTEXT keeps at most 1 MiB: chunks past it are cut, the 1 after them dropped, each
// counted.
TEST(KindsText, MTextCap) {
  CPairs p;
  // Fifteen full chunks, 'a' to 'o', make 983040 bytes. Each is exactly as long as a single string
  // may be, so none is cut on its own account.
  for (int i = 0; i < 15; ++i) p.Add("3", std::string(65536, static_cast<char>('a' + i)));
  p.Add("1", "tail");
  // Brings the chunks to 983040 + 65526 = 1048566 bytes, which leaves room for 10 more.
  p.Add("3", std::string(65536 - 10, 'p'));
  p.Add("3", std::string(100, 'q'));  // 10 of it fit
  p.Add("3", "r");
  const auto r = ReadText(p, CText::kMText);
  ASSERT_EQ(r.rec.text.size(), CTextPairs::kMaxMText);
  // The last byte of the fifteenth chunk and the first of the sixteenth: no byte is lost or
  // doubled at the joint.
  EXPECT_EQ(r.rec.text.substr(65536 * 15 - 1, 2), "op");
  EXPECT_EQ(r.rec.text.substr(CTextPairs::kMaxMText - 11), "p" + std::string(10, 'q'));
  EXPECT_EQ(r.leftOut, 3);  // the q chunk cut, r and the 1 dropped
  EXPECT_GE(r.bytes, static_cast<std::int64_t>(CTextPairs::kMaxMText));

  // Just under the cap nothing is left out, and the 1 comes last.
  CPairs under;
  // The 1 goes after the chunks, so the order seen here would hide a misplaced tail only if it
  // came first; the table above covers that order.
  under.Add("3", std::string(1000, 'a')).Add("1", "end");
  const auto u = ReadText(under, CText::kMText);
  EXPECT_EQ(u.rec.text, std::string(1000, 'a') + "end");
  EXPECT_EQ(u.leftOut, 0);
}

TEST(KindsText, Bytes) {
  // Short strings live in the record itself.
  EXPECT_EQ(ReadText(CPairs("1 short 8 L"), CText::kText).bytes, 0);
  const auto r = ReadText(
      CPairs{
          {"1", std::string(1000, 't')}, {"8", std::string(100, 'l')}, {"7", std::string(50, 's')}},
      CText::kText);
  // The 3 stands for the terminating zero of each of the three strings.
  EXPECT_GE(r.bytes, 1000 + 100 + 50 + 3);
  // Twice the content leaves room for spare capacity in the strings but not for a second full copy
  // on top of it.
  EXPECT_LE(r.bytes, 2 * (1000 + 100 + 50 + 3));
}

}  // namespace
