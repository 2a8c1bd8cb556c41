// libFuzzer entry point for tavix::decimal_text and the negative styles of
// tavix::format_amount; the checks live in render_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::render_input(data, size);
  return 0;
}
