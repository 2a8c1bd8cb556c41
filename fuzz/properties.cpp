#include "properties.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/amount_parse.h"
#include "engine/number_text.h"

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

}  // namespace tavix_fuzz
