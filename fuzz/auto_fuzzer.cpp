// libFuzzer entry point for the decision of decimal_mark = "auto" on
// strings built from the pieces of money columns; the checks live in
// auto_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::auto_input(data, size);
  return 0;
}
