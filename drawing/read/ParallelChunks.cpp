/*
 * Picks how many threads a load may use and hands numbered tasks out to that many workers. The
 * workers draw indexes from one shared counter, so a slow task delays only its own worker. The
 * calling thread sleeps and polls until the last worker has reported, then joins them and passes
 * on the first exception caught.
 */
#include "drawing/read/ParallelChunks.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

int s_threadsOverride = 0;

int DefaultThreads() {
  if (const char* env = std::getenv("SKEMLIN_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    // The whole string must be a number of at least 1: "300" gives 256, while "8x" or "0" falls
    // through to the processor count.
    if (end != env && *end == '\0' && n >= 1) return static_cast<int>(std::min<long>(n, 256));
  }
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n >= 1) return n;
  }
  const unsigned hw = std::thread::hardware_concurrency();
  return hw >= 1 ? static_cast<int>(hw) : 1;
}

// Under a limit of the address space every thread's stack and malloc arena (tens of MB
// of addresses each) would eat into what the memory budget promised the tables.
bool AddressSpaceLimited() {
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit rl;
    if (getrlimit(resource, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY) return true;
  }
  return false;
}

}  // namespace

int DxfReadThreads() {
  // The override wins even under an address space limit. The default is worked out once per
  // process, but the limit is looked up at each call.
  if (s_threadsOverride > 0) return s_threadsOverride;
  static const int threads = DefaultThreads();
  return AddressSpaceLimited() ? 1 : threads;
}

void DxfSetReadThreadsForTesting(int threads) { s_threadsOverride = std::max(threads, 0); }

void DxfRunParallel(int threads, std::size_t n, const std::function<void(std::size_t)>& task,
                    const std::function<void()>& poll) {
  if (n == 0) return;
  const std::size_t workers =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), n);
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable allDone;
  std::size_t finished = 0;
  std::exception_ptr error;
  auto work = [&] {
    for (;;) {
      // Relaxed order is enough, since the counter only has to give each index out once; results
      // reach the caller through the mutex and the joins.
      const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
      if (i >= n) break;
      try {
        task(i);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex);
        // A failed task does not stop the others: the worker goes on to the next index.
        if (!error) error = std::current_exception();
      }
    }
    const std::lock_guard<std::mutex> lock(mutex);
    ++finished;
    allDone.notify_one();
  };
  std::vector<std::thread> pool;
  pool.reserve(workers);
  try {
    for (std::size_t t = 0; t < workers; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: the ones made, and this one, do the work.
  }
  if (pool.empty()) {
    work();  // counts itself as the one worker
    if (error) std::rethrow_exception(error);
    return;
  }
  // May be below workers when thread creation failed, so the wait must count the threads really
  // started.
  const std::size_t started = pool.size();
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (finished < started) {
      allDone.wait_for(lock, std::chrono::milliseconds(5));
      if (poll && finished < started) {
        // Released during poll so that workers can record their end meanwhile.
        lock.unlock();
        poll();
        lock.lock();
      }
    }
  }
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}
