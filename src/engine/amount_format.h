// Byte-level formatting of one amount. No R headers here: this file is
// compiled on its own by the fuzzers and the benchmarks.
#ifndef TAVIX_ENGINE_AMOUNT_FORMAT_H
#define TAVIX_ENGINE_AMOUNT_FORMAT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace tavix {

// Where the minus sign of a negative amount goes.
enum class negative_style {
  after_symbol,  // "$-5.00": the sign stays beside the digits, as text has it
  minus,         // "-$5.00": the sign leads the whole string
  parens,        // "($5.00)": accountants' brackets around the whole string
};

struct amount_style {
  std::string_view symbol;
  bool symbol_first = true;
  // Bytes per group of the integer part; 0 writes it without separators.
  std::size_t group_size = 3;
  std::string_view decimal_mark;
  std::string_view group_mark;
  negative_style negative = negative_style::after_symbol;
};

// Appends to `out` the currency string for `amount`, a decimal text such as
// "-1234567.5". The text is split at its first full stop; a leading sign of
// the integer part takes no place in the grouping; a '+' stays in front of
// the digits and a '-' goes where `style.negative` says.
void format_amount(std::string_view amount, const amount_style& style,
                   std::string& out);

}  // namespace tavix

#endif
