#pragma once
// A mutator that knows DXF's shape: lines paired as (code, value), entities as the runs
// of pairs from one code-0 pair to the next. Half the time it leaves the input to
// libFuzzer's own byte mutations; otherwise it swaps, duplicates, deletes or copies a
// pair or a whole entity, gives a value an edge number, or gives a pair another code the
// reader knows. Codes and values stay on their lines, so the result is still pairs (the
// byte mutations are what break the pairing). The cross-over splices an entity of the
// other input into this one.
#include <cstddef>
#include <cstdint>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

// The mutation of the DXF text data[0, size) (room for maxSize bytes): libFuzzer's own
// or one to three DXF-aware changes.
std::size_t MutateDxf(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed);

// The cross-over: the first input with an entity of the second spliced in (0: none made).
std::size_t CrossOverDxf(const std::uint8_t* a, std::size_t aSize, const std::uint8_t* b,
                         std::size_t bSize, std::uint8_t* out, std::size_t maxSize, unsigned seed);

}  // namespace fuzz
