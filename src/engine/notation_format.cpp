/*
 * Converts between R vectors and amounts of money: numbers or decimal texts become strings in a
 * given notation, and written amounts become doubles. Both formatters give tavix_r::format_each a
 * callback that supplies the plain decimal text of one element, or returns false where it has
 * none; the reader fills its result in a loop of its own.
 */
#include "engine/notation_format.h"

#include <cmath>
#include <string>

#include "engine/element_loop.h"

Rcpp::CharacterVector format_numbers_in_(Rcpp::NumericVector x, const tavix::notation& form,
                                         int digits, tavix::rounding_mode rounding) {
  const double* values = REAL(x);
  // One buffer serves all elements, so the text of an amount holds only until the callback runs
  // again.
  char digits_buffer[tavix::decimal_text_capacity];
  return tavix_r::format_each(
      x.size(), form, CE_UTF8, [&](R_xlen_t i, std::string_view& amount) {
        // An infinite amount of money is a missing one, as are NA and NaN.
        if (!std::isfinite(values[i])) return false;
        amount = tavix::decimal_text(values[i], digits, rounding, digits_buffer);
        return true;
      });
}

Rcpp::CharacterVector format_text_in_(Rcpp::CharacterVector x, const tavix::notation& form) {
  const tavix_r::string_elements elements(x);
  return tavix_r::format_each(x.size(), form, CE_UTF8,
                              [&](R_xlen_t i, std::string_view& amount) {
                                return tavix_r::element_text(elements[i], amount);
                              });
}

Rcpp::NumericVector read_amounts_(Rcpp::CharacterVector x,
                                  const tavix::amount_reading& reading) {
  const R_xlen_t n = x.size();
  // Every element is written below, so the result is not zeroed first.
  Rcpp::NumericVector result(Rcpp::no_init(n));
  const tavix_r::string_elements elements(x);
  double* values = REAL(result);
  std::string scratch;
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    std::string_view text;
    double value = NA_REAL;
    if (!tavix_r::element_text(elements[i], text) ||
        !tavix::read_amount(text, reading, scratch, value)) {
      // Set again so that nothing a failed read_amount() wrote reaches the result.
      value = NA_REAL;
    }
    values[i] = value;
  });
  return result;
}
