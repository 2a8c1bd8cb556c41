// Rounding to a step (0.05, 0.25, 5, 2.5e6): the nearest multiple of the
// step, exactly in decimal, as cash is rounded. No R headers here.
#ifndef TAVIX_ENGINE_INCREMENT_ROUNDING_H
#define TAVIX_ENGINE_INCREMENT_ROUNDING_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/number_text.h"

namespace tavix {

// A step as significant digits times a power of ten (0.05: 5 and -2;
// 2500000: 25 and 5), and the decimals a rounded amount is written with: at
// least the step's own.
struct rounding_step {
  std::uint64_t significand = 1;  // no trailing zeros, below 10^17
  int exponent = 0;
  int decimals = 0;
  // The step in units of 10^-decimals where that is below 2^52 and the
  // decimals are few enough for the quick path; 0 otherwise.
  std::uint64_t quick_units = 0;
  double quick_inverse = 0;  // 1 / quick_units, rounded
};

// The most decimals a step may have.
constexpr int max_step_decimals = max_fixed_digits;

// The step of the positive decimal text `step` ("0.05", "7", "2500000"),
// written with `decimals` decimals (-1: the step's own). Empty where the
// text is no positive decimal, has more than max_step_decimals decimals or
// `decimals` is fewer than the step's own.
std::optional<rounding_step> parse_rounding_step(std::string_view step, int decimals);

// The decimals of the decimal text `step`, as parse_rounding_step() counts
// them (trailing zeros after the point do not count).
int step_decimals(std::string_view step);

// Room for the quick text: a sign, 16 integer digits, a full stop and the
// most decimals; and for the shortest form of any double, which the exact
// route starts from.
constexpr std::size_t step_text_capacity = decimal_text_capacity;

// Writes the finite `value`, taken as its shortest decimal, rounded to the
// nearest multiple of `step` (a tie by `rounding`) with step.decimals
// decimals, and returns the text: in `buffer` (step_text_capacity bytes)
// where the amount's digits fit 64-bit integers, else in `spill`, whose
// room is kept from amount to amount. An amount that rounds to zero has no
// sign.
std::string_view step_rounded_text(double value, const rounding_step& step,
                                   rounding_mode rounding, char* buffer, std::string& spill);

// The same for an exact decimal text of any length: an optional '-' or '+',
// ASCII digits and optionally a full stop with more digits; written in
// `out`. A '+' stays, as text keeps the sign it was written with.
std::string_view step_rounded_decimal(std::string_view decimal, const rounding_step& step,
                                      rounding_mode rounding, std::string& out);

}  // namespace tavix

#endif
