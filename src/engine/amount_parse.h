// Byte-level reading of one currency string. No R headers here: this file is
// compiled on its own by the fuzzers and the benchmarks. The reading is in
// parts: what each character means (character_meaning.*), digits to a
// double (decimal_value.*), the general scan (amount_scan.h), the quick
// loops for the common shape (common_shape.h, affix_memo.h) and the vote
// on the decimal mark (decimal_mark_vote.*); amount_parse.cpp joins them.
#ifndef TAVIX_ENGINE_AMOUNT_PARSE_H
#define TAVIX_ENGINE_AMOUNT_PARSE_H

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/affix_memo.h"
#include "engine/decimal_mark_vote.h"

#if defined(__GNUC__) || defined(__clang__)
#define TAVIX_LIKELY(condition) __builtin_expect(!!(condition), 1)
#else
#define TAVIX_LIKELY(condition) (condition)
#endif

namespace tavix {

namespace parse_detail {
struct scan_check;
struct common_shape;
}

// The marks that may stand for the decimal point. Read as bytes, each byte
// of the text is a mark on its own; read as characters, each UTF-8
// character is, so "\u066b" (the Arabic decimal separator) is one mark.
class mark_set {
 public:
  mark_set() = default;
  explicit mark_set(std::string_view marks);
  static mark_set characters(std::string_view marks);

  bool contains(unsigned char byte) const { return bytes_[byte]; }
  bool contains_character(char32_t code) const {
    for (const char32_t mark : wide_) {
      if (mark == code) return true;
    }
    return false;
  }
  // The marks beyond ASCII.
  const std::vector<char32_t>& wide() const { return wide_; }
  // The set with the marks that stand for the same as one of its own: the
  // fullwidth full stop and comma for '.' and ',', and the Arabic decimal
  // separator U+066B, which is a decimal mark in every text.
  mark_set with_equivalents() const;

 private:
  std::array<bool, 256> bytes_{};
  std::vector<char32_t> wide_;
};

// Reads the amount in `text`: its ASCII digits, with the decimal point at the
// last mark byte that touches a digit, negative when a '-' precedes the first
// digit or the digits stand in parentheses. Returns false when the text holds
// no digit. `scratch` is working space that the caller reuses across calls.
bool parse_amount(std::string_view text, const mark_set& marks,
                  std::string& scratch, double& value);

// Why a text is a doubtful amount, as amount_reader::check() tells it.
enum class amount_problem : std::uint8_t {
  none,
  no_digit,       // no digit at all ("n/a", "")
  direction_override,  // an embedding, override or isolate character, which
                       // can show the digits in another order
  repeated_mark,  // the decimal mark between digits more than once ("1.234.567")
  joined_runs,    // runs of digits joined by other than a decimal mark, a
                  // space or a group mark ("5-10", "12 to 15")
  out_of_range,   // too large for a double, read as infinity
  short_group,    // a group mark not followed by a full group ("1,23", "1,234,56")
  group_after_decimal,  // a group mark after the decimal mark ("1.234,56" with ".")
  range,          // runs of digits joined by a dash, a tilde, "to" or "bis" ("5-10",
                  // "$5\u2013$10"), which no one amount stands for: read as none
  percent,        // a percent or per-mille sign after the digits ("87%"): read as none
  not_amount,     // a dash between letters that are no currency and the digits
                  // ("INV-80240"), a reference rather than a negative amount: read as none
  two_numbers     // two numbers, of which only one stands beside a currency
                  // ("2 pairs from $349"): read as that one
};

// What the reading of text of the common shape tells on the way, which
// amount_reader::check() sets where it reads the text so.
struct shape_found {
  // What check_grouping() would tell of the text.
  std::optional<amount_problem> grouping;
  // False where the text is ASCII and holds no letter.
  bool letter = true;
  // Where its last digit ends.
  std::size_t digits_end = std::string_view::npos;
};

// The working space of reading, made by the caller once per loop and
// reused from text to text: the digits of the text being read, and the
// affixes of the last texts, which the next text of a column mostly shares
// (affix_memo.h). The readers hold none of it, so that two threads may read
// with one reader, each with a scratch of its own.
struct reading_scratch {
  std::string text;
  affix_memos affixes;
};

// How text in any script is read: the decimal marks (as characters), any
// minus sign besides '-' and U+2212, and the words of letters that name a
// currency (codes and symbols, sorted), which a dash right before the digits
// may follow as a minus sign ("CHF-5.00"); after other letters it joins a
// reference ("INV-80240"). Without the words, any letters may be a currency.
struct amount_reading {
  mark_set decimal_marks;
  std::vector<char32_t> minus_signs;
  std::shared_ptr<const std::vector<std::string>> currency_words;
  // A dash right after the last digit that ends the text closes an amount
  // a yen sign opens, as Japanese receipts write it ("\uffe5491,524-"):
  // no minus sign, which Japanese accounts write before the digits. For
  // readings of Japanese and of no locale.
  bool dash_closes_yen = false;
};

// Reads text in any script with one reading. Built once and never changed
// after: it holds what every character below U+0800 (ASCII, Latin, Greek,
// Cyrillic, Hebrew, Arabic and its digits) and from U+2000 to U+20FF means
// for an amount, so that reading the characters most amounts are written in
// is a lookup.
class amount_reader {
 public:
  explicit amount_reader(const amount_reading& reading);

  // Whether it reads a minus sign after the digits, as text in any script
  // may have one.
  static constexpr bool characters = true;

  // Reads `text` (UTF-8) as parse_amount() does, and further: the decimal
  // digits of every script count as digits, U+2212 and the reading's minus
  // signs as a minus, also after the last digit, marks are whole characters,
  // and direction marks are passed over as if they were not there. An 'e'
  // or 'E' right after a digit (or after a decimal mark after a digit),
  // followed by an optional sign, at least one digit and then the end or a
  // character that is neither a letter nor a digit, starts an exponent, unless
  // a digit follows it somewhere later ("1e5 5" is 155); the value is
  // rounded correctly. Too large a value is infinite, too small a one 0.
  bool read(std::string_view text, reading_scratch& scratch, double& value) const;
  // As read(), for text the caller knows to be ASCII or not (is_ascii()).
  bool read(std::string_view text, bool ascii, reading_scratch& scratch, double& value) const;
  // Reads ASCII `text` of the common shape whose one decimal mark between
  // digits is followed by other than three digits and by no group mark, the
  // shape of "$1,234.56", whose mark decimal_mark = "auto" would choose too;
  // false for any other text, which it leaves `value` alone for.
  bool read_one_decimal_mark(std::string_view text, double& value) const;
  // As read_one_decimal_mark(), telling in the same pass what
  // check_grouping() would tell of the text, and whether it holds a letter.
  bool read_one_decimal_mark(std::string_view text, double& value, amount_problem& grouping,
                             bool& letter) const;

  // Reads `text` as read() does, setting `value` when it holds a digit, and
  // tells the first problem found (in the order of amount_problem). For
  // joined_runs, `joiner` is the first text found between two runs of digits
  // that holds anything but decimal marks, spaces (amount spaces, see
  // unicode_text.h), the group marks , . ' \u2019 _ and U+066C (the Arabic
  // thousands separator), and direction marks.
  amount_problem check(std::string_view text, reading_scratch& scratch, double& value,
                       std::string_view& joiner) const;
  // As check(), for text the caller knows to be ASCII or not (is_ascii()).
  // With `grouping`, sets it to what check_grouping() would tell where the
  // reading tells it on the way (text of the common shape whose characters
  // beyond ASCII are no digits and no marks), and what else the reading
  // tells of the text in `found`.
  amount_problem check(std::string_view text, bool ascii, reading_scratch& scratch,
                       double& value, std::string_view& joiner,
                       shape_found* found = nullptr) const;

  // For `text` that check() found no problem in: whether a group mark
  // (, . ' _ that is no decimal mark) between digits stands after the
  // decimal mark, or is followed by other than a full group: three digits
  // after the last mark, two or three after the ones before it (the Indian
  // 3;2 grouping). Text with digits or marks of other scripts is none.
  // `ascii` is whether the caller knows the text to be ASCII; `scratch` is
  // working space.
  amount_problem check_grouping(std::string_view text, bool ascii,
                                reading_scratch& scratch) const;

  // For text of the common shape, `shape` told with its grouping: whether
  // check_grouping() finds nothing in it, told from its number alone.
  bool grouping_none_beyond_ascii(std::string_view text,
                                  const parse_detail::common_shape& shape) const;
  // Whether the letters `word` name a currency, so that a dash between them
  // and the digits is a minus sign.
  bool names_currency(std::string_view word) const;
  // Whether `before`, whose last word of letters starts at `word_start`,
  // ends with a reference, which a dash joins to its number ("INV-80240"):
  // a word of two or more capitals that names no currency. Other letters
  // ("CHF", "x.y", "Bs.S", "Kr") may be a symbol, which a minus follows.
  bool reference_before(std::string_view before, std::size_t word_start) const;
  // Whether the dash that ends `text` closes its amount (amount_reading's
  // dash_closes_yen): the text opens with a yen sign, spaces aside.
  bool dash_closes(std::string_view text) const;

  // What the character that starts at `bytes[at]` means (the tokens of
  // character_meaning.h); moves
  // `at` past it. Forced inline: called out of line, it takes `at` through
  // memory on every character, which made reading text in other scripts a
  // fifth slower.
#if defined(__GNUC__) || defined(__clang__)
  __attribute__((always_inline))
#endif
  std::uint8_t next(const unsigned char* bytes, std::size_t size, std::size_t& at) const {
    const unsigned char lead = bytes[at];
    if (lead < 0x80) {
      ++at;
      return meaning_[lead];
    }
    // Two bytes: one test of the lead and the continuation byte together.
    // Said to be likely, so that the compiler lays out the digits and marks
    // of the Arabic script (and every other two-byte one) as the straight
    // path of the loop: as a jump away and back, each of them cost a sixth
    // more.
    if (size - at >= 2) {
      const unsigned follow = bytes[at + 1];
      if (TAVIX_LIKELY(static_cast<unsigned>(lead - 0xC2) <= 0xDF - 0xC2 &&
                       (follow & 0xC0) == 0x80)) {
        at += 2;
        return meaning_[(static_cast<unsigned>(lead & 0x1F) << 6) | (follow & 0x3F)];
      }
    }
    // U+2000 to U+20FF: the spaces, quotes and direction marks of General
    // Punctuation, and the Currency Symbols (the euro sign among them).
    if (lead == 0xE2 && size - at >= 3 && (bytes[at + 1] & 0xFC) == 0x80 &&
        (bytes[at + 2] & 0xC0) == 0x80) {
      const unsigned low = (static_cast<unsigned>(bytes[at + 1] & 0x03) << 6) | (bytes[at + 2] & 0x3F);
      at += 3;
      return punctuation_meaning_[low];
    }
    // Through a copy: were `at` itself handed out of line, it would live in
    // memory for the whole loop, and every character would wait on it.
    std::size_t wide_at = at;
    const std::uint8_t meaning = wide_meaning(bytes, size, wide_at);
    at = wide_at;
    return meaning;
  }

 private:
  std::uint8_t wide_meaning(const unsigned char* bytes, std::size_t size,
                            std::size_t& at) const;
  std::uint8_t meaning_of(char32_t code) const;
  bool read_any_script(std::string_view text, reading_scratch& scratch, double& value) const;
  // Reads text of any other shape than the common one, as read() does.
  bool read_other_shape(std::string_view text, reading_scratch& scratch, double& value) const;
  // The general reading, with what makes the text no amount (no_digit,
  // range, percent, not_amount) or a choice of two (two_numbers); `found`
  // gets what the scan gathered, `joiner` the first joiner.
  amount_problem read_general(std::string_view text, reading_scratch& scratch, double& value,
                              std::string_view& joiner, parse_detail::scan_check& found) const;
  // Whether a currency stands at the end (`at_end`) or the start of `side`,
  // spaces aside.
  bool currency_at(std::string_view side, bool at_end) const;
  // Whether every character of `text` beyond ASCII is neither a digit nor
  // a decimal or group mark, so that check_grouping() reads its groups as
  // those of ASCII text.
  bool groups_as_ascii(std::string_view text) const;

  mark_set marks_;
  std::vector<char32_t> minus_signs_;
  std::array<std::uint8_t, 0x800> meaning_{};
  std::array<std::uint8_t, 0x100> punctuation_meaning_{};
  // Which memo of a scratch is this reader's (affix_memos).
  std::uint64_t id_ = new_id();
  // After the tables, which keep the place the quick reading finds them at.
  std::shared_ptr<const std::vector<std::string>> currency_words_;
  bool dash_closes_yen_ = false;
  static std::uint64_t new_id() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }
};

// One reading of one text; a loop over many texts builds one amount_reader.
bool read_amount(std::string_view text, const amount_reading& reading,
                 reading_scratch& scratch, double& value);

}  // namespace tavix

#endif
