// Amounts that arrive as text or as 64-bit integers, turned into the plain
// decimal text the writers take. No R or ICU headers here.
#ifndef TAVIX_ENGINE_DECIMAL_INPUT_H
#define TAVIX_ENGINE_DECIMAL_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/number_text.h"

namespace tavix {

// Reads `text` as an exact decimal: an optional '-' or '+', digits of one
// script (ASCII, Arabic-Indic, Devanagari, fullwidth, ...), and optionally a
// full stop followed by more digits of that script. Returns false for any
// other text. On success `ascii` is the same decimal in ASCII digits (a view
// of `text` itself when it is ASCII, else of `storage`), which the writers
// write in their notation's digits and sign forms.
bool read_exact_decimal(std::string_view text, std::string& storage, std::string_view& ascii);

// Room for the digits of any 64-bit integer, a sign, a full stop and up to
// max_fixed_digits decimals.
constexpr std::size_t integer_text_capacity = 80;

// Writes `value` with `digits` zero decimals (0 to max_fixed_digits, more
// taken as that many) into `buffer` (integer_text_capacity
// bytes): exactly, whatever its size.
std::string_view integer_text(std::int64_t value, int digits, char* buffer);

// bit64's integer64 keeps each integer in the 8 bytes of a double, the most
// negative one standing for NA.
constexpr std::int64_t integer64_na = INT64_MIN;

inline std::int64_t integer64_at(const double* cells, std::size_t i) {
  std::int64_t value = 0;
  std::memcpy(&value, cells + i, sizeof value);
  return value;
}

// `value` as the double that holds it exactly, or false where none does.
inline bool exact_double(std::int64_t value, double& out) {
  out = static_cast<double>(value);
  // 2^63 is the first double past the range, where the cast back is undefined.
  return out < 9223372036854775808.0 && static_cast<std::int64_t>(out) == value;
}

}  // namespace tavix

#endif
