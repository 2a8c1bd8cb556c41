// The properties of decimal_mark = "auto": the mark the engine decides for
// a string (choose_decimal_mark(), and the shortcut for the common shape)
// reads it as the reference's decision does, and that reading is the
// reference reading of read_properties.cpp. Strings come from a grammar of
// the pieces money columns hold, so that the fuzzer reaches the marks,
// dashes, words and scripts the rule is about.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/compact_parse.h"
#include "engine/decimal_mark_choice.h"
#include "engine/unicode_text.h"
#include "mark_choice_reference.h"
#include "properties.h"
#include "support.h"
#include "unicode_reference.h"

namespace tavix_fuzz {

namespace {

// The mark the plain reader of "auto" takes for `text`, as the prepared
// reader decides it without a locale: a single mark before three digits
// is a group mark there.
char engine_decimal_mark(std::string_view text, bool ascii,
                         const tavix::mark_context& context = {}) {
  if (ascii && tavix::shows_one_decimal_point(text)) return '.';
  switch (tavix::choose_decimal_mark(text, context)) {
    case tavix::mark_choice::full_stop: return '.';
    case tavix::mark_choice::comma: return ',';
    case tavix::mark_choice::full_stop_or_group: return ',';
    case tavix::mark_choice::comma_or_group: return '.';
    case tavix::mark_choice::none: break;
  }
  return 0;
}

bool read_with(std::string_view text, char mark, double& value) {
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(std::string(1, mark == 0 ? '.' : mark));
  const tavix::amount_reader reader(reading);
  tavix::reading_scratch scratch;
  return reader.read(text, scratch, value);
}

bool read_compact_with(std::string_view text, char mark, double& value) {
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(std::string(1, mark == 0 ? '.' : mark));
  // As the plain notation reads compact amounts: the short scale, and the
  // words people write.
  const tavix::compact_reader reader(reading, tavix::short_scale_words());
  tavix::reading_scratch scratch;
  std::string rest;
  return reader.read(text, scratch, rest, value);
}

// The power of ten of the compact word people write that ends `text`
// after its last digit (spaces and direction marks between, an optional
// full stop after, nothing else), or -1; -1 too where a letter stands
// between the digits.
// ("Cr" is left out: with no rupee named it is a credit sign.)
int ending_compact_word(std::string_view text) {
  static const std::pair<const char*, int> words[] = {
      {"k", 3},     {"thousand", 3}, {"lakh", 5},    {"lac", 5},      {"lakhs", 5},
      {"m", 6},     {"mm", 6},       {"mn", 6},      {"mio", 6},      {"million", 6},
      {"crore", 7}, {"crores", 7},  {"b", 9},        {"bn", 9},
      {"bln", 9},   {"billion", 9},  {"t", 12},      {"tn", 12},      {"trn", 12},
      {"trillion", 12}};
  const std::vector<character> all = characters_of(text);
  std::size_t first = npos, last = npos;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].stray || reference_digit_value(all[i].code) < 0) continue;
    if (first == npos) first = i;
    last = i;
  }
  if (first == npos) return -1;
  for (std::size_t i = first; i < last; ++i) {
    if (!all[i].stray && tavix::is_letter(all[i].code)) return -1;
  }
  const auto gap = [&](std::size_t i) {
    const char32_t c = all[i].code;
    return !all[i].stray && (c == ' ' || c == 0xA0 || c == 0x202F || is_direction(c));
  };
  std::size_t at = last + 1;
  while (at < all.size() && gap(at)) ++at;
  std::string word;
  while (at < all.size() && !all[at].stray && all[at].code < 0x80 &&
         ((all[at].code | 0x20) >= 'a' && (all[at].code | 0x20) <= 'z')) {
    word.push_back(static_cast<char>(all[at].code | 0x20));
    ++at;
  }
  if (at < all.size() && all[at].code == '.') ++at;
  if (at != all.size()) return -1;
  for (const auto& [spelled, shift] : words) {
    if (word == spelled) return shift;
  }
  return -1;
}

// The value times 10^shift, from its shortest decimal with the exponent
// moved, as strtod reads it.
double shifted(double value, int shift) {
  char digits[64];
  // The shortest digits in scientific form: the fixed form of a large
  // value may spell out more digits than the shortest decimal holds.
  const auto written =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::scientific);
  const std::string text(digits, written.ptr);
  const std::size_t e = text.find('e');
  const long power = std::strtol(text.c_str() + e + 1, nullptr, 10) + shift;
  return std::strtod((text.substr(0, e) + "e" + std::to_string(power)).c_str(), nullptr);
}

bool is_ascii(std::string_view text) {
  for (const char byte : text) {
    if (static_cast<unsigned char>(byte) >= 0x80) return false;
  }
  return true;
}

}  // namespace

double check_auto(std::string_view text) {
  const char expected_mark = reference_decimal_mark(text);
  const char engine_mark = engine_decimal_mark(text, is_ascii(text));
  // The reading with the reference's mark is the reference reading.
  check_read(text, std::string(1, expected_mark == 0 ? '.' : expected_mark), {});
  double expected = 0.0;
  double actual = 0.0;
  const bool expected_found = read_with(text, expected_mark, expected);
  const bool found = read_with(text, engine_mark, actual);
  if (found != expected_found || (found && !same_double(actual, expected))) {
    const auto shown = [](char mark) { return mark == 0 ? std::string("none") : std::string(1, mark); };
    violation("decimal_mark \"auto\" reads otherwise than the rule's decimal mark",
              "text=\"" + escaped(text) + "\"\n  characters " + show_codes(text) +
                  "\nrule's mark " + shown(expected_mark) + ", engine's " + shown(engine_mark) +
                  "\nexpected " + show_double(expected) + "\nactual   " + show_double(actual));
  }
  // Compact amounts read with the decided mark too, their word scaling the
  // number exactly.
  double compact_expected = 0.0;
  double compact_actual = 0.0;
  const bool compact_expected_found = read_compact_with(text, expected_mark, compact_expected);
  const bool compact_found = read_compact_with(text, engine_mark, compact_actual);
  if (compact_found != compact_expected_found ||
      (compact_found && !same_double(compact_actual, compact_expected))) {
    violation("decimal_mark \"auto\" reads a compact amount otherwise than the rule's mark",
              "text=\"" + escaped(text) + "\"\nexpected " + show_double(compact_expected) +
                  "\nactual   " + show_double(compact_actual));
  }
  // Beside a currency of three decimals named by the call, and a locale
  // that groups with '.' or ',', the mark decided is the rule's.
  for (int k = 0; k < 4; ++k) {
    tavix::mark_context context;
    context.three_decimals = k < 3;
    context.locale_groups_with[0] = k == 1;
    context.locale_groups_with[1] = k == 2;
    const char rule = reference_decimal_mark(text, context);
    const char engine = engine_decimal_mark(text, is_ascii(text), context);
    if (rule != engine) {
      violation("decimal_mark \"auto\" decides otherwise than the rule beside what the call names",
                "text=\"" + escaped(text) + "\"\n  characters " + show_codes(text) +
                    "\nthree decimals " + std::to_string(context.three_decimals) +
                    ", locale groups with '.' " + std::to_string(k == 1) + ", ',' " +
                    std::to_string(k == 2) + "\nrule's mark " + std::string(1, rule ? rule : '0') +
                    ", engine's " + std::string(1, engine ? engine : '0'));
    }
  }
  const int shift = ending_compact_word(text);
  if (shift >= 0 && expected_found) {
    const double scaled = shifted(expected, shift);
    if (!compact_found || !same_double(compact_actual, scaled)) {
      violation("a compact word people write does not scale the amount",
                "text=\"" + escaped(text) + "\"\n  characters " + show_codes(text) +
                    "\nshift " + std::to_string(shift) + "\nexpected " + show_double(scaled) +
                    "\nactual   " + (compact_found ? show_double(compact_actual) : "none"));
    }
  }
  return found ? actual : std::nan("");
}

namespace {

// What money columns hold around and between the digits.
const char* const marks[] = {".", ",", ".", ",", "\xef\xbc\x8e", "\xef\xbc\x8c", "\xd9\xab",
                             "\xd9\xac"};
const char* const spaces[] = {" ", "\xc2\xa0", "\xe2\x80\xaf", "\xe2\x80\x8e", "\xe2\x80\x8f",
                              "\xd8\x9c"};
const char* const dashes[] = {"-", "\xe2\x80\x90", "\xe2\x80\x91", "\xe2\x80\x92",
                              "\xe2\x80\x93", "\xe2\x88\x92", "\xef\xb9\xa3", "\xef\xbc\x8d"};
const char* const currencies[] = {
    "$", "\xe2\x82\xac", "\xc2\xa3", "USD", "EUR", "KWD", "BHD", "TND", "JOD", "OMR", "Rs.",
    "S/.", "S/", "Fr.", "kr", "kr.", "p.", "CHF", "R$", "VSA-dollar", "\xd8\xaf.\xd9\x83",
    "\xd1\x80\xd1\x83\xd0\xb1.", "Ksh-B", "US$", "Kuwaiti dinars", "omani rial",
    "\xd8\xaf\xd9\x8a\xd9\x86\xd8\xa7\xd8\xb1 \xd8\xa8\xd8\xad\xd8\xb1\xd9\x8a\xd9\x86\xd9\x8a"};
const char* const compact_words[] = {"K", "k", "M", "m", "MM", "mn", "Mn", "mio", "Mio", "Mio.",
                                     "B", "b", "bn", "Bn", "bln", "T", "t", "tn", "trn",
                                     "thousand", "million", "billion", "trillion", "lakh",
                                     "lac", "lakhs", "crore", "cr", "crores", "LAKH"};
const char* const others[] = {"(", ")", "+", "'", "\xe2\x80\x99", "_", "/"};

template <std::size_t N>
const char* pick(const char* const (&choices)[N], byte_source& source) {
  return choices[source.next() % N];
}

// A run of one to five digits, in ASCII or in the script the source picks;
// now and then a lone 0.
std::string digit_run(byte_source& source) {
  const unsigned char shape = source.next();
  const std::size_t script = source.next() % (script_count() * 4);
  const std::size_t count = shape % 8 == 0 ? 1 : 1 + (shape >> 3) % 5;
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const char32_t digit = shape % 8 == 0 ? 0 : source.next() % 10;
    if (script < script_count()) {
      tavix::encode_utf8(script_zero(script) + digit, out);
    } else {
      out.push_back(static_cast<char>('0' + digit));
    }
  }
  return out;
}

}  // namespace

// The first byte picks raw text (the rest of the input as it is) or the
// grammar, whose pieces the following bytes pick one by one.
void auto_input(const std::uint8_t* data, std::size_t size) {
  byte_source source{as_text(data, size)};
  exact_pieces pieces;
  if (source.next() % 8 == 0) {
    check_auto(pieces.copy(as_text(data + 1, size > 0 ? size - 1 : 0)));
    return;
  }
  std::string text;
  const std::size_t count = 1 + source.next() % 12;
  for (std::size_t i = 0; i < count && !source.exhausted(); ++i) {
    switch (source.next() % 10) {
      case 0: case 1: case 2: text += digit_run(source); break;
      case 3: case 4: text += pick(marks, source); break;
      case 5: text += pick(spaces, source); break;
      case 6: text += pick(dashes, source); break;
      case 7: text += pick(currencies, source); break;
      case 8: text += pick(compact_words, source); break;
      default: text += pick(others, source); break;
    }
  }
  check_auto(pieces.copy(text));
}

}  // namespace tavix_fuzz
