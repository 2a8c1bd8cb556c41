#include "icu/currency_symbols.h"

#include <unicode/locid.h>
#include <unicode/ucurr.h>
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

std::string symbol_name(const std::u16string& code, const char* locale, UCurrNameStyle style) {
  UErrorCode status = U_ZERO_ERROR;
  UBool choice = false;
  int32_t length = 0;
  const UChar* name = ucurr_getName(code.c_str(), locale, style, &choice, &length, &status);
  if (U_FAILURE(status) || name == nullptr) return std::string();
  return utf8(icu::UnicodeString(name, length));
}

}  // namespace

std::vector<tavix::listed_currency> currency_symbols_of(const std::string& locale) {
  std::vector<tavix::listed_currency> out;
  out.reserve(sorted_codes().size());
  for (const std::string& code : sorted_codes()) {
    const std::u16string wide(code.begin(), code.end());
    out.push_back({code, symbol_name(wide, locale.c_str(), UCURR_SYMBOL_NAME),
                   symbol_name(wide, locale.c_str(), UCURR_NARROW_SYMBOL_NAME)});
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> symbols_of_one_currency_everywhere() {
  std::map<std::string, std::set<std::string>> meanings;
  int32_t count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  for (int32_t index = 0; index < count; ++index) {
    for (const tavix::listed_currency& currency :
         currency_symbols_of(locales[index].getName())) {
      for (const std::string* symbol : {&currency.symbol, &currency.narrow}) {
        if (!symbol->empty() && *symbol != currency.code) {
          meanings[*symbol].insert(currency.code);
        }
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [symbol, codes] : meanings) {
    // A code is never another currency's symbol either.
    if (codes.size() == 1 && iso_currencies().count(symbol) == 0) {
      out.emplace_back(symbol, *codes.begin());
    }
  }
  return out;
}

}  // namespace tavix_icu
