/*
 * Hashes the composite keys of the session's caches and runs whole-session work over them. A key's
 * hash starts from the hash of its notation and folds the remaining fields in through mixed().
 * Clearing, rebounding and measuring each hand a visitor to each_cache(), so the list there
 * decides which caches they reach.
 */
#include "prepared/session.h"

namespace tavix {

namespace {

// The result depends on the order of the parts, and a zero part still changes the seed: mixed(0,
// 0) gives the constant, not 0. The arithmetic is unsigned, so overflow wraps.
std::size_t mixed(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

std::size_t hash_of(const std::string& text) { return std::hash<std::string>()(text); }

}  // namespace

// Equal keys must hash equally, so a field may enter here only if the key's == compares it too;
// one left out merely costs collisions.
std::size_t writer_key_hash::operator()(const writer_key& key) const {
  const writer_options& options = key.options;
  const notation_overrides& given = options.given;
  std::size_t seed = notation_key_hash()(key.notation);
  for (const std::size_t part :
       {static_cast<std::size_t>(options.negative), static_cast<std::size_t>(options.digits),
        static_cast<std::size_t>(options.rounding), static_cast<std::size_t>(options.compact),
        static_cast<std::size_t>(options.compact_long),
        static_cast<std::size_t>(options.positive), static_cast<std::size_t>(options.cash),
        static_cast<std::size_t>(options.text), hash_of(options.increment),
        static_cast<std::size_t>(given.has_symbol), hash_of(given.symbol),
        static_cast<std::size_t>(given.symbol_first), static_cast<std::size_t>(given.group_size),
        static_cast<std::size_t>(given.has_decimal_mark), hash_of(given.decimal_mark),
        static_cast<std::size_t>(given.has_group_mark), hash_of(given.group_mark)}) {
    seed = mixed(seed, part);
  }
  return seed;
}

std::size_t reader_key_hash::operator()(const reader_key& key) const {
  std::size_t seed = notation_key_hash()(key.notation);
  for (const std::size_t part :
       {static_cast<std::size_t>(key.has_decimal_mark), hash_of(key.decimal_mark),
        static_cast<std::size_t>(key.compact), hash_of(key.narrow_symbol),
        static_cast<std::size_t>(key.auto_mark)}) {
    seed = mixed(seed, part);
  }
  return seed;
}

// The two flags pack into one number from 0 to 3: accounting with long words gives 1 * 2 + 1 = 3,
// so the four combinations stay distinct.
std::size_t compact_key_hash::operator()(const compact_key& key) const {
  return mixed(notation_key_hash()(key.notation),
               static_cast<std::size_t>(key.accounting) * 2 + key.long_words);
}

namespace {

// Every cache of `kept` by name: the one list clear() and sizes() go
// through.
template <typename Session, typename Visit>
void each_cache(Session& kept, Visit&& visit) {
  // The notation table holds two caches of its own, so they are visited one by one. A cache added
  // to the session needs a line here, or clear(), rebound() and sizes() pass it by.
  visit("notations", kept.notations.notations);
  visit("locale_spellings", kept.notations.spellings);
  visit("writers", kept.writers);
  visit("readers", kept.readers);
  visit("compact_forms", kept.compact_forms);
  visit("name_forms", kept.name_forms);
  visit("plural_programs", kept.plural_programs);
  visit("plurals_by_locale", kept.plurals_by_locale);
  visit("currency_names", kept.currency_names);
  visit("currency_tables", kept.currency_tables);
  visit("plain_currency_table", kept.plain_currency_table);
  visit("locales_without_currency", kept.locales_without_currency);
}

}  // namespace

void session::clear() {
  each_cache(*this, [](const char*, auto& cache) { cache.clear(); });
}

void session::rebound(std::size_t bound) {
  each_cache(*this, [&](const char*, auto& cache) { cache.rebound(bound); });
}

std::vector<cache_size> session::sizes() const {
  std::vector<cache_size> out;
  each_cache(*this, [&](const char* name, const auto& cache) {
    // The name is a string literal from each_cache(), so the pointer kept in the result outlives
    // this call.
    out.push_back({name, cache.size(), cache.bound()});
  });
  return out;
}

session& current_session() {
  // Built on the first call and kept until the process ends; callers share it by reference.
  static session kept;
  return kept;
}

}  // namespace tavix
