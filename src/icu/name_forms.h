// The forms ICU writes a currency's full name in, one per plural category
// of the locale: the text around the number for each, read once per
// (locale, currency) from ICU's own output. The engine picks one per amount
// by its own plural rules.
#ifndef TAVIX_ICU_NAME_FORMS_H
#define TAVIX_ICU_NAME_FORMS_H

#include <array>
#include <string>

#include "engine/notation.h"

namespace tavix_icu {

// The forms of one plural category. In the affixes the name stands as
// U+00A4, as the symbol does in a currency_description.
struct name_form {
  bool found = false;  // false: ICU writes this category as "other"
  std::string name;    // e.g. "US dollar"
  tavix::affixes positive;
  tavix::affixes negative;
  tavix::affixes accounting_positive;
  tavix::affixes accounting_negative;
};

// Indexed as tavix::plural_category: zero, one, two, few, many, other.
struct name_forms {
  std::array<name_form, 6> categories;
};

// Same refusals as describe_currency(). "other" is always found.
name_forms describe_name_forms(const std::string& locale, const std::string& currency);

}  // namespace tavix_icu

#endif
