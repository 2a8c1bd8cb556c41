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

#include "engine/amount_parse.h"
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
  // decimal marks, spaces, group marks and direction marks, and how many
  // such stretches there are.
  bool joined = false;
  std::size_t joiner_begin = 0;
  std::size_t joiner_end = 0;
  std::size_t joiners = 0;
  // Where the first digit starts and the last one ends.
  std::size_t first_digit = 0;
  std::size_t last_digit_end = 0;
  // A percent or per-mille sign after a digit.
  bool percent = false;
  // A dash between letters that name no currency and the first digit.
  bool reference = false;
};

// The digits of the text, also gathered into a 64-bit integer, so that the
// common short amount needs no copy and no general decimal reader.
struct scanned_digits {
  std::uint64_t mantissa = 0;
  int significant = 0;
  std::size_t seen = 0;

  void add(std::uint8_t digit) {
    if (significant > 0 || digit != 0) {
      // Said to be likely, so that the usual digit takes the straight path.
      if (TAVIX_LIKELY(++significant <= max_accumulated_digits)) mantissa = mantissa * 10 + digit;
    }
    ++seen;
  }
};

// The decimal point: the last mark that touches a digit (so the full stop of
// "Rs." or "Fr." is ignored). Since it is known only at the end, the digit
// count at each candidate is kept.
struct scanned_point {
  bool after_digit = false;
  // A mark that follows no digit counts if a digit follows it.
  bool pending = false;
  std::size_t digits_at_pending = 0;
  bool found = false;
  std::size_t digits_before = 0;
  // Where a mark right after a digit ends, since an exponent may follow it
  // ("5.e3").
  std::size_t after_digit_end = npos_digit;

  void digit() {
    if (pending) {
      found = true;
      digits_before = digits_at_pending;
      pending = false;
    }
    after_digit = true;
  }
  template <bool Exponents>
  void mark(std::size_t digits, std::size_t end) {
    if (after_digit) {
      found = true;
      digits_before = digits;
      if constexpr (Exponents) after_digit_end = end;
    } else {
      pending = true;
      digits_at_pending = digits;
    }
    after_digit = false;
  }
  // Any other character but a direction mark.
  void other() {
    after_digit = false;
    pending = false;
  }
};

// The signs around the digits. Text in any script is read as people write
// it, which includes the trailing minus of bank exports and of some locales
// ("\u20ac 5,00-").
struct scanned_signs {
  bool minus = false;
  bool minus_after = false;
  bool opening = false;
  bool closed_after_digits = false;

  void digit() {
    closed_after_digits = false;
    minus_after = false;
  }
  void minus_sign(std::size_t digits, bool characters) {
    if (digits == 0) {
      minus = true;
    } else if (characters) {
      minus_after = true;
    }
  }
  void opening_bracket(std::size_t digits) {
    if (digits == 0) opening = true;
  }
  void closing_bracket(std::size_t digits) {
    if (digits > 0) closed_after_digits = true;
  }
  // "DR", "Dr" or "Dr." as a word of its own, before or after the digits.
  bool debit = false;

  bool negative() const {
    return minus || minus_after || debit || (opening && closed_after_digits);
  }
};

// What the characters just read say of a mark or a dash that follows them.
struct word_edge {
  // The last character was a letter, or a '/' after one: a mark there ends
  // a word ("Rs.", "S/.", "Fr.").
  bool word_end = false;
  // The last character was a letter: only one '/' joins a word to its mark.
  bool letter_end = false;
  // The last character was a letter with no direction mark after it: a dash
  // there may join two letters ("VSA-dollar"), while a dash after a
  // direction mark is a sign as locales write it ("K\u010d\u061c-").
  bool touching = false;

  // Where the run of letters that ends here starts.
  std::size_t word_start = 0;

  void letter(std::size_t start, bool after_letter, std::size_t run_start) {
    word_end = letter_end = touching = true;
    word_start = after_letter ? run_start : start;
  }
};

// Whether the visible text from `at` on holds nothing but spaces (amount
// spaces and direction marks): a full stop there ends a sentence ("$12.50.").
template <typename Reader>
bool only_spaces_from(const unsigned char* bytes, std::size_t size, const Reader& reader,
                      std::size_t at) {
  while (at < size) {
    const std::uint8_t token = reader.next(bytes, size, at);
    if (token != invisible_token && token != space_token) return false;
  }
  return true;
}

// Whether the first visible character from `at` on is a digit.
template <typename Reader>
bool digit_follows(const unsigned char* bytes, std::size_t size, const Reader& reader,
                   std::size_t at) {
  while (at < size) {
    const std::uint8_t token = reader.next(bytes, size, at);
    if (token != invisible_token) return token <= 9;
  }
  return false;
}

// Whether the em dash U+2014 starts at `at`: no minus sign, but a dash for
// no cents after a mark.
inline bool em_dash_at(const unsigned char* bytes, std::size_t size, std::size_t at) {
  return size - at >= 3 && bytes[at] == 0xE2 && bytes[at + 1] == 0x80 && bytes[at + 2] == 0x94;
}

// The end of the dashes for no cents that start at `at`, right after a mark
// after a digit ("12,-", "12,--", "10.\u2013", "12,\u2014"): dashes with no
// digit after them. 0 where there are none.
template <typename Reader>
std::size_t no_cents_end(const unsigned char* bytes, std::size_t size, const Reader& reader,
                         std::size_t at) {
  // Right after the mark: a direction mark between makes the dash a sign
  // of the notation ("1.\u200e-"), as a suffix may write it.
  std::size_t end = 0;
  for (std::size_t look = at; look < size;) {
    const std::size_t start = look;
    const std::uint8_t token = reader.next(bytes, size, look);
    if (token == invisible_token) {
      if (end == 0) return 0;
      continue;
    }
    if (token != minus_token && !em_dash_at(bytes, size, start)) break;
    end = look;
  }
  if (end == 0) return 0;
  std::size_t look = end;
  while (look < size) {
    const std::uint8_t token = reader.next(bytes, size, look);
    if (token == invisible_token) continue;
    if (token <= 9) return 0;
    break;
  }
  return end;
}

// For the check: the marks between digits, and the first stretch between
// two digits that holds anything but decimal marks, spaces, group marks and
// direction marks. Without the check it keeps nothing.
template <bool Checked>
struct joiner_watch {
  scan_check* check;
  bool mark_between = false;
  bool doubtful = false;
  std::size_t last_digit_end = 0;

  // A digit from `start` to `end`, after `digits_before` others.
  void digit(std::size_t digits_before, std::size_t start, std::size_t end) {
    if (digits_before > 0) {
      if (mark_between) ++check->marks_between_digits;
      if (doubtful) {
        ++check->joiners;
        if (!check->joined) {
          check->joined = true;
          check->joiner_begin = last_digit_end;
          check->joiner_end = start;
        }
      }
    } else {
      check->first_digit = start;
    }
    mark_between = false;
    doubtful = false;
    last_digit_end = end;
    check->last_digit_end = end;
  }
  void mark(bool after_digit) { mark_between = after_digit; }
  void space() { mark_between = false; }
  void other() {
    mark_between = false;
    doubtful = true;
  }
  // An exponent ending at `end` closes the digits as a digit would.
  void exponent(std::size_t end) {
    mark_between = false;
    last_digit_end = end;
  }
};

template <>
struct joiner_watch<false> {
  explicit joiner_watch(scan_check*) {}
  void digit(std::size_t, std::size_t, std::size_t) {}
  void mark(bool) {}
  void space() {}
  void other() {}
  void exponent(std::size_t) {}
};

// The exponent that ends the digits of text read as characters; it starts
// after a digit and so never at 0.
struct scanned_exponent {
  std::size_t start = 0;
  std::int64_t value = 0;
  std::size_t digits_before = 0;
};

// What a dash (a minus or a hyphen) at `at` stands for. A dash with a letter
// right before and a letter after it (direction marks passed over) joins a
// word ("VSA-dollar"), and a hyphen anywhere but right before the digits,
// are text; a dash after "S/", after a direction mark or before a space
// stays a minus. Letters that run on up to a digit are no word but a symbol
// or compact word before the amount ("Ksh-B1.5"), which the dash stands
// before as a minus.
template <typename Reader>
std::uint8_t dash_meaning(const unsigned char* bytes, std::size_t size, const Reader& reader,
                          std::size_t at, std::uint8_t dash, bool after_digits) {
  std::uint8_t following = other_token;
  if (dash == minus_token) {
    bool letters = false;
    while (at < size) {
      following = reader.next(bytes, size, at);
      if (following == invisible_token) continue;
      if (following != letter_token && following != exponent_token) break;
      letters = true;
    }
    return letters && following > 9 ? other_token : minus_token;
  }
  while (at < size && (following = reader.next(bytes, size, at)) == invisible_token) {
  }
  return !after_digits && following <= 9 ? minus_token : other_token;
}

// The value of the digits read: exactly from the 64-bit integer where it
// fits, else through the general decimal reader.
template <typename Reader>
double scanned_value(const unsigned char* bytes, std::size_t size, const Reader& reader,
                     const scanned_digits& digits, const scanned_point& point,
                     const scanned_exponent& exponent, std::string& scratch) {
  const std::size_t fraction_digits = point.found ? digits.seen - point.digits_before : 0;
  double read = 0.0;
  if (exponent.start == 0) {
    if (!exact_decimal(digits.mantissa, digits.significant, fraction_digits, read)) {
      read = read_long_digits(bytes, size, reader, point.found, point.digits_before, size,
                              false, 0, scratch);
    }
  } else {
    const std::int64_t power = exponent.value - static_cast<std::int64_t>(fraction_digits);
    if (!exact_scaled(digits.mantissa, digits.significant, power, read)) {
      read = read_long_digits(bytes, size, reader, point.found, point.digits_before,
                              exponent.start, true, exponent.value, scratch);
    }
  }
  return read;
}

// One pass over the text, each character given to the part of the state it
// concerns. With a `check`, what makes the text a doubtful amount is
// gathered too.
template <typename Reader, bool Checked, bool Exponents = Reader::characters>
bool scan_amount(std::string_view text, const Reader& reader, std::string& scratch,
                 double& value, scan_check* check) {
  constexpr bool characters = Reader::characters;
  // What makes text read as characters no amount is found by the check.
  static_assert(!characters || Checked, "text read as characters is read with its check");
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();

  scanned_digits digits;
  scanned_point point;
  scanned_signs signs;
  scanned_exponent exponent;
  word_edge edge;
  joiner_watch<Checked> watch{check};
  // Dashes for no cents from `at` on, after a '/' or ':' right after the
  // digits: passed as a fraction of zero, never a minus.
  [[maybe_unused]] const auto skip_no_cents = [&](std::size_t& at) {
    const std::size_t dashes = no_cents_end(bytes, size, reader, at);
    if (dashes == 0) return false;
    watch.space();
    point.other();
    at = dashes;
    return true;
  };
  // Where the last digit ended: the '/' or ':' of no cents stands right
  // there, with no direction mark between ("269/-", not "269\u200e/-").
  [[maybe_unused]] std::size_t digit_end = npos_digit;
  for (std::size_t at = 0; at < size;) {
    // Where the character starts, which the check and the words need; an
    // 'e' is one byte, so the exponent finds its start from `at`.
    [[maybe_unused]] const std::size_t start = Checked || characters ? at : 0;
    std::uint8_t next = reader.next(bytes, size, at);
    if (next <= 9) {
      if constexpr (characters) digit_end = at;
      point.digit();
      watch.digit(digits.seen, start, at);
      digits.add(next);
      signs.digit();
      edge = word_edge{};
      continue;
    }
    const word_edge before = characters ? edge : word_edge{};
    edge = word_edge{};
    if ((next == minus_token && before.touching) || next == hyphen_token) {
      next = dash_meaning(bytes, size, reader, at, next, digits.seen > 0);
      // Right before the first digit, after a reference: no minus
      // ("CHF-5.00" is negative, "INV-80240" no amount). The triangles of
      // Japanese accounts (E2 96 B2, B3) join nothing.
      if constexpr (characters) {
        if (next == minus_token && before.touching && digits.seen == 0 &&
            !(at - start == 3 && bytes[start] == 0xE2 && bytes[start + 1] == 0x96) &&
            digit_follows(bytes, size, reader, at) &&
            reader.reference_before(text.substr(0, start), before.word_start)) {
          check->reference = true;
        }
      }
    }
    switch (next) {
      case mark_token:
        if (before.word_end) break;
        if constexpr (characters) {
          if (point.after_digit) {
            // A full stop that ends the text ends a sentence.
            if (bytes[start] == '.' && only_spaces_from(bytes, size, reader, at)) break;
            // Dashes for no cents are a fraction of zero, never a minus.
            const std::size_t dashes = no_cents_end(bytes, size, reader, at);
            if (dashes != 0) {
              watch.mark(false);
              point.mark<Exponents>(digits.seen, at);
              point.other();
              at = dashes;
              continue;
            }
          }
        }
        watch.mark(point.after_digit);
        point.mark<Exponents>(digits.seen, at);
        continue;
      case invisible_token:
        edge.word_end = before.word_end;
        edge.letter_end = before.letter_end;
        continue;
      case letter_token:
        edge.letter(start, before.letter_end, before.word_start);
        if constexpr (characters) {
          if (!before.letter_end && (bytes[start] == 'D' || bytes[start] == 'C')) {
            signs.debit |= sign_word_at(bytes, size, start) == sign_word::debit;
          }
        }
        break;
      case percent_token:
        if constexpr (characters) check->percent |= digits.seen > 0;
        break;
      case slash_token:
        edge.word_end = before.letter_end;
        if constexpr (characters) {
          // "269/-": the dashes for no cents of South Asia.
          if (point.after_digit && start == digit_end && skip_no_cents(at)) continue;
        }
        break;
      case minus_token:
        if constexpr (characters) {
          // "\uffe5491,524-": the dash of a receipt closes the amount.
          if (start == digit_end && reader.dash_closes(text) &&
              only_spaces_from(bytes, size, reader, at)) {
            watch.space();
            point.other();
            continue;
          }
        }
        signs.minus_sign(digits.seen, characters);
        break;
      case opening_token:
        signs.opening_bracket(digits.seen);
        break;
      case closing_token:
        signs.closing_bracket(digits.seen);
        break;
      case exponent_token:
        // Only the reader of characters gives this token.
        edge.letter(start, before.letter_end, before.word_start);
        if (Exponents && exponent.start == 0 &&
            (point.after_digit || point.after_digit_end == at - 1)) {
          const exponent_found found = read_exponent(bytes, size, reader, at);
          if (found.end == 0) break;
          exponent = {at - 1, found.exponent, digits.seen};
          at = found.end;
          watch.exponent(at);
          point.other();
          edge = word_edge{};
          continue;
        }
        break;
      case group_token:
        // Dashes for no cents after a full stop or comma that is no decimal
        // mark ("12,-" read with '.').
        if constexpr (characters) {
          if (point.after_digit && (bytes[start] == '.' || bytes[start] == ',')) {
            const std::size_t dashes = no_cents_end(bytes, size, reader, at);
            if (dashes != 0) {
              watch.space();
              point.other();
              at = dashes;
              continue;
            }
          }
        }
        [[fallthrough]];
      case space_token:
        if constexpr (Checked) {
          watch.space();
          point.other();
          continue;
        }
        break;
      default:
        if constexpr (characters) {
          // "945:-": the dashes for no cents of Sweden.
          if (bytes[start] == ':' && point.after_digit && start == digit_end &&
              skip_no_cents(at)) {
            continue;
          }
        }
        break;
    }
    watch.other();
    point.other();
  }
  if (digits.seen == 0) {
    // "$ -": the accounting form of zero.
    if constexpr (characters) {
      if (is_accounting_zero(text)) {
        value = 0.0;
        return true;
      }
    }
    return false;
  }
  if (exponent.start != 0 && digits.seen != exponent.digits_before) {
    // Digits after an exponent: it was a letter between digits ("1e5 5")
    // after all, as it is read without exponents.
    if constexpr (Checked) *check = scan_check{};
    return scan_amount<Reader, Checked, false>(text, reader, scratch, value, check);
  }
  value = signed_amount(scanned_value(bytes, size, reader, digits, point, exponent, scratch),
                        signs.negative());
  return true;
}

}  // namespace tavix::parse_detail

#endif
