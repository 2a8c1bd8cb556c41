// Money as plain, exact text for files and other programs: the ISO code, a
// space and the shortest decimal that reads back to the same amount.
// A fraction of exactly three digits gets a fourth, a zero, unless the
// integer part is 0: "USD 1.234" reads as 1234 to a reader that takes a
// "." before three digits for a group mark (as de_AT writes "USD 1.234"),
// and "USD 1.2340" reads as 1.234 to every reader.
#include <Rcpp.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/number_text.h"
#include "engine/refusal.h"
#include "routines/element_loop.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

bool reads_as_grouped(std::string_view number) {
  const std::size_t point = number.find('.');
  if (point == std::string_view::npos || number.size() - point - 1 != 3) return false;
  const std::string_view integer = number.substr(0, point);
  return integer != "0" && integer != "-0";
}

}  // namespace

// `amount` (double) and `currency` (character, as long, NA where unknown):
// "EUR 1234.5", the amount alone for an unknown currency, "EUR NA" for a
// missing amount (so that its currency is kept), NA for a missing amount
// of unknown currency. Infinities are written as R reads them back ("Inf", "-Inf").
RcppExport SEXP tavix_money_text_(SEXP amountSEXP, SEXP currencySEXP) {
  TAVIX_BEGIN
  if (TYPEOF(amountSEXP) != REALSXP || TYPEOF(currencySEXP) != STRSXP ||
      XLENGTH(amountSEXP) != XLENGTH(currencySEXP)) {
    throw tavix::refusal(tavix::refusal_kind::argument,
                         "money needs a double amount and a currency code per element");
  }
  const R_xlen_t n = XLENGTH(amountSEXP);
  const double* amounts = REAL(amountSEXP);
  std::string line;
  char digits[tavix::shortest_text_capacity];
  return tavix_r::write_strings(n, CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
    const double value = amounts[i];
    const SEXP code = STRING_ELT(currencySEXP, i);
    if (std::isnan(value) && code == NA_STRING) return false;
    const std::string_view number =
        std::isnan(value)   ? std::string_view("NA")
        : std::isinf(value) ? std::string_view(value > 0 ? "Inf" : "-Inf")
                            : tavix::shortest_decimal_text(value, digits);
    line.clear();
    if (code != NA_STRING) {
      line.append(CHAR(code));
      line.push_back(' ');
    }
    line.append(number);
    if (reads_as_grouped(number)) line.push_back('0');
    text = line;
    return true;
  });
  TAVIX_END
}
