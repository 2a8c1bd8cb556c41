// The entry points that describe rather than write: a locale's notation as
// ICU describes it (from the session's prepared notation), the lists of
// locales and currencies, and the size of the session's table.
#include <Rcpp.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/amount_parse.h"
#include "routines/element_loop.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "engine/unicode_text.h"
#include "icu/icu_probe.h"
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

bool flag_setting(SEXP value, const char* name) {
  if (TYPEOF(value) != LGLSXP || XLENGTH(value) != 1 || LOGICAL(value)[0] == NA_LOGICAL) {
    throw Rcpp::not_compatible("`%s` must be TRUE or FALSE", name);
  }
  return LOGICAL(value)[0] != 0;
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

}  // namespace

// The settings above, for the routines of other files (notation_settings.h).
namespace tavix_r {
std::string required_text(SEXP value, const char* name) { return text_of(value, name); }
bool flag_of(SEXP value, const char* name) { return flag_setting(value, name); }
}  // namespace tavix_r

RcppExport SEXP tavix_describe_notation_(SEXP localeSEXP, SEXP currencySEXP,
                                         SEXP displaySEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  const std::string locale = text_of(localeSEXP, "locale");
  const std::string currency = text_of(currencySEXP, "currency");
  const tavix_icu::currency_display display = tavix_r::display_of(displaySEXP);
  const std::shared_ptr<const tavix::prepared_notation> notation =
      tavix_r::prepared_for(locale, currency, display);
  const tavix_icu::currency_description& about = notation->about();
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
  TAVIX_END
}

// The locales ICU has data for: all of them, or those with a currency of
// their own, which format without a `currency`.
RcppExport SEXP tavix_list_locales_(SEXP with_currencySEXP) {
  TAVIX_BEGIN
  const bool with_currency = flag_setting(with_currencySEXP, "with_currency");
  return utf8_strings(with_currency ? tavix_icu::locales_with_currency()
                                    : tavix_icu::available_locales());
  TAVIX_END
}

// Every ISO 4217 code ICU lists, current and historic, sorted.
RcppExport SEXP tavix_list_currencies_() {
  TAVIX_BEGIN
  const auto& known = tavix_icu::iso_currencies();
  std::vector<std::string> codes(known.begin(), known.end());
  std::sort(codes.begin(), codes.end());
  return utf8_strings(codes);
  TAVIX_END
}
