/*
 * Has ICU write a column of amounts with one formatter, made from the skeleton() text of the
 * default settings plus one more option and bound to the resolved locale.
 */
#include "icu/signed_reference.h"

#include "icu/icu_probe.h"

namespace tavix_icu {

std::vector<std::string> format_signed_with_icu(const std::vector<double>& amounts,
                                                const std::string& locale,
                                                const std::string& currency,
                                                bool full_name) {
  const probe_target target = resolve_target(locale, currency);
  UErrorCode status = U_ZERO_ERROR;
  UParseError where;
  icu::UnicodeString text = skeleton(target.currency, formatter_settings{});
  // The options exclude each other: with `full_name` a positive amount gets no plus sign. The
  // leading space separates the added option from the skeleton before it.
  text += full_name ? u" unit-width-full-name" : u" sign-always";
  const icu::number::LocalizedNumberFormatter formatter =
      icu::number::NumberFormatter::forSkeleton(text, where, status).locale(target.locale);
  if (U_FAILURE(status)) icu_failure("currency", target.currency, status);
  std::vector<std::string> out;
  out.reserve(amounts.size());
  for (const double amount : amounts) {
    const icu::UnicodeString written = formatter.formatDouble(amount, status).toString(status);
    if (U_FAILURE(status)) icu_failure("locale", locale, status);
    out.push_back(utf8(written));
  }
  return out;
}

}  // namespace tavix_icu
