// parse_currency() and currency_problems(): every string of a call read by
// the prepared reader of its locale.
#include <Rcpp.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_parse.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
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
    case tavix::amount_problem::direction_override:
      return "a direction embedding, override or isolate character";
    case tavix::amount_problem::repeated_mark:
      return "decimal mark \"" + marks + "\" between digits more than once";
    case tavix::amount_problem::joined_runs:
      return "runs of digits joined by \"" + shown_joiner(joiner) + "\"";
    case tavix::amount_problem::out_of_range:
      return "too large for a double, read as Inf";
    case tavix::amount_problem::short_group:
      return "a group mark not followed by a full group";
    case tavix::amount_problem::group_after_decimal:
      return "a group mark after the decimal mark \"" + shown_joiner(marks) + "\"";
    case tavix::amount_problem::none:
      break;
  }
  return std::string();
}

}  // namespace

RcppExport SEXP tavix_parse_amounts_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  tavix_r::reader_choice readers(call);
  const tavix_r::utf8_elements elements(xSEXP);
  std::string scratch;
  std::string rest;
  return tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
    std::string_view text;
    bool ascii = false;
    const tavix::prepared_reader* reader = readers.at(i);
    if (reader == nullptr || !elements.text(i, text, ascii)) return false;
    if (reader->auto_mark) {
      return reader->read_deciding(text, ascii, call.compact, scratch, rest, value);
    }
    if (call.compact) return reader->compact->read(text, scratch, rest, value);
    return reader->reader->read(text, ascii, scratch, value);
  });
  TAVIX_END
}

RcppExport SEXP tavix_list_problems_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  tavix_r::reader_choice readers(call);
  // Problems are few; they are gathered as they come and made into R
  // strings at the end.
  std::vector<int> rows;
  std::vector<std::string> problems;
  {
    const tavix_r::utf8_elements elements(xSEXP);
    std::string scratch;
    tavix_r::look_at_each(n, [&](R_xlen_t i) {
      std::string_view text;
      bool ascii = false;
      const tavix::prepared_reader* reader = readers.at(i);
      if (reader == nullptr || !elements.text(i, text, ascii)) return;
      double value = 0.0;
      std::string_view joiner;
      const tavix::prepared_reader::choice chosen =
          reader->auto_mark ? reader->for_text(text, ascii)
                            : tavix::prepared_reader::choice{&*reader->reader, nullptr,
                                                             &reader->mark};
      tavix::amount_problem problem = chosen.reader->check(text, ascii, scratch, value, joiner);
      // With the mark decided for the string, its group marks are what
      // decided it; with a mark given, they are checked.
      if (problem == tavix::amount_problem::none && !reader->auto_mark) {
        problem = chosen.reader->check_grouping(text);
      }
      if (problem == tavix::amount_problem::none) return;
      if (i >= INT_MAX) throw std::length_error("rows beyond 2^31-1 cannot be reported");
      rows.push_back(static_cast<int>(i) + 1);
      problems.push_back(problem_text(problem, joiner, *chosen.mark));
    });
  }
  const auto count = static_cast<R_xlen_t>(rows.size());
  const Rcpp::CharacterVector problem =
      tavix_r::write_strings(count, CE_UTF8, [&](R_xlen_t k, std::string_view& text) {
        text = problems[static_cast<std::size_t>(k)];
        return true;
      });
  const Rcpp::IntegerVector row(tavix_r::protected_vector(INTSXP, count, [&](SEXP out) {
    std::copy(rows.begin(), rows.end(), INTEGER(out));
  }));
  return tavix_r::protected_vector(VECSXP, 2, [&](SEXP out) {
    SET_VECTOR_ELT(out, 0, row);
    SET_VECTOR_ELT(out, 1, problem);
    const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
    SET_STRING_ELT(names, 0, Rf_mkChar("row"));
    SET_STRING_ELT(names, 1, Rf_mkChar("problem"));
    Rf_setAttrib(out, R_NamesSymbol, names);
  });
  TAVIX_END
}
