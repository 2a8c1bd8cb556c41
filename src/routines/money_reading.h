// The currency of each string of a reading call and the reader of its
// amount: parse_currency(), parse_money() and currency_problems() all
// decide them here, so that their amounts agree.
#ifndef TAVIX_ROUTINES_MONEY_READING_H
#define TAVIX_ROUTINES_MONEY_READING_H

#include <Rcpp.h>

#include <string>
#include <string_view>

#include "engine/currency_match.h"
#include "prepared/prepared_notation.h"
#include "routines/call_settings.h"
#include "routines/notation_choice.h"

namespace tavix_r {

struct currency_decision {
  tavix::currency_found found;
  std::string_view code;  // the currency of the string; empty where unknown
};

class money_reading {
 public:
  // With `find_always`, the currency a text names is found with or
  // without a locale (parse_money()); otherwise only where it can change
  // the marks: with a locale and no decimal mark given.
  money_reading(const parse_call& call, reader_choice& readers, bool find_always)
      : call_(call), readers_(readers), find_always_(find_always) {}

  // The reader of element i (nullptr for an NA locale), its currency in
  // `decided`.
  const tavix::prepared_reader* reader_at(R_xlen_t i, std::string_view text,
                                          currency_decision& decided) {
    reader_choice::entry* chosen = readers_.entry_at(i);
    if (chosen->reader == nullptr) return nullptr;
    std::string_view given;
    if (call_.currency.given()) {
      const SEXP code = call_.currency.at(i);
      if (code != NA_STRING) given = std::string_view(CHAR(code), LENGTH(code));
    }
    decided.found = tavix::currency_found();
    decided.code = given;
    if (find_always_ || (chosen->notation && !call_.has_decimal_mark)) {
      const tavix::currency_table& table = readers_.currency_table_of(*chosen);
      // A column writes its currency the same way string after string:
      // where the text around the digits is the last one's, it decides as
      // it did then. Told without scanning the digits: the last text
      // before them, then a digit; a digit, then the last text after them.
      if (&table == memo_table_ && given == memo_given_ && text.size() > memo_before_.size() + memo_after_.size() &&
          text.compare(0, memo_before_.size(), memo_before_) == 0 &&
          text.compare(text.size() - memo_after_.size(), memo_after_.size(), memo_after_) == 0 &&
          is_ascii_digit(text[memo_before_.size()]) &&
          is_ascii_digit(text[text.size() - memo_after_.size() - 1])) {
        decided = memo_;
        if (decided.found.before) {
          decided.found.before_text =
              text.substr(memo_before_at_, decided.found.before_text.size());
        }
        if (decided.found.after) {
          decided.found.after_text =
              text.substr(text.size() - memo_after_from_end_, decided.found.after_text.size());
        }
        return memo_reader_;
      }
      std::size_t first = 0;
      std::size_t last = 0;
      tavix::digit_span(text, first, last);
      const std::string_view before = text.substr(0, first);
      const std::string_view after = text.substr(last);
      decided.found = tavix::find_currency_around(table, text, first, last, call_.compact);
      switch (decided.found.outcome) {
        case tavix::currency_outcome::one:
          decided.code = decided.found.code;
          break;
        case tavix::currency_outcome::none:
          break;
        case tavix::currency_outcome::ambiguous:
          if (given.empty() || !decided.found.can_be(given)) decided.code = std::string_view();
          break;
        case tavix::currency_outcome::conflicting:
          decided.code = std::string_view();
          break;
      }
      memo_table_ = &table;
      memo_given_ = given;
      memo_before_.assign(before);
      memo_after_.assign(after);
      memo_ = decided;
      memo_before_at_ = decided.found.before ? static_cast<std::size_t>(
                                                   decided.found.before_text.data() - text.data())
                                             : 0;
      memo_after_from_end_ =
          decided.found.after ? static_cast<std::size_t>(text.data() + text.size() -
                                                         decided.found.after_text.data())
                              : 0;
      memo_reader_ = readers_.reader_for(*chosen, decided.code);
      return memo_reader_;
    }
    return readers_.reader_for(*chosen, decided.code);
  }

 private:
  static bool is_ascii_digit(char byte) { return byte >= '0' && byte <= '9'; }

  const parse_call& call_;
  reader_choice& readers_;
  bool find_always_;
  // The last decision, and the text around the digits it was made for.
  const tavix::currency_table* memo_table_ = nullptr;
  std::string_view memo_given_;
  std::string memo_before_, memo_after_;
  std::size_t memo_before_at_ = 0, memo_after_from_end_ = 0;
  currency_decision memo_;
  const tavix::prepared_reader* memo_reader_ = nullptr;
};

// Reads `text` with `reader` as parse_currency() does.
inline bool read_with(const tavix::prepared_reader& reader, const parse_call& call,
                      std::string_view text, bool ascii, std::string& scratch,
                      std::string& rest, double& value) {
  if (reader.auto_mark) return reader.read_deciding(text, ascii, call.compact, scratch, rest, value);
  if (call.compact) return reader.compact->read(text, scratch, rest, value);
  return reader.reader->read(text, ascii, scratch, value);
}

}  // namespace tavix_r

#endif
