#include "icu/currency_names.h"

#include <unicode/localpointer.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "icu/icu_probe.h"
#include "icu/locale_id.h"

namespace tavix_icu {

const std::array<const char*, plural_category_count> plural_categories = {
    "zero", "one", "two", "few", "many", "other"};

namespace {

// The codes in use today, sorted, so that every locale lists the same rows.
const std::vector<std::string>& current_codes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUEnumerationPointer all(
        ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status));
    const char* code = nullptr;
    while (U_SUCCESS(status) &&
           (code = uenum_next(all.getAlias(), nullptr, &status)) != nullptr) {
      out.emplace_back(code);
    }
    if (U_FAILURE(status)) icu_failure("currency", "", status);
    std::sort(out.begin(), out.end());
    return out;
  }();
  return codes;
}

std::string plural_name_of(const std::u16string& code, const char* locale,
                           const char* category) {
  UErrorCode status = U_ZERO_ERROR;
  UBool choice = false;
  int32_t length = 0;
  const UChar* name =
      ucurr_getPluralName(code.c_str(), locale, &choice, category, &length, &status);
  if (U_FAILURE(status) || name == nullptr) return std::string();
  return utf8(icu::UnicodeString(name, length));
}

std::array<bool, plural_category_count> categories_of(const std::string& locale) {
  std::array<bool, plural_category_count> out{};
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(locale.c_str()), status));
  if (U_FAILURE(status)) icu_failure("locale", locale, status);
  std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
  if (U_FAILURE(status)) icu_failure("locale", locale, status);
  const char* keyword = nullptr;
  while ((keyword = keywords->next(nullptr, status)) != nullptr && U_SUCCESS(status)) {
    for (std::size_t k = 0; k < plural_category_count; ++k) {
      if (std::string(keyword) == plural_categories[k]) out[k] = true;
    }
  }
  return out;
}

}  // namespace

currency_names describe_currency_names(const std::string& locale) {
  check_fits_icu(locale);
  currency_names out;
  out.locale = locale;
  out.has_category = categories_of(locale);
  const char* id = locale.c_str();
  for (const std::string& code : current_codes()) {
    const std::u16string wide(code.begin(), code.end());
    named_currency entry;
    entry.code = code;
    entry.symbol = currency_name_text(wide, id, UCURR_SYMBOL_NAME);
    entry.narrow = currency_name_text(wide, id, UCURR_NARROW_SYMBOL_NAME);
    entry.name = currency_name_text(wide, id, UCURR_LONG_NAME);
    for (std::size_t k = 0; k < plural_category_count; ++k) {
      if (out.has_category[k]) entry.plural[k] = plural_name_of(wide, id, plural_categories[k]);
    }
    UErrorCode status = U_ZERO_ERROR;
    entry.digits = ucurr_getDefaultFractionDigitsForUsage(wide.c_str(), UCURR_USAGE_STANDARD,
                                                          &status);
    entry.cash_digits =
        ucurr_getDefaultFractionDigitsForUsage(wide.c_str(), UCURR_USAGE_CASH, &status);
    entry.cash_increment =
        ucurr_getRoundingIncrementForUsage(wide.c_str(), UCURR_USAGE_CASH, &status);
    if (U_FAILURE(status)) icu_failure("currency", code, status);
    out.currencies.push_back(std::move(entry));
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> name_texts_of(const currency_names& names) {
  std::vector<std::pair<std::string, std::string>> out;
  const icu::Locale locale(names.locale.c_str());
  for (const named_currency& currency : names.currencies) {
    std::vector<const std::string*> texts{&currency.name};
    for (const std::string& plural : currency.plural) texts.push_back(&plural);
    for (const std::string* text : texts) {
      if (text->empty()) continue;
      out.emplace_back(*text, currency.code);
      if (std::all_of(text->begin(), text->end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        continue;
      }
      const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(*text);
      icu::UnicodeString lower(wide), upper(wide), title(wide);
      out.emplace_back(utf8(lower.toLower(locale)), currency.code);
      out.emplace_back(utf8(upper.toUpper(locale)), currency.code);
      out.emplace_back(utf8(title.toTitle(nullptr, locale)), currency.code);
    }
  }
  return out;
}

}  // namespace tavix_icu
