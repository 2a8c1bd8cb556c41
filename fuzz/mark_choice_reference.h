// Which of '.' and ',' is the decimal mark of one string, decided as the
// rule of decimal_mark = "auto" is worded, written apart from the engine's
// decision so that the one checks the other.
#ifndef TAVIX_FUZZ_MARK_CHOICE_REFERENCE_H
#define TAVIX_FUZZ_MARK_CHOICE_REFERENCE_H

#include <string_view>

namespace tavix_fuzz {

// '.', ',' or 0 where no mark stands beside a digit. Without a locale, a
// single mark before exactly three digits is a group mark, which makes the
// other one the decimal mark.
char reference_decimal_mark(std::string_view text);

}  // namespace tavix_fuzz

#endif
