// Decimal digits to a correctly rounded double: the exact reading of up to
// 19 significant digits, which most amounts have, and the general one for
// the rest. Shared by the parts of amount_parse.cpp, and by the decimal
// rounding and sums, which read their decimals back the same way.
#ifndef TAVIX_ENGINE_DECIMAL_VALUE_H
#define TAVIX_ENGINE_DECIMAL_VALUE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/powers_of_ten.h"

namespace tavix::parse_detail {

inline constexpr std::uint64_t max_exact_integer = std::uint64_t{1} << 53;
// 19 digits always fit in 64 bits.
inline constexpr int max_accumulated_digits = 19;

// Exponents beyond this are clamped: the power of ten of the amount is then
// far outside the range of a double whatever its digits.
inline constexpr std::int64_t max_exponent = 1000000000;

// The exact reading of an amount of up to 19 significant digits gathered
// into `mantissa`, with `fraction_digits` of them after the point: both
// operands of the division are exact, so its one rounding is the correct
// rounding of the decimal value. False where they are not.
inline bool exact_decimal(std::uint64_t mantissa, int significant_digits,
                          std::size_t fraction_digits, double& read) {
  if (significant_digits > max_accumulated_digits || mantissa > max_exact_integer ||
      fraction_digits > static_cast<std::size_t>(max_exact_power_of_ten)) {
    return false;
  }
  read = static_cast<double>(mantissa) / exact_powers_of_ten[fraction_digits];
  return true;
}

// The same for digits times 10^power, the power being what an exponent
// leaves after the fraction digits: one exact multiplication or division.
// No digit but zeros is 0 whatever the power.
inline bool exact_scaled(std::uint64_t mantissa, int significant_digits, std::int64_t power,
                         double& read) {
  if (mantissa == 0 && significant_digits == 0) {
    read = 0.0;
    return true;
  }
  if (significant_digits > max_accumulated_digits || mantissa > max_exact_integer) return false;
  if (power >= 0 && power <= max_exact_power_of_ten) {
    read = static_cast<double>(mantissa) * exact_powers_of_ten[power];
    return true;
  }
  if (power < 0 && -power <= max_exact_power_of_ten) {
    read = static_cast<double>(mantissa) / exact_powers_of_ten[-power];
    return true;
  }
  return false;
}

// A minus before or after the digits, or brackets around them, make an
// amount negative; zero stays zero, never -0.
inline double signed_amount(double read, bool negative) {
  return negative && read != 0.0 ? -read : read;
}

// The general readings, for digits that do not fit the exact ones, of the
// plain decimal text `digits` ("1234.5", ASCII digits and at most one full
// stop). Without an exponent: too large a value is the largest finite
// double for the byte reader, which its callers rely on, and infinity for
// text read as characters, as as.numeric() gives. With one, `digits` gets
// the exponent appended; `integer_digits` counts the digits before the
// point and `first_significant` is the place of the first digit that is
// not 0 (there is one).
double fixed_decimal_value(std::string_view digits, bool characters);
double exponent_decimal_value(std::string& digits, std::size_t integer_digits,
                              std::size_t first_significant, std::int64_t exponent);

}  // namespace tavix::parse_detail

#endif
