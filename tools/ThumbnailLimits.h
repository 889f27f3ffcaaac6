#pragma once
// The bounds the thumbnailer keeps to, whatever the file: a file manager runs it
// unattended on every drawing it lists.
#include <cstdint>

constexpr int kThumbnailMaxSize = 4096;           // pixels on the longer side
constexpr int kThumbnailMilliseconds = 5000;      // the watchdog
constexpr std::int64_t kThumbnailMemory = 200LL << 20;  // address space of the command
constexpr int kThumbnailTimedOut = 3;             // the exit code when the watchdog fires

// The watchdog's time in milliseconds: kThumbnailMilliseconds, or less where
// SKEMLIN_THUMBNAIL_MS asks for less (tests of the watchdog); never more.
int ThumbnailMilliseconds();
// Caps the address space at kThumbnailMemory (or lower where it is already lower) and
// the drawing's tables at half of it.
void ApplyThumbnailMemoryLimit();
