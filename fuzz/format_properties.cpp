// The properties of format_amount: the reference writer, bare formatting,
// grouping that only inserts marks, and the reading back of plain amounts.
#include <string>
#include <string_view>

#include "engine/amount_format.h"
#include "engine/amount_parse.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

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

}  // namespace tavix_fuzz
