#include "tools/ThumbnailLimits.h"

#include <sys/resource.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "drawing/Dxf.h"

int ThumbnailMilliseconds() {
  const char* env = std::getenv("SKEMLIN_THUMBNAIL_MS");
  if (env == nullptr) return kThumbnailMilliseconds;
  int ms = 0;
  const char* end = env + std::strlen(env);
  const auto [p, ec] = std::from_chars(env, end, ms);
  if (ec != std::errc() || p != end || ms < 1 || ms > kThumbnailMilliseconds)
    return kThumbnailMilliseconds;
  return ms;
}

void ApplyThumbnailMemoryLimit() {
  // Half for the tables, as the reader takes by default under such a limit; the rest
  // is the paint's, the fonts' and the program's own.
  CDxf::SetTableBudget(kThumbnailMemory / 2);
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reserves terabytes of shadow address space: a limit on the
  // address space would stop it, so its builds keep the table budget alone.
  return;
#endif
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) != 0) return;
  const rlim_t want = static_cast<rlim_t>(kThumbnailMemory);
  if (lim.rlim_cur != RLIM_INFINITY && lim.rlim_cur <= want) return;
  lim.rlim_cur = want;
  setrlimit(RLIMIT_AS, &lim);
}
