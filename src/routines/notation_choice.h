// Which prepared notation writes or reads each amount: one for the whole
// call, or one per distinct (locale, currency) of a call that gives them
// per amount. The session's table is asked once per distinct pair, never
// per element.
#ifndef TAVIX_ROUTINES_NOTATION_CHOICE_H
#define TAVIX_ROUTINES_NOTATION_CHOICE_H

#include <Rcpp.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

// The readers of a reading call.
class reader_choice {
 public:
  explicit reader_choice(const parse_call& call);

  const tavix::prepared_reader* at(R_xlen_t i) {
    if (fixed_) return fixed_reader_;
    const SEXP locale = call_.locale.at(i);
    if (locale == last_locale_) return last_;
    last_locale_ = locale;
    const auto found = seen_.find(locale);
    last_ = found != seen_.end() ? found->second : resolve(locale);
    return last_;
  }

 private:
  const tavix::prepared_reader* resolve(SEXP locale);

  const parse_call& call_;
  bool fixed_ = false;
  const tavix::prepared_reader* fixed_reader_ = nullptr;
  SEXP last_locale_ = nullptr;
  const tavix::prepared_reader* last_ = nullptr;
  std::unordered_map<SEXP, const tavix::prepared_reader*> seen_;
  std::vector<std::shared_ptr<const tavix::prepared_reader>> held_;
};

// The prepared notation of a locale (a spelling as the caller gave it) and
// currency ("" for its own), from the session's table.
std::shared_ptr<tavix::prepared_notation> prepared_for(const std::string& locale,
                                                       const std::string& currency,
                                                       tavix::currency_display display);

}  // namespace tavix_r

#endif
