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
  return "amount=\"" + escaped(amount) + "\" symbol=\"" + escaped(style.symbol) +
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
  if (style.symbol_first) out += style.symbol;
  if (!integer.empty() && (integer[0] == '-' || integer[0] == '+')) {
    out += integer[0];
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
  return out;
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

void check_fixed(double value, int digits) {
  if (std::isnan(value) || digits < 0 || digits > tavix::max_fixed_digits) return;
  // Exactly the documented size, so that ASan sees any write past it.
  const auto buffer = std::make_unique<char[]>(tavix::fixed_text_capacity);
  const std::string_view text = tavix::fixed_text(value, digits, buffer.get());
  const std::string where =
      "value=" + show_double(value) + " digits=" + std::to_string(digits) + " text=\"" +
      escaped(text) + "\"";

  if (std::isinf(value)) {
    if (text != (value > 0 ? "Inf" : "-Inf")) {
      violation("fixed_text writes an infinity wrongly", where);
    }
    return;
  }
  // The sign of a zero is dropped by starting the text one byte later.
  const char* begin = buffer.get();
  if (text.data() < begin || text.data() > begin + 1 ||
      text.data() + text.size() > begin + tavix::fixed_text_capacity) {
    violation("fixed_text text is not within the buffer", where);
  }

  std::string expected(512, '\0');
  expected.resize(static_cast<std::size_t>(
      std::snprintf(expected.data(), expected.size(), "%.*f", digits, value)));
  // The one deliberate difference from printf: no sign on a zero.
  if (expected[0] == '-' && expected.find_first_not_of("-0.") == npos) {
    expected.erase(0, 1);
  }
  if (text != expected) {
    violation("fixed_text differs from printf", where + " expected=\"" + expected + "\"");
  }

  const std::size_t stop = text.find('.');
  const std::size_t decimals = stop == npos ? 0 : text.size() - stop - 1;
  if (decimals != static_cast<std::size_t>(digits) || (digits == 0 && stop != npos)) {
    violation("fixed_text does not write the asked number of decimals", where);
  }
  const std::string copy(text);
  char* end = nullptr;
  const double read = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() ||
      !same_double(read, std::strtod(expected.c_str(), nullptr)) ||
      (read == 0.0 && std::signbit(read))) {
    violation("fixed_text does not read back to the rounded value", where);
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
// after the amount.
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

// First line: the number of decimals, in decimal or else as a byte's value.
// The rest: '#' and eight bytes of a double's bit pattern, or text for strtod
// (so that seeds such as "0.125", "-0x1p-1074" or "1e308" stay readable).
void fixed_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input = as_text(data, size);
  const std::string_view head = take_line(input);
  int digits = 2;
  if (!head.empty()) {
    if (is_digit(head[0])) {
      digits = 0;
      for (std::size_t i = 0; i < head.size() && i < 4 && is_digit(head[i]); ++i) {
        digits = digits * 10 + (head[i] - '0');
      }
    } else {
      digits = static_cast<unsigned char>(head[0]);
    }
    digits %= tavix::max_fixed_digits + 1;
  }
  double value = 0.0;
  if (input.size() >= 9 && input[0] == '#') {
    std::memcpy(&value, input.data() + 1, sizeof value);
  } else {
    const std::string text(input);
    value = std::strtod(text.c_str(), nullptr);
  }
  check_fixed(value, digits);
}

}  // namespace tavix_fuzz
