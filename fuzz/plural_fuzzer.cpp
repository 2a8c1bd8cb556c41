// libFuzzer entry point for the plural rules (reading a rules text,
// plural_operands_of, select); the checks live in plural_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::plural_input(data, size);
  return 0;
}
