#include "engine/amount_parse.h"

#include <cfloat>
#include <charconv>
#include <cstddef>
#include <system_error>

namespace tavix {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

bool is_digit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// The last mark byte inside the amount: one that is not a digit itself and
// has a digit beside it, so that the full stop of "Rs." or "Fr." is ignored.
std::size_t find_mark(std::string_view text, const mark_set& marks) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t at = size; at-- > 0;) {
    const unsigned char byte = bytes[at];
    if (!marks.contains(byte) || is_digit(byte)) continue;
    if ((at > 0 && is_digit(bytes[at - 1])) ||
        (at + 1 < size && is_digit(bytes[at + 1]))) {
      return at;
    }
  }
  return none;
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

}  // namespace

mark_set::mark_set(std::string_view marks) {
  for (const char byte : marks) member_[static_cast<unsigned char>(byte)] = true;
}

bool parse_amount(std::string_view text, const mark_set& marks,
                  std::string& scratch, double& value) {
  const std::size_t mark = find_mark(text, marks);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());

  scratch.clear();
  bool minus = false;
  bool opening = false;
  std::size_t last_digit = none;
  std::size_t last_closing = none;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const unsigned char byte = bytes[at];
    if (is_digit(byte)) {
      scratch.push_back(static_cast<char>(byte));
      last_digit = at;
    } else if (at == mark) {
      scratch.push_back('.');
    } else if (marks.contains(byte)) {
      // A mark byte is never a sign or a bracket, wherever it stands.
    } else if (byte == '-' || byte == '(') {
      if (last_digit == none) (byte == '-' ? minus : opening) = true;
    } else if (byte == ')') {
      last_closing = at;
    }
  }
  if (last_digit == none) return false;

  const char* first = scratch.data();
  const char* last = first + scratch.size();
  double read = 0.0;
  const std::from_chars_result result =
      std::from_chars(first, last, read, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) read = out_of_range_value(scratch);

  const bool bracketed =
      opening && last_closing != none && last_closing > last_digit;
  value = (minus || bracketed) && read != 0.0 ? -read : read;
  return true;
}

}  // namespace tavix
