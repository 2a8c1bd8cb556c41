/*
 * Builds the tables that match symbols and names to currencies, symbols first and names after, and
 * keeps them in static storage. Callers get shared pointers, so a table in use outlives its
 * removal from the list.
 */
#include "prepared/currency_tables.h"

#include <list>
#include <utility>

#include "icu/currency_names.h"
#include "icu/currency_symbols.h"

namespace tavix {

namespace {

// Most recently used first; a column names a locale or a few.
constexpr std::size_t tables_capacity = 64;

std::list<std::pair<std::string, std::shared_ptr<const currency_table>>>& kept_tables() {
  static std::list<std::pair<std::string, std::shared_ptr<const currency_table>>> kept;
  return kept;
}

}  // namespace

std::shared_ptr<const currency_table> locale_currency_table(const std::string& locale) {
  auto& kept = kept_tables();
  for (auto at = kept.begin(); at != kept.end(); ++at) {
    if (at->first == locale) {
      // splice() relinks the entry without copying it, which keeps the list in order of use.
      if (at != kept.begin()) kept.splice(kept.begin(), kept, at);
      return kept.front().second;
    }
  }
  currency_table table = currency_table::of_locale(tavix_icu::currency_symbols_of(locale));
  table.add_names(tavix_icu::name_texts_of(*tavix_icu::currency_names_of(locale)));
  auto made = std::make_shared<const currency_table>(std::move(table));
  // Drops the entry unused for longest, so at most 64 stay. This comes after the building, so a
  // throw there leaves the list as it was.
  if (kept.size() >= tables_capacity) kept.pop_back();
  kept.emplace_front(locale, made);
  return made;
}

std::shared_ptr<const currency_table> plain_currency_table() {
  static std::shared_ptr<const currency_table> table;
  if (!table) {
    currency_table made = currency_table::of_locale(tavix_icu::currency_symbols_of("en"));
    for (const auto& [symbol, code] : tavix_icu::symbols_of_one_currency_everywhere()) {
      made.add_if_absent(symbol, code);
    }
    made.add_names(tavix_icu::name_texts_of(*tavix_icu::currency_names_of("en")));
    // Stored only once complete: after a throw halfway, the next call starts again.
    table = std::make_shared<const currency_table>(std::move(made));
  }
  return table;
}

}  // namespace tavix
