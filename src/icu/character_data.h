// ICU's own character data, for the tests that hold the engine's Unicode
// tables to it.
#ifndef TAVIX_ICU_CHARACTER_DATA_H
#define TAVIX_ICU_CHARACTER_DATA_H

#include <vector>

namespace tavix_icu {

// The first code point of every run of decimal digits (category Nd) outside
// ASCII, in ascending order.
std::vector<char32_t> decimal_digit_zeros();

}  // namespace tavix_icu

#endif
