// The parsing entry point, in the same frame as the formatting ones.
#include "routines/currency_format.h"
#include "routines/routines.h"
#include "routines/arguments.h"

RcppExport SEXP tavix_currency_unformat_(SEXP xSEXP, SEXP decimalSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  Rcpp::String decimal = string_setting(decimalSEXP, "decimal");
  rcpp_result_gen = Rcpp::wrap(currency_unformat_(x, decimal));
  return rcpp_result_gen;
  END_RCPP
}
