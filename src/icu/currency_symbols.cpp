/*
 * Builds three views of ICU's currency data: the symbols of the listed codes in one locale, the
 * symbols that stand for a single currency across ICU's locales, and the codes with a pattern and
 * marks of their own. The second is the first repeated over the available locales and then
 * filtered; the third reads the resource bundles directly and keeps its result after the first
 * call.
 */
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

#include "icu/icu_probe.h"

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
  std::vector<tavix::listed_currency> out;
  out.reserve(sorted_codes().size());
  for (const std::string& code : sorted_codes()) {
    const std::u16string wide(code.begin(), code.end());
    out.push_back({code, currency_name_text(wide, locale.c_str(), UCURR_SYMBOL_NAME),
                   currency_name_text(wide, locale.c_str(), UCURR_NARROW_SYMBOL_NAME)});
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> symbols_of_one_currency_everywhere() {
  // From symbol to the codes it was seen for. Both containers are ordered, so the result comes out
  // sorted by symbol, and a code met again in another locale adds nothing.
  std::map<std::string, std::set<std::string>> meanings;
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t index = 0; index < count; ++index) {
    for (const tavix::listed_currency& currency :
         currency_symbols_of(locales[index].getName())) {
      for (const std::string* symbol : {&currency.symbol, &currency.narrow}) {
        // ICU gives the code itself where it has no symbol for a currency, so such a text says
        // nothing about symbols.
        if (!symbol->empty() && *symbol != currency.code) {
          meanings[*symbol].insert(currency.code);
        }
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> out;
  // A symbol survives only with a single code: "$" gathers USD from en_US and CAD from en_CA, so
  // it is dropped.
  for (const auto& [symbol, codes] : meanings) {
    // A code is never another currency's symbol either.
    if (codes.size() == 1 && iso_currencies().count(symbol) == 0) {
      out.emplace_back(symbol, *codes.begin());
    }
  }
  return out;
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
