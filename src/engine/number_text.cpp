#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavix {

namespace {

constexpr double powers_of_ten[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9,
                                    1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int max_quick_digits = 15;
// Below 2^52 the scaled value, its floor and their difference are all exact.
constexpr double max_quick_scaled = 4503599627370496.0;

// Most amounts are small with few decimals: scale, round to an integer and
// write its digits. The scaling rounds once, by at most half a unit in the
// last place, so the rounding direction is certain unless the fraction lies
// that close to one half; those cases (exact ties among them) go to to_chars.
bool quick_fixed_text(double value, int digits, char* buffer, std::size_t& length) {
  if (digits > max_quick_digits) return false;
  const double scaled = std::fabs(value) * powers_of_ten[digits];
  if (!(scaled < max_quick_scaled)) return false;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52) return false;
  std::uint64_t units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  const bool zero = units == 0;

  // Digits from the right: the decimals, then at least one integer digit.
  char reversed[32];
  std::size_t count = 0;
  for (int place = 0; place < digits; ++place) {
    reversed[count++] = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (digits > 0) reversed[count++] = '.';
  do {
    reversed[count++] = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);

  std::size_t at = 0;
  if (value < 0 && !zero) buffer[at++] = '-';
  while (count > 0) buffer[at++] = reversed[--count];
  length = at;
  return true;
}

}  // namespace

std::string_view fixed_text(double value, int digits, char* buffer) {
  if (std::isinf(value)) return value > 0 ? std::string_view("Inf") : "-Inf";
  if (digits < 0) digits = 0;
  if (digits > max_fixed_digits) digits = max_fixed_digits;

  std::size_t length = 0;
  if (quick_fixed_text(value, digits, buffer, length)) return {buffer, length};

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
