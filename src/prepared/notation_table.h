// The session's prepared notations: one per (canonical locale, currency,
// display), made on first use and kept while among the most recently used.
// Spellings of one locale ("de-DE", "de_DE.UTF-8", "de_DE@x=1") share one
// entry through its canonical id. No R or ICU headers.
#ifndef TAVIX_PREPARED_NOTATION_TABLE_H
#define TAVIX_PREPARED_NOTATION_TABLE_H

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "prepared/format_options.h"
#include "prepared/prepared_notation.h"

namespace tavix {

class notation_table {
 public:
  explicit notation_table(std::size_t capacity) : capacity_(capacity) {}

  // The prepared notation of `key`, made (asking ICU) when not kept. A
  // caller holds on to it for as long as it uses it: it outlives being
  // dropped from the table.
  std::shared_ptr<prepared_notation> get(const notation_key& key);

  // The canonical id of a spelling of a locale, remembered. Refuses what is
  // not a locale id.
  const std::string& canonical_locale(const std::string& spelling);

  std::size_t size() const { return order_.size(); }
  std::size_t capacity() const { return capacity_; }
  void clear();

 private:
  static constexpr std::size_t spellings_capacity = 1024;

  std::size_t capacity_;
  // Most recently used first.
  std::list<std::shared_ptr<prepared_notation>> order_;
  std::unordered_map<notation_key, std::list<std::shared_ptr<prepared_notation>>::iterator,
                     notation_key_hash>
      index_;
  std::unordered_map<std::string, std::string> spellings_;
};

// The one table of the session. 256 notations hold a few megabytes; a
// call that names more distinct locales than that still works, holding the
// ones it uses.
notation_table& session_notations();

}  // namespace tavix

#endif
