/*
 * Holds up to a fixed number of prepared notations, dropping the least recently used. A list owns
 * them with the latest at the front, and a hash index leads from each key to its list node, so the
 * two must change together. Callers first turn a spelling into its canonical id and build the key
 * from that.
 */
#include "prepared/notation_table.h"

#include "icu/locale_id.h"
#include "icu/locale_notation.h"

namespace tavix {

std::shared_ptr<prepared_notation> notation_table::get(const notation_key& key) {
  const auto found = index_.find(key);
  if (found != index_.end()) {
    if (found->second != order_.begin()) {
      // Splicing relinks the node without copying it, so the iterator in the index stays valid.
      order_.splice(order_.begin(), order_, found->second);
    }
    return order_.front();
  }
  // Made before anything is dropped: if ICU refuses, the table is unchanged.
  std::shared_ptr<prepared_notation> made =
      key.locale.empty()
          ? std::make_shared<prepared_notation>(key)
          : std::make_shared<prepared_notation>(
                key, tavix_icu::describe_currency(key.locale, key.currency, key.display));
  if (order_.size() >= capacity_) {
    index_.erase(order_.back()->key());
    order_.pop_back();
  }
  order_.push_front(made);
  index_.emplace(key, order_.begin());
  return made;
}

const std::string& notation_table::canonical_locale(const std::string& spelling) {
  const auto found = spellings_.find(spelling);
  if (found != spellings_.end()) return found->second;
  std::string canonical = tavix_icu::canonical_locale(spelling);
  // Endless spellings of one locale must not grow the session: start over.
  if (spellings_.size() >= spellings_capacity) spellings_.clear();
  // The reference lasts until the spellings are next cleared.
  return spellings_.emplace(spelling, std::move(canonical)).first->second;
}

void notation_table::clear() {
  index_.clear();
  order_.clear();
  spellings_.clear();
}

notation_table& session_notations() {
  static notation_table table(256);
  return table;
}

}  // namespace tavix
