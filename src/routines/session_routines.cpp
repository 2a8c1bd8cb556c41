// The session's caches seen from R, for the tests: how full each is, and
// emptying them all.
#include <Rcpp.h>

#include <vector>

#include "prepared/session.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

// With `clear`, empties every cache first. Gives one row per cache: its
// name, size and bound.
RcppExport SEXP tavix_session_caches_(SEXP clearSEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  tavix::session& kept = tavix::current_session();
  if (tavix_r::flag_of(clearSEXP, "clear")) kept.clear();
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
