// The currency of each string of a reading call and the reader of its
// amount: parse_currency(), parse_money() and currency_problems() all
// decide them here, so that their amounts agree.
#ifndef TAVIX_ROUTINES_MONEY_READING_H
#define TAVIX_ROUTINES_MONEY_READING_H

#include <Rcpp.h>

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
      decided.found =
          tavix::find_currency(readers_.currency_table_of(*chosen), text, call_.compact);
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
    }
    return readers_.reader_for(*chosen, decided.code);
  }

 private:
  const parse_call& call_;
  reader_choice& readers_;
  bool find_always_;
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
