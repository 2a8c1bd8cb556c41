// The session's plural rules: read once per locale from the text ICU gives,
// so that the writers take them once per call and pick each amount's
// category without asking ICU. No R or ICU headers.
#ifndef TAVIX_PREPARED_PLURAL_TABLE_H
#define TAVIX_PREPARED_PLURAL_TABLE_H

#include <memory>
#include <string>

#include "engine/plural_rules.h"

namespace tavix {

// The rules of a locale given by its canonical id (notation_table's
// canonical_locale()). Locales with the same rules share one program.
std::shared_ptr<const plural_rules> plural_rules_for(const std::string& canonical_locale);

}  // namespace tavix

#endif
