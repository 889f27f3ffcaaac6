/*
 * Runs counted pieces of work through a thread pool and checks that a call returns only after all
 * of them have run, for several thread counts and after a resize, an exception or a fork. Most
 * tests build a pool of their own; the fork test uses the process-wide instance and puts its
 * thread count back. Counters shared between pieces are atomic, because pieces may run at the same
 * time.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/ThreadPool.h"

TEST(ThreadPool, ThreadCountFollowsTheMachineAndTheEnvironment) {
  struct Case {
    const char* env;
    unsigned hardware;
    int want;
  };
  // With no setting the hardware count is used, held within 1 to 64. A setting of plain digits
  // above zero wins over the hardware, so "8" on 2 gives 8, and is capped at 64 however long it
  // is. Zero, a sign, a space or other characters make it fall back to the hardware count.
  const Case cases[] = {
      {nullptr, 15, 15}, {nullptr, 0, 1}, {nullptr, 200, 64}, {"1", 15, 1},
      {"8", 2, 8},       {"64", 4, 64},   {"65", 4, 64},      {"999999999999999999999", 4, 64},
      {"0", 6, 6},       {"-3", 6, 6},    {"x", 6, 6},        {"4x", 6, 6},
      {"", 6, 6},        {" 4", 6, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CThreadPool::ThreadCountFor(c.env, c.hardware), c.want)
        << (c.env ? c.env : "(unset)") << " on " << c.hardware;
}

TEST(ThreadPool, EveryPieceRunsOnceWhateverTheThreadCount) {
  for (int threads : {1, 2, 8}) {
    CThreadPool pool(threads);
    for (std::int64_t n : {0, 1, 7, 1000}) {
      // Atomics cannot be moved, so the vector gets its full size at once. One counter per piece
      // shows a piece run twice as well as one missed.
      std::vector<std::atomic<int>> runs(static_cast<std::size_t>(n));
      pool.ParallelFor(n, [&](std::int64_t i) { ++runs[static_cast<std::size_t>(i)]; });
      for (std::int64_t i = 0; i < n; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)], 1);
    }
  }
}

TEST(ThreadPool, OneThreadRunsEverythingOnTheCaller) {
  CThreadPool pool(1);
  const auto caller = std::this_thread::get_id();
  bool elsewhere = false;
  pool.ParallelFor(100, [&](std::int64_t) { elsewhere |= std::this_thread::get_id() != caller; });
  EXPECT_FALSE(elsewhere);
}

TEST(ThreadPool, RangesCoverTheTotalInOrder) {
  CThreadPool pool(8);
  for (std::int64_t total : {1, 5, 64, 1001}) {
    for (std::int64_t pieces : {1, 3, 64, 5000}) {
      // No range may be empty, so 5 items asked for in 64 pieces give 5 ranges. The vector has
      // just that many slots, one for each k, so pieces write without a lock.
      const std::int64_t used = std::min(pieces, total);
      std::vector<std::pair<std::int64_t, std::int64_t>> r(static_cast<std::size_t>(used));
      pool.ParallelRanges(total, pieces, [&](std::int64_t k, std::int64_t b, std::int64_t e) {
        r[static_cast<std::size_t>(k)] = {b, e};
      });
      std::int64_t at = 0;
      for (const auto& [b, e] : r) {
        // Each range must start where the last one ended, which rules out gaps and overlaps.
        EXPECT_EQ(b, at);
        EXPECT_GT(e, b);
        at = e;
      }
      EXPECT_EQ(at, total);
    }
  }
}

TEST(ThreadPool, NestedCallsAndExceptionsFinish) {
  CThreadPool pool(4);
  std::atomic<int> inner{0};
  // Outer pieces hold threads while they wait for inner calls. If waiting threads could not help
  // or be bypassed, four threads would be stuck with 8 outer pieces.
  pool.ParallelFor(8, [&](std::int64_t) { pool.ParallelFor(8, [&](std::int64_t) { ++inner; }); });
  EXPECT_EQ(inner, 64);
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.ParallelFor(50,
                                [&](std::int64_t i) {
                                  // Counted before the throw, so piece 3 is included in the 50: an
                                  // exception reaches the caller but does not cancel the other
                                  // pieces.
                                  ++ran;
                                  if (i == 3) throw std::runtime_error("piece 3");
                                }),
               std::runtime_error);
  EXPECT_EQ(ran, 50);
  // The pool still works after the exception, and after a change of size.
  pool.SetThreads(2);
  std::atomic<int> after{0};
  pool.ParallelFor(10, [&](std::int64_t) { ++after; });
  EXPECT_EQ(after, 10);
}

// Workers made after earlier calls (a change of size) wait for the next call: every call
// returns only once all its pieces have run.
TEST(ThreadPool, CallsAfterAResizeWaitForEveryPiece) {
  CThreadPool pool(2);
  for (int round = 0; round < 200; ++round) {
    // Cycles through 2 to 6 threads and then back to 2, so the pool both grows and shrinks.
    pool.SetThreads(2 + round % 5);
    for (int call = 0; call < 3; ++call) {
      std::atomic<int> done{0};
      pool.ParallelFor(32, [&](std::int64_t) {
        // Volatile keeps the compiler from removing the loop, so each piece lasts long enough for
        // a call that returns early to be noticed.
        volatile int spin = 0;
        for (int k = 0; k < 2000; ++k) spin = spin + k;
        ++done;
      });
      ASSERT_EQ(done, 32) << "round " << round;
    }
  }
}

// A child process made by fork() while the process's pool has workers: its parallel
// calls run on workers of its own instead of waiting for the parent's.
TEST(ThreadPool, AForkedChildRunsItsOwnCalls) {
  CThreadPool& pool = CThreadPool::Instance();
  const int before = pool.Threads();
  pool.SetThreads(4);
  std::atomic<int> parent{0};
  pool.ParallelFor(64, [&](std::int64_t) { ++parent; });  // the workers are up
  ASSERT_EQ(parent, 64);
  // Only the calling thread exists in the child; the pool object is copied, but its worker threads
  // are not.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    alarm(20);  // a hang ends the child instead of the test run
    std::atomic<int> runs{0};
    for (int call = 0; call < 20; ++call) pool.ParallelFor(64, [&](std::int64_t) { ++runs; });
    // Leaves without running exit handlers or the rest of the test program; the exit status
    // carries the result to the parent.
    _exit(runs == 20 * 64 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by the alarm was killed by a signal, so WIFEXITED is false and the test fails.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  pool.ParallelFor(64, [&](std::int64_t) { ++parent; });
  EXPECT_EQ(parent, 128);
  pool.SetThreads(before);
}
