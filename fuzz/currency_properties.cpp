// The properties of find_currency(): what a text names, found by the
// engine in its table, is what a plain reference finds, which decides
// the meanings of the symbols on its own from the same listed currencies
// and tries every text of the table at every place, character by
// character. Strings come from a grammar of symbols, codes, words, signs
// and digits, so that the fuzzer reaches the symbols the rules are about.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/compact_parse.h"
#include "engine/currency_match.h"
#include "engine/unicode_text.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

// Each row is read as a code, its standard symbol and its narrow one. table() hands the list to
// the engine and reference_meanings() works from it directly, so a new row reaches both sides at
// once. The rows are chosen to collide: "$" is standard for USD and narrow for CAD and AUD, "kr"
// is standard for both SEK and NOK, and USS has another currency's code, "USD", as its symbol.
const std::vector<tavix::listed_currency>& listed() {
  static const std::vector<tavix::listed_currency> currencies = {
      {"USD", "$", "$"},        {"CAD", "CA$", "$"},   {"MMK", "MMK", "K"},   {"AUD", "A$", "$"},
      {"DKK", "kr.", "kr"},     {"SEK", "kr", "kr"},   {"NOK", "kr", "kr"},
      {"EUR", "\u20ac", "\u20ac"}, {"PLN", "z\u0142", "z\u0142"}, {"ALL", "Lek", "Lek"},
      {"TRY", "TRY", "\u20ba"}, {"GBP", "\u00a3", "\u00a3"}, {"EGP", "E\u00a3", "\u00a3"},
      {"JPY", "\u00a5", "\u00a5"}, {"CNY", "CN\u00a5", "\u00a5"}, {"XAF", "FCFA", "FCFA"},
      {"USS", "USD", "USD"}};
  return currencies;
}

// Names, read regardless of ASCII case; other letters only in the cases
// listed. "dollars" is shared, "kr." is also DKK's symbol.
const std::vector<std::pair<std::string, std::string>>& listed_names() {
  static const std::vector<std::pair<std::string, std::string>> names = {
      {"US dollars", "USD"}, {"US dollar", "USD"}, {"dollars", "USD"}, {"dollars", "CAD"},
      {"euros", "EUR"}, {"z\u0142otego polskiego", "PLN"}, {"Z\u0141OTEGO POLSKIEGO", "PLN"},
      {"Z\u0142otego Polskiego", "PLN"}, {"lek", "ALL"}, {"kr.", "NOK"}, {"Lira", "TRY"}};
  return names;
}

// Built once, on first use. The names come from listed_names(), which the reference reads too, so
// a difference between the two sides comes from how they interpret the same lists.
const tavix::currency_table& table() {
  static const tavix::currency_table made = [] {
    tavix::currency_table out = tavix::currency_table::of_locale(listed());
    out.add_names(listed_names());
    return out;
  }();
  return made;
}

// Only the bytes A to Z change, so the bytes of a multi-byte character pass through as they are. A
// capital L with stroke stays a capital, which is why listed_names() spells out the cases of the
// Polish name.
std::string folded(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The reference's meanings: text -> the currencies it can be.
const std::map<std::string, std::set<std::string>>& reference_meanings() {
  static const std::map<std::string, std::set<std::string>> meanings = [] {
    std::map<std::string, std::set<std::string>> standard, any;
    for (const auto& currency : listed()) {
      standard[currency.symbol].insert(currency.code);
      any[currency.symbol].insert(currency.code);
      any[currency.narrow].insert(currency.code);
    }
    std::map<std::string, std::set<std::string>> out;
    for (const auto& [text, all] : any) {
      const auto found = standard.find(text);
      // A text that is the standard symbol of exactly one currency means that one, whoever else
      // has it as a narrow form: "$" gives USD alone. Otherwise it means each currency that has it
      // in either form: "kr" gives DKK, SEK and NOK, and the purely narrow "K" gives MMK.
      out[text] = found != standard.end() && found->second.size() == 1 ? found->second : all;
    }
    // This has to follow the symbols because it overwrites them: "USD" came in above as the symbol
    // of USS and ends up as {USD}.
    for (const auto& currency : listed()) out[currency.code] = {currency.code};
    // A symbol that is also a name, but for ASCII case, is what both can be.
    for (auto& [text, codes] : out) {
      bool code = false;
      for (const auto& currency : listed()) code = code || currency.code == text;
      // Names widen symbols but not codes. "kr." starts as DKK alone, and the name "kr." listed
      // for NOK makes it {DKK, NOK}.
      if (code) continue;
      for (const auto& [name, named] : listed_names()) {
        if (folded(name) == folded(text)) codes.insert(named);
      }
    }
    return out;
  }();
  return meanings;
}

// Folded name -> the currencies it can be, with those of the symbols
// that fold to it.
const std::map<std::string, std::set<std::string>>& reference_names() {
  static const std::map<std::string, std::set<std::string>> names = [] {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& [name, code] : listed_names()) out[folded(name)].insert(code);
    for (auto& [name, codes] : out) {
      // The dependency runs one way: reference_meanings() must not call this function, or it would
      // re-enter a static that is still being initialised.
      for (const auto& [text, symbol_codes] : reference_meanings()) {
        bool code = false;
        for (const auto& currency : listed()) code = code || currency.code == text;
        if (!code && folded(text) == name) codes.insert(symbol_codes.begin(), symbol_codes.end());
      }
    }
    return out;
  }();
  return names;
}

// `at` and `size` count bytes of the text, while the functions below pass positions as indexes
// into the vector of characters.
struct character {
  char32_t code;
  std::size_t at, size;
};

std::vector<character> characters_of(std::string_view text) {
  std::vector<character> out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t size = tavix::decode_utf8(bytes, text.size(), at, code);
    out.push_back({code, at, size});
    // The loop ends only if the decoder returns at least one for a byte that is no character as
    // well.
    at += size;
  }
  return out;
}

// Digits are excluded so that an amount may touch a code: in "5USD" the 5 does not count as a
// letter joined to the U.
bool is_letter(char32_t code) { return tavix::digit_value(code) < 0 && tavix::is_letter(code); }

bool is_passed_over(char32_t code) {
  static const std::u32string passed = U"-+()[].,\u2010\u2011\u2212\u2012\u2013\uFE63\uFF0D\uFF0E\uFF0C";
  return tavix::is_amount_space(code) || tavix::is_direction_mark(code) ||
         passed.find(code) != std::u32string::npos;
}

// The longest text of the table spanning characters [from, to) exactly,
// tried at every split: `ending` fixes `to`, otherwise `from`.
const std::set<std::string>* longest_at(std::string_view text,
                                        const std::vector<character>& chars, std::size_t fixed,
                                        bool ending, std::string& matched) {
  const std::set<std::string>* best = nullptr;
  std::size_t best_size = 0;
  // The end that is not fixed runs over each index on its side, the empty span included; that one
  // is skipped below before chars[to - 1] is read.
  const std::size_t lowest = ending ? 0 : fixed;
  const std::size_t highest = ending ? fixed : chars.size();
  for (std::size_t other = lowest; other <= highest; ++other) {
    const std::size_t from = ending ? other : fixed;
    const std::size_t to = ending ? fixed : other;
    if (from >= to) continue;
    const std::size_t start = chars[from].at;
    const std::size_t end = chars[to - 1].at + chars[to - 1].size;
    const std::string piece(text.substr(start, end - start));
    const std::set<std::string>* meaning = nullptr;
    const auto found = reference_meanings().find(piece);
    if (found != reference_meanings().end()) meaning = &found->second;
    const auto name = reference_names().find(folded(piece));
    // The text as written takes precedence, and the folded name counts only if that finds nothing.
    // Codes are not folded, so "TRY" is found and "try" is not.
    if (meaning == nullptr && name != reference_names().end()) meaning = &name->second;
    if (meaning == nullptr || piece.size() <= best_size) continue;
    // A match may not cut a run of letters, but a shorter one inside it may still hold. In "XCA$5"
    // both "CA$" and "A$" are refused because a letter precedes them, while "$" starts with no
    // letter and gives USD.
    if (is_letter(chars[from].code) && from > 0 && is_letter(chars[from - 1].code)) continue;
    if (is_letter(chars[to - 1].code) && to < chars.size() && is_letter(chars[to].code)) continue;
    best = meaning;
    best_size = piece.size();
    matched = piece;
  }
  return best;
}

struct reference_found {
  tavix::currency_outcome outcome = tavix::currency_outcome::none;
  std::string code;
};

// The short scale's words (K, M, B, T) and the common ones.
const tavix::compact_reader& compact_words() {
  static const tavix::amount_reading reading = [] {
    tavix::amount_reading made;
    made.decimal_marks = tavix::mark_set::characters(".");
    return made;
  }();
  static const tavix::compact_reader reader(reading, tavix::short_scale_words());
  return reader;
}

reference_found reference_find(std::string_view text, const tavix::compact_reader* words) {
  const std::vector<character> chars = characters_of(text);
  // Without a digit both stay at the end of the text, so the backward search below covers the
  // whole text and the forward one is skipped: "USD -" still finds USD.
  std::size_t first = chars.size();
  std::size_t last = chars.size();
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (tavix::digit_value(chars[k].code) >= 0) {
      if (first == chars.size()) first = k;
      last = k + 1;
    }
  }
  std::string matched;
  const std::set<std::string>* before = nullptr;
  // Matching comes before stepping back over a character. In "kr. 5" the space is passed, and then
  // "kr." is found whole; stepping over the full stop first would leave "kr", which means other
  // currencies.
  for (std::size_t end = first; end > 0; --end) {
    before = longest_at(text, chars, end, true, matched);
    if (before != nullptr || !is_passed_over(chars[end - 1].code)) break;
  }
  const std::set<std::string>* after = nullptr;
  if (first < chars.size()) {
    bool word_passed = words == nullptr;
    for (std::size_t start = last; start < chars.size();) {
      if (!word_passed) {
        // At most one compact word is stepped over, and it is tried before a currency at the same
        // place. Without `words`, the K of "5K $" is itself the narrow symbol of MMK.
        const std::size_t end = words->word_end(text, chars[start].at);
        if (end > chars[start].at) {
          word_passed = true;
          while (start < chars.size() && chars[start].at < end) ++start;
          // Back to the loop condition, since the word may have ended the text.
          continue;
        }
      }
      after = longest_at(text, chars, start, false, matched);
      if (after != nullptr || !is_passed_over(chars[start].code)) break;
      ++start;
    }
  }
  reference_found out;
  if (before == nullptr && after == nullptr) return out;
  std::set<std::string> can_be;
  // One side alone decides by itself; two sides must agree. "kr 5 kr." leaves {DKK, NOK}, which is
  // ambiguous, "kr5 DKK" leaves DKK, and "USD 5 EUR" leaves nothing and conflicts.
  if (before == nullptr || after == nullptr) {
    can_be = before != nullptr ? *before : *after;
  } else {
    std::set_intersection(before->begin(), before->end(), after->begin(), after->end(),
                          std::inserter(can_be, can_be.begin()));
  }
  out.outcome = can_be.empty()      ? tavix::currency_outcome::conflicting
                : can_be.size() == 1 ? tavix::currency_outcome::one
                                     : tavix::currency_outcome::ambiguous;
  if (can_be.size() == 1) out.code = *can_be.begin();
  return out;
}

const char* outcome_name(tavix::currency_outcome outcome) {
  switch (outcome) {
    case tavix::currency_outcome::none: return "none";
    case tavix::currency_outcome::one: return "one";
    case tavix::currency_outcome::ambiguous: return "ambiguous";
    case tavix::currency_outcome::conflicting: return "conflicting";
  }
  return "?";
}

}  // namespace

void check_currency(std::string_view text, bool compact) {
  const tavix::compact_reader* words = compact ? &compact_words() : nullptr;
  const tavix::currency_found found = tavix::find_currency(table(), text, words);
  const reference_found want = reference_find(text, words);
  // The code is compared for each outcome, so the engine must also leave it empty when it has not
  // settled on one currency.
  if (found.outcome != want.outcome || std::string(found.code) != want.code) {
    violation("find_currency() differs from the reference",
              "text \"" + escaped(text) + "\" compact " + (compact ? "1" : "0") +
                  ": engine " + outcome_name(found.outcome) + " " + std::string(found.code) +
                  ", reference " + outcome_name(want.outcome) + " " + want.code);
  }
  // What it can be agrees with the outcome.
  for (const auto& currency : listed()) {
    const bool can = found.can_be(currency.code);
    // With a single currency found, can_be() has to hold for its code and fail for the other
    // listed ones.
    if (found.outcome == tavix::currency_outcome::one && can != (found.code == currency.code)) {
      violation("can_be() differs from the code found", escaped(text));
    }
  }
}

// The first byte: bit 0 compact words, bit 1 raw text; raw text is the
// rest of the input, otherwise each further byte picks a piece.
void currency_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // This local hides the function compact_words() inside this body; check_currency() is what calls
  // the function.
  const bool compact_words = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  exact_pieces pieces;
  if ((data[0] & 2) != 0) {
    check_currency(pieces.copy(rest), compact_words);
    return;
  }
  // Pieces are chosen by index, so inserting or reordering entries changes what saved inputs mean.
  // Lower-case "try" and "all" are there as near misses of codes, and "\xff" as a byte that is no
  // character.
  static const char* const grammar[] = {
      "$", "US$", "CA$", "A$", "kr", "kr.", "\u20ac", "z\u0142", "Lek", "TRY", "try",
      "\u20ba", "\u00a3", "E\u00a3", "\u00a5", "CN\u00a5", "FCFA", "USD", "EUR", "ALL",
      "all", "USS", "X", "a", " ", "\u00a0", "\u200f", "-", "\u2212", "(", ")", ".", ",",
      "1", "5", "0", "\u0661", "Mio.", "K", "\u00e9", "\xff", "/", "1,234.56",
      "US dollars", "us DOLLAR", "dollars", "Euros", "z\u0142otego polskiego",
      "Z\u0141OTEGO POLSKIEGO", "Z\u0142OTEGO polskiego", "LEK", "KR.", "lira"};
  constexpr std::size_t count = sizeof(grammar) / sizeof(grammar[0]);
  std::string text;
  // The cast makes the choice the same whether char is signed or not. The input bytes 0, 0, 34
  // select plain mode, then "$" and "5", and so check "$5".
  for (const char byte : rest) text += grammar[static_cast<unsigned char>(byte) % count];
  check_currency(pieces.copy(text), compact_words);
}

}  // namespace tavix_fuzz
