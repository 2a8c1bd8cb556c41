#include "engine/decimal_sum.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/decimal_value.h"

namespace tavix {

namespace {

constexpr double max_exact_integer = 0x1p53;

// Adding and taking 1.5 * 2^52 rounds to the nearest integer below 2^51,
// without a conversion; NaN and infinities fail the reading back.
constexpr double rounder = 0x1.8p52;
constexpr double largest_quick_units = 0x1p51;

// 10^k as a 64-bit integer, for k up to 18.
constexpr int max_integer_power = 18;
std::int64_t integer_power_of_ten(int k) {
  std::int64_t power = 1;
  for (int i = 0; i < k; ++i) power *= 10;
  return power;
}

}  // namespace

bool decimal_sum::add_with_more_decimals(double amount) {
  for (int decimals = decimals_ + 1; decimals <= max_exact_power_of_ten; ++decimals) {
    std::int64_t units = 0;
    const fit how = units_at(amount, decimals, units);
    if (how == fit::too_large) return false;
    if (how == fit::more_decimals) continue;
    // The total so far in the finer units, unless it outgrows 64 bits.
    std::int64_t rescaled = 0;
    const int more = decimals - decimals_;
    if (units_ != 0 &&
        (more > max_integer_power ||
         __builtin_mul_overflow(units_, integer_power_of_ten(more), &rescaled))) {
      return false;
    }
    std::int64_t sum = 0;
    if (__builtin_add_overflow(rescaled, units, &sum)) return false;
    units_ = sum;
    decimals_ = decimals;
    return true;
  }
  return false;
}

// The units of a block rounded in doubles: no conversion, and no test per
// amount but the reading back, gathered. The running total stays exact in a
// double while below 2^53; one that reached it leaves a largest total at
// least that large, which fails the block.
template <bool running, bool skip_missing>
bool decimal_sum::add_block(const double* amounts, std::size_t count, double* totals,
                            std::size_t& added) {
  if (!exact_ || count > max_quick_block ||
      !(std::fabs(static_cast<double>(units_)) < max_exact_integer)) {
    return false;
  }
  const double power = exact_powers_of_ten[decimals_];
  bool fits = true;
  double largest = 0;
  double largest_total = 0;
  double sum = static_cast<double>(units_);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // A missing amount left out counts as 0, without a branch.
    const bool missing = skip_missing && std::isnan(amounts[i]);
    const double amount = missing ? 0.0 : amounts[i];
    kept += missing ? 0 : 1;
    const double units = (amount * power + rounder) - rounder;
    fits &= units / power == amount;
    const double size = std::fabs(units);
    largest = size > largest ? size : largest;
    sum += units;
    const double total_size = std::fabs(sum);
    largest_total = total_size > largest_total ? total_size : largest_total;
    if constexpr (running) totals[i] = sum / power;
  }
  if (!fits || !(largest < largest_quick_units) || !(largest_total < max_exact_integer)) {
    return false;
  }
  units_ = static_cast<std::int64_t>(sum);
  added = kept;
  return true;
}

template bool decimal_sum::add_block<false, false>(const double*, std::size_t, double*,
                                                   std::size_t&);
template bool decimal_sum::add_block<false, true>(const double*, std::size_t, double*,
                                                  std::size_t&);
template bool decimal_sum::add_block<true, false>(const double*, std::size_t, double*,
                                                  std::size_t&);

void decimal_sum::add_inexact(double amount) {
  if (exact_) {
    // From the exact total: its nearest double and what that leaves out.
    high_ = total();
    low_ = 0;
    if (std::fabs(static_cast<double>(units_)) <= max_exact_integer) {
      const double power = exact_powers_of_ten[decimals_];
      low_ = std::fma(-high_, power, static_cast<double>(units_)) / power;
    }
    exact_ = false;
  }
  const double sum = high_ + amount;
  low_ += std::fabs(high_) >= std::fabs(amount) ? (high_ - sum) + amount : (amount - sum) + high_;
  high_ = sum;
}

double decimal_sum::total() const {
  if (!exact_) return high_ + low_;
  if (std::fabs(static_cast<double>(units_)) <= max_exact_integer) {
    // Both exact, so the one division rounds the decimal correctly.
    return static_cast<double>(units_) / exact_powers_of_ten[decimals_];
  }
  // Too many digits for that: the decimal's text, read as a decimal is read.
  char text[48];
  char* const digits = text + 2;
  const std::uint64_t magnitude =
      units_ < 0 ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
  char* end = std::to_chars(digits, text + sizeof text, magnitude).ptr;
  const auto count = static_cast<int>(end - digits);
  char* start = digits;
  if (decimals_ > 0) {
    // Zeros in front where the decimals outnumber the digits, and a point.
    const int integer_digits = count - decimals_;
    if (integer_digits <= 0) {
      start = text + sizeof text - (count + 2 - integer_digits);
      char* at = start;
      *at++ = '0';
      *at++ = '.';
      for (int zero = integer_digits; zero < 0; ++zero) *at++ = '0';
      for (int i = 0; i < count; ++i) *at++ = digits[i];
      end = at;
    } else {
      for (char* at = end; at != digits + integer_digits; --at) *at = at[-1];
      digits[integer_digits] = '.';
      ++end;
    }
  }
  const double read = parse_detail::fixed_decimal_value(
      std::string_view(start, static_cast<std::size_t>(end - start)), true);
  return units_ < 0 ? -read : read;
}

double decimal_sum::mean(double count) const {
  if (!exact_) {
    // The quotient of the compensated total, with what its rounding left.
    const double quotient = high_ / count;
    return quotient + (std::fma(-quotient, count, high_) + low_) / count;
  }
  const double power = exact_powers_of_ten[decimals_];
  if (std::fabs(static_cast<double>(units_)) <= max_exact_integer &&
      power * count < max_exact_integer) {
    return static_cast<double>(units_) / (power * count);
  }
  return static_cast<double>(static_cast<long double>(units_) /
                             (static_cast<long double>(power) * count));
}

}  // namespace tavix
