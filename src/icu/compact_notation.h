// What ICU says about writing money in compact form in a locale ("$1.2K",
// "1,2 Mio. €", "₹12L", "￥123万"), as plain values for the engine's
// tavix::compact_notation. ICU is asked once per call.
#ifndef TAVIX_ICU_COMPACT_NOTATION_H
#define TAVIX_ICU_COMPACT_NOTATION_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/compact_parse.h"
#include "engine/notation.h"
#include "engine/plural_rules.h"
#include "icu/locale_notation.h"

namespace tavix_icu {

// How one magnitude writes scaled amounts of one plural category (of the
// scaled amount as written, "1.2" of "1.2 million"). Texts are UTF-8, the
// currency symbol or name standing as U+00A4 in the affixes.
struct compact_category_form {
  tavix::affixes positive;
  tavix::affixes negative;
  std::string compact;  // the compact word after the digits, and before them
  std::string compact_before;
  // false where the form has no digits at all: French "mille euros" for
  // 1000. The affixes then hold the whole text.
  bool digits = true;
};

// How amounts from 10^m up to 10^(m+1) are written. Texts are UTF-8, the
// currency symbol standing as U+00A4 in the affixes.
struct compact_magnitude {
  std::size_t shift = 0;  // the power of ten the amount is divided by
  // By plural category; those the locale's rules never choose, or no
  // amount of this magnitude falls in, repeat "other".
  std::array<compact_category_form, tavix::plural_category_count> by_category;
  // ICU's form for a scaled amount of exactly one and above zero ("mille
  // euros", not "1 millier euros"), where it differs from its category's.
  bool has_exact_one = false;
  compact_category_form exact_one;
  // The currency names this magnitude's amounts were written with, by the
  // plural category of the amount in full; "" where none was seen, and the
  // description's names stand.
  std::array<std::string, tavix::plural_category_count> names;
  tavix::affixes positive;
  tavix::affixes negative;
  tavix::affixes one_positive;  // for a scaled amount of exactly one
  tavix::affixes one_negative;
  // The compact word alone ("K", "Mio."), or "": after the digits, and
  // before them where the locale writes one there (Burmese has both).
  std::string compact;
  std::string compact_before;
  std::string one_compact;  // the same for one
  std::string one_compact_before;
};

// Which compact words: ICU's short forms ("1.2K") or its long ones ("1.2
// thousand"), which ICU writes only beside a currency name.
enum class compact_words { short_words, long_words };

struct compact_description {
  std::string currency;  // the ISO code used
  // Element m for amounts from 10^m; the first also below 1, the last
  // beyond. Magnitudes 0 to 21.
  std::vector<compact_magnitude> magnitudes;
  std::string decimal_mark;
  std::size_t minimum_grouping = 2;  // ICU groups compact amounts from here
  bool one_with_decimals = false;    // "1.00" takes the forms for one
  // With currency names: the name of each plural category of the amount in
  // full ("1.2 million" is 1200000 for the name's plural), which stands in
  // place of U+00A4. Empty for other displays.
  std::vector<std::string> names;
};

// Reads the forms out of ICU's output for the skeleton
// "compact-short currency/XXX" (or "compact-long"): for each magnitude and
// plural category an amount of that category is formatted and taken apart
// through its field positions. The locale is resolved, and refused, as
// describe_currency() does.
compact_description describe_compact(const std::string& locale, const std::string& currency,
                                     currency_display display, bool accounting,
                                     compact_words words = compact_words::short_words);

// Every locale's compact words, read once out of ICU's data: what a text
// without a locale, or with a word its locale does not write, may hold.
// Each with the locale's currency ("" for the forms the root writes).
// Then every locale's symbols and the informal ones, as currency texts.
const std::vector<tavix::compact_word_use>& compact_words_of_every_locale();

// ICU's own compact formatter, one amount at a time, for the tests: the
// reference formatter with `compact`. `digits` < 0 means ICU's compact
// rounding.
class compact_reference_formatter : public reference_formatter {
 public:
  compact_reference_formatter(const std::string& locale, const std::string& currency,
                              currency_display display, bool accounting, bool half_even,
                              int digits)
      : reference_formatter(locale, currency, display, accounting, half_even, digits, true) {}
};

}  // namespace tavix_icu

#endif
