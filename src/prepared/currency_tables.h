// The currency tables of the session: one per locale, decided once from
// ICU's symbols and kept while among the most recently used, and the one
// for reading without a locale, made on first use. No R or ICU headers.
#ifndef TAVIX_PREPARED_CURRENCY_TABLES_H
#define TAVIX_PREPARED_CURRENCY_TABLES_H

#include <memory>
#include <string>

#include "engine/currency_match.h"

namespace tavix {

// The table of a canonical locale id: its symbols and its names of the
// currencies.
std::shared_ptr<const currency_table> locale_currency_table(const std::string& locale);

// Without a locale: the symbols and names of "en", and every symbol that
// means one currency in every locale. Its first use visits every locale (about a
// second or two); it is kept for the session.
std::shared_ptr<const currency_table> plain_currency_table();

}  // namespace tavix

#endif
