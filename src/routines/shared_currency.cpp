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

// Two 1-based positions: the first element that counts (0 when none does)
// and the first counting element whose currency differs from it (0 when
// all share it). A missing amount with an unknown currency never counts;
// with `skip_missing` no missing amount does.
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
  double first = 0, differs = 0;
  R_xlen_t i = 0;
  while (i < n && !counts(i)) ++i;
  if (i < n) {
    first = static_cast<double>(i + 1);
    const double code = tavix_r::stored_code(values[i].i);
    for (++i; i < n; ++i) {
      if (tavix_r::stored_code(values[i].i) != code && counts(i)) {
        differs = static_cast<double>(i + 1);
        break;
      }
    }
  }
  const Rcpp::NumericVector out(tavix_r::protected_vector(REALSXP, 2, [&](SEXP result) {
    REAL(result)[0] = first;
    REAL(result)[1] = differs;
  }));
  return out;
  TAVIX_END
}
