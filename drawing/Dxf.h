#pragma once
// The one drawing of the process and its two-pass DXF reader.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "drawing/Arc.h"
#include "drawing/Circle.h"
#include "drawing/DxfKinds.h"
#include "drawing/Line.h"
#include "drawing/PolyLine.h"
#include "drawing/Spline.h"
#include "drawing/kinds/Blocks.h"
#include "drawing/kinds/CurveExtras.h"
#include "drawing/kinds/Ellipse.h"
#include "drawing/kinds/Hatch.h"
#include "drawing/kinds/Insert.h"
#include "drawing/kinds/Leader.h"
#include "drawing/kinds/MLine.h"
#include "drawing/kinds/PointEntity.h"
#include "drawing/kinds/Polyline2D.h"
#include "drawing/kinds/Solid.h"
#include "drawing/kinds/Text.h"
#include "framework/Types.h"

// How the reader groups the file into (code, value) pairs.
enum class DxfPairing {
  Tokens,  // whitespace-separated words taken two at a time
  Lines,   // a code line and the line after it, as CAD programs write DXF
  Auto,    // tokens, unless they go out of step where the lines stay in step
};

// What the last load found beyond the records themselves: the figures that
// skemlin-cli info prints and the viewer reports.
struct DxfLoadInfo {
  DxfPairing pairing = DxfPairing::Tokens;  // the pairing actually used (never Auto)
  // Token reading: the 1-based index of the first pair whose code token is not a plain
  // integer, and the byte offset of that token; 0 when the pairing stayed in step.
  std::int64_t firstOutOfStepPair = 0;
  std::int64_t firstOutOfStepOffset = 0;
  // Records counted by pass 1, per kind (lines, arcs, circles, polylines, splines): one
  // per entity start, a long polyline or spline one per piece.
  std::int64_t pass1Lines = 0, pass1Arcs = 0, pass1Circles = 0, pass1Polylines = 0,
               pass1Splines = 0;
  // Records left out of each table: counted by pass 1 but no room within the memory
  // budget, and pieces of a long polyline or spline that pass 1 could not foresee (a
  // malformed entity whose seeks find its count or points elsewhere) and found the
  // table full.
  std::int64_t droppedLines = 0, droppedArcs = 0, droppedCircles = 0, droppedPolylines = 0,
               droppedSplines = 0;
  // The same for the further kinds (ellipses, points, old-style 2-D polylines).
  std::int64_t pass1Ellipses = 0, pass1Points = 0, pass1Polylines2d = 0;
  std::int64_t droppedEllipses = 0, droppedPoints = 0, droppedPolylines2d = 0;
  // And for references (INSERT, DIMENSION), texts (TEXT, MTEXT, ATTRIB), hatches, solids
  // (SOLID, TRACE) and leaders.
  std::int64_t pass1Inserts = 0, pass1Texts = 0, pass1Hatches = 0, pass1Solids = 0,
               pass1Leaders = 0;
  std::int64_t droppedInserts = 0, droppedTexts = 0, droppedHatches = 0, droppedSolids = 0,
               droppedLeaders = 0;
  // Entity kinds the file holds that the viewer does not draw (or that the chosen kinds
  // leave out), with their counts, in the order first met. Counted are the code-0 names
  // in the ENTITIES and BLOCKS sections (every name in text outside any section), not
  // the structure (SECTION, TABLE, BLOCK, VERTEX, SEQEND, ...); a polygon mesh whose
  // M x N is not its vertex count counts as "POLYLINE (mesh, bad size)". At most 256
  // names; the rest count as "(other)".
  std::vector<std::pair<std::string, std::int64_t>> skipped;
  // Records whose bulges or spline control definition were left out: the memory budget
  // had no room left for them, or a spline had more than 1 << 20 knots, weights or
  // control points. The records themselves are kept (drawn straight, or from their fit
  // points or not at all). Also counted: records of the further kinds whose strings,
  // paths or vertices found no room (the record keeps its numbers, its layer is "0"),
  // and block definitions and text styles left out for room.
  std::int64_t droppedCurveData = 0;
  // Records of the further kinds whose reader left some of what the file wrote out: past
  // the bounds of a record (paths, edges, vertices, the length of a text) or parts it
  // does not know. The records are kept with the rest.
  std::int64_t recordsCut = 0;
  // Texts (TEXT, ATTRIB, MTEXT) whose string reached the 65,536 bytes an item keeps: cut
  // there (a string of exactly that length cannot be told from a longer one, and counts).
  std::int64_t textsCut = 0;
  // Polylines (LWPOLYLINE) and splines whose vertex (90) or fit-point (74) count says more
  // than the entity holds: the seeks take the rest from the entities after it, as far as
  // the count says, but past a record's capacity only the entity's own points make pieces.
  std::int64_t countsOverstated = 0;
  std::int64_t DroppedTotal() const {
    return droppedLines + droppedArcs + droppedCircles + droppedPolylines + droppedSplines +
           droppedEllipses + droppedPoints + droppedPolylines2d + droppedInserts + droppedTexts +
           droppedHatches + droppedSolids + droppedLeaders;
  }
};

class CDxf {
 public:
  CDxf();
  virtual ~CDxf();
  CDxf(const CDxf&) = delete;
  CDxf& operator=(const CDxf&) = delete;

  BYTE fitted = 0;
  BYTE opened = 0;
  std::int32_t lineCount = 0;
  std::int32_t arcCount = 0;
  std::int32_t circleCount = 0;
  std::int32_t polylineCount = 0;
  std::int32_t splineCount = 0;
  CLine* lines = nullptr;
  CArc* arcs = nullptr;
  CCircle* circles = nullptr;
  CPolyLine* polylines = nullptr;
  CSpline* splines = nullptr;

  // The further kinds, each in a table of its own, drawn after the five.
  std::int32_t ellipseCount = 0;
  std::int32_t pointCount = 0;
  std::int32_t polyline2dCount = 0;
  CEllipse* ellipses = nullptr;
  CPointEntity* points = nullptr;
  CPolyline2D* polylines2d = nullptr;
  // Blocks, text and the rest: references (INSERT, DIMENSION), texts (TEXT, MTEXT,
  // ATTRIB), hatches, solids (SOLID, TRACE) and leaders, each in a table of its own,
  // drawn after the kinds above in that order.
  std::int32_t insertCount = 0;
  std::int32_t textCount = 0;
  std::int32_t hatchCount = 0;
  std::int32_t solidCount = 0;
  std::int32_t leaderCount = 0;
  CInsert* inserts = nullptr;
  CText* texts = nullptr;
  CHatch* hatches = nullptr;
  CSolid* solids = nullptr;
  CLeader* leaders = nullptr;
  // The block definitions, in file order (a name defined twice: the first counts), and
  // the text styles of the STYLE table. Read with INSERT among the kinds (the styles with
  // any kind that draws text); see drawing/read/Structure.h.
  std::vector<CBlockDef> blocks;
  std::vector<CTextStyle> styles;
  // The MLINESTYLE objects (with MLINE among the kinds), in file order, read by pass 1.
  std::vector<CMLineStyle> mlineStyles;
  // The header's $DIMASZ times $DIMSCALE (a leader's arrowhead), 0.18 times 1 when the
  // file gives none.
  double arrowSize = 0.18;
  // Beside the tables: bulges per polyline record (empty when straight) and the control
  // definition per spline record. Each is empty or has one entry per record.
  std::vector<CBulges> polylineBulges;
  std::vector<CBulges> polyline2dBulges;
  std::vector<CSplineControl> splineControls;
  // $INSUNITS of the header (0 when the file gives none): 1 in, 2 ft, 4 mm, 5 cm, 6 m.
  std::int32_t insUnits = 0;
  // The kinds the next Read takes; the default is every kind the viewer draws.
  CDxfKinds kinds = CDxfKinds::All();
  // A new value, unique in the process, every time the tables are made anew (every
  // load) or swapped: what the view derives from the records (its pick index, its kept
  // scene) is kept while this and the counts stay the same.
  std::uint64_t tablesGeneration = 0;
  static std::uint64_t NextTablesGeneration();

  // Counts, fitted and opened to 0 (the tables stay); the side tables, blocks and styles
  // are emptied.
  void Reset();
  // Reads the file twice: pass 1 counts the entity starts of each kind, the tables are
  // made once at those sizes, pass 2 fills them. Read(path) chooses the pairing (Auto).
  // A file of a few MB or more is read on several threads, over parts of the file, with
  // the same records and figures (drawing/read/ParallelRead.h; SKEMLIN_THREADS=1: one).
  // Where the format leaves us a choice:
  // - an item (word or line) keeps at most 64 KiB, so a number is read from up to that
  //   many characters; a layer name keeps its first 255 bytes;
  // - a polyline record holds at most 1024 vertices and a spline 128 fit points; the
  //   seeks run for every point the file announces (a negative count reads none), so
  //   what follows is paired as the file has it, and a longer one is split into
  //   consecutive records, each starting at the last point of the one before (a closed
  //   polyline, flags 1 for LWPOLYLINE, bit 1 for POLYLINE, runs on to vertex 0 again).
  //   The pieces have flags 0; a split spline's control definition stays with its
  //   first piece. Past the end of the input no piece after the first is made;
  // - an entity that finds its table full (the memory budget cut it, or the file grew
  //   since pass 1) is read into a spare record and left out;
  // - a coordinate whose code is never found stays 0.0;
  // - the further kinds (ELLIPSE, POINT, POLYLINE with VERTEX ... SEQEND) read only
  //   their own pairs, up to the next code-0 pair; the first of a code counts. A VERTEX
  //   outside a POLYLINE is passed over, a POLYLINE without SEQEND ends at the next
  //   entity that is no VERTEX, frame points of a spline-fit POLYLINE (VERTEX 70 bit 16)
  //   are left out. A 3-D POLYLINE (70 bit 8) is a polyline of its vertices' x and y;
  //   polygon and polyface meshes (70 bits 16, 64) become faces in the solids' table
  //   (see drawing/read/kinds/MeshFaces.h). An ELLIPSE or POLYLINE whose extrusion is -Z (drawn
  //   mirrored) is stored as seen from above: POLYLINE x and bulges negated, ELLIPSE parameters t
  //   -> 2 pi - t (start and end swapped).
  // - bulges (42) of LWPOLYLINE vertices and a SPLINE's 70, 71, 40, 41, 10/20 are taken
  //   from the pairs the seeks pass over and those up to the entity's next code-0 pair;
  //   the first 42 after a vertex's 10 is its bulge;
  // - with INSERT among the kinds: records between BLOCK and ENDBLK get space 1 (drawn
  //   only through references), and paper-space entities (67 = 1) space 2, the five
  //   kinds' 67 watched for as their bulges are; ATTRIB is read after an INSERT with
  //   66 = 1, up to SEQEND or the next entity that is no ATTRIB; references are resolved
  //   to blocks by name after the load. Without INSERT every space is 0 and no ATTRIB is
  //   read.
  void Read(std::string path);
  void Read(std::string path, DxfPairing pairing);
  // One table per kind from the counts as they stand, in the order lines, arcs, circles,
  // polylines, splines, ellipses, points, polylines2d, inserts, texts, hatches, solids,
  // leaders, within the memory budget;
  // releases the previous load's tables.
  void AllocateTables();
  // Room for this many more records past the counts of the lines, arcs, solids, texts
  // and references (the blocks the load makes for entities drawn from their own data,
  // drawing/pictures/); the counts stay. False when the memory budget (TableBudget, for
  // all tables together) or the system has no room (the tables stay as they were, some
  // grown).
  bool GrowTables(std::int32_t lines, std::int32_t arcs, std::int32_t solids, std::int32_t texts,
                  std::int32_t inserts);
  // Adds n to the skipped kind `name` of the load info (a new entry when it has none).
  void CountSkipped(const std::string& name, std::int64_t n);

  // All tables together, and the bulges and control points beside them, get at most
  // this many bytes; a table that does not fit is
  // made with as many records as fit. The default is half the memory the process may
  // use (physical memory, cut by resource and control-group limits). Negative: default.
  static void SetTableBudgetForTesting(std::int64_t bytes);
  // The same for a command that keeps to a memory limit of its own (the thumbnailer).
  static void SetTableBudget(std::int64_t bytes) { SetTableBudgetForTesting(bytes); }
  static std::int64_t TableBudget();
  // Called between the passes (after the tables are made), so tests can change the file.
  static void SetBetweenPassesHookForTesting(std::function<void()> hook);
  // Parallel reading: the threads a load uses (0: SKEMLIN_THREADS, or every processor),
  // and a chunk size that makes every load of more than one thread take the parallel
  // path, however small the file (0: the default, files of a few MB and more).
  static void SetReadThreadsForTesting(int threads);
  static void SetReadChunkBytesForTesting(std::int64_t bytes);
  // Whether the last Read filled its tables on several threads.
  bool LastReadParallel() const { return m_lastParallel; }
  // Of the last parallel Read: its parts, and how many of them pass 2 read again on one
  // thread (from the first whose reading was not the whole file's).
  std::size_t LastReadParts() const { return m_lastParts; }
  std::size_t LastReadPartsRedone() const { return m_lastRedone; }

  std::int32_t GetLineCount() const { return lineCount; }
  std::int32_t GetArcCount() const { return arcCount; }
  std::int32_t GetCircleCount() const { return circleCount; }
  std::int32_t GetPolylineCount() const { return polylineCount; }
  std::int32_t GetSplineCount() const { return splineCount; }

  const DxfLoadInfo& LoadInfo() const { return m_info; }

  // Called during Read with the bytes read so far over the bytes the load reads in all
  // (each pass reads the file once: twice its size, three times when reading by words
  // went out of step and the file is counted again by lines), every 4 MB and at the end
  // of each pass. Returning false cancels the load: Read then leaves the drawing empty
  // (no tables, all counts 0, opened 0) and Cancelled() true. Empty: none.
  void SetProgress(std::function<bool(std::int64_t bytesDone, std::int64_t bytesTotal)> cb) {
    m_progress = std::move(cb);
  }
  // The last Read was cancelled by the progress callback.
  bool Cancelled() const { return m_cancelled; }

  // Swaps the drawings: tables, counts, side tables, blocks, styles, arrowSize, load info,
  // table sizes, kinds, insUnits, fitted, opened and Cancelled(). The progress callback stays with
  // its object. A document can read into a fresh CDxf (copy theDrawing.kinds to it first) and swap
  // it in only when the load succeeded.
  void Swap(CDxf& other);

 private:
  DxfLoadInfo m_info;
  // Sizes of the current tables (the pass-1 counts, cut by the memory budget): pass 2
  // never fills a record at or past them, even when the file changed between passes.
  std::int64_t m_lineCap = 0, m_arcCap = 0, m_circleCap = 0, m_polylineCap = 0, m_splineCap = 0;
  std::int64_t m_ellipseCap = 0, m_pointCap = 0, m_polyline2dCap = 0;
  std::int64_t m_insertCap = 0, m_textCap = 0, m_hatchCap = 0, m_solidCap = 0, m_leaderCap = 0;
  // What the budget left after the tables, for bulges and control points.
  std::int64_t m_sideBudget = 0;
  bool m_cancelled = false;
  // The tables were made as raw memory, their records constructed in place (the
  // parallel reading), so they are released record by record.
  bool m_rawTables = false;
  bool m_lastParallel = false;
  std::size_t m_lastParts = 0, m_lastRedone = 0;
  std::function<bool(std::int64_t, std::int64_t)> m_progress;
  void MakeTables(bool raw);
  void ReleaseTables();
  void ZeroCounts();
  void ClearSideTables();
  void CancelRead();
};

extern CDxf theDrawing;
