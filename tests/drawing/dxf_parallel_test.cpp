// The reading on several threads gives the records and load figures of the one-thread
// reading: every pairing, thread counts 1, 2, 3 and 16, chunks down to a few bytes, on
// the fixtures, generated drawings and hand-made files with the awkward cases (CR LF,
// 0x1A, odd tokens, a pairing that goes out of step in the middle, seeks that run on
// into the next chunk, long items across a chunk's end, a file that changes between the
// passes).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench/gen_dxf.cpp"  // the benchmarks' generator, built into this test only
#include "drawing/Dxf.h"
#include "dxf_compare.h"
#include "dxf_test_file.h"

namespace {

// Thread and chunk settings for one reading, back to the defaults afterwards.
struct CParallelSettings {
  CParallelSettings(int threads, std::int64_t chunk) {
    CDxf::SetReadThreadsForTesting(threads);
    CDxf::SetReadChunkBytesForTesting(chunk);
  }
  ~CParallelSettings() {
    CDxf::SetReadThreadsForTesting(0);
    CDxf::SetReadChunkBytesForTesting(0);
  }
};

template <class T>
bool SameRecords(const T* a, const T* b, std::int32_t n) {
  for (std::int32_t i = 0; i < n; ++i)
    if (a[i].layer != b[i].layer) return false;
  return true;
}

void ExpectSameDrawing(const CDxf& a, const CDxf& b, const std::string& what) {
  SCOPED_TRACE(what);
  ExpectSameFiveTables(a, b);
  ASSERT_EQ(a.ellipseCount, b.ellipseCount);
  ASSERT_EQ(a.pointCount, b.pointCount);
  ASSERT_EQ(a.polyline2dCount, b.polyline2dCount);
  for (int i = 0; i < a.ellipseCount; ++i) {
    const CEllipse &x = a.ellipses[i], &y = b.ellipses[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.cx, y.cx) && SameDouble(x.cy, y.cy) &&
                SameDouble(x.majorX, y.majorX) && SameDouble(x.majorY, y.majorY) &&
                SameDouble(x.ratio, y.ratio) && SameDouble(x.startParam, y.startParam) &&
                SameDouble(x.endParam, y.endParam))
        << "ellipse " << i;
  }
  for (int i = 0; i < a.pointCount; ++i) {
    const CPointEntity &x = a.points[i], &y = b.points[i];
    EXPECT_TRUE(x.layer == y.layer && SameDouble(x.x, y.x) && SameDouble(x.y, y.y))
        << "point " << i;
  }
  for (int i = 0; i < a.polyline2dCount; ++i) {
    const CPolyline2D &x = a.polylines2d[i], &y = b.polylines2d[i];
    ASSERT_TRUE(x.layer == y.layer && x.flags == y.flags && x.vertexCount == y.vertexCount &&
                x.source == y.source)
        << "polyline2d " << i;
    for (int k = 0; k < x.vertexCount; ++k)
      ASSERT_TRUE(SameDouble(x.vx[k], y.vx[k]) && SameDouble(x.vy[k], y.vy[k]))
          << "polyline2d " << i << " vertex " << k;
  }
  EXPECT_EQ(a.polyline2dBulges, b.polyline2dBulges);
  ASSERT_EQ(a.mlineStyles.size(), b.mlineStyles.size());
  for (std::size_t i = 0; i < a.mlineStyles.size(); ++i)
    EXPECT_TRUE(a.mlineStyles[i].name == b.mlineStyles[i].name &&
                a.mlineStyles[i].handle == b.mlineStyles[i].handle &&
                a.mlineStyles[i].flags == b.mlineStyles[i].flags &&
                a.mlineStyles[i].offsets == b.mlineStyles[i].offsets)
        << "mline style " << i;
  ExpectSameFurtherTables(a, b, true);
  ExpectSameSpaces(a, b);
  ExpectSameDefinitions(a, b);
  EXPECT_EQ(a.insUnits, b.insUnits);
  EXPECT_EQ(a.opened, b.opened);
  EXPECT_EQ(a.Cancelled(), b.Cancelled());
  const DxfLoadInfo &x = a.LoadInfo(), &y = b.LoadInfo();
  EXPECT_EQ(x.pairing, y.pairing);
  EXPECT_EQ(x.firstOutOfStepPair, y.firstOutOfStepPair);
  EXPECT_EQ(x.firstOutOfStepOffset, y.firstOutOfStepOffset);
  const std::int64_t xs[] = {
      x.pass1Lines,       x.pass1Arcs,       x.pass1Circles,   x.pass1Polylines,
      x.pass1Splines,     x.pass1Ellipses,   x.pass1Points,    x.pass1Polylines2d,
      x.droppedLines,     x.droppedArcs,     x.droppedCircles, x.droppedPolylines,
      x.droppedSplines,   x.droppedEllipses, x.droppedPoints,  x.droppedPolylines2d,
      x.droppedCurveData, x.pass1Inserts,    x.pass1Texts,     x.pass1Hatches,
      x.pass1Solids,      x.pass1Leaders,    x.droppedInserts, x.droppedTexts,
      x.droppedHatches,   x.droppedSolids,   x.droppedLeaders, x.recordsCut,
      x.textsCut,         x.countsOverstated};
  const std::int64_t ys[] = {
      y.pass1Lines,       y.pass1Arcs,       y.pass1Circles,   y.pass1Polylines,
      y.pass1Splines,     y.pass1Ellipses,   y.pass1Points,    y.pass1Polylines2d,
      y.droppedLines,     y.droppedArcs,     y.droppedCircles, y.droppedPolylines,
      y.droppedSplines,   y.droppedEllipses, y.droppedPoints,  y.droppedPolylines2d,
      y.droppedCurveData, y.pass1Inserts,    y.pass1Texts,     y.pass1Hatches,
      y.pass1Solids,      y.pass1Leaders,    y.droppedInserts, y.droppedTexts,
      y.droppedHatches,   y.droppedSolids,   y.droppedLeaders, y.recordsCut,
      y.textsCut,         y.countsOverstated};
  for (std::size_t i = 0; i < std::size(xs); ++i) EXPECT_EQ(xs[i], ys[i]) << "load figure " << i;
  EXPECT_EQ(x.skipped, y.skipped);
}

void ReadWith(CDxf& d, const std::string& path, DxfPairing pairing, CDxfKinds kinds, int threads,
              std::int64_t chunk) {
  CParallelSettings settings(threads, chunk);
  d.Reset();
  d.kinds = kinds;
  d.Read(path, pairing);
}

// Reads `path` on one thread and then with every thread count and chunk size given,
// in every pairing and with all kinds and the five alone, and compares. Returns how many
// of the parallel readings kept their parallel fill.
int ExpectSameEverywhere(const std::string& path, const std::vector<std::int64_t>& chunks,
                         const std::vector<int>& threads = {1, 2, 3, 16}) {
  int parallel = 0;
  for (DxfPairing pairing : {DxfPairing::Tokens, DxfPairing::Lines, DxfPairing::Auto}) {
    for (CDxfKinds kinds : {CDxfKinds::All(), CDxfKinds::FixedFive()}) {
      CDxf one;
      ReadWith(one, path, pairing, kinds, 1, 0);
      EXPECT_FALSE(one.LastReadParallel());
      for (int t : threads) {
        for (std::int64_t chunk : chunks) {
          CDxf many;
          ReadWith(many, path, pairing, kinds, t, chunk);
          parallel += many.LastReadParallel() ? 1 : 0;
          ExpectSameDrawing(one, many,
                            path + " pairing " + std::to_string(static_cast<int>(pairing)) +
                                " kinds " + kinds.ToString() + " threads " + std::to_string(t) +
                                " chunk " + std::to_string(chunk));
          if (::testing::Test::HasFatalFailure()) return parallel;
        }
      }
    }
  }
  return parallel;
}

int ExpectSameEverywhereText(const std::string& text, const std::vector<std::int64_t>& chunks) {
  CTempDxf file(text);
  return ExpectSameEverywhere(file.Path(), chunks);
}

std::string SmallMix(unsigned seed, int units) {
  DxfGenOptions o;
  o.lines = 6 * units;
  o.arcs = 2 * units;
  o.circles = 2 * units;
  o.polylines = 2 * units;
  o.splines = units;
  o.verticesPerPolyline = 5;
  o.fitPointsPerSpline = 4;
  o.seed = seed;
  return GenerateDxf(o);
}

const std::vector<std::int64_t> kTinyChunks = {1, 2, 3, 7, 16, 61, 256};
const std::vector<std::int64_t> kShortChunks = {13, 61, 256, 4096};

TEST(DxfParallel, HandMadeCases) {
  const std::string base = DxfWords(
      "0 SECTION 2 HEADER 9 $INSUNITS 70 4 9 $DIMASZ 40 2.5 9 $DIMSCALE 40 2 0 ENDSEC "
      "0 SECTION 2 TABLES 0 TABLE 2 STYLE 0 STYLE 2 Standard 3 txt 0 STYLE 2 A 3 arial.ttf "
      "0 ENDTAB 0 ENDSEC 0 SECTION 2 BLOCKS 0 BLOCK 2 in 10 1 20 2 0 LINE 8 0 10 0 20 0 11 1 "
      "21 1 0 TEXT 8 0 1 t 0 ENDBLK 0 BLOCK 2 out 0 INSERT 2 IN 0 CIRCLE 8 c 10 0 20 0 40 1 "
      "0 ATTDEF 2 T 0 ENDBLK 0 ENDSEC 0 SECTION 2 ENTITIES 0 INSERT 8 r 2 out 66 1 10 5 20 5 "
      "0 ATTRIB 8 a 1 one 0 ATTRIB 8 a 1 two 0 SEQEND 0 INSERT 2 missing 0 ATTRIB 1 stray "
      "0 LINE 8 paper 67 1 10 0 20 0 11 1 21 1 0 HATCH 8 h 67 1 10 0 20 0 10 1 20 1 "
      "0 SOLID 8 s 10 0 20 0 11 1 21 0 12 0 22 1 0 TRACE 0 LEADER 10 0 20 0 10 3 20 3 "
      "0 DIMENSION 2 *D1 10 1 20 1 0 MTEXT 1 m 0 3DFACE "
      "0 LINE 8 kalem 10 1.5 20 2 11 3 21 -4 0 CIRCLE 8 pim 10 1 20 1 40 2 0 TEXT 8 a 1 x "
      "0 ARC 8 delgi1 10 0 20 0 40 1 50 0 51 90 0 LWPOLYLINE 8 freze1 90 3 70 1 10 0 20 0 42 "
      "0.5 10 1 20 0 10 1 20 1 0 SPLINE 8 freze2 70 8 71 3 74 2 40 0 40 1 10 0 20 0 11 0 21 0 "
      "11 2 21 2 0 ELLIPSE 8 e 10 0 20 0 11 2 21 0 40 0.5 0 POINT 8 p 10 3 20 4 "
      "0 POLYLINE 8 old 70 1 0 VERTEX 10 0 20 0 42 1 0 VERTEX 10 5 20 0 0 VERTEX 10 5 20 5 "
      "0 SEQEND 0 MTEXT 8 m 0 POLYLINE 70 8 0 VERTEX 10 1 20 1 0 SEQEND 0 ENDSEC "
      "0 SECTION 2 OBJECTS 0 DICTIONARY 0 ENDSEC 0 LINE 8 late 10 9 20 9 11 8 21 8 0 EOF");
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"plain", base},
      {"one line of words", DxfWords(std::string(base), false)},
      {"CR LF",
       [&] {
         std::string t;
         for (char c : base) t += c == '\n' ? std::string("\r\n") : std::string(1, c);
         return t;
       }()},
      {"0x1A in the middle", base.substr(0, base.size() / 2) + "\x1A" + base},
      {"odd last token", base + "0\nLINE\n8\n"},
      {"no line end at the end", base + "0\nPOINT\n10\n7\n20\n8"},
      // A value with a blank puts the words out of step in the middle; by lines it stays.
      {"out of step in the middle",
       base.substr(0, base.size() / 2) + "1\ntwo words\n" + base.substr(base.size() / 2)},
      {"out of step twice", base + "1\ntwo words\n" + base + "1\nthree more words\n" + base},
      // Seeks that run on: a LINE without 11/21 swallows the entities after it, an
      // LWPOLYLINE that announces more vertices than it has, a SPLINE without 74.
      {"seeks run on",
       DxfWords("0 LINE 8 a 10 1 20 2 0 CIRCLE 8 b 10 0 20 0 40 1 0 ARC 8 c 10 0 20 0 40 1 50 0 "
                "51 9 0 LINE 8 d 10 1 20 1 11 5 21 5 0 LWPOLYLINE 8 e 90 9 70 0 10 0 20 0 0 "
                "LINE 8 f 10 0 20 0 11 1 21 1 0 POINT 10 1 20 1 0 SPLINE 8 g 11 1 21 1 0 LINE "
                "8 h 10 0 20 0 11 2 21 2 0 SPLINE 8 i 74 2 11 0 21 0 11 1 21 1 0 LINE 8 j 10 0 "
                "20 0 11 3 21 3") +
           base},
      {"a long polyline split in pieces",
       [] {
         std::string t = "0\nLWPOLYLINE\n8\nlong\n90\n2500\n70\n1\n";
         for (int i = 0; i < 2500; ++i)
           t += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(i % 7) + "\n42\n0.1\n";
         return t + "0\nLINE\n8\na\n10\n0\n20\n0\n11\n1\n21\n1\n";
       }()},
      {"unforeseen pieces",  // the 90 is found in the next polyline: more pieces than counted
       [] {
         std::string t = "0\nLWPOLYLINE\n8\nx\n70\n0\n0\nLWPOLYLINE\n8\ny\n90\n1100\n70\n0\n";
         for (int i = 0; i < 1100; ++i) t += "10\n" + std::to_string(i) + "\n20\n0\n";
         return t + "0\nCIRCLE\n8\nc\n10\n0\n20\n0\n40\n1\n";
       }()},
      {"a count past the capacity that says more than the entity holds, a text cut",
       [] {
         std::string t = "0\nLWPOLYLINE\n8\nx\n90\n3000\n70\n0\n";
         for (int i = 0; i < 1030; ++i) t += "10\n" + std::to_string(i) + "\n20\n0\n";
         for (int i = 0; i < 40; ++i) t += "0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n";
         return t + "0\nTEXT\n1\n" + std::string(70000, 'x') + "\n0\nPOINT\n10\n1\n20\n1\n";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Chunks of a byte or two multiply the parts by the file's length: the long cases
    // take chunks that still cut every entity, and stay quick under the sanitizers.
    ExpectSameEverywhereText(c.text, c.text.size() < 4096 ? kTinyChunks : kShortChunks);
    if (HasFatalFailure()) return;
  }
}

// Items longer than an item keeps (64 KiB), across the ends of chunks and of the
// reader's blocks, as layer names, numbers and codes.
TEST(DxfParallel, LongItemsAcrossChunks) {
  const std::string longWord(100 << 10, '7');
  const std::string longLine = "   " + std::string(70 << 10, 'x') + " y \r";
  // Read differently whole and cut: a number whose first 64 KiB are zeros, and a code
  // whose first 64 KiB are digits.
  const std::string number = "0." + std::string(70000, '0') + "5";
  const std::string code = std::string(70000, '1') + "x";
  std::string t;
  for (int i = 0; i < 6; ++i) {
    t += code + "\nv\n";
    t += "0\nLINE\n8\n" + longWord + "\n10\n" + number + "\n20\n2\n11\n3\n21\n4\n";
    t += "0\nCIRCLE\n8\n" + longLine + "\n10\n1\n20\n1\n40\n" + std::string(80 << 10, '0') + "5\n";
    t += std::string(300 << 10, ' ') + "\n" + longWord + "\n" + longWord + "\n";
  }
  ExpectSameEverywhereText(t, {4096, 65536, 100000, 1 << 20});
}

TEST(DxfParallel, GeneratedDrawingsKeepTheParallelFill) {
  const std::string text = SmallMix(7, 60);
  // Well-formed files: every part comes to the next part's start, nothing is read again.
  const int parallel = ExpectSameEverywhereText(text, {64, 1000, 4096, 30000});
  EXPECT_GT(parallel, 0);
  CTempDxf file(text);
  CDxf d;
  ReadWith(d, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 3, 1000);
  EXPECT_TRUE(d.LastReadParallel());
}

// A seek of the classic reading that runs on into the next part in the middle of a large
// file: the parts before it are kept, the rest is read again on one thread, and the
// records are the same.
TEST(DxfParallel, SeekPastAPartInTheMiddle) {
  for (const char* bad : {"0\nLINE\n8\nbad\n10\n1\n20\n2\n",  // no 11 and 21
                          "0\nLWPOLYLINE\n8\nbad\n90\n50\n70\n0\n10\n1\n20\n2\n",
                          "0\nSPLINE\n8\nbad\n11\n1\n21\n1\n"}) {  // no 74
    const std::string text = SmallMix(21, 80) + bad + SmallMix(22, 80);
    CTempDxf file(text);
    CDxf one, many;
    ReadWith(one, file.Path(), DxfPairing::Auto, CDxfKinds::FixedFive(), 1, 0);
    ReadWith(many, file.Path(), DxfPairing::Auto, CDxfKinds::FixedFive(), 3, 2000);
    ExpectSameDrawing(one, many, bad);
    EXPECT_FALSE(many.LastReadParallel());
    EXPECT_GT(many.LastReadPartsRedone(), 0u);
    EXPECT_LT(many.LastReadPartsRedone(), many.LastReadParts() * 3 / 4);
  }
}

// Blocks, references with attributes and paper space over many parts, also with a LINE
// that lacks its end in the middle of the BLOCKS section: the definitions, spaces and
// references are those of the one-thread reading.
TEST(DxfParallel, StructureAcrossParts) {
  auto blocks = [](int from, int to) {
    std::string t;
    for (int b = from; b < to; ++b) {
      const std::string n = std::to_string(b);
      t += "0\nBLOCK\n2\nB" + n + "\n10\n" + n + "\n20\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n" + n +
           "\n21\n1\n0\nCIRCLE\n8\nc\n10\n0\n20\n0\n40\n1\n" +
           (b > 0 ? "0\nINSERT\n2\nb" + std::to_string(b - 1) + "\n10\n1\n20\n1\n" : "") +
           "0\nTEXT\n1\nt" + n + "\n0\nENDBLK\n";
    }
    return t;
  };
  std::string entities;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    entities += "0\nINSERT\n8\nr\n2\nB" + n + "\n66\n1\n10\n" + n + "\n20\n0\n0\nATTRIB\n1\na" + n +
                "\n0\nATTRIB\n1\nb\n0\nSEQEND\n0\nLINE\n8\nl\n" + (i % 7 == 0 ? "67\n1\n" : "") +
                "10\n0\n20\n0\n11\n1\n21\n" + n + "\n";
  }
  for (const char* bad : {"", "0\nLINE\n8\nbad\n10\n1\n20\n2\n"}) {  // no 11 and 21
    const std::string text = "0\nSECTION\n2\nBLOCKS\n" + blocks(0, 100) + bad + blocks(100, 200) +
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities +
                             "0\nENDSEC\n0\nEOF\n";
    CTempDxf file(text);
    CDxf one, many;
    ReadWith(one, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 1, 0);
    ReadWith(many, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 3, 1500);
    ExpectSameDrawing(one, many, bad);
    // With the structure the bad line reads its own pairs alone: it swallows no BLOCK,
    // and no part is read again.
    EXPECT_EQ(one.blocks.size(), 200u);
    EXPECT_EQ(one.textCount, 200 + 400);
    EXPECT_TRUE(many.LastReadParallel()) << bad;
    EXPECT_EQ(many.LastReadPartsRedone(), 0u);
  }
}

TEST(DxfParallel, Fixtures) {
  std::vector<std::string> paths = {std::string(SKEMLIN_TEST_DATA) + "/curves.dxf",
                                    std::string(SKEMLIN_TEST_DATA) + "/polylines-R12.dxf",
                                    std::string(SKEMLIN_SAMPLES) + "/plate.dxf"};
  for (const char* f :
       {"cad-blocks.dxf", "cad-text.dxf", "cad-misc.dxf", "cad-recursive.dxf", "plan-kinds.dxf"})
    paths.push_back(std::string(SKEMLIN_TEST_DATA) + "/" + f);
  for (const char* f : {"campath-R12-ents.dxf", "campath-R2000-full.dxf", "plate-R12-full.dxf",
                        "plate-R2000-full.dxf", "plate-R2018-annotated.dxf", "plate.dxf"})
    paths.push_back(std::string(SKEMLIN_SHARED_DXF) + "/" + f);
  for (const std::string& p : paths) {
    if (access(p.c_str(), R_OK) != 0) continue;
    // Chunks of a few bytes on the small files; some hundreds of chunks on the large.
    struct stat st {};
    stat(p.c_str(), &st);
    const std::int64_t size = st.st_size;
    ExpectSameEverywhere(p, {std::max<std::int64_t>(5, size / 400), size / 7 + 1, 8192},
                         {2, 3, 16});
    if (HasFatalFailure()) return;
    // CAD exports are well formed: no part has to be read again on one thread.
    CDxf d;
    ReadWith(d, p, DxfPairing::Auto, CDxfKinds::All(), 3, 1024);
    EXPECT_TRUE(d.LastReadParallel()) << p;
  }
}

// The five kinds read from their own pairs over many parts: codes out of order or left
// out, extrusions that mirror and tilt (circles and arcs that become ellipses), polylines
// that close on bit 1 and split, splines drawn from their control points; and the
// fixtures of entities in their own coordinate systems.
TEST(DxfParallel, OwnPairsAcrossParts) {
  std::string t;
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    t += "0\nLINE\n10\n0\n11\n" + n + "\n20\n1\n21\n2\n0\nLINE\n10\n" + n + "\n20\n0\n";
    t += "0\nARC\n10\n" + n + "\n20\n1\n40\n2\n50\n10\n51\n80\n230\n-1\n";
    t += "0\nCIRCLE\n8\nt\n10\n" + n + "\n40\n1\n210\n0.6\n220\n0\n230\n0.8\n";
    t += "0\nARC\n10\n1\n40\n3\n50\n0\n51\n" + n + "\n210\n0\n220\n-0.6\n230\n-0.8\n";
    t += "0\nLWPOLYLINE\n8\nlong\n70\n129\n";
    for (int k = 0; k < (i % 3 == 0 ? 1100 : 3); ++k)
      t += "10\n" + std::to_string(k) + "\n20\n" + n + "\n42\n" + (k % 2 ? "0.5" : "0") + "\n";
    t += "0\nSPLINE\n";
    for (int k = 0; k < (i % 4 == 0 ? 150 : 4); ++k)
      t += "11\n" + std::to_string(k) + "\n21\n" + std::to_string(k % 3) + "\n";
    if (i % 2) t += "40\n0\n40\n0\n40\n1\n40\n1\n10\n0\n20\n0\n10\n" + n + "\n20\n1\n";
  }
  CTempDxf file(t);
  ExpectSameEverywhere(file.Path(), {64, 997, 8192}, {2, 3, 16});
  CDxf d;
  ReadWith(d, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 3, 1024);
  EXPECT_TRUE(d.LastReadParallel());
  EXPECT_EQ(d.lineCount, 80);
  EXPECT_EQ(d.ellipseCount, 80);
  EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
  for (const char* f : {"plan_up.dxf", "plan_down.dxf", "plan_tilted.dxf", "plan_tilted_below.dxf"})
    ExpectSameEverywhere(std::string(SKEMLIN_TEST_DATA) + "/plan/" + f, {5, 300}, {2, 3});
}

// A file that changes between the passes: the parallel reading sees that and fills on
// one thread, with the capacity rules of the one-thread reading.
TEST(DxfParallel, FileChangingBetweenThePasses) {
  const std::string before = SmallMix(3, 20);
  const std::string after = SmallMix(4, 40);  // more of everything than pass 1 counted
  for (const std::string& grown : {after, SmallMix(5, 5), std::string()}) {
    CTempDxf file(before);
    auto readChanging = [&](CDxf& d, int threads) {
      file.Write(before);
      CDxf::SetBetweenPassesHookForTesting([&] { file.Write(grown); });
      ReadWith(d, file.Path(), DxfPairing::Auto, CDxfKinds::All(), threads, 512);
      CDxf::SetBetweenPassesHookForTesting({});
    };
    CDxf one, many;
    readChanging(one, 1);
    readChanging(many, 3);
    ExpectSameDrawing(one, many, "changed between the passes");
    EXPECT_FALSE(many.LastReadParallel());
  }
}

// A memory budget that cuts the tables, and one that leaves too little for the side data:
// the figures of the one-thread reading.
TEST(DxfParallel, MemoryBudget) {
  const std::string text = SmallMix(9, 40);
  CTempDxf file(text);
  for (std::int64_t budget : {std::int64_t{200000}, std::int64_t{0}}) {
    CDxf one, many;
    CDxf::SetTableBudgetForTesting(budget);
    ReadWith(one, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 1, 0);
    ReadWith(many, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 3, 700);
    CDxf::SetTableBudgetForTesting(-1);
    ExpectSameDrawing(one, many, "budget " + std::to_string(budget));
  }
  // Room for every table but only part of the bulges and control points.
  CDxf probe;
  ReadWith(probe, file.Path(), DxfPairing::Auto, CDxfKinds::All(), 1, 0);
  const DxfLoadInfo& i = probe.LoadInfo();
  const std::int64_t tables = i.pass1Lines * std::int64_t{sizeof(CLine)} +
                              i.pass1Arcs * std::int64_t{sizeof(CArc)} +
                              i.pass1Circles * std::int64_t{sizeof(CCircle)} +
                              i.pass1Polylines * std::int64_t{sizeof(CPolyLine)} +
                              i.pass1Splines * std::int64_t{sizeof(CSpline)};
  CDxf one, many;
  CDxf::SetTableBudgetForTesting(tables + 100);
  ReadWith(one, file.Path(), DxfPairing::Auto, CDxfKinds::FixedFive(), 1, 0);
  ReadWith(many, file.Path(), DxfPairing::Auto, CDxfKinds::FixedFive(), 3, 700);
  CDxf::SetTableBudgetForTesting(-1);
  ExpectSameDrawing(one, many, "side budget");

  // The strings and vertices of the further kinds share that budget, taken in file order.
  std::string texts;
  for (int i = 0; i < 300; ++i)
    texts += "0\nTEXT\n8\nt\n10\n" + std::to_string(i) + "\n20\n0\n1\n" +
             std::string(200 + i % 50, 'x') + "\n0\nLEADER\n10\n0\n20\n0\n10\n1\n20\n1\n";
  CTempDxf textFile(texts);
  const std::int64_t records = 300 * std::int64_t{sizeof(CText) + sizeof(CLeader)};
  for (std::int64_t side : {std::int64_t{0}, std::int64_t{30000}, std::int64_t{1} << 30}) {
    CDxf one, many;
    CDxf::SetTableBudgetForTesting(records + side);
    ReadWith(one, textFile.Path(), DxfPairing::Auto, CDxfKinds::All(), 1, 0);
    ReadWith(many, textFile.Path(), DxfPairing::Auto, CDxfKinds::All(), 3, 900);
    CDxf::SetTableBudgetForTesting(-1);
    ExpectSameDrawing(one, many, "strings within " + std::to_string(side));
    EXPECT_EQ(one.textCount, 300);
    EXPECT_EQ(one.LoadInfo().droppedCurveData > 0, side < (1 << 20)) << side;
  }
}

TEST(DxfParallel, CancelLeavesTheDrawingEmpty) {
  std::string text;
  for (int i = 0; i < 20; ++i) text += SmallMix(static_cast<unsigned>(i), 400);
  CTempDxf file(text);
  for (int cancelAt : {1, 3}) {
    CParallelSettings settings(3, 1 << 16);
    CDxf d;
    int calls = 0;
    d.SetProgress([&](std::int64_t, std::int64_t) { return ++calls < cancelAt; });
    d.Read(file.Path());
    EXPECT_TRUE(d.Cancelled());
    EXPECT_EQ(d.lineCount + d.polylineCount + d.splineCount, 0);
    EXPECT_EQ(d.opened, 0);
  }
}

TEST(DxfParallel, FilesThatCannotBeOpened) {
  CDxf one, many;
  ReadWith(one, "/nonexistent/x.dxf", DxfPairing::Auto, CDxfKinds::All(), 1, 0);
  ReadWith(many, "/nonexistent/x.dxf", DxfPairing::Auto, CDxfKinds::All(), 3, 16);
  ExpectSameDrawing(one, many, "missing file");
  CTempDxf empty("");
  ExpectSameEverywhere(empty.Path(), {1, 16});
}

}  // namespace
