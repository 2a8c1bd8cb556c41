#include "routines/notation_format.h"

#include <cmath>
#include <string>

#include "routines/element_loop.h"

Rcpp::CharacterVector format_numbers_in_(Rcpp::NumericVector x, const tavix::notation& form,
                                         int digits, tavix::rounding_mode rounding) {
  const double* values = REAL(x);
  char digits_buffer[tavix::decimal_text_capacity];
  return tavix_r::format_each(
      x.size(), form, CE_UTF8, [&](R_xlen_t i, std::string_view& amount) {
        // An infinite amount of money is a missing one, as are NA and NaN.
        if (!std::isfinite(values[i])) return false;
        amount = tavix::decimal_text(values[i], digits, rounding, digits_buffer);
        return true;
      });
}

Rcpp::CharacterVector format_text_in_(Rcpp::CharacterVector x, const tavix::notation& form,
                                      bool native_is_utf8) {
  const tavix_r::utf8_elements elements(x, native_is_utf8);
  return tavix_r::format_each(x.size(), form, CE_UTF8,
                              [&](R_xlen_t i, std::string_view& amount) {
                                return elements.text(i, amount);
                              });
}

Rcpp::NumericVector read_amounts_(Rcpp::CharacterVector x,
                                  const tavix::amount_reading& reading,
                                  bool native_is_utf8) {
  const R_xlen_t n = x.size();
  // Every element is written below, so the result is not zeroed first.
  Rcpp::NumericVector result(Rcpp::no_init(n));
  const tavix_r::utf8_elements elements(x, native_is_utf8);
  const tavix::amount_reader reader(reading);
  double* values = REAL(result);
  std::string scratch;
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    std::string_view text;
    double value = NA_REAL;
    bool ascii = false;
    if (!elements.text(i, text, ascii) || !reader.read(text, ascii, scratch, value)) {
      value = NA_REAL;
    }
    values[i] = value;
  });
  return result;
}
