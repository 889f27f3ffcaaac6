#pragma once
// A small fan-out of the reader's work over threads: the tasks of one step (a part of
// the file each) are taken in order by up to N threads, while the calling thread waits
// and polls (it reports progress and may ask the tasks to stop). Threads are made for
// the step and joined at its end.
#include <cstddef>
#include <cstdint>
#include <functional>

// The threads a load may use: SKEMLIN_THREADS=N when set (1 keeps the one-thread
// reading), otherwise the processors the process may run on; one under a limit of the
// address space (RLIMIT_AS, RLIMIT_DATA). A test may set it.
int DxfReadThreads();
void DxfSetReadThreadsForTesting(int threads);  // 0: back to the default

// Runs task(i) for every i in [0, n) on up to `threads` threads. poll (may be empty) is
// called on the calling thread every few milliseconds until all tasks are done. An
// exception of a task is thrown again here, after every thread has ended.
void DxfRunParallel(int threads, std::size_t n, const std::function<void(std::size_t)>& task,
                    const std::function<void()>& poll);
