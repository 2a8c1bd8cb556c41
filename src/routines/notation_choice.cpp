#include "routines/notation_choice.h"

#include <algorithm>

#include "engine/refusal.h"
#include "icu/currency_symbols.h"
#include "prepared/currency_tables.h"
#include "prepared/session.h"

namespace tavix_r {

namespace {

void check_currency_code(const std::string& currency) {
  if (currency.empty()) {
    throw tavix::refusal(tavix::refusal_kind::currency,
                         "`currency` must be an ISO 4217 code such as \"EUR\", not \"\".");
  }
}

}  // namespace

std::shared_ptr<const tavix::prepared_notation> prepared_for(
    const std::string& locale, const std::string& currency, tavix::currency_display display) {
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
    std::shared_ptr<const tavix::prepared_notation> notation;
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
    fixed_entry_ =
        resolve(call.locale.given() ? STRING_ELT(call.locale.values, 0) : R_NilValue);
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

reader_choice::entry* reader_choice::resolve(SEXP locale) {
  entries_.push_back(std::make_unique<entry>());
  entry* made = entries_.back().get();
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
    held_.push_back(
        notation->reader(call_.has_decimal_mark, call_.decimal_mark, call_.compact, narrow,
                         call_.auto_mark));
    made->reader = held_.back().get();
  }
  if (!fixed_) seen_.emplace(locale, made);
  return made;
}

const tavix::currency_table& reader_choice::currency_table_of(entry& chosen) {
  if (!chosen.table) {
    chosen.table = chosen.notation ? tavix::locale_currency_table(chosen.canonical)
                                   : tavix::plain_currency_table();
  }
  return *chosen.table;
}

const tavix::prepared_reader* reader_choice::reader_for(entry& chosen,
                                                        std::string_view currency) {
  if (!chosen.notation || call_.has_decimal_mark || currency.empty()) return chosen.reader;
  const tavix_icu::currency_description& own = chosen.notation->about();
  if (currency == own.currency) return chosen.reader;
  const std::string code(currency);
  const auto found = chosen.by_currency.find(code);
  if (found != chosen.by_currency.end()) return found->second;
  tavix::notation_table& table = tavix::session_notations();
  const std::shared_ptr<const tavix::prepared_notation> notation =
      table.get({chosen.canonical, code, tavix::currency_display::symbol});
  const tavix::prepared_reader* reader = chosen.reader;
  const tavix_icu::currency_description& other = notation->about();
  if (other.decimal_mark != own.decimal_mark || other.minus_sign != own.minus_sign) {
    const std::string narrow =
        call_.compact ? narrow_symbol(table, chosen.canonical, code) : std::string();
    held_.push_back(notation->reader(false, call_.decimal_mark, call_.compact, narrow,
                                     call_.auto_mark));
    reader = held_.back().get();
  }
  chosen.by_currency.emplace(code, reader);
  return reader;
}

bool reader_choice::may_read_other_marks(entry& chosen) {
  if (chosen.other_marks >= 0) return chosen.other_marks != 0;
  bool other = false;
  if (chosen.notation && !call_.has_decimal_mark) {
    const std::vector<std::string>& own_marks = tavix_icu::currencies_with_own_marks();
    const std::string& own = chosen.notation->about().currency;
    // The locale's own currency with marks of its own (CVE in kea): any
    // other currency may read otherwise.
    other = std::find(own_marks.begin(), own_marks.end(), own) != own_marks.end();
    for (std::size_t k = 0; !other && k < own_marks.size(); ++k) {
      other = reader_for(chosen, own_marks[k]) != chosen.reader;
    }
  }
  chosen.other_marks = other ? 1 : 0;
  return other;
}

}  // namespace tavix_r
