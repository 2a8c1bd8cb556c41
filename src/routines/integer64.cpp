// bit64's integer64 vectors, which keep each 64-bit integer in a double's
// place: read here from their bits, whether or not bit64 is loaded.
#include <Rcpp.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/decimal_input.h"
#include "engine/refusal.h"
#include "routines/element_loop.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

// The integers as doubles, where a double holds each exactly; the most
// negative integer is bit64's NA.
RcppExport SEXP tavix_read_integer64_(SEXP xSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(xSEXP) != REALSXP) {
    throw tavix::refusal(tavix::refusal_kind::argument, "`x` must be an integer64 vector");
  }
  const R_xlen_t n = XLENGTH(xSEXP);
  const double* cells = REAL(xSEXP);
  return tavix_r::read_doubles(n, [&](R_xlen_t i, double& converted) {
    const std::int64_t value = tavix::integer64_at(cells, static_cast<std::size_t>(i));
    if (value == tavix::integer64_na) return false;
    if (!tavix::exact_double(value, converted)) {
      char digits[tavix::integer_text_capacity];
      throw tavix::refusal(tavix::refusal_kind::argument,
                           "`x` element " + std::to_string(i + 1) + " (" +
                               std::string(tavix::integer_text(value, 0, digits)) +
                               ") cannot be held exactly by a double.");
    }
    return true;
  });
  TAVIX_END
}
