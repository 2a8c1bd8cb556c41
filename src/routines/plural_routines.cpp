// The entry points of plural categories, for the tests: the engine's choice
// from the locale's rules as the session keeps them, and ICU's own.
#include <Rcpp.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/plural_rules.h"
#include "icu/plural_data.h"
#include "prepared/notation_table.h"
#include "prepared/plural_table.h"
#include "routines/element_loop.h"
#include "routines/notation_settings.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

// The exponents, one for all texts or one for each; never NA.
Rcpp::IntegerVector exponents_of(SEXP exponents, R_xlen_t count) {
  // The type is tested before the conversion below, which would quietly turn a logical vector into
  // integers.
  if (TYPEOF(exponents) != INTSXP && TYPEOF(exponents) != REALSXP) {
    throw Rcpp::not_compatible("`exponents` must be a numeric vector");
  }
  // Doubles are cut to whole numbers here, 2.7 to 2. A missing double becomes NA_INTEGER, which
  // the loop below then refuses.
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
  // The shared loop of the four category routines. They differ only in the function passed as
  // category, so the engine and ICU see the same texts and exponents and their results can be
  // compared element by element.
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
    // A single exponent serves every text; otherwise text k takes exponent k.
    const int exponent = shifts[shifts.size() == 1 ? 0 : k];
    // Rf_mkChar() copies the name, so category may return a pointer that is valid only until its
    // next call.
    SET_STRING_ELT(out, k, Rf_mkChar(category(text, exponent)));
  }
  return out;
}

}  // namespace

// The rules come from the session's table, looked up by the canonical form of the locale.
RcppExport SEXP tavix_plural_categories_(SEXP localeSEXP, SEXP textsSEXP, SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const std::string locale = tavix_r::required_text(localeSEXP, "locale");
  const std::shared_ptr<const tavix::plural_rules> held =
      tavix::plural_rules_for(tavix::session_notations().canonical_locale(locale));
  // The shared pointer above keeps the rules alive for the whole loop, even if the table lets go
  // of its own reference meanwhile.
  const tavix::plural_rules& rules = *held;
  return categories_of(textsSEXP, exponentsSEXP, [&](std::string_view text, int exponent) {
    return tavix::plural_category_name(rules.select(text, exponent));
  });
  TAVIX_END
}

// The counterpart that asks ICU, with the same arguments and the same form of result.
RcppExport SEXP tavix_plural_categories_with_icu_(SEXP localeSEXP, SEXP textsSEXP,
                                                  SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const tavix_icu::plural_reference icu(tavix_r::required_text(localeSEXP, "locale"));
  // Declared outside the lambda because the lambda returns a pointer into it, which must still be
  // valid when the loop copies the name.
  std::string name;
  return categories_of(textsSEXP, exponentsSEXP, [&](std::string_view text, int exponent) {
    name = icu.category(std::string(text), exponent);
    return name.c_str();
  });
  TAVIX_END
}

// The same two for a rules text in place of a locale's rules.
RcppExport SEXP tavix_rules_plural_categories_(SEXP rulesSEXP, SEXP textsSEXP,
                                               SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const tavix::plural_rules rules(tavix_r::required_text(rulesSEXP, "rules"));
  // These rules are built from the text for this call alone and do not enter the session's table.
  return categories_of(textsSEXP, exponentsSEXP, [&](std::string_view text, int exponent) {
    return tavix::plural_category_name(rules.select(text, exponent));
  });
  TAVIX_END
}

// The from_text wrapper picks the constructor that takes rules, where a bare string would be taken
// as a locale.
RcppExport SEXP tavix_rules_plural_categories_with_icu_(SEXP rulesSEXP, SEXP textsSEXP,
                                                        SEXP exponentsSEXP) {
  TAVIX_BEGIN
  const tavix_icu::plural_reference icu(
      tavix_icu::plural_reference::from_text{tavix_r::required_text(rulesSEXP, "rules")});
  std::string name;
  return categories_of(textsSEXP, exponentsSEXP, [&](std::string_view text, int exponent) {
    name = icu.category(std::string(text), exponent);
    return name.c_str();
  });
  TAVIX_END
}

// The names keep the order in which ICU hands them over.
RcppExport SEXP tavix_plural_keywords_with_icu_(SEXP localeSEXP) {
  TAVIX_BEGIN
  const std::vector<std::string> keywords =
      tavix_icu::icu_plural_keywords(tavix_r::required_text(localeSEXP, "locale"));
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(keywords.size()));
  for (std::size_t k = 0; k < keywords.size(); ++k) {
    SET_STRING_ELT(out, static_cast<R_xlen_t>(k), Rf_mkChar(keywords[k].c_str()));
  }
  return out;
  TAVIX_END
}

// The rules' text as ICU gives it, which the engine reads.
RcppExport SEXP tavix_plural_rules_text_(SEXP localeSEXP) {
  // The temporary string lives until the end of the full expression, by which time Rf_mkString()
  // has copied it.
  TAVIX_BEGIN
  return Rf_mkString(
      tavix_icu::plural_rules_text(tavix_r::required_text(localeSEXP, "locale")).c_str());
  TAVIX_END
}

// The categories the engine reads in a rules text, in the order zero..other;
// refuses a text it cannot read.
RcppExport SEXP tavix_plural_rules_categories_(SEXP rulesSEXP) {
  TAVIX_BEGIN
  const tavix::plural_rules rules(tavix_r::required_text(rulesSEXP, "rules"));
  // The vector holds only the categories present, so its length varies with the rules.
  const auto present = rules.categories();
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(present.size()));
  for (std::size_t k = 0; k < present.size(); ++k) {
    SET_STRING_ELT(out, static_cast<R_xlen_t>(k),
                   Rf_mkChar(tavix::plural_category_name(present[k])));
  }
  return out;
  TAVIX_END
}

// The operands of each text as the engine computes them: a matrix with
// columns i, f, t (NA when 10^18 or more), v, w, e.
RcppExport SEXP tavix_plural_operands_(SEXP textsSEXP, SEXP exponentsSEXP) {
  TAVIX_BEGIN
  if (TYPEOF(textsSEXP) != STRSXP) {
    throw Rcpp::not_compatible("`texts` must be a character vector");
  }
  const R_xlen_t count = XLENGTH(textsSEXP);
  const Rcpp::IntegerVector shifts = exponents_of(exponentsSEXP, count);
  Rcpp::NumericMatrix out(static_cast<int>(count), 6);
  for (R_xlen_t k = 0; k < count; ++k) {
    const SEXP element = STRING_ELT(textsSEXP, k);
    // Refused here, whereas the category routines return NA for a missing text.
    if (element == NA_STRING) throw Rcpp::not_compatible("`texts` cannot be NA");
    // The bytes of the string are read as they are stored, without conversion to another encoding.
    const tavix::plural_operands operands = tavix::plural_operands_of(
        std::string_view(CHAR(element), static_cast<std::size_t>(LENGTH(element))),
        shifts[shifts.size() == 1 ? 0 : k]);
    // The three operands that may be too large share a type, so one loop fills columns 0 to 2.
    const tavix::plural_integer* integers[3] = {&operands.i, &operands.f, &operands.t};
    for (int c = 0; c < 3; ++c) {
      // A large operand has no usable low part and is shown as NA. Others go through a double,
      // exact up to 2^53.
      out(k, c) = integers[c]->large ? NA_REAL : static_cast<double>(integers[c]->low);
    }
    out(k, 3) = static_cast<double>(operands.v);
    out(k, 4) = static_cast<double>(operands.w);
    out(k, 5) = static_cast<double>(operands.e);
  }
  // NULL for the rows leaves them unnamed; the column names must follow the order filled above.
  Rf_setAttrib(out, R_DimNamesSymbol,
               Rcpp::List::create(R_NilValue,
                                  Rcpp::CharacterVector::create("i", "f", "t", "v", "w", "e")));
  return out;
  TAVIX_END
}
