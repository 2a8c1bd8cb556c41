// The one kind of failure the package reports on purpose: a refused
// argument, locale, currency or text. Each kind becomes an R condition of
// class "tavix_error_<kind>" and "tavix_error", so that R code can tell
// them apart without reading messages. No R or ICU headers here.
#ifndef TAVIX_ENGINE_REFUSAL_H
#define TAVIX_ENGINE_REFUSAL_H

#include <stdexcept>
#include <string>

namespace tavix {

enum class refusal_kind {
  argument,     // a setting out of range or contradicting another
  locale,       // a locale id that is not one, or that ICU has no data for
  currency,     // a currency code ICU does not know
  no_currency,  // a locale without a currency of its own, and none given
  text,         // text that cannot be an amount where one is required
  icu,          // ICU failed where it should not
};

// The R class of a kind, such as "tavix_error_locale".
inline const char* refusal_class(refusal_kind kind) {
  switch (kind) {
    case refusal_kind::argument: return "tavix_error_argument";
    case refusal_kind::locale: return "tavix_error_locale";
    case refusal_kind::currency: return "tavix_error_currency";
    case refusal_kind::no_currency: return "tavix_error_no_currency";
    case refusal_kind::text: return "tavix_error_text";
    case refusal_kind::icu: return "tavix_error_icu";
  }
  return "tavix_error_argument";
}

// Derives from std::invalid_argument, so code that catches that still
// catches a refusal.
class refusal : public std::invalid_argument {
 public:
  refusal(refusal_kind kind, const std::string& message)
      : std::invalid_argument(message), kind_(kind) {}
  refusal_kind kind() const noexcept { return kind_; }

 private:
  refusal_kind kind_;
};

}  // namespace tavix

#endif
