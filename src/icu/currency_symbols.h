// ICU's symbols of the currencies, as plain values for the currency tables
// (prepared/currency_tables.h). No ICU headers here.
#ifndef TAVIX_ICU_CURRENCY_SYMBOLS_H
#define TAVIX_ICU_CURRENCY_SYMBOLS_H

#include <string>
#include <utility>
#include <vector>

#include "engine/currency_match.h"

namespace tavix_icu {

// Every ISO code ICU lists with its standard and narrow symbol in the
// locale (a canonical id), as ICU writes them there.
std::vector<tavix::listed_currency> currency_symbols_of(const std::string& locale);

// The symbols that mean one currency in every locale ICU has: wherever
// ICU writes the text as a standard or narrow symbol, it is of the same
// currency ("zł", "₹"), as (symbol, code). Visits every locale: ask once.
std::vector<std::pair<std::string, std::string>> symbols_of_one_currency_everywhere();

// The codes that some locale's currency data gives a number pattern and
// marks of their own (CVE in kea, EUR in en_150 and the English of the
// euro countries): the only currencies a locale may write with other marks
// than its own currency's. Visits every locale's currency data once (a few
// milliseconds).
const std::vector<std::string>& currencies_with_own_marks();

}  // namespace tavix_icu

#endif
