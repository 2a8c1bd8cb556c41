// Rounding and sums of money's amounts as the decimals they are written
// as: round() as format_currency() writes, sum(), mean() and cumsum()
// exact in the decimals (engine/decimal_round.h, engine/decimal_sum.h).
#include <Rcpp.h>

#include <cmath>
#include <cstring>

#include "engine/decimal_round.h"
#include "engine/decimal_sum.h"
#include "engine/refusal.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

void refuse_arguments(const char* what) {
  throw tavix::refusal(tavix::refusal_kind::argument, what);
}

// Places far beyond any a double has stand for the farthest, so that the
// conversion to int is defined; the rounding treats those alike.
int places_of(double places) {
  constexpr double farthest = 100000;
  if (places > farthest) return static_cast<int>(farthest);
  if (places < -farthest) return static_cast<int>(-farthest);
  return static_cast<int>(places);
}

void copy_names(SEXP from, SEXP to) {
  const SEXP names = Rf_getAttrib(from, R_NamesSymbol);
  if (names != R_NilValue) Rf_setAttrib(to, R_NamesSymbol, names);
}

}  // namespace

// `amount` (double) rounded to `places` (double, whole, one or one per
// amount) decimals, or to that many significant digits with `significant`,
// ties by `rounding` ("half_up" or "half_even"); with the names of
// `amount`.
RcppExport SEXP tavix_round_decimals_(SEXP amountSEXP, SEXP placesSEXP, SEXP roundingSEXP,
                                      SEXP significantSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(amountSEXP) != REALSXP || TYPEOF(placesSEXP) != REALSXP ||
      (XLENGTH(placesSEXP) != 1 && XLENGTH(placesSEXP) != XLENGTH(amountSEXP)) ||
      TYPEOF(significantSEXP) != LGLSXP || XLENGTH(significantSEXP) != 1) {
    refuse_arguments("rounding needs double amounts and one or one place per amount");
  }
  const tavix::rounding_mode rounding = tavix_r::rounding_of(roundingSEXP);
  const bool significant = LOGICAL(significantSEXP)[0] == TRUE;
  const R_xlen_t n = XLENGTH(amountSEXP);
  const double* amounts = REAL(amountSEXP);
  const double* places = REAL(placesSEXP);
  const bool one_place = XLENGTH(placesSEXP) == 1;
  tavix::decimal_rounding_room room;
  const Rcpp::NumericVector out(tavix_r::protected_vector(REALSXP, n, [&](SEXP result) {
    double* rounded = REAL(result);
    for (R_xlen_t i = 0; i < n; ++i) {
      const int at = places_of(places[one_place ? 0 : i]);
      rounded[i] = significant ? tavix::round_significant(amounts[i], at, rounding, room)
                               : tavix::round_decimal(amounts[i], at, rounding, room);
    }
    copy_names(amountSEXP, result);
  }));
  return out;
  TAVIX_END
}

// The sum ("sum"), mean ("mean") or running sums ("cumsum", with the names
// of `amount`) of the amounts as decimals, those that are NA or NaN left
// out with `na_rm`. `amount` is doubles or money's own storage, whose real
// parts are the amounts: read in place, so that no copy of a million
// amounts is made first. NULL where an amount that is not left out is not
// finite: base R's own summaries give what they give for those.
RcppExport SEXP tavix_decimal_sums_(SEXP amountSEXP, SEXP na_rmSEXP, SEXP whatSEXP) {
  TAVIX_BEGIN
  const bool stored = TYPEOF(amountSEXP) == CPLXSXP;
  if ((TYPEOF(amountSEXP) != REALSXP && !stored) || TYPEOF(na_rmSEXP) != LGLSXP ||
      XLENGTH(na_rmSEXP) != 1 || TYPEOF(whatSEXP) != STRSXP || XLENGTH(whatSEXP) != 1) {
    refuse_arguments("the sums need double amounts, a flag and a summary's name");
  }
  const char* what = CHAR(STRING_ELT(whatSEXP, 0));
  const bool running = std::strcmp(what, "cumsum") == 0;
  const bool mean = std::strcmp(what, "mean") == 0;
  if (!running && !mean && std::strcmp(what, "sum") != 0) {
    refuse_arguments("the sums are \"sum\", \"mean\" and \"cumsum\"");
  }
  const bool na_rm = LOGICAL(na_rmSEXP)[0] == TRUE;
  const R_xlen_t n = XLENGTH(amountSEXP);
  tavix::decimal_sum sum;
  constexpr auto block = static_cast<R_xlen_t>(tavix::decimal_sum::max_quick_block);
  // The amounts of [start, end): in place for doubles, gathered into
  // `buffer` from money's storage.
  double buffer[tavix::decimal_sum::max_quick_block];
  const auto amounts_of = [&](R_xlen_t start, R_xlen_t end) -> const double* {
    if (!stored) return REAL(amountSEXP) + start;
    const Rcomplex* values = COMPLEX(amountSEXP) + start;
    for (R_xlen_t i = 0; i < end - start; ++i) buffer[i] = values[i].r;
    return buffer;
  };
  bool finite = true;
  if (running) {
    const Rcpp::NumericVector out(tavix_r::protected_vector(REALSXP, n, [&](SEXP result) {
      double* totals = REAL(result);
      for (R_xlen_t start = 0; start < n && finite; start += block) {
        const R_xlen_t end = n - start < block ? n : start + block;
        const double* amounts = amounts_of(start, end);
        if (sum.add_fitting_running(amounts, static_cast<std::size_t>(end - start),
                                    totals + start)) {
          continue;
        }
        for (R_xlen_t i = start; i < end && finite; ++i) {
          finite = std::isfinite(amounts[i - start]);
          if (finite) sum.add(amounts[i - start]);
          totals[i] = sum.total();
        }
      }
      copy_names(amountSEXP, result);
    }));
    return finite ? static_cast<SEXP>(out) : R_NilValue;
  }
  double count = 0;
  for (R_xlen_t start = 0; start < n; start += block) {
    const R_xlen_t end = n - start < block ? n : start + block;
    const double* amounts = amounts_of(start, end);
    std::size_t added = 0;
    if (sum.add_fitting(amounts, static_cast<std::size_t>(end - start), na_rm, added)) {
      count += static_cast<double>(added);
      continue;
    }
    for (R_xlen_t i = 0; i < end - start; ++i) {
      const double amount = amounts[i];
      if (std::isfinite(amount)) {
        sum.add(amount);
        count += 1;
      } else if (!(na_rm && std::isnan(amount))) {
        return R_NilValue;
      }
    }
  }
  const double result = !mean ? sum.total() : count == 0 ? R_NaN : sum.mean(count);
  const Rcpp::NumericVector out(tavix_r::protected_vector(
      REALSXP, 1, [&](SEXP vector) { REAL(vector)[0] = result; }));
  return out;
  TAVIX_END
}
