// The most (locale, currency) pairs one call has held prepared at once,
// for the tests that a call with more pairs than the session's table holds
// stays within the table's bound.
#include <Rcpp.h>

#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

RcppExport SEXP tavix_most_pairs_held_() {
  TAVIX_BEGIN
  return Rcpp::IntegerVector::create(
      Rcpp::_["held"] = static_cast<int>(tavix_r::most_pairs_held()),
      Rcpp::_["bound"] = static_cast<int>(tavix::session_notations().notations.bound()));
  TAVIX_END
}
