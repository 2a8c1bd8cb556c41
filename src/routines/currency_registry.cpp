// register_currency() and currency_fraction_digits(): the session's
// registered currencies, kept on the C++ side where the format and parse
// paths read them. The R side checks every argument first.
#include <Rcpp.h>

#include <string>

#include "icu/currency_names.h"
#include "icu/registered_currencies.h"
#include "prepared/session.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

std::string text_of(SEXP value, R_xlen_t at = 0) {
  const SEXP element = STRING_ELT(value, at);
  return element == NA_STRING ? std::string() : std::string(Rf_translateCharUTF8(element));
}

// Every notation, name and table made before may hold the currencies as
// they were.
void forget_what_was_made() { tavix::current_session().clear(); }

}  // namespace

// `plural` holds one name per plural category, "" or NA where `name` stands.
RcppExport SEXP tavix_register_currency_(SEXP codeSEXP, SEXP digitsSEXP, SEXP symbolSEXP,
                                         SEXP narrowSEXP, SEXP nameSEXP, SEXP pluralSEXP) {
  TAVIX_BEGIN
  tavix_icu::registered_currency currency;
  currency.code = tavix_r::required_text(codeSEXP, "code");
  currency.digits = Rcpp::as<int>(digitsSEXP);
  currency.symbol = tavix_r::required_text(symbolSEXP, "symbol");
  currency.narrow = tavix_r::required_text(narrowSEXP, "narrow");
  currency.name = tavix_r::required_text(nameSEXP, "name");
  if (TYPEOF(pluralSEXP) != STRSXP ||
      XLENGTH(pluralSEXP) != static_cast<R_xlen_t>(tavix_icu::plural_category_count)) {
    Rcpp::stop("`plural` must hold one name per plural category.");
  }
  for (std::size_t k = 0; k < tavix_icu::plural_category_count; ++k) {
    currency.plural[k] = text_of(pluralSEXP, static_cast<R_xlen_t>(k));
  }
  tavix_icu::register_currency(std::move(currency));
  forget_what_was_made();
  return R_NilValue;
  TAVIX_END
}

// The session without the registered currency `code` (upper case).
RcppExport SEXP tavix_forget_currency_(SEXP codeSEXP) {
  TAVIX_BEGIN
  tavix_icu::forget_currency(tavix_r::required_text(codeSEXP, "code"));
  forget_what_was_made();
  return R_NilValue;
  TAVIX_END
}

// The standard decimals of each code: ICU's, or the registered ones; NA for
// NA and for a code neither knows.
RcppExport SEXP tavix_currency_fraction_digits_(SEXP codesSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(codesSEXP) != STRSXP) Rcpp::stop("`codes` must be a character vector.");
  const R_xlen_t n = XLENGTH(codesSEXP);
  Rcpp::IntegerVector out(n);
  std::string last;
  int last_digits = NA_INTEGER;
  for (R_xlen_t i = 0; i < n; ++i) {
    if (STRING_ELT(codesSEXP, i) == NA_STRING) {
      out[i] = NA_INTEGER;
      continue;
    }
    const std::string code = text_of(codesSEXP, i);
    // A column repeats a few codes.
    if (i == 0 || code != last) {
      const int digits = tavix_icu::currency_fraction_digits(code);
      last = code;
      last_digits = digits < 0 ? NA_INTEGER : digits;
    }
    out[i] = last_digits;
  }
  return out;
  TAVIX_END
}
