// How amounts of money are written: the affixes, digits, marks and grouping
// of one notation. A notation comes either from the plain settings of a call
// (symbol, group size, marks) or from a locale's data; the engine writes
// every amount from it the same way. No R or ICU headers here.
#ifndef TAVIX_ENGINE_NOTATION_H
#define TAVIX_ENGINE_NOTATION_H

#include <array>
#include <cstddef>
#include <string>

namespace tavix {

// What stands before and after the digits of one form of amount, the
// currency symbol and any sign or bracket included.
struct affixes {
  std::string prefix;
  std::string suffix;
};

struct notation {
  affixes positive;  // zero and positive amounts
  affixes negative;  // negative amounts, the minus sign or brackets included
  // Where `zero_form` is set, amounts whose every digit is 0 take `zero`,
  // whatever their sign: a plus sign shown on all but zero.
  affixes zero;
  bool zero_form = false;
  // The text written for each decimal digit 0 to 9: ASCII by default, or the
  // digits of a numbering system (each one UTF-8 character).
  std::array<std::string, 10> digits{"0", "1", "2", "3", "4",
                                     "5", "6", "7", "8", "9"};
  std::string decimal_mark = ".";
  std::string group_mark = ",";
  // Digits in the group nearest the decimal mark, and in each group further
  // left (12,34,567 has 3 and 2). A primary size of 0 writes no groups.
  std::size_t primary_group = 3;
  std::size_t secondary_group = 3;
  // The integer part is grouped only when it has at least this many digits
  // beyond the primary group: 1 writes "1,234", 2 writes "1234" but
  // "12,345", as some locales do.
  std::size_t minimum_grouping = 1;
  // Whether a '+' that leads a decimal text is written in front of the
  // digits (the notation of the routine other packages call keeps the
  // text's sign as written) or dropped, the amount taking the positive form.
  bool keep_plus = true;
};

// The plain notation of the formatting settings: `symbol` before or after
// the amount, groups of `group_size` (0: none) and the two marks. A negative
// amount gets its minus sign where `negative` says.
enum class negative_style {
  after_symbol,  // "$-5.00": the sign stays beside the digits, as text has it
  minus,         // "-$5.00": the sign leads the whole string
  parens,        // "($5.00)": accountants' brackets around the whole string
};

notation plain_notation(const std::string& symbol, bool symbol_first,
                        std::size_t group_size, const std::string& decimal_mark,
                        const std::string& group_mark, negative_style negative);

}  // namespace tavix

#endif
