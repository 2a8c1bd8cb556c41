// The currency engine as the routines see it: the settings of one call and
// the R-facing functions that run them over a vector.
#ifndef TAVIX_ROUTINES_CURRENCY_FORMAT_H
#define TAVIX_ROUTINES_CURRENCY_FORMAT_H

#include <Rcpp.h>

#include <string>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/number_text.h"

class currency_format {
 public:
  // Formatting: refuses a missing text setting and a group size that is
  // neither positive nor R's missing integer.
  currency_format(Rcpp::String currency_symbol, bool symbol_first, int group_size,
                  Rcpp::String decimal_separator, Rcpp::String group_separator);
  // Parsing: only the decimal separator matters.
  explicit currency_format(Rcpp::String decimal_separator);

  // Formats amounts written as decimal text.
  Rcpp::CharacterVector currency_format_vector(Rcpp::CharacterVector x) const;
  // Reads one currency string; NA_REAL when it holds no digit. Takes a view
  // so that reading a vector copies no element.
  double currency_unformat_single(std::string_view text) const;
  Rcpp::NumericVector currency_unformat_vector(Rcpp::CharacterVector x) const;

 private:
  // The notation of the formatting settings, the sign of the text beside
  // the digits.
  tavix::notation form() const;

  std::string currency_symbol_;
  bool symbol_first_ = true;
  int group_size_ = NA_INTEGER;
  std::string decimal_separator_;
  std::string group_separator_;
  tavix::mark_set decimal_marks_;
  // Working space of the reader, reused for every element of a call.
  mutable std::string scratch_;
};

Rcpp::CharacterVector currency_format_(Rcpp::CharacterVector x,
                                       Rcpp::String currency_symbol, bool symbol_first,
                                       int group_size, Rcpp::String decimal_separator,
                                       Rcpp::String group_separator);

Rcpp::NumericVector currency_unformat_(Rcpp::CharacterVector x, Rcpp::String decimal);

#endif
