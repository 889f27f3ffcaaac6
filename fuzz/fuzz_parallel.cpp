// libFuzzer target: the reading on several threads, in chunks of a few bytes, against the
// reading on one thread: records, spaces, blocks, styles and the load figures. The first
// byte picks the pairing, the threads and the chunk size; the rest is the file. Apart
// from fuzz_parser because it costs a few thread hand-overs and a scan per part.
#include <algorithm>
#include <cstdint>
#include <string>

#include "drawing/Dxf.h"
#include "fuzz/DxfMutator.h"
#include "fuzz/FuzzCommon.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  if (size == 0 || maxSize < 2) return LLVMFuzzerMutate(data, size, maxSize);
  if (seed % 16 == 0) data[0] = static_cast<std::uint8_t>(seed >> 8);
  return 1 + fuzz::MutateDxf(data + 1, size - 1, maxSize - 1, seed);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* a, std::size_t aSize,
                                                 const std::uint8_t* b, std::size_t bSize,
                                                 std::uint8_t* out, std::size_t maxSize,
                                                 unsigned seed) {
  if (aSize < 2 || bSize < 2 || maxSize < 2) return 0;
  out[0] = a[0];
  const std::size_t n =
      fuzz::CrossOverDxf(a + 1, aSize - 1, b + 1, bSize - 1, out + 1, maxSize - 1, seed);
  return n > 0 ? n + 1 : 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const DxfPairing pairing = data[0] % 3 == 0   ? DxfPairing::Tokens
                             : data[0] % 3 == 1 ? DxfPairing::Lines
                                                : DxfPairing::Auto;
  std::string path;
  if (!fuzz::WriteInput(data + 1, size - 1, &path)) return 0;

  static CDxf one, parallel;
  CDxf::SetReadThreadsForTesting(1);
  CDxf::SetReadChunkBytesForTesting(0);
  one.Reset();
  one.kinds = CDxfKinds::All();
  one.Read(path, pairing);

  // At most about 48 chunks an input: byte-sized chunks of a long input made thousands
  // of parts and slowed the target seventyfold.
  CDxf::SetReadThreadsForTesting(2 + data[0] / 3 % 3);
  CDxf::SetReadChunkBytesForTesting(
      std::max<std::int64_t>(1 + data[0] / 9 % 29, static_cast<std::int64_t>(size / 48)));
  parallel.Reset();
  parallel.kinds = CDxfKinds::All();
  parallel.Read(path, pairing);
  CDxf::SetReadThreadsForTesting(1);
  CDxf::SetReadChunkBytesForTesting(0);
  fuzz::Check(fuzz::SameAll(one, parallel),
              "the reading on several threads is the one-thread reading");

  // Empty tables in place of the loaded ones, so the mallocs and frees of one input
  // balance.
  one.Reset();
  one.AllocateTables();
  parallel.Reset();
  parallel.AllocateTables();
  return 0;
}
