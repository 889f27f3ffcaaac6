#pragma once
// Where to cut the entities of a scene into chunks so that every chunk costs about the
// same. The kinds differ a lot (a spline's curve costs twenty lines), and they come
// kind by kind, so chunks of equal counts leave most threads waiting for the last
// ones. Each build notes how long each chunk took; the next build of as many entities
// cuts the same cost into equal shares, the cost spread evenly within each old chunk.
// Only the speed depends on this: the chunks are merged in entity order whatever their
// bounds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace view_detail {

class CChunkBalance {
 public:
  // The bounds of the chunks of [0, n): increasing values from 0 to n, as many chunks as
  // `initial` gives, cut from the last build's times when it had n entities too, else
  // `initial` itself (the caller's estimate of equal work: initial.front() 0,
  // initial.back() n).
  const std::vector<std::int64_t>& Cut(std::int64_t n, const std::vector<std::int64_t>& initial) {
    const std::int64_t chunks = std::clamp<std::int64_t>(
        static_cast<std::int64_t>(initial.size()) - 1, 1, std::max<std::int64_t>(n, 1));
    std::vector<std::int64_t> edges(static_cast<std::size_t>(chunks) + 1, n);
    edges[0] = 0;
    double total = 0;
    for (const double t : m_took) total += t;
    if (n == m_n && !m_took.empty() && total > 0) {
      // Walk the old chunks, handing out total / chunks of cost to each new one.
      std::size_t old = 0;
      double before = 0;  // the cost of the old chunks before `old`
      for (std::int64_t k = 1; k < chunks; ++k) {
        const double want = total * static_cast<double>(k) / static_cast<double>(chunks);
        while (old + 1 < m_took.size() && before + m_took[old] < want) before += m_took[old++];
        const std::int64_t b = m_edges[old], e = m_edges[old + 1];
        const double share = m_took[old] > 0 ? (want - before) / m_took[old] : 0.0;
        std::int64_t at = b + static_cast<std::int64_t>(share * static_cast<double>(e - b));
        // Every chunk keeps at least one entity.
        at = std::clamp<std::int64_t>(at, edges[static_cast<std::size_t>(k) - 1] + 1,
                                      n - (chunks - k));
        edges[static_cast<std::size_t>(k)] = at;
      }
    } else if (static_cast<std::int64_t>(initial.size()) == chunks + 1 && initial.front() == 0 &&
               initial.back() == n) {
      edges = initial;
    } else {
      for (std::int64_t k = 1; k < chunks; ++k)
        edges[static_cast<std::size_t>(k)] = n / chunks * k + std::min(k, n % chunks);
    }
    m_n = n;
    m_edges = std::move(edges);
    m_took.assign(static_cast<std::size_t>(chunks), 0.0);
    return m_edges;
  }
  // The same with `chunks` chunks of equal counts as the estimate.
  const std::vector<std::int64_t>& Cut(std::int64_t n, std::int64_t chunks) {
    chunks = std::clamp<std::int64_t>(chunks, 1, std::max<std::int64_t>(n, 1));
    std::vector<std::int64_t> equal(static_cast<std::size_t>(chunks) + 1, n);
    equal[0] = 0;
    for (std::int64_t k = 1; k < chunks; ++k)
      equal[static_cast<std::size_t>(k)] = n / chunks * k + std::min(k, n % chunks);
    return Cut(n, equal);
  }
  // Chunk k of the last Cut took this long (any unit, the same for every chunk).
  void Took(std::int64_t k, double time) { m_took[static_cast<std::size_t>(k)] = time; }
  // The build did not finish: its times are not to be trusted.
  void Forget() { m_took.clear(); }

  static double Now() {
    return std::chrono::duration<double, std::micro>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

 private:
  std::int64_t m_n = -1;
  std::vector<std::int64_t> m_edges;
  std::vector<double> m_took;
};

}  // namespace view_detail
