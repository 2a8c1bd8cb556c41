// A range written as one string ("5K-10K", "$5\u2013$10", "12 to 15 USD") cut
// into its two ends, each an amount of its own, and what one end writes
// for both ("$420-440K": the symbol of the first, the word of the second).
// No R or ICU headers here.
#ifndef TAVIX_ENGINE_RANGE_SPLIT_H
#define TAVIX_ENGINE_RANGE_SPLIT_H

#include <string>
#include <string_view>

#include "engine/compact_parse.h"
#include "engine/currency_match.h"

namespace tavix {

// The two ends of a range, views into its text, the joiner left out.
struct range_ends {
  std::string_view low, high;
};

// Whether `text` is two amounts joined by a range joiner (range_joiner.h)
// between two runs of digits, and where it is cut: at the first stretch
// between runs of digits whose first joiner has letters on either side
// that are all a currency text of `table` or a compact word of `words`
// (nullptr for none) beside the digits, so that "1e-5" and "5 apples - 10"
// are no ranges. Its cost grows with the length of the text alone.
bool split_range(std::string_view text, const currency_table& table, const compact_reader* words,
                 range_ends& ends);

// The texts the two ends read as. Where the two ends do not both name a
// currency, an end with nothing but spaces on one side of its digits takes
// the other end's currency text and compact word (of `words`; nullptr
// where compact words are not read) on that side, so that both ends of
// "$420-440K" are dollars and thousands.
struct completed_range {
  std::string low, high;
  // The ends name two different currencies ("5 USD - 10 EUR").
  bool two_currencies = false;
  // The one currency the ends name ("1234 CVE - 20000"), or empty.
  std::string_view currency;
};
void complete_range(const range_ends& ends, const currency_table& table,
                    const compact_reader* words, completed_range& out);

}  // namespace tavix

#endif
