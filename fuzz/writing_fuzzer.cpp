// libFuzzer entry point for writing amounts as format_currency() does, with
// a locale's prepared writers; the checks live in writing_paths.cpp.
#include <cstddef>
#include <cstdint>

#include "paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::writing_input(data, size);
  return 0;
}
