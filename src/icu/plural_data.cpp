/*
 * Builds ICU's cardinal plural rules for a locale and gives them out as text, as keywords or as
 * the category ICU picks for a number written as text. The locale paths share one helper, which
 * canonicalises the id first, while a plural_reference can also be built from a rules text. Its
 * rules are made once, in the constructor, and category() reuses them for each number it formats.
 */
#include "icu/plural_data.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/plural_rules.h"
#include "engine/refusal.h"
#include "engine/shown_text.h"
#include "icu/icu_probe.h"
#include "icu/locale_id.h"

namespace tavix_icu {

namespace {

std::unique_ptr<icu::PluralRules> cardinal_rules(const std::string& locale) {
  const std::string id = canonical_locale(locale);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::PluralRules> rules(
      icu::PluralRules::forLocale(icu::Locale(id.c_str()), UPLURAL_TYPE_CARDINAL, status));
  // Callers dereference the result unchecked, so a null pointer has to end here as a failed status
  // does.
  if (U_FAILURE(status) || !rules) icu_failure("locale", locale, status);
  return rules;
}

// Counts what follows the first point, trailing zeros included: "1.20" gives 2 and "5" gives 0.
std::size_t fraction_digits(const std::string& text) {
  const std::size_t point = text.find('.');
  return point == std::string::npos ? 0 : text.size() - point - 1;
}

}  // namespace

std::string plural_rules_text(const std::string& locale) {
  return utf8(cardinal_rules(locale)->getRules());
}

struct plural_reference::state {
  std::unique_ptr<icu::PluralRules> rules;
};

plural_reference::plural_reference(const std::string& locale)
    : state_(new state{cardinal_rules(locale)}) {}

plural_reference::plural_reference(const from_text& rules) : state_(new state) {
  UErrorCode status = U_ZERO_ERROR;
  state_->rules.reset(
      icu::PluralRules::createRules(icu::UnicodeString::fromUTF8(rules.rules), status));
  if (U_FAILURE(status) || !state_->rules) icu_failure("rules", rules.rules, status);
}

// Defined here, where state is complete, because unique_ptr cannot delete the type the header only
// declares.
plural_reference::~plural_reference() = default;

std::vector<std::string> icu_plural_keywords(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::StringEnumeration> keywords(
      cardinal_rules(locale)->getKeywords(status));
  std::vector<std::string> out;
  const char* keyword = nullptr;
  // A failure, a null enumeration and the end of the list all stop this loop; the check after it
  // tells them apart.
  while (U_SUCCESS(status) && keywords &&
         (keyword = keywords->next(nullptr, status)) != nullptr) {
    out.emplace_back(keyword);
  }
  if (U_FAILURE(status) || !keywords) icu_failure("locale", locale, status);
  return out;
}

std::string plural_reference::category(const std::string& text, int exponent) const {
  tavix::plural_operands_of(text, exponent);  // refuses what is not a number as written
  const auto digits = static_cast<int32_t>(fraction_digits(text));
  // Formatted in root, whose digits and marks are plain: the rules are the
  // locale's, the number only carries the operands.
  auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale::getRoot())
                       .precision(icu::number::Precision::minMaxFraction(digits, digits))
                       .grouping(UNUM_GROUPING_OFF);
  std::string written = text;
  if (exponent != 0) {
    formatter = formatter.notation(icu::number::Notation::engineering());
    written += "E" + std::to_string(exponent);
  }
  UErrorCode status = U_ZERO_ERROR;
  const icu::number::FormattedNumber number = formatter.formatDecimal(written, status);
  if (U_FAILURE(status)) icu_failure("text", text, status);
  // Engineering notation picks its own exponent, so the one written is read back: "12" with 4 is
  // 120000, written "120E3", and 3 is not 4.
  if (exponent != 0) {
    const std::string shown = utf8(number.toString(status));
    const std::size_t mark = shown.rfind('E');
    if (U_FAILURE(status) || mark == std::string::npos ||
        shown.substr(mark + 1) != std::to_string(exponent)) {
      throw tavix::refusal(tavix::refusal_kind::argument,
                           "`exponent` " + std::to_string(exponent) +
                               " is not the one ICU's engineering notation gives " +
                               tavix::shown_text(text) + " (it writes " +
                               tavix::shown_text(shown) + ")");
    }
  }
  // Selecting on the formatted number keeps the visible decimals: in English "1" is "one" but
  // "1.0" is "other".
  const icu::UnicodeString category = state_->rules->select(number, status);
  if (U_FAILURE(status)) icu_failure("text", text, status);
  return utf8(category);
}

}  // namespace tavix_icu
