// The currency tables of the session: one per locale, decided once from
// ICU's symbols and names, and the one for reading without a locale; and
// the names each locale gives the currencies, which they are made from.
// Kept in the session's caches (session.h). No R or ICU headers.
#ifndef TAVIX_PREPARED_CURRENCY_TABLES_H
#define TAVIX_PREPARED_CURRENCY_TABLES_H

#include <memory>
#include <string>

#include "engine/currency_match.h"
#include "icu/currency_names.h"

namespace tavix {

// The table of a canonical locale id: its symbols and its names of the
// currencies, English names, and the informal symbols and words
// (informal_symbols.h), those of its own currency settled to it.
std::shared_ptr<const currency_table> locale_currency_table(const std::string& locale);

// Without a locale: every locale's symbols and names and the informal
// ones, each a currency only where it is one currency everywhere. Its
// first use visits every locale (about a second or two).
std::shared_ptr<const currency_table> plain_currency_table();

// What the canonical locale id `locale` calls each current currency.
std::shared_ptr<const tavix_icu::currency_names> currency_names_of(const std::string& locale);

}  // namespace tavix

#endif
