// The session's prepared notations: one per (canonical locale, currency,
// display), made on first use and kept while among the most recently used.
// Spellings of one locale ("de-DE", "de_DE.UTF-8", "de_DE@x=1") share one
// entry through its canonical id. Owned by the session (session.h). No R
// or ICU headers.
#ifndef TAVIX_PREPARED_NOTATION_TABLE_H
#define TAVIX_PREPARED_NOTATION_TABLE_H

#include <cstddef>
#include <memory>
#include <string>

#include "prepared/bounded_cache.h"
#include "prepared/format_options.h"
#include "prepared/prepared_notation.h"

namespace tavix {

class notation_table {
 public:
  // The prepared notation of `key`, made (asking ICU) when not kept. A
  // caller holds on to it for as long as it uses it: it outlives being
  // dropped from the table.
  std::shared_ptr<const prepared_notation> get(const notation_key& key);

  // The canonical id of a spelling of a locale, remembered. Refuses what is
  // not a locale id.
  std::string canonical_locale(const std::string& spelling);

  // 256 notations hold a few megabytes; a call that names more distinct
  // locales than that still works, holding the ones it uses.
  bounded_cache<notation_key, prepared_notation, notation_key_hash> notations{256};
  bounded_cache<std::string, std::string> spellings{1024};
};

// The session's table.
notation_table& session_notations();

}  // namespace tavix

#endif
