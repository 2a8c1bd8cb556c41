// libFuzzer entry point for tavix::find_currency and the ranges cut by the
// currencies and words beside their ends; the checks live in
// currency_properties.cpp and range_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::currency_input(data, size);
  tavix_fuzz::range_input(data, size);
  return 0;
}
