// Everything the session keeps from call to call, in one object: each cache
// a bounded_cache with its own bound, so that no sequence of calls grows
// the session without end, clear() empties them all, and sizes() tells
// how full each is. What a cache gives is immutable and shared; a value
// dropped lives on for whoever still holds it. No R or ICU headers.
#ifndef TAVIX_PREPARED_SESSION_H
#define TAVIX_PREPARED_SESSION_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/currency_match.h"
#include "engine/plural_rules.h"
#include "icu/compact_notation.h"
#include "icu/currency_names.h"
#include "icu/name_forms.h"
#include "prepared/bounded_cache.h"
#include "prepared/format_options.h"
#include "prepared/notation_table.h"
#include "prepared/prepared_notation.h"

namespace tavix {

// A prepared notation's writer of one set of options.
struct writer_key {
  notation_key notation;
  writer_options options;
  bool operator==(const writer_key& other) const {
    return notation == other.notation && options == other.options;
  }
};

// A prepared notation's reader of one decimal mark setting.
struct reader_key {
  notation_key notation;
  bool has_decimal_mark = false;
  std::string decimal_mark;
  bool compact = false;
  std::string narrow_symbol;
  bool auto_mark = false;
  bool operator==(const reader_key& other) const {
    return notation == other.notation && has_decimal_mark == other.has_decimal_mark &&
           decimal_mark == other.decimal_mark && compact == other.compact &&
           narrow_symbol == other.narrow_symbol && auto_mark == other.auto_mark;
  }
};

// ICU's compact forms of a (canonical locale, currency code, display).
struct compact_key {
  notation_key notation;
  bool accounting = false;
  bool long_words = false;
  bool operator==(const compact_key& other) const {
    return notation == other.notation && accounting == other.accounting &&
           long_words == other.long_words;
  }
};

struct writer_key_hash {
  std::size_t operator()(const writer_key& key) const;
};
struct reader_key_hash {
  std::size_t operator()(const reader_key& key) const;
};
struct compact_key_hash {
  std::size_t operator()(const compact_key& key) const;
};

// How full one cache is.
struct cache_size {
  const char* name;
  std::size_t size;
  std::size_t bound;
};

class session {
 public:
  session() = default;
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  // The prepared notations and the canonical ids of locale spellings.
  notation_table notations;
  bounded_cache<writer_key, prepared_writer, writer_key_hash> writers{512};
  bounded_cache<reader_key, prepared_reader, reader_key_hash> readers{256};
  bounded_cache<compact_key, tavix_icu::compact_description, compact_key_hash> compact_forms{
      512};
  // By (canonical locale, currency code); the display is always "name".
  bounded_cache<notation_key, tavix_icu::name_forms, notation_key_hash> name_forms{256};
  // Programs by their rules' text: CLDR has a few dozen rule sets, whatever
  // the number of locale ids, which map to them here.
  bounded_cache<std::string, plural_rules> plural_programs{256};
  bounded_cache<std::string, plural_rules> plurals_by_locale{4096};
  bounded_cache<std::string, tavix_icu::currency_names> currency_names{16};
  // By canonical locale; a column names a locale or a few.
  bounded_cache<std::string, currency_table> currency_tables{64};
  // The one table of reading without a locale (key ""), apart, so that
  // the locales' tables never drop it: its making visits every locale.
  bounded_cache<std::string, currency_table> plain_currency_table{1};
  // Locales without a currency of their own ("en_001", "es_419"), found
  // once so that each call does not ask ICU to fail again. A set: the
  // value kept says nothing.
  bounded_cache<std::string, bool> locales_without_currency{1024};

  void clear();
  std::vector<cache_size> sizes() const;
  // Every cache's bound made `bound` (0: each its own), for the tests.
  void rebound(std::size_t bound);
};

// The one session of the process.
session& current_session();

}  // namespace tavix

#endif
