// What a locale calls each current currency: its symbols, its display name,
// its names for each plural category, and its decimals, as plain values
// shared by currency_names() and the tables that read names back. Made from
// ICU here; the session keeps them (prepared/currency_tables.h). No ICU
// headers here.
#ifndef TAVIX_ICU_CURRENCY_NAMES_H
#define TAVIX_ICU_CURRENCY_NAMES_H

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavix_icu {

// CLDR's plural categories, in this order everywhere.
constexpr std::size_t plural_category_count = 6;
extern const std::array<const char*, plural_category_count> plural_categories;

struct named_currency {
  std::string code;
  std::string symbol;
  std::string narrow;
  std::string name;  // the display name ("US Dollar")
  // The name for each plural category, empty where the locale lacks it.
  std::array<std::string, plural_category_count> plural;
  int digits = 0;
  int cash_digits = 0;
  double cash_increment = 0;  // 0 where cash is not rounded to an increment
};

struct currency_names {
  std::string locale;  // canonical
  std::array<bool, plural_category_count> has_category{};
  std::vector<named_currency> currencies;  // current ISO codes, sorted
};

// The ISO codes of the currencies in use today, sorted.
const std::vector<std::string>& current_currency_codes();

// The names of the canonical locale id `locale`, asked of ICU.
currency_names describe_currency_names(const std::string& locale);

// Every text that names a currency of `names`, as (text, code): the display
// name and each plural name, and for those with letters beyond ASCII also
// their lower, upper and title case in the locale (ASCII case the reading
// folds itself).
std::vector<std::pair<std::string, std::string>> name_texts_of(const currency_names& names);

// Calls `each` with every entry of the table `key` ("Currencies",
// "Currencies%narrow", "CurrencyPlurals") of the currency data of root and
// of every locale ICU has, as stored (a locale's own entries, or its
// parent's where it has none): the locale id, the entry's ISO code, and its
// strings in order (the symbol and the name; the names by plural category).
void each_stored_currency_entry(
    const char* key,
    const std::function<void(const char* locale, const std::string& code,
                             const std::vector<std::string>& strings)>& each);

// The same for the current currencies in every locale ICU has, each text
// once per currency, read from ICU's currency data as stored (a locale's
// own entries and those it inherits). Ask once: a fraction of a second.
std::vector<std::pair<std::string, std::string>> name_texts_of_every_locale();

}  // namespace tavix_icu

#endif
