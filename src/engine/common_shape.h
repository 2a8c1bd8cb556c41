// The quick reading of amounts of the common shape, in three plain loops
// (prefix, digits, suffix), which gives way to the general scan
// (amount_scan.h) for any other text. A template over the reader of
// characters and the memory of affixes, kept in one translation unit with
// its callers (amount_parse.cpp). Shared by the parts of amount_parse.cpp
// only.
#ifndef TAVIX_ENGINE_COMMON_SHAPE_H
#define TAVIX_ENGINE_COMMON_SHAPE_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/affix_memo.h"
#include "engine/character_meaning.h"
#include "engine/decimal_value.h"

namespace tavix::parse_detail {

// For ASCII text, whose affixes are a byte or two: reading them costs less
// than comparing them.
struct no_affix_memo {
  const affix_memo::entry* prefix_of(std::string_view) const { return nullptr; }
  const affix_memo::entry* suffix_is(std::string_view) const { return nullptr; }
  void keep_prefix(std::string_view, bool, bool) const {}
  void keep_suffix(std::string_view, bool, bool) const {}
};

// What read_common_shape() tells of a text besides its value.
struct common_shape {
  std::size_t marks_between_digits = 0;
  // Whether a group mark joins runs after the decimal mark.
  bool group_after_mark = false;
  std::size_t fraction_digits = 0;
  // With grouping checked: the first doubtful group mark of ASCII text as
  // amount_reader::check_grouping() tells it, 1 for one not followed by a
  // full group, 2 for one after the decimal mark, 0 for none.
  std::uint8_t grouping = 0;
  // With grouping checked: where the number starts and ends, its runs of
  // digits and what joins them.
  std::size_t number_begin = 0;
  std::size_t number_end = 0;
  // With grouping checked: whether a letter stands before or after the
  // number; true also where a remembered affix was not read again.
  bool letter = false;
};

// Whether a reader may take a dash after the digits of `text` for one that
// closes the amount (amount_reader::dash_closes()); readers of ASCII never
// do.
template <typename Reader>
auto dash_may_close(const Reader& reader, std::string_view text, int)
    -> decltype(reader.dash_closes(text)) {
  return reader.dash_closes(text);
}
template <typename Reader>
bool dash_may_close(const Reader&, std::string_view, long) {
  return false;
}

// Whether the letter at `at` may start a word that gives the sign (see
// sign_word_at()); a test of one byte for the letters that start none.
inline bool may_be_sign_word(const unsigned char* bytes, std::size_t size, std::size_t at) {
  return (bytes[at] == 'D' || bytes[at] == 'C') && sign_word_at(bytes, size, at) != sign_word::none;
}

// Most amounts have one shape: a prefix that holds no digit and no decimal
// mark, one number whose runs of digits are joined by single group marks,
// spaces or decimal marks, and a suffix without digits ("-$1,234.56",
// "(1 234,56 EUR)", "USD 5.00-", "\u200f\u0661\u066c\u0662\u0663\u0664 \u062c.\u0645."). Read in
// three plain loops, such text needs none of the state that scan_amount()
// carries through every character. Gives false for text of any other shape
// (a direction mark inside the number or right after it among them), or
// where the value needs more than the exact reading, and scan_amount() then
// reads it; where it gives true, the value is the one scan_amount() gives,
// and `shape` what it tells of the text. The check of the grouping is asked
// for with `CheckGrouping`, so that the other callers pay nothing for it.
template <bool CheckGrouping = false, typename Reader, typename Memo>
bool read_common_shape(std::string_view text, const Reader& reader, Memo& memo,
                       double& value, common_shape& shape) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t at = 0;
  std::uint8_t token = other_token;

  // The prefix. A decimal mark before the digits (".5", "Rs.5") takes the
  // general reading.
  bool minus = false;
  bool opening = false;
  const affix_memo::entry* known = memo.prefix_of(text);
  if (known != nullptr) {
    at = known->size;
    token = reader.next(bytes, size, at);
    if (token > 9) known = nullptr;
  }
  bool letter = false;
  std::size_t number_begin = 0;  // with grouping checked
  if (known != nullptr) {
    minus = known->minus;
    opening = known->bracket;
    letter = true;
    number_begin = known->size;
  } else {
    at = 0;
    std::size_t before = 0;
    std::uint8_t previous = other_token;
    for (;;) {
      if (at == size) return false;
      before = at;
      token = reader.next(bytes, size, at);
      if (token <= 9) break;
      // A hyphen, and a dash after a letter, may be a minus or part of a
      // word: the general reading tells.
      if (token == mark_token || token == hyphen_token) return false;
      if (token == minus_token) {
        if (previous == letter_token || previous == exponent_token) return false;
        minus = true;
      }
      // A word that gives the sign ("DR 5.00"): the general reading tells.
      if (token == letter_token && previous != letter_token && previous != exponent_token &&
          may_be_sign_word(bytes, size, before)) {
        return false;
      }
      opening |= token == opening_token;
      if constexpr (CheckGrouping) letter |= token == letter_token || token == exponent_token;
      previous = token;
    }
    memo.keep_prefix(std::string_view(text.data(), before), minus, opening);
    number_begin = before;
  }

  // The number: runs of digits, each joined to the next by one character.
  // Leading zeros are counted as digits here: text with more than 19 digits
  // in all takes the general reading, where only the significant ones count.
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  bool has_mark = false;
  std::size_t digits_before_mark = 0;
  bool ended = false;
  std::size_t token_start = 0;
  // The run of digits that a group mark started must be a full group: two
  // or three digits before another group mark, three before anything else.
  std::size_t run_start = 0;
  bool grouped = false;
  std::size_t marks_between_digits = 0;
  bool group_after_mark = false;
  std::uint8_t grouping = 0;
  const auto end_run = [&](bool group_follows) {
    if constexpr (CheckGrouping) {
      if (grouped) {
        const std::size_t run = digits - run_start;
        if (grouping == 0 && (group_follows ? (run != 2 && run != 3) : run != 3)) grouping = 1;
        grouped = false;
      }
    }
  };
  for (;;) {
    do {
      mantissa = mantissa * 10 + token;
      ++digits;
      if (at == size) {
        ended = true;
        break;
      }
      token_start = at;
      token = reader.next(bytes, size, at);
    } while (token <= 9);
    if (ended) break;
    if (at == size) break;
    std::size_t look = at;
    const std::uint8_t after = reader.next(bytes, size, look);
    if (after > 9) break;
    end_run(token == group_token);
    if (CheckGrouping && token == group_token) {
      if (has_mark && grouping == 0) grouping = 2;
      grouped = true;
      run_start = digits;
    }
    if (token == mark_token) {
      has_mark = true;
      digits_before_mark = digits;
      ++marks_between_digits;
    } else if (token != group_token && token != space_token) {
      return false;
    } else if (has_mark) {
      group_after_mark = true;
    }
    at = look;
    token = after;
  }
  end_run(false);

  // The suffix, from `token` on. A decimal mark or an 'e' right after the
  // digits may start an exponent, and a digit another run; so may a
  // direction mark, which the general reading passes over. A mark of either
  // kind there may be followed by dashes for no cents ("12,-").
  bool minus_after = false;
  bool closed = false;
  if (!ended) {
    if (token == mark_token || token == group_token || token == exponent_token ||
        token == invisible_token) {
      return false;
    }
    // A dash right after the digits may close the amount (a Japanese
    // receipt's): the general reading tells.
    if (token == minus_token && dash_may_close(reader, text, 0)) return false;
    const std::string_view suffix(text.data() + token_start, size - token_start);
    const affix_memo::entry* known_suffix = memo.suffix_is(suffix);
    if (known_suffix != nullptr) {
      minus_after = known_suffix->minus;
      closed = known_suffix->bracket;
      letter = true;
    } else {
      std::uint8_t previous = other_token;
      std::size_t start = token_start;
      for (;;) {
        if (token == minus_token) {
          if (previous == letter_token || previous == exponent_token) return false;
          // "269/-", "945:-": dashes for no cents, which the general reading
          // tells from a minus.
          if (start == token_start + 1 &&
              (bytes[token_start] == '/' || bytes[token_start] == ':')) {
            return false;
          }
          minus_after = true;
        }
        // A percent sign makes no amount, and a word may give the sign
        // ("5.00 DR"): the general reading tells.
        if (token == percent_token) return false;
        if (token == letter_token && previous != letter_token && previous != exponent_token &&
            may_be_sign_word(bytes, size, start)) {
          return false;
        }
        closed |= token == closing_token;
        if constexpr (CheckGrouping) letter |= token == letter_token || token == exponent_token;
        if (at == size) break;
        previous = token;
        start = at;
        token = reader.next(bytes, size, at);
        if (token <= 9) return false;
      }
      memo.keep_suffix(suffix, minus_after, closed);
    }
  }

  double read = 0.0;
  if (!exact_decimal(mantissa, static_cast<int>(std::min<std::size_t>(digits, INT_MAX)),
                     has_mark ? digits - digits_before_mark : 0, read)) {
    return false;
  }
  value = signed_amount(read, minus || minus_after || (opening && closed));
  shape.marks_between_digits = marks_between_digits;
  shape.group_after_mark = group_after_mark;
  shape.fraction_digits = has_mark ? digits - digits_before_mark : 0;
  shape.grouping = grouping;
  if constexpr (CheckGrouping) {
    shape.number_begin = number_begin;
    shape.number_end = ended ? size : token_start;
  }
  shape.letter = letter;
  return true;
}

}  // namespace tavix::parse_detail

#endif
