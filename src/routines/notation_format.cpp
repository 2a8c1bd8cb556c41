/*
 * Turns an R vector into engine calls, one for each element, by handing shared loops a small
 * callback. A callback that returns false has no amount to give, and its element becomes NA.
 */
#include "routines/notation_format.h"

#include <string>

#include "routines/element_loop.h"

Rcpp::CharacterVector format_numbers_in_(Rcpp::NumericVector x, const tavix::notation& form,
                                         int digits, tavix::rounding_mode rounding) {
  return tavix_r::format_amounts(x, form, digits, rounding, CE_UTF8);
}

Rcpp::CharacterVector format_text_in_(Rcpp::CharacterVector x, const tavix::notation& form) {
  const tavix_r::utf8_elements elements(x);
  return tavix_r::format_each(x.size(), form, CE_UTF8,
                              [&](R_xlen_t i, std::string_view& amount) {
                                return elements.text(i, amount);
                              });
}

Rcpp::NumericVector read_amounts_(Rcpp::CharacterVector x,
                                  const tavix::amount_reading& reading) {
  const tavix_r::utf8_elements elements(x);
  const tavix::amount_reader reader(reading);
  // Kept outside the callback so that one buffer serves the whole vector.
  std::string scratch;
  return tavix_r::read_doubles(x.size(), [&](R_xlen_t i, double& value) {
    std::string_view text;
    bool ascii = false;
    // The order matters: text() fills `text` and `ascii`, and `&&` keeps the reader from using
    // them when the string is missing.
    return elements.text(i, text, ascii) && reader.read(text, ascii, scratch, value);
  });
}
