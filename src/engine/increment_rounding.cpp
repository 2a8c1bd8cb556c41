#include "engine/increment_rounding.h"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/powers_of_ten.h"

namespace tavix {

namespace {

// The step's significant digits: the shortest text of a double has at most
// 17, and twice the largest of them still leaves room for a decimal digit
// in 64 bits.
constexpr int max_step_digits = 17;
constexpr int max_quick_decimals = 15;
constexpr double max_quick_scaled = 4503599627370496.0;  // 2^52
// The quick text is written leftwards from here: a sign, 16 digits, a full
// stop and the most decimals fit.
constexpr std::size_t quick_room = 16 + 2 + max_step_decimals + 2;
static_assert(quick_room <= step_text_capacity, "the quick text fits the buffer");

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "00" to "99", for writing digits two at a time.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void put_pair(char* at, std::uint64_t two_digits) {
  std::memcpy(at, digit_pairs + 2 * two_digits, 2);
}

// `units` in units of 10^-own, with `pad` more zero decimals, ending at
// `end`; returns the start.
char* put_units(char* end, std::uint64_t units, int own, int pad) {
  char* at = end;
  for (int i = 0; i < pad; ++i) *--at = '0';
  int place = 0;
  for (; place + 2 <= own; place += 2) {
    at -= 2;
    put_pair(at, units % 100);
    units /= 100;
  }
  if (place < own) {
    *--at = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (own + pad > 0) *--at = '.';
  while (units >= 100) {
    at -= 2;
    put_pair(at, units % 100);
    units /= 100;
  }
  if (units >= 10) {
    at -= 2;
    put_pair(at, units);
  } else {
    *--at = static_cast<char>('0' + units);
  }
  return at;
}

// The quick path: the amount in units of 10^-own over the step's units, as
// a double. Its shortest decimal and the double each lie within half a unit
// in the last place of the amount, and the scaling, the step's reciprocal
// and the product round once each, so unless the quotient is within a few
// units in its last place of one half of a step it rounds as the exact
// quotient does; ties among those close take the exact route.
bool quick_step_text(double value, const rounding_step& step, int own, char* buffer,
                     std::string_view& text) {
  if (step.quick_units == 0) return false;
  const double scaled = std::fabs(value) * exact_powers_of_ten[own];
  if (!(scaled < max_quick_scaled)) return false;
  // Times the step's reciprocal, one more rounding within the margin.
  const double ratio = scaled * step.quick_inverse;
  const auto whole = static_cast<std::uint64_t>(ratio);
  const double fraction = ratio - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= ratio * 0x1p-48) return false;
  const std::uint64_t units = (whole + (fraction > 0.5 ? 1 : 0)) * step.quick_units;
  char* const end = buffer + quick_room;
  char* at = put_units(end, units, own, step.decimals - own);
  if (std::signbit(value) && units != 0) *--at = '-';
  text = std::string_view(at, static_cast<std::size_t>(end - at));
  return true;
}

// Subtracts `amount` (at most the number) from the decimal digits `digits`.
void subtract_small(std::string& digits, std::uint64_t amount) {
  std::uint64_t borrow = 0;
  for (std::size_t at = digits.size(); at-- > 0 && (amount != 0 || borrow != 0);) {
    const std::uint64_t take = amount % 10 + borrow;
    amount /= 10;
    std::uint64_t digit = static_cast<std::uint64_t>(digits[at] - '0');
    borrow = digit < take ? 1 : 0;
    digit = digit + 10 * borrow - take;
    digits[at] = static_cast<char>('0' + digit);
  }
}

// Adds `amount` to the decimal digits `digits`, which grow on the left.
void add_small(std::string& digits, std::uint64_t amount) {
  std::uint64_t carry = amount;
  for (std::size_t at = digits.size(); at-- > 0 && carry != 0;) {
    carry += static_cast<std::uint64_t>(digits[at] - '0');
    digits[at] = static_cast<char>('0' + carry % 10);
    carry /= 10;
  }
  while (carry != 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
}

// The exact route: with the amount's digits cut at the step's power of ten
// into P (above) and F (below, a fraction in [0, 1)), the amount over the
// step is (P + F) / S. P mod 2S gives the remainder r of P mod S and the
// parity of the quotient; the amount is rounded to P - r, or one step more.
void exact_step_text(std::string_view decimal, const rounding_step& step,
                     rounding_mode rounding, std::string& out) {
  out.clear();
  // A '+' as written stays; a '-' goes where the amount rounds to zero.
  char sign = '\0';
  if (!decimal.empty() && (decimal.front() == '-' || decimal.front() == '+')) {
    sign = decimal.front();
    decimal.remove_prefix(1);
  }
  const std::size_t point = decimal.find('.');
  const std::string_view integer = decimal.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : decimal.substr(point + 1);
  // Digit i of integer then fraction stands for 10^(integer.size() - 1 - i).
  const auto digit_at = [&](long long i) -> char {
    if (i < 0) return '0';
    const auto index = static_cast<std::size_t>(i);
    if (index < integer.size()) return integer[index];
    if (index - integer.size() < fraction.size()) return fraction[index - integer.size()];
    return '0';
  };
  const long long total = static_cast<long long>(integer.size() + fraction.size());
  const long long kept = static_cast<long long>(integer.size()) - step.exponent;

  // P, its remainder modulo 2S, and what F is beside one half.
  std::string& digits = out;
  const std::uint64_t twice = 2 * step.significand;
  std::uint64_t remainder = 0;
  for (long long i = 0; i < kept; ++i) {
    const char d = digit_at(i);
    if (!(digits.empty() && d == '0')) digits.push_back(d);
    remainder = (remainder * 10 + static_cast<std::uint64_t>(d - '0')) % twice;
  }
  if (digits.empty()) digits.push_back('0');
  const bool odd = remainder >= step.significand;
  remainder %= step.significand;
  bool fraction_zero = true;
  for (long long i = kept < 0 ? 0 : kept; i < total; ++i) {
    if (digit_at(i) != '0') {
      fraction_zero = false;
      break;
    }
  }
  // Compare 2 (r + F) with S.
  const auto gap = static_cast<long long>(step.significand) - 2 * static_cast<long long>(remainder);
  bool up = false;
  bool tie = false;
  if (gap < 0) {
    up = true;
  } else if (gap == 0) {
    tie = fraction_zero;
    up = !fraction_zero;
  } else if (gap == 1) {
    const char first = digit_at(kept);
    if (first > '5') {
      up = true;
    } else if (first == '5') {
      bool rest_zero = true;
      for (long long i = kept + 1; i < total; ++i) {
        if (digit_at(i) != '0') {
          rest_zero = false;
          break;
        }
      }
      tie = rest_zero;
      up = !rest_zero;
    }
  }
  if (tie) up = rounding == rounding_mode::half_up || odd;

  subtract_small(digits, remainder);
  if (up) add_small(digits, step.significand);
  const std::size_t lead = digits.find_first_not_of('0');
  digits.erase(0, lead == std::string::npos ? digits.size() - 1 : lead);
  const bool zero = digits == "0";

  // The multiple of the step: the digits times 10^exponent.
  if (step.exponent >= 0) {
    if (!zero) digits.append(static_cast<std::size_t>(step.exponent), '0');
    if (step.decimals > 0) {
      digits.push_back('.');
      digits.append(static_cast<std::size_t>(step.decimals), '0');
    }
  } else {
    const auto own = static_cast<std::size_t>(-step.exponent);
    if (digits.size() <= own) digits.insert(0, own + 1 - digits.size(), '0');
    digits.insert(digits.size() - own, 1, '.');
    digits.append(static_cast<std::size_t>(step.decimals) - own, '0');
  }
  if (sign == '+' || (sign == '-' && !zero)) digits.insert(digits.begin(), sign);
}

}  // namespace

int step_decimals(std::string_view step) {
  const std::size_t point = step.find('.');
  if (point == std::string_view::npos) return 0;
  std::string_view fraction = step.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  return static_cast<int>(fraction.size());
}

std::optional<rounding_step> parse_rounding_step(std::string_view step, int decimals) {
  const std::size_t point = step.find('.');
  const std::string_view integer = step.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : step.substr(point + 1);
  if (integer.empty() && fraction.empty()) return std::nullopt;
  std::string all;
  for (const std::string_view piece : {integer, fraction}) {
    for (const char c : piece) {
      if (!is_digit(c)) return std::nullopt;
      all.push_back(c);
    }
  }
  int exponent = -static_cast<int>(fraction.size());
  while (!all.empty() && all.back() == '0') {
    all.pop_back();
    ++exponent;
  }
  const std::size_t lead = all.find_first_not_of('0');
  if (lead == std::string::npos) return std::nullopt;
  all.erase(0, lead);
  if (all.size() > static_cast<std::size_t>(max_step_digits)) return std::nullopt;
  const int own = exponent < 0 ? -exponent : 0;
  if (own > max_step_decimals) return std::nullopt;
  if (decimals < 0) decimals = own;
  if (decimals < own || decimals > max_step_decimals) return std::nullopt;

  rounding_step out;
  out.significand = 0;
  for (const char c : all) out.significand = out.significand * 10 + static_cast<std::uint64_t>(c - '0');
  out.exponent = exponent;
  out.decimals = decimals;
  if (own <= max_quick_decimals) {
    // The step in units of 10^-own: its significand with the zeros of a
    // positive exponent.
    double units = static_cast<double>(out.significand);
    for (int zero = 0; zero < exponent && units < max_quick_scaled; ++zero) units *= 10;
    if (units < max_quick_scaled) {
      out.quick_units = static_cast<std::uint64_t>(units);
      out.quick_inverse = 1.0 / units;
    }
  }
  return out;
}

std::string_view step_rounded_text(double value, const rounding_step& step,
                                   rounding_mode rounding, char* buffer, std::string& spill) {
  const int own = step.exponent < 0 ? -step.exponent : 0;
  std::string_view quick;
  if (quick_step_text(value, step, own, buffer, quick)) return quick;
  const std::string_view shortest = shortest_decimal_text(value, buffer);
  exact_step_text(shortest, step, rounding, spill);
  return spill;
}

std::string_view step_rounded_decimal(std::string_view decimal, const rounding_step& step,
                                      rounding_mode rounding, std::string& out) {
  exact_step_text(decimal, step, rounding, out);
  return out;
}

}  // namespace tavix
