// The entry points that only the tests, benchmarks and tools call: ICU's own
// formatter, compact formatter, currency parser and plural rules, the
// references the engine is held to, and the engine's plural rules seen from
// R. No exported function uses them; their names start with tavix_test_.
#include <Rcpp.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/number_text.h"
#include "engine/plural_rules.h"
#include "icu/character_data.h"
#include "icu/compact_notation.h"
#include "icu/currency_parse_reference.h"
#include "icu/icu_probe.h"
#include "icu/plural_data.h"
#include "prepared/notation_table.h"
#include "prepared/plural_table.h"
#include "routines/arguments.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

// The amounts as R's as.double() would convert them, refusing complex
// numbers, whose conversion warns (see integer_setting).
Rcpp::NumericVector reference_amounts(SEXP x) {
  if (TYPEOF(x) == CPLXSXP) {
    throw Rcpp::not_compatible(
        "Not compatible with requested type for `x`: [type=complex; target=double].");
  }
  return Rcpp::as<Rcpp::NumericVector>(x);
}

// -1 (the locale's decimals, or the compact rounding) or a fixed number of
// decimals.
int reference_digits(SEXP value) {
  const int digits = integer_setting(value, "digits");
  if (digits == NA_INTEGER || digits < -1 || digits > tavix::max_fixed_digits) {
    Rcpp::stop("The number of digits must be between 0 and %d", tavix::max_fixed_digits);
  }
  return digits;
}

bool half_even(SEXP rounding) {
  return tavix_r::rounding_of(rounding) == tavix::rounding_mode::half_even;
}

// The exponents, one for all texts or one for each; never NA.
Rcpp::IntegerVector exponents_of(SEXP exponents, R_xlen_t count) {
  if (TYPEOF(exponents) != INTSXP && TYPEOF(exponents) != REALSXP) {
    throw Rcpp::not_compatible("`exponents` must be a numeric vector");
  }
  Rcpp::IntegerVector out(exponents);
  if (out.size() != 1 && out.size() != count) {
    throw Rcpp::not_compatible("`exponents` must have length 1 or the length of `texts`");
  }
  for (R_xlen_t k = 0; k < out.size(); ++k) {
    if (out[k] == NA_INTEGER) throw Rcpp::not_compatible("`exponents` cannot be NA");
  }
  return out;
}

// `category(text, exponent)` for each element, NA for NA.
template <typename Choose>
SEXP categories_of(SEXP texts, SEXP exponents, Choose category) {
  if (TYPEOF(texts) != STRSXP) throw Rcpp::not_compatible("`texts` must be a character vector");
  const R_xlen_t count = XLENGTH(texts);
  const Rcpp::IntegerVector shifts = exponents_of(exponents, count);
  Rcpp::CharacterVector out(count);
  for (R_xlen_t k = 0; k < count; ++k) {
    std::string_view text;
    if (!tavix_r::element_text(STRING_ELT(texts, k), text)) {
      SET_STRING_ELT(out, k, NA_STRING);
      continue;
    }
    const int exponent = shifts[shifts.size() == 1 ? 0 : k];
    SET_STRING_ELT(out, k, Rf_mkChar(category(text, exponent)));
  }
  return out;
}

Rcpp::CharacterVector native_strings(const std::vector<std::string>& texts) {
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t k = 0; k < texts.size(); ++k) {
    SET_STRING_ELT(out, static_cast<R_xlen_t>(k), Rf_mkChar(texts[k].c_str()));
  }
  return out;
}

}  // namespace

// ICU's formatter

RcppExport SEXP tavix_test_format_with_icu_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP,
                                            SEXP displaySEXP, SEXP accountingSEXP,
                                            SEXP roundingSEXP, SEXP digitsSEXP) {
  TAVIX_BEGIN
  const Rcpp::NumericVector x = reference_amounts(xSEXP);
  const std::string locale = tavix_r::required_text(localeSEXP, "locale");
  const std::string currency = tavix_r::required_text(currencySEXP, "currency");
  const tavix_icu::currency_display display = tavix_r::display_of(displaySEXP);
  const bool accounting = Rcpp::as<bool>(accountingSEXP);
  const bool even = half_even(roundingSEXP);
  const int digits = reference_digits(digitsSEXP);
  const tavix_icu::reference_formatter icu(locale, currency, display, accounting, even, digits);
  return tavix_r::write_icu_amounts(x, icu);
  TAVIX_END
}

// ICU's formatter with any of the settings format_currency() takes:
// `options` is list(display, accounting, rounding, digits, compact,
// positive, cash, increment), compact "none", "short" or "long", positive
// "plain", "plus" or "plus_except_zero", increment a decimal text or "".
RcppExport SEXP tavix_test_format_with_icu_options_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP,
                                                    SEXP optionsSEXP) {
  TAVIX_BEGIN
  const Rcpp::NumericVector x = reference_amounts(xSEXP);
  const Rcpp::List given(optionsSEXP);
  if (given.size() != 8) Rcpp::stop("`options` must be a list of 8 settings");
  tavix_icu::reference_options options;
  options.display = tavix_r::display_of(given[0]);
  options.accounting = tavix_r::flag_of(given[1], "accounting");
  options.half_even = half_even(given[2]);
  options.digits = reference_digits(given[3]);
  const std::string compact = tavix_r::required_text(given[4], "compact");
  options.compact = compact == "long"    ? tavix_icu::compact_style::long_words
                    : compact == "short" ? tavix_icu::compact_style::short_words
                                         : tavix_icu::compact_style::none;
  const std::string positive = tavix_r::required_text(given[5], "positive");
  options.positive = positive == "plus"               ? tavix_icu::positive_sign::plus
                     : positive == "plus_except_zero" ? tavix_icu::positive_sign::plus_except_zero
                                                      : tavix_icu::positive_sign::plain;
  options.cash = tavix_r::flag_of(given[6], "cash");
  options.increment = tavix_r::required_text(given[7], "increment");
  const tavix_icu::reference_formatter icu(tavix_r::required_text(localeSEXP, "locale"),
                                           tavix_r::required_text(currencySEXP, "currency"),
                                           options);
  return tavix_r::write_icu_amounts(x, icu);
  TAVIX_END
}

RcppExport SEXP tavix_test_format_compact_with_icu_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP,
                                                    SEXP displaySEXP, SEXP accountingSEXP,
                                                    SEXP roundingSEXP, SEXP digitsSEXP) {
  TAVIX_BEGIN
  const Rcpp::NumericVector x = reference_amounts(xSEXP);
  const tavix_icu::compact_reference_formatter icu(
      tavix_r::required_text(localeSEXP, "locale"),
      tavix_r::required_text(currencySEXP, "currency"), tavix_r::display_of(displaySEXP),
      tavix_r::flag_of(accountingSEXP, "accounting"), half_even(roundingSEXP),
      reference_digits(digitsSEXP));
  return tavix_r::write_icu_amounts(x, icu);
  TAVIX_END
}

// The zero of every decimal digit set ICU knows, as code points.
RcppExport SEXP tavix_test_list_digit_zeros_() {
  TAVIX_BEGIN
  const std::vector<char32_t> zeros = tavix_icu::decimal_digit_zeros();
  return Rcpp::IntegerVector(zeros.begin(), zeros.end());
  TAVIX_END
}

// ICU's currency parser

// ICU's own parser over `x`, for the figures beside parse_money():
// list(amount, currency), NA where ICU fails.
RcppExport SEXP tavix_test_parse_money_with_icu_(SEXP xSEXP, SEXP localeSEXP, SEXP displaySEXP) {
  TAVIX_BEGIN
  if (TYPEOF(xSEXP) != STRSXP) throw std::invalid_argument("`x` must be a character vector");
  const std::string locale = Rcpp::as<std::string>(localeSEXP);
  const std::string display = Rcpp::as<std::string>(displaySEXP);
  const tavix_icu::reference_currency_parser icu(locale, display == "code"
                                                             ? tavix_icu::currency_display::code
                                                             : tavix_icu::currency_display::symbol);
  const R_xlen_t n = XLENGTH(xSEXP);
  const tavix_r::utf8_elements elements(xSEXP);
  std::vector<std::string> codes(static_cast<std::size_t>(n));
  std::string code;
  const Rcpp::NumericVector amount = tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
    std::string_view text;
    if (!elements.text(i, text) || !icu.parse(text, value, code)) return false;
    codes[static_cast<std::size_t>(i)] = code;
    return true;
  });
  const Rcpp::CharacterVector currency =
      tavix_r::write_strings(n, CE_UTF8, [&](R_xlen_t i, std::string_view& text) {
        text = codes[static_cast<std::size_t>(i)];
        return !text.empty();
      });
  return Rcpp::List::create(Rcpp::_["amount"] = amount, Rcpp::_["currency"] = currency);
  TAVIX_END
}

namespace {

// The category names of `texts` by the engine's rules, and by ICU's.
SEXP engine_categories(const tavix::plural_rules& rules, SEXP texts, SEXP exponents) {
  return categories_of(texts, exponents, [&](std::string_view text, int exponent) {
    return tavix::plural_category_name(rules.select(text, exponent));
  });
}

SEXP icu_categories(const tavix_icu::plural_reference& icu, SEXP texts, SEXP exponents) {
  std::string name;
  return categories_of(texts, exponents, [&](std::string_view text, int exponent) {
    name = icu.category(std::string(text), exponent);
    return name.c_str();
  });
}

}  // namespace

// Plural rules: the engine's choice from the locale's rules as the session
// keeps them, and ICU's own

RcppExport SEXP tavix_test_plural_categories_(SEXP localeSEXP, SEXP textsSEXP, SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const std::string locale = tavix_r::required_text(localeSEXP, "locale");
  const std::shared_ptr<const tavix::plural_rules> held =
      tavix::plural_rules_for(tavix::session_notations().canonical_locale(locale));
  return engine_categories(*held, textsSEXP, exponentsSEXP);
  TAVIX_END
}

RcppExport SEXP tavix_test_plural_categories_with_icu_(SEXP localeSEXP, SEXP textsSEXP,
                                                       SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const tavix_icu::plural_reference icu(tavix_r::required_text(localeSEXP, "locale"));
  return icu_categories(icu, textsSEXP, exponentsSEXP);
  TAVIX_END
}

// The same two for a rules text in place of a locale's rules.
RcppExport SEXP tavix_test_rules_plural_categories_(SEXP rulesSEXP, SEXP textsSEXP,
                                                    SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const tavix::plural_rules rules(tavix_r::required_text(rulesSEXP, "rules"));
  return engine_categories(rules, textsSEXP, exponentsSEXP);
  TAVIX_END
}

RcppExport SEXP tavix_test_rules_plural_categories_with_icu_(SEXP rulesSEXP, SEXP textsSEXP,
                                                             SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const tavix_icu::plural_reference icu(
      tavix_icu::plural_reference::from_text{tavix_r::required_text(rulesSEXP, "rules")});
  return icu_categories(icu, textsSEXP, exponentsSEXP);
  TAVIX_END
}

RcppExport SEXP tavix_test_plural_keywords_with_icu_(SEXP localeSEXP) {
  TAVIX_BEGIN
  return native_strings(
      tavix_icu::icu_plural_keywords(tavix_r::required_text(localeSEXP, "locale")));
  TAVIX_END
}

// The rules' text as ICU gives it, which the engine reads.
RcppExport SEXP tavix_test_plural_rules_text_(SEXP localeSEXP) {
  TAVIX_BEGIN
  return Rf_mkString(
      tavix_icu::plural_rules_text(tavix_r::required_text(localeSEXP, "locale")).c_str());
  TAVIX_END
}

// The categories the engine reads in a rules text, in the order zero..other;
// refuses a text it cannot read.
RcppExport SEXP tavix_test_plural_rules_categories_(SEXP rulesSEXP) {
  TAVIX_BEGIN
  const tavix::plural_rules rules(tavix_r::required_text(rulesSEXP, "rules"));
  std::vector<std::string> names;
  for (const auto category : rules.categories()) {
    names.emplace_back(tavix::plural_category_name(category));
  }
  return native_strings(names);
  TAVIX_END
}

// The operands of each text as the engine computes them: a matrix with
// columns i, f, t (NA when 10^18 or more), v, w, e.
RcppExport SEXP tavix_test_plural_operands_(SEXP textsSEXP, SEXP exponentsSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(textsSEXP) != STRSXP) {
    throw Rcpp::not_compatible("`texts` must be a character vector");
  }
  const R_xlen_t count = XLENGTH(textsSEXP);
  const Rcpp::IntegerVector shifts = exponents_of(exponentsSEXP, count);
  Rcpp::NumericMatrix out(static_cast<int>(count), 6);
  for (R_xlen_t k = 0; k < count; ++k) {
    const SEXP element = STRING_ELT(textsSEXP, k);
    if (element == NA_STRING) throw Rcpp::not_compatible("`texts` cannot be NA");
    const tavix::plural_operands operands = tavix::plural_operands_of(
        std::string_view(CHAR(element), static_cast<std::size_t>(LENGTH(element))),
        shifts[shifts.size() == 1 ? 0 : k]);
    const tavix::plural_integer* integers[3] = {&operands.i, &operands.f, &operands.t};
    for (int c = 0; c < 3; ++c) {
      out(k, c) = integers[c]->large ? NA_REAL : static_cast<double>(integers[c]->low);
    }
    out(k, 3) = static_cast<double>(operands.v);
    out(k, 4) = static_cast<double>(operands.w);
    out(k, 5) = static_cast<double>(operands.e);
  }
  Rf_setAttrib(
      out, R_DimNamesSymbol,
      Rcpp::List::create(R_NilValue, Rcpp::CharacterVector::create("i", "f", "t", "v", "w", "e")));
  return out;
  TAVIX_END
}
