#include "engine/amount_parse.h"

#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace tavix {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

bool is_digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// Powers of ten that a double holds exactly.
constexpr double exact_powers_of_ten[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t max_exact_power = 22;
constexpr std::uint64_t max_exact_integer = std::uint64_t{1} << 53;
// 19 digits always fit in 64 bits.
constexpr int max_accumulated_digits = 19;

// from_chars leaves the value untouched when it is out of range; tell the
// overflow from the underflow by whether the integer digits are all zero.
double out_of_range_value(std::string_view digits) {
  for (const char byte : digits) {
    if (byte == '.') break;
    if (byte != '0') return DBL_MAX;
  }
  return 0.0;
}

// The general path, for digit runs that do not fit the exact one: rebuild the
// number as plain decimal text and let from_chars round it.
double read_long_digits(std::string_view text, std::size_t mark, std::string& scratch) {
  scratch.clear();
  for (std::size_t at = 0; at < text.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if (is_digit(byte)) {
      scratch.push_back(static_cast<char>(byte));
    } else if (at == mark) {
      scratch.push_back('.');
    }
  }
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(
      scratch.data(), scratch.data() + scratch.size(), read, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) read = out_of_range_value(scratch);
  return read;
}

}  // namespace

mark_set::mark_set(std::string_view marks) {
  for (const char byte : marks) member_[static_cast<unsigned char>(byte)] = true;
}

bool parse_amount(std::string_view text, const mark_set& marks,
                  std::string& scratch, double& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();

  // One pass over the bytes. The decimal point is the last mark byte that
  // touches a digit (so the full stop of "Rs." or "Fr." is ignored); since it
  // is known only at the end, the digit count at each candidate is kept and
  // the fraction digits are those counted after the last one.
  bool minus = false;
  bool opening = false;
  std::size_t mark = none;
  std::size_t last_digit = none;
  std::size_t last_closing = none;
  // The digits are also gathered into a 64-bit integer, so that the common
  // short amount needs no copy and no general decimal reader.
  std::uint64_t mantissa = 0;
  int significant_digits = 0;
  std::size_t digits_seen = 0;
  std::size_t digits_before_mark = 0;
  for (std::size_t at = 0; at < size; ++at) {
    const unsigned char byte = bytes[at];
    if (is_digit(byte)) {
      if (significant_digits > 0 || byte != '0') {
        if (++significant_digits <= max_accumulated_digits) {
          mantissa = mantissa * 10 + (byte - '0');
        }
      }
      ++digits_seen;
      last_digit = at;
    } else if (marks.contains(byte)) {
      // A mark byte is never a sign or a bracket, wherever it stands.
      if ((last_digit != none && last_digit + 1 == at) ||
          (at + 1 < size && is_digit(bytes[at + 1]))) {
        mark = at;
        digits_before_mark = digits_seen;
      }
    } else if (byte == '-' || byte == '(') {
      if (last_digit == none) (byte == '-' ? minus : opening) = true;
    } else if (byte == ')') {
      last_closing = at;
    }
  }
  if (last_digit == none) return false;

  const std::size_t fraction_digits = mark == none ? 0 : digits_seen - digits_before_mark;
  double read = 0.0;
  if (significant_digits <= max_accumulated_digits && mantissa <= max_exact_integer &&
      fraction_digits <= max_exact_power) {
    // Both operands are exact, so the one rounding of the division is the
    // correct rounding of the decimal value.
    read = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
  } else {
    read = read_long_digits(text, mark, scratch);
  }

  const bool bracketed =
      opening && last_closing != none && last_closing > last_digit;
  value = (minus || bracketed) && read != 0.0 ? -read : read;
  return true;
}

}  // namespace tavix
