// Money's storage, for the routines that read and make money: a complex
// vector of amount (real part) and currency code number (imaginary part,
// 0 or NA where unknown; money_storage.cpp spells the numbers).
#ifndef TAVIX_ROUTINES_MONEY_STORAGE_H
#define TAVIX_ROUTINES_MONEY_STORAGE_H

#include <Rcpp.h>

#include <cmath>

#include "routines/element_loop.h"

namespace tavix_r {

// The code number of an element: NA is the unknown currency, 0.
inline double stored_code(double imaginary) { return std::isnan(imaginary) ? 0 : imaginary; }

// The class of money, c("tavix_money", "vctrs_vctr"), made once.
SEXP money_class();

// The R string of a currency code number (not 0), made once a session;
// refused where the number spells no code. Calls R: run under
// protected_from_r. `at` is the element's position, for the message.
SEXP code_string(double number, R_xlen_t at);

// Refuses anything but money's storage, a complex vector.
void check_money_storage(SEXP x);

// A new money vector of n elements, filled by `fill(values)`, with the
// names `names` (R_NilValue for none). Returned unprotected, as
// protected_vector() returns.
template <typename Fill>
SEXP make_money(R_xlen_t n, SEXP names, Fill&& fill) {
  return tavix_r::protected_vector(CPLXSXP, n, [&](SEXP out) {
    fill(COMPLEX(out));
    if (names != R_NilValue) Rf_setAttrib(out, R_NamesSymbol, names);
    Rf_classgets(out, money_class());
  });
}

}  // namespace tavix_r

#endif
