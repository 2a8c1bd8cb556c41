#include "icu/currency_symbols.h"

#include <unicode/locid.h>
#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "icu/currency_names.h"
#include "icu/icu_probe.h"
#include "icu/registered_currencies.h"

namespace tavix_icu {

namespace {

// The listed codes in a fixed order, so that tables come out the same in
// every session.
const std::vector<std::string>& sorted_codes() {
  static const std::vector<std::string> codes = [] {
    std::vector<std::string> out(iso_currencies().begin(), iso_currencies().end());
    std::sort(out.begin(), out.end());
    return out;
  }();
  return codes;
}

}  // namespace

std::vector<tavix::listed_currency> currency_symbols_of(const std::string& locale) {
  const std::vector<std::string>& current = current_currency_codes();
  std::vector<tavix::listed_currency> out;
  out.reserve(sorted_codes().size());
  for (const std::string& code : sorted_codes()) {
    const std::u16string wide(code.begin(), code.end());
    out.push_back({code, currency_name_text(wide, locale.c_str(), UCURR_SYMBOL_NAME),
                   currency_name_text(wide, locale.c_str(), UCURR_NARROW_SYMBOL_NAME),
                   std::binary_search(current.begin(), current.end(), code)});
  }
  return out;
}

std::vector<tavix::listed_currency> symbols_of_every_locale() {
  // Read from the currency data as stored, which is what ICU's lookups of
  // every locale come to, in a small part of their time.
  const std::vector<std::string>& current = current_currency_codes();
  std::set<std::pair<std::string, std::string>> written;  // (text, code)
  for (const char* key : {"Currencies", "Currencies%narrow"}) {
    each_stored_currency_entry(key, [&](const char*, const std::string& code,
                                        const std::vector<std::string>& strings) {
      if (strings.empty() || iso_currencies().count(code) == 0) return;
      const std::string& symbol = strings.front();
      // A code is never another currency's symbol either.
      if (!symbol.empty() && symbol != code && iso_currencies().count(symbol) == 0) {
        written.emplace(symbol, code);
      }
    });
  }
  std::vector<tavix::listed_currency> out;
  out.reserve(written.size());
  for (const auto& [text, code] : written) {
    out.push_back({code, std::string(), text,
                   std::binary_search(current.begin(), current.end(), code)});
  }
  return out;
}

std::vector<tavix::listed_currency> registered_symbols() {
  std::vector<tavix::listed_currency> out;
  for (const registered_currency& currency : registered_currencies()) {
    out.push_back({currency.code, currency.symbol, currency.narrow, true});
    // A table reads codes of three letters as themselves; a longer code is
    // listed as a symbol of its own.
    if (currency.code.size() != 3) {
      out.push_back({currency.code, currency.code, currency.code, true});
    }
  }
  return out;
}

std::string own_currency_of(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale likely(locale.c_str());
  likely.addLikelySubtags(status);
  if (U_FAILURE(status)) likely = icu::Locale(locale.c_str());
  char16_t code[4] = {};
  status = U_ZERO_ERROR;
  const int32_t size = ucurr_forLocale(likely.getName(), code, 4, &status);
  if (U_FAILURE(status) || size != 3) return std::string();
  return utf8(icu::UnicodeString(code, 3));
}

const std::vector<std::string>& currencies_with_own_marks() {
  static const std::vector<std::string> codes = [] {
    std::set<std::string> found;
    for (int32_t i = 0; i < uloc_countAvailable(); ++i) {
      UErrorCode status = U_ZERO_ERROR;
      icu::LocalUResourceBundlePointer bundle(
          ures_open(U_ICUDATA_NAME "-curr", uloc_getAvailable(i), &status));
      icu::LocalUResourceBundlePointer names(
          ures_getByKey(bundle.getAlias(), "Currencies", nullptr, &status));
      // A failed open passes its status through the lookup of the table, so one test covers both
      // steps. The locale is then skipped rather than failing the whole list.
      if (U_FAILURE(status)) continue;
      const int32_t count = ures_getSize(names.getAlias());
      for (int32_t k = 0; k < count; ++k) {
        // A status per entry, so that one unreadable entry does not stop the reading of those
        // after it.
        UErrorCode entry_status = U_ZERO_ERROR;
        icu::LocalUResourceBundlePointer entry(
            ures_getByIndex(names.getAlias(), k, nullptr, &entry_status));
        // (symbol, name) or (symbol, name, (pattern, decimal mark, group mark)).
        if (U_SUCCESS(entry_status) && ures_getSize(entry.getAlias()) > 2) {
          // The key of an entry is its currency code; the set keeps it once however many locales
          // have it.
          found.insert(ures_getKey(entry.getAlias()));
        }
      }
    }
    return std::vector<std::string>(found.begin(), found.end());
  }();
  return codes;
}

}  // namespace tavix_icu
