// Which currency a string names: its text before the first digit and
// after the last one, looked up in a table of a locale's symbols and the
// ISO codes. The table is decided once (the rules below); a string costs
// a scan to its digits and a lookup or two. No R or ICU headers.
#ifndef TAVIX_ENGINE_CURRENCY_MATCH_H
#define TAVIX_ENGINE_CURRENCY_MATCH_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

namespace tavix {

class compact_reader;

// What one text means: one currency, or (code empty) any of `candidates`,
// in ascending order. A symbol that means one currency still lists every
// currency it is written for, which a currency given or a code beside it
// settles it to.
struct currency_meaning {
  std::string code;
  std::vector<std::string> candidates;
  bool ambiguous() const { return code.empty(); }
  bool can_be(std::string_view currency) const;
};

// A currency as a locale writes it: its standard and narrow symbols, and
// whether it is still in use.
struct listed_currency {
  std::string code;
  std::string symbol;
  std::string narrow;
  bool in_use = true;
};

// A symbol people write beside the locale's own (prepared/informal_symbols.h):
// the currencies it is written for, and the one the locale settles it to
// (its own currency, where that is a candidate), or empty.
struct informal_use {
  std::string text;
  std::vector<std::string> candidates;
  std::string settled;
};

class currency_table {
 public:
  currency_table() = default;
  // Moved, the map keeps its nodes and the index stays right; a copy would
  // index the original's keys.
  currency_table(currency_table&&) = default;
  currency_table& operator=(currency_table&&) = default;
  currency_table(const currency_table&) = delete;
  currency_table& operator=(const currency_table&) = delete;

  // The table of a locale: a text that is the standard symbol of exactly
  // one currency means it; else an informal symbol the locale settles,
  // and writes for no other currency, means what it settles it to; else a text of exactly one currency
  // (standard, narrow or informal) means that one; any other is ambiguous
  // among all it is written for. A currency no longer in use counts only
  // where no current one writes the text ("kr" in "et" is no kroon). A
  // text with direction marks is also read without them, and one of
  // Arabic script ending in a full stop also without it, where no currency
  // is written so. Every code (three upper-case letters) means itself,
  // whatever symbol it also is.
  static currency_table of_locale(const std::vector<listed_currency>& listed,
                                  const std::vector<informal_use>& informal);

  // Adds to what each symbol of one currency can be the current currencies
  // `elsewhere` writes it for (other locales' symbols), so that a code
  // beside it or a currency given settles it ("$5 USD" in en_CA, which
  // writes "US$" for USD). What a symbol means stays the locale's.
  void add_elsewhere(const std::vector<listed_currency>& elsewhere);

  // Adds the names of currencies, each (text, code), read regardless of
  // ASCII case ("us dollars"); other letters match as given, so the caller
  // lists the lower, upper and title case of each name. A name of several
  // currencies is ambiguous among them, and so is one that is also a symbol
  // of another currency (the symbol too). A name holding a digit is left
  // out (the scan to the digits would cut it), as is one that is its own
  // code or another currency's in any case: codes are read in upper case.
  void add_names(const std::vector<std::pair<std::string, std::string>>& named);

  // Leaves the symbol `text`, where the table has it, ambiguous among the
  // currencies it is written for.
  void leave_unsettled(std::string_view text);

  // The meaning of exactly `text`, or nullptr.
  const currency_meaning* find(std::string_view text) const {
    const auto found = index_.find(text);
    return found == index_.end() ? nullptr : found->second;
  }
  // The meaning of a name equal to `text` but for ASCII case and the
  // length of its runs of spaces, or nullptr.
  const currency_meaning* find_name(std::string_view text) const {
    const auto found = name_index_.find(text);
    return found == name_index_.end() ? nullptr : found->second;
  }
  std::size_t size() const { return meanings_.size() + names_.size(); }
  std::size_t longest() const { return longest_; }
  // Whether a text of the table can end (start) with the byte.
  bool may_end_with(unsigned char byte) const { return ends_[byte]; }
  bool may_start_with(unsigned char byte) const { return starts_[byte]; }
  // The same for the names.
  // A name may be written with runs of spaces: twice its length bounds it.
  std::size_t longest_name() const { return 2 * longest_name_; }
  bool name_may_end_with(unsigned char byte) const { return name_ends_[byte]; }
  bool name_may_start_with(unsigned char byte) const { return name_starts_[byte]; }

 private:
  void set(const std::string& text, currency_meaning meaning);

  std::map<std::string, currency_meaning, std::less<>> meanings_;
  // A hash of the keys of meanings_ (which stay put): a string's lookups
  // cost a hash each, not a walk down the tree.
  std::unordered_map<std::string_view, const currency_meaning*> index_;
  std::size_t longest_ = 0;
  bool ends_[256] = {};
  bool starts_[256] = {};

  struct folded_hash {
    std::size_t operator()(std::string_view text) const noexcept;
  };
  struct folded_equal {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };
  // The names, keyed by their ASCII lower case, runs of spaces made one.
  std::map<std::string, currency_meaning, std::less<>> names_;
  std::unordered_map<std::string_view, const currency_meaning*, folded_hash, folded_equal>
      name_index_;
  std::size_t longest_name_ = 0;
  bool name_ends_[256] = {};
  bool name_starts_[256] = {};
};

enum class currency_outcome : std::uint8_t {
  none,         // no currency named
  one,          // `code`
  ambiguous,    // a symbol of several currencies (`before`/`after` tell it)
  conflicting   // two texts naming different currencies
};

struct currency_found {
  currency_outcome outcome = currency_outcome::none;
  std::string_view code;  // with one
  // The texts found before the first digit and after the last, and what
  // they mean (nullptr where none).
  std::string_view before_text, after_text;
  const currency_meaning* before = nullptr;
  const currency_meaning* after = nullptr;

  // Whether the currency named can be `currency` (an ambiguous symbol of
  // it); with none, any can.
  bool can_be(std::string_view currency) const;
  // The currencies an ambiguous finding can be, in ascending order.
  std::vector<std::string> candidates() const;
};

// Finds what `text` names: the longest text of the table that ends where
// the text before the first digit ends, or starts where the text after the
// last digit starts, passing over spaces, direction marks, signs, brackets
// and the marks '.' and ','; with `compact_words` (the reader of compact
// amounts, or nullptr), also over one of its words after the digits,
// before any symbol is tried there ("1,2 Mio. €", "$1.2K", K being also
// the narrow symbol of the kyat). A text that begins or ends with a letter
// counts only with no letter beside it ("USD", not "XUSD"). A text with no
// digit is all "before".
currency_found find_currency(const currency_table& table, std::string_view text,
                             const compact_reader* compact_words);

// The text a name is read as: ASCII letters in lower case, each run of
// spaces one ' '.
std::string name_key(std::string_view text);

// Where the digits of `text` start and end: [first, last), both the size
// of the text where it holds none.
void digit_span(std::string_view text, std::size_t& first, std::size_t& last);

// Whether a decimal digit of any script starts at `at`, or ends right
// before `end`.
bool digit_starts_at(std::string_view text, std::size_t at);
bool digit_ends_at(std::string_view text, std::size_t end);

// The two halves of find_currency(): the text of the table before the
// digits that start at `first` (nullptr where none), and after those that
// end at `last`, `matched` set to it.
const currency_meaning* find_before_digits(const currency_table& table, std::string_view text,
                                           std::size_t first, std::string_view& matched);
const currency_meaning* find_after_digits(const currency_table& table, std::string_view text,
                                          std::size_t last, const compact_reader* compact_words,
                                          std::string_view& matched);

// Sets the outcome and code of `found` from what its two sides mean: two
// texts of different currencies name the one that the other can also be
// written for ("$5 USD" is USD wherever "$" can be USD), and conflict
// otherwise.
void decide_found(currency_found& found);

// find_currency() for a text whose digit_span() is known.
currency_found find_currency_around(const currency_table& table, std::string_view text,
                                    std::size_t first, std::size_t last, const compact_reader* compact_words);

}  // namespace tavix

#endif
