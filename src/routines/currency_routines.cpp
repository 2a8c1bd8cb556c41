// The two routines other packages call by name, tavix_currency_format_ and
// tavix_currency_unformat_, whose behaviour is fixed: each converts its
// arguments, runs the engine once (currency_format.h), and lets Rcpp's frame
// turn any exception into an R error or interrupt. Their tests
// (test-format-routine.R, test-parse-routine.R) are their contract.
#include "routines/arguments.h"
#include "routines/currency_format.h"
#include "routines/routines.h"

RcppExport SEXP tavix_currency_format_(SEXP xSEXP, SEXP currency_symbolSEXP,
                                       SEXP symbol_firstSEXP, SEXP group_sizeSEXP,
                                       SEXP decimal_separatorSEXP,
                                       SEXP group_separatorSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  const format_settings settings =
      convert_format_settings(currency_symbolSEXP, symbol_firstSEXP, group_sizeSEXP,
                              decimal_separatorSEXP, group_separatorSEXP);
  rcpp_result_gen = Rcpp::wrap(currency_format_(
      x, settings.currency_symbol, settings.symbol_first, settings.group_size,
      settings.decimal_separator, settings.group_separator));
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_currency_unformat_(SEXP xSEXP, SEXP decimalSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  Rcpp::String decimal = string_setting(decimalSEXP, "decimal");
  rcpp_result_gen = Rcpp::wrap(currency_unformat_(x, decimal));
  return rcpp_result_gen;
  END_RCPP
}
