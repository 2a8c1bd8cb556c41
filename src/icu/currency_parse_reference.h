// ICU's own currency parser (unum_parseDoubleCurrency with the locale's
// currency pattern): the peer that tools/currency-reading-figures.R holds
// parse_money() beside. No ICU headers here.
#ifndef TAVIX_ICU_CURRENCY_PARSE_REFERENCE_H
#define TAVIX_ICU_CURRENCY_PARSE_REFERENCE_H

#include <memory>
#include <string>
#include <string_view>

#include "icu/locale_notation.h"

namespace tavix_icu {

class reference_currency_parser {
 public:
  // The code display parses with the ISO-code pattern, the others with the
  // locale's currency pattern.
  reference_currency_parser(const std::string& locale, currency_display display);
  ~reference_currency_parser();
  reference_currency_parser(const reference_currency_parser&) = delete;
  reference_currency_parser& operator=(const reference_currency_parser&) = delete;

  // Parses UTF-8 `text`; false where ICU fails. `currency` gets the code
  // ICU recovered.
  bool parse(std::string_view text, double& amount, std::string& currency) const;

 private:
  struct state;
  std::unique_ptr<state> state_;
};

}  // namespace tavix_icu

#endif
