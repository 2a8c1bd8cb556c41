/*
 * Holds the registered currencies in one vector, sorted by code with one entry per code, and finds
 * them by binary search. Registering and forgetting use the same search, which keeps the order
 * later searches need. Both take the code as it stands, so it must already be upper case; only
 * lookups convert it.
 */
#include "icu/registered_currencies.h"

#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

#include "icu/icu_probe.h"

namespace tavix_icu {

namespace {

std::vector<registered_currency>& registry() {
  static std::vector<registered_currency> currencies;
  return currencies;
}

std::string upper_ascii(std::string text) {
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  return text;
}

// Gives the first entry not below `code`, which is also where it would be inserted: with AAA and
// CCC held, BBB gives CCC's place. Callers therefore test for the end and for equality.
std::vector<registered_currency>::iterator place_of(const std::string& code) {
  return std::lower_bound(
      registry().begin(), registry().end(), code,
      [](const registered_currency& held, const std::string& text) { return held.code < text; });
}

}  // namespace

const std::string& registered_currency::text_in(currency_display display) const {
  switch (display) {
    case currency_display::narrow: return narrow;
    case currency_display::code: return code;
    case currency_display::name: return name;
    default: return symbol;
  }
}

void register_currency(registered_currency currency) {
  const auto at = place_of(currency.code);
  if (at != registry().end() && at->code == currency.code) {
    *at = std::move(currency);
  } else {
    registry().insert(at, std::move(currency));
  }
}

void forget_currency(const std::string& code) {
  const auto at = place_of(code);
  // Erasing shifts the later entries, so pointers from registered_currency_of() do not outlive
  // this either.
  if (at != registry().end() && at->code == code) registry().erase(at);
}

const registered_currency* registered_currency_of(const std::string& code) {
  if (registry().empty()) return nullptr;
  const std::string wanted = upper_ascii(code);
  const auto at = place_of(wanted);
  return at != registry().end() && at->code == wanted ? &*at : nullptr;
}

const std::vector<registered_currency>& registered_currencies() { return registry(); }

int currency_fraction_digits(const std::string& code) {
  if (const registered_currency* own = registered_currency_of(code)) return own->digits;
  const std::string upper = upper_ascii(code);
  // The length is tested first because exactly three characters are copied below.
  if (upper.size() != 3 || iso_currencies().count(upper) == 0) return -1;
  const char16_t wide[4] = {static_cast<char16_t>(upper[0]), static_cast<char16_t>(upper[1]),
                            static_cast<char16_t>(upper[2]), u'\0'};
  UErrorCode status = U_ZERO_ERROR;
  const int32_t digits =
      ucurr_getDefaultFractionDigitsForUsage(wide, UCURR_USAGE_STANDARD, &status);
  if (U_FAILURE(status)) icu_failure("currency", upper, status);
  return digits;
}

}  // namespace tavix_icu
