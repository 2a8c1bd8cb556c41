#include "routines/notation_choice.h"

#include <algorithm>

#include "engine/refusal.h"
#include "icu/currency_symbols.h"
#include "prepared/currency_tables.h"
#include "prepared/session.h"

namespace tavix_r {

namespace {

// An empty code is refused here because the table takes "" to mean the locale's own currency, so
// it would pass as if no currency had been given.
void check_currency_code(const std::string& currency) {
  if (currency.empty()) {
    throw tavix::refusal(tavix::refusal_kind::currency,
                         "`currency` must be an ISO 4217 code such as \"EUR\", not \"\".");
  }
}

// As many pairs as the session's table holds notations: those a call
// holds are then among the table's, and no more are alive.
std::size_t pairs_bound() { return tavix::session_notations().notations.bound(); }

std::size_t most_held = 0;

void note_held(std::size_t held) { most_held = std::max(most_held, held); }

}  // namespace

std::size_t most_pairs_held() { return most_held; }

std::shared_ptr<const tavix::prepared_notation> prepared_for(
    const std::string& locale, const std::string& currency, tavix::currency_display display) {
  tavix::notation_table& table = tavix::session_notations();
  tavix::notation_key key{table.canonical_locale(locale), currency, display};
  return table.get(key);
}

// How far ahead a preparing looks, at most: the pairs of a block of
// elements are prepared together, before its loop, and a call with few
// pairs leaves its loop once or not at all.
constexpr R_xlen_t longest_look_ahead = 4096;

writer_choice::writer_choice(const format_call& call) : call_(call) {
  fixed_ = (!call.locale.given() || XLENGTH(call.locale.values) == 1) &&
           (!call.currency.given() || XLENGTH(call.currency.values) == 1);
  if (fixed_) {
    fixed_writer_ = prepare(call.locale.given() ? STRING_ELT(call.locale.values, 0) : R_NilValue,
                            call.currency.given() ? STRING_ELT(call.currency.values, 0)
                                                  : R_NilValue);
    return;
  }
  if (call.locale.given()) size_ = XLENGTH(call.locale.values);
  if (call.currency.given()) size_ = std::max(size_, XLENGTH(call.currency.values));
  prepare_from(0);
}

std::shared_ptr<const tavix::prepared_writer> writer_choice::prepare(SEXP locale,
                                                                     SEXP currency) const {
  if (locale == NA_STRING || currency == NA_STRING) return nullptr;
  std::shared_ptr<const tavix::prepared_notation> notation;
  if (locale == R_NilValue && currency == R_NilValue) {
    notation = tavix::session_notations().get(tavix::notation_key{});
  } else {
    const std::string code = currency == R_NilValue ? std::string() : utf8_text(currency);
    if (currency != R_NilValue) check_currency_code(code);
    notation = prepared_for(locale == R_NilValue ? std::string("en") : utf8_text(locale), code,
                            call_.display);
  }
  return notation->writer(call_.options);
}

void writer_choice::prepare_from(R_xlen_t first) {
  if (seen_.size() >= pairs_bound()) {
    seen_.clear();
    last_locale_ = nullptr;
    last_currency_ = nullptr;
    last_ = nullptr;
  }
  const R_xlen_t end = size_ - first > ahead_ ? first + ahead_ : size_;
  std::pair<SEXP, SEXP> last{nullptr, nullptr};
  for (R_xlen_t i = first; i < end && (i == first || seen_.size() < pairs_bound()); ++i) {
    const std::pair<SEXP, SEXP> pair{call_.locale.given() ? call_.locale.at(i) : R_NilValue,
                                     call_.currency.given() ? call_.currency.at(i) : R_NilValue};
    if (pair == last) continue;
    last = pair;
    if (seen_.count(pair) == 0) seen_.emplace(pair, prepare(pair.first, pair.second));
  }
  note_held(seen_.size());
}

void writer_choice::prepare_pending() {
  if (ahead_ < longest_look_ahead) ahead_ *= 2;
  prepare_from(pending_at_);
}

reader_choice::reader_choice(const parse_call& call) : call_(call) {
  if (!call.locale.given() || XLENGTH(call.locale.values) == 1) {
    fixed_entry_ =
        prepare_locale(call.locale.given() ? STRING_ELT(call.locale.values, 0) : R_NilValue);
    fixed_ = true;
  }
}

void reader_choice::prepare_ahead(bool find_always) {
  needs_ = find_always ? needs::currency_table : needs::other_marks;
  if (fixed_) {
    prepare_needs(*fixed_entry_);
  } else {
    prepare_from(0);
  }
}

void reader_choice::prepare_needs(entry& made) {
  if (made.reader == nullptr) return;
  if (needs_ == needs::other_marks && made.other_marks < 0) prepare_other_marks(made);
  const bool table = needs_ == needs::currency_table ||
                     (needs_ == needs::other_marks && made.other_marks == 1);
  if (table && !made.table) make_table(made);
}

void reader_choice::make_table(entry& made) {
  made.table = made.notation ? tavix::locale_currency_table(made.canonical)
                             : tavix::plain_currency_table();
}

void reader_choice::prepare_from(R_xlen_t first) {
  const R_xlen_t size = XLENGTH(call_.locale.values);
  const R_xlen_t end = size - first > ahead_ ? first + ahead_ : size;
  // Half the bound, so that the first element's own needs after a
  // release (the readers of other currencies) always find room.
  for (R_xlen_t i = first; i < end && (i == first || held() < pairs_bound() / 2); ++i) {
    const SEXP locale = call_.locale.at(i);
    if (seen_.count(locale) == 0) prepare_needs(*prepare_locale(locale));
  }
}

namespace {

// The narrow symbol of a notation's currency, which compact reading tells
// from a word.
std::string narrow_symbol(tavix::notation_table& table, const std::string& canonical,
                          const std::string& currency) {
  return table.get({canonical, currency, tavix::currency_display::narrow})->about().symbol;
}

}  // namespace

reader_choice::entry* reader_choice::prepare_locale(SEXP locale) {
  auto made = std::make_unique<entry>();
  if (locale != NA_STRING) {
    std::shared_ptr<const tavix::prepared_notation> notation;
    std::string narrow;
    if (locale == R_NilValue) {
      notation = tavix::session_notations().get(tavix::notation_key{});
    } else {
      tavix::notation_table& table = tavix::session_notations();
      const std::string& canonical = table.canonical_locale(utf8_text(locale));
      // Locales without a currency of their own ("en_001", "es_419") read
      // their marks as if amounts were in no currency.
      auto& without = tavix::current_session().locales_without_currency;
      const bool has_own = without.find(canonical) == nullptr;
      try {
        notation = table.get({canonical, has_own ? "" : "XXX", tavix::currency_display::symbol});
      } catch (const tavix::refusal& refused) {
        if (refused.kind() != tavix::refusal_kind::no_currency) throw;
        without.keep(canonical, std::make_shared<const bool>(true));
        notation = table.get({canonical, "XXX", tavix::currency_display::symbol});
      }
      if (call_.compact) narrow = narrow_symbol(table, canonical, notation->about().currency);
      made->canonical = canonical;
      made->notation = notation;
    }
    made->own = notation->reader(call_.has_decimal_mark, call_.decimal_mark, call_.compact,
                                 narrow, call_.auto_mark);
    made->reader = made->own.get();
  }
  entries_.push_back(std::move(made));
  if (!fixed_) seen_.emplace(locale, entries_.back().get());
  note_held(held());
  return entries_.back().get();
}

// Whether ICU writes `code` in the locale of `chosen` with other marks or
// minus sign than the locale's own currency.
bool reader_choice::writes_other_marks(const entry& chosen, const std::string& code) const {
  if (!chosen.notation) return false;
  const tavix_icu::currency_description& own = chosen.notation->about();
  const tavix_icu::currency_description& other =
      tavix::session_notations()
          .get({chosen.canonical, code, tavix::currency_display::symbol})
          ->about();
  return other.decimal_mark != own.decimal_mark || other.minus_sign != own.minus_sign;
}

const tavix::prepared_reader* reader_choice::prepare_currency(entry& chosen,
                                                              const std::string& code) {
  tavix::notation_table& table = tavix::session_notations();
  const tavix::prepared_reader* reader = chosen.reader;
  // The notation of the currency makes its reader: the currency's marks
  // in the locale, and, deciding the mark of each string, its decimals.
  if (writes_other_marks(chosen, code) || (call_.auto_mark && decides_single_mark(code))) {
    const std::shared_ptr<const tavix::prepared_notation> notation =
        table.get({chosen.canonical, code, tavix::currency_display::symbol});
    const std::string narrow = call_.compact && chosen.notation
                                   ? narrow_symbol(table, chosen.canonical, code)
                                   : std::string();
    held_.push_back(notation->reader(false, call_.decimal_mark, call_.compact, narrow,
                                     call_.auto_mark));
    reader = held_.back().get();
  }
  chosen.by_currency.emplace(code, reader);
  note_held(held());
  return reader;
}

void reader_choice::prepare_other_marks(entry& chosen) {
  bool other = false;
  if (chosen.notation && !call_.has_decimal_mark) {
    const std::vector<std::string>& own_marks = tavix_icu::currencies_with_own_marks();
    const std::string& own = chosen.notation->about().currency;
    // The locale's own currency with marks of its own (CVE in kea): any
    // other currency may read otherwise.
    other = std::find(own_marks.begin(), own_marks.end(), own) != own_marks.end();
    for (std::size_t k = 0; !other && k < own_marks.size(); ++k) {
      if (own_marks[k] != own) other = writes_other_marks(chosen, own_marks[k]);
    }
  }
  chosen.other_marks = other ? 1 : 0;
}

void reader_choice::release() {
  ++releases_;
  held_.clear();
  seen_.clear();
  last_locale_ = nullptr;
  last_ = nullptr;
  if (!fixed_) {
    entries_.clear();
    return;
  }
  entry& kept = *fixed_entry_;
  kept.by_currency.clear();
  kept.table.reset();
  kept.other_marks = -1;
}

void reader_choice::prepare_pending() {
  // What the element needs is asked for again once all is let go.
  if (held() >= pairs_bound()) {
    release();
    return;
  }
  switch (pending_.what) {
    case pending::locale_entry:
      if (ahead_ < longest_look_ahead) ahead_ *= 2;
      prepare_from(pending_.at);
      break;
    case pending::currency_table:
      make_table(*pending_.chosen);
      break;
    case pending::currency_reader:
      prepare_currency(*pending_.chosen, pending_.code);
      break;
    case pending::other_marks_known:
      prepare_other_marks(*pending_.chosen);
      break;
  }
}

}  // namespace tavix_r
