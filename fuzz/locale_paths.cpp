// Arbitrary locale ids through everything that takes one, as the R
// functions hand them over: the canonical id, the prepared notations of
// format_currency(), parse_currency() and currency_notation() (plain,
// compact short and long, currency names), currency_names(), the currency
// table of a reading and the plural rules. An id is refused as a locale, or
// a locale it is and ICU answers for it: ICU failing, or aborting, on an id
// that was taken is a fault.
//
// Input: the first byte picks what is asked (bit 0 a currency given, bit 1
// compact forms, bit 2 names, bit 3 the reader); the rest is the id.
#include <string>
#include <string_view>

#include "engine/refusal.h"
#include "icu/currency_names.h"
#include "icu/locale_id.h"
#include "icu/plural_data.h"
#include "paths.h"
#include "prepared/currency_tables.h"
#include "prepared/notation_table.h"
#include "prepared/plural_table.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

// What a call may refuse an id for: not a locale, no currency of its own,
// or, where the id names its currency ("de_DE@currency=EUP"), a code ICU
// does not know.
bool callers_mistake(tavix::refusal_kind kind, const std::string& id) {
  return kind == tavix::refusal_kind::locale || kind == tavix::refusal_kind::no_currency ||
         (kind == tavix::refusal_kind::currency && id.find('@') != std::string::npos);
}

template <typename Call>
void ask(const char* what, const std::string& id, Call&& call) {
  try {
    call();
  } catch (const tavix::refusal& refused) {
    if (!callers_mistake(refused.kind(), id)) {
      violation("a locale id is refused as other than a locale",
                std::string(what) + " of \"" + escaped(id) + "\": " + refused.what());
    }
  }
}

}  // namespace

void locale_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const unsigned asked = data[0];
  const std::string id(as_text(data + 1, size - 1));
  tavix::notation_table& table = tavix::session_notations();
  std::string canonical;
  ask("the canonical id", id, [&] { canonical = table.canonical_locale(id); });
  // Refused ids are also refused by ICU's own reference formatters'
  // functions, which make the id canonical the same way.
  ask("the plural rules' text", id, [&] { tavix_icu::plural_rules_text(id); });
  if (canonical.empty()) return;
  // Each path makes the id canonical again (the plural rules, ICU's
  // reference formatters): the canonical id must be taken as itself.
  std::string again;
  try {
    again = tavix_icu::canonical_locale(canonical);
  } catch (const tavix::refusal& refused) {
    again = refused.what();
  }
  if (again != canonical) {
    violation("a canonical id is not its own canonical id",
              escaped(id) + " -> " + canonical + " -> " + again);
  }
  const std::string currency = (asked & 1) != 0 ? "EUR" : "";
  const auto display =
      (asked & 4) != 0 ? tavix::currency_display::name : tavix::currency_display::symbol;
  ask("the notation", id, [&] {
    const std::shared_ptr<const tavix::prepared_notation> notation =
        table.get({canonical, currency, display});
    tavix::writer_options options;
    options.compact = (asked & 2) != 0;
    options.compact_long = (asked & 16) != 0;
    notation->writer(options);
    if ((asked & 8) != 0) {
      const std::string narrow =
          table.get({canonical, notation->about().currency, tavix::currency_display::narrow})
              ->about()
              .symbol;
      notation->reader(false, "", options.compact, narrow, (asked & 32) != 0);
    }
  });
  ask("the currency names", id, [&] { tavix::currency_names_of(canonical); });
  ask("the currency table", id, [&] { tavix::locale_currency_table(canonical); });
  ask("the plural rules", id, [&] { tavix::plural_rules_for(canonical); });
}

}  // namespace tavix_fuzz
