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

// What a character means for an amount: a digit's value (0 to 9), or one
// of these.
enum : std::uint8_t {
  mark_token = 10,
  minus_token,
  opening_token,
  closing_token,
  invisible_token,
  other_token
};

// What a byte read alone means: every ASCII character, and every byte when
// the text is read as bytes.
inline std::uint8_t byte_meaning(unsigned char byte, const mark_set& marks) {
  if (byte >= '0' && byte <= '9') return static_cast<std::uint8_t>(byte - '0');
  // A mark is never a sign or a bracket, wherever it stands.
  if (marks.contains(byte)) return mark_token;
  if (byte == '-') return minus_token;
  if (byte == '(') return opening_token;
  if (byte == ')') return closing_token;
  return other_token;
}

// Reading bytes: only ASCII digits are digits and every byte stands alone.
struct byte_reader {
  const mark_set& marks;
  static constexpr bool characters = false;
  std::uint8_t next(const unsigned char* bytes, std::size_t, std::size_t& at) const {
    return byte_meaning(bytes[at++], marks);
  }
};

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
template <typename Reader>
double read_long_digits(const unsigned char* bytes, std::size_t size, const Reader& reader,
                        bool has_mark, std::size_t digits_before_mark,
                        std::string& scratch) {
  scratch.clear();
  std::size_t digits = 0;
  for (std::size_t at = 0; at < size;) {
    const std::uint8_t digit = reader.next(bytes, size, at);
    if (digit > 9) continue;
    if (has_mark && digits == digits_before_mark) scratch.push_back('.');
    scratch.push_back(static_cast<char>('0' + digit));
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
template <typename Reader>
bool scan_amount(std::string_view text, const Reader& reader, std::string& scratch,
                 double& value) {
  constexpr bool characters = Reader::characters;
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
    const std::uint8_t next = reader.next(bytes, size, at);
    if (next <= 9) {
      if (mark_pending) {
        has_mark = true;
        digits_before_mark = digits_at_pending;
        mark_pending = false;
      }
      if (significant_digits > 0 || next != 0) {
        if (++significant_digits <= max_accumulated_digits) {
          mantissa = mantissa * 10 + next;
        }
      }
      ++digits_seen;
      after_digit = true;
      closed_after_digits = false;
      minus_after = false;
      continue;
    }
    switch (next) {
      case mark_token:
        if (after_digit) {
          has_mark = true;
          digits_before_mark = digits_seen;
        } else {
          mark_pending = true;
          digits_at_pending = digits_seen;
        }
        after_digit = false;
        continue;
      case invisible_token:
        continue;
      case minus_token:
        if (digits_seen == 0) {
          minus = true;
        } else if (characters) {
          minus_after = true;
        }
        break;
      case opening_token:
        if (digits_seen == 0) opening = true;
        break;
      case closing_token:
        if (digits_seen > 0) closed_after_digits = true;
        break;
      default:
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
    read = read_long_digits(bytes, size, reader, has_mark, digits_before_mark, scratch);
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

bool parse_amount(std::string_view text, const mark_set& marks, std::string& scratch,
                  double& value) {
  return scan_amount(text, byte_reader{marks}, scratch, value);
}

amount_reader::amount_reader(const amount_reading& reading)
    : marks_(reading.decimal_marks), minus_signs_(reading.minus_signs) {
  for (unsigned byte = 0; byte < 0x80; ++byte) {
    meaning_[byte] = byte_meaning(static_cast<unsigned char>(byte), marks_);
  }
  for (char32_t code = 0x80; code < meaning_.size(); ++code) meaning_[code] = meaning_of(code);
  for (char32_t low = 0; low < punctuation_meaning_.size(); ++low) {
    punctuation_meaning_[low] = meaning_of(0x2000 + low);
  }
}

// What a character beyond ASCII means. No direction mark is a digit, and
// they are the most common characters beyond the table (around right-to-left
// amounts), so they skip the search of the digit table.
std::uint8_t amount_reader::meaning_of(char32_t code) const {
  const bool direction_mark = is_direction_mark(code);
  if (!direction_mark) {
    const int digit = digit_value(code);
    if (digit >= 0) return static_cast<std::uint8_t>(digit);
  }
  if (marks_.contains_character(code)) return mark_token;
  if (code == minus_sign ||
      std::find(minus_signs_.begin(), minus_signs_.end(), code) != minus_signs_.end()) {
    return minus_token;
  }
  return direction_mark ? invisible_token : other_token;
}

// Characters of three and four bytes, and bytes that start no character.
// Kept out of line, so that the loop over the common scripts stays small.
std::uint8_t amount_reader::wide_meaning(const unsigned char* bytes, std::size_t size,
                                         std::size_t& at) const {
  char32_t code = 0;
  at += decode_utf8(bytes, size, at, code);
  return meaning_of(code);
}

bool amount_reader::read(std::string_view text, std::string& scratch, double& value) const {
  return scan_amount(text, *this, scratch, value);
}

bool read_amount(std::string_view text, const amount_reading& reading,
                 std::string& scratch, double& value) {
  return amount_reader(reading).read(text, scratch, value);
}

}  // namespace tavix
