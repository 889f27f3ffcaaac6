// skemlin-cli info and dump, run as the built program on small files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/cli_support.h"

namespace {

using Cli = CliTest;

// Two lines, an arc, a circle, a closed polyline and a spline, one layer name that
// needs escaping, and numbers that test the shortest round-trip form.
const char kDrawing[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\nkalem\n10\n1.5\n20\n2\n11\n3\n21\n-4\n"
    "0\nLINE\n8\nk\"a\\l\xC3\xA7\n10\n0.1\n20\n1e300\n11\n-0\n21\n123456789.125\n"
    "0\nARC\n8\nfreze1\n10\n0\n20\n0\n40\n2.5\n50\n-90\n51\n90\n"
    "0\nCIRCLE\n8\ndelgi1\n10\n5\n20\n6\n40\n1\n"
    "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n"
    "0\nSPLINE\n8\nfreze2\n74\n2\n11\n0\n21\n0\n11\n4\n21\n4\n"
    "0\nENDSEC\n0\nEOF\n";

// No value in this drawing holds a blank, the escaped layer name included, so reading by words
// never slips and the last row says in-step.
TEST_F(Cli, InfoCountsPerKind) {
  CliRun r = Exec({"info", Make("plan.dxf", kDrawing)});
  EXPECT_EQ(r.rc, 0) << r.err;
  // The whole text is compared, so the order of the rows and the rows that stay at 0 are part of
  // the contract. A new row in info has to be added here and in the other full listing below.
  EXPECT_EQ(r.out,
            "lines pass1=2 final=2\n"
            "arcs pass1=1 final=1\n"
            "circles pass1=1 final=1\n"
            "polylines pass1=1 final=1\n"
            "splines pass1=1 final=1\n"
            "ellipses pass1=0 final=0\n"
            "points pass1=0 final=0\n"
            "polylines2d pass1=0 final=0\n"
            "inserts pass1=0 final=0\n"
            "texts pass1=0 final=0\n"
            "hatches pass1=0 final=0\n"
            "solids pass1=0 final=0\n"
            "leaders pass1=0 final=0\n"
            "blocks 0\n"
            "opened 1\n"
            "pairing tokens in-step\n");
  EXPECT_EQ(r.err, "");
}

// The text has no SECTION or ENTITIES line, and its entities are still counted. Pass one sees two
// LINE names, while the final count is 1, because the second was used up in filling the first.
TEST_F(Cli, InfoShowsPassOneCountsAndWherePairingSlipped) {
  // The first LINE lacks its "11": its seek swallows the second LINE. Then a value
  // with a blank puts reading by words out of step for the rest of the file.
  const std::string slip =
      "0\nLINE\n8\na\n10\n1\n20\n1\n21\n1\n"
      "0\nLINE\n8\nb\n10\n2\n20\n2\n11\n3\n21\n3\n"
      "999\ntwo words\n0\nCIRCLE\n8\nc\n10\n0\n20\n0\n40\n1\n";
  // Pairs count from 1: the first LINE takes 1 to 5, the second 6 to 11. The offset is computed
  // from the text and follows an edit by itself, but the 13 is written by hand and has to change
  // with the number of pairs before "words".
  const std::string p = Make("slip.dxf", slip);
  // "999" "two" is pair 12, "words" "0" pair 13: the first whose code is no integer.
  const std::string where =
      "out-of-step pair=13 offset=" + std::to_string(slip.find("words")) + "\n";
  // Read by words, the tail pairs up as words/0, CIRCLE/8, c/10, 0/20, 0/40, so CIRCLE never
  // stands as the value of a code 0 and no circle is found. Read by lines, "two words" stays one
  // value and the circle survives. Auto ends with the reading by lines and still reports where the
  // words slipped; there the newline of `where` is cut off, since the closing parenthesis has to
  // follow on the same row.
  struct Case {
    const char* option;
    std::string circles, pairing;
  } cases[] = {
      {"--read=tokens", "circles pass1=0 final=0\n", "pairing tokens " + where},
      {"--read=lines", "circles pass1=1 final=1\n", "pairing lines\n"},
      {"--read=auto", "circles pass1=1 final=1\n",
       "pairing lines (tokens " + where.substr(0, where.size() - 1) + ")\n"},
  };
  const std::string classic = "--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE";  // its seeks
  for (const Case& c : cases) {
    CliRun r = Exec({"info", p, c.option, classic});
    EXPECT_EQ(r.rc, 0) << r.err;
    // Only the first row is cut out and compared: the counts of the lines are the same in the
    // three readings, as the slip comes after both LINE entities.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "lines pass1=2 final=1\n") << c.option;
    EXPECT_NE(r.out.find(c.circles), std::string::npos) << c.option << "\n" << r.out;
    // Matching at the end of the output also proves that nothing follows the pairing row.
    EXPECT_TRUE(r.out.ends_with("opened 1\n" + c.pairing)) << c.option << "\n" << r.out;
  }
  EXPECT_EQ(Exec({"info", p, classic}).out,
            Exec({"info", p, "--read=auto", classic}).out);  // auto by default
}

// Tables come in a fixed order of kinds, not in the order of the file: the polyline stands before
// the arc although the file has it later. Optional data is left out rather than written empty: the
// polyline without code 42 has no "bulges", and the spline with fit points alone has no "degree"
// or "control".
TEST_F(Cli, DumpWritesTheRecordsAsJson) {
  CliRun r = Exec({"dump", Make("plan.dxf", kDrawing)});
  EXPECT_EQ(r.rc, 0) << r.err;
  // The layer name is escaped byte by byte: C3 A7, one character in UTF-8, comes out as the two
  // escapes 00c3 and 00a7. The sign of -0 is kept, and 0.1 comes back as 0.1, not as a longer
  // expansion. The file has no header, so the arrow size is 0.18.
  EXPECT_EQ(r.out,
            "{\"opened\":1,"
            "\"lines\":[{\"layer\":\"kalem\",\"x1\":1.5,\"y1\":2,\"x2\":3,\"y2\":-4},"
            "{\"layer\":\"k\\\"a\\\\l\\u00c3\\u00a7\",\"x1\":0.1,\"y1\":1e+300,\"x2\":-0,"
            "\"y2\":123456789.125}],"
            "\"polylines\":[{\"layer\":\"0\",\"vertexCount\":3,\"flags\":1,"
            "\"vx\":[0,1,1],\"vy\":[0,0,1]}],"
            "\"arcs\":[{\"layer\":\"freze1\",\"cx\":0,\"cy\":0,\"radius\":2.5,"
            "\"startAngle\":-90,\"endAngle\":90}],"
            "\"circles\":[{\"layer\":\"delgi1\",\"cx\":5,\"cy\":6,\"radius\":1}],"
            "\"splines\":[{\"layer\":\"freze2\",\"fitCount\":2,\"fitX\":[0,4],\"fitY\":[0,4]}],"
            "\"ellipses\":[],\"polylines2d\":[],\"points\":[],"
            "\"inserts\":[],\"texts\":[],\"hatches\":[],\"solids\":[],\"leaders\":[],\"blocks\":[],"
            "\"styles\":[],\"arrowSize\":0.18}\n");
}

// A file of zero bytes is a drawing that opens: exit code 0, "opened" 1, and each table present as
// an empty array, so a reader of the JSON needs no test for absent keys.
TEST_F(Cli, EmptyDrawingDumpsEmptyTables) {
  CliRun r = Exec({"dump", Make("empty.dxf", "")});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"opened\":1,\"lines\":[],\"polylines\":[],\"arcs\":[],\"circles\":[],"
            "\"splines\":[],\"ellipses\":[],\"polylines2d\":[],\"points\":[],"
            "\"inserts\":[],\"texts\":[],\"hatches\":[],\"solids\":[],\"leaders\":[],\"blocks\":[],"
            "\"styles\":[],\"arrowSize\":0.18}\n");
}

// 1e999 is beyond the range of a double and becomes infinity. JSON has no number for that, so a
// bare value would make the output unparsable; the radius beside it remains a plain number.
TEST_F(Cli, NonFiniteNumbersAreWrittenAsStrings) {
  CliRun r = Exec({"dump", Make("big.dxf", "0\nCIRCLE\n8\nc\n10\n1e999\n20\n-1e999\n40\n1\n")});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("{\"layer\":\"c\",\"cx\":\"Infinity\",\"cy\":\"-Infinity\",\"radius\":1}"),
            std::string::npos)
      << r.out;
}

// The contents are those of a drawing that opens under the name plan.dxf, so the refusal rests on
// the extension alone. It counts as a wrong argument, exit code 2, not as a failed open, which
// gives 1.
TEST_F(Cli, RefusedNameExitsTwoWithTheMessage) {
  for (const char* cmd : {"info", "dump"}) {
    const std::string p = Make("plan.dwg", kDrawing);
    CliRun r = Exec({cmd, p});
    EXPECT_EQ(r.rc, 2) << cmd;
    EXPECT_EQ(r.out, "") << cmd;
    EXPECT_EQ(r.err, "skemlin-cli: " + p + ": This is not a DXF file!\n") << cmd;
  }
}

// The same bytes under other spellings of the extension: its case makes no difference, and no
// warning is printed.
TEST_F(Cli, UpperCaseNamesAreDrawings) {
  for (const char* name : {"PLAN.DXF", "plan.Dxf"}) {
    CliRun r = Exec({"info", Make(name, kDrawing)});
    EXPECT_EQ(r.rc, 0) << name << ": " << r.err;
    EXPECT_EQ(r.err, "") << name;
  }
}

// The three paths end in .dxf, so they pass the check of the name and fail only at the open, which
// is exit code 1.
TEST_F(Cli, FilesThatCannotBeOpenedExitOneWithOneLine) {
  // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes here. The
  // tool has to notice the kind of file without waiting, or this test hangs instead of failing.
  const std::string fifo = dir + "/pipe.dxf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir + "/folder.dxf");
  struct Case {
    std::string path, reason;
  } cases[] = {
      {dir + "/missing.dxf", "No such file or directory"},
      {dir + "/folder.dxf", "Is a directory"},
      {fifo, "Not a regular file"},
  };
  for (const Case& c : cases) {
    for (const char* cmd : {"info", "dump"}) {
      CliRun r = Exec({cmd, c.path});
      EXPECT_EQ(r.rc, 1) << cmd << " " << c.path;
      EXPECT_EQ(r.out, "");
      // The path is quoted in this message, unlike in the one for a refused name. The first two
      // reasons are the system's own error texts, so they depend on its wording.
      EXPECT_EQ(r.err, "skemlin-cli: Cannot open the file \"" + c.path + "\": " + c.reason + ".\n");
    }
  }
}

// In turn: no file, an unknown way of reading, two files, an unknown option ahead of the file. The
// file itself exists and opens, so only the arguments can be at fault.
TEST_F(Cli, BadArguments) {
  const std::string p = Make("plan.dxf", kDrawing);
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"info"}, {"dump", p, "--read=words"}, {"info", p, p}, {"dump", "--bogus", p}}) {
    CliRun r = Exec(args);
    EXPECT_EQ(r.rc, 2) << args.size();
    EXPECT_EQ(r.out, "");
    // One newline means one line of message, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The further kinds and the kinds met but not read; --kinds chooses what is read.
const char kCurves[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLWPOLYLINE\n8\nslot\n90\n2\n70\n1\n10\n0\n20\n0\n42\n1\n10\n0\n20\n10\n42\n1\n"
    "0\nHATCH\n8\nh\n"
    "0\nSPLINE\n8\ns\n70\n8\n71\n2\n72\n6\n73\n3\n74\n0\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n"
    "40\n1\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n"
    "0\nELLIPSE\n8\ne\n10\n1\n20\n2\n11\n3\n21\n0\n40\n0.5\n41\n0\n42\n3.5\n"
    "0\nPOLYLINE\n8\np\n70\n1\n0\nVERTEX\n10\n0\n20\n0\n42\n-"
    "1\n0\nVERTEX\n10\n5\n20\n0\n0\nSEQEND\n"
    "0\nPOLYLINE\n8\np3\n70\n8\n0\nVERTEX\n10\n0\n20\n0\n0\nSEQEND\n"
    "0\nPOINT\n8\npt\n10\n7\n20\n8\n"
    "0\nHATCH\n0\nENDSEC\n0\nEOF\n";

// By default the further kinds are read, so no skipped row appears. The vertices of a POLYLINE
// belong to it and get no count of their own, and the second HATCH counts although it has no
// layer.
TEST_F(Cli, InfoListsTheFurtherAndTheSkippedKinds) {
  const std::string p = Make("curves.dxf", kCurves);
  CliRun r = Exec({"info", p});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "lines pass1=0 final=0\n"
            "arcs pass1=0 final=0\n"
            "circles pass1=0 final=0\n"
            "polylines pass1=1 final=1\n"
            "splines pass1=1 final=1\n"
            "ellipses pass1=1 final=1\n"
            "points pass1=1 final=1\n"
            "polylines2d pass1=2 final=2\n"
            "inserts pass1=0 final=0\n"
            "texts pass1=0 final=0\n"
            "hatches pass1=2 final=2\n"
            "solids pass1=0 final=0\n"
            "leaders pass1=0 final=0\n"
            "blocks 0\n"
            "opened 1\n"
            "pairing tokens in-step\n");
  // A kind left out keeps its row at 0 and is reported as skipped instead. The skipped rows follow
  // the order in which the kinds first appear in the file: the HATCH at the very end adds to the
  // first row, making it 2, and opens no new one.
  r = Exec({"info", p, "--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("polylines pass1=1 final=1\nsplines pass1=1 final=1\n"
                       "ellipses pass1=0 final=0\npoints pass1=0 final=0\n"
                       "polylines2d pass1=0 final=0\n"
                       "inserts pass1=0 final=0\ntexts pass1=0 final=0\n"
                       "hatches pass1=0 final=0\nsolids pass1=0 final=0\n"
                       "leaders pass1=0 final=0\nblocks 0\n"
                       "skipped HATCH 2\nskipped ELLIPSE 1\nskipped POLYLINE 2\n"
                       "skipped POINT 1\nopened 1\n"),
            std::string::npos)
      << r.out;
}

// The spline is given by control points: 3 of them and degree 2 need 3 + 2 + 1 = 6 knots, as
// listed. Having no weights it gets an empty array. In polyline "p" only the first vertex has a
// bulge, and the other is filled with 0 so that the array matches the vertices; "p3" has none and
// no "bulges" key. The hatches are empty only because --kinds leaves them out.
TEST_F(Cli, DumpShowsTheFurtherKindsAndCurveData) {
  CliRun r = Exec(
      {"dump", Make("curves.dxf", kCurves), "--kinds=LWPOLYLINE,SPLINE,ELLIPSE,POINT,POLYLINE"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"opened\":1,\"lines\":[],"
            "\"polylines\":[{\"layer\":\"slot\",\"vertexCount\":2,\"flags\":1,\"vx\":[0,0],"
            "\"vy\":[0,10],\"bulges\":[1,1]}],"
            "\"arcs\":[],\"circles\":[],"
            "\"splines\":[{\"layer\":\"s\",\"fitCount\":0,\"fitX\":[],\"fitY\":[],\"degree\":2,"
            "\"flags\":8,\"knots\":[0,0,0,1,1,1],\"weights\":[],\"control\":[[0,0],[1,1],[2,0]]}],"
            "\"ellipses\":[{\"layer\":\"e\",\"cx\":1,\"cy\":2,\"majorX\":3,\"majorY\":0,"
            "\"ratio\":0.5,\"startParam\":0,\"endParam\":3.5}],"
            "\"polylines2d\":[{\"layer\":\"p\",\"vertexCount\":2,\"flags\":1,\"vx\":[0,5],"
            "\"vy\":[0,0],\"bulges\":[-1,0]},"
            "{\"layer\":\"p3\",\"vertexCount\":1,\"flags\":8,\"vx\":[0],\"vy\":[0]}],"
            "\"points\":[{\"layer\":\"pt\",\"x\":7,\"y\":8}],"
            "\"inserts\":[],\"texts\":[],\"hatches\":[],\"solids\":[],\"leaders\":[],\"blocks\":[],"
            "\"styles\":[],\"arrowSize\":0.18}\n");
}

// An empty list, an empty item between commas, a name in lower case and a name that is not
// supported. Unlike the file's extension, the names of kinds are sensitive to case.
TEST_F(Cli, BadKindListsExitTwoWithTheReason) {
  const std::string p = Make("plan.dxf", kDrawing);
  for (const char* cmd : {"info", "dump"}) {
    for (const char* list : {"--kinds=", "--kinds=LINE,,ARC", "--kinds=line", "--kinds=3DSOLID"}) {
      CliRun r = Exec({cmd, p, list});
      EXPECT_EQ(r.rc, 2) << cmd << " " << list;
      EXPECT_EQ(r.out, "");
      // The message names the command and the option, so the same wrong list reads differently
      // under info and dump.
      EXPECT_TRUE(r.err.starts_with(std::string("skemlin-cli: ") + cmd + ": --kinds: ")) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
}

// With INSERT among the kinds: block definitions with their ranges, references with
// their blocks, records inside a definition (space 1) and in paper space (space 2),
// the styles and the header's arrow size; without INSERT none of it.
const char kBlocks[] =
    "0\nSECTION\n2\nHEADER\n9\n$DIMASZ\n40\n3\n0\nENDSEC\n"
    "0\nSECTION\n2\nTABLES\n0\nSTYLE\n2\nnotes\n3\nsimplex.shx\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nPin\n70\n0\n10\n1\n20\n2\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\nparts\n2\nPIN\n10\n5\n20\n6\n"
    "0\nLINE\n8\nsheet\n67\n1\n10\n0\n20\n0\n11\n2\n21\n2\n0\nENDSEC\n0\nEOF\n";

// The block is defined as "Pin" and referenced as "PIN": the lookup ignores case and gives index
// 0, while the dump keeps each spelling as the file has it.
TEST_F(Cli, InfoAndDumpShowBlocksAndSpaces) {
  const std::string p = Make("blocks.dxf", kBlocks);
  CliRun r = Exec({"info", p});
  EXPECT_EQ(r.rc, 0) << r.err;
  // The second search spans three rows, which also shows that no skipped row stands between the
  // blocks and "opened".
  EXPECT_NE(r.out.find("inserts pass1=1 final=1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("leaders pass1=0 final=0\nblocks 1\nopened 1\n"), std::string::npos)
      << r.out;
  r = Exec({"dump", p});
  EXPECT_EQ(r.rc, 0) << r.err;
  // Space 1 marks the line inside the definition, space 2 the one with code 67 set to 1; the range
  // [0,1] covers the definition's single line, at index 0. The parts are searched one by one, so
  // fields between them may be added without touching this test.
  for (const char* part :
       {"\"lines\":[{\"layer\":\"0\",\"x1\":0,\"y1\":0,\"x2\":1,\"y2\":1,\"space\":1},"
        "{\"layer\":\"sheet\",\"x1\":0,\"y1\":0,\"x2\":2,\"y2\":2,\"space\":2}]",
        "\"inserts\":[{\"layer\":\"parts\",\"kind\":0,\"block\":\"PIN\",\"blockIndex\":0,\"x\":5,"
        "\"y\":6,",
        "\"blocks\":[{\"name\":\"Pin\",\"baseX\":1,\"baseY\":2,\"flags\":0,"
        "\"ranges\":{\"lines\":[0,1]}}]",
        "\"styles\":[{\"name\":\"notes\",\"font\":\"simplex.shx\",", "\"arrowSize\":3}\n"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  // Without INSERT the blocks, styles and space marks go, but the arrow size is still the header's
  // 3, not the 0.18 of a file without one.
  r = Exec({"dump", p, "--kinds=LINE,LWPOLYLINE,CIRCLE,ARC,SPLINE"});
  EXPECT_EQ(r.out.find("\"space\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"inserts\":[],\"texts\":[],\"hatches\":[],\"solids\":[],\"leaders\":[],"
                       "\"blocks\":[],\"styles\":[],\"arrowSize\":3}\n"),
            std::string::npos)
      << r.out;
}

// The references' table by kind in info, a table without its block among the skipped,
// the new kinds' names in --kinds and their fields in dump.
const char kOwnData[] =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nDIMENSION\n8\n0\n70\n0\n10\n0\n20\n5\n13\n0\n23\n0\n14\n30\n24\n0\n"
    "0\nACAD_TABLE\n8\n0\n2\n*T1\n10\n0\n20\n0\n"
    "0\nXLINE\n8\n0\n10\n1\n20\n2\n11\n0\n21\n1\n"
    "0\nRAY\n8\n0\n10\n3\n20\n4\n11\n1\n21\n0\n"
    "0\nIMAGE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n12\n0\n22\n1\n13\n4\n23\n3\n"
    "0\nENDSEC\n0\nEOF\n";

// The file has no LINE, so pass one counts 0; the 7 final lines are made during the load. The five
// entities share the table of references, and the two blocks are those made for the dimension
// (index 0) and the image's frame (index 1). The table names *T1, which no BLOCK defines, so it is
// counted as a reference and also listed as skipped.
TEST_F(Cli, InfoAndDumpShowTheKindsDrawnFromTheirOwnData) {
  const std::string p = Make("own.dxf", kOwnData);
  CliRun r = Exec({"info", p});
  EXPECT_EQ(r.rc, 0) << r.err;
  for (const char* part : {"lines pass1=0 final=7\n",  // 3 of the dimension, 4 of the frame
                           "inserts pass1=5 final=5\n", "blocks 2\n",
                           "references dimensions=1 (without block 1) tables=1 xlines=1 rays=1 "
                           "images=1 multileaders=0\n",
                           "skipped ACAD_TABLE (no block) 1\n"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  r = Exec({"dump", p});
  EXPECT_EQ(r.rc, 0) << r.err;
  // An index of -1 means no block: the table's was not found, and the XLINE has none, being drawn
  // from its base point and direction. The closing brace after "dy" pins the direction as the last
  // field of the record.
  for (const char* part : {"\"kind\":1,\"block\":\"\",\"blockIndex\":0,",
                           "\"kind\":2,\"block\":\"*T1\",\"blockIndex\":-1,",
                           "\"kind\":3,\"block\":\"\",\"blockIndex\":-1,\"x\":1,\"y\":2,",
                           "\"dx\":0,\"dy\":1}", "\"kind\":4,", "\"dx\":1,\"dy\":0}",
                           "\"kind\":5,\"block\":\"\",\"blockIndex\":1,", "\"blockMadeAtLoad\":1"})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  // Here the table and the image are left out by choice, so the skipped row loses its "(no block)"
  // note, and the three kinds still read make up the 3 references.
  r = Exec({"info", p, "--kinds=INSERT,DIMENSION,XLINE,RAY"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("inserts pass1=3 final=3\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("skipped ACAD_TABLE 1\nskipped IMAGE 1\n"), std::string::npos) << r.out;
}

}  // namespace
