#include "prepared/plural_table.h"

#include "icu/plural_data.h"
#include "prepared/session.h"

namespace tavix {

std::shared_ptr<const plural_rules> plural_rules_for(const std::string& canonical_locale) {
  session& kept = current_session();
  return kept.plurals_by_locale.get(canonical_locale, [&] {
    const std::string text = tavix_icu::plural_rules_text(canonical_locale);
    // Read before being kept, so that a text that is refused is not.
    return kept.plural_programs.get(text, [&] { return std::make_shared<const plural_rules>(text); });
  });
}

}  // namespace tavix
