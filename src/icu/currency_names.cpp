/*
 * Collects the names, symbols, plural forms and digit rules of currencies from ICU and from the
 * registered currencies, and turns names into (text, code) pairs. A sorted list of ICU's current
 * codes, built once and shared, drives the description of a single locale and filters the names
 * gathered from every locale. The single-locale path fills one row per code, merges the registered
 * currencies in, and can then be flattened into pairs. The path over every locale walks ICU's
 * stored currency tables instead, so the registered currencies' names are not added there. Both
 * paths end in the same helper, which adds case variants to names beyond ASCII.
 */
#include "icu/currency_names.h"

#include <unicode/localpointer.h>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/unistr.h>

#include <unicode/uloc.h>
#include <unicode/ures.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "icu/icu_probe.h"
#include "icu/registered_currencies.h"
#include "icu/locale_id.h"

namespace tavix_icu {

// The order is an index shared by has_category, each row's plural names and name_for(k), so moving
// an entry here would attach names to the wrong category.
const std::array<const char*, plural_category_count> plural_categories = {
    "zero", "one", "two", "few", "many", "other"};

namespace {

}  // namespace

// Sorted, so that every locale lists the same rows.
const std::vector<std::string>& current_currency_codes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out;
    UErrorCode status = U_ZERO_ERROR;
    // Both filters must hold, which leaves out withdrawn currencies such as DEM.
    icu::LocalUEnumerationPointer all(
        ucurr_openISOCurrencies(UCURR_COMMON | UCURR_NON_DEPRECATED, &status));
    const char* code = nullptr;
    while (U_SUCCESS(status) &&
           (code = uenum_next(all.getAlias(), nullptr, &status)) != nullptr) {
      out.emplace_back(code);
    }
    // The loop ends both at the end of the list and on an error; only the status tells the two
    // apart, so it is checked before the list is used.
    if (U_FAILURE(status)) icu_failure("currency", "", status);
    // The binary search in name_texts_of_every_locale() and the ordered insertion in
    // describe_currency_names() both rely on this order.
    std::sort(out.begin(), out.end());
    return out;
  }();
  return codes;
}

namespace {

// A failed lookup gives an empty string rather than an error, and add_name_text() later passes
// over empty texts.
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

// Marks which of the six categories the locale's plural rules use, by matching ICU's keywords
// against plural_categories. English has "one" and "other", so only elements 1 and 5 become true.
// A keyword outside the table sets nothing.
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
  for (const std::string& code : current_currency_codes()) {
    // Currency codes are plain ASCII letters, so widening byte by byte gives valid UTF-16.
    const std::u16string wide(code.begin(), code.end());
    named_currency entry;
    entry.code = code;
    entry.symbol = currency_name_text(wide, id, UCURR_SYMBOL_NAME);
    entry.narrow = currency_name_text(wide, id, UCURR_NARROW_SYMBOL_NAME);
    entry.name = currency_name_text(wide, id, UCURR_LONG_NAME);
    for (std::size_t k = 0; k < plural_category_count; ++k) {
      // Categories the locale does not use are not asked for, so their places stay unfilled.
      if (out.has_category[k]) entry.plural[k] = plural_name_of(wide, id, plural_categories[k]);
    }
    // One status serves all three calls: ICU functions do nothing once it holds a failure, so a
    // single check after the last call catches an error in any of them.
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
  // The registered currencies, in code order among ICU's.
  for (const registered_currency& currency : registered_currencies()) {
    named_currency entry;
    entry.code = currency.code;
    entry.symbol = currency.symbol;
    entry.narrow = currency.narrow;
    entry.name = currency.name;
    for (std::size_t k = 0; k < plural_category_count; ++k) {
      if (out.has_category[k]) entry.plural[k] = currency.name_for(k);
    }
    entry.digits = currency.digits;
    // A registered currency has a single digit count, which serves for cash as well; its cash
    // increment is not set here.
    entry.cash_digits = currency.digits;
    // Finds the first row whose code is not less than the new one: BBB among AAA and CCC lands at
    // index 1. Inserting there keeps the rows sorted, which the search for the next registered
    // currency needs. Where the code is already held, the new row goes in front of it.
    const auto at = std::lower_bound(
        out.currencies.begin(), out.currencies.end(), entry.code,
        [](const named_currency& held, const std::string& code) { return held.code < code; });
    out.currencies.insert(at, std::move(entry));
  }
  return out;
}

namespace {

// `text` as a name of `code`, and beyond ASCII also its lower, upper and
// title case in `locale`.
void add_name_text(const std::string& text, const std::string& code, const icu::Locale& locale,
                   std::vector<std::pair<std::string, std::string>>& out) {
  if (text.empty()) return;
  out.emplace_back(text, code);
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return;
  }
  const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(text);
  // The case functions change the string they are called on, so each works on its own copy. The
  // locale matters: Turkish uppercases "i" to "İ". Polish "złoty" yields "złoty" twice, then
  // "ZŁOTY" and "Złoty"; repeats are not removed.
  icu::UnicodeString lower(wide), upper(wide), title(wide);
  out.emplace_back(utf8(lower.toLower(locale)), code);
  out.emplace_back(utf8(upper.toUpper(locale)), code);
  out.emplace_back(utf8(title.toTitle(nullptr, locale)), code);
}

std::string string_of(const UResourceBundle* bundle) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  const UChar* text = ures_getString(bundle, &length, &status);
  return U_SUCCESS(status) ? utf8(icu::UnicodeString(text, length)) : std::string();
}

}  // namespace

// A plural form equal to the display name is added again, so the result may hold the same pair
// more than once.
std::vector<std::pair<std::string, std::string>> name_texts_of(const currency_names& names) {
  std::vector<std::pair<std::string, std::string>> out;
  const icu::Locale locale(names.locale.c_str());
  for (const named_currency& currency : names.currencies) {
    add_name_text(currency.name, currency.code, locale, out);
    for (const std::string& plural : currency.plural) {
      add_name_text(plural, currency.code, locale, out);
    }
  }
  return out;
}

void each_stored_currency_entry(
    const char* key,
    const std::function<void(const char* locale, const std::string& code,
                             const std::vector<std::string>& strings)>& each) {
  // One buffer is refilled for every entry, so a callback must copy whatever it wants to keep
  // after it returns.
  std::vector<std::string> strings;
  // ICU's list of available locales does not include the root, so index -1 stands for it and it is
  // visited first.
  for (int32_t i = -1; i < uloc_countAvailable(); ++i) {
    const char* id = i < 0 ? "root" : uloc_getAvailable(i);
    UErrorCode status = U_ZERO_ERROR;
    icu::LocalUResourceBundlePointer bundle(ures_open(U_ICUDATA_NAME "-curr", id, &status));
    if (U_FAILURE(status)) continue;
    icu::LocalUResourceBundlePointer table(ures_getByKey(bundle.getAlias(), key, nullptr, &status));
    for (int32_t k = 0; U_SUCCESS(status) && k < ures_getSize(table.getAlias()); ++k) {
      UErrorCode entry_status = U_ZERO_ERROR;
      icu::LocalUResourceBundlePointer entry(
          ures_getByIndex(table.getAlias(), k, nullptr, &entry_status));
      if (U_FAILURE(entry_status)) continue;
      strings.clear();
      // A lone string becomes a list of one. From an entry with several items only the strings are
      // kept, so a position counts strings, not the items in ICU's data.
      if (ures_getType(entry.getAlias()) == URES_STRING) {
        strings.push_back(string_of(entry.getAlias()));
      } else {
        for (int32_t j = 0; j < ures_getSize(entry.getAlias()); ++j) {
          UErrorCode item_status = U_ZERO_ERROR;
          icu::LocalUResourceBundlePointer item(
              ures_getByIndex(entry.getAlias(), j, nullptr, &item_status));
          if (U_SUCCESS(item_status) && ures_getType(item.getAlias()) == URES_STRING) {
            strings.push_back(string_of(item.getAlias()));
          }
        }
      }
      each(id, ures_getKey(entry.getAlias()), strings);
    }
  }
}

std::vector<std::pair<std::string, std::string>> name_texts_of_every_locale() {
  const std::vector<std::string>& current = current_currency_codes();
  // (text, code) by the language whose case rules make its other cases.
  std::map<std::string, std::set<std::pair<std::string, std::string>>> by_language;
  // Texts are grouped by language, not by full locale: the same name and code from en and en_GB
  // becomes one element of the set for "en", and its case variants are made once. Codes that are
  // not current are dropped here.
  const auto add = [&](const char* locale, const std::string& code, const std::string& text) {
    if (text.empty() || !std::binary_search(current.begin(), current.end(), code)) return;
    char language[ULOC_LANG_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLanguage(locale, language, ULOC_LANG_CAPACITY, &status);
    by_language[language].emplace(text, code);
  };
  // (symbol, display name, ...) and the names by plural category.
  each_stored_currency_entry("Currencies", [&](const char* locale, const std::string& code,
                                               const std::vector<std::string>& strings) {
    // The name is the second string, so an entry with fewer than two has none to add.
    if (strings.size() > 1) add(locale, code, strings[1]);
  });
  each_stored_currency_entry("CurrencyPlurals", [&](const char* locale, const std::string& code,
                                                    const std::vector<std::string>& strings) {
    for (const std::string& name : strings) add(locale, code, name);
  });
  std::vector<std::pair<std::string, std::string>> out;
  // Map and set order make the result the same on every run. A text shared by two languages is
  // handled under each, as their case rules may differ.
  for (const auto& [language, named] : by_language) {
    const icu::Locale locale(language.c_str());
    for (const auto& [text, code] : named) add_name_text(text, code, locale, out);
  }
  return out;
}

}  // namespace tavix_icu
