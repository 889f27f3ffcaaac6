// skemlin-cli info: what a load of the file found, per entity kind.
#include <cstdio>
#include <string>
#include <vector>

#include "drawing/Dxf.h"
#include "drawing/LoadReport.h"
#include "tools/CliLoad.h"
#include "tools/Command.h"
#include "view/blocks/ReferencePlan.h"

namespace {

// Loads the file, then prints from two sources: the counts and notes the load left in LoadInfo,
// and the tables of theDrawing as they stand afterwards. Returns 2 for bad arguments, the code
// from CliLoad when the load did not succeed, and otherwise 0.
int Info(const std::vector<std::string>& args) {
  std::string path;
  DxfPairing pairing = DxfPairing::Auto;  // as the viewer reads
  CDxfKinds kinds = CDxfKinds::All();
  for (const std::string& a : args) {
    if (ParseReadOption(a, &pairing)) continue;
    // Declared inside the loop so that a message can only come from the current argument; an empty
    // one after a false return means the argument was not a --kinds option.
    std::string error;
    if (ParseKindsOption(a, &kinds, &error)) continue;
    if (!error.empty()) {
      std::fprintf(stderr, "skemlin-cli: info: %s\n", error.c_str());
      return 2;
    }
    // Only what both parsers refused gets here: an unknown option, the path, or a second path,
    // which is an error.
    if (a.starts_with("--") || !path.empty()) {
      std::fprintf(stderr, "skemlin-cli: info: unexpected argument '%s'\n", a.c_str());
      return 2;
    }
    path = a;
  }
  if (path.empty()) {
    std::fprintf(stderr, "skemlin-cli: info: no FILE given\n");
    return 2;
  }
  if (int rc = CliLoad(path, pairing, kinds); rc != kCliLoadOk) return rc;

  // A reference into the global drawing, not a copy, so no other load may run while the report is
  // printed.
  const DxfLoadInfo& info = theDrawing.LoadInfo();
  // Pairs what the first pass counted with what the table holds now; the two may differ. Both are
  // long long so that one %lld format fits every row, whatever integer type the counters have.
  struct Row {
    const char* kind;
    long long pass1, final;
  } rows[] = {
      {"lines", info.pass1Lines, theDrawing.lineCount},
      {"arcs", info.pass1Arcs, theDrawing.arcCount},
      {"circles", info.pass1Circles, theDrawing.circleCount},
      {"polylines", info.pass1Polylines, theDrawing.polylineCount},
      {"splines", info.pass1Splines, theDrawing.splineCount},
      {"ellipses", info.pass1Ellipses, theDrawing.ellipseCount},
      {"points", info.pass1Points, theDrawing.pointCount},
      {"polylines2d", info.pass1Polylines2d, theDrawing.polyline2dCount},
      {"inserts", info.pass1Inserts, theDrawing.insertCount},
      {"texts", info.pass1Texts, theDrawing.textCount},
      {"hatches", info.pass1Hatches, theDrawing.hatchCount},
      {"solids", info.pass1Solids, theDrawing.solidCount},
      {"leaders", info.pass1Leaders, theDrawing.leaderCount},
  };
  for (const Row& r : rows) std::printf("%s pass1=%lld final=%lld\n", r.kind, r.pass1, r.final);
  std::printf("blocks %zu\n", theDrawing.blocks.size());
  // The references' table by kind, where it holds more than block references.
  long long byKind[7] = {}, made = 0;
  // One pass over the references fills both the count per kind and the number of dimensions whose
  // block was made by the load.
  for (std::int32_t i = 0; i < theDrawing.insertCount; ++i) {
    const CInsert& r = theDrawing.inserts[i];
    // The test keeps the index inside the seven slots, 0 to 6. A reference of a higher kind still
    // counts in the inserts row above.
    if (r.kind < 7) ++byKind[r.kind];
    // The order of the tests matters: blockIndex is -1 when the block is missing, and must be
    // ruled out before blocks is indexed.
    if (r.kind == CInsert::kDimension && r.blockIndex >= 0 &&
        theDrawing.blocks[static_cast<std::size_t>(r.blockIndex)].madeAtLoad)
      ++made;
  }
  // Slot 0, the plain INSERTs, is left out of the sum. Five INSERTs alone print no line; five
  // INSERTs and one XLINE print it with xlines=1 and zeros for the rest.
  if (byKind[1] + byKind[2] + byKind[3] + byKind[4] + byKind[5] + byKind[6] > 0)
    std::printf(
        "references dimensions=%lld (without block %lld) tables=%lld xlines=%lld rays=%lld "
        "images=%lld multileaders=%lld\n",
        byKind[CInsert::kDimension], made, byKind[CInsert::kTable], byKind[CInsert::kXline],
        byKind[CInsert::kRay], byKind[CInsert::kImage], byKind[CInsert::kMultiLeader]);
  // Prints in the order the list holds, and nothing at all when no entity was skipped.
  for (const auto& [name, n] : info.skipped)
    std::printf("skipped %s %lld\n", name.c_str(), static_cast<long long>(n));
  std::printf("opened %d\n", theDrawing.opened);
  // Where reading by words first went out of step, also when that made the reader
  // fall back to lines.
  std::string slip = "in-step";
  // Pairs are counted from 1, so 0 means the words never went out of step. Pair 12 at byte 340
  // gives "out-of-step pair=12 offset=340".
  if (info.firstOutOfStepPair > 0)
    slip = "out-of-step pair=" + std::to_string(info.firstOutOfStepPair) +
           " offset=" + std::to_string(info.firstOutOfStepOffset);
  // The word before the slip says how the file was read in the end. When that was by lines, the
  // slip goes in brackets as a remark on the words, and is left out if there was none; "in-step"
  // is therefore printed only for a reading by words.
  if (info.pairing == DxfPairing::Lines) {
    if (info.firstOutOfStepPair > 0)
      std::printf("pairing lines (tokens %s)\n", slip.c_str());
    else
      std::printf("pairing lines\n");
  } else {
    std::printf("pairing tokens %s\n", slip.c_str());
  }
  // The bounds the file ran into, one line each.
  for (const std::string& note : DxfLoadNotes(info)) std::printf("%s\n", note.c_str());
  // References that multiply past the drawn bound (view/blocks/) say so.
  if (const std::string note = view_detail::ReferencePlanNote(theDrawing); !note.empty())
    std::printf("%s\n", note.c_str());
  // Skipped entities, a slip and the bounds noted above do not change the exit code: they are
  // findings about a file that did load.
  return 0;
}

}  // namespace

// The kinds and the limits quoted here (1024 vertices, 128 fit points, 65,536 bytes) are plain
// text, so a change to them elsewhere must be repeated by hand. Scripts may parse these lines, so
// the wording here and the formats in Info should change together.
SKEMLIN_COMMAND("info",
                "info FILE [--read=tokens|lines|auto] [--kinds=LIST]\n"
                "      loads FILE as the viewer does and prints, one line each:\n"
                "        KIND pass1=N final=N   for lines, arcs, circles, polylines, splines,\n"
                "                               ellipses, points, polylines2d, inserts\n"
                "                               (INSERT, DIMENSION, ACAD_TABLE, XLINE, RAY,\n"
                "                               IMAGE, MULTILEADER), texts (TEXT, MTEXT,\n"
                "                               ATTRIB), hatches, solids (SOLID, TRACE),\n"
                "                               leaders (records: a polyline of more than\n"
                "                               1024 vertices or a spline of more than 128\n"
                "                               fit points is split into pieces, one record\n"
                "                               each)\n"
                "        blocks N               block definitions (BLOCK ... ENDBLK; read\n"
                "                               with INSERT among the kinds; and one for\n"
                "                               each dimension without a block, image and\n"
                "                               multileader, drawn from its own data)\n"
                "        references dimensions=N (without block N) tables=N xlines=N rays=N\n"
                "                   images=N multileaders=N\n"
                "                               the references' table by kind, when it holds\n"
                "                               more than INSERTs\n"
                "        skipped NAME N         per entity kind met and not read, first met\n"
                "                               first (\"POLYLINE (mesh, bad size)\" for a\n"
                "                               polygon mesh whose M x N is not its vertex\n"
                "                               count; MESH, 3DSOLID, BODY, REGION,\n"
                "                               SURFACE, ... are never read)\n"
                "        opened 0|1\n"
                "        pairing tokens in-step | pairing tokens out-of-step pair=N offset=N |\n"
                "        pairing lines | pairing lines (tokens out-of-step pair=N offset=N)\n"
                "        then, only where they apply: \"N texts cut at 65,536 bytes\" (texts\n"
                "        that reached an item's bound), \"N polylines or splines whose point\n"
                "        count says more than the entity holds\" (their seeks took the rest\n"
                "        from the entities after them), \"references cut at ...\" (references\n"
                "        that multiply past the drawn bound; the instances not drawn in full)\n"
                "      (where reading by words first went out of step: pair N counted from 1,\n"
                "      offset the byte where its code token starts; --read=auto, the default,\n"
                "      reads by lines when words go out of step and lines do not);\n"
                "      --kinds=LIST: comma-separated DXF kinds to read, of LINE, LWPOLYLINE,\n"
                "      CIRCLE, ARC, SPLINE, ELLIPSE, POINT, POLYLINE, INSERT, TEXT, MTEXT,\n"
                "      DIMENSION, HATCH, SOLID, TRACE, LEADER, ACAD_TABLE, XLINE, RAY, IMAGE,\n"
                "      MULTILEADER, ATTDEF, 3DFACE, HELIX, ARC_DIMENSION, LARGE_RADIAL_DIMENSION,\n"
                "      MLINE (default: all of them); with\n"
                "      INSERT the sections are told apart: what BLOCK ... ENDBLK holds and\n"
                "      paper space (67 = 1) are drawn only through references or not at all,\n"
                "      and ATTRIBs after an INSERT are read; without it every entity is read\n"
                "      once, as written",
                Info);
