/*
 * Wraps an ICU number format opened in a currency style, to read an amount and its currency code
 * back from text. The constructor canonicalises the locale and opens the format once; parse() then
 * reuses it for each text and reports failure by its return value, where the constructor throws.
 */
#include "icu/currency_parse_reference.h"

#include <unicode/unistr.h>
#include <unicode/unum.h>

#include "icu/icu_probe.h"
#include "icu/locale_id.h"

namespace tavix_icu {

struct reference_currency_parser::state {
  UNumberFormat* format = nullptr;
  std::string locale;
  // Also runs when the constructor throws after a failed open, hence the null test.
  ~state() {
    if (format != nullptr) unum_close(format);
  }
};

reference_currency_parser::reference_currency_parser(const std::string& locale,
                                                     currency_display display)
    : state_(new state) {
  state_->locale = canonical_locale(locale);
  UErrorCode status = U_ZERO_ERROR;
  const UNumberFormatStyle style =
      display == currency_display::code ? UNUM_CURRENCY_ISO : UNUM_CURRENCY;
  state_->format = unum_open(style, nullptr, 0, state_->locale.c_str(), nullptr, &status);
  if (U_FAILURE(status)) icu_failure("locale", locale, status);
}

// Defined here because unique_ptr needs the complete state type to destroy it.
reference_currency_parser::~reference_currency_parser() = default;

bool reference_currency_parser::parse(std::string_view text, double& amount,
                                      std::string& currency) const {
  const icu::UnicodeString wide =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  UErrorCode status = U_ZERO_ERROR;
  // Three letters and the terminating zero.
  UChar code[4] = {};
  int32_t position = 0;
  amount = unum_parseDoubleCurrency(state_->format, wide.getBuffer(), wide.length(), &position,
                                    code, &status);
  // On failure `currency` keeps its old value, but `amount` has already been overwritten.
  if (U_FAILURE(status)) return false;
  currency = utf8(icu::UnicodeString(code, 3));
  return true;
}

}  // namespace tavix_icu
