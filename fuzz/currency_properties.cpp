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

// Each row gives a code, a symbol, a narrow symbol and, for a currency out of use, false. table()
// and the reference both read these rows, so a new row changes both sides at once. The rows clash
// on purpose: "kr" is the symbol of SEK, NOK and the old EEK and the narrow symbol of DKK, the
// symbol of USS is the code USD, and the narrow symbol of MMK is the compact word K.
const std::vector<tavix::listed_currency>& listed() {
  static const std::vector<tavix::listed_currency> currencies = {
      {"USD", "$", "$"},        {"CAD", "CA$", "$"},   {"MMK", "MMK", "K"},   {"AUD", "A$", "$"},
      {"DKK", "kr.", "kr"},     {"SEK", "kr", "kr"},   {"NOK", "kr", "kr"},
      {"EUR", "\u20ac", "\u20ac"}, {"PLN", "z\u0142", "z\u0142"}, {"ALL", "Lek", "Lek"},
      {"TRY", "TRY", "\u20ba"}, {"GBP", "\u00a3", "\u00a3"}, {"EGP", "\u062c.\u0645.\u200f", "\u00a3"},
      {"JPY", "\u00a5", "\u00a5"}, {"CNY", "CN\u00a5", "\u00a5"}, {"XAF", "FCFA", "FCFA"},
      {"USS", "USD", "USD"},    {"EEK", "kr", "kr", false}, {"DEM", "DM", "DM", false},
      {"MXN", "MX$", "$"}};
  return currencies;
}

// Informal symbols: "Rs." settled to INR as by a locale of India, "Rs" not;
// "DM" also written for a current currency, so no mark of the old one.
const std::vector<tavix::informal_use>& informal() {
  static const std::vector<tavix::informal_use> rows = {
      {"Rs", {"INR", "PKR"}, ""}, {"Rs.", {"INR", "PKR"}, "INR"}, {"SR", {"SAR", "SCR"}, ""},
      {"LE", {"EGP"}, ""},        {"\u00a5", {"CNY", "JPY"}, "JPY"}, {"DM", {"MMK"}, ""}};
  return rows;
}

// Names, read regardless of ASCII case and runs of spaces; other letters
// only in the cases listed. "dollars" is shared, "kr." is also DKK's symbol.
const std::vector<std::pair<std::string, std::string>>& listed_names() {
  static const std::vector<std::pair<std::string, std::string>> names = {
      {"US dollars", "USD"}, {"US dollar", "USD"}, {"dollars", "USD"}, {"dollars", "CAD"},
      {"euros", "EUR"}, {"z\u0142otego polskiego", "PLN"}, {"Z\u0141OTEGO POLSKIEGO", "PLN"},
      {"Z\u0142otego Polskiego", "PLN"}, {"lek", "ALL"}, {"kr.", "NOK"}, {"Lira", "TRY"}};
  return names;
}

// The engine's side of the comparison, built once on first use and then shared by every input. It
// takes the same three lists as the reference, so a difference comes from how they are read and
// not from the data.
const tavix::currency_table& table() {
  static const tavix::currency_table made = [] {
    tavix::currency_table out = tavix::currency_table::of_locale(listed(), informal());
    out.add_names(listed_names());
    return out;
  }();
  return made;
}

// Only the space, the no-break space and the narrow no-break space fold together; a tab within a
// name stays as it is and the name is not matched.
bool space_character(char32_t code) { return code == ' ' || code == 0xA0 || code == 0x202F; }

// ASCII lower case, each run of spaces one ' '.
std::string folded(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  bool after_space = false;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    // The loop advances by the decoded size, so it relies on decode_utf8() returning at least 1
    // even for a stray byte.
    const std::size_t size = tavix::decode_utf8(bytes, text.size(), at, code);
    if (space_character(code)) {
      if (!after_space) out += ' ';
      after_space = true;
    } else {
      after_space = false;
      std::string piece(text.substr(at, size));
      if (piece.size() == 1 && piece[0] >= 'A' && piece[0] <= 'Z') piece[0] += 'a' - 'A';
      out += piece;
    }
    at += size;
  }
  return out;
}

// A text's meaning in the reference: the currency it names (empty where it
// is ambiguous) and every currency it can be.
struct meaning {
  std::string code;
  std::set<std::string> all;
};

// Codes are compared exactly, case included: "TRY" is a code and "try" is not.
bool is_listed_code(const std::string& text) {
  for (const auto& currency : listed()) {
    if (currency.code == text) return true;
  }
  return false;
}

// The reference's meanings of the symbols, decided from the listed
// currencies as the rules say, each tried as written, without its
// direction marks and, in Arabic script, without a final full stop.
const std::map<std::string, meaning>& reference_meanings() {
  static const std::map<std::string, meaning> meanings = [] {
    // The roles are kept apart because the decision below weighs them differently: being the
    // standard symbol of one currency counts for more than being a narrow or informal one.
    struct use {
      std::set<std::string> standard, narrow, informal;
      std::string settled;
    };
    std::map<std::string, use> uses;
    std::set<std::string> old;
    for (const auto& currency : listed()) {
      uses[currency.symbol].standard.insert(currency.code);
      uses[currency.narrow].narrow.insert(currency.code);
      if (!currency.in_use) old.insert(currency.code);
    }
    for (const auto& row : informal()) {
      uses[row.text].informal.insert(row.candidates.begin(), row.candidates.end());
      uses[row.text].settled = row.settled;
    }
    // Variants are collected in a map of their own, so that the loop does not change the map it
    // walks and the test against `uses` sees only texts that were written out in the rows.
    std::map<std::string, use> variants;
    for (const auto& [text, written] : uses) {
      std::string bare;
      const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
      for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const std::size_t size = tavix::decode_utf8(bytes, text.size(), at, code);
        // Drops the left-to-right, right-to-left and Arabic letter marks. The EGP symbol, listed
        // with a final U+200F, so also becomes a text without it.
        if (code != 0x200E && code != 0x200F && code != 0x061C) bare += text.substr(at, size);
        at += size;
      }
      std::vector<std::string> others;
      if (bare != text) others.push_back(bare);
      // One letter stands for the whole script here: U+062C occurs in the only Arabic symbol of
      // the rows. An Arabic symbol without that letter would get no variant without its full stop.
      const bool arabic = bare.find("\u062c") != std::string::npos;
      if (arabic && bare.size() > 1 && bare.back() == '.') others.push_back(bare.substr(0, bare.size() - 1));
      for (const std::string& other : others) {
        // A text listed in its own right keeps its own meaning and takes nothing from a longer
        // text that shortens to it.
        if (uses.count(other) != 0) continue;
        use& merged = variants[other];
        merged.standard.insert(written.standard.begin(), written.standard.end());
        merged.narrow.insert(written.narrow.begin(), written.narrow.end());
        merged.informal.insert(written.informal.begin(), written.informal.end());
        // Where several texts shorten to the same variant their sets are joined, but the first
        // settled currency found, in the order of the map, stays.
        if (merged.settled.empty()) merged.settled = written.settled;
      }
    }
    uses.insert(variants.begin(), variants.end());
    std::map<std::string, meaning> out;
    for (auto& [text, written] : uses) {
      std::set<std::string> all = written.standard;
      all.insert(written.narrow.begin(), written.narrow.end());
      all.insert(written.informal.begin(), written.informal.end());
      std::set<std::string> current;
      // Old currencies give way as soon as one current currency shares the text. "kr" loses EEK
      // and keeps {DKK, NOK, SEK}; "DM" loses DEM and is left with MMK alone.
      for (const std::string& code : all) {
        if (old.count(code) == 0) current.insert(code);
      }
      std::set<std::string> standard = written.standard;
      if (!current.empty()) {
        all = current;
        for (const std::string& code : old) standard.erase(code);
      }
      // Taken from the sets as written, old currencies included, so that even an old currency's
      // symbol counts as a use by the locale and can keep an informal settlement from applying.
      std::set<std::string> by_locale = written.standard;
      by_locale.insert(written.narrow.begin(), written.narrow.end());
      meaning decided{std::string(), all};
      // The order of these cases matters. "$" is narrow for four currencies but standard for USD
      // alone, so it is USD. "Rs." has no use by the locale and is settled to INR. "K" has a
      // single candidate, MMK. "Rs" meets none of the cases, so its code stays empty, which means
      // ambiguous.
      if (standard.size() == 1) {
        decided.code = *standard.begin();
      } else if (!written.settled.empty() &&
                 (by_locale.empty() || by_locale == std::set<std::string>{written.settled})) {
        decided.code = written.settled;
      } else if (all.size() == 1) {
        decided.code = *all.begin();
      }
      out[text] = decided;
    }
    // Codes are written last and replace whatever a symbol had put there: "USD" means USD although
    // it is also the symbol of USS.
    for (const auto& currency : listed()) out[currency.code] = {currency.code, {currency.code}};
    // A symbol that is also a name, but for ASCII case, is what both can be.
    for (auto& [text, symbol] : out) {
      if (is_listed_code(text)) continue;
      std::set<std::string> named;
      for (const auto& [name, code] : listed_names()) {
        if (folded(name) == folded(text)) named.insert(code);
      }
      if (named.empty()) continue;
      // A decided symbol brings only its code to the names, an ambiguous one all its candidates.
      // "kr." is decided as DKK, the name adds NOK, and two codes leave it ambiguous between them.
      // "Lek" and the name "lek" agree on ALL, so it stays decided.
      if (!symbol.code.empty()) named.insert(symbol.code);
      if (symbol.code.empty()) named.insert(symbol.all.begin(), symbol.all.end());
      symbol.all.insert(named.begin(), named.end());
      symbol.code = named.size() == 1 ? *named.begin() : std::string();
    }
    return out;
  }();
  return meanings;
}

// Folded name -> its meaning, with that of the symbols that fold to it.
const std::map<std::string, meaning>& reference_names() {
  static const std::map<std::string, meaning> names = [] {
    std::map<std::string, std::set<std::string>> codes;
    for (const auto& [name, code] : listed_names()) codes[folded(name)].insert(code);
    std::map<std::string, meaning> out;
    for (auto& [name, named] : codes) {
      meaning made{std::string(), named};
      // A name that is also a symbol takes the symbol's meaning, in which the names are already
      // merged. So "KR.", which is found only by folding, is as ambiguous as "kr.".
      for (const auto& [text, symbol] : reference_meanings()) {
        if (!is_listed_code(text) && folded(text) == name) made = symbol;
      }
      // Decides a plain name with a single currency, such as "euros". "dollars" has CAD and USD
      // and keeps an empty code.
      if (made.all == named && named.size() == 1) made.code = *named.begin();
      out[name] = made;
    }
    return out;
  }();
  return names;
}

// `at` and `size` are in bytes, while the searches below count in characters; the two must not be
// mixed.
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
    at += size;
  }
  return out;
}

// Digits are excluded first, so a digit right beside a currency never counts as a letter that
// would refuse the match, as in "USD5".
bool is_letter(char32_t code) { return tavix::digit_value(code) < 0 && tavix::is_letter(code); }

bool is_passed_over(char32_t code) {
  static const std::u32string passed = U"-+()[].,\u2010\u2011\u2212\u2012\u2013\uFE63\uFF0D\uFF0E\uFF0C";
  return tavix::is_amount_space(code) || tavix::is_direction_mark(code) ||
         passed.find(code) != std::u32string::npos;
}

// The longest text of the table spanning characters [from, to) exactly,
// tried at every split: `ending` fixes `to`, otherwise `from`.
const meaning* longest_at(std::string_view text,
                                        const std::vector<character>& chars, std::size_t fixed,
                                        bool ending, std::string& matched) {
  const meaning* best = nullptr;
  std::size_t best_size = 0;
  const std::size_t lowest = ending ? 0 : fixed;
  const std::size_t highest = ending ? fixed : chars.size();
  // Tries each possible other end. The empty span is skipped before chars[to - 1] is read, which
  // would be out of range for to == 0.
  for (std::size_t other = lowest; other <= highest; ++other) {
    const std::size_t from = ending ? other : fixed;
    const std::size_t to = ending ? fixed : other;
    if (from >= to) continue;
    const std::size_t start = chars[from].at;
    const std::size_t end = chars[to - 1].at + chars[to - 1].size;
    const std::string piece(text.substr(start, end - start));
    const meaning* found = nullptr;
    const auto symbol = reference_meanings().find(piece);
    // An exact symbol or code goes before a folded name. The reference wants the longest match in
    // bytes, so shorter finds are dropped below.
    if (symbol != reference_meanings().end()) found = &symbol->second;
    const auto name = reference_names().find(folded(piece));
    if (found == nullptr && name != reference_names().end()) found = &name->second;
    if (found == nullptr || piece.size() <= best_size) continue;
    // A match that begins or ends with a letter must not have another letter just outside it:
    // "XUSD" does not hold USD. "$" is no letter, so it is still found in "US$".
    if (is_letter(chars[from].code) && from > 0 && is_letter(chars[from - 1].code)) continue;
    if (is_letter(chars[to - 1].code) && to < chars.size() && is_letter(chars[to].code)) continue;
    best = found;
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
  // Both objects are static and `reading` is made first, so it lives at least as long as the
  // reader built from it.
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
  // `first` is the first digit and `last` one past the last digit, so whatever stands between them
  // is not searched. In "$1,234.56" they are 1 and 9. Without digits both equal the length, and
  // only the search backwards from the end of the text runs.
  std::size_t first = chars.size();
  std::size_t last = chars.size();
  for (std::size_t k = 0; k < chars.size(); ++k) {
    if (tavix::digit_value(chars[k].code) >= 0) {
      if (first == chars.size()) first = k;
      last = k + 1;
    }
  }
  std::string matched;
  const meaning* before = nullptr;
  // The table is tried before a character is passed over. In "kr.5" the text "kr." is found whole;
  // passing the full stop first would leave "kr", which has other candidates.
  for (std::size_t end = first; end > 0; --end) {
    before = longest_at(text, chars, end, true, matched);
    if (before != nullptr || !is_passed_over(chars[end - 1].code)) break;
  }
  const meaning* after = nullptr;
  if (first < chars.size()) {
    // At most one compact word is passed. Starting as true without a reader switches the step off.
    bool word_passed = words == nullptr;
    std::size_t from = last;
    // The '/' or ':' of dashes for no cents ("269/-") right after the digits.
    if (from + 1 < chars.size() && (chars[from].code == '/' || chars[from].code == ':')) {
      const char32_t next = chars[from + 1].code;
      if (next == '-' || next == 0x2212 || next == 0x2012 || next == 0x2013 || next == 0xFE63 ||
          next == 0xFF0D) {
        ++from;
      }
    }
    for (std::size_t start = from; start < chars.size();) {
      if (!word_passed) {
        // The word is tried before the table, so a K that word_end() accepts after the digits is
        // not MMK's narrow symbol; without a reader it is. word_end() gives a byte offset, which
        // is turned back into a character index.
        const std::size_t end = words->word_end(text, chars[start].at);
        if (end > chars[start].at) {
          word_passed = true;
          while (start < chars.size() && chars[start].at < end) ++start;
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
  const auto decided = [&](const std::string& code) {
    out.outcome = tavix::currency_outcome::one;
    out.code = code;
    return out;
  };
  // With a text on one side only, its own meaning decides, and an empty code is reported as
  // ambiguous.
  if (before == nullptr || after == nullptr) {
    const meaning& only = before != nullptr ? *before : *after;
    if (!only.code.empty()) return decided(only.code);
    out.outcome = tavix::currency_outcome::ambiguous;
    return out;
  }
  if (!before->code.empty() && !after->code.empty()) {
    // Of two currencies, the one the other text can also be.
    if (before->code == after->code) return decided(before->code);
    // "$5 CAD" is CAD: "$" can be CAD, but "CAD" cannot be USD. "$5 EUR" conflicts since neither
    // can be the other, and a pair where each can be the other conflicts too.
    const bool to_after = before->all.count(after->code) != 0;
    const bool to_before = after->all.count(before->code) != 0;
    if (to_after && !to_before) return decided(after->code);
    if (to_before && !to_after) return decided(before->code);
    out.outcome = tavix::currency_outcome::conflicting;
    return out;
  }
  if (!before->code.empty() || !after->code.empty()) {
    const meaning& named = before->code.empty() ? *after : *before;
    const meaning& other = before->code.empty() ? *before : *after;
    // The undecided side must allow the named currency. "kr 5 SEK" is SEK, but "kr 5 EEK"
    // conflicts, because EEK was dropped from the candidates of "kr".
    if (other.all.count(named.code) != 0) return decided(named.code);
    out.outcome = tavix::currency_outcome::conflicting;
    return out;
  }
  std::set<std::string> can_be;
  // Both sides are ambiguous, so what they share decides. "kr 5 kr." shares DKK and NOK and stays
  // ambiguous; "dollars 5 kr" shares nothing and conflicts. The sets are sorted, as
  // set_intersection() needs.
  std::set_intersection(before->all.begin(), before->all.end(), after->all.begin(),
                        after->all.end(), std::inserter(can_be, can_be.begin()));
  if (can_be.size() == 1) return decided(*can_be.begin());
  out.outcome = can_be.empty() ? tavix::currency_outcome::conflicting
                               : tavix::currency_outcome::ambiguous;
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
  // The codes are compared for every outcome. The reference fills its code only for `one`, so the
  // engine must leave its code empty in the other cases.
  if (found.outcome != want.outcome || std::string(found.code) != want.code) {
    violation("find_currency() differs from the reference",
              "text \"" + escaped(text) + "\" compact " + (compact ? "1" : "0") +
                  ": engine " + outcome_name(found.outcome) + " " + std::string(found.code) +
                  ", reference " + outcome_name(want.outcome) + " " + want.code);
  }
  // A currency found can be what it is; a conflict can be nothing.
  if (found.outcome == tavix::currency_outcome::one && !found.can_be(found.code)) {
    violation("can_be() refuses the code found", escaped(text));
  }
  for (const auto& currency : listed()) {
    if (found.outcome == tavix::currency_outcome::conflicting && found.can_be(currency.code)) {
      violation("can_be() accepts a currency of a conflict", escaped(text));
    }
  }
}

// The first byte: bit 0 compact words, bit 1 raw text; raw text is the
// rest of the input, otherwise each further byte picks a piece.
void currency_input(const std::uint8_t* data, std::size_t size) {
  // Must come first: data[0] and size - 1 below need at least one byte.
  if (size == 0) return;
  // Within this function the flag hides the function compact_words(); check_currency() turns it
  // into the reader.
  const bool compact_words = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  exact_pieces pieces;
  if ((data[0] & 2) != 0) {
    check_currency(pieces.copy(rest), compact_words);
    return;
  }
  static const char* const grammar[] = {
      "$", "US$", "CA$", "A$", "kr", "kr.", "\u20ac", "z\u0142", "Lek", "TRY", "try",
      "\u20ba", "\u00a3", "E\u00a3", "\u00a5", "CN\u00a5", "FCFA", "USD", "EUR", "ALL",
      "all", "USS", "X", "a", " ", "\u00a0", "\u200f", "-", "\u2212", "(", ")", ".", ",",
      "1", "5", "0", "\u0661", "Mio.", "K", "\u00e9", "\xff", "/", "1,234.56",
      "US dollars", "us DOLLAR", "dollars", "Euros", "z\u0142otego polskiego",
      "Z\u0141OTEGO POLSKIEGO", "Z\u0142OTEGO polskiego", "LEK", "KR.", "lira",
      "Rs", "Rs.", "SR", "LE", "DM", "MX$", "MXN", "EEK", "\u062c.\u0645.", "\u062c.\u0645",
      "\u061c", "  ", "\u202f", "US  dollars", "US\u00a0 dollar"};
  check_currency(pieces.copy(grammar_text(rest, grammar)), compact_words);
}

}  // namespace tavix_fuzz
