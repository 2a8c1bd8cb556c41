// libFuzzer entry point for sums and rounding of amounts as decimals
// (decimal_sum, round_decimal); the checks live in sum_properties.cpp.
#include <cstddef>
#include <cstdint>

#include "properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavix_fuzz::sum_input(data, size);
  return 0;
}
