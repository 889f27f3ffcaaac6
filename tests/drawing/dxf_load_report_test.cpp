// What a load tells beyond its records: texts cut at an item's bound, point counts that
// say more than their entity holds, and why a file gave no drawing at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "drawing/Dxf.h"
#include "drawing/LoadReport.h"
#include "dxf_test_file.h"

namespace {

// A polyline whose count (3000) says more than it holds (1030 vertices), then entities
// whose 10/20 pairs its seeks take (one point a LINE). Whichever pairing reads it, it makes the two
// pieces its own vertices make, nothing is left out for want of room, the count is reported, and a
// polyline after the ones the seeks swallow keeps its record.
TEST(DxfLoadReport, ACountPastTheCapacityThatSaysMoreMakesOnlyItsOwnPieces) {
  std::string words = "0 LWPOLYLINE 8 x 90 3000 70 0";
  for (int i = 0; i < 1030; ++i) words += " 10 " + std::to_string(i) + " 20 1";
  for (int i = 0; i < 3000; ++i) words += " 0 LINE 8 l 10 7 20 7 11 8 21 8";
  words += " 0 LWPOLYLINE 8 after 90 2 70 0 10 5 20 5 10 6 20 6";
  // The classic reading's seeks take the first 1970 points of the LINEs after it, as they
  // always have; the default reading reads the entity's own pairs and every LINE stays.
  struct Reading {
    CDxfKinds kinds;
    std::int32_t lines;
  } readings[] = {{CDxfKinds::FixedFive(), 1030}, {CDxfKinds::All(), 3000}};
  for (const Reading& reading : readings)
    for (const DxfPairing pairing : {DxfPairing::Tokens, DxfPairing::Lines}) {
      SCOPED_TRACE(static_cast<int>(pairing));
      SCOPED_TRACE(reading.lines);
      CDxf d;
      d.kinds = reading.kinds;
      LoadText(d, DxfWords(words), pairing);
      ASSERT_EQ(d.polylineCount, 3);
      EXPECT_EQ(d.polylines[0].vertexCount, 1024);
      EXPECT_EQ(d.polylines[1].vertexCount, 7);  // vertices 1023 .. 1029
      EXPECT_EQ(d.polylines[1].vx[6], 1029);
      EXPECT_EQ(d.polylines[1].vy[6], 1);
      EXPECT_EQ(d.polylines[2].layer, "after");
      EXPECT_EQ(d.lineCount, reading.lines);
      EXPECT_EQ(d.LoadInfo().DroppedTotal(), 0);
      EXPECT_EQ(d.LoadInfo().countsOverstated, 1);
      EXPECT_EQ(DxfLoadNotes(d.LoadInfo()),
                (std::vector<std::string>{
                    "1 polyline or spline whose point count says more than the entity holds"}));
    }
  // A count that tells the truth, and one within a record that says more: the first is
  // no note, the second is one (the classic seeks take the next entity's point, as always).
  CDxf d;
  d.kinds = CDxfKinds::FixedFive();
  LoadText(d,
           "0 LWPOLYLINE 8 a 90 2 70 0 10 0 20 0 10 1 20 1 0 SPLINE 8 s 74 2 11 0 21 0 11 1 21 1");
  EXPECT_EQ(d.LoadInfo().countsOverstated, 0);
  EXPECT_TRUE(DxfLoadNotes(d.LoadInfo()).empty());
  LoadText(d, "0 SPLINE 8 s 74 3 11 0 21 0 11 1 21 1 0 LINE 8 l 10 0 20 0 11 2 21 2");
  EXPECT_EQ(d.splines[0].fitCount, 3);
  EXPECT_EQ(d.LoadInfo().countsOverstated, 1);
}

// A text is cut where an item ends (65,536 bytes), and says so; one byte less is whole.
TEST(DxfLoadReport, TextsCutAtTheItemBoundAreCounted) {
  struct Case {
    const char* kind;
    std::size_t length;
    std::int64_t cut;
  } cases[] = {{"TEXT", 65535, 0}, {"TEXT", 70000, 1}, {"MTEXT", 200000, 1}, {"ATTRIB", 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.length));
    const std::string code = std::string(c.kind) == "MTEXT" ? "3" : "1";
    const std::string text = "0\n" + std::string(c.kind) + "\n8\nt\n" + code + "\n" +
                             std::string(c.length, 'x') + "\n0\n" + c.kind + "\n1\nshort\n";
    CDxf d;
    LoadText(d, text, DxfPairing::Lines);
    EXPECT_EQ(d.LoadInfo().textsCut, c.cut);
    if (c.cut > 0 && std::string(c.kind) == "TEXT") {
      EXPECT_EQ(d.texts[0].text.size(), 65536u);
    }
  }
  CDxf d;
  const std::string two =
      "0\nTEXT\n1\n" + std::string(70000, 'a') + "\n0\nTEXT\n1\n" + std::string(70000, 'b') + "\n";
  LoadText(d, two, DxfPairing::Lines);
  EXPECT_EQ(DxfLoadNotes(d.LoadInfo()), (std::vector<std::string>{"2 texts cut at 65,536 bytes"}));
}

// A file that gives no drawing says why: the kinds met instead, no DXF structure at all
// (with its first line), or a file cut short before its end marker.
TEST(DxfLoadReport, AFileWithoutADrawingSaysWhy) {
  struct Case {
    const char* name;
    std::string text;
    std::string want;
  } cases[] = {
      {"3-D only",
       DxfWords("0 SECTION 2 ENTITIES 0 REGION 10 0 0 REGION 10 1 0 3DSOLID 0 "
                "ENDSEC 0 EOF"),
       "No 2-D entities in f.dxf (2 REGION, 1 3DSOLID skipped)"},
      {"text", "Dear reader,\nthis is a letter.\n",
       "f.dxf does not read as a DXF drawing (first line: \"Dear reader,\")"},
      {"bytes", std::string("\x01\x02PK\x03\x04 zip\xff\n", 12) + std::string(100, '\x7f'),
       "f.dxf does not read as a DXF drawing (first line: \"??PK?? zip\xff\")"},
      {"empty", "", "f.dxf is empty"},
      {"blank lines", "\n\n", "f.dxf does not read as a DXF drawing (first line: \"\")"},
      {"only the end marker, after a byte-order mark", "\xEF\xBB\xBF  0\nEOF\n",
       "No 2-D entities in f.dxf"},
      {"cut short",
       DxfWords("999 made by hand 0 SECTION 2 HEADER 9 $ACADVER 1 AC1009 0 ENDSEC 0 "
                "SECTION 2 ENTITIES 0 REGION 10"),
       "No 2-D entities in f.dxf (1 REGION skipped): the file ends at byte 98 without its EOF "
       "marker"},  // 98: the length of the words, one a line
      {"sections only", DxfWords("0 SECTION 2 HEADER 0 ENDSEC 0 EOF"), "No 2-D entities in f.dxf"},
      {"a drawing", DxfWords("0 LINE 10 0 20 0 11 1 21 1"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTempDxf file(c.text);
    CDxf d;
    d.Read(file.Path(), DxfPairing::Auto);
    EXPECT_EQ(DxfNoDrawingText(d, file.Path(), "f.dxf"), c.want);
  }
  // A path that is no regular file is not looked at (a FIFO would wait for a writer).
  const std::string fifo = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/skemlin-look-" + std::to_string(getpid()) + ".dxf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(DxfLookAtFile(fifo).opened);
  std::remove(fifo.c_str());
  EXPECT_EQ(DxfGroupedNumber(0), "0");
  EXPECT_EQ(DxfGroupedNumber(1234567), "1,234,567");
  EXPECT_EQ(DxfGroupedNumber(-1000), "-1,000");
}

}  // namespace
