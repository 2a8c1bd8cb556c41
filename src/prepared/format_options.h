// The settings of one formatting or reading call, as typed values: what the
// R functions give, converted in one place (routines/call_settings.cpp),
// and what the prepared notations are keyed by. No R or ICU headers here.
#ifndef TAVIX_PREPARED_FORMAT_OPTIONS_H
#define TAVIX_PREPARED_FORMAT_OPTIONS_H

#include <cstddef>
#include <functional>
#include <string>

#include "engine/number_text.h"
#include "icu/locale_notation.h"

namespace tavix {

using tavix_icu::compact_style;
using tavix_icu::currency_display;
using tavix_icu::positive_sign;

enum class negative_form { minus, parens, accounting };

// The pieces of a notation that a caller gives in place of the locale's (or
// of the plain notation's "$", symbol first, groups of 3, "." and ",").
struct notation_overrides {
  bool has_symbol = false;
  std::string symbol;  // UTF-8
  int symbol_first = -1;  // -1: not given; 0 or 1
  int group_size = -1;    // -1: not given; 0: no groups
  bool has_decimal_mark = false;
  std::string decimal_mark;
  bool has_group_mark = false;
  std::string group_mark;

  bool any() const {
    return has_symbol || symbol_first >= 0 || group_size >= 0 || has_decimal_mark ||
           has_group_mark;
  }
  bool operator==(const notation_overrides& other) const {
    return has_symbol == other.has_symbol && symbol == other.symbol &&
           symbol_first == other.symbol_first && group_size == other.group_size &&
           has_decimal_mark == other.has_decimal_mark &&
           decimal_mark == other.decimal_mark && has_group_mark == other.has_group_mark &&
           group_mark == other.group_mark;
  }
};

// Everything that changes what a writer writes, beyond its notation.
struct writer_options {
  negative_form negative = negative_form::minus;
  int digits = -1;  // -1: the currency's decimals, or the compact rounding
  rounding_mode rounding = rounding_mode::half_up;
  bool compact = false;
  // With `compact`, the long compact words ("1.2 thousand US dollars").
  bool compact_long = false;
  positive_sign positive = positive_sign::plain;
  // Rounded to the currency's cash increment and digits, or to a step
  // given as decimal text ("0.05"; "" for none).
  bool cash = false;
  std::string increment;
  // Text keeps the decimals it has, unless rounded to a step.
  bool text = false;
  notation_overrides given;

  bool operator==(const writer_options& other) const {
    return negative == other.negative && digits == other.digits &&
           rounding == other.rounding && compact == other.compact &&
           compact_long == other.compact_long && positive == other.positive &&
           cash == other.cash && increment == other.increment && text == other.text &&
           given == other.given;
  }
};

// Which prepared notation: the canonical locale id ("" for the plain
// notation of no locale), the currency ("" for the locale's own) and the
// display of its symbol.
struct notation_key {
  std::string locale;
  std::string currency;
  currency_display display = currency_display::symbol;

  bool operator==(const notation_key& other) const {
    return locale == other.locale && currency == other.currency && display == other.display;
  }
};

struct notation_key_hash {
  std::size_t operator()(const notation_key& key) const {
    const std::hash<std::string> text;
    return text(key.locale) * 31u + text(key.currency) * 7u +
           static_cast<std::size_t>(key.display);
  }
};

}  // namespace tavix

#endif
