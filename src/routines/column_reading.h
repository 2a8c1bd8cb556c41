// The reading of a column of currency strings that parse_currency(),
// parse_money() and currency_problems() share: each string read as its
// reader says, the doubtful ones listed with the kind of their doubt in
// the same pass, and, with decimal_mark = "auto", the strings that the
// three-digit rule alone decided read as the column's other strings show.
#ifndef TAVIX_ROUTINES_COLUMN_READING_H
#define TAVIX_ROUTINES_COLUMN_READING_H

#include <Rcpp.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/compact_parse.h"
#include "prepared/prepared_notation.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"
#include "routines/money_reading.h"
#include "routines/notation_choice.h"

namespace tavix_r {

// Why a string is listed: the `kind` column of currency_problems(), in the
// order of kind_names.
enum class problem_kind : std::uint8_t {
  no_digits, direction_override, repeated_mark, range, joined_runs, out_of_range,
  short_group, group_after_decimal, percent, not_amount, two_numbers, compact_as_text,
  compact_ambiguous, compact_run_on, three_digit_mark, column_mark, ambiguous_currency,
  two_currencies
};
constexpr const char* kind_names[] = {
    "no_digits", "direction_override", "repeated_mark", "range", "joined_runs",
    "out_of_range", "short_group", "group_after_decimal", "percent", "not_amount",
    "two_numbers", "compact_as_text", "compact_ambiguous", "compact_run_on",
    "three_digit_mark", "column_mark", "ambiguous_currency", "two_currencies"};

struct found_problem {
  problem_kind kind = problem_kind::no_digits;
  std::string text;  // empty: no problem
};

// The kind and message of an amount problem the reader's check tells.
found_problem amount_problem_of(tavix::amount_problem problem, std::string_view joiner,
                                const std::string& marks, const tavix::compact_reader* words);

// The problems found, in order of their rows, each message kept once: a
// messy column lists many strings for the same few reasons, and each
// message becomes one R string.
class problem_list {
 public:
  std::size_t size() const { return rows_.size(); }
  void add(R_xlen_t i, const found_problem& found);
  // Adds a problem whose message has its place already (text_index()).
  void add(R_xlen_t i, problem_kind kind, std::uint32_t text);
  std::uint32_t text_index(const std::string& text) { return index_of(text); }
  // Sets the problem at `slot`; one without text leaves the list.
  void set(std::size_t slot, const found_problem& found);
  // Sets the problem at `slot` to one whose message has its place already.
  void set(std::size_t slot, problem_kind kind, std::uint32_t text) {
    kinds_[slot] = kind;
    texts_[slot] = text;
  }
  void drop_empty();
  // list(row, kind, problem), which currency_problems() makes its data
  // frame of and the warning quotes.
  SEXP to_r() const;

 private:
  static constexpr std::uint32_t dropped = UINT32_MAX;
  std::uint32_t index_of(const std::string& text);

  std::vector<int> rows_;
  std::vector<problem_kind> kinds_;
  std::vector<std::uint32_t> texts_;
  std::unordered_map<std::string, std::uint32_t> index_;
  std::vector<const std::string*> distinct_;  // keys of index_, which stay put
};

class column_reading {
 public:
  // With `gather`, the problems of the strings are listed as they are
  // read; without, the strings are read as fast as they can be, and only
  // the column's evidence on the decimal mark is kept.
  column_reading(const parse_call& call, reader_choice& readers, bool gather)
      : call_(call), readers_(readers), gather_(gather) {}

  // Reads element i, `text`, with `reader`, the currency found for it in
  // `decided`; false for no amount. Called after everything that may
  // leave the element unfinished (money_reading::reader_at()).
  bool read(R_xlen_t i, const tavix::prepared_reader& reader, const currency_decision& decided,
            std::string_view text, bool ascii, double& value) {
    return gather_ ? read_as<true>(i, reader, decided, text, ascii, value)
                   : read_as<false>(i, reader, decided, text, ascii, value);
  }
  // As read(), for a loop that knows whether it lists (`Gather`, as the
  // reading was made with), so that the loop without listing stays small.
  template <bool Gather>
  bool read_as(R_xlen_t i, const tavix::prepared_reader& reader,
               const currency_decision& decided, std::string_view text, bool ascii,
               double& value) {
    // The shape of most amounts, "$1,234.56", read and shown in one pass,
    // string after string of the same reader.
    if (reader.auto_mark && !call_.compact && ascii && &reader == last_reader_ &&
        readers_.releases() == last_releases_) {
      if constexpr (!Gather) {
        if (reader.point.reader->read_one_decimal_mark(text, value)) {
          ++evidence_[last_evidence_].decimal[0];
          return true;
        }
        return read_each(i, reader, decided, text, ascii, value, true);
      }
      // Its grouping and letters told by the pass that reads it; only a
      // doubtful one, rare, is looked at again.
      tavix::amount_problem grouping = tavix::amount_problem::none;
      bool letter = false;
      if (reader.point.reader->read_one_decimal_mark(text, value, grouping, letter)) {
        ++evidence_[last_evidence_].decimal[0];
        if (grouping != tavix::amount_problem::none || letter ||
            !reader.point.compact->words_need_letter()) {
          add_shape_problem(i, reader, text, grouping);
        }
        return true;
      }
      return read_each(i, reader, decided, text, true, value, true);
    }
    return read_each(i, reader, decided, text, ascii, value, false);
  }
  // After read() of an element without an amount problem: the problem of
  // its currency, listed (with `gather`) where the currency is doubtful.
  void add_currency_problem(R_xlen_t i, const currency_decision& decided);

  // Reads again, into `values`, the strings that the column's evidence
  // reads otherwise than the three-digit rule did, and settles their
  // listing. `reader_of(i, text, decided)` gives the reader of element i
  // as the reading loop had it.
  template <typename ReaderOf>
  void finish(const utf8_elements& elements, double* values, ReaderOf&& reader_of);

  const problem_list& problems() const { return problems_; }

 private:
  // How many strings of one reader show by their own marks that '.' or ','
  // is their decimal mark. A reader is told by its locale and currency,
  // which outlive the reader a call may let go of.
  struct mark_evidence {
    std::string reader;
    std::size_t decimal[2] = {0, 0};  // '.', ','
    bool locale_decides = false;
  };
  // A string whose single mark before three digits was read by the
  // three-digit rule alone.
  struct three_digit_reading {
    R_xlen_t row;
    std::size_t slot;      // its place among the problems, with `gather`
    int mark;              // 0 for '.', 1 for ','
    bool as_decimal;       // read as the decimal mark, not as a group mark
    std::size_t evidence;  // its reader's mark_evidence
    found_problem otherwise;  // its problem where this one is none
  };

  bool read_each(R_xlen_t i, const tavix::prepared_reader& reader,
                 const currency_decision& decided, std::string_view text, bool ascii,
                 double& value, bool shape_tried);
  // Lists what is doubtful in ASCII text of the shape of "$1,234.56", read
  // by the reader of '.', whose grouping the reading told.
  void add_shape_problem(R_xlen_t i, const tavix::prepared_reader& reader, std::string_view text,
                         tavix::amount_problem grouping);
  std::size_t evidence_of(R_xlen_t i, const tavix::prepared_reader& reader,
                          const currency_decision& decided);
  // The compact word read as text of `text`, whose last digit ends at
  // `digits_end` where the caller knows it.
  found_problem word_problem(const tavix::compact_reader& words, std::string_view text,
                             bool ascii, std::size_t digits_end = std::string_view::npos,
                             const tavix::compact_currency* currency = nullptr) const;
  found_problem check(const tavix::prepared_reader::choice& chosen, std::string_view text,
                      bool ascii, double& value, const tavix::compact_currency& currency);
  // What is doubtful about `reading` beside its column; `column_mark` is
  // set to the column's decimal mark (0 for '.', 1 for ',') where the
  // column reads it otherwise, else to -1.
  found_problem doubt_of(const three_digit_reading& reading, int& column_mark) const;

  const parse_call& call_;
  reader_choice& readers_;
  bool gather_;
  problem_list problems_;
  tavix::reading_scratch scratch_;
  std::string rest_;
  // The candidates of an ambiguous currency, for the compact reader.
  std::vector<std::string> candidates_;
  std::vector<mark_evidence> evidence_;
  std::vector<three_digit_reading> three_digit_;
  const tavix::prepared_reader* last_reader_ = nullptr;
  std::size_t last_releases_ = 0;
  std::size_t last_evidence_ = 0;
  std::string reader_name_;
  // The last element read with a problem of its amount.
  R_xlen_t last_problem_row_ = -1;
  // The problems of the last doubtful currencies, of which a column holds
  // a few, string after string: the same finding gives the same message.
  struct currency_problem_memo {
    bool valid = false;
    tavix::currency_outcome outcome = tavix::currency_outcome::none;
    const tavix::currency_meaning* before = nullptr;
    const tavix::currency_meaning* after = nullptr;
    std::string before_text, after_text;
    std::size_t releases = 0;
    found_problem problem;
    std::uint32_t text = 0;
  };
  currency_problem_memo currency_memo_[8];
  std::size_t next_currency_memo_ = 0;
};

template <typename ReaderOf>
void column_reading::finish(const utf8_elements& elements, double* values,
                            ReaderOf&& reader_of) {
  if (three_digit_.empty()) return;
  std::vector<std::pair<std::size_t, int>> reread;  // reading, column mark
  // The doubt depends on the reader's evidence and the mark alone: each of
  // the few there are is worded once, however many strings share it.
  struct settled_doubt {
    std::size_t evidence;
    int mark;
    bool as_decimal;
    int column_mark;
    problem_kind kind;
    bool doubtful;
    std::uint32_t text;
  };
  std::vector<settled_doubt> settled;
  for (std::size_t k = 0; k < three_digit_.size(); ++k) {
    const three_digit_reading& reading = three_digit_[k];
    auto known = std::find_if(settled.begin(), settled.end(), [&](const settled_doubt& doubt) {
      return doubt.evidence == reading.evidence && doubt.mark == reading.mark &&
             doubt.as_decimal == reading.as_decimal;
    });
    if (known == settled.end()) {
      int column_mark = -1;
      const found_problem doubt = doubt_of(reading, column_mark);
      const bool doubtful = !doubt.text.empty();
      settled.push_back({reading.evidence, reading.mark, reading.as_decimal, column_mark,
                         doubt.kind, doubtful,
                         gather_ && doubtful ? problems_.text_index(doubt.text) : 0});
      known = settled.end() - 1;
    }
    if (gather_) {
      if (known->doubtful) {
        problems_.set(reading.slot, known->kind, known->text);
      } else {
        problems_.set(reading.slot, reading.otherwise);
      }
    }
    if (known->column_mark >= 0) reread.emplace_back(k, known->column_mark);
  }
  if (gather_) problems_.drop_empty();
  if (reread.empty()) return;
  // Only the strings the column reads otherwise are read again, with the
  // mark of the column.
  currency_decision decided;
  look_at_each(static_cast<R_xlen_t>(reread.size()), [&](R_xlen_t k) {
    const auto& [which, column_mark] = reread[static_cast<std::size_t>(k)];
    const three_digit_reading& reading = three_digit_[which];
    std::string_view text;
    bool ascii = false;
    if (!elements.text(reading.row, text, ascii)) return;
    const tavix::prepared_reader* reader = reader_of(reading.row, text, decided);
    if (reader == nullptr) return;
    const tavix::prepared_reader::choice chosen = reader->for_choice(
        column_mark == 0 ? tavix::mark_choice::full_stop : tavix::mark_choice::comma);
    double value = 0.0;
    const bool read = call_.compact && chosen.compact != nullptr
                          ? chosen.compact->read(text, scratch_, rest_, value,
                                                 compact_currency_of(&decided, candidates_))
                          : chosen.reader->read(text, ascii, scratch_, value);
    values[reading.row] = read ? value : NA_REAL;
  });
}

}  // namespace tavix_r

#endif
