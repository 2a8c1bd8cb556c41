// libFuzzer entry point for tavix::fixed_text; the checks live in properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::fixed_input(data, size);
  return 0;
}
