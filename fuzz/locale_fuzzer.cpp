// libFuzzer entry point for arbitrary locale ids through everything that
// takes a locale; the checks live in locale_paths.cpp.
#include <cstddef>
#include <cstdint>

#include "paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::locale_input(data, size);
  return 0;
}
