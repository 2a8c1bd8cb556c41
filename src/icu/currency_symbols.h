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
// locale (a canonical id), as ICU writes them there, and whether it is in
// use today.
std::vector<tavix::listed_currency> currency_symbols_of(const std::string& locale);

// Every symbol any locale ICU has writes for a currency, standard or
// narrow, as a narrow symbol of that currency (once per text and
// currency): a table of them reads a symbol as a currency only where it
// is the symbol of one currency everywhere. Visits every locale: ask once.
std::vector<tavix::listed_currency> symbols_of_every_locale();

// The registered currencies (registered_currencies.h) with their symbols,
// the same in every locale, and a code longer than three letters as a
// symbol of its currency.
std::vector<tavix::listed_currency> registered_symbols();

// The currency of the locale's region (canonical id; the region inferred
// where it names none), or "" where it has none.
std::string own_currency_of(const std::string& locale);

// The codes that some locale's currency data gives a number pattern and
// marks of their own (CVE in kea, EUR in en_150 and the English of the
// euro countries): the only currencies a locale may write with other marks
// than its own currency's. Visits every locale's currency data once (a few
// milliseconds).
const std::vector<std::string>& currencies_with_own_marks();

}  // namespace tavix_icu

#endif
