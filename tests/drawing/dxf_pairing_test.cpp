// Reading by lines, and the automatic choice between words and lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

// Lines as a CAD program writes them: codes right-aligned, one value per line, values
// with blanks (a comment, a line type's description) and an empty header value.
std::string CadFile(const char* eol = "\n") {
  const char* lines[] = {
      "999", "dxfrw 0.5.10", "  0", "SECTION",    "  2", "HEADER",     "  9", "$ACADVER",
      "  1", "AC1015",       "  9", "$DIMBLK",    "  1", "",           "  0", "ENDSEC",
      "  0", "SECTION",      "  2", "TABLES",     "  0", "TABLE",      "  2", "LTYPE",
      "  0", "LTYPE",        "  2", "CONTINUOUS", "  3", "Solid line", "  0", "ENDTAB",
      "  0", "ENDSEC",       "  0", "SECTION",    "  2", "ENTITIES",   "  0", "LINE",
      "  5", "2F",           "100", "AcDbEntity", "  8", "kalem",      "100", "AcDbLine",
      " 10", "1.5",          " 20", "2.0",        " 30", "0.0",        " 11", "3.0",
      " 21", "-4.0",         " 31", "0.0",        "  0", "CIRCLE",     "  8", "my layer",
      " 10", "10.0",         " 20", "20.0",       " 40", "5.0",        "  0", "ENDSEC",
      "  0", "EOF",
  };
  std::string out;
  for (const char* l : lines) out += std::string(l) + eol;
  return out;
}

TEST(DxfPairing, AutoReadsCadFilesByLines) {
  for (const char* eol : {"\n", "\r\n"}) {
    CDxf d;
    LoadText(d, CadFile(eol), DxfPairing::Auto);
    const DxfLoadInfo& info = d.LoadInfo();
    EXPECT_EQ(info.pairing, DxfPairing::Lines);
    // "0.5.10" of the comment stands in the code position of pair 2.
    EXPECT_EQ(info.firstOutOfStepPair, 2);
    EXPECT_EQ(info.firstOutOfStepOffset, 3 + std::string(eol).size() + 6);
    ASSERT_EQ(d.lineCount, 1);
    EXPECT_EQ(d.lines[0].layer, "kalem");
    EXPECT_EQ(d.lines[0].x1, 1.5);
    EXPECT_EQ(d.lines[0].y2, -4.0);
    ASSERT_EQ(d.circleCount, 1);
    EXPECT_EQ(d.circles[0].layer, "my layer");
    EXPECT_EQ(d.circles[0].radius, 5.0);
    EXPECT_EQ(info.pass1Lines, 1);
    EXPECT_EQ(info.pass1Circles, 1);
  }
}

TEST(DxfPairing, ForcedPairings) {
  CDxf d;
  LoadText(d, CadFile(), DxfPairing::Tokens);
  EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Tokens);
  EXPECT_NE(d.LoadInfo().firstOutOfStepPair, 0);
  EXPECT_EQ(d.lineCount + d.circleCount, 0);
  LoadText(d, CadFile(), DxfPairing::Lines);
  EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Lines);
  EXPECT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.circleCount, 1);
  // A file on one line has no line pairs at all.
  LoadText(d, "0 LINE 8 kalem 10 1.5 20 2 11 3 21 -4\n", DxfPairing::Lines);
  EXPECT_EQ(d.opened, 1);
  EXPECT_EQ(d.lineCount, 0);
}

// Files that the word reading reads in step keep the word result, whatever the lines say.
TEST(DxfPairing, AutoKeepsWordsWhileTheyStayInStep) {
  const std::string oneLine = "0 LINE 8 kalem 10 1.5 20 2 11 3 21 -4";
  const std::string texts[] = {oneLine, DxfWords(oneLine),
                               "0 LINE\r\n8 kalem\r\n10 1.5 20 2 11 3 21 -4"};
  for (const std::string& t : texts) {
    CDxf d;
    LoadText(d, t, DxfPairing::Auto);
    EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Tokens);
    ASSERT_EQ(d.lineCount, 1);
    EXPECT_EQ(d.lines[0].y2, -4.0);
  }
}

// Out of step both ways: the words are kept, with what they found before the shift.
TEST(DxfPairing, AutoKeepsWordsWhenLinesAreOutOfStepToo) {
  CDxf d;
  LoadText(d, "0 CIRCLE 8 a 40 2 999 two words 0 LINE 10 1\n20 2\n", DxfPairing::Auto);
  EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Tokens);
  EXPECT_EQ(d.LoadInfo().firstOutOfStepPair, 5);  // ("words", "0")
  EXPECT_EQ(d.circleCount, 1);
  // A single line has no line pairs: not a file written line by line.
  LoadText(d, "0 CIRCLE 8 a 40 2 999 two words 0 LINE 10 1 20 2", DxfPairing::Auto);
  EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Tokens);
  EXPECT_EQ(d.circleCount, 1);
}

TEST(DxfPairing, LineItems) {
  struct Case {
    const char* name;
    std::string text;
    const char* layer;
    double x1;
  } cases[] = {
      {"blanks and tabs around", " \t0 \n\tLINE\t \n  8\n  two  words \t\n 10\n  7.5  \n",
       "two  words", 7.5},
      {"CR LF", "0\r\nLINE\r\n8\r\nkalem\r\n10\r\n7.5\r\n", "kalem", 7.5},
      {"empty value", "0\nLINE\n8\n\n10\n7.5\n", "", 7.5},
      {"number then text", "0\nLINE\n8\nx\n10\n7.5 mm\n", "x", 7.5},
      {"no line end at the end", "0\nLINE\n8\nx\n10\n7.5", "x", 7.5},
      {"lone last line", "0\nLINE\n8\nx\n10\n", "x", 0.0},
      {"blanks after the last line feed", "0\nLINE\n8\n \t ", "", 0.0},
      {"CR inside a value", "0\nLINE\n8\na\rb\n10\n1\n", "a\rb", 1.0},
      {"end at 0x1A", std::string("0\nLINE\n8\nx\n10\n7.5\x1A\n20\n9\n"), "x", 7.5},
      {"0x1A cuts a line", std::string("0\nLINE\n8\nx\x1Ay\n10\n7\n"), "x", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDxf d;
    LoadText(d, c.text, DxfPairing::Lines);
    ASSERT_EQ(d.lineCount, 1);
    EXPECT_EQ(d.lines[0].layer, c.layer);
    EXPECT_EQ(d.lines[0].x1, c.x1);
    EXPECT_EQ(d.lines[0].y1, 0.0);
  }
}

TEST(DxfPairing, LinesNeedExactCodeAndName) {
  CDxf d;
  LoadText(d, "0\nLINE X\n0\nline\n08\nLINE\n0 0\nLINE\n 0\n CIRCLE \n", DxfPairing::Lines);
  EXPECT_EQ(d.LoadInfo().pass1Lines, 0);
  EXPECT_EQ(d.LoadInfo().pass1Circles, 1);
}

#ifdef SKEMLIN_SHARED_DXF
// Drawings written by a CAD library. Read by lines every file gives the entity counts
// its writer put into the model space (their block definitions hold no more of our
// kinds); read by words, an empty value or one with a blank loses the pairing, an even
// number of them puts it back (plate-R2000-full), and the R12 files have no LWPOLYLINE
// and no SPLINE. campath-R2000-full has 3 of each; its open polyline of 3000 vertices is
// split into three records and its spline of 150 fit points into two.
TEST(DxfPairing, SharedCadFiles) {
  struct Case {
    const char* file;
    DxfPairing pairing, used;
    int lines, arcs, circles, polylines, splines;
  } cases[] = {
      {"plate-R12-full.dxf", DxfPairing::Auto, DxfPairing::Lines, 29, 5, 16, 0, 0},
      {"plate-R12-full.dxf", DxfPairing::Tokens, DxfPairing::Tokens, 0, 0, 0, 0, 0},
      {"campath-R12-ents.dxf", DxfPairing::Auto, DxfPairing::Tokens, 300, 20, 20, 0, 0},
      {"campath-R12-ents.dxf", DxfPairing::Lines, DxfPairing::Lines, 300, 20, 20, 0, 0},
      {"plate-R2000-full.dxf", DxfPairing::Auto, DxfPairing::Lines, 12, 5, 16, 2, 2},
      {"plate-R2000-full.dxf", DxfPairing::Tokens, DxfPairing::Tokens, 12, 5, 16, 2, 2},
      {"campath-R2000-full.dxf", DxfPairing::Auto, DxfPairing::Lines, 20, 20, 20, 5, 4},
      {"campath-R2000-full.dxf", DxfPairing::Tokens, DxfPairing::Tokens, 0, 0, 0, 0, 0},
      {"plate-R2018-annotated.dxf", DxfPairing::Auto, DxfPairing::Lines, 15, 5, 16, 4, 2},
      {"plate-R2018-annotated.dxf", DxfPairing::Lines, DxfPairing::Lines, 15, 5, 16, 4, 2},
      {"plate-R2018-annotated.dxf", DxfPairing::Tokens, DxfPairing::Tokens, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " pairing " + std::to_string(static_cast<int>(c.pairing)));
    const std::string path = std::string(SKEMLIN_SHARED_DXF) + "/" + c.file;
    if (access(path.c_str(), R_OK) != 0) GTEST_SKIP() << "no shared drawings at " << path;
    CDxf d;
    d.Read(path, c.pairing);
    EXPECT_EQ(d.opened, 1);
    EXPECT_EQ(d.lineCount, c.lines);
    EXPECT_EQ(d.arcCount, c.arcs);
    EXPECT_EQ(d.circleCount, c.circles);
    EXPECT_EQ(d.polylineCount, c.polylines);
    EXPECT_EQ(d.splineCount, c.splines);
    EXPECT_EQ(d.LoadInfo().pairing, c.used);
    for (int i = 0; i < d.polylineCount; ++i) {
      EXPECT_GT(d.polylines[i].vertexCount, 1);
      EXPECT_LE(d.polylines[i].vertexCount, CPolyLine::kMaxVertices);
    }
    for (int i = 0; i < d.splineCount; ++i) EXPECT_GT(d.splines[i].fitCount, 1);
    for (int i = 0; i < d.lineCount; ++i) EXPECT_NE(d.lines[i].layer, "");
  }
}
#endif

}  // namespace
