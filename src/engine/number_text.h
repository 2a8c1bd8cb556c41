// Plain decimal text for numbers, as money is written: a fixed number of
// decimals and never an exponent. No R headers here.
#ifndef TAVIX_ENGINE_NUMBER_TEXT_H
#define TAVIX_ENGINE_NUMBER_TEXT_H

#include <cstddef>
#include <string_view>

namespace tavix {

constexpr int max_fixed_digits = 50;

// Large enough for the largest finite double (309 integer digits), a sign,
// a full stop and max_fixed_digits decimals.
constexpr std::size_t fixed_text_capacity = 320 + max_fixed_digits;

// Writes `value` into `buffer` with exactly `digits` decimals (0 to
// max_fixed_digits), correctly rounded from the binary value, and returns the
// text. Infinities give "Inf" and "-Inf". A value that rounds to zero is
// written without a sign, so that -0.001 does not become "-0.00". NaN is the
// caller's business.
std::string_view fixed_text(double value, int digits, char* buffer);

}  // namespace tavix

#endif
