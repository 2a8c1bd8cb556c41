#include "routines/notation_choice.h"

#include <unordered_set>

#include "engine/refusal.h"

namespace tavix_r {

namespace {

void check_currency_code(const std::string& currency) {
  if (currency.empty()) {
    throw tavix::refusal(tavix::refusal_kind::currency,
                         "`currency` must be an ISO 4217 code such as \"EUR\", not \"\".");
  }
}

// Locales without a currency of their own ("en_001", "es_419") read their
// marks as if amounts were in no currency; remembered, so that each call
// does not ask ICU to fail again.
std::unordered_set<std::string>& locales_without_currency() {
  static std::unordered_set<std::string> found;
  return found;
}

}  // namespace

std::shared_ptr<tavix::prepared_notation> prepared_for(const std::string& locale,
                                                       const std::string& currency,
                                                       tavix::currency_display display) {
  tavix::notation_table& table = tavix::session_notations();
  tavix::notation_key key{table.canonical_locale(locale), currency, display};
  return table.get(key);
}

writer_choice::writer_choice(const format_call& call) : call_(call) {
  const bool single = (!call.locale.given() || XLENGTH(call.locale.values) == 1) &&
                      (!call.currency.given() || XLENGTH(call.currency.values) == 1);
  if (single) {
    fixed_ = true;
    fixed_writer_ = resolve(call.locale.given() ? STRING_ELT(call.locale.values, 0)
                                                : R_NilValue,
                            call.currency.given() ? STRING_ELT(call.currency.values, 0)
                                                  : R_NilValue);
  }
}

const tavix::prepared_writer* writer_choice::resolve(SEXP locale, SEXP currency) {
  const tavix::prepared_writer* writer = nullptr;
  if (locale != NA_STRING && currency != NA_STRING) {
    std::shared_ptr<tavix::prepared_notation> notation;
    if (locale == R_NilValue && currency == R_NilValue) {
      notation = tavix::session_notations().get(tavix::notation_key{});
    } else {
      const std::string code = currency == R_NilValue ? std::string() : utf8_text(currency);
      if (currency != R_NilValue) check_currency_code(code);
      notation = prepared_for(locale == R_NilValue ? std::string("en") : utf8_text(locale),
                              code, call_.display);
    }
    held_.push_back(notation->writer(call_.options));
    writer = held_.back().get();
  }
  if (!fixed_) seen_.emplace(std::make_pair(locale, currency), writer);
  return writer;
}

reader_choice::reader_choice(const parse_call& call) : call_(call) {
  if (!call.locale.given() || XLENGTH(call.locale.values) == 1) {
    fixed_ = true;
    fixed_reader_ =
        resolve(call.locale.given() ? STRING_ELT(call.locale.values, 0) : R_NilValue);
  }
}

const tavix::prepared_reader* reader_choice::resolve(SEXP locale) {
  const tavix::prepared_reader* reader = nullptr;
  if (locale != NA_STRING) {
    std::shared_ptr<tavix::prepared_notation> notation;
    std::string narrow;
    if (locale == R_NilValue) {
      notation = tavix::session_notations().get(tavix::notation_key{});
    } else {
      tavix::notation_table& table = tavix::session_notations();
      const std::string& canonical = table.canonical_locale(utf8_text(locale));
      std::unordered_set<std::string>& without = locales_without_currency();
      const bool has_own = without.count(canonical) == 0;
      try {
        notation = table.get({canonical, has_own ? "" : "XXX", tavix::currency_display::symbol});
      } catch (const tavix::refusal& refused) {
        if (refused.kind() != tavix::refusal_kind::no_currency) throw;
        without.insert(canonical);
        notation = table.get({canonical, "XXX", tavix::currency_display::symbol});
      }
      if (call_.compact) {
        narrow = table.get({canonical, notation->about().currency,
                            tavix::currency_display::narrow})
                     ->about()
                     .symbol;
      }
    }
    held_.push_back(
        notation->reader(call_.has_decimal_mark, call_.decimal_mark, call_.compact, narrow,
                         call_.auto_mark));
    reader = held_.back().get();
  }
  if (!fixed_) seen_.emplace(locale, reader);
  return reader;
}

}  // namespace tavix_r
