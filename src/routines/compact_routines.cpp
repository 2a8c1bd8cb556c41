// A locale's compact forms as ICU describes them (from the session's
// prepared notation), for currency_notation().
#include <Rcpp.h>

#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/compact_format.h"
#include "engine/compact_parse.h"
#include "engine/unicode_text.h"
#include "icu/compact_notation.h"
#include "routines/element_loop.h"
#include "routines/notation_choice.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

// Plain R vectors rather than Rcpp's variadic builders, which would
// multiply the size of this file's object code.
SEXP utf8_column(const std::vector<std::string>& texts) {
  // `out` keeps the vector protected from R's garbage collector while the strings are made one
  // after another. Empty `texts` give a character vector of length 0, not NULL.
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SET_STRING_ELT(out, static_cast<R_xlen_t>(i), tavix_r::make_string(texts[i], CE_UTF8));
  }
  return out;
}

// A list with these names, its elements set one by one with set().
class named_list {
 public:
  // `names_` takes its length from `list_`, which works because members are initialised in the
  // order of their declaration: `list_` must stay declared before `names_`. Elements that are not
  // set stay NULL.
  explicit named_list(std::vector<const char*> names)
      : list_(static_cast<R_xlen_t>(names.size())), names_(list_.size()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      SET_STRING_ELT(names_, static_cast<R_xlen_t>(i), Rf_mkChar(names[i]));
    }
    Rf_setAttrib(list_, R_NamesSymbol, names_);
  }
  // `i` counts from 0 in the order of the names given to the constructor. A value just made may be
  // passed unprotected, since `list_` holds it before anything else is allocated.
  void set(R_xlen_t i, SEXP value) { SET_VECTOR_ELT(list_, i, value); }
  // The list is protected only while this object or another holder keeps it, so the result must be
  // stored before the object goes.
  SEXP get() const { return list_; }

 private:
  Rcpp::List list_;
  Rcpp::CharacterVector names_;
};

}  // namespace

// Turns the records, one per magnitude, into columns: each pass of the loop adds one row to every
// column, and the columns then become the `forms` element of the result.
RcppExport SEXP tavix_describe_compact_(SEXP localeSEXP, SEXP currencySEXP, SEXP displaySEXP,
                                        SEXP accountingSEXP) {
  TAVIX_BEGIN
  Rcpp::RObject rcpp_result_gen;
  const std::string locale = tavix_r::required_text(localeSEXP, "locale");
  const std::string currency = tavix_r::required_text(currencySEXP, "currency");
  const tavix_icu::currency_display display = tavix_r::display_of(displaySEXP);
  const bool accounting = tavix_r::flag_of(accountingSEXP, "accounting");
  // The shared pointer must live as long as `about` and the addresses in `pieces`, which point
  // into the description instead of copying it.
  const std::shared_ptr<const tavix_icu::compact_description> described =
      tavix_r::prepared_for(locale, currency, display)->compact(accounting);
  const tavix_icu::compact_description& about = *described;
  const std::size_t n = about.magnitudes.size();
  Rcpp::IntegerVector magnitude(static_cast<R_xlen_t>(n));
  Rcpp::IntegerVector shift(static_cast<R_xlen_t>(n));
  std::vector<std::string> columns[12];
  for (std::size_t i = 0; i < n; ++i) {
    const tavix_icu::compact_magnitude& form = about.magnitudes[i];
    // The magnitude is the place in the vector, from 0, so row 1 in R holds magnitude 0.
    INTEGER(magnitude)[i] = static_cast<int>(i);
    INTEGER(shift)[i] = static_cast<int>(form.shift);
    // The order here must be that of the names of `forms` from its third on: pieces[4], the
    // positive prefix, lands in slot 6, "positive_prefix". A new piece needs its name, its place
    // here and the count 12 changed together.
    const std::string* pieces[12] = {&form.compact_before,
                                     &form.one_compact_before,
                                     &form.compact,
                                     &form.one_compact,
                                     &form.positive.prefix,
                                     &form.positive.suffix,
                                     &form.negative.prefix,
                                     &form.negative.suffix,
                                     &form.one_positive.prefix,
                                     &form.one_positive.suffix,
                                     &form.one_negative.prefix,
                                     &form.one_negative.suffix};
    for (int c = 0; c < 12; ++c) columns[c].push_back(*pieces[c]);
  }
  named_list forms({"magnitude", "shift", "compact_before", "one_compact_before", "compact",
                    "one_compact", "positive_prefix", "positive_suffix", "negative_prefix",
                    "negative_suffix", "one_positive_prefix", "one_positive_suffix",
                    "one_negative_prefix", "one_negative_suffix"});
  forms.set(0, magnitude);
  forms.set(1, shift);
  // Slots 0 and 1 hold the integer columns, hence the shift by 2.
  for (int c = 0; c < 12; ++c) forms.set(c + 2, utf8_column(columns[c]));
  named_list out({"currency", "forms", "decimal_mark", "minimum_grouping", "one_with_decimals"});
  out.set(0, utf8_column({about.currency}));
  out.set(1, forms.get());
  out.set(2, utf8_column({about.decimal_mark}));
  out.set(3, Rf_ScalarInteger(static_cast<int>(about.minimum_grouping)));
  out.set(4, Rf_ScalarLogical(about.one_with_decimals ? 1 : 0));
  rcpp_result_gen = out.get();
  return rcpp_result_gen;
  TAVIX_END
}
