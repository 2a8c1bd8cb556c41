// Compact amounts ("$1.2K", "1,2 Mio. €", "₹12L", "￥123万"): the forms of
// one notation per magnitude, and the writer that picks one for each
// amount. No R or ICU headers here: the fuzzers and benchmarks build it
// alone.
#ifndef TAVIX_ENGINE_COMPACT_FORMAT_H
#define TAVIX_ENGINE_COMPACT_FORMAT_H

#include <cstddef>
#include <string>
#include <vector>

#include "engine/amount_format.h"
#include "engine/notation.h"
#include "engine/number_text.h"

namespace tavix {

// How amounts whose leading digit stands at one power of ten are written.
struct compact_form {
  // The power of ten the amount is divided by: 3 for "K" (1234 is 1.2K), 0
  // for an amount written in full.
  std::size_t shift = 0;
  // What stands around the digits, the compact word and the currency symbol
  // included, for most scaled amounts...
  affixes positive;
  affixes negative;
  // ...and for a scaled amount of exactly one, where the language has a
  // word of its own for it ("1 mie" but "1,2 mii" in Romanian).
  affixes one_positive;
  affixes one_negative;
};

struct compact_notation {
  // The digits, marks and grouping of the digits, and the zero form where
  // it has one (zero is written in the first magnitude's form); its other
  // affixes are unused.
  notation base;
  // Element m is for amounts from 10^m up to 10^(m+1); the first is also
  // for amounts below 1, the last for every larger amount. At most 22.
  std::vector<compact_form> magnitudes;
  // Whether a scaled amount written with decimals, such as "1.00", still
  // takes the forms for one (it does where the language's rule is "n = 1",
  // not where it is "i = 1 and v = 0").
  bool one_with_decimals = false;
};

// English short scale (K, M, B, T) around the plain notation `base`: the
// compact letter right after the digits, inside the notation's affixes.
// Amounts are grouped from five integer digits on, as "en" is.
compact_notation short_scale_notation(const notation& base);

// Writes amounts in compact form. Without fixed digits, the scaled amount
// is rounded to two significant digits while below 100 and to a whole
// number above, with the decimals it needs and no trailing zeros, as CLDR
// says compact amounts are written; an amount that rounds up to the next
// power of ten takes that power's form (999,999 is "$1M"). With
// `digits` >= 0, the scaled amount gets exactly that many decimals.
class compact_writer {
 public:
  // Copies what it needs of `form`.
  compact_writer(const compact_notation& form, int digits, rounding_mode rounding);
  compact_writer(const compact_writer&) = delete;
  compact_writer& operator=(const compact_writer&) = delete;

  // Appends the compact string for the finite `value` to `out`.
  void write(double value, std::string& out) const;

 private:
  std::size_t shift_at(int magnitude) const;

  // Two notations per magnitude, most amounts first and then one; the
  // writers refer to them, so neither vector changes after construction.
  std::vector<notation> forms_;
  std::vector<amount_writer> writers_;
  std::vector<std::size_t> shifts_;
  bool one_with_decimals_;
  int digits_;
  rounding_mode rounding_;
};

// One amount; a loop over many builds one compact_writer.
void format_compact(double value, const compact_notation& form, int digits,
                    rounding_mode rounding, std::string& out);

}  // namespace tavix

#endif
