// ICU's text of amounts with the sign always shown, or with the currency's
// full name, for the tests that read plus signs and names back.
#include <Rcpp.h>

#include <string>
#include <vector>

#include "icu/signed_reference.h"
#include "routines/arguments.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

SEXP write_with_icu(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP, bool full_name) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  const Rcpp::NumericVector x = numeric_amounts(xSEXP);
  const std::vector<std::string> texts = tavix_icu::format_signed_with_icu(
      std::vector<double>(x.begin(), x.end()), tavix_r::required_text(localeSEXP, "locale"),
      tavix_r::required_text(currencySEXP, "currency"), full_name);
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out[static_cast<R_xlen_t>(i)] = Rcpp::String(texts[i], CE_UTF8);
  }
  rcpp_result_gen = out;
  return rcpp_result_gen;
  TAVIX_END
}

}  // namespace

RcppExport SEXP tavix_format_signed_with_icu_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP) {
  return write_with_icu(xSEXP, localeSEXP, currencySEXP, false);
}

RcppExport SEXP tavix_format_full_name_with_icu_(SEXP xSEXP, SEXP localeSEXP,
                                                 SEXP currencySEXP) {
  return write_with_icu(xSEXP, localeSEXP, currencySEXP, true);
}
