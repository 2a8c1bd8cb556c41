#include "engine/decimal_round.h"

#include <cmath>
#include <string_view>

#include "engine/decimal_value.h"

namespace tavix {

namespace {

// Past these every value is its own rounding: no shortest decimal of a
// double has more decimals than the smallest subnormal's 324, and none
// reaches 10^309, so every multiple of 10^310 it rounds to is zero.
constexpr int most_places = max_scaled_digits;
constexpr int most_integer_places = 310;

// The double a rounded decimal text reads as, with the sign of `value`
// where it rounded to zero.
double read_rounded(std::string_view text, double value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const double magnitude = parse_detail::fixed_decimal_value(text, true);
  if (magnitude == 0.0) return std::signbit(value) ? -0.0 : 0.0;
  return negative ? -magnitude : magnitude;
}

}  // namespace

double round_decimal(double value, int places, rounding_mode rounding,
                     decimal_rounding_room& room) {
  if (!std::isfinite(value)) return value;
  if (places >= 0) {
    if (places > most_places) return value;
    return read_rounded(scaled_decimal_text(value, 0, places, rounding, room.buffer), value);
  }
  const int power = -places < most_integer_places ? -places : most_integer_places;
  if (!room.step || room.step_places != power) {
    room.step = parse_rounding_step("1" + std::string(static_cast<std::size_t>(power), '0'), 0);
    room.step_places = power;
  }
  return read_rounded(step_rounded_text(value, *room.step, rounding, room.buffer, room.spill),
                      value);
}

double round_significant(double value, int significant, rounding_mode rounding,
                         decimal_rounding_room& room) {
  if (!std::isfinite(value) || value == 0.0) return value;
  // The power of ten of the first significant digit of the shortest
  // decimal, from its positional text: "12.5" gives 1, "0.0025" gives -3.
  const std::string_view text = shortest_decimal_text(std::fabs(value), room.buffer);
  const std::size_t point = text.find('.');
  int first_power = 0;
  if (text.front() != '0') {
    first_power = static_cast<int>(point == std::string_view::npos ? text.size() : point) - 1;
  } else {
    first_power = -static_cast<int>(text.find_first_not_of('0', point + 1) - point);
  }
  if (significant < 1) significant = 1;
  if (significant > most_places) return value;
  return round_decimal(value, significant - 1 - first_power, rounding, room);
}

}  // namespace tavix
