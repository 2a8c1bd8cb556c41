#include "engine/amount_parse.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "engine/unicode_text.h"

namespace tavix {

namespace {

// Powers of ten that a double holds exactly.
constexpr double exact_powers_of_ten[] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::size_t max_exact_power = 22;
constexpr std::uint64_t max_exact_integer = std::uint64_t{1} << 53;
// 19 digits always fit in 64 bits.
constexpr int max_accumulated_digits = 19;

enum class kind { digit, mark, minus, opening, closing, invisible, other };

struct token {
  kind what;
  int digit;
};

// The next character of the text, what it means for an amount, and where
// the one after it starts. Reading bytes, only ASCII digits are digits and
// every byte stands alone; reading characters, the whole of Unicode is.
template <bool characters>
token next_token(const unsigned char* bytes, std::size_t size, std::size_t& at,
                 const mark_set& marks, const std::vector<char32_t>* minus_signs) {
  const unsigned char byte = bytes[at];
  if (byte < 0x80 || !characters) {
    ++at;
    if (byte >= '0' && byte <= '9') return {kind::digit, byte - '0'};
    // A mark is never a sign or a bracket, wherever it stands.
    if (marks.contains(byte)) return {kind::mark, 0};
    if (byte == '-') return {kind::minus, 0};
    if (byte == '(') return {kind::opening, 0};
    if (byte == ')') return {kind::closing, 0};
    return {kind::other, 0};
  }
  char32_t code = 0;
  at += decode_utf8(bytes, size, at, code);
  const int digit = digit_value(code);
  if (digit >= 0) return {kind::digit, digit};
  if (marks.contains_character(code)) return {kind::mark, 0};
  if (code == minus_sign ||
      std::find(minus_signs->begin(), minus_signs->end(), code) != minus_signs->end()) {
    return {kind::minus, 0};
  }
  if (is_direction_mark(code)) return {kind::invisible, 0};
  return {kind::other, 0};
}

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
template <bool characters>
double read_long_digits(const unsigned char* bytes, std::size_t size,
                        const mark_set& marks, const std::vector<char32_t>* minus_signs,
                        bool has_mark, std::size_t digits_before_mark,
                        std::string& scratch) {
  scratch.clear();
  std::size_t digits = 0;
  for (std::size_t at = 0; at < size;) {
    const token next = next_token<characters>(bytes, size, at, marks, minus_signs);
    if (next.what != kind::digit) continue;
    if (has_mark && digits == digits_before_mark) scratch.push_back('.');
    scratch.push_back(static_cast<char>('0' + next.digit));
    ++digits;
  }
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(
      scratch.data(), scratch.data() + scratch.size(), read, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) read = out_of_range_value(scratch);
  return read;
}

// One pass over the text. The decimal point is the last mark that touches a
// digit (so the full stop of "Rs." or "Fr." is ignored); since it is known
// only at the end, the digit count at each candidate is kept and the
// fraction digits are those counted after the last one.
template <bool characters>
bool scan_amount(std::string_view text, const mark_set& marks,
                 const std::vector<char32_t>* minus_signs, std::string& scratch,
                 double& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();

  bool minus = false;
  // Text in any script is read as people write it, which includes the
  // trailing minus of bank exports and of some locales ("\u20ac 5,00-").
  bool minus_after = false;
  bool opening = false;
  bool closed_after_digits = false;
  bool after_digit = false;
  // A mark that follows no digit counts if a digit follows it.
  bool mark_pending = false;
  std::size_t digits_at_pending = 0;
  bool has_mark = false;
  std::size_t digits_before_mark = 0;
  // The digits are also gathered into a 64-bit integer, so that the common
  // short amount needs no copy and no general decimal reader.
  std::uint64_t mantissa = 0;
  int significant_digits = 0;
  std::size_t digits_seen = 0;
  for (std::size_t at = 0; at < size;) {
    const token next = next_token<characters>(bytes, size, at, marks, minus_signs);
    switch (next.what) {
      case kind::digit:
        if (mark_pending) {
          has_mark = true;
          digits_before_mark = digits_at_pending;
          mark_pending = false;
        }
        if (significant_digits > 0 || next.digit != 0) {
          if (++significant_digits <= max_accumulated_digits) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(next.digit);
          }
        }
        ++digits_seen;
        after_digit = true;
        closed_after_digits = false;
        minus_after = false;
        continue;
      case kind::mark:
        if (after_digit) {
          has_mark = true;
          digits_before_mark = digits_seen;
        } else {
          mark_pending = true;
          digits_at_pending = digits_seen;
        }
        after_digit = false;
        continue;
      case kind::invisible:
        continue;
      case kind::minus:
        if (digits_seen == 0) {
          minus = true;
        } else if (characters) {
          minus_after = true;
        }
        break;
      case kind::opening:
        if (digits_seen == 0) opening = true;
        break;
      case kind::closing:
        if (digits_seen > 0) closed_after_digits = true;
        break;
      case kind::other:
        break;
    }
    after_digit = false;
    mark_pending = false;
  }
  if (digits_seen == 0) return false;

  const std::size_t fraction_digits = has_mark ? digits_seen - digits_before_mark : 0;
  double read = 0.0;
  if (significant_digits <= max_accumulated_digits && mantissa <= max_exact_integer &&
      fraction_digits <= max_exact_power) {
    // Both operands are exact, so the one rounding of the division is the
    // correct rounding of the decimal value.
    read = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
  } else {
    read = read_long_digits<characters>(bytes, size, marks, minus_signs, has_mark,
                                        digits_before_mark, scratch);
  }

  const bool bracketed = opening && closed_after_digits;
  value = (minus || minus_after || bracketed) && read != 0.0 ? -read : read;
  return true;
}

}  // namespace

mark_set::mark_set(std::string_view marks) {
  for (const char byte : marks) bytes_[static_cast<unsigned char>(byte)] = true;
}

mark_set mark_set::characters(std::string_view marks) {
  mark_set set;
  const auto* bytes = reinterpret_cast<const unsigned char*>(marks.data());
  for (std::size_t at = 0; at < marks.size();) {
    char32_t code = 0;
    const std::size_t length = decode_utf8(bytes, marks.size(), at, code);
    at += length;
    // A stray byte is no character, and must not match every other one.
    if (length == 1 && code == 0xFFFD) continue;
    if (code < 0x80) {
      set.bytes_[code] = true;
    } else {
      set.wide_.push_back(code);
    }
  }
  return set;
}

bool mark_set::contains_character(char32_t code) const {
  return std::find(wide_.begin(), wide_.end(), code) != wide_.end();
}

bool parse_amount(std::string_view text, const mark_set& marks, std::string& scratch,
                  double& value) {
  return scan_amount<false>(text, marks, nullptr, scratch, value);
}

bool read_amount(std::string_view text, const amount_reading& reading,
                 std::string& scratch, double& value) {
  return scan_amount<true>(text, reading.decimal_marks, &reading.minus_signs, scratch,
                           value);
}

}  // namespace tavix
