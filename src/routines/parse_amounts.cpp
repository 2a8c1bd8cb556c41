// parse_currency() and currency_problems(): every string of a call read by
// the prepared reader of its locale, the doubtful ones listed as they are
// read (column_reading.h).
#include <Rcpp.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/compact_parse.h"
#include "engine/decimal_mark_choice.h"
#include "engine/range_joiner.h"
#include "engine/shown_text.h"
#include "prepared/prepared_notation.h"
#include "routines/call_settings.h"
#include "routines/column_reading.h"
#include "routines/element_loop.h"
#include "routines/money_reading.h"
#include "routines/notation_choice.h"
#include "routines/routine_frame.h"
#include "routines/routines.h"

namespace tavix_r {

// Each string becomes a double and, when problems are gathered, its doubtful points become rows of
// a problem_list. The entry point picks a prepared reader for each string, column_reading checks
// or reads the text with it, and the engine's verdict is turned into a kind and a message here.
// Where the marks are chosen from the text, decimal marks are counted for each reader, and single
// marks followed by three digits are set aside with a slot in the list. Those wait for the counts
// of the whole column, so column.finish() has to follow the reading loop and come before the list
// is turned into R vectors.
found_problem amount_problem_of(tavix::amount_problem problem, std::string_view joiner,
                                const std::string& marks, const tavix::compact_reader* words) {
  using tavix::amount_problem;
  switch (problem) {
    case amount_problem::no_digit:
      return {problem_kind::no_digits, "no digits"};
    case amount_problem::direction_override:
      return {problem_kind::direction_override,
              "a direction embedding, override or isolate character"};
    case amount_problem::repeated_mark:
      return {problem_kind::repeated_mark,
              "decimal mark " + tavix::shown_text(marks) + " between digits more than once"};
    // The joiner alone does not settle the kind: if range_joiner() finds a range in it, knowing
    // the compact words, the row is listed as a range, otherwise as joined runs.
    case amount_problem::joined_runs: {
      const std::string_view range = tavix::range_joiner(joiner, words);
      if (!range.empty()) {
        return {problem_kind::range, "a range: runs of digits joined by " + tavix::shown_text(range)};
      }
      return {problem_kind::joined_runs, "runs of digits joined by " + tavix::shown_text(joiner)};
    }
    case amount_problem::out_of_range:
      return {problem_kind::out_of_range, "too large for a double, read as Inf"};
    case amount_problem::short_group:
      return {problem_kind::short_group, "a group mark not followed by a full group"};
    case amount_problem::group_after_decimal:
      return {problem_kind::group_after_decimal,
              "a group mark after the decimal mark " + tavix::shown_text(marks)};
    // Here the engine has already settled that it is a range. The second lookup, without the
    // compact words, only finds the joiner to quote and never changes the kind.
    case amount_problem::range: {
      std::string_view range = tavix::range_joiner(joiner, words);
      if (range.empty()) range = tavix::range_joiner(joiner, nullptr);
      return {problem_kind::range, "a range: runs of digits joined by " + tavix::shown_text(range)};
    }
    case amount_problem::percent:
      return {problem_kind::percent, "a percent or per-mille sign after the digits, read as NA"};
    case amount_problem::not_amount:
      return {problem_kind::not_amount,
              "a dash between letters that name no currency and the digits, read as NA"};
    case amount_problem::two_numbers:
      return {problem_kind::two_numbers, "two numbers, read as the one beside the currency"};
    // Leaves the switch for an empty result, and an empty text is what the callers take as "no
    // problem".
    case amount_problem::none:
      break;
  }
  return {};
}

// Rows are kept as R counts them, from 1, so the largest index accepted is INT_MAX - 1, whose row
// is INT_MAX. An empty text still takes a slot, marked dropped, which set() can fill later by its
// position.
void problem_list::add(R_xlen_t i, const found_problem& found) {
  if (i >= INT_MAX) throw std::length_error("rows beyond 2^31-1 cannot be reported");
  rows_.push_back(static_cast<int>(i) + 1);
  kinds_.push_back(found.kind);
  texts_.push_back(found.text.empty() ? dropped : index_of(found.text));
}

// For a text already in the table: the caller passes the index it got from text_index(), and no
// string is hashed again.
void problem_list::add(R_xlen_t i, problem_kind kind, std::uint32_t text) {
  if (i >= INT_MAX) throw std::length_error("rows beyond 2^31-1 cannot be reported");
  rows_.push_back(static_cast<int>(i) + 1);
  kinds_.push_back(kind);
  texts_.push_back(text);
}

// Rewrites the kind and text of a slot and leaves its row, so the list keeps its order. An empty
// problem marks the slot dropped.
void problem_list::set(std::size_t slot, const found_problem& found) {
  kinds_[slot] = found.kind;
  texts_[slot] = found.text.empty() ? dropped : index_of(found.text);
}

// Closes up the three parallel vectors in place; kept never passes k, so no slot is overwritten
// before it is read. With slots 0, 1 and 2 and slot 1 dropped, slot 2 moves to 1. Slot numbers
// taken earlier no longer hold after this, so every set() must come before it.
void problem_list::drop_empty() {
  std::size_t kept = 0;
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    if (texts_[k] == dropped) continue;
    rows_[kept] = rows_[k];
    kinds_[kept] = kinds_[k];
    texts_[kept] = texts_[k];
    ++kept;
  }
  rows_.resize(kept);
  kinds_.resize(kept);
  texts_.resize(kept);
}

// Numbers the texts in the order they first appear; a repeated text gets its earlier number.
// distinct_ points at the keys inside index_ and does not copy them, so entries must not be erased
// while the list is in use.
std::uint32_t problem_list::index_of(const std::string& text) {
  const auto found = index_.try_emplace(text, static_cast<std::uint32_t>(distinct_.size()));
  if (found.second) distinct_.push_back(&found.first->first);
  return found.first->second;
}

// Each distinct message and each kind name becomes an R string once, and the rows then share them,
// so a problem repeated over many rows costs one string. The text numbers are used directly as
// positions, so no slot may still be marked dropped here.
SEXP problem_list::to_r() const {
  const auto count = static_cast<R_xlen_t>(rows_.size());
  const Rcpp::CharacterVector distinct = write_strings(
      static_cast<R_xlen_t>(distinct_.size()), CE_UTF8, [&](R_xlen_t k, std::string_view& text) {
        text = *distinct_[static_cast<std::size_t>(k)];
        return true;
      });
  constexpr auto kind_count = static_cast<R_xlen_t>(std::size(kind_names));
  const Rcpp::CharacterVector kinds =
      write_strings(kind_count, CE_UTF8, [&](R_xlen_t k, std::string_view& text) {
        text = kind_names[k];
        return true;
      });
  const Rcpp::CharacterVector problem(protected_vector(STRSXP, count, [&](SEXP out) {
    for (R_xlen_t k = 0; k < count; ++k) {
      SET_STRING_ELT(out, k, STRING_ELT(distinct, texts_[static_cast<std::size_t>(k)]));
    }
  }));
  const Rcpp::CharacterVector kind(protected_vector(STRSXP, count, [&](SEXP out) {
    for (R_xlen_t k = 0; k < count; ++k) {
      // The enum value is the position in kind_names, so the two must keep the same order.
      SET_STRING_ELT(out, k,
                     STRING_ELT(kinds, static_cast<R_xlen_t>(kinds_[static_cast<std::size_t>(k)])));
    }
  }));
  const Rcpp::IntegerVector row(protected_vector(INTSXP, count, [&](SEXP out) {
    std::copy(rows_.begin(), rows_.end(), INTEGER(out));
  }));
  return named_list({{"row", row}, {"kind", kind}, {"problem", problem}});
}

// Finds the counts that belong to the reader of row i, adding an entry at its first use.
// Neighbouring rows mostly share a reader, so the last answer is kept; the release count is
// compared as well, because after a release another reader could stand at the same address.
std::size_t column_reading::evidence_of(R_xlen_t i, const tavix::prepared_reader& reader,
                                        const currency_decision& decided) {
  if (&reader == last_reader_ && readers_.releases() == last_releases_) return last_evidence_;
  last_reader_ = &reader;
  last_releases_ = readers_.releases();
  const reader_choice::entry& locale = *readers_.entry_at(i);
  reader_name_ = locale.canonical;
  // A reader other than the locale's own was chosen for the currency, whose code is added to the
  // name. Its strings are thus counted apart from those of the plain locale.
  if (&reader != locale.reader) reader_name_.append(1, '/').append(decided.code);
  last_evidence_ = 0;
  while (last_evidence_ < evidence_.size() && evidence_[last_evidence_].reader != reader_name_) {
    ++last_evidence_;
  }
  if (last_evidence_ == evidence_.size()) {
    // The counts start at zero: position 0 is for the full stop as decimal mark, position 1 for
    // the comma.
    evidence_.push_back(mark_evidence{reader_name_, {0, 0}, reader.has_locale});
  }
  return last_evidence_;
}

// With compact = FALSE, a compact word in `text`, which is read as text.
found_problem column_reading::word_problem(const tavix::compact_reader& words,
                                           std::string_view text, bool ascii,
                                           std::size_t digits_end,
                                           const tavix::compact_currency* currency) const {
  const std::string_view word = words.word_in(text, ascii, digits_end, currency);
  if (word.empty()) return {};
  return {problem_kind::compact_as_text,
          "compact word " + tavix::shown_text(word) + " read as text; compact = TRUE reads it"};
}

// The first problem of `text` read with `chosen`, `value` set as reading
// sets it.
found_problem column_reading::check(const tavix::prepared_reader::choice& chosen,
                                    std::string_view text, bool ascii, double& value,
                                    const tavix::compact_currency& currency) {
  tavix::shape_found told;
  std::string_view joiner;
  // The check also sets the value, the joiner and, in told, what it learned of the text's shape,
  // which the later steps use to avoid scanning the text again.
  const tavix::amount_problem problem =
      chosen.reader->check(text, ascii, scratch_, value, joiner, &told);
  if (problem != tavix::amount_problem::none) {
    // A power of ten written whole ("mille euros") has no digits to check.
    if (problem == tavix::amount_problem::no_digit && call_.compact && chosen.compact != nullptr &&
        chosen.compact->whole_text_shift(text) >= 0) {
      return {};
    }
    return amount_problem_of(problem, joiner, *chosen.mark, chosen.compact);
  }
  // A text without letters can hold no compact word unless the locale has words written without
  // them, so the search is skipped. The compact reader can be used without a null test because
  // gathering problems has the readers built with their words.
  if (!call_.compact && (told.letter || !chosen.compact->words_need_letter())) {
    found_problem word = word_problem(*chosen.compact, text, ascii, told.digits_end, &currency);
    if (!word.text.empty()) return word;
  }
  tavix::compact_doubt doubt;
  if (call_.compact && chosen.compact->doubt(text, scratch_, rest_, doubt, currency)) {
    // An empty run means that the word itself has two meanings, told as two powers of ten, such as
    // 10^3 or 10^6. Otherwise the word runs on into further text, and both parts are quoted.
    if (doubt.run.empty()) {
      std::string said = "compact word " + tavix::shown_text(doubt.word) + " means 10^" +
                         std::to_string(doubt.shift) + " or 10^" +
                         std::to_string(doubt.other_shift);
      if (doubt.guessed) said += ", read as 10^" + std::to_string(doubt.shift);
      return {problem_kind::compact_ambiguous, said};
    }
    return {problem_kind::compact_run_on, "compact word " + tavix::shown_text(doubt.word) +
                                              " runs on into " + tavix::shown_text(doubt.run) +
                                              ", read as text"};
  }
  // The grouping is checked last, so a doubtful compact word is listed in preference to it. The
  // first check may already have settled it, and then it is not done twice.
  if (!told.grouping) told.grouping = chosen.reader->check_grouping(text, ascii, scratch_);
  if (*told.grouping != tavix::amount_problem::none) {
    return amount_problem_of(*told.grouping, joiner, *chosen.mark, chosen.compact);
  }
  return {};
}

// The listing for a text read by the quick path of read_each(), where the full stop was taken as
// the decimal mark; hence reader.point and the fixed ASCII flag. As in check(), a compact word
// goes before a grouping problem.
void column_reading::add_shape_problem(R_xlen_t i, const tavix::prepared_reader& reader,
                                       std::string_view text, tavix::amount_problem grouping) {
  // Of such text only the groups and a compact word can be doubtful.
  found_problem found = word_problem(*reader.point.compact, text, true);
  if (found.text.empty()) {
    if (grouping == tavix::amount_problem::none) return;
    found = amount_problem_of(grouping, std::string_view(), reader.point.mark,
                              &*reader.point.compact);
  }
  problems_.add(i, found);
  last_problem_row_ = i;
}

// Reads one string and records what the column needs to know of it. The result says whether there
// is an amount; problems go to the list whatever it is, so a row can be listed and still have a
// value.
bool column_reading::read_each(R_xlen_t i, const tavix::prepared_reader& reader,
                               const currency_decision& decided, std::string_view text,
                               bool ascii, double& value, bool shape_tried) {
  // With fixed marks and nothing to list, there is no evidence to keep and the plain reading is
  // enough.
  if (!gather_ && !reader.auto_mark) {
    return read_with(reader, call_, text, ascii, scratch_, rest_, value, &decided);
  }
  tavix::mark_choice shown = tavix::mark_choice::none;
  tavix::prepared_reader::choice chosen{&*reader.reader,
                                        reader.compact ? &*reader.compact : nullptr, &reader.mark};
  std::size_t evidence = 0;
  // Read as the decimal mark of a currency of three decimals whose own
  // locale groups with it, without a locale to say which.
  bool against_home = false;
  if (reader.auto_mark) {
    // A quick attempt for plain ASCII text with the full stop as decimal mark, which spares
    // choosing the marks. If it fails, the general path below starts afresh.
    if (!shape_tried && !call_.compact && ascii) {
      tavix::amount_problem grouping = tavix::amount_problem::none;
      bool letter = true;
      if (gather_ ? reader.point.reader->read_one_decimal_mark(text, value, grouping, letter)
                  : reader.point.reader->read_one_decimal_mark(text, value)) {
        // A string read this way counts as evidence for the full stop, just as one whose marks
        // were chosen below.
        ++evidence_[evidence_of(i, reader, decided)].decimal[0];
        if (gather_ && (grouping != tavix::amount_problem::none || letter ||
                        !reader.point.compact->words_need_letter())) {
          add_shape_problem(i, reader, text, grouping);
        }
        return true;
      }
    }
    shown = reader.shown_mark(text, ascii, gather_ && !reader.has_locale ? &against_home : nullptr);
    chosen = reader.for_choice(shown);
    evidence = evidence_of(i, reader, decided);
    // Only marks the string settles by itself are counted. The choices that could also be a group
    // mark are left out, since they are what the counts will decide, and so is a reading that goes
    // against the currency's own locale.
    if (!against_home) {
      if (shown == tavix::mark_choice::full_stop) ++evidence_[evidence].decimal[0];
      if (shown == tavix::mark_choice::comma) ++evidence_[evidence].decimal[1];
    }
  }
  bool read = true;
  found_problem found;
  // Listing needs it too: "Cr" beside no rupee is credit, no compact word.
  const tavix::compact_currency currency = call_.compact || gather_
                                               ? compact_currency_of(&decided, candidates_)
                                               : tavix::compact_currency();
  if (gather_) {
    // A clean string is read by its check; a doubtful one, rarer, is read
    // again, as the reading alone reads it.
    double checked = 0.0;
    found = check(chosen, text, ascii, checked, currency);
    // The check gives the value of the plain reading, so with compact words the value is read
    // separately even for a clean string.
    if (call_.compact) {
      read = chosen.compact->read(text, scratch_, rest_, value, currency);
    } else if (found.text.empty()) {
      value = checked;
    } else {
      read = chosen.reader->read(text, ascii, scratch_, value);
    }
  } else {
    read = call_.compact ? chosen.compact->read(text, scratch_, rest_, value, currency)
                         : chosen.reader->read(text, ascii, scratch_, value);
  }
  // Any other problem of the string goes first, as a row is listed once.
  if (against_home && found.text.empty()) {
    found = {problem_kind::three_digit_mark,
             "a single \".\" followed by three digits, read as the decimal mark of a currency "
             "of three decimals, though its locale groups with \".\""};
  }
  // The string has one mark before three digits, as in "1.234", which may be 1.234 or 1234. It is
  // read for now with the chosen mark and remembered for the column to settle.
  if (shown == tavix::mark_choice::full_stop_or_group ||
      shown == tavix::mark_choice::comma_or_group) {
    if (found.text.empty()) {
      const int mark = shown == tavix::mark_choice::full_stop_or_group ? 0 : 1;
      // problems_.size() is the slot the add() below will fill, so the record has to be made
      // before it. The flag after the mark tells whether that mark was read as the decimal mark.
      three_digit_.push_back({i, problems_.size(), mark,
                              *chosen.mark == (mark == 0 ? "." : ","), evidence, {}});
      // Listed or dropped when the column is known; a problem of its
      // currency may take its place.
      if (gather_) {
        problems_.add(i, found);
        last_problem_row_ = i;
      }
      return read;
    }
  }
  if (gather_ && !found.text.empty()) {
    problems_.add(i, found);
    last_problem_row_ = i;
  }
  return read;
}

// Call it after the amount of the same row has been read, since last_problem_row_ tells whether
// the row is already listed. A currency that was settled in the end is no problem, even if the
// text alone was ambiguous.
void column_reading::add_currency_problem(R_xlen_t i, const currency_decision& decided) {
  if (!gather_ || !decided.code.empty()) return;
  const tavix::currency_found& found = decided.found;
  if (found.outcome != tavix::currency_outcome::ambiguous &&
      found.outcome != tavix::currency_outcome::conflicting) {
    return;
  }
  // Columns tend to repeat the same currency text, so the last few messages are kept. The pointers
  // alone would not identify an entry after a release, so the release count must agree, and the
  // texts too, as the message quotes them.
  for (const currency_problem_memo& memo : currency_memo_) {
    if (memo.valid && memo.outcome == found.outcome && memo.before == found.before &&
        memo.after == found.after && memo.releases == readers_.releases() &&
        memo.before_text == found.before_text && memo.after_text == found.after_text) {
      // One problem a row, and that of the amount goes first. The exception is a three-digit
      // reading still waiting, whose slot may end up empty: the currency problem is stored with it
      // as the replacement.
      if (last_problem_row_ != i) {
        problems_.add(i, memo.problem.kind, memo.text);
        last_problem_row_ = i;
      } else if (!three_digit_.empty() && three_digit_.back().row == i) {
        three_digit_.back().otherwise = memo.problem;
      }
      return;
    }
  }
  // The memos are overwritten in turn, the oldest first.
  currency_problem_memo& memo = currency_memo_[next_currency_memo_];
  next_currency_memo_ = (next_currency_memo_ + 1) % std::size(currency_memo_);
  found_problem problem;
  if (found.outcome == tavix::currency_outcome::ambiguous) {
    // When the texts on both sides are ambiguous, the one before the amount is quoted.
    const bool before = found.before != nullptr && found.before->ambiguous();
    std::string candidates;
    const std::vector<std::string> codes = found.candidates();
    for (std::size_t k = 0; k < codes.size(); ++k) {
      // Joins the codes as a sentence would: two give "A or B", three give "A, B or C".
      if (k > 0) candidates += k + 1 == codes.size() ? " or " : ", ";
      candidates += codes[k];
    }
    problem = {problem_kind::ambiguous_currency,
               "currency " + tavix::shown_text(before ? found.before_text : found.after_text) +
                   " could be " + candidates};
  } else if (found.outcome == tavix::currency_outcome::conflicting) {
    problem = {problem_kind::two_currencies, "currencies " + tavix::shown_text(found.before_text) +
                                                 " and " + tavix::shown_text(found.after_text) +
                                                 " named"};
  }
  memo.valid = true;
  memo.outcome = found.outcome;
  memo.before = found.before;
  memo.after = found.after;
  memo.before_text.assign(found.before_text);
  memo.after_text.assign(found.after_text);
  memo.releases = readers_.releases();
  memo.problem = problem;
  // The text is entered in the table before the row is added, so that this row and later ones that
  // hit the memo can use its number.
  memo.text = problems_.text_index(problem.text);
  if (last_problem_row_ != i) {
    problems_.add(i, problem.kind, memo.text);
    last_problem_row_ = i;
  } else if (!three_digit_.empty() && three_digit_.back().row == i) {
    // Listed where the three-digit rule leaves the amount clean.
    three_digit_.back().otherwise = std::move(problem);
  }
}

found_problem column_reading::doubt_of(const three_digit_reading& reading,
                                       int& column_mark) const {
  // -1 means that the reading stands. Otherwise the caller gets the decimal mark the column uses,
  // 0 for the full stop and 1 for the comma.
  column_mark = -1;
  const mark_evidence& column = evidence_[reading.evidence];
  const char* const mark = reading.mark == 0 ? "." : ",";
  // Read as a group mark, it is doubtful beside strings whose decimal mark
  // it is; read as the decimal mark, beside strings whose decimal mark is
  // the other one.
  const int against = reading.as_decimal ? 1 - reading.mark : reading.mark;
  // Take "1.234" read as 1.234: mark is 0 and against is 1, so it is clean unless another string
  // has a decimal comma, such as "5,50". Read as 1234, against is 0 and only strings with a
  // decimal point speak against it.
  if (column.decimal[against] == 0) return {};
  const char* const other = against == 0 ? "." : ",";
  // Where every string that decides by its own marks decides alike, and
  // no locale decides, the column reads it.
  if (!column.locale_decides && column.decimal[1 - against] == 0) {
    // The evidence is all on one side, so the reading is turned round: "1.234" beside "5,50" and
    // no decimal point becomes 1234. The row is still listed, to show that the column decided it.
    column_mark = against;
    return {problem_kind::column_mark,
            std::string("a single \"") + mark + "\" followed by three digits, read as " +
                (reading.as_decimal ? "a group mark" : "the decimal mark") +
                ", as the other strings use \"" + other + "\" as the decimal mark"};
  }
  // Either the locale decides or the column uses both marks, so the value stays as read and only
  // the doubt is told.
  return {problem_kind::three_digit_mark,
          std::string("a single \"") + mark + "\" followed by three digits, read as " +
              (reading.as_decimal ? "the decimal mark" : "a group mark") +
              "; other strings use \"" + other + "\" as the decimal mark"};
}

}  // namespace tavix_r

namespace {

// The amounts alone, or, with `gather` and problems found, list(amount,
// problems).
SEXP amounts_and_problems(SEXP amount, const tavix_r::column_reading& column, bool gather) {
  if (!gather || column.problems().size() == 0) return amount;
  // Both objects are held protected while the result list is allocated.
  const Rcpp::RObject kept(amount);
  const Rcpp::RObject problems(column.problems().to_r());
  return tavix_r::named_list({{"amount", kept}, {"problems", problems}});
}

}  // namespace

// There are two ways through. If nothing can change the marks from row to row, one reader serves
// the whole column; otherwise each row's currency is found first and picks the reader. Both end
// with finish() and the same result.
RcppExport SEXP tavix_parse_amounts_(SEXP xSEXP, SEXP settingsSEXP) {
  TAVIX_BEGIN
  const tavix_r::parse_call call = tavix_r::parse_call_of(xSEXP, settingsSEXP);
  const R_xlen_t n = XLENGTH(xSEXP);
  const bool gather = call.gather_problems;
  // Listing, the readers have their compact words, which tell a compact
  // word read as text where compact = FALSE.
  tavix_r::parse_call with_words = call;
  with_words.compact = call.compact || gather;
  tavix_r::reader_choice readers(with_words);
  const tavix_r::utf8_elements elements(xSEXP);
  tavix_r::column_reading column(call, readers, gather);
  tavix_r::currency_decision decided;
  // Without a locale or currency, no currency changes the marks; compact
  // words are read beside the currency the text names.
  if (!call.locale.given() && !call.currency.given() && !call.compact) {
    // No locale was given, so the reader of the first row is that of all rows.
    const tavix::prepared_reader* reader = readers.at(0);
    // One loop for each, so that the one without listing stays small.
    const auto read_all = [&](auto listing) {
      return tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
        std::string_view text;
        bool ascii = false;
        if (!elements.text(i, text, ascii)) return false;
        return column.template read_as<decltype(listing)::value>(i, *reader, decided, text,
                                                                   ascii, value);
      });
    };
    const Rcpp::NumericVector amount =
        gather ? read_all(std::true_type()) : read_all(std::false_type());
    // Runs once all rows are read and the counts are complete. It gets the elements and the
    // written doubles, with a way to find a row's reader again, so that set-aside strings can be
    // settled in place.
    column.finish(elements, REAL(amount),
                  [&](R_xlen_t i, std::string_view, tavix_r::currency_decision&) {
                    return readers.at(i);
                  });
    return amounts_and_problems(amount, column, gather);
  }
  // The currency is found as parse_money() finds it where it changes the
  // marks, and with compact words, which it may settle the meaning of.
  tavix_r::money_reading money(call, readers, call.compact);
  const Rcpp::NumericVector amount = tavix_r::read_doubles(n, [&](R_xlen_t i, double& value) {
    std::string_view text;
    bool ascii = false;
    if (!elements.text(i, text, ascii)) return false;
    const tavix::prepared_reader* reader = money.reader_at(i, text, decided);
    // Without a reader the row has no amount, and column.read() is not reached.
    if (reader == nullptr) return false;
    return column.read(i, *reader, decided, text, ascii, value);
  });
  // The reader and currency are found anew for each row asked about, because decided holds only
  // those of the last row read.
  column.finish(elements, REAL(amount),
                [&](R_xlen_t i, std::string_view text, tavix_r::currency_decision& found) {
                  return money.reader_at(i, text, found);
                });
  return amounts_and_problems(amount, column, gather);
  TAVIX_END
}
