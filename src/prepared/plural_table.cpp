#include "prepared/plural_table.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "icu/plural_data.h"

namespace tavix {

namespace {

// Programs by their rules' text, never dropped: CLDR has a few dozen rule
// sets, whatever the number of locale ids.
std::unordered_map<std::string, std::unique_ptr<plural_rules>>& programs() {
  static std::unordered_map<std::string, std::unique_ptr<plural_rules>> kept;
  return kept;
}

std::unordered_map<std::string, const plural_rules*>& by_locale() {
  static std::unordered_map<std::string, const plural_rules*> kept;
  return kept;
}

constexpr std::size_t locales_capacity = 4096;

}  // namespace

const plural_rules& plural_rules_for(const std::string& canonical_locale) {
  auto& locales = by_locale();
  const auto found = locales.find(canonical_locale);
  if (found != locales.end()) return *found->second;
  std::string text = tavix_icu::plural_rules_text(canonical_locale);
  auto& kept = programs();
  auto program = kept.find(text);
  if (program == kept.end()) {
    // Read before being kept, so a text that is refused is not.
    auto made = std::make_unique<plural_rules>(text);
    program = kept.emplace(std::move(text), std::move(made)).first;
  }
  // Endless ids with keywords must not grow the session: the ids start
  // over, the programs they point to stay.
  if (locales.size() >= locales_capacity) locales.clear();
  locales.emplace(canonical_locale, program->second.get());
  return *program->second;
}

}  // namespace tavix
