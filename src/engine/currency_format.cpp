/*
 * Turns amounts into currency text and back for whole R vectors. An object is built for one
 * direction: the five-argument constructor stores the settings that the two formatting methods
 * gather into a style once per call, the one-argument constructor the decimal marks that reading
 * needs. The vector methods then walk their input in order, send missing elements straight to NA,
 * and hand the others to the tavix routines, reusing one text buffer across elements. The free
 * functions at the end build such an object for a single call, so bad settings stop before any
 * element is read.
 */
#include "engine/currency_format.h"

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/number_text.h"

namespace {

// Checked once per call, before any element, so a bad setting never leaves
// a half-made result behind.
std::string required_text(const Rcpp::String& setting, const char* message) {
  // Compares pointers, so only R's own missing string is refused; a setting that is the two
  // letters "NA" passes, unlike an element in is_missing().
  if (setting.get_sexp() == NA_STRING) Rcpp::stop(message);
  return std::string(setting.get_cstring());
}

// Ordinary text reading exactly "NA" counts as missing too, while "NAD 5" does not, its third byte
// being "D". The tests run left to right and stop at the first mismatch, so a shorter string is
// never read past its terminator.
bool is_missing(SEXP element) {
  if (element == NA_STRING) return true;
  const char* text = CHAR(element);
  return text[0] == 'N' && text[1] == 'A' && text[2] == '\0';
}

// The view borrows R's bytes without copying, so it is valid only while the element is alive.
// LENGTH gives the size in bytes, which saves a scan for the terminator.
std::string_view element_text(SEXP element) {
  return std::string_view(CHAR(element), static_cast<std::size_t>(LENGTH(element)));
}

// Rf_mkCharLenCE would raise an R error (a long jump through this frame) for
// a string past R's limit; throwing lets the routine frame clean up first.
SEXP native_string(const std::string& text) {
  // Must come before the cast to int below, which could not hold a larger size.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    throw std::length_error("R character strings are limited to 2^31-1 bytes");
  }
  // The new string is not protected from R's garbage collector, so callers store it in their
  // result at once.
  return Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()), CE_NATIVE);
}

// True at 0, 10000, 20000 and so on, which keeps the cost of asking R small in long loops.
bool interrupt_due(R_xlen_t index) { return index % 10000 == 0; }

// Reads the elements of a character vector in order. The strings lie
// scattered over R's heap, so reading them is bound by memory latency;
// asking for a string some elements ahead hides it. Vectors with an
// alternative representation are read through STRING_ELT, since not all of
// them can hand out their data pointer.
class string_elements {
 public:
  // A null elements_ marks the alternative representation. The vector is not protected here, so
  // the caller must keep it alive as long as this object.
  explicit string_elements(SEXP x)
      : x_(x), elements_(ALTREP(x) ? nullptr : STRING_PTR_RO(x)), size_(XLENGTH(x)) {}

  SEXP operator[](R_xlen_t i) const {
    if (elements_ == nullptr) return STRING_ELT(x_, i);
    // The bound keeps the look-ahead inside the vector: with 20 elements, index 3 prefetches
    // element 19 and index 4 prefetches nothing.
    if (i + prefetch_distance < size_) prefetch(elements_[i + prefetch_distance]);
    return elements_[i];
  }

 private:
  static constexpr R_xlen_t prefetch_distance = 16;

  static void prefetch(SEXP element) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(element);
    // The characters follow the string's header, so longer text runs on past the first 64 bytes.
    __builtin_prefetch(reinterpret_cast<const char*>(element) + 64);
#else
    (void)element;
#endif
  }

  SEXP x_;
  const SEXP* elements_;
  R_xlen_t size_;
};

}  // namespace

currency_format::currency_format(Rcpp::String currency_symbol, bool symbol_first,
                                 int group_size, Rcpp::String decimal_separator,
                                 Rcpp::String group_separator) {
  currency_symbol_ = required_text(currency_symbol, "currency_symbol cannot be NA");
  symbol_first_ = symbol_first;
  // NA_INTEGER is the smallest int, so without the first test a missing group size would be
  // refused as negative.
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
  // Only this constructor fills decimal_marks_, so reading amounts needs an object built here.
  decimal_marks_ = tavix::mark_set(decimal_separator_);
}

namespace {

// Relies on the constructor having refused zero and negative group sizes: a negative one would
// become a huge unsigned number in the cast.
tavix::amount_style style_of(const std::string& symbol, bool symbol_first,
                             int group_size, const std::string& decimal_mark,
                             const std::string& group_mark) {
  tavix::amount_style style;
  style.symbol = symbol;
  style.symbol_first = symbol_first;
  // R's missing integer asks for no separators at all.
  style.group_size = group_size == NA_INTEGER ? 0 : static_cast<std::size_t>(group_size);
  style.decimal_mark = decimal_mark;
  style.group_mark = group_mark;
  return style;
}

}  // namespace

Rcpp::CharacterVector currency_format::currency_format_vector(
    Rcpp::CharacterVector x) const {
  const tavix::amount_style style = style_of(currency_symbol_, symbol_first_, group_size_,
                                             decimal_separator_, group_separator_);
  const R_xlen_t n = x.size();
  Rcpp::CharacterVector result(n);
  const string_elements elements(x);
  // A plain handle to the same vector; `result` is what keeps it protected during the loop.
  SEXP output = result;
  std::string buffer;
  for (R_xlen_t i = 0; i < n; ++i) {
    if (interrupt_due(i)) Rcpp::checkUserInterrupt();
    SEXP element = elements[i];
    if (is_missing(element)) {
      SET_STRING_ELT(output, i, NA_STRING);
      continue;
    }
    // Drops the previous element's text before the next is written.
    buffer.clear();
    tavix::format_amount(element_text(element), style, buffer);
    SET_STRING_ELT(output, i, native_string(buffer));
  }
  return result;
}

// `digits` must already lie between 0 and tavix::max_fixed_digits, which currency_format_number_
// checks before calling.
Rcpp::CharacterVector currency_format::currency_format_numeric(Rcpp::NumericVector x,
                                                               int digits) const {
  const tavix::amount_style style = style_of(currency_symbol_, symbol_first_, group_size_,
                                             decimal_separator_, group_separator_);
  const R_xlen_t n = x.size();
  Rcpp::CharacterVector result(n);
  SEXP output = result;
  const double* values = REAL(x);
  char digits_buffer[tavix::fixed_text_capacity];
  std::string buffer;
  for (R_xlen_t i = 0; i < n; ++i) {
    if (interrupt_due(i)) Rcpp::checkUserInterrupt();
    // True for both NA and NaN, so both come out as a missing string; infinities go on to be
    // formatted.
    if (ISNAN(values[i])) {
      SET_STRING_ELT(output, i, NA_STRING);
      continue;
    }
    buffer.clear();
    tavix::format_amount(tavix::fixed_text(values[i], digits, digits_buffer), style,
                         buffer);
    SET_STRING_ELT(output, i, native_string(buffer));
  }
  return result;
}

double currency_format::currency_unformat_single(std::string_view text) const {
  double value = 0.0;
  // `value` is used only when parsing succeeds; text that is no amount gives NA rather than an
  // error.
  return tavix::parse_amount(text, decimal_marks_, scratch_, value) ? value : NA_REAL;
}

Rcpp::NumericVector currency_format::currency_unformat_vector(
    Rcpp::CharacterVector x) const {
  const R_xlen_t n = x.size();
  Rcpp::NumericVector result(n);
  const string_elements elements(x);
  double* values = REAL(result);
  for (R_xlen_t i = 0; i < n; ++i) {
    if (interrupt_due(i)) Rcpp::checkUserInterrupt();
    SEXP element = elements[i];
    values[i] = is_missing(element) ? NA_REAL : currency_unformat_single(element_text(element));
  }
  return result;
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
                                              Rcpp::String currency_symbol,
                                              bool symbol_first, int group_size,
                                              Rcpp::String decimal_separator,
                                              Rcpp::String group_separator) {
  const currency_format format(currency_symbol, symbol_first, group_size,
                               decimal_separator, group_separator);
  // Both ends of the range are allowed. The test runs even when `x` is empty, and after the
  // constructor has checked the other settings.
  if (digits == NA_INTEGER || digits < 0 || digits > tavix::max_fixed_digits) {
    Rcpp::stop("The number of digits must be between 0 and %d", tavix::max_fixed_digits);
  }
  return format.currency_format_numeric(x, digits);
}

Rcpp::NumericVector currency_unformat_(Rcpp::CharacterVector x, Rcpp::String decimal) {
  const currency_format format(decimal);
  return format.currency_unformat_vector(x);
}
