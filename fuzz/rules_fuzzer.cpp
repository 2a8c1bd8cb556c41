// libFuzzer entry point for the notation rules (locale_notation_for,
// plain_notation_for) over synthetic locale descriptions and overrides; the
// checks live in rules_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::rules_input(data, size);
  return 0;
}
