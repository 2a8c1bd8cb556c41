#include "prepared/currency_tables.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "icu/currency_symbols.h"
#include "prepared/informal_symbols.h"
#include "prepared/session.h"

namespace tavix {

namespace {

// The informal symbols and words as a locale with currency `own` reads
// them ("" for none): a row that can be `own` is settled to it.
struct informal_reading {
  std::vector<informal_use> symbols;
  std::vector<std::pair<std::string, std::string>> names;
};

informal_reading informal_as_read(const std::string& own) {
  informal_reading out;
  for (const informal_symbol& row : informal_symbols()) {
    const bool settled =
        !own.empty() && std::find(row.candidates.begin(), row.candidates.end(), own) !=
                            row.candidates.end();
    if (!row.name) {
      out.symbols.push_back({row.text, row.candidates, settled ? own : std::string()});
    } else if (settled) {
      out.names.emplace_back(row.text, own);
    } else {
      for (const std::string& code : row.candidates) out.names.emplace_back(row.text, code);
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<const currency_table> locale_currency_table(const std::string& locale) {
  return current_session().currency_tables.get(locale, [&] {
    informal_reading informal = informal_as_read(tavix_icu::own_currency_of(locale));
    std::vector<listed_currency> listed = tavix_icu::currency_symbols_of(locale);
    const std::vector<listed_currency> registered = tavix_icu::registered_symbols();
    listed.insert(listed.end(), registered.begin(), registered.end());
    currency_table table = currency_table::of_locale(listed, informal.symbols);
    // ICU's data, the same in every session.
    static const std::vector<listed_currency> elsewhere = tavix_icu::symbols_of_every_locale();
    table.add_elsewhere(elsewhere);
    // The locale's names, English ones ("270 Swiss francs" in de_CH) and
    // the informal words.
    std::vector<std::pair<std::string, std::string>> names =
        tavix_icu::name_texts_of(*currency_names_of(locale));
    if (locale != "en") {
      const auto english = tavix_icu::name_texts_of(*currency_names_of("en"));
      names.insert(names.end(), english.begin(), english.end());
    }
    names.insert(names.end(), informal.names.begin(), informal.names.end());
    table.add_names(names);
    return table;
  });
}

std::shared_ptr<const currency_table> plain_currency_table() {
  return current_session().plain_currency_table.get("", [] {
    informal_reading informal = informal_as_read(std::string());
    // ICU's data, the same in every session; the registered currencies
    // change it, and make the table anew.
    static const std::vector<listed_currency> every_locale = tavix_icu::symbols_of_every_locale();
    std::vector<listed_currency> listed = every_locale;
    for (const listed_currency& currency : tavix_icu::registered_symbols()) {
      for (const std::string* text : {&currency.symbol, &currency.narrow}) {
        listed.push_back({currency.code, std::string(), *text, true});
      }
    }
    currency_table made = currency_table::of_locale(listed, informal.symbols);
    // A lone Latin letter ("R", "K", "Q") is too little to tell a currency
    // by without a locale that writes it.
    for (const listed_currency& currency : listed) {
      for (const std::string* text : {&currency.symbol, &currency.narrow}) {
        if (text->size() == 1 && ((*text)[0] | 0x20) >= 'a' && ((*text)[0] | 0x20) <= 'z') {
          made.leave_unsettled(*text);
        }
      }
    }
    // English names first; another locale's name of the same text is
    // older data ("Sierra Leonean Leone" of the leone before 2022).
    std::vector<std::pair<std::string, std::string>> names =
        tavix_icu::name_texts_of(*currency_names_of("en"));
    std::set<std::string> english;
    for (const auto& named : names) english.insert(name_key(named.first));
    static const std::vector<std::pair<std::string, std::string>> every_locale_names =
        tavix_icu::name_texts_of_every_locale();
    for (const auto& named : every_locale_names) {
      if (english.count(name_key(named.first)) == 0) names.push_back(named);
    }
    names.insert(names.end(), informal.names.begin(), informal.names.end());
    made.add_names(names);
    return made;
  });
}

std::shared_ptr<const tavix_icu::currency_names> currency_names_of(const std::string& locale) {
  return current_session().currency_names.get(
      locale, [&] { return tavix_icu::describe_currency_names(locale); });
}

}  // namespace tavix
