#include "framework/ThreadPool.h"

#include <pthread.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {
// Set on the pool's workers and on a thread while it runs a call's pieces: a parallel
// call made from inside a piece runs inline instead of waiting for itself.
thread_local bool t_inPool = false;
}  // namespace

int CThreadPool::ThreadCountFor(const char* env, unsigned hardware) {
  int n = hardware == 0 ? 1 : static_cast<int>(std::min<unsigned>(hardware, kMaxThreads));
  if (env != nullptr && *env != '\0') {
    long long v = 0;
    const char* end = env + std::strlen(env);
    const auto r = std::from_chars(env, end, v);
    if (r.ec == std::errc() && r.ptr == end && v >= 1)
      n = static_cast<int>(std::min<long long>(v, kMaxThreads));
    if (r.ec == std::errc::result_out_of_range && *env != '-') n = kMaxThreads;
  }
  return n;
}

namespace {
// A process that forks (a test's watchdog, a helper run) keeps only the forking thread:
// the child's pool must not wait for workers it does not have, nor for a lock one of
// them held. The pool is quiet across the fork and the child starts workers of its own.
CThreadPool* g_forkingPool = nullptr;
// The parent's workers as the child sees them: threads that do not run there, kept (not
// destroyed, which would end the process) and never joined.
std::vector<std::thread>* g_orphans = nullptr;
// Likewise the condition variables the parent's workers waited on: their state counts
// waiters that the child does not have, so the child waits on new ones.
std::vector<std::condition_variable*>* g_orphanConditions = nullptr;
}  // namespace

void CThreadPool::BeforeFork() {
  m_callMutex.lock();
  m_mutex.lock();
}

void CThreadPool::AfterForkInParent() {
  m_mutex.unlock();
  m_callMutex.unlock();
}

void CThreadPool::AfterForkInChild() {
  if (!m_workers.empty()) {
    if (!g_orphans) g_orphans = new std::vector<std::thread>();
    for (std::thread& t : m_workers) g_orphans->push_back(std::move(t));
    m_workers.clear();
  }
  if (!g_orphanConditions) g_orphanConditions = new std::vector<std::condition_variable*>();
  g_orphanConditions->push_back(m_wake.release());
  g_orphanConditions->push_back(m_done.release());
  m_wake = std::make_unique<std::condition_variable>();
  m_done = std::make_unique<std::condition_variable>();
  m_mutex.unlock();
  m_callMutex.unlock();
}

CThreadPool& CThreadPool::Instance() {
  static CThreadPool pool(
      ThreadCountFor(std::getenv("SKEMLIN_THREADS"), std::thread::hardware_concurrency()));
  static const bool registered = [] {
    g_forkingPool = &pool;
    pthread_atfork([] { g_forkingPool->BeforeFork(); }, [] { g_forkingPool->AfterForkInParent(); },
                   [] { g_forkingPool->AfterForkInChild(); });
    return true;
  }();
  (void)registered;
  return pool;
}

CThreadPool::CThreadPool(int threads) : m_threads(std::clamp(threads, 1, kMaxThreads)) {}

CThreadPool::~CThreadPool() { Stop(); }

void CThreadPool::SetThreads(int threads) {
  std::lock_guard<std::mutex> call(m_callMutex);
  Stop();
  m_threads = std::clamp(threads, 1, kMaxThreads);
}

void CThreadPool::Start() {
  if (!m_workers.empty() || m_threads <= 1) return;
  m_stop = false;
  // A new worker waits for the next call, not for the one before it was made.
  const std::uint64_t generation = m_generation;
  for (int i = 1; i < m_threads; ++i) {
    try {
      m_workers.emplace_back([this, generation] { Worker(generation); });
    } catch (...) {
      break;  // fewer threads than asked: the calls still finish, on those there are
    }
  }
}

void CThreadPool::Stop() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_wake->notify_all();
  for (std::thread& t : m_workers) t.join();
  m_workers.clear();
  m_stop = false;
}

void CThreadPool::RunPieces() {
  const std::function<void(std::int64_t)>& fn = *m_fn;
  for (;;) {
    const std::int64_t i = m_next.fetch_add(1, std::memory_order_relaxed);
    if (i >= m_count) return;
    try {
      fn(i);
    } catch (...) {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_error) m_error = std::current_exception();
    }
  }
}

void CThreadPool::Worker(std::uint64_t seen) {
  t_inPool = true;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake->wait(lock, [&] { return m_stop || m_generation != seen; });
      if (m_stop) return;
      seen = m_generation;
    }
    RunPieces();
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      ++m_finished;
    }
    m_done->notify_one();
  }
}

void CThreadPool::ParallelFor(std::int64_t n, const std::function<void(std::int64_t)>& fn) {
  if (n <= 0) return;
  std::unique_lock<std::mutex> call(m_callMutex, std::defer_lock);
  if (n == 1 || m_threads <= 1 || t_inPool || !call.try_lock()) {
    for (std::int64_t i = 0; i < n; ++i) fn(i);
    return;
  }
  Start();
  if (m_workers.empty()) {
    for (std::int64_t i = 0; i < n; ++i) fn(i);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fn = &fn;
    m_count = n;
    m_next.store(0, std::memory_order_relaxed);
    m_finished = 0;
    m_error = nullptr;
    ++m_generation;
  }
  m_wake->notify_all();
  t_inPool = true;
  RunPieces();
  t_inPool = false;
  std::exception_ptr error;
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done->wait(lock, [&] { return m_finished == static_cast<int>(m_workers.size()); });
    m_fn = nullptr;
    error = m_error;
    m_error = nullptr;
  }
  if (error) std::rethrow_exception(error);
}

void CThreadPool::ParallelRanges(
    std::int64_t total, std::int64_t pieces,
    const std::function<void(std::int64_t, std::int64_t, std::int64_t)>& fn) {
  if (total <= 0) return;
  pieces = std::clamp<std::int64_t>(pieces, 1, total);
  ParallelFor(pieces, [&](std::int64_t k) {
    // The first total % pieces ranges are one longer than the others.
    const std::int64_t base = total / pieces, rem = total % pieces;
    const auto at = [&](std::int64_t j) { return j * base + std::min(j, rem); };
    fn(k, at(k), at(k + 1));
  });
}
