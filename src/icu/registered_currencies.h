// Currencies ICU does not know, registered by the user for the session:
// their decimals, symbols and names. ICU writes one as it writes XXX, the
// code of no currency, which no locale gives marks of its own, with the
// registered symbol or code in place of XXX's (resolve_target() and
// probe_formatter(), icu_probe.h), so that every description and the
// reference formatter take them as ICU's own. No ICU headers here.
#ifndef TAVIX_ICU_REGISTERED_CURRENCIES_H
#define TAVIX_ICU_REGISTERED_CURRENCIES_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "icu/locale_notation.h"

namespace tavix_icu {

// The ISO code whose patterns a registered currency is written with.
constexpr const char* registered_stand_in = "XXX";

struct registered_currency {
  std::string code;  // 3 to 10 upper-case ASCII letters
  int digits = 2;
  std::string symbol;
  std::string narrow;
  std::string name;
  // The name for each plural category (zero, one, two, few, many, other);
  // "" where `name` stands.
  std::array<std::string, 6> plural;

  const std::string& name_for(std::size_t category) const {
    return plural[category].empty() ? name : plural[category];
  }
  // The text written in place of the currency in `display`.
  const std::string& text_in(currency_display display) const;
};

// Adds `currency`, or replaces the one of its code.
void register_currency(registered_currency currency);

// Removes the currency of `code`, where one is registered.
void forget_currency(const std::string& code);

// The registered currency of `code` (any ASCII case), or nullptr. Valid
// until the next registration.
const registered_currency* registered_currency_of(const std::string& code);

// Every registered currency, sorted by code.
const std::vector<registered_currency>& registered_currencies();

// The standard decimals of an ISO code ICU knows or a registered code;
// -1 for any other.
int currency_fraction_digits(const std::string& code);

}  // namespace tavix_icu

#endif
