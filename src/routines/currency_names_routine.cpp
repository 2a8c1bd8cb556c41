// currency_names(): a locale's names of the current currencies, as columns.
#include <Rcpp.h>

#include <string>

#include "icu/currency_names.h"
#include "icu/locale_id.h"
#include "prepared/currency_tables.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

RcppExport SEXP tavix_currency_names_(SEXP localeSEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  const std::string locale =
      tavix_icu::canonical_locale(tavix_r::required_text(localeSEXP, "locale"));
  // `names` is held to the end of the routine, as every column below is read from it.
  const auto names = tavix::currency_names_of(locale);
  const R_xlen_t count = static_cast<R_xlen_t>(names->currencies.size());
  // Builds one text column by applying `field` to each currency in the same order, so that row i
  // is the same currency in every column.
  const auto texts = [&](auto field) {
    Rcpp::CharacterVector out(count);
    for (R_xlen_t i = 0; i < count; ++i) {
      out[i] = Rcpp::String(field(names->currencies[static_cast<std::size_t>(i)]), CE_UTF8);
    }
    return out;
  };
  Rcpp::List columns;
  columns.push_back(texts([](const auto& c) { return c.code; }), "code");
  columns.push_back(texts([](const auto& c) { return c.symbol; }), "symbol");
  columns.push_back(texts([](const auto& c) { return c.narrow; }), "narrow");
  columns.push_back(texts([](const auto& c) { return c.name; }), "name");
  for (std::size_t k = 0; k < tavix_icu::plural_category_count; ++k) {
    // A category without its flag gets no column at all, so the number of columns depends on the
    // locale, and the three numeric columns added last have no fixed position: they are to be
    // found by name.
    if (!names->has_category[k]) continue;
    columns.push_back(texts([k](const auto& c) { return c.plural[k]; }),
                      tavix_icu::plural_categories[k]);
  }
  // The digit counts are integers, while the cash increment goes into a double column.
  Rcpp::IntegerVector digits(count), cash_digits(count);
  Rcpp::NumericVector cash_increment(count);
  for (R_xlen_t i = 0; i < count; ++i) {
    const auto& c = names->currencies[static_cast<std::size_t>(i)];
    digits[i] = c.digits;
    cash_digits[i] = c.cash_digits;
    cash_increment[i] = c.cash_increment;
  }
  columns.push_back(digits, "digits");
  columns.push_back(cash_digits, "cash_digits");
  columns.push_back(cash_increment, "cash_increment");
  rcpp_result_gen = columns;
  return rcpp_result_gen;
  TAVIX_END
}
