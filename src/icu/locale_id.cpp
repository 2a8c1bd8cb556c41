// Locale ids are checked here before ICU sees them: ICU's own parser takes
// almost any text and makes a locale of some prefix of it ("de_DE€" becomes
// "de" with a variant), so a typing error would quietly give another
// locale's notation.
#include "icu/locale_id.h"

#include <unicode/locid.h>
#include <unicode/localpointer.h>
#include <unicode/uloc.h>
#include <unicode/ures.h>
#include <unicode/utypes.h>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/refusal.h"
#include "engine/shown_text.h"

namespace tavix_icu {

namespace {

[[noreturn]] void refuse_invalid(const std::string& id) {
  throw tavix::refusal(tavix::refusal_kind::locale,
                       "`locale` must be a valid locale id, not " + tavix::shown_text(id) + ".");
}

[[noreturn]] void refuse_no_data(const std::string& id) {
  throw tavix::refusal(tavix::refusal_kind::locale,
                       "`locale` must be a locale that ICU has data for, not " +
                           tavix::shown_text(id) + ".");
}

// ICU copies a locale's name into buffers of ULOC_FULLNAME_CAPACITY bytes
// without checking its length in places (its plural rules' lookup of a
// parent locale), and its keywords into ULOC_KEYWORD_AND_VALUES_CAPACITY:
// a longer id is refused before ICU sees it, and again once ICU has made it
// canonical, which may lengthen it. Room is left for the script and region
// that likely subtags add ("_Latn_US" and a separator).
constexpr std::size_t likely_subtags_room = 9;
constexpr std::size_t longest_id = ULOC_FULLNAME_CAPACITY - 1 - likely_subtags_room;
constexpr std::size_t longest_keywords = ULOC_KEYWORD_AND_VALUES_CAPACITY - 1;

[[noreturn]] void refuse_long(std::string_view id) {
  throw tavix::refusal(tavix::refusal_kind::locale,
                       "`locale` must be a locale id of at most " + std::to_string(longest_id) +
                           " characters, not " + tavix::shown_text(id) + " (" +
                           std::to_string(id.size()) + " bytes).");
}

bool fits_icu(std::string_view name) {
  const std::size_t at_sign = name.find('@');
  return name.size() <= longest_id &&
         (at_sign == std::string_view::npos || name.size() - at_sign - 1 <= longest_keywords);
}

bool is_letter(char byte) { return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z'); }
bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }
bool is_alphanumeric(char byte) { return is_letter(byte) || is_digit(byte); }

template <typename Test>
bool all_of(std::string_view text, Test test) {
  for (const char byte : text) {
    if (!test(byte)) return false;
  }
  return true;
}

// The subtags of BCP 47; ICU's ids use the same, except for longer
// variants ("TRADITIONAL") and "root".
bool is_language(std::string_view text) {
  return text.size() >= 2 && text.size() <= 8 && all_of(text, is_letter);
}
bool is_script(std::string_view text) { return text.size() == 4 && all_of(text, is_letter); }
bool is_region(std::string_view text) {
  return (text.size() == 2 && all_of(text, is_letter)) ||
         (text.size() == 3 && all_of(text, is_digit));
}
bool is_variant(std::string_view text) {
  return all_of(text, is_alphanumeric) &&
         (text.size() >= 5 || (text.size() == 4 && is_digit(text[0])));
}

std::vector<std::string_view> subtags(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || text[at] == '_' || text[at] == '-') {
      parts.push_back(text.substr(from, at - from));
      from = at + 1;
    }
  }
  return parts;
}

// Language, then script, region and variants, each optional. ICU's form
// leaves the region empty before a variant: "es__TRADITIONAL".
bool is_base_name(std::string_view text) {
  const std::vector<std::string_view> parts = subtags(text);
  if (!is_language(parts[0])) return false;
  std::size_t at = 1;
  if (at < parts.size() && is_script(parts[at])) ++at;
  if (at < parts.size() && (is_region(parts[at]) || (parts[at].empty() && at + 1 < parts.size()))) {
    ++at;
  }
  for (; at < parts.size(); ++at) {
    if (!is_variant(parts[at])) return false;
  }
  return true;
}

bool is_keyword_value_byte(char byte) {
  return is_alphanumeric(byte) || byte == '-' || byte == '_' || byte == '/' || byte == '+';
}

// key=value;key=value
bool is_keyword_list(std::string_view text) {
  std::size_t from = 0;
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != ';') continue;
    const std::string_view item = text.substr(from, at - from);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view key = item.substr(0, equals);
    const std::string_view value = item.substr(equals + 1);
    if (key.empty() || value.empty() || !all_of(key, is_alphanumeric) ||
        !all_of(value, is_keyword_value_byte)) {
      return false;
    }
    from = at + 1;
  }
  return true;
}

bool is_codeset(std::string_view text) {
  return !text.empty() &&
         all_of(text, [](char byte) { return is_alphanumeric(byte) || byte == '-' || byte == '_'; });
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& byte : out) {
    if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte - 'A' + 'a');
  }
  return out;
}

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& byte : out) {
    if (byte >= 'a' && byte <= 'z') byte = static_cast<char>(byte - 'a' + 'A');
  }
  return out;
}

// A POSIX modifier in ICU's terms: the euro as the currency, a script by
// its name, anything else a variant (as ICU reads the system's locale).
// Empty when the modifier cannot be one.
std::string with_modifier(std::string_view base, std::string_view modifier) {
  if (modifier.empty() || !all_of(modifier, is_alphanumeric)) return std::string();
  const std::string name = lower(modifier);
  if (name == "euro") return std::string(base) + "@currency=EUR";
  const char* script = name == "latin"        ? "Latn"
                       : name == "cyrillic"   ? "Cyrl"
                       : name == "devanagari" ? "Deva"
                                              : nullptr;
  const std::vector<std::string_view> parts = subtags(base);
  if (script != nullptr) {
    if (parts.size() > 1 && is_script(parts[1])) return std::string();
    std::string out(parts[0]);
    out += '_';
    out += script;
    if (parts.size() > 1) {
      out += '_';
      out += base.substr(parts[0].size() + 1);
    }
    return out;
  }
  // A variant as ICU's ids have them, so that the canonical id reads back.
  if (!is_variant(modifier)) return std::string();
  return std::string(base) + (parts.size() > 1 ? "_" : "__") + upper(modifier);
}

// The languages of the locales ICU lists. A name ICU accepts through an alias
// is checked against the data tree instead.
const std::unordered_set<std::string>& listed_languages() {
  static const std::unordered_set<std::string> languages = [] {
    std::unordered_set<std::string> found;
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t index = 0; index < count; ++index) {
      found.insert(locales[index].getLanguage());
    }
    return found;
  }();
  return languages;
}

bool has_language_data(const char* language) {
  if (*language == '\0') return false;  // root, und, a bare private use tag
  if (listed_languages().count(language) != 0) return true;
  // No fallback here: the bundle of the language itself, or an alias of it,
  // must exist. ICU's ordinary lookup would quietly answer with root.
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUResourceBundlePointer bundle(ures_openDirect(nullptr, language, &status));
  return U_SUCCESS(status);
}

// In the order ICU writes keywords.
const char* const money_keywords[] = {"cf", "currency", "numbers", "rg"};

// The id in ICU's form, before canonicalization; empty if it is not a
// locale id.
std::string icu_name(const std::string& id) {
  if (id.empty()) return std::string();
  for (const char byte : id) {
    if (byte < '!' || byte > '~') return std::string();  // controls, space, NUL, non-ASCII
  }
  const std::string_view whole(id);
  const std::size_t at_sign = whole.find('@');
  std::string_view base = whole.substr(0, at_sign);
  const std::string_view tail =
      at_sign == std::string_view::npos ? std::string_view() : whole.substr(at_sign + 1);
  const bool has_tail = at_sign != std::string_view::npos;
  // "@euro" and "@latin" are POSIX modifiers; ICU's keywords have '='.
  const bool modifier = has_tail && tail.find('=') == std::string_view::npos;
  const std::size_t dot = base.find('.');
  if (dot != std::string_view::npos) {
    if (!is_codeset(base.substr(dot + 1))) return std::string();
    base = base.substr(0, dot);
  }
  const bool posix = modifier || dot != std::string_view::npos;

  std::string name;
  if (base == "C" || base == "POSIX") {
    if (modifier) return std::string();
    name = "en_US_POSIX";
  } else if (!posix && !has_tail && base.find('-') != std::string_view::npos &&
             base.find('_') == std::string_view::npos) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale tag = icu::Locale::forLanguageTag(base, status);
    if (U_FAILURE(status) || tag.isBogus()) return std::string();
    return tag.getName();
  } else {
    if (!is_base_name(base)) return std::string();
    name = modifier ? with_modifier(base, tail) : std::string(base);
    if (name.empty()) return name;
  }
  if (has_tail && !modifier) {
    if (!is_keyword_list(tail)) return std::string();
    name += '@';
    name.append(tail.data(), tail.size());
  }
  return name;
}

}  // namespace

void check_fits_icu(std::string_view name) {
  if (!fits_icu(name)) refuse_long(name);
}

std::string canonical_locale(const std::string& id) {
  if (id.size() > longest_id) refuse_long(id);
  const std::string name = icu_name(id);
  if (name.empty()) refuse_invalid(id);
  check_fits_icu(name);
  const icu::Locale canonical = icu::Locale::createCanonical(name.c_str());
  if (canonical.isBogus()) refuse_invalid(id);
  check_fits_icu(canonical.getName());
  if (!has_language_data(canonical.getLanguage())) refuse_no_data(id);
  const char* full = canonical.getName();
  if (std::string_view(full).find('@') == std::string_view::npos) return full;

  icu::Locale kept(canonical.getBaseName());
  for (const char* keyword : money_keywords) {
    UErrorCode status = U_ZERO_ERROR;
    const std::string value = canonical.getKeywordValue<std::string>(keyword, status);
    if (U_SUCCESS(status) && !value.empty()) kept.setKeywordValue(keyword, value.c_str(), status);
    if (U_FAILURE(status) || kept.isBogus()) refuse_invalid(id);
  }
  check_fits_icu(kept.getName());
  return kept.getName();
}

}  // namespace tavix_icu
