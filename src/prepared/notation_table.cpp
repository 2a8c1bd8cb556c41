/*
 * Answers from the session's two bounded caches, handing each a lambda that does the ICU work when
 * an entry is missing.
 */
#include "prepared/notation_table.h"

#include "icu/locale_id.h"
#include "icu/locale_notation.h"
#include "prepared/session.h"

namespace tavix {

// An empty locale gives the plain notation without asking ICU. Keys are taken as spelled, so pass
// canonical ids: "de-DE" and "de_DE" would otherwise be two entries.
std::shared_ptr<const prepared_notation> notation_table::get(const notation_key& key) {
  return notations.get(key, [&] {
    return key.locale.empty()
               ? std::make_shared<const prepared_notation>(key)
               : std::make_shared<const prepared_notation>(
                     key, tavix_icu::describe_currency(key.locale, key.currency, key.display));
  });
}

// Returns a copy, which stays valid after the entry is dropped.
std::string notation_table::canonical_locale(const std::string& spelling) {
  return *spellings.get(spelling, [&] { return tavix_icu::canonical_locale(spelling); });
}

notation_table& session_notations() { return current_session().notations; }

}  // namespace tavix
