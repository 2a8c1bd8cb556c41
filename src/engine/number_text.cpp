#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tavix {

std::string_view fixed_text(double value, int digits, char* buffer) {
  if (std::isinf(value)) return value > 0 ? std::string_view("Inf") : "-Inf";
  if (digits < 0) digits = 0;
  if (digits > max_fixed_digits) digits = max_fixed_digits;
  const std::to_chars_result written = std::to_chars(
      buffer, buffer + fixed_text_capacity, value, std::chars_format::fixed, digits);
  std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  if (!text.empty() && text.front() == '-' &&
      text.find_first_not_of("-0.") == std::string_view::npos) {
    text.remove_prefix(1);
  }
  return text;
}

}  // namespace tavix
