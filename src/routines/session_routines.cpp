// The session's caches seen from R, for the tests: how full each is,
// emptying them all, and bounding them all alike.
#include <Rcpp.h>

#include <vector>

#include "engine/refusal.h"
#include "prepared/session.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

// With `clear`, empties every cache first; with a `bound` that is not NA,
// bounds every cache to it (0: each to its own). Gives one row per cache:
// its name, size and bound.
RcppExport SEXP tavix_session_caches_(SEXP clearSEXP, SEXP boundSEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  tavix::session& kept = tavix::current_session();
  if (tavix_r::flag_of(clearSEXP, "clear")) kept.clear();
  const int new_bound = Rcpp::as<int>(boundSEXP);
  if (new_bound != NA_INTEGER) {
    if (new_bound < 0) {
      throw tavix::refusal(tavix::refusal_kind::argument, "`bound` must be 0 or more.");
    }
    kept.rebound(static_cast<std::size_t>(new_bound));
  }
  const std::vector<tavix::cache_size> sizes = kept.sizes();
  const R_xlen_t n = static_cast<R_xlen_t>(sizes.size());
  Rcpp::CharacterVector name(n);
  Rcpp::IntegerVector size(n), bound(n);
  for (R_xlen_t i = 0; i < n; ++i) {
    const tavix::cache_size& each = sizes[static_cast<std::size_t>(i)];
    name[i] = each.name;
    size[i] = static_cast<int>(each.size);
    bound[i] = static_cast<int>(each.bound);
  }
  rcpp_result_gen = Rcpp::DataFrame::create(Rcpp::_["cache"] = name, Rcpp::_["size"] = size,
                                            Rcpp::_["bound"] = bound,
                                            Rcpp::_["stringsAsFactors"] = false);
  return rcpp_result_gen;
  TAVIX_END
}
