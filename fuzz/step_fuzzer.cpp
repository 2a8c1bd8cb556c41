// libFuzzer entry point for rounding to a step (step_rounded_text and
// step_rounded_decimal); the checks live in step_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::step_input(data, size);
  return 0;
}
