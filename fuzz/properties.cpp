#include "properties.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/number_text.h"
#include "engine/unicode_text.h"

namespace tavix_fuzz {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

bool has_digit(std::string_view text) {
  for (const char byte : text) {
    if (is_digit(byte)) return true;
  }
  return false;
}

std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out.push_back(c);
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

[[noreturn]] void violation(const char* what, const std::string& detail) {
  std::fprintf(stderr, "\nPROPERTY VIOLATED: %s\n%s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

std::string describe_style(std::string_view amount, const tavix::amount_style& style) {
  return "amount=\"" + escaped(amount) + "\" negative=" +
         std::to_string(static_cast<int>(style.negative)) + " symbol=\"" + escaped(style.symbol) +
         "\" symbol_first=" + (style.symbol_first ? "true" : "false") +
         " group_size=" + std::to_string(style.group_size) + " decimal_mark=\"" +
         escaped(style.decimal_mark) + "\" group_mark=\"" + escaped(style.group_mark) +
         "\"";
}

std::string without_bytes(std::string_view text, std::string_view bytes) {
  std::string out;
  for (const char byte : text) {
    if (bytes.find(byte) == npos) out.push_back(byte);
  }
  return out;
}

std::string format(std::string_view amount, const tavix::amount_style& style,
                   std::string_view prefix = {}) {
  std::string out(prefix);
  tavix::format_amount(amount, style, out);
  if (out.compare(0, prefix.size(), prefix) != 0) {
    violation("format_amount changed what was already in the output",
              describe_style(amount, style));
  }
  return out.substr(prefix.size());
}

// Written from the position of each digit rather than by walking groups, so
// that it shares no arithmetic with the engine.
std::string reference_format(std::string_view amount, const tavix::amount_style& style) {
  std::string_view integer = amount;
  std::string_view fraction;
  for (std::size_t i = 0; i < amount.size(); ++i) {
    if (amount[i] == '.') {
      integer = amount.substr(0, i);
      fraction = amount.substr(i + 1);
      break;
    }
  }
  std::string out;
  std::string closing;
  const bool minus = !integer.empty() && integer[0] == '-';
  if (minus && style.negative == tavix::negative_style::minus) out += '-';
  if (minus && style.negative == tavix::negative_style::parens) {
    out += '(';
    closing = ")";
  }
  if (style.symbol_first) out += style.symbol;
  if (!integer.empty() && (integer[0] == '-' || integer[0] == '+')) {
    if (!minus || style.negative == tavix::negative_style::after_symbol) out += integer[0];
    integer = integer.substr(1);
  }
  const std::size_t n = integer.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (style.group_size > 0 && i > 0 && (n - i) % style.group_size == 0) {
      out += style.group_mark;
    }
    out += integer[i];
  }
  if (!fraction.empty()) {
    out += style.decimal_mark;
    out += fraction;
  }
  if (!style.symbol_first) out += style.symbol;
  return out + closing;
}

// strtod is correctly rounded in glibc; only its overflow needs mapping to
// the engine's convention.
double reference_strtod(const std::string& digits) {
  errno = 0;
  const double value = std::strtod(digits.c_str(), nullptr);
  if (std::isinf(value)) return DBL_MAX;
  return value;
}

// Text read as characters overflows to infinity, as strtod does.
double reference_strtod_characters(const std::string& number) {
  errno = 0;
  return std::strtod(number.c_str(), nullptr);
}

bool same_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string show_double(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
  return text;
}

// A plain decimal text, signed or not, with at least one digit: the kind of
// amount whose currency string must read back to the same number.
bool plain_decimal(std::string_view amount) {
  std::size_t i = 0;
  if (i < amount.size() && (amount[i] == '-' || amount[i] == '+')) ++i;
  bool digit = false;
  bool stop = false;
  for (; i < amount.size(); ++i) {
    if (is_digit(amount[i])) {
      digit = true;
    } else if (amount[i] == '.' && !stop) {
      stop = true;
    } else {
      return false;
    }
  }
  return digit;
}

bool safe_around_mark(std::string_view text, char mark) {
  for (const char byte : text) {
    if (is_digit(byte) || byte == mark || byte == '-' || byte == '(' || byte == ')') {
      return false;
    }
  }
  return true;
}

void check_round_trip(std::string_view amount, const tavix::amount_style& style,
                      const std::string& out) {
  if (!plain_decimal(amount) || style.decimal_mark.size() != 1) return;
  // A mark that is also a sign byte of the amount or a sign to the parser
  // reads differently by design.
  const char mark = style.decimal_mark[0];
  if (is_digit(mark) || std::string_view("+-()").find(mark) != npos) return;
  if (!safe_around_mark(style.symbol, mark) || !safe_around_mark(style.group_mark, mark)) {
    return;
  }
  std::string digits;
  for (const char byte : amount) {
    if (is_digit(byte) || byte == '.') digits += byte;
  }
  double expected = reference_strtod(digits);
  if (amount[0] == '-' && expected != 0.0) expected = -expected;

  const tavix::mark_set marks(style.decimal_mark);
  std::string scratch;
  double value = 0.0;
  if (!tavix::parse_amount(out, marks, scratch, value) || !same_double(value, expected)) {
    violation("a formatted plain amount does not read back to its value",
              describe_style(amount, style) + "\nformatted=\"" + escaped(out) +
                  "\"\nexpected " + show_double(expected) + "\nactual   " +
                  show_double(value));
  }
}

// The decimal point and sign as the engine documents them, found by a
// forward scan with its own bookkeeping.
std::string reference_digits(std::string_view text, std::string_view marks,
                             bool& negative) {
  const auto is_mark = [&](char byte) { return marks.find(byte) != npos; };
  const std::size_t n = text.size();
  std::size_t point = npos;
  std::size_t first = npos;
  std::size_t last = npos;
  for (std::size_t i = 0; i < n; ++i) {
    if (is_digit(text[i])) {
      if (first == npos) first = i;
      last = i;
    } else if (is_mark(text[i]) &&
               ((i > 0 && is_digit(text[i - 1])) || (i + 1 < n && is_digit(text[i + 1])))) {
      point = i;
    }
  }
  bool minus = false;
  bool opening = false;
  bool closing = false;
  for (std::size_t i = 0; i < n; ++i) {
    if (is_mark(text[i])) continue;
    if (i < first && text[i] == '-') minus = true;
    if (i < first && text[i] == '(') opening = true;
    if (i > last && text[i] == ')') closing = true;
  }
  negative = minus || (opening && closing);

  std::string digits;
  for (std::size_t i = 0; i < n; ++i) {
    if (is_digit(text[i])) digits += text[i];
    if (i == point) digits += '.';
  }
  return digits;
}

}  // namespace

void check_format(std::string_view amount, const tavix::amount_style& style) {
  const std::string out = format(amount, style, "prefix");
  const std::string expected = reference_format(amount, style);
  if (out != expected) {
    violation("format_amount differs from the reference",
              describe_style(amount, style) + "\nexpected \"" + escaped(expected) +
                  "\"\nactual   \"" + escaped(out) + "\"");
  }

  // With nothing to add, formatting only drops the first full stop.
  const tavix::amount_style plain{{}, true, 0, {}, {}};
  std::string dropped(amount);
  const std::size_t stop = dropped.find('.');
  if (stop != npos) dropped.erase(stop, 1);
  if (format(amount, plain) != dropped) {
    violation("bare formatting is not the amount without its first full stop",
              describe_style(amount, plain));
  }

  // Grouping only inserts group marks: take them out and the ungrouped text
  // is left, whatever the other settings are.
  tavix::amount_style ungrouped = style;
  ungrouped.group_size = 0;
  if (without_bytes(out, style.group_mark) !=
      without_bytes(format(amount, ungrouped), style.group_mark)) {
    violation("grouping does more than insert group marks",
              describe_style(amount, style));
  }

  check_round_trip(amount, style, out);
}

void check_parse(std::string_view text, std::string_view marks) {
  const tavix::mark_set set(marks);
  std::string scratch = "left over from an earlier call 123.45";
  double value = 12345.0;
  const bool found = tavix::parse_amount(text, set, scratch, value);
  const std::string where =
      "text=\"" + escaped(text) + "\" marks=\"" + escaped(marks) + "\"";

  if (found != has_digit(text)) {
    violation("parse_amount success does not match the presence of a digit", where);
  }
  if (!found) return;
  if (std::isnan(value) || std::isinf(value)) {
    violation("parse_amount returned a value that is not finite", where);
  }

  bool negative = false;
  const std::string digits = reference_digits(text, marks, negative);
  double expected = reference_strtod(digits);
  if (negative && expected != 0.0) expected = -expected;
  if (!same_double(value, expected)) {
    violation("parse_amount differs from strtod of the reference digits",
              where + "\nreference digits \"" + digits + "\"" + (negative ? " negative" : "") +
                  "\nexpected " + show_double(expected) + "\nactual   " +
                  show_double(value));
  }

  // The scratch space now holds this call's digits; a second call must not
  // be thrown by them.
  double again = 0.0;
  if (!tavix::parse_amount(text, set, scratch, again) || !same_double(again, value)) {
    violation("parse_amount depends on the state of its scratch space", where);
  }
}

namespace {

// The shortest decimal that reads back to `magnitude`, as its significant
// digits and the power of ten of the first one, found by asking printf for
// one digit more at a time. The nearest p-digit decimal reads back if any
// does, except just above a power of two, where the doubles below are
// closer together than those above: there the next p-digit decimal up may
// read back while the nearest does not.
std::string shortest_digits(double magnitude, int& exponent) {
  char text[64];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, magnitude);
    std::string digits;
    const char* at = text;
    for (; *at != 'e'; ++at) {
      if (is_digit(*at)) digits += *at;
    }
    exponent = std::atoi(at + 1);
    const long long nearest = std::atoll(digits.c_str());
    for (const long long candidate : {nearest, nearest + 1, nearest - 1}) {
      if (candidate < 0) continue;
      char trial[64];
      std::snprintf(trial, sizeof trial, "%llde%d", candidate, exponent - precision + 1);
      if (std::strtod(trial, nullptr) != magnitude) continue;
      std::string found = std::to_string(candidate);
      // A carry into a new digit (9.99 up to 10.0) moves the exponent.
      if (found.size() > static_cast<std::size_t>(precision)) ++exponent;
      if (found.size() < static_cast<std::size_t>(precision) && candidate != 0) --exponent;
      while (found.size() > 1 && found.back() == '0') found.pop_back();
      return found;
    }
  }
  violation("no decimal of 17 digits reads back", show_double(magnitude));
}

// The decimal text that rendering must give: the shortest decimal of the
// value cut to `digits` places by the rounding mode, with plain string
// arithmetic, and no sign on a zero.
std::string reference_render(double value, int digits, tavix::rounding_mode rounding) {
  int exponent = 0;
  const std::string significant = shortest_digits(std::fabs(value), exponent);
  std::string integer;
  std::string fraction;
  if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    integer = significant.substr(0, whole);
    if (integer.size() < whole) integer.append(whole - integer.size(), '0');
    if (significant.size() > whole) fraction = significant.substr(whole);
  } else {
    integer = "0";
    fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
  }
  const std::size_t wanted = static_cast<std::size_t>(digits);
  if (fraction.size() <= wanted) {
    fraction.append(wanted - fraction.size(), '0');
  } else {
    const std::string dropped = fraction.substr(wanted);
    fraction.resize(wanted);
    std::string kept = integer + fraction;
    bool up = dropped[0] > '5';
    if (dropped[0] == '5') {
      const bool above = dropped.find_first_not_of('0', 1) != npos;
      up = rounding == tavix::rounding_mode::half_up || above ||
           ((kept.back() - '0') % 2 == 1);
    }
    if (up) {
      std::size_t i = kept.size();
      while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
      if (i == 0) {
        kept.insert(kept.begin(), '1');
      } else {
        ++kept[i - 1];
      }
    }
    integer = kept.substr(0, kept.size() - wanted);
    fraction = kept.substr(kept.size() - wanted);
  }
  std::string text = integer;
  if (wanted > 0) text += "." + fraction;
  const bool zero = text.find_first_not_of("0.") == npos;
  if (std::signbit(value) && !zero) text.insert(text.begin(), '-');
  return text;
}

const char* rounding_name(tavix::rounding_mode rounding) {
  return rounding == tavix::rounding_mode::half_up ? "half_up" : "half_even";
}

const char* negative_name(tavix::negative_style negative) {
  switch (negative) {
    case tavix::negative_style::minus: return "minus";
    case tavix::negative_style::parens: return "parens";
    default: return "after_symbol";
  }
}

}  // namespace

void check_render(double value, int digits, tavix::rounding_mode rounding,
                  tavix::negative_style negative) {
  // Finite values only: the caller sets the others aside as missing.
  if (!std::isfinite(value)) return;
  // Exactly the documented size, so that ASan sees any write past it.
  const auto buffer = std::make_unique<char[]>(tavix::decimal_text_capacity);
  const std::string_view text =
      tavix::decimal_text(value, digits, rounding, buffer.get());
  const int places = digits < 0 ? 0 : digits > tavix::max_fixed_digits
                                          ? tavix::max_fixed_digits
                                          : digits;
  const std::string expected = reference_render(value, places, rounding);
  const std::string where = "value=" + show_double(value) + " digits=" +
                            std::to_string(digits) + " rounding=" +
                            rounding_name(rounding) + " text=\"" + escaped(text) + "\"";
  const char* begin = buffer.get();
  if (text.data() < begin || text.data() + text.size() > begin + tavix::decimal_text_capacity) {
    violation("decimal_text text is not within the buffer", where);
  }
  if (text != expected) {
    violation("decimal_text differs from the rounded shortest decimal",
              where + " expected=\"" + expected + "\"");
  }

  // As a currency string in each negative style, it reads back to the
  // rounded value.
  tavix::amount_style style;
  style.symbol = "$";
  style.decimal_mark = ".";
  style.group_mark = ",";
  style.negative = negative;
  std::string out;
  tavix::format_amount(text, style, out);
  double read = 0.0;
  std::string scratch;
  double rounded = std::strtod(expected.c_str(), nullptr);
  if (std::isinf(rounded)) rounded = std::signbit(rounded) ? -DBL_MAX : DBL_MAX;
  if (!tavix::parse_amount(out, tavix::mark_set("."), scratch, read) ||
      !same_double(read, rounded == 0.0 ? 0.0 : rounded)) {
    violation("a rendered amount does not read back to the rounded value",
              where + " negative=" + negative_name(negative) + " formatted=\"" +
                  escaped(out) + "\" expected " + show_double(rounded) + " read " +
                  show_double(read));
  }
}

namespace {

// The zeros of the decimal digit runs of Unicode 15.0 outside ASCII, taken
// from ICU 72's character data (u_charType U_DECIMAL_DIGIT_NUMBER with digit
// value 0) rather than from the engine's source.
constexpr char32_t zeros_of_scripts[] = {
    0x0660,  0x06F0,  0x07C0,  0x0966,  0x09E6,  0x0A66,  0x0AE6,  0x0B66,  0x0BE6,
    0x0C66,  0x0CE6,  0x0D66,  0x0DE6,  0x0E50,  0x0ED0,  0x0F20,  0x1040,  0x1090,
    0x17E0,  0x1810,  0x1946,  0x19D0,  0x1A80,  0x1A90,  0x1B50,  0x1BB0,  0x1C40,
    0x1C50,  0xA620,  0xA8D0,  0xA900,  0xA9D0,  0xA9F0,  0xAA50,  0xABF0,  0xFF10,
    0x104A0, 0x10D30, 0x11066, 0x110F0, 0x11136, 0x111D0, 0x112F0, 0x11450, 0x114D0,
    0x11650, 0x116C0, 0x11730, 0x118E0, 0x11950, 0x11C50, 0x11D50, 0x11DA0, 0x11F50,
    0x16A60, 0x16AC0, 0x16B50, 0x1D7CE, 0x1D7D8, 0x1D7E2, 0x1D7EC, 0x1D7F6, 0x1E140,
    0x1E2F0, 0x1E4F0, 0x1E950, 0x1FBF0};

}  // namespace

std::size_t script_count() { return sizeof zeros_of_scripts / sizeof zeros_of_scripts[0]; }

char32_t script_zero(std::size_t script) { return zeros_of_scripts[script]; }

// A value for every code point, filled in once from the runs: a lookup
// unlike the engine's search, and cheap enough for every character a
// fuzzer reads.
int reference_digit_value(char32_t code) {
  static const std::vector<signed char> values = [] {
    std::vector<signed char> all(0x110000, -1);
    for (char32_t d = 0; d < 10; ++d) all['0' + d] = static_cast<signed char>(d);
    for (const char32_t zero : zeros_of_scripts) {
      for (char32_t d = 0; d < 10; ++d) all[zero + d] = static_cast<signed char>(d);
    }
    return all;
  }();
  return code < values.size() ? values[code] : -1;
}

// From the table of well-formed byte sequences in the Unicode standard: the
// lead byte fixes the length and the range of the second byte, which is
// what rules out overlong forms, surrogates and values past U+10FFFF.
std::size_t reference_decode(const unsigned char* bytes, std::size_t size, std::size_t at,
                             char32_t& code) {
  const unsigned char lead = bytes[at];
  code = 0xFFFD;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 1;
  }
  if (size - at < length) return 1;
  if (bytes[at + 1] < low || bytes[at + 1] > high) return 1;
  for (std::size_t i = 2; i < length; ++i) {
    if (bytes[at + i] < 0x80 || bytes[at + i] > 0xBF) return 1;
  }
  const unsigned char lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t value = lead & lead_bits[length];
  for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (bytes[at + i] & 0x3F);
  code = value;
  return length;
}

namespace {

struct character {
  char32_t code;
  bool stray;  // a byte that starts no well-formed character
};

std::vector<character> characters_of(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::vector<character> out;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const std::size_t length = reference_decode(bytes, text.size(), at, code);
    out.push_back({code, length == 1 && code == 0xFFFD});
    at += length;
  }
  return out;
}

// The decimal marks as whole characters; a stray byte among them is none.
std::vector<char32_t> mark_characters(std::string_view marks) {
  std::vector<char32_t> out;
  for (const character c : characters_of(marks)) {
    if (!c.stray) out.push_back(c.code);
  }
  return out;
}

bool holds(const std::vector<char32_t>& codes, char32_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool is_minus(char32_t code, const std::vector<char32_t>& minus_signs) {
  return code == '-' || code == 0x2212 || holds(minus_signs, code);
}

bool is_direction(char32_t code) { return code == 0x200E || code == 0x200F || code == 0x061C; }

std::string show_codes(std::string_view text) {
  std::string out;
  for (const character c : characters_of(text)) {
    char hex[16];
    std::snprintf(hex, sizeof hex, c.stray ? "<stray> " : "U+%04X ", static_cast<unsigned>(c.code));
    out += hex;
  }
  return out;
}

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
                           bool& trailing, bool& exponent, bool& found) {
  enum class role { digit, mark, minus, opening, closing, plus, e, letter, other };
  struct meaning {
    role what;
    int digit;
    bool after_direction;  // a direction mark stands right before it
  };
  std::vector<meaning> seen;
  bool direction_before = false;
  for (const character c : characters_of(text)) {
    const int digit = reference_digit_value(c.code);
    role what = role::other;
    if (digit >= 0) {
      what = role::digit;
    } else if (holds(marks, c.code)) {
      what = role::mark;
    } else if (is_minus(c.code, minus_signs)) {
      what = role::minus;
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
    seen.push_back({what, digit < 0 ? 0 : digit, direction_before});
    direction_before = false;
  }
  const std::size_t n = seen.size();
  const auto digit_at = [&](std::size_t i) { return i < n && seen[i].what == role::digit; };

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
  negative = minus || trailing || (opening && closing);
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
  std::string scratch = "left over from an earlier call \xd9\xa1\xd9\xa2.5e7";
  double value = 12345.0;
  const bool found = tavix::read_amount(text, reading, scratch, value);
  const std::string where = describe_reading(text, marks, minus_signs);

  bool negative = false;
  bool trailing = false;
  bool exponent = false;
  bool has_digit_character = false;
  const std::string digits = reference_read(text, mark_characters(marks), minus_signs, negative,
                                            trailing, exponent, has_digit_character);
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
  // space holds; and its check reads the same value.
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
  // infinity that only the former reads.
  if (pure_ascii(text) && !exponent) {
    double bytewise = 0.0;
    const bool read = tavix::parse_amount(text, tavix::mark_set(marks), scratch, bytewise);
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
  if (holds_digit_or_mark(around.prefix, marks) || holds_digit_or_mark(around.suffix, marks) ||
      holds_digit_or_mark(form.group_mark, marks) ||
      (amount[0] == '+' && form.keep_plus && holds(marks, '+'))) {
    return;
  }
  // A group mark with an 'e' may write an exponent ("1e-234").
  if (form.group_mark.find_first_of("eE") != std::string::npos) return;

  std::string digits;
  for (const char byte : amount) {
    if (is_digit(byte) || byte == '.') digits += byte;
  }
  double expected = reference_strtod_characters(digits);
  if (minus && expected != 0.0) expected = -expected;
  tavix::amount_reading reading;
  reading.decimal_marks = tavix::mark_set::characters(form.decimal_mark);
  std::string scratch;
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

// Splits off the text up to the next newline; the rest stays in `input`.
std::string_view take_line(std::string_view& input) {
  const std::size_t end = input.find('\n');
  const std::string_view line = input.substr(0, end);
  input = end == npos ? std::string_view() : input.substr(end + 1);
  return line;
}

// Each piece of an input lives in a heap block of exactly its size, with no
// terminating NUL and no neighbouring piece behind it, so that ASan reports
// a read one byte past any of them.
class exact_pieces {
 public:
  std::string_view copy(std::string_view piece) {
    blocks_.push_back(std::make_unique<char[]>(piece.size()));
    char* block = blocks_.back().get();
    if (!piece.empty()) std::memcpy(block, piece.data(), piece.size());
    return std::string_view(block, piece.size());
  }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
};

std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace

// Lines: settings, symbol, decimal mark, group mark, then the amount (which
// may hold newlines itself). The settings line starts with the group size, a
// digit or else any byte for its value; an 'a' anywhere puts the symbol
// after the amount, an 'm' or a 'p' puts a minus sign in front of everything
// or the whole string in parentheses.
void format_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input = as_text(data, size);
  exact_pieces pieces;
  const std::string_view settings = take_line(input);
  tavix::amount_style style;
  style.symbol = pieces.copy(take_line(input));
  style.decimal_mark = pieces.copy(take_line(input));
  style.group_mark = pieces.copy(take_line(input));
  style.group_size = 3;
  if (!settings.empty()) {
    const auto head = static_cast<unsigned char>(settings[0]);
    style.group_size = is_digit(settings[0]) ? head - '0' : head;
  }
  style.symbol_first = settings.find('a') == npos;
  if (settings.find('m') != npos) style.negative = tavix::negative_style::minus;
  if (settings.find('p') != npos) style.negative = tavix::negative_style::parens;
  check_format(pieces.copy(input), style);
}

// First line: the mark bytes; the rest is the text. Without a newline the
// whole input is the text and the mark is a full stop.
void parse_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input = as_text(data, size);
  exact_pieces pieces;
  if (input.find('\n') == npos) {
    check_parse(pieces.copy(input), pieces.copy("."));
    return;
  }
  const std::string_view marks = pieces.copy(take_line(input));
  check_parse(pieces.copy(input), marks);
}

// Eight bytes of a double's bit pattern (missing bytes are zero), then a
// byte for the number of decimals, taken from -8 to 59 so that the clamping
// to 0 and max_fixed_digits is crossed, and a byte whose lowest bit picks
// the rounding and whose next bits the negative style. The input is copied
// into a block of exactly its size first, like every other piece.
void render_input(const std::uint8_t* data, std::size_t size) {
  exact_pieces pieces;
  const std::string_view input = pieces.copy(as_text(data, size));
  unsigned char bytes[10] = {};
  std::memcpy(bytes, input.data(), input.size() < sizeof bytes ? input.size() : sizeof bytes);
  double value = 0.0;
  std::memcpy(&value, bytes, sizeof value);
  const int digits = bytes[8] % 68 - 8;
  const auto rounding =
      (bytes[9] & 1) != 0 ? tavix::rounding_mode::half_even : tavix::rounding_mode::half_up;
  const tavix::negative_style styles[] = {tavix::negative_style::after_symbol,
                                          tavix::negative_style::minus,
                                          tavix::negative_style::parens};
  check_render(value, digits, rounding, styles[(bytes[9] >> 1) % 3]);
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
