#include "engine/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/powers_of_ten.h"

namespace tavix {

namespace {

constexpr int max_quick_digits = 15;
// A shift divides by an exact power of ten.
constexpr int max_exact_shift = max_exact_power_of_ten;
// Below 2^52 the scaled value, its floor and their difference are all exact.
constexpr double max_quick_scaled = 4503599627370496.0;
// The quick text is written leftwards from here: a sign, 16 digits below
// 2^52, a full stop and max_quick_digits decimals fit.
constexpr std::size_t quick_text_room = 40;
static_assert(quick_text_room <= decimal_text_capacity, "the quick text fits the buffer");

// "00" to "99", for writing an integer two digits at a time.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void put_pair(char* at, std::uint64_t two_digits) {
  std::memcpy(at, digit_pairs + 2 * two_digits, 2);
}

constexpr std::uint64_t eight_digits_above = 100000000;

// The eight digits of `units` (below 10^8), leading zeros included, ending
// at `end`: four pairs without a test between them. A loop whose count
// varies from amount to amount costs a wrong guess of the processor on most.
void put_eight_digits(char* end, std::uint32_t units) {
  const std::uint32_t high = units / 10000;
  const std::uint32_t low = units % 10000;
  put_pair(end - 8, high / 100);
  put_pair(end - 6, high % 100);
  put_pair(end - 4, low / 100);
  put_pair(end - 2, low % 100);
}

// Digits of `units` (below 10^8) without leading zeros; 0 has one.
int digit_count(std::uint32_t units) {
  return 1 + (units >= 10) + (units >= 100) + (units >= 1000) + (units >= 10000) +
         (units >= 100000) + (units >= 1000000) + (units >= 10000000);
}

// Most amounts are small with few decimals: scale, round to an integer and
// write its digits. The shortest decimal of the value and the scaled double
// each lie within half a unit in the last place of the value, so unless the
// fraction is that close to one half they round the same way. The cases
// that close, ties among them, take the decimal route.
// A shift divides by an exact power of ten, which is correctly rounded too.
bool quick_decimal_text(double value, int shift, int digits, char* buffer,
                        std::string_view& text) {
  if (digits > max_quick_digits) return false;
  const int net = digits - shift;
  const double scaled = net >= 0 ? std::fabs(value) * exact_powers_of_ten[net]
                                 : std::fabs(value) / exact_powers_of_ten[-net];
  if (!(scaled < max_quick_scaled)) return false;
  // The floor by conversion: exact below 2^52, and without the call that
  // std::floor is on processors before SSE4.1.
  const auto whole = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= scaled * 0x1p-50) return false;
  std::uint64_t units = whole + (fraction > 0.5 ? 1 : 0);
  const bool zero = units == 0;

  // Digits from the right, in place: the decimals two at a time, then the
  // integer digits eight at a time.
  char* const end = buffer + quick_text_room;
  char* at = end;
  int place = 0;
  for (; place + 2 <= digits; place += 2) {
    at -= 2;
    put_pair(at, units % 100);
    units /= 100;
  }
  if (place < digits) {
    *--at = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (digits > 0) *--at = '.';
  // Below 2^52, what is left above the lowest eight integer digits is below
  // 10^8 too.
  if (units >= eight_digits_above) {
    put_eight_digits(at, static_cast<std::uint32_t>(units % eight_digits_above));
    at -= 8;
    units /= eight_digits_above;
  }
  const auto leading = static_cast<std::uint32_t>(units);
  put_eight_digits(at, leading);
  at -= digit_count(leading);
  if (std::signbit(value) && !zero) *--at = '-';
  text = std::string_view(at, static_cast<std::size_t>(end - at));
  return true;
}

// Writes the shortest decimal that reads back to `magnitude` (finite, not
// negative), divided by 10^shift, in positional notation and returns the
// end. Laid out from the shortest scientific form, so that 1e23 gives a 1
// and 23 zeros rather than the 23 exact digits of the double nearest to it.
// The shortest scientific form of a finite double: "d.", 16 more digits,
// "e-" and three digits of the power.
constexpr std::size_t scientific_capacity = 32;
constexpr std::size_t max_significant_digits = 17;
static_assert(max_significant_digits + 7 <= scientific_capacity,
              "the scientific form fits its buffer");

char* shortest_fixed(double magnitude, int shift, char* out) {
  char scientific[scientific_capacity];
  const char* const end =
      std::to_chars(scientific, scientific + sizeof scientific, magnitude,
                    std::chars_format::scientific)
          .ptr;
  // "d.ddde+XX": the significant digits, then the power of ten of the first.
  // The scan stops at the end of the text whatever it holds, so that no
  // value, finite or not, writes past `significant`.
  char significant[max_significant_digits];
  std::size_t count = 0;
  const char* at = scientific;
  for (; at != end && *at != 'e'; ++at) {
    if (*at != '.' && count < max_significant_digits) significant[count++] = *at;
  }
  int exponent = 0;
  if (at != end) std::from_chars(at + (at + 1 != end && at[1] == '+' ? 2 : 1), end, exponent);

  const int integer_digits = exponent + 1 - shift;
  const int significant_count = static_cast<int>(count);
  if (integer_digits <= 0) {
    *out++ = '0';
    *out++ = '.';
    for (int zero = integer_digits; zero < 0; ++zero) *out++ = '0';
    for (int i = 0; i < significant_count; ++i) *out++ = significant[i];
  } else if (integer_digits >= significant_count) {
    for (int i = 0; i < significant_count; ++i) *out++ = significant[i];
    for (int zero = significant_count; zero < integer_digits; ++zero) *out++ = '0';
  } else {
    for (int i = 0; i < significant_count; ++i) {
      if (i == integer_digits) *out++ = '.';
      *out++ = significant[i];
    }
  }
  return out;
}

// What shortest_fixed() writes at most: the 309 integer digits of the
// largest double, or "0.", the zeros before the first digit of the smallest
// subnormal (5e-324) moved `shift` places further, and its digits. The
// rounding writes in front of that (a carried digit and a sign) and pads it
// with a full stop and zeros up to the decimals asked for.
constexpr std::size_t largest_integer_digits = 309;
constexpr std::size_t smallest_leading_zeros = 323;
constexpr std::size_t longest_fixed(std::size_t shift) {
  const std::size_t fraction = 2 + smallest_leading_zeros + shift + max_significant_digits;
  return fraction > largest_integer_digits ? fraction : largest_integer_digits;
}
constexpr std::size_t longest_rounded(std::size_t shift, std::size_t digits) {
  const std::size_t padded = largest_integer_digits + 1 + digits;
  const std::size_t fixed = longest_fixed(shift);
  return 2 + (fixed > padded ? fixed : padded);
}
static_assert(longest_rounded(0, max_fixed_digits) <= decimal_text_capacity,
              "decimal_text() stays within its buffer");
static_assert(longest_rounded(max_exact_shift, max_scaled_digits) <= scaled_text_capacity,
              "scaled_decimal_text() stays within its buffer");
static_assert(1 + longest_fixed(0) <= shortest_text_capacity,
              "shortest_decimal_text() stays within its buffer");

bool is_odd_digit(char digit) { return ((digit - '0') & 1) != 0; }

// Whether cutting the text before `dropped` moves the last kept digit up.
bool rounds_up(std::string_view dropped, char last_kept, rounding_mode rounding) {
  const char first = dropped.front();
  if (first != '5' || rounding == rounding_mode::half_up) return first >= '5';
  // A 5 followed by more digits is above the half way; the shortest form has
  // no trailing zeros, but a zero may still come before a later digit.
  if (dropped.find_first_not_of('0', 1) != std::string_view::npos) return true;
  return is_odd_digit(last_kept);
}

// Adds one unit in the last place of the digits in [first, last), skipping
// the full stop. Returns true when the carry runs out of the leftmost digit.
bool increment(char* first, char* last) {
  for (char* at = last; at != first;) {
    --at;
    if (*at == '.') continue;
    if (*at != '9') {
      ++*at;
      return false;
    }
    *at = '0';
  }
  return true;
}

}  // namespace

std::string_view decimal_text(double value, int digits, rounding_mode rounding,
                              char* buffer) {
  if (digits < 0) digits = 0;
  if (digits > max_fixed_digits) digits = max_fixed_digits;
  return scaled_decimal_text(value, 0, digits, rounding, buffer);
}

std::string_view scaled_decimal_text(double value, int shift, int digits,
                                     rounding_mode rounding, char* buffer) {
  if (shift < 0) shift = 0;
  if (shift > max_exact_shift) shift = max_exact_shift;
  if (digits < 0) digits = 0;
  if (digits > max_scaled_digits) digits = max_scaled_digits;
  std::string_view quick;
  if (quick_decimal_text(value, shift, digits, buffer, quick)) return quick;
  // Past the quick route, which takes no infinity or NaN: these have no
  // decimal text.
  if (!std::isfinite(value)) return {};

  // Two bytes in front stay free for a carried digit and the sign.
  char* const start = buffer + 2;
  char* end = shortest_fixed(std::fabs(value), shift, start);

  char* stop = start;
  while (stop != end && *stop != '.') ++stop;
  const std::size_t decimals = stop == end ? 0 : static_cast<std::size_t>(end - stop - 1);
  const std::size_t wanted = static_cast<std::size_t>(digits);

  char* first = start;
  if (decimals <= wanted) {
    if (wanted > 0 && stop == end) *end++ = '.';
    for (std::size_t pad = decimals; pad < wanted; ++pad) *end++ = '0';
  } else {
    // Keep the integer part, and the full stop only when decimals remain.
    char* const cut = wanted == 0 ? stop : stop + 1 + wanted;
    char* const dropped = stop + 1 + wanted;
    const char last_kept = cut[-1];
    const bool up = rounds_up(
        std::string_view(dropped, static_cast<std::size_t>(end - dropped)), last_kept,
        rounding);
    end = cut;
    if (up && increment(first, end)) {
      *--first = '1';
    }
  }

  bool zero = true;
  for (const char* at = first; at != end; ++at) {
    if (*at != '0' && *at != '.') {
      zero = false;
      break;
    }
  }
  if (std::signbit(value) && !zero) *--first = '-';
  return {first, static_cast<std::size_t>(end - first)};
}

std::string_view shortest_decimal_text(double value, char* buffer) {
  if (!std::isfinite(value)) return {};
  char* start = buffer;
  if (std::signbit(value)) *start++ = '-';
  char* const end = shortest_fixed(std::fabs(value), 0, start);
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

}  // namespace tavix
