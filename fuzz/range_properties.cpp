// The properties of split_range() and complete_range(): a range is cut at
// a joiner that range_joiner() takes, into a first end that starts the
// text and a second that ends it, each holding digits; each end reads as
// text that keeps its own digits in order, and takes nothing from the
// other where both name a currency. Strings come from a grammar of
// amounts, joiners, symbols and compact words, or raw bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/compact_parse.h"
#include "engine/currency_match.h"
#include "engine/range_joiner.h"
#include "engine/range_split.h"
#include "engine/unicode_text.h"
#include "properties.h"
#include "support.h"

namespace tavix_fuzz {

namespace {

const tavix::currency_table& range_table() {
  static const tavix::currency_table made = tavix::currency_table::of_locale(
      {{"USD", "$", "$"}, {"CAD", "CA$", "$"}, {"EUR", "\u20ac", "\u20ac"},
       {"SZL", "E", "E"}, {"MMK", "MMK", "K"}, {"SEK", "kr", "kr"}},
      {});
  return made;
}

const tavix::compact_reader& range_words() {
  static const tavix::amount_reading reading = [] {
    tavix::amount_reading made;
    made.decimal_marks = tavix::mark_set::characters(".");
    return made;
  }();
  static const tavix::compact_reader reader(reading, tavix::short_scale_words());
  return reader;
}

// The digits of `text`, of any script, as their values in order.
std::string digits_of(std::string_view text) {
  std::string out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = 0;
    at += tavix::decode_utf8(bytes, text.size(), at, code);
    const int digit = tavix::digit_value(code);
    if (digit >= 0) out += static_cast<char>('0' + digit);
  }
  return out;
}

bool names_currency(std::string_view text, const tavix::compact_reader* words) {
  const tavix::currency_found found = tavix::find_currency(range_table(), text, words);
  return found.before != nullptr || found.after != nullptr;
}

}  // namespace

void check_range(std::string_view text, bool compact) {
  const tavix::compact_reader* words = compact ? &range_words() : nullptr;
  tavix::range_ends ends;
  if (!tavix::split_range(text, range_table(), words, ends)) return;
  const std::string shown = "text \"" + escaped(text) + "\" compact " + (compact ? "1" : "0");
  if (ends.low.data() != text.data() ||
      ends.high.data() + ends.high.size() != text.data() + text.size() ||
      ends.low.size() >= static_cast<std::size_t>(ends.high.data() - text.data())) {
    violation("split_range() gives ends that do not start and end the text", shown);
  }
  const std::size_t joiner_at = ends.low.size();
  const std::string_view joiner =
      text.substr(joiner_at, static_cast<std::size_t>(ends.high.data() - text.data()) - joiner_at);
  if (tavix::range_joiner(joiner, nullptr) != joiner) {
    violation("split_range() cuts at what range_joiner() does not take", shown);
  }
  const std::string low_digits = digits_of(ends.low);
  const std::string high_digits = digits_of(ends.high);
  if (low_digits.empty() || high_digits.empty()) {
    violation("split_range() gives an end without digits", shown);
  }
  tavix::completed_range completed;
  tavix::complete_range(ends, range_table(), words, completed);
  const std::string& low = completed.low;
  const std::string& high = completed.high;
  const bool two_currencies = completed.two_currencies;
  if (two_currencies && !completed.currency.empty()) {
    violation("complete_range() names a currency for ends of two", shown);
  }
  if (digits_of(low) != low_digits || digits_of(high) != high_digits) {
    violation("complete_range() changes the digits of an end",
              shown + ": \"" + escaped(low) + "\", \"" + escaped(high) + "\"");
  }
  if (names_currency(ends.low, words) && names_currency(ends.high, words) &&
      (low != ends.low || high != ends.high)) {
    violation("complete_range() borrows between ends that both name a currency", shown);
  }
  // Two currencies are two ends that name one each, or one end that names
  // two by itself.
  const auto conflicting = [&](std::string_view end) {
    return tavix::find_currency(range_table(), end, words).outcome ==
           tavix::currency_outcome::conflicting;
  };
  if (two_currencies && !conflicting(ends.low) && !conflicting(ends.high) &&
      (!names_currency(ends.low, words) || !names_currency(ends.high, words))) {
    violation("complete_range() finds two currencies where an end names none", shown);
  }
}

// The first byte: bit 0 compact words, bit 1 raw text; raw text is the
// rest of the input, otherwise each further byte picks a piece.
void range_input(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const bool compact = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  exact_pieces pieces;
  if ((data[0] & 2) != 0) {
    check_range(pieces.copy(rest), compact);
    return;
  }
  static const char* const grammar[] = {
      "5", "1,234.50", "0", "\u0661\u0662", "-", "\u2013", "\u2212", "~", "\u301c", "\uff5e",
      " to ", "TO", "bis", " ", "\u00a0", "\u200f", "$", "CA$", "\u20ac", "E", "e", "K", "M",
      "kr", "MMK", "USD", "a", "\u00e9", ".", ",", "(", ")", "\xff", "apples"};
  check_range(pieces.copy(grammar_text(rest, grammar)), compact);
}

}  // namespace tavix_fuzz
