// The steps every question to ICU about money takes: the locale and
// currency resolved and checked, ICU's formatter for them, and a formatted
// probe amount taken apart through its field positions. The plain and the
// compact descriptions, the reference formatter, the checks in tools/ and
// the benchmarks all go through these. Includes ICU's headers: for the ICU
// side only.
#ifndef TAVIX_ICU_ICU_PROBE_H
#define TAVIX_ICU_ICU_PROBE_H

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/notation.h"
#include "icu/locale_notation.h"
#include "icu/registered_currencies.h"

namespace tavix_icu {

// U+00A4, the CLDR pattern character for the currency symbol.
constexpr char16_t currency_sign = u'\u00A4';

std::string utf8(const icu::UnicodeString& text);

// A refusal of kind icu: "ICU failed on `locale` "de_DE": U_...".
[[noreturn]] void icu_failure(const char* argument, const std::string& value,
                              UErrorCode status);

// A numbering system other than ten decimal digits, which the engine cannot
// write digit by digit.
[[noreturn]] void refuse_numbering(const std::string& locale);

// ICU's name of a currency in one style (symbol, narrow symbol, display
// name) in a locale; "" where ICU has none.
std::string currency_name_text(const std::u16string& code, const char* locale,
                               UCurrNameStyle style);

// The ISO 4217 codes ICU lists, current and historic.
const std::unordered_set<std::string>& iso_currencies();

// A locale and currency as ICU is asked about them.
struct probe_target {
  icu::Locale locale;     // of canonical_locale()
  std::string locale_id;  // canonical_locale() of the caller's id
  std::string currency;   // the ISO code used
  // A registered currency, which ICU is asked about as XXX with its
  // symbols (probe_formatter()).
  std::optional<registered_currency> registered;

  // The code the caller knows the currency by.
  const std::string& code() const { return registered ? registered->code : currency; }
};

// `currency` empty means the locale's own. Refuses as describe_currency()
// does, messages naming the caller's `locale` and `currency`.
probe_target resolve_target(const std::string& locale, const std::string& currency);

enum class probe_rounding { icu_default, half_up, half_even };

struct formatter_settings {
  currency_display display = currency_display::symbol;
  bool accounting = false;
  bool compact = false;  // "compact-short"
  bool compact_long = false;  // "compact-long" in its place
  positive_sign positive = positive_sign::plain;
  bool cash = false;
  std::string increment;  // "precision-increment/STEP" in place of `digits`
  probe_rounding rounding = probe_rounding::icu_default;
  int digits = -1;  // fixed decimals; < 0: ICU's own for the currency or compact form
};

// "currency/EUR unit-width-narrow sign-accounting compact-short
// rounding-mode-half-up .00", each part as the settings ask.
icu::UnicodeString skeleton(const std::string& currency, const formatter_settings& settings);

// ICU's formatter for the target; a registered currency's symbol, narrow
// symbol or code in place of XXX's, spaced from the digits as ICU spaces
// it (its names are XXX's: a caller puts the registered ones in).
icu::number::LocalizedNumberFormatter probe_formatter(const probe_target& target,
                                                      const formatter_settings& settings);

// One formatted probe taken apart. Texts are UTF-8.
struct reading {
  tavix::affixes around;  // the text before and after the number, the currency as U+00A4
  std::string symbol;     // the currency field's text
  std::vector<icu::UnicodeString> groups;  // the integer digits between group marks
  std::string group_mark;                  // the first one
  std::string decimal_mark;
  std::string compact;         // the compact word after the digits
  std::string compact_before;  // and before them, where the locale has one
  // false for a text without digits ("mille euros"), which only
  // `number_optional` allows: `around.prefix` is then the whole text.
  bool digits = true;
};

// `locale` names the caller's id in a failure.
reading read_probe(const icu::number::LocalizedNumberFormatter& formatter, double amount,
                   const std::string& locale, bool number_optional = false);

}  // namespace tavix_icu

#endif
