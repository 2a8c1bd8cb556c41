#include "routines/currency_format.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/number_text.h"
#include "routines/element_loop.h"

using tavix_r::element_text;
using tavix_r::format_each;
using tavix_r::string_elements;

namespace {

// Checked once per call, before any element, so a bad setting never leaves
// a half-made result behind.
std::string required_text(const Rcpp::String& setting, const char* message) {
  if (setting.get_sexp() == NA_STRING) Rcpp::stop(message);
  return std::string(setting.get_cstring());
}

// The text of a setting that names a choice; R's missing string names none.
std::string_view choice_name(const Rcpp::String& setting) {
  return setting.get_sexp() == NA_STRING ? std::string_view() : setting.get_cstring();
}

tavix::rounding_mode rounding_setting(const Rcpp::String& rounding) {
  const std::string_view name = choice_name(rounding);
  if (name == "half_up") return tavix::rounding_mode::half_up;
  if (name == "half_even") return tavix::rounding_mode::half_even;
  Rcpp::stop("The rounding must be \"half_up\" or \"half_even\"");
}

tavix::negative_style negative_setting(const Rcpp::String& negative) {
  const std::string_view name = choice_name(negative);
  if (name == "minus") return tavix::negative_style::minus;
  if (name == "parens") return tavix::negative_style::parens;
  Rcpp::stop("The negative style must be \"minus\" or \"parens\"");
}

}  // namespace

currency_format::currency_format(Rcpp::String currency_symbol, bool symbol_first,
                                 int group_size, Rcpp::String decimal_separator,
                                 Rcpp::String group_separator) {
  currency_symbol_ = required_text(currency_symbol, "currency_symbol cannot be NA");
  symbol_first_ = symbol_first;
  if (group_size != NA_INTEGER && group_size <= 0) {
    Rcpp::stop("The group size must be positive or NA, not %d", group_size);
  }
  group_size_ = group_size;
  decimal_separator_ =
      required_text(decimal_separator, "The decimal separator cannot be NA");
  group_separator_ = required_text(group_separator, "The group separator cannot be NA");
}

currency_format::currency_format(Rcpp::String decimal_separator) {
  decimal_separator_ = required_text(decimal_separator, "Decimal cannot be NA");
  decimal_marks_ = tavix::mark_set(decimal_separator_);
}

tavix::notation currency_format::form(tavix::negative_style negative) const {
  // R's missing integer asks for no separators at all.
  const std::size_t group_size =
      group_size_ == NA_INTEGER ? 0 : static_cast<std::size_t>(group_size_);
  return tavix::plain_notation(currency_symbol_, symbol_first_, group_size,
                               decimal_separator_, group_separator_, negative);
}

Rcpp::CharacterVector currency_format::currency_format_vector(
    Rcpp::CharacterVector x) const {
  const string_elements elements(x);
  return format_each(x.size(), form(tavix::negative_style::after_symbol), CE_NATIVE, [&](R_xlen_t i, std::string_view& amount) {
    return element_text(elements[i], amount);
  });
}

Rcpp::CharacterVector currency_format::currency_format_numeric(
    Rcpp::NumericVector x, int digits, tavix::rounding_mode rounding,
    tavix::negative_style negative) const {
  return tavix_r::format_amounts(x, form(negative), digits, rounding, CE_NATIVE);
}

double currency_format::currency_unformat_single(std::string_view text) const {
  double value = 0.0;
  return tavix::parse_amount(text, decimal_marks_, scratch_, value) ? value : NA_REAL;
}

Rcpp::NumericVector currency_format::currency_unformat_vector(
    Rcpp::CharacterVector x) const {
  const string_elements elements(x);
  return tavix_r::read_doubles(x.size(), [&](R_xlen_t i, double& value) {
    std::string_view text;
    if (!element_text(elements[i], text)) return false;
    value = currency_unformat_single(text);
    return true;
  });
}

Rcpp::CharacterVector currency_format_(Rcpp::CharacterVector x,
                                       Rcpp::String currency_symbol, bool symbol_first,
                                       int group_size, Rcpp::String decimal_separator,
                                       Rcpp::String group_separator) {
  const currency_format format(currency_symbol, symbol_first, group_size,
                               decimal_separator, group_separator);
  return format.currency_format_vector(x);
}

Rcpp::CharacterVector currency_format_number_(Rcpp::NumericVector x, int digits,
                                              Rcpp::String rounding,
                                              Rcpp::String negative,
                                              Rcpp::String currency_symbol,
                                              bool symbol_first, int group_size,
                                              Rcpp::String decimal_separator,
                                              Rcpp::String group_separator) {
  const currency_format format(currency_symbol, symbol_first, group_size,
                               decimal_separator, group_separator);
  if (digits == NA_INTEGER || digits < 0 || digits > tavix::max_fixed_digits) {
    Rcpp::stop("The number of digits must be between 0 and %d", tavix::max_fixed_digits);
  }
  return format.currency_format_numeric(x, digits, rounding_setting(rounding),
                                        negative_setting(negative));
}

Rcpp::NumericVector currency_unformat_(Rcpp::CharacterVector x, Rcpp::String decimal) {
  const currency_format format(decimal);
  return format.currency_unformat_vector(x);
}
