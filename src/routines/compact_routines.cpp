// The entry points of compact amounts: ICU's description of a locale's
// compact forms, writing amounts in compact form, and ICU's own compact
// formatter as the reference the tests hold the engine to. ICU is asked
// once per call, before any element.
#include <Rcpp.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/compact_format.h"
#include "icu/compact_notation.h"
#include "routines/arguments.h"
#include "routines/element_loop.h"
#include "routines/notation_settings.h"
#include "routines/routines.h"

namespace {

// A named element of a list; a missing one is refused by name.
SEXP list_element(SEXP list, const char* name, const char* what) {
  if (TYPEOF(list) != VECSXP) {
    throw Rcpp::not_compatible("`%s` must be a list, not of type %s", what,
                               Rf_type2char(TYPEOF(list)));
  }
  SEXP names = Rf_getAttrib(list, R_NamesSymbol);
  if (TYPEOF(names) == STRSXP) {
    for (R_xlen_t i = 0; i < XLENGTH(names); ++i) {
      if (std::string(CHAR(STRING_ELT(names, i))) == name) return VECTOR_ELT(list, i);
    }
  }
  throw Rcpp::not_compatible("`%s` has no element `%s`", what, name);
}

std::vector<std::string> texts_of(SEXP list, const char* name, R_xlen_t size) {
  SEXP texts = list_element(list, name, "compact");
  if (TYPEOF(texts) != STRSXP || XLENGTH(texts) != size) {
    throw Rcpp::not_compatible("`%s` of the compact forms must be %d strings", name,
                               static_cast<int>(size));
  }
  std::vector<std::string> out;
  for (R_xlen_t i = 0; i < size; ++i) {
    if (STRING_ELT(texts, i) == NA_STRING) {
      throw Rcpp::not_compatible("`%s` of the compact forms cannot be NA", name);
    }
    out.emplace_back(Rf_translateCharUTF8(STRING_ELT(texts, i)));
  }
  return out;
}

// The shifts of the compact forms: counts from 0 to 22, at most 22 forms.
std::vector<std::size_t> shifts_of(SEXP list) {
  SEXP shifts = list_element(list, "shift", "compact");
  if (!Rf_isNumeric(shifts) || Rf_isFactor(shifts) || XLENGTH(shifts) < 1 ||
      XLENGTH(shifts) > 22) {
    throw Rcpp::not_compatible("`shift` of the compact forms must be 1 to 22 counts");
  }
  const Rcpp::IntegerVector values = Rcpp::as<Rcpp::IntegerVector>(shifts);
  std::vector<std::size_t> out;
  for (const int shift : values) {
    if (shift == NA_INTEGER || shift < 0 || shift > 22) {
      throw Rcpp::not_compatible("`shift` of the compact forms must be counts from 0 to 22");
    }
    out.push_back(static_cast<std::size_t>(shift));
  }
  return out;
}

// The compact forms that the R functions put together (the symbol already
// in the affixes), around the notation of the digits.
tavix::compact_notation compact_from_list(SEXP list, const tavix::notation& base) {
  tavix::compact_notation out;
  out.base = base;
  const std::vector<std::size_t> shifts = shifts_of(list);
  const auto size = static_cast<R_xlen_t>(shifts.size());
  const auto column = [&](const char* name) { return texts_of(list, name, size); };
  const std::vector<std::string> positive_prefix = column("positive_prefix");
  const std::vector<std::string> positive_suffix = column("positive_suffix");
  const std::vector<std::string> negative_prefix = column("negative_prefix");
  const std::vector<std::string> negative_suffix = column("negative_suffix");
  const std::vector<std::string> one_positive_prefix = column("one_positive_prefix");
  const std::vector<std::string> one_positive_suffix = column("one_positive_suffix");
  const std::vector<std::string> one_negative_prefix = column("one_negative_prefix");
  const std::vector<std::string> one_negative_suffix = column("one_negative_suffix");
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    tavix::compact_form form;
    form.shift = shifts[i];
    form.positive = {positive_prefix[i], positive_suffix[i]};
    form.negative = {negative_prefix[i], negative_suffix[i]};
    form.one_positive = {one_positive_prefix[i], one_positive_suffix[i]};
    form.one_negative = {one_negative_prefix[i], one_negative_suffix[i]};
    out.magnitudes.push_back(form);
  }
  out.one_with_decimals =
      tavix_r::flag_of(list_element(list, "one_with_decimals", "compact"), "one_with_decimals");
  return out;
}

// -1 (the compact rounding) or a fixed number of decimals.
int compact_digits(SEXP value) {
  const int digits = integer_setting(value, "digits");
  if (digits == NA_INTEGER || digits < -1 || digits > tavix::max_fixed_digits) {
    Rcpp::stop("The number of digits must be between 0 and %d", tavix::max_fixed_digits);
  }
  return digits;
}

Rcpp::CharacterVector utf8_column(const std::vector<std::string>& texts) {
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    out[static_cast<R_xlen_t>(i)] = Rcpp::String(texts[i], CE_UTF8);
  }
  return out;
}

}  // namespace

RcppExport SEXP tavix_compact_notation_(SEXP localeSEXP, SEXP currencySEXP, SEXP displaySEXP,
                                        SEXP accountingSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  const std::string locale = tavix_r::required_text(localeSEXP, "locale");
  const std::string currency = tavix_r::required_text(currencySEXP, "currency");
  const tavix_icu::currency_display display = tavix_r::display_of(displaySEXP);
  const bool accounting = tavix_r::flag_of(accountingSEXP, "accounting");
  const tavix_icu::compact_description about =
      tavix_icu::describe_compact(locale, currency, display, accounting);
  const std::size_t n = about.magnitudes.size();
  Rcpp::IntegerVector magnitude(static_cast<R_xlen_t>(n));
  Rcpp::IntegerVector shift(static_cast<R_xlen_t>(n));
  std::vector<std::string> columns[10];
  for (std::size_t i = 0; i < n; ++i) {
    const tavix_icu::compact_magnitude& form = about.magnitudes[i];
    magnitude[static_cast<R_xlen_t>(i)] = static_cast<int>(i);
    shift[static_cast<R_xlen_t>(i)] = static_cast<int>(form.shift);
    const std::string* pieces[10] = {&form.compact,
                                     &form.one_compact,
                                     &form.positive.prefix,
                                     &form.positive.suffix,
                                     &form.negative.prefix,
                                     &form.negative.suffix,
                                     &form.one_positive.prefix,
                                     &form.one_positive.suffix,
                                     &form.one_negative.prefix,
                                     &form.one_negative.suffix};
    for (int c = 0; c < 10; ++c) columns[c].push_back(*pieces[c]);
  }
  Rcpp::List forms = Rcpp::List::create(
      Rcpp::_["magnitude"] = magnitude, Rcpp::_["shift"] = shift,
      Rcpp::_["compact"] = utf8_column(columns[0]),
      Rcpp::_["one_compact"] = utf8_column(columns[1]),
      Rcpp::_["positive_prefix"] = utf8_column(columns[2]),
      Rcpp::_["positive_suffix"] = utf8_column(columns[3]),
      Rcpp::_["negative_prefix"] = utf8_column(columns[4]),
      Rcpp::_["negative_suffix"] = utf8_column(columns[5]),
      Rcpp::_["one_positive_prefix"] = utf8_column(columns[6]),
      Rcpp::_["one_positive_suffix"] = utf8_column(columns[7]),
      Rcpp::_["one_negative_prefix"] = utf8_column(columns[8]),
      Rcpp::_["one_negative_suffix"] = utf8_column(columns[9]));
  rcpp_result_gen = Rcpp::List::create(
      Rcpp::_["currency"] = Rcpp::String(about.currency, CE_UTF8),
      Rcpp::_["forms"] = forms,
      Rcpp::_["decimal_mark"] = Rcpp::String(about.decimal_mark, CE_UTF8),
      Rcpp::_["minimum_grouping"] = static_cast<int>(about.minimum_grouping),
      Rcpp::_["one_with_decimals"] = about.one_with_decimals);
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_format_compact_(SEXP xSEXP, SEXP notationSEXP, SEXP compactSEXP,
                                      SEXP digitsSEXP, SEXP roundingSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  Rcpp::NumericVector x = numeric_amounts(xSEXP);
  const tavix::notation base = tavix_r::notation_setting(notationSEXP);
  const tavix::compact_notation form = Rf_isNull(compactSEXP)
                                           ? tavix::short_scale_notation(base)
                                           : compact_from_list(compactSEXP, base);
  const int digits = compact_digits(digitsSEXP);
  const tavix::compact_writer writer(form, digits, tavix_r::rounding_of(roundingSEXP));
  const R_xlen_t n = x.size();
  const double* values = REAL(x);
  Rcpp::CharacterVector result(n);
  SEXP output = result;
  std::string buffer;
  buffer.reserve(64);
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    // An infinite amount of money is a missing one, as are NA and NaN.
    if (!std::isfinite(values[i])) {
      SET_STRING_ELT(output, i, NA_STRING);
      return;
    }
    buffer.clear();
    writer.write(values[i], buffer);
    SET_STRING_ELT(output, i, tavix_r::make_string(buffer, CE_UTF8));
  });
  rcpp_result_gen = result;
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_icu_format_compact_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP,
                                          SEXP displaySEXP, SEXP accountingSEXP,
                                          SEXP roundingSEXP, SEXP digitsSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::RNGScope rcpp_rngScope_gen;
  Rcpp::NumericVector x = numeric_amounts(xSEXP);
  const tavix_icu::compact_reference_formatter icu(
      tavix_r::required_text(localeSEXP, "locale"),
      tavix_r::required_text(currencySEXP, "currency"), tavix_r::display_of(displaySEXP),
      tavix_r::flag_of(accountingSEXP, "accounting"),
      tavix_r::rounding_of(roundingSEXP) == tavix::rounding_mode::half_even,
      compact_digits(digitsSEXP));
  const R_xlen_t n = x.size();
  Rcpp::CharacterVector result(n);
  std::string text;
  tavix_r::for_each_index(n, [&](R_xlen_t i) {
    if (ISNAN(x[i])) {
      SET_STRING_ELT(result, i, NA_STRING);
      return;
    }
    text.clear();
    icu.format(x[i], text);
    SET_STRING_ELT(result, i, tavix_r::make_string(text, CE_UTF8));
  });
  rcpp_result_gen = result;
  return rcpp_result_gen;
  END_RCPP
}
