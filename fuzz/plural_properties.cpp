// The properties of the plural rules: any bytes as a rules text are read or
// refused with tavix::refusal, never more; what is read picks only
// categories it has; and the operands of a number as written match a
// reference that writes the shifted digits out and reads them as CLDR
// defines the operands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/plural_rules.h"
#include "engine/refusal.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

bool plain_number(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t start = at;
  while (at < text.size() && is_digit(text[at])) ++at;
  if (at == start) return false;
  if (at == text.size()) return true;
  if (text[at] != '.') return false;
  const std::size_t fraction = ++at;
  while (at < text.size() && is_digit(text[at])) ++at;
  return at > fraction && at == text.size();
}

// An integer operand from its digits: the last eighteen, and whether any
// digit before them is not zero.
tavix::plural_integer reference_integer(const std::string& digits) {
  tavix::plural_integer out;
  const std::size_t keep = digits.size() > 18 ? digits.size() - 18 : 0;
  for (std::size_t k = 0; k < keep; ++k) out.large = out.large || digits[k] != '0';
  for (std::size_t k = keep; k < digits.size(); ++k) {
    out.low = out.low * 10 + static_cast<unsigned>(digits[k] - '0');
  }
  return out;
}

bool same_integer(const tavix::plural_integer& a, const tavix::plural_integer& b) {
  return a.low == b.low && a.large == b.large;
}

void check_operands(std::string_view text, int exponent) {
  tavix::plural_operands got;
  try {
    got = tavix::plural_operands_of(text, exponent);
  } catch (const tavix::refusal&) {
    if (plain_number(text) && exponent >= 0) {
      violation("a number as written was refused", escaped(text));
    }
    return;
  }
  if (!plain_number(text) || exponent < 0) violation("a text was taken as a number", escaped(text));
  // Writes the value out: the point moved `exponent` places to the right.
  std::string digits(text.substr(text[0] == '-' || text[0] == '+' ? 1 : 0));
  std::string fraction;
  const std::size_t point = digits.find('.');
  if (point != std::string::npos) {
    fraction = digits.substr(point + 1);
    digits.erase(point);
  }
  for (int k = 0; k < exponent; ++k) {
    if (fraction.empty()) {
      digits.push_back('0');
    } else {
      digits.push_back(fraction[0]);
      fraction.erase(0, 1);
    }
  }
  std::string trimmed = fraction;
  while (!trimmed.empty() && trimmed.back() == '0') trimmed.pop_back();
  const std::string detail = escaped(text) + " exponent " + std::to_string(exponent);
  if (!same_integer(got.i, reference_integer(digits))) violation("i differs", detail);
  if (!same_integer(got.f, reference_integer(fraction))) violation("f differs", detail);
  if (!same_integer(got.t, reference_integer(trimmed))) violation("t differs", detail);
  if (got.v != fraction.size() || got.w != trimmed.size()) violation("v or w differs", detail);
  if (got.e != static_cast<std::uint64_t>(exponent)) violation("e differs", detail);
}

void check_rules_text(std::string_view rules_text, std::string_view number, int exponent) {
  tavix::plural_rules rules;
  try {
    rules = tavix::plural_rules(rules_text);
  } catch (const tavix::refusal& refused) {
    if (refused.kind() != tavix::refusal_kind::icu) {
      violation("a rules text was refused with the wrong kind", escaped(rules_text));
    }
    return;
  }
  unsigned present = 0;
  for (const tavix::plural_category category : rules.categories()) {
    present |= 1u << static_cast<unsigned>(category);
  }
  if ((present & (1u << static_cast<unsigned>(tavix::plural_category::other))) == 0) {
    violation("rules without other", escaped(rules_text));
  }
  const char* const numbers[] = {"0", "1", "2", "3", "5", "11", "1.5", "0.01", "-21.10",
                                 "1000000", "1000000000000000000000", "0.0000000000000000000001"};
  const auto pick = [&](std::string_view text, int shift) {
    const tavix::plural_category category = rules.select(text, shift);
    if ((present & (1u << static_cast<unsigned>(category))) == 0) {
      violation("a category the rules do not have", escaped(rules_text) + " | " + escaped(text));
    }
  };
  for (const char* text : numbers) {
    for (const int shift : {0, 3, 6}) pick(text, shift);
  }
  if (plain_number(number) && exponent >= 0) pick(number, exponent);
}

}  // namespace

void check_plural(std::string_view rules_text, std::string_view number, int exponent) {
  check_operands(number, exponent);
  check_rules_text(rules_text, number, exponent);
}

// Layout: the rules text up to a newline, the number up to a newline, then
// one byte for the exponent (0 to 63, 255 for -1).
void plural_input(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  exact_pieces pieces;
  const std::string_view rules_text = pieces.copy(take_line(input));
  const std::string_view number = pieces.copy(take_line(input));
  const int exponent =
      input.empty() ? 0
                    : (static_cast<unsigned char>(input[0]) == 255
                           ? -1
                           : static_cast<unsigned char>(input[0]) % 64);
  check_plural(rules_text, number, exponent);
}

}  // namespace tavix_fuzz
