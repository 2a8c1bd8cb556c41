// Money's storage: a complex vector whose real part is the amount and whose
// imaginary part is the currency's code as an exact whole number, 0 where
// the currency is unknown. The number spells the code: 2^52, plus its first
// letter (0 to 25) times 37^9, plus the other nine places in base 37, left
// aligned (0 pads, then 0-9 and A-Z in their ASCII order). So it means the
// same in every session, codes sort as their text does, and every number
// is below 2^53 (exact) while the sum of any two is not: code that adds the
// imaginary parts without knowing money (data.table's grouped sum, for one)
// gives a number that spells no code, which is refused, not read as
// another currency. An imaginary part that is NA (R's NA of complex, which
// vctrs and base R fill new elements with) is an unknown currency too.
#include "routines/money_storage.h"

#include <Rcpp.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/refusal.h"
#include "routines/element_loop.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

constexpr int code_places = 10;
constexpr std::uint64_t code_base = 37;
constexpr std::uint64_t first_letter_step = 129961739795077ULL;  // 37^9
constexpr std::uint64_t code_offset = 4503599627370496ULL;       // 2^52
constexpr std::uint64_t code_end = code_offset + 26 * first_letter_step;

int place_value(char c) {
  if (c >= '0' && c <= '9') return c - '0' + 1;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 11;
  return -1;
}

char place_char(int value) {
  return static_cast<char>(value <= 10 ? '0' + value - 1 : 'A' + value - 11);
}

// The number of a code of 3 to 10 upper-case ASCII letters and digits that
// starts with a letter; -1 for any other text.
double code_number(const char* text, std::size_t size) {
  if (size < 3 || size > code_places || text[0] < 'A' || text[0] > 'Z') return -1;
  std::uint64_t rest = 0;
  for (std::size_t k = 1; k < code_places; ++k) {
    int value = 0;
    if (k < size) {
      value = place_value(text[k]);
      if (value < 0) return -1;
    }
    rest = rest * code_base + static_cast<std::uint64_t>(value);
  }
  return static_cast<double>(code_offset +
                             static_cast<std::uint64_t>(text[0] - 'A') * first_letter_step + rest);
}

// The code a number spells into `text`, and its length; 0 when it spells
// none (which money made by the package never holds).
std::size_t code_text(double number, char* text) {
  if (!(number >= static_cast<double>(code_offset) && number < static_cast<double>(code_end)) ||
      number != std::floor(number)) {
    return 0;
  }
  const auto whole = static_cast<std::uint64_t>(number) - code_offset;
  text[0] = static_cast<char>('A' + whole / first_letter_step);
  std::uint64_t rest = whole % first_letter_step;
  int places[code_places];
  for (int k = code_places - 1; k >= 1; --k) {
    places[k] = static_cast<int>(rest % code_base);
    rest /= code_base;
  }
  std::size_t size = 1;
  while (size < code_places && places[size] != 0) ++size;
  for (std::size_t k = size; k < code_places; ++k) {
    if (places[k] != 0) return 0;
  }
  if (size < 3) return 0;
  for (std::size_t k = 1; k < size; ++k) text[k] = place_char(places[k]);
  return size;
}

[[noreturn]] void refuse_storage(R_xlen_t at) {
  throw tavix::refusal(
      tavix::refusal_kind::argument,
      "`x` holds no currency at position " + std::to_string(at + 1) +
          ": its storage was computed on by code that knows no money (data.table's grouped "
          "sum() is: write `base::sum(x)` in `dt[...]`)");
}

// The R strings of the codes decoded so far, made once per session and kept
// from R's garbage collector, so that decoding a column of one currency
// makes no string at all.
class code_strings {
 public:
  // Calls R: run under protected_from_r.
  SEXP string_of(double number, R_xlen_t at) {
    if (number == last_number_) return last_string_;
    const auto found = index_.find(number);
    R_xlen_t index;
    if (found != index_.end()) {
      index = found->second;
    } else {
      char text[code_places];
      const std::size_t size = code_text(number, text);
      if (size == 0) refuse_storage(at);
      index = add(Rf_mkCharLenCE(text, static_cast<int>(size), CE_UTF8));
      index_.emplace(number, index);
    }
    last_number_ = number;
    last_string_ = STRING_ELT(store_, index);
    return last_string_;
  }

 private:
  R_xlen_t add(SEXP string) {
    const Rcpp::Shield<SEXP> kept(string);
    if (store_ == nullptr || used_ == XLENGTH(store_)) {
      const R_xlen_t size = store_ == nullptr ? 16 : 2 * XLENGTH(store_);
      SEXP grown = Rf_allocVector(STRSXP, size);
      R_PreserveObject(grown);
      for (R_xlen_t k = 0; k < used_; ++k) SET_STRING_ELT(grown, k, STRING_ELT(store_, k));
      if (store_ != nullptr) R_ReleaseObject(store_);
      store_ = grown;
    }
    SET_STRING_ELT(store_, used_, string);
    return used_++;
  }

  std::unordered_map<double, R_xlen_t> index_;
  SEXP store_ = nullptr;
  R_xlen_t used_ = 0;
  double last_number_ = -1;
  SEXP last_string_ = nullptr;
};

code_strings& decoded_codes() {
  static code_strings codes;
  return codes;
}

}  // namespace

namespace tavix_r {

SEXP money_class() {
  static SEXP kept = nullptr;
  if (kept == nullptr) {
    SEXP made = Rf_allocVector(STRSXP, 2);
    R_PreserveObject(made);
    SET_STRING_ELT(made, 0, Rf_mkChar("tavix_money"));
    SET_STRING_ELT(made, 1, Rf_mkChar("vctrs_vctr"));
    kept = made;
  }
  return kept;
}

SEXP code_string(double number, R_xlen_t at) { return decoded_codes().string_of(number, at); }

void check_money_storage(SEXP x) {
  if (TYPEOF(x) != CPLXSXP) {
    throw tavix::refusal(tavix::refusal_kind::argument,
                         "`x` is not money as money() makes it (a complex vector)");
  }
}

}  // namespace tavix_r

using tavix_r::check_money_storage;
using tavix_r::make_money;
using tavix_r::stored_code;

namespace {

// A new vector of `type` with one element per element of money `x`, filled
// by `fill(values, n, out)`; returned unprotected, as protected_vector()
// returns it.
template <typename Fill>
SEXP from_storage(SEXP x, SEXPTYPE type, Fill&& fill) {
  check_money_storage(x);
  const R_xlen_t n = XLENGTH(x);
  const Rcomplex* values = COMPLEX_RO(x);
  return tavix_r::protected_vector(type, n, [&](SEXP out) { fill(values, n, out); });
}

}  // namespace

// Money of `amount` (double, its names kept) in `currency` (character, one
// or one per amount, upper case, NA where unknown).
RcppExport SEXP tavix_new_money_(SEXP amountSEXP, SEXP currencySEXP) {
  TAVIX_BEGIN
  const R_xlen_t n = TYPEOF(amountSEXP) == REALSXP ? XLENGTH(amountSEXP) : -1;
  const R_xlen_t codes = TYPEOF(currencySEXP) == STRSXP ? XLENGTH(currencySEXP) : -1;
  if (n < 0 || codes < 0 || (codes != n && codes != 1 && !(n == 0 && codes == 0))) {
    throw tavix::refusal(tavix::refusal_kind::argument,
                         "money needs double amounts and a currency code, one or one per amount");
  }
  const double* amounts = REAL(amountSEXP);
  const SEXP* strings = STRING_PTR_RO(currencySEXP);
  SEXP last = nullptr;
  double last_number = 0;
  const Rcpp::RObject out(
      make_money(n, Rf_getAttrib(amountSEXP, R_NamesSymbol), [&](Rcomplex* values) {
        for (R_xlen_t i = 0; i < n; ++i) {
          const SEXP code = strings[codes == 1 ? 0 : i];
          if (code != last) {
            last = code;
            last_number = code == NA_STRING
                              ? 0
                              : code_number(CHAR(code), static_cast<std::size_t>(LENGTH(code)));
            if (last_number < 0) {
              throw tavix::refusal(tavix::refusal_kind::currency,
                                   "`currency` holds \"" +
                                       std::string(CHAR(code), std::min(LENGTH(code), 20)) +
                                       "\", which is no currency code");
            }
          }
          values[i].r = amounts[i];
          values[i].i = last_number;
        }
      }));
  return out;
  TAVIX_END
}

// The amounts of money, with its names.
RcppExport SEXP tavix_money_amounts_(SEXP xSEXP) {
  TAVIX_BEGIN
  const Rcpp::NumericVector out(
      from_storage(xSEXP, REALSXP, [&](const Rcomplex* values, R_xlen_t n, SEXP amounts) {
        double* to = REAL(amounts);
        for (R_xlen_t i = 0; i < n; ++i) to[i] = values[i].r;
        const SEXP names = Rf_getAttrib(xSEXP, R_NamesSymbol);
        if (names != R_NilValue) Rf_setAttrib(amounts, R_NamesSymbol, names);
      }));
  return out;
  TAVIX_END
}

// The currency codes of money, NA where unknown, without names.
RcppExport SEXP tavix_money_currencies_(SEXP xSEXP) {
  TAVIX_BEGIN
  const Rcpp::CharacterVector out(
      from_storage(xSEXP, STRSXP, [&](const Rcomplex* values, R_xlen_t n, SEXP codes) {
        for (R_xlen_t i = 0; i < n; ++i) {
          const double number = stored_code(values[i].i);
          SET_STRING_ELT(codes, i, number == 0 ? NA_STRING : tavix_r::code_string(number, i));
        }
      }));
  return out;
  TAVIX_END
}

// Money of `amount` (double, its names kept) in the currencies of `x`, of
// one element or as many as the amounts.
RcppExport SEXP tavix_money_with_amounts_(SEXP xSEXP, SEXP amountSEXP) {
  TAVIX_BEGIN
  check_money_storage(xSEXP);
  const R_xlen_t n = TYPEOF(amountSEXP) == REALSXP ? XLENGTH(amountSEXP) : -1;
  const R_xlen_t codes = XLENGTH(xSEXP);
  if (n < 0 || (codes != n && codes != 1)) {
    throw tavix::refusal(tavix::refusal_kind::argument,
                         "money needs double amounts, one per element of the money");
  }
  const double* amounts = REAL(amountSEXP);
  const Rcomplex* values = COMPLEX_RO(xSEXP);
  const Rcpp::RObject out(make_money(n, Rf_getAttrib(amountSEXP, R_NamesSymbol), [&](Rcomplex* to) {
    for (R_xlen_t i = 0; i < n; ++i) {
      to[i].r = amounts[i];
      to[i].i = stored_code(values[codes == 1 ? 0 : i].i);
    }
  }));
  return out;
  TAVIX_END
}

// Keys that are equal where money is equal: the same currency and the same
// amount, 0 and -0 alike, NaN and NA apart. Without `for_match`, for vctrs:
// the elements with the unknown currency's code 0 everywhere, which keeps a
// missing amount missing. With it, for base R's match(), which takes every
// complex NA for every other: a missing amount becomes (code, -1) and NaN
// (code, -2), which no element with an amount is, since codes are never
// negative.
RcppExport SEXP tavix_money_keys_(SEXP xSEXP, SEXP for_matchSEXP) {
  TAVIX_BEGIN
  const bool for_match = TYPEOF(for_matchSEXP) == LGLSXP && XLENGTH(for_matchSEXP) == 1 &&
                         LOGICAL(for_matchSEXP)[0] == TRUE;
  const Rcpp::ComplexVector out(
      from_storage(xSEXP, CPLXSXP, [&](const Rcomplex* values, R_xlen_t n, SEXP keys) {
        Rcomplex* to = COMPLEX(keys);
        for (R_xlen_t i = 0; i < n; ++i) {
          const double code = stored_code(values[i].i);
          const double amount = values[i].r;
          if (for_match && std::isnan(amount)) {
            to[i].r = code;
            to[i].i = R_IsNA(amount) ? -1 : -2;
          } else {
            to[i].r = amount == 0 ? 0 : amount;
            to[i].i = code;
          }
        }
      }));
  return out;
  TAVIX_END
}

// The code numbers money is ordered by, currency first (NA where unknown,
// so that vctrs puts it last).
RcppExport SEXP tavix_money_order_codes_(SEXP xSEXP) {
  TAVIX_BEGIN
  const Rcpp::NumericVector codes(
      from_storage(xSEXP, REALSXP, [&](const Rcomplex* values, R_xlen_t n, SEXP out) {
        double* to = REAL(out);
        for (R_xlen_t i = 0; i < n; ++i) {
          const double code = stored_code(values[i].i);
          to[i] = code == 0 ? NA_REAL : code;
        }
      }));
  return codes;
  TAVIX_END
}
