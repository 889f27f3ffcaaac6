/*
 * Works out a default memory budget in bytes as half of the smallest limit found. Physical memory
 * is the starting point, or 1 GiB when sysconf cannot tell, and finite resource limits and the
 * tightest control-group limit can only lower it. A probe that fails drops out of the minimum, so
 * one missing file does not stop the others from counting.
 */
#include "drawing/read/TableBudget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A limit in bytes read from a control-group file, or -1.
std::int64_t ReadLimitFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "re");
  if (!f) return -1;
  long long v = -1;
  if (std::fscanf(f, "%lld", &v) != 1) v = -1;  // "max" means none
  std::fclose(f);
  // Zero and negative values turn into the same -1 as a missing file, so callers test one marker.
  return v > 0 ? v : -1;
}

// The memory limit of our control group (version 2 or version 1), or -1.
std::int64_t CgroupLimit() {
  std::int64_t best = -1;
  // Keeps the smallest positive limit; best is -1 until the first one comes.
  auto take = [&best](std::int64_t v) {
    if (v > 0 && (best < 0 || v < best)) best = v;
  };
  if (std::FILE* f = std::fopen("/proc/self/cgroup", "re")) {
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
      std::string s(line);
      while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
      // A version 2 line reads 0::/path, so 0::/app leads to /sys/fs/cgroup/app/memory.max.
      if (s.rfind("0::", 0) == 0) {
        take(ReadLimitFile("/sys/fs/cgroup" + s.substr(3) + "/memory.max"));
      } else if (const auto pos = s.find(":memory:"); pos != std::string::npos) {
        take(ReadLimitFile("/sys/fs/cgroup/memory" + s.substr(pos + 8) + "/memory.limit_in_bytes"));
      }
    }
    std::fclose(f);
  }
  // Inside a container the group's own files are mounted at the root.
  take(ReadLimitFile("/sys/fs/cgroup/memory.max"));
  take(ReadLimitFile("/sys/fs/cgroup/memory/memory.limit_in_bytes"));
  return best;
}

std::int64_t DefaultBudget() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  std::int64_t limit =
      (pages > 0 && pageSize > 0) ? std::int64_t{pages} * pageSize : std::int64_t{1} << 30;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit rl;
    if (getrlimit(resource, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
      limit = std::min<std::int64_t>(limit, static_cast<std::int64_t>(rl.rlim_cur));
  }
  if (const std::int64_t cg = CgroupLimit(); cg > 0) limit = std::min(limit, cg);
  // Example: 16 GiB of memory and a 4 GiB group limit give 2 GiB.
  return limit / 2;
}

}  // namespace

std::int64_t DxfDefaultTableBudget() { return DefaultBudget(); }
