/*
 * Finds the currency an amount's text names by walking outward from its digits, back from the
 * first and forward from the last, and then weighs what the two sides found against each other. A
 * currency_table gives symbols, codes and names a meaning: a settled code, the candidates the text
 * may also be, or both. of_locale builds the table and the other functions adjust it; add_names
 * copies what the symbols mean at that moment, so changes that names should share come before it.
 * A currency_found holds pointers into the table and views of the text, so both must outlive it.
 */
#include "engine/currency_match.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/compact_parse.h"
#include "engine/unicode_text.h"

namespace tavix {

namespace {

// Only the shape is checked, three ASCII capitals, so "ABC" passes whether or not a currency has
// that code.
bool is_code(const std::string& text) {
  return text.size() == 3 && std::all_of(text.begin(), text.end(),
                                         [](char c) { return c >= 'A' && c <= 'Z'; });
}

// The character that ends right before `at`, and where it starts.
char32_t character_before(std::string_view text, std::size_t at, std::size_t& start) {
  start = at;
  if (at == 0) return 0;
  // Steps back over continuation bytes (10xxxxxx) to a lead byte, at most four bytes, the longest
  // UTF-8 sequence.
  do {
    --start;
  } while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 &&
           at - start < 4);
  char32_t code = 0;
  const std::size_t length = decode_utf8(reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size(), start, code);
  // The decoded character must end exactly at `at`. Where it does not, as in malformed UTF-8, the
  // last byte alone counts as one unknown character, so a backward walk still moves on by one
  // byte.
  if (start + length != at) {
    start = at - 1;
    return 0xFFFD;
  }
  return code;
}

char32_t character_at(std::string_view text, std::size_t at, std::size_t& length) {
  char32_t code = 0;
  length = decode_utf8(reinterpret_cast<const unsigned char*>(text.data()), text.size(), at,
                       code);
  return code;
}

// Digits are ruled out first, so that a digit touching a symbol or name does not count as a letter
// running into it.
bool letter(char32_t code) { return digit_value(code) < 0 && is_letter(code); }

// What stands between a currency and the digits without being either.
bool passed_over(char32_t code) {
  // The walks in find_before and find_after end at the first character not accepted here, unless a
  // currency matches there. In "USD (5)" the "(" and the space are passed and "USD" is reached; a
  // letter in between would cut it off.
  return is_amount_space(code) || is_direction_mark(code) || is_dash_minus(code) ||
         code == '-' || code == '+' || code == 0x2010 || code == 0x2011 || code == '(' ||
         code == ')' || code == '[' || code == ']' || code == '.' || code == ',' ||
         code == 0xFF0E || code == 0xFF0C;
}

// `at` must lie inside the text. `length` is set whether or not the character is a digit, so that
// scanning loops can step by it.
bool is_digit_at(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    length = 1;
    return byte >= '0' && byte <= '9';
  }
  return digit_value(character_at(text, at, length)) >= 0;
}

unsigned char ascii_lower(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

// The spaces a name may be written with, any run of them read as one.
bool space_at(std::string_view text, std::size_t at, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte == ' ') {
    length = 1;
    return true;
  }
  // A no-break space, two bytes long. compare() stops at the end of the text, so a sequence cut
  // off there does not match.
  if (byte == 0xC2 && text.compare(at, 2, "\xC2\xA0") == 0) {
    length = 2;
    return true;
  }
  if (byte == 0xE2 && text.compare(at, 3, "\xE2\x80\xAF") == 0) {
    length = 3;
    return true;
  }
  return false;
}

// The next byte of a name as read, `at` moved past it: ASCII upper case as
// lower case, a run of spaces as one ' '.
unsigned char next_folded(std::string_view text, std::size_t& at) {
  // name_key, folded_hash and folded_equal all read through this one step, which keeps stored keys
  // and looked-up texts in agreement. `at` must lie inside the text.
  std::size_t length = 0;
  if (space_at(text, at, length)) {
    do {
      at += length;
    } while (at < text.size() && space_at(text, at, length));
    return ' ';
  }
  return ascii_lower(static_cast<unsigned char>(text[at++]));
}

}  // namespace

// Makes the form a name is stored under: "US  Dollar" with two spaces becomes "us dollar". Letters
// beyond ASCII are not folded, so "É" and "é" stay different.
std::string name_key(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) out.push_back(static_cast<char>(next_folded(text, at)));
  return out;
}

namespace {

bool holds_digit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The symbols, matched exactly, and the names, matched but for ASCII case:
// the same walk over both.
struct symbol_lookup {
  const currency_table& table;
  std::size_t longest() const { return table.longest(); }
  bool may_end_with(unsigned char byte) const { return table.may_end_with(byte); }
  bool may_start_with(unsigned char byte) const { return table.may_start_with(byte); }
  const currency_meaning* find(std::string_view text) const { return table.find(text); }
};

// Offers the same functions over the names of the table, so the templates below serve both kinds
// of text without asking which they search.
struct name_lookup {
  const currency_table& table;
  std::size_t longest() const { return table.longest_name(); }
  bool may_end_with(unsigned char byte) const { return table.name_may_end_with(byte); }
  bool may_start_with(unsigned char byte) const { return table.name_may_start_with(byte); }
  const currency_meaning* find(std::string_view text) const { return table.find_name(text); }
};

// The longest text of `lookup` longer than `shortest` bytes that ends at
// `end`, with no letter before a leading letter.
template <typename Lookup>
const currency_meaning* match_ending_in(const Lookup& lookup, std::string_view text,
                                        std::size_t end, std::size_t shortest,
                                        std::string_view& matched) {
  // The last byte tells cheaply that nothing can end here, before the loop tries up to longest()
  // sizes.
  if (end == 0 || !lookup.may_end_with(static_cast<unsigned char>(text[end - 1]))) {
    return nullptr;
  }
  const std::size_t most = std::min(end, lookup.longest());
  // Sizes run downwards, so the first hit is the longest. `shortest` itself is excluded: after a
  // symbol of 3 bytes, a name needs at least 4.
  for (std::size_t size = most; size > shortest; --size) {
    const std::size_t start = end - size;
    // Starting on a continuation byte would cut a character in two.
    if ((static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) continue;
    if (!lookup.may_start_with(static_cast<unsigned char>(text[start]))) continue;
    const currency_meaning* meaning = lookup.find(text.substr(start, size));
    if (meaning == nullptr) continue;
    std::size_t length = 0;
    std::size_t before_start = 0;
    // "USD" in "AUSD" is refused because "A" runs into it, while "$" in "A$" may match, being no
    // letter. After a refusal shorter texts are still tried: "AUS$" can fall back from "US$" to
    // "$" if the table has both.
    if (letter(character_at(text, start, length)) &&
        letter(character_before(text, start, before_start))) {
      continue;
    }
    matched = text.substr(start, size);
    return meaning;
  }
  return nullptr;
}

// The longest text of `lookup` longer than `shortest` bytes that starts at
// `start`, with no letter after a trailing letter.
template <typename Lookup>
const currency_meaning* match_starting_in(const Lookup& lookup, std::string_view text,
                                          std::size_t start, std::size_t shortest,
                                          std::string_view& matched) {
  if (start >= text.size() || !lookup.may_start_with(static_cast<unsigned char>(text[start]))) {
    return nullptr;
  }
  const std::size_t most = std::min(text.size() - start, lookup.longest());
  for (std::size_t size = most; size > shortest; --size) {
    // A text of the table is whole characters, so it ends where one does:
    // a continuation byte after it stands alone.
    const std::size_t end = start + size;
    // The first byte is the same for every size and was tested above, so only the last one is
    // tested here.
    if (!lookup.may_end_with(static_cast<unsigned char>(text[end - 1]))) continue;
    const currency_meaning* meaning = lookup.find(text.substr(start, size));
    if (meaning == nullptr) continue;
    std::size_t last_start = 0;
    std::size_t length = 0;
    // "kr" is refused at the start of "kroner" because "o" follows it. At the end of the text
    // nothing can run on, so the test is left out.
    if (end < text.size() && letter(character_before(text, end, last_start)) &&
        letter(character_at(text, end, length))) {
      continue;
    }
    matched = text.substr(start, size);
    return meaning;
  }
  return nullptr;
}

// The longest symbol or name that ends at `end`; a symbol where both are
// as long (the table made them mean the same).
const currency_meaning* match_ending(const currency_table& table, std::string_view text,
                                     std::size_t end, std::string_view& matched) {
  // `matched` is written only on a match, so where no longer name turns up it still holds the
  // symbol's text.
  const currency_meaning* found = match_ending_in(symbol_lookup{table}, text, end, 0, matched);
  if (const currency_meaning* name =
          match_ending_in(name_lookup{table}, text, end, found ? matched.size() : 0, matched)) {
    return name;
  }
  return found;
}

const currency_meaning* match_starting(const currency_table& table, std::string_view text,
                                       std::size_t start, std::string_view& matched) {
  const currency_meaning* found =
      match_starting_in(symbol_lookup{table}, text, start, 0, matched);
  if (const currency_meaning* name = match_starting_in(name_lookup{table}, text, start,
                                                       found ? matched.size() : 0, matched)) {
    return name;
  }
  return found;
}

const currency_meaning* find_before(const currency_table& table, std::string_view text,
                                    std::size_t end, std::string_view& matched) {
  while (end > 0) {
    // Matching comes before passing over, because a symbol may itself end in a character that is
    // passed over: with "Rs." in the table, "Rs. 5" matches with its full stop, not as "Rs".
    if (const currency_meaning* found = match_ending(table, text, end, matched)) return found;
    std::size_t start = 0;
    if (!passed_over(character_before(text, end, start))) return nullptr;
    end = start;
  }
  return nullptr;
}

// Past the short word that links a compact word to the currency it counts
// ("503,9 mld di euro", "2 mil de reais", "5 million of dollars"), with the
// spaces around it; `at` where there is none.
std::size_t past_linking_word(std::string_view text, std::size_t at) {
  std::size_t length = 0;
  std::size_t word = at;
  while (word < text.size() && space_at(text, word, length)) word += length;
  // There must be a space before the word, and room for two letters and a byte after them, which
  // keeps `word + 2` inside the text for space_at. "5 mil de" ends too early and gives `at`.
  if (word == at || text.size() - word < 3) return at;
  const std::string_view two = text.substr(word, 2);
  if (two != "di" && two != "de" && two != "of") return at;
  if (!space_at(text, word + 2, length)) return at;
  // The place returned is the space after the word, which the loop in find_after passes over. In
  // "503,9 mld di euro" `at` is 9, `word` is 10 and the result 12.
  return word + 2;
}

const currency_meaning* find_after(const currency_table& table, std::string_view text,
                                   std::size_t start, const compact_reader* compact_words,
                                   std::string_view& matched) {
  // The '/' or ':' of dashes for no cents ("269/-", "945:- kr").
  if (start + 1 < text.size() && (text[start] == '/' || text[start] == ':')) {
    std::size_t length = 0;
    const char32_t next = character_at(text, start + 1, length);
    if (next == '-' || is_dash_minus(next)) ++start;
  }
  // At most one compact word is skipped. Without a reader the flag starts as if one had been, so
  // word_end is not called on null.
  bool word_passed = compact_words == nullptr;
  while (start < text.size()) {
    if (!word_passed) {
      // A compact word is tried before a currency at the same place. In "5 K USD" the space is
      // passed, "K" is skipped where the reader knows it, and "USD" is found after it.
      const std::size_t end = compact_words->word_end(text, start);
      if (end > start) {
        word_passed = true;
        start = past_linking_word(text, end);
        continue;
      }
    }
    if (const currency_meaning* found = match_starting(table, text, start, matched)) {
      return found;
    }
    std::size_t length = 0;
    if (!passed_over(character_at(text, start, length))) return nullptr;
    start += length;
  }
  return nullptr;
}

}  // namespace

bool currency_meaning::can_be(std::string_view currency) const {
  // The binary search needs `candidates` sorted; the functions here that fill or extend it keep
  // that order.
  return code == currency || std::binary_search(candidates.begin(), candidates.end(), currency);
}

namespace {

bool holds_direction_mark(std::string_view text) {
  return text.find("\u200e") != std::string_view::npos ||
         text.find("\u200f") != std::string_view::npos ||
         text.find("\u061c") != std::string_view::npos;
}

bool of_arabic_script(std::string_view text) {
  // U+0600 to U+06FF: lead bytes D8 to DB.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD8 && byte <= 0xDB;
  });
}

// How else a symbol is written: without its direction marks, and one of
// Arabic script without its final full stop ("\u062c.\u0645.\u200f" is
// also "\u062c.\u0645." and "\u062c.\u0645").
std::vector<std::string> written_variants(const std::string& text) {
  std::vector<std::string> out;
  std::string bare = text;
  if (holds_direction_mark(bare)) {
    for (const char* mark : {"\u200e", "\u200f", "\u061c"}) {
      const std::size_t size = std::char_traits<char>::length(mark);
      for (std::size_t at; (at = bare.find(mark)) != std::string::npos;) bare.erase(at, size);
    }
    // A symbol made of nothing but marks leaves an empty string, which is no variant.
    if (!bare.empty()) out.push_back(bare);
  }
  // Tested on `bare`, because a mark at the end would hide the full stop from back().
  if (bare.size() > 1 && bare.back() == '.' && of_arabic_script(bare)) {
    out.push_back(bare.substr(0, bare.size() - 1));
  }
  return out;
}

struct symbol_use {
  // The currencies that write one text, by how they write it. Sets drop repeated codes and keep
  // the rest sorted. `settled` is the code informal use prefers, and it counts only where no
  // listed use names another.
  std::set<std::string> standard, narrow, informal;
  std::string settled;
  void merge(const symbol_use& other) {
    standard.insert(other.standard.begin(), other.standard.end());
    narrow.insert(other.narrow.begin(), other.narrow.end());
    informal.insert(other.informal.begin(), other.informal.end());
    // The first settled code met is kept; a later one does not replace it.
    if (settled.empty()) settled = other.settled;
  }
};

}  // namespace

currency_table currency_table::of_locale(const std::vector<listed_currency>& listed,
                                         const std::vector<informal_use>& informal) {
  std::map<std::string, symbol_use> uses;
  std::set<std::string> old;
  for (const listed_currency& currency : listed) {
    if (!currency.in_use) old.insert(currency.code);
    if (!currency.symbol.empty()) uses[currency.symbol].standard.insert(currency.code);
    if (!currency.narrow.empty()) uses[currency.narrow].narrow.insert(currency.code);
  }
  for (const informal_use& written : informal) {
    symbol_use& use = uses[written.text];
    use.informal.insert(written.candidates.begin(), written.candidates.end());
    if (use.settled.empty()) use.settled = written.settled;
  }
  // Kept apart from `uses`, so that the loop does not go on to make variants of variants. Two
  // symbols with the same variant merge their codes there, while a variant that is already a text
  // of its own keeps its own meaning.
  std::map<std::string, symbol_use> variants;
  for (const auto& [text, use] : uses) {
    for (const std::string& variant : written_variants(text)) {
      if (uses.count(variant) == 0) variants[variant].merge(use);
    }
  }
  uses.insert(variants.begin(), variants.end());
  currency_table table;
  for (auto& entry : uses) {
    // Named, not bound: a lambda below takes `use`, which C++17 allows
    // of a variable only.
    const std::string& text = entry.first;
    symbol_use& use = entry.second;
    // A symbol holding a digit would be cut by the scan to the digits.
    if (holds_digit(text)) continue;
    std::set<std::string> all = use.standard;
    all.insert(use.narrow.begin(), use.narrow.end());
    all.insert(use.informal.begin(), use.informal.end());
    const bool current_one = std::any_of(all.begin(), all.end(),
                                         [&](const std::string& code) { return old.count(code) == 0; });
    // As soon as one code in use shares the text, the old ones drop out. A text that only old
    // currencies write keeps them, so that it still has a meaning.
    if (current_one) {
      for (std::set<std::string>* codes : {&use.standard, &all}) {
        for (auto at = codes->begin(); at != codes->end();) {
          at = old.count(*at) != 0 ? codes->erase(at) : std::next(at);
        }
      }
    }
    currency_meaning meaning;
    // A single standard use wins even where others share the text: standard {USD} with narrow
    // {CAD, USD} gives code USD and candidates CAD and USD. Next comes the settled code, if no
    // listed use disagrees, then a lone code. Otherwise no code is set and the candidates alone
    // remain.
    if (use.standard.size() == 1) {
      meaning.code = *use.standard.begin();
    } else if (!use.settled.empty() &&
               std::all_of(use.narrow.begin(), use.narrow.end(),
                           [&](const std::string& code) { return code == use.settled; }) &&
               std::all_of(use.standard.begin(), use.standard.end(),
                           [&](const std::string& code) { return code == use.settled; })) {
      meaning.code = use.settled;
    } else if (all.size() == 1) {
      meaning.code = *all.begin();
    }
    meaning.candidates.assign(all.begin(), all.end());
    table.set(text, std::move(meaning));
  }
  // Codes go in last, so they replace a symbol spelt the same. They get no candidates: a code can
  // be only its own currency.
  for (const listed_currency& currency : listed) {
    if (is_code(currency.code)) table.set(currency.code, currency_meaning{currency.code, {}});
  }
  return table;
}

void currency_table::leave_unsettled(std::string_view text) {
  const auto found = meanings_.find(text);
  // A currency code keeps its meaning, whatever the caller asks.
  if (found == meanings_.end() || is_code(found->first)) return;
  currency_meaning& meaning = found->second;
  // With no candidates, clearing the code would leave a text that can be no currency, so the code
  // becomes its one candidate.
  if (meaning.candidates.empty() && !meaning.code.empty()) meaning.candidates.push_back(meaning.code);
  meaning.code.clear();
}

void currency_table::add_elsewhere(const std::vector<listed_currency>& elsewhere) {
  for (const listed_currency& currency : elsewhere) {
    if (!currency.in_use) continue;
    for (const std::string* text : {&currency.symbol, &currency.narrow}) {
      const auto found = meanings_.find(*text);
      // Only texts the table already has and has settled are widened. The code stays and just the
      // candidates grow, which lets decide_found give way to a currency named on the other side.
      // Empty texts are not found, since set() takes none.
      if (found == meanings_.end() || found->second.ambiguous() || is_code(found->first)) continue;
      std::vector<std::string>& candidates = found->second.candidates;
      // Inserting at the lower bound keeps the list sorted and free of repeats, as can_be needs.
      const auto at = std::lower_bound(candidates.begin(), candidates.end(), currency.code);
      if (at == candidates.end() || *at != currency.code) candidates.insert(at, currency.code);
    }
  }
}

void currency_table::add_names(const std::vector<std::pair<std::string, std::string>>& named) {
  // Codes are gathered by folded key first, so that a name two currencies share becomes one entry
  // with both codes.
  std::map<std::string, std::set<std::string>> uses;
  for (const auto& [text, code] : named) {
    if (text.empty() || holds_digit(text)) continue;
    std::string upper(text);
    for (char& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    }
    // ICU names a currency it has no name for by its code, which is no
    // word ("all" is not ALL); another currency's code stays that one's.
    if (text == code) continue;
    if (is_code(upper) && upper != code && meanings_.count(upper) != 0) continue;
    uses[name_key(text)].insert(code);
  }
  // The symbols each folded text is, so that a name that is also a symbol
  // means what both can.
  std::map<std::string, std::vector<currency_meaning*>> symbols;
  // These pointers stay good through the function because it adds nothing to `meanings_`. One key
  // can have several symbols, such as "Kr" and "kr".
  for (auto& [text, meaning] : meanings_) {
    if (!is_code(text)) symbols[name_key(text)].push_back(&meaning);
  }
  for (auto& [key, codes] : uses) {
    const auto same = symbols.find(key);
    // `codes` tells whether one currency is settled, `written` what the text may be at all. A
    // symbol with a code adds only that code to the first, but its candidates to both the second
    // and so the final list.
    std::set<std::string> written = codes;
    if (same != symbols.end()) {
      for (const currency_meaning* symbol : same->second) {
        if (symbol->ambiguous()) {
          codes.insert(symbol->candidates.begin(), symbol->candidates.end());
        } else {
          codes.insert(symbol->code);
        }
        written.insert(symbol->candidates.begin(), symbol->candidates.end());
      }
    }
    written.insert(codes.begin(), codes.end());
    currency_meaning meaning;
    // A name for CAD whose key is also a symbol settled as USD has two codes, so none is set and
    // both become candidates.
    if (codes.size() == 1) meaning.code = *codes.begin();
    meaning.candidates.assign(written.begin(), written.end());
    if (same != symbols.end()) {
      // The symbols take the same meaning as the name, on which match_ending relies when it
      // prefers a symbol of equal length. This must come before `meaning` is moved from below.
      // Later changes to a symbol do not reach the copy in `names_`.
      for (currency_meaning* symbol : same->second) *symbol = meaning;
    }
    const auto placed = names_.insert_or_assign(key, std::move(meaning)).first;
    // The index holds a view of the key stored in `names_` and a pointer to its value, so the
    // entry must stay in place while the index is used.
    name_index_[std::string_view(placed->first)] = &placed->second;
    longest_name_ = std::max(longest_name_, key.size());
    // Keys are folded, but the quick tests see the bytes of the text as written, so a small letter
    // marks its capital too: "euro" marks both 'e' and 'E' as starts.
    const auto mark = [](bool* bytes, unsigned char byte) {
      bytes[byte] = true;
      if (byte >= 'a' && byte <= 'z') bytes[byte - ('a' - 'A')] = true;
    };
    mark(name_starts_, static_cast<unsigned char>(key.front()));
    mark(name_ends_, static_cast<unsigned char>(key.back()));
  }
}

std::size_t currency_table::folded_hash::operator()(std::string_view text) const noexcept {
  // Texts that folded_equal calls equal must hash alike, so the hash runs over folded bytes:
  // "EURO" and "euro" give the same value. A change of folding has to reach both functions.
  std::uint64_t hash = 1469598103934665603ULL;
  for (std::size_t at = 0; at < text.size();) {
    hash ^= next_folded(text, at);
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash);
}

bool currency_table::folded_equal::operator()(std::string_view a,
                                              std::string_view b) const noexcept {
  std::size_t at_a = 0;
  std::size_t at_b = 0;
  // The two positions move separately, because equal texts may differ in length: a no-break space
  // takes two bytes, a plain one takes one.
  while (at_a < a.size() && at_b < b.size()) {
    if (next_folded(a, at_a) != next_folded(b, at_b)) return false;
  }
  // Both must be used up, or "euro" would equal "euros".
  return at_a == a.size() && at_b == b.size();
}

// Adds a text or replaces its meaning. An empty text is ignored, since front() and back() need a
// byte. The longest size and the byte marks only ever widen, so they still hold after a
// replacement.
void currency_table::set(const std::string& text, currency_meaning meaning) {
  if (text.empty()) return;
  const auto placed = meanings_.insert_or_assign(text, std::move(meaning)).first;
  index_[std::string_view(placed->first)] = &placed->second;
  longest_ = std::max(longest_, text.size());
  ends_[static_cast<unsigned char>(text.back())] = true;
  starts_[static_cast<unsigned char>(text.front())] = true;
}

bool currency_found::can_be(std::string_view currency) const {
  switch (outcome) {
    case currency_outcome::none:
      // Where no currency was found, nothing rules one out.
      return true;
    case currency_outcome::one:
    case currency_outcome::ambiguous:
      // Each side that found something has to allow the currency; an absent side has no say.
      return (before == nullptr || before->can_be(currency)) &&
             (after == nullptr || after->can_be(currency));
    case currency_outcome::conflicting:
      break;
  }
  return false;
}

std::vector<std::string> currency_found::candidates() const {
  std::vector<std::string> out;
  if (outcome != currency_outcome::ambiguous) return out;
  // An ambiguous outcome needs at least one ambiguous side, so where `before` is not that side,
  // `after` is. The filter then keeps what both allow: {AUD, CAD, USD} against {CAD, USD} gives
  // CAD and USD.
  const currency_meaning* listing = before != nullptr && before->ambiguous() ? before : after;
  for (const std::string& code : listing->candidates) {
    if (can_be(code)) out.push_back(code);
  }
  return out;
}

void digit_span(std::string_view text, std::size_t& first, std::size_t& last) {
  // Without a digit both stay at the end of the text, which find_currency_around relies on.
  first = last = text.size();
  std::size_t length = 1;
  for (std::size_t at = 0; at < text.size(); at += length) {
    if (is_digit_at(text, at, length)) {
      first = at;
      last = at + length;
      break;
    }
  }
  // Goes on to the end of the text, so the span reaches over separators and anything else between
  // digits: "$1,234.50 USD" gives 1 and 9.
  for (std::size_t at = last; at < text.size(); at += length) {
    if (is_digit_at(text, at, length)) last = at + length;
  }
}

bool digit_starts_at(std::string_view text, std::size_t at) {
  std::size_t length = 1;
  return at < text.size() && is_digit_at(text, at, length);
}

bool digit_ends_at(std::string_view text, std::size_t end) {
  if (end == 0 || end > text.size()) return false;
  if (static_cast<unsigned char>(text[end - 1]) < 0x80) {
    return text[end - 1] >= '0' && text[end - 1] <= '9';
  }
  // The lead byte of the character before `end`: at most three back.
  std::size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
    --start;
  }
  std::size_t length = 1;
  // The character must also end exactly at `end`, so a place in the middle of a multi-byte digit
  // gives false.
  return is_digit_at(text, start, length) && start + length == end;
}

currency_found find_currency(const currency_table& table, std::string_view text,
                             const compact_reader* compact_words) {
  std::size_t first = 0;
  std::size_t last = 0;
  digit_span(text, first, last);
  return find_currency_around(table, text, first, last, compact_words);
}

const currency_meaning* find_before_digits(const currency_table& table, std::string_view text,
                                           std::size_t first, std::string_view& matched) {
  return find_before(table, text, first, matched);
}

const currency_meaning* find_after_digits(const currency_table& table, std::string_view text,
                                          std::size_t last,
                                          const compact_reader* compact_words,
                                          std::string_view& matched) {
  if (last >= text.size()) return nullptr;
  return find_after(table, text, last, compact_words, matched);
}

currency_found find_currency_around(const currency_table& table, std::string_view text,
                                    std::size_t first, std::size_t last,
                                    const compact_reader* compact_words) {
  currency_found out;
  // In a text without digits `first` is its end, so "USD" alone is found as the currency before,
  // and the side after is not searched.
  out.before = find_before(table, text, first, out.before_text);
  if (first < text.size()) {
    out.after = find_after(table, text, last, compact_words, out.after_text);
  }
  decide_found(out);
  return out;
}

// Works from `before` and `after` alone and resets the outcome and code first, so it can be run
// again when either pointer has changed.
void decide_found(currency_found& out) {
  out.outcome = currency_outcome::none;
  out.code = std::string_view();
  const currency_meaning* before = out.before;
  const currency_meaning* after = out.after;
  if (before == nullptr && after == nullptr) return;
  if (before == nullptr || after == nullptr) {
    const currency_meaning* only = before != nullptr ? before : after;
    out.outcome = only->ambiguous() ? currency_outcome::ambiguous : currency_outcome::one;
    out.code = only->code;
    return;
  }
  if (!before->ambiguous() && !after->ambiguous()) {
    // The side that can be only its own currency names it.
    const bool to_after = before->can_be(after->code);
    const bool to_before = after->can_be(before->code);
    // Say "$" is settled as USD but may be CAD: in "$5 CAD" `to_after` is true and `to_before`
    // false, so CAD wins. Where both or neither hold, two different codes conflict.
    if (to_after != to_before) {
      out.outcome = currency_outcome::one;
      out.code = to_before ? before->code : after->code;
    } else if (before->code == after->code) {
      out.outcome = currency_outcome::one;
      out.code = before->code;
    } else {
      out.outcome = currency_outcome::conflicting;
    }
    return;
  }
  if (!before->ambiguous() || !after->ambiguous()) {
    const currency_meaning* named = before->ambiguous() ? after : before;
    const currency_meaning* other = named == before ? after : before;
    out.code = named->code;
    // With "kr" as any of DKK, NOK and SEK, "kr 5 NOK" is NOK, while "kr 5 USD" conflicts and its
    // code is cleared below.
    out.outcome = other->can_be(named->code) ? currency_outcome::one
                                             : currency_outcome::conflicting;
    if (out.outcome == currency_outcome::conflicting) out.code = std::string_view();
    return;
  }
  // Both ambiguous: what both can be.
  std::string_view common;
  std::size_t shared = 0;
  // A single shared code settles it: {CAD, USD} against {AUD, CAD} gives CAD. `common` is a view
  // into the table's own string.
  for (const std::string& code : before->candidates) {
    if (after->can_be(code)) {
      ++shared;
      common = code;
    }
  }
  if (shared == 0) {
    out.outcome = currency_outcome::conflicting;
  } else if (shared == 1) {
    out.outcome = currency_outcome::one;
    out.code = common;
  } else {
    // The code stays empty here; currency_found::candidates() lists the shared ones.
    out.outcome = currency_outcome::ambiguous;
  }
}

}  // namespace tavix
