// The currency of each string of a reading call and the reader of its
// amount: parse_currency(), parse_money() and currency_problems() all
// decide them here, so that their amounts agree.
#ifndef TAVIX_ROUTINES_MONEY_READING_H
#define TAVIX_ROUTINES_MONEY_READING_H

#include <Rcpp.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/currency_match.h"
#include "prepared/prepared_notation.h"
#include "routines/call_settings.h"
#include "routines/notation_choice.h"

namespace tavix_r {

struct currency_decision {
  tavix::currency_found found;
  std::string_view code;  // the currency of the string; empty where unknown
};

class money_reading {
 public:
  // With `find_always`, the currency a text names is found with or
  // without a locale (parse_money()); otherwise only where it can change
  // the marks: with a locale that writes some currency with other marks
  // than its own currency's, and no decimal mark given.
  money_reading(const parse_call& call, reader_choice& readers, bool find_always)
      : call_(call), readers_(readers), find_always_(find_always) {
    readers.prepare_ahead(find_always);
  }

  // The reader of element i (nullptr for an NA locale), its currency in
  // `decided`. What is not prepared yet throws choice_pending; the element
  // is then decided again from the start, which what the memos below kept
  // of it leaves the same.
  const tavix::prepared_reader* reader_at(R_xlen_t i, std::string_view text,
                                          currency_decision& decided) {
    reader_choice::entry* chosen = readers_.entry_at(i);
    if (chosen->reader == nullptr) return nullptr;
    // Most locales read every currency with their own marks: once that is
    // known, a string of such a call needs no lookup at all.
    if (chosen->other_marks == 0 && !find_always_ && !call_.currency.given()) {
      decided.found = tavix::currency_found();
      decided.code = std::string_view();
      return chosen->reader;
    }
    std::string_view given;
    if (call_.currency.given()) {
      const SEXP code = call_.currency.at(i);
      if (code != NA_STRING) given = std::string_view(CHAR(code), LENGTH(code));
    }
    decided.found = tavix::currency_found();
    decided.code = given;
    if (find_always_ || readers_.may_read_other_marks(*chosen) ||
        readers_.given_reads_otherwise(given)) {
      const tavix::currency_table& table = readers_.currency_table_of(*chosen);
      if (&table != memo_table_ || readers_.releases() != memo_releases_) {
        memo_table_ = &table;
        memo_releases_ = readers_.releases();
        forget(before_memo_);
        forget(after_memo_);
      }
      // A column writes its currency one way or two (with and without a
      // minus), or a few in turn: the text on each side of the digits
      // is looked up as it was for a recent string, told without scanning
      // the digits (that text, then a digit of any script).
      tavix::currency_found& found = decided.found;
      // The first (last) byte tells which memos may hold the text, so
      // only those are compared.
      const side_memo* before = nullptr;
      for (std::uint64_t may = text.empty() ? 0 : may_hold(before_memo_, text.front()); may != 0;
           may &= may - 1) {
        const side_memo& memo = before_memo_.memos[lowest_bit(may)];
        // The memos of one first byte ("-", "-$", "-R$") differ mostly in
        // their last, compared before the rest.
        if (text.size() > memo.text.size() &&
            (memo.text.empty() || text[memo.text.size() - 1] == memo.text.back()) &&
            text.compare(0, memo.text.size(), memo.text) == 0 &&
            tavix::digit_starts_at(text, memo.text.size())) {
          before = &memo;
          break;
        }
      }
      const side_memo* after = nullptr;
      for (std::uint64_t may = text.empty() ? 0 : may_hold(after_memo_, text.back()); may != 0;
           may &= may - 1) {
        const side_memo& memo = after_memo_.memos[lowest_bit(may)];
        if (text.size() > memo.text.size() &&
            (memo.text.empty() || text[text.size() - memo.text.size()] == memo.text.front()) &&
            text.compare(text.size() - memo.text.size(), memo.text.size(), memo.text) == 0 &&
            tavix::digit_ends_at(text, text.size() - memo.text.size())) {
          after = &memo;
          break;
        }
      }
      std::size_t first = 0;
      std::size_t last = 0;
      if (before == nullptr || after == nullptr) tavix::digit_span(text, first, last);
      if (before != nullptr) {
        found.before = before->meaning;
        found.before_text = text.substr(before->match_at, before->match_size);
      } else {
        found.before = tavix::find_before_digits(table, text, first, found.before_text);
        remember(before_memo_, text.substr(0, first), false, found.before, found.before_text,
                 found.before ? static_cast<std::size_t>(found.before_text.data() - text.data())
                              : 0);
      }
      if (after != nullptr) {
        found.after = after->meaning;
        found.after_text =
            text.substr(text.size() - after->match_at, after->match_size);
      } else {
        const tavix::compact_reader* words =
            call_.compact && chosen->reader->compact ? &*chosen->reader->compact : nullptr;
        found.after = tavix::find_after_digits(table, text, last, words, found.after_text);
        if (first < text.size()) {
          remember(after_memo_, text.substr(last), true, found.after, found.after_text,
                   found.after ? static_cast<std::size_t>(text.data() + text.size() -
                                                          found.after_text.data())
                               : 0);
        }
      }
      tavix::decide_found(found);
      switch (decided.found.outcome) {
        case tavix::currency_outcome::one:
          // The currency given settles any symbol it is written with
          // ("$" is CAD with currency = "CAD", whatever the locale says).
          if (given.empty() || !decided.found.can_be(given)) decided.code = decided.found.code;
          break;
        case tavix::currency_outcome::none:
          break;
        case tavix::currency_outcome::ambiguous:
          if (given.empty() || !decided.found.can_be(given)) decided.code = std::string_view();
          break;
        case tavix::currency_outcome::conflicting:
          decided.code = std::string_view();
          break;
      }
    }
    return readers_.reader_for(*chosen, decided.code);
  }

 private:
  const parse_call& call_;
  reader_choice& readers_;
  bool find_always_;
  // What a text before (after) the digits meant: the match, at
  // `match_at` bytes from the start (from the end) of the string.
  struct side_memo {
    bool valid = false;
    std::string text;
    const tavix::currency_meaning* meaning = nullptr;
    std::size_t match_at = 0;
    std::size_t match_size = 0;
  };
  // A column of many conventions (a mixed export) shows a few dozen in
  // turn (some forty before the digits, with and without a minus), and a
  // text the memos have let go of costs a lookup in the table. The text
  // before (after) the digits of a string is that of at most one memo, so
  // they are looked through in any order.
  static constexpr std::size_t memo_size = 64;
  struct side_memos {
    side_memo memos[memo_size];
    std::size_t next = 0;
    // The memos whose text starts (before) or ends (after) with each
    // byte, one bit each, and those of no text, which every text may hold.
    std::array<std::uint64_t, 256> by_byte{};
    std::uint64_t empty = 0;
  };
  static_assert(memo_size <= 64, "one bit per memo");
  static std::uint64_t may_hold(const side_memos& kept, char byte) {
    return kept.empty | kept.by_byte[static_cast<unsigned char>(byte)];
  }
  static unsigned lowest_bit(std::uint64_t bits) {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<unsigned>(__builtin_ctzll(bits));
#else
    unsigned k = 0;
    while ((bits & 1u) == 0) bits >>= 1, ++k;
    return k;
#endif
  }
  static std::uint64_t& bits_of(side_memos& kept, const std::string& text, bool key_last) {
    if (text.empty()) return kept.empty;
    return kept.by_byte[static_cast<unsigned char>(key_last ? text.back() : text.front())];
  }
  static void forget(side_memos& kept) {
    for (side_memo& memo : kept.memos) memo.valid = false;
    kept.by_byte.fill(0);
    kept.empty = 0;
  }
  // `key_last`: the memos of texts after the digits, told by their last byte.
  static void remember(side_memos& kept, std::string_view text, bool key_last,
                       const tavix::currency_meaning* meaning, std::string_view matched,
                       std::size_t match_at) {
    const std::size_t slot = kept.next;
    side_memo& memo = kept.memos[slot];
    kept.next = (kept.next + 1) % memo_size;
    const std::uint64_t bit = std::uint64_t{1} << slot;
    if (memo.valid) bits_of(kept, memo.text, key_last) &= ~bit;
    memo.valid = true;
    memo.text.assign(text);
    bits_of(kept, memo.text, key_last) |= bit;
    memo.meaning = meaning;
    memo.match_at = match_at;
    memo.match_size = matched.size();
  }

  const tavix::currency_table* memo_table_ = nullptr;
  std::size_t memo_releases_ = 0;
  side_memos before_memo_;
  side_memos after_memo_;
};

// The currency a compact word is read beside: the one decided, or the
// candidates of an ambiguous finding, kept in `candidates`.
inline tavix::compact_currency compact_currency_of(const currency_decision* decided,
                                                   std::vector<std::string>& candidates) {
  tavix::compact_currency currency;
  if (decided == nullptr) return currency;
  currency.code = decided->code;
  if (currency.code.empty() && decided->found.outcome == tavix::currency_outcome::ambiguous) {
    candidates = decided->found.candidates();
    currency.candidates = &candidates;
  }
  return currency;
}

// Reads `text` with `reader` as parse_currency() does; `decided`, where
// known, is the currency the text names.
inline bool read_with(const tavix::prepared_reader& reader, const parse_call& call,
                      std::string_view text, bool ascii, tavix::reading_scratch& scratch,
                      std::string& rest, double& value,
                      const currency_decision* decided = nullptr) {
  std::vector<std::string> candidates;
  const tavix::compact_currency currency =
      call.compact ? compact_currency_of(decided, candidates) : tavix::compact_currency();
  if (reader.auto_mark) {
    return reader.read_deciding(text, ascii, call.compact, scratch, rest, value, currency);
  }
  if (call.compact) return reader.compact->read(text, scratch, rest, value, currency);
  return reader.reader->read(text, ascii, scratch, value);
}

}  // namespace tavix_r

#endif
