// The properties of amount_reader: a reference reading in any script (a
// filter to the byte rule, plus the trailing minus and the exponent), its
// check and memory of affixes, and agreement with parse_amount on ASCII.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/unicode_text.h"
#include "properties.h"
#include "support.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

// Reading in any script as a filter and then the byte-mode rule: each
// character is given its meaning (a digit first, then a mark, a sign, a
// bracket), the direction marks are dropped, and what is left is read like
// ASCII text, with the digits turned into ASCII ones. Two rules are added: a
// minus sign after the last digit makes the amount negative as well, and
// `trailing` tells whether there is one; and an exponent, found as the
// documentation of amount_reader::read() words it, is appended to the
// digits ("1.5e+6"), with `exponent` telling whether there is one.
std::string reference_read(std::string_view text, const std::vector<char32_t>& marks,
                           const std::vector<char32_t>& minus_signs, bool& negative,
                           bool& trailing, bool& exponent, bool& found, bool& people) {
  enum class role { digit, mark, minus, opening, closing, plus, e, letter, slash, hyphen, other };
  // The marks that stand for the reading's own: the fullwidth full stop and
  // comma, and the Arabic decimal separator in every reading.
  std::vector<char32_t> all_marks = marks;
  if (holds(marks, '.')) all_marks.push_back(0xFF0E);
  if (holds(marks, ',')) all_marks.push_back(0xFF0C);
  all_marks.push_back(0x066B);
  const auto dash = [&](char32_t code) {
    return is_minus(code, minus_signs) || code == 0x2012 || code == 0x2013 || code == 0xFE63 ||
           code == 0xFF0D;
  };
  struct meaning {
    role what;
    int digit;
    bool after_direction;  // a direction mark stands right before it
    char32_t code;
    std::size_t raw;  // its place among all the characters
  };
  std::vector<meaning> seen;
  bool direction_before = false;
  const std::vector<character> all = characters_of(text);
  for (std::size_t r = 0; r < all.size(); ++r) {
    const character c = all[r];
    const int digit = reference_digit_value(c.code);
    role what = role::other;
    if (digit >= 0) {
      what = role::digit;
    } else if (holds(all_marks, c.code)) {
      what = role::mark;
    } else if (dash(c.code)) {
      what = role::minus;
    } else if (c.code == 0x2010 || c.code == 0x2011 || c.code == 0x25B2 || c.code == 0x25B3) {
      what = role::hyphen;
    } else if (c.code == '/') {
      what = role::slash;
    } else if (c.code == '(') {
      what = role::opening;
    } else if (c.code == ')') {
      what = role::closing;
    } else if (c.code == '+') {
      what = role::plus;
    } else if (c.code == 'e' || c.code == 'E') {
      what = role::e;
    } else if (is_direction(c.code)) {
      direction_before = true;
      continue;
    } else if (!c.stray && tavix::is_letter(c.code)) {
      what = role::letter;
    }
    seen.push_back({what, digit < 0 ? 0 : digit, direction_before, c.code, r});
    direction_before = false;
  }
  const std::size_t n = seen.size();
  const auto digit_at = [&](std::size_t i) { return i < n && seen[i].what == role::digit; };
  const auto letter_at = [&](std::size_t i) {
    return i < n && (seen[i].what == role::letter || seen[i].what == role::e);
  };
  // Words: a mark after a letter (or after a '/' after one) ends the word; a
  // dash right after a letter (no direction mark between) and before one
  // whose run reaches no digit joins them; a hyphen is a minus only right
  // before the first digit.
  bool digit_before = false;
  for (std::size_t i = 0; i < n; ++i) {
    const bool after_letter = i > 0 && (letter_at(i - 1) ||
                                        (seen[i - 1].what == role::slash && i > 1 &&
                                         letter_at(i - 2)));
    if (seen[i].what == role::mark && after_letter) seen[i].what = role::other;
    if (seen[i].what == role::minus && i > 0 && letter_at(i - 1) && !seen[i].after_direction &&
        letter_at(i + 1)) {
      std::size_t j = i + 1;
      while (letter_at(j)) ++j;
      if (!digit_at(j)) seen[i].what = role::other;
    }
    if (seen[i].what == role::hyphen) {
      seen[i].what = !digit_before && digit_at(i + 1) ? role::minus : role::other;
    }
    digit_before |= digit_at(i);
  }
  for (meaning& m : seen) {
    if (m.what == role::slash) m.what = role::other;
  }

  // The first 'e' that follows a digit, or a mark right after a digit, and
  // is followed by an optional sign, digits and then no letter or digit.
  exponent = false;
  std::size_t exponent_at = npos;
  std::size_t exponent_end = npos;
  std::string exponent_text;
  for (std::size_t i = 1; i < n && !exponent; ++i) {
    if (seen[i].what != role::e) continue;
    const bool after_digit = digit_at(i - 1);
    const bool after_mark = seen[i - 1].what == role::mark && !seen[i].after_direction &&
                            i >= 2 && digit_at(i - 2);
    if (!after_digit && !after_mark) continue;
    std::size_t j = i + 1;
    std::string power = "e";
    if (j < n && (seen[j].what == role::plus || seen[j].what == role::minus)) {
      power += seen[j].what == role::minus ? '-' : '+';
      ++j;
    }
    if (!digit_at(j)) continue;
    while (digit_at(j)) power += static_cast<char>('0' + seen[j++].digit);
    if (j < n && (seen[j].what == role::letter || seen[j].what == role::e)) continue;
    exponent = true;
    exponent_at = i;
    exponent_end = j;
    exponent_text = power;
  }
  // A digit anywhere after it makes it no exponent after all.
  for (std::size_t i = exponent_end; exponent && i < n; ++i) {
    if (digit_at(i)) exponent = false;
  }
  if (exponent) {
    for (std::size_t i = exponent_at; i < exponent_end; ++i) seen[i].what = role::other;
  }

  // What people write around the digits: a full stop that ends the text
  // after a digit ends a sentence; dashes after a decimal mark, comma or full
  // stop, slash or colon after a digit, with no digit after them, are no cents; "DR", "Dr"
  // ("Dr.") as a word of its own is a debit. `people` tells that one of
  // these changed the reading.
  people = false;
  // A digit or a mark is never a minus sign, whatever the reading lists.
  const auto dash_char = [&](std::size_t i) {
    return i < n && seen[i].what != role::digit && seen[i].what != role::mark &&
           (dash(seen[i].code) || seen[i].code == 0x2014);
  };
  const auto only_spaces_after = [&](std::size_t i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!tavix::is_amount_space(seen[j].code)) return false;
    }
    return true;
  };
  for (std::size_t i = 1; i < n; ++i) {
    if (!digit_at(i - 1)) continue;
    const bool mark = seen[i].what == role::mark;
    if (mark && seen[i].code == '.' && only_spaces_after(i)) {
      seen[i].what = role::other;
      people = true;
      continue;
    }
    // "/-" and ":-" after the digits write no cents too ("Rs 269/-").
    if (!mark && seen[i].code != '.' && seen[i].code != ',' && seen[i].code != '/' &&
        seen[i].code != ':') {
      continue;
    }
    // The '/' or ':' right after the digit, with no direction mark between.
    if ((seen[i].code == '/' || seen[i].code == ':') && !mark &&
        seen[i].raw != seen[i - 1].raw + 1) {
      continue;
    }
    std::size_t j = i + 1;
    // Right after the mark: a direction mark between leaves a minus sign.
    if (j < n && seen[j].raw != seen[i].raw + 1) continue;
    while (dash_char(j)) ++j;
    if (j == i + 1 || digit_at(j)) continue;
    for (std::size_t k = i + 1; k < j; ++k) seen[k].what = role::other;
    people = true;
  }
  bool debit = false;
  for (std::size_t i = 0; i < n; ++i) {
    if ((seen[i].code != 'D' && seen[i].code != 'C') || seen[i].what != role::letter ||
        (i > 0 && letter_at(i - 1))) {
      continue;
    }
    std::size_t r = seen[i].raw + 1;
    if (r >= all.size() || (all[r].code != 'R' && all[r].code != 'r')) continue;
    ++r;
    if (r < all.size() && all[r].code == '.') ++r;
    while (r < all.size() && is_direction(all[r].code)) ++r;
    if (r < all.size() && !all[r].stray && tavix::is_letter(all[r].code) &&
        reference_digit_value(all[r].code) < 0) {
      continue;
    }
    if (seen[i].code == 'D') debit = people = true;
  }

  std::size_t first = npos;
  std::size_t last = npos;
  std::size_t point = npos;
  for (std::size_t i = 0; i < n; ++i) {
    if (digit_at(i)) {
      if (first == npos) first = i;
      last = i;
    } else if (seen[i].what == role::mark && ((i > 0 && digit_at(i - 1)) || digit_at(i + 1))) {
      point = i;
    }
  }
  found = first != npos;
  bool minus = false;
  bool opening = false;
  bool closing = false;
  trailing = false;
  const std::size_t end = exponent ? exponent_end - 1 : last;
  for (std::size_t i = 0; found && i < n; ++i) {
    if (i < first && seen[i].what == role::minus) minus = true;
    if (i > end && seen[i].what == role::minus) trailing = true;
    if (i < first && seen[i].what == role::opening) opening = true;
    if (i > end && seen[i].what == role::closing) closing = true;
  }
  negative = minus || trailing || debit || (opening && closing);
  std::string digits;
  for (std::size_t i = 0; i < n; ++i) {
    if (digit_at(i)) digits += static_cast<char>('0' + seen[i].digit);
    if (i == point) digits += '.';
  }
  // strtod takes "5." and ".5" before an exponent, but not "." alone.
  if (exponent) digits += exponent_text;
  return digits;
}

bool pure_ascii(std::string_view text) {
  for (const char byte : text) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

std::string describe_reading(std::string_view text, std::string_view marks,
                             const std::vector<char32_t>& minus_signs) {
  std::string out = "text=\"" + escaped(text) + "\"\n  characters " + show_codes(text) +
                    "\nmarks=\"" + escaped(marks) + "\" minus_signs=";
  for (const char32_t code : minus_signs) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X ", static_cast<unsigned>(code));
    out += hex;
  }
  return out;
}

}  // namespace

void check_read(std::string_view text, std::string_view marks,
                const std::vector<char32_t>& minus_signs) {
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(marks);
  reading.minus_signs = minus_signs;
  tavix::reading_scratch scratch;
  scratch.text = "left over from an earlier call \xd9\xa1\xd9\xa2.5e7";
  double value = 12345.0;
  const bool found = tavix::read_amount(text, reading, scratch, value);
  const std::string where = describe_reading(text, marks, minus_signs);

  // A text its check finds no amount in (a range, a percentage, a
  // reference) reads as none; one of two numbers, as the one its check
  // reads. Told apart by what the engine's own rules find, they are not
  // held to the reference below.
  {
    const tavix::amount_reader reader(reading);
    double checked = 0.0;
    std::string_view joiner;
    const tavix::amount_problem problem = reader.check(text, scratch, checked, joiner);
    if (problem == tavix::amount_problem::range || problem == tavix::amount_problem::percent ||
        problem == tavix::amount_problem::not_amount) {
      if (found) violation("read_amount reads a text its check finds no amount in", where);
      return;
    }
    if (problem == tavix::amount_problem::two_numbers) {
      if (!found || !same_double(value, checked) || joiner.empty()) {
        violation("read_amount and check disagree on one of two numbers", where);
      }
      return;
    }
    // Told the currencies, a reader reads the same, but for a dash between
    // letters that name none and the digits, which makes no amount.
    tavix::amount_reading told = reading;
    told.currency_words =
        std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"CHF", "USD"});
    const tavix::amount_reader knowing(told);
    double known = 0.0;
    const bool known_found = knowing.read(text, scratch, known);
    double known_checked = 0.0;
    const tavix::amount_problem known_problem =
        knowing.check(text, scratch, known_checked, joiner);
    if (known_problem == tavix::amount_problem::two_numbers) {
      // A code beside one of two numbers tells which is the amount.
      if (!known_found || !same_double(known, known_checked)) {
        violation("read_amount and check disagree on one of two numbers", where);
      }
    } else if (known_problem == tavix::amount_problem::not_amount) {
      if (known_found) violation("a reference reads as an amount", where);
      // '-', U+2010 to U+2013, U+2212, U+FE63, U+FF0D, or a minus sign of
      // the reading.
      bool dash = !minus_signs.empty();
      for (const std::string_view sign : {"-", "\xe2\x80", "\xe2\x88\x92", "\xef\xb9\xa3",
                                          "\xef\xbc\x8d"}) {
        dash |= text.find(sign) != std::string_view::npos;
      }
      if (!dash) violation("a text without a dash is taken for a reference", where);
    } else if (known_found != found || (found && !same_double(known, value))) {
      violation("the currencies a reader is told change a reading", where);
    }
  }

  bool negative = false;
  bool trailing = false;
  bool exponent = false;
  bool has_digit_character = false;
  bool people = false;
  const std::string digits = reference_read(text, mark_characters(marks), minus_signs, negative,
                                            trailing, exponent, has_digit_character, people);
  // Text with no digit reads only as the accounting zero ("$ -"), which
  // has a dash.
  const bool accounting_zero = found && !has_digit_character && value == 0.0 &&
                               text.find_first_of("-\xe2\xef") != std::string_view::npos;
  if (accounting_zero) return;
  if (found != has_digit_character) {
    violation("read_amount success does not match the presence of a digit of any script",
              where);
  }
  if (!found) return;
  double expected = reference_strtod_characters(digits);
  if (negative && expected != 0.0) expected = -expected;
  if (!same_double(value, expected)) {
    violation("read_amount differs from strtod of the reference number",
              where + "\nreference number \"" + digits + "\"" + (negative ? " negative" : "") +
                  "\nexpected " + show_double(expected) + "\nactual   " + show_double(value));
  }

  // A reader built once reads as read_amount() does, whatever its scratch
  // space holds (another reader's memory of affixes among it); and its
  // check reads the same value.
  const tavix::amount_reader reader(reading);
  double again = 0.0;
  if (!reader.read(text, scratch, again) || !same_double(again, value)) {
    violation("read_amount depends on the state of its scratch space", where);
  }
  // Read once more, the text finds its own prefix and suffix remembered.
  double remembered = 0.0;
  if (!reader.read(text, scratch, remembered) || !same_double(remembered, value)) {
    violation("a remembered prefix or suffix changes the reading", where);
  }
  // A scratch that a reader of other marks and signs has just used reads as
  // a fresh one: what an affix means is each reader's own.
  const tavix::amount_reader other{tavix::amount_reading{}};
  double other_value = 0.0;
  other.read(text, scratch, other_value);
  other.read(text, scratch, other_value);
  double after_other = 0.0;
  if (!reader.read(text, scratch, after_other) || !same_double(after_other, value)) {
    violation("the affixes another reader remembered change the reading", where);
  }
  double checked = 0.0;
  std::string_view joiner;
  const tavix::amount_problem problem = reader.check(text, scratch, checked, joiner);
  if (problem == tavix::amount_problem::no_digit || !same_double(checked, value) ||
      (problem == tavix::amount_problem::out_of_range && !std::isinf(value)) ||
      (problem == tavix::amount_problem::none && std::isinf(value)) ||
      (problem == tavix::amount_problem::joined_runs) == joiner.empty()) {
    violation("amount_reader::check disagrees with read_amount",
              where + "\nproblem " + std::to_string(static_cast<int>(problem)) + " value " +
                  show_double(checked) + " against " + show_double(value));
  }
  if (!joiner.empty() && (joiner.data() < text.data() ||
                          joiner.data() + joiner.size() > text.data() + text.size())) {
    violation("amount_reader::check gives a joiner outside the text", where);
  }

  // ASCII text holds no character beyond a byte, so reading characters and
  // reading bytes must be the same thing, with the same mark string, but
  // for the minus sign after the digits, the exponent and the overflow to
  // infinity that only the former reads, and the words (a mark or a dash
  // beside a letter) that only the former tells.
  const bool letters = std::any_of(text.begin(), text.end(), [](char byte) {
    return (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
  });
  if (pure_ascii(text) && !exponent && !letters && !people) {
    double bytewise = 0.0;
    const bool read = tavix::parse_amount(text, tavix::mark_set(marks), scratch.text, bytewise);
    if (trailing && bytewise > 0.0) bytewise = -bytewise;
    if (std::isinf(value) && std::fabs(bytewise) == DBL_MAX) bytewise = value;
    if (!read || !same_double(bytewise, value)) {
      violation("read_amount and parse_amount differ on ASCII text",
                where + "\nread_amount  " + show_double(value) + "\nparse_amount " +
                    show_double(bytewise));
    }
  }
}

namespace {

// The text with its ASCII digits written in the digits of a script and a
// few ASCII stand-ins turned into what they stand for: '_' a right-to-left
// mark, '`' a left-to-right mark, '^' an Arabic letter mark, '~' U+2212.
// Mutating bytes seldom builds these characters; the stand-ins let it.
std::string transcribed(std::string_view text, std::size_t script) {
  std::string out;
  for (const char byte : text) {
    if (is_digit(byte)) {
      tavix::encode_utf8(script_zero(script) + static_cast<char32_t>(byte - '0'), out);
    } else if (byte == '_') {
      tavix::encode_utf8(0x200F, out);
    } else if (byte == '`') {
      tavix::encode_utf8(0x200E, out);
    } else if (byte == '^') {
      tavix::encode_utf8(0x061C, out);
    } else if (byte == '~') {
      tavix::encode_utf8(0x2212, out);
    } else {
      out.push_back(byte);
    }
  }
  return out;
}

}  // namespace

// First line: the decimal marks, read as characters; second line: further
// minus signs, of which only the characters beyond ASCII other than
// direction marks and U+FFFD are kept, as the package's routine keeps them;
// the rest is the text. With one newline there are no further minus signs;
// without any, the whole input is the text and the mark is a full stop.
// The text is read as it is, and again transcribed into the script picked
// by the sum of its bytes.
void read_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input = as_text(data, size);
  exact_pieces pieces;
  std::string_view marks = pieces.copy(".");
  std::vector<char32_t> minus_signs;
  if (input.find('\n') != npos) {
    marks = pieces.copy(take_line(input));
    if (input.find('\n') != npos) {
      for (const character c : characters_of(take_line(input))) {
        if (c.code >= 0x80 && !is_direction(c.code) && c.code != 0xFFFD) {
          minus_signs.push_back(c.code);
        }
      }
    }
  }
  const std::string_view text = pieces.copy(input);
  check_read(text, marks, minus_signs);
  std::size_t sum = 0;
  for (const char byte : text) sum += static_cast<unsigned char>(byte);
  const std::string other = transcribed(text, sum % script_count());
  if (other != text) check_read(pieces.copy(other), marks, minus_signs);
}


}  // namespace tavix_fuzz
