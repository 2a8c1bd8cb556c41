// Which prepared notation writes or reads each amount: one for the whole
// call, or one per distinct (locale, currency) of a call that gives them
// per amount. The session's table is asked once per distinct pair, never
// per element, and never inside the element loop: a lookup there only
// finds what is prepared, and throws choice_pending (element_loop.h) for
// what is not, which the loop has prepared outside its protection. A call
// holds at most as many prepared pairs as the session's table does: past
// that it lets go of them all and prepares again what later elements need,
// so that its memory stays bounded whatever the number of pairs.
#ifndef TAVIX_ROUTINES_NOTATION_CHOICE_H
#define TAVIX_ROUTINES_NOTATION_CHOICE_H

#include <Rcpp.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/currency_match.h"
#include "engine/decimal_mark_choice.h"
#include "prepared/notation_table.h"
#include "routines/call_settings.h"
#include "routines/element_loop.h"

namespace tavix_r {

// The writers of a formatting call.
class writer_choice final : public element_choice {
 public:
  explicit writer_choice(const format_call& call);

  // The writer of element i, or nullptr where its locale or currency is NA.
  const tavix::prepared_writer* at(R_xlen_t i) {
    if (fixed_) return fixed_writer_.get();
    const SEXP locale = call_.locale.given() ? call_.locale.at(i) : R_NilValue;
    const SEXP currency = call_.currency.given() ? call_.currency.at(i) : R_NilValue;
    if (locale == last_locale_ && currency == last_currency_) return last_;
    const auto found = seen_.find({locale, currency});
    if (found == seen_.end()) {
      pending_at_ = i;
      throw choice_pending{this};
    }
    last_locale_ = locale;
    last_currency_ = currency;
    last_ = found->second.get();
    return last_;
  }

  void prepare_pending() override;

 private:
  struct pair_hash {
    std::size_t operator()(const std::pair<SEXP, SEXP>& pair) const {
      return std::hash<const void*>()(pair.first) * 31u ^ std::hash<const void*>()(pair.second);
    }
  };
  std::shared_ptr<const tavix::prepared_writer> prepare(SEXP locale, SEXP currency) const;
  void prepare_from(R_xlen_t first);

  const format_call& call_;
  bool fixed_ = false;
  std::shared_ptr<const tavix::prepared_writer> fixed_writer_;
  SEXP last_locale_ = nullptr;
  SEXP last_currency_ = nullptr;
  const tavix::prepared_writer* last_ = nullptr;
  R_xlen_t size_ = 0;  // of the longer of `locale` and `currency`
  R_xlen_t pending_at_ = 0;
  R_xlen_t ahead_ = 64;  // the elements the next preparing looks at
  std::unordered_map<std::pair<SEXP, SEXP>, std::shared_ptr<const tavix::prepared_writer>,
                     pair_hash>
      seen_;
};

// The readers of a reading call, and what a locale's reader needs to
// read an amount in another currency, or to find the currency a text names.
class reader_choice final : public element_choice {
 public:
  // What one locale (or none) reads with.
  struct entry {
    const tavix::prepared_reader* reader = nullptr;  // nullptr: NA locale
    std::shared_ptr<const tavix::prepared_reader> own;  // what `reader` points to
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
    if (fixed_entry_ != nullptr) return fixed_entry_;
    const SEXP locale = call_.locale.at(i);
    if (locale == last_locale_) return last_;
    const auto found = seen_.find(locale);
    if (found == seen_.end()) wait_for({pending::locale_entry, i, nullptr, {}});
    last_locale_ = locale;
    last_ = found->second;
    return last_;
  }

  // The table of the currencies `chosen` names.
  const tavix::currency_table& currency_table_of(entry& chosen) {
    if (!chosen.table) wait_for({pending::currency_table, 0, &chosen, {}});
    return *chosen.table;
  }

  // The reader of an amount in `currency` (an upper-case ISO code; empty
  // for the locale's own): the locale's own reader unless ICU writes that
  // currency there with another decimal mark or minus sign, as en_DK writes
  // EUR with ".", DKK with ",", or the currency has three decimals and the
  // mark is decided for each string, which a single mark before three
  // digits then is ("KWD 12.500"), or none, which makes such a mark a group
  // mark ("JPY 2,572"). With a decimal mark given, the marks are not the
  // currency's to change; without a locale, only its decimals are.
  const tavix::prepared_reader* reader_for(entry& chosen, std::string_view currency) {
    if (call_.has_decimal_mark || currency.empty()) return chosen.reader;
    if (!chosen.notation || currency == chosen.notation->about().currency) {
      if (!call_.auto_mark || !decides_single_mark(currency)) return chosen.reader;
    }
    // The few codes a call meets, each looked up as a key of its own.
    lookup_.assign(currency);
    const auto found = chosen.by_currency.find(lookup_);
    if (found == chosen.by_currency.end()) {
      wait_for({pending::currency_reader, 0, &chosen, lookup_});
    }
    return found->second;
  }

  // Whether `given`, the currency of strings that name none, reads
  // otherwise than the locale's own: one of three decimals or none, with
  // the mark decided for each string. Which currency a string names is
  // then found, so that one naming another reads as before ("$1,500").
  bool given_reads_otherwise(std::string_view given) const {
    return call_.auto_mark && decides_single_mark(given);
  }

  // Whether the decimals of `currency` decide a single mark before three
  // digits.
  static bool decides_single_mark(std::string_view currency) {
    return tavix::has_three_decimals(currency) || tavix::has_no_decimals(currency);
  }

  // Whether reader_for() can give other than the locale's own reader for
  // some currency: where it cannot (most locales), the currency a text
  // names need not be found to read its amount.
  bool may_read_other_marks(entry& chosen) {
    if (chosen.other_marks < 0) wait_for({pending::other_marks_known, 0, &chosen, {}});
    return chosen.other_marks != 0;
  }

  // Has each locale's entry made with what money_reading asks of it: the
  // table of the currencies its texts name where `find_always`, else
  // whether other currencies read with other marks; and prepares the
  // entries of the first elements, so that a call whose locales all come
  // early leaves its loop for none.
  void prepare_ahead(bool find_always);

  // How many times the call has let go of what it held: a pointer into a
  // reader or currency table found before is stale once this has changed.
  std::size_t releases() const { return releases_; }

  void prepare_pending() override;

 private:
  struct pending {
    enum kind { locale_entry, currency_table, currency_reader, other_marks_known } what;
    R_xlen_t at;  // the element, for locale_entry
    entry* chosen;
    std::string code;
  };
  [[noreturn]] void wait_for(pending request) {
    pending_ = std::move(request);
    throw choice_pending{this};
  }
  entry* prepare_locale(SEXP locale);
  void prepare_needs(entry& made);
  void make_table(entry& made);
  void prepare_from(R_xlen_t first);
  const tavix::prepared_reader* prepare_currency(entry& chosen, const std::string& code);
  bool writes_other_marks(const entry& chosen, const std::string& code) const;
  void prepare_other_marks(entry& chosen);
  void release();
  std::size_t held() const { return entries_.size() + held_.size(); }

  const parse_call& call_;
  bool fixed_ = false;  // one entry, the first, for every element
  entry* fixed_entry_ = nullptr;  // that entry, kept when the rest is let go
  SEXP last_locale_ = nullptr;
  entry* last_ = nullptr;
  pending pending_{pending::locale_entry, 0, nullptr, {}};
  enum class needs { nothing, other_marks, currency_table } needs_ = needs::nothing;
  R_xlen_t ahead_ = 64;  // the elements the next preparing looks at
  std::string lookup_;
  std::size_t releases_ = 0;
  std::unordered_map<SEXP, entry*> seen_;
  std::vector<std::unique_ptr<entry>> entries_;
  // The readers of other currencies than the locales' own.
  std::vector<std::shared_ptr<const tavix::prepared_reader>> held_;
};

// The prepared notation of a locale (a spelling as the caller gave it) and
// currency ("" for its own), from the session's table.
std::shared_ptr<const tavix::prepared_notation> prepared_for(
    const std::string& locale, const std::string& currency, tavix::currency_display display);

// The most prepared pairs one call of this session has held at once, for
// the tests of its bound.
std::size_t most_pairs_held();

}  // namespace tavix_r

#endif
