#include "framework/raster/Fill.h"

#include <algorithm>

namespace raster {

void CFillEdges::AddEdge(i64 x0, i64 y0, i64 x1, i64 y1, i64 w, i64 h) {
  if (y0 == y1) return;  // crosses no row
  int dir = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    dir = -1;
  }
  // Rows of the image it never crosses, or crossings right of every column: no pixel's
  // count changes.
  if (y1 <= 0 || y0 >= h || std::min(x0, x1) >= w) return;
  m_edges.push_back(Edge{x0, y0, x1, y1, dir});
}

template <class At>
void CFillEdges::AddRingOf(const At& at, std::int64_t n, i64 dx, i64 dy, i64 w, i64 h) {
  if (n < 2) return;
  for (std::int64_t k = 0; k < n; ++k) {
    const std::int64_t j = k + 1 == n ? 0 : k + 1;
    const CPoint a = at(k), b = at(j);
    AddEdge(i64{a.x} - dx, i64{a.y} - dy, i64{b.x} - dx, i64{b.y} - dy, w, h);
  }
}

void CFillEdges::AddRing(const std::int32_t* xy, std::int64_t n, i64 dx, i64 dy, i64 w, i64 h) {
  AddRingOf([xy](std::int64_t k) { return CPoint(xy[2 * k], xy[2 * k + 1]); }, n, dx, dy, w, h);
}

void CFillEdges::AddRing(const CPoint* pts, std::int64_t n, i64 dx, i64 dy, i64 w, i64 h) {
  AddRingOf([pts](std::int64_t k) { return pts[k]; }, n, dx, dy, w, h);
}

void CFillEdges::Draw(const Surface& s, bool winding, std::uint32_t c) {
  if (m_edges.empty() || s.w <= 0 || s.h <= 0) return;
  auto startRow = [](const Edge& e) { return std::max<i64>(e.y0, 0); };
  std::sort(m_edges.begin(), m_edges.end(),
            [&](const Edge& a, const Edge& b) { return startRow(a) < startRow(b); });
  m_active.clear();
  std::size_t next = 0;
  i64 y = startRow(m_edges[0]);
  while (y < s.h && (next < m_edges.size() || !m_active.empty())) {
    if (m_active.empty()) y = std::max(y, startRow(m_edges[next]));
    if (y >= s.h) break;
    // The edges that start crossing at this row. Where an edge meets the centre line
    // of row y, x = x0 + (y + 0.5 - y0) dx / dy; its first pixel at or right of the
    // crossing has the centre x' + 0.5 >= x: x' = ceil(A / B) with
    // A = 2 x0 dy + (2 y + 1 - 2 y0) dx - dy and B = 2 dy, and A grows by 2 dx a row.
    for (; next < m_edges.size() && startRow(m_edges[next]) == y; ++next) {
      const Edge& e = m_edges[next];
      const i64 ddx = e.x1 - e.x0, ddy = e.y1 - e.y0;
      const i128 a = i128{2} * e.x0 * ddy + i128{2 * y + 1 - 2 * e.y0} * ddx - ddy;
      const i64 b = 2 * ddy;
      i128 q = a / b, r = a % b;
      if (r < 0) {
        q -= 1;
        r += b;
      }
      i64 sq = (2 * ddx) / b, sr = (2 * ddx) % b;
      if (sr < 0) {
        sq -= 1;
        sr += b;
      }
      m_active.push_back(
          Active{static_cast<i64>(q), static_cast<i64>(r), sq, sr, b, std::min(e.y1, s.h), e.dir});
    }
    m_cross.clear();
    for (const Active& a : m_active) {
      const i64 v = a.q + (a.r != 0 ? 1 : 0);
      if (v < s.w) m_cross.emplace_back(std::max<i64>(v, 0), a.dir);
    }
    std::sort(m_cross.begin(), m_cross.end(),
              [](const auto& p, const auto& q) { return p.first < q.first; });
    // Pixel x counts the crossings whose first pixel is at or left of it.
    i64 from = 0, count = 0;
    auto inside = [winding](i64 n) { return winding ? n != 0 : (n & 1) != 0; };
    for (const auto& [v, dir] : m_cross) {
      if (v > from && inside(count)) Span(s, y, from, v - 1, c);
      from = v;
      count += dir;
    }
    if (from < s.w && inside(count)) Span(s, y, from, s.w - 1, c);
    // On to the next row: edges that end leave, the others step.
    ++y;
    std::size_t kept = 0;
    for (Active& a : m_active) {
      if (a.yEnd <= y) continue;
      a.q += a.stepQ;
      a.r += a.stepR;
      if (a.r >= a.den) {
        a.r -= a.den;
        a.q += 1;
      }
      m_active[kept++] = a;
    }
    m_active.resize(kept);
  }
  m_edges.clear();
  m_active.clear();
}

CFillEdges& ThreadFillEdges() {
  static thread_local CFillEdges edges;
  return edges;
}

void DrawFillWords(const Surface& s, i64 x0, i64 y0, const std::uint32_t* words, std::uint32_t c) {
  const bool winding = words[0] == 2;
  const std::uint32_t n = words[1];
  const std::uint32_t* counts = words + 2;
  const auto* xy = reinterpret_cast<const std::int32_t*>(counts + n);
  CFillEdges& edges = ThreadFillEdges();
  edges.Clear();
  for (std::uint32_t k = 0; k < n; ++k) {
    edges.AddRing(xy, counts[k], x0, y0, s.w, s.h);
    xy += 2 * std::size_t{counts[k]};
  }
  edges.Draw(s, winding, c);
}

}  // namespace raster
