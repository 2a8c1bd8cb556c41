// Which prepared notation writes or reads each amount: one for the whole
// call, or one per distinct (locale, currency) of a call that gives them
// per amount. The session's table is asked once per distinct pair, never
// per element.
#ifndef TAVIX_ROUTINES_NOTATION_CHOICE_H
#define TAVIX_ROUTINES_NOTATION_CHOICE_H

#include <Rcpp.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/currency_match.h"
#include "prepared/notation_table.h"
#include "routines/call_settings.h"

namespace tavix_r {

// The writers of a formatting call.
class writer_choice {
 public:
  explicit writer_choice(const format_call& call);

  // The writer of element i, or nullptr where its locale or currency is NA.
  const tavix::prepared_writer* at(R_xlen_t i) {
    if (fixed_) return fixed_writer_;
    const SEXP locale = call_.locale.given() ? call_.locale.at(i) : R_NilValue;
    const SEXP currency = call_.currency.given() ? call_.currency.at(i) : R_NilValue;
    if (locale == last_locale_ && currency == last_currency_) return last_;
    last_locale_ = locale;
    last_currency_ = currency;
    const auto found = seen_.find({locale, currency});
    last_ = found != seen_.end() ? found->second : resolve(locale, currency);
    return last_;
  }

 private:
  struct pair_hash {
    std::size_t operator()(const std::pair<SEXP, SEXP>& pair) const {
      return std::hash<const void*>()(pair.first) * 31u ^ std::hash<const void*>()(pair.second);
    }
  };
  const tavix::prepared_writer* resolve(SEXP locale, SEXP currency);

  const format_call& call_;
  bool fixed_ = false;
  const tavix::prepared_writer* fixed_writer_ = nullptr;
  SEXP last_locale_ = nullptr;
  SEXP last_currency_ = nullptr;
  const tavix::prepared_writer* last_ = nullptr;
  std::unordered_map<std::pair<SEXP, SEXP>, const tavix::prepared_writer*, pair_hash> seen_;
  std::vector<std::shared_ptr<const tavix::prepared_writer>> held_;
};

// The readers of a reading call, and what a locale's reader needs to
// read an amount in another currency, or to find the currency a text names.
class reader_choice {
 public:
  // What one locale (or none) reads with.
  struct entry {
    const tavix::prepared_reader* reader = nullptr;  // nullptr: NA locale
    std::shared_ptr<const tavix::prepared_notation> notation;  // nullptr: no locale
    std::string canonical;
    std::shared_ptr<const tavix::currency_table> table;  // made when first asked for
    // The readers of the currencies whose marks are not the locale's own.
    std::unordered_map<std::string, const tavix::prepared_reader*> by_currency;
    int other_marks = -1;  // may_read_other_marks(), once known
  };

  explicit reader_choice(const parse_call& call);

  const tavix::prepared_reader* at(R_xlen_t i) { return entry_at(i)->reader; }

  entry* entry_at(R_xlen_t i) {
    if (fixed_) return fixed_entry_;
    const SEXP locale = call_.locale.at(i);
    if (locale == last_locale_) return last_;
    last_locale_ = locale;
    const auto found = seen_.find(locale);
    last_ = found != seen_.end() ? found->second : resolve(locale);
    return last_;
  }

  // The table of the currencies `chosen` names.
  const tavix::currency_table& currency_table_of(entry& chosen);

  // The reader of an amount in `currency` (an upper-case ISO code; empty
  // for the locale's own): the locale's own reader unless ICU writes that
  // currency there with another decimal mark or minus sign, as en_DK writes
  // EUR with ".", DKK with ",". Without a locale, or with a decimal mark
  // given, the marks are not the currency's to change.
  const tavix::prepared_reader* reader_for(entry& chosen, std::string_view currency);

  // Whether reader_for() can give other than the locale's own reader for
  // some currency: where it cannot (most locales), the currency a text
  // names need not be found to read its amount.
  bool may_read_other_marks(entry& chosen);

 private:
  entry* resolve(SEXP locale);

  const parse_call& call_;
  bool fixed_ = false;
  entry* fixed_entry_ = nullptr;
  SEXP last_locale_ = nullptr;
  entry* last_ = nullptr;
  std::unordered_map<SEXP, entry*> seen_;
  std::vector<std::unique_ptr<entry>> entries_;
  std::vector<std::shared_ptr<const tavix::prepared_reader>> held_;
};

// The prepared notation of a locale (a spelling as the caller gave it) and
// currency ("" for its own), from the session's table.
std::shared_ptr<const tavix::prepared_notation> prepared_for(
    const std::string& locale, const std::string& currency, tavix::currency_display display);

}  // namespace tavix_r

#endif
