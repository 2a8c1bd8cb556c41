// The entry points that look at currency strings without reading them into
// a column: which strings are doubtful amounts (currency_problems()), and
// which decimal mark a column uses (guess_decimal_mark()). Each is a thin
// frame around the engine's per-text work (engine/amount_parse.h).
#include <Rcpp.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/unicode_text.h"
#include "routines/arguments.h"
#include "routines/element_loop.h"
#include "routines/notation_settings.h"
#include "routines/routines.h"

namespace {

// A joiner as the problem shows it: at most 20 bytes, cut between characters.
std::string shown_joiner(std::string_view joiner) {
  constexpr std::size_t longest = 20;
  if (joiner.size() <= longest) return std::string(joiner);
  std::size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(joiner[cut]) & 0xC0) == 0x80) --cut;
  return std::string(joiner.substr(0, cut)) + "...";
}

std::string problem_text(tavix::amount_problem problem, std::string_view joiner,
                         const std::string& marks) {
  switch (problem) {
    case tavix::amount_problem::no_digit:
      return "no digits";
    case tavix::amount_problem::repeated_mark:
      return "decimal mark \"" + marks + "\" between digits more than once";
    case tavix::amount_problem::joined_runs:
      return "runs of digits joined by \"" + shown_joiner(joiner) + "\"";
    case tavix::amount_problem::out_of_range:
      return "too large for a double, read as Inf";
    case tavix::amount_problem::none:
      break;
  }
  return std::string();
}

}  // namespace

RcppExport SEXP tavix_amount_problems_(SEXP xSEXP, SEXP decimal_markSEXP,
                                       SEXP minus_signSEXP, SEXP native_utf8SEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  const std::string marks = tavix_r::required_text(decimal_markSEXP, "decimal_mark");
  // Checked, though strings are read as their bytes in every session.
  tavix_r::flag_of(native_utf8SEXP, "native_utf8");
  const tavix::amount_reader reader(tavix_r::reading_of(decimal_markSEXP, minus_signSEXP));
  // Problems are few; they are gathered as they come and made into R
  // strings at the end.
  std::vector<int> rows;
  std::vector<std::string> problems;
  {
    const tavix_r::utf8_elements elements(x);
    std::string scratch;
    tavix_r::look_at_each(x.size(), [&](R_xlen_t i) {
      std::string_view text;
      bool ascii = false;
      if (!elements.text(i, text, ascii)) return;
      double value = 0.0;
      std::string_view joiner;
      const tavix::amount_problem problem = reader.check(text, ascii, scratch, value, joiner);
      if (problem == tavix::amount_problem::none) return;
      if (i >= INT_MAX) throw std::length_error("rows beyond 2^31-1 cannot be reported");
      rows.push_back(static_cast<int>(i) + 1);
      problems.push_back(problem_text(problem, joiner, marks));
    });
  }
  const auto count = static_cast<R_xlen_t>(rows.size());
  Rcpp::CharacterVector problem =
      tavix_r::write_strings(count, CE_UTF8, [&](R_xlen_t k, std::string_view& text) {
        text = problems[static_cast<std::size_t>(k)];
        return true;
      });
  Rcpp::IntegerVector row(tavix_r::protected_vector(INTSXP, count, [&](SEXP out) {
    std::copy(rows.begin(), rows.end(), INTEGER(out));
  }));
  rcpp_result_gen = tavix_r::protected_vector(VECSXP, 2, [&](SEXP out) {
    SET_VECTOR_ELT(out, 0, row);
    SET_VECTOR_ELT(out, 1, problem);
    const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
    SET_STRING_ELT(names, 0, Rf_mkChar("row"));
    SET_STRING_ELT(names, 1, Rf_mkChar("problem"));
    Rf_setAttrib(out, R_NamesSymbol, names);
  });
  return rcpp_result_gen;
  END_RCPP
}

RcppExport SEXP tavix_decimal_mark_votes_(SEXP xSEXP, SEXP native_utf8SEXP) {
  BEGIN_RCPP
  Rcpp::RObject rcpp_result_gen;
  Rcpp::CharacterVector x = Rcpp::as<Rcpp::CharacterVector>(xSEXP);
  // Checked, though strings are read as their bytes in every session.
  tavix_r::flag_of(native_utf8SEXP, "native_utf8");
  double full_stop = 0;
  double comma = 0;
  {
    const tavix_r::utf8_elements elements(x);
    tavix_r::look_at_each(x.size(), [&](R_xlen_t i) {
      std::string_view text;
      if (!elements.text(i, text)) return;
      switch (tavix::vote_decimal_mark(text)) {
        case tavix::decimal_mark_vote::full_stop:
          ++full_stop;
          break;
        case tavix::decimal_mark_vote::comma:
          ++comma;
          break;
        case tavix::decimal_mark_vote::none:
          break;
      }
    });
  }
  rcpp_result_gen = tavix_r::protected_vector(REALSXP, 2, [&](SEXP out) {
    REAL(out)[0] = full_stop;
    REAL(out)[1] = comma;
    const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
    SET_STRING_ELT(names, 0, Rf_mkChar("full_stop"));
    SET_STRING_ELT(names, 1, Rf_mkChar("comma"));
    Rf_setAttrib(out, R_NamesSymbol, names);
  });
  return rcpp_result_gen;
  END_RCPP
}
