// Byte-level formatting of one amount. No R headers here: this file is
// compiled on its own by the fuzzers and the benchmarks.
#ifndef TAVIX_ENGINE_AMOUNT_FORMAT_H
#define TAVIX_ENGINE_AMOUNT_FORMAT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace tavix {

struct amount_style {
  std::string_view symbol;
  bool symbol_first = true;
  // Bytes per group of the integer part; 0 writes it without separators.
  std::size_t group_size = 3;
  std::string_view decimal_mark;
  std::string_view group_mark;
};

// Appends to `out` the currency string for `amount`, a decimal text such as
// "-1234567.5". The text is split at its first full stop; a leading sign of
// the integer part is kept in front of the digits and out of the grouping.
void format_amount(std::string_view amount, const amount_style& style,
                   std::string& out);

}  // namespace tavix

#endif
