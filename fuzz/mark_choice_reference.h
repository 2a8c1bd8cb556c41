// Which of '.' and ',' is the decimal mark of one string, decided as the
// rule of decimal_mark = "auto" is worded, written apart from the engine's
// decision so that the one checks the other.
#ifndef TAVIX_FUZZ_MARK_CHOICE_REFERENCE_H
#define TAVIX_FUZZ_MARK_CHOICE_REFERENCE_H

#include <string_view>

#include "engine/decimal_mark_choice.h"

namespace tavix_fuzz {

// '.', ',' or 0 where no mark stands beside a digit. A single mark before
// exactly three digits is a group mark, which makes the other one the
// decimal mark, unless a currency of three decimals is named (by the text
// or by `context`) and the locale of `context` does not group with it.
char reference_decimal_mark(std::string_view text, const tavix::mark_context& context = {});

}  // namespace tavix_fuzz

#endif
