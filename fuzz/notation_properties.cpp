// The properties of amount_writer: the reference writer digit by digit,
// appending, writing into storage, and the reading back of plain amounts
// written in any notation.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "engine/notation.h"
#include "engine/unicode_text.h"
#include "engine/number_text.h"
#include "engine/unicode_text.h"
#include "properties.h"
#include "support.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

std::string describe_notation(std::string_view amount, const tavix::notation& form) {
  std::string out = "amount=\"" + escaped(amount) + "\"\npositive=\"" +
                    escaped(form.positive.prefix) + "\" \"" + escaped(form.positive.suffix) +
                    "\" negative=\"" + escaped(form.negative.prefix) + "\" \"" +
                    escaped(form.negative.suffix) + "\"\ndigits=";
  for (const std::string& digit : form.digits) out += "\"" + escaped(digit) + "\" ";
  out += "\ndecimal_mark=\"" + escaped(form.decimal_mark) + "\" group_mark=\"" +
         escaped(form.group_mark) + "\" primary=" + std::to_string(form.primary_group) +
         " secondary=" + std::to_string(form.secondary_group) +
         " minimum_grouping=" + std::to_string(form.minimum_grouping) +
         " keep_plus=" + (form.keep_plus ? "true" : "false");
  return out;
}

// Digit by digit from the right: a group mark goes before the digit that
// has p digits to its right when p is the primary size or the primary size
// and a multiple of the secondary one, and only when the integer digits
// (after any sign, before the first full stop) number at least
// max(1, minimum_grouping) beyond the primary group. Counted by subtraction, so that no size can overflow.
std::string reference_notation(std::string_view amount, const tavix::notation& form) {
  const std::size_t stop = amount.find('.');
  std::string_view integer = amount.substr(0, stop);
  const std::string_view fraction = stop == npos ? std::string_view() : amount.substr(stop + 1);
  bool negative = false;
  std::string plus;
  if (!integer.empty() && (integer[0] == '-' || integer[0] == '+')) {
    negative = integer[0] == '-';
    if (!negative && form.keep_plus) plus = "+";
    integer.remove_prefix(1);
  }
  const auto glyph = [&](char byte) {
    return is_digit(byte) ? form.digits[static_cast<std::size_t>(byte - '0')]
                          : std::string(1, byte);
  };
  const std::size_t n = integer.size();
  const std::size_t primary = form.primary_group;
  const std::size_t secondary = form.secondary_group == 0 ? primary : form.secondary_group;
  const std::size_t fewest = form.minimum_grouping == 0 ? 1 : form.minimum_grouping;
  const bool grouped = primary > 0 && n >= primary && n - primary >= fewest;
  std::vector<std::string> from_right;
  for (std::size_t p = 0; p < n; ++p) {
    if (grouped && p >= primary && (p - primary) % secondary == 0) {
      from_right.push_back(form.group_mark);
    }
    from_right.push_back(glyph(integer[n - 1 - p]));
  }
  const tavix::affixes& around = negative ? form.negative : form.positive;
  std::string out = around.prefix + plus;
  for (auto piece = from_right.rbegin(); piece != from_right.rend(); ++piece) out += *piece;
  if (!fraction.empty()) {
    out += form.decimal_mark;
    for (const char byte : fraction) out += glyph(byte);
  }
  return out + around.suffix;
}

// Whether `text`, read on its own, holds a digit of any script or one of
// `marks`. Digits and marks are whole characters, so the pieces around them
// decode the same alone as in the written amount.
bool holds_digit_or_mark(std::string_view text, const std::vector<char32_t>& marks) {
  for (const character c : characters_of(text)) {
    if (reference_digit_value(c.code) >= 0 || holds(marks, c.code)) return true;
  }
  return false;
}

// Whether affixes read as those of a negative amount: a minus sign before
// or after the digits, or brackets around them.
bool reads_negative(const tavix::affixes& around) {
  bool minus = false;
  bool opening = false;
  for (const character c : characters_of(around.prefix)) {
    if (is_minus(c.code, {})) minus = true;
    if (c.code == '(') opening = true;
  }
  bool closing = false;
  for (const character c : characters_of(around.suffix)) {
    if (is_minus(c.code, {})) minus = true;
    if (c.code == ')') closing = true;
  }
  return minus || (opening && closing);
}

bool has_word_dash(std::string_view text) {
  const std::vector<character> chars = characters_of(text);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].code == 0x2010 || chars[i].code == 0x2011) return true;
    if (!is_minus(chars[i].code, {})) continue;
    const bool letter_before = i > 0 && !chars[i - 1].stray && tavix::is_letter(chars[i - 1].code);
    const bool letter_after = i + 1 < chars.size() && !chars[i + 1].stray &&
                              tavix::is_letter(chars[i + 1].code);
    if (letter_before || letter_after) return true;
  }
  return false;
}

void check_notation_round_trip(std::string_view amount, const tavix::notation& form,
                               const std::string& out) {
  if (!plain_decimal(amount)) return;
  for (std::size_t d = 0; d < 10; ++d) {
    const std::vector<character> digit = characters_of(form.digits[d]);
    if (digit.size() != 1 || digit[0].stray ||
        reference_digit_value(digit[0].code) != static_cast<int>(d)) {
      return;
    }
  }
  const std::vector<character> mark = characters_of(form.decimal_mark);
  if (mark.empty()) return;
  for (const character c : mark) {
    if (c.stray || reference_digit_value(c.code) >= 0) return;
  }
  const std::vector<char32_t> marks = mark_characters(form.decimal_mark);
  const bool minus = amount[0] == '-';
  const tavix::affixes& around = minus ? form.negative : form.positive;
  if (reads_negative(around) != minus) return;
  // A dash or a hyphen beside a letter may be part of a word, which this
  // reference does not tell.
  if (has_word_dash(around.prefix) || has_word_dash(around.suffix)) return;
  // A mark right after a letter, or after a '/', belongs to the word ("Rs.5"):
  // an amount written from its mark after such a prefix reads otherwise.
  const std::size_t integer_at = amount[0] == '-' || amount[0] == '+' ? 1 : 0;
  if (integer_at < amount.size() && amount[integer_at] == '.') {
    std::vector<character> prefix = characters_of(around.prefix);
    while (!prefix.empty() && is_direction(prefix.back().code)) prefix.pop_back();
    if (!prefix.empty() && !prefix.back().stray &&
        (prefix.back().code == '/' || tavix::is_letter(prefix.back().code))) {
      return;
    }
  }
  if (holds_digit_or_mark(around.prefix, marks) || holds_digit_or_mark(around.suffix, marks) ||
      holds_digit_or_mark(form.group_mark, marks) ||
      (amount[0] == '+' && form.keep_plus && holds(marks, '+'))) {
    return;
  }
  // A group mark with an 'e' may write an exponent ("1e-234").
  if (form.group_mark.find_first_of("eE") != std::string::npos) return;
  // What people write around the digits reads as they mean it, which this
  // reference does not tell: a percent sign or a triangle in an affix, a
  // debit or credit word, and a group mark that joins numbers into a range
  // or parts two ("1-234", "1 to 234", "1 $ 234").
  const auto people_sign = [](const std::string& text) {
    for (const character c : characters_of(text)) {
      if (c.code == '%' || c.code == 0x066A || c.code == 0x0609 || c.code == 0x060A ||
          c.code == 0x2030 || c.code == 0x2031 || c.code == 0xFF05 || c.code == 0xFE6A ||
          c.code == 0x25B2 || c.code == 0x25B3) {
        return true;
      }
    }
    return text.find("DR") != std::string::npos || text.find("Dr") != std::string::npos ||
           text.find("CR") != std::string::npos || text.find("Cr") != std::string::npos;
  };
  if (people_sign(around.prefix) || people_sign(around.suffix) || people_sign(form.group_mark)) {
    return;
  }
  // A suffix of a mark and a dash right after the digits writes no cents
  // (",-", "269/-", "945:-"), not a minus: the notation rules refuse it.
  {
    std::vector<char32_t> suffix;
    for (const character c : characters_of(around.suffix)) {
      if (!is_direction(c.code)) suffix.push_back(c.stray ? 0xFFFD : c.code);
    }
    if (suffix.size() >= 2 &&
        (suffix[0] == '.' || suffix[0] == ',' || suffix[0] == '/' || suffix[0] == ':' ||
         holds(marks, suffix[0])) &&
        (suffix[1] == '-' || suffix[1] == 0x2013 || suffix[1] == 0x2014 || suffix[1] == 0x2212 ||
         suffix[1] == 0x2012 || suffix[1] == 0xFE63 || suffix[1] == 0xFF0D)) {
      return;
    }
  }
  for (const character c : characters_of(form.group_mark)) {
    if (c.stray || c.code == '-' || (c.code >= 0x2010 && c.code <= 0x2015) || c.code == 0x2212 ||
        c.code == '~' || c.code == 0x301C || c.code == 0xFF5E || tavix::is_letter(c.code) ||
        tavix::is_currency_sign(c.code)) {
      return;
    }
  }

  std::string digits;
  for (const char byte : amount) {
    if (is_digit(byte) || byte == '.') digits += byte;
  }
  double expected = reference_strtod_characters(digits);
  if (minus && expected != 0.0) expected = -expected;
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(form.decimal_mark);
  tavix::reading_scratch scratch;
  double value = 0.0;
  if (!tavix::read_amount(out, reading, scratch, value) || !same_double(value, expected)) {
    violation("an amount written in a notation does not read back to its value",
              describe_notation(amount, form) + "\nwritten=\"" + escaped(out) +
                  "\"\nexpected " + show_double(expected) + "\nactual   " +
                  show_double(value));
  }
}

}  // namespace

void check_notation(std::string_view amount, const tavix::notation& form) {
  const tavix::amount_writer writer(form);
  const std::string before = "\xe2\x82\xac already here ";
  std::string out = before;
  writer.write(amount, out);
  const std::string expected = reference_notation(amount, form);
  if (out.compare(0, before.size(), before) != 0) {
    violation("amount_writer changed what was already in the output",
              describe_notation(amount, form));
  }
  const std::string written = out.substr(before.size());
  if (written != expected) {
    violation("amount_writer differs from the reference",
              describe_notation(amount, form) + "\nexpected \"" + escaped(expected) +
                  "\"\nactual   \"" + escaped(written) + "\"");
  }
  // A second amount on the same string lands after the first, untouched.
  writer.write(amount, out);
  if (out != before + expected + expected) {
    violation("a second write does not append to the first", describe_notation(amount, form));
  }
  // Into storage that is too small, then into the grown storage again.
  std::string storage(2, '#');
  for (int round = 0; round < 2; ++round) {
    const std::string_view into = writer.write_into(amount, storage);
    if (into != expected || into.data() != storage.data() || storage.size() < into.size()) {
      violation("write_into differs from write",
                describe_notation(amount, form) + "\nexpected \"" + escaped(expected) +
                    "\"\nactual   \"" + escaped(std::string(into)) + "\"");
    }
  }
  check_notation_round_trip(amount, form, written);
}

namespace {

// A size from one settings byte: a digit for its value, '~' and '}' for the
// two largest sizes (where sums of sizes overflow), any other byte for its
// value modulo `range`. A missing byte gives `otherwise`.
std::size_t size_setting(std::string_view settings, std::size_t at, std::size_t range,
                         std::size_t otherwise) {
  if (at >= settings.size()) return otherwise;
  const auto byte = static_cast<unsigned char>(settings[at]);
  if (is_digit(settings[at])) return byte - '0';
  if (byte == '~') return SIZE_MAX;
  if (byte == '}') return SIZE_MAX - 1;
  return byte % range;
}

// The ten digits of one script, as UTF-8.
std::array<std::string, 10> script_digits(std::size_t script) {
  std::array<std::string, 10> digits;
  for (std::size_t d = 0; d < 10; ++d) {
    tavix::encode_utf8(script_zero(script) + static_cast<char32_t>(d), digits[d]);
  }
  return digits;
}

}  // namespace

// Lines: settings; positive prefix and suffix; negative prefix and suffix;
// decimal mark; group mark; digits; then the amount, which may hold
// newlines itself. The settings bytes, each optional:
//   0, 1  primary and secondary group size (size_setting, modulo 10)
//   2     minimum grouping (size_setting, modulo 5)
//   3     the digits: the byte modulo (2 + script_count()), 0 for ASCII, k
//         for the script of script_zero(k - 1), the last value for the
//         digits line, which holds ten strings separated by '|' (missing
//         ones are ASCII)
//   4     flags: bit 0 drops a leading '+', bit 1 takes the amount as a
//         double, bit 2 rounds it half even ('0' to '7' set them all)
// A double amount is eight bytes of its bit pattern (missing bytes are
// zero) and a byte for its decimals, modulo 21, written by decimal_text.
void notation_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input = as_text(data, size);
  exact_pieces pieces;
  const std::string_view settings = take_line(input);
  tavix::notation form;
  form.positive.prefix = std::string(take_line(input));
  form.positive.suffix = std::string(take_line(input));
  form.negative.prefix = std::string(take_line(input));
  form.negative.suffix = std::string(take_line(input));
  form.decimal_mark = std::string(take_line(input));
  form.group_mark = std::string(take_line(input));
  std::string_view digits_line = take_line(input);
  form.primary_group = size_setting(settings, 0, 10, 3);
  form.secondary_group = size_setting(settings, 1, 10, 3);
  form.minimum_grouping = size_setting(settings, 2, 5, 1);
  const std::size_t choices = 2 + script_count();
  const std::size_t choice =
      settings.size() > 3 ? static_cast<unsigned char>(settings[3]) % choices : 0;
  if (choice > 0 && choice < choices - 1) {
    form.digits = script_digits(choice - 1);
  } else if (choice == choices - 1) {
    for (std::size_t d = 0; d < 10 && !digits_line.empty(); ++d) {
      const std::size_t bar = digits_line.find('|');
      form.digits[d] = std::string(digits_line.substr(0, bar));
      digits_line = bar == npos ? std::string_view() : digits_line.substr(bar + 1);
    }
  }
  const unsigned flags = settings.size() > 4 ? static_cast<unsigned char>(settings[4]) : 0;
  form.keep_plus = (flags & 1) == 0;
  if ((flags & 2) == 0) {
    check_notation(pieces.copy(input), form);
    return;
  }
  unsigned char bytes[9] = {};
  if (!input.empty()) {
    std::memcpy(bytes, input.data(), input.size() < sizeof bytes ? input.size() : sizeof bytes);
  }
  double value = 0.0;
  std::memcpy(&value, bytes, sizeof value);
  if (!std::isfinite(value)) return;
  const auto rounding =
      (flags & 4) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  char buffer[tavix::decimal_text_capacity];
  check_notation(tavix::decimal_text(value, bytes[8] % 21, rounding, buffer), form);
}

}  // namespace tavix_fuzz
