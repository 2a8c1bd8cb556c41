// The formatting entry points: convert the arguments, run the engine once,
// and let Rcpp's frame turn any exception into an R error or interrupt.
#include "routines/currency_format.h"
#include "routines/arguments.h"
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
