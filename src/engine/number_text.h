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
// to 2.68. A value that rounds to zero is written without a sign.
std::string_view decimal_text(double value, int digits, rounding_mode rounding,
                              char* buffer);

}  // namespace tavix

#endif
