// libFuzzer entry point for tavix::read_amount on UTF-8 text with marks and
// minus signs of any script; the checks live in read_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::read_input(data, size);
  return 0;
}
