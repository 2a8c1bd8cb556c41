// The formatting entry points: convert the arguments, run the engine once,
// and let Rcpp's frame turn any exception into an R error or interrupt.
#include "engine/currency_format.h"
#include "routines/routines.h"
#include "routines/string_setting.h"

RcppExport SEXP tavix_currency_format_(SEXP xSEXP, SEXP currency_symbolSEXP,
                                       SEXP symbol_firstSEXP, SEXP group_sizeSEXP,
                                       SEXP decimal_separatorSEXP,
                                       SEXP group_separatorSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  // Converted in argument order, so the first bad argument is the one reported.
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  Rcpp::String currency_symbol = string_setting(currency_symbolSEXP, "currency_symbol");
  bool symbol_first = Rcpp::as<bool>(symbol_firstSEXP);
  int group_size = Rcpp::as<int>(group_sizeSEXP);
  Rcpp::String decimal_separator =
      string_setting(decimal_separatorSEXP, "decimal_separator");
  Rcpp::String group_separator = string_setting(group_separatorSEXP, "group_separator");
  rcpp_result_gen = Rcpp::wrap(currency_format_(x, currency_symbol, symbol_first,
                                                group_size, decimal_separator,
                                                group_separator));
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_currency_format_number_(SEXP xSEXP, SEXP digitsSEXP,
                                              SEXP currency_symbolSEXP,
                                              SEXP symbol_firstSEXP,
                                              SEXP group_sizeSEXP,
                                              SEXP decimal_separatorSEXP,
                                              SEXP group_separatorSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  Rcpp::NumericVector x = Rcpp::as<Rcpp::NumericVector>(xSEXP);
  int digits = Rcpp::as<int>(digitsSEXP);
  Rcpp::String currency_symbol = string_setting(currency_symbolSEXP, "currency_symbol");
  bool symbol_first = Rcpp::as<bool>(symbol_firstSEXP);
  int group_size = Rcpp::as<int>(group_sizeSEXP);
  Rcpp::String decimal_separator =
      string_setting(decimal_separatorSEXP, "decimal_separator");
  Rcpp::String group_separator = string_setting(group_separatorSEXP, "group_separator");
  rcpp_result_gen = Rcpp::wrap(currency_format_number_(x, digits, currency_symbol,
                                                       symbol_first, group_size,
                                                       decimal_separator,
                                                       group_separator));
  return rcpp_result_gen;
  END_RCPP
}
