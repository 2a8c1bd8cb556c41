// The properties of sums and rounding of amounts as decimals: the sum of
// amounts that fit its units is the correctly rounded exact decimal sum;
// the block paths give what adding one at a time gives; an amount rounded
// is written back, at the same places, as the amount itself is.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/decimal_round.h"
#include "engine/decimal_sum.h"
#include "engine/number_text.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

// Below 2^50 units the scaled double lies within a quarter unit of the
// decimal's units, so the sum finds them; up to 2^52 it may add the amount
// with compensation instead.
constexpr double largest_exact_units = 0x1p50;

std::string show_values(const std::vector<double>& values) {
  std::string out;
  for (const double value : values) out += show_double(value) + " ";
  return out;
}

// The decimals of the shortest decimal of `value`, -1 past 22.
int shortest_decimals(double value) {
  char buffer[tavix::shortest_text_capacity];
  const std::string_view text = tavix::shortest_decimal_text(value, buffer);
  const std::size_t point = text.find('.');
  const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
  return decimals > 22 ? -1 : static_cast<int>(decimals);
}

// The units of 10^-decimals of the shortest decimal of `value`, which has
// no more decimals and fewer than 30 digits.
__int128 shortest_units(double value, int decimals) {
  char buffer[tavix::shortest_text_capacity];
  const std::string_view text = tavix::shortest_decimal_text(value, buffer);
  __int128 units = 0;
  int fraction = -1;
  for (const char c : text) {
    if (c == '.') {
      fraction = 0;
    } else if (c != '-') {
      units = units * 10 + (c - '0');
      if (fraction >= 0) ++fraction;
    }
  }
  for (int place = fraction < 0 ? 0 : fraction; place < decimals; ++place) units *= 10;
  return text.front() == '-' ? -units : units;
}

// The exact sum of `units` in units of 10^-decimals, as decimal text.
std::string units_text(__int128 units, int decimals) {
  const bool negative = units < 0;
  unsigned __int128 magnitude = negative ? -static_cast<unsigned __int128>(units)
                                         : static_cast<unsigned __int128>(units);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
    magnitude /= 10;
  } while (magnitude != 0);
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  return (negative ? "-" : "") + digits;
}

}  // namespace

void check_rounding(double value, int places, tavix::rounding_mode rounding) {
  tavix::decimal_rounding_room room;
  const double rounded = tavix::round_decimal(value, places, rounding, room);
  const double again = tavix::round_decimal(rounded, places, rounding, room);
  tavix::round_significant(value, places, rounding, room);
  if (!std::isfinite(value) || places < 0 || places > tavix::max_fixed_digits) return;
  char written[tavix::decimal_text_capacity];
  char rewritten[tavix::decimal_text_capacity];
  const std::string expected(tavix::decimal_text(value, places, rounding, written));
  // A decimal of up to 15 significant digits is what its nearest double
  // is written as.
  std::size_t significant = 0;
  bool leading = true;
  for (const char c : expected) {
    if (c < '0' || c > '9') continue;
    if (c != '0') leading = false;
    if (!leading) ++significant;
  }
  if (significant > 15) return;
  const std::string_view got = tavix::decimal_text(rounded, places, rounding, rewritten);
  const std::string where = "value=" + show_double(value) + " places=" + std::to_string(places);
  if (got != expected) {
    violation("a rounded amount is written otherwise than the amount",
              where + " rounded=" + show_double(rounded) + " written=" + expected);
  }
  if (!same_double(again, rounded) && !(again == 0 && rounded == 0)) {
    violation("rounding a rounded amount changed it", where + " rounded=" + show_double(rounded));
  }
}

void check_sum(const std::vector<double>& values) {
  tavix::decimal_sum one_by_one;
  tavix::decimal_sum in_block;
  tavix::decimal_sum running;
  std::vector<double> totals(values.size());
  std::size_t added = 0;
  const bool block = in_block.add_fitting(values.data(), values.size(), false, added);
  if (block && added != values.size()) violation("the block left out amounts", show_values(values));
  // Left out, the missing amounts add nothing.
  tavix::decimal_sum without_missing;
  tavix::decimal_sum present;
  std::size_t kept = 0;
  const bool skipped = without_missing.add_fitting(values.data(), values.size(), true, kept);
  std::size_t count = 0;
  for (const double value : values) {
    if (std::isnan(value)) continue;
    ++count;
    if (std::isfinite(value)) present.add(value);
  }
  if (skipped && (kept != count || !same_double(without_missing.total(), present.total()))) {
    violation("leaving out the missing amounts differs from adding the others",
              show_values(values));
  }
  const bool running_block =
      running.add_fitting_running(values.data(), values.size(), totals.data());
  // The exact sum where every amount fits the units, in units of the most
  // decimals any has.
  int decimals = 0;
  bool fits = true;
  for (const double value : values) {
    if (!std::isfinite(value)) return;
    one_by_one.add(value);
    const int own = shortest_decimals(value);
    fits = fits && own >= 0;
    if (own > decimals) decimals = own;
  }
  const std::string where = "values=" + show_values(values);
  const double total = one_by_one.total();
  if (block && !same_double(in_block.total(), total)) {
    violation("the block sum differs from adding one at a time", where);
  }
  if (running_block) {
    if (!same_double(totals.empty() ? 0.0 : totals.back(), values.empty() ? 0.0 : total) ||
        !same_double(running.total(), total)) {
      violation("the running block sum differs from adding one at a time", where);
    }
  }
  if (!fits) return;
  __int128 sum = 0;
  for (const double value : values) {
    if (!(std::fabs(value * tavix::exact_powers_of_ten[decimals]) < largest_exact_units)) return;
    sum += shortest_units(value, decimals);
  }
  // The sum stays exact while its units fit 64 bits.
  if (sum > INT64_MAX || sum < INT64_MIN) return;
  const std::string exact = units_text(sum, decimals);
  const double expected = reference_strtod_characters(exact);
  if (!same_double(total, expected) && !(total == 0 && expected == 0)) {
    violation("the sum is not the exact decimal sum",
              where + " total=" + show_double(total) + " exact=" + exact);
  }
  if (!values.empty()) {
    const double mean = one_by_one.mean(static_cast<double>(values.size()));
    if (std::fabs(mean - expected / static_cast<double>(values.size())) >
        4 * std::fabs(mean) * 0x1p-53) {
      violation("the mean is far from the sum over the count",
                where + " mean=" + show_double(mean));
    }
  }
}

// Layout: one byte of places (-64 to 63) and one of the rounding, then
// 9-byte amounts: 8 bytes and a byte whose top bit takes them as a double,
// else as an integer below 10^15 over 10^(low five bits mod 23).
void sum_input(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return;
  const int places = static_cast<int>(data[0] & 0x7f) - 64;
  const auto rounding =
      (data[1] & 1) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  std::vector<double> values;
  for (std::size_t at = 2; at + 9 <= size; at += 9) {
    double value = 0;
    if ((data[at + 8] & 0x80) != 0) {
      std::memcpy(&value, data + at, sizeof value);
    } else {
      std::int64_t units = 0;
      std::memcpy(&units, data + at, sizeof units);
      units %= 1000000000000000;
      value = static_cast<double>(units) / tavix::exact_powers_of_ten[(data[at + 8] & 0x1f) % 23];
    }
    values.push_back(value);
  }
  if (values.size() > tavix::decimal_sum::max_quick_block) {
    values.resize(tavix::decimal_sum::max_quick_block);
  }
  check_sum(values);
  for (const double value : values) check_rounding(value, places, rounding);
}

}  // namespace tavix_fuzz
