// Whether the elements of a money vector share one currency: asked by every
// sum, mean and comparison, so a pass over the pointers of R's cached
// strings rather than a comparison vector made in R.
#include <Rcpp.h>

#include <cmath>
#include <cstring>

#include "engine/refusal.h"
#include "routines/element_loop.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

bool same_code(SEXP a, SEXP b) {
  if (a == b) return true;
  if (a == NA_STRING || b == NA_STRING) return false;
  return std::strcmp(CHAR(a), CHAR(b)) == 0;
}

}  // namespace

// Two 1-based positions: the first element that counts (0 when none does)
// and the first counting element whose currency differs from it (0 when
// all share it). A missing amount with an unknown currency never counts;
// with `skip_missing` no missing amount does.
RcppExport SEXP tavix_shared_currency_(SEXP amountSEXP, SEXP currencySEXP,
                                       SEXP skip_missingSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(amountSEXP) != REALSXP || TYPEOF(currencySEXP) != STRSXP ||
      XLENGTH(amountSEXP) != XLENGTH(currencySEXP) || TYPEOF(skip_missingSEXP) != LGLSXP ||
      XLENGTH(skip_missingSEXP) != 1) {
    throw tavix::refusal(tavix::refusal_kind::argument,
                         "money needs a double amount and a currency code per element");
  }
  const R_xlen_t n = XLENGTH(amountSEXP);
  const double* amounts = REAL(amountSEXP);
  const SEXP* codes = STRING_PTR_RO(currencySEXP);
  const bool skip_missing = LOGICAL(skip_missingSEXP)[0] == TRUE;
  auto counts = [&](R_xlen_t i) {
    if (!std::isnan(amounts[i])) return true;
    return !skip_missing && codes[i] != NA_STRING;
  };
  double first = 0, differs = 0;
  R_xlen_t i = 0;
  while (i < n && !counts(i)) ++i;
  if (i < n) {
    first = static_cast<double>(i + 1);
    const SEXP code = codes[i];
    for (++i; i < n; ++i) {
      if (codes[i] != code && counts(i) && !same_code(codes[i], code)) {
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
