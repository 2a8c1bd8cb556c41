// ICU's text of amounts with the sign always shown, for the tests that read
// plus signs back.
#include <Rcpp.h>

#include <string>
#include <vector>

#include "icu/signed_reference.h"
#include "routines/arguments.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

RcppExport SEXP tavix_format_signed_with_icu_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  const Rcpp::NumericVector x = numeric_amounts(xSEXP);
  const std::vector<std::string> texts = tavix_icu::format_signed_with_icu(
      std::vector<double>(x.begin(), x.end()), tavix_r::required_text(localeSEXP, "locale"),
      tavix_r::required_text(currencySEXP, "currency"));
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out[static_cast<R_xlen_t>(i)] = Rcpp::String(texts[i], CE_UTF8);
  }
  rcpp_result_gen = out;
  return rcpp_result_gen;
  TAVIX_END
}
