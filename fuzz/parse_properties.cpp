// The properties of parse_amount: strtod of the digits that a forward scan
// of its own finds, and no dependence on the scratch space.
#include <cmath>
#include <string>
#include <string_view>

#include "engine/amount_parse.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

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


}  // namespace tavix_fuzz
