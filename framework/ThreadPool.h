#pragma once
// One pool of worker threads for the whole process: the paint's scene building and the
// raster tiles run on it. Work is cut into numbered pieces that the threads take in any
// order; callers write each piece's result to its own slot and merge the slots in index
// order, so nothing a caller produces depends on the thread count.
//
// The thread count follows the machine (its hardware concurrency, 1 to 64); the
// environment variable SKEMLIN_THREADS=N (1 to 64) overrides it, and 1 runs every piece
// on the calling thread. The workers start at the first parallel call; a child process
// made by fork() starts its own.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CThreadPool {
 public:
  static constexpr int kMaxThreads = 64;

  // The process's pool.
  static CThreadPool& Instance();

  // The thread count from SKEMLIN_THREADS (null: unset) and the machine's concurrency
  // (0: unknown). A value that is not a whole number from 1 up is ignored; larger
  // values than kMaxThreads give kMaxThreads.
  static int ThreadCountFor(const char* env, unsigned hardware);

  explicit CThreadPool(int threads);
  ~CThreadPool();
  CThreadPool(const CThreadPool&) = delete;
  CThreadPool& operator=(const CThreadPool&) = delete;

  // Threads that work on a parallel call, the calling one included.
  int Threads() const { return m_threads; }
  // Changes the thread count (tests compare 1, 2 and 8 threads); waits for running work.
  void SetThreads(int threads);

  // Calls fn(i) once for every i in [0, n), on up to Threads() threads, and returns when
  // all are done. A call from inside a piece (or while another thread's call runs) runs
  // its pieces on the calling thread. The first exception a piece throws is rethrown
  // here after the others have finished.
  void ParallelFor(std::int64_t n, const std::function<void(std::int64_t)>& fn);

  // [0, total) cut into `pieces` consecutive ranges of nearly equal length (at most
  // total of them); fn(piece, begin, end) for each, in parallel.
  void ParallelRanges(std::int64_t total, std::int64_t pieces,
                      const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& fn);

 private:
  void Start();
  void Stop();
  // Around fork() (the process's pool only): no call runs and no lock is held while the
  // process is copied; the child forgets the workers it did not inherit.
  void BeforeFork();
  void AfterForkInParent();
  void AfterForkInChild();
  void Worker(std::uint64_t seen);  // seen: the last call it need not take
  void RunPieces();

  int m_threads;
  std::mutex m_callMutex;  // one parallel call at a time
  std::mutex m_mutex;
  // Held by pointer: a child process made by fork() takes new ones.
  std::unique_ptr<std::condition_variable> m_wake = std::make_unique<std::condition_variable>();
  std::unique_ptr<std::condition_variable> m_done = std::make_unique<std::condition_variable>();
  std::vector<std::thread> m_workers;
  bool m_stop = false;
  std::uint64_t m_generation = 0;  // a new call for the workers
  int m_finished = 0;              // workers through the current call
  const std::function<void(std::int64_t)>* m_fn = nullptr;
  std::int64_t m_count = 0;
  std::atomic<std::int64_t> m_next{0};  // the next piece to take
  std::exception_ptr m_error;
};
