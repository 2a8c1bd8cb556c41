#include "engine/decimal_value.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace tavix::parse_detail {

namespace {

// from_chars leaves the value untouched when it is out of range; tell the
// overflow from the underflow by whether the integer digits are all zero.
double out_of_range_value(std::string_view digits, bool characters) {
  for (const char byte : digits) {
    if (byte == '.') break;
    if (byte != '0') return characters ? HUGE_VAL : DBL_MAX;
  }
  return 0.0;
}

}  // namespace

double fixed_decimal_value(std::string_view digits, bool characters) {
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(
      digits.data(), digits.data() + digits.size(), read, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    read = out_of_range_value(digits, characters);
  }
  return read;
}

double exponent_decimal_value(std::string& digits, std::size_t integer_digits,
                              std::size_t first_significant, std::int64_t exponent) {
  // The power of ten of the first significant digit, less one: 0 for
  // "1.5e0", 2 for "123", -1 for "0.5". Far beyond the range of a double,
  // the answer is known without from_chars.
  const std::int64_t order = static_cast<std::int64_t>(integer_digits) -
                             static_cast<std::int64_t>(first_significant) - 1 + exponent;
  if (order > 400) return HUGE_VAL;
  if (order < -400) return 0.0;
  digits.push_back('e');
  char exponent_text[24];
  const std::to_chars_result written =
      std::to_chars(exponent_text, exponent_text + sizeof exponent_text, exponent);
  digits.append(exponent_text, written.ptr);
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(
      digits.data(), digits.data() + digits.size(), read, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) read = order > 0 ? HUGE_VAL : 0.0;
  return read;
}

}  // namespace tavix::parse_detail
