// TEMPORARY until the ICU canonicaliser lands.
#include <string>
namespace tavix_icu {
std::string canonical_locale(const std::string& id) { return id; }
}
