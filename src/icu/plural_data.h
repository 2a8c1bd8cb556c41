// What ICU knows of a locale's plural categories: the CLDR rules as text,
// which the engine reads once per locale, and ICU's own choice for a
// number, the reference the tests hold the engine to. No ICU headers here.
#ifndef TAVIX_ICU_PLURAL_DATA_H
#define TAVIX_ICU_PLURAL_DATA_H

#include <memory>
#include <string>
#include <vector>

namespace tavix_icu {

// The CLDR cardinal plural rules ICU has for the locale, as text (resolved
// with canonical_locale() as describe_currency() does; a refusal for a bad
// id).
std::string plural_rules_text(const std::string& locale);

// ICU's PluralRules::select on a number formatted with exactly its visible
// digits: `text` as plural_operands_of() takes it and, when `exponent` is
// not 0, in engineering notation with that exponent ("1.2" and 6 as
// "1.2E6"), which sets ICU's c and e operands as compact notation does. An
// exponent engineering notation would not choose for the text (not a
// multiple of 3, or a text outside 1 to 1000) is refused.
class plural_reference {
 public:
  explicit plural_reference(const std::string& locale);
  // ICU's PluralRules::createRules() of a rules text instead of a locale's.
  struct from_text {
    std::string rules;
  };
  explicit plural_reference(const from_text& rules);
  ~plural_reference();
  plural_reference(const plural_reference&) = delete;
  plural_reference& operator=(const plural_reference&) = delete;
  std::string category(const std::string& text, int exponent) const;

 private:
  struct state;
  std::unique_ptr<state> state_;
};

// ICU's keywords of the locale's rules, in ICU's order.
std::vector<std::string> icu_plural_keywords(const std::string& locale);

}  // namespace tavix_icu

#endif
