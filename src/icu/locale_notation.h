// What ICU says about writing money in a locale, as plain values: the only
// door between ICU and the rest of the package. The engine never sees ICU;
// it gets a tavix::notation built from this description.
#ifndef TAVIX_ICU_LOCALE_NOTATION_H
#define TAVIX_ICU_LOCALE_NOTATION_H

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/notation.h"

namespace tavix_icu {

enum class currency_display { symbol, narrow, code, name };

// Compact amounts: none, the short words ("1.2K") or the long ones ("1.2
// thousand"), which ICU writes only with currency names.
enum class compact_style { none, short_words, long_words };

// What positive amounts show: nothing, a plus sign, a plus sign except on
// zero.
enum class positive_sign { plain, plus, plus_except_zero };

// The currency notation of one (locale, currency, display). Texts are UTF-8.
// In the affixes, the currency symbol stands as U+00A4 (the CLDR pattern
// character), so that a caller can put another symbol in its place.
struct currency_description {
  std::string locale;    // canonical_locale() of the id asked for, e.g. "de_DE"
  std::string currency;  // ISO 4217 code, e.g. "EUR"
  std::string symbol;    // the symbol in this display, e.g. "€", "US$", "USD"
  tavix::affixes positive;             // standard form, zero and positive
  tavix::affixes negative;             // standard form, negative
  tavix::affixes accounting_positive;  // accounting form, zero and positive
  tavix::affixes accounting_negative;  // accounting form, negative
  std::array<std::string, 10> digits;  // the numbering system's digits 0-9
  std::string decimal_mark;            // for money
  std::string group_mark;              // for money
  std::size_t primary_group = 3;       // 0: the locale writes no groups
  std::size_t secondary_group = 3;
  // The accounting pattern has groups of its own: en_IN writes the standard
  // form in lakhs (12,34,567.89) but the accounting form in thousands.
  std::size_t accounting_primary_group = 3;
  std::size_t accounting_secondary_group = 3;
  std::size_t minimum_grouping = 1;    // the locale's, for both forms
  int fraction_digits = 2;             // the currency's standard decimals
  // Cash: the decimals and the step of the smallest coin ("0.05" for CHF,
  // "" where cash is rounded to the decimals alone).
  int cash_digits = 2;
  std::string cash_increment;
  std::string minus_sign;              // the locale's minus sign, marks included
  std::string plus_sign;               // the locale's plus sign, marks included
};

// Asks ICU for the notation. The locale is resolved through
// canonical_locale(); `currency` empty means the locale's own currency
// (through likely subtags). Throws tavix::refusal, with a message for the R
// user naming `locale` or `currency`, of kind locale for an id that is not
// a valid locale id, a locale whose language ICU has no data for or one
// that does not write ten decimal digits; currency for an unknown currency
// code; no_currency for a locale with no currency of its own; icu for any
// other ICU failure.
currency_description describe_currency(const std::string& locale,
                                       const std::string& currency,
                                       currency_display display);

// The ids of the locales ICU has data for, as ICU lists them.
std::vector<std::string> available_locales();

// Those of available_locales() that have a currency of their own, in the
// same order: the ids that describe_currency(id, "", ...) takes without a
// `currency`. Leaves out regions such as 001 (world), 150 (Europe) and 419
// (Latin America). Worked out once, on the first call.
std::vector<std::string> locales_with_currency();

// The engine's notation of the standard or accounting form of a
// description, the symbol in place of U+00A4: as format_currency() builds it
// from a locale and no other setting. For the checks in tools/ and bench/.
tavix::notation notation_of(const currency_description& about, bool accounting);

// ICU's own NumberFormatter, one amount at a time: the reference that the
// tests and benchmarks hold the engine to. `digits` < 0 means ICU's own
// decimals: the currency's standard ones, or the compact form's rounding
// with `compact`. Same refusals as describe_currency().
struct reference_options {
  currency_display display = currency_display::symbol;
  bool accounting = false;
  bool half_even = false;
  int digits = -1;
  compact_style compact = compact_style::none;
  positive_sign positive = positive_sign::plain;
  bool cash = false;       // the currency's cash rounding
  std::string increment;   // a rounding step as decimal text ("0.05"), or ""
};

class reference_formatter {
 public:
  reference_formatter(const std::string& locale, const std::string& currency,
                      const reference_options& options);
  reference_formatter(const std::string& locale, const std::string& currency,
                      currency_display display, bool accounting, bool half_even,
                      int digits, bool compact = false);
  ~reference_formatter();
  reference_formatter(const reference_formatter&) = delete;
  reference_formatter& operator=(const reference_formatter&) = delete;

  // Appends ICU's UTF-8 text for `amount` to `out`.
  void format(double amount, std::string& out) const;

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace tavix_icu

#endif
