// libFuzzer entry point for tavix::amount_writer with arbitrary notations and
// its round trip through tavix::read_amount; the checks live in
// notation_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::notation_input(data, size);
  return 0;
}
