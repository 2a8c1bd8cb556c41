#include "prepared/currency_tables.h"

#include "icu/currency_symbols.h"
#include "prepared/session.h"

namespace tavix {

std::shared_ptr<const currency_table> locale_currency_table(const std::string& locale) {
  return current_session().currency_tables.get(locale, [&] {
    currency_table table = currency_table::of_locale(tavix_icu::currency_symbols_of(locale));
    table.add_names(tavix_icu::name_texts_of(*currency_names_of(locale)));
    return table;
  });
}

std::shared_ptr<const currency_table> plain_currency_table() {
  return current_session().plain_currency_table.get("", [] {
    currency_table made = currency_table::of_locale(tavix_icu::currency_symbols_of("en"));
    for (const auto& [symbol, code] : tavix_icu::symbols_of_one_currency_everywhere()) {
      made.add_if_absent(symbol, code);
    }
    made.add_names(tavix_icu::name_texts_of(*currency_names_of("en")));
    return made;
  });
}

std::shared_ptr<const tavix_icu::currency_names> currency_names_of(const std::string& locale) {
  return current_session().currency_names.get(
      locale, [&] { return tavix_icu::describe_currency_names(locale); });
}

}  // namespace tavix
