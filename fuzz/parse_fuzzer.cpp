// libFuzzer entry point for tavix::parse_amount; the checks live in
// parse_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::parse_input(data, size);
  return 0;
}
