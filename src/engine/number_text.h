// Plain decimal text for numbers, as money is written: a fixed number of
// decimals and never an exponent. No R headers here.
#ifndef TAVIX_ENGINE_NUMBER_TEXT_H
#define TAVIX_ENGINE_NUMBER_TEXT_H

#include <cstddef>
#include <string_view>

namespace tavix {

// How a decimal text is cut to fewer places when the first dropped digit is
// a 5 with nothing after it.
enum class rounding_mode {
  half_up,    // away from zero, as amounts of money are rounded
  half_even,  // to the even last digit, as banks round in bulk
};

constexpr int max_fixed_digits = 50;

// The longest shortest-form text of a finite double is that of the smallest
// subnormal: "0." and 323 zeros before its digits. The integer part of the
// largest double has 309 digits. Room for either, a sign, one carried digit
// and max_fixed_digits of padding.
constexpr std::size_t decimal_text_capacity = 400;

// Writes the finite `value` into `buffer` (decimal_text_capacity bytes) with
// exactly `digits` decimals (0 to max_fixed_digits) and returns the text.
//
// The value is first written as the shortest decimal that reads back to the
// same double, and that decimal is then rounded. So 2.675, whose double lies
// just below 2.675, is taken as the 2.675 that was meant and rounds half up
// to 2.68. A value that rounds to zero is written without a sign. An
// infinity or NaN has no decimal text: the view is empty.
std::string_view decimal_text(double value, int digits, rounding_mode rounding,
                              char* buffer);

// The most decimals scaled_decimal_text() writes: enough for two significant
// digits of the smallest subnormal double.
constexpr int max_scaled_digits = 330;

// Room for the 309 integer digits of the largest double with
// max_scaled_digits of padding, a sign and a carried digit; or for the
// shortest form of the smallest subnormal moved 22 places.
constexpr std::size_t scaled_text_capacity = 680;

// As decimal_text(), for the value divided by 10^shift (0 to 22): the
// decimal point of the shortest decimal is moved `shift` places to the left
// before rounding, so 1234567 at shift 6 is exactly 1.234567 and 1250 at
// shift 3 is the tie 1.25. `digits` runs from 0 to max_scaled_digits; the
// buffer holds scaled_text_capacity bytes.
std::string_view scaled_decimal_text(double value, int shift, int digits,
                                     rounding_mode rounding, char* buffer);

// Room for the shortest form of any finite double in positional notation:
// a sign, "0." and 323 zeros before the 17 digits of the smallest subnormal.
constexpr std::size_t shortest_text_capacity = 360;

// Writes the finite `value` into `buffer` (shortest_text_capacity bytes) as
// the shortest decimal that reads back to the same double, in positional
// notation and without group marks ("1234.5", "-0.125", a 1 and 22 zeros
// for 1e22). Negative zero keeps its sign, so the text reads back to it.
// An infinity or NaN gives an empty view.
std::string_view shortest_decimal_text(double value, char* buffer);

}  // namespace tavix

#endif
