/*
 * Walks the code points upward from U+0080, keeping ICU's decimal digits of value 0, hence the
 * ascending order.
 */
#include "icu/character_data.h"

#include <unicode/uchar.h>

namespace tavix_icu {

std::vector<char32_t> decimal_digit_zeros() {
  std::vector<char32_t> zeros;
  for (UChar32 code = 0x80; code <= 0x10FFFF; ++code) {
    if (u_charType(code) == U_DECIMAL_DIGIT_NUMBER && u_charDigitValue(code) == 0) {
      zeros.push_back(static_cast<char32_t>(code));
    }
  }
  return zeros;
}

}  // namespace tavix_icu
