// Whether the elements of a money vector share one currency: asked by every
// sum, mean, print and format, so one pass over the code numbers of its
// storage.
#include <Rcpp.h>

#include <cmath>

#include "engine/refusal.h"
#include "routines/element_loop.h"
#include "routines/money_storage.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

// The currency code all counting elements share: NA when none counts or
// they share an unknown currency, and no string at all when they differ. A
// missing amount with an unknown currency never counts; with
// `skip_missing` no missing amount does.
RcppExport SEXP tavix_shared_currency_(SEXP xSEXP, SEXP skip_missingSEXP) {
  TAVIX_BEGIN
  tavix_r::check_money_storage(xSEXP);
  if (TYPEOF(skip_missingSEXP) != LGLSXP || XLENGTH(skip_missingSEXP) != 1) {
    throw tavix::refusal(tavix::refusal_kind::argument, "`skip_missing` must be TRUE or FALSE");
  }
  const R_xlen_t n = XLENGTH(xSEXP);
  const Rcomplex* values = COMPLEX_RO(xSEXP);
  const bool skip_missing = LOGICAL(skip_missingSEXP)[0] == TRUE;
  auto counts = [&](R_xlen_t i) {
    if (!std::isnan(values[i].r)) return true;
    return !skip_missing && tavix_r::stored_code(values[i].i) != 0;
  };
  R_xlen_t first = 0;
  while (first < n && !counts(first)) ++first;
  const double code = first < n ? tavix_r::stored_code(values[first].i) : 0;
  bool shared = true;
  for (R_xlen_t i = first + 1; i < n; ++i) {
    if (tavix_r::stored_code(values[i].i) != code && counts(i)) {
      shared = false;
      break;
    }
  }
  const Rcpp::CharacterVector out(
      tavix_r::protected_vector(STRSXP, shared ? 1 : 0, [&](SEXP result) {
        if (shared)
          SET_STRING_ELT(result, 0, code == 0 ? NA_STRING : tavix_r::code_string(code, first));
      }));
  return out;
  TAVIX_END
}
