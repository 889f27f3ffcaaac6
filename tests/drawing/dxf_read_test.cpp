// The two-pass reader by words: pairing, entity starts, seeks, end of input, tables.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "drawing/Dxf.h"
#include "dxf_test_file.h"

namespace {

const char kOneLine[] = "0 LINE 8 kalem 10 1.5 20 2 11 3 21 -4";

void ExpectKalemLine(const CDxf& d) {
  ASSERT_EQ(d.lineCount, 1);
  const CLine& l = d.lines[0];
  EXPECT_EQ(l.layer, "kalem");
  EXPECT_EQ(l.x1, 1.5);
  EXPECT_EQ(l.y1, 2.0);
  EXPECT_EQ(l.x2, 3.0);
  EXPECT_EQ(l.y2, -4.0);
  EXPECT_EQ(d.arcCount + d.circleCount + d.polylineCount + d.splineCount, 0);
  EXPECT_EQ(d.opened, 1);
}

// One per line, on one line, CR LF, tabs and runs of blanks, with and without a line end
// after the last token: all read alike, the last pair exactly once.
TEST(DxfRead, LayoutOfWhitespaceDoesNotMatter) {
  const std::string perLine = DxfWords(kOneLine);
  std::string crlf;
  for (char c : perLine) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string texts[] = {
      perLine,
      DxfWords(kOneLine, false),
      crlf,
      "  0\n LINE\t\t8\v kalem\f10 1.5   20\r2 11 3 21 -4",  // no line end after the last
      perLine + "\n\n   \n",
  };
  for (const std::string& t : texts) {
    for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Auto}) {
      SCOPED_TRACE(t);
      CDxf d;
      LoadText(d, t, p);
      ExpectKalemLine(d);
      EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Tokens);
      EXPECT_EQ(d.LoadInfo().firstOutOfStepPair, 0);
    }
  }
}

TEST(DxfRead, LastPairIsProcessedOnce) {
  for (const char* tail : {"", "\n", " \r\n"}) {
    CDxf d;
    LoadText(d, std::string("0 CIRCLE 8 pim 10 4 20 5 40 6 0 CIRCLE") + tail);
    ASSERT_EQ(d.circleCount, 2);
    EXPECT_EQ(d.LoadInfo().pass1Circles, 2);
    EXPECT_EQ(d.circles[1].layer, "0");
    EXPECT_EQ(d.circles[1].radius, 0.0);
  }
}

TEST(DxfRead, LoneLastTokenIsNeverUsed) {
  CDxf d;
  // "21" has no value: the seek for it meets the end and stores nothing.
  LoadText(d, "0 LINE 8 a 10 1 20 2 11 3 21");
  ASSERT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.lines[0].x2, 3.0);
  EXPECT_EQ(d.lines[0].y2, 0.0);
  // A lone "0" after a whole entity starts nothing, and a lone "LINE" is no start.
  LoadText(d, "0 CIRCLE 40 2 0");
  EXPECT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].radius, 2.0);
  LoadText(d, "8 x 0");
  EXPECT_EQ(d.LoadInfo().pass1Lines + d.LoadInfo().pass1Circles, 0);
}

TEST(DxfRead, EntityStartsAreExactAndCaseSensitive) {
  struct Case {
    const char* text;
    int lines, arcs, circles, polylines, splines;
  } cases[] = {
      {"0 line 0 Line 0 ARC2 0 ARCS 0 POLYLINE 0 LWPOLYLINE2 0 circle", 0, 0, 0, 0, 0},
      {"00 LINE 08 ARC -0 CIRCLE +0 SPLINE", 0, 0, 0, 0, 0},
      {"0 LINE 0 ARC 0 CIRCLE 0 LWPOLYLINE 0 SPLINE", 1, 1, 1, 1, 1},
      // Out of step by one token: the names stand in the code position.
      {"999 0 LINE 0 ARC 0", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CDxf d;
    LoadText(d, c.text);
    const DxfLoadInfo& i = d.LoadInfo();
    EXPECT_EQ(i.pass1Lines, c.lines);
    EXPECT_EQ(i.pass1Arcs, c.arcs);
    EXPECT_EQ(i.pass1Circles, c.circles);
    EXPECT_EQ(i.pass1Polylines, c.polylines);
    EXPECT_EQ(i.pass1Splines, c.splines);
  }
}

TEST(DxfRead, CodesAreRecognisedOnlyInPlainForm) {
  CDxf d;
  LoadText(d, "0 LINE 08 kalem 8 pim 010 7 10 1 +20 9 20 2 11 3 21 4");
  ASSERT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.lines[0].layer, "pim");
  EXPECT_EQ(d.lines[0].x1, 1.0);
  EXPECT_EQ(d.lines[0].y1, 2.0);
}

TEST(DxfRead, AllFiveKindsFromTheirCodes) {
  CDxf d;
  LoadText(d, DxfWords("0 ARC 5 1A 8 freze1 10 1 20 2 30 0 40 3 100 AcDbArc 50 45 51 270 "
                       "0 CIRCLE 8 delgi1 10 -1 20 -2 40 0.5 "
                       "0 LWPOLYLINE 8 freze2 90 3 70 1 43 0 10 0 20 0 10 10 20 0 10 10 20 5 "
                       "0 SPLINE 8 kalem 70 8 71 3 74 2 10 9 20 9 11 1 21 2 11 3 21 4"));
  ASSERT_EQ(d.arcCount, 1);
  EXPECT_EQ(d.arcs[0].layer, "freze1");
  EXPECT_EQ(d.arcs[0].cx, 1.0);
  EXPECT_EQ(d.arcs[0].cy, 2.0);
  EXPECT_EQ(d.arcs[0].radius, 3.0);
  EXPECT_EQ(d.arcs[0].startAngle, 45.0);
  EXPECT_EQ(d.arcs[0].endAngle, 270.0);
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].layer, "delgi1");
  EXPECT_EQ(d.circles[0].cx, -1.0);
  EXPECT_EQ(d.circles[0].cy, -2.0);
  EXPECT_EQ(d.circles[0].radius, 0.5);
  ASSERT_EQ(d.polylineCount, 1);
  const CPolyLine& p = d.polylines[0];
  EXPECT_EQ(p.layer, "freze2");
  EXPECT_EQ(p.flags, 1);
  ASSERT_EQ(p.vertexCount, 3);
  EXPECT_EQ(p.vx[2], 10.0);
  EXPECT_EQ(p.vy[2], 5.0);
  ASSERT_EQ(d.splineCount, 1);
  const CSpline& s = d.splines[0];
  EXPECT_EQ(s.layer, "kalem");
  ASSERT_EQ(s.fitCount, 2);
  EXPECT_EQ(s.fitX[0], 1.0);
  EXPECT_EQ(s.fitY[0], 2.0);
  EXPECT_EQ(s.fitX[1], 3.0);
  EXPECT_EQ(s.fitY[1], 4.0);
  for (const CLine* l = d.lines; l != d.lines + d.lineCount; ++l) ADD_FAILURE();
}

// A seek runs on into the next entity; every start it passes is consumed.
TEST(DxfRead, MissingCodeIsTakenFromFurtherOn) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d,
           "0 LINE 8 a 10 1 20 2 21 9 "
           "0 LINE 8 b 10 5 20 6 11 7 21 8 "
           "0 LINE 8 c 10 1 20 1 11 2 21 2");
  EXPECT_EQ(d.LoadInfo().pass1Lines, 3);
  ASSERT_EQ(d.lineCount, 2);
  EXPECT_EQ(d.lines[0].layer, "a");
  EXPECT_EQ(d.lines[0].x2, 7.0);
  EXPECT_EQ(d.lines[0].y2, 8.0);
  EXPECT_EQ(d.lines[1].layer, "c");
}

TEST(DxfRead, SecondCodeBeforeTheNextSoughtIsPassedOver) {
  CDxf d;
  LoadText(d, "0 CIRCLE 8 a 8 b 10 1 10 9 20 2 40 3");
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].layer, "a");
  EXPECT_EQ(d.circles[0].cx, 1.0);
  EXPECT_EQ(d.circles[0].cy, 2.0);
}

TEST(DxfRead, PolylineCounts) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  // "90" of 0: its 8, 90 and 70, no vertex; the stray vertex pairs are skipped.
  LoadText(d, "0 LWPOLYLINE 8 p 90 0 70 1 10 1 20 2");
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, 0);
  EXPECT_EQ(d.polylines[0].flags, 1);

  // No "90": count, flags and vertices come from the next polyline, which is not read.
  LoadText(d,
           "0 LWPOLYLINE 8 a 70 1 10 1 20 2 0 LINE 10 0 "
           "0 LWPOLYLINE 8 b 90 2 70 0 10 5 20 6 10 7 20 8");
  EXPECT_EQ(d.LoadInfo().pass1Polylines, 2);
  EXPECT_EQ(d.LoadInfo().pass1Lines, 1);
  EXPECT_EQ(d.lineCount, 0);
  ASSERT_EQ(d.polylineCount, 1);
  const CPolyLine& p = d.polylines[0];
  EXPECT_EQ(p.layer, "a");
  EXPECT_EQ(p.flags, 0);
  ASSERT_EQ(p.vertexCount, 2);
  EXPECT_EQ(p.vx[0], 5.0);
  EXPECT_EQ(p.vy[1], 8.0);

  // No "90" anywhere: the seek reads to the end, and the count stays 0.
  LoadText(d, "0 LWPOLYLINE 8 a 70 1 10 1 20 2");
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, 0);
  EXPECT_EQ(d.polylines[0].flags, 0);

  // "12.7"-style counts read as integers.
  LoadText(d, "0 LWPOLYLINE 8 p 90 2.9 10 1 20 2 10 3 20 4");
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, 2);
}

// Fewer vertex pairs than the count: the last seeks meet the end. Every slot below the
// count is written; a slot whose seek found nothing is 0.0, and once the input has
// ended a seek stores only when the last pair has its code.
TEST(DxfRead, VertexLoopAtEndOfInput) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d, "0 LWPOLYLINE 8 p 90 4 70 0 10 1 20 2 10 3");
  ASSERT_EQ(d.polylineCount, 1);
  const CPolyLine& p = d.polylines[0];
  ASSERT_EQ(p.vertexCount, 4);
  EXPECT_EQ(p.vx[0], 1.0);
  EXPECT_EQ(p.vy[0], 2.0);
  EXPECT_EQ(p.vx[1], 3.0);
  EXPECT_EQ(p.vy[1], 0.0);
  EXPECT_EQ(p.vx[2], 3.0);
  EXPECT_EQ(p.vy[2], 0.0);
  EXPECT_EQ(p.vx[3], 3.0);
  EXPECT_EQ(p.vy[3], 0.0);

  LoadText(d, "0 SPLINE 8 s 74 3 11 1 21 2");
  ASSERT_EQ(d.splineCount, 1);
  const CSpline& s = d.splines[0];
  ASSERT_EQ(s.fitCount, 3);
  EXPECT_EQ(s.fitX[1], 0.0);
  EXPECT_EQ(s.fitY[1], 2.0);
  EXPECT_EQ(s.fitX[2], 0.0);
  EXPECT_EQ(s.fitY[2], 2.0);
}

std::string Polyline(int count, int pairs) {
  std::string t = "0 LWPOLYLINE 8 big 90 " + std::to_string(count) + " 70 1";
  for (int i = 0; i < pairs; ++i) t += " 10 " + std::to_string(i) + " 20 " + std::to_string(-i);
  return t;
}

std::string Spline(int count, int pairs) {
  std::string t = "0 SPLINE 8 big 74 " + std::to_string(count);
  for (int i = 0; i < pairs; ++i) t += " 11 " + std::to_string(i) + " 21 " + std::to_string(-i);
  return t;
}

// A record holds at most its capacity; a longer polyline or spline goes on in the
// records after it, each piece starting at the last point of the one before, so what
// follows is paired as in the file. A closed polyline's last piece returns to vertex 0.
TEST(DxfRead, CountsBeyondCapacity) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  LoadText(d, Polyline(1500, 1500) + " " + Spline(200, 200) + " 0 CIRCLE 8 after 40 7");
  EXPECT_EQ(d.LoadInfo().pass1Polylines, 2);
  EXPECT_EQ(d.LoadInfo().pass1Splines, 2);
  ASSERT_EQ(d.polylineCount, 2);
  const CPolyLine& p = d.polylines[0];
  ASSERT_EQ(p.vertexCount, CPolyLine::kMaxVertices);
  EXPECT_EQ(p.flags, 0);  // the pieces are open; together they close the outline
  EXPECT_EQ(p.vx[1023], 1023.0);
  EXPECT_EQ(p.vy[1023], -1023.0);
  const CPolyLine& q = d.polylines[1];
  EXPECT_EQ(q.layer, "big");
  EXPECT_EQ(q.flags, 0);
  ASSERT_EQ(q.vertexCount, 1500 - 1023 + 1);
  EXPECT_EQ(q.vx[0], 1023.0);
  EXPECT_EQ(q.vx[476], 1499.0);
  EXPECT_EQ(q.vy[476], -1499.0);
  EXPECT_EQ(q.vx[477], 0.0);  // back at vertex 0
  EXPECT_EQ(q.vy[477], 0.0);
  ASSERT_EQ(d.splineCount, 2);
  ASSERT_EQ(d.splines[0].fitCount, CSpline::kMaxFitPoints);
  EXPECT_EQ(d.splines[0].fitX[127], 127.0);
  ASSERT_EQ(d.splines[1].fitCount, 200 - 127);
  EXPECT_EQ(d.splines[1].fitX[0], 127.0);
  EXPECT_EQ(d.splines[1].fitY[72], -199.0);
  EXPECT_EQ(d.splines[1].layer, "big");
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].layer, "after");

  // Negative counts hold nothing; the loop does not run.
  LoadText(d, Polyline(-5, 2) + " " + Spline(-1, 1) + " 0 CIRCLE 40 7");
  EXPECT_EQ(d.polylines[0].vertexCount, 0);
  EXPECT_EQ(d.splines[0].fitCount, 0);
  EXPECT_EQ(d.circleCount, 1);

  // A count past 32 bits saturates; its seeks then run to the end of the input.
  LoadText(d, Polyline(0, 3).replace(22, 1, "99999999999") + " 0 CIRCLE 40 7");
  ASSERT_EQ(d.polylineCount, 1);
  EXPECT_EQ(d.polylines[0].vertexCount, CPolyLine::kMaxVertices);
  EXPECT_EQ(d.polylines[0].vx[2], 2.0);
  EXPECT_EQ(d.circleCount, 0);
}

TEST(DxfRead, ValueWithBlankShiftsThePairing) {
  const std::string header = "0 SECTION 2 HEADER 9 $PROJECTNAME 1 two words ";
  const std::string entities = "0 SECTION 2 ENTITIES 0 LINE 8 a 10 1 20 2 11 3 21 4 0 ENDSEC";
  CDxf d;
  LoadText(d, header + "0 ENDSEC " + entities, DxfPairing::Tokens);
  EXPECT_EQ(d.LoadInfo().pass1Lines, 0);
  EXPECT_EQ(d.lineCount, 0);
  EXPECT_EQ(d.LoadInfo().firstOutOfStepPair, 5);  // "words" stands as a code
  // A second such value puts the pairing back.
  LoadText(d, header + "9 $X 1 other words " + "0 ENDSEC " + entities, DxfPairing::Tokens);
  EXPECT_EQ(d.lineCount, 1);
}

TEST(DxfRead, EntityInBlockDefinitionIsReadOnce) {
  CDxf d;
  LoadText(d, DxfWords("0 SECTION 2 BLOCKS 0 BLOCK 8 0 2 HOLE 70 0 10 0 20 0 "
                       "0 CIRCLE 8 pim 10 50 20 60 40 4 0 ENDBLK 0 ENDSEC "
                       "0 SECTION 2 ENTITIES 0 INSERT 8 0 2 HOLE 10 100 20 100 "
                       "0 INSERT 8 0 2 HOLE 10 200 20 100 0 ENDSEC 0 EOF"));
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].cx, 50.0);
  EXPECT_EQ(d.circles[0].cy, 60.0);
}

TEST(DxfRead, NoEntityGivesFiveEmptyTables) {
  CDxf d;
  LoadText(d, "0 SECTION 2 ENTITIES 0 ENDSEC 0 EOF");
  EXPECT_EQ(d.opened, 1);
  EXPECT_EQ(d.lineCount + d.arcCount + d.circleCount + d.polylineCount + d.splineCount, 0);
  EXPECT_NE(d.lines, nullptr);
  EXPECT_NE(d.arcs, nullptr);
  EXPECT_NE(d.circles, nullptr);
  EXPECT_NE(d.polylines, nullptr);
  EXPECT_NE(d.splines, nullptr);
  LoadText(d, "");
  EXPECT_EQ(d.opened, 1);
  EXPECT_NE(d.lines, nullptr);
}

TEST(DxfRead, SubstituteCharacterEndsTheInput) {
  CDxf d;
  LoadText(d, std::string("0 LINE 10 1 20 2 11 3 21 4\n\x1A\n0 LINE 10 5 20 6 11 7 21 8\n"));
  EXPECT_EQ(d.LoadInfo().pass1Lines, 1);
  ASSERT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.lines[0].y2, 4.0);
  // Right after a token it ends that token too.
  LoadText(d, std::string("0 CIRCLE 40 3\x1A"
                          "5 0 CIRCLE"));
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].radius, 3.0);
}

TEST(DxfRead, UnopenableFilesLeaveNothing) {
  char dirTemplate[] = "/tmp/skemlin-dir-XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  const std::string dir = dirTemplate;
  const std::string fifo = dir + "/pipe.dxf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO with no writer would block a plain open; it must be refused at once.
  for (const std::string& path : {dir + "/missing.dxf", dir, fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    CDxf d;
    LoadText(d, kOneLine);
    d.Reset();
    d.Read(path);
    EXPECT_EQ(d.opened, 0);
    EXPECT_EQ(d.lineCount + d.arcCount + d.circleCount + d.polylineCount + d.splineCount, 0);
    EXPECT_NE(d.lines, nullptr);  // the earlier load's tables stay, unshown
  }
  unlink(fifo.c_str());
  rmdir(dir.c_str());
}

// Files under /proc say they are empty and are not: the reader's buffers, sized from the
// file's length, must grow as the text comes.
TEST(DxfRead, FileLongerThanItsStatedSize) {
  for (DxfPairing p : {DxfPairing::Tokens, DxfPairing::Lines, DxfPairing::Auto}) {
    CDxf d;
    d.Read("/proc/self/maps", p);
    EXPECT_EQ(d.opened, 1);
    EXPECT_EQ(d.lineCount + d.circleCount, 0);
    if (p != DxfPairing::Lines) {
      EXPECT_EQ(d.LoadInfo().firstOutOfStepPair, 1);
    }
  }
}

TEST(DxfRead, ResetClearsCountsAndKeepsTables) {
  CDxf d;
  EXPECT_EQ(d.lines, nullptr);
  EXPECT_EQ(d.polylines, nullptr);
  LoadText(d, kOneLine);
  d.fitted = 1;
  CLine* table = d.lines;
  d.Reset();
  EXPECT_EQ(d.fitted, 0);
  EXPECT_EQ(d.opened, 0);
  EXPECT_EQ(d.lineCount, 0);
  EXPECT_EQ(d.lines, table);
  EXPECT_EQ(d.lines[0].layer, "kalem");
}

TEST(DxfRead, EveryLoadGivesFreshRecords) {
  CDxf d;
  LoadText(d, kOneLine);
  d.lines[0].selected = 1;
  d.lines[0].hover = 1;
  d.fitted = 1;
  CTempDxf file(kOneLine);
  d.Reset();
  d.fitted = 1;
  d.Read(file.Path());
  EXPECT_EQ(d.fitted, 1);  // the load itself leaves it alone
  ASSERT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.lines[0].selected, 0);
  EXPECT_EQ(d.lines[0].hover, 0);
}

TEST(DxfRead, MissingFieldsKeepConstructorValues) {
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();  // the classic reading
  // No "8": the layer seek reads to the end, and every later seek stores only what the
  // last pair holds.
  LoadText(d, "0 ARC 10 5 0 LINE 20 6");
  ASSERT_EQ(d.arcCount, 1);
  EXPECT_EQ(d.arcs[0].layer, "0");
  EXPECT_EQ(d.arcs[0].cx, 0.0);
  EXPECT_EQ(d.arcs[0].cy, 6.0);
  EXPECT_EQ(d.lineCount, 0);
  LoadText(d, "0 ARC 8 a 10 5 0 LINE");
  ASSERT_EQ(d.arcCount, 1);
  EXPECT_EQ(d.arcs[0].layer, "a");
  EXPECT_EQ(d.arcs[0].cx, 5.0);
  EXPECT_EQ(d.arcs[0].cy, 0.0);
  EXPECT_EQ(d.arcs[0].radius, 0.0);
  EXPECT_EQ(d.arcs[0].startAngle, 0.0);
  EXPECT_EQ(d.arcs[0].endAngle, 0.0);
  EXPECT_EQ(d.lineCount, 0);  // its start was consumed by the arc's seeks
  EXPECT_EQ(d.LoadInfo().pass1Lines, 1);
}

TEST(DxfRead, LongTokens) {
  const std::string name300(300, 'n');
  const std::string digits(10000, '7');
  const std::string longZero = "0." + std::string(100000, '0') + "1";  // past the 64 KiB cap
  CDxf d;
  LoadText(d, "0 LINE 8 " + name300 + " 10 " + digits + " 20 " + longZero + " 11 1." + digits +
                  " 21 2 0 CIRCLE 8 " + std::string(200000, 'q') + " 40 5");
  ASSERT_EQ(d.lineCount, 1);
  EXPECT_EQ(d.lines[0].layer, name300.substr(0, 255));
  EXPECT_EQ(d.lines[0].x1, std::strtod(digits.c_str(), nullptr));
  EXPECT_EQ(d.lines[0].y1, 0.0);  // only its first 64 KiB are read: all zeros
  EXPECT_EQ(d.lines[0].x2, std::strtod(("1." + digits).c_str(), nullptr));
  EXPECT_EQ(d.lines[0].y2, 2.0);
  ASSERT_EQ(d.circleCount, 1);
  EXPECT_EQ(d.circles[0].layer, std::string(255, 'q'));
  EXPECT_EQ(d.circles[0].radius, 5.0);
}

}  // namespace

// An item keeps its first 64 KiB wherever it falls in the reader's blocks: the same long
// items read alike at the file's start and behind some hundreds of KB of blanks (an item
// of 64 to 320 KiB used to be kept whole where it fit one block).
TEST(DxfRead, LongItemsReadAlikeWhereverTheyFall) {
  // A code of 70,000 digits and a letter: its first 64 KiB are all digits, so the words
  // stay in step; a number whose first 64 KiB are zeros.
  const std::string code = std::string(70000, '0') + "x";
  const std::string number = "0." + std::string(70000, '0') + "5";
  const std::string body = code + " v 0 LINE 8 a 10 " + number +
                           " 20 1 11 2 21 3 0 CIRCLE 8 b 10 " + number + " 20 0 40 1";
  for (std::size_t pad : {std::size_t{0}, std::size_t{100} << 10, std::size_t{250} << 10}) {
    CDxf d;
    LoadText(d, std::string(pad, ' ') + body, DxfPairing::Auto);
    SCOPED_TRACE(pad);
    EXPECT_EQ(d.LoadInfo().pairing, DxfPairing::Tokens);
    EXPECT_EQ(d.LoadInfo().firstOutOfStepPair, 0);
    ASSERT_EQ(d.lineCount, 1);
    EXPECT_EQ(d.lines[0].x1, 0.0);
    ASSERT_EQ(d.circleCount, 1);
    EXPECT_EQ(d.circles[0].cx, 0.0);
  }
}
