#pragma once
// Pass 2's writer of points into records: the points of one entity go into its record
// and, past the record's capacity, into the records after it in the table (see
// Pieces.h). Pieces that find the table full are left out.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <vector>

#include "drawing/PolyLine.h"
#include "drawing/Spline.h"
#include "drawing/kinds/Polyline2D.h"
#include "drawing/read/PointPools.h"

// How a record holds its points.
template <class T>
struct DxfPointsOf;
template <>
struct DxfPointsOf<CPolyLine> {
  static constexpr std::int32_t kCap = CPolyLine::kMaxVertices;
  static std::int32_t& Count(CPolyLine& r) { return r.vertexCount; }
  static double* X(CPolyLine& r) { return r.vx; }
  static double* Y(CPolyLine& r) { return r.vy; }
  static void Point(CPolyLine& r, double* x, double* y) {
    r.vx = x;
    r.vy = y;
  }
  static void Unflag(CPolyLine& r) { r.flags = 0; }
};
template <>
struct DxfPointsOf<CPolyline2D> : DxfPointsOf<CPolyLine> {};
template <>
struct DxfPointsOf<CSpline> {
  static constexpr std::int32_t kCap = CSpline::kMaxFitPoints;
  static std::int32_t& Count(CSpline& r) { return r.fitCount; }
  static double* X(CSpline& r) { return r.fitX; }
  static double* Y(CSpline& r) { return r.fitY; }
  static void Point(CSpline& r, double* x, double* y) {
    r.fitX = x;
    r.fitY = y;
  }
  static void Unflag(CSpline&) {}
};

// One table being filled: records below *count are filled, none at or past size is.
template <class T>
struct DxfTableFill {
  T* recs = nullptr;
  std::int32_t* count = nullptr;
  std::int64_t size = 0;
  // The memory budget cut this table: pass 1's count already says records are missing.
  bool cut = false;
  // Pieces after an entity's first that found the table full (counted only when the
  // table was not cut: they are then records that pass 1 did not foresee).
  std::int64_t extraLeftOut = 0;
  std::optional<T> spare;
  // Reading a part of the file into its own stretch of the table: the records are raw
  // memory until taken, and are made here, by the thread that fills them.
  bool construct = false;
  // A record was wanted and none was left (a part that needs more than its stretch), or
  // an entity pass 1 did not see there.
  bool full = false;
  // Of the tables whose records hold points: the pool and the next entity's share, and
  // the entities whose points did not fit their share (the rest cut).
  DxfPoolView pool;
  std::size_t nextShare = 0;
  std::int64_t pointsCut = 0;

  // The share of the entity whose "0" pair is at `at`: its first slot and how many it
  // has (0 when pass 1 did not see it, so the file changed or a part read past its end).
  void TakeShare(std::int64_t at, std::int64_t* first, std::int64_t* slots) {
    while (nextShare < pool.to && pool.at[nextShare] < at) ++nextShare;
    *first = 0;
    *slots = 0;
    if (nextShare >= pool.to || pool.at[nextShare] != at) {
      full = true;
      return;
    }
    *first = pool.begin[nextShare];
    const std::int64_t end = std::min(pool.begin[nextShare + 1], pool.size);
    *slots = std::max<std::int64_t>(0, end - *first);
    ++nextShare;
  }

  T& Take() {
    T* r = &recs[(*count)++];
    if (construct) r = new (r) T;
    return *r;
  }

  // The record for the next entity: the next one of the table, or, once the table is
  // full (the budget cut it, or the file grew since pass 1), a spare record that is
  // thrown away; the entity is still read, so the pairs after it are taken as they
  // would be with room for it. *index is the record's index, -1 for the spare.
  T& First(std::int32_t* index) {
    if (*count < size) {
      *index = *count;
      return Take();
    }
    full = true;
    *index = -1;
    return spare.emplace();
  }
};

template <class T>
class CDxfPieceWriter {
  using Of = DxfPointsOf<T>;

 public:
  struct Piece {
    std::int32_t index;  // in the table
    std::int64_t start;  // the run's index of its first point
    std::int32_t length;
  };

  // first: the entity's record (its layer and flags already read), index as First gave;
  // at: where the entity's "0" pair begins, which finds its share of the pool.
  void Begin(DxfTableFill<T>& table, T& first, std::int32_t index, std::int64_t at) {
    m_table = &table;
    m_first = &first;
    m_rec = &first;
    m_pieces.clear();
    if (index >= 0) m_pieces.push_back({index, 0, 0});
    m_kept = m_firstKept = index >= 0;
    m_slot = 0;
    m_points = 0;
    m_pieceCount = 1;
    m_pieceBase = 0;
    m_shareCut = false;
    if (index >= 0) {
      if (table.pool.fixed) {
        m_shareFirst = 0;
        m_shareSlots = std::numeric_limits<std::int64_t>::max();
      } else {
        table.TakeShare(at, &m_shareFirst, &m_shareSlots);
      }
      PointInto(first, index);
    } else {
      // The spare of a full table reads its first piece into room of its own.
      if (m_spareX.empty()) {
        m_spareX.resize(static_cast<std::size_t>(Of::kCap));
        m_spareY.resize(static_cast<std::size_t>(Of::kCap));
      }
      Of::Point(first, m_spareX.data(), m_spareY.data());
    }
  }

  void Add(double x, double y) {
    if (m_points == 0) {
      m_x0 = x;
      m_y0 = y;
    }
    if (m_slot == Of::kCap) NextPiece();
    if (m_rec && m_kept && m_pieceBase + m_slot >= m_shareSlots) CutShare();
    if (m_rec) {
      Of::X(*m_rec)[m_slot] = x;
      Of::Y(*m_rec)[m_slot] = y;
    }
    ++m_slot;
    m_lastX = x;
    m_lastY = y;
    ++m_points;
  }

  // The entity's points are all added. A closed run longer than a record returns to its
  // first point; pieces of a split run have flags 0.
  void Finish(bool closed) {
    const std::int64_t points = m_points;
    if (closed && points > Of::kCap) {
      Add(m_x0, m_y0);
      m_points = points;  // the return is no point of the entity
    }
    Close();
    if (m_pieceCount > 1) {
      Of::Unflag(*m_first);
      for (const Piece& p : m_pieces) Of::Unflag(m_table->recs[p.index]);
    }
  }

  // The pieces kept in the table, in order (none when the first record was the spare).
  const std::vector<Piece>& Kept() const { return m_pieces; }
  std::int64_t PieceCount() const { return m_pieceCount; }
  std::size_t TableSize() const { return static_cast<std::size_t>(m_table->size); }
  // Points added so far (the return of a closed run not counted).
  std::int64_t Points() const { return m_points; }
  // The point last added lies in a kept record.
  bool LastKept() const { return m_rec != nullptr && m_kept; }

 private:
  void Close() {
    if (m_rec) Of::Count(*m_rec) = m_slot;
    if (m_kept && !m_pieces.empty()) m_pieces.back().length = m_slot;
  }

  // The record's slots in the pool: its entity's share, piece after piece.
  void PointInto(T& r, std::int32_t index) {
    const DxfPoolView& pool = m_table->pool;
    if (pool.fixed) {
      const std::int64_t first = std::int64_t{index} * Of::kCap;
      Of::Point(r, pool.x + first, pool.y + first);
    } else if (m_shareSlots > m_pieceBase) {
      Of::Point(r, m_table->pool.x + m_shareFirst + m_pieceBase,
                m_table->pool.y + m_shareFirst + m_pieceBase);
    }
  }

  // The entity's points outgrew its share (its count or points found elsewhere): the
  // record keeps what fits, and the pieces after it are left out.
  void CutShare() {
    Close();
    m_rec = nullptr;
    m_kept = false;
    if (!m_shareCut) ++m_table->pointsCut;
    m_shareCut = true;
  }

  void NextPiece() {
    Close();
    ++m_pieceCount;
    DxfTableFill<T>& t = *m_table;
    // A piece needs the point it repeats and at least one more.
    const bool room = m_pieceBase + Of::kCap + 1 < m_shareSlots;
    if (m_kept && !room) {
      // Past the share: left out as a piece that finds the table full is.
      m_rec = nullptr;
      m_kept = false;
      if (m_firstKept && !t.cut) ++t.extraLeftOut;
    } else if (m_kept && *t.count < t.size) {
      const std::int32_t index = *m_table->count;
      m_rec = &m_table->Take();
      m_rec->layer = m_first->layer;
      m_pieceBase += Of::kCap;
      PointInto(*m_rec, index);
      m_rec->entityStyle = m_first->entityStyle;
      m_pieces.push_back({index, m_points - 1, 0});
    } else {
      if (m_kept) t.full = true;
      if (m_firstKept && !t.cut) ++m_table->extraLeftOut;
      m_rec = nullptr;
      m_kept = false;  // once a piece is left out, the ones after it are too
    }
    if (m_rec) {
      Of::X(*m_rec)[0] = m_lastX;
      Of::Y(*m_rec)[0] = m_lastY;
    }
    m_slot = 1;
  }

  DxfTableFill<T>* m_table = nullptr;
  T* m_first = nullptr;
  T* m_rec = nullptr;        // the record of the current piece, null when left out
  bool m_kept = false;       // the current piece has a record in the table
  bool m_firstKept = false;  // the entity's first piece has
  std::vector<Piece> m_pieces;
  std::int32_t m_slot = 0;
  std::int64_t m_points = 0;
  std::int64_t m_shareFirst = 0, m_shareSlots = 0;  // the entity's share of the pool
  std::int64_t m_pieceBase = 0;                     // the current piece's first slot in it
  bool m_shareCut = false;
  std::vector<double> m_spareX, m_spareY;
  std::int64_t m_pieceCount = 1;
  double m_x0 = 0.0, m_y0 = 0.0, m_lastX = 0.0, m_lastY = 0.0;
};
