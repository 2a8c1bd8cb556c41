// libFuzzer entry point for tavix::format_amount; the checks live in
// format_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::format_input(data, size);
  return 0;
}
