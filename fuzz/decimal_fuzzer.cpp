// libFuzzer entry point for the exact decimal input (read_exact_decimal,
// integer_text) and shown_text; the checks live in decimal_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::decimal_input(data, size);
  return 0;
}
