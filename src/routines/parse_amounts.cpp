// parse_currency() and currency_problems(): every string of a call read by
// the prepared reader of its locale.
#include <Rcpp.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/compact_parse.h"
#include "engine/range_joiner.h"
#include "engine/shown_text.h"
#include "prepared/prepared_notation.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/money_reading.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace {

std::string problem_text(tavix::amount_problem problem, std::string_view joiner,
                         const std::string& marks, const tavix::compact_reader* words) {
  switch (problem) {
    case tavix::amount_problem::no_digit:
      return "no digits";
    case tavix::amount_problem::direction_override:
      return "a direction embedding, override or isolate character";
    case tavix::amount_problem::repeated_mark:
      return "decimal mark " + tavix::shown_text(marks) + " between digits more than once";
    case tavix::amount_problem::joined_runs: {
      const std::string_view range = tavix::range_joiner(joiner, words);
      if (!range.empty()) return "a range: runs of digits joined by " + tavix::shown_text(range);
      return "runs of digits joined by " + tavix::shown_text(joiner);
    }
    case tavix::amount_problem::out_of_range:
      return "too large for a double, read as Inf";
    case tavix::amount_problem::short_group:
      return "a group mark not followed by a full group";
    case tavix::amount_problem::group_after_decimal:
      return "a group mark after the decimal mark " + tavix::shown_text(marks);
    case tavix::amount_problem::none:
      break;
  }
  return std::string();
}

// How many strings of one reader show by their own marks that '.' or ','
// is their decimal mark (decimal_mark = "auto"). A reader is told by its
// locale and currency, which outlive the reader a call may let go of.
struct mark_evidence {
  std::string reader;
  std::size_t decimal[2] = {0, 0};  // '.', ','
};

// A string whose single mark before three digits was read by the
// three-digit rule alone: doubtful if other strings of its reader show the
// other reading, which is known at the end of the column.
struct three_digit_reading {
  std::size_t slot;      // its place among the problems
  int kind;              // 0 for '.', 1 for ','
  bool as_decimal;       // read as the decimal mark, not as a group mark
  std::size_t evidence;  // its reader's mark_evidence
};

// What is doubtful about `reading` beside `column`, or an empty string.
std::string three_digit_doubt(const three_digit_reading& reading, const mark_evidence& column) {
  const char* const mark = reading.kind == 0 ? "." : ",";
  // Read as a group mark, it is doubtful beside strings whose decimal mark
  // it is; read as the decimal mark, beside strings whose decimal mark is
  // the other one.
  const int against = reading.as_decimal ? 1 - reading.kind : reading.kind;
  if (column.decimal[against] == 0) return std::string();
  return std::string("a single \"") + mark + "\" followed by three digits, read as " +
         (reading.as_decimal ? "the decimal mark" : "a group mark") + "; other strings use \"" +
         (against == 0 ? "." : ",") + "\" as the decimal mark";
}

// The problems found, in order, each text kept once: a messy column lists
// many strings for the same few reasons, and each text becomes one R string.
class problem_list {
 public:
  static constexpr std::uint32_t dropped = UINT32_MAX;

  std::size_t size() const { return rows_.size(); }
  void add(R_xlen_t i, const std::string& text) {
    if (i >= INT_MAX) throw std::length_error("rows beyond 2^31-1 cannot be reported");
    rows_.push_back(static_cast<int>(i) + 1);
    texts_.push_back(text.empty() ? dropped : index_of(text));
  }
  // Sets the text of the problem at `slot`; an empty one drops it.
  void set(std::size_t slot, const std::string& text) {
    texts_[slot] = text.empty() ? dropped : index_of(text);
  }
  void drop_empty() {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < rows_.size(); ++k) {
      if (texts_[k] == dropped) continue;
      rows_[kept] = rows_[k];
      texts_[kept] = texts_[k];
      ++kept;
    }
    rows_.resize(kept);
    texts_.resize(kept);
  }
  // The list(row, problem) that currency_problems() makes its data frame of.
  SEXP to_r() const {
    const auto count = static_cast<R_xlen_t>(rows_.size());
    const Rcpp::CharacterVector distinct = tavix_r::write_strings(
        static_cast<R_xlen_t>(distinct_.size()), CE_UTF8, [&](R_xlen_t k, std::string_view& text) {
          text = *distinct_[static_cast<std::size_t>(k)];
          return true;
        });
    const Rcpp::CharacterVector problem(
        tavix_r::protected_vector(STRSXP, count, [&](SEXP out) {
          for (R_xlen_t k = 0; k < count; ++k) {
            SET_STRING_ELT(out, k, STRING_ELT(distinct, texts_[static_cast<std::size_t>(k)]));
          }
        }));
    const Rcpp::IntegerVector row(tavix_r::protected_vector(INTSXP, count, [&](SEXP out) {
      std::copy(rows_.begin(), rows_.end(), INTEGER(out));
    }));
    return tavix_r::protected_vector(VECSXP, 2, [&](SEXP out) {
      SET_VECTOR_ELT(out, 0, row);
      SET_VECTOR_ELT(out, 1, problem);
      const Rcpp::Shield<SEXP> names(Rf_allocVector(STRSXP, 2));
      SET_STRING_ELT(names, 0, Rf_mkChar("row"));
      SET_STRING_ELT(names, 1, Rf_mkChar("problem"));
      Rf_setAttrib(out, R_NamesSymbol, names);
    });
  }

 private:
  std::uint32_t index_of(const std::string& text) {
    const auto found = index_.try_emplace(text, static_cast<std::uint32_t>(distinct_.size()));
    if (found.second) distinct_.push_back(&found.first->first);
    return found.first->second;
  }

  std::vector<int> rows_;
  std::vector<std::uint32_t> texts_;
  std::unordered_map<std::string, std::uint32_t> index_;
  std::vector<const std::string*> distinct_;  // keys of index_, which stay put
};

}  // namespace

RcppExport SEXP tavix_parse_amounts_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  tavix_r::reader_choice readers(call);
  const tavix_r::utf8_elements elements(xSEXP);
  tavix::reading_scratch scratch;
  std::string rest;
  // Without a locale or currency, no currency changes the marks; compact
  // words are read beside the currency the text names.
  if (!call.locale.given() && !call.currency.given() && !call.compact) {
    const tavix::prepared_reader* reader = readers.at(0);
    return tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
      std::string_view text;
      bool ascii = false;
      if (!elements.text(i, text, ascii)) return false;
      return tavix_r::read_with(*reader, call, text, ascii, scratch, rest, value);
    });
  }
  tavix_r::money_reading money(call, readers, call.compact);
  tavix_r::currency_decision decided;
  return tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
    std::string_view text;
    bool ascii = false;
    if (!elements.text(i, text, ascii)) return false;
    const tavix::prepared_reader* reader = money.reader_at(i, text, decided);
    if (reader == nullptr) return false;
    return tavix_r::read_with(*reader, call, text, ascii, scratch, rest, value, &decided);
  });
  TAVIX_END
}

RcppExport SEXP tavix_list_problems_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  // Readers with their compact words, which tell a compact word read as
  // text where compact = FALSE.
  tavix_r::parse_call with_words = call;
  with_words.compact = true;
  tavix_r::reader_choice readers(with_words);
  // The currency is found as parse_currency() finds it, without its
  // compact words unless they are read.
  tavix_r::money_reading money(call, readers, call.compact);
  tavix_r::currency_decision decided;
  std::vector<std::string> candidates;
  // Problems are few; they are gathered as they come and made into R
  // strings at the end.
  problem_list problems;
  {
    const tavix_r::utf8_elements elements(xSEXP);
    tavix::reading_scratch scratch;
    std::string rest;
    // With the mark decided for each string, which mark the strings of
    // each reader show as their decimal mark, and the strings read by the
    // three-digit rule, judged against them at the end.
    std::vector<mark_evidence> evidence;
    std::vector<three_digit_reading> three_digit;
    const tavix::prepared_reader* last_reader = nullptr;
    std::size_t last_releases = 0;
    std::size_t last_evidence = 0;
    std::string reader_name;
    tavix_r::look_at_each(n, [&](R_xlen_t i) {
      std::string_view text;
      bool ascii = false;
      if (!elements.text(i, text, ascii)) return;
      // The reader parse_currency() reads the string with: of the currency
      // it names, where that one's marks are not the locale's.
      const tavix::prepared_reader* reader = money.reader_at(i, text, decided);
      if (reader == nullptr) return;
      double value = 0.0;
      std::string_view joiner;
      tavix::prepared_reader::choice chosen{&*reader->reader, &*reader->compact, &reader->mark};
      tavix::mark_choice shown = tavix::mark_choice::none;
      if (reader->auto_mark) {
        shown = reader->shown_mark(text, ascii);
        chosen = reader->for_choice(shown);
        if (reader != last_reader || readers.releases() != last_releases) {
          last_reader = reader;
          last_releases = readers.releases();
          const tavix_r::reader_choice::entry& locale = *readers.entry_at(i);
          reader_name = locale.canonical;
          if (reader != locale.reader) reader_name.append(1, '/').append(decided.code);
          last_evidence = 0;
          while (last_evidence < evidence.size() &&
                 evidence[last_evidence].reader != reader_name) {
            ++last_evidence;
          }
          if (last_evidence == evidence.size()) {
            evidence.push_back(mark_evidence{reader_name, {0, 0}});
          }
        }
        if (shown == tavix::mark_choice::full_stop) ++evidence[last_evidence].decimal[0];
        if (shown == tavix::mark_choice::comma) ++evidence[last_evidence].decimal[1];
      }
      std::optional<tavix::amount_problem> grouping;
      const tavix::amount_problem problem =
          chosen.reader->check(text, ascii, scratch, value, joiner, &grouping);
      std::string found;
      // A power of ten written whole ("mille euros") has no digits to check.
      const bool whole = problem == tavix::amount_problem::no_digit && call.compact &&
                         chosen.compact != nullptr && chosen.compact->whole_text_shift(text) >= 0;
      if (whole) return;
      if (problem != tavix::amount_problem::none) {
        found = problem_text(problem, joiner, *chosen.mark, chosen.compact);
      }
      if (found.empty() && !call.compact) {
        const std::string_view word = chosen.compact->word_in(text, ascii);
        if (!word.empty()) {
          found = "compact word " + tavix::shown_text(word) + " read as text; compact = TRUE reads it";
        }
      }
      tavix::compact_doubt doubt;
      if (found.empty() && call.compact &&
          chosen.compact->doubt(text, scratch, rest, doubt,
                                tavix_r::compact_currency_of(&decided, candidates))) {
        found = "compact word " + tavix::shown_text(doubt.word);
        if (doubt.run.empty()) {
          found += " means 10^" + std::to_string(doubt.shift) + " or 10^" +
                   std::to_string(doubt.other_shift);
          if (doubt.guessed) found += ", read as 10^" + std::to_string(doubt.shift);
        } else {
          found += " runs on into " + tavix::shown_text(doubt.run) + ", read as text";
        }
      }
      if (found.empty()) {
        if (!grouping) grouping = chosen.reader->check_grouping(text, ascii, scratch);
        if (*grouping != tavix::amount_problem::none) {
          found = problem_text(*grouping, joiner, *chosen.mark, chosen.compact);
        }
      }
      if (found.empty()) {
        if (shown != tavix::mark_choice::full_stop_or_group &&
            shown != tavix::mark_choice::comma_or_group) {
          return;
        }
        const int kind = shown == tavix::mark_choice::full_stop_or_group ? 0 : 1;
        three_digit.push_back({problems.size(), kind, *chosen.mark == (kind == 0 ? "." : ","),
                               last_evidence});
      }
      problems.add(i, found);
    });
    // The strings read by the three-digit rule that nothing makes doubtful
    // leave the list.
    for (const three_digit_reading& reading : three_digit) {
      problems.set(reading.slot, three_digit_doubt(reading, evidence[reading.evidence]));
    }
    if (!three_digit.empty()) problems.drop_empty();
  }
  return problems.to_r();
  TAVIX_END
}
