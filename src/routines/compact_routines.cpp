// The entry points of compact amounts: ICU's description of a locale's
// compact forms, writing amounts in compact form, and ICU's own compact
// formatter as the reference the tests hold the engine to. ICU is asked
// once per call, before any element.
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
    out.push_back(tavix_r::translated_utf8(STRING_ELT(texts, i)));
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
  const Rcpp::Shield<SEXP> values(Rf_coerceVector(shifts, INTSXP));
  std::vector<std::size_t> out;
  for (R_xlen_t i = 0; i < XLENGTH(values); ++i) {
    const int shift = INTEGER(values)[i];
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

// Plain R vectors rather than Rcpp's variadic builders, which would
// multiply the size of this file's object code.
SEXP utf8_column(const std::vector<std::string>& texts) {
  Rcpp::CharacterVector out(static_cast<R_xlen_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SET_STRING_ELT(out, static_cast<R_xlen_t>(i), tavix_r::make_string(texts[i], CE_UTF8));
  }
  return out;
}

// A list with these names, its elements set one by one with set().
class named_list {
 public:
  explicit named_list(std::vector<const char*> names)
      : list_(static_cast<R_xlen_t>(names.size())), names_(list_.size()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      SET_STRING_ELT(names_, static_cast<R_xlen_t>(i), Rf_mkChar(names[i]));
    }
    Rf_setAttrib(list_, R_NamesSymbol, names_);
  }
  void set(R_xlen_t i, SEXP value) { SET_VECTOR_ELT(list_, i, value); }
  SEXP get() const { return list_; }

 private:
  Rcpp::List list_;
  Rcpp::CharacterVector names_;
};

// The compact words of a reading: the words after and before the digits,
// their shifts and the lowest and highest powers of ten they are written
// for, five vectors of one length; NULL for the English short scale.
std::vector<tavix::compact_word> words_of(SEXP after, SEXP before, SEXP shifts,
                                          SEXP lowest, SEXP highest) {
  if (Rf_isNull(after)) return tavix::short_scale_words();
  if (TYPEOF(after) != STRSXP || TYPEOF(before) != STRSXP || TYPEOF(shifts) != INTSXP ||
      TYPEOF(lowest) != INTSXP || TYPEOF(highest) != INTSXP ||
      XLENGTH(before) != XLENGTH(after) || XLENGTH(shifts) != XLENGTH(after) ||
      XLENGTH(lowest) != XLENGTH(after) || XLENGTH(highest) != XLENGTH(after)) {
    throw Rcpp::not_compatible(
        "compact words must be two character vectors and an integer one of one length");
  }
  std::vector<tavix::compact_word> out;
  for (R_xlen_t i = 0; i < XLENGTH(after); ++i) {
    const int shift = INTEGER(shifts)[i];
    if (STRING_ELT(after, i) == NA_STRING || STRING_ELT(before, i) == NA_STRING ||
        shift == NA_INTEGER || shift < 0 || shift > 22) {
      throw Rcpp::not_compatible("compact words cannot be NA and shift 0 to 22 places");
    }
    out.push_back({tavix_r::translated_utf8(STRING_ELT(after, i)),
                   tavix_r::translated_utf8(STRING_ELT(before, i)), shift, INTEGER(lowest)[i],
                   INTEGER(highest)[i]});
  }
  return out;
}

}  // namespace

RcppExport SEXP tavix_compact_notation_(SEXP localeSEXP, SEXP currencySEXP, SEXP displaySEXP,
                                        SEXP accountingSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  const std::string locale = tavix_r::required_text(localeSEXP, "locale");
  const std::string currency = tavix_r::required_text(currencySEXP, "currency");
  const tavix_icu::currency_display display = tavix_r::display_of(displaySEXP);
  const bool accounting = tavix_r::flag_of(accountingSEXP, "accounting");
  const tavix_icu::compact_description about =
      tavix_icu::describe_compact(locale, currency, display, accounting);
  const std::size_t n = about.magnitudes.size();
  Rcpp::IntegerVector magnitude(static_cast<R_xlen_t>(n));
  Rcpp::IntegerVector shift(static_cast<R_xlen_t>(n));
  std::vector<std::string> columns[12];
  for (std::size_t i = 0; i < n; ++i) {
    const tavix_icu::compact_magnitude& form = about.magnitudes[i];
    INTEGER(magnitude)[i] = static_cast<int>(i);
    INTEGER(shift)[i] = static_cast<int>(form.shift);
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
  for (int c = 0; c < 12; ++c) forms.set(c + 2, utf8_column(columns[c]));
  named_list out({"currency", "forms", "decimal_mark", "minimum_grouping", "one_with_decimals"});
  out.set(0, utf8_column({about.currency}));
  out.set(1, forms.get());
  out.set(2, utf8_column({about.decimal_mark}));
  out.set(3, Rf_ScalarInteger(static_cast<int>(about.minimum_grouping)));
  out.set(4, Rf_ScalarLogical(about.one_with_decimals ? 1 : 0));
  rcpp_result_gen = out.get();
  return rcpp_result_gen;
  END_RCPP
}

namespace {

// Writes every amount of `x` with `writer`.
SEXP write_compact(SEXP xSEXP, const tavix::compact_writer& writer) {
  Rcpp::NumericVector x = numeric_amounts(xSEXP);
  std::string buffer;
  buffer.reserve(64);
  return tavix_r::write_amounts(x, CE_UTF8, [&](double value) {
    buffer.clear();
    writer.write(value, buffer);
    return std::string_view(buffer);
  });
}

tavix::compact_notation compact_setting(SEXP notationSEXP, SEXP compactSEXP) {
  const tavix::notation base = tavix_r::notation_setting(notationSEXP);
  return Rf_isNull(compactSEXP) ? tavix::short_scale_notation(base)
                                : compact_from_list(compactSEXP, base);
}

// Kept writers are told from other external pointers by this tag.
SEXP writer_tag() {
  static SEXP tag = Rf_install("tavix_compact_writer");
  return tag;
}

void delete_writer(SEXP pointer) {
  delete static_cast<tavix::compact_writer*>(R_ExternalPtrAddr(pointer));
  R_ClearExternalPtr(pointer);
}

}  // namespace

RcppExport SEXP tavix_format_compact_(SEXP xSEXP, SEXP notationSEXP, SEXP compactSEXP,
                                      SEXP digitsSEXP, SEXP roundingSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  const tavix::compact_writer writer(compact_setting(notationSEXP, compactSEXP),
                                     compact_digits(digitsSEXP),
                                     tavix_r::rounding_of(roundingSEXP));
  rcpp_result_gen = write_compact(xSEXP, writer);
  return rcpp_result_gen;
  END_RCPP
}

// A writer to keep between calls: building one makes two writers for every
// compact magnitude, which costs more than writing an amount or two.
RcppExport SEXP tavix_compact_writer_(SEXP notationSEXP, SEXP compactSEXP, SEXP digitsSEXP,
                                      SEXP roundingSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  auto writer = std::make_unique<tavix::compact_writer>(
      compact_setting(notationSEXP, compactSEXP), compact_digits(digitsSEXP),
      tavix_r::rounding_of(roundingSEXP));
  const Rcpp::Shield<SEXP> pointer(R_MakeExternalPtr(writer.get(), writer_tag(), R_NilValue));
  writer.release();
  R_RegisterCFinalizerEx(pointer, delete_writer, TRUE);
  rcpp_result_gen = pointer;
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_write_compact_(SEXP xSEXP, SEXP writerSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  // A pointer from a saved session is empty.
  if (TYPEOF(writerSEXP) != EXTPTRSXP || R_ExternalPtrTag(writerSEXP) != writer_tag() ||
      R_ExternalPtrAddr(writerSEXP) == nullptr) {
    throw Rcpp::not_compatible("`writer` must be a compact writer of this session");
  }
  const auto* writer = static_cast<const tavix::compact_writer*>(R_ExternalPtrAddr(writerSEXP));
  rcpp_result_gen = write_compact(xSEXP, *writer);
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_icu_format_compact_(SEXP xSEXP, SEXP localeSEXP, SEXP currencySEXP,
                                          SEXP displaySEXP, SEXP accountingSEXP,
                                          SEXP roundingSEXP, SEXP digitsSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::NumericVector x = numeric_amounts(xSEXP);
  const tavix_icu::compact_reference_formatter icu(
      tavix_r::required_text(localeSEXP, "locale"),
      tavix_r::required_text(currencySEXP, "currency"), tavix_r::display_of(displaySEXP),
      tavix_r::flag_of(accountingSEXP, "accounting"),
      tavix_r::rounding_of(roundingSEXP) == tavix::rounding_mode::half_even,
      compact_digits(digitsSEXP));
  rcpp_result_gen = tavix_r::write_icu_amounts(x, icu);
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_parse_compact_(SEXP xSEXP, SEXP decimal_markSEXP, SEXP minus_signSEXP,
                                     SEXP native_utf8SEXP, SEXP wordsSEXP, SEXP symbolsSEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  const tavix::amount_reading reading = tavix_r::reading_of(decimal_markSEXP, minus_signSEXP);
  // Checked, though strings are read as their bytes in every session.
  tavix_r::flag_of(native_utf8SEXP, "native_utf8");
  std::vector<std::string> symbols;
  if (!Rf_isNull(symbolsSEXP)) {
    if (TYPEOF(symbolsSEXP) != STRSXP) throw Rcpp::not_compatible("`symbols` must be strings");
    for (R_xlen_t i = 0; i < XLENGTH(symbolsSEXP); ++i) {
      if (STRING_ELT(symbolsSEXP, i) == NA_STRING) continue;
      symbols.push_back(tavix_r::translated_utf8(STRING_ELT(symbolsSEXP, i)));
    }
  }
  std::vector<tavix::compact_word> words = tavix::short_scale_words();
  if (!Rf_isNull(wordsSEXP)) {
    const auto column = [&](const char* name) { return list_element(wordsSEXP, name, "words"); };
    words = words_of(column("after"), column("before"), column("shift"), column("lowest"),
                     column("highest"));
  }
  const tavix::compact_reader reader(reading, std::move(words), symbols);
  const tavix_r::utf8_elements elements(x);
  std::string scratch;
  std::string rest;
  rcpp_result_gen = tavix_r::read_doubles(x.size(), [&](R_xlen_t i, double& value) {
    std::string_view text;
    return elements.text(i, text) && reader.read(text, scratch, rest, value);
  });
  return rcpp_result_gen;
  END_RCPP
}
