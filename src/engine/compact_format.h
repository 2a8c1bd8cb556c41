// Compact amounts ("$1.2K", "1,2 Mio. €", "₹12L", "￥123万"): the forms of
// one notation per magnitude, and the writer that picks one for each
// amount. No R or ICU headers here: the fuzzers and benchmarks build it
// alone.
#ifndef TAVIX_ENGINE_COMPACT_FORMAT_H
#define TAVIX_ENGINE_COMPACT_FORMAT_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/number_text.h"
#include "engine/plural_rules.h"

namespace tavix {

// How amounts whose leading digit stands at one power of ten are written.
struct compact_form {
  // The power of ten the amount is divided by: 3 for "K" (1234 is 1.2K), 0
  // for an amount written in full.
  std::size_t shift = 0;
  // What stands around the digits, the compact word and the currency symbol
  // included, for a scaled amount of each plural category ("1 mie" but
  // "1,2 mii" in Romanian, "5 миллионов" but "2 миллиона" in Russian).
  std::array<affixes, plural_category_count> positive;
  std::array<affixes, plural_category_count> negative;
  // Where the notation's base has a zero form (a plus sign on all but
  // zero): the form of a zero of each category.
  std::array<affixes, plural_category_count> zero;
  // false for a category whose form writes no digits (French "mille
  // euros"): its affixes are the whole text.
  std::array<bool, plural_category_count> digits{true, true, true, true, true, true};
  // A form of its own for a scaled amount of exactly one above zero ("1",
  // "1.00"), where the language has one: French "mille euros".
  bool has_exact_one = false;
  affixes exact_one;
  bool exact_one_digits = true;
  // Currency names as this magnitude writes them, by the plural category
  // of the amount in full; "" where the notation's names stand.
  std::array<std::string, plural_category_count> names;

  // The same affixes for every category.
  void set_all(const affixes& most_positive, const affixes& most_negative,
               const affixes& zeros = {}) {
    positive.fill(most_positive);
    negative.fill(most_negative);
    zero.fill(zeros);
  }
};

struct compact_notation {
  // The digits, marks and grouping of the digits, and the zero form where
  // it has one (zero is written in the first magnitude's form); its other
  // affixes are unused.
  notation base;
  // Element m is for amounts from 10^m up to 10^(m+1); the first is also
  // for amounts below 1, the last for every larger amount. At most 22.
  std::vector<compact_form> magnitudes;
  // The rules that pick each scaled amount's category; none: "other".
  // Must outlive the writers made from this notation.
  const plural_rules* rules = nullptr;
  // With currency names: the name for each plural category of the amount
  // in full, written where the affixes hold U+00A4. Empty otherwise.
  std::vector<std::string> names;
};

// The English short scale (short_scale.h) around the plain notation
// `base`: the compact letter right after the digits, inside the notation's
// affixes.
// Amounts are grouped from five integer digits on, as "en" is.
compact_notation short_scale_notation(const notation& base);

// Writes amounts in compact form. Without fixed digits, the scaled amount
// is rounded to two significant digits while below 100 and to a whole
// number above, with the decimals it needs and no trailing zeros, as CLDR
// says compact amounts are written; an amount that rounds up to the next
// power of ten takes that power's form (999,999 is "$1M"). With
// `digits` >= 0, the scaled amount gets exactly that many decimals. The
// form of a magnitude is chosen by the plural category of the scaled amount
// as written; a currency name by that of the amount in full, rounded as
// the scaled one is (1,234,567 is "1.2 million" of 1234567 dollars).
class compact_writer {
 public:
  // Copies what it needs of `form`.
  compact_writer(const compact_notation& form, int digits, rounding_mode rounding);
  compact_writer(const compact_writer&) = delete;
  compact_writer& operator=(const compact_writer&) = delete;

  // Appends the compact string for `value` to `out`; an infinity or NaN
  // is no amount: nothing is written and the result is false.
  bool write(double value, std::string& out) const;

 private:
  std::size_t shift_at(int magnitude) const;

  // The writer of each (magnitude, category of the scaled amount, category
  // of the name), as an index into writers_; forms that are alike share one.
  struct choice {
    std::uint16_t writer = 0;
    bool digits = true;
  };
  // `scaled` is a category, or exact_one_slot.
  static constexpr std::size_t exact_one_slot = plural_category_count;
  static constexpr std::size_t scaled_slots = plural_category_count + 1;
  const choice& choice_at(std::size_t magnitude, std::size_t scaled, std::size_t name) const {
    return choices_[(magnitude * scaled_slots + scaled) * plural_category_count + name];
  }

  // The writers refer to the notations, so neither vector changes after
  // construction.
  std::vector<notation> forms_;
  std::vector<amount_writer> writers_;
  std::vector<choice> choices_;
  std::vector<std::size_t> shifts_;
  // Per magnitude: whether its forms differ by the scaled amount's category.
  std::vector<bool> by_category_;
  std::vector<bool> exact_one_;
  const plural_rules* rules_;
  bool names_;  // whether the name differs by category
  int digits_;
  rounding_mode rounding_;
};

// One amount; a loop over many builds one compact_writer.
bool format_compact(double value, const compact_notation& form, int digits,
                    rounding_mode rounding, std::string& out);

}  // namespace tavix

#endif
