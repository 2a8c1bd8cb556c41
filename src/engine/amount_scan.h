// The general reading of an amount: one pass over any text, with what an
// exponent, the place of the decimal mark and the signs around the digits
// take, and optionally what makes the text doubtful. Templates over the
// reader of characters, kept in one translation unit with their callers
// (amount_parse.cpp), where they are inlined into the loops. Shared by the
// parts of amount_parse.cpp only.
#ifndef TAVIX_ENGINE_AMOUNT_SCAN_H
#define TAVIX_ENGINE_AMOUNT_SCAN_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/character_meaning.h"
#include "engine/decimal_value.h"

namespace tavix::parse_detail {

inline constexpr std::size_t npos_digit = static_cast<std::size_t>(-1);

// The general path, for digit runs that do not fit the exact one: rebuild the
// number as plain decimal text, with the exponent if there is one, and let
// from_chars round it. A reader that takes exponents stops before the
// character that starts the exponent, `digits_end` (the exponent's own
// digits are not digits of the amount). Out of line, so that this rare path
// leaves the registers of the scan's loop alone (inlined, it cost the byte
// reader some 5% more instructions an amount).
template <typename Reader>
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
double read_long_digits(const unsigned char* bytes, std::size_t size, const Reader& reader,
                        bool has_mark, std::size_t digits_before_mark,
                        std::size_t digits_end, bool has_exponent, std::int64_t exponent,
                        std::string& scratch) {
  scratch.clear();
  std::size_t digits = 0;
  std::size_t first_significant = npos_digit;
  for (std::size_t at = 0; at < digits_end;) {
    const std::uint8_t digit = reader.next(bytes, size, at);
    if (digit > 9) continue;
    if (has_mark && digits == digits_before_mark) scratch.push_back('.');
    if (digit != 0 && first_significant == npos_digit) first_significant = digits;
    scratch.push_back(static_cast<char>('0' + digit));
    ++digits;
  }
  if (!has_exponent) return fixed_decimal_value(scratch, Reader::characters);
  if (first_significant == npos_digit) return 0.0;
  return exponent_decimal_value(scratch, has_mark ? digits_before_mark : digits,
                                first_significant, exponent);
}

// Whether an exponent starts at `at`, just after an 'e' or 'E' that follows
// a digit (or a decimal mark that follows a digit): an optional sign, at
// least one digit, then the end of the text or a character that is neither
// a letter nor a digit. If so, gives the position after its last digit and
// the exponent, clamped to max_exponent; if not, a position of 0. Out of
// line and with no reference to the caller's variables, so that the loop
// over the text keeps its position in a register.
struct exponent_found {
  std::size_t end;
  std::int64_t exponent;
};

template <typename Reader>
#if defined(__GNUC__) || defined(__clang__)
__attribute__((noinline))
#endif
exponent_found read_exponent(const unsigned char* bytes, std::size_t size,
                             const Reader& reader, std::size_t at) {
  const exponent_found none{0, 0};
  std::size_t look = at;
  const auto next_visible = [&](std::size_t& from, std::uint8_t& token) {
    while (from < size) {
      token = reader.next(bytes, size, from);
      if (token != invisible_token) return true;
    }
    return false;
  };
  std::uint8_t token = other_token;
  if (!next_visible(look, token)) return none;
  bool negative = false;
  if (token == plus_token || token == minus_token) {
    negative = token == minus_token;
    if (!next_visible(look, token)) return none;
  }
  if (token > 9) return none;
  std::int64_t magnitude = 0;
  std::size_t end = look;
  for (;;) {
    magnitude = std::min<std::int64_t>(magnitude * 10 + token, max_exponent);
    end = look;
    if (!next_visible(look, token)) break;
    if (token <= 9) continue;
    if (token == letter_token || token == exponent_token) return none;
    break;
  }
  return {end, negative ? -magnitude : magnitude};
}

// What the check of one text gathers besides the value.
struct scan_check {
  std::size_t marks_between_digits = 0;
  // The first stretch of text between two digits that holds anything but
  // decimal marks, spaces, group marks and direction marks.
  bool joined = false;
  std::size_t joiner_begin = 0;
  std::size_t joiner_end = 0;
};

// One pass over the text. The decimal point is the last mark that touches a
// digit (so the full stop of "Rs." or "Fr." is ignored); since it is known
// only at the end, the digit count at each candidate is kept and the
// fraction digits are those counted after the last one. With a `check`,
// what makes the text a doubtful amount is gathered too.
template <typename Reader, bool Checked, bool Exponents = Reader::characters>
bool scan_amount(std::string_view text, const Reader& reader, std::string& scratch,
                 double& value, scan_check* check) {
  constexpr bool characters = Reader::characters;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();

  bool minus = false;
  // Text in any script is read as people write it, which includes the
  // trailing minus of bank exports and of some locales ("\u20ac 5,00-").
  bool minus_after = false;
  bool opening = false;
  bool closed_after_digits = false;
  bool after_digit = false;
  // Where a decimal mark right after a digit ends, since an exponent may
  // follow it ("5.e3").
  std::size_t mark_after_digit_end = npos_digit;
  // A mark that follows no digit counts if a digit follows it.
  bool mark_pending = false;
  std::size_t digits_at_pending = 0;
  bool has_mark = false;
  std::size_t digits_before_mark = 0;
  // Text read as characters may end its digits with an exponent, which
  // starts after a digit and so never at 0.
  std::size_t exponent_start = 0;
  std::int64_t exponent = 0;
  std::size_t digits_at_exponent = 0;
  // The digits are also gathered into a 64-bit integer, so that the common
  // short amount needs no copy and no general decimal reader.
  std::uint64_t mantissa = 0;
  int significant_digits = 0;
  std::size_t digits_seen = 0;
  // For the check: a mark between digits, and where the last digit ended.
  bool mark_between = false;
  bool joiner_doubtful = false;
  std::size_t last_digit_end = 0;
  // Whether the last character was a letter, or a '/' after one: a mark
  // there ends a word ("Rs.", "S/.", "Fr.").
  bool word_end = false;
  // Whether the last character was a letter: only one '/' joins a word to
  // its mark.
  bool letter_end = false;
  // Whether the last character was a letter with no direction mark after
  // it: a dash there may join two letters ("VSA-dollar"), while a dash
  // after a direction mark is a sign as locales write it ("K\u010d\u061c-").
  bool letter_touching = false;
  for (std::size_t at = 0; at < size;) {
    // Where the character starts, which only the check needs; an 'e' is one
    // byte, so the exponent finds its start from `at`.
    [[maybe_unused]] const std::size_t start = Checked ? at : 0;
    std::uint8_t next = reader.next(bytes, size, at);
    if (next <= 9) {
      if (mark_pending) {
        has_mark = true;
        digits_before_mark = digits_at_pending;
        mark_pending = false;
      }
      if (significant_digits > 0 || next != 0) {
        if (++significant_digits <= max_accumulated_digits) {
          mantissa = mantissa * 10 + next;
        }
      }
      if constexpr (Checked) {
        if (digits_seen > 0) {
          if (mark_between) ++check->marks_between_digits;
          if (joiner_doubtful && !check->joined) {
            check->joined = true;
            check->joiner_begin = last_digit_end;
            check->joiner_end = start;
          }
        }
        mark_between = false;
        joiner_doubtful = false;
        last_digit_end = at;
      }
      ++digits_seen;
      after_digit = true;
      closed_after_digits = false;
      minus_after = false;
      word_end = false;
      letter_end = false;
      letter_touching = false;
      continue;
    }
    const bool after_word = characters && word_end;
    const bool after_letter = characters && letter_end;
    const bool touching_letter = characters && letter_touching;
    word_end = false;
    letter_end = false;
    letter_touching = false;
    // A dash with a letter right before and a letter after it (direction
    // marks passed over) joins a word ("VSA-dollar"), and a hyphen anywhere
    // but right before the digits, are text; a dash after "S/", after a
    // direction mark or before a space stays a minus. Letters that run on up
    // to a digit are no word but a symbol or compact word before the amount
    // ("Ksh-B1.5"), which the dash stands before as a minus.
    if (next == minus_token && touching_letter) {
      std::size_t look = at;
      std::uint8_t following = other_token;
      bool letters = false;
      while (look < size) {
        following = reader.next(bytes, size, look);
        if (following == invisible_token) continue;
        if (following != letter_token && following != exponent_token) break;
        letters = true;
      }
      if (letters && following > 9) next = other_token;
    } else if (next == hyphen_token) {
      std::size_t look = at;
      std::uint8_t following = other_token;
      while (look < size && (following = reader.next(bytes, size, look)) == invisible_token) {
      }
      next = digits_seen == 0 && following <= 9 ? minus_token : other_token;
    }
    switch (next) {
      case mark_token:
        if (after_word) break;
        if (after_digit) {
          has_mark = true;
          digits_before_mark = digits_seen;
        } else {
          mark_pending = true;
          digits_at_pending = digits_seen;
        }
        if constexpr (Checked) mark_between = after_digit;
        if constexpr (characters) {
          if (after_digit) mark_after_digit_end = at;
        }
        after_digit = false;
        continue;
      case invisible_token:
        word_end = after_word;
        letter_end = after_letter;
        continue;
      case letter_token:
        word_end = true;
        letter_end = true;
        letter_touching = true;
        break;
      case slash_token:
        word_end = after_letter;
        break;
      case minus_token:
        if (digits_seen == 0) {
          minus = true;
        } else if (characters) {
          minus_after = true;
        }
        break;
      case opening_token:
        if (digits_seen == 0) opening = true;
        break;
      case closing_token:
        if (digits_seen > 0) closed_after_digits = true;
        break;
      case exponent_token:
        // Only the reader of characters gives this token.
        word_end = true;
        letter_end = true;
        letter_touching = true;
        if (Exponents && exponent_start == 0 && (after_digit || mark_after_digit_end == at - 1)) {
          const exponent_found found = read_exponent(bytes, size, reader, at);
          if (found.end == 0) break;
          exponent_start = at - 1;
          at = found.end;
          exponent = found.exponent;
          digits_at_exponent = digits_seen;
          if constexpr (Checked) {
            mark_between = false;
            last_digit_end = at;
          }
          after_digit = false;
          mark_pending = false;
          word_end = false;
          letter_end = false;
          letter_touching = false;
          continue;
        }
        break;
      case space_token:
      case group_token:
        if constexpr (Checked) {
          mark_between = false;
          after_digit = false;
          mark_pending = false;
          continue;
        }
        break;
      default:
        break;
    }
    if constexpr (Checked) {
      mark_between = false;
      joiner_doubtful = true;
    }
    after_digit = false;
    mark_pending = false;
  }
  if (digits_seen == 0) {
    // "$ -": the accounting form of zero.
    if constexpr (characters) {
      if (is_accounting_zero(text)) {
        value = 0.0;
        return true;
      }
    }
    return false;
  }
  const bool has_exponent = exponent_start != 0;
  if (has_exponent && digits_seen != digits_at_exponent) {
    // Digits after an exponent: it was a letter between digits ("1e5 5")
    // after all, as it is read without exponents.
    if constexpr (Checked) *check = scan_check{};
    return scan_amount<Reader, Checked, false>(text, reader, scratch, value, check);
  }

  const std::size_t fraction_digits = has_mark ? digits_seen - digits_before_mark : 0;
  double read = 0.0;
  if (!has_exponent) {
    if (!exact_decimal(mantissa, significant_digits, fraction_digits, read)) {
      read = read_long_digits(bytes, size, reader, has_mark, digits_before_mark, size, false,
                              0, scratch);
    }
  } else {
    const std::int64_t power = exponent - static_cast<std::int64_t>(fraction_digits);
    if (!exact_scaled(mantissa, significant_digits, power, read)) {
      read = read_long_digits(bytes, size, reader, has_mark, digits_before_mark,
                              exponent_start, true, exponent, scratch);
    }
  }

  value = signed_amount(read, minus || minus_after || (opening && closed_after_digits));
  return true;
}

}  // namespace tavix::parse_detail

#endif
