// Operations on two money vectors element by element, in one pass over
// their storage: the currency check and the result together, so that
// `x + y` and `x == y` of a million amounts cost little more than of the
// doubles.
#include <Rcpp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/refusal.h"
#include "routines/element_loop.h"
#include "routines/money_storage.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

using tavix_r::check_money_storage;
using tavix_r::make_money;
using tavix_r::stored_code;

enum class pair_op {
  add,
  subtract,
  divide,
  equal,
  unequal,
  less,
  greater,
  less_equal,
  greater_equal
};

pair_op pair_op_of(SEXP op) {
  const char* text = (TYPEOF(op) == STRSXP && XLENGTH(op) == 1) ? CHAR(STRING_ELT(op, 0)) : "";
  static const struct {
    const char* text;
    pair_op op;
  } ops[] = {{"+", pair_op::add},     {"-", pair_op::subtract},    {"/", pair_op::divide},
             {"==", pair_op::equal},  {"!=", pair_op::unequal},    {"<", pair_op::less},
             {">", pair_op::greater}, {"<=", pair_op::less_equal}, {">=", pair_op::greater_equal}};
  for (const auto& known : ops) {
    if (std::strcmp(text, known.text) == 0) return known.op;
  }
  throw tavix::refusal(tavix::refusal_kind::argument, "no such operation on two amounts of money");
}

// The names a result of n elements takes from an operand of `size`
// elements, as base R's arithmetic takes them: only from a full-length one.
SEXP names_of(SEXP x, R_xlen_t n) {
  return XLENGTH(x) == n ? Rf_getAttrib(x, R_NamesSymbol) : R_NilValue;
}

// ==, != by amount and currency; <, >, <=, >= of amounts, stopped by
// `fits` at the first pair of different currencies.
template <typename Fits>
SEXP compare_pairs(pair_op op, R_xlen_t n, const Rcomplex* x, R_xlen_t sx, const Rcomplex* y,
                   R_xlen_t sy, SEXP names, Fits& fits) {
  return tavix_r::protected_vector(LGLSXP, n, [&](SEXP result) {
    int* to = LOGICAL(result);
    for (R_xlen_t i = 0; i < n; ++i) {
      const Rcomplex a = x[i * sx], b = y[i * sy];
      if (!fits(i, a, b)) break;
      if ((op == pair_op::equal || op == pair_op::unequal) &&
          stored_code(a.i) != stored_code(b.i)) {
        to[i] = op == pair_op::unequal;
        continue;
      }
      if (std::isnan(a.r) || std::isnan(b.r)) {
        to[i] = NA_LOGICAL;
        continue;
      }
      bool holds = false;
      switch (op) {
        case pair_op::equal:
          holds = a.r == b.r;
          break;
        case pair_op::unequal:
          holds = a.r != b.r;
          break;
        case pair_op::less:
          holds = a.r < b.r;
          break;
        case pair_op::greater:
          holds = a.r > b.r;
          break;
        case pair_op::less_equal:
          holds = a.r <= b.r;
          break;
        default:
          holds = a.r >= b.r;
          break;
      }
      to[i] = holds;
    }
    if (names != R_NilValue) Rf_setAttrib(result, R_NamesSymbol, names);
  });
}

}  // namespace

// `x op y` for two money vectors of one length, or one of them of one
// element: +, - and / where each pair of elements shares a currency
// (common_currency()'s rule: a missing amount of unknown currency fits
// any), ==, != by amount and currency, <, >, <=, >= of amounts that share
// one. Where a pair differs, a list of the 1-based position of the first,
// for the caller's message.
RcppExport SEXP tavix_money_pair_(SEXP opSEXP, SEXP xSEXP, SEXP ySEXP) {
  TAVIX_BEGIN
  const pair_op op = pair_op_of(opSEXP);
  check_money_storage(xSEXP);
  check_money_storage(ySEXP);
  const R_xlen_t nx = XLENGTH(xSEXP), ny = XLENGTH(ySEXP);
  if (nx != ny && nx != 1 && ny != 1) {
    throw tavix::refusal(tavix::refusal_kind::argument, "money of different lengths");
  }
  const R_xlen_t n = (nx == 1) ? ny : nx;
  const R_xlen_t sx = nx == 1 ? 0 : 1, sy = ny == 1 ? 0 : 1;
  const Rcomplex* x = COMPLEX_RO(xSEXP);
  const Rcomplex* y = COMPLEX_RO(ySEXP);
  SEXP names = names_of(xSEXP, n);
  if (names == R_NilValue) names = names_of(ySEXP, n);
  const bool same_currency_needed = op != pair_op::equal && op != pair_op::unequal;
  // The first pair of different currencies, 0 while there is none.
  R_xlen_t misfit = 0;
  auto fits = [&](R_xlen_t i, const Rcomplex& a, const Rcomplex& b) {
    const double xc = stored_code(a.i), yc = stored_code(b.i);
    if (!same_currency_needed || xc == yc || (xc == 0 && std::isnan(a.r)) ||
        (yc == 0 && std::isnan(b.r))) {
      return true;
    }
    misfit = i + 1;
    return false;
  };
  Rcpp::RObject out;
  if (op == pair_op::add || op == pair_op::subtract) {
    auto combine = [&](auto amount_of_pair) {
      return make_money(n, names, [&](Rcomplex* to) {
        for (R_xlen_t i = 0; i < n; ++i) {
          const Rcomplex a = x[i * sx], b = y[i * sy];
          // The usual pair: one code, stored alike.
          if (a.i == b.i) {
            to[i].r = amount_of_pair(a.r, b.r);
            to[i].i = a.i;
            continue;
          }
          if (!fits(i, a, b)) break;
          const double code = stored_code(a.i);
          to[i].r = amount_of_pair(a.r, b.r);
          to[i].i = code != 0 ? code : stored_code(b.i);
        }
      });
    };
    out = op == pair_op::add ? combine([](double a, double b) { return a + b; })
                             : combine([](double a, double b) { return a - b; });
  } else if (op == pair_op::divide) {
    out = tavix_r::protected_vector(REALSXP, n, [&](SEXP result) {
      double* to = REAL(result);
      for (R_xlen_t i = 0; i < n; ++i) {
        const Rcomplex a = x[i * sx], b = y[i * sy];
        if (!fits(i, a, b)) break;
        to[i] = a.r / b.r;
      }
      if (names != R_NilValue) Rf_setAttrib(result, R_NamesSymbol, names);
    });
  } else {
    out = compare_pairs(op, n, x, sx, y, sy, names, fits);
  }
  if (misfit == 0) return out;
  const Rcpp::List at(tavix_r::protected_vector(VECSXP, 1, [&](SEXP position) {
    SET_VECTOR_ELT(position, 0, Rf_ScalarReal(static_cast<double>(misfit)));
  }));
  return at;
  TAVIX_END
}
