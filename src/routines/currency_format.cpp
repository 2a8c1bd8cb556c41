/*
 * Writes decimal text as currency strings and reads currency strings back into doubles. The
 * settings of a call are checked and copied into a currency_format object, which then runs over
 * the vector through the shared element loops, where a missing element becomes NA. The two
 * constructors prepare different work: one stores what formatting needs, the other only the
 * decimal separator and the marks the reader looks for. An object must therefore be used for the
 * direction it was built for.
 */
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
  // The test has to come before the copy: R stores the text "NA" behind its missing string, and
  // that would otherwise pass as a real setting.
  if (setting.get_sexp() == NA_STRING) Rcpp::stop(message);
  return std::string(setting.get_cstring());
}

}  // namespace

currency_format::currency_format(Rcpp::String currency_symbol, bool symbol_first,
                                 int group_size, Rcpp::String decimal_separator,
                                 Rcpp::String group_separator) {
  currency_symbol_ = required_text(currency_symbol, "currency_symbol cannot be NA");
  symbol_first_ = symbol_first;
  // NA_INTEGER is itself a negative int, so it has to be let through before the sign is tested: 3
  // and NA pass, 0 and -3 are refused.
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
  // The marks are built once from the checked separator and serve every element of the call.
  decimal_marks_ = tavix::mark_set(decimal_separator_);
}

// A missing group size must become 0 before the cast: as a negative number it would turn into a
// huge unsigned size.
tavix::notation currency_format::form() const {
  // R's missing integer asks for no separators at all.
  const std::size_t group_size =
      group_size_ == NA_INTEGER ? 0 : static_cast<std::size_t>(group_size_);
  return tavix::plain_notation(currency_symbol_, symbol_first_, group_size,
                               decimal_separator_, group_separator_,
                               tavix::negative_style::after_symbol);
}

Rcpp::CharacterVector currency_format::currency_format_vector(
    Rcpp::CharacterVector x) const {
  const string_elements elements(x);
  // The elements' bytes are used as they stand, without conversion, and the results are marked as
  // native strings. `elements` lives out here because the loop's body may be left by a long jump
  // of R.
  return format_each(x.size(), form(), CE_NATIVE, [&](R_xlen_t i, std::string_view& amount) {
    return element_text(elements[i], amount);
  });
}

// Writes to scratch_ although it is const, so one object must not read from two threads at once.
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
    // True even when the text held no digit: the value is then already NA_REAL, which is stored as
    // it is.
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

Rcpp::NumericVector currency_unformat_(Rcpp::CharacterVector x, Rcpp::String decimal) {
  const currency_format format(decimal);
  return format.currency_unformat_vector(x);
}
