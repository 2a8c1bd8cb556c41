// The entry points of the locale path: ICU's description of a notation, the
// list of locales, writing and reading amounts in a notation, and ICU's own
// formatter as the reference the tests and benchmarks hold the engine to.
// ICU is asked once per call, before any element.
#include <Rcpp.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/amount_parse.h"
#include "routines/element_loop.h"
#include "routines/notation_format.h"
#include "engine/unicode_text.h"
#include "icu/character_data.h"
#include "icu/locale_notation.h"
#include "routines/arguments.h"
#include "routines/routines.h"
#include "routines/notation_settings.h"

namespace {

// Every text setting of these routines is required: none has a meaning
// for R's missing string.
// The string is read in place: a call on one amount reads a dozen of them.
std::string text_of(SEXP value, const char* name) {
  const SEXP text = single_string(value, name);
  if (text == NA_STRING) throw Rcpp::not_compatible("`%s` cannot be NA", name);
  return std::string(CHAR(text), static_cast<std::size_t>(LENGTH(text)));
}

tavix_icu::currency_display display_setting(SEXP value) {
  const std::string name = text_of(value, "display");
  if (name == "symbol") return tavix_icu::currency_display::symbol;
  if (name == "narrow") return tavix_icu::currency_display::narrow;
  if (name == "code") return tavix_icu::currency_display::code;
  Rcpp::stop("The display must be \"symbol\", \"narrow\" or \"code\"");
}

bool half_even_setting(SEXP value) {
  const std::string name = text_of(value, "rounding");
  if (name == "half_up") return false;
  if (name == "half_even") return true;
  Rcpp::stop("The rounding must be \"half_up\" or \"half_even\"");
}

bool flag_setting(SEXP value, const char* name) {
  if (TYPEOF(value) != LGLSXP || XLENGTH(value) != 1 || LOGICAL(value)[0] == NA_LOGICAL) {
    throw Rcpp::not_compatible("`%s` must be TRUE or FALSE", name);
  }
  return LOGICAL(value)[0] != 0;
}

int digits_setting(SEXP value, int lowest) {
  const int digits = integer_setting(value, "digits");
  if (digits == NA_INTEGER || digits < lowest || digits > tavix::max_fixed_digits) {
    Rcpp::stop("The number of digits must be between 0 and %d", tavix::max_fixed_digits);
  }
  return digits;
}

Rcpp::CharacterVector utf8_strings(const std::vector<std::string>& texts) {
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out[static_cast<R_xlen_t>(i)] = Rcpp::String(texts[i], CE_UTF8);
  }
  return out;
}

Rcpp::CharacterVector affix_pair(const tavix::affixes& around) {
  return Rcpp::CharacterVector::create(Rcpp::_["prefix"] = Rcpp::String(around.prefix, CE_UTF8),
                                       Rcpp::_["suffix"] = Rcpp::String(around.suffix, CE_UTF8));
}

// A named element of a notation list; a missing one is refused by name.
SEXP element_of(SEXP list, const char* name) {
  if (TYPEOF(list) != VECSXP) {
    throw Rcpp::not_compatible("`notation` must be a list, not of type %s",
                               Rf_type2char(TYPEOF(list)));
  }
  SEXP names = Rf_getAttrib(list, R_NamesSymbol);
  if (TYPEOF(names) == STRSXP) {
    for (R_xlen_t i = 0; i < XLENGTH(names); ++i) {
      if (std::strcmp(CHAR(STRING_ELT(names, i)), name) == 0) return VECTOR_ELT(list, i);
    }
  }
  throw Rcpp::not_compatible("`notation` has no element `%s`", name);
}

std::size_t count_setting(SEXP value, const char* name) {
  const int count = integer_setting(value, name);
  if (count == NA_INTEGER || count < 0) {
    throw Rcpp::not_compatible("`%s` must be a count of 0 or more", name);
  }
  return static_cast<std::size_t>(count);
}

// The notation that the R functions put together, as the engine takes it.
tavix::notation notation_from_list(SEXP list) {
  tavix::notation form;
  form.positive.prefix = text_of(element_of(list, "positive_prefix"), "positive_prefix");
  form.positive.suffix = text_of(element_of(list, "positive_suffix"), "positive_suffix");
  form.negative.prefix = text_of(element_of(list, "negative_prefix"), "negative_prefix");
  form.negative.suffix = text_of(element_of(list, "negative_suffix"), "negative_suffix");
  SEXP digits = element_of(list, "digits");
  if (TYPEOF(digits) != STRSXP || XLENGTH(digits) != 10) {
    throw Rcpp::not_compatible("`digits` of a notation must be 10 strings");
  }
  for (R_xlen_t d = 0; d < 10; ++d) {
    SEXP digit = STRING_ELT(digits, d);
    if (digit == NA_STRING) throw Rcpp::not_compatible("`digits` of a notation cannot be NA");
    form.digits[static_cast<std::size_t>(d)] = CHAR(digit);
  }
  form.decimal_mark = text_of(element_of(list, "decimal_mark"), "decimal_mark");
  form.group_mark = text_of(element_of(list, "group_mark"), "group_mark");
  SEXP sizes = element_of(list, "group_sizes");
  if (Rf_xlength(sizes) != 2) {
    throw Rcpp::not_compatible("`group_sizes` of a notation must be two counts");
  }
  Rcpp::IntegerVector size_values = Rcpp::as<Rcpp::IntegerVector>(sizes);
  for (const int size : size_values) {
    if (size == NA_INTEGER || size < 0) {
      throw Rcpp::not_compatible("`group_sizes` of a notation must be counts of 0 or more");
    }
  }
  form.primary_group = static_cast<std::size_t>(size_values[0]);
  form.secondary_group = static_cast<std::size_t>(size_values[1]);
  form.minimum_grouping =
      count_setting(element_of(list, "minimum_grouping"), "minimum_grouping");
  form.keep_plus = false;
  return form;
}

}  // namespace

// The settings above, for the routines of other files (notation_settings.h).
namespace tavix_r {
tavix::notation notation_setting(SEXP list) { return notation_from_list(list); }
std::string required_text(SEXP value, const char* name) { return text_of(value, name); }
tavix_icu::currency_display display_of(SEXP value) { return display_setting(value); }
tavix::rounding_mode rounding_of(SEXP value) {
  return half_even_setting(value) ? tavix::rounding_mode::half_even
                                  : tavix::rounding_mode::half_up;
}
bool flag_of(SEXP value, const char* name) { return flag_setting(value, name); }

tavix::amount_reading reading_of(SEXP decimal_mark, SEXP minus_sign) {
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(text_of(decimal_mark, "decimal_mark"));
  const std::string minus = text_of(minus_sign, "minus_sign");
  const auto* bytes = reinterpret_cast<const unsigned char*>(minus.data());
  for (std::size_t at = 0; at < minus.size();) {
    char32_t code = 0;
    at += tavix::decode_utf8(bytes, minus.size(), at, code);
    if (code >= 0x80 && !tavix::is_direction_mark(code) && code != 0xFFFD) {
      reading.minus_signs.push_back(code);
    }
  }
  return reading;
}
Rcpp::CharacterVector affixes_of(const tavix::affixes& around) { return affix_pair(around); }
}  // namespace tavix_r

RcppExport SEXP tavix_currency_notation_(SEXP localeSEXP, SEXP currencySEXP,
                                         SEXP displaySEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  const std::string locale = text_of(localeSEXP, "locale");
  const std::string currency = text_of(currencySEXP, "currency");
  const tavix_icu::currency_display display = display_setting(displaySEXP);
  const tavix_icu::currency_description about =
      tavix_icu::describe_currency(locale, currency, display);
  Rcpp::IntegerVector sizes = Rcpp::IntegerVector::create(
      static_cast<int>(about.primary_group), static_cast<int>(about.secondary_group));
  Rcpp::IntegerVector accounting_sizes =
      Rcpp::IntegerVector::create(static_cast<int>(about.accounting_primary_group),
                                  static_cast<int>(about.accounting_secondary_group));
  rcpp_result_gen = Rcpp::List::create(
      Rcpp::_["locale"] = Rcpp::String(about.locale, CE_UTF8),
      Rcpp::_["currency"] = Rcpp::String(about.currency, CE_UTF8),
      Rcpp::_["symbol"] = Rcpp::String(about.symbol, CE_UTF8),
      Rcpp::_["positive"] = affix_pair(about.positive),
      Rcpp::_["negative"] = affix_pair(about.negative),
      Rcpp::_["accounting_positive"] = affix_pair(about.accounting_positive),
      Rcpp::_["accounting_negative"] = affix_pair(about.accounting_negative),
      Rcpp::_["digits"] = utf8_strings({about.digits.begin(), about.digits.end()}),
      Rcpp::_["decimal_mark"] = Rcpp::String(about.decimal_mark, CE_UTF8),
      Rcpp::_["group_mark"] = Rcpp::String(about.group_mark, CE_UTF8),
      Rcpp::_["group_sizes"] = sizes,
      Rcpp::_["accounting_group_sizes"] = accounting_sizes,
      Rcpp::_["minimum_grouping"] = static_cast<int>(about.minimum_grouping),
      Rcpp::_["fraction_digits"] = about.fraction_digits,
      Rcpp::_["minus_sign"] = Rcpp::String(about.minus_sign, CE_UTF8));
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_currency_locales_() {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  rcpp_result_gen = utf8_strings(tavix_icu::available_locales());
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_format_notation_(SEXP xSEXP, SEXP notationSEXP, SEXP digitsSEXP,
                                       SEXP roundingSEXP, SEXP native_utf8SEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  const tavix::notation form = notation_from_list(notationSEXP);
  if (TYPEOF(xSEXP) == STRSXP) {
    // The session's encoding is still checked, though every session's
    // strings are now read as their bytes (tavix_r::utf8_elements).
    flag_setting(native_utf8SEXP, "native_utf8");
    rcpp_result_gen = Rcpp::wrap(format_text_in_(Rcpp::CharacterVector(xSEXP), form));
  } else {
    Rcpp::NumericVector x = numeric_amounts(xSEXP);
    const int digits = digits_setting(digitsSEXP, 0);
    const tavix::rounding_mode rounding = half_even_setting(roundingSEXP)
                                              ? tavix::rounding_mode::half_even
                                              : tavix::rounding_mode::half_up;
    rcpp_result_gen = Rcpp::wrap(format_numbers_in_(x, form, digits, rounding));
  }
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_parse_amounts_(SEXP xSEXP, SEXP decimal_markSEXP,
                                     SEXP minus_signSEXP, SEXP native_utf8SEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  const tavix::amount_reading reading = tavix_r::reading_of(decimal_markSEXP, minus_signSEXP);
  flag_setting(native_utf8SEXP, "native_utf8");
  rcpp_result_gen = Rcpp::wrap(read_amounts_(x, reading));
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_icu_format_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP,
                                  SEXP displaySEXP, SEXP accountingSEXP,
                                  SEXP roundingSEXP, SEXP digitsSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::NumericVector x = numeric_amounts(xSEXP);
  const std::string locale = text_of(localeSEXP, "locale");
  const std::string currency = text_of(currencySEXP, "currency");
  const tavix_icu::currency_display display = display_setting(displaySEXP);
  const bool accounting = Rcpp::as<bool>(accountingSEXP);
  const bool half_even = half_even_setting(roundingSEXP);
  const int digits = digits_setting(digitsSEXP, -1);
  const tavix_icu::reference_formatter icu(locale, currency, display, accounting,
                                           half_even, digits);
  rcpp_result_gen = tavix_r::write_icu_amounts(x, icu);
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_icu_digit_zeros_() {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  const std::vector<char32_t> zeros = tavix_icu::decimal_digit_zeros();
  rcpp_result_gen = Rcpp::IntegerVector(zeros.begin(), zeros.end());
  return rcpp_result_gen;
  END_RCPP
}
